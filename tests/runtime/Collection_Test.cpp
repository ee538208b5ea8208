// Collection and Dictionary: the behaviour of the original objects that the add-in relies on.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Code_Page.h"
#include "runtime/Collection.h"
#include "runtime/Dictionary.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"

namespace {

using Col = vb::Collection<std::wstring>;

class Collection_Test : public qt::Test_Env {};

std::wstring Items(const Col& c) {
    std::wstring out;
    for (const auto& s : c) out += s;
    return out;
}

TEST_F(Collection_Test, Is_One_Based_And_Keeps_Keys_As_Text) {
    Col c;
    c.Add(L"a", L"Key1");
    c.Add(L"b");
    c.Add(L"c", L"ｶﾅ");
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1), L"a");
    EXPECT_EQ(c(3), L"c");
    // Keys compare as text: case and character width do not matter.
    EXPECT_EQ(c.Item(L"KEY1"), L"a");
    EXPECT_EQ(c.Item(L"ｋｅｙ１"), L"a");
    EXPECT_EQ(c.Item(L"カナ"), L"c");
    EXPECT_TRUE(c.Exists(L"key1"));
    EXPECT_EQ(c.Key(1), L"Key1");
    EXPECT_EQ(c.Key(2), L"");
    ASSERT_NE(c.Find(L"kEy1"), nullptr);
    EXPECT_EQ(c.Find(L"none"), nullptr);
}

TEST_F(Collection_Test, Add_Before_And_After_By_Index_And_Key) {
    Col c;
    c.Add(L"b", L"kb");
    c.Add(L"d", L"kd");
    c.Add_Before(L"a", L"ka", 1);
    c.Add_After(L"c", L"kc", L"KB");
    c.Add_After(L"e", L"ke", 4);
    c.Add_Before(L"x", {}, L"ke");
    EXPECT_EQ(Items(c), L"abcdxe");
    // Keys still find their items after the inserts moved them.
    EXPECT_EQ(c.Item(L"kd"), L"d");
    EXPECT_EQ(c.Item(L"ke"), L"e");
    c.Remove(L"kb");
    c.Remove(1);
    EXPECT_EQ(Items(c), L"cdxe");
    EXPECT_EQ(c.Item(L"kc"), L"c");
    EXPECT_EQ(c.Item(L"ke"), L"e");
    EXPECT_FALSE(c.Exists(L"ka"));
    c.Add(L"a", L"ka");  // a removed key can be used again
    EXPECT_EQ(c.Item(5), L"a");
}

TEST_F(Collection_Test, Raises_The_Original_Errors) {
    struct Case {
        const char* name;
        std::function<void(Col&)> act;
        long err;
    };
    const Case cases[] = {
        {"index 0", [](Col& c) { c.Item(0); }, vb::vbErrSubscript},
        {"index past the end", [](Col& c) { c.Item(3); }, vb::vbErrSubscript},
        {"missing key", [](Col& c) { c.Item(L"zz"); }, vb::vbErrInvalidCall},
        {"empty key", [](Col& c) { c.Item(L""); }, vb::vbErrInvalidCall},
        {"key added twice", [](Col& c) { c.Add(L"x", L"K1"); }, vb::vbErrKeyExists},
        {"key added twice, other width", [](Col& c) { c.Add(L"x", L"ｋ１"); }, vb::vbErrKeyExists},
        {"remove index past the end", [](Col& c) { c.Remove(3); }, vb::vbErrSubscript},
        {"remove missing key", [](Col& c) { c.Remove(L"zz"); }, vb::vbErrInvalidCall},
        {"before a missing index", [](Col& c) { c.Add_Before(L"x", {}, 5); }, vb::vbErrSubscript},
        {"after a missing key", [](Col& c) { c.Add_After(L"x", {}, L"zz"); }, vb::vbErrInvalidCall},
    };
    for (const auto& k : cases) {
        Col c;
        c.Add(L"a", L"k1");
        c.Add(L"b", L"k2");
        EXPECT_EQ(qt::Err_Of([&] { k.act(c); }), k.err) << k.name;
        EXPECT_EQ(Items(c), L"ab") << k.name << ": a failed call changes nothing";
    }
}

