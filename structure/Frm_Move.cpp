// The change history window: its controls, the refresh that cleans the history and rebuilds the
// list, the row click that moves the code pane, the keys and mouse gestures of the list, the header
// sorts, the pop-up menu and the copy.
#include "structure/Frm_Move.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

// The columns of the list: header and width (a settings width for the first five).
struct Mov_Col {
    // The header text. A column given an empty text and width 0 in Load_Own shows nothing, but its
    // sub-item can still carry data for a row.
    const wchar_t* text;
    float width;
};

// Picks the slot of MMn_MovKey and MMn_MovTxt, so that the name search (mode "1") and the history
// each remember their own selected row.
size_t Mov_Mod() { return MMn_MovMod == L"1" ? 1 : 0; }

// Whether the procedure of a row or history entry ("module.member") is still there; a declared API,
// which the code module does not know as a procedure, is there while its module's declarations are.
bool Mov_Prc_Exs(const std::wstring& key, long mode) {
    // A key without a dot skips the record lookup and is checked as it stands.
    const size_t dot = key.find(L'.');
    // The lookup loads the record into the shared MRf_ fields, and the kind is read from there. A
    // caller that still needs the caret's module and member must save them before, or read them
    // again after.
    if (dot != std::wstring::npos && Mod_Ref::Set_Mem_Fld(key.substr(0, dot), key.substr(dot + 1)) &&
        Mod_Ref::MRf_MemKnd == L"4")
        return Mod_Sub::Chk_Prc_Exs(key.substr(0, dot) + L".%Declare", mode);
    return Mod_Sub::Chk_Prc_Exs(key, mode);
}

}  // namespace

namespace Frm_Move_Lst {

// Orders from 7 up are the orders below 7 with the module column's sort switched on. Column 4
// toggles that offset: 1 becomes 8, and 8 becomes 1 again. Column 1 first takes the offset away (8
// gives 1) and only on the next click turns the direction (1 gives 0, 0 gives 1). In a search an
// order below 7 stays as it is, and columns other than 1 and 4 change nothing.
int Nxt_Mov_Sq(int sort, long col, bool search) {
    if (col == 4) return sort < 7 ? sort + 7 : sort - 7;
    if (col != 1) return sort;
    if (sort >= 7) return sort - 7;
    if (search) return sort;
    return sort == 0 ? 1 : 0;
}

}  // namespace Frm_Move_Lst

