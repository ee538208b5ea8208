// The protocol every tool window follows, written once as its base class. A window derives from
// Tol_Frm, names its four geometry settings (its kind, title and refresh rules come from the kind
// registry, toolwin/Mod_Form_Tol.h), and overrides only what is its own: its controls, its refresh,
// its layout inside the content area. Tol_Frm does the rest:
//   - the public Get_Inform (the focus timer paused and restored around the window's own refresh, the
//     analysis brought up to date, the caret read, the up-to-date flag set where the kind takes part)
//     and Run_Focus_Timer (Chk_Focus_Timer's result acted on by the kind's rules);
//   - Load: caption, the form kit, the controls filled with MMn_EvtFlg set, the place from Mov_Tol_Frm
//     and the geometry settings, the custom drawing of the controls the window names;
//   - Activate, the re-entry-guarded Resize (status bar to the bottom, standard frame, own layout),
//     the QueryUnload that hides the three state-keeping kinds, Unload in its order (Std_Unl_Prc,
//     the custom drawing undone, Sav_Frm_Inf, the window's own release);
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
    struct Geo_Set {
        float* Top;
        float* Left;
        float* Width;
        float* Height;
    };
    Tol_Frm(std::wstring name, Geo_Set geo);

    // Called by name. Refreshes the window for the caret's place; `arg` is what its kind's Get_Inform
    // takes (Empty when the caller passes none: False or 0).
    virtual void Get_Inform(vb::Variant arg);
    // Called by name on every focus-timer tick while the window is the active tool window.
    virtual void Run_Focus_Timer();

protected:
    // The frame: the standard one built from Frm_Opt, unless the window builds its own from the parts.
    virtual void Add_Frm();
    virtual Mod_FormS::Std_Frm_Opt Frm_Opt() const { return {}; }
    // Its own designer controls, created at every load after the frame.
    virtual void Design_Own() {}
    // Fills its controls at load (MMn_EvtFlg is set meanwhile).
    virtual void Lod_Own() {}
    // Its own refresh inside Get_Inform.
    virtual void Rfr_Own(const vb::Variant& arg) = 0;
    // Whether what it shows depends on the caret (Get_Inform reads the caret first).
    virtual bool Crt_Dep() const { return true; }
    // Lays out its own controls inside the content area, after the frame.
    virtual void Lay_Own() {}
    // Gives the focus to its own list or text control whose window is `under` (the cursor's).
    virtual void Fcs_Own(long under) { (void)under; }
    // Puts the selected rows of its lists back in view.
    virtual void Pos_Own() {}
    // The refresh of a kind that refreshes by its own rule, on a tick that allows one.
    virtual void Tck_Own(long focus) { (void)focus; }
    // Releases its own objects at unload.
    virtual void Unl_Own() {}
    // What the framework draws itself: its custom-drawn list views and, for the reference chart, the
    // picture box that holds its tree.
    virtual std::vector<std::wstring> Drw_Lst() const { return {}; }
    virtual std::wstring Drw_Tre() const { return {}; }
    // The focus code of the last focus check (-1 before the first).
    long Fcs_Cod() const { return fcs_cod_; }
    // The activation flag: set by the first Activate after a Load.
    bool Act_Flg() const { return act_; }

private:
    void Design() final;
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Form_Unload(int& Cancel);
    void Sub_Cls(bool on);

    Geo_Set geo_;
    Mod_Entry::Wrp_Col wrappers_;
    bool act_ = false;  // activation flag: set by the first Activate after a Load
    bool rsz_ = false;  // the Resize handler is running
    long fcs_cod_ = -1;
};

}  // namespace Mod_Form
