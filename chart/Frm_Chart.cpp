// The reference chart window: its controls, load, layout, buttons, options, keys and unload.
#include "chart/Frm_Chart.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "chart/Mod_Chart.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Chart {

// The one instance of the module's state; resetting replaces it whole, so a field added to Crt_Sta
// is covered as long as it has a default value.
Crt_Sta Crt;
namespace {
// Constructed at program start, it hands the reset function to the runtime under the module's
// name; no code here calls that function directly.
vb::State_Reset reg_(L"Mod_Chart", &Rst_Mod_Sta);
// Tree view style bit that turns off the control's own tooltips; Load_Own adds it to the window
// style.
constexpr long TVS_NOTOOLTIPS = 0x80;
}  // namespace

void Rst_Mod_Sta() { Crt = Crt_Sta{}; }

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

// Gives the base the addresses of the four geometry settings and binds the methods to text names.
// Event names are a control's name plus the event, so renaming a control in Design_Own means
// changing its string here too; the compiler won't notice a mismatch.
Frm_Chart::Frm_Chart()
    : Tol_Frm(Form_Name, {&SysInfA.ChtTop, &SysInfA.ChtLft, &SysInfA.ChtWid, &SysInfA.ChtHgt}) {
    Def(L"FBt_SLine_Click", &Frm_Chart::FBt_SLine_Click);
    Def(L"FBt_Node_Click", &Frm_Chart::FBt_Node_Click);
    Def(L"FBt_Reverce_Click", &Frm_Chart::FBt_Reverce_Click);
    Def(L"FBt_NoRef_Click", &Frm_Chart::FBt_NoRef_Click);
    Def(L"FBt_Normal_Click", &Frm_Chart::FBt_Normal_Click);
    Def(L"FCx_DspLv_Click", &Frm_Chart::FCx_DspLv_Click);
    Def(L"Ctl_Cmd_Btn", &Frm_Chart::Ctl_Cmd_Btn);
    Def(L"Ext_Obj_Nam", &Frm_Chart::Ext_Obj_Nam);
    Def(L"Dsp_PUp_Mnu", &Frm_Chart::Dsp_PUp_Mnu);
    On(L"FCk_CmpDs_Click", &Frm_Chart::FCk_CmpDs_Click);
    On(L"FCk_Info_Click", &Frm_Chart::FCk_Info_Click);
    On(L"Form_KeyUp", &Frm_Chart::Form_KeyUp);
    On(L"FRt_Info_Click", &Frm_Chart::FRt_Info_Click);
    On(L"FRt_Info_MouseUp", &Frm_Chart::FRt_Info_MouseUp);
    On(L"FTv_Chart_Expand", &Frm_Chart::FTv_Chart_Expand);
    On(L"FTv_Chart_Collapse", &Frm_Chart::FTv_Chart_Collapse);
    On(L"FTv_Chart_MouseDown", &Frm_Chart::FTv_Chart_MouseDown);
    On(L"FTv_Chart_MouseUp", &Frm_Chart::FTv_Chart_MouseUp);
    On(L"FTv_Chart_NodeClick", &Frm_Chart::FTv_Chart_NodeClick);
    On(L"FMn_Normal_Click", &Frm_Chart::FMn_Normal_Click);
    On(L"FMn_Reverce_Click", &Frm_Chart::FMn_Reverce_Click);
    On(L"FMn_Open_Click", &Frm_Chart::FMn_Open_Click);
    On(L"FMn_Close_Click", &Frm_Chart::FMn_Close_Click);
    On(L"FMn_Select_Click", &Frm_Chart::FMn_Select_Click);
    On(L"FMn_Expand_Click", &Frm_Chart::FMn_Expand_Click);
    On(L"FMn_LCopy_Click", &Frm_Chart::FMn_LCopy_Click);
    On(L"FMn_Copy_Click", &Frm_Chart::FMn_Copy_Click);
    On(L"FPc_DDLIx_MouseMove", &Frm_Chart::FPc_DDLIx_MouseMove);
    On(L"FLv_DDLst_MouseUp", &Frm_Chart::FLv_DDLst_MouseUp);
    On(L"FLv_DDLst_KeyUp", &Frm_Chart::FLv_DDLst_KeyUp);
    On(L"FMn_LstDl_Click", &Frm_Chart::FMn_LstDl_Click);
}

