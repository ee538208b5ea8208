// The outline window: its controls, load and unload, layout, shortcuts and the option rules.
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "outline/Frm_Control.h"

#include <algorithm>
#include <memory>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;
using Mod_SysInf::SysInfA;

Mod_FormS::Standard_Frame_Options Ctl_Frm_Opt() {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 10500;
    o.Base_Height = 3465;
    o.Status_Top = 7400;
    return o;
}

// The option groups: caption label, panel, its left edge on the option strip.
struct Ctl_Grp {
    const wchar_t* label;
    const wchar_t* caption;
    const wchar_t* panel;
    float left, width;
};
// The order counts twice: Fit_Captions pairs its row table with these entries by index, and it
// pushes each panel by the growth of those before it, so entries run from left to right. A new
// group needs an entry in both tables. The last panel ends at 6660 + 3090 = 9750, inside the 10290
// of FPc_Info.
constexpr Ctl_Grp Ctl_Grps[] = {
    {L"FLb_State", L" 表示対象文 ", L"FPc_State", 30, 1500},
    {L"FLb_Scope", L" 表示範囲 ", L"FPc_Scope", 1590, 1700},
    {L"FLb_Level", L" 表示レベル ", L"FPc_Level", 3345, 1400},
    {L"FLb_DCom", L" コメント表示 ", L"FPc_DCom", 4800, 1800},
    {L"FLb_DspFl", L" 表示項目 ", L"FPc_Disp", 6660, 3090},  // as wide as its longest caption
};
// The rows of the option panels: four of them end inside the header strip, above the view.
constexpr float Opt_Row = 225;

}  // namespace

// Tol_Frm gets the addresses of the four SysInfA fields that Layout_Own later hands to
// Sav_Frm_Inf. The handlers are tied to plain strings that join a control's name and its event;
// the compiler checks none of them, so a control renamed in Design_Own must be renamed here as
// well.
Frm_Control::Frm_Control() : Tol_Frm(Form_Name, {&SysInfA.CtlTop, &SysInfA.CtlLft, &SysInfA.CtlWid, &SysInfA.CtlHgt}) {
    On(L"Form_DblClick", &Frm_Control::Form_DblClick);
    On(L"Form_KeyUp", &Frm_Control::Form_KeyUp);
    On(L"FRt_Result_Click", &Frm_Control::FRt_Result_Click);
    On(L"FRt_Result_KeyUp", &Frm_Control::FRt_Result_KeyUp);
    On(L"FRt_Result_MouseDown", &Frm_Control::FRt_Result_MouseDown);
    Def(L"Dsp_Start_Proc", &Frm_Control::Dsp_Start_Proc);
    Def(L"Chg_Res_Viw", &Frm_Control::Chg_Res_Viw);
    Def(L"Clr_Res_Viw", &Frm_Control::Clr_Res_Viw);
    Def(L"Alg_Res_Viw", &Frm_Control::Alg_Res_Viw);
    Def(L"Syn_Dsp_Pos", &Frm_Control::Syn_Dsp_Pos);
    Def(L"Edt_Dsp_Btn", &Frm_Control::Edt_Dsp_Btn);
    Var(L"FVl_LstMd", Lst_Md);
    Def(L"FPc_Base_Resize", &Frm_Control::FPc_Base_Resize);
    Def(L"FBt_Start_Click", &Frm_Control::FBt_Start_Click);
    Def(L"FBt_CanBd_Click", &Frm_Control::FBt_CanBd_Click);
    Def(L"FBt_SLine_Click", &Frm_Control::FBt_SLine_Click);
    Def(L"FBt_Align_Click", &Frm_Control::FBt_Align_Click);
    Def(L"FBt_RevRH_Click", &Frm_Control::FBt_RevRH_Click);
    Def(L"FOp_State_Click", &Frm_Control::FOp_State_Click);
    Def(L"FOp_Scope_Click", &Frm_Control::FOp_Scope_Click);
    On(L"FOp_Scope_MouseDown", &Frm_Control::FOp_Scope_MouseDown);
    On(L"FOp_Scope_MouseUp", &Frm_Control::FOp_Scope_MouseUp);
    Reg_Mnu();
    Reg_Hst();
}

