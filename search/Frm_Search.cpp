// The search window: its controls, the slot table and the slots' views.
#include "search/Frm_Search.h"

#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "runtime/RegExp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_His.h"

namespace Srch {

namespace {

// One object holds the program-wide search state, so Rst_Src_Sta can put all of it back with a
// single assignment. The references below are bound to its members; the assignment changes their
// contents and not their addresses, so the references stay valid over a reset.
struct State {
    Slt_Tbl Slt;
    std::vector<std::wstring> SrcWrd, RepWrd, RepTrg, HltWrd;
    std::vector<uint8_t> RepFlg;
    vb::Collection<std::wstring> MchCol;
    std::wstring WrdSep = Src_Wrd_Sep(true);
    std::wstring CalNms = L" ";
    std::shared_ptr<vb::RegExp> Rgx;  // made on first use
    // Tells "not tried yet" from "tried and failed", which a null Rgx alone cannot show.
    bool RgxTried = false;
};
State g;

}  // namespace

// These bindings must stand after g: within one source file, objects are initialised in the order
// they are written.
Slt_Tbl& Src_Slt_Inf = g.Slt;
std::vector<std::wstring>& MMn_SrcWrd = g.SrcWrd;
std::vector<uint8_t>& MMn_RepFlg = g.RepFlg;
std::vector<std::wstring>& MMn_RepWrd = g.RepWrd;
std::vector<std::wstring>& MMn_RepTrg = g.RepTrg;
std::vector<std::wstring>& MMn_HltWrd = g.HltWrd;
vb::Collection<std::wstring>& MMn_MchCol = g.MchCol;
std::wstring& MMn_WrdSep = g.WrdSep;
std::wstring& MMn_CalNms = g.CalNms;

std::wstring Src_Wrd_Sep(bool quote) { return quote ? L" ()[]!.:,'=\"" : L" ()[]!.:,'="; }

// The array has Slt_Max + 1 elements, so a slot number is used as the index without a shift.
// Element 0 therefore exists in memory and would be read silently without the lower check.
// Current() comes through here too, so a bad Cur raises the same error.
Slt_Rec& Slt_Tbl::operator[](long i) {
    if (i < 1 || i > Slt_Max) vb::Raise(vb::vbErrSubscript);
    return Slt[static_cast<size_t>(i)];
}

// Creation is tried once per state: an error is swallowed, Rgx stays null, and later calls return
// null without trying again. The state keeps ownership of the object, and a reset drops that hold,
// so callers should ask again and not store the pointer.
vb::RegExp* Src_RegExp() {
    if (!g.RgxTried) {
        // Set before the attempt, so that a failure counts as an attempt too.
        g.RgxTried = true;
        vb::On_Error_Resume([] { g.Rgx = com::CreateObject(L"VBScript.RegExp").As<vb::RegExp>(); });
    }
    return g.Rgx.get();
}

// The bar is looked for after the escaped ones are hidden, so an escaped bar does not choose the
// separator: "a%|b c" has no bar left, is split at the blank and gives "a|b" and "c". "a b|c" is
// split at the bar and gives "a b" and "c".
std::vector<std::wstring> Spl_Src_Wrd(const std::wstring& text) {
    // A tab stands in for the escaped bar while the text is split; the loop turns it back in each
    // part.
    const std::wstring t = vb::Replace(text, L"%|", L"\t");
    std::vector<std::wstring> parts = vb::Split(t, t.find(L'|') != std::wstring::npos ? L"|" : L" ");
    std::vector<std::wstring> full, empty;
    for (std::wstring& w : parts) {
        w = vb::Replace(w, L"\t", L"|");
        (w.empty() ? empty : full).push_back(std::move(w));
    }
    // Empty parts are moved to the end and not dropped, so the number of parts stays that of the
    // split. "a  b" with two blanks gives "a", "b" and an empty word. The first word is empty only
    // when no part has text.
    full.insert(full.end(), empty.begin(), empty.end());
    return full;
}

// A fresh State empties every slot, the word lists and the regular-expression object with its
// tried flag, so the next Src_RegExp call makes a new attempt. The window's controls are not
// touched here.
void Rst_Src_Sta() { g = State{}; }

// A static object hands the reset over under the window's name while the program initialises, so
// no other code in this file has to call it.
vb::State_Reset reg_(L"Frm_Search", &Rst_Src_Sta);

}  // namespace Srch

using namespace Srch;