// ---- controls -------------------------------------------------------------------------------------

void Frm_Chart::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    Move(0, 0, 10695, 11080);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    cmd.Height(1185);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    FBt_NoRef = &Add<CommandButton>(L"FBt_NoRef", 8220, 1740, 1380, 420);
    FBt_NoRef->Caption(L"× 未参照 (&F)");
    FBt_NoRef->ToolTipText(L"編集モジュール内の未参照プロシージャを表示します");
    FBt_NoRef->Visible(false);
    FRt_Edit = &Add<RichTextBox>(L"FRt_Edit", 0, 0, 1200, 600);
    FRt_Edit->Visible(false);
    FPc_Split = &Add<PictureBox>(L"FPc_Split", 0, 1900, 8505, 60, &base);
    // The tags S, 1 and 2 mark the bar and the two panes inside the base, the container that
    // Load_Own gives to the splitter.
    FPc_Split->Tag(L"S");
    FRt_Guide = &Add<RichTextBox>(L"FRt_Guide", 0, 0, 8505, 1800, &base);
    FPc_Item1 = &Add<PictureBox>(L"FPc_Item1", 60, 60, 8505, 1800, &base);
    FPc_Item1->Tag(L"1");
    FPc_Chart = &Add<PictureBox>(L"FPc_Chart", 0, 0, 8505, 1800, FPc_Item1);
    FTv_Chart = &Add<TreeView>(L"FTv_Chart", 0, 0, 8505, 1800, FPc_Chart);
    FTv_Chart->BorderStyle(1);  // the chart keeps its sunken edge
    FPc_Item2 = &Add<PictureBox>(L"FPc_Item2", 120, 2580, 8535, 1680, &base);
    FPc_Item2->Tag(L"2");
    FPc_DspEP = &Add<PictureBox>(L"FPc_DspEP", 0, 0, 7080, 360, FPc_Item2);
    FPc_DspEP->Visible(false);
    Add<PictureBox>(L"FPc_DspMs", 60, 60, 240, 240, FPc_DspEP);
    FLb_DspMs = &Add<Label>(L"FLb_DspMs", 360, 60, 6600, 240, FPc_DspEP);
    FLb_DspMs->Caption(L"エラー処理部からの呼出プロシージャは表示していません。");
    FRt_Info = &Add<RichTextBox>(L"FRt_Info", 0, 0, 8535, 1680, FPc_Item2);
    FRt_Info->Locked(true);
    FPc_CmdBF = &Add<PictureBox>(L"FPc_CmdBF", 0, 15, 5655, 420, &cmd);
    // Each entry holds the address of a member pointer, so the loop below can create the button
    // and fill the member at once. The lefts are 1410 apart: a width of 1380 and a gap of 30.
    const struct {
        CommandButton** ctl;
        const wchar_t *name, *cap, *tip;
        float left;
    } btn[] = {
        {&FBt_Normal, L"FBt_Normal", L"▼ 呼 出 (&N)", L"呼出しているプロシージャを表示します", 0},
        {&FBt_Reverce, L"FBt_Reverce", L"▲ 参 照 (&R)", L"参照しているプロシージャを表示します", 1410},
        {&FBt_Node, L"FBt_Node", L"表示編集(&D)", L"参照ツリー表示方法を編集します", 2820},
        {&FBt_SLine, L"FBt_SLine", L"元の位置(&E)", L"参照ツリー表示方法を編集します", 4230},
    };
    for (const auto& b : btn) {
        *b.ctl = &Add<CommandButton>(b.name, b.left, 0, 1380, 360, FPc_CmdBF);
        (*b.ctl)->Caption(b.cap);
        (*b.ctl)->ToolTipText(b.tip);
    }
    FLb_DspLv = &Add<Label>(L"FLb_DspLv", 5730, 30, 780, 285, &cmd);
    FLb_DspLv->Caption(L"表示階層");
    FLb_DspLv->ToolTipText(L"参照プロシージャの表示階層を指定します");
    FCx_DspLv = &Add<ComboBox>(L"FCx_DspLv", 6540, 0, 600, 375, &cmd);
    // Style 2 is a list without free typing, so the value is one of the items below.
    FCx_DspLv->Style(2);
    // The order is the meaning: " -" is index 0 and " 1" to " 9" are indexes 1 to 9, so ListIndex
    // is the level number itself and can be stored and restored without conversion.
    for (const wchar_t* i : {L" -", L" 1", L" 2", L" 3", L" 4", L" 5", L" 6", L" 7", L" 8", L" 9"}) FCx_DspLv->AddItem(i);
    FCx_DspLv->ToolTipText(L"参照プロシージャの表示階層を指定します");
    // The short caption's box leaves the detail box room inside the command area's usual width.
    FCk_CmpDs = &Add<CheckBox>(L"FCk_CmpDs", 7260, 30, 1050, 285, &cmd);
    FCk_CmpDs->Caption(L"簡略表示");
    FCk_CmpDs->ToolTipText(L"同一プロシージャのツリー表示を簡略化します");
    FCk_Info = &Add<CheckBox>(L"FCk_Info", 8310, 30, 1650, 285, &cmd);
    FCk_Info->Caption(L"詳細ビュー表示");
    // Index 1 is the upper row, for the procedure being edited, and index 0 the lower one, for the
    // procedure displayed. The lower box is narrower to leave room for the list button: 1635 +
    // 4005 + 30 = 5670, where FPc_DDLIx starts.
    for (int i : {1, 0}) {
        const float top = i == 1 ? 435 : 810;
        FPc_CurPX[i] = &Add_Element<PictureBox>(L"FPc_CurPX", i, 0, top, 1605, 345, &cmd);
        FLb_CurPX[i] = &Add_Element<Label>(L"FLb_CurPX", i, 0, 45, 1500, 255, FPc_CurPX[i]);
        FLb_CurPX[i]->Caption(i == 1 ? L"編集プロシージャ" : L"表示プロシージャ");
        FPc_SelMM[i] = &Add_Element<PictureBox>(L"FPc_SelMM", i, 1635, top, i == 1 ? 4395 : 4005, 345, &cmd);
        FPc_MemIM[i] = &Add_Element<PictureBox>(L"FPc_MemIM", i, 15, 45, 240, 240, FPc_SelMM[i]);
        FLb_MemNm[i] = &Add_Element<Label>(L"FLb_MemNm", i, 375, 45, 1200, 255, FPc_SelMM[i]);
        FLb_MdlNm[i] = &Add_Element<Label>(L"FLb_MdlNm", i, 1575, 45, 1200, 255, FPc_SelMM[i]);
        FLb_MemTx[i] = &Add_Element<Label>(L"FLb_MemTx", i, 2775, 45, 1200, 255, FPc_SelMM[i]);
        for (Label* l : {FLb_MemNm[i], FLb_MdlNm[i], FLb_MemTx[i]}) l->AutoSize(true);
    }
    auto& gid = Add<PictureBox>(L"FPc_GidMs", 0, 0, 4005, 345, FPc_SelMM[0]);
    Add<Label>(L"FLb_GidMs", 60, 45, 1200, 255, &gid).Caption(L"Guide");
    FPc_DDLIx = &Add<PictureBox>(L"FPc_DDLIx", 5670, 810, 300, 345, &cmd);
    // Created without the command area as parent, unlike the button that goes with it: that area
    // is only 1185 high and the list is 2000.
    auto& lst = Add<ListView>(L"FLv_DDLst", 1635, 1155, 6000, 2000);
    lst.Visible(false);
    // Never meant to be seen: an auto-sizing label whose width gives the length of a text.
    // Load_Own gives it the list's font so that the two agree.
    auto& txl = Add<Label>(L"FLb_TxtLn", 0, 0, 1200, 255);
    txl.Caption(L"文字列長算出用");
    txl.AutoSize(true);
    txl.Visible(false);
    Dsg_Mnu();
    Dsg_DDL();
}

