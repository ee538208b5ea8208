// The standard frame of the tool windows (menu bar, tool-bar strip, command strip, content area,
// code scroll bar, status bar with its progress overlay and the kind images) and the code scroll bar,
// a remote control of the editor's active pane. The code that lays the frame out also builds it and
// checks it at load, so each control name is written once, in Frm below.
#pragma once
#include <functional>
#include <string_view>

#include "platform/forms/Picture.h"

namespace forms {
class Form;
class Toolbar;
}  // namespace forms

namespace Mod_FormS {

// The frame controls, by the names the builder gives them and the layout and the check look for.
namespace Frm {
inline constexpr const wchar_t* FMn_Func = L"FMn_Func";      // the menu bar's three menus
inline constexpr const wchar_t* FMn_Window = L"FMn_Window";
inline constexpr const wchar_t* FMn_Help = L"FMn_Help";
inline constexpr const wchar_t* FPc_FncBt = L"FPc_FncBt";    // tool-bar strip
inline constexpr const wchar_t* FTb_FncBt = L"FTb_FncBt";    // its tool bar
inline constexpr const wchar_t* FPc_CmdBt = L"FPc_CmdBt";    // command strip
inline constexpr const wchar_t* FPc_Base = L"FPc_Base";      // content area
inline constexpr const wchar_t* FVS_Code = L"FVS_Code";      // code scroll bar
inline constexpr const wchar_t* FSb_Info = L"FSb_Info";      // status bar, four panels
inline constexpr const wchar_t* FPc_Status = L"FPc_Status";  // progress overlay over panel 1
inline constexpr const wchar_t* FLb_Status = L"FLb_Status";
inline constexpr const wchar_t* FPc_Prog = L"FPc_Prog";
inline constexpr const wchar_t* FLb_Prog = L"FLb_Prog";
inline constexpr const wchar_t* FIm_Menu1 = L"FIm_Menu1";    // the kind images
inline constexpr const wchar_t* FIm_Menu2 = L"FIm_Menu2";    // the tool bar's faces
}  // namespace Frm

// How a window's frame is built: its design width, the height of its content area, the top of its
// status bar, whether it has a code scroll bar, and its kind images (the add-in's faces unless given).
struct Standard_Frame_Options {
    float Width = 4800;
    float Base_Height = 2000;
    float Status_Top = 3000;
    bool Code_Bar = true;
    std::function<forms::Picture(std::wstring_view key)> Kind_Pic{};
};

// The parts of the frame, for a window that builds its frame itself (one without a code scroll bar).
// The menu bar: the tool windows, the window arrangement and the help, item for item.
void Add_Frm_Mnu(forms::Form& frm);
// The tool-bar strip and its tool bar: the fifteen buttons and separators, each tagged with the number
// the framework shows, hides and presses it by, and their faces in the image list FIm_Menu2.
forms::Toolbar& Add_Fnc_Bar(forms::Form& frm, float width);
// The command strip, the content area and, with `code_bar`, the code scroll bar.
void Add_Frm_Bas(forms::Form& frm, float width, float base_height, bool code_bar);
// The status bar of four panels, its progress overlay and the kind images (FIm_Menu1).
void Add_Sts_Bar(forms::Form& frm, const Standard_Frame_Options& opt);
// The whole frame, while the window is designed.
void Add_Std_Frm(forms::Form& frm, const Standard_Frame_Options& opt = {});
// Raises 5 naming the window and the first frame control it lacks; `code_bar`: the layout lays the
// frame out, so the code scroll bar must be there too.
void Chk_Std_Frm(const forms::Form& frm, bool code_bar);

// Lays out the frame of a tool window whose frame the layout lays out (every kind but the document
// generator) for its current size, then refreshes the caret display with its force flag; any other
// window is left alone. A window shrunk below 260 pixels (but not rolled up to its title bar) is set
// back to 260 pixels. A frame control it lacks is an error (the check at load keeps it from happening).
void Dsp_Scr_Bar(forms::Form& frm);

// Brings every visible code scroll bar of every loaded form into step with the active code pane:
// the whole module in full-module view, the procedure at the caret in procedure view.
void Set_Scr_Bar();

}  // namespace Mod_FormS