Mod_FormS::Standard_Frame_Options Frm_Control::Frame_Options() const { return Ctl_Frm_Opt(); }

// Builds the controls from the outside in, since a child needs its parent at hand: FPc_CmdBt and
// FPc_Base are looked up, not added, and so must exist before this runs. Sizes are starting
// values; Load_Own, Fit_Captions and FPc_Base_Resize adjust them to the font and the window.
void Frm_Control::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    Move(0, 0, 10800, 8400);
    auto& cmd = Ctl<PictureBox>(Mod_FormS::Frm::FPc_CmdBt);
    cmd.Move(30, 630, 10380, 2550);
    auto& bf = Add<PictureBox>(L"FPc_CmdBF", 0, 15, 8775, 360, &cmd);
    // The element index is what FBt_Start_Click passes on as the mode of Dsp_Start_Proc. The
    // buttons stand 30 apart: 0 + 1665 + 30 = 1695, then 1695 + 1665 + 30 = 3390. FPc_Base_Resize
    // also takes the left edge of the second one as the start of the header bodies.
    Add_Element<CommandButton>(L"FBt_Start", 0, 0, 0, 1665, 360, &bf).Caption(L"制御文表示(&D)");
    Add_Element<CommandButton>(L"FBt_Start", 1, 1695, 0, 1665, 360, &bf).Caption(L"表示更新(&U)");
    auto& cb = Add<CommandButton>(L"FBt_CanBd", 3390, 0, 1590, 360, &bf);
    cb.Caption(L"選択解除(&C)");
    cb.ToolTipText(L"文字列の強調表示を解除します");
    Add<CommandButton>(L"FBt_SLine", 5010, 0, 1590, 360, &bf).Caption(L"元の位置(&E)");
    auto& al = Add<CommandButton>(L"FBt_Align", 6630, 0, 1590, 360, &bf);
    al.Caption(L"コード整形(&A)");
    al.ToolTipText(L"このプロシージャのコードを整形します");
    Add<CommandButton>(L"FBt_RevRH", 8250, 0, 420, 360, &bf);

    auto& info = Add<PictureBox>(L"FPc_Info", 0, 360, 10290, 2160, &cmd);
    // Index 1 is the row of the edited procedure and stands on top; index 0 is the row of the
    // shown procedure, at 60 + 345 + 30 = 435. Its body is narrower to leave room for FPc_DDLIx at
    // its right.
    for (int k = 1; k >= 0; --k) {
        const float top = k == 1 ? 60 : 435;
        auto& cell = Add_Element<PictureBox>(L"FPc_CurPX", k, 0, top, 1665, 345, &info);
        cell.BackColor(RGB(255, 255, 255));
        // The label as wide as its caption in the kit's font, centred in its cell by the layout.
        Add_Element<Label>(L"FLb_CurPX", k, 0, 0, 1560, 255, &cell).Caption(k == 1 ? L"編集プロシージャ" : L"表示プロシージャ");
        auto& body = Add_Element<PictureBox>(L"FPc_SelMM", k, 1740, top, k == 1 ? 4395 : 4005, 345, &info);
        body.BackColor(RGB(255, 255, 255));
        Add_Element<PictureBox>(L"FPc_MemIM", k, 45, 45, 240, 240, &body);
        for (const wchar_t* n : {L"FLb_MemNm", L"FLb_MdlNm", L"FLb_MemTx"})
            Add_Element<Label>(n, k, 0, 0, 0, 255, &body).AutoSize(true);
    }
    // The guide's picture and text go into the body of row 0, the picture on the very spot of
    // FPc_MemIM(0), so the two are not meant to show together; Load_Own starts with FPc_MemIM(0)
    // hidden.
    auto& body0 = Ctl<PictureBox>(L"FPc_SelMM", 0);
    Add<PictureBox>(L"FPc_GidMs", 45, 45, 240, 240, &body0);
    Add<Label>(L"FLb_GidMs", 330, 45, 0, 255, &body0).AutoSize(true);
    Add<PictureBox>(L"FPc_DDLIx", 5760, 420, 345, 345, &info);

    // The panels are made here, empty; the options below find them by name, so this loop must come
    // first.
    for (const Ctl_Grp& g : Ctl_Grps) {
        Add<Label>(g.label, g.left, 840, g.width, 255, &info).Caption(g.caption);
        Add<PictureBox>(g.panel, g.left, 1095, g.width, 1020, &info);
    }
    const wchar_t* const states[] = {L"&0 制御文", L"&1 呼出文", L"&2 コメント文", L"&3 すべての文"};
    // The index is the statement class that FOp_State_Click tests: 0 control statements, 1 calls,
    // 2 comments, 3 all. The fourth row ends at 15 + 4 * 225 = 915, within the panel's 1020.
    for (int i = 0; i < 4; ++i)
        Add_Element<OptionButton>(L"FOp_State", i, 30, 15 + Opt_Row * i, 1440, Opt_Row, &Controls(L"FPc_State")).Caption(states[i]);
    Add_Element<OptionButton>(L"FOp_Scope", 0, 30, 15, 1640, Opt_Row, &Controls(L"FPc_Scope")).Caption(L"&4 すべて");
    auto& sc1 = Add_Element<OptionButton>(L"FOp_Scope", 1, 30, 15 + Opt_Row, 1640, Opt_Row, &Controls(L"FPc_Scope"));
    sc1.Caption(L"&5 選択行以降");
    sc1.ToolTipText(L"選択(キャレット)位置から表示します");
    auto& lvl = Controls(L"FPc_Level");
    auto& dlev = Add<PictureBox>(L"FPc_DLev", 30, 15, 900, 345, &lvl);
    Add<Label>(L"FLb_DLev", 0, 0, 600, 255, &dlev).AutoSize(true);
    Add<UpDown>(L"FUd_DLev", 960, 15, 255, 345, &lvl);
    // The order fixes the indices that FOp_State_Click sets: 0 comments right above a control
    // statement, 1 other comments, 2 and 3 the two emphasised kinds.
    const wchar_t* const coms[] = {L"&6 制御文直上部", L"&7 その他", L"&8 強調①", L"&9 強調②"};
    for (int i = 0; i < 4; ++i)
        Add_Element<CheckBox>(L"FCk_DCom", i, 30, 15 + Opt_Row * i, 1740, Opt_Row, &Controls(L"FPc_DCom")).Caption(coms[i]);
    auto& disp = Controls(L"FPc_Disp");
    auto& rs = Add<CheckBox>(L"FCk_RefSt", 30, 15, 2970, Opt_Row, &disp);
    rs.Caption(L"&R プロシージャ呼出文");
    rs.ToolTipText(L"他のプロシージャを呼出している文を表示します");
    Add<CheckBox>(L"FCk_RefCm", 30, 15 + Opt_Row, 2970, Opt_Row, &disp).Caption(L"&T 呼出プロシージャ中のコメント");
    Add<CheckBox>(L"FCk_SelOt", 30, 15 + 2 * Opt_Row, 2970, Opt_Row, &disp).Caption(L"&F 選択要素を含まない表示対象文");
    // The two check boxes of the last row stand a caption's gap apart, not caption against box.
    auto& cos = Add<CheckBox>(L"FCk_ComOS", 30, 15 + 3 * Opt_Row, 2010, Opt_Row, &disp);
    cos.Caption(L"&S コメントアウト文");
    cos.ToolTipText(L"先頭がアポストロフィ3個以上で始まる文も表示します");
    auto& sln = Add<CheckBox>(L"FCk_SLnOS", 2070, 15 + 3 * Opt_Row, 990, Opt_Row, &disp);
    sln.Caption(L"&B 空白文");
    sln.ToolTipText(L"空白行を表示します");

    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    // Element 0 exists from the design on and stays hidden; the views proper count from 1. That is
    // why the layout handles element 0 without asking whether it is loaded.
    auto& rt0 = Add_Element<RichTextBox>(L"FRt_Result", 0, 0, 0, 8025, 3465, &base);
    rt0.Visible(false);
    rt0.Locked(true);
    rt0.ScrollBars(3);
    auto& chg = Add<PictureBox>(L"FPc_ChgMM", 90, 0, 7845, 360, &base);
    chg.BackColor(RGB(255, 255, 160));
    Add<PictureBox>(L"FPc_DspMs", 60, 60, 240, 240, &chg);
    Add<Label>(L"FLb_DspMs", 360, 45, 7400, 255, &chg)
        .Caption(L"コードが変更されました。最新の内容を表示するには「表示更新(&U)」をクリックしてください。");

    auto& hst = Add<PictureBox>(L"FPc_Hstry", 6900, 60, 345, 345);
    Add<Label>(L"FLb_VewCn", 0, 0, 240, 225, &hst).Caption(L"99");
    Add<ListView>(L"FLv_Hstry", 0, 0, 4000, 2000).Visible(false);
    Add<ListView>(L"FLv_DDLst", 0, 0, 4000, 2000).Visible(false);
    Add_Element<ListBox>(L"FLs_Result", 0, 0, 0, 100, 100).Visible(false);
    // A hidden measuring label: being auto-sized, it takes the width of whatever caption it is
    // given. Load_Own gives it the same font as the two lists, without which its widths would not
    // fit their text.
    auto& txl = Add<Label>(L"FLb_TxtLn", 0, 0, 0, 255);
    txl.Caption(L"文字列長算出用");
    txl.AutoSize(true);
    txl.Visible(false);
    Design_Mnu();
    Design_Hst();
}