// Removals and inserts at the front, the back and the middle, in every mix, keep items, keys and
// positions in step with a plain vector that does the same.
TEST_F(Collection_Test, Positions_And_Keys_Stay_Right_Through_Any_Mix_Of_Inserts_And_Removals) {
    vb::Item_List<long> list;
    std::vector<long> model;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto key = [](long v) { return L"K" + std::to_wstring(v); };
    for (long v = 0; v < 3000; ++v) {
        const unsigned op = next(10);
        const long count = static_cast<long>(model.size());
        if (op < 4 || count == 0) {  // add at the end, the front or the middle
            const long at = op == 0 || count == 0 ? count : op == 1 ? 0 : static_cast<long>(next(static_cast<unsigned>(count)));
            list.Insert(at + 1, v, key(v));
            model.insert(model.begin() + at, v);
        } else if (op < 8) {  // remove the first, the last or one in the middle
            const long at = op < 6 ? 0 : op == 6 ? count - 1 : static_cast<long>(next(static_cast<unsigned>(count)));
            if (op == 7)
                list.Remove(std::wstring_view(key(model[static_cast<size_t>(at)])));
            else
                list.Remove(at + 1);
            model.erase(model.begin() + at);
        } else if (count > 0) {  // look one up by key and ask where it is
            const long at = static_cast<long>(next(static_cast<unsigned>(count)));
            const long v_at = model[static_cast<size_t>(at)];
            ASSERT_EQ(list.Item(key(v_at)), v_at) << "step " << v;
            ASSERT_EQ(list.Index_Of(*list.Find_Node(L"k" + std::to_wstring(v_at))), at + 1) << "step " << v;
        }
        ASSERT_EQ(list.Count(), static_cast<long>(model.size())) << "step " << v;
    }
    long i = 1;
    for (long v : model) {
        ASSERT_EQ(list.Item(i), v) << "item " << i;
        ASSERT_EQ(list.Key(i), key(v)) << "item " << i;
        ++i;
    }
    // Emptied from the front, the list takes new items and keys as a new one does.
    while (list.Count()) list.Remove(1);
    list.Add(7, key(model.front()));
    EXPECT_EQ(list.Item(key(model.front())), 7);
}

// A list that grows long at its front (newest first, as the histories are kept) keeps its order,
// its keys and the positions of its items while it grows, while items leave and come back at the
// front in turn, and after inserts in the middle and at the end.
TEST_F(Collection_Test, A_List_Grown_At_The_Front_Keeps_Order_Keys_And_Positions) {
    vb::Item_List<long> list;
    std::vector<long> model;  // first to last
    auto key = [](long v) { return v % 3 ? std::wstring() : L"K" + std::to_wstring(v); };
    auto check = [&](const char* phase) {
        ASSERT_EQ(list.Count(), static_cast<long>(model.size())) << phase;
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(list.Item(static_cast<long>(i + 1)), model[i]) << phase << " item " << i + 1;
            if (model[i] % 3 == 0) {
                const vb::List_Core::Node* n = list.Find_Node(key(model[i]));
                ASSERT_NE(n, nullptr) << phase << " key of " << model[i];
                ASSERT_EQ(list.Index_Of(*n), static_cast<long>(i + 1)) << phase << " position of " << model[i];
            }
        }
    };
    list.Add(0, key(0));
    model.push_back(0);
    for (long v = 1; v < 1500; ++v) {
        list.Add_Before(v, key(v), 1L);
        model.insert(model.begin(), v);
        // Asked between additions, the position of the oldest item follows every one of them.
        if (v % 97 == 0) { ASSERT_EQ(list.Index_Of(*list.Find_Node(key(0))), v + 1) << "after " << v; }
    }
    check("grown at the front");
    for (long v = 1500; v < 2500; ++v) {  // the newest leaves, another comes
        list.Remove(1);
        model.erase(model.begin());
        list.Add_Before(v, key(v), 1L);
        model.insert(model.begin(), v);
    }
    check("removed and added at the front in turn");
    for (long v = 2500; v < 2600; ++v) {
        const long at = (v * 7) % static_cast<long>(model.size()) + 1;
        list.Insert(at, v, key(v));
        model.insert(model.begin() + (at - 1), v);
        list.Add(v + 1000, key(v + 1000));
        model.push_back(v + 1000);
    }
    check("inserted in the middle and at the end");
    while (list.Count() > 40) {
        list.Remove(1);
        model.erase(model.begin());
    }
    list.Add_Before(-3, key(-3), 1L);
    model.insert(model.begin(), -3);
    check("emptied from the front to a few and added to again");
}

