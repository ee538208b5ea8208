#include "platform/forms/Form_Driver.h"

#include <algorithm>

#include "platform/forms/Form.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Tab_Strip.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace forms::sim {

std::wstring Full_Name(const Control& c) {
    std::wstring n = c.Parent().Name() + L"." + c.Name();
    if (c.In_Array()) n += L"(" + std::to_wstring(c.Index()) + L")";
    return n;
}

namespace {

void Check_Usable(const Control& c) {
    const Form& f = c.Parent();
    if (!f.Loaded() || !f.Visible() || !f.Enabled()) vb::Raise(vb::vbErrInvalidCall, f.Name() + L" is not shown and enabled");
    if (!c.Shown() || !c.Enabled()) vb::Raise(vb::vbErrInvalidCall, Full_Name(c) + L" is hidden or disabled");
}

// Clicks at a point given in pixels of the control's own area.
void Click_At(Control& c, int x, int y) {
    Check_Usable(c);
    if (c.Windowed()) {
        win32::sim::Click(c.hWnd(), x, y);
        return;
    }
    // A windowless control gets the mouse through its container's window.
    const Control* host = c.Container() ? c.Container() : &c.Parent();
    win32::sim::Click(host->hWnd(), To_Px(c.Left()) + x, To_Px(c.Top()) + y);
}

// A number from 1 to `count` written as digits; 0 otherwise.
long Number_Of(const std::wstring& entry, long count) {
    if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; }))
        return 0;
    const double n = vb::Val(entry);
    return n >= 1 && n <= count ? static_cast<long>(n) : 0;
}

[[noreturn]] void No_Entry(const Control& c, const std::wstring& entry) {
    vb::Raise(vb::vbErrInvalidCall, Full_Name(c) + L" has no entry \"" + entry + L"\"");
}

void Press_List(List_Base& l, const std::wstring& entry) {
    long row = Number_Of(entry, l.ListCount()) - 1;
    for (long i = 0; row < 0 && i < l.ListCount(); ++i)
        if (vb::Eq_Txt(l.List(i), entry)) row = i;
    for (long i = 0; row < 0 && i < l.ListCount(); ++i)
        if (vb::Eq_Txt(vb::Trim(l.List(i)), entry)) row = i;
    if (row < 0) No_Entry(l, entry);
    if (auto* box = dynamic_cast<ListBox*>(&l)) {
        const int h = std::max(1, box->Row_Height_Px());
        const long rows = std::max(1L, static_cast<long>(To_Px(box->Height()) / h));
        const bool scroll = row < box->TopIndex() || row >= box->TopIndex() + rows;
        if (scroll) {
            // A person scrolls with the list's scroll bar, which brings its window to the front first.
            win32::sim::Press_Scroll_Bar(box->hWnd());
            if (row < box->TopIndex() || row >= box->TopIndex() + rows) box->TopIndex(row);
        }
        Click_At(*box, 4, static_cast<int>(row - box->TopIndex()) * h + h / 2);
        return;
    }
    // A combo box: its list drops down and the row is chosen in it.
    Check_Usable(l);
    l.ListIndex(row);
}

void Press_Row(ListView& lv, const std::wstring& entry) {
    auto& items = lv.ListItems();
    long index = Number_Of(entry, items.Count());
    for (long i = 1; index == 0 && i <= items.Count(); ++i)
        if (vb::Eq_Txt(items.Item(i).Text, entry)) index = i;
    // The add-in's list rows (and combo entries, above) begin with a blank: an entry is also found
    // by its text without blanks around it.
    for (long i = 1; index == 0 && i <= items.Count(); ++i)
        if (vb::Eq_Txt(vb::Trim(items.Item(i).Text), entry)) index = i;
    if (index == 0) No_Entry(lv, entry);
    const auto shown = [&] { return index - 1 >= lv.TopIndex() && index - 1 < lv.TopIndex() + std::max(1L, lv.CountPerPage()); };
    if (!shown()) {
        // A person scrolls with the list's scroll bar, which brings its window to the front first.
        win32::sim::Press_Scroll_Bar(lv.hWnd());
        lv.Ensure_Visible(index - 1);
    }
    const int h = std::max(1, lv.Row_Height_Px());
    Click_At(lv, 4, 2 + lv.Header_Height_Px() + static_cast<int>(index - 1 - lv.TopIndex()) * h + h / 2);
}

