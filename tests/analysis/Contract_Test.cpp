// The contracts of the analysis's buffers and tables in the checked build: the statement buffer's views
// and room, the code-text packing's reads past a line's end, the reference texts' views and places,
// the hashes the keyed tables are handed, the line map's bits and the moves of a module's records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Key.h"
#include "analysis/Mod_Ref_Ref.h"
#include "analysis/Mod_Ref_Wrd.h"
#include "platform/vbe/Code_Lines.h"
#include "runtime/Contract.h"
#include "tests/support/Contract_Env.h"

namespace {

class Anl_Contract : public qt::Contract_Env {};

// A view taken with View() reads while the text stands (added to within its storage) and stops the
// program once the text moved, was cut or handed over; a view of the buffer's own text added to it,
// or more added than the room made, stops it at once.
TEST_F(Anl_Contract, Statement_Buffer_Views_Expire_With_Their_Text) {
    using Mod_Ref::Stm_Buf;
    Stm_Buf kept;
    kept.reserve(64);
    kept.append(L"00001Dim a\r\n");
    const vb::Held_View v = kept.View();
    kept.append(L"00002a = 1\r\n");  // within the storage reserved: the text before it stays
    EXPECT_EQ(v, L"00001Dim a\r\n");

    struct Case {
        const char* name;
        std::function<void(Stm_Buf&)> change;
    };
    const Case moves[] = {
        {"the storage grown", [](Stm_Buf& b) { b.append(std::wstring(500, L'x')); }},
        {"the text cleared", [](Stm_Buf& b) { b.clear(); }},
        {"a text inserted before it", [](Stm_Buf& b) { b.insert(0, L"#M\r\n"); }},
        {"the text handed over",
         [](Stm_Buf& b) {
             std::wstring out;
             b.Give(out);
         }},
        {"the text moved to another buffer", [](Stm_Buf& b) { Stm_Buf other = std::move(b); }},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.name);
        Stm_Buf b;
        b.reserve(64);
        b.append(L"00001Dim a\r\n");
        const vb::Held_View view = b.View();
        c.change(b);
        EXPECT_DEATH(static_cast<void>(view.View()), "contract failed: .*a view read after its text changed");
    }

    const Case misuses[] = {
        {"its own text appended", [](Stm_Buf& b) { b.append(b); }},
        {"part of its own text inserted", [](Stm_Buf& b) { b.insert(2, std::wstring_view(b).substr(3, 4)); }},
        {"a text inserted past its end", [](Stm_Buf& b) { b.insert(b.size() + 1, L"x"); }},
        // The storage made for four holds many more: only the room asked for tells.
        {"one character more than the room asked for",
         [](Stm_Buf& b) {
             wchar_t* room = b.Room(4);
             std::fill(room, room + 5, L'y');
             b.Added(5);
         }},
    };
    const char* texts[] = {"the text appended is no view of this one", "the text inserted is no view of this one",
                           "the text inserted goes inside this one", "no more added than the room asked for"};
    for (size_t i = 0; i < std::size(misuses); ++i) {
        SCOPED_TRACE(misuses[i].name);
        Stm_Buf b;
        b.append(L"00001Dim a\r\n");
        EXPECT_DEATH(misuses[i].change(b), std::string("contract failed: .*Mod_Ref_Int\\.h:[0-9]+: ") + texts[i]);
    }
}