// Items placed among the earlier ones at once end where inserting each in turn after every item that
// does not sort after it puts them, few among many or many among few; equal items keep the earlier
// first. Items compare by their tens; the units tell equal ones apart.
TEST_F(Collection_Test, Items_Merged_At_Once_End_Where_Inserting_Each_In_Turn_Puts_Them) {
    auto less = [](long a, long b) { return a / 10 < b / 10; };
    struct Case {
        const char* name;
        long before, placed;
    };
    const Case cases[] = {{"none before", 0, 12}, {"few among many", 300, 5}, {"many among few", 20, 60}, {"one among one", 1, 1}};
    for (const Case& c : cases) {
        vb::Item_List<long> list;
        std::vector<long> model;
        unsigned seed = 99;
        auto value = [&seed](long i) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<long>((seed >> 16) % 40) * 10 + i % 10;
        };
        std::vector<long> first, tail;
        for (long i = 0; i < c.before; ++i) first.push_back(value(i));
        for (long i = 0; i < c.placed; ++i) tail.push_back(value(i + 3));
        std::stable_sort(first.begin(), first.end(), less);
        for (long v : first) {
            list.Add(v, L"K" + std::to_wstring(list.Count()));
            model.push_back(v);
        }
        for (long v : tail) model.insert(std::upper_bound(model.begin(), model.end(), v, less), v);
        std::stable_sort(tail.begin(), tail.end(), less);
        for (long v : tail) list.Add(v);
        list.Merge_Last(c.placed, less);
        EXPECT_EQ(std::vector<long>(list.begin(), list.end()), model) << c.name;
        if (c.before > 0) { EXPECT_EQ(list.Index_Of(*list.Find_Node(L"K0")), std::find(model.begin(), model.end(), first[0]) - model.begin() + 1) << c.name; }
    }
    vb::Item_List<long> list;
    for (long v : {1L, 2L, 3L}) list.Add(v);
    list.Reorder_Last({1, 0});
    EXPECT_EQ(std::vector<long>(list.begin(), list.end()), (std::vector<long>{1, 3, 2}));
    EXPECT_EQ(qt::Err_Of([&] { list.Reorder_Last({0, 0}); }), vb::vbErrSubscript) << "not a permutation";
    EXPECT_EQ(qt::Err_Of([&] { list.Reorder_Last({0, 1, 2, 3}); }), vb::vbErrSubscript) << "more than the list holds";
    EXPECT_EQ(std::vector<long>(list.begin(), list.end()), (std::vector<long>{1, 3, 2})) << "a refused order moves nothing";
}

TEST_F(Collection_Test, A_List_Finds_Every_Remaining_Key_After_Removals_Rekeys_And_Clear) {
    struct Case {
        const char* name;
        vb::List_Errors rules;
        std::wstring (*spell)(const std::wstring&);  // another spelling of a key that must find it
    };
    const Case cases[] = {
        {"as text", {}, [](const std::wstring& k) { return L"ＫＥＹ" + k.substr(3); }},
        {"as identifiers", {100, nullptr, 200, nullptr, 300, nullptr, vb::Key_Fold::Ascii_Case},
         [](const std::wstring& k) { return L"KEY" + k.substr(3); }},
    };
    for (const auto& c : cases) {
        vb::Item_List<long> list(c.rules);
        const long n = 500;
        auto key = [](long i) { return L"Key" + std::to_wstring(i); };
        for (long i = 0; i < n; ++i) list.Add(i, key(i));
        std::vector<int> state(n, 0);  // 0 kept, 1 removed, 2 given the key "New" + number
        // Scattered removals by key and by index, and new keys for some, through the whole range.
        for (long k = 0, i = 0; k < 300; ++k, i = (i + 7919) % n) {
            if (k % 3 == 2) {
                list.Rekey(list.Index_Of(*list.Find_Node(key(i))), L"New" + std::to_wstring(i));
                state[static_cast<size_t>(i)] = 2;
            } else if (k % 3 == 1) {
                list.Remove(list.Index_Of(*list.Find_Node(key(i))));
                state[static_cast<size_t>(i)] = 1;
            } else {
                list.Remove(std::wstring_view(key(i)));
                state[static_cast<size_t>(i)] = 1;
            }
        }
        for (long i = 0; i < n; ++i) {
            const int st = state[static_cast<size_t>(i)];
            const long* item = list.Find(c.spell(key(i)));
            EXPECT_EQ(item != nullptr, st == 0) << c.name << " " << i;
            if (item) {
                EXPECT_EQ(*item, i) << c.name << " " << i;
            }
            const long* renamed = list.Find(L"new" + std::to_wstring(i));
            EXPECT_EQ(renamed != nullptr, st == 2) << c.name << " " << i;
            if (renamed) {
                EXPECT_EQ(*renamed, i) << c.name << " " << i;
            }
        }
        list.Add(-1, key(0));  // a removed key can be added again
        EXPECT_EQ(list.Item(key(0)), -1) << c.name;
        const long kept = static_cast<long>(std::find(state.begin(), state.end(), 0) - state.begin());
        EXPECT_EQ(qt::Err_Of([&] { list.Add(-2, c.spell(key(kept))); }), c.rules.key_used) << c.name;
        // Cleared, the list keeps no key of before.
        list.Clear();
        EXPECT_FALSE(list.Exists(key(kept))) << c.name;
        list.Add(5, key(kept));
        EXPECT_EQ(list.Item(c.spell(key(kept))), 5) << c.name;
    }
}

