// The variables window reads each declaration as written: every name of a Const statement is a row
// with its own type and value, bounds show as the code writes them, and an argument declared without
// a type is a Variant, as any declaration without one is.
#include <gtest/gtest.h>

#include <cwchar>

#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "tests/support/addin/Lst_Rows.h"
#include "tests/variables/Val_Fixture.h"
#include "variables/Frm_Value.h"

namespace {

using V = std::vector<std::wstring>;

constexpr const wchar_t* Dcl_Mod = LR"(Option Explicit
Const TY_K1 As Long = 1, TY_K2 As String = "two"
Private Const TY_K3 = "a, b", TY_K4 = 4: Private Const TY_K5 As Long = 5
Private tyArr(1 To 10) As Long, tyTwo(0 To 2, 1 To 3) As String
Public Type TyRec
    cells(1 To 3) As Long
End Type
Sub S(ByVal pA As Long, Optional pB$ = "x", Optional pC, ParamArray pD())
    Const TY_L1 As Long = 5, TY_L2 = "six"
    Dim tyLoc(1 To 4) As Integer
    pA = TY_K1
End Sub)";

class Dcl_Row : public qt::Val_Fixture {
protected:
    void SetUp() override {
        // Val_Fixture has no SetUp of its own, so the base call goes to Tol_Fixture. The module
        // must be in p before Start takes p.
        qt::Tol_Fixture::SetUp();
        p.Module(L"Mod_D", Dcl_Mod);
        Start(p);
    }
};

TEST_F(Dcl_Row, Each_Name_Of_A_Declaration_Is_A_Row_With_Its_Own_Type_Value_And_Bounds) {
    struct Case {
        const char* name;
        const wchar_t* row;  // name and bounds, then column 4: the type, "=" and the value
    };
    const Case cases[] = {
        {"a typed argument", L"pA|Long"},
        {"a suffix gives the type", L"pB|String=\"x\""},
        {"an optional argument without a type is a Variant", L"pC|Variant"},
        {"a ParamArray without a type is a Variant", L"pD()|Variant"},
        {"the first local constant of a statement", L"TY_L1|Long=5"},
        {"the second, without a type, shows its value", L"TY_L2|\"six\""},
        {"a local array's bounds as written", L"tyLoc(1 To 4)|Integer"},
        {"the first constant takes only its own value", L"TY_K1|Long=1"},
        {"the second constant of the statement is a row", L"TY_K2|String=\"two\""},
        {"a comma inside quotes separates nothing", L"TY_K3|\"a, b\""},
        {"the name after it, its value ending at the colon", L"TY_K4|4"},
        {"module-level bounds keep their blanks", L"tyArr(1 To 10)|Long"},
        {"two dimensions", L"tyTwo(0 To 2, 1 To 3)|String"},
    };
    Frm_Value& f = Open(L"Mod_D", 11);
    // The index counts the cells after the caption, so 3 is the window's column 4.
    const V rows = qt::Lst_Rows(*f.FLv_Value, {3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), c.row), 1) << "once among the rows";
    }
    for (const std::wstring& r : rows) {
        // The value of TY_K3 holds a comma and a blank itself, but no TY_ after them, so only a
        // badly split Const statement can match.
        EXPECT_EQ(r.find(L", TY_"), std::wstring::npos) << "no value runs into the next name: " << testing::PrintToString(r);
        EXPECT_EQ(r.find(L"1To"), std::wstring::npos) << "no bounds lose their blanks: " << testing::PrintToString(r);
    }
    // The count catches rows that no case names: 13 cases and the row of TyRec make 14.
    EXPECT_EQ(rows.size(), std::size(cases) + 1) << "and the Type: " << testing::PrintToString(rows);
}

TEST_F(Dcl_Row, A_Type_Members_Bounds_Show_As_Written) {
    Frm_Value& f = Open(L"Mod_D", 11);
    // Pressing the Type's row fills the detail list, which is then read.
    forms::sim::Press(*f.FLv_Value, L"TyRec");
    EXPECT_EQ(qt::Lst_Rows(*f.FLv_Item, {1}), (V{L"TyRec|Type", L"cells(1 To 3)|Long"}));
}

}  // namespace
