#include "platform/forms/List_View.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Win_Link.h"
#include "runtime/Text_Cmp.h"

namespace forms {

// ---- ListItem ---------------------------------------------------------------------------------------

long ListItem::Index() const {
    if (owner_) owner_->Settle_Order();
    return Keyed_Item::Index();
}

void ListItem::Key(std::wstring_view k) { owner_->ListItems().Rekey(*this, k); }

// Before sub-item `sub` takes a text: when it is the sort column of a sorted list, the rows that wait
// are placed among the texts they were added among, and a placed row's new text leaves the rows out
// of order.
void ListItem::Sort_Text_Changing(long sub, std::wstring_view text) {
    if (!owner_) return;
    ListView& lv = *owner_;
    if (!lv.sorted_ || lv.sort_key_ != sub) return;
    lv.Settle_Order();
    if (text != lv.Order().Text(*this)) lv.out_of_order_ = true;
}

void ListItem::Selected(bool v) {
    if (v) owner_->SelectedItem(this);
    else selected_ = false;
}

ListSubItem& ListItem::Add_Sub(std::wstring_view key, std::wstring text, std::wstring report_icon, std::wstring tip) {
    auto s = std::make_unique<ListSubItem>();
    s->Text = std::move(text);
    s->ReportIcon = std::move(report_icon);
    s->ToolTipText = std::move(tip);
    Sort_Text_Changing(subs_.Count() + 1, s->Text);
    return subs_.Insert(0, key, std::move(s));
}

namespace {
// Sub-item i exists for columns 2 and up: 380 outside them.
void Check_Sub(const ListView& lv, long i) {
    long cols = lv.ColumnHeaders().Count();
    if (i < 1 || (cols > 0 && i >= cols)) vb::Raise(vbErrBadPropValue, L"Invalid property value");
}
}  // namespace

std::wstring ListItem::SubItems(long i) const {
    Check_Sub(*owner_, i);
    return i <= subs_.Count() ? subs_.Item(i).Text : L"";
}

void ListItem::SubItems(long i, std::wstring text) {
    Check_Sub(*owner_, i);
    Sort_Text_Changing(i, text);
    while (subs_.Count() < i) Add_Sub();
    subs_.Item(i).Text = std::move(text);
}

void ListItem::EnsureVisible() { owner_->Ensure_Visible(Index() - 1); }

// ---- ListView ---------------------------------------------------------------------------------------

ListView::ListView(Form& f, std::wstring name, int index) : Control(f, Kind::ListView, std::move(name), index) {
    BackColor(vbWindowBackground);
    ForeColor(vbWindowText);
    items_.Order_By(this);
}

ColumnHeader& ListView::Add_Column(long index, std::wstring_view key, std::wstring text, float width, int alignment) {
    auto c = std::make_unique<ColumnHeader>();
    c->Text = std::move(text);
    c->Width = width;
    c->Alignment = alignment;
    ColumnHeader& ref = columns_.Insert(index, key, std::move(c));
    long pos = 1;
    for (ColumnHeader& h : columns_) h.Position = pos++;
    return ref;
}

ListItem& ListView::Add_Item(long index, std::wstring_view key, std::wstring text, std::wstring icon,
                             std::wstring small_icon) {
    auto it = std::make_unique<ListItem>();
    it->owner_ = this;
    it->Text = std::move(text);
    it->Icon = std::move(icon);
    it->SmallIcon = std::move(small_icon);
    if (!sorted_) return items_.Insert(index, key, std::move(it));
    // A sorted list keeps the row's sort text and places it when the list is next read; rows out of
    // order take each new row at once, where halving them finds its place.
    if (index < 0 || index > items_.Count() + 1) vb::Raise(vbErrIndexOutOfBounds);
    const std::wstring_view sort_text = Order().Text(*it);
    it->add_from_ = added_.size();
    it->add_size_ = sort_text.size();
    added_ += sort_text;
    it->waiting_ = true;
    ListItem& row = items_.Append_Unordered(key, std::move(it));
    ++waiting_;
    if (out_of_order_) Settle_Order();
    return row;
}

void ListView::Settle_Order() {
    if (waiting_ == 0) return;
    const long n = waiting_, count = items_.Count();
    waiting_ = 0;
    std::vector<ListItem*> placed;
    placed.reserve(static_cast<size_t>(n));
    for (long i = count - n + 1; i <= count; ++i) placed.push_back(&items_.Item(i));
    Sort_Last(n);
    items_.Merge_Last(n, Order());
    for (ListItem* row : placed) row->waiting_ = false;
    std::wstring().swap(added_);
}

// A stable sort of the last `count` rows among themselves, made on their sort texts folded once and
// kept side by side, so that a comparison neither folds again nor goes through the rows.
void ListView::Sort_Last(long count) {
    const Row_Order order = Order();
    const long first = items_.Count() - count + 1;
    std::vector<std::wstring_view> texts;
    texts.reserve(static_cast<size_t>(count));
    std::size_t total = 0;
    for (long i = 0; i < count; ++i) {
        texts.push_back(order.Text(items_.Item(first + i)));
        total += texts.back().size();
    }
    std::wstring folded;
    folded.reserve(total);
    // Each key carries the three folded characters after the start that all the texts share (names
    // often do), so that most comparisons compare two numbers: a character is 21 bits, its code plus
    // two, held within them (0 past the end, so that a shorter text comes first); equal numbers
    // compare the texts.
    struct Key {
        std::uint64_t head;
        std::uint32_t from, size, at;
    };
    std::vector<Key> keys;
    keys.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t from = folded.size();
        vb::Fold_Txt_Append(texts[i], folded);
        keys.push_back({0, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(folded.size() - from),
                        static_cast<std::uint32_t>(i)});
    }
    const std::wstring_view all(folded);
    auto folded_of = [&](const Key& k) { return all.substr(k.from, k.size); };
    std::size_t shared = keys.empty() ? 0 : keys[0].size;
    for (const Key& k : keys) {
        const std::wstring_view a = folded_of(keys[0]), b = folded_of(k);
        std::size_t n = 0;
        while (n < shared && n < b.size() && a[n] == b[n]) ++n;
        shared = n;
    }
    for (Key& k : keys) {
        const std::wstring_view f = folded_of(k);
        for (std::size_t p = shared; p < shared + 3; ++p) {
            const long long v = p < f.size() ? static_cast<long long>(f[p]) : -2;
            const std::uint64_t c = static_cast<std::uint64_t>(std::clamp(v + 2, 0LL, 0x1FFFFFLL));
            k.head = (k.head << 21) | c;
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.head != b.head) return order.Before(a.head < b.head ? -1 : 1);
        return order.Before(vb::Collate_Folded(texts[a.at], folded_of(a), texts[b.at], folded_of(b)));
    });
    std::vector<std::size_t> at;
    at.reserve(keys.size());
    for (const Key& k : keys) at.push_back(k.at);
    items_.Reorder_Last(at);
}