TEST_F(Collection_Test, Keys_Are_Found_As_A_Short_List_Grows_Long_Through_Items_Without_Keys_And_Shrinks) {
    Col list;
    list.Add(L"a", L"KeyA");
    list.Add(L"b", L"KeyB");
    for (int i = 0; i < 20; ++i) list.Add(L"x" + std::to_wstring(i));
    list.Rekey(5, L"Fifth");
    list.Add_After(L"c", L"KeyC", 1L);  // keyed in the middle, once the list is long
    EXPECT_EQ(list.Item(L"KEYA"), L"a");
    EXPECT_EQ(list.Item(L"keyb"), L"b");
    EXPECT_EQ(list.Item(L"ｆｉｆｔｈ"), L"x2");
    EXPECT_EQ(list.Item(L"KeyC"), L"c");
    EXPECT_FALSE(list.Exists(L"x0"));
    while (list.Count() > 3) list.Remove(list.Count());
    EXPECT_EQ(list.Item(L"keya"), L"a");
    EXPECT_FALSE(list.Exists(L"Fifth"));
    EXPECT_EQ(qt::Err_Of([&] { list.Add(L"d", L"KEYC"); }), vb::vbErrKeyExists);
    // A long list without keys takes its first key by a new key for an item.
    Col plain;
    for (int i = 0; i < 12; ++i) plain.Add(L"p" + std::to_wstring(i));
    plain.Rekey(12, L"Last");
    EXPECT_EQ(plain.Item(L"LAST"), L"p11");
}

// A list told to scan for keys while it is short finds and refuses keys as an indexed one does, and
// builds its index once it grows past that length.
TEST_F(Collection_Test, A_List_That_Scans_For_Keys_Finds_And_Refuses_Them_As_An_Indexed_One) {
    Col list;
    list.Scan_Keys_Up_To(24);
    for (int i = 0; i < 40; ++i) {
        // Every fifth item keyed, as a list view row's sub-items have a few keys among many items.
        if (i % 5 == 2) list.Add(L"v" + std::to_wstring(i), L"Key" + std::to_wstring(i));
        else list.Add(L"v" + std::to_wstring(i));
        for (int k = 2; k <= i; k += 5)
            ASSERT_EQ(list.Item(L"KEY" + std::to_wstring(k)), L"v" + std::to_wstring(k)) << "with " << i + 1 << " items";
        // Within the scan and past it, a key in use is refused and leaves the list as it was.
        if (i == 12 || i == 30) {
            EXPECT_EQ(qt::Err_Of([&] { list.Add(L"again", L"key2"); }), vb::vbErrKeyExists) << i;
            EXPECT_EQ(list.Count(), i + 1);
        }
    }
    EXPECT_FALSE(list.Exists(L"Key3"));
    while (list.Count() > 10) list.Remove(1L);
    EXPECT_EQ(list.Item(L"key32"), L"v32");
    EXPECT_FALSE(list.Exists(L"Key7"));
}

TEST_F(Collection_Test, Text_Items_Given_Up_By_One_List_Leave_Nothing_Behind_In_The_Next) {
    // The places of removed and cleared text items are taken by the next lists' items.
    auto old = std::make_unique<Col>();
    for (int i = 0; i < 40; ++i) old->Add(L"old item " + std::to_wstring(i), L"OldKey" + std::to_wstring(i));
    old->Remove(1);
    EXPECT_EQ(old->Take(1), L"old item 1");
    old->Clear();
    for (int i = 0; i < 10; ++i) old->Add(L"again " + std::to_wstring(i), L"Again" + std::to_wstring(i));
    old.reset();
    Col list;
    for (int i = 0; i < 60; ++i) {
        if (i % 2)
            list.Add(L"new " + std::to_wstring(i));
        else
            list.Add(L"new " + std::to_wstring(i), L"N" + std::to_wstring(i));
    }
    for (long i = 1; i <= list.Count(); ++i) {
        const int n = static_cast<int>(i - 1);
        EXPECT_EQ(list.Item(i), L"new " + std::to_wstring(n)) << i;
        EXPECT_EQ(list.Key(i), n % 2 ? L"" : L"N" + std::to_wstring(n)) << i;
    }
    EXPECT_FALSE(list.Exists(L"OldKey5"));
    EXPECT_FALSE(list.Exists(L"Again5"));
    EXPECT_EQ(list.Item(L"n4"), L"new 4");
}

