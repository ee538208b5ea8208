// The status bar of the code dialogs.
#include "codewin/Dlg_Sts.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Status_Bar.h"

namespace Dlg_Sts {

void Set_Crt_Pnl(forms::StatusBar& bar) {
    using namespace Mod_Ref;
    if (!Mod_Sub::Get_ACp_Inf()) return;
    const std::wstring mem = MRf_MemNam == L"%Declare" ? L"【宣言部】" : MRf_MemNam;
    bar.Panels().Item(1).Text(L" " + mem + L" - [" + MRf_MdlNam + L"]");
}

void Widen(forms::Form& dlg, forms::StatusBar& bar, float grow) {
    bar.Width(bar.Width() + grow);
    auto& panel = bar.Panels().Item(1);
    panel.Width(panel.Width() + grow);
    dlg.Width(dlg.Width() + grow);
}

void Shw_Prg(forms::StatusBar& sb, forms::PictureBox& strip, forms::Label& text, forms::PictureBox& frame,
             forms::Label& bar, float start) {
    // Twips per pixel, with 15 (96 dots per inch) standing in while the shared values are not set.
    const float px = Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15,
                py = Mod_Main::MMn_TPPY > 0 ? Mod_Main::MMn_TPPY : 15;
    // Leaves a margin inside the panel: at 15 twips per pixel, a panel of 4830 and a bar of 330
    // give a strip of 4710 by 180.
    const float width = sb.Panels().Item(1).Width() - 8 * px, height = sb.Height() - 10 * py;
    strip.Move(sb.Left() + 6 * px, sb.Top() + 6 * py, width, height);
    text.Move(0, 0, text.Width(), height);
    // Never negative, even when the text is wider than the strip.
    frame.Move(text.Width(), 0, std::max(0.0f, width - text.Width()), height);
    bar.Move(0, 0, start, frame.ScaleHeight());
    strip.Visible(true);
}

void Set_Prg(forms::PictureBox& strip, forms::PictureBox& frame, forms::Label& bar, long done, long total) {
    // A total of 0 leaves the bar as it is, which avoids the division; 3 of 4 fills three
    // quarters, and more than the total stops at the full width.
    if (total > 0) bar.Width(frame.ScaleWidth() * std::min(1.0f, static_cast<float>(done) / static_cast<float>(total)));
    strip.Refresh();
}

}  // namespace Dlg_Sts
