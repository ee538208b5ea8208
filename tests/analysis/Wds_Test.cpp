// The words a module writes, as the reference pass asks them to tell which modules a name that came,
// went or changed its scope can reach: a module must count as writing every name its statement text
// holds as a word (else its answer goes stale), in any letter case, wherever the word stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Ref.h"

namespace {

using namespace Mod_Ref;

// Whether a module whose statement text is `text` writes the name.
bool Writes(const std::wstring& text, const std::wstring& name) {
    Mdl_Ent e;
    e.RCd.emplace(text);
    std::vector<uint32_t> words;
    Nam_Wrd(name, words);
    std::sort(words.begin(), words.end());
    return Wrt_Any(Mdl_Wrd(e, nullptr), words);
}

TEST(Wds_Test, A_Module_Writes_Each_Name_Its_Text_Holds_As_A_Word) {
    // Sixty characters before a name put it across the first block of 64 bytes.
    const std::wstring pad(60, L' ');
    struct Case {
        const char* name;
        std::wstring text, word;
        bool writes;
    } cases[] = {
        {"a call", L"#RunA\r\n00002Fetch x\r\n", L"Fetch", true},
        {"the statement's offset glued to its first word", L"#RunA\r\n00002Fetch\r\n", L"Fetch", true},
        {"another letter case", L"#RunA\r\n00002FETCH x\r\n", L"fetch", true},
        {"a property's accessor left out of the name", L"#RunA\r\n00002x = o.Value\r\n", L"Value(Get)", true},
        {"a type character ends the word", L"#RunA\r\n00002s = Left$(t, 2)\r\n", L"Left", true},
        {"a qualified call", L"#RunA\r\n00002Lib.Save 1\r\n", L"Save", true},
        {"a name across a block's end", L"#RunA\r\n" + pad + L"Handler_Main\r\n", L"Handler_Main", true},
        {"a name at the text's very end", L"#RunA\r\n00002Call Handler_Of_Reporting", L"Handler_Of_Reporting", true},
        {"a Japanese name", L"#RunA\r\n00002t = 全角トリム(s)\r\n", L"全角トリム", true},
        {"a longer name that shares its ends", L"#RunA\r\n00002Handler_Xy_Main\r\n", L"Handler_Main", false},
        {"a name inside a longer word", L"#RunA\r\n00002FetchAll\r\n", L"Fetch", false},
        {"a name the text lacks", L"#RunA\r\n00002Fetch x\r\n", L"Count", false},
        {"a long name that differs in its middle", L"#RunA\r\n00002Handler_Of_Printing\r\n", L"Handler_Of_Reporting", false},
        // Words of fewer than three bytes are not kept: such a name counts as written everywhere.
        {"a name of two letters", L"#RunA\r\n00002Fetch x\r\n", L"Go", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Writes(c.text, c.word), c.writes) << c.name;
}

TEST(Wds_Test, The_Names_That_Differ_Between_Two_Parts_Of_A_Module) {
    // A part: "name TAB kind LF", CR and a member's "name TAB scope", VT and an object variable.
    auto names = [](const std::wstring& old, const std::wstring& now) {
        std::vector<uint32_t> out;
        Prt_Wrd(old, now, out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    auto of = [](std::initializer_list<const wchar_t*> list) {
        std::vector<uint32_t> out;
        for (const wchar_t* n : list) Nam_Wrd(n, out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    const std::wstring lib = L"Lib\t1\n\rFetch\t1\rCount\t1";
    EXPECT_EQ(names(lib, lib), of({}));
    EXPECT_EQ(names(lib, L"Lib\t1\n\rFetch\t1\rCount\t1\rExtra\t0"), of({L"Extra"})) << "a member added";
    EXPECT_EQ(names(lib, L"Lib\t1\n\rFetch\t1\rCount\t0"), of({L"Count"})) << "a scope changed";
    EXPECT_EQ(names(lib, L"Lib\t1\n\rFETCH\t1\rCount\t1"), of({L"Fetch"})) << "a name respelt";
    EXPECT_EQ(names(lib, L"Lib\t2\n\rFetch\t1\rCount\t1"), of({L"Lib", L"Fetch", L"Count"})) << "the kind changed";
    EXPECT_EQ(names(L"", lib), of({L"Lib", L"Fetch", L"Count"})) << "a module that came";
    EXPECT_EQ(names(lib + L"\vgApp\tLib\t1\t1\tC\tApp", lib + L"\vgApp\tLib\t1\t1\tC\tApp2"), of({L"gApp"}))
        << "an object variable's class changed";
}

}  // namespace
