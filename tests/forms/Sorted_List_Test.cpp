// A sorted list view places the rows it is given when it is next read; whatever reads it, and at
// whatever time, the order is the one that placing each row as it is added gives.
#include "tests/forms/Forms_Fixture.h"

using namespace forms;

namespace {

class Sorted_List : public tf::Form_Kit {
protected:
    // The list in its window, two columns wide, empty and sorted.
    ListView& Fresh() {
        ListView& lv = *Shown().FLv_List;
        lv.Clear_Items();
        while (lv.ColumnHeaders().Count()) lv.ColumnHeaders().Remove(1);
        lv.Add_Column(0, L"", L"Name", 1500);
        lv.Add_Column(0, L"", L"Kind", 1500);
        lv.SortKey(0);
        lv.SortOrder(lvwAscending);
        lv.MultiSelect(false);
        lv.Sorted(true);
        return lv;
    }
    static std::wstring Keys(const ListView& lv) {
        std::wstring out;
        for (const ListItem& i : lv.ListItems()) out += i.Key() + L" ";
        return out;
    }
};

// The rule the list keeps, written plainly: each row is placed as it is added, after every row
// whose sort text (read then) does not sort after its own; a new sort is a stable sort.
struct Model {
    struct Row {
        std::wstring key, text, sub;
    };
    std::vector<Row> rows;
    bool sorted = true, descending = false;
    long sort_key = 0;
    const std::wstring& Text(const Row& r) const {
        static const std::wstring none;
        return sort_key == 0 ? r.text : sort_key == 1 ? r.sub : none;
    }
    bool Less(const Row& a, const Row& b) const {
        const int c = vb::Collate(Text(a), Text(b));
        return descending ? c > 0 : c < 0;
    }
    void Add(Row r) {
        auto at = rows.end();
        if (sorted) at = std::upper_bound(rows.begin(), rows.end(), r, [&](const Row& a, const Row& b) { return Less(a, b); });
        rows.insert(at, std::move(r));
    }
    void Sort() {
        if (sorted) std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return Less(a, b); });
    }
    std::wstring Keys() const {
        std::wstring out;
        for (const Row& r : rows) out += r.key + L" ";
        return out;
    }
    long Index_Of(const std::wstring& key) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return static_cast<long>(i + 1);
        return 0;
    }
};

