#include "platform/forms/List_View.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Win_Link.h"
#include "runtime/Text_Cmp.h"

namespace forms {

// ---- ListSubItem ------------------------------------------------------------------------------------

namespace {
// The places of sub-items: blocks never given back (still reachable at exit), cut one place at a time,
// and the places of deleted sub-items, each holding the next. Made on first use: list views live in
// static storage too. A sanitizer build gives each sub-item its own allocation, so that its checks
// still see one sub-item apart from the next.
#if defined(__SANITIZE_ADDRESS__)
#define LIST_VIEW_OWN_SUBS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIST_VIEW_OWN_SUBS 1
#endif
#endif
#ifndef LIST_VIEW_OWN_SUBS
constinit std::vector<void*>* sub_blocks_ = nullptr;
constinit char* sub_next_ = nullptr;  // the unused rest of the last block
constinit std::size_t sub_left_ = 0;  // places in it
constinit void* sub_spare_ = nullptr;
constexpr std::size_t k_sub_places = 256;
constexpr std::size_t k_sub_size =
    (sizeof(ListSubItem) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
#endif
}  // namespace

void* ListSubItem::operator new(std::size_t size) {
#ifdef LIST_VIEW_OWN_SUBS
    return ::operator new(size);
#else
    if (size != sizeof(ListSubItem)) return ::operator new(size);
    if (void* p = sub_spare_) {
        sub_spare_ = *static_cast<void**>(p);
        return p;
    }
    if (sub_left_ == 0) {
        if (!sub_blocks_) sub_blocks_ = new std::vector<void*>();
        sub_blocks_->push_back(::operator new(k_sub_size * k_sub_places));
        sub_next_ = static_cast<char*>(sub_blocks_->back());
        sub_left_ = k_sub_places;
    }
    void* p = sub_next_;
    sub_next_ += k_sub_size;
    --sub_left_;
    return p;
#endif
}

void ListSubItem::operator delete(void* p, std::size_t size) noexcept {
#ifdef LIST_VIEW_OWN_SUBS
    (void)size;
    ::operator delete(p);
#else
    if (size != sizeof(ListSubItem)) return ::operator delete(p);
    *static_cast<void**>(p) = sub_spare_;
    sub_spare_ = p;
#endif
}
#undef LIST_VIEW_OWN_SUBS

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
    // Most sub-items are made empty, their texts set later: an empty text is not moved in.
    if (!text.empty()) s->Text = std::move(text);
    if (!report_icon.empty()) s->ReportIcon = std::move(report_icon);
    if (!tip.empty()) s->ToolTipText = std::move(tip);
    Sort_Text_Changing(subs_.Count() + 1, s->Text);
    return subs_.Insert(0, key, std::move(s));
}

void ListItem::Add_Subs(long count, Color fore, long keyed, std::wstring_view key) {
    subs_.Reserve(count);
    for (long i = subs_.Count() + 1; i <= count; ++i) {
        auto s = std::make_unique<ListSubItem>();
        s->ForeColor = fore;
        Sort_Text_Changing(i, s->Text);
        subs_.Insert(0, i == keyed ? key : std::wstring_view{}, std::move(s));
    }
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
    // A sorted list keeps the row's sort text, folded once, and places it when the list is next read;
    // rows out of order take each new row at once, where halving them finds its place.
    if (index < 0 || index > items_.Count() + 1) vb::Raise(vbErrIndexOutOfBounds);
    ListItem& row = items_.Append_Unordered(key, std::move(it));
    const std::wstring_view sort_text = Order().Text(row);
    const std::size_t from = added_.size();
    added_ += sort_text;
    vb::Fold_Txt_Append(sort_text, added_);
    added_at_.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(sort_text.size()),
                         static_cast<std::uint32_t>(added_.size() - from - sort_text.size())});
    const std::wstring_view all(added_);
    const Added_Text& first = added_at_.front();
    added_tally_.Note(all.substr(first.from + first.size, first.folded_size), all.substr(from + sort_text.size()));
    row.batch_ = batch_;
    row.wait_at_ = static_cast<std::uint32_t>(added_at_.size() - 1);
    ++waiting_;
    if (out_of_order_) Settle_Order();
    return row;
}

void ListView::Settle_Order() {
    if (waiting_ == 0) return;
    const long n = waiting_;
    waiting_ = 0;
    Sort_Last(n, true);
    items_.Merge_Last(n, Order());
    ++batch_;  // the rows placed wait no more
    added_.clear();
    added_at_.clear();
    added_tally_ = Text_Tally{};
}

