// Callers as the language calls: an unqualified word resolved to a local, the caller's own member or a
// standard module's Public one (never a class's), a function whose result is used through a member or
// an index, properties referenced by the accessor their use calls, and the lines of a With block.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using namespace std::literals;

// googletest makes a new fixture object for each TEST_F, so SetUp runs once per test and not once
// per case. The tests below loop over many cases in one test; whatever has to start anew for a
// case is therefore handled in Chk, not here.
class Ref_Vba : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        // googletest calls only the most derived SetUp, so without this explicit call the base
        // fixture's own preparation would be skipped for every test here.
        qa::Anl_Fixture::SetUp();
        // The keywords the cases meet ("Compare" is also a word of "Option Compare").
        for (const wchar_t* kw : {L"Dim", L"As", L"Long", L"Set", L"New", L"If", L"Then", L"End", L"Sub", L"Function",
                                  L"With", L"Const", L"ByVal", L"Object", L"Compare", L"Property", L"Private", L"Public", L"Else", L"Enum"})
            Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
    }
};

// One module of a test project: its kind, its name and its source. The kind decides how
// unqualified words reach it: a Public member of a Std module answers to its bare name from other
// modules, one of a Cls or Frm does not.
struct Mdl {
    enum Knd { Std, Cls, Frm } knd;
    std::wstring name;
    // A view, not a copy: the text must outlive the Chk call that reads it. Literals and the
    // constexpr texts below do. A string built at run time must either be a named variable or a
    // temporary inside the same expression as the call; a Mdl kept in a variable over such a
    // temporary would dangle.
    std::wstring_view code;
};

// One project together with the reference text expected for one of its modules. The other modules
// are only there to be referenced, or to tempt the resolver into a wrong match; their own
// reference texts are not compared.
struct Vba_Case {
    const char* name;
    // The order is part of the case: where two standard modules offer the same Public name, the
    // earlier one is expected to win, as Std0 does before Std for Greet.
    std::vector<Mdl> modules;  // loaded in this order
    std::wstring module;       // whose reference text is compared
    // A run of entries, each "%Caller.Proc#Callee.Proc|lines" closed by N. Lines have five digits,
    // are parted by a blank and count from the calling procedure's own header as 1, not from the
    // top of the module. A line that uses a callee twice is listed once. Properties carry (Get),
    // (Let) or (Set). The whole text is compared, so the order of the entries counts too; in these
    // cases it follows their first use.
    std::wstring expected;
};

// Builds the project of one case, runs the analysis and compares one module's text from
// MRf_RefTbl. That table is shared by all cases, which is why a case has to go through these steps
// in this order: reset call, build, open, analyse, look up.
void Chk(const Vba_Case& c) {
    SCOPED_TRACE(c.name);
    // Comes before the project is built because several cases run within one test, with no SetUp
    // between them.
    Int_Anl_Res(true);
    qa::Prj_Bld p;
    for (const Mdl& m : c.modules) {
        if (m.knd == Mdl::Std) p.Module(m.name, m.code);
        else if (m.knd == Mdl::Cls) p.Class(m.name, m.code);
        else p.Form(m.name, m.code);
    }
    p.Open();
    // A fatal assertion leaves only this function, which must return void for it to compile. The
    // caller's loop goes on with its next case, so one project that fails to analyse does not hide
    // the results of the others.
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const auto t = MRf_RefTbl.Find(c.module);
    // "(none)" keeps a module without a table entry apart from one whose text is empty. A case
    // that expects L"" thus demands that the module was analysed and has no references; it fails
    // if the module is missing from the table. Both sides are turned into UTF-8 so that a failure
    // prints as readable text.
    EXPECT_EQ(vb::To_Utf8(t ? std::wstring(t->View()) : L"(none)"), vb::To_Utf8(c.expected));
}

