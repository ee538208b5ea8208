// The variables and constants window: its controls, the splitter between the two lists, the refresh
// that follows the caret, the button states, the choices, the keys and the pop-up menu.
#include "variables/Frm_Value.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Split.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

Frm_Value::Frm_Value()
    : Tol_Frm(Form_Name, {&SysInfA.ValTop, &SysInfA.ValLft, &SysInfA.ValWid, &SysInfA.ValHgt}),
      Flt(*this, Frm_Value_Lst::Val_Prf,
          {[this] { Set_Value(true, false); }, [this] { FTx_SelCh_Change(); }, [this] { FBt_ClrCh_Click(); }}) {
    Var(L"Bas_Mdl_Nam", Bas_Mdl_Nam);
    Var(L"Bas_Mem_Nam", Bas_Mem_Nam);
    Def(L"FBt_Decla_Click", &Frm_Value::FBt_Decla_Click);
    Def(L"FBt_Back_Click", &Frm_Value::FBt_Back_Click);
    Def(L"FBt_Code_Click", &Frm_Value::FBt_Code_Click);
    Def(L"FBt_ClrCh_Click", &Frm_Value::FBt_ClrCh_Click);
    Def(L"FBt_Update_Click", &Frm_Value::FBt_Update_Click);
    Def(L"FPc_Base_Resize", &Frm_Value::FPc_Base_Resize);
    Def(L"Ctl_Cmd_Btn", &Frm_Value::Ctl_Cmd_Btn);
    Def(L"Dsp_PUp_Mnu", &Frm_Value::Dsp_PUp_Mnu);
    On(L"Form_KeyUp", &Frm_Value::Form_KeyUp);
    On(L"FCk_Item_Click", &Frm_Value::FCk_Item_Click);
    On(L"FOp_DspOb_Click", &Frm_Value::FOp_DspOb_Click);
    On(L"FOp_Scope_Click", &Frm_Value::FOp_Scope_Click);
    On(L"FLv_Value_ItemClick", &Frm_Value::FLv_Value_ItemClick);
    On(L"FLv_Value_MouseDown", &Frm_Value::FLv_Value_MouseDown);
    On(L"FLv_Value_DblClick", &Frm_Value::FLv_Value_DblClick);
    On(L"FLv_Value_ColumnClick", &Frm_Value::FLv_Value_ColumnClick);
    On(L"FLv_Value_KeyPress", &Frm_Value::FLv_Value_KeyPress);
    On(L"FLv_Value_KeyUp", &Frm_Value::FLv_Value_KeyUp);
    On(L"FLv_Value_MouseUp", &Frm_Value::FLv_Value_MouseUp);
    On(L"FLv_Value_GotFocus", &Frm_Value::FLv_Value_GotFocus);
    On(L"FLv_Value_LostFocus", &Frm_Value::FLv_Value_LostFocus);
    On(L"FLv_Item_ItemClick", &Frm_Value::FLv_Item_ItemClick);
    On(L"FLv_Item_DblClick", &Frm_Value::FLv_Item_DblClick);
    On(L"FLv_Item_KeyUp", &Frm_Value::FLv_Item_KeyUp);
    On(L"FLv_Item_MouseUp", &Frm_Value::FLv_Item_MouseUp);
    On(L"FLv_Item_GotFocus", &Frm_Value::FLv_Item_GotFocus);
    On(L"FLv_Item_LostFocus", &Frm_Value::FLv_Item_LostFocus);
    On(L"FMn_VCopy_Click", &Frm_Value::FMn_VCopy_Click);
    On(L"FMn_ClrCh_Click", &Frm_Value::FMn_ClrCh_Click);
    On(L"FTx_SelCh_Change", &Frm_Value::FTx_SelCh_Change);
    On(L"FTx_SelCh_KeyPress", &Frm_Value::FTx_SelCh_KeyPress);
    On(L"FTx_SelCh_KeyUp", &Frm_Value::FTx_SelCh_KeyUp);
    On(L"FPc_DDLIx_MouseMove", &Frm_Value::FPc_DDlIx_MouseMove);
    On(L"FLv_DDLst_ItemClick", &Frm_Value::FLv_DDLst_ItemClick);
    On(L"FLv_DDLst_KeyUp", &Frm_Value::FLv_DDLst_KeyUp);
    On(L"FLv_DDLst_MouseUp", &Frm_Value::FLv_DDLst_MouseUp);
    On(L"FMn_LstDl_Click", &Frm_Value::FMn_LstDl_Click);
}