void Press_Node(TreeView& tv, const std::wstring& entry) {
    Node* hit = nullptr;
    auto& nodes = tv.Nodes();
    for (long i = 1; !hit && i <= nodes.Count(); ++i)
        if (vb::Eq_Txt(nodes.Item(i).Key(), entry)) hit = &nodes.Item(i);
    for (long i = 1; !hit && i <= nodes.Count(); ++i)
        if (vb::Eq_Txt(nodes.Item(i).Text, entry)) hit = &nodes.Item(i);
    // A person reads a node by its words: the text without the blanks around it.
    const auto words = [](const std::wstring& t) {
        const size_t a = t.find_first_not_of(L" \u3000"), b = t.find_last_not_of(L" \u3000");
        return a == std::wstring::npos ? std::wstring() : t.substr(a, b - a + 1);
    };
    for (long i = 1; !hit && i <= nodes.Count(); ++i)
        if (vb::Eq_Txt(words(nodes.Item(i).Text), words(entry))) hit = &nodes.Item(i);
    if (!hit) No_Entry(tv, entry);
    hit->EnsureVisible();
    win32::RECT rc{};
    if (!tv.Item_Rect(*hit, true, rc)) No_Entry(tv, entry);
    // On the label (the plus/minus box stands left of the node's picture: a click there opens or closes).
    Click_At(tv, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void Press_Tab(TabStrip& ts, const std::wstring& entry) {
    auto& tabs = ts.Tabs();
    long index = Number_Of(entry, tabs.Count());
    for (long i = 1; index == 0 && i <= tabs.Count(); ++i)
        if (vb::Eq_Txt(tabs.Item(i).Caption, entry) || vb::Eq_Txt(tabs.Item(i).Key(), entry)) index = i;
    if (index == 0) No_Entry(ts, entry);
    // The tabs stand side by side, each as wide as its caption and a margin.
    int left = 0;
    for (long i = 1; i < index; ++i) left += Text_Width_Px(tabs.Item(i).Caption, ts.Font()) + 12;
    Click_At(ts, left + 3, 4);
}

}  // namespace

Control& Find(const Form& f, const std::wstring& name) {
    const size_t open = name.find(L'(');
    if (open == std::wstring::npos) {
        Control* c = f.Find_Control(name);
        if (c && c->In_Array()) vb::Raise(730, f.Name() + L"." + name + L" is a control array: give the index");
        if (c) return *c;
    } else if (name.back() == L')') {
        const std::wstring index = name.substr(open + 1, name.size() - open - 2);
        if (Number_Of(index, 1 << 20) || index == L"0")
            if (Control* c = f.Find_Control(name.substr(0, open), static_cast<int>(vb::Val(index)))) return *c;
    }
    vb::Raise(730, f.Name() + L" has no control " + name);
}

void Press(Control& c) {
    Click_At(c, std::max(1, To_Px(c.Width()) / 2), std::max(1, To_Px(c.Height()) / 2));
}

void Press(Control& c, const std::wstring& entry) {
    Check_Usable(c);
    if (auto* l = dynamic_cast<List_Base*>(&c)) return Press_List(*l, entry);
    if (auto* lv = dynamic_cast<ListView*>(&c)) return Press_Row(*lv, entry);
    if (auto* tv = dynamic_cast<TreeView*>(&c)) return Press_Node(*tv, entry);
    if (auto* ts = dynamic_cast<TabStrip*>(&c)) return Press_Tab(*ts, entry);
    vb::Raise(vb::vbErrInvalidCall, Full_Name(c) + L" has no entries to press");
}

}  // namespace forms::sim