// Random runs of adds (with texts alike as text, in width or case), reads of every kind, removals,
// changes of the sort column's text (just after adding a row, and on rows placed long ago) and of
// the sort settings, checked against the rule after every read.
TEST_F(Sorted_List, Every_Read_Sees_The_Order_That_Placing_Each_Row_When_Added_Gives) {
    const wchar_t* texts[] = {L"a", L"A", L"ａ", L"b", L"B", L"bb", L"ｶ", L"カ", L"c", L""};
    for (unsigned seed : {1u, 7u, 99u, 2024u, 5u, 31u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ListView& lv = Fresh();
        Model m;
        lv.SortKey(m.sort_key = seed % 2);  // half the runs sort by the column written after adding
        unsigned r = seed;
        auto next = [&r](unsigned n) {
            r = r * 1103515245u + 12345u;
            return (r >> 16) % n;
        };
        auto text = [&] { return std::wstring(texts[next(10)]); };
        long made = 0;
        for (int step = 0; step < 600; ++step) {
            const unsigned op = next(20);
            const long count = static_cast<long>(m.rows.size());
            if (op < 8 || count == 0) {  // add a row, sometimes giving its sort column a text at once
                const std::wstring key = L"k" + std::to_wstring(made++), t = text();
                ListItem& row = lv.Add_Item(0, key, t);
                m.Add({key, t, L""});
                if (op == 1) {
                    const std::wstring s = text();
                    row.SubItems(1, s);
                    m.rows[static_cast<size_t>(m.Index_Of(key) - 1)].sub = s;
                }
            } else if (op < 10) {  // a placed row's sort column changes
                const long at = static_cast<long>(next(static_cast<unsigned>(count)));
                const std::wstring s = text(), key = m.rows[static_cast<size_t>(at)].key;
                lv.ListItems().Item(std::wstring_view(key)).SubItems(1, s);
                m.rows[static_cast<size_t>(at)].sub = s;
            } else if (op < 12) {  // a removal, by place or by key
                const long at = static_cast<long>(next(static_cast<unsigned>(count)));
                if (op == 10) lv.Remove_Item(at + 1);
                else lv.ListItems().Remove(std::wstring_view(m.rows[static_cast<size_t>(at)].key));
                m.rows.erase(m.rows.begin() + at);
            } else if (op == 12) {  // the sort settings
                const unsigned what = next(3);
                if (what == 0) lv.SortKey(m.sort_key = static_cast<long>(next(2)));
                else if (what == 1) lv.SortOrder((m.descending = next(2) == 1) ? lvwDescending : lvwAscending);
                else lv.Sorted(m.sorted = !m.sorted);
                m.Sort();
            } else if (op < 16) {  // one row asked for its place, or a place for its row
                const long at = static_cast<long>(next(static_cast<unsigned>(count)));
                const std::wstring& key = m.rows[static_cast<size_t>(at)].key;
                if (op == 13) ASSERT_EQ(lv.ListItems().Item(std::wstring_view(key)).Index(), at + 1) << "step " << step;
                else ASSERT_EQ(lv.ListItems().Item(at + 1).Key(), key) << "step " << step;
            } else if (op == 16) {
                ASSERT_EQ(Keys(lv), m.Keys()) << "step " << step;
            }
            ASSERT_EQ(lv.ListItems().Count(), static_cast<long>(m.rows.size())) << "step " << step;
        }
        EXPECT_EQ(Keys(lv), m.Keys());
    }
}

// Right after rows were added and before anything else read the list, each way of reading it sees
// the rows in order: "b" was added first and sorts second.
TEST_F(Sorted_List, Each_Reader_Sees_The_Rows_Added_Since_The_Last_Read_In_Their_Places) {
    struct Case {
        const char* name;
        std::function<std::wstring(ListView&)> read;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"the row at a place", [](ListView& lv) { return lv.ListItems().Item(2).Text; }, L"b"},
        {"the place of a row", [](ListView& lv) { return std::to_wstring(lv.ListItems().Item(L"kb").Index()); }, L"2"},
        {"a walk", [](ListView& lv) {
             std::wstring s;
             for (const ListItem& i : lv.ListItems()) s += i.Text;
             return s;
         }, L"abc"},
        {"the first selected of several",
         [](ListView& lv) {
             lv.MultiSelect(true);
             lv.ListItems().Item(L"kc").Selected(true);
             lv.ListItems().Item(L"kb").Selected(true);
             return lv.SelectedItem()->Text;
         },
         L"b"},
        {"the row under the pointer",
         [](ListView& lv) {
             const float y = To_Twips(2 + lv.Header_Height_Px() + lv.Row_Height_Px() + 2);
             return lv.HitTest(100, y)->Text;
         },
         L"b"},
        {"the first visible row", [](ListView& lv) { return lv.GetFirstVisible()->Text; }, L"a"},
        {"the Down key from the first row",
         [](ListView& lv) {
             lv.SelectedItem(lv.ListItems().Find(L"ka"));
             lv.On_Key(win32::VK_DOWN, 0);
             return lv.SelectedItem()->Text;
         },
         L"b"},
        {"the printed window",
         [](ListView& lv) {
             const std::wstring s = Snapshot(lv);
             return std::wstring(s.find(L"a") < s.find(L"b") && s.find(L"b") < s.find(L"c") ? L"in order" : s);
         },
         L"in order"},
        {"removing the second row",
         [](ListView& lv) {
             lv.Remove_Item(2);
             return lv.ListItems().Item(1).Text + lv.ListItems().Item(2).Text;
         },
         L"ac"},
    };
    for (const Case& c : cases) {
        ListView& lv = Fresh();
        lv.Add_Item(0, L"kb", L"b");
        lv.Add_Item(0, L"kc", L"c");
        lv.Add_Item(0, L"ka", L"a");
        EXPECT_EQ(c.read(lv), c.expected) << c.name;
    }
}