// A class loaded first and a standard module both define a Public Greet; so does a form.
constexpr std::wstring_view Greet_Cls = L"Public Sub Greet()\nEnd Sub\nPublic Sub OnlyHere()\nEnd Sub";
// Greet is also in the class text, while Min exists only here and OnlyHere only there. A case can
// so tell a wrong choice between two candidates from a match that should not exist at all.
constexpr std::wstring_view Greet_Std = L"Public Sub Greet()\nEnd Sub\nPublic Function Min(ByVal a As Long) As Long\nEnd Function";

// The order of lookup under test is: parameter, local variable or constant; then the caller's own
// module, its variables and constants as well as its procedures; then the Public members of
// standard modules, by load order. The first hit ends the search, even when it is a variable and
// so gives no reference.
TEST_F(Ref_Vba, An_Unqualified_Word_Is_A_Local_The_Callers_Own_Member_Or_A_Standard_Modules_Public_One) {
    // The class and the form are put before the standard module in the cases, so a resolver that
    // simply took the first loaded Greet would answer Cls.Greet instead of Std.Greet.
    const Mdl cls{Mdl::Cls, L"Cls", Greet_Cls}, frm{Mdl::Frm, L"Frm", Greet_Cls}, std_{Mdl::Std, L"Std", Greet_Std};
    const Vba_Case cases[] = {
        {"a call goes to the standard module, not to the class or form loaded before it",
         {cls, frm, std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    Greet\n    Call Greet()\nEnd Sub"}},
         L"Caller",
         L"%Caller.Main#Std.Greet|00002 00003N"},
        {"a class's or form's Public member alone is reached by no unqualified call",
         {cls, frm, std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    OnlyHere\nEnd Sub"}},
         L"Caller",
         L""},
        {"through the class's name, an object or Me it is reached",
         {cls, std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    Dim cc As Cls\n    cc.Greet\n    Cls.OnlyHere\nEnd Sub"}},
         L"Caller",
         L"%Caller.Main#Cls.Greet|00003N%Caller.Main#Cls.OnlyHere|00004N"},
        {"inside the class its own member is called",
         {{Mdl::Cls, L"Cls", L"Public Sub Greet()\nEnd Sub\nPublic Sub Run()\n    Greet\n    OnlyHere\nEnd Sub\nPublic Sub OnlyHere()\nEnd Sub"},
          std_},
         L"Cls",
         L"%Cls.Run#Cls.Greet|00002N%Cls.Run#Cls.OnlyHere|00003N"},
        {"a parameter named like a Public function is no call",
         {cls, std_, {Mdl::Std, L"Caller", L"Public Sub Main(ByVal Min As Long, Optional Greet As Long)\n    x = Min + Greet\n    Min = 2\nEnd Sub"}},
         L"Caller",
         L""},
        {"a local variable or constant named like a Public procedure is no call",
         {cls, std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    Dim a As Long, Greet As Long\n    Const Min As Long = 1\n    x = Min + Greet\nEnd Sub\n"
                                           L"Public Sub Other()\n    Greet\n    y = Min(2)\nEnd Sub"}},
         L"Caller",
         L"%Caller.Other#Std.Greet|00002N%Caller.Other#Std.Min|00003N"},
        {"a variable or constant of the caller's module hides another module's procedure",
         {cls, std_, {Mdl::Std, L"Caller", L"Private Greet As Long\nPublic Const Min As Long = 3\n"
                                           L"Public Sub Main()\n    Greet = Min\nEnd Sub"}},
         L"Caller",
         L""},
        {"the caller's own procedure before a standard module's",
         {std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    Greet\nEnd Sub\nPrivate Sub Greet()\nEnd Sub"}},
         L"Caller",
         L"%Caller.Main#Caller.Greet|00002N"},
        {"of two standard modules the one loaded first, as before",
         {{Mdl::Std, L"Std0", Greet_Std}, std_, {Mdl::Std, L"Caller", L"Public Sub Main()\n    Greet\nEnd Sub"}},
         L"Caller",
         L"%Caller.Main#Std0.Greet|00002N"},
    };
    for (const Vba_Case& c : cases) Chk(c);
}

// A standard module's functions that return objects and arrays, a class whose members use them.
constexpr std::wstring_view Fn_Lib = LR"(
Public Function GetColl(ByVal i As Long) As Collection
End Function
Public Function GetCollNoArg() As Collection
End Function
Public Function ToArr(Optional ByVal x As Variant) As Variant
End Function
Public Function Compare(ByVal a As Long, ByVal b As Long) As Long
End Function)";

// A function name followed by a bracket, a second index or a dot is still a call of that function,
// and what follows belongs to its result. In ToArr(x)(0).Name only Lib.ToArr is referenced;
// neither the index nor .Name adds an entry.
TEST_F(Ref_Vba, A_Function_Whose_Result_Is_Used_Is_Called) {
    auto shape = [](std::wstring_view body) {
        return std::wstring(L"Public Sub Main()\n") + std::wstring(body) +
               L"End Sub\nPublic Function Child(ByVal k As String) As Collection\nEnd Function";
    };
    struct Shp {
        const char* name;
        std::wstring body;
        std::wstring expected;
    };
    const Shp cases[] = {
        {"F(x).M", L"    n = GetColl(1).Count\n", L"%Shape.Main#Lib.GetColl|00002N"},
        {"F.M", L"    n = GetCollNoArg.Count\n", L"%Shape.Main#Lib.GetCollNoArg|00002N"},
        {"F(x)(i).M", L"    s = ToArr(x)(0).Name\n", L"%Shape.Main#Lib.ToArr|00002N"},
        {"F()(0)", L"    v = ToArr()(0)\n", L"%Shape.Main#Lib.ToArr|00002N"},
        {"Me.F(x).M", L"    n = Me.Child(\"a\").Count\n", L"%Shape.Main#Shape.Child|00002N"},
        {"Module.F(x).M", L"    n = Lib.GetColl(2).Count\n", L"%Shape.Main#Lib.GetColl|00002N"},
        {"With F(x)", L"    With GetColl(1)\n        .Add 1\n    End With\n", L"%Shape.Main#Lib.GetColl|00002N"},
        {"With F", L"    With GetCollNoArg\n        .Add 1\n    End With\n", L"%Shape.Main#Lib.GetCollNoArg|00002N"},
        {"a function named like a keyword", L"    If Compare(1, 2) = 0 Then n = Compare(3, 4)\n",
         L"%Shape.Main#Lib.Compare|00002N"},
    };
    for (const Shp& c : cases) {
        SCOPED_TRACE(c.name);
        // The string returned by shape is a temporary that Mdl only views. It lives until the end
        // of this full expression, that is until Chk has returned, so the call must not be split
        // into building the case first and checking it afterwards.
        Chk({c.name, {{Mdl::Std, L"Lib", Fn_Lib}, {Mdl::Cls, L"Shape", shape(c.body)}}, L"Shape", c.expected});
    }
}

// A class with the three accessors, a standard module with a Public property, and their users.
constexpr std::wstring_view Acct_Cls = LR"(
Private m_v As Long
Private m_o As Object
Public Property Get Value() As Long
    Value = m_v
End Property
Public Property Let Value(ByVal v As Long)
    m_v = v
End Property
Public Property Get Obj() As Object
    Set Obj = m_o
End Property
Public Property Set Obj(ByVal o As Object)
    Set m_o = o
End Property
Public Sub Bump()
    Value = Value + 1
    Me.Value = 3
    Set Me.Obj = Nothing
    If Me.Value > 0 Then Bump
End Sub)";
constexpr std::wstring_view Cfg_Std = LR"(
Public Property Get Mode() As Long
End Property
Public Property Let Mode(ByVal v As Long)
End Property
Public Sub Reset()
    Mode = 0
End Sub)";