namespace {

// The kinds list: caption and kind code; " ‥" separates the groups (77).
struct Knd_Ent {
    const wchar_t* Cap;
    long Cod;
};
// The codes do not follow the positions, and the pattern row is left out when no
// regular-expression object can be made. Code that needs a kind must therefore read the row's
// ItemData, as a fixed list position is not reliable.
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

// The base gets the addresses of the four window-position settings, not their values. The body
// only ties names to methods and creates no control. The names are plain strings, so the compiler
// does not notice when a control is renamed in Design_Own and its handler name here is not.
Frm_Search::Frm_Search()
    : Tol_Frm(Form_Name, {&Mod_SysInf::SysInfA.SrcTop, &Mod_SysInf::SysInfA.SrcLft, &Mod_SysInf::SysInfA.SrcWid,
                          &Mod_SysInf::SysInfA.SrcHgt}) {
    Var(L"FVl_LstMd", lst_md_);
    Def(L"Alg_Res_Viw", &Frm_Search::Alg_Res_Viw);
    Def(L"Dsp_Hst_Viw", &Frm_Search::Dsp_Hst_Viw);
    On(L"FPc_Hstry_MouseMove", &Frm_Search::FPc_Hstry_MouseMove);
    On(L"FPc_DDLIx_MouseMove", &Frm_Search::FPc_DDlIx_MouseMove);
    On(L"FLv_Hstry_ItemClick", &Frm_Search::FLv_Hstry_ItemClick);
    On(L"FLv_Hstry_KeyUp", &Frm_Search::FLv_Hstry_KeyUp);
    On(L"FLv_Hstry_MouseUp", &Frm_Search::FLv_Hstry_MouseUp);
    On(L"FMn_LstAl_Click", &Frm_Search::FMn_LstAl_Click);
    On(L"FLv_DDLst_KeyUp", &Frm_Search::FLv_DDLst_KeyUp);
    On(L"FLv_DDLst_MouseUp", &Frm_Search::FLv_DDLst_MouseUp);
    On(L"FMn_LstDl_Click", &Frm_Search::FMn_LstDl_Click);
    Def(L"Dsp_PUp_Mnu", &Frm_Search::Dsp_PUp_Mnu);
    On(L"FMn_Clip_Click", &Frm_Search::FMn_Clip_Click);
    On(L"FMn_Replace_Click", &Frm_Search::FMn_Replace_Click);
    On(L"FMn_Redo_Click", &Frm_Search::FMn_Redo_Click);
    Def(L"FBt_Start_Click", &Frm_Search::FBt_Start_Click);
    Def(L"FBt_Update_Click", &Frm_Search::FBt_Update_Click);
    Def(L"FBt_RevRH_Click", &Frm_Search::FBt_RevRH_Click);
    Def(L"FBt_SLine_Click", &Frm_Search::FBt_SLine_Click);
    Def(L"FBt_Replace_Click", &Frm_Search::FBt_Replace_Click);
    Def(L"FBt_Redo_Click", &Frm_Search::FBt_Redo_Click);
    Def(L"FPc_Base_Resize", &Frm_Search::FPc_Base_Resize);
    Def(L"Src_Start_Proc", &Frm_Search::Src_Start_Proc);
    // Called by name, the arguments come as a list that may be empty: a missing one means false,
    // and a number other than 0 means true. The empty Variant is there because the wrapped method
    // returns nothing.
    Def_Fn(L"Chg_Res_Viw", [this](forms::Args& a) {
        Chg_Res_Viw(!a.empty() && a[0].Value().Lng() != 0);
        return vb::Variant();
    });
    // A missing mode is 0, a plain reset. A missing slot is also 0, which the slot table rejects
    // with error 9, so a caller by name has to give the slot.
    Def_Fn(L"Clr_Res_Viw", [this](forms::Args& a) {
        Clr_Res_Viw(a.empty() ? 0 : a[0].Value().Lng(), a.size() > 1 ? a[1].Value().Lng() : 0);
        return vb::Variant();
    });
    On(L"FOp_SrcOp_Click", &Frm_Search::FOp_SrcOp_Click);
    On(L"FOp_Scope_Click", &Frm_Search::FOp_Scope_Click);
    On(L"FOp_CCmp_Click", &Frm_Search::FOp_CCmp_Click);
    On(L"FOp_Cond_Click", &Frm_Search::FOp_Cond_Click);
    On(L"FMn_SrcOp_Click", &Frm_Search::FMn_SrcOp_Click);
    On(L"FMn_Scope_Click", &Frm_Search::FMn_Scope_Click);
    On(L"FMn_CCmp_Click", &Frm_Search::FMn_CCmp_Click);
    On(L"FMn_Cond_Click", &Frm_Search::FMn_Cond_Click);
    On(L"FCk_MemDs_Click", &Frm_Search::FCk_MemDs_Click);
    On(L"FCk_ComSc_Click", &Frm_Search::FCk_ComSc_Click);
    On(L"FCk_ComOc_Click", &Frm_Search::FCk_ComOc_Click);
    On(L"FCk_CnsDs_Click", &Frm_Search::FCk_CnsDs_Click);
    On(L"FMn_MemDs_Click", &Frm_Search::FMn_MemDs_Click);
    On(L"FMn_ComSc_Click", &Frm_Search::FMn_ComSc_Click);
    On(L"FMn_ComOc_Click", &Frm_Search::FMn_ComOc_Click);
    On(L"FMn_CnsDs_Click", &Frm_Search::FMn_CnsDs_Click);
    On(L"FMn_Start_Click", &Frm_Search::FMn_Start_Click);
    On(L"FMn_Update_Click", &Frm_Search::FMn_Update_Click);
    On(L"FMn_SLine_Click", &Frm_Search::FMn_SLine_Click);
    On(L"FCx_Object_Click", &Frm_Search::FCx_Object_Click);
    On(L"FTx_SrcWd_Change", &Frm_Search::FTx_SrcWd_Change);
    On(L"FTx_SrcWd_KeyPress", &Frm_Search::FTx_SrcWd_KeyPress);
    On(L"FTx_SrcWd_KeyUp", &Frm_Search::FTx_SrcWd_KeyUp);
    On(L"FTx_SrcWd_GotFocus", &Frm_Search::FTx_SrcWd_GotFocus);
    On(L"FTx_SrcWd_LostFocus", &Frm_Search::FTx_SrcWd_LostFocus);
    On(L"Form_KeyUp", &Frm_Search::Form_KeyUp);
    On(L"FRt_Result_Click", &Frm_Search::FRt_Result_Click);
    On(L"FRt_Result_MouseUp", &Frm_Search::FRt_Result_MouseUp);
    On(L"FRt_Result_KeyDown", &Frm_Search::FRt_Result_KeyDown);
    On(L"FRt_Result_KeyUp", &Frm_Search::FRt_Result_KeyUp);
    On(L"FRt_Result_KeyPress", &Frm_Search::FRt_Result_KeyPress);
}

// Creates the controls at their design positions, containers before what stands in them, since
// each Add needs its parent. FPc_CmdBt, FPc_Base and the image list are looked up and not created,
// so they must exist before this runs. Load_Own fills the controls later, and Fit_Captions
// corrects the widths for the real font.
void Frm_Search::Design_Own() {
    using namespace forms;
    KeyPreview(true);  // the window's shortcuts reach Form_KeyUp from any of its controls
    Control* cmd = &Controls(L"FPc_CmdBt");
    Control* base = &Controls(L"FPc_Base");
    cmd->Height(2250);  // the search box, the kinds row, four option rows and the check boxes
    Add<PictureBox>(L"FPc_CmdBF", 0, 0, 4800, 100, cmd);
    // The strip closes the command area: 2190 + 60 is the 2250 set as its height, so the two
    // numbers change together.
    Add<PictureBox>(L"FPc_Info", 0, 2190, 4800, 60, cmd);
    Control* six = &Add<PictureBox>(L"FPc_SrcIx", 0, 60, 1290, 300, cmd);
    Add<Label>(L"FLb_SrcWd", 30, 30, 1200, 240, six).Caption(L"検索文字列(&C)");
    Control* swd = &Add<PictureBox>(L"FPc_SrcWd", 1320, 60, 1810, 300, cmd);
    // The box's container is its frame: the box itself has no border of its own.
    auto& word = Add<TextBox>(L"FTx_SrcWd", 45, 15, 1870, 270, swd);
    word.ToolTipText(L"検索文字列入力用");
    word.BorderStyle(0);
    Add<PictureBox>(L"FPc_DDLIx", 3160, 60, 240, 300, cmd);
    Add<Label>(L"FLb_Option", 2400, 430, 1000, 240, cmd).Caption(L" 検索対象 ");
    // The kinds box stands on the window: the layout places it over the command area's second row.
    Add<ComboBox>(L"FCx_Object", 0, 820, 2300, 300).Style(2);
    Controls(L"FCx_Object").ToolTipText(L"検索対象項目を指定します");
    // Each option group in its own box: the buttons of one container exclude each other.
    struct Grp {
        const wchar_t *box, *label, *caption, *name;
        std::vector<const wchar_t*> items, tips;
    };
    // The place of an item in its group becomes the element index that the click handlers receive.
    // For FOp_CCmp this index runs against the slot's field: button 0 is text comparison, while
    // Slt_Rec::CCmp holds 1 for text.
    const Grp groups[] = {
        {L"FPc_SrcOp", L"Label1", L" 文字列一致判定 ", L"FOp_SrcOp", {L"&0 部分", L"&1 完全", L"&2 代入"},
         {L"", L"語が完全一致する文を表示します", L"値を代入している文を表示します"}},
        {L"FPc_Scope", L"FLb_Scope", L" 対象範囲 ", L"FOp_Scope", {L"&3 プロシージャ", L"&4 モジュール", L"&5 プロジェクト"},
         {L"", L"", L""}},
        {L"FPc_CCmp", L"FLb_CCmp", L" 文字比較 ", L"FOp_CCmp", {L"&6 テキスト", L"&7 バイナリ"},
         {L"大文字・小文字、全角・半角を区別しません", L"大文字・小文字、全角・半角を区別します"}},
        {L"FPc_Cond", L"FLb_Cond", L" 複数文字列判定 ", L"FOp_Cond", {L"&8 すべてを含む", L"&9 一部を含む"},
         {L"全ての文字列を含む文を対象とします", L"いずれかの文字列を含む文を対象とします"}},
    };
    // The captions' widths in the kit's font decide the columns: the labels take the longest group
    // caption, an option button the longest option caption with its circle.
    float top = 760;
    // Within this loop g is the group and hides the search state of the same name.
    for (const Grp& g : groups) {
        Add<Label>(g.label, 60, top, 1500, 240, cmd).Caption(g.caption);
        Control* box = &Add<PictureBox>(g.box, 1590, top - 30, 4740, 300, cmd);
        for (size_t i = 0; i < g.items.size(); ++i) {
            // The buttons start at 30, 1590 and 3150; the third ends at 4680, inside the box's
            // 4740. A fourth would not fit.
            auto& o = Add_Element<OptionButton>(g.name, static_cast<int>(i), 30 + 1560.0f * i, 20, 1530, 260, box);
            o.Caption(g.items[i]);
            o.ToolTipText(g.tips[i]);
        }
        // The four rows stand at 760, 1060, 1360 and 1660, which leaves 1960 for the check boxes
        // below them.
        top += 300;
    }
    Add<Label>(L"FLb_DspFl", 60, top, 1500, 240, cmd).Caption(L" 表示項目 ");
    const wchar_t* const checks[][3] = {
        {L"FCk_MemDs", L"プロシージャ名", L"プロシージャ名を表示しません"},
        {L"FCk_ComSc", L"コメント文", L"コメント文を検索の対象としません"},
        {L"FCk_ComOc", L"コメントアウト文", L"コメントアウト文(行頭に’が３個以上連続する文)を検索の対象としません"},
        {L"FCk_CnsDs", L"定数", L""},
    };
    // Goes with checks by position, so a new check box needs an entry in both. The boxes start at
    // 1620, 3180, 4380 and 6120, and the last ends at 6780, before the command buttons at 6900.
    const float check_w[] = {1530, 1170, 1710, 660};
    float left = 1620;
    for (int i = 0; i < 4; ++i) {
        auto& c = Add<CheckBox>(checks[i][0], left, top, check_w[i], 260, cmd);
        c.Caption(checks[i][1]);
        c.ToolTipText(checks[i][2]);
        left += check_w[i] + 30;
    }
    const wchar_t* const buttons[][2] = {
        {L"FBt_Start", L"検 索 実 行 (&S)"}, {L"FBt_Update", L"表 示 更 新 (&U)"}, {L"FBt_SLine", L"元の位置(&E)"},
        {L"FBt_Redo", L"置換の取消(&R)"},    {L"FBt_Replace", L"文字列置換(&H)"},
    };
    for (int i = 0; i < 5; ++i)
        Add<CommandButton>(buttons[i][0], 6900, 430 + 330.0f * i, 1560, 300, cmd).Caption(buttons[i][1]);
    Controls(L"FBt_SLine").ToolTipText(L"検索実行時のコード位置に戻ります");
    Add<CommandButton>(L"FBt_RevRH", 8550, 430, 400, 300, cmd).Caption(L"▼");
    Control* chg = &Add<PictureBox>(L"FPc_ChgMM", 0, 0, 4800, 300, base);
    chg->Visible(false);
    Add<Label>(L"FLb_SelMM", 30, 30, 4700, 240, chg)
        .Caption(L"検索結果表示後にコードが変更されました。以降、正確なコード位置を表示できないことがあります。");
    Control* hit = &Add<PictureBox>(L"FPc_HitCn", 3000, 45, 600, 240, base);
    hit->Visible(false);
    Add<Label>(L"FLb_HitCn", 0, 0, 600, 240, hit).AutoSize(true);  // the count's width, however many
    // Element 0 of the view and of the list below belongs to no slot and stays hidden. Clr_Res_Viw
    // loads the further elements with the slot number as their index.
    auto& rt = Add_Element<RichTextBox>(L"FRt_Result", 0, 0, 300, 4800, 1700, base);
    rt.Visible(false);
    rt.Locked(true);  // a result view: keys move through it and change nothing
    Add_Element<ListBox>(L"FLs_Result", 0, 0, 300, 1200, 600, base).Visible(false);
    Ctl<ListBox>(L"FLs_Result", 0).Sorted(true);
    Control* hst = &Add<PictureBox>(L"FPc_Hstry", 4000, 1500, 400, 300, this);
    hst->Visible(false);
    Add<Label>(L"FLb_VewCn", 0, 0, 300, 240, hst);
    // The two lists' rows show what was searched by the faces the window keeps beside the kinds'.
    auto& icons = Ctl<ImageList>(Mod_FormS::Frm::FIm_Menu1);
    Mod_Main::Add_Key_Pic(icons, {L"S_Normal", L"S_Hit", L"S_Let", L"S_Expt", L"S_With", L"S_Refer"});
    Add<ListView>(L"FLv_Hstry", 0, 300, 3000, 1500, base).SmallIcons(&icons);
    Add<ListView>(L"FLv_DDLst", 0, 300, 3000, 1500, base).SmallIcons(&icons);
    Controls(L"FLv_Hstry").Visible(false);
    Controls(L"FLv_DDLst").Visible(false);
    Add<Label>(L"FLb_TxtLn", 0, 0, 1000, 240, base).Visible(false);

    // The result view's pop-up menu: the option and check twins and the commands.
    auto& pop = Add<Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    // A negative index makes a single menu, since 0 is already a valid element number. Every entry
    // is hung under the pop-up here, so one made without this helper would need its own
    // Parent_Menu call.
    const auto item = [&](const wchar_t* name, int index, const wchar_t* caption) {
        auto& m = index < 0 ? Add<Menu>(name) : Add_Element<Menu>(name, index);
        m.Caption(caption);
        m.Parent_Menu(&pop);
    };
    const auto bar = [&](const wchar_t* name) { item(name, -1, L"-"); };
    const wchar_t* const src[] = {L"指定なし(&0)", L"完全一致(&1)", L"代入文(&2)"};
    for (int i = 0; i < 3; ++i) item(L"FMn_SrcOp", i, src[i]);
    bar(L"FMn_SepP1");
    const wchar_t* const scp[] = {L"プロシージャ(&3)", L"モジュール(&4)", L"プロジェクト(&5)"};
    for (int i = 0; i < 3; ++i) item(L"FMn_Scope", i, scp[i]);
    bar(L"FMn_SepP2");
    // The twins use the same element indexes as the option buttons, but Cond stands before CCmp
    // here. The digits 6 to 9 are therefore dealt out differently from those on the buttons.
    item(L"FMn_Cond", 0, L"全て合致(&6)");
    item(L"FMn_Cond", 1, L"一部合致(&7)");
    bar(L"FMn_SepP3");
    item(L"FMn_CCmp", 0, L"テキスト(&8)");
    item(L"FMn_CCmp", 1, L"バイナリ(&9)");
    bar(L"FMn_SepP4");
    item(L"FMn_MemDs", -1, L"プロシージャ名");
    item(L"FMn_ComSc", -1, L"コメント文");
    item(L"FMn_ComOc", -1, L"コメントアウト文");
    item(L"FMn_CnsDs", -1, L"定数");
    bar(L"FMn_SepP5");
    item(L"FMn_Start", -1, L"検索実行(&S)");
    item(L"FMn_Update", -1, L"表示更新(&U)");
    item(L"FMn_Replace", -1, L"文字列置換(&H)");
    item(L"FMn_Redo", -1, L"置換の取消(&R)");
    item(L"FMn_SLine", -1, L"元の位置(&E)");
    bar(L"FMn_SepPC");
    item(L"FMn_Clip", 0, L"クリップボードにコピー");
    item(L"FMn_Clip", 1, L"Wordにエクスポート");

    // The view list's and the word list's pop-up menus.
    auto& pvw = Add<Menu>(L"FMn_PopVw");
    pvw.Caption(L"ビュークリア");
    pvw.Visible(false);
    const wchar_t* const clr[] = {L"チェックしたビューをクリア", L"未チェックのビューをクリア", L"すべてのビューをクリア"};
    for (int i = 0; i < 3; ++i) {
        auto& m = Add_Element<Menu>(L"FMn_LstAl", i);
        m.Caption(clr[i]);
        m.Parent_Menu(&pvw);
    }
    auto& pld = Add<Menu>(L"FMn_PopLD");
    pld.Caption(L"リスト削除");
    pld.Visible(false);
    auto& dl = Add<Menu>(L"FMn_LstDl");
    dl.Caption(L"指定行以降のリストを削除");
    dl.Parent_Menu(&pld);
}

// The order matters: the slots are set up first, then the colours and the kinds list are filled,
// and only then can Chg_Res_Viw show slot 1 with its request. The captions are fitted after that,
// and the centring comes last because it uses the fitted sizes.
void Frm_Search::Load_Own() {
    const auto& A = Mod_SysInf::SysInfA;
    // These point to controls of an earlier load of the window, so they are cleared and looked up
    // again.
    prg_box_ = prg_bar_ = nullptr;
    Lst_Btn = 0;
    const long n = A.ViwCn0;
    // The setting is held within 1 to 30: 0 gives 1 and 45 gives 30, so the loop below stays
    // inside the slot table.
    Src_Slt_Inf.Cnt = n < 1 ? 1 : n > Slt_Max ? Slt_Max : n;
    Slt_Ord_Col.clear();
    for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i) {
        // Only slot 1 gets its view and hidden list at once; the others are merely reset and have
        // theirs made when a later call asks with mode 1.
        Clr_Res_Viw(i, i == 1 ? 1 : 0);
        // The list runs from the most recently chosen slot to the least recent, so at the start
        // slot 1 counts as the latest and the highest slot as the first to be reused.
        Slt_Ord_Col.push_back(i);
    }
    Src_Slt_Inf.Cur = 1;
    Controls(L"FPc_HitCn").BackColor(static_cast<forms::Color>(A.SrcBC));
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    box.BackColor(static_cast<forms::Color>(A.SrcBC));
    box.ForeColor(static_cast<forms::Color>(A.SrcClr));
    // The box's container is painted as the box, whose back colour it gives below.
    Controls(L"FPc_SrcWd").BackColor(static_cast<forms::Color>(A.SrcBC));
    Mod_Form::Drw_DDL_Btn(Ctl<forms::PictureBox>(L"FPc_DDLIx"));
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    kinds.Clear();
    const bool rgx = Src_RegExp() != nullptr;
    for (const Knd_Ent& k : Knd_Lst) {
        if (k.Cod == -1 && !rgx) continue;
        kinds.AddItem(k.Cap);
        // NewIndex names the row just added, so the code must be stored before the next AddItem.
        kinds.ItemData(kinds.NewIndex(), k.Cod);
        // The position is noted while filling because it depends on the pattern row: 7 when that
        // row is present, 6 when it was skipped.
        if (k.Cod == 18) PRf_Knd_Idx = kinds.NewIndex();
    }
    // An error in this call is passed over, so the window still loads.
    vb::On_Error_Resume([&] { Mod_ApiDf::MAp_CbLst_Set(kinds, *this); });
    for (const wchar_t* name : {L"FLv_Hstry", L"FLv_DDLst"}) {
        auto& lv = Ctl<forms::ListView>(name);
        lv.Font().Name = vb::Trim(A.FntNm0.Str());
        lv.Font().Charset = Mod_Main::MMn_UIChrSet;
        lv.Font().Size = A.FntSz0;
        lv.Font().Bold = false;
        lv.ForeColor(static_cast<forms::Color>(A.SrcClr));
        lv.Visible(false);
    }
    Controls(L"FLb_TxtLn").Font() = Controls(L"FLv_Hstry").Font();  // the lists' columns are measured in their font
    // The view list selects the row under the mouse when the setting asks for it.
    Ctl<forms::ListView>(L"FLv_Hstry").HoverSelection(A.AutVS == 1);
    lst_md_ = A.SrcRH;
    // Puts the request of the current slot into the controls, so Cur must be set and the kinds
    // list filled by now.
    Chg_Res_Viw(true);
    Controls(L"FPc_HitCn").Visible(false);
    Controls(L"FPc_ChgMM").Visible(false);
    box.BackColor(Controls(L"FPc_SrcWd").BackColor());
    // Has to come before the centring below, as it may widen the search label and its box.
    Fit_Captions();
    // The search-box label centred in its box, the notice centred in its strip.
    const forms::Control& six = Controls(L"FPc_SrcIx");
    forms::Control& swl = Controls(L"FLb_SrcWd");
    // A label 1200 wide in an inner width of 1290 gets its left edge at 45.
    swl.Move((six.ScaleWidth() - swl.Width()) / 2, (six.ScaleHeight() - swl.Height()) / 2);
    const forms::Control& chg = Controls(L"FPc_ChgMM");
    forms::Control& sel = Controls(L"FLb_SelMM");
    sel.Move(sel.Left(), (chg.ScaleHeight() - sel.Height()) / 2);
    auto& rev = Ctl<forms::CommandButton>(L"FBt_RevRH");
    // The caption and the tip are both derived from SrcRH, so code that changes the setting has to
    // renew the two together.
    rev.Caption(A.SrcRH == 0 ? L"▼" : L"▲");
    rev.ToolTipText(std::wstring(L"ビューサイズ調整を") + (A.SrcRH == 0 ? L"無効" : L"有効") + L"にします");
    rev.Font().Size = 12;
}