Frm_Value::~Frm_Value() = default;

Mod_FormS::Standard_Frame_Options Frm_Value::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 10695;
    o.Base_Height = 8000;
    o.Status_Top = 9500;
    return o;
}

void Frm_Value::Design_Own() {
    using namespace forms;
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    cmd.Height(1560);  // the filter row, the scope row, the kind row and the buttons
    Add<PictureBox>(L"FPc_Split", 0, 3000, 10000, 60, &base).Tag(L"S");
    auto& p1 = Add<PictureBox>(L"FPc_Item1", 0, 0, 10000, 3000, &base);
    p1.Tag(L"1");
    FLv_Value = &Add<ListView>(L"FLv_Value", 0, 0, 10000, 3000, &p1);
    auto& p2 = Add<PictureBox>(L"FPc_Item2", 0, 3060, 10000, 2000, &base);
    p2.Tag(L"2");
    FLv_Item = &Add<ListView>(L"FLv_Item", 0, 0, 10000, 2000, &p2);
    // Each option button as wide as its caption with its circle in the kit's font; the two groups on
    // rows of their own, so that both fit the window's usual width.
    const auto group = [&](const wchar_t* box, const wchar_t* label, const wchar_t* caption, float top,
                           const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, float>> items) {
        auto& g = Add<PictureBox>(box, 60, top, 900, 330, &cmd);
        Add<Label>(label, 0, 45, 900, 240, &g).Caption(caption);
        float x = 900;
        int i = 0;
        for (const auto& [cap, w] : items) {
            Add_Element<OptionButton>(name, i++, x, 30, w, 270, &g).Caption(cap);
            x += w + 30;
        }
        g.Width(x + g.Width() - g.ScaleWidth());  // the box's border outside the row
    };
    group(L"FPc_Scope", L"FLb_Scope", L" 対象範囲 ", 420, L"FOp_Scope",
          {{L"&6 プロシージャ", 1530}, {L"&7 モジュール", 1350}, {L"&8 プロジェクト", 1530}});
    group(L"FPc_DspOb", L"FLb_DspOb", L" 表示対象 ", 780, L"FOp_DspOb",
          {{L"&5 すべて", 990}, {L"&1 変数", 810}, {L"&2 定数", 810}, {L"&3 構造体", 990}, {L"&4 列挙型", 990}});
    Flt_Row::Flt_Box::Design(*this, cmd);
    Add<CheckBox>(L"FCk_Item", 0, 30, 1900, 270, &cmd).Caption(L"詳細ビュー表示(&I)");
    auto& clr = Add<CommandButton>(L"FBt_ClrCh", 0, 0, 2400, 360, &cmd);
    clr.Caption(L"変数・定数リストを表示(&R)");
    clr.ToolTipText(L"選択を解除し通常の変数・定数表示に戻ります");
    auto& bf = Add<PictureBox>(L"FPc_CmdBF", 60, 1140, 5600, 360, &cmd);
    const struct {
        const wchar_t *name, *cap, *tip;
    } btn[] = {
        {L"FBt_Update", L"表示切替(&U)", L"カレントプロシージャを基準に表示内容を更新します"},
        {L"FBt_Code", L"コード検索(&S)", L"選択された変数（定数）の使用状況を検索し表示します"},
        {L"FBt_Back", L"元の位置(&E)", L"元のコード位置に移動します"},
        {L"FBt_Decla", L"宣言行表示(&D)", L"変数・定数の宣言行を表示します"},
    };
    float x = 0;
    for (const auto& b : btn) {
        auto& c = Add<CommandButton>(b.name, x, 0, 1380, 360, &bf);
        c.Caption(b.cap);
        c.ToolTipText(b.tip);
        x += 1410;
    }
    bf.Width(x - 30 + bf.Width() - bf.ScaleWidth());
    auto& pop = Add<Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    const auto item = [&](const wchar_t* name, int index, const wchar_t* caption) {
        auto& m = index < 0 ? Add<Menu>(name) : Add_Element<Menu>(name, index);
        m.Caption(caption);
        m.Parent_Menu(&pop);
    };
    item(L"FMn_ClrCh", -1, L"変数・定数リストを表示");
    item(L"FMn_Sep01", -1, L"-");
    item(L"FMn_VCopy", 0, L"クリップボードにコピー");
    item(L"FMn_VCopy", 1, L"Excelにエクスポート");
    item(L"FMn_VCopy", 2, L"クリップボードにコピー");
    item(L"FMn_VCopy", 3, L"Excelにエクスポート");
}