// The base class gets the addresses of the four geometry settings, so these must outlive the
// window. The filter row gets three callbacks: rebuild the list, treat the box's text as changed,
// and clear. A handler registered with On is tied to its event only by the name string, so
// renaming a control means changing the string here too.
Frm_Move::Frm_Move()
    : Tol_Frm(Form_Name, {&SysInfA.MovTop, &SysInfA.MovLft, &SysInfA.MovWid, &SysInfA.MovHgt}),
      Flt(*this, Frm_Move_Lst::Mov_Prf,
          {[this] { Set_MovLs(); }, [this] { FTx_SelCh_Change(); }, [this] { FBt_ClrCh_Click(); }}) {
    Def(L"FBt_ClrCh_Click", &Frm_Move::FBt_ClrCh_Click);
    Def(L"Set_MovLs", &Frm_Move::Set_MovLs);
    Def(L"Rev_Control", &Frm_Move::Rev_Control);
    Def(L"Dsp_PUp_Mnu", &Frm_Move::Dsp_PUp_Mnu);
    On(L"Form_KeyUp", &Frm_Move::Form_KeyUp);
    On(L"FLv_Move_ItemClick", &Frm_Move::FLv_Move_ItemClick);
    On(L"FLv_Move_KeyUp", &Frm_Move::FLv_Move_KeyUp);
    On(L"FLv_Move_KeyPress", &Frm_Move::FLv_Move_KeyPress);
    On(L"FLv_Move_MouseDown", &Frm_Move::FLv_Move_MouseDown);
    On(L"FLv_Move_MouseUp", &Frm_Move::FLv_Move_MouseUp);
    On(L"FLv_Move_ColumnClick", &Frm_Move::FLv_Move_ColumnClick);
    On(L"FLv_Move_GotFocus", &Frm_Move::FLv_Move_GotFocus);
    On(L"FLv_Move_LostFocus", &Frm_Move::FLv_Move_LostFocus);
    On(L"FCk_ScApi_Click", &Frm_Move::FCk_ScApi_Click);
    On(L"FMn_CCopy_Click", &Frm_Move::FMn_CCopy_Click);
    On(L"FMn_MovHs_Click", &Frm_Move::FMn_MovHs_Click);
    On(L"FMn_AlgHs_Click", &Frm_Move::FMn_AlgHs_Click);
    On(L"FMn_ClrCh_Click", &Frm_Move::FMn_ClrCh_Click);
    On(L"FTx_SelCh_Change", &Frm_Move::FTx_SelCh_Change);
    On(L"FTx_SelCh_KeyPress", &Frm_Move::FTx_SelCh_KeyPress);
    On(L"FTx_SelCh_KeyUp", &Frm_Move::FTx_SelCh_KeyUp);
    On(L"FPc_DDLIx_MouseMove", &Frm_Move::FPc_DDlIx_MouseMove);
    On(L"FLv_DDLst_ItemClick", &Frm_Move::FLv_DDLst_ItemClick);
    On(L"FLv_DDLst_KeyUp", &Frm_Move::FLv_DDLst_KeyUp);
    On(L"FLv_DDLst_MouseUp", &Frm_Move::FLv_DDLst_MouseUp);
    On(L"FMn_LstDl_Click", &Frm_Move::FMn_LstDl_Click);
}

Frm_Move::~Frm_Move() = default;

Mod_FormS::Standard_Frame_Options Frm_Move::Frame_Options() const {
    Mod_FormS::Standard_Frame_Options o;
    o.Width = 6000;
    o.Base_Height = 4000;
    o.Status_Top = 5000;
    return o;
}

void Frm_Move::Design_Own() {
    BorderStyle(2);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    auto& cmd = Controls(Mod_FormS::Frm::FPc_CmdBt);
    // The pointer is kept because nearly every method below works on the list through it. The
    // handlers do not test it for null, so this must run before them.
    FLv_Move = &Add<forms::ListView>(L"FLv_Move", 0, 0, 6000, 4000, &base);
    Flt_Row::Flt_Box::Design(*this, cmd);
    auto& clr = Add<forms::CommandButton>(L"FBt_ClrCh", 3900, 30, 1700, 300, &cmd);
    clr.Caption(L"変更履歴を表示(&R)");
    clr.ToolTipText(L"選択を解除し変更履歴を表示します");
    Add<forms::CheckBox>(L"FCk_ScApi", 5700, 30, 1600, 300, &cmd).Caption(L"APIを含める(&A)");
    auto& pop = Add<forms::Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    // A negative index makes a single menu, any other an element of a menu array whose index
    // reaches the click handler. Each becomes a child of the hidden FMn_PopUp, which Dsp_PUp_Mnu
    // opens.
    const auto item = [&](const wchar_t* name, int index, const wchar_t* caption) {
        auto& m = index < 0 ? Add<forms::Menu>(name) : Add_Element<forms::Menu>(name, index);
        m.Caption(caption);
        m.Parent_Menu(&pop);
    };
    item(L"FMn_ClrCh", -1, L"変更履歴を表示");
    item(L"FMn_Sep01", -1, L"-");
    item(L"FMn_MovHs", -1, L"選択中の履歴を先頭に移動");
    // The position in this array is the menu's index. Dsp_PUp_Mnu decides visibility with an array
    // in the same order, so an entry added or moved here must be moved there as well.
    const wchar_t* const alg[] = {L"チェック行の履歴を先頭に移動", L"チェック行の履歴を削除", L"チェック行から下の履歴を削除",
                                  L"チェック行から上の履歴を削除", L"未チェック行の履歴を削除"};
    for (int i = 0; i < 5; ++i) item(L"FMn_AlgHs", i, alg[i]);
    item(L"FMn_Sep02", -1, L"-");
    item(L"FMn_CCopy", 0, L"クリップボードにコピー");
    item(L"FMn_CCopy", 1, L"Excelにエクスポート");
}

