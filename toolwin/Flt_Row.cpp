// The filter row shared by the list windows: the filter box's keys, its change, and the drop-down
// list of the words used before.
#include "toolwin/Flt_Row.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Flt_Row {

bool Chk_Flt_Wrd(const std::wstring& target, const std::wstring& word) {
    if (word.empty()) return true;
    // Without a "*" the word is a plain substring test, so "?", "#" and "[" stand for themselves
    // here. They act as Like signs only once a "*" is present: "GET*" matches "GetName" but not
    // "MyGetName", while plain "get" finds both.
    if (word.find(L'*') == std::wstring::npos) return vb::InStr(target, word, vb::vbTextCompare) > 0;
    bool hit = false;
    if (vb::On_Error_Resume([&] { hit = vb::Like(vb::UCase(target), vb::UCase(word)); }) != 0) {
        // A pattern Like refuses (an unclosed "[") matches nothing; it is typed, not an error.
        vb::Err().Clear();
        hit = false;
    }
    return hit;
}

// With a minimum of 3, n = 2 after a letter gives Empty, n = 3 after a letter Rebuild, n = 3 after
// a separator Keep, and n = 2 after Enter Rebuild. An empty filter (n = 0) gives Empty even on
// Enter, because that test comes first.
Flt_Act Flt_Rbd(const Flt_Prf& p, long n, long key) {
    const long min = Mod_SysInf::SysInfA.*p.Min;
    if (n == 0 || (n < min && key != 13)) return Flt_Act::Empty;
    // Only codes 1 to 65535 are looked up in Sep. Any other key, including the 0 left by a refused
    // one, counts as no separator, so a long enough word still rebuilds.
    const bool sep = key > 0 && key < 0x10000 && std::wstring_view(p.Sep).find(static_cast<wchar_t>(key)) != std::wstring_view::npos;
    if ((n >= min && !sep) || key == 13) return Flt_Act::Rebuild;
    return Flt_Act::Keep;
}

// The form and the profile are held by reference, so both must outlive this object; the steps are
// moved in and owned here.
Flt_Box::Flt_Box(forms::Form& f, const Flt_Prf& p, Steps s) : f_(f), p_(p), s_(std::move(s)) {}

// Both accessors look the control up by name on each call, so Design must have created the
// controls before any other method runs.
forms::TextBox& Flt_Box::Box() const { return f_.Ctl<forms::TextBox>(L"FTx_SelCh"); }
forms::ListView& Flt_Box::DDL() const { return f_.Ctl<forms::ListView>(L"FLv_DDLst"); }

void Flt_Box::Design(forms::Form& f, forms::Control& strip) {
    auto& lb = f.Add<forms::Label>(L"FLb_SelCh", 60, 60, 1300, 240, &strip);
    lb.Caption(L"選択文字列(&C)");
    lb.ToolTipText(L"プロシージャ名を検索する文字列を指定します");
    f.Add<forms::PictureBox>(L"FPc_SelIx", 1380, 30, 60, 300, &strip);
    auto& frame = f.Add<forms::PictureBox>(L"FPc_SelCh", 1470, 30, 2000, 300, &strip);
    auto& box = f.Add<forms::TextBox>(L"FTx_SelCh", 45, 15, 1900, 270, &frame);
    box.ToolTipText(L"選択文字列入力用");
    f.Add<forms::PictureBox>(L"FPc_DDLIx", 3500, 30, 300, 300, &strip);
    // Added without the strip as its container, so the list can drop below the strip and uses the
    // form's own coordinates. It stays hidden until Dsp_DDL_Viw places it.
    f.Add<forms::ListView>(L"FLv_DDLst", 0, 0, 2000, 1500).Visible(false);
    Mod_Form::Dsg_His_Mnu(f);
}

void Flt_Box::Load() {
    forms::ListView& dd = DDL();
    const std::wstring font = vb::Trim(Mod_SysInf::SysInfA.FntNm1.Str());
    if (!font.empty()) dd.Font().Name = font;
    dd.Font().Charset = 128;
    if (Mod_SysInf::SysInfA.FntSz1 > 0) dd.Font().Size = Mod_SysInf::SysInfA.FntSz1;
    dd.Font().Bold = true;
    dd.ForeColor(static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrLst));
    dd.View(forms::lvwReport);
    // Items and columns are cleared before the single column is added, so a second Load does not
    // leave two columns. The width of 1000 is provisional: Dsp_DDL_Viw sets it each time it shows
    // the list.
    dd.Clear_Items();
    dd.ColumnHeaders().Clear();
    dd.AllowColumnReorder(false);
    dd.HideColumnHeaders(true);
    dd.Add_Column(0, {}, L"", 1000);
    Box().ForeColor(static_cast<forms::Color>(Mod_SysInf::SysInfA.SrcClr));
}

