// The declaration parser on single statements: definition records, further names, Type and Enum
// member lines, and the object-variable table.
#include <functional>

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_SysInf.h"
#include "runtime/Code_Page.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace Mod_Ref;

class Dcl_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        MRf_MdlNam = L"Module1";
    }
    // The records (fields 1 to 7) mode 2 gives for a statement on line 3 of the declarations.
    static std::vector<std::wstring> Parse(const std::wstring& stm) {
        MRf_CurDef.Clear();
        MRf_StmTxt = stm;
        MRf_StmLin = 0;
        Chk_Def_Inf(2, L"");
        std::vector<std::wstring> out;
        for (const std::wstring& rec : MRf_CurDef) {
            EXPECT_EQ(rec.substr(rec.rfind(L"\tModule1\t")), L"\tModule1\t0");
            out.push_back(rec.substr(0, rec.rfind(L"\tModule1\t")));
        }
        return out;
    }
};

TEST_F(Dcl_Test, Chk_Def_Inf_Records_Every_Declaration_Kind) {
    using V = std::vector<std::wstring>;
    struct Case {
        const char* name;
        std::wstring stm;
        V recs;  // name, scope, kind, type, bounds, value, comment
    } cases[] = {
        {"Dim", L"Dim a As Long", {L"a\t2\t5\tLong\t\t\t"}},
        {"multi-name Dim with bounds",
         L"Dim a As Long, b(1 To 3) As String",
         {L"a\t2\t5\tLong\t\t\t", L"b\t2\t5\tString\t(1 To 3)\t\t"}},
        {"empty bounds", L"Private arr() As Variant", {L"arr\t2\tV\tVariant\t()\t\t"}},
        {"suffix type", L"Dim s$", {L"s\t2\t5\tString\t\t\t"}},
        {"no type", L"Dim v", {L"v\t2\t5\tVariant\t\t\t"}},
        {"New dropped", L"Dim x As New Collection", {L"x\t2\t5\tCollection\t\t\t"}},
        {"scope word only", L"Public Total As Currency", {L"Total\t1\tV\tCurrency\t\t\t"}},
        {"Global", L"Global g As Integer", {L"g\t1\tV\tInteger\t\t\t"}},
        {"Const without type", L"Const MAX = 10", {L"MAX\t2\t6\t\t\t10\t"}},
        {"Const with type and comment", L"Private Const NAME As String = \"a, b\" ' the name",
         {L"NAME\t2\t6\tString\t\t\"a, b\"\tthe name"}},
        {"each name of a Const statement with its own type and value",
         L"Const K1 As Long = 1, K2 As String = \"two\", K3 = \"a, (b\"",
         {L"K1\t2\t6\tLong\t\t1\t", L"K2\t2\t6\tString\t\t\"two\"\t", L"K3\t2\t6\t\t\t\"a, (b\"\t"}},
        {"a Const's value ends at a colon", L"Const K = 4: x = 1", {L"K\t2\t6\t\t\t4\t"}},
        {"Static", L"Static n&", {L"n\t2\t7\tLong\t\t\t"}},
        {"Type", L"Public Type Point", {L"Point\t1\t8\tType\t\t\t"}},
        {"Enum", L"Private Enum Color", {L"Color\t2\tN\tEnum\t\t\t"}},
        {"WithEvents", L"Private WithEvents App As Application", {L"App\t2\t9\tApplication\t\t\t"}},
        {"Event", L"Public Event Changed(ByVal n As Long)", {L"Changed\t1\tE\tEvent\t\t(ByVal n As Long)\t"}},
        {"Friend", L"Friend f As Object", {L"f\t3\tV\tObject\t\t\t"}},
        {"comma inside parentheses", L"Dim m(1, 2) As Long, k", {L"m\t2\t5\tLong\t(1, 2)\t\t", L"k\t2\t5\tVariant\t\t\t"}},
        {"line number removed", L"10 Dim q As Date", {L"q\t2\t5\tDate\t\t\t"}},
        {"colon ends the declaration", L"Dim a As Long: a = 5", {L"a\t2\t5\tLong\t\t\t"}},
        {"colon after further names", L"Dim a, b: c = 1", {L"a\t2\t5\tVariant\t\t\t", L"b\t2\t5\tVariant\t\t\t"}},
        {"procedure header", L"Public Sub Foo()", {}},
        {"Declare", L"Private Declare PtrSafe Function Beep Lib \"k\" () As Long", {}},
        {"first word too short", L"If x Then y", {}},
        {"no scope, not a kind word", L"Call Foo", {}},
        {"kind word alone", L"Dim", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.stm), c.recs) << c.name;
}