// Puts the settings into the controls. The columns are cleared and built again, so a repeated load
// does not double them, and the filter word is put back last, when the columns and the flags are
// ready.
void Frm_Move::Load_Own() {
    auto& s = SysInfA;
    forms::TextBox& box = Flt.Box();
    box.Text(L"");
    forms::ListView& lv = *FLv_Move;
    const std::wstring font = vb::Trim(s.FntNm1.Str());
    if (!font.empty()) lv.Font().Name = font;
    lv.Font().Charset = 128;
    if (s.FntSz1 > 0) lv.Font().Size = s.FntSz1;
    lv.ForeColor(forms::RGB(255, 0, 0));
    lv.BackColor(static_cast<forms::Color>(s.MovBC0));
    lv.SmallIcons(dynamic_cast<forms::ImageList*>(Find_Control(Mod_FormS::Frm::FIm_Menu1)));
    lv.View(forms::lvwReport);
    lv.Clear_Items();
    lv.ColumnHeaders().Clear();
    lv.GridLines(s.HGLin == 1);
    lv.AllowColumnReorder(false);
    const float dflt[5] = {2880, 400, 570, 1880, 7777};
    float w[5];
    // A stored width of 0 or less counts as not set. With 0 stored for the second column, w[1]
    // becomes 400.
    for (int i = 0; i < 5; ++i) w[i] = s.MovCW[static_cast<size_t>(i)] > 0 ? s.MovCW[static_cast<size_t>(i)] : dflt[i];
    // Sub-item n belongs to column n + 1: sub-item 3 is the module column, and sub-item 6 is the
    // first column of width 0, whose Tag gives Mov_Itm_Clk the remembered line. Inserting a column
    // shifts these numbers, the column numbers in Nxt_Mov_Sq and the five saved widths.
    const Mov_Col cols[] = {{L"プロシージャ名", w[0]}, {L"Ｓ", w[1]},      {L"参照", w[2]}, {L"モジュール名", w[3]},
                            {L"コメント", w[4]},       {L"更新日時", 2200}, {L"", 0},        {L"", 0}};
    for (const Mov_Col& c : cols) lv.Add_Column(0, {}, c.text, c.width);
    Flt.Load();
    // The button and the check box take what their captions need in the window's font.
    Mod_Entry::Fit_Row(*this, {&Controls(L"FBt_ClrCh")});
    Mod_Entry::Fit_Row(*this, {&Controls(L"FCk_ScApi")});
    lod_ = true;
    jmp_ = pop_skp_ = false;
    Flt.SelCh_Key = 0;
    box.Text(MMn_MovWrd);
}

void Frm_Move::Unload_Own() { Sav_Frm_Inf(); }

void Frm_Move::Layout_Own() {
    Rev_Control();
    Flt.Box().BackColor(Controls(L"FPc_SelCh").BackColor());
    Sav_Frm_Inf();
}