namespace {

void Val_Lst_Set(forms::ListView& lv, forms::Color back, forms::ImageList* icons) {
    auto& s = SysInfA;
    const std::wstring font = vb::Trim(s.FntNm1.Str());
    if (!font.empty()) lv.Font().Name = font;
    lv.Font().Charset = 128;
    if (s.FntSz1 > 0) lv.Font().Size = s.FntSz1;
    lv.ForeColor(static_cast<forms::Color>(s.ClrLst));
    lv.BackColor(back);
    lv.GridLines(s.VGLin == 1);
    lv.SmallIcons(icons);
    lv.View(forms::lvwReport);
    lv.Clear_Items();
    lv.ColumnHeaders().Clear();
    lv.AllowColumnReorder(false);
}

float Val_Wid(float w, float dflt) { return w > 0 ? w : dflt; }

}  // namespace

void Frm_Value::Load_Own() {
    auto& s = SysInfA;
    FOb_Split = std::make_unique<Cls_Split>();
    if (s.ValSpl < 10 || s.ValSpl > 90) s.ValSpl = 37;
    long res = 0;
    FOb_Split->SetItem(*this, Controls(Mod_FormS::Frm::FPc_Base), L"H", s.ValSpl, res);
    FOb_Split->Resize_Evt = [this](forms::Control& pane) { FOb_Split_Resize(pane); };
    Caption(L" " + Mod_Sub::Get_Prj_Nam() + L" - " + MMn_PrdNm + L" [変数・定数定義]");
    // The option rows, the buttons and the check box take what their captions need in the window's
    // font, which the desktop's may make larger than the design's; their boxes grow with them.
    const auto row = [&](const wchar_t* box, const wchar_t* label, const wchar_t* option) {
        std::vector<forms::Control*> r{&Controls(label)};
        for (int i = 0; Find_Control(option, i); ++i) r.push_back(&Controls(option, i));
        Controls(box).Width(Controls(box).Width() + Mod_Entry::Fit_Row(*this, r));
    };
    row(L"FPc_Scope", L"FLb_Scope", L"FOp_Scope");
    row(L"FPc_DspOb", L"FLb_DspOb", L"FOp_DspOb");
    auto& bf = Controls(L"FPc_CmdBF");
    bf.Width(bf.Width() + Mod_Entry::Fit_Row(*this, {&Controls(L"FBt_Update"), &Controls(L"FBt_Code"),
                                                     &Controls(L"FBt_Back"), &Controls(L"FBt_Decla")}));
    Mod_Entry::Fit_Row(*this, {&Controls(L"FBt_ClrCh")});
    Mod_Entry::Fit_Row(*this, {&Controls(L"FCk_Item")});
    auto* icons = dynamic_cast<forms::ImageList*>(Find_Control(Mod_FormS::Frm::FIm_Menu1));
    Val_Lst_Set(*FLv_Value, static_cast<forms::Color>(s.ValBC0), icons);
    const float w[] = {Val_Wid(s.ValCW[0], 2880), 0, 400, Val_Wid(s.ValCW[1], 1700), Val_Wid(s.ValCW[2], 1700), 17777, 0, 0};
    const wchar_t* const head[] = {L"変数・定数名", L"種別", L"Ｓ", L"型・定数", L"モジュール名", L"コメント", L"", L""};
    for (int i = 0; i < 8; ++i) FLv_Value->Add_Column(0, {}, head[i], w[i]);
    Val_Lst_Set(*FLv_Item, static_cast<forms::Color>(s.ValBC2 ? s.ValBC2 : forms::RGB(255, 255, 255)), icons);
    FLv_Item->Add_Column(0, {}, L"種別", Val_Wid(s.ValCW2, 2200));
    FLv_Item->Add_Column(0, {}, L"定義内容", 17777);
    Flt.Load();
    // The option buttons show the choices the first list is built with (all kinds, the whole
    // project), and a remembered hidden detail pane is hidden: what the controls show is in effect.
    MMn_ValKnd = 0;
    MMn_ValScp = 2;
    auto& ck = Ctl<forms::CheckBox>(L"FCk_Item");
    ck.Value(static_cast<int>(MMn_ValDtl));
    Controls(L"FPc_Item2").Visible(MMn_ValDtl == 1);
    Ctl<forms::OptionButton>(L"FOp_DspOb", 0).Value(true);
    Ctl<forms::OptionButton>(L"FOp_Scope", 2).Value(true);
    Controls(L"FBt_Back").Enabled(false);
    Bas_Mdl_Nam.clear();
    Bas_Mem_Nam.clear();
    MMn_ValOrg.clear();
    LodFlg = true;
    Flt.SelCh_Key = 0;
    Flt.Box().Text(MMn_ValWrd);
    Mod_Entry::Set_Cmd_Img(this);
    Ctl_Cmd_Btn();
}

