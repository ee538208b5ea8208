// The result view: a click on a row moves the code pane to the hit behind it, typing goes into the
// search box, the return to the position the search ran from, and the view-size switch.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Entry.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Fcs.h"

using namespace Srch;

namespace {

// The high bit means the button is down now; the mask drops the low bit, which can report an
// earlier press.
bool Nav_Btn_Dwn(int vk) { return (win32::GetAsyncKeyState(vk) & 0x8000) != 0; }

void Nav_Pointers(forms::RichTextBox& view) {
    forms::Screen::MousePointer(0);
    view.MousePointer(1);
}

}  // namespace

// Turns the caret's position into a row, and the row into a tab-separated list record whose last
// character is its type. Text row n belongs to list item n + 1, so item 0 has no row. P and R rows
// can move the code pane, L rows do nothing.
void Frm_Search::FRt_Result_Click(int Index) try {
    if (Mod_Main::MMn_BsyFlg || Mod_Main::MMn_MsgFlg) return;
    // Lst_Btn is the button FRt_Result_MouseUp stored last. Anything but a plain left click is
    // dropped.
    if (Lst_Btn != 1 || Nav_Btn_Dwn(win32::VK_RBUTTON) || Nav_Btn_Dwn(win32::VK_MBUTTON)) {
        Lst_Btn = 0;
        return;
    }
    forms::RichTextBox& view = FRt_Result(Index);
    // A held modifier key or marked text means the user is selecting, so the code pane stays where
    // it is.
    if (Mod_Sub::Chk_CSA_Key() > 0 || view.SelLength() > 0) return;
    const forms::ListBox& list = FLs_Result(Index);
    const long pos = view.SelStart();
    const std::wstring text = view.Text();
    // The row of the caret: the line breaks before it (a caret at a row's end stays in that row).
    long row = 0;
    // In "ab\r\ncd" the break is at 2: caret 2 is still row 0, caret 4 is row 1.
    for (size_t q = text.find(L"\r\n"); q != std::wstring::npos && static_cast<long>(q) < pos; q = text.find(L"\r\n", q + 2))
        ++row;
    if (row >= list.ListCount()) {
        Nav_Pointers(view);
        return;
    }
    // Past the last item the record is empty.
    const std::vector<std::wstring> rec =
        row + 1 < list.ListCount() ? vb::Split(list.List(row + 1), L"\t") : std::vector<std::wstring>{L""};
    const wchar_t type = rec.back().empty() ? L' ' : rec.back().back();
    if (type == L'L') {
        Nav_Pointers(view);
        return;
    }
    const Mod_Main::Fcs_Tmr_Grd tmr;
    // Searching back from pos - 1 finds the break before the caret's row. In "ab\r\ncd" caret 5
    // finds the break at 2, so the row starts at 4. The test for pos <= 0 keeps the subtraction
    // from wrapping to a huge index.
    const size_t brk = pos <= 0 ? std::wstring::npos : text.rfind(L"\r\n", static_cast<size_t>(pos - 1));
    const long start = brk == std::wstring::npos ? 0 : static_cast<long>(brk) + 2;
    // A short record gives an empty name. The conditional yields a temporary, which the reference
    // keeps alive to the end of the function.
    const std::wstring& mdl = rec.size() > 1 ? rec[1] : std::wstring();
    const std::wstring& mem = rec.size() > 3 ? rec[3] : std::wstring();
    // The procedure may have gone since the search. If it isn't found, the code pane is not moved,
    // but the view's caret still goes to the row's start.
    if ((type == L'P' || type == L'R') && Mod_Sub::Chk_Prc_Exs(mdl + L"." + mem, 1)) {
        Mod_Ref::Set_Mem_Fld(mdl, mem);
        // A P row is reached by its procedure's name, an R row by the number in its seventh field,
        // or 0 if that field is absent.
        if (type == L'P')
            Mod_Sub::Set_Prc_Pos(0, mem);
        else
            Mod_Sub::Set_Prc_Pos(rec.size() > 6 ? vb::CLng(rec[6]) : 0, L"");
    }
    view.SelStart(start);
    view.SelLength(type == L'R' ? 1 : 0);
    view.Visible(true);
    Mod_FormS::Set_Obj_Btn(true);
    Nav_Pointers(view);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FRt_Result_Click");
}

