// Search-word histories and the result-view lists.
#include "toolwin/Mod_Form_His.h"

#include <cmath>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Form {

// Keeps the search-word histories, puts the result-view slots in order, and places the drop-down
// lists, menus and button that show them. A history is ordered newest first, so cutting from an
// entry to the end drops it and everything older. For the result views, the rows' tags lead
// through the view order to slots; a callback clears the chosen slots, and the order is then
// packed so that slots still in use come first. The display helpers work in the form's units and
// convert from pixels where they ask Windows for positions.
void Del_Src_Wrd(long index, const std::wstring& entry) {
    auto& h = Mod_Main::Src_Wrd_His[static_cast<size_t>(index)];
    long at = 0;
    for (long n = 1; n <= h.Count() && at == 0; ++n)
        if (h.Item(n) == entry) at = n;
    // Cut from the end, so the position found stays valid: with 5 entries and a match at 3,
    // entries 5, 4 and 3 go and 1 and 2 stay.
    if (at > 0)
        while (h.Count() >= at) h.Remove(h.Count());
}

void Set_Src_Wrd(const std::wstring& entry, long index, const std::wstring& key) try {
    if (vb::Trim(entry).empty()) return;
    if (index < 0 || index > 2) vb::Raise(vb::vbErrSubscript);
    auto& his = Mod_Main::Src_Wrd_His[static_cast<size_t>(index)];
    // The key is never empty here, because a blank entry has already returned; k.back() below
    // relies on that.
    const std::wstring& k = key.empty() ? entry : key;
    // Runs backwards so that a removal does not shift the entries still to be looked at.
    for (long i = his.Count(); i >= 1; --i) {
        const std::wstring& e = his.Item(i);
        if (vb::Trim(e).empty() || e.compare(0, k.size(), k) != 0) continue;
        // Only the same entry, or one whose fields continue after the key, is replaced: "abc" keeps "abcd".
        if (e.size() == k.size() || k.back() == L'\t' || e[k.size()] == L'\t') his.Remove(i);
    }
    // Inserting before position 1 needs an entry at that position, so an empty history takes a
    // plain add.
    if (his.Count() == 0)
        his.Add(entry);
    else
        his.Add_Before(entry, {}, 1L);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Src_Wrd");
}

void Alg_Hst_Vew(long mode, forms::ListView& list, vb::Collection<long>& order, std::vector<std::wstring>& times,
                 const std::function<void(long)>& clear_view) try {
    list.Visible(false);
    for (long r = 1; r <= list.ListItems().Count(); ++r) {
        const forms::ListItem& row = list.ListItems().Item(r);
        // The tag is a position in the order, not a slot. The order must therefore stay as it is
        // until every row has been handled.
        const long slot = order.Item(vb::CLng(row.Tag));
        const bool chosen = mode == 2 || (mode == 0 && row.Checked()) || (mode == 1 && !row.Checked());
        if (chosen) clear_view(slot);
    }
    // Packing waits until here because it moves positions and would make the tags of later rows
    // point to other slots.
    Alg_Hst_Idx(order, times);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Alg_Hst_Vew");
}