// The list fills the base box. The filter row is laid out first because it returns the x where the
// button may start, and the check box follows 90 after the button. Both are centred in the command
// bar: a bar of 360 and a button of 300 give a top of 30. A bar lower than the control gives 0,
// not a negative top.
void Frm_Move::Rev_Control() try {
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    FLv_Move->Move(0, 0, base.ScaleWidth(), base.ScaleHeight());
    auto& clr = Controls(L"FBt_ClrCh");
    auto& api = Controls(L"FCk_ScApi");
    const float x = Flt.Layout(60);
    const float h = Controls(Mod_FormS::Frm::FPc_CmdBt).Height();
    clr.Move(x, std::max(0.0f, (h - clr.Height()) / 2));
    api.Move(x + clr.Width() + 90, std::max(0.0f, (h - api.Height()) / 2));
    Refresh();
} catch (...) {
    Err_Pass(L"Frm_Move -> Rev_Control");
}

// The geometry only while the window is normal and taller than a bare title bar; the widths of
// columns 1 to 5 while the list has its columns.
void Frm_Move::Sav_Frm_Inf() try {
    auto& s = SysInfA;
    Mod_Form::Sav_Frm_Inf(*this, s.MovTop, s.MovLft, s.MovWid, s.MovHgt);
    const auto& cols = FLv_Move->ColumnHeaders();
    // Without this test a save made before Load_Own has built the columns would go on to the
    // widths with nothing to save.
    if (cols.Count() <= 1) return;
    for (long i = 1; i <= 5 && i <= cols.Count(); ++i) s.MovCW[static_cast<size_t>(i - 1)] = cols.Item(i).Width;
} catch (...) {
    Err_Pass(L"Frm_Move -> Sav_Frm_Inf");
}

// ---- Refresh and focus tick -------------------------------------------------------------------------

// The caret is read (a Declare statement at it made the member) before the timer pauses.
bool Frm_Move::Before_Pause(const vb::Variant&) {
    Read_Caret(Caret_Read::With_Declare);
    return true;
}

// Only the history mode brings the analysis up to date.
bool Frm_Move::Analysis_Due() const { return MMn_MovMod != L"1"; }

// The history cleaned of entries whose module or procedure vanished (the oldest first), then the list
// rebuilt when it is empty, the analysis read something or the history changed.
bool Frm_Move::Refresh_Own(const vb::Variant&) {
    const bool read = Analysis_Due() && Mod_Ref::MRf_AnlFlg;
    {
        // Mov_Prc_Exs loads the fields of each entry it looks up, so the caret's names are kept
        // here and put back after the loop. Without that the list would be built for the last
        // entry checked.
        const std::wstring mdl = Mod_Ref::MRf_MdlNam, mem = Mod_Ref::MRf_MemNam;
        // Counting down keeps the removal sound: taking out entry 3 of 4 moves only entry 4, which
        // is already done. Each entry runs in its own error scope, so a failing check leaves that
        // entry in place and the loop goes on.
        for (long i = Prc_His_Col.Count(); i >= 1; --i)
            vb::On_Error_Resume([&] {
                // The "module.member" key begins at the sixth character of a history entry.
                if (!Mov_Prc_Exs(vb::Mid(Prc_His_Col.Item(i), 6), 0)) Prc_His_Col.Remove(i);
            });
        vb::Err().Clear();
        Mod_Ref::MRf_MdlNam = mdl;
        Mod_Ref::MRf_MemNam = mem;
    }
    // Nothing to rebuild: the list keeps its rows, its selection and the focus. In a search `read`
    // is false, so only an empty list or a changed history leads past this point.
    if (FLv_Move->ListItems().Count() > 0 && !read && !MMn_HisChg) {
        lod_ = false;
        return true;
    }
    Set_MovLs();
    // An empty list hands the focus to the filter box, where a word can be typed. A refused focus
    // is no reason to fail the refresh, so its error is dropped.
    vb::On_Error_Resume([&] {
        if (FLv_Move->ListItems().Count() == 0) Flt.Box().SetFocus();
        else FLv_Move->SetFocus();
    });
    vb::Err().Clear();
    // Cleared only after the rebuild. If Set_MovLs throws, the flag stays set and the next refresh
    // tries again.
    MMn_HisChg = false;
    lod_ = false;
    return true;
}

void Frm_Move::Tick_Refused(long) { jmp_ = false; }