void Frm_Search::FRt_Result_MouseUp(int, int Button, int, float, float) try {
    Lst_Btn = Button;
    if (Button != 2) return;
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    // The index is tested first because ItemData needs a selected entry. Entry 77, for which
    // FCx_Object_Click disables the options and buttons, gets no menu.
    if (kinds.ListIndex() >= 0 && kinds.ItemData(kinds.ListIndex()) != 77) Dsp_PUp_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FRt_Result_MouseUp");
}

void Frm_Search::FRt_Result_KeyDown(int Index, int& KeyCode, int) try {
    // 93 is the keyboard's menu key.
    if (KeyCode == 93 && !FRt_Result(Index).Text().empty()) Dsp_PUp_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FRt_Result_KeyDown");
}

void Frm_Search::FRt_Result_KeyUp(int Index, int& KeyCode, int) try {
    // Enter acts as a click on the caret's row.
    if (KeyCode != 13) return;
    FRt_Result_Click(Index);
    Lst_Btn = 1;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FRt_Result_KeyUp");
}

// Typing in a view goes into the search box: the first character replaces its text, the following
// ones are appended while the box has not taken the focus itself since.
void Frm_Search::FRt_Result_KeyPress(int, int& KeyAscii) try {
    const long keys = Mod_Sub::Chk_CSA_Key();
    if (keys != 0 && keys != 2) return;
    // Escape, Enter and Backspace are swallowed; the control codes let out by the next test stay
    // with the view.
    if (KeyAscii == 27 || KeyAscii == 13 || KeyAscii == 8) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii >= 0 && KeyAscii <= 20) return;
    std::wstring ch(1, static_cast<wchar_t>(KeyAscii));
    // Clearing the code keeps the view from handling a character that goes to the search box.
    KeyAscii = 0;
    if (ch == L"。") ch = L".";
    // A blank becomes empty text: as the first key it clears the box, later it adds nothing.
    ch = vb::Trim(ch);
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    vb::On_Error_Resume([&] { box.SetFocus(); });
    // With the flag off, typing "a" then "b" over "old" gives "a", then "ab". A failed SetFocus
    // does not stop the text from being written.
    box.Text(Mod_Main::MMn_TxtKey ? box.Text() + ch : ch);
    box.SelStart(static_cast<long>(box.Text().size()));
    box.SelLength(0);
    Mod_Main::MMn_TxtKey = true;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FRt_Result_KeyPress");
}

void Frm_Search::FBt_SLine_Click() try {
    Mod_Sub::Bak_SLine(Src_Slt_Inf.Current().RetPos);
    FPc_Base_Resize();
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_SLine_Click");
}

void Frm_Search::FBt_Update_Click() try {
    // The return comes first, so that the repeated search starts from the position the last one
    // ran from.
    FBt_SLine_Click();
    Src_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_Update_Click");
}

void Frm_Search::FBt_RevRH_Click() try {
    auto& A = Mod_SysInf::SysInfA;
    A.SrcRH = A.SrcRH == 0 ? 1 : 0;
    auto& rh = Ctl<forms::CommandButton>(L"FBt_RevRH");
    rh.Caption(A.SrcRH == 0 ? L"▼" : L"▲");
    rh.ToolTipText(std::wstring(L"リストサイズ調整を") + (A.SrcRH == 0 ? L"無効" : L"有効") + L"にします");
    lst_md_ = A.SrcRH;
    long one = 1;
    Mod_Hook::Ctl_RVw_Rsz(one);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_RevRH_Click");
}