// Stable packing: j is the next front position and i the one being read. With order 2, 0, 1 and
// times[2] empty, slot 0 moves to position 1 and slot 1 to position 2, giving 0, 1, 2.
void Alg_Hst_Idx(vb::Collection<long>& order, const std::vector<std::wstring>& times) try {
    long j = 1;
    for (long i = 1; i <= order.Count(); ++i) {
        const long slot = order.Item(i);
        if (slot < 0 || static_cast<size_t>(slot) >= times.size()) vb::Raise(vb::vbErrSubscript);
        if (times[static_cast<size_t>(slot)].empty()) continue;
        if (j != i) {
            // Here j is below i, so position j still exists after the removal, and the entries
            // behind i keep their places once the slot is put back.
            order.Remove(i);
            order.Add_Before(slot, {}, j);
        }
        ++j;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Alg_Hst_Idx");
}

void Dsg_His_Mnu(forms::Form& form) {
    auto& pop = form.Add<forms::Menu>(L"FMn_PopLD");
    pop.Caption(L"リスト削除");
    pop.Visible(false);
    auto& dl = form.Add<forms::Menu>(L"FMn_LstDl");
    dl.Caption(L"指定行以降のリストを削除");
    dl.Parent_Menu(&pop);
}

void Pop_His_Mnu(forms::Form& form, const forms::ListView& list) try {
    // The menu's item acts on the selected row, so without one no menu appears.
    if (!list.SelectedItem()) return;
    Mod_Form::Pop_Frm_Mnu(form, form.Ctl<forms::Menu>(L"FMn_PopLD"));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Pop_His_Mnu");
}

void Shw_His_Lst(forms::ListView& list, float left, float top, float width, float height) try {
    list.Move(left, top, width, height);
    list.Visible(true);
    list.ZOrder(0);
    vb::On_Error_Resume([&] {
        // Selecting the first row and then unselecting it leaves no row selected; an empty list
        // has no row 1, and the error is ignored.
        list.ListItems().Item(1).Selected(true);
        list.ListItems().Item(1).Selected(false);
        list.SetFocus();
    });
    // Clears what the ignored steps may have left in the error object, so later code does not take
    // it for its own.
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Shw_His_Lst");
}

void Shw_Viw_Lst(forms::ListView& list, const forms::Control& base, const forms::Control& strip, float width) try {
    // With an area of 5000 and a strip of 1500 there is room for 3500: a width of 4200 becomes
    // 3500, one of 3000 stays.
    const float w = std::min(width, std::max(1000.0f, base.Width() - strip.Width()));
    const long rows = std::min<long>(list.ListItems().Count(), 10);
    // The extra row is the header: 25 entries are limited to 10 and give a height of 11 rows.
    const float h = static_cast<float>(rows + 1) * static_cast<float>(list.Row_Height_Px()) * Mod_Main::MMn_TPPY;
    win32::POINT p{};
    win32::GetCursorPos(&p);
    win32::RECT r{};
    win32::GetWindowRect(base.hWnd(), &r);
    // The pointer's distance from the area's left edge is in screen pixels and is scaled to the
    // form's units before the offsets are applied.
    float l = Mod_Main::MMn_TPPX * static_cast<float>(p.x - r.left) + base.Left() - strip.Width();
    // The right limit is applied before the left one, so the left edge wins when both cannot be
    // met.
    if (l + w > base.Width()) l = base.Width() - w;
    if (l < base.Left()) l = base.Left();
    list.Move(l, strip.Top() - h, w, h);
    list.Visible(true);
    list.ZOrder(0);
    vb::On_Error_Resume([&] {
        if (forms::ListItem* sel = list.SelectedItem()) sel->Selected(false);
        list.SetFocus();
    });
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Shw_Viw_Lst");
}

void Drw_DDL_Btn(forms::PictureBox& button) try {
    button.BorderStyle(0);
    button.AutoRedraw(true);
    button.BackColor(forms::vbButtonFace);
    button.Cls();
    // Rows of 7, 5, 3 and 1 pixels, centred.
    const float px = Mod_Main::MMn_TPPX, py = Mod_Main::MMn_TPPY;
    // Rounded down to whole pixels so that the four rows stay even: a height of 20 pixels puts the
    // first row at 8, a width of 17 puts the middle at 8.
    const float cx = std::floor(button.ScaleWidth() / 2 / px) * px, top = std::floor(button.ScaleHeight() / 2 / py - 2) * py;
    for (int i = 0; i < 4; ++i)
        button.Line(cx - static_cast<float>(3 - i) * px, top + static_cast<float>(i) * py, cx + static_cast<float>(3 - i) * px,
                    top + static_cast<float>(i) * py, forms::vbButtonText);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Drw_DDL_Btn");
}

void Set_Viw_Rct(forms::RichTextBox& view, const forms::Control& strip) try {
    if (!strip.Visible()) {
        // A null rectangle makes the control go back to its default formatting area.
        win32::SendMessageW(view.hWnd(), win32::EM_SETRECT, 0, 0);
        return;
    }
    // In the box's client pixels, which start inside its border of 2 pixels, from where both lie on
    // the screen.
    win32::RECT box{}, at{};
    win32::GetWindowRect(view.hWnd(), &box);
    win32::GetWindowRect(strip.hWnd(), &at);
    // A box from 100 to 500 across gives a width of 396; with its top at 100 and the strip's at
    // 280, the text ends at 178. A strip above the box gives 0, not a negative height.
    const win32::RECT fr{0, 0, box.right - box.left - 4, std::max<win32::LONG>(0, at.top - box.top - 2)};
    win32::SendMessageW(view.hWnd(), win32::EM_SETRECT, 0, reinterpret_cast<intptr_t>(&fr));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Viw_Rct");
}

void Del_His_Ent(vb::Collection<std::wstring>& history, const std::wstring& entry) try {
    long at = 0;
    for (long i = 1; i <= history.Count() && at == 0; ++i)
        if (history.Item(i) == entry) at = i;
    // The search is over before anything is removed, and an entry that is not found leaves the
    // history untouched.
    if (at == 0) return;
    while (history.Count() >= at) history.Remove(history.Count());
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Del_His_Ent");
}

}  // namespace Mod_Form