TEST_F(Collection_Test, Text_Items_Of_Lists_Grown_Side_By_Side_Keep_Their_Own_Places) {
    // Places are cut from shared blocks of many: two lists growing in turn past several blocks, one
    // of them dropped and its places taken again by the other, each item and key stays its own.
    Col a, b;
    auto text = [](wchar_t list, int i) { return std::wstring(1, list) + L" item number " + std::to_wstring(i); };
    for (int i = 0; i < 150; ++i) {
        a.Add(text(L'a', i), L"KeyA" + std::to_wstring(i));
        b.Add(text(L'b', i), L"KeyB" + std::to_wstring(i));
    }
    a.Clear();
    for (int i = 150; i < 300; ++i) b.Add(text(L'b', i), L"KeyB" + std::to_wstring(i));
    ASSERT_EQ(b.Count(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(b.Item(i + 1L), text(L'b', i)) << i;
        EXPECT_EQ(b.Item(L"keyb" + std::to_wstring(i)), text(L'b', i)) << i;
    }
    EXPECT_EQ(a.Count(), 0);
    EXPECT_FALSE(a.Exists(L"KeyA1"));
}

TEST_F(Collection_Test, A_List_Raises_Its_Library_Errors_And_Folds_Keys_Its_Way) {
    struct Case {
        const char* name;
        vb::List_Errors rules;
        const wchar_t* same_key;  // must find "Name1"
        const wchar_t* other_key;  // must not
    };
    const Case cases[] = {
        {"as text", {}, L"ＮＡＭＥ１", L"Name2"},
        {"as identifiers", {100, nullptr, 200, nullptr, 300, nullptr, vb::Key_Fold::Ascii_Case}, L"NAME1", L"Ｎａｍｅ1"},
    };
    for (const auto& k : cases) {
        vb::Item_List<int> list(k.rules);
        list.Add(1, L"Name1");
        EXPECT_TRUE(list.Exists(k.same_key)) << k.name;
        EXPECT_FALSE(list.Exists(k.other_key)) << k.name;
        EXPECT_EQ(qt::Err_Of([&] { list.Item(2); }), k.rules.index) << k.name;
        EXPECT_EQ(qt::Err_Of([&] { list.Item(k.other_key); }), k.rules.key) << k.name;
        EXPECT_EQ(qt::Err_Of([&] { list.Add(2, k.same_key); }), k.rules.key_used) << k.name;
        list.Rekey(1, k.same_key);  // its own key in another spelling
        EXPECT_EQ(list.Key(1), k.same_key) << k.name;
        // A key hashed once for a look-up and an addition folds as the list folds it, whether the
        // list still compares its keys in turn or has grown an index.
        for (int grown = 0; grown < 2; ++grown) {
            const std::wstring other = k.other_key + std::to_wstring(grown);
            const size_t same = list.Key_Hash(k.same_key), fresh = list.Key_Hash(other);
            ASSERT_NE(list.Find(k.same_key, same), nullptr) << k.name << grown;
            EXPECT_EQ(*list.Find(k.same_key, same), 1) << k.name << grown;
            EXPECT_EQ(list.Find(other, fresh), nullptr) << k.name << grown;
            EXPECT_EQ(qt::Err_Of([&] { list.Add(2, k.same_key, same); }), k.rules.key_used) << k.name << grown;
            list.Add(3, other, fresh);
            EXPECT_EQ(list.Item(other), 3) << k.name << grown;  // indexed under the hash a plain look-up makes
            EXPECT_EQ(qt::Err_Of([&] { list.Add(4, other); }), k.rules.key_used) << k.name << grown;
            for (int i = 0; i < 16; ++i) list.Add(10 + i, L"more" + std::to_wstring(16 * grown + i));  // past the scanned size
        }
    }
}

// A look-up that tries a place first gives what Find gives, wherever it looks first, whatever the
// spelling asked, in a short list compared in turn and in an indexed one alike; it leaves the place at
// the item found, and where it was when none has the key.
TEST_F(Collection_Test, A_Look_Up_Near_A_Place_Finds_What_Find_Finds_And_Where) {
    struct Case {
        const char* name;
        vb::List_Errors rules;
        const wchar_t* key;  // asked for
        long at;             // where it is looked for first
    };
    const vb::List_Errors idn{100, nullptr, 200, nullptr, 300, nullptr, vb::Key_Fold::Ascii_Case};
    const Case cases[] = {
        {"at its place", {}, L"Key3", 3},
        {"one before it", {}, L"Key3", 2},
        {"far from it", {}, L"Key3", 7},
        {"before the first", {}, L"Key1", -4},
        {"past the last", {}, L"Key8", 40},
        {"the last, at it", {}, L"Key8", 8},
        {"spelt otherwise as text", {}, L"ＫＥＹ3", 3},
        {"spelt otherwise as an identifier", idn, L"KEY3", 3},
        {"another letter to identifiers", idn, L"Ｋｅｙ3", 3},
        {"no such key", {}, L"Key9", 8},
        {"no key", {}, L"", 1},
    };
    for (const bool indexed : {false, true}) {
        for (const auto& c : cases) {
            vb::Item_List<int> list(c.rules);
            for (int i = 1; i <= 8; ++i) list.Add(i, L"Key" + std::to_wstring(i));
            if (indexed) {
                for (int i = 0; i < 16; ++i) list.Add(100 + i, L"More" + std::to_wstring(i));
                list.Remove(L"More0");  // places after a removal are worked out again
            }
            const std::string name = std::string(c.name) + (indexed ? ", indexed" : ", short");
            long at = c.at;
            const int* near = std::as_const(list).Find_Near(c.key, at);
            const int* found = list.Find(c.key);
            EXPECT_EQ(near, found) << name;
            EXPECT_EQ(at, found ? list.Index_Of(*list.Find_Node(c.key)) : c.at) << name;
        }
    }
}

TEST_F(Collection_Test, Dictionary_Keeps_Insertion_Order_In_Both_Modes) {
    vb::Dictionary<long> bin;
    bin.Add(L"b", 1);
    bin.Add(L"A", 2);
    bin.Add(L"a", 3);  // binary: another key
    EXPECT_EQ(bin.Count(), 3);
    EXPECT_EQ(bin.Keys(), (std::vector<std::wstring>{L"b", L"A", L"a"}));
    EXPECT_EQ(bin.Items(), (std::vector<long>{1, 2, 3}));

    vb::Dictionary<long> txt(vb::vbTextCompare);
    txt.Add(L"Key", 1);
    EXPECT_TRUE(txt.Exists(L"ＫＥＹ"));
    EXPECT_EQ(qt::Err_Of([&] { txt.Add(L"KEY", 2); }), vb::vbErrKeyExists);
    txt.Set_Item(L"kEY", 5);  // assignment keeps the first spelling
    txt.Set_Item(L"new", 6);
    EXPECT_EQ(txt.Keys(), (std::vector<std::wstring>{L"Key", L"new"}));
    EXPECT_EQ(txt.Item(L"key"), 5);
    EXPECT_EQ(qt::Err_Of([&] { txt.Set_CompareMode(vb::vbBinaryCompare); }), vb::vbErrInvalidCall);
    txt.RemoveAll();
    txt.Set_CompareMode(vb::vbBinaryCompare);
    EXPECT_EQ(txt.CompareMode(), vb::vbBinaryCompare);

    // Emptied key by key, it is empty as well: the mode can change, and the keys follow the new mode.
    vb::Dictionary<long> one;
    one.Add(L"a", 1);
    one.Remove(L"a");
    EXPECT_EQ(qt::Err_Of([&] { one.Set_CompareMode(vb::vbTextCompare); }), 0);
    one.Add(L"Key", 1);
    EXPECT_TRUE(one.Exists(L"KEY"));
}

TEST_F(Collection_Test, Dictionary_Remove_Keeps_Order_And_Raises_Element_Not_Found) {
    vb::Dictionary<long> d;
    for (long i = 0; i < 100; ++i) d.Add(L"k" + std::to_wstring(i), i);
    // Enough removals to make the dictionary compact its storage.
    for (long i = 0; i < 100; i += 3) d.Remove(L"k" + std::to_wstring(i));
    for (long i = 1; i < 60; i += 3) d.Remove(L"k" + std::to_wstring(i));
    std::vector<long> expect;
    for (long i = 0; i < 100; ++i)
        if (i % 3 == 2 || (i % 3 == 1 && i >= 60)) expect.push_back(i);
    EXPECT_EQ(d.Items(), expect);
    EXPECT_EQ(d.Count(), static_cast<long>(expect.size()));
    EXPECT_EQ(d.Item(L"k98"), 98);
    d.Add(L"k0", 1000);  // a removed key comes back at the end
    EXPECT_EQ(d.Keys().back(), L"k0");
    EXPECT_EQ(qt::Err_Of([&] { d.Remove(L"k3"); }), 32811);
    EXPECT_EQ(qt::Err_Of([&] { d.Item(L"k3"); }), vb::vbErrInvalidCall);
}

// The keys lie one after another in one text: a key added from a view of that text itself (a part of
// a key read out of the dictionary) is taken as read while the text grows, and after the removals
// that compact the storage every key left reads back as given and is found.
TEST_F(Collection_Test, Dictionary_Keys_Read_Back_As_Given_Through_Growth_Views_Of_Themselves_And_Compaction) {
    for (vb::Compare_Method mode : {vb::vbBinaryCompare, vb::vbTextCompare}) {
        vb::Dictionary<long> d(mode);
        std::wstring whole;
        for (int i = 0; whole.size() < 300; ++i) whole += L"k" + std::to_wstring(i);
        d.Add(whole, 0);
        const long n = static_cast<long>(whole.size());
        for (long len = 1; len < n; ++len) {
            std::wstring_view first;  // the first key, where the dictionary holds it
            d.For_Each([&](std::wstring_view k, long) {
                if (first.empty()) first = k;
            });
            d.Add(first.substr(0, static_cast<size_t>(len)), len);
        }
        for (long len = 1; len < n; ++len)
            if (len % 3) d.Remove(whole.substr(0, static_cast<size_t>(len)));
        std::vector<std::wstring> expect{whole};
        for (long len = 3; len < n; len += 3) expect.push_back(whole.substr(0, static_cast<size_t>(len)));
        EXPECT_EQ(d.Keys(), expect) << mode;
        for (long len = 3; len < n; len += 3) {
            const long* item = d.Find(whole.substr(0, static_cast<size_t>(len)));
            ASSERT_NE(item, nullptr) << mode << " " << len;
            EXPECT_EQ(*item, len);
        }
        EXPECT_FALSE(d.Exists(whole.substr(0, 1)));
    }
}

// Keys removed from the middle of a crowded index leave every other key findable, in both modes, and
// so does room made for more keys afterwards.
TEST_F(Collection_Test, Dictionary_Finds_Every_Remaining_Key_After_Removals_In_Any_Order) {
    for (vb::Compare_Method mode : {vb::vbBinaryCompare, vb::vbTextCompare}) {
        vb::Dictionary<long> d(mode);
        const long n = 600;
        for (long i = 0; i < n; ++i) d.Add(L"Key" + std::to_wstring(i), i);
        std::vector<bool> gone(n, false);
        // Removes in a scattered order, up to a few short of the point where the storage is compacted.
        for (long k = 0, i = 0; k < 280; ++k, i = (i + 7919) % n) {
            d.Remove(L"Key" + std::to_wstring(i));
            gone[static_cast<size_t>(i)] = true;
        }
        d.Reserve(5 * n);  // room made among removed entries: the index is built again over the others
        for (long i = 0; i < n; ++i) {
            const std::wstring key = mode == vb::vbTextCompare ? L"ＫＥＹ" + std::to_wstring(i) : L"Key" + std::to_wstring(i);
            const long* item = d.Find(key);
            EXPECT_EQ(item != nullptr, !gone[static_cast<size_t>(i)]) << mode << L" " << key;
            if (item) {
                EXPECT_EQ(*item, i) << key;
            }
            // A look-up with the hash taken beforehand finds what the plain one finds.
            EXPECT_EQ(d.Find(key, d.Hash_Of(key)), item) << mode << L" " << key;
            // Every entry keeps its place in insertion order, removed ones included.
            if (item) {
                EXPECT_EQ(d.Place_Or_Add(key, d.Hash_Of(key), [] { return -9L; }), static_cast<size_t>(i)) << key;
            }
        }
        d.Add(L"Key0", -1);  // removed keys can be added again
        EXPECT_EQ(d.Item(L"Key0"), -1);
        const std::wstring again = mode == vb::vbTextCompare ? L"ＫＥＹ0" : L"Key0";
        EXPECT_EQ(d.Get_Or_Add(again, d.Hash_Of(again), [] { return -2L; }), -1) << mode;
        d.Get_Or_Add(L"Key3", d.Hash_Of(L"Key3"), [] { return -3L; });  // gone: added at the end
        const size_t last = d.Place_Or_Add(L"New", d.Hash_Of(L"New"), [] { return -4L; });
        EXPECT_EQ(d.At_Place(last), -4) << mode;
        d.Remove(L"New");
        EXPECT_EQ(d.Items().back(), -3) << mode;
        EXPECT_EQ(d.Count(), n - 280 + 2);
    }
}

// A dictionary of identifiers tells, as it finds or adds a key, whether the key it holds is spelt as
// the one asked for: the member index writes a module's own spelling behind its entry by it.
TEST_F(Collection_Test, Dictionary_Of_Identifiers_Tells_Whether_The_Key_Found_Is_Spelt_As_Asked) {
    vb::Dictionary<long> d(vb::Key_Fold::Ascii_Case);
    const long n = 300;
    auto place = [&](const std::wstring& key, long made, bool& exact) {
        return d.Place_Or_Add(key, d.Hash_Of(key), [made] { return made; }, exact);
    };
    for (long i = 0; i < n; ++i) {
        bool exact = false;
        const size_t at = place(L"Name" + std::to_wstring(i), i, exact);
        EXPECT_TRUE(exact) << "a key added is spelt as given: " << i;
        EXPECT_EQ(at, static_cast<size_t>(i));
    }
    for (long i = 0; i < n; i += 3) d.Remove(L"name" + std::to_wstring(i));  // removed in another spelling
    for (long i = 0; i < n; ++i) {
        const std::wstring num = std::to_wstring(i);
        // A removed key is added again by the first spelling asked for, which it keeps; the others
        // find it as before. The keys alike but for the case of their letters share a hash.
        const bool gone = i % 3 == 0;
        bool exact = false;
        const size_t at = place(L"nAmE" + num, -1, exact);
        EXPECT_EQ(exact, gone) << i;
        if (!gone) {
            EXPECT_EQ(at, static_cast<size_t>(i));
        }
        EXPECT_EQ(d.At_Place(at), gone ? -1 : i);
        for (const std::wstring& other : {L"Name" + num, L"NAME" + num}) {
            EXPECT_EQ(static_cast<size_t>(place(other, -2, exact)), at) << vb::To_Utf8(other);
            EXPECT_EQ(exact, !gone && other == L"Name" + num) << vb::To_Utf8(other);
        }
        EXPECT_EQ(static_cast<size_t>(place(L"nAmE" + num, -3, exact)), at);
        EXPECT_EQ(exact, gone) << "found again: spelt as asked where that spelling was added";
        // A full-width letter is another character: another name, added.
        const size_t wide = place(L"\uFF2Eame" + num, -7, exact);
        EXPECT_TRUE(exact);
        EXPECT_NE(wide, at);
        EXPECT_EQ(d.At_Place(wide), -7);
    }
    EXPECT_EQ(d.Count(), 2 * n);
}

// Two item types whose places are pooled, of different sizes, as a list view's sub-items are.
struct Pooled_Small {
    long v = 0;
};
struct Pooled_Large {
    long v = 0;
    char pad[100] = {};
};

}  // namespace

