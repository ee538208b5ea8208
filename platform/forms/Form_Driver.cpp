#include "platform/forms/Form_Driver.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/forms/Form.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Tab_Strip.h"
#include "platform/forms/Timer_Menu.h"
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

// The window a control gets the mouse through and the point of the control's own area in it.
long Mouse_Window(const Control& c, int& x, int& y) {
    if (c.Windowed()) return c.hWnd();
    // A windowless control gets the mouse through its container's window.
    const Control* host = c.Container() ? c.Container() : &c.Parent();
    x += To_Px(c.Left());
    y += To_Px(c.Top());
    return host->hWnd();
}

// Clicks at a point given in pixels of the control's own area.
// `alone`: the click never makes a double click with the one before it (the control scrolled between).
void Click_At(Control& c, int x, int y, Button b, bool alone = false) {
    Check_Usable(c);
    const long h = Mouse_Window(c, x, y);
    if (alone) win32::sim::Click_Alone(h, x, y, b);
    else win32::sim::Click(h, x, y, b);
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

void Press_List(List_Base& l, const std::wstring& entry, Button b) {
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
        Click_At(*box, 4, static_cast<int>(row - box->TopIndex()) * h + h / 2, b);
        return;
    }
    // A combo box: its list drops down and the row is chosen in it.
    Check_Usable(l);
    l.ListIndex(row);
}

void Press_Row(ListView& lv, const std::wstring& entry, Button b) {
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
    Click_At(lv, 4, 2 + lv.Header_Height_Px() + static_cast<int>(index - 1 - lv.TopIndex()) * h + h / 2, b);
}

// A mark a tree sets before or behind a node's words: an arrow, a triangle or another shape, a
// plus or a cross (the chart marks the shown procedure "→", one expanded elsewhere "▲").
bool Is_Mark(wchar_t c) {
    return c == L' ' || c == L'\u3000' || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF) || c == L'\uFF0B' ||
           c == L'\u00D7';
}

// A person reads a node by its words: the text without the blanks and marks around it.
std::wstring Words(const std::wstring& t) {
    size_t a = 0, b = t.size();
    while (a < b && Is_Mark(t[a])) ++a;
    while (b > a && Is_Mark(t[b - 1])) --b;
    return t.substr(a, b - a);
}

// The node's path from its root, read by words and joined by "\".
std::wstring Node_Path(const Node& n) {
    std::wstring p;
    for (const Node* a = &n; a; a = a->Parent()) p = Words(a->Text) + (p.empty() ? L"" : L"\\" + p);
    return p;
}

// The node an entry names: by its key; then by its text, its words or its path ("parent\child"),
// a node on screen before one in a closed branch; a row on screen by its number.
Node* Node_Named(const TreeView& tv, const std::wstring& entry) {
    const auto& nodes = tv.Nodes();
    for (long i = 1; i <= nodes.Count(); ++i)
        if (vb::Eq_Txt(nodes.Item(i).Key(), entry)) return const_cast<Node*>(&nodes.Item(i));
    const std::wstring words = Words(entry);
    const auto find = [&](const std::vector<Node*>& nodes_in_order) {
        for (Node* n : nodes_in_order)
            if (vb::Eq_Txt(n->Text, entry)) return n;
        for (Node* n : nodes_in_order)
            if (vb::Eq_Txt(Words(n->Text), words)) return n;
        for (Node* n : nodes_in_order)
            if (vb::Eq_Txt(Node_Path(*n), words)) return n;
        return static_cast<Node*>(nullptr);
    };
    const std::vector<Node*> shown = tv.Visible_Nodes();
    if (Node* n = find(shown)) return n;
    if (const long row = Number_Of(entry, static_cast<long>(shown.size())); row > 0) return shown[static_cast<size_t>(row - 1)];
    std::vector<Node*> all;
    for (long i = 1; i <= nodes.Count(); ++i) all.push_back(const_cast<Node*>(&nodes.Item(i)));
    return find(all);
}

void Press_Node(TreeView& tv, const std::wstring& entry, Button b) {
    Node* hit = Node_Named(tv, entry);
    if (!hit) No_Entry(tv, entry);
    hit->EnsureVisible();
    win32::RECT rc{};
    if (!tv.Item_Rect(*hit, true, rc)) No_Entry(tv, entry);
    // On the label (the plus/minus box stands left of the node's picture: a click there opens or closes).
    Click_At(tv, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, b);
}

void Press_Tab(TabStrip& ts, const std::wstring& entry, Button b) {
    auto& tabs = ts.Tabs();
    long index = Number_Of(entry, tabs.Count());
    for (long i = 1; index == 0 && i <= tabs.Count(); ++i)
        if (vb::Eq_Txt(tabs.Item(i).Caption, entry) || vb::Eq_Txt(tabs.Item(i).Key(), entry)) index = i;
    if (index == 0) No_Entry(ts, entry);
    // The tabs stand side by side, each as wide as its caption and a margin.
    int left = 0;
    for (long i = 1; i < index; ++i) left += Text_Width_Px(tabs.Item(i).Caption, ts.Font()) + 12;
    Click_At(ts, left + 3, 4, b);
}