TEST_F(Dcl_Test, Mode_9_Parses_Only_The_First_Name_And_Records_Nothing) {
    MRf_CurDef.Clear();
    MRf_StmTxt = L"Dim a As Long, b As String";
    Chk_Def_Inf(9, L"");
    EXPECT_EQ(MRf_DefNam, L"a");
    EXPECT_EQ(MRf_DefTyp, L"Long");
    EXPECT_TRUE(MRf_MltDef);
    EXPECT_EQ(MRf_CurDef.Count(), 0);
}

TEST_F(Dcl_Test, Type_Member_Lines_Give_Name_Type_Bounds_And_Comment) {
    struct Case {
        std::wstring line, name, type, bnd, cmt;
    } cases[] = {
        {L"X As Long", L"X", L"Long", L"", L""},
        {L"Names(1 To 5) As String ' list", L"Names", L"String", L"(1 To 5)", L"list"},
        {L"Buf() As Byte", L"Buf", L"Byte", L"(?)", L""},
        {L"Y As Long '  it's ''odd''  ", L"Y", L"Long", L"", L"its odd"},  // every apostrophe goes
        {L"n%", L"n", L"Integer", L"", L""},
        {L"  ' only a comment", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        MRf_StmTxt = c.line;
        Chk_Typ_Inf();
        std::string tag(c.line.begin(), c.line.end());
        EXPECT_EQ(MRf_TypNam, c.name) << tag;
        EXPECT_EQ(MRf_TypTyp, c.type) << tag;
        EXPECT_EQ(MRf_TypBnd, c.bnd) << tag;
        EXPECT_EQ(MRf_TypCmt, c.cmt) << tag;
    }
}

TEST_F(Dcl_Test, Enum_Members_Count_On_From_The_Last_Value) {
    struct Case {
        std::wstring line, name;
        long value;
    } cases[] = {
        {L"A", L"A", 0}, {L"B = 5 ' five", L"B", 5}, {L"C", L"C", 6}, {L"D = &H10", L"D", 16}, {L"E", L"E", 17},
        {L"F = 2.5", L"F", 2},  // rounded half to even
    };
    MRf_EnmCnt = -1;
    for (const Case& c : cases) {
        MRf_StmTxt = c.line;
        Chk_Enm_Inf();
        EXPECT_EQ(MRf_EnmNam, c.name);
        EXPECT_EQ(MRf_EnmVal, c.value) << std::string(c.name.begin(), c.name.end());
    }
    EXPECT_EQ(MRf_EnmCmt, L"");
    MRf_StmTxt = L"G = 1 ' one";
    Chk_Enm_Inf();
    EXPECT_EQ(MRf_EnmCmt, L"one");
}

TEST_F(Dcl_Test, Object_Variable_Table_Follows_Assignments) {
    // A local generic object variable, then classes assigned to it.
    MRf_StmTxt = L"Dim f As Object";
    MRf_StmLin = 0;
    Chk_Def_Inf(3, L"Module1");
    ASSERT_EQ(Int::Loc_InV().size(), 1u);
    EXPECT_EQ(Int::Loc_InV()[0].Nam, L"f");
    EXPECT_EQ(Int::Loc_InV()[0].Scp, L"4");
    EXPECT_EQ(Int::Loc_InV()[0].Hld, L"2");
    EXPECT_EQ(Int::Loc_InV()[0].Cls, std::vector<std::wstring>{L""});
    EXPECT_TRUE(Int::Is_InV_Nam(L"f"));

    EXPECT_TRUE(Set_CsI_Tbl(L"f", L"Module1", L"1", L"Form1", 2));
    EXPECT_TRUE(Set_CsI_Tbl(L"f", L"Module1", L"1", L"Form2", 2));
    EXPECT_EQ(Int::Loc_InV()[0].Cls, (std::vector<std::wstring>{L"Form1", L"Form2"}));
    InV_Ent e = Chk_CsI_Tbl(L"f", L"Module1");
    EXPECT_EQ(e.Nam, L"f");
    EXPECT_TRUE(Int::Loc_InV()[0].Usd);
    EXPECT_TRUE(Set_CsI_Tbl(L"f", L"Module1", L"1", L"Form3", 2));  // after a look-up: replaced
    EXPECT_EQ(Int::Loc_InV()[0].Cls, std::vector<std::wstring>{L"Form3"});
    EXPECT_FALSE(Set_CsI_Tbl(L"g", L"Module1", L"1", L"Form1", 2));
    EXPECT_EQ(Chk_CsI_Tbl(L"g", L"Module1").Nam, L"");

    // A name of one letter is the variable, though "Private" holds the letter.
    MRf_StmTxt = L"Dim e As Object";
    Chk_Def_Inf(3, L"Module1");
    ASSERT_EQ(Int::Loc_InV().size(), 2u);
    EXPECT_EQ(Int::Loc_InV()[1].Nam, L"e");
}


TEST_F(Dcl_Test, Local_Declarations_Register_Each_Object_Name_Before_A_Colon) {
    // Commas inside parentheses separate nothing; the colon ends the declarations. (The
    // names are letters that no keyword holds.)
    MRf_StmTxt = L"Dim q(1, 2) As Object, s As String, k As New Object, z: Set z = Nothing, j";
    MRf_StmLin = 0;
    Chk_Def_Inf(3, L"Module1");
    std::vector<std::wstring> names;
    for (const InV_Ent& e : Int::Loc_InV()) names.push_back(e.Nam);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"q", L"k"}));
    EXPECT_EQ(MRf_DefNam, L"z");  // the last name read
    EXPECT_EQ(MRf_DefTyp, L"Variant");
}

