// The status bar of the code dialogs that work on the caret's procedure, its module or every module
// (line labels, trace statements): the caret's place in panel 1, and the progress strip laid over the
// bar while a run goes through the modules.
#pragma once
#include <string>

namespace forms {
class Form;
class Label;
class PictureBox;
class StatusBar;
}  // namespace forms

namespace Dlg_Sts {

// Panel 1 gets " " & the caret's procedure ("【宣言部】" in the declarations section) & " - [" & its
// module & "]"; left as it was when the caret cannot be read.
void Set_Crt_Pnl(forms::StatusBar& bar);
// The dialog `grow` twips wider, its status bar and the bar's panel 1 with it.
void Widen(forms::Form& dlg, forms::StatusBar& bar, float grow);
// The strip over panel 1: its status text at the left, the bar's frame filling the rest, the bar at
// `start` twips; shown.
void Shw_Prg(forms::StatusBar& sb, forms::PictureBox& strip, forms::Label& text, forms::PictureBox& frame,
             forms::Label& bar, float start);
// The bar at done of total of its frame, the strip repainted.
void Set_Prg(forms::PictureBox& strip, forms::PictureBox& frame, forms::Label& bar, long done, long total);

}  // namespace Dlg_Sts