void Frm_Value::Unload_Own() {
    Sav_Frm_Inf();
    FOb_Split.reset();
    Mod_Ref::MRf_ValTbl.Clear();
    Mod_Ref::MRf_DefTbl.Clear();
}

void Frm_Value::Layout_Own() {
    FPc_Base_Resize();
    Flt.Box().ForeColor(static_cast<forms::Color>(SysInfA.SrcClr));
    Flt.Box().BackColor(Controls(L"FPc_SelCh").BackColor());
    Sav_Frm_Inf();
}

void Frm_Value::FPc_Base_Resize() try {
    if (rsz_ || !FOb_Split) return;
    const vb::Save_Restore busy(rsz_, true);
    FOb_Split->Resize(0);
    auto& p1 = Controls(L"FPc_Item1");
    auto& p2 = Controls(L"FPc_Item2");
    FLv_Value->Move(0, 0, p1.ScaleWidth(), p1.ScaleHeight());
    FLv_Item->Move(0, 0, p2.ScaleWidth(), p2.ScaleHeight());
    const float x = Flt.Layout(60);
    auto& ck = Controls(L"FCk_Item");
    auto& clr = Controls(L"FBt_ClrCh");
    clr.Move(x + 60, 30);
    // The filter row shares the first row with the button, above the option rows.
    for (const wchar_t* n : {L"FLb_SelCh", L"FPc_SelIx", L"FPc_SelCh", L"FPc_DDLIx"}) {
        auto& c = Controls(n);
        c.Top(clr.Top() + (clr.Height() - c.Height()) / 2);
    }
    ck.Move(clr.Left() + clr.Width() + 90, clr.Top() + (clr.Height() - ck.Height()) / 2);
} catch (...) {
    Err_Pass(L"Frm_Value -> FPc_Base_Resize");
}

void Frm_Value::FOb_Split_Resize(forms::Control&) try {
    if (!FOb_Split) return;
    SysInfA.ValSpl = FOb_Split->SpPar();
    auto& p1 = Controls(L"FPc_Item1");
    auto& p2 = Controls(L"FPc_Item2");
    FLv_Value->Move(0, 0, p1.ScaleWidth(), p1.ScaleHeight());
    FLv_Item->Move(0, 0, p2.ScaleWidth(), p2.ScaleHeight());
    Mod_Form::Set_Lst_Pos(*FLv_Value);
    Mod_Form::Set_Lst_Pos(*FLv_Item);
} catch (...) {
    Err_End(L"Frm_Value -> FOb_Split_Resize");
}

