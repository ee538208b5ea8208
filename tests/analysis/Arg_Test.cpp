// Definition queries at a member: the argument records of its header and the definitions visible
// there, level by level.
#include "codewin/Mod_Sub.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Arg_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        p.Module(L"Module1", LR"(
Option Explicit
Public Total As Long

' a : the count
Function F(ByVal a As Long, Optional b$ = 5, _
    c() As Variant) As String
    Dim k As Long, s As String
    Static t As Object
End Function
Public Sub S()
End Sub)")
            .Module(L"Module2", LR"(
Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Public G As Long
Private H As Long
Public Type Pt
    X As Long
End Type)")
            .Open();
        Get_Pgm_Inf(false);
    }
    static V Args(const std::wstring& module, const std::wstring& member) {
        MRf_MdlNam = module;
        MRf_MemNam = member;
        MRf_ArgTbl.Clear();
        Set_Arg_Inf();
        return Items(MRf_ArgTbl);
    }
    // The parameters of a member of Module1 as read where its header was noted.
    static V Noted_Args(const wchar_t* member) {
        MRf_MdlNam = L"Module1";
        MRf_MemNam = member;
        V out;
        out.resize(static_cast<size_t>(std::max(Get_Arg_NmT(out), 0L)));
        return out;
    }
    static V Prefixed(const wchar_t* level, const std::wstring& module) {
        V out;
        for (const std::wstring& r : MRf_MdlTbl.Item(module).Def) out.push_back(level + r);
        return out;
    }
    qa::Prj_Bld p;
};

TEST_F(Arg_Test, Header_Gives_One_Record_Per_Parameter) {
    const std::wstring nul(1, L'\0');
    EXPECT_EQ(Args(L"Module1", L"F"),
              (V{L"a\tByVal a As Long" + nul + L"値渡し\tA\tLong\t\t\t:thecount\tModule1\t5",
                 L"b\tOptional b$ = 5" + nul + L"参照渡し（省略可）\tA\tString\t\t5\t\tModule1\t5",
                 L"c\tc() As Variant" + nul + L"参照渡し\tA\tVariant\t()\t\tount\tModule1\t5"}));
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, 3);  // the member line fields are set for the member
    EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_BLn, 5);
    for (auto [module, member] : {std::pair{L"Module1", L"S"}, std::pair{L"Module1", L"%Declare"},
                                  std::pair{L"Module2", L"GetTickCount"}})
        EXPECT_EQ(Args(module, member), V{}) << member;
}

TEST_F(Arg_Test, Parameter_Names_And_Types_Leave_Out_Every_Passing_Word) {
    p.Module(L"Module3", LR"(
Sub P(Optional ByVal a As Long, ByRef b$, ParamArray c() As Variant, ByVal ByValue As Object, _
      d, Optional ByRef e As String = "ByVal ", f As ByRef Long)
End Sub)");
    MRf_MdlNam = L"Module3";
    MRf_MemNam = L"P";
    std::vector<std::wstring> out{L"left over"};
    ASSERT_EQ(Get_Arg_NmT(out), 7);
    out.resize(7);
    // A passing word goes wherever it stands, inside the default value too.
    EXPECT_EQ(out, (V{L"a Long", L"b String", L"c Variant", L"ByValue Object", L"d ", L"e String", L"f Long"}));
}