// The search box's label, the option rows and the check boxes take what their captions need in the
// window's font (the desktop's may be larger than the design's): the search box's label its caption,
// the label column its longest caption, every option button the longest option caption after its
// circle, each check box its own; the search box and the command buttons keep to the right of them.
void Frm_Search::Fit_Captions() {
    const float px = Mod_Main::MMn_TPPX;
    // Measures a caption as it is shown: "(&C)" counts as "(C)", "&&" as one "&", and an "&" at
    // the very end is kept. The lead and 4 spare pixels are added before the change to the
    // window's units. With 15 units per pixel, a text of 80 pixels after a circle needs (17 + 80 +
    // 4) * 15 = 1515.
    const auto need = [&](const forms::Control& c, const std::wstring& caption, int lead) {
        std::wstring shown;
        for (size_t i = 0; i < caption.size(); ++i) {
            if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
            shown += caption[i];
        }
        return static_cast<float>(lead + forms::Text_Width_Px(shown, c.Font()) + 4) * px;
    };
    constexpr int circle = 17;  // the box or circle in front of a caption and its gap
    auto& swl = Ctl<forms::Label>(L"FLb_SrcWd");
    // The label, its box and the left edge of the search box take the same growth, so the gaps
    // between them stay as designed. A label that already fits is left alone.
    if (const float grow = std::ceil(need(swl, swl.Caption(), 0)) - swl.Width(); grow > 0) {
        swl.Width(swl.Width() + grow);
        Controls(L"FPc_SrcIx").Width(Controls(L"FPc_SrcIx").Width() + grow);
        Controls(L"FPc_SrcWd").Left(Controls(L"FPc_SrcWd").Left() + grow);
    }
    const wchar_t* const labels[] = {L"Label1", L"FLb_Scope", L"FLb_CCmp", L"FLb_Cond", L"FLb_DspFl"};
    const wchar_t* const boxes[][2] = {
        {L"FPc_SrcOp", L"FOp_SrcOp"}, {L"FPc_Scope", L"FOp_Scope"}, {L"FPc_CCmp", L"FOp_CCmp"}, {L"FPc_Cond", L"FOp_Cond"}};
    float label_w = 1500, option_w = 1530;
    for (const wchar_t* n : labels) {
        auto& l = Ctl<forms::Label>(n);
        label_w = std::max(label_w, std::ceil(need(l, l.Caption(), 0)));
    }
    for (const auto& b : boxes)
        for (int i = 0; Find_Control(b[1], i); ++i) {
            auto& o = Ctl<forms::OptionButton>(b[1], i);
            option_w = std::max(option_w, std::ceil(need(o, o.Caption(), circle)));
        }
    // With the design width of 1500 this is 1590, the place Design_Own gave the boxes.
    const float box_left = 60 + label_w + 30;
    float right = 0;
    for (const wchar_t* n : labels) Controls(n).Width(label_w);
    for (const auto& b : boxes) {
        int count = 0;
        for (; Find_Control(b[1], count); ++count) Controls(b[1], count).Move(30 + (option_w + 30) * count, 20, option_w);
        forms::Control& box = Controls(b[0]);
        // Room for three buttons is kept even in the groups of two, so all boxes end at the same
        // edge. Buttons of 1530 need 4710 and leave the width at 4740; buttons of 1600 make it
        // 4920.
        box.Move(box_left, box.Top(), std::max(4740.0f, 30 + (option_w + 30) * 3));
        right = std::max(right, box.Left() + box.Width());
    }
    float left = box_left + 30;
    for (const wchar_t* n : {L"FCk_MemDs", L"FCk_ComSc", L"FCk_ComOc", L"FCk_CnsDs"}) {
        auto& c = Ctl<forms::CheckBox>(n);
        c.Move(left, c.Top(), std::max(c.Width(), std::ceil(need(c, c.Caption(), circle))));
        left += c.Width() + 30;
    }
    right = std::max(right, left);
    // With the design widths the check boxes set right to 6810, and 6810 + 60 - 6900 is below 0,
    // so nothing moves. If right were 7000, the buttons would move by 160.
    const float shift = std::max(0.0f, right + 60 - Controls(L"FBt_Start").Left());
    // The command buttons' column as wide as its longest caption, the reverse button beside it.
    std::vector<forms::Control*> column;
    for (const wchar_t* n : {L"FBt_Start", L"FBt_Update", L"FBt_SLine", L"FBt_Redo", L"FBt_Replace"}) column.push_back(&Controls(n));
    const float grow = Mod_Entry::Fit_Column(*this, column);
    // Added only after Fit_Column, so that the small reverse button is not widened with the column
    // but still takes part in the shift below. It first moves by the column's growth alone, to
    // stay beside it.
    column.push_back(&Controls(L"FBt_RevRH"));
    Mod_Entry::Shift_Row(*this, {column.back()}, grow);
    if (shift > 0) Mod_Entry::Shift_Row(*this, column, shift);
}