TEST_F(Dcl_Test, Type_Names_Are_Known_Whatever_Their_Case_Or_Width) {
    struct Case {
        std::wstring name;
        bool type;
    } cases[] = {
        {L"Long", true},        {L"long", true},      {L"LONGLONG", true}, {L"LongPtr", true},
        {L"cUrReNcY", true},    {L"Byte", true},      {L"Variant", true},  {L"Object", true},
        {L"Ｌｏｎｇ", true},    {L"ｓｔｒｉｎｇ", true},  // full-width letters compare as text
        {L"Lonｇ", true},       {L"LongＬｏｎｇ", true},  // after letters below U+0080 too
        {L"Lon", false},        {L"Longs", false},    {L"LongPt", false},  {L"Collection", false},
        {L"", false},           {L"Form", false},     {L"Date1", false},   {L"Lonɡ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Int::Is_Vb_Type(c.name), c.type) << vb::To_Utf8(c.name);
}

// The project-level object variables handed over as a pass hands them over: each module's records
// ("name", "module", "scope", holder "1", kind "V", "class"), in the order given.
struct InV_Mdl {
    std::wstring mdl;
    std::vector<std::array<const wchar_t*, 3>> vars;  // name, scope, class
};
void Put_InV_Prj(const std::vector<InV_Mdl>& modules) {
    Int::Bgn_InV_Prj();
    for (const InV_Mdl& m : modules) {
        vb::Collection<std::wstring> recs;
        for (const auto& [name, scope, cls] : m.vars) recs.Add(Int::Str_Txt({name, m.mdl, scope, L"1", L"V", cls}));
        Int::Put_InV_Mdl(m.mdl, recs);
    }
    Int::End_InV_Prj();
}

// The class a name's look-up from a module gives, "-" for none.
std::wstring Cls_Of(const wchar_t* name, const wchar_t* module) {
    const InV_Ent e = Chk_CsI_Tbl(name, module);
    return e.Nam.empty() ? std::wstring(L"-") : e.Cls.front();
}

TEST_F(Dcl_Test, Object_Variable_Look_Up_Sees_The_Table_Cut_Back_And_Filled_Anew) {
    // Project-level entries, then a procedure's locals: the last entry of a name answers, and a
    // Private one only inside its own module.
    Put_InV_Prj({{L"Module1", {{L"ws", L"1", L"Sheet1"}}},
                 {L"Module2", {{L"rng", L"2", L"Class2"}, {L"ws", L"2", L"Sheet2"}}}});
    ASSERT_TRUE(Set_CsI_Tbl(L"obj", L"Module1", L"1", L"Class1", 1));
    ASSERT_TRUE(Set_CsI_Tbl(L"ws", L"Module1", L"1", L"Class3", 1));
    struct Case {
        const char* what;
        const wchar_t *name, *module, *cls;
    };
    const Case first[] = {
        {"a local hides the project's", L"ws", L"Module2", L"Class3"},
        {"a local of its own", L"obj", L"Module1", L"Class1"},
        {"Private elsewhere is not seen", L"rng", L"Module1", L"-"},
        {"Private in its own module", L"rng", L"Module2", L"Class2"},
        {"never declared", L"x", L"Module1", L"-"},
    };
    for (const Case& c : first) EXPECT_EQ(Cls_Of(c.name, c.module), c.cls) << c.what;

    // The next procedure: the table is cut back to its project-level part and takes other locals at
    // the same places before the next look-up.
    Int::Cut_Loc_InV();
    ASSERT_TRUE(Set_CsI_Tbl(L"rng", L"Module1", L"1", L"Class4", 1));
    const Case second[] = {
        {"the earlier procedure's local is gone", L"obj", L"Module1", L"-"},
        {"its local no longer hides the project's", L"ws", L"Module2", L"Sheet2"},
        {"the new local at the old place", L"rng", L"Module1", L"Class4"},
    };
    for (const Case& c : second) EXPECT_EQ(Cls_Of(c.name, c.module), c.cls) << c.what;

    // The next pass hands other records over.
    Put_InV_Prj({{L"Module1", {{L"sh", L"1", L"Sheet9"}, {L"ws", L"1", L"Sheet8"}}}});
    const Case third[] = {
        {"a name of the new table", L"sh", L"Module1", L"Sheet9"},
        {"a name at a new place", L"ws", L"Module2", L"Sheet8"},
        {"a name of the old table only", L"rng", L"Module2", L"-"},
        {"a local of the last pass", L"rng", L"Module1", L"-"},
    };
    for (const Case& c : third) EXPECT_EQ(Cls_Of(c.name, c.module), c.cls) << c.what;
}

// Every name's look-up from each of the modules M1 to M4, and whether the name index holds the name.
std::vector<std::wstring> InV_Answers(std::initializer_list<const wchar_t*> names) {
    std::vector<std::wstring> out;
    for (const wchar_t* n : names) {
        for (const wchar_t* m : {L"M1", L"M2", L"M3", L"M4"}) out.push_back(std::wstring(n) + L"@" + m + L"=" + Cls_Of(n, m));
        out.push_back(std::wstring(n) + (Int::Is_InV_Nam(n) ? L" named" : L" unnamed"));
    }
    return out;
}

TEST_F(Dcl_Test, Object_Variables_Kept_From_Pass_To_Pass_Answer_As_A_Table_Read_Anew) {
    // Passes as re-analysis makes them: a module read again moves to the end with other records, a
    // module goes, one comes. After each, every look-up (and the name index) must answer as a table
    // that read every module's records anew; a generic entry given a class must come out blank.
    const std::vector<std::vector<InV_Mdl>> passes = {
        {{L"M1", {{L"ws", L"1", L"S1"}, {L"a", L"2", L"A1"}}},
         {L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}},
         {L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}}},
        {{L"M1", {{L"ws", L"1", L"S1"}, {L"a", L"2", L"A1"}}},  // nothing read again
         {L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}},
         {L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}}},
        {{L"M1", {{L"ws", L"1", L"S1"}, {L"a", L"2", L"A1"}}},  // M2 read again: to the end
         {L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}},
         {L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}}},
        {{L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}},  // M1 read again: to the end, changed
         {L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}},
         {L"M1", {{L"ws", L"2", L"S9"}, {L"c", L"1", L"C1"}}}},
        {{L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}},  // M3 gone, M4 new
         {L"M1", {{L"ws", L"2", L"S9"}, {L"c", L"1", L"C1"}}},
         {L"M4", {{L"a", L"1", L"A4"}, {L"g", L"1", L""}}}},
        {{L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}},  // nothing read again
         {L"M1", {{L"ws", L"2", L"S9"}, {L"c", L"1", L"C1"}}},
         {L"M4", {{L"a", L"1", L"A4"}, {L"g", L"1", L""}}}},
    };
    auto answers = [] { return InV_Answers({L"ws", L"a", L"b", L"c", L"g", L"z0"}); };
    for (size_t i = 0; i < passes.size(); ++i) {
        Put_InV_Prj(passes[i]);
        const std::vector<std::wstring> kept = answers();
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        Put_InV_Prj(passes[i]);
        EXPECT_EQ(kept, answers()) << "pass " << i;
        // Kept again for the next pass: the passes before it are handed over once more, and the
        // pass's procedures declare locals, whose names go with the pass.
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        for (size_t j = 0; j <= i; ++j) Put_InV_Prj(passes[j]);
        for (int k = 0; k < 3; ++k) {
            Int::Cut_Loc_InV();
            ASSERT_TRUE(Set_CsI_Tbl(L"z" + std::to_wstring(k), L"M1", L"1", L"C1", 1));
        }
        Int::End_InV_Pas();
    }
    // A generic project-level entry given a class keeps it only within its procedure.
    vb::Collection<std::wstring> gen;
    gen.Add(Int::Str_Txt({L"o", L"M1", L"1", L"2", L"V", L""}));
    Int::Bgn_InV_Prj();
    Int::Put_InV_Mdl(L"M1", gen);
    Int::End_InV_Prj();
    Int::Cut_Loc_InV();
    ASSERT_TRUE(Set_CsI_Tbl(L"o", L"M1", L"1", L"Form1", 2));
    EXPECT_EQ(Cls_Of(L"o", L"M1"), L"Form1");
    Int::Cut_Loc_InV();
    EXPECT_EQ(Cls_Of(L"o", L"M1"), L"");
}