// The place of the name decides the accessor: the target of a plain assignment calls Let, the
// target of a Set statement calls Set, and a read calls Get. In "acc.Value = 3" it is Let, in "Set
// o = acc.Obj" it is Get, although that statement begins with Set.
TEST_F(Ref_Vba, Properties_Are_Referenced_By_The_Accessor_Their_Use_Calls) {
    const Mdl acct{Mdl::Cls, L"Acct", Acct_Cls}, cfg{Mdl::Std, L"Cfg", Cfg_Std};
    const Vba_Case cases[] = {
        {"through a typed object variable: Let, Get in an expression and a condition, Set",
         {acct, cfg, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim acc As Acct\n    acc.Value = 3\n    x = acc.Value\n"
                                         L"    If acc.Value > 0 Then x = 1\n    Set acc.Obj = Nothing\n    Set o = acc.Obj\nEnd Sub"}},
         L"User",
         L"%User.Main#Acct.Value(Let)|00003N%User.Main#Acct.Value(Get)|00004 00005N%User.Main#Acct.Obj(Set)|00006N"
         L"%User.Main#Acct.Obj(Get)|00007N"},
        {"through an untyped object variable: every class that has the accessor",
         {acct, {Mdl::Cls, L"Acct2", L"Public Property Get Value() As Long\nEnd Property"}, cfg,
          {Mdl::Std, L"User", L"Public Sub Main()\n    Dim obj As Object\n    obj.Value = 3\n    x = obj.Value\nEnd Sub"}},
         L"User",
         L"%User.Main#Acct.Value(Let)|00003N%User.Main#Acct.Value(Get)|00004N%User.Main#Acct2.Value(Get)|00004N"},
        {"in a With block of a typed object",
         {acct, cfg, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim acc As Acct\n    With acc\n        .Value = .Value + 1\n    End With\nEnd Sub"}},
         L"User",
         L"%User.Main#Acct.Value(Let)|00004N%User.Main#Acct.Value(Get)|00004N"},
        {"unqualified and through Me in its own class; its own accessor's name is its result",
         {acct, cfg},
         L"Acct",
         L"%Acct.Bump#Acct.Value(Let)|00002 00003N%Acct.Bump#Acct.Value(Get)|00002 00005N%Acct.Bump#Acct.Obj(Set)|00004N"},
        {"a standard module's Public property unqualified in another module and in its own",
         {acct, cfg, {Mdl::Std, L"User", L"Public Sub Main()\n    Mode = 2\n    x = Mode + 1\n    Cfg.Mode = 1\nEnd Sub"}},
         L"User",
         L"%User.Main#Cfg.Mode(Let)|00002 00004N%User.Main#Cfg.Mode(Get)|00003N"},
        {"a class's property is no unqualified word of another module",
         {acct, cfg, {Mdl::Std, L"User", L"Public Sub Main()\n    Value = 2\n    x = Value\nEnd Sub"}},
         L"User",
         L""},
        {"a local named like a property is no use of it",
         {acct, cfg, {Mdl::Std, L"User", L"Public Sub Main(ByVal Mode As Long)\n    Mode = 2\nEnd Sub"}},
         L"User",
         L""},
    };
    for (const Vba_Case& c : cases) Chk(c);
    // The standard module's own use.
    Chk({"own", {acct, cfg}, L"Cfg", L"%Cfg.Reset#Cfg.Mode(Let)|00002N"});
}