template <>
inline constexpr bool vb::k_pooled_entries<Pooled_Small> = true;
template <>
inline constexpr bool vb::k_pooled_entries<Pooled_Large> = true;

namespace {

// Pooled places given back are taken again by the next items of their size: every item keeps its
// value and key through removals in the middle, at both ends and whole lists dropped, while another
// list of another size takes and gives back places between them.
TEST(Item_List_Pooled, Places_Given_Back_Hold_The_Next_Items_Whole) {
    auto check = [](const vb::Item_List<Pooled_Small>& list, const std::vector<long>& want) {
        std::vector<long> got;
        for (const auto& x : list) got.push_back(x.v);
        EXPECT_EQ(got, want);
        for (long v : want) {
            if (v % 3 == 0) {
                EXPECT_EQ(list.Item(L"k" + std::to_wstring(v)).v, v) << "its key finds it";
            }
        }
    };
    std::vector<long> want;
    vb::Item_List<Pooled_Small> list;
    for (long round = 0; round < 3; ++round) {
        auto other = std::make_unique<vb::Item_List<Pooled_Large>>();
        for (long i = 0; i < 200; ++i) {
            const long v = round * 1000 + i;
            list.Add(Pooled_Small{v}, v % 3 == 0 ? L"k" + std::to_wstring(v) : std::wstring());
            want.push_back(v);
            other->Add(Pooled_Large{-v});
        }
        for (long k = 0; k < 50; ++k) {  // from the middle, the front and the back
            const long at = k % 3 == 0 ? 1 : k % 3 == 1 ? list.Count() : list.Count() / 2;
            list.Remove(at);
            want.erase(want.begin() + (at - 1));
        }
        check(list, want);
        long sum = 0;
        for (const auto& x : *other) sum += x.v;
        EXPECT_EQ(sum, -(round * 1000 * 200 + 199 * 200 / 2)) << "the other size's items are whole";
        other.reset();  // its places given back, for no item of the first list
    }
    check(list, want);
}

}  // namespace
