// The filter row's word test, as the history and variables windows use it for each word.
#include <gtest/gtest.h>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Flt_Row.h"

namespace {

TEST(Flt_Wrd, A_Word_Matches_As_A_Part_In_Any_Case_Or_With_A_Star_As_A_Whole_Pattern) {
    struct Case {
        const char* name;
        const wchar_t *target, *word;
        bool hit;
    } cases[] = {
        {"an empty word matches anything", L"Set_Mem_Inf", L"", true},
        {"a part, other case", L"Set_Mem_Inf", L"mem", true},
        {"a part of another width", L"ｾｯﾄ", L"セッ", true},
        {"no part", L"Set_Mem_Inf", L"xyz", false},
        {"a pattern over the whole name", L"Set_Mem_Inf", L"set*inf", true},
        {"a pattern is no part test", L"Set_Mem_Info", L"set*inf", false},
        {"a pattern's ? and #", L"Row12", L"r?w#*", true},
        {"a pattern Like refuses matches nothing", L"a[b", L"a[*", false},
    };
    vb::Err().Clear();  // a test before may leave an error behind
    for (const Case& c : cases) {
        EXPECT_EQ(Flt_Row::Chk_Flt_Wrd(c.target, c.word), c.hit) << c.name;
        EXPECT_EQ(vb::Err().Number, 0) << c.name << ": a refused pattern is typed, not an error";
    }
}

}  // namespace