// The load's own steps (the base has set the caption, run the form kit and will place the window).
void Frm_Chart::Load_Own() {
    using namespace forms;
    FOb_Split = std::make_unique<Cls_Split>();
    // The upper pane's share in percent. Anything outside 10 to 90 falls back to 67, so a stored 5
    // or 95 can't squeeze a pane away, while 10 and 90 themselves are kept.
    if (SysInfA.ChtSpl < 10 || SysInfA.ChtSpl > 90) SysInfA.ChtSpl = 67;
    long res = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", SysInfA.ChtSpl, res);
    // The callback captures this form; the form owns the splitter and drops it in Unload_Own, so
    // the callback doesn't outlive its target.
    FOb_Split->Resize_Evt = [this](Control& pane) { FOb_Split_Resize(pane); };

    // Trimmed so that padding blanks in the stored settings don't become part of the font name.
    const std::wstring tree_font = vb::Trim(SysInfA.FntNm1.Str()), code_font = vb::Trim(SysInfA.FntNm2.Str());
    FTv_Chart->Font().Name = tree_font;
    FTv_Chart->Font().Charset = static_cast<int>(MMn_UIChrSet);
    FTv_Chart->Font().Size = SysInfA.FntSz1;
    FRt_Edit->Font().Name = tree_font;
    FRt_Edit->Font().Charset = static_cast<int>(MMn_UIChrSet);
    FRt_Info->Font().Name = code_font;
    FRt_Info->Font().Charset = static_cast<int>(MMn_UIChrSet);
    FRt_Info->Font().Size = SysInfA.FntSz2;
    FRt_Info->BackColor(static_cast<Color>(SysInfA.ChtDBC));
    FRt_Guide->Font().Name = MMn_UIFntNm;
    FRt_Guide->Font().Charset = static_cast<int>(MMn_UIChrSet);
    FRt_Guide->Font().Size = SysInfA.FntSz2;
    FRt_Guide->Visible(false);

    Crt_RebFlg = true;
    Crt_CutFlg = false;
    // The three options are shown from the stored values. Their click handlers write the same
    // values back, so an event raised by these assignments would leave the settings unchanged.
    FCk_CmpDs->Value(static_cast<int>(MMn_CrtCmp));
    FCk_Info->Value(static_cast<int>(MMn_CrtInf));
    FCx_DspLv->ListIndex(MMn_CrtLvl);
    // The detail view and its tooltip as the option holds them, as its click would leave them.
    FCk_Info->ToolTipText(std::wstring(L"参照情報ビューを") + (MMn_CrtInf == 1 ? L"非表示に" : L"表示") + L"します");
    FPc_Item2->Visible(MMn_CrtInf == 1);
    // A failure here is tolerated and the load goes on; clearing Err afterwards keeps later code
    // from taking it for an error of its own.
    vb::On_Error_Resume([&] { Mod_ApiDf::MAp_CbLst_Set(*FCx_DspLv, *this); });
    vb::Err().Clear();

    Crt_ItmHgt = 2 * MMn_TreLinHt;
    const long tv = FTv_Chart->hWnd();
    // The bit is added to the style read from the window, so the styles already set stay.
    win32::SetWindowLongA(tv, win32::GWL_STYLE, win32::GetWindowLongA(tv, win32::GWL_STYLE) | TVS_NOTOOLTIPS);

    auto& lst = Ctl<ListView>(L"FLv_DDLst");
    lst.Font().Name = vb::Trim(SysInfA.FntNm0.Str());
    lst.Font().Size = SysInfA.FntSz0;
    lst.Font().Charset = static_cast<int>(MMn_UIChrSet);
    lst.Font().Bold = false;
    lst.ForeColor(static_cast<Color>(SysInfA.ClrLst));
    lst.View(lvwReport);
    // Rows and columns are cleared first, so loading the window again doesn't append a second set
    // of four columns.
    lst.ListItems().Clear();
    lst.ColumnHeaders().Clear();
    lst.Add_Column(1, {}, L"", 300);
    lst.Add_Column(2, {}, L"プロシージャ名", 1000);
    lst.Add_Column(3, {}, L"モジュール名", 1000);
    lst.Add_Column(4, {}, L"コメント", 1000);
    auto& txl = Ctl<Label>(L"FLb_TxtLn");
    txl.Font().Name = lst.Font().Name;
    txl.Font().Size = SysInfA.FntSz0;
    txl.Font().Charset = static_cast<int>(MMn_UIChrSet);

    FPc_MemIM[0]->Visible(false);
    for (int i : {0, 1})
        for (Label* l : {FLb_MemNm[i], FLb_MdlNm[i], FLb_MemTx[i]}) l->Caption(L"");
    // The stored row names are emptied along with the captions, so neither row keeps a procedure
    // that is no longer displayed.
    Row_Mdl[0] = Row_Mdl[1] = Row_Mem[0] = Row_Mem[1] = L"";
    // Centres the message in its strip: with an inner height of 360 and a label of 240, the top is
    // 60.
    FLb_DspMs->Top((FPc_DspEP->ScaleHeight() - FLb_DspMs->Height()) / 2);
    // The guide goes to the body's own place inside the body, past its corner: the chart never shows it.
    auto& gid = Controls(L"FPc_GidMs");
    gid.Move(FPc_SelMM[0]->Left(), FPc_SelMM[0]->Top());
    gid.Visible(false);
}

