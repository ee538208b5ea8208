// The list view of the common controls in report view: column headers, items with sub-items, keys
// that refuse duplicates, tags, icons, check boxes, selection, sorting by a column, hit testing, the
// top index and the rows per page.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"

namespace forms {

class ListView;
class ListItem;

class ColumnHeader : public Object, public Keyed_Item {
public:
    std::wstring Type_Name() const override { return L"ColumnHeader"; }
    std::wstring Text;
    float Width = 1440;  // twips
    int Alignment = 0;   // 0 left, 1 right, 2 centre
    std::wstring Tag;
    long Position = 0;   // display order, 1-based (column reordering)
    long SubItemIndex() const { return Index() - 1; }
};

class ListSubItem : public Object, public Keyed_Item {
public:
    std::wstring Type_Name() const override { return L"ListSubItem"; }
    // A list view holds one sub-item for every column of every row: they are made in places cut
    // from blocks kept for them, and the place of a deleted one is the next one's.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    std::wstring Text;
    std::wstring Tag;
    std::wstring ReportIcon;
    std::wstring ToolTipText;
    Color ForeColor = vbWindowText;
    bool Bold = false;
};

}  // namespace forms

// A list view's sub-items come and go a row's columns at a time: their places in the list are pooled.
template <>
inline constexpr bool vb::k_pooled_entries<std::unique_ptr<forms::ListSubItem>> = true;

namespace forms {

class ListItem : public Object, public Keyed_Item {
public:
    // A row holds a sub-item a column: its few keyed ones are found by a scan, with no key index.
    ListItem() { subs_.Scan_Keys_Up_To(k_sub_scan); }
    std::wstring Type_Name() const override { return L"ListItem"; }
    // The row's place (1-based); a sorted list puts its new rows in order first.
    long Index() const;
    using Keyed_Item::Key;
    void Key(std::wstring_view k);
    std::wstring Text;
    std::wstring Tag;
    std::wstring Icon;
    std::wstring SmallIcon;
    std::wstring ToolTipText;
    Color ForeColor = vbWindowText;
    bool Bold = false;
    bool Ghosted = false;
    bool Checked() const { return checked_; }
    void Checked(bool v) { checked_ = v; }
    bool Selected() const { return selected_; }
    void Selected(bool v);

    Keyed_List<ListSubItem>& ListSubItems() { return subs_; }
    const Keyed_List<ListSubItem>& ListSubItems() const { return subs_; }
    ListSubItem& Add_Sub(std::wstring_view key = {}, std::wstring text = {}, std::wstring report_icon = {},
                         std::wstring tip = {});
    // Adds empty sub-items until the row has `count`, each in the colour `fore`, the one numbered
    // `keyed` (0: none) under `key`: as Add_Sub for each, in room made once.
    void Add_Subs(long count, Color fore, long keyed = 0, std::wstring_view key = {});
    // SubItems(i): the text of sub-item i (1-based); writing creates missing sub-items up to i.
    std::wstring SubItems(long i) const;
    void SubItems(long i, std::wstring text);
    void EnsureVisible();
    ListView& Owner() const { return *owner_; }

private:
    friend class ListView;
    static constexpr std::size_t k_sub_scan = 64;
    void Sort_Text_Changing(long sub, std::wstring_view text);
    ListView* owner_ = nullptr;
    Keyed_List<ListSubItem> subs_;
    bool checked_ = false;
    bool selected_ = false;
    // Added to a sorted list and not placed yet while batch_ is the list's; then wait_at_ is its
    // place among the rows that wait.
    std::uint64_t batch_ = 0;
    std::uint32_t wait_at_ = 0;
};

}  // namespace forms

// A list of every procedure makes and drops its rows by the ten thousand: their places are pooled too.
template <>
inline constexpr bool vb::k_pooled_entries<std::unique_ptr<forms::ListItem>> = true;

namespace forms {

enum { lvwAscending = 0, lvwDescending = 1 };
enum { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };

class ListView : public Control, private List_Order {
public:
    ListView(Form& f, std::wstring name, int index);