void Frm_Control::Load_Own() {
    using namespace forms;
    auto& cmd = Ctl<PictureBox>(Mod_FormS::Frm::FPc_CmdBt);
    cmd.Height(2550 - 30);
    const std::wstring fnt = vb::Trim(SysInfA.FntNm0.Str());
    const wchar_t* const titles[2][3] = {{L"プロシージャ名(ビューリスト)", L"モジュール名", L"コメント"},
                                         {L"プロシージャ名", L"モジュール名", L"コメント"}};
    // Counts along with the list names to pick the row of titles, so the names in the loop must
    // stay in the order of the titles array: FLv_Hstry first, FLv_DDLst second.
    int t = 0;
    for (const wchar_t* n : {L"FLv_Hstry", L"FLv_DDLst"}) {
        auto& lv = Ctl<ListView>(n);
        lv.Font().Name = fnt;
        lv.Font().Charset = Mod_Main::MMn_UIChrSet;
        lv.Font().Size = SysInfA.FntSz0;
        lv.Font().Bold = false;
        lv.View(3);
        // Rows and columns go before the three columns are added, so that loading again ends with
        // three columns and not six.
        lv.Clear_Items();
        lv.ColumnHeaders().Clear();
        const float widths[] = {1000, 1000, 7777};
        for (int c = 0; c < 3; ++c) lv.Add_Column(0, {}, titles[t][c], widths[c]);
        lv.ForeColor(static_cast<Color>(SysInfA.SrcClr));
        lv.Visible(false);
        ++t;
    }
    Ctl<ListView>(L"FLv_Hstry").HoverSelection(SysInfA.AutVS == 1);
    auto& txl = Ctl<Label>(L"FLb_TxtLn");
    txl.Font().Name = fnt;
    txl.Font().Charset = Mod_Main::MMn_UIChrSet;
    txl.Font().Size = SysInfA.FntSz0;

    // Views run from 1 to Cnt. View 1 alone gets its controls now (mode 1), the others are merely
    // cleared (mode 0) and have no box yet. Viw_Ord starts in plain order: a count of 3 gives 1,
    // 2, 3.
    Ctl_Viw_Inf.Cnt = SysInfA.ViwCn1;
    Viw_Ord.clear();
    for (long v = 1; v <= Ctl_Viw_Inf.Cnt; ++v) {
        Clr_Res_Viw(v, v == 1 ? 1 : 0);
        Viw_Ord.push_back(v);
    }
    // Set before Chg_Res_Viw, which works on the current view.
    Ctl_Viw_Inf.Cur = 1;
    Chg_Res_Viw(1);

    auto& chg = Ctl<PictureBox>(L"FPc_ChgMM");
    auto& dms = Controls(L"FLb_DspMs");
    dms.Top((chg.ScaleHeight() - dms.Height()) / 2);
    Controls(L"FPc_MemIM", 0).Visible(false);
    for (int k = 0; k < 2; ++k)
        for (const wchar_t* n : {L"FLb_MemNm", L"FLb_MdlNm", L"FLb_MemTx"}) Ctl<Label>(n, k).Caption(L"");
    Ctl<Label>(L"FLb_GidMs").Caption(L"");
    Gid_Fit = true;
    Fit_Captions();
    auto& dlp = Ctl<PictureBox>(L"FPc_DLev");
    auto& dll = Controls(L"FLb_DLev");
    dll.Move((dlp.ScaleWidth() - dll.Width()) / 2, (dlp.ScaleHeight() - dll.Height()) / 2);
    chg.Visible(false);
    Mod_Entry::Set_Cmd_Img(this);
    auto& rh = Ctl<CommandButton>(L"FBt_RevRH");
    rh.Caption(SysInfA.CtlRH == 0 ? L"▼" : L"▲");
    rh.ToolTipText(std::wstring(L"ビューサイズ調整を") + (SysInfA.CtlRH == 0 ? L"無効" : L"有効") + L"にします");
    rh.Font().Size = 12;
    Lst_Syn = 0;
    Lst_Btn = 0;
    Lvl_Chg = false;
}