// A line (paragraph) of a rich-text box by its number, its text without the blanks around it, or the
// first line that holds the text; scrolled into view, then clicked a little inside its start.
void Press_Line(RichTextBox& rt, const std::wstring& entry, Button b) {
    const Rich_Doc& doc = rt.Doc();
    const long count = rt.Para_Count();
    const auto text = [&](long p) {
        const size_t from = static_cast<size_t>(doc.Paras[static_cast<size_t>(p)].Start);
        const size_t to = p + 1 < count ? static_cast<size_t>(doc.Paras[static_cast<size_t>(p + 1)].Start) - 2 : doc.Text.size();
        return doc.Text.substr(from, to > from ? to - from : 0);
    };
    long para = Number_Of(entry, count) - 1;
    for (long p = 0; para < 0 && p < count; ++p)
        if (vb::Eq_Txt(vb::Trim(text(p)), vb::Trim(entry))) para = p;
    for (long p = 0; para < 0 && !entry.empty() && p < count; ++p)
        if (text(p).find(entry) != std::wstring::npos) para = p;
    if (para < 0 || rt.Text().empty()) No_Entry(rt, entry);
    int top = 0;
    for (long p = 0; p < para; ++p) top += rt.Line_Height_Px(p);
    const win32::RECT fr = rt.Format_Rect();
    const int h = rt.Line_Height_Px(para), client = std::max(1, rt.Format_Height_Px());
    // A person scrolls the line into view first, so the click is no second click of a double click.
    const bool scroll = top < rt.Scroll_Y() || top + h > rt.Scroll_Y() + client;
    if (scroll) rt.Scroll_To(rt.Scroll_X(), top);
    Click_At(rt, 6 + static_cast<int>(fr.left), 2 + static_cast<int>(fr.top) + top - rt.Scroll_Y() + std::min(h, client) / 2, b,
             scroll);
}

// An item of a menu bar, chosen through the menus above it; an item of a pop-up menu is refused.
void Press_Menu(Menu& m) {
    Menu* top = &m;
    while (top->Parent_Menu()) top = top->Parent_Menu();
    const Form& f = m.Parent();
    if (!f.Loaded() || !f.Visible() || !f.Enabled()) vb::Raise(vb::vbErrInvalidCall, f.Name() + L" is not shown and enabled");
    if (!top->Visible())
        vb::Raise(vb::vbErrInvalidCall, Full_Name(m) + L" is an entry of the pop-up menu " + Full_Name(*top) +
                                            L", which is not open: choose it while the menu is open");
    for (Menu* p = &m; p; p = p->Parent_Menu())
        if (!p->Visible() || !p->Enabled()) vb::Raise(vb::vbErrInvalidCall, Full_Name(m) + L" is hidden or disabled");
    m.Click();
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

void Press(Control& c, Button b) {
    if (auto* m = dynamic_cast<Menu*>(&c)) return Press_Menu(*m);
    Click_At(c, std::max(1, To_Px(c.Width()) / 2), std::max(1, To_Px(c.Height()) / 2), b);
}

namespace {

// What reaches one node on screen (see Node_Entries).
std::wstring Node_Entry(const TreeView& tv, const Node& n) {
    const std::wstring words = Words(n.Text);
    if (Node_Named(tv, words) == &n) return {};
    const std::wstring path = Node_Path(n);
    if (Node_Named(tv, path) == &n) return path;
    const std::vector<Node*> shown = tv.Visible_Nodes();
    const auto at = std::find(shown.begin(), shown.end(), &n);
    return at == shown.end() ? std::wstring() : std::to_wstring(at - shown.begin() + 1);
}

}  // namespace

std::vector<std::wstring> Node_Entries(const TreeView& tv) {
    const std::vector<Node*> shown = tv.Visible_Nodes();
    // Only a node whose words another node on screen, or a node's key, shares can need more than them.
    std::unordered_map<std::wstring, long> words;
    for (const Node* n : shown) ++words[vb::Fold_Txt(Words(n->Text))];
    std::unordered_set<std::wstring> keys;
    for (const Node& n : tv.Nodes())
        if (!n.Key().empty()) keys.insert(vb::Fold_Txt(n.Key()));
    std::vector<std::wstring> out(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::wstring w = vb::Fold_Txt(Words(shown[i]->Text));
        if (words[w] > 1 || keys.count(w)) out[i] = Node_Entry(tv, *shown[i]);
    }
    return out;
}

void Hover(Control& c) {
    Check_Usable(c);
    // The pointer comes in over the control's edge (a label inside it may cover its middle), then
    // rests in its middle.
    for (const bool edge : {true, false}) {
        int x = edge ? 1 : std::max(1, To_Px(c.Width()) / 2), y = edge ? 1 : std::max(1, To_Px(c.Height()) / 2);
        const long h = Mouse_Window(c, x, y);
        win32::sim::Move_Mouse(h, x, y);
    }
}

void Press(Control& c, const std::wstring& entry, Button b) {
    Check_Usable(c);
    if (auto* l = dynamic_cast<List_Base*>(&c)) return Press_List(*l, entry, b);
    if (auto* lv = dynamic_cast<ListView*>(&c)) return Press_Row(*lv, entry, b);
    if (auto* tv = dynamic_cast<TreeView*>(&c)) return Press_Node(*tv, entry, b);
    if (auto* ts = dynamic_cast<TabStrip*>(&c)) return Press_Tab(*ts, entry, b);
    if (auto* rt = dynamic_cast<RichTextBox*>(&c)) return Press_Line(*rt, entry, b);
    vb::Raise(vb::vbErrInvalidCall, Full_Name(c) + L" has no entries to press");
}

}  // namespace forms::sim
