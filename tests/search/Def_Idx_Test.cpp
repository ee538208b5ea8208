// The definition index of the usage searches: keys compared as text, the first of equal keys kept,
// a key found whatever pieces its name and tail are cut into, and the heads and tails that tell
// beforehand which words can be part of no key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"
#include "search/Src_Def_Idx.h"

namespace {

// The index of these keys, added in this order with ordinals 1, 2, ...
const std::vector<std::wstring> Idx_Keys = {
    L"Total.Mod1.Sum",   // a local
    L"total.mod1.SUM",   // the same key again: the first stays
    L"Count.Mod1",       // a module variable
    L"Shared",           // a public variable of a standard module
    L"合計.Mod2.集計",   // beyond ASCII
    L"ｶﾞ.Mod2",          // a half-width kana with its voiced mark
    L"",                 // no key
};

Srch::Src_Def_Idx Idx_Make() {
    Srch::Src_Def_Idx idx;
    long ord = 0;
    for (const std::wstring& k : Idx_Keys) idx.Add(k, ++ord);
    return idx;
}

// The ordinal found for the name and tail, each folded as a reader folds them; 0 for none.
long Idx_Find(const Srch::Src_Def_Idx& idx, std::wstring_view name, std::wstring_view tail) {
    const std::wstring n = vb::Fold_Txt(name), t = vb::Fold_Txt(tail);
    const long* ord = idx.Find(Srch::Src_Def_Idx::Piece_Of(n), Srch::Src_Def_Idx::Piece_Of(t));
    return ord ? *ord : 0;
}

// A reader's word folded in one pass is the word as vb::Fold_Txt folds it, with the piece of that
// text: ASCII in either case, digits and marks, full-width letters, half-width kana with a voiced
// mark, hiragana, a word that turns beyond ASCII after its first letters, and the empty word.
TEST(Def_Idx, A_Word_Folded_In_One_Pass_Is_Folded_And_Hashed_As_Its_Text) {
    std::wstring out = L"left over from the word before";
    for (const std::wstring w : {L"Total", L"TOTAL_2x", L"a$", L"ｔｏｔａｌ", L"ﾃﾞｰﾀ", L"でーた", L"Item番号", L"nＣount", L""}) {
        const std::wstring folded = vb::Fold_Txt(w);
        const Srch::Src_Def_Idx::Piece want = Srch::Src_Def_Idx::Piece_Of(folded);
        const Srch::Src_Def_Idx::Piece got = Srch::Src_Def_Idx::Fold_Piece(w, out);
        EXPECT_EQ(std::wstring(got.folded), folded) << vb::To_Utf8(w);
        EXPECT_EQ(got.folded.data(), out.data()) << vb::To_Utf8(w) << ": the piece is the text kept in out";
        EXPECT_EQ(got.hash, want.hash) << vb::To_Utf8(w);
        EXPECT_EQ(got.step, want.step) << vb::To_Utf8(w);
    }
}

TEST(Def_Idx, Adding_Keeps_The_First_Of_Keys_Equal_As_Text) {
    Srch::Src_Def_Idx idx;
    EXPECT_TRUE(idx.Add(L"Total.Mod1.Sum", 1));
    EXPECT_FALSE(idx.Add(L"TOTAL.mod1.sum", 2)) << "equal as text";
    EXPECT_FALSE(idx.Add(L"ｔｏｔａｌ．Ｍｏｄ１．ｓｕｍ", 3)) << "equal as text, full-width";
    EXPECT_TRUE(idx.Add(L"Total.Mod1", 4)) << "a shorter key is another";
    EXPECT_TRUE(idx.Add(L"", 5)) << "no key: added as none";
    EXPECT_TRUE(idx.Add(L"", 6));
    EXPECT_EQ(idx.Count(), 2u);
    EXPECT_EQ(Idx_Find(idx, L"total", L".mod1.sum"), 1);
    EXPECT_EQ(Idx_Find(idx, L"", L""), 0) << "the empty key is never found";
}

struct Find_Case {
    const char* name;
    std::wstring name_part, tail;
    long ord;
};

TEST(Def_Idx, A_Key_Is_Found_As_Text_Wherever_Its_Name_Ends) {
    const Srch::Src_Def_Idx idx = Idx_Make();
    const Find_Case cases[] = {
        {"local", L"Total", L".Mod1.Sum", 1},
        {"other case", L"TOTAL", L".MOD1.sum", 1},
        {"full-width letters", L"Ｔｏｔａｌ", L".Mod1.Sum", 1},
        {"cut elsewhere", L"Total.Mod1", L".Sum", 1},
        {"all in the name", L"total.mod1.sum", L"", 1},
        {"full-width points", L"Total．Mod1．Sum", L"", 1},
        {"module variable", L"count", L".mod1", 3},
        {"public", L"shared", L"", 4},
        {"beyond ASCII", L"合計", L".Mod2.集計", 5},
        {"kana joined with its mark", L"ガ", L".mod2", 6},
        {"another member", L"Total", L".Mod1.Other", 0},
        {"a key's head alone", L"Total", L"", 0},
        {"longer name", L"Totals", L".Mod1.Sum", 0},
        {"tail without its point", L"Count", L"Mod1", 0},
    };
    for (const Find_Case& c : cases) EXPECT_EQ(Idx_Find(idx, c.name_part, c.tail), c.ord) << c.name;
}

struct Word_Case {
    const char* name;
    std::wstring word;
    bool head, tail;
};

// False from Has_Head or Has_Tail is a promise (no key); the words below that begin a key or go on
// after a head must be told so.
TEST(Def_Idx, Heads_And_Tails_Tell_Which_Words_Can_Be_Part_Of_A_Key) {
    const Srch::Src_Def_Idx idx = Idx_Make();
    const Word_Case cases[] = {
        {"a head", L"Total", true, false},
        {"a head in capitals", L"COUNT", true, false},
        {"a head, full-width", L"ｓｈａｒｅｄ", true, false},
        {"a head and more after its point", L"Total.Anything", true, false},
        {"a head and a full-width point", L"Count．x", true, false},
        {"a head beyond ASCII", L"合計", true, false},
        {"a head of kana and mark", L"ｶﾞ", true, false},
        {"the same kana joined", L"ガ", true, false},
        {"a tail", L"mod1.sum", false, true},
        {"a tail in capitals", L"MOD1", false, true},
        {"a tail beyond ASCII", L"Mod2.集計", false, true},
        {"a tail with a full-width point", L"Mod1．Sum", false, true},
    };
    for (const Word_Case& c : cases) {
        if (c.head) {
            EXPECT_TRUE(idx.Has_Head(c.word)) << c.name;
        }
        if (c.tail) {
            EXPECT_TRUE(idx.Has_Tail(c.word)) << c.name;
        }
    }
    // Words that begin no key and go on after no head: with these keys, told apart by their hashes.
    for (const wchar_t* w : {L"If", L"Then", L"Totals", L"Mod", L"合", L"ｶ"}) {
        EXPECT_FALSE(idx.Has_Head(w)) << vb::To_Utf8(w);
        EXPECT_FALSE(idx.Has_Tail(w)) << vb::To_Utf8(w);
    }
    EXPECT_FALSE(Srch::Src_Def_Idx().Has_Head(L"Total")) << "an empty index";
}

// A word's head is told from its first three letters before it is hashed: heads shorter than three,
// ended by a point, written in capitals or full-width on either side, are still told; a word sharing
// only some of those letters begins none.
TEST(Def_Idx, Heads_Are_Told_From_Their_First_Letters_However_Written) {
    Srch::Src_Def_Idx idx;
    long ord = 0;
    for (const wchar_t* k : {L"i.Mod1.Sum", L"ab.Mod1", L"ＸＹＺ.Mod2", L"ｑｒs1", L"_x9", L"合計表"}) idx.Add(k, ++ord);
    const struct {
        const wchar_t* word;
        bool head;
    } cases[] = {
        {L"i", true},          {L"I", true},         {L"i.Anything", true}, {L"AB", true},
        {L"ab.x", true},       {L"xyz", true},       {L"XYZ.q", true},      {L"Ｘyz", true},
        {L"QRS1", true},       {L"qrs1.z", true},    {L"_X9", true},        {L"合計表", true},
        {L"ij", false},        {L"a", false},        {L"abc", false},       {L"xy", false},
        {L"qrs", false},       {L"qrs2", false},     {L".i", false},        {L"合計", false},
        {L"", false},          {L"x9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(idx.Has_Head(c.word), c.head) << vb::To_Utf8(c.word);
}

// Asked again, a word is told the same as first, whatever other words were asked in between (words
// alike in their length, ends and middle among them), and a key added since is told.
TEST(Def_Idx, A_Head_Asked_Again_Is_Told_As_The_Keys_Stand) {
    Srch::Src_Def_Idx idx;
    idx.Add(L"axbc.Mod1", 1);
    const struct {
        const wchar_t* word;
        bool head;
    } asks[] = {
        {L"axbc", true}, {L"aybc", false}, {L"axbc", true}, {L"AXBC", true}, {L"aybc", false},
        {L"axbcaxbcaxbcaxbc", false}, {L"axbc", true}, {L"Total", false},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& a : asks) EXPECT_EQ(idx.Has_Head(a.word), a.head) << vb::To_Utf8(a.word) << " round " << round;
    idx.Add(L"Total", 2);
    idx.Add(L"aybc.Mod2", 3);
    EXPECT_TRUE(idx.Has_Head(L"Total")) << "added after it was asked";
    EXPECT_TRUE(idx.Has_Head(L"aybc")) << "added after it was asked";
    EXPECT_TRUE(idx.Has_Head(L"axbc"));
}

// The first look at a word of ASCII never passes over a head Has_Head tells: heads of any length
// around the longest the look reads (47, 48, 49), of one letter, written in capitals or full-width
// in the key (the look reads the head folded) or the word, and after keys beyond ASCII. Words no
// head shares in length and ends are passed over.
TEST(Def_Idx, The_First_Look_Passes_Over_No_Head) {
    const std::wstring n47(47, L'q'), n48 = L"Q" + std::wstring(46, L'r') + L"s", n49(49, L'z');
    Srch::Src_Def_Idx idx;
    long ord = 0;
    for (const std::wstring& k : {n47 + L".Mod1", n48, n49 + L".Mod1.P", std::wstring(L"i.Mod1.Sum"), std::wstring(L"ＡＢＣ.Mod2"),
                                  std::wstring(L"Total_2"), std::wstring(L"合計.Mod2"), std::wstring(L"xｙz")})
        idx.Add(k, ++ord);
    for (const std::wstring& w : {n47, n48, vb::UCase(n48), n49, std::wstring(L"I"), std::wstring(L"abc"), std::wstring(L"AbC"),
                                  std::wstring(L"TOTAL_2"), std::wstring(L"total_2"), std::wstring(L"XYZ")}) {
        EXPECT_TRUE(idx.Has_Head(w)) << vb::To_Utf8(w);
        EXPECT_TRUE(idx.May_Head_Ascii(w)) << vb::To_Utf8(w);
    }
    for (const std::wstring& w : {std::wstring(L"Total_3"), std::wstring(L"Totals"), std::wstring(L"If"), std::wstring(46, L'q'),
                                  std::wstring(L"j"), std::wstring(L"xyzz")}) {
        EXPECT_FALSE(idx.Has_Head(w)) << vb::To_Utf8(w);
        EXPECT_FALSE(idx.May_Head_Ascii(w)) << vb::To_Utf8(w);
    }
}

// Many keys: the tables grow and still find every one.
TEST(Def_Idx, Every_Key_Is_Found_After_The_Tables_Grew) {
    Srch::Src_Def_Idx idx;
    for (long i = 1; i <= 3000; ++i)
        ASSERT_TRUE(idx.Add(L"v" + std::to_wstring(i) + L".Mod" + std::to_wstring(i % 7) + L".P", i));
    for (long i = 1; i <= 3000; ++i) {
        ASSERT_EQ(Idx_Find(idx, L"V" + std::to_wstring(i), L".mod" + std::to_wstring(i % 7) + L".p"), i);
        ASSERT_TRUE(idx.Has_Head(L"v" + std::to_wstring(i)));
    }
    EXPECT_EQ(Idx_Find(idx, L"v1", L".Mod2.P"), 0);
}

}  // namespace