void ListView::Remove_Item(long index) {
    items_.Remove(index);
    top_ = std::clamp(top_, 0L, std::max(0L, items_.Count() - 1));
}

void ListView::Clear_Items() {
    waiting_ = 0;  // nothing to place
    added_.clear();
    out_of_order_ = false;
    items_.Clear();
    top_ = 0;
}

ListItem* ListView::SelectedItem() const {
    for (ListItem& i : items_)
        if (i.selected_) return &i;
    return nullptr;
}

void ListView::SelectedItem(ListItem* item) {
    if (item && &item->Owner() != this) vb::Raise(vb::vbErrInvalidCall);
    if (!multi_select_ || !item)
        for (ListItem& i : items_) i.selected_ = false;
    if (item) item->selected_ = true;
}

void ListView::HideColumnHeaders(bool v) {
    hide_headers_ = v;
    if (header_) link::Show(header_, !v);
}

int ListView::Row_Height_Px() const { return std::max(16, Text_Height_Px(Font()) + 2); }
int ListView::Header_Height_Px() const { return hide_headers_ || view_ != lvwReport ? 0 : Text_Height_Px(Font()) + 8; }

long ListView::CountPerPage() const {
    int client = To_Px(Height()) - 4 - Header_Height_Px();
    return std::max(0, client / Row_Height_Px());
}

void ListView::TopIndex(long v) { top_ = std::clamp(v, 0L, std::max(0L, items_.Count() - 1)); }

ListItem* ListView::GetFirstVisible() const { return top_ < items_.Count() ? &items_.Item(top_ + 1) : nullptr; }

void ListView::Ensure_Visible(long index) {
    if (index < 0 || index >= items_.Count()) return;
    long page = std::max(1L, CountPerPage());
    if (index < top_) top_ = index;
    else if (index >= top_ + page) top_ = index - page + 1;
}

