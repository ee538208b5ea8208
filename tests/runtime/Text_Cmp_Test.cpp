// Comparison as text: case, width and kana type are ignored; the collation is total.
#include "runtime/Text_Cmp.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Text_Cmp : qt::Test_Env {};

TEST_F(Text_Cmp, Texts_That_Compare_Equal_And_Unequal) {
    struct Case {
        const char* name;
        std::wstring a, b;
        bool equal;
    };
    const Case cases[] = {
        {"full-width Latin vs ASCII", L"ＡＢＣ", L"abc", true},
        {"case", L"Sub Main", L"SUB main", true},
        {"full-width digits and signs", L"１２３＋（ｘ）", L"123+(X)", true},
        {"ideographic space is a blank", L"a　b", L"a b", true},
        {"half-width voiced kana joins its mark", L"ｶﾞｷﾞｸﾞ", L"ガギグ", true},
        {"semi-voiced", L"ﾊﾟﾋﾟ", L"パピ", true},
        {"vu", L"ｳﾞ", L"ヴ", true},
        {"hiragana vs katakana", L"あいう", L"アイウ", true},
        {"hiragana vs half-width katakana", L"がっこう", L"ｶﾞｯｺｳ", true},
        {"long mark and signs", L"ｰ｢｣､｡", L"ー「」、。", true},
        {"full-width yen", L"￥", L"¥", true},
        {"Greek and Cyrillic case", L"ΑΒΓ Жук", L"αβγ жУК", true},
        {"Latin-1 case", L"ÀÉÎ", L"àéî", true},
        {"voiced differs from plain", L"ｶﾞ", L"カ", false},
        {"mark that cannot join stays apart", L"ｱﾞ", L"ア゛", true},
        {"different letters", L"abc", L"abd", false},
        {"prefix", L"ab", L"abc", false},
        {"blank is not underscore", L"a b", L"a_b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eq_Txt(c.a, c.b), c.equal) << c.name;
        EXPECT_EQ(Cmp_Txt(c.a, c.b) == 0, c.equal) << c.name;
        EXPECT_EQ(Fold_Txt(c.a) == Fold_Txt(c.b), c.equal) << c.name;
    }
}

// The text hash folds as it reads, with a shortcut for runs of ASCII: whatever the length of the ASCII
// run in front of a character that needs the whole fold, it is the hash of the folded text.
TEST_F(Text_Cmp, Text_Hash_Is_The_Hash_Of_The_Folded_Text_Wherever_ASCII_Ends) {
    const std::wstring tails[] = {
        L"", L"ＡＢＣ", L"ｶﾞｷﾞ", L"ﾞ", L"あいう", L"ΑΒΓ", L"￥x", L"ÀZ", L"a　B", L"\u007F\u0080",
    };
    const std::wstring ascii = L"Sub_Main.Run@Z[x]";
    for (const std::wstring& tail : tails) {
        for (size_t k = 0; k <= 9; ++k) {
            const std::wstring s = ascii.substr(0, k) + tail + ascii.substr(k);
            EXPECT_EQ(Hash_Txt(s), Hash_Folded(Fold_Txt(s))) << "ASCII run " << k << " before tail " << tail.size();
        }
    }
    EXPECT_EQ(Hash_Txt(L"MODULE1.ｶﾞｯｺｳ_RUN"), Hash_Txt(L"module1.がっこう_run"));
    EXPECT_NE(Hash_Txt(L"Module1.Run"), Hash_Txt(L"Module1.Rum"));
}

// The order as text is the order of the folded texts, however long the equal ASCII run in front of
// the first difference (which is passed over without folding) and whatever follows it; the
// collation of texts folded beforehand is the collation.
TEST_F(Text_Cmp, Order_As_Text_Is_The_Order_Of_The_Folded_Texts_After_Any_Common_ASCII_Run) {
    const std::wstring tails[] = {L"", L"ｶﾞ", L"ｶx", L"ﾞ", L"ガ", L"A", L"a", L"ｂ", L"\u007F\u0080", L"がっ", L"b"};
    const std::wstring ascii = L"Proc_12";
    auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    for (size_t k = 0; k <= ascii.size(); ++k)
        for (const std::wstring& t1 : tails)
            for (const std::wstring& t2 : tails) {
                const std::wstring a = ascii.substr(0, k) + t1, b = ascii.substr(0, k) + t2;
                EXPECT_EQ(Cmp_Txt(a, b), sign(Fold_Txt(a).compare(Fold_Txt(b))))
                    << "run " << k << ": " << vb::To_Utf8(a) << " / " << vb::To_Utf8(b);
                EXPECT_EQ(Collate(a, b), Collate_Folded(a, Fold_Txt(a), b, Fold_Txt(b)))
                    << "folded beforehand, run " << k << ": " << vb::To_Utf8(a) << " / " << vb::To_Utf8(b);
            }
}

TEST_F(Text_Cmp, Order_Ignores_Case_And_Collation_Breaks_Ties_Binary) {
    EXPECT_LT(Cmp_Txt(L"apple", L"Banana"), 0);
    EXPECT_GT(Cmp_Txt(L"b", L"A"), 0);
    EXPECT_LT(Cmp_Txt(L"_x", L"a"), 0);  // letters fold down, so "_" stays before them
    EXPECT_EQ(Cmp_Txt(L"abc", L"ab"), 1);

    std::vector<std::wstring> list = {L"b", L"ａ", L"A", L"a", L"B", L"c"};
    std::sort(list.begin(), list.end(), Collate_Less{});
    const std::vector<std::wstring> want = {L"A", L"a", L"ａ", L"B", L"b", L"c"};
    EXPECT_EQ(list, want);
    EXPECT_EQ(Collate(L"a", L"a"), 0);
    EXPECT_NE(Collate(L"a", L"A"), 0);
}

TEST_F(Text_Cmp, Match_At_Reports_The_Source_Length_Of_A_Folded_Match) {
    const std::wstring s = L"xｶﾞyガ";
    const std::wstring key = Fold_Txt(L"が");
    EXPECT_EQ(Match_Txt_At(s, 1, key), 2u);  // the kana and its mark
    EXPECT_EQ(Match_Txt_At(s, 4, key), 1u);
    EXPECT_EQ(Match_Txt_At(s, 0, key), std::wstring_view::npos);
    EXPECT_EQ(Match_Txt_At(s, 1, Fold_Txt(L"か")), std::wstring_view::npos);  // never splits ｶﾞ
}

}  // namespace
