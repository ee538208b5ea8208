// The internal contracts of the runtime: a broken one stops the program with its place and text in
// the checked build; the handles they guard stay good for as long as their owners promise.
#include <functional>
#include <string>
#include <vector>

#include "runtime/Contract.h"
#include "runtime/Dictionary.h"
#include "tests/support/Contract_Env.h"

namespace {

class Contract_Test : public qt::Contract_Env {};

using Dic = vb::Dictionary<long>;

Dic Numbered(vb::Compare_Method mode, long n) {
    Dic d(mode);
    for (long i = 0; i < n; ++i) d.Add(L"Key" + std::to_wstring(i), i);
    return d;
}

TEST_F(Contract_Test, A_Broken_Contract_Names_Its_File_Line_And_Text) {
    EXPECT_DEATH(VB_CONTRACT(1 + 1 == 3, "arithmetic holds"),
                 "contract failed: .*Contract_Test\\.cpp:[0-9]+: arithmetic holds");
}

// A hash handed in that is not the key's (the other mode's, another key's) would find nothing or add
// the key a second time: every look-up that takes one stops there.
TEST_F(Contract_Test, Dictionary_Stops_On_A_Hash_That_Is_Not_The_Keys) {
    struct Case {
        const char* name;
        vb::Compare_Method mode;
        std::function<void(Dic&)> use;
    };
    const Case cases[] = {
        {"Find with another key's hash", vb::vbBinaryCompare, [](Dic& d) { d.Find(L"Key1", d.Hash_Of(L"Key2")); }},
        {"Find, text mode", vb::vbTextCompare, [](Dic& d) { d.Find(L"Key1", d.Hash_Of(L"Key2")); }},
        {"Get_Or_Add of a new key", vb::vbBinaryCompare,
         [](Dic& d) { d.Get_Or_Add(L"New", d.Hash_Of(L"Key2"), [] { return 0L; }); }},
        {"Place_Or_Add of a present key", vb::vbTextCompare,
         [](Dic& d) { d.Place_Or_Add(L"Key3", d.Hash_Of(L"Key2"), [] { return 0L; }); }},
        {"the text mode given a key's binary hash", vb::vbTextCompare,
         [](Dic& d) { d.Find(L"Key1", Dic(vb::vbBinaryCompare).Hash_Of(L"Key1")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dic d = Numbered(c.mode, 10);
        EXPECT_DEATH(c.use(d), "contract failed: .*Dictionary\\.h:[0-9]+: the hash given is the key's");
    }
}

// A place holds until the entries move: through additions, growth of the index and removals short of
// a compaction it gives its entry's item; after a compaction, RemoveAll or a change of the compare
// mode using it stops the program, as does a bare number of a removed entry.
TEST_F(Contract_Test, Dictionary_Places_Hold_Until_The_Entries_Move) {
    Dic d = Numbered(vb::vbBinaryCompare, 40);
    const auto place = d.Place_Or_Add(L"Key39", d.Hash_Of(L"Key39"), [] { return -1L; });
    for (long i = 40; i < 400; ++i) d.Add(L"Key" + std::to_wstring(i), i);  // the index grows several times
    for (long i = 0; i < 30; ++i) d.Remove(L"Key" + std::to_wstring(i));    // too few to compact
    EXPECT_EQ(d.At_Place(place), 39) << "a place survives additions and a few removals";
    EXPECT_EQ(static_cast<size_t>(place), 39u);

    struct Case {
        const char* name;
        std::function<void(Dic&)> move;
    };
    const Case cases[] = {
        {"compaction after many removals",
         [](Dic& d) {
             for (long i = 30; i < 300; ++i) d.Remove(L"Key" + std::to_wstring(i));
         }},
        {"RemoveAll and the same key added again",
         [](Dic& d) {
             d.RemoveAll();
             for (long i = 0; i < 50; ++i) d.Add(L"Key" + std::to_wstring(i), i);
         }},
        {"a change of the compare mode", [](Dic& d) {
             d.RemoveAll();
             d.Set_CompareMode(vb::vbTextCompare);
             for (long i = 0; i < 50; ++i) d.Add(L"Key" + std::to_wstring(i), i);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dic moved = Numbered(vb::vbBinaryCompare, 400);
        const auto kept = moved.Place_Or_Add(L"Key320", moved.Hash_Of(L"Key320"), [] { return -1L; });
        c.move(moved);
        EXPECT_DEATH(moved.At_Place(kept), "contract failed: .*Dictionary\\.h:[0-9]+: a place used after the entries moved");
    }

    Dic removed = Numbered(vb::vbBinaryCompare, 10);
    const size_t bare = removed.Place_Or_Add(L"Key4", removed.Hash_Of(L"Key4"), [] { return -1L; });
    EXPECT_EQ(removed.At_Place(bare), 4);
    removed.Remove(L"Key4");
    EXPECT_DEATH(removed.At_Place(bare), "contract failed: .*Dictionary\\.h:[0-9]+: a place of an entry that is there");
}

// A held view reads while its owner's epoch stands and stops the program once it has moved.
TEST_F(Contract_Test, Held_View_Reads_Until_Its_Owner_Moves) {
    vb::Epoch owner;
    const std::wstring text = L"Sub Main()";
    const vb::Held_View v(text, owner);
    EXPECT_EQ(v, L"Sub Main()");
    EXPECT_EQ(v.size(), text.size());
    EXPECT_EQ(vb::Held_View(), L"") << "a view of nothing holds always";
    owner.Move();
    EXPECT_DEATH(static_cast<void>(v.View()), "contract failed: .*Contract\\.h:[0-9]+: a view read after its text changed");
}

}  // namespace