void Frm_Value::Sav_Frm_Inf() try {
    auto& s = SysInfA;
    Mod_Form::Sav_Frm_Inf(*this, s.ValTop, s.ValLft, s.ValWid, s.ValHgt);
    if (FLv_Item->ColumnHeaders().Count() < 2 || FLv_Value->ColumnHeaders().Count() < 5) return;
    const auto& cols = FLv_Value->ColumnHeaders();
    s.ValCW[0] = cols.Item(1).Width;
    s.ValCW[1] = cols.Item(4).Width;
    s.ValCW[2] = cols.Item(5).Width;
    s.ValCW2 = FLv_Item->ColumnHeaders().Item(1).Width;
} catch (...) {
    Err_Pass(L"Frm_Value -> Sav_Frm_Inf");
}

// ---- Refresh and focus tick -------------------------------------------------------------------------

// The rebuild rule of the refresh: a newer (or equally new) analysis, the first refresh after
// loading, or in the normal list another procedure at the caret or another word; then the buttons,
// the layout and the rows back in view, under the wait cursor.
bool Frm_Value::Refresh_Own(const vb::Variant&) {
    const auto top_of = [](forms::ListView& lv) {
        return static_cast<long>(win32::SendMessageA(lv.hWnd(), win32::LVM_GETTOPINDEX, 0, 0));
    };
    const long top_v = top_of(*FLv_Value), top_i = top_of(*FLv_Item);
    forms::Screen::MousePointer(11);
    struct Ptr {
        ~Ptr() { forms::Screen::MousePointer(0); }
    } ptr;
    const std::wstring mdl = Mod_Ref::MRf_MdlNam, mem = Mod_Ref::MRf_MemNam;
    Sel_Wrd.clear();
    if (Mod_Hook::Cal_Sel_Wrd()) Sel_Wrd = Mod_Hook::MPs_SelWrd;
    Mod_Ref::MRf_MdlNam = mdl;
    Mod_Ref::MRf_MemNam = mem;
    const bool rebuild =
        Mod_Ref::MRf_AnlStm >= Bld_Stm || LodFlg ||
        (MMn_ValMod == 0 && (((Bas_Mdl_Nam != mdl || Bas_Mem_Nam != mem) && mem != L"%Declare") ||
                             (!Sel_Wrd.empty() && Sel_Wrd != Lst_Wrd)));
    if (rebuild) {
        Mod_Ref::MRf_ValTbl = vb::Collection<std::wstring>();
        Lst_Wrd = Sel_Wrd;
        Set_Value(false, true);
    } else if (!Sel_Wrd.empty()) {
        for (forms::ListItem& it : FLv_Value->ListItems())
            if (it.Tag == Sel_Wrd) {
                FLv_Value->SelectedItem(&it);
                Set_Item(true);
                break;
            }
    }
    Ctl_Cmd_Btn();
    FPc_Base_Resize();
    Mod_Form::Set_Lst_Pos(*FLv_Value, top_v);
    Mod_Form::Set_Lst_Pos(*FLv_Item, top_i);
    LodFlg = false;
    return true;
}

void Frm_Value::After_Tail(const vb::Variant&) { Fcs_Lst(); }

// The parking box hands the focus to the list.
void Frm_Value::Focus_First(long) {
    if (forms::Control* c = ActiveControl(); c && c->Name() == L"FTx_FMove")
        vb::On_Error_Resume([&] { FLv_Value->SetFocus(); });
    vb::Err().Clear();
}

// A window brought to the front by the focus key holds the keyboard focus itself, so keys typed next
// would reach no control: the list takes it, and its type-ahead reaches the filter box.
void Frm_Value::Fcs_Lst() {
    if (win32::GetFocus() != hWnd() || !FLv_Value->Visible()) return;
    vb::On_Error_Resume([&] { FLv_Value->SetFocus(); });
    vb::Err().Clear();
}

