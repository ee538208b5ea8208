// The form kit: every window of the add-in calls Set_Chk_Col from its load handler, which gives the
// form its look (colours, fonts, tab stops), the auxiliary controls other parts find by name
// ("FPc_BitMap" on every form; the toolbar corner, banner and focus parking box on sizable tool
// windows; the status-bar icon holders), a custom button ("IB_" face, "LB_" caption) for every
// command button, a control wrapper per control, and the frames' captions and outlines.
#pragma once
#include <memory>
#include <vector>

#include "platform/forms/Form.h"

class Cls_Form;
class Cls_TxTBx;
class Cls_CmdBt;
class Cls_Label;
class Cls_PicBx;
class Cls_Menu;
class Cls_LstVw;
class Cls_StsBr;
class Cls_TreVw;
class Cls_TolBr;
class Cls_CmbBX;
class Cls_FSBar;
class Cls_RTxBx;

namespace Mod_Entry {

// A control wrapper: holds its control and receives its events while the form keeps it.
class Wrp_Obj {
public:
    virtual ~Wrp_Obj() = default;
};
// The wrappers of one form: the form's own first, then one per wrapped control in control order.
using Wrp_Col = std::vector<std::unique_ptr<Wrp_Obj>>;

// Styles the form being loaded and puts new wrappers into `col` (what it held is released).
void Set_Chk_Col(forms::Form& frm, Wrp_Col& col);

// Refreshes the custom buttons of the form: position, visibility, enabled state, tooltip and caption
// from their command buttons, and the face (701 hover, 702 pressed, 703 normal, 704 disabled) from
// the pointer and the left button. Without a form: the message box while one is up, else the loaded
// form under the pointer. Only the foreground window and the message box are refreshed.
void Set_Cmd_Img(forms::Form* frm);

// The width in twips a control needs for its caption in its own font ("&" marks drawn as the
// control draws them): a label its text and border, a check box or option button its box and gap
// before the text as well, a command button its face's margins around the text; 0 for a control
// without a caption.
float Cap_Need(const forms::Control& c);
// Widens the controls of a row, given left to right within one container, each to what its caption
// needs (never narrower than now; a label as tall as its text as well), and moves each later one
// right by what those before it grew, so that the row keeps its order and its gaps; a command
// button's face and caption follow it. A row `to_left` keeps its right end instead: each control
// moves left by what it and those after it grew. Returns the growth of the whole row, in twips.
float Fit_Row(forms::Form& frm, const std::vector<forms::Control*>& row, bool to_left = false);
// Fits each control of a column as Fit_Row does; when one grew, all take the width of the widest,
// so that the column keeps one width. Returns the growth of the one that grew most, in twips.
float Fit_Column(forms::Form& frm, const std::vector<forms::Control*>& column);
// Fits the labels as one column (Fit_Column), each standing in a box of its own, and widens the
// boxes alike so that each holds its label with a pixel to spare on either side; returns the boxes'
// growth, in twips.
float Fit_Boxed(forms::Form& frm, const std::vector<forms::Control*>& labels);
// Moves the controls `dx` twips to the right, a command button's face and caption with it.
void Shift_Row(forms::Form& frm, const std::vector<forms::Control*>& row, float dx);

// Replaces a frame's border and caption: an outline "SP"+name and a boxed caption "LB"+name in a
// picture "PB"+name at the frame's top right.
void Set_Frame(forms::Frame& frm);
// Widens a frame that Set_Frame styled by `grow` twips; its outline and caption box follow.
void Wdn_Frame(forms::Frame& frm, float grow);
// Four strips "<name>0" to "<name>3" over the control's edges, in the control's or the form's colour
// by mode (0, 1, 2, 8; -1 hides them); `order` True starts with the top strip.
void Drw_Frame(forms::Control& ctl, long mode, bool order);

// The wrapper factories.
std::unique_ptr<Cls_Form> En_GenForm();
std::unique_ptr<Cls_TxTBx> En_GenTxtBx();
std::unique_ptr<Cls_CmdBt> En_GenCmdBt();
std::unique_ptr<Cls_Label> En_GenLabel();
std::unique_ptr<Cls_PicBx> En_GenPicBx();
std::unique_ptr<Cls_Menu> En_GenMenu();
std::unique_ptr<Cls_LstVw> En_GenLstVw();
std::unique_ptr<Cls_StsBr> En_GenStsBr();
std::unique_ptr<Cls_TreVw> En_GenTreVw();
std::unique_ptr<Cls_TolBr> En_GenTolBr();
std::unique_ptr<Cls_CmbBX> En_GenCmbBx();
std::unique_ptr<Cls_FSBar> En_GenFSBar();
std::unique_ptr<Cls_RTxBx> En_GenRTxBx();

}  // namespace Mod_Entry
