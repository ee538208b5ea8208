// The line-difference component: the rows it gives for small texts, a shortest edit script on
// generated texts, and creation or calls refused on demand.
#include "platform/diff/DiffEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/com/Com_Obj.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "tests/support/Test_Env.h"

namespace {

// Checks the line-difference component through its class id, first on small texts with written-out
// results, then on generated texts, then with failures switched on. Run returns the raw grid of
// one comparison; Rows turns that grid into short strings for the table of cases. The generated
// texts are checked on the raw grid instead: its rows are replayed on the old lines, and their
// number is measured against a longest common subsequence. The fixture keeps no state of its own
// between comparisons.
class Dif_Eng : public qt::Test_Env {
protected:
    diff::Str_Grid Run(const std::wstring& o, const std::wstring& n) {
        // A new instance for each comparison, so nothing an instance may hold passes from one pair
        // of texts to the next. The other arguments are fixed; only the two texts vary.
        auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
        return eng->Get_Dif_Lin(o, n, true, 1, 1, 1, L"Dummy", L"Dummy");
    }
    // Rows 1.. as "KIND old_no:old_text new_no:new_text".
    std::vector<std::wstring> Rows(const std::wstring& o, const std::wstring& n) {
        const diff::Str_Grid r = Run(o, n);
        // The first index is the field, 0 to 4: kind, old number, old text, new number, new text.
        // The second index is the row.
        EXPECT_EQ(r.UBound(1), 4);
        for (int f = 0; f <= 4; ++f) EXPECT_EQ(r(f, 0), L"") << "row 0 exists and is empty";
        std::vector<std::wstring> out;
        // Counting starts after the empty row 0, so texts without a difference give an empty list.
        for (long i = 1; i <= r.UBound(2); ++i)
            out.push_back(r(0, i) + L" " + r(1, i) + L":" + r(2, i) + L" " + r(3, i) + L":" + r(4, i));
        return out;
    }
};

// An empty rows list expects no difference. A side that has no line leaves its number and text
// empty, as in "ADD : 1:x" or "DEL 2:b :".
struct Dif_Case {
    const char* name;
    std::wstring old_txt, new_txt;
    std::vector<std::wstring> rows;
};

TEST_F(Dif_Eng, Rows_Of_Small_Texts) {
    // Within a changed region old and new lines are paired from the top and the surplus follows.
    // In "more old than new" the region is b, c, d against B: b pairs with B as UPD, then c and d
    // come as DEL 3 and DEL 4. Each number counts lines in its own text.
    const std::vector<Dif_Case> cases = {
        {"identical", L"a\r\nb\r\n", L"a\r\nb\r\n", {}},
        {"both empty", L"", L"", {}},
        {"add at start", L"a\r\nb\r\n", L"x\r\na\r\nb\r\n", {L"ADD : 1:x"}},
        {"add in middle", L"a\r\nb\r\n", L"a\r\nx\r\ny\r\nb\r\n", {L"ADD : 2:x", L"ADD : 3:y"}},
        {"add at end", L"a\r\nb\r\n", L"a\r\nb\r\nx\r\n", {L"ADD : 3:x"}},
        {"delete", L"a\r\nb\r\nc\r\nd\r\n", L"a\r\nd\r\n", {L"DEL 2:b :", L"DEL 3:c :"}},
        {"more old than new", L"a\r\nb\r\nc\r\nd\r\ne\r\n", L"a\r\nB\r\ne\r\n",
         {L"UPD 2:b 2:B", L"DEL 3:c :", L"DEL 4:d :"}},
        {"more new than old", L"a\r\nb\r\ne\r\n", L"a\r\nB\r\nC\r\nD\r\ne\r\n",
         {L"UPD 2:b 2:B", L"ADD : 3:C", L"ADD : 4:D"}},
        {"empty old", L"", L"a\r\nb\r\n", {L"ADD : 1:a", L"ADD : 2:b"}},
        {"empty new", L"a\r\nb\r\n", L"", {L"DEL 1:a :", L"DEL 2:b :"}},
        {"two regions in order", L"a\r\nb\r\nc\r\nd\r\ne\r\n", L"A\r\nb\r\nc\r\nd\r\nE\r\nf\r\n",
         {L"UPD 1:a 1:A", L"UPD 5:e 5:E", L"ADD : 6:f"}},
        {"japanese lines", L"Sub 売上()\r\n    合計 = 0\r\nEnd Sub\r\n", L"Sub 売上()\r\n    合計 = 1\r\nEnd Sub\r\n",
         {L"UPD 2:    合計 = 0 2:    合計 = 1"}},
        {"no final CR LF", L"a\r\nb", L"a\r\nb\r\n", {}},
        {"no final CR LF changed", L"a\r\nb", L"a\r\nc", {L"UPD 2:b 2:c"}},
        {"empty lines count", L"\r\n\r\na\r\n", L"\r\na\r\n", {L"DEL 2: :"}},
        {"exact comparison", L"a \r\nB\r\n", L"a\r\nb\r\n", {L"UPD 1:a  1:a", L"UPD 2:B 2:b"}},
        {"wholly different", L"a\r\nb\r\nc\r\n", L"x\r\ny\r\n", {L"UPD 1:a 1:x", L"UPD 2:b 2:y", L"DEL 3:c :"}},
        {"different between a shared start and end", L"s\r\na\r\na\r\ne\r\n", L"s\r\nx\r\ny\r\nz\r\ne\r\n",
         {L"UPD 2:a 2:x", L"UPD 3:a 3:y", L"ADD : 4:z"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Rows(c.old_txt, c.new_txt), c.rows) << c.name;
}

// The length of a longest common subsequence, by the quadratic table.
long Lcs_Len(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    // The extra row and column of zeros stand for an empty beginning, so i - 1 and j - 1 stay
    // valid and an empty list gives 0.
    std::vector<std::vector<long>> t(a.size() + 1, std::vector<long>(b.size() + 1, 0));
    // t[i][j] is the length for the first i lines of a and the first j of b. Equal last lines
    // extend the diagonal by one; otherwise the better neighbour is carried on. The lines a, b, a
    // against b, a give 2.
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// Each line gets its CR LF, the last one too, so an empty list becomes an empty text and not one
// empty line.
std::wstring Join(const std::vector<std::wstring>& l) {
    std::wstring s;
    for (const auto& x : l) s += x + L"\r\n";
    return s;
}

TEST_F(Dif_Eng, Generated_Texts_Get_A_Shortest_Script_That_Rebuilds_The_New_Text) {
    // The fixed seed gives the same texts on every run, so a failing round can be reproduced from
    // its number.
    std::mt19937 rnd(7);
    // Both sides of the first 400 texts take their lines from the same three; the new side of the rest
    // takes them from three that share two, one or none with the old side's.
    for (int round = 0; round < 600; ++round) {
        std::vector<std::wstring> a, b;
        // 0 to 11 lines a side, so empty texts occur as well.
        const int na = rnd() % 12, nb = rnd() % 12;
        // Round 400 gives 1 + 400 % 3 = 2, so the new side draws from c, d, e and shares only c
        // with a, b, c. A shift of 1 shares two letters, a shift of 3 none.
        const wchar_t shift = round < 400 ? 0 : static_cast<wchar_t>(1 + round % 3);
        for (int i = 0; i < na; ++i) a.push_back(std::wstring(1, L'a' + rnd() % 3));
        for (int i = 0; i < nb; ++i) b.push_back(std::wstring(1, L'a' + shift + rnd() % 3));
        const diff::Str_Grid r = Run(Join(a), Join(b));
        // Replay: old lines not touched by UPD/DEL stay, UPD/ADD give the new lines at their numbers.
        std::vector<bool> gone(a.size(), false);
        std::vector<std::wstring> rebuilt(b.size());
        std::vector<bool> set(b.size(), false);
        long changed_old = 0, changed_new = 0, prev_old = 0, prev_new = 0;
        for (long i = 1; i <= r.UBound(2); ++i) {
            const std::wstring& k = r(0, i);
            if (k == L"UPD" || k == L"DEL") {
                const long o = std::stol(r(1, i));
                // Numbers start at 1, the vector at 0. A wrong text stops the test here, since a
                // replay from it would mean nothing.
                ASSERT_EQ(r(2, i), a[o - 1]);
                gone[o - 1] = true, ++changed_old;
                // Starting from 0 and strictly rising, this also rules out an old line reported
                // twice.
                EXPECT_GT(o, prev_old) << "old lines ascend";
                prev_old = o;
            }
            if (k == L"UPD" || k == L"ADD") {
                const long n = std::stol(r(3, i));
                rebuilt[n - 1] = r(4, i), set[n - 1] = true, ++changed_new;
                EXPECT_GT(n, prev_new) << "new lines ascend";
                prev_new = n;
            }
        }
        // Kept old lines fill the free places in order. With old a, b and new a, x, b, the row ADD
        // 2:x takes the second place; a goes to the first, k steps over x, and b goes to the
        // third.
        std::size_t k = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (gone[i]) continue;
            while (k < b.size() && set[k]) ++k;
            // No free place means the script kept more old lines than the new text can hold; stop
            // before writing past the end.
            ASSERT_LT(k, b.size());
            rebuilt[k] = a[i], set[k] = true;
        }
        // A place nobody filled is still an empty string, which no generated line equals, so a
        // missing row shows up here.
        EXPECT_EQ(rebuilt, b) << "round " << round;
        const long lcs = Lcs_Len(a, b);
        // Keeping n lines leaves size - n changed on each side, and n cannot exceed the longest
        // common part. With 4 old lines, 3 new and 2 in common, exactly 2 old and 1 new may be
        // touched; an UPD counts on both sides.
        EXPECT_EQ(changed_old, static_cast<long>(a.size()) - lcs) << "a shortest script keeps a longest common part";
        EXPECT_EQ(changed_new, static_cast<long>(b.size()) - lcs);
    }
}

TEST_F(Dif_Eng, Creation_And_Calls_Fail_On_Demand) {
    // The refusal is set by program id while the creation goes by class id, so the two must belong
    // together; the last line of the test checks that.
    com::sim::Fail_Class(diff::k_DiffEngine_ProgId, 429);
    try {
        com::Create_Instance(diff::k_DiffEngine_Clsid);
        ADD_FAILURE() << "creation refused";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, 429);
    }
    vb::Reset_All_State();  // the refusal lasts until the module state is put back
    auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
    diff::sim::Fail_Call(5);
    EXPECT_THROW(eng->Get_Dif_Lin(L"a", L"b", true, 1, 1, 1, L"Dummy", L"Dummy"), vb::Vb_Error);
    // Zero switches the failure off again. The same instance is then used once more, so a failed
    // call must leave it usable.
    diff::sim::Fail_Call(0);
    EXPECT_EQ(eng->Get_Dif_Lin(L"a", L"b", true, 1, 1, 1, L"Dummy", L"Dummy")(0, 1), L"UPD");
    EXPECT_EQ(com::ProgID_From_CLSID(diff::k_DiffEngine_Clsid), diff::k_DiffEngine_ProgId);
}

}  // namespace