void Frm_Value::Position_Own() {
    Mod_Form::Set_Lst_Pos(*FLv_Value);
    Mod_Form::Set_Lst_Pos(*FLv_Item);
}

void Frm_Value::Ctl_Cmd_Btn() try {
    if (FLv_Value->ListItems().Count() == 0 || !FLv_Value->SelectedItem()) {
        FLv_Item->Clear_Items();
        return;
    }
    Mod_Sub::Get_ACp_Inf();
    const bool flt = MMn_ValMod == 1;
    Controls(L"FBt_Decla").Enabled(true);
    Controls(L"FBt_Code").Enabled(true);
    Controls(L"FBt_Back").Enabled(Mod_Sub::Chk_SLine(MMn_ValOrg));
    Controls(L"FBt_ClrCh").Enabled(flt);
    Controls(L"FBt_Update").Enabled(!Bas_Mdl_Nam.empty() && Bas_Mdl_Nam != Mod_Ref::MRf_MdlNam);
    Mod_Entry::Set_Cmd_Img(this);
    for (int i = 0; i < 5; ++i) Ctl<forms::OptionButton>(L"FOp_DspOb", i).Enabled(!flt);
    for (int i = 0; i < 3; ++i) Ctl<forms::OptionButton>(L"FOp_Scope", i).Enabled(!flt);
} catch (...) {
    Err_Pass(L"Frm_Value -> Ctl_Cmd_Btn");
}

// ---- Choices ---------------------------------------------------------------------------------------

void Frm_Value::FCk_Item_Click() try {
    auto& ck = Ctl<forms::CheckBox>(L"FCk_Item");
    MMn_ValDtl = ck.Value();
    ck.ToolTipText(std::wstring(L"詳細情報リストを") + (MMn_ValDtl == 1 ? L"非表示に" : L"表示") + L"します");
    if (MMn_EvtFlg) return;
    Controls(L"FPc_Item2").Visible(MMn_ValDtl == 1);
    FPc_Base_Resize();
} catch (...) {
    Err_End(L"Frm_Value -> FCk_Item_Click");
}

void Frm_Value::Opt_Clk(forms::Control& opt, long& choice, int Index) {
    Mod_Form::Clr_Ctl_TSp(opt);
    choice = Index;
    if (MMn_EvtFlg) return;
    {
        const Evt_Grd evt;
        Flt.Box().Text(L"");
    }
    Set_Value(true, true);
    Ctl_Cmd_Btn();
}

void Frm_Value::FOp_DspOb_Click(int Index) try {
    Opt_Clk(Ctl<forms::OptionButton>(L"FOp_DspOb", Index), MMn_ValKnd, Index);
} catch (...) {
    Err_End(L"Frm_Value -> FOp_DspOb_Click");
}

void Frm_Value::FOp_Scope_Click(int Index) try {
    Opt_Clk(Ctl<forms::OptionButton>(L"FOp_Scope", Index), MMn_ValScp, Index);
} catch (...) {
    Err_End(L"Frm_Value -> FOp_Scope_Click");
}

// ---- Buttons ---------------------------------------------------------------------------------------

void Frm_Value::FBt_Update_Click() try {
    Bas_Mdl_Nam.clear();
    Bas_Mem_Nam.clear();
    Set_Value(true, true);
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Value -> FBt_Update_Click");
}

void Frm_Value::FBt_ClrCh_Click() try {
    {
        const Evt_Grd evt;
        Flt.Box().Text(L"");
    }
    MMn_ValMod = 0;
    Set_Value(true, true);
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Value -> FBt_ClrCh_Click");
}

void Frm_Value::FMn_ClrCh_Click() { FBt_ClrCh_Click(); }

// ---- Keys, rows and pop-up menu ----------------------------------------------------------------------

bool Frm_Value::Own_Key(long key, int shift) const {
    if (shift == forms::vbCtrlMask && key == win32::VK_DELETE) return true;
    return (shift == forms::vbCtrlMask || shift == forms::vbAltMask) &&
           (key == 'L' || key == 'C' || key == 'R' || key == 'D' || key == 'E' || key == 'S' || key == 'U');
}