void Frm_Move::Position_Own() { Mod_Form::Set_Lst_Pos(*FLv_Move); }

// The parking box hands the focus to the list.
void Frm_Move::Focus_First(long) {
    if (forms::Control* c = ActiveControl(); c && c->Name() == L"FTx_FMove")
        vb::On_Error_Resume([&] { FLv_Move->SetFocus(); });
    vb::Err().Clear();
}

// Only while this window is the thread's active one; the tick right after a row click does not
// rebuild the list.
void Frm_Move::Tick_Refresh(long focus) {
    if (win32::GetActiveWindow() != reinterpret_cast<win32::HWND>(static_cast<intptr_t>(hWnd()))) return;
    // While MMn_UpdFlg is false each tick that gets here refreshes, even just after a row click.
    // Once it is set, only a tick with focus 1 does, and only while jmp_ is clear.
    if (!MMn_UpdFlg || (focus == 1 && !jmp_)) Get_Inform({});
}

void Frm_Move::Form_KeyUp(int& KeyCode, int Shift) try {
    // The comparison is exact, so Ctrl or Alt alone counts, but not both together or either with
    // Shift.
    const bool ca = Shift == forms::vbCtrlMask || Shift == forms::vbAltMask;
    if (ca && KeyCode == 'L') {
        forms::ListView& dd = Flt.DDL();
        if (dd.Visible()) return;
        dd.Tag(L"Key");
        Flt.Dsp_DDL_Viw();
    } else if (Shift == forms::vbCtrlMask && KeyCode == win32::VK_DELETE) {
        if (!Flt.Box().Text().empty()) FMn_ClrCh_Click();
    } else if (ca && KeyCode == 'C') {
        vb::On_Error_Resume([&] { Flt.Box().SetFocus(); });
        vb::Err().Clear();
    } else if (ca && KeyCode == 'R') {
        FBt_ClrCh_Click();
    }
} catch (...) {
    Err_End(L"Frm_Move -> Form_KeyUp");
}

void Frm_Move::FBt_ClrCh_Click() try {
    FMn_ClrCh_Click();
} catch (...) {
    Err_End(L"Frm_Move -> FBt_ClrCh_Click");
}

void Frm_Move::FCk_ScApi_Click() try {
    // The check box only concerns the name search, so a click in the history mode does not rebuild
    // the list.
    if (MMn_MovMod == L"1") Set_MovLs();
} catch (...) {
    Err_End(L"Frm_Move -> FCk_ScApi_Click");
}

// ---- The list's clicks and keys -------------------------------------------------------------------------

void Frm_Move::FLv_Move_ItemClick(forms::ListItem&) try {
    Mov_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_ItemClick");
}