void Frm_Chart::Unload_Own() {
    MMn_CrtMdl.clear();
    MMn_CrtMem.clear();
    MMn_CrtSel = 0;
    // Unlike the values cleared around it, the detail view option is taken from the check box and
    // kept, and Load_Own reads it again at the next load.
    MMn_CrtInf = FCk_Info->Value();
    MMn_CrtExp.reset();
    MMn_CrtRef = false;
    // From here on FPc_Base_Resize and FOb_Split_Resize return at once, because both test this
    // pointer.
    FOb_Split.reset();
    Crt_JmpCol.Clear();
    Crt_LinCol.clear();
}

// ---- layout ---------------------------------------------------------------------------------------

void Frm_Chart::Layout_Own() {
    FPc_Base_Resize();
    Sav_Frm_Inf();
}

// Fits the contents into the two panes at their present size, so the splitter must have placed the
// panes first. Outer boxes are moved before inner ones, because the tree reads the inner size its
// container has just been given.
void Frm_Chart::Lay_Pan() {
    FPc_Chart->Move(0, 0, FPc_Item1->ScaleWidth(), FPc_Item1->ScaleHeight());
    FTv_Chart->Move(0, 0, FPc_Chart->ScaleWidth(), FPc_Chart->ScaleHeight());
    const float h = FPc_DspEP->Visible() ? FPc_DspEP->Height() : 0;
    // The message strip takes its height from the detail text only while visible: in a pane of
    // 1680 the text gets 1320 and the strip starts there. The lower bound of 0 prevents a negative
    // height when the pane is shorter than the strip.
    FRt_Info->Move(0, 0, FPc_Item2->ScaleWidth(), std::max(0.0f, FPc_Item2->ScaleHeight() - h));
    if (FPc_DspEP->Visible()) FPc_DspEP->Move(0, FRt_Info->Height(), FPc_Item2->ScaleWidth());
}

