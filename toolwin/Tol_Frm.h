// The protocol every tool window follows, written once as its base class. A window derives from
// Tol_Frm, names its four geometry settings (its kind, title and refresh rules come from the kind
// registry, toolwin/Mod_Form_Tol.h), and fills the hooks for what is its own: its controls, its part
// of the refresh, its layout inside the content area. Tol_Frm does the rest:
//   - the public Get_Inform, in this order: the busy guard (a refresh inside a refresh or an analysis
//     returns at once), the focus timer paused until every way out, the up-to-date flag set where the
//     kind takes part, the analysis brought up to date (a cancelled analysis unloads the window), the
//     caret read, the window's own refresh, the status bar's caret and the buttons; the window's hooks
//     sit between these steps where its own order puts them (see the hooks below);
//   - the public Run_Focus_Timer: Chk_Focus_Timer's result acted on by the kind's rules, with the
//     window's hooks before and after the refresh;
//   - Load: caption, the form kit, the controls filled with MMn_EvtFlg set, the place from Mov_Tol_Frm
//     and the geometry settings, the custom drawing of the controls the window names;
//   - Activate, GotFocus (a refresh), the re-entry-guarded Resize (status bar to the bottom, standard
//     frame, own layout), the QueryUnload that hides the three state-keeping kinds (and otherwise
//     asks the window's own), Unload in its order (Std_Unl_Prc, the custom drawing undone,
//     Sav_Frm_Inf, the window's own release);
//   - the standard frame, built before the window's own controls, and the check at load that the
//     window has every procedure the add-in calls on it by name and every frame control.
#pragma once
#include <string>
#include <vector>

#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Variant.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace Mod_Form {

class Tol_Frm : public forms::Form {
public:
    // The window's four geometry settings (twips): its fields of SysInfA.
    struct Geometry {
        float* Top;
        float* Left;
        float* Width;
        float* Height;
    };
    Tol_Frm(std::wstring name, Geometry geo);

    // Called by name. Refreshes the window for the caret's place; `arg` is what its kind's Get_Inform
    // takes (Empty when the caller passes none: False or 0).
    void Get_Inform(vb::Variant arg);
    // Called by name on every focus-timer tick while the window is the active tool window.
    void Run_Focus_Timer();
    // A Get_Inform is running.
    bool Refreshing() const { return ifm_bsy_; }
    // A key the window takes as its own (key code, and the Shift, Ctrl and Alt mask of its key events):
    // while the window is active, the add-in's global keys leave it to the window.
    virtual bool Own_Key(long key, int shift) const {
        (void)key, (void)shift;
        return false;
    }

protected:
    // What Get_Inform reads of the caret after the analysis: nothing, its position (Get_ACp_Inf), or
    // its position with a Declare statement at the caret made the current member (Chk_Api_Def).
    enum class Caret_Read { None, Position, With_Declare };
    // How the window's GotFocus refreshes: always; only while MMn_EvtFlg is down, then putting it down
    // (Only_Unlocked) or putting it down in any case (Unlock_Always).
    enum class Focus_Lock { None, Only_Unlocked, Unlock_Always };

    // The frame: the standard one built from Frame_Options, unless the window builds its own from the parts.
    virtual void Add_Frame();
    virtual Mod_FormS::Standard_Frame_Options Frame_Options() const { return {}; }
    // Its own designer controls, created at every load after the frame.
    virtual void Design_Own() {}
    // Fills its controls at load (MMn_EvtFlg is set meanwhile).
    virtual void Load_Own() {}
    // Lays out its own controls inside the content area, after the frame.
    virtual void Layout_Own() {}
    // Its own steps when the window is about to unload (every close but the title-bar close of a
    // kind that only hides): setting Cancel keeps it loaded. The base traps their errors.
    virtual void Query_Unload_Own(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }
    // Releases its own objects at unload.
    virtual void Unload_Own() {}
    // What the framework draws itself: its custom-drawn list views and, for the reference chart, the
    // picture box that holds its tree.
    virtual std::vector<std::wstring> Drawn_Lists() const { return {}; }
    virtual std::wstring Drawn_Tree() const { return {}; }

    // ---- the hooks of Get_Inform, in the order it calls them ----
    // Whether the window refreshes now at all (beyond the busy guard).
    virtual bool Refresh_Ready() const { return true; }
    // Its steps before the focus timer pauses; false ends the refresh there.
    virtual bool Before_Pause(const vb::Variant& arg) { (void)arg; return true; }
    // Its steps before the analysis, the timer paused and the up-to-date flag set; false ends the refresh.
    virtual bool Before_Analysis(const vb::Variant& arg) { (void)arg; return true; }
    // Whether this refresh brings the analysis up to date (and then reads the caret).
    virtual bool Analysis_Due() const { return true; }
    virtual Caret_Read Reads_Caret() const { return Caret_Read::Position; }
    // Its own refresh; false ends the refresh there, without the tail steps.
    virtual bool Refresh_Own(const vb::Variant& arg) = 0;
    // The tail writes the caret into the status bars (Set_Acp_Inf) before it updates the buttons.
    virtual bool Tail_Writes_Caret() const { return true; }
    // Its steps after the tail.
    virtual void After_Tail(const vb::Variant& arg) { (void)arg; }
    // An error in Get_Inform goes on to the caller instead of ending in the failure report.
    virtual bool Refresh_Passes_Errors() const { return false; }
    virtual Focus_Lock Got_Focus_Lock() const { return Focus_Lock::None; }

    // ---- the hooks of Run_Focus_Timer, in the order it calls them ----
    // Its step before the focus check.
    virtual void Tick_Start() {}
    // The check refused: after the kind's rule put its rows back in view (Position_Own).
    virtual void Tick_Refused(long focus) { (void)focus; }
    // Puts the selected rows of its lists back in view.
    virtual void Position_Own() {}
    // The check allowed, no modifier key held: its focus move before the refresh.
    virtual void Focus_First(long under) { (void)under; }
    // The refresh of an allowed tick: by default Get_Inform when the kind's rule says so.
    virtual void Tick_Refresh(long focus);
    // After the refresh, no modifier key held: gives the focus to its own list or text control whose
    // window is `under` (the cursor's).
    virtual void Focus_Own(long under) { (void)under; }
    // The last step of an allowed tick.
    virtual void Tick_End() {}

    // Whether the kind's rule refreshes on an allowed tick with this focus code.
    bool Rule_Refreshes(long focus) const;
    // Reads the caret as Reads_Caret's answer says.
    static void Read_Caret(Caret_Read read);
    // The focus code of the last focus check (-1 before the first).
    long Focus_Code() const { return fcs_cod_; }
    // The activation flag: set by the first Activate after a Load.
    bool Act_Flg() const { return act_; }

private:
    void Design() final;
    void Form_Load();
    void Form_Activate();
    void Form_GotFocus();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_Unload(int& Cancel);
    void Subclass_Drawn(bool on);
    vb::Variant Kind_Arg() const;

    Geometry geo_;
    Mod_Entry::Wrp_Col wrappers_;
    bool act_ = false;      // activation flag: set by the first Activate after a Load
    bool rsz_ = false;      // the Resize handler is running
    bool ifm_bsy_ = false;  // Get_Inform is running
    long fcs_cod_ = -1;
};

}  // namespace Mod_Form