// The captions whole in the window's font, which the desktop's may make larger than the design's:
// the cells of the caret rows widen; each option panel widens to its longest row, its caption with
// it, and the panels to its right move along.
void Frm_Control::Fit_Captions() {
    using forms::Control;
    // The growth is kept because the bodies beside the cells are not moved here: FPc_Base_Resize
    // adds it to their left edge at each layout.
    Cel_Grw = Mod_Entry::Fit_Boxed(*this, {&Controls(L"FLb_CurPX", 0), &Controls(L"FLb_CurPX", 1)});
    // Puts each element of a control array in a row of its own, counting up from 0 until an index
    // is not found. Indices must therefore have no gap; elements after one would not be measured.
    const auto array = [&](const wchar_t* name) {
        std::vector<std::vector<Control*>> rows;
        for (int i = 0; Find_Control(name, i); ++i) rows.push_back({&Controls(name, i)});
        return rows;
    };
    // One entry per group, in the order of Ctl_Grps. The empty third belongs to the nesting-limit
    // panel, which has no option captions: it moves along but keeps its width. The last row of the
    // last group holds two boxes side by side.
    const std::vector<std::vector<Control*>> rows[] = {
        array(L"FOp_State"),
        array(L"FOp_Scope"),
        {},
        array(L"FCk_DCom"),
        {{&Controls(L"FCk_RefSt")}, {&Controls(L"FCk_RefCm")}, {&Controls(L"FCk_SelOt")},
         {&Controls(L"FCk_ComOS"), &Controls(L"FCk_SLnOS")}},
    };
    // The growth summed over the panels already placed. If the first panel grows by 100 and the
    // second by 50, the second moves from 1590 to 1690, and the third from 3345 to 3495.
    float shift = 0;
    for (size_t g = 0; g < std::size(Ctl_Grps); ++g) {
        auto &label = Controls(Ctl_Grps[g].label), &panel = Controls(Ctl_Grps[g].panel);
        float grow = 0;
        // The panel holds the longest row's captions.
        for (const auto& r : rows[g]) {
            // Fitting comes first, as it may move or widen the row's last box, whose right end is
            // measured next. Only the part its caption needs counts: a box at 30, 1640 wide with a
            // caption of 1500, ends at 1530, and in a panel 1700 wide inside asks for no growth.
            // As grow starts at 0, a panel never shrinks.
            Mod_Entry::Fit_Row(*this, r);
            grow = std::max(grow, r.back()->Left() + std::min(r.back()->Width(), Mod_Entry::Cap_Need(*r.back())) -
                                      panel.ScaleWidth());
        }
        for (Control* c : {&label, &panel}) c->Move(c->Left() + shift, c->Top(), c->Width() + grow);
        shift += grow;
    }
}