// A row waits with the text it was added with: a sort text written to it later, directly, moves
// it only at the next sort, as when the row was placed at once.
TEST_F(Sorted_List, A_Waiting_Row_Is_Placed_By_The_Text_It_Was_Added_With) {
    ListView& lv = Fresh();
    lv.Add_Item(0, L"k1", L"b");
    lv.Add_Item(0, L"k2", L"d");
    lv.Add_Item(0, L"k3", L"c").Text = L"a";
    EXPECT_EQ(Keys(lv), L"k1 k3 k2 ");
    lv.Sorted(true);
    EXPECT_EQ(Keys(lv), L"k3 k1 k2 ") << "a new sort reads the texts as they are now";
}

// A row refused for a key in use leaves nothing waiting behind it.
TEST_F(Sorted_List, A_Row_Refused_For_Its_Key_Leaves_The_Order_As_It_Was) {
    ListView& lv = Fresh();
    lv.Add_Item(0, L"k1", L"c");
    lv.Add_Item(0, L"k2", L"b");
    EXPECT_THROW(lv.Add_Item(0, L"k1", L"a"), vb::Vb_Error);
    lv.Add_Item(0, L"k3", L"d");
    lv.Add_Item(0, L"k4", L"a");
    EXPECT_EQ(Keys(lv), L"k4 k2 k1 k3 ");
}

// Whatever the texts hold, a fill placed at its first read and a new sort of placed rows give the
// collation's order, either way up: names that agree past the characters a sort compares first,
// characters past the first plane, a text that begins another, texts alike as text, empty texts.
TEST_F(Sorted_List, Filled_And_Sorted_Again_The_Rows_Keep_The_Collation_Order) {
    struct Case {
        const char* name;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"alike past the first characters",
         {L"Mod_Item_Procedure_B", L"Mod_Item_Procedure_A", L"Mod_Item_Procedure_", L"Mod_Item_Procedure_AB",
          L"mod_item_procedure_a", L"Mod_Item_Procedure_A"}},
        {"past the first plane", {L"名前𠀋", L"名前𠀀", L"名前", L"名前a", L"名前𠀋", L"名"}},
        {"width, case and kana type", {L"ｶﾞｷ", L"ガキ", L"がき", L"カキ", L"ｶｷ", L"ＡＢＣ", L"abc", L"ABC", L"abd"}},
        {"one text", {L"x", L"X", L"x", L"ｘ"}},
        {"empty and accented", {L"", L"a", L"", L"\u00e9", L"e", L"\u00c9"}},
        {"Latin and kanji", {L"b", L"漢字", L"a", L"漢", L"a漢", L"ab"}},
    };
    for (const Case& c : cases)
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (descending ? ", descending" : ", ascending"));
            ListView& lv = Fresh();
            lv.SortOrder(descending ? lvwDescending : lvwAscending);
            Model m;
            m.descending = descending;
            for (int round = 0; round < 3; ++round)  // each text several times, so equal texts meet
                for (size_t i = 0; i < c.texts.size(); ++i) {
                    const std::wstring key = L"k" + std::to_wstring(m.rows.size());
                    const std::wstring& t = c.texts[(i * 5 + static_cast<size_t>(round)) % c.texts.size()];
                    lv.Add_Item(0, key, t);
                    m.Add({key, t, L""});
                }
            EXPECT_EQ(Keys(lv), m.Keys()) << "placed at the first read";
            lv.SortOrder(descending ? lvwAscending : lvwDescending);
            m.descending = !descending;
            m.Sort();
            EXPECT_EQ(Keys(lv), m.Keys()) << "sorted again the other way up";
        }
}

}  // namespace