// Only positions change; sizes stay as they are. With the design widths and left = 60, the four
// controls start at 60, 1390, 1480 and 3510, and the result is 3840, which includes the gap of 30
// after the last one. The text box moves along inside FPc_SelCh.
float Flt_Box::Layout(float left) {
    forms::Control* strip = f_.Controls(L"FLb_SelCh").Container();
    const float h = strip ? strip->Height() : 0;
    float x = left;
    for (const wchar_t* n : {L"FLb_SelCh", L"FPc_SelIx", L"FPc_SelCh", L"FPc_DDLIx"}) {
        auto& c = f_.Controls(n);
        // Centres the control vertically: 240 high in a strip of 360 gives a top of 60. A control
        // taller than the strip, or a missing strip, gives 0 instead of a negative top.
        c.Move(x, std::max(0.0f, (h - c.Height()) / 2));
        x += c.Width() + 30;
    }
    return x;
}

// ---- The change --------------------------------------------------------------------------------------

void Flt_Box::Chg_Txt() {
    forms::TextBox& box = Box();
    std::wstring text = box.Text();
    const size_t at = text.find(L"//");
    if (at != std::wstring::npos) {
        // Scoped to this block, so it spans the text and caret changes but has ended before the
        // switch below runs.
        const Mod_Main::Evt_Grd evt;
        Mod_Sub::Get_ACp_Inf();
        const std::wstring mdl = Mod_Ref::MRf_MdlNam;
        box.Text(vb::Replace(text, L"//", L"/*" + mdl + L" "));
        box.SelStart(static_cast<long>(at + mdl.size() + 3));
        box.SelLength(0);
        // Makes the expansion count as Enter, so the list is rebuilt at once even if the words are
        // below the minimum.
        SelCh_Key = 13;
    }
    // The length is taken from the box, not from the local text, which is out of date after an
    // expansion.
    switch (Flt_Rbd(p_, Mod_Sub::Chk_Src_Len(box), SelCh_Key)) {
        case Flt_Act::Empty: {
            auto& lv = f_.Ctl<forms::ListView>(p_.Main);
            lv.Clear_Items();
            lv.Checkboxes(false);
            lv.BackColor(static_cast<forms::Color>(Mod_SysInf::SysInfA.*p_.Flt_BC));
            f_.Controls(L"FBt_ClrCh").Enabled(true);
            Mod_Entry::Set_Cmd_Img(&f_);
            break;
        }
        case Flt_Act::Rebuild: s_.Rebuild(); break;
        case Flt_Act::Keep: break;
    }
}

// ---- Keys ----------------------------------------------------------------------------------------------

void Flt_Box::Key_Press(int& KeyAscii) try {  // place: FTx_SelCh_KeyPress
    if (KeyAscii == 13) {
        // Enter does not alter the text, so the change handler is called by hand. The key must be
        // stored first, since Chg_Txt reads it to decide on the rebuild.
        SelCh_Key = 13;
        KeyAscii = 0;
        s_.Change();
        return;
    }
    SelCh_Key = Mod_Sub::Chk_Src_Chr(KeyAscii, Box());
    if (!p_.Colon && SelCh_Key == L':') SelCh_Key = 0;
    KeyAscii = static_cast<int>(SelCh_Key);
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FTx_SelCh_KeyPress");
}

void Flt_Box::Lst_Key_Press(int& KeyAscii) {
    const long mask = Mod_Sub::Chk_CSA_Key();
    // For other masks the method returns with KeyAscii untouched, so the key is left to the list.
    // Past this point KeyAscii is zeroed, even for Esc, Enter and Backspace, which add nothing to
    // the box.
    if (mask != 0 && mask != 2) return;
    const int ch = KeyAscii;
    KeyAscii = 0;
    if (ch == 27 || ch == 13 || ch == 8) return;
    std::wstring text(1, static_cast<wchar_t>(ch));
    if (text == L"。") text = L".";
    text = vb::Trim(text);
    forms::TextBox& box = Box();
    vb::On_Error_Resume([&] { box.SetFocus(); });
    vb::Err().Clear();
    // With "abc" in the box, typing x and then y in the list gives "x" and then "xy", provided
    // MMn_TxtKey was false at the start. A blank is trimmed to nothing, so as the first key it
    // empties the box.
    box.Text(Mod_Main::MMn_TxtKey ? box.Text() + text : text);
    box.SelStart(vb::Len(box.Text()));
    box.SelLength(0);
    Mod_Main::MMn_TxtKey = true;
}

void Flt_Box::Key_Up(int KeyCode, int Shift) try {  // place: FTx_SelCh_KeyUp
    if (KeyCode == 40 && (Shift == 0 || p_.Down_Any)) {
        // Down is turned into a Tab press, which moves the focus on; the release must follow, or
        // Tab would stay pressed.
        win32::keybd_event(win32::VK_TAB, 0, 0, 0);
        win32::keybd_event(win32::VK_TAB, 0, win32::KEYEVENTF_KEYUP, 0);
    } else if (KeyCode == 65 && Shift == forms::vbCtrlMask) {
        forms::TextBox& box = Box();
        box.SelStart(0);
        box.SelLength(vb::Len(box.Text()));
    }
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FTx_SelCh_KeyUp");
}