void Frm_Control::Layout_Own() {
    // The list-size mode follows the stored setting before the resizing hook runs.
    Lst_Md = SysInfA.CtlRH;
    long one = 1;
    Mod_Hook::Ctl_RVw_Rsz(one);
    // While this is set, FPc_Base_Resize places the view-count button even if its height and
    // visibility are unchanged, and writes its figure even if the count is the same.
    Mod_Main::MMn_RszFlg = true;
    FPc_Base_Resize();
    Mod_Main::MMn_RszFlg = false;
    // Comes last, so that the position stored is the one after the layout.
    Mod_Form::Sav_Frm_Inf(*this, SysInfA.CtlTop, SysInfA.CtlLft, SysInfA.CtlWid, SysInfA.CtlHgt);
}

void Frm_Control::Unload_Own() {
    // Goes by Cnt as it stands now: were it lowered after loading without unloading the surplus
    // views, those above it would be passed over.
    for (long v = 1; v <= Ctl_Viw_Inf.Cnt; ++v) Clr_Res_Viw(v, 2);
}

// Lays out from top to bottom, each step using the one before: the header rows, the boxes at full
// size, the change notice cut out of the current box, the view-count button above that box's lower
// edge, and last the text area that keeps clear of the button. Called by Layout_Own too, so it
// must bear repeated runs.
void Frm_Control::FPc_Base_Resize() try {
    using namespace forms;
    auto& V = Ctl_Viw_Inf;
    if (!Find_Control(L"FRt_Result", static_cast<int>(V.Cur))) return;  // the view's box does not exist yet
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    const float bw = base.ScaleWidth(), bh = base.ScaleHeight();
    Controls(L"FPc_Info").Width(bw);
    auto& cl1 = Controls(L"FLb_CurPX", 1);
    auto& cl0 = Controls(L"FLb_CurPX", 0);
    auto& cp1 = Controls(L"FPc_CurPX", 1);
    auto& cp0 = Controls(L"FPc_CurPX", 0);
    // The bodies under the second button, past the cells as much as a larger font widened them.
    const float x0 = Controls(L"FBt_Start", 1).Left() + Cel_Grw;
    // The upper caption is centred and the lower one ends at the same right edge. In a cell of
    // 1665, a caption of 1560 starts at 52.5 and ends at 1612.5; a lower one of 1500 then starts
    // at 112.5.
    cl1.Move((cp1.Width() - cl1.Width()) / 2, (cp1.ScaleHeight() - cl1.Height()) / 2);
    cl0.Move(cl1.Left() + cl1.Width() - cl0.Width(), (cp0.ScaleHeight() - cl0.Height()) / 2);
    auto& sm1 = Controls(L"FPc_SelMM", 1);
    // Given the full width although it starts at x0; what passes the right edge is cut off by the
    // parent panel.
    sm1.Move(x0, sm1.Top(), bw);
    auto& sm0 = Controls(L"FPc_SelMM", 0);
    auto& ddl = Controls(L"FPc_DDLIx");
    // The 60 is two gaps of 30, before and after the body. With bw 10290, cell 1665 and button 345
    // the body is 8220 wide; from 1695 it ends at 9915, and the button fills 9945 to 10290. A
    // wider cell moves x0 by the same amount, so the sum still holds. At 100 or less both keep
    // their old place.
    const float w = bw - cp0.Width() - ddl.Width() - 60;
    if (w > 100) {
        sm0.Move(x0, sm0.Top(), w);
        ddl.Move(sm0.Left() + sm0.Width() + 30, sm0.Top());
    }

    long used = 0;
    // Viw is indexed up to Cnt itself, so it needs Cnt + 1 entries. A view counts as used once it
    // has a display time, whether or not it is the current one.
    for (long v = 0; v <= V.Cnt; ++v) {
        if (V.Viw[static_cast<size_t>(v)].Lod || v == 0) Controls(L"FRt_Result", static_cast<int>(v)).Move(0, 0, bw, bh);
        if (v > 0 && !V.Viw[static_cast<size_t>(v)].DspTim.empty()) ++used;
    }
    auto& chg = Controls(L"FPc_ChgMM");
    // Hidden first and shown again only for a stale view. The loop above has just restored the
    // full height, so the notice is taken off once and not again at each resize: 3465 - 360 leaves
    // a box of 3105 with the notice right below it.
    chg.Visible(false);
    auto& box = Controls(L"FRt_Result", static_cast<int>(V.Cur));
    if (Viw_Stale(V.Cur)) {
        chg.Visible(true);
        box.Height(box.Height() - chg.Height());
        chg.Move(0, box.Height(), bw);
        chg.ZOrder(0);
    }
    auto& hst = Ctl<PictureBox>(L"FPc_Hstry");
    // The button lies on the window and not in the base panel, hence base.Top(). Measured from the
    // shortened box, it rises with the notice: with a button 345 high it stands 2880 below the
    // panel's top without the notice, and 2520 with it.
    const float y = base.Top() + box.Top() + box.Height() - hst.Height() - 240;
    if (hst.Visible() != (used > 0) || Mod_Main::MMn_RszFlg || hst.Top() != y) {
        hst.Visible(used > 0);
        hst.Move(base.Left() + base.Width() - hst.Width() - 240, y);
        hst.ZOrder(0);
    }
    // The views' text ends above the view-count button, so that the button covers no row: scrolled
    // to its end, a view shows its last row above the button.
    for (long v = 0; v <= V.Cnt; ++v) {
        // A view that is not loaded has no box to look up.
        if (v > 0 && !V.Viw[static_cast<size_t>(v)].Lod) continue;
        Mod_Form::Set_Viw_Rct(Viw_Box(v), hst);
    }
    auto& cnt = Ctl<Label>(L"FLb_VewCn");
    // The tag remembers the figure last written, so an unchanged count is not drawn again unless a
    // full layout asks for it. Nothing is written while the current view has no text. The font
    // size is set before the label is centred, as it changes the measures.
    if (((hst.Visible() && cnt.Tag() != std::to_wstring(used)) || Mod_Main::MMn_RszFlg) &&
        !Viw_Box(V.Cur).Text().empty()) {
        cnt.Font().Size = 9;
        cnt.Tag(std::to_wstring(used));
        cnt.Caption(std::to_wstring(used));
        cnt.Move((hst.ScaleWidth() - cnt.Width()) / 2, hst.ScaleHeight() - cnt.Height() - 30);
        cnt.Refresh();
    }
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> FPc_Base_Resize");
}