// Goes through all slots up to Slt_Max and not just to Cnt, so a view is removed whatever Cnt says
// at that time. InUse decides, as it is true only for slots whose view was created.
void Frm_Search::Unload_Own() {
    for (long i = 1; i <= Slt_Max; ++i)
        if (Src_Slt_Inf[i].InUse) Clr_Res_Viw(i, 2);
}

long Frm_Search::Dsp_Src_Msg(const std::wstring& text, long icon, long buttons, long defaultButton) {
    // Raised before the box opens, so a key press that arrives while it is still open is covered
    // as well.
    Msg_Ent_Flg = true;
    const long ans = Mod_Service::Srv_Dsp_Msg(text, icon, buttons, defaultButton, this);
    // The high bit of the result is set while the key is held down at this moment. Enter still
    // pressed keeps the flag up; a box closed with the mouse clears it.
    Msg_Ent_Flg = (win32::GetAsyncKeyState(win32::VK_RETURN) & 0x8000) != 0;
    return ans;
}

void Frm_Search::FBt_Start_Click() try {
    Src_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_Start_Click");
}

// The slot number is the element index. The element must have been created by Clr_Res_Viw with
// mode 1, so callers that are not sure test with Find_Control first.
forms::ListBox& Frm_Search::FLs_Result(long slot) const { return Ctl<forms::ListBox>(L"FLs_Result", static_cast<int>(slot)); }
forms::RichTextBox& Frm_Search::FRt_Result(long slot) const {
    return Ctl<forms::RichTextBox>(L"FRt_Result", static_cast<int>(slot));
}