ListItem* ListView::HitTest(float x, float y) const {
    int px = To_Px(x), py = To_Px(y) - 2 - Header_Height_Px();
    if (px < 0 || py < 0) return nullptr;
    long row = top_ + py / Row_Height_Px();
    if (row >= items_.Count()) return nullptr;
    float limit = Width();
    if (view_ == lvwReport && columns_.Count() > 0) {
        if (full_row_) {
            limit = 0;
            for (const ColumnHeader& c : columns_) limit += c.Width;
        } else {
            // The first column in display order holds the item's own label.
            const ColumnHeader* first = &columns_.Item(1);
            for (const ColumnHeader& c : columns_)
                if (c.Position == 1) first = &c;
            float left = 0;
            for (const ColumnHeader& c : columns_)
                if (c.Position < first->Position) left += c.Width;
            if (x < left) return nullptr;
            limit = left + first->Width;
        }
    }
    return x < limit ? &items_.Item(row + 1) : nullptr;
}

void ListView::Sorted(bool v) {
    Settle_Order();  // the rows added so far are placed by the order they were added under
    sorted_ = v;
    if (v) Resort();
}

void ListView::SortKey(long v) {
    if (v < 0) vb::Raise(vbErrBadPropValue);
    Settle_Order();
    sort_key_ = v;
    if (sorted_) Resort();
}

void ListView::SortOrder(int v) {
    if (v != lvwAscending && v != lvwDescending) vb::Raise(vbErrBadPropValue);
    Settle_Order();
    sort_order_ = v;
    if (sorted_) Resort();
}

std::wstring_view ListView::Row_Order::Text(const ListItem& i) const {
    if (i.waiting_) return std::wstring_view(*added).substr(i.add_from_, i.add_size_);
    if (key == 0) return i.Text;
    return key <= i.ListSubItems().Count() ? std::wstring_view(i.ListSubItems().Item(key).Text) : std::wstring_view();
}

bool ListView::Row_Order::operator()(const ListItem& a, const ListItem& b) const {
    return Before(vb::Collate(Text(a), Text(b)));
}

void ListView::Resort() {
    Settle_Order();
    Sort_Last(items_.Count());
    out_of_order_ = false;
}

void ListView::Click_Item(ListItem& item, int button) {
    SelectedItem(&item);
    (void)button;
    Raise_Event(L"ItemClick", {Arg(item)});
}

void ListView::Toggle_Check(ListItem& item) {
    item.checked_ = !item.checked_;
    Raise_Event(L"ItemCheck", {Arg(item)});
}

void ListView::Click_Column(ColumnHeader& col) { Raise_Event(L"ColumnClick", {Arg(col)}); }

void ListView::On_Click_At(float x, float y) {
    if (Header_Height_Px() > 0 && To_Px(y) - 2 < Header_Height_Px()) {
        float left = 0;
        for (ColumnHeader& c : columns_) {
            if (x >= left && x < left + c.Width) {
                Click_Column(c);
                return;
            }
            left += c.Width;
        }
        return;
    }
    ListItem* hit = HitTest(x, y);
    if (!hit && full_row_ == false) {
        // A click beside the label selects nothing in the control itself.
        Raise_Event(L"Click");
        return;
    }
    if (hit) {
        if (checkboxes_ && To_Px(x) < 18) Toggle_Check(*hit);
        Click_Item(*hit);
    }
    Raise_Event(L"Click");
}

void ListView::On_Press_At(int, float x, float y) {
    // The control selects the row under the pointer when a button goes down.
    if (ListItem* hit = HitTest(x, y)) SelectedItem(hit);
}

void ListView::On_Key(int key_code, int) {
    if (items_.Count() == 0) return;
    ListItem* sel = SelectedItem();
    long i = sel ? sel->Index() : 0;
    if (key_code == link::VK_DOWN) i = std::min(items_.Count(), i + 1);
    else if (key_code == link::VK_UP) i = std::max(1L, i - 1);
    else if (key_code == link::VK_HOME) i = 1;
    else if (key_code == link::VK_END) i = items_.Count();
    else if (key_code == link::VK_SPACE && checkboxes_ && sel) {
        Toggle_Check(*sel);
        return;
    } else return;
    ListItem& it = items_.Item(i);
    Ensure_Visible(i - 1);
    if (&it != sel) Click_Item(it);
}

bool ListView::On_Message(unsigned msg, uintptr_t wp, intptr_t, intptr_t& result) {
    switch (msg) {
        case link::LVM_GETTOPINDEX: result = top_; return true;
        case link::LVM_GETCOUNTPERPAGE: result = CountPerPage(); return true;
        case link::LVM_GETITEMCOUNT: result = items_.Count(); return true;
        case link::LVM_ENSUREVISIBLE: Ensure_Visible(static_cast<long>(wp)); result = 1; return true;
        case link::LVM_GETHEADER: result = header_; return true;
        default: return false;
    }
}

}  // namespace forms