// Lays out the split panes and then the command area. It does nothing without a splitter, that is,
// before the load has made one and after the unload.
void Frm_Chart::FPc_Base_Resize() try {
    if (rsz_own_ || !FOb_Split) return;
    // The moves below can raise another resize; the flag makes that nested call return. It is
    // restored on leaving, also when an exception ends the method.
    const vb::Save_Restore busy(rsz_own_, true);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    FOb_Split->Resize(0);
    Lay_Pan();
    const float st = FPc_CmdBF->Top(), sh = FPc_CmdBF->Height();
    // Centred on the button strip: with a strip of 420 at top 15, a label of 285 goes to 82.5. The
    // controls after it are chained from left to right, each using the position just given to its
    // neighbour, so the order must stay.
    FLb_DspLv->Top((sh - FLb_DspLv->Height()) / 2 + st);
    FCx_DspLv->Move(FLb_DspLv->Left() + FLb_DspLv->Width() + 45, (sh - FCx_DspLv->Height()) / 2 + st);
    FCk_CmpDs->Move(FCx_DspLv->Left() + FCx_DspLv->Width() + 120, FLb_DspLv->Top());
    FCk_Info->Move(FCk_CmpDs->Left() + FCk_CmpDs->Width(), FLb_DspLv->Top());
    FLb_CurPX[1]->Move((FPc_CurPX[1]->ScaleWidth() - FLb_CurPX[1]->Width()) / 2,
                       (FPc_CurPX[1]->ScaleHeight() - FLb_CurPX[1]->Height()) / 2);
    // Aligned to the right edge of the upper caption, which therefore has to be placed first.
    FLb_CurPX[0]->Move(FLb_CurPX[1]->Left() + FLb_CurPX[1]->Width() - FLb_CurPX[0]->Width(),
                       (FPc_CurPX[0]->ScaleHeight() - FLb_CurPX[0]->Height()) / 2);
    FPc_SelMM[1]->Width(base.ScaleWidth());
    // The 60 is two gaps of 30, one on either side of the box. With a base of 8505 the box gets
    // 8505 - 1605 - 300 - 60 = 6540, and the button starts at 1635 + 6540 + 30 = 8205, ending at
    // the right edge.
    const float w = base.ScaleWidth() - FPc_CurPX[0]->Width() - FPc_DDLIx->Width() - 60;
    // In a very narrow window the box and the button keep their last size and place instead of
    // getting a tiny or negative width.
    if (w > 100) {
        FPc_SelMM[0]->Width(w);
        FPc_DDLIx->Move(FPc_SelMM[0]->Left() + FPc_SelMM[0]->Width() + 30, FPc_SelMM[0]->Top());
        FPc_DDLIx->ZOrder(0);
    }
    FRt_Guide->Move(0, 0, base.ScaleWidth(), FPc_Item1->ScaleHeight());
} catch (...) {
    Err_Pass(L"Frm_Chart -> FPc_Base_Resize");
}