void ListView::Text_Tally::Note(std::wstring_view first, std::wstring_view folded) {
    std::size_t n = 0;
    const std::size_t most = std::min({shared, first.size(), folded.size()});
    while (n < most && first[n] == folded[n]) ++n;
    shared = n;
    std::uint32_t most_code = 0;  // a negative character counts as past 21 bits
    for (const wchar_t c : folded) most_code = std::max(most_code, static_cast<std::uint32_t>(c));
    widest = std::max(widest, std::min<std::uint64_t>(std::uint64_t{most_code} + 2, 0x1FFFFF));
}

namespace {
// A stable sort of keys by head, a byte at a time from the lowest (bytes that all keys share are
// passed over); spare is room of the same size.
template <class Key>
void Lvw_Radix_Sort(std::vector<Key>& keys, std::vector<Key>& spare) {
    if (keys.size() < 2) return;
    std::size_t counts[8][256] = {};
    for (const Key& k : keys)
        for (int b = 0; b < 8; ++b) ++counts[b][(k.head >> (8 * b)) & 0xFF];
    spare.resize(keys.size());
    for (int b = 0; b < 8; ++b) {
        std::size_t* const c = counts[b];
        if (c[(keys.front().head >> (8 * b)) & 0xFF] == keys.size()) continue;
        std::size_t at = 0;
        for (int v = 0; v < 256; ++v) at += std::exchange(c[v], at);
        for (const Key& k : keys) spare[c[(k.head >> (8 * b)) & 0xFF]++] = k;
        keys.swap(spare);
    }
}
}  // namespace

// Sorts the last `count` rows among themselves, as a stable sort by the collation would: on their
// sort texts folded once (a waiting row's when it was added) and kept side by side, so that a
// comparison neither folds again nor goes through the rows, and equal texts keep their places.
void ListView::Sort_Last(long count, bool waiting) {
    const Row_Order order = Order();
    Sort_Work& w = sort_work_;
    w.texts.clear();
    w.folded.clear();
    w.keys.clear();
    w.order.clear();
    w.pool.clear();
    Text_Tally tally = added_tally_;
    if (waiting) {
        const std::wstring_view all(added_);
        for (const Added_Text& a : added_at_) {
            w.texts.push_back(all.substr(a.from, a.size));
            w.folded.push_back(all.substr(a.from + a.size, a.folded_size));
        }
    } else {
        const long first = items_.Count() - count + 1;
        std::size_t pool_size = 0;
        for (long i = 0; i < count; ++i) {
            w.texts.push_back(order.Text(items_.Item(first + i)));
            pool_size += w.texts.back().size();
        }
        // A folded text is never longer than its text, so the pool keeps its place while it fills.
        w.pool.reserve(pool_size);
        tally = Text_Tally{};
        for (const std::wstring_view t : w.texts) {
            const std::size_t from = w.pool.size();
            vb::Fold_Txt_Append(t, w.pool);
            w.folded.push_back(std::wstring_view(w.pool).substr(from));
            tally.Note(w.folded.front(), w.folded.back());
        }
    }
    // Each key carries the folded characters after the start that all the texts share (names often
    // do), packed into one number that orders as they do, so that most comparisons compare two
    // numbers: each character its code plus two (0 past the end, so that a shorter text comes
    // first), in 8 bits when the texts are all Latin-1, 16 when they are all in the first plane,
    // else 21 (held within them). The rows of one number are then sorted on their texts, and equal
    // texts keep their places.
    const std::size_t shared = tally.shared;
    const int bits = tally.widest < 0x100 ? 8 : tally.widest < 0x10000 ? 16 : 21;
    const std::size_t per = 64 / static_cast<std::size_t>(bits);
    const bool descending = order.Before(1);
    for (std::size_t i = 0; i < w.folded.size(); ++i) {
        const std::wstring_view f = w.folded[i];
        const std::size_t n = std::min(per, f.size() - shared);
        std::uint64_t head = 0;
        for (std::size_t p = 0; p < per; ++p) {
            const std::uint64_t c = p < n ? Text_Tally::Code(f[shared + p]) : 0;
            head = (head << bits) | c;
        }
        w.keys.push_back({descending ? ~head : head, static_cast<std::uint32_t>(i)});
    }
    Lvw_Radix_Sort(w.keys, w.spare);
    for (auto run = w.keys.begin(); run != w.keys.end();) {
        const auto end = std::find_if(run + 1, w.keys.end(), [&](const Sort_Key& k) { return k.head != run->head; });
        // The sort by number kept the places of equal numbers: a run of one text is in order.
        if (end - run > 1 && std::any_of(run + 1, end, [&](const Sort_Key& k) { return w.texts[k.at] != w.texts[run->at]; }))
            std::sort(run, end, [&](const Sort_Key& a, const Sort_Key& b) {
                const int c = vb::Collate_Folded(w.texts[a.at], w.folded[a.at], w.texts[b.at], w.folded[b.at]);
                return c ? order.Before(c) : a.at < b.at;
            });
        run = end;
    }
    for (const Sort_Key& k : w.keys) w.order.push_back(k.at);
    items_.Reorder_Last(w.order);
}

