// The search window: its controls, the slot table and the slots' views.
#include "search/Frm_Search.h"

#include "core/Mod_Main.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/RegExp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Srch {

namespace {

struct State {
    Slt_Tbl Slt;
    std::vector<std::wstring> SrcWrd, RepWrd, RepTrg, HltWrd;
    std::vector<uint8_t> RepFlg;
    vb::Collection<std::wstring> MchCol;
    std::wstring WrdSep = L" ()[]!.:,'\"";
    std::wstring CalNms = L" ";
    std::shared_ptr<vb::RegExp> Rgx;  // made on first use
    bool RgxTried = false;
};
State g;

}  // namespace

Slt_Tbl& Src_Slt_Inf = g.Slt;
std::vector<std::wstring>& MMn_SrcWrd = g.SrcWrd;
std::vector<uint8_t>& MMn_RepFlg = g.RepFlg;
std::vector<std::wstring>& MMn_RepWrd = g.RepWrd;
std::vector<std::wstring>& MMn_RepTrg = g.RepTrg;
std::vector<std::wstring>& MMn_HltWrd = g.HltWrd;
vb::Collection<std::wstring>& MMn_MchCol = g.MchCol;
std::wstring& MMn_WrdSep = g.WrdSep;
std::wstring& MMn_CalNms = g.CalNms;

Slt_Rec& Slt_Tbl::operator[](long i) {
    if (i < 1 || i > Slt_Max) vb::Raise(vb::vbErrSubscript);
    return Slt[static_cast<size_t>(i)];
}

vb::RegExp* Src_RegExp() {
    if (!g.RgxTried) {
        g.RgxTried = true;
        vb::On_Error_Resume([] { g.Rgx = com::CreateObject(L"VBScript.RegExp").As<vb::RegExp>(); });
    }
    return g.Rgx.get();
}

std::vector<std::wstring> Spl_Src_Wrd(const std::wstring& text) {
    const std::wstring t = vb::Replace(text, L"%|", L"\t");
    std::vector<std::wstring> parts = vb::Split(t, t.find(L'|') != std::wstring::npos ? L"|" : L" ");
    std::vector<std::wstring> full, empty;
    for (std::wstring& w : parts) {
        w = vb::Replace(w, L"\t", L"|");
        (w.empty() ? empty : full).push_back(std::move(w));
    }
    full.insert(full.end(), empty.begin(), empty.end());
    return full;
}

void Rst_Src_Sta() { g = State{}; }

vb::State_Reset reg_(L"Frm_Search", &Rst_Src_Sta);

}  // namespace Srch

using namespace Srch;

namespace {

// The kinds list: caption and kind code; " ‥" separates the groups (77).
struct Knd_Ent {
    const wchar_t* Cap;
    long Cod;
};
constexpr Knd_Ent Knd_Lst[] = {
    {L" 文字列", 0},          {L" パターン文字列", -1},   {L" ‥", 77},
    {L" 修飾対象文", 2},      {L" コメント文", 5},        {L" ‥", 77},
    {L" プロシージャ呼出文", 13}, {L" プロシージャ参照文", 18}, {L" ‥", 77},
    {L" フォーム制御文", 6},  {L" ‥", 77},                {L" グローバル変数使用文", 14},
    {L" モジュール変数使用文", 15}, {L" ローカル変数使用文", 16}, {L" ‥", 77},
    {L" 変数定義文", 3},      {L" 定数定義文", 4},        {L" ‥", 77},
    {L" 未使用変数定義文", 7}, {L" 未使用定数定義文", 10}, {L" 代入のみの変数定義文", 19},
    {L" ‥", 77},              {L" 未使用引数", 21},       {L" 参照渡し引数への代入文", 20},
    {L" ‥", 77},              {L" 複数変数定義文", 11},   {L" 複数定数定義文", 12},
    {L" ‥", 77},              {L" 構造体定義文", 9},      {L" 列挙型定義文", 17},
    {L" ‥", 77},              {L" 未使用構造体定義文", 22}, {L" 未使用列挙型定義文", 23},
    {L" ‥", 77},              {L" API定義文", 24},        {L" 未使用API定義文", 25},
    {L" ‥", 77},              {L" ディレクティブ", 8},    {L" ‥", 77},
    {L" 不整合の例外処理呼出文", 71},
};

}  // namespace