void Frm_Value::Form_KeyUp(int& KeyCode, int Shift) try {
    if (!Own_Key(KeyCode, Shift)) return;
    const bool ca = Shift == forms::vbCtrlMask || Shift == forms::vbAltMask;
    if (ca && KeyCode == 'L') {
        forms::ListView& dd = Flt.DDL();
        if (!dd.Visible()) {
            dd.Tag(L"Key");
            Flt.Dsp_DDL_Viw();
        }
    }
    if (Shift == forms::vbCtrlMask && KeyCode == win32::VK_DELETE && !Flt.Box().Text().empty()) FBt_ClrCh_Click();
    if (!ca) return;
    switch (KeyCode) {
        case 'C':
            vb::On_Error_Resume([&] { Flt.Box().SetFocus(); });
            vb::Err().Clear();
            break;
        case 'R': FBt_ClrCh_Click(); break;
        case 'D': FBt_Decla_Click(); break;
        case 'E': FBt_Back_Click(); break;
        case 'S': FBt_Code_Click(); break;
        case 'U': FBt_Update_Click(); break;
        default: break;
    }
} catch (...) {
    Err_End(L"Frm_Value -> Form_KeyUp");
}

void Frm_Value::Dsp_PUp_Mnu(forms::ListView* list) try {
    if (!list || win32::GetKeyState(win32::VK_LBUTTON) < 0 || list->ListItems().Count() == 0) return;
    const bool item = list->Name() == L"FLv_Item";
    if (item && MMn_ValLtr == L"V") return;
    const bool flt = MMn_ValMod == 1, tab = SysInfA.SepCh == 0;
    Ctl<forms::Menu>(L"FMn_ClrCh").Visible(flt);
    Ctl<forms::Menu>(L"FMn_Sep01").Visible(flt);
    Ctl<forms::Menu>(L"FMn_VCopy", 0).Visible(!item);
    Ctl<forms::Menu>(L"FMn_VCopy", 1).Visible(!item && tab);
    Ctl<forms::Menu>(L"FMn_VCopy", 2).Visible(item);
    Ctl<forms::Menu>(L"FMn_VCopy", 3).Visible(item && tab);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_PopUp"));
} catch (...) {
    Err_Pass(L"Frm_Value -> Dsp_PUp_Mnu");
}

// ---- The filter row ---------------------------------------------------------------------------------

void Frm_Value::FTx_SelCh_Change() try {
    if (LodFlg || MMn_EvtFlg) return;
    if (vb::Trim(Flt.Box().Text()).empty()) {
        MMn_ValMod = 0;
        Set_Value(true, false);
    } else {
        MMn_ValMod = 1;
        {
            const Evt_Grd evt;
            Ctl<forms::OptionButton>(L"FOp_DspOb", 0).Value(true);
            Ctl<forms::OptionButton>(L"FOp_Scope", 2).Value(true);
        }
        Ctl_Cmd_Btn();
        Flt.Chg_Txt();
    }
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Value -> FTx_SelCh_Change");
}

void Frm_Value::FTx_SelCh_KeyPress(int& KeyAscii) { Flt.Key_Press(KeyAscii); }
void Frm_Value::FTx_SelCh_KeyUp(int& KeyCode, int Shift) { Flt.Key_Up(KeyCode, Shift); }
void Frm_Value::FPc_DDlIx_MouseMove(int, int, float, float) { Flt.DDL_Ix_Move(); }
void Frm_Value::FLv_DDLst_ItemClick(forms::ListItem&) { Flt.DDL_Click(); }
void Frm_Value::FLv_DDLst_KeyUp(int& KeyCode, int Shift) { Flt.DDL_Key_Up(KeyCode, Shift); }
void Frm_Value::FLv_DDLst_MouseUp(int Button, int, float, float) { Flt.DDL_Mouse_Up(Button); }
void Frm_Value::FMn_LstDl_Click() { Flt.Lst_Dl(); }