// ---- The drop-down list ---------------------------------------------------------------------------------

void Flt_Box::Dsp_DDL_Viw() try {
    forms::ListView& dd = DDL();
    if (dd.Visible()) return;
    dd.Clear_Items();
    // The current text is recorded before the history is read, so it can appear in the list about
    // to be shown.
    Mod_Form::Set_Src_Wrd(Box().Text(), p_.His, L"");
    // Each word is shown with a leading blank, which DDL_Click and Lst_Dl strip with Mid(..., 2);
    // change all three together. A word that cannot be added is skipped and the rest still go in.
    for (const std::wstring& w : Mod_Main::Src_Wrd_His[static_cast<size_t>(p_.His)])
        vb::On_Error_Resume([&] { dd.Add_Item(0, w, L" " + w); });
    vb::Err().Clear();
    const long rows = dd.ListItems().Count();
    if (rows == 0) return;
    auto& cmd = f_.Controls(Mod_FormS::Frm::FPc_CmdBt);
    auto& ix = f_.Controls(L"FPc_DDLIx");
    const float inner = f_.ScaleWidth();
    const float width = std::max(2000.0f, std::min(inner, 3777.0f));
    float left = cmd.Left() + ix.Left();
    // The width lies between 2000 and 3777. In a form 6000 wide with the button at 3500, 3500 +
    // 3777 passes the edge, so the list moves left to 2223.
    if (left + width >= inner) left = inner - width;
    const float top = cmd.Top() + ix.Top() + ix.Height();
    const float row = static_cast<float>(dd.Row_Height_Px()) * Mod_Main::MMn_TPPY;
    // One row more than the words need, but no higher than FPc_Base.
    const float height = std::min(static_cast<float>(rows + 1) * row, f_.Controls(Mod_FormS::Frm::FPc_Base).Height());
    dd.ColumnHeaders().Item(1).Width = width - 300;
    Mod_Form::Shw_His_Lst(dd, left, top, width, height);
} catch (...) {
    Mod_Main::Err_Pass(std::wstring(p_.Form) + L" -> Dsp_DDL_Viw");
}

void Flt_Box::DDL_Ix_Move() try {  // place: FPc_DDlIx_MouseMove
    forms::ListView& dd = DDL();
    // Mouse moves arrive repeatedly; once the list is open they must neither refill nor retag it.
    if (dd.Visible()) return;
    dd.Tag(L"Mouse");
    Dsp_DDL_Viw();
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FPc_DDlIx_MouseMove");
}

void Flt_Box::DDL_Click() try {  // place: FLv_DDLst_ItemClick
    if (Mod_Main::MPs_LstRBt) return;
    forms::ListView& dd = DDL();
    forms::ListItem* it = dd.SelectedItem();
    if (!it) return;
    forms::TextBox& box = Box();
    box.Text(vb::Mid(it->Text, 2));
    box.SelStart(vb::Len(box.Text()));
    // The list stays open after a pick; in this class DDL_Key_Up and Lst_Dl hide it.
    dd.ZOrder(0);
    vb::On_Error_Resume([&] { it->Selected(false); });
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FLv_DDLst_ItemClick");
}

void Flt_Box::DDL_Key_Up(int KeyCode, int Shift) try {  // place: FLv_DDLst_KeyUp
    forms::ListView& dd = DDL();
    if (!dd.SelectedItem() || KeyCode != 13 || (Shift != 0 && !p_.Enter_Any)) return;
    dd.Visible(false);
    auto& main = f_.Ctl<forms::ListView>(p_.Main);
    vb::On_Error_Resume([&] {
        // The focus goes to the main list only if it has rows; otherwise it returns to the box so
        // the filter can be changed.
        if (main.ListItems().Count() > 0) main.SetFocus();
        else Box().SetFocus();
    });
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FLv_DDLst_KeyUp");
}

void Flt_Box::DDL_Mouse_Up(int Button) try {  // place: FLv_DDLst_MouseUp
    if (Button == forms::vbRightButton) Mod_Form::Pop_His_Mnu(f_, DDL());
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FLv_DDLst_MouseUp");
}

// The chosen word and every older one leave the history; nothing goes when the word is no longer in
// it (the list is not refilled while it is shown).
void Flt_Box::Lst_Dl() try {  // place: FMn_LstDl_Click
    forms::ListView& dd = DDL();
    forms::ListItem* it = dd.SelectedItem();
    if (!it) return;
    const std::wstring word = vb::Mid(it->Text, 2);
    dd.Visible(false);
    // With c, b, a in the history, newest first, deleting b leaves only c. The clear step below
    // runs even when the word was not found.
    Mod_Form::Del_Src_Wrd(p_.His, word);
    s_.Clear();
} catch (...) {
    Mod_Main::Err_End(std::wstring(p_.Form) + L" -> FMn_LstDl_Click");
}

}  // namespace Flt_Row