TEST_F(Arg_Test, Parameter_List_Is_Read_As_The_Language_Reads_It) {
    // Each header is a member "P" of its own module: the names and types of its parameters.
    struct Case {
        const wchar_t* Why;
        const wchar_t* Code;
        V Args;
    } cases[] = {
        {L"array return type, no parameters", L"Public Function P() As Byte()\nEnd Function", {}},
        {L"array return type after parameters", L"Function P(ByVal s As String) As Byte()\nEnd Function",
         {L"s String"}},
        {L"comma and quote in a default value",
         L"Function P(ByVal Text As String, Optional ByVal Delimiter As String = \",\") As Variant\nEnd Function",
         {L"Text String", L"Delimiter String"}},
        {L"doubled quote and parenthesis in a default value",
         L"Sub P(Optional a As String = \"x\"\",(\", Optional b As Long = (1 + 2) * 3, c As Long)\nEnd Sub",
         {L"a String", L"b Long", L"c Long"}},
        {L"ParamArray last", L"Sub P(ByVal n As Long, ParamArray rest() As Variant)\nEnd Sub",
         {L"n Long", L"rest Variant"}},
        {L"line continuations and a trailing comment",
         L"Function P(a As Long, _\n    Optional b As String = \"(\", _\n    c) As Long() ' see (x, y)\nEnd Function",
         {L"a Long", L"b String", L"c "}},
        {L"a list read before, in another kind of header", L"Private Sub P(ByVal n As Long, ParamArray rest() As Variant)\nEnd Sub",
         {L"n Long", L"rest Variant"}},
        {L"the same list again, after a comment", L"Sub P() ' (ByVal n As Long, ParamArray rest() As Variant)\nEnd Sub", {}},
        {L"a list of one parameter", L"Sub P(ByVal n As Long)\nEnd Sub", {L"n Long"}},
        {L"no list, the same text in parentheses in a comment past the first eight characters",
         L"Sub P ' x (ByVal n As Long)\nEnd Sub", {}},
        {L"a long header's list past the first eight characters, a quote in it",
         L"Public Static Function P(Optional s As String = \"'\") As String\nEnd Function", {L"s String"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring module = L"Hdr" + std::to_wstring(++n);
        p.Module(module, c.Code);
    }
    Get_Pgm_Inf(false);
    n = 0;
    for (const Case& c : cases) {
        MRf_MdlNam = L"Hdr" + std::to_wstring(++n);
        MRf_MemNam = L"P";
        std::vector<std::wstring> out;
        const long count = Get_Arg_NmT(out);
        out.resize(static_cast<size_t>(std::max(count, 0L)));
        EXPECT_EQ(out, c.Args) << c.Why;
        EXPECT_EQ(Args(MRf_MdlNam, L"P").size(), c.Args.size()) << c.Why;  // the records of the search agree
    }
}

TEST_F(Arg_Test, Parameters_Are_Read_At_The_Header_Line_Noted_Only_While_That_Line_Stands) {
    // The definition pass notes where each header stands; the reference pass reads it there. A line
    // noted must not be read once it changed, nor once the notes are forgotten. (S is noted at F's
    // header, so that reading the note shows.)
    auto comp = Int::Act_Cmps()->Item(L"Module1");
    auto cm = comp->CodeModule();
    const long body = cm->ProcBodyLine(L"F", vbe::vbext_pk_Proc);
    MRf_VBComp = comp;
    MRf_MdlNam = L"Module1";
    Int::Bgn_Hdr_Lin(L"Module1", cm);
    for (const wchar_t* name : {L"F", L"S"}) {
        MRf_MemNam = name;
        Mod_Sub::ACp_Inf.Mem_BLn = body;
        Int::Put_Hdr_Lin();
    }
    const auto args = Noted_Args;
    const V f{L"a Long", L"b String", L"c Variant"};
    EXPECT_EQ(args(L"S"), f) << "read where noted";
    EXPECT_EQ(args(L"F"), f) << "asked for out of the order noted";
    cm->ReplaceLine(body, L"Function F(ByVal a As Long, Optional bb$ = 5, _");
    EXPECT_EQ(args(L"S"), V{}) << "the noted line changed";
    EXPECT_EQ(args(L"F"), (V{L"a Long", L"bb String", L"c Variant"})) << "the noted line changed";
    Int::Bgn_Hdr_Lin(L"Module1", cm);
    MRf_MemNam = L"S";
    Mod_Sub::ACp_Inf.Mem_BLn = body;
    Int::Put_Hdr_Lin();
    Int::Clr_Hdr_Lin();
    EXPECT_EQ(args(L"S"), V{}) << "the notes forgotten";
}

TEST_F(Arg_Test, Headers_Are_Handed_Over_As_The_Editor_Joins_Them) {
    // The definition pass hands each header over as it joined its lines, and the reference pass
    // reads it there: its parameters and its hash must be those of the header read from the editor
    // (the hash decides whether a later analysis takes the procedure over).
    p.Module(L"Hand", LR"(
Function A(a As Long, _
    Optional b As String = "(", _
  c) As Long() ' see (x, y)
End Function
Public Sub B(ByVal n As Long, ParamArray rest() As Variant)   
End Sub
Private Sub C ' x (ByVal n As Long)
End Sub
Public Static Function D(Optional s As String = "'") As String
End Function
Sub E(x As Object, _
_
y As Long)
End Sub
Sub F(s As String) ' _
End Sub)");
    MRf_VBComp = Int::Act_Cmps()->Item(L"Hand");
    Get_Mdl_Lop();  // the definition pass alone: its notes stand until the reference pass ends
    const struct {
        const wchar_t* Name;
        V Args;
    } procs[] = {{L"A", {L"a Long", L"b String", L"c "}},
                 {L"B", {L"n Long", L"rest Variant"}},
                 {L"C", {}},
                 {L"D", {L"s String"}},
                 {L"E", {L"x Object", L"y Long"}},
                 {L"F", {L"s String"}}};
    for (const auto& pr : procs) {
        MRf_VBComp = Int::Act_Cmps()->Item(L"Hand");
        MRf_MdlNam = L"Hand";
        MRf_MemNam = pr.Name;
        std::vector<std::wstring> out;
        out.resize(static_cast<size_t>(std::max(Get_Arg_NmT(out), 0L)));
        EXPECT_EQ(out, pr.Args) << pr.Name;
        const size_t handed = Hdr_Txt_Hsh();
        EXPECT_NE(handed, 0u) << pr.Name;
        EXPECT_EQ(handed, Hdr_Hsh()) << pr.Name << ": the header handed over is the one the editor gives";
    }
    Int::Clr_Hdr_Lin();
}

TEST_F(Arg_Test, A_Header_Handed_Over_Is_Read_While_Its_Line_Stands) {
    // The reference pass reads the header the definition pass handed over rather than its lines;
    // where none was handed over, or the line changed, it reads the editor's lines. (F's header is
    // handed over with other parameters, so that reading it shows.)
    auto comp = Int::Act_Cmps()->Item(L"Module1");
    auto cm = comp->CodeModule();
    const long body = cm->ProcBodyLine(L"F", vbe::vbext_pk_Proc);
    MRf_VBComp = comp;
    Int::Bgn_Hdr_Lin(L"Module1", cm);
    MRf_MemNam = L"F";
    Mod_Sub::ACp_Inf.Mem_BLn = body;
    Int::Put_Hdr_Lin();
    Int::Put_Hdr_Txt(L"Function F(x As Object, y As Long) As String");
    MRf_MemNam = L"S";
    Int::Put_Hdr_Lin();  // noted at F's line, nothing handed over
    const auto args = Noted_Args;
    EXPECT_EQ(args(L"F"), (V{L"x Object", L"y Long"})) << "the header handed over";
    EXPECT_EQ(args(L"S"), (V{L"a Long", L"b String", L"c Variant"})) << "none handed over: the line noted";
    cm->ReplaceLine(body, L"Function F(ByVal a As Long, Optional bb$ = 5, _");
    EXPECT_EQ(args(L"F"), (V{L"a Long", L"bb String", L"c Variant"})) << "the noted line changed";
    Int::Clr_Hdr_Lin();
}

TEST_F(Arg_Test, Parameter_Names_Come_From_The_Member_Record_Not_From_Fields_Left_Over) {
    // The kind left in the member fields by an earlier look-up must not decide whether a member has
    // a header: the record's own kind does.
    struct Case {
        const wchar_t *Module, *Member, *Kind_Left;
        long Count;
    } cases[] = {
        {L"Module1", L"F", L"4", 3},
        {L"Module1", L"S", L"4", 0},
        {L"Module1", L"%Declare", L"1", 0},
        {L"Module2", L"GetTickCount", L"1", 0},
    };
    for (const Case& c : cases) {
        MRf_MdlNam = c.Module;
        MRf_MemNam = c.Member;
        MRf_MemKnd = c.Kind_Left;
        std::vector<std::wstring> out;
        EXPECT_EQ(Get_Arg_NmT(out), c.Count) << c.Module << L"." << c.Member;
        if (c.Count == 3) {
            EXPECT_EQ(V(out.begin(), out.begin() + 3), (V{L"a Long", L"b String", L"c Variant"}));
        }
    }
}

TEST_F(Arg_Test, Visible_Definitions_Come_Level_By_Level) {
    MRf_MdlNam = L"Module1";
    MRf_MemNam = L"F";
    vb::Collection<std::wstring> list;
    Set_Def_Tbl(list, 1, 0);
    V got = Items(list);
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(V(got.begin(), got.begin() + 6),
              (V{L"0" + Args(L"Module1", L"F")[0], L"0" + Args(L"Module1", L"F")[1], L"0" + Args(L"Module1", L"F")[2],
                 L"0k\t4\t5\tLong\t\t\t\tModule1\t7", L"0s\t4\t5\tString\t\t\t\tModule1\t7",
                 L"0t\t4\t7\tObject\t\t\t\tModule1\t8"}));
    V rest(got.begin() + 6, got.end()), expected = Prefixed(L"1", L"Module1");
    for (const std::wstring& r : MRf_MdlTbl.Item(L"Module2").Def)
        if (r.find(L"\t1\t") == r.find(L'\t')) expected.push_back(L"2" + r);
    EXPECT_EQ(rest, expected);
    EXPECT_EQ(MRf_DefTbl.Item(L"Pt"), L"Module2");

    // The module-level switch: no level 0, every declaration of the other modules.
    MRf_MdlNam = L"Module1";
    MRf_MemNam = L"F";
    Set_Def_Tbl(list, 1, 1);
    expected = Prefixed(L"1", L"Module1");
    for (const std::wstring& r : Prefixed(L"2", L"Module2")) expected.push_back(r);
    EXPECT_EQ(Items(list), expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), L"2H\t2\tV\tLong\t\t\t\tModule2\t3"), expected.end());
}

}  // namespace