TEST_F(Dcl_Test, A_Pass_Handing_Over_Only_The_Modules_Moved_To_The_End_Answers_As_A_Full_One) {
    // The modules stand as the last pass handed them over but for some the definition pass read
    // again, their records as they were, and moved to the end: only those are handed over. Every
    // look-up and the name index must answer as a table read anew in the new order, and so must the
    // next full pass, which drops a module and changes one.
    const InV_Mdl m1{L"M1", {{L"ws", L"1", L"S1"}, {L"a", L"2", L"A1"}}};
    const InV_Mdl m2{L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}};
    const InV_Mdl m3{L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}};
    const InV_Mdl m4{L"M4", {{L"a", L"1", L"A4"}, {L"g", L"1", L""}, {L"ws", L"1", L"S4"}}};
    const InV_Mdl m3x{L"M3", {{L"ws", L"1", L"S9"}, {L"c", L"1", L"C3"}}};
    struct Case {
        const char* what;
        std::vector<InV_Mdl> after;  // the table's order; the last pass handed over m1 .. m4
        std::vector<size_t> left;    // where the moved ones stood in the last pass
    };
    const Case cases[] = {
        {"nothing moved", {m1, m2, m3, m4}, {}},
        {"the first moved", {m2, m3, m4, m1}, {0}},
        {"two moved, read in another order", {m1, m4, m3, m2}, {1, 2}},
        {"the last read again where it stood", {m1, m2, m3, m4}, {3}},
        {"all moved", {m4, m3, m1, m2}, {0, 1, 2, 3}},
    };
    auto answers = [] { return InV_Answers({L"ws", L"a", L"b", L"c", L"g"}); };
    auto anew = [&](const std::vector<InV_Mdl>& pass) {
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        Put_InV_Prj(pass);
        return answers();
    };
    for (const Case& c : cases) {
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        Put_InV_Prj({m1, m2, m3, m4});
        Int::Bgn_InV_Prj();
        ASSERT_TRUE(Int::Put_InV_Kep(c.left, 4)) << c.what;
        for (size_t i = 4 - c.left.size(); i < 4; ++i) {
            const InV_Mdl& m = c.after[i];
            vb::Collection<std::wstring> recs;
            for (const auto& [name, scope, cls] : m.vars) recs.Add(Int::Str_Txt({name, m.mdl, scope, L"1", L"V", cls}));
            Int::Put_InV_Mdl(m.mdl, recs);
        }
        Int::End_InV_Prj();
        const std::vector<std::wstring> kept = answers();
        // The next pass: the first module gone, M3 read again with other records, at the end.
        std::vector<InV_Mdl> next;
        for (size_t i = 1; i < 4; ++i)
            if (c.after[i].mdl != L"M3") next.push_back(c.after[i]);
        next.push_back(m3x);
        Put_InV_Prj(next);
        const std::vector<std::wstring> then = answers();
        EXPECT_EQ(kept, anew(c.after)) << c.what;
        EXPECT_EQ(then, anew(next)) << c.what << ", the next pass";
    }
    // A table of another size than the last pass handed over is not taken as kept.
    Int::Clr_InV_Idx();
    Put_InV_Prj({m1, m2, m3});
    Int::Bgn_InV_Prj();
    EXPECT_FALSE(Int::Put_InV_Kep({}, 4));
    EXPECT_FALSE(Int::Put_InV_Kep({3}, 3));
    Int::End_InV_Prj();
}