Frm_Search::Frm_Search()
    : Tol_Frm(Form_Name, {&Mod_SysInf::SysInfA.SrcTop, &Mod_SysInf::SysInfA.SrcLft, &Mod_SysInf::SysInfA.SrcWid,
                          &Mod_SysInf::SysInfA.SrcHgt}) {
    Var(L"FVl_LstMd", lst_md_);
    Def(L"Alg_Res_Viw", &Frm_Search::Alg_Res_Viw);
    Def(L"Dsp_PUp_Mnu", &Frm_Search::Dsp_PUp_Mnu);
    Def(L"FBt_Start_Click", &Frm_Search::FBt_Start_Click);
    Def(L"FBt_RevRH_Click", &Frm_Search::FBt_RevRH_Click);
    Def_Fn(L"Clr_Res_Viw", [this](forms::Args& a) {
        Clr_Res_Viw(a.empty() ? 0 : a[0].Value().Lng(), a.size() > 1 ? a[1].Value().Lng() : 0);
        return vb::Variant();
    });
}

void Frm_Search::Design_Own() {
    using namespace forms;
    Control* cmd = &Controls(L"FPc_CmdBt");
    Control* base = &Controls(L"FPc_Base");
    Add<TextBox>(L"FTx_SrcWd", 60, 60, 3000, 300, cmd);
    Add<ComboBox>(L"FCx_Object", 60, 420, 2400, 300, cmd).Style(2);
    static const wchar_t* const scope[] = {L"&3 プロシージャ", L"&4 モジュール", L"&5 プロジェクト"};
    // Each option group in its own box: the buttons of one container exclude each other.
    Control* scp = &Add<PictureBox>(L"FPc_Scope", 0, 720, 4000, 320, cmd);
    for (int i = 0; i < 3; ++i) Add_Element<OptionButton>(L"FOp_Scope", i, 60 + 1300.0f * i, 30, 1250, 260, scp).Caption(scope[i]);
    static const wchar_t* const match[] = {L"&0 部分", L"&1 完全", L"&2 代入"};
    Control* mch = &Add<PictureBox>(L"FPc_SrcOp", 0, 1380, 4000, 320, cmd);
    for (int i = 0; i < 3; ++i) Add_Element<OptionButton>(L"FOp_SrcOp", i, 60 + 1300.0f * i, 30, 1250, 260, mch).Caption(match[i]);
    Add<CheckBox>(L"FCk_MemDs", 60, 1080, 1600, 260, cmd).Caption(L"プロシージャ名");
    Add<CommandButton>(L"FBt_Start", 3200, 60, 1400, 360, cmd).Caption(L"検 索 実 行 (&S)");
    Add<CommandButton>(L"FBt_RevRH", 3200, 480, 400, 300, cmd).Caption(L"▼");
    Add<PictureBox>(L"FPc_ChgMM", 0, 0, 4800, 300, base).Visible(false);
    auto& rt = Add_Element<RichTextBox>(L"FRt_Result", 0, 0, 300, 4800, 1700, base);
    rt.Visible(false);
    Add_Element<ListBox>(L"FLs_Result", 0, 0, 300, 1200, 600, base).Visible(false);
    Ctl<ListBox>(L"FLs_Result", 0).Sorted(true);
    Add<ListView>(L"FLv_Hstry", 0, 300, 3000, 1500, base).Visible(false);
    Add<ListView>(L"FLv_DDLst", 0, 300, 3000, 1500, base).Visible(false);
}