    Keyed_List<ColumnHeader>& ColumnHeaders() { return columns_; }
    const Keyed_List<ColumnHeader>& ColumnHeaders() const { return columns_; }
    ColumnHeader& Add_Column(long index = 0, std::wstring_view key = {}, std::wstring text = {},
                             float width = 1440, int alignment = 0);
    Keyed_List<ListItem>& ListItems() { return items_; }
    const Keyed_List<ListItem>& ListItems() const { return items_; }
    // Adds an item; a key in use raises 35602 and adds nothing. A sorted list places the new row by
    // the sort text it has when added (after rows of equal text, by halving); setting Sorted,
    // SortKey or SortOrder sorts every row. The rows added to a sorted list wait, and are placed
    // together when the list is next read (an item by index, a walk, an index, a removal): one
    // halving each, one pass in all. A sort text written through SubItems or Add_Sub places the
    // waiting rows first; once it has changed a placed row, the rows are no longer in order and each
    // new row is placed as it is added, until the next sort. So the order is always the one that
    // placing each row as it is added gives, as long as sort texts change only through those two
    // (a row's Text is its own to write).
    ListItem& Add_Item(long index = 0, std::wstring_view key = {}, std::wstring text = {},
                       std::wstring icon = {}, std::wstring small_icon = {});
    void Remove_Item(long index);
    void Clear_Items();

    ListItem* SelectedItem() const;
    void SelectedItem(ListItem* item);  // selects it (nullptr clears the selection)
    // The item at a point of the list (twips in the control), nullptr when none: in report view
    // only the first column finds its row unless FullRowSelect is on.
    ListItem* HitTest(float x, float y) const;

    bool Sorted() const { return sorted_; }
    void Sorted(bool v);
    long SortKey() const { return sort_key_; }
    void SortKey(long v);
    int SortOrder() const { return sort_order_; }
    void SortOrder(int v);

    int View() const { return view_; }
    void View(int v) { view_ = v; }
    bool Checkboxes() const { return checkboxes_; }
    void Checkboxes(bool v) { checkboxes_ = v; }
    bool FullRowSelect() const { return full_row_; }
    void FullRowSelect(bool v) { full_row_ = v; }
    // The row under the resting pointer becomes the selected one.
    bool HoverSelection() const { return hover_; }
    void HoverSelection(bool v) { hover_ = v; }
    bool GridLines() const { return grid_; }
    void GridLines(bool v) { grid_ = v; }
    bool HideColumnHeaders() const { return hide_headers_; }
    void HideColumnHeaders(bool v);
    bool HideSelection() const { return hide_selection_; }
    void HideSelection(bool v) { hide_selection_ = v; }
    bool MultiSelect() const { return multi_select_; }
    void MultiSelect(bool v) { multi_select_ = v; }
    bool AllowColumnReorder() const { return reorder_; }
    void AllowColumnReorder(bool v) { reorder_ = v; }
    int LabelEdit() const { return label_edit_; }
    void LabelEdit(int v) { label_edit_ = v; }
    ImageList* SmallIcons() const { return small_icons_; }
    void SmallIcons(ImageList* il) { small_icons_ = il; }
    ImageList* Icons() const { return icons_; }
    void Icons(ImageList* il) { icons_ = il; }

    // Scrolling: the first shown row (0-based) and the number of fully visible rows.
    long TopIndex() const { return top_; }
    void TopIndex(long v);
    long CountPerPage() const;
    int Row_Height_Px() const;
    int Header_Height_Px() const;
    ListItem* GetFirstVisible() const;
    void Ensure_Visible(long index);
    // The report's horizontal scrolling: the columns' total width, the width its rows show (inside
    // the border, less the vertical scroll bar), and the first shown pixel of the columns, kept
    // within what the columns run past that width (LVM_SCROLL, the Left and Right keys).
    int Columns_Px() const;
    int Row_Width_Px() const;
    int Scroll_X() const { return scroll_x_; }
    void Scroll_X(int px);
    static constexpr int Scroll_Bar_Px = 17;