// Then, Else and a colon each begin a new statement, whose first equals sign assigns; a further
// one in the same statement compares. Were the line taken as one statement, an assignment after
// Else would be read as a Get.
TEST_F(Ref_Vba, Each_Statement_Of_A_One_Line_If_Assigns_As_A_Statement_Of_Its_Own) {
    const Mdl acct{Mdl::Cls, L"Acct", Acct_Cls};
    struct If_Case {
        const char* name;
        std::wstring line;
        std::wstring expected;
    };
    // In "x = acc.Value = 1 Else acc.Value = acc.Value + 1" the first acc.Value stands right of
    // the assignment and is compared with 1, so it is a Get. The one after Else is assigned, so it
    // is a Let, and the last is a Get on the same line and adds nothing new. The Get entry comes
    // first because it is met first.
    const If_Case cases[] = {
        {"a Let after Else", L"If c Then x = 1 Else acc.Value = 2", L"%User.Main#Acct.Value(Let)|00003N"},
        {"a Set after Else", L"If c Then x = 1 Else Set acc.Obj = Nothing", L"%User.Main#Acct.Obj(Set)|00003N"},
        {"a Let after Then and a Get after Else", L"If c Then acc.Value = 1 Else x = acc.Value",
         L"%User.Main#Acct.Value(Let)|00003N%User.Main#Acct.Value(Get)|00003N"},
        {"a Let after a colon behind Then", L"If c Then x = 1: acc.Value = 2", L"%User.Main#Acct.Value(Let)|00003N"},
        {"a Set after a colon behind Else", L"If c Then x = 1 Else x = 2: Set acc.Obj = Nothing",
         L"%User.Main#Acct.Obj(Set)|00003N"},
        {"a Get compared after Then, a Let after Else", L"If c Then x = acc.Value = 1 Else acc.Value = acc.Value + 1",
         L"%User.Main#Acct.Value(Get)|00003N%User.Main#Acct.Value(Let)|00003N"},
        {"Else inside a literal is no Else", L"If c Then x = \" Else acc.Value = 2\"", L""},
    };
    for (const If_Case& c : cases) {
        const std::wstring code = L"Public Sub Main()\n    Dim acc As Acct\n    " + c.line + L"\nEnd Sub";
        Chk({c.name, {acct, {Mdl::Std, L"User", code}}, L"User", c.expected});
    }
}