void Frm_Search::Lod_Own() {
    prg_box_ = prg_bar_ = nullptr;
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    kinds.Clear();
    const bool rgx = Src_RegExp() != nullptr;
    for (const Knd_Ent& k : Knd_Lst) {
        if (k.Cod == -1 && !rgx) continue;
        kinds.AddItem(k.Cap);
        kinds.ItemData(kinds.NewIndex(), k.Cod);
    }
    const long n = Mod_SysInf::SysInfA.ViwCn0;
    Src_Slt_Inf.Cnt = n < 1 ? 1 : n > Slt_Max ? Slt_Max : n;
    Src_Slt_Inf.Cur = 1;
    for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i) Clr_Res_Viw(i, i == 1 ? 1 : 0);
    lst_md_ = Mod_SysInf::SysInfA.SrcRH;
    Chg_Res_Viw(false);
}

void Frm_Search::Rfr_Own(const vb::Variant&) {
    // PENDING(Get_Inform): the refresh takes a pending search request and starts the search.
}

void Frm_Search::Unl_Own() {
    for (long i = 1; i <= Slt_Max; ++i)
        if (Src_Slt_Inf[i].InUse) Clr_Res_Viw(i, 2);
}

void Frm_Search::FBt_Start_Click() try {
    Src_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_Start_Click");
}

void Frm_Search::FBt_RevRH_Click() try {
    // PENDING(FBt_RevRH_Click): the result view's size is toggled.
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_RevRH_Click");
}

void Frm_Search::Dsp_PUp_Mnu() try {
    // PENDING(Dsp_PUp_Mnu): the result view's pop-up menu FMn_Popup is shown at the mouse.
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Dsp_PUp_Mnu");
}

// After the slot history list closed: the slot it selected becomes current.
void Frm_Search::Alg_Res_Viw() try {
    // PENDING(Src_Slt_Ord): the selected row's slot moves to the front of the slot order.
    vb::On_Error_Resume([&] { FRt_Result(Src_Slt_Inf.Cur).SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Alg_Res_Viw");
}

forms::ListBox& Frm_Search::FLs_Result(long slot) const { return Ctl<forms::ListBox>(L"FLs_Result", static_cast<int>(slot)); }
forms::RichTextBox& Frm_Search::FRt_Result(long slot) const {
    return Ctl<forms::RichTextBox>(L"FRt_Result", static_cast<int>(slot));
}

void Frm_Search::Clr_Res_Viw(long slot, long mode) try {
    Slt_Rec& s = Src_Slt_Inf[slot];
    const bool used = s.InUse;
    s = Slt_Rec{};
    s.InUse = used;
    const int i = static_cast<int>(slot);
    if (mode == 1 && !Find_Control(L"FRt_Result", i)) {
        auto& rt = static_cast<forms::RichTextBox&>(Load_Element(L"FRt_Result", i));
        auto& ls = static_cast<forms::ListBox&>(Load_Element(L"FLs_Result", i));
        ls.Sorted(true);  // the element keeps the designed list's order
        const auto& A = Mod_SysInf::SysInfA;
        rt.Visible(true);
        rt.Font().Name = vb::Trim(A.FntNm2.Str());
        rt.Font().Charset = Mod_Main::MMn_UIChrSet;
        rt.Font().Size = A.FntSz2;
        rt.BackColor(static_cast<forms::Color>(A.SrcBC));
        rt.MousePointer(1);
        rt.TabStop(false);
        s.InUse = true;
    } else if (mode == 2 && Find_Control(L"FRt_Result", i)) {
        Unload_Element(L"FRt_Result", i);
        Unload_Element(L"FLs_Result", i);
        s.InUse = false;
    }
    if (Find_Control(L"FRt_Result", i)) {
        FRt_Result(slot).Text(L"");
        FLs_Result(slot).Clear();
    }
    // PENDING(FPc_Base_Resize): the window is laid out again.
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Clr_Res_Viw");
}
