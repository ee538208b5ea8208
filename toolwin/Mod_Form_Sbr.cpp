// Status-bar layouts and the progress overlay.
#include "toolwin/Mod_Form_Sbr.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace Mod_Form {

namespace {

struct Sbr_State {
    float Pnl_Wid = 0;  // the panel-4 width last given, shared by every status bar
};
Sbr_State g_sbr;
// A reset puts the width back to 0, which no positive remainder equals, so the next caret layout
// with room to spare writes panel 4 again.
vb::State_Reset reg_sbr(L"Mod_Form_Sbr", [] { g_sbr = Sbr_State{}; });

void Set_Vis(forms::Panel& p, bool on) {
    if (p.Visible() != on) p.Visible(on);
}

void Set_ASz(forms::Panel& p, int mode) {
    if (p.AutoSize() != mode) p.AutoSize(mode);
}

}  // namespace

// Panels count from 1. Panel 1 changes between filling the bar and fitting its contents, while
// panels 2 to 4 are hidden or shown together.
void Set_SBr_Fmt(forms::StatusBar& bar, short layout) try {
    auto& pnl = bar.Panels();
    if (layout == 1) {
        for (long i = 2; i <= 4; ++i) Set_Vis(pnl.Item(i), false);
        Set_ASz(pnl.Item(1), forms::sbrSpring);
        // Windows without the kind pictures keep what they have: errors ignored.
        vb::On_Error_Resume([&] { bar.Parent().Controls(L"FPc_SbMdl").Visible(false); });
        vb::On_Error_Resume([&] { bar.Parent().Controls(L"FPc_SbMem").Visible(false); });
        return;
    }
    for (long i = 2; i <= 4; ++i) Set_Vis(pnl.Item(i), true);
    Set_ASz(pnl.Item(1), forms::sbrContents);
    // Measured only after panel 1 has left spring mode, since its spring width would use up the
    // remainder. A bar of 6000 with panels of 1000, 300 and 1200 leaves 3500; a remainder of zero
    // or less leaves panel 4 as it is.
    const float rest = bar.Width() - (pnl.Item(1).Width() + pnl.Item(2).Width() + pnl.Item(3).Width());
    if (rest > 0 && rest != g_sbr.Pnl_Wid) {
        g_sbr.Pnl_Wid = rest;
        pnl.Item(4).MinWidth(rest);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_SBr_Fmt");
}

void Set_Sts_Bar(forms::Form& frm, const std::wstring& message, forms::Color color) try {
    auto& bar = frm.Ctl<forms::StatusBar>(Mod_FormS::Frm::FSb_Info);
    // Comes first because the overlay's width below is taken from panel 1 in this layout.
    Set_SBr_Fmt(bar, 1);
    bar.Panels().Item(1).Text(L"");
    // One pixel in twips, for the vertical offsets too.
    const float px = Mod_Main::MMn_TPPX;
    auto& pic = frm.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status);
    auto& lbl = frm.Ctl<forms::Label>(Mod_FormS::Frm::FLb_Status);
    auto& prg = frm.Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Prog);
    auto& bx = frm.Ctl<forms::Label>(Mod_FormS::Frm::FLb_Prog);
    pic.Move(bar.Left() + 6 * px, bar.Top() + 6 * px, bar.Panels().Item(1).Width() - 8 * px, bar.Height() - 10 * px);
    lbl.Caption(message);
    lbl.Move(0, 0);
    // Needs the label's width, so the caption is set before. With 15 twips to a pixel, a label of
    // 1200 in a width of 6000 puts the bar at 1290, 4710 wide, ending at the right edge.
    prg.Move(lbl.Width() + 6 * px, 0, pic.ScaleWidth() - lbl.Width() - 6 * px, pic.ScaleHeight());
    bx.Move(0, 0, 4 * px, prg.ScaleHeight());
    bx.BackColor(color);
    pic.Visible(true);
    pic.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Sts_Bar");
}

}  // namespace Mod_Form