void Frm_Chart::FOb_Split_Resize(forms::Control&) try {
    if (!FOb_Split) return;
    // The share after the bar has moved goes into the settings, where the next load finds it.
    SysInfA.ChtSpl = FOb_Split->SpPar();
    Lay_Pan();
    Mod_Entry::Drw_Frame(*FCx_DspLv, 8, false);
} catch (...) {
    Err_End(L"Frm_Chart -> FOb_Split_Resize");
}

// Whether the geometry is kept is the framework's rule (normal state, taller than rolled up).
void Frm_Chart::Sav_Frm_Inf() try {
    Mod_Form::Sav_Frm_Inf(*this, SysInfA.ChtTop, SysInfA.ChtLft, SysInfA.ChtWid, SysInfA.ChtHgt);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Sav_Frm_Inf");
}

// The hover focus: the tree or the pane under the cursor takes the keyboard.
void Frm_Chart::Focus_Own(long under) {
    // Focus moves only to an enabled, shown control that doesn't have it yet; 0 means no window
    // under the cursor. A refused SetFocus is ignored, since hovering should not raise an error.
    for (forms::Control* c : {static_cast<forms::Control*>(FTv_Chart), static_cast<forms::Control*>(FRt_Info)})
        if (under != 0 && under == c->hWnd() && ActiveControl() != c && c->Enabled() && c->Shown())
            vb::On_Error_Resume([&] { c->SetFocus(); });
}

// ---- buttons ----------------------------------------------------------------------------------------

void Frm_Chart::FBt_Normal_Click() try {
    // The button builds the tree only if Chk_Dsp_Mem agrees, and passes 0, where Reb_Crt passes 1
    // for a rebuild.
    if (Chk_Dsp_Mem(*FBt_Normal)) Set_Ref_Tree(0);
} catch (...) {
    Err_End(L"Frm_Chart -> FBt_Normal_Click");
}