// The record is cleared whatever the mode. Mode 1 on a slot that already has its view, or mode 2
// on one without, does no more than mode 0, so repeated calls do no harm.
void Frm_Search::Clr_Res_Viw(long slot, long mode) try {
    Slt_Rec& s = Src_Slt_Inf[slot];
    // Kept over the reset because the view still exists: were it lost, Unload_Own would pass the
    // slot by and leave its controls loaded.
    const bool used = s.InUse;
    s = Slt_Rec{};
    s.InUse = used;
    const int i = static_cast<int>(slot);
    if (mode == 1 && !Find_Control(L"FRt_Result", i)) {
        auto& rt = static_cast<forms::RichTextBox&>(Load_Element(L"FRt_Result", i));
        auto& ls = static_cast<forms::ListBox&>(Load_Element(L"FLs_Result", i));
        ls.Sorted(true);  // the element keeps the designed list's order
        const auto& A = Mod_SysInf::SysInfA;
        // The view has to be shown explicitly, as the designed element is hidden; the list stays
        // hidden because it only holds and sorts the records.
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
    // Asked again because the branches above may have created or removed the view. After mode 2,
    // or for a slot never shown, there is nothing to empty.
    if (Find_Control(L"FRt_Result", i)) {
        FRt_Result(slot).Text(L"");
        FLs_Result(slot).Clear();
    }
    // Runs after every reset, since a view may have come or gone and the buttons depend on the
    // slot's state. A loop over the slots therefore lays the window out once per slot.
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Clr_Res_Viw");
}