    // User actions: a click on a row (selects, ItemClick), on a check box (ItemCheck), on a header.
    // A press takes the row under the pointer before the focus moves to the list, and the click that
    // ends it acts on that row.
    void Click_Item(ListItem& item, int button = 1);
    void Toggle_Check(ListItem& item);
    void Click_Column(ColumnHeader& col);
    void On_Click_At(float x, float y) override;
    void On_Press_At(int button, float x, float y) override;
    void On_Move_At(float x, float y) override;
    void On_Key(int key_code, int shift) override;
    bool On_Message(unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;

    void Resort();

    // The column header window (LVM_GETHEADER); HDM_GETITEMA and HDM_GETITEMCOUNT work on it.
    long Header_hWnd() const { return header_; }
    void Created() override;
    // Paints the header: it sends NM_CUSTOMDRAW (pre-paint, then each column) to the list's window.
    void Refresh() override;
    bool On_Part_Message(long hwnd, unsigned msg, uintptr_t wp, intptr_t lp, intptr_t& result) override;

private:
    // The order of a sorted list: the sort column's text (Text for column 0) by the one collation.
    struct Row_Order {
        long key;
        bool descending;
        const ListView* list;  // the sort texts of the waiting rows
        std::wstring_view Text(const ListItem& i) const;
        bool Before(int collated) const { return descending ? collated > 0 : collated < 0; }
        bool operator()(const ListItem& a, const ListItem& b) const;
    };
    Row_Order Order() const { return Row_Order{sort_key_, sort_order_ == lvwDescending, this}; }
    void Bars(bool& across, bool& down) const;
    long Rows_Above(bool across) const;  // whole rows above the horizontal bar when it shows
    // Places the rows added to the sorted list since it was last read.
    void Settle_Order() override;
    // Sorts the last `count` rows among themselves; `waiting`: they are the rows that wait.
    void Sort_Last(long count, bool waiting);
    bool Waits(const ListItem& row) const { return row.batch_ == batch_; }
    friend class ListItem;
    Keyed_List<ColumnHeader> columns_;
    Keyed_List<ListItem> items_;
    long waiting_ = 0;          // the last rows of items_ that wait for their place
    std::uint64_t batch_ = 1;   // the rows added since the rows were last placed carry this number
    // Their sort texts when they were added, each followed by itself folded, one after the other,
    // and where each lies, by the row's place among them: a sort of the waiting rows reads these
    // and not the rows.
    struct Added_Text {
        std::uint32_t from, size, folded_size;
    };
    std::wstring added_;
    std::vector<Added_Text> added_at_;
    // Of a run of folded texts: how many characters at the start all share, and the widest code
    // (a character's code plus two, held within 21 bits) among them.
    struct Text_Tally {
        std::size_t shared = static_cast<std::size_t>(-1);
        std::uint64_t widest = 0;
        static std::uint64_t Code(wchar_t c) {
            return static_cast<std::uint64_t>(std::clamp(static_cast<long long>(c) + 2, 0LL, 0x1FFFFFLL));
        }
        // Counts in one more text; first is the first text of the run.
        void Note(std::wstring_view first, std::wstring_view folded);
    };
    Text_Tally added_tally_;  // of the waiting rows' folded texts
    // What one sort works in, kept from one sort to the next (with added_), so that a list filled
    // again sorts in the memory it sorted in before.
    struct Sort_Key {
        std::uint64_t head;  // the first folded characters after the start all the texts share
        std::uint32_t at;    // the row's place among the rows sorted
    };
    struct Sort_Work {
        std::vector<Sort_Key> keys, spare;
        std::vector<std::wstring_view> texts, folded;  // by the row's place
        std::vector<std::size_t> order;
        std::wstring pool;  // the folded sort texts of rows placed before
    } sort_work_;
    bool out_of_order_ = false;  // a placed row's sort text changed since the rows were sorted
    bool sorted_ = false;
    long sort_key_ = 0;
    int sort_order_ = lvwAscending;
    int view_ = lvwReport;
    bool checkboxes_ = false;
    bool full_row_ = false;
    bool hover_ = false;
    bool grid_ = false;
    bool hide_headers_ = false;
    bool hide_selection_ = true;
    bool multi_select_ = false;
    bool reorder_ = false;
    int label_edit_ = 0;
    ImageList* small_icons_ = nullptr;
    ImageList* icons_ = nullptr;
    long top_ = 0;
    int scroll_x_ = 0;
    long header_ = 0;
    // The row under the pointer when the left button went down (its number from 1, and the row): the
    // click that follows acts on it even when the list scrolled in between.
    long pressed_at_ = 0;
    const ListItem* pressed_ = nullptr;
};

}  // namespace forms