// A module with an Enum whose members are named like another module's Public procedures.
constexpr std::wstring_view Clr_Lib = LR"(
Public Function Red() As Long
End Function
Public Function Green() As Long
End Function
Public Property Get Blue() As Long
End Property)";

// An Enum member hides a foreign procedure just as a module-level variable does, whether the Enum
// is Private or Public and whether its member is written plainly, with a value and a remark, or in
// square brackets like [Blue].
TEST_F(Ref_Vba, An_Enum_Member_Of_The_Callers_Module_Hides_Another_Modules_Procedure) {
    const Mdl lib{Mdl::Std, L"Lib", Clr_Lib};
    const Vba_Case cases[] = {
        {"a Private Enum of a standard module",
         {lib, {Mdl::Std, L"User", L"Private Enum Colour\n    Red\n    Green = 2 ' the second\n    [Blue]\nEnd Enum\n"
                                   L"Public Sub Main()\n    x = Red + Green\n    y = Blue\nEnd Sub"}},
         L"User",
         L""},
        {"a Public Enum of a class",
         {lib, {Mdl::Cls, L"User", L"Public Enum Colour\n    Red = 1\n    Blue\nEnd Enum\n"
                                   L"Public Sub Main()\n    x = Red\n    y = Blue + Green\nEnd Sub"}},
         L"User",
         L"%User.Main#Lib.Green|00003N"},
        {"a variable of the caller's module hides another module's property",
         {lib, {Mdl::Std, L"User", L"Private Blue As Long\nPublic Sub Main()\n    x = Blue\nEnd Sub"}},
         L"User",
         L""},
        {"another module's Enum member: the procedure keeps its call",
         {lib, {Mdl::Std, L"Other", L"Private Enum Colour\n    Red\nEnd Enum"},
          {Mdl::Std, L"User", L"Public Sub Main()\n    x = Red\nEnd Sub"}},
         L"User",
         L"%User.Main#Lib.Red|00002N"},
        {"the Enum's own name and a member's value name nothing else",
         {lib, {Mdl::Std, L"User", L"Private Enum Green\n    Dark = 1\nEnd Enum\nPublic Sub Main()\n    x = Red\nEnd Sub"}},
         L"User",
         L"%User.Main#Lib.Red|00002N"},
    };
    for (const Vba_Case& c : cases) Chk(c);
}