// Moves the code pane to the selected row's procedure at its remembered line (a declared API to its
// Declare line); nothing while a modifier is held, after an arrow key, or when the last button
// pressed was not the left one.
void Frm_Move::Mov_Itm_Clk() {
    if (Mod_Sub::Chk_CSA_Key() != 0) return;
    forms::ListItem* sel = FLv_Move->SelectedItem();
    if (!sel) return;
    if (Mod_Hook::MPs_KeyCod == 40 || Mod_Hook::MPs_KeyCod == 38) return;
    if (Mod_Hook::MPs_BtnDwn == 2 || Mod_Hook::MPs_BtnDwn == 4) return;
    if (win32::GetKeyState(win32::VK_RBUTTON) < 0 || win32::GetKeyState(win32::VK_MBUTTON) < 0) return;
    const std::wstring key = sel->Key();
    // A row whose procedure has vanished ends here, before anything is remembered or moved.
    if (!Mov_Prc_Exs(key, 3)) return;
    const size_t mode = Mov_Mod();
    MMn_MovKey[mode] = sel->ListSubItems().Item(3).Tag;
    MMn_MovTxt[mode] = sel->Text;
    // The check above may have left the row's own names in the shared fields. The caret is
    // therefore read again, or the comparison below could find the row equal to itself and never
    // jump.
    Mod_Sub::Get_ACp_Inf();
    const std::wstring crt_mdl = Mod_Ref::MRf_MdlNam, crt_mem = Mod_Ref::MRf_MemNam;
    const size_t dot = key.find(L'.');
    // A key without a dot is all module name, with an empty member.
    std::wstring mdl = key.substr(0, dot), mem = dot == std::wstring::npos ? std::wstring() : key.substr(dot + 1);
    const std::wstring tag = sel->ListSubItems().Item(6).Tag;
    long line = vb::IsNumeric(tag) ? vb::CLng(tag) : 0;
    // The caret is already in this procedure, so its line is left alone. The row has still been
    // remembered for its mode above.
    if (mdl == crt_mdl && mem == crt_mem) return;
    // An API has no body to go to, so the target becomes the module's declarations, and the line
    // comes from the analysis record instead of the row's Tag.
    if (Mod_Ref::Set_Mem_Fld(mdl, mem) && Mod_Ref::MRf_MemKnd == L"4") {
        line = Mod_Ref::MRf_MemLin;
        mem = L"%Declare";
    }
    // Set_Prc_Pos is passed only the line and takes the target from these fields, which the
    // lookups above have overwritten.
    Mod_Ref::MRf_MdlNam = mdl;
    Mod_Ref::MRf_MemNam = mem;
    Mod_Sub::Set_Prc_Pos(line, L"");
    Mod_Form::Set_Acp_Inf(false);
    Mod_Form::Set_Lst_Pos(*FLv_Move);
    Mod_FormS::Set_Obj_Btn(true);
    Rev_Control();
    Mod_Form::Set_Src_Wrd(Flt.Box().Text(), 1, L"");
    // Set only after a completed move. It keeps Tick_Refresh from rebuilding the list under the
    // row just clicked, and Tick_Refused clears it.
    jmp_ = true;
}

void Frm_Move::FLv_Move_KeyUp(int& KeyCode, int Shift) try {
    if (!FLv_Move->SelectedItem()) return;
    if (Shift == forms::vbCtrlMask && KeyCode == 73) Mod_Form::Ins_Obj_Nam(*FLv_Move, true);
    else if (Shift == 0 && KeyCode == 13) Mov_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_KeyUp");
}

void Frm_Move::FLv_Move_KeyPress(int& KeyAscii) try {
    Flt.Lst_Key_Press(KeyAscii);
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_KeyPress");
}

void Frm_Move::FLv_Move_MouseDown(int Button, int Shift, float X, float Y) {
    // Selects the row under the pointer and moves at once. If the same click also raises
    // ItemClick, the second call normally ends at the test for the caret's own procedure.
    if (Button == forms::vbLeftButton && Shift == 0 && Mod_Form::Sel_Lst_Hit(*FLv_Move, X, Y)) Mov_Itm_Clk();
}

void Frm_Move::FLv_Move_MouseUp(int Button, int Shift, float, float) {
    if (Button == forms::vbRightButton) {
        MPs_LstRBt = false;
        // When the left button is released first with the right one still down, pop_skp_ is set
        // below, and the right button's release then drops this one menu. When the right one is
        // released first, Dsp_PUp_Mnu itself refuses because the left is down.
        if (!pop_skp_) Dsp_PUp_Mnu(FLv_Move);
        pop_skp_ = false;
    } else if (Button == forms::vbLeftButton && Shift == forms::vbCtrlMask) {
        Mod_Form::Ins_Obj_Nam(*FLv_Move, false);
    } else if (Button == forms::vbLeftButton && win32::GetKeyState(win32::VK_RBUTTON) < 0) {
        // Both buttons: the newest filter word starts a name search, or the search ends.
        pop_skp_ = true;
        if (MMn_MovMod != L"1") {
            auto& words = Src_Wrd_His[1];
            if (words.Count() > 0) Flt.Box().Text(words.Item(1));
        } else {
            FMn_ClrCh_Click();
        }
    }
}