void Frm_Chart::FBt_Reverce_Click() try {
    if (Chk_Dsp_Mem(*FBt_Reverce)) Set_Rev_Tree(0);
} catch (...) {
    Err_End(L"Frm_Chart -> FBt_Reverce_Click");
}

void Frm_Chart::FBt_NoRef_Click() try {
    // Has to run before the tree is built; this button doesn't go through Chk_Dsp_Mem as the other
    // two do.
    Mod_Sub::Get_ACp_Inf();
    Set_NRf_Tree(0);
} catch (...) {
    Err_End(L"Frm_Chart -> FBt_NoRef_Click");
}

void Frm_Chart::FBt_SLine_Click() try {
    // With no source module recorded there is no place to return to. Otherwise both names must be
    // set before Set_Prc_Pos, which is given only the line.
    if (Crt_SrcMdl.empty()) return;
    Mod_Ref::MRf_MdlNam = Crt_SrcMdl;
    Mod_Ref::MRf_MemNam = Crt_SrcMem;
    Mod_Sub::Set_Prc_Pos(Crt_SrcLin, L"");
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Err_End(L"Frm_Chart -> FBt_SLine_Click");
}

// ---- options ----------------------------------------------------------------------------------------

void Frm_Chart::Reb_Crt() {
    // ChtMod tells which tree to build again: 1 the calls, 2 the references, 3 the unreferenced
    // procedures. With another value nothing is rebuilt.
    switch (SysInfA.ChtMod) {
        case 1: Set_Ref_Tree(1); break;
        case 2: Set_Rev_Tree(1); break;
        case 3: Set_NRf_Tree(1); break;
        default: break;
    }
}

void Frm_Chart::FCk_CmpDs_Click() try {
    MMn_CrtCmp = FCk_CmpDs->Value();
    // The option is stored in any case; MMn_EvtFlg only suppresses the rebuild, so code can set
    // the box without building the tree each time.
    if (!MMn_EvtFlg) Reb_Crt();
} catch (...) {
    Err_End(L"Frm_Chart -> FCk_CmpDs_Click");
}

void Frm_Chart::FCx_DspLv_Click() try {
    MMn_CrtLvl = FCx_DspLv->ListIndex();
    if (!MMn_EvtFlg) Reb_Crt();
} catch (...) {
    Err_End(L"Frm_Chart -> FCx_DspLv_Click");
}

void Frm_Chart::FCk_Info_Click() try {
    MMn_CrtInf = FCk_Info->Value();
    // The tooltip names what the next click will do, so it offers hiding while the view is on.
    FCk_Info->ToolTipText(std::wstring(L"参照情報ビューを") + (MMn_CrtInf == 1 ? L"非表示に" : L"表示") + L"します");
    if (MMn_EvtFlg) return;
    FPc_Item2->Visible(MMn_CrtInf == 1);
    // Changing the visibility alone doesn't share out the space again, so the layout is run
    // explicitly.
    FPc_Base_Resize();
} catch (...) {
    Err_End(L"Frm_Chart -> FCk_Info_Click");
}

// ---- keys -------------------------------------------------------------------------------------------

// Ctrl or Alt alone with E, N, R, F or D runs the command, also of a hidden or disabled button.
void Frm_Chart::Form_KeyUp(int& KeyCode, int Shift) try {
    // Compared for equality, not as a bit test: Ctrl is 2 and Alt is 4, so both together give 6
    // and are turned away, as is either one with Shift.
    if (Shift != forms::vbCtrlMask && Shift != forms::vbAltMask) return;
    // Key codes of letter keys equal the capital letters, so one case serves for either letter
    // case.
    switch (KeyCode) {
        case 'E': FBt_SLine_Click(); break;
        case 'N': FBt_Normal_Click(); break;
        case 'R': FBt_Reverce_Click(); break;
        case 'F': FBt_NoRef_Click(); break;
        case 'D': FBt_Node_Click(); break;
        default: break;
    }
} catch (...) {
    Err_End(L"Frm_Chart -> Form_KeyUp");
}

}  // namespace Mod_Chart