TEST_F(Dcl_Test, Passes_Handing_Over_Only_Moved_Modules_One_After_Another_Answer_As_A_Full_One) {
    // Such passes in a row, one of them after a pass that stopped before its end: the modules kept by
    // each pass still count as handed over in the next (one handed over again stays where it stands),
    // and every look-up and the name index answer as a table read anew in the order the moves left.
    const InV_Mdl m1{L"M1", {{L"ws", L"1", L"S1"}, {L"a", L"2", L"A1"}}};
    const InV_Mdl m2{L"M2", {{L"ws", L"2", L"S2"}, {L"b", L"1", L"B2"}}};
    const InV_Mdl m3{L"M3", {{L"ws", L"1", L"S3"}, {L"a", L"1", L"A3"}}};
    const InV_Mdl m4{L"M4", {{L"a", L"1", L"A4"}, {L"g", L"1", L""}, {L"ws", L"1", L"S4"}}};
    struct Move {
        const char* what;
        size_t from;        // where the module read again stood
        bool stopped;       // a pass that stopped after handing over one module came before
    };
    const Move moves[] = {
        {"the first moved", 0, false},          {"the second moved", 1, false}, {"the first moved again", 0, false},
        {"one moved after a stopped pass", 2, true}, {"the third moved", 2, false},  {"the last moved", 3, false},
    };
    auto put = [](const InV_Mdl& m) {
        vb::Collection<std::wstring> recs;
        for (const auto& [name, scope, cls] : m.vars) recs.Add(Int::Str_Txt({name, m.mdl, scope, L"1", L"V", cls}));
        Int::Put_InV_Mdl(m.mdl, recs);
    };
    auto answers = [] { return InV_Answers({L"ws", L"a", L"b", L"g"}); };
    for (size_t last = 0; last < std::size(moves); ++last) {
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        std::vector<InV_Mdl> order = {m1, m2, m3, m4};
        Put_InV_Prj(order);
        for (size_t k = 0; k <= last; ++k) {
            const Move& mv = moves[k];
            if (mv.stopped) {
                Int::Bgn_InV_Prj();
                put(order[0]);
            }
            const InV_Mdl moved = order[mv.from];
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(mv.from));
            order.push_back(moved);
            Int::Bgn_InV_Prj();
            ASSERT_TRUE(Int::Put_InV_Kep({mv.from}, 4)) << mv.what;
            put(moved);
            put(order[0]);  // kept, and so handed over in this pass already: it stays where it stands
            Int::End_InV_Prj();
        }
        const std::vector<std::wstring> kept = answers();
        Int::Clr_InV_Idx();
        MRf_InVNms.Clear();
        Put_InV_Prj(order);
        EXPECT_EQ(kept, answers()) << moves[last].what;
    }
}