// The packing reads a line's last characters a block at a time, on past the line's end into the
// buffer the lines lie in, up to its end: columns outside their lines would make it read past what
// the buffer holds (the last line ends the buffer here) and count characters it never wrote.
TEST_F(Anl_Contract, Code_Text_Packing_Stops_On_Columns_Outside_Their_Lines) {
    const vbe::Code_Lines lines(std::vector<std::wstring>{L"Sub A()", L"    x = 1", L"End Sub"});
    Mod_Ref::Cod_Txt t;
    t.Assign_Lines(lines, 0, 4, 2, 7);
    EXPECT_EQ(t.Text(), L"A()    x = 1End Sub") << "columns inside their lines pack as their text";
    struct Case {
        const char* name;
        size_t first, head, last, tail;
    };
    const Case cases[] = {
        {"the last column past the last line's end", 0, 0, 2, 9},
        {"the first column past the first line's end", 1, 12, 2, 3},
        {"one line, its start after its end", 1, 6, 1, 3},
        {"a last line past the module's", 0, 0, 3, 0},
        {"the lines in reverse order", 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(t.Assign_Lines(lines, c.first, c.head, c.last, c.tail),
                     "contract failed: .*Mod_Ref_Cod\\.cpp:[0-9]+: the columns packed lie in their lines");
    }
}

// A view of a module's reference text holds while the table stands; each change of the table stops a
// later read of it (the table's text may have moved, or the module's text been written over), though
// most leave the characters where they were.
TEST_F(Anl_Contract, Reference_Texts_Views_And_Places_Expire_With_The_Table) {
    using Mod_Ref::Ref_Tbl;
    const auto fill = [](Ref_Tbl& t) {
        t.Add(L"%A.Run#B.Go|00002N", L"A");
        t.Add(L"%B.Go#C.Do|00003N", L"B");
        t.Add(L"%C.Do#A.Run|00004N", L"C");
    };
    {
        Ref_Tbl t;
        fill(t);
        const auto a = t.Find(L"A");
        ASSERT_TRUE(a);
        static_cast<void>(t.Find(L"B"));
        static_cast<void>(t.Item(2L));  // reading the table changes nothing
        EXPECT_EQ(*a, L"%A.Run#B.Go|00002N");
    }
    struct Case {
        const char* name;
        std::function<void(Ref_Tbl&)> change;
    };
    const Case changes[] = {
        {"a longer text replacing another, which grows the table", [](Ref_Tbl& t) { t.Replace(L"%B.Go#C.Do|00003 00004 00005N", L"B"); }},
        {"a shorter text written where the module's stood", [](Ref_Tbl& t) { t.Replace(L"%A.Run#B.Go|2N", L"A"); }},
        {"a text added", [](Ref_Tbl& t) { t.Add(L"%D.X#A.Run|00001N", L"D"); }},
        {"a text removed", [](Ref_Tbl& t) { t.Remove(L"C"); }},
        {"the joined text read with a gap in it",
         [](Ref_Tbl& t) {
             t.Remove(L"B");
             static_cast<void>(t.Text());
         }},
        {"the texts added apart joined", [](Ref_Tbl& t) {
             t.Defer();
             t.Add(L"%E.Y#A.Run|00001N", L"E");
             t.Compact();
         }},
        {"the table emptied", [](Ref_Tbl& t) { t.Clear(); }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.name);
        Ref_Tbl t;
        fill(t);
        const auto a = t.Find(L"A");
        const vb::Held_View item = t.Item(1L);
        ASSERT_TRUE(a);
        c.change(t);
        EXPECT_DEATH(static_cast<void>(a->View()), "contract failed: .*a view read after its text changed");
        EXPECT_DEATH(static_cast<void>(item.size()), "contract failed: .*a view read after its text changed");
    }
}

// Every keyed table of the marking and the word memo is handed a key's hash with the key; one that is
// not the key's would put it where no look-up finds it. Each stops the program instead.
TEST_F(Anl_Contract, Keyed_Tables_Stop_On_A_Hash_That_Is_Not_The_Keys) {
    using namespace Mod_Ref;
    const std::wstring_view key = L"Module1.Run";
    const size_t h = Wrd_Hsh(key), wrong = h + 1;
    {  // the right hashes are taken
        Mrk_Set marks;
        Mrk_Key k{key, h, Wrd_Hsh(L"Module1"), 7};
        const Mrk_Key* added = &marks.Add(k);
        EXPECT_EQ(marks.Find(key, h), added);
        Cee_Tbl cees;
        cees.Get_Or_Add(key, h) = 3;
        EXPECT_EQ(*cees.Find(key, h), 3);
        Wrd_Tbl words;
        Wrd_Ent& e = words.Add(Hsh_Wrd{key, Mem_Hsh(key)});
        EXPECT_EQ(words.Find(Hsh_Wrd{key, Mem_Hsh(key)}), &e);
    }
    struct Case {
        const char* name;
        std::function<void()> misuse;
        const char* what;
    };
    const Case cases[] = {
        {"a marking key added", [&] {
             Mrk_Set marks;
             marks.Add(Mrk_Key{key, wrong, Wrd_Hsh(L"Module1"), 7});
         }, "the hash given is the key's"},
        {"a marking key added with its module's hash wrong", [&] {
             Mrk_Set marks;
             marks.Add(Mrk_Key{key, h, Wrd_Hsh(L"Module1") + 1, 7});
         }, "the hash given is the key's"},
        {"a marking key looked up", [&] {
             Mrk_Set marks;
             marks.Add(Mrk_Key{key, h, Wrd_Hsh(L"Module1"), 7});
             static_cast<void>(marks.Find(key, wrong));
         }, "the hash given is the key's"},
        {"a callee counted", [&] {
             Cee_Tbl cees;
             ++cees.Get_Or_Add(key, wrong);
         }, "the hash given is the key's"},
        {"a callee's count looked up", [&] {
             Cee_Tbl cees;
             ++cees.Get_Or_Add(key, h);
             static_cast<void>(cees.Find(key, wrong));
         }, "the hash given is the key's"},
        {"a word entered in the memo", [&] {
             Wrd_Tbl words;
             words.Add(Hsh_Wrd{key, Mem_Hsh(key) ^ 1});
         }, "the hash given is the word's"},
        {"a word looked up in the memo", [&] {
             Wrd_Tbl words;
             words.Add(Hsh_Wrd{key, Mem_Hsh(key)});
             static_cast<void>(words.Find(Hsh_Wrd{key, Wrd_Hsh(key)}));  // the marking's hash, not the memo's
         }, "the hash given is the word's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.misuse(), std::string("contract failed: .*Mod_Ref_(Key|Wrd)\\.h:[0-9]+: ") + c.what);
    }
}

// A line map's bits lie in storage kept from text to text: a map read after another was built into
// the same storage would give the other text's lines. A line is read from where one begins.
TEST_F(Anl_Contract, Line_Map_Is_Read_While_Its_Bits_Stand_And_From_A_Line_Start) {
    using namespace Mod_Ref;
    if (!Lin_Map::Ok()) GTEST_SKIP() << "the processor has no AVX2: no line map";
    Map_Buf buf;
    const std::wstring first = L"00001a = 1\r\n00002b = 2", second = L"00001Call X\r\n";
    const Lin_Map map(first, buf);
    EXPECT_EQ(map.Line(0, nullptr).End, 10u);
    EXPECT_EQ(map.Line(12, nullptr).End, first.size());
    EXPECT_DEATH(static_cast<void>(map.Line(3, nullptr)), "contract failed: .*a line read begins one in the mapped text");
    const Lin_Map other(second, buf);
    EXPECT_EQ(other.Line(0, nullptr).End, 11u);
    EXPECT_DEATH(static_cast<void>(map.Line(0, nullptr)), "contract failed: .*a map is read while its bits stand");
}

}  // namespace