TEST_F(Ref_Vba, Lines_Naming_Only_Members_Of_A_With_Object_Call_Not_Its_Function) {
    const Vba_Case c{
        "With Log.ProgressBar: its line calls Log, .Max and .Value do not",
        // A member as long as ProgressBar, so that the word's last part may name one.
        {{Mdl::Cls, L"Logger", L"Public ProgressBar As Object\nPublic Sub Flush()\nEnd Sub\nPublic Sub ProgressBarReset()\nEnd Sub"},
         {Mdl::Std, L"Lib", L"Public Function Log() As Logger\nEnd Function"},
         {Mdl::Std, L"User", L"Public Sub Main()\n    With Log.ProgressBar\n        .Max = 3\n        .Value = 1\n    End With\n"
                             L"    With Log\n        .Flush\n    End With\nEnd Sub"}},
        L"User",
        L"%User.Main#Lib.Log|00002 00006N%User.Main#Logger.Flush|00007N"};
    Chk(c);
}

// What a statement names that is no call: a string, the parameters of a Declare or an Event, the class
// of "New" or "As", a named argument's name; and calls through a one-letter object variable.
constexpr std::wstring_view Nc_Lib = LR"(
Public Sub Sleep(ByVal ms As Long)
End Sub
Public Function Length() As Long
End Function
Public Function Dictionary() As Object
End Function
Public Function Visible() As Boolean
End Function
Public Sub Show(Optional ByVal Visible As Boolean)
End Sub)";

// Every tempting word here is the name of a Public member of Lib, so a word wrongly taken for a
// call would show up as a Lib entry in the compared text.
TEST_F(Ref_Vba, Strings_Declared_Parameters_Types_And_Named_Arguments_Are_No_Calls) {
    const Mdl lib{Mdl::Std, L"Lib", Nc_Lib}, acct{Mdl::Cls, L"Acct", Acct_Cls};
    const Vba_Case cases[] = {
        {"a Declare's Alias string and its parameters",
         {lib, {Mdl::Std, L"User", L"Private Declare PtrSafe Sub SleepLocal Lib \"kernel32\" Alias \"Sleep\" (ByVal Length As Long)\n"
                                   L"Public Sub Main()\n    SleepLocal 1\nEnd Sub"}},
         L"User",
         L"%User.Main#User.SleepLocal|00002N"},
        {"a class's Declare aliased as its own function",
         {lib, {Mdl::Cls, L"Proc", L"Private Declare PtrSafe Sub SleepLocal Lib \"kernel32\" Alias \"Sleep\" (ByVal ms As LongPtr)\n"
                                   L"Function Sleep(ByVal t As Long)\n    SleepLocal t\nEnd Function"}},
         L"Proc",
         L"%Proc.Sleep#Proc.SleepLocal|00002N"},
        {"a Declare continued over two lines",
         {lib, {Mdl::Std, L"User", L"Private Declare PtrSafe Sub CopyMem Lib \"kernel32\" Alias \"RtlMoveMemory\" _\n"
                                   L"    (Destination As Any, ByVal Length As Long)\nPublic Sub Main()\nEnd Sub"}},
         L"User",
         L""},
        {"an Event's parameters",
         {lib, {Mdl::Cls, L"User", L"Public Event Changed(ByVal Length As Long, Visible As Boolean)\nPublic Sub Main()\nEnd Sub"}},
         L"User",
         L""},
        {"a string literal names nothing",
         {lib, {Mdl::Std, L"User", L"Public Sub Main()\n    s = \"Sleep\" & \"Length\"\n    Debug.Print \"Visible\"\nEnd Sub"}},
         L"User",
         L""},
        {"the class of New and As",
         {lib, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim d As Dictionary\n    Set d = New Dictionary\nEnd Sub"}},
         L"User",
         L""},
        {"a named argument's name, its value a call",
         {lib, {Mdl::Std, L"User", L"Public Sub Main()\n    Show Visible:=True\n    Show Visible:=Visible\nEnd Sub"}},
         L"User",
         L"%User.Main#Lib.Show|00002 00003N%User.Main#Lib.Visible|00003N"},
        {"a one-letter object variable's members",
         {lib, acct, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim a As Acct\n    Dim o As New Acct\n    a.Value = 3\n"
                                         L"    x = o.Value\n    a.Bump\nEnd Sub"}},
         L"User",
         L"%User.Main#Acct.Value(Let)|00004N%User.Main#Acct.Value(Get)|00005N%User.Main#Acct.Bump|00006N"},
    };
    for (const Vba_Case& c : cases) Chk(c);
}

