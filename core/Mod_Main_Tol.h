// Core state of the tool-window framework: the flags the tool windows, the focus timer and the
// editor hooks share. Defined once here, reset by assignment; the framework (toolwin/) gives them
// their meaning, the layers below read or clear a few of them.
#pragma once
#include <string>

#include "platform/forms/Object.h"
#include "runtime/Save_Restore.h"

namespace forms {
class Form;
}

namespace Mod_Main {

// The tool window under the mouse cursor, as the front-window search last found it.
struct Cur_Tol {
    forms::Form* Frm = nullptr;
    long WHd = 0;
    std::wstring Nam;
};

extern long& MMn_ActWHd;     // copy of the active tool window's handle (kept when MMn_ActTol is cleared)
extern bool& MMn_UpdFlg;     // the active tool window shows the current state of the code
extern long& MMn_LstFcs;     // the tool window that last passed the focus check
extern long& MMn_LstStt;     // window state seen at the previous standard resize (0, 1 minimised, 2)
extern bool& MMn_EvtFlg;     // a window fills its own controls: their Click and Change do nothing
extern bool& MMn_TreFlg;     // the reference chart's tree-event guard
extern bool& MMn_RszFlg;     // a tool window is being opened (or laid out again)
extern float& MMn_LstTop;    // top edge of the last tool window placed or closed, twips
extern float& MMn_LstRgt;    // right edge of that window, twips
extern bool& MMn_EdtMod;     // a code window was in edit mode when a tool window was asked for
extern bool& MMn_CtlNew;     // the outline window was not loaded when it was asked for
extern float& MMn_MinFrmH;   // height of a window rolled up to its title bar, twips
extern float& MMn_MinFrmW;   // least width of a placed tool window (260 pixels), twips
extern Cur_Tol& MMn_CurTol;  // the tool window under the mouse cursor
extern long& MPs_FcsTmr;     // id of the focus timer Fcs_Tmr, 0 while it is stopped

void Rst_Tol_Sta();

// Raises MMn_EvtFlg while code fills a window's controls, so that their Click and Change do nothing;
// gives back the value it found on every way out, an error included (a flag left up would leave the
// window deaf to the user), and inside another such scope leaves the outer one's flag up.
class Evt_Grd {
public:
    Evt_Grd() : flg_(MMn_EvtFlg, true) {}

private:
    vb::Save_Restore<bool> flg_;
};

// The least tool-window size, measured as the start-up measures it: MMn_MinFrmH the height a form
// keeps when asked to be 10 pixels high (rolled up to its title bar), MMn_MinFrmW 260 pixels.
void Set_Min_Frm();

}  // namespace Mod_Main

namespace Mod_Main {

// The focus timer through the framework's link: Set_Timer(on), false while unlinked. A procedure
// that pauses it holds a Fcs_Tmr_Grd.
bool Cal_Set_Tmr(bool on);

// Calls a public procedure of the active tool window (MMn_ActTol, which must be set) by its name.
void Cal_Tol(const wchar_t* proc, forms::Args args = {});

}  // namespace Mod_Main

namespace Mod_Main {

// Pauses the focus timer for a scope: stops it when made, gives it back its kept state when the
// scope ends, also on an error (a failure report then stops it for good).
class Fcs_Tmr_Grd {
public:
    Fcs_Tmr_Grd() : was_(Cal_Set_Tmr(false)) {}
    ~Fcs_Tmr_Grd() { Cal_Set_Tmr(was_); }
    Fcs_Tmr_Grd(const Fcs_Tmr_Grd&) = delete;
    Fcs_Tmr_Grd& operator=(const Fcs_Tmr_Grd&) = delete;
    bool Was() const { return was_; }  // the timer ran before

private:
    bool was_;
};

}  // namespace Mod_Main
