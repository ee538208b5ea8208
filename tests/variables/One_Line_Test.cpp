// The variables window on Types and Enums written on one line ("Private Type P: x As Long: End Type"):
// each is listed under its own name with the members of its line, and the definitions after it are
// listed as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "core/Mod_Main_Val.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "tests/support/addin/Lst_Rows.h"
#include "tests/variables/Val_Fixture.h"
#include "variables/Frm_Value.h"

namespace {

using V = std::vector<std::wstring>;

constexpr const wchar_t* One_Mod = LR"(Option Explicit
Private Type Byte8: l As Long: r(1 To 2) As Long: End Type
Private Type Byte16: lo As Byte8: hi As Byte8: End Type ' two halves: lo and hi
Private Enum Side: sLeft: sRight = 2: sUp: End Enum
Public Type Pair
    a As Byte16
    b As Side
End Type
Private mLast As Long
Sub S()
    Dim p As Pair
    p.a.lo.l = mLast
End Sub)";

class One_Line : public qt::Val_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"Mod_A", One_Mod);
        Start(p);
    }
};

TEST_F(One_Line, Each_Block_Shows_The_Members_Of_Its_Line) {
    struct Case {
        const wchar_t* name;
        const wchar_t* ltr;  // what the window shows: T a Type, N an Enum
        V rows;
    };
    const Case cases[] = {
        {L"Byte8", L"T", {L" Byte8|Type||", L" l|Long||", L" r(1 To 2)|Long||"}},
        {L"Byte16", L"T", {L" Byte16|Type|two halves: lo and hi|", L" lo|Byte8||", L" hi|Byte8||"}},
        {L"Side", L"N", {L" Side|||", L" sLeft|0||", L" sRight|2||", L" sUp|3||"}},
        {L"Pair", L"T", {L" Pair|Type||", L" a|Byte16||", L" b|Side||"}},
    };
    Frm_Value& f = Open(L"Mod_A", 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + wcslen(c.name)));
        forms::sim::Press(*f.FLv_Value, c.name);
        EXPECT_EQ(Mod_Main::MMn_ValLtr, c.ltr);
        EXPECT_EQ(Rows(*f.FLv_Item), c.rows);
    }
}

TEST_F(One_Line, The_List_Names_Each_Block_And_Keeps_The_Definitions_After_Them) {
    Frm_Value& f = Open(L"Mod_A", 12);
    const V names = qt::Lst_Rows(*f.FLv_Value);
    std::wstring all;
    for (const std::wstring& n : names) all += n + L" ";
    for (const wchar_t* n : {L"Byte8", L"Byte16", L"Side", L"Pair", L"mLast"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << std::wstring(n) << " in " << all;
    EXPECT_EQ(all.find(L':'), std::wstring::npos) << all;
}

}  // namespace