TEST_F(Dcl_Test, Every_Generic_Project_Entry_A_Procedure_Touched_Comes_Out_Blank_At_The_Next_Cut) {
    // Project-level generic entries of two modules. A procedure may give one a class or only look it
    // up (which makes its next class replace the list); the procedure after must find each as
    // declared, also when the entries were listed anew meanwhile (a module handed over again with
    // other records).
    auto put = [](const wchar_t* module, const wchar_t* name) {
        vb::Collection<std::wstring> r;
        r.Add(Int::Str_Txt({name, module, L"1", L"2", L"V", L""}));
        Int::Put_InV_Mdl(module, r);
    };
    Int::Bgn_InV_Prj();
    put(L"M1", L"o");
    put(L"M2", L"p");
    Int::End_InV_Prj();
    struct Step {
        const char* what;
        std::function<void()> procedure;  // what the procedure before the cut did
    } steps[] = {
        {"given a class", [] { ASSERT_TRUE(Set_CsI_Tbl(L"o", L"M1", L"1", L"Form1", 2)); }},
        {"only looked up", [] { EXPECT_EQ(Chk_CsI_Tbl(L"o", L"M1").Cls, std::vector<std::wstring>{L""}); }},
        {"given a class while the entries are listed anew",
         [&] {
             Int::Bgn_InV_Prj();
             put(L"M1", L"o");
             put(L"M2", L"q");
             ASSERT_TRUE(Set_CsI_Tbl(L"o", L"M1", L"1", L"Form1", 2));
             Int::End_InV_Prj();
         }},
        {"another module's entry looked up", [] { (void)Chk_CsI_Tbl(L"q", L"M2"); }},
    };
    for (const Step& s : steps) {
        Int::Cut_Loc_InV();
        s.procedure();
        Int::Cut_Loc_InV();
        // Two classes given in a row make a list of both only where the entry came out blank and
        // unused.
        for (const auto& [name, module] : {std::pair{L"o", L"M1"}, std::pair{L"q", L"M2"}}) {
            if (!Int::Is_InV_Nam(name)) continue;
            ASSERT_TRUE(Set_CsI_Tbl(name, module, L"1", L"Form2", 2));
            ASSERT_TRUE(Set_CsI_Tbl(name, module, L"1", L"Form3", 2));
            EXPECT_EQ(Chk_CsI_Tbl(name, module).Cls, (std::vector<std::wstring>{L"Form2", L"Form3"}))
                << s.what << ": " << std::wstring(name);
        }
    }
}

