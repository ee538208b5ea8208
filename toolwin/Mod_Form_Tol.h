// The tool-window protocol and its registry. Every tool window of the add-in is opened through
// Set_Dva_Frm by its form name, is registered in MMn_TolCol while open, and delegates its Activate,
// Resize and Unload events to Std_Act_Prc, Std_Rsz_Prc and Std_Unl_Prc (the base class Tol_Frm,
// toolwin/Tol_Frm.h, does all of it). The framework, the hooks and the menus reach a window's public
// procedures by name (CallByName); the kind registry says how to create a window, what Get_Inform is
// given, how it answers the focus timer and which procedures are called on it by name, and a window
// that lacks one of them fails at load. Adding a tool window is one call to Reg_Tol_Frm from its
// folder's link function (see docs/ARCHITECTURE.md).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Form.h"

namespace Mod_Form {

// What Cal_Get_IFm passes to a window kind's Get_Inform.
enum class Inform_Arg { None, Bool_False, Long_Zero };

// When a focus tick that allows a refresh refreshes the window: when the up-to-date flag is off or
// the window has just been given the focus (code 1); only on code 1; on any code but 0; by its own rule.
enum class Tick_Rule { Flag_Or_Focus, Focus_Only, Any_Focus, Own };
// When a tick that allows no refresh puts the selected rows of its lists back in view: never; when the
// focus went back to the editor (code 2) and a project has been analysed; on every such tick.
enum class List_Rule { Never, Focus_Back, Always };

// The procedures the framework and the hooks call on every tool window by name.
inline constexpr const wchar_t* Tol_Cal_All[] = {L"Get_Inform", L"Run_Focus_Timer"};

// One kind of tool window.
struct Tol_Knd {
    std::wstring Name;               // form name, the key of everything here
    std::wstring Title;              // the window's title word in its caption
    Inform_Arg Arg = Inform_Arg::None;     // Get_Inform's argument from Cal_Get_IFm
    bool Keep = false;               // closing from the title bar hides it; All_Unl_Prc(True) hides it
    forms::Form_Factory Make;        // empty until the window's folder registers it
    bool Frame = true;               // Dsp_Scr_Bar lays out its frame (the document generator's is its own)
    bool Up_To_Date = true;          // its Get_Inform sets the up-to-date flag MMn_UpdFlg
    Tick_Rule Tick = Tick_Rule::Flag_Or_Focus;
    List_Rule List = List_Rule::Never;
    // The public procedures the hooks, the menus and the framework call on this kind by name, beyond
    // Tol_Cal_All and the click handlers of its routed buttons.
    std::vector<std::wstring> Calls;
};

// The eleven tool windows, in the order Set_Dva_Frm matches a name, then any kind registered
// beyond them. Wiring, not state: a state reset keeps it.
const std::vector<Tol_Knd>& Tol_Knd_Tbl();
// The kind of that name, nullptr for none.
const Tol_Knd* Get_Tol_Knd(std::wstring_view name);
// Gives one of the eleven its factory (its Title, Arg and Keep come from the table).
void Reg_Tol_Frm(std::wstring_view name, forms::Form_Factory make);
// Registers a kind whole (a kind of its own, or one of the eleven with another factory).
void Reg_Tol_Frm(Tol_Knd kind);
// Shows a form's pop-up menu with the menu flag up, so that the focus timer and the list-closing logic
// leave the window alone while the menu is open; the flag comes down however the menu ends.
void Pop_Frm_Mnu(forms::Form& form, forms::Menu& menu);
// Registers a form of this library that is no tool window (a dialog, a floating window), so that it
// leaves the forms' registry with the tool windows when the library goes.
void Reg_Own_Frm(std::wstring_view name, forms::Form_Factory make);
// Takes every kind's factory, and every form of Reg_Own_Frm, back out of the forms' registry (the
// library's unload: the factories' code goes with it).
void Unr_Tol_Frm();
// Registers the form class F (its Form_Name) by Reg_Own_Frm.
template <class F>
void Reg_Own_Frm() {
    Reg_Own_Frm(F::Form_Name, [] { return std::make_unique<F>(); });
}
template <class F>
void Reg_Tol_Frm() {
    Reg_Tol_Frm(F::Form_Name, [] { return std::make_unique<F>(); });
}

// Opens, shows and activates the tool window `name` ("" = the tool window in front); with `cursor`
// the mouse cursor is brought into it. Refuses with a message without a usable project.
void Set_Dva_Frm(const std::wstring& name, bool cursor);
// Activate: on the first activation only (flag False) refreshes the window through Cal_Get_IFm.
void Std_Act_Prc(forms::Form& frm, bool& actFlg);
// Resize: refresh after a restore, and the frame of a rolled-up window.
void Std_Rsz_Prc(forms::Form& frm, bool& actFlg);
// Unload: leaves MMn_TolCol, keeps the active window's top and right edge, clears MMn_ActTol.
void Std_Unl_Prc(const std::wstring& name);
// Stores a window's geometry (Top, Left, Width, Height) while it is normal and not rolled up.
void Sav_Frm_Inf(const forms::Form& frm, float& top, float& left, float& width, float& height);
// True when a loaded form of the add-in has exactly this name (two names of one test).
bool Chk_Lod_Frm(const std::wstring& name);
bool Chk_Frm_Lod(const std::wstring& name);
// Calls the window kind's Get_Inform when it is visible, not minimised and not rolled up; errors
// inside are ignored.
void Cal_Get_IFm(forms::Form* frm);
// Makes a window the active tool window (the form and the copy of its handle).
void Set_Act_Tol(forms::Form* frm);
// What the add-in calls on a window of this kind by name: Tol_Cal_All, the kind's Calls and the click
// handler of every routed button the window has.
std::vector<std::wstring> Get_Tol_Cal(const forms::Form& frm);
// The check of a tool window at load: every procedure of Get_Tol_Cal is public and the standard frame
// is complete (with the code scroll bar where Dsp_Scr_Bar lays it out). Raises 5 naming the window and
// what it lacks.
void Chk_Tol_Frm(const forms::Form& frm);

}  // namespace Mod_Form