// A class whose members return objects and are read in the shapes real projects write them.
constexpr std::wstring_view View_Cls = LR"(
Private Type TView
    Ctx As Collection
End Type
Private This As TView
Public Property Get Ctx() As Collection
End Property
Public Property Let Wait(ByVal v As Long)
End Property
Public Function Find(ByVal k As String) As Collection
End Function
Public Sub Run(ByVal a As Long)
    If a > 0 Then Wait = a
    With Ctx.Item(1)
    End With
    Run Ctx, a
    x = Ctx(1)(0)
End Sub
Public Function Make(ByVal Ctx As View) As View
    Set Make = Ctx
End Function)";

// One name serves here as a property, a field of a Type and a parameter. Only the property gives a
// reference, and only where no parameter hides it and it is not the accessor's own result.
TEST_F(Ref_Vba, Members_Read_In_The_Shapes_Real_Projects_Write) {
    const Mdl view{Mdl::Cls, L"View", View_Cls};
    const Vba_Case cases[] = {
        {"in its own class: a Let after Then, a Get as a With object, an argument and indexed",
         {view},
         L"View",
         L"%View.Run#View.Wait(Let)|00002N%View.Run#View.Ctx(Get)|00003 00005 00006N"},
        {"in a form: a Get as a With object",
         {{Mdl::Frm, L"Frm", L"Private Type TView\n    Context As Collection\nEnd Type\nPrivate This As TView\n"
                             L"Public Function Create(ByVal Context As View) As View\nEnd Function\n"
                             L"Public Property Get Context() As VBAProject.View\n    Set Context = This.Context\nEnd Property\n"
                             L"Private Sub Bind()\n    With Context.Commands\n    End With\nEnd Sub"}, view},
         L"Frm",
         L"%Frm.Bind#Frm.Context(Get)|00002N"},
        {"through a typed object variable, a function whose result is used",
         {view, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim v As View\n    n = v.Find(\"a\").Count\n    v.Wait = 2\nEnd Sub"}},
         L"User",
         L"%User.Main#View.Find|00003N%User.Main#View.Wait(Let)|00004N"},
        {"through the class's name",
         {view, {Mdl::Std, L"User", L"Public Sub Main()\n    View.Wait = 2\n    If View.Ctx.Count > 0 Then View.Wait = 1\nEnd Sub"}},
         L"User",
         L"%User.Main#View.Wait(Let)|00002 00003N%User.Main#View.Ctx(Get)|00003N"},
        {"through a variable whose type the project's name qualifies",
         {view, {Mdl::Std, L"User", L"Public Sub Main()\n    Dim v As VBAProject.View\n    v.Wait = 2\nEnd Sub"}},
         L"User",
         L"%User.Main#View.Wait(Let)|00003N"},
    };
    for (const Vba_Case& c : cases) Chk(c);
}

}  // namespace