TEST_F(Dcl_Test, Locals_Added_After_A_Cut_Hold_Nothing_Of_The_Entries_Cut) {
    // A procedure's generic local collects classes and is looked up; the next procedure's locals take
    // its place (and its storage) and must come out as if the table had never held it.
    MRf_StmTxt = L"Dim f As Object";
    MRf_StmLin = 0;
    Chk_Def_Inf(3, L"Module1");
    ASSERT_TRUE(Set_CsI_Tbl(L"f", L"Module1", L"1", L"Form1", 2));
    ASSERT_TRUE(Set_CsI_Tbl(L"f", L"Module1", L"1", L"Form2", 2));
    ASSERT_EQ(Chk_CsI_Tbl(L"f", L"Module1").Cls.size(), 2u);  // marks it used
    ASSERT_TRUE(Set_CsI_Tbl(L"h", L"Module1", L"1", L"Sheet1", 1));

    Int::Cut_Loc_InV();
    ASSERT_TRUE(Set_CsI_Tbl(L"obj", L"Module2", L"1", L"Class1", 1));
    ASSERT_TRUE(Set_CsI_Tbl(L"gen", L"Module2", L"2", L"Class2", 1));
    ASSERT_EQ(Int::Loc_InV().size(), 2u);
    struct Case {
        const char* what;
        InV_Ent want;
    } cases[] = {
        {"a local of a class", {L"obj", L"Module2", L"4", L"1", L"V", {L"Class1"}, false}},
        {"a generic local: no class yet", {L"gen", L"Module2", L"4", L"2", L"V", {L""}, false}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const InV_Ent &got = Int::Loc_InV()[i], &want = cases[i].want;
        EXPECT_EQ(std::tie(got.Nam, got.Mdl, got.Scp, got.Hld, got.Knd, got.Cls, got.Usd),
                  std::tie(want.Nam, want.Mdl, want.Scp, want.Hld, want.Knd, want.Cls, want.Usd))
            << cases[i].what;
    }
    EXPECT_EQ(Chk_CsI_Tbl(L"f", L"Module1").Nam, L"");  // the cut names are gone from the look-up
    EXPECT_EQ(Chk_CsI_Tbl(L"gen", L"Module1").Cls, std::vector<std::wstring>{L""});
}

TEST_F(Dcl_Test, A_Local_Declared_Again_Is_Named_In_The_Name_Index_Even_After_The_Index_Was_Cleared) {
    // Each procedure declares the same local; between passes the name index is cleared while the
    // table keeps its entries.
    struct Step {
        const char* what;
        bool clear_names;
        const wchar_t* name;
    } steps[] = {
        {"first declared", false, L"obj"},
        {"declared again by the next procedure", false, L"obj"},
        {"declared again after the name index was cleared", true, L"obj"},
        {"another letter case after a clear", true, L"OBJ"},
    };
    for (const Step& s : steps) {
        if (s.clear_names) Int::End_InV_Pas();
        Int::Cut_Loc_InV();
        ASSERT_TRUE(Set_CsI_Tbl(s.name, L"Module1", L"1", L"Class1", 1)) << s.what;
        EXPECT_TRUE(Int::Is_InV_Nam(s.name)) << s.what;
        EXPECT_EQ(Int::InV_Nam_Cnt(), 1) << s.what;
    }
}

// The object-variable table as "name:holder:class" entries, and the names index's size.
std::vector<std::wstring> InV_Rows() {
    std::vector<std::wstring> out;
    for (const InV_Ent& e : Int::Loc_InV()) {
        std::wstring row = e.Nam + L":" + e.Hld + L":" + (e.Cls.empty() ? L"-" : e.Cls.front());
        if (e.Mdl != L"Module1" || e.Scp != L"4" || e.Knd != L"V" || e.Usd || e.Cls.size() != 1) row += L" (odd entry)";
        out.push_back(std::move(row));
    }
    out.push_back(L"names " + std::to_wstring(Int::InV_Nam_Cnt()));
    return out;
}

void Clr_InV() {
    Int::Clr_InV_Idx();
    MRf_InVNms.Clear();
}

// The table as InV_Rows gives it after a local statement of Module1 read alone.
std::vector<std::wstring> Loc_Rows(const wchar_t* statement) {
    Clr_InV();
    Chk_Loc_Dcl(statement, L"Module1");
    return InV_Rows();
}

TEST_F(Dcl_Test, Local_Declarations_Register_The_Same_Object_Variables_Read_Whole_Or_Read_Only_For_Objects) {
    // The reference pass reads a local declaration only as far as its objects need; the table must
    // come out as the whole declaration parser leaves it, for every shape of declaration.
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Class(L"Class1", L"").Open();
    struct Case {
        const char* what;
        std::wstring stm;
        std::vector<std::wstring> want;  // without the names index's size
    } cases[] = {
        {"the language's types only", L"Dim n As Long, s As String * 10, v, d As Date", {}},
        {"a type of no module", L"Dim u As MyType", {}},
        {"a generic object", L"Dim xo As Object", {L"xo:2:"}},
        {"a class of the project", L"Dim xc As Class1", {L"xc:1:Class1"}},
        {"New before the class", L"Dim xc As New Class1, xk As New Object", {L"xc:1:Class1", L"xk:2:"}},
        {"arrays, commas inside bounds", L"Static xq(1, 2) As Class1, xr() As Object, s As Long",
         {L"xq:1:Class1", L"xr:2:"}},
        {"form types", L"Dim xf As UserForm, xg As Form, h As Long", {L"xf:2:", L"xg:2:"}},
        {"a comment names no type", L"Dim xa As Class1 ' or As Object, xb As Object", {L"xa:1:Class1"}},
        {"a colon ends the declarations", L"Dim a As Long: Dim b As Object, c As Class1", {}},
        {"a quoted colon and comma do not", L"Dim xa As Object: xa = \"x, y: z\"", {L"xa:2:"}},
        {"blanks around words and commas", L"Dim   xa  As   Class1 ,  xb As Object", {L"xa:1:Class1", L"xb:2:"}},
        {"a name that is a module's", L"Dim Class1", {L"Class1:1:Class1"}},
        {"New as the last word is dropped before the class is read", L"Dim x, Class1 New", {L"Class1:1:Class1"}},
        {"New alone", L"Dim x As New", {}},
        {"the keyword alone", L"Dim", {}},
        {"a line number in front", L"10 Dim xa As Object", {L"xa:2:"}},
        {"parts of keywords are names, long or short",
         L"Dim Pub As Class1, ithEvents As Object, Propertx As Class1, Withevents As Object",
         {L"Pub:1:Class1", L"ithEvents:2:", L"Propertx:1:Class1", L"Withevents:2:"}},
    };
    for (const Case& c : cases) {
        Clr_InV();
        MRf_StmTxt = c.stm;
        MRf_StmLin = 0;
        Chk_Def_Inf(3, L"Module1");
        const std::vector<std::wstring> whole = InV_Rows();
        Clr_InV();
        Chk_Loc_Dcl(c.stm, L"Module1");
        const std::vector<std::wstring> fast = InV_Rows();
        EXPECT_EQ(fast, whole) << c.what;
        std::vector<std::wstring> want = c.want;
        want.push_back(L"names " + std::to_wstring(want.size()));
        EXPECT_EQ(fast, want) << c.what;
    }
}

TEST_F(Dcl_Test, Only_A_Whole_Keyword_Is_Passed_Over_Before_The_Variable) {
    // The variable is the first word that is none of the keywords; a part of one is a name.
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Class(L"Class1", L"").Open();
    struct Case {
        const char* what;
        const wchar_t* stm;
        const wchar_t* row;
    } cases[] = {
        {"a plain name", L"Dim ex As Class1", L"ex:1:Class1"},
        {"part of a keyword", L"Dim ach As Class1", L"ach:1:Class1"},
        {"the middle of a keyword", L"Dim unctio As Class1", L"unctio:1:Class1"},
        {"one letter of the keywords", L"Dim e As Class1", L"e:1:Class1"},
        {"a keyword's end", L"Dim ents As Class1", L"ents:1:Class1"},
        {"two keywords' letters across their blank", L"Dim cS As Class1", L"cS:1:Class1"},
        {"one letter not in them", L"Dim x As Class1", L"x:1:Class1"},
        {"letters side by side in the keywords, yet no part of them", L"Dim Prin As Class1", L"Prin:1:Class1"},
        {"a keyword's beginning and more", L"Dim Publix As Class1", L"Publix:1:Class1"},
        {"the equals sign", L"Dim = As Class1", L"Class1:1:Class1"},
        {"a name outside ASCII", L"Dim 表 As Class1", L"表:1:Class1"},
        {"a keyword with an array's bounds", L"Dim Set(3) As Class1", L"Set:1:Class1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Loc_Rows(c.stm), (std::vector<std::wstring>{c.row, L"names 1"})) << c.what;
}

TEST_F(Dcl_Test, Type_Names_Alike_In_Length_And_Ends_Keep_Their_Own_Answers) {
    // A module's type names are answered once; names of the same length and the same first and last
    // characters must not take each other's answer, whichever comes first.
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Class(L"Class1", L"").Open();
    struct Case {
        const char* what;
        const wchar_t* stm;
        std::vector<std::wstring> want;
    } cases[] = {
        {"the class first", L"Dim xa As Class1, xb As Clas_1, xc As Class1", {L"xa:1:Class1", L"xc:1:Class1", L"names 2"}},
        {"the other name first", L"Dim xb As Clas_1, xa As Class1, xd As Clas_1", {L"xa:1:Class1", L"names 1"}},
        {"a generic object and a type of none", L"Dim xo As Object, xp As Obj__t, xq As Object",
         {L"xo:2:", L"xq:2:", L"names 2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Loc_Rows(c.stm), c.want) << c.what;
}

TEST_F(Dcl_Test, A_Pass_Answers_A_Type_Name_Once_For_All_Its_Modules_And_Forgets_It_At_Its_End) {
    // The reference pass reads the project's components as they stood at its start; once it ends, a
    // module read again (the definition pass) asks the project anew, even the module read last.
    qa::Prj_Bld p;
    p.Module(L"Module1", L"").Module(L"Module2", L"").Class(L"Class1", L"").Open();
    auto comps = Int::Act_Cmps();
    Clr_InV();
    Int::Bgn_InV_Prj();
    MRf_VBComp = comps->Item(L"Module1");
    Chk_Loc_Dcl(L"Dim xa As Class1", L"Module1");
    EXPECT_EQ(InV_Rows(), (std::vector<std::wstring>{L"xa:1:Class1", L"names 1"}));
    comps->Remove(comps->Item(L"Class1"));
    MRf_VBComp = comps->Item(L"Module2");
    Int::Cut_Loc_InV();
    Chk_Loc_Dcl(L"Dim xb As Class1", L"Module1");
    EXPECT_EQ(InV_Rows(), (std::vector<std::wstring>{L"xb:1:Class1", L"names 2"})) << "within the pass";
    Int::End_InV_Pas();
    Int::Cut_Loc_InV();
    Chk_Loc_Dcl(L"Dim xc As Class1", L"Module1");
    EXPECT_EQ(InV_Rows(), (std::vector<std::wstring>{L"names 0"})) << "after the pass";
}

}  // namespace