void Frm_Control::FBt_Start_Click(int Index) try {
    // Clicks are dropped while events are held off; otherwise the index serves as the mode.
    if (Mod_Main::MMn_EvtFlg) return;
    Dsp_Start_Proc(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FBt_Start_Click");
}

// The statement-class rules: what each class allows of the scope, the nesting limit, the comment
// kinds and the filters; then, with automatic re-display, the view again.
void Frm_Control::FOp_State_Click(int Index) try {
    using forms::CheckBox;
    Mod_Form::Clr_Ctl_TSp(Controls(L"FOp_State", Index));
    {
        // The guard lives for this block alone, since changing the boxes below must not start runs
        // of its own. It has to be gone before Dsp_Start_Proc, which does nothing while MMn_EvtFlg
        // is set.
        const Mod_Main::Evt_Grd evt;
        for (int k = 0; k < 2; ++k) Controls(L"FOp_Scope", k).Enabled(Index != 2);
        Controls(L"FUd_DLev").Enabled(Index != 2);
        // The comment kinds are overwritten at each call, whatever the user had ticked. Class 0
        // gives 1, 0, 1, 1; class 1 gives 0, 0, 1, 1; class 2 gives 0, 1, 1, 1; class 3 ticks all
        // four.
        Ctl<CheckBox>(L"FCk_DCom", 0).Value(Index == 0 || Index == 3 ? 1 : 0);
        Ctl<CheckBox>(L"FCk_DCom", 1).Value(Index == 2 || Index == 3 ? 1 : 0);
        Ctl<CheckBox>(L"FCk_DCom", 2).Value(1);
        Ctl<CheckBox>(L"FCk_DCom", 3).Value(1);
        // The filters are only enabled or disabled; their ticks stay. Class 0 allows all but
        // FCk_ComOS, class 1 only FCk_RefCm, class 2 none, class 3 all five.
        const bool c03 = Index == 0 || Index == 3;
        Controls(L"FCk_RefSt").Enabled(c03);
        Controls(L"FCk_RefCm").Enabled(Index != 2);
        Controls(L"FCk_ComOS").Enabled(Index == 3);
        Controls(L"FCk_SLnOS").Enabled(c03);
        Controls(L"FCk_SelOt").Enabled(c03);
    }
    if (SysInfA.CDOpt == 1) Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FOp_State_Click");
}

void Frm_Control::FOp_Scope_Click(int Index) try {
    Mod_Form::Clr_Ctl_TSp(Controls(L"FOp_Scope", Index));
    // Copies both options into their menu twins, as choosing one clears the other. A twin that is
    // not found, or is no menu, gives null and is skipped.
    for (int k = 0; k < 2; ++k)
        if (auto* m = dynamic_cast<forms::Menu*>(Find_Control(L"FMn_Scope", k)))
            m->Checked(Ctl<forms::OptionButton>(L"FOp_Scope", k).Value());
    if (SysInfA.CDOpt == 1) Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FOp_Scope_Click");
}

// A chosen option raises no click of its own: the press notes whether it fell on the chosen
// "選択行以降", and the release runs that option again.
void Frm_Control::FOp_Scope_MouseDown(int Index, int, int, float, float) try {
    Scp_ReClk = Index == 1 && Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FOp_Scope_MouseDown");
}

void Frm_Control::FOp_Scope_MouseUp(int Index, int, int, float, float) try {
    // The flag is not cleared here; the next press on either option sets it afresh.
    if (Scp_ReClk) FOp_Scope_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FOp_Scope_MouseUp");
}

void Frm_Control::Form_DblClick() try {
    Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> Form_DblClick");
}

bool Frm_Control::Own_Key(long key, int shift) const {
    // The mask is compared whole, so Ctrl with Shift (2 + 1 = 3) matches neither Ctrl nor Alt.
    // Letter key codes equal the capital letters. The list must agree with the switch in
    // Form_KeyUp: a letter found in just one of them does nothing there.
    return (shift == forms::vbCtrlMask || shift == forms::vbAltMask) &&
           (key == 'D' || key == 'U' || key == 'C' || key == 'E' || key == 'A' || key == 'L' || key == 'P');
}

// Ctrl or Alt alone with the access key of a command button.
void Frm_Control::Form_KeyUp(int& KeyCode, int Shift) try {
    if (!Own_Key(KeyCode, Shift)) return;
    switch (KeyCode) {
        case 'D': Dsp_Start_Proc(0); break;
        case 'U': Dsp_Start_Proc(1); break;
        case 'C': FBt_CanBd_Click(); break;
        case 'E': FBt_SLine_Click(); break;
        case 'A': FBt_Align_Click(); break;
        case 'L': Tgl_DDL_Viw(); break;
        case 'P': Tgl_Hst_Viw(); break;
        default: break;
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> Form_KeyUp");
}

void Frm_Control::FBt_CanBd_Click() try {
    Mod_Form::Can_Sel_Chr(nullptr);
    // Must precede the run, which outlines the current view anew. The words become a lone tab, not
    // an empty string.
    Ctl_Viw_Inf.Now().Words = L"\t";
    Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FBt_CanBd_Click");
}

void Frm_Control::FBt_SLine_Click() try {
    // Goes back by the Org of the current view, so each view returns to its own; the strips and
    // buttons are then brought up to date.
    Mod_Sub::Bak_SLine(Ctl_Viw_Inf.Now().Org);
    Edt_Dsp_Btn();
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FBt_SLine_Click");
}

// Re-indents the code at the caret; the re-indenter outlines the shown procedure again itself.
void Frm_Control::FBt_Align_Click() try {
    Mod_Sub::Rev_Indent();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FBt_Align_Click");
}

// The list-size adjustment on and off; the tool tip names what the next click does.
void Frm_Control::FBt_RevRH_Click() try {
    auto& A = SysInfA;
    A.CtlRH = A.CtlRH == 0 ? 1 : 0;
    auto& rh = Ctl<forms::CommandButton>(L"FBt_RevRH");
    rh.Caption(A.CtlRH == 0 ? L"▼" : L"▲");
    rh.ToolTipText(std::wstring(L"リストサイズ調整を") + (A.CtlRH == 0 ? L"無効" : L"有効") + L"にします");
    // With an empty list there is nothing to resize: only the setting changes, and Lst_Md takes it
    // over at the next Layout_Own or at a later click made with lines in the list.
    if (Viw_Lst(Ctl_Viw_Inf.Cur).ListCount() > 0) {
        Lst_Md = A.CtlRH;
        long one = 1;
        Mod_Hook::Ctl_RVw_Rsz(one);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FBt_RevRH_Click");
}

void Frm_Control::Set_Btn_Ena(const std::wstring& name, bool on) {
    // A name that finds no control is passed over silently.
    if (forms::Control* c = Find_Control(name)) c->Enabled(on);
}

}  // namespace Outline