void ListView::Remove_Item(long index) {
    items_.Remove(index);
    top_ = std::clamp(top_, 0L, std::max(0L, items_.Count() - 1));
}

void ListView::Clear_Items() {
    waiting_ = 0;  // nothing to place; the pools keep their room for the next rows
    ++batch_;
    added_.clear();
    added_at_.clear();
    added_tally_ = Text_Tally{};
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

// The scroll bars the list shows: the horizontal one when a report's columns run past the rows'
// width, the vertical one when the rows run past the height left above it; each one narrows what
// the other has.
void ListView::Bars(bool& across, bool& down) const {
    const int width = To_Px(Width()) - 4, columns = view_ == lvwReport ? Columns_Px() : 0;
    across = columns > width;
    down = items_.Count() > Rows_Above(across);
    if (!across && down && columns > width - Scroll_Bar_Px) across = true;
}

long ListView::Rows_Above(bool across) const {
    const int client = To_Px(Height()) - 4 - Header_Height_Px() - (across ? Scroll_Bar_Px : 0);
    return std::max(0, client / Row_Height_Px());
}

long ListView::CountPerPage() const {
    bool across = false, down = false;
    Bars(across, down);
    return Rows_Above(across);
}

void ListView::TopIndex(long v) { top_ = std::clamp(v, 0L, std::max(0L, items_.Count() - 1)); }

int ListView::Columns_Px() const {
    int w = 0;
    for (const ColumnHeader& c : columns_) w += To_Px(c.Width);
    return w;
}

int ListView::Row_Width_Px() const {
    bool across = false, down = false;
    Bars(across, down);
    return std::max(0, To_Px(Width()) - 4 - (down ? Scroll_Bar_Px : 0));
}

void ListView::Scroll_X(int px) {
    scroll_x_ = view_ == lvwReport ? std::clamp(px, 0, std::max(0, Columns_Px() - Row_Width_Px())) : 0;
}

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
    if (list->Waits(i)) {
        const Added_Text& a = list->added_at_[i.wait_at_];
        return std::wstring_view(list->added_).substr(a.from, a.size);
    }
    if (key == 0) return i.Text;
    return key <= i.ListSubItems().Count() ? std::wstring_view(i.ListSubItems().Item(key).Text) : std::wstring_view();
}

bool ListView::Row_Order::operator()(const ListItem& a, const ListItem& b) const {
    return Before(vb::Collate(Text(a), Text(b)));
}

void ListView::Resort() {
    Settle_Order();
    Sort_Last(items_.Count(), false);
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
    if (pressed_ && pressed_at_ <= items_.Count() && &items_.Item(pressed_at_) == pressed_) hit = &items_.Item(pressed_at_);
    pressed_ = nullptr;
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

void ListView::On_Press_At(int button, float x, float y) {
    // The control selects the row under the pointer when a button goes down.
    ListItem* hit = HitTest(x, y);
    if (button == vbLeftButton) {
        pressed_ = hit;
        pressed_at_ = hit ? hit->Index() : 0;
    }
    if (hit) SelectedItem(hit);
}

void ListView::On_Move_At(float x, float y) {
    if (!hover_) return;
    if (ListItem* hit = HitTest(x, y); hit && hit != SelectedItem()) SelectedItem(hit);
}

void ListView::On_Key(int key_code, int) {
    if (key_code == link::VK_LEFT || key_code == link::VK_RIGHT) {  // a report scrolls sideways
        Scroll_X(scroll_x_ + (key_code == link::VK_LEFT ? -1 : 1) * Text_Height_Px(Font()));
        return;
    }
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

bool ListView::On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) {
    switch (msg) {
        case link::LVM_GETTOPINDEX: result = top_; return true;
        case link::LVM_GETCOUNTPERPAGE: result = CountPerPage(); return true;
        case link::LVM_GETITEMCOUNT: result = items_.Count(); return true;
        case link::LVM_ENSUREVISIBLE: Ensure_Visible(static_cast<long>(wp)); result = 1; return true;
        case link::LVM_SCROLL:  // dx in pixels, dy in pixels rounded to whole rows
            Scroll_X(scroll_x_ + static_cast<int>(static_cast<intptr_t>(wp)));
            TopIndex(top_ + static_cast<long>(lp) / Row_Height_Px());
            result = 1;
            return true;
        case link::LVM_GETHEADER: result = header_; return true;
        default: return false;
    }
}

}  // namespace forms