void Frm_Move::FLv_Move_ColumnClick(forms::ColumnHeader& ColumnHeader) try {
    // The order is kept in the settings as a byte, so Nxt_Mov_Sq must not return a negative value;
    // it subtracts 7 only from 7 upwards.
    SysInfA.MovSq = static_cast<Mod_SysInf::Byte>(
        Frm_Move_Lst::Nxt_Mov_Sq(SysInfA.MovSq, ColumnHeader.Index(), MMn_MovMod == L"1"));
    Set_Mov_Seq();
    Mod_Form::Set_Lst_Pos(*FLv_Move);
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_ColumnClick");
}

void Frm_Move::FLv_Move_GotFocus() try {
    Mod_Form::Set_Lst_Pos(*FLv_Move);
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_GotFocus");
}

void Frm_Move::FLv_Move_LostFocus() try {
    Lst_Hlp::Cur_Grd cur;
    Mod_Form::Set_Lst_Pos(*FLv_Move);
} catch (...) {
    Err_End(L"Frm_Move -> FLv_Move_LostFocus");
}

// ---- Pop-up menu -------------------------------------------------------------------------------------

void Frm_Move::Dsp_PUp_Mnu(forms::ListView* list) try {
    // The argument only serves as a null test; the rows are read from FLv_Move in any case.
    if (!list || win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    forms::ListView& lv = *FLv_Move;
    long checked = 0, last = 0;
    for (long r = 1; r <= lv.ListItems().Count(); ++r)
        if (lv.ListItems().Item(r).Checked()) ++checked, last = r;
    // With rows 1 and 2 checked, both numbers are 2 and the checked rows are already on top. With
    // rows 1 and 3 checked, 2 < 3 shows that moving them up would change the order.
    const bool gap = checked < last;  // an unchecked row lies above the last checked row
    const bool cb = lv.Checkboxes(), rows = lv.ListItems().Count() > 0, search = MMn_MovMod == L"1";
    const auto show = [&](const wchar_t* name, bool v) { Ctl<forms::Menu>(name).Visible(v); };
    show(L"FMn_ClrCh", search);
    show(L"FMn_Sep01", search);
    show(L"FMn_MovHs", cb && checked == 0);
    // In the order of the FMn_AlgHs captions. "Above" and "below" need one row to measure from,
    // hence exactly one check; deleting the unchecked rows needs at least one row of each sort.
    // With only row 3 of 5 checked, all five items show.
    const bool alg[] = {cb && gap, cb && checked > 0, cb && checked == 1, cb && checked == 1,
                        cb && checked > 0 && checked < lv.ListItems().Count()};
    for (int i = 0; i < 5; ++i) Ctl<forms::Menu>(L"FMn_AlgHs", i).Visible(alg[i]);
    show(L"FMn_Sep02", cb);
    Ctl<forms::Menu>(L"FMn_CCopy", 0).Visible(rows);
    Ctl<forms::Menu>(L"FMn_CCopy", 1).Visible(rows && SysInfA.SepCh == 0);
    // Opened last, since the menu must appear with the visibility set above.
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_PopUp"));
} catch (...) {
    Err_End(L"Frm_Move -> Dsp_PUp_Mnu");
}

void Frm_Move::FMn_CCopy_Click(int Index) try {
    // The guard lasts for the whole copy. If the copy throws, it is released before the handler
    // below runs Err_End.
    const Mod_Main::Fcs_Tmr_Grd tmr;
    Mod_FormS::Cpy_Lst_Inf(*FLv_Move, L"変更・選択されたプロシージャの情報", Index == 1);
} catch (...) {
    Err_End(L"Frm_Move -> FMn_CCopy_Click");
}
