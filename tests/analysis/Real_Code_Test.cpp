// Code as real projects write it: procedures in both branches of an #If, a Declare in one branch and
// a procedure of the same name in the other, header keywords in lower case, labels with a statement
// on their line; and the procedure marks, which follow the reference records as edits change them.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Code_Page.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

class Real_Code_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        for (const wchar_t* kw : {L"Call", L"Dim", L"As", L"Long", L"LongLong", L"Set", L"New", L"If", L"Then", L"End",
                                  L"Sub", L"Function", L"Exit", L"On", L"Error", L"GoTo", L"ByVal", L"Err"})
            Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
    }
    // The members of a module as "name kind scope sub-kind decisions nesting", in record order.
    static std::wstring Members(const std::wstring& module) {
        std::wstring out;
        for (const std::wstring& rec : Entry(module).Mem) {
            Set_Mem_Inf(rec);
            // The head read in place is what the record gives the current fields.
            const Mem_Head head = Mem_Head_Of(rec);
            EXPECT_TRUE(head.name == MRf_MemNam && head.module == MRf_MdlNam && head.kind == MRf_MemKnd &&
                        head.scope == MRf_MemScp)
                << vb::To_Utf8(rec);
            out += MRf_MemNam + L" " + MRf_MemKnd + L" " + MRf_MemScp + L" " + MRf_MemSub + L" " +
                   std::to_wstring(MRf_DecCnt) + L" " + std::to_wstring(MRf_MaxNst) + L"; ";
        }
        return out;
    }
    static std::wstring Ref(const std::wstring& module) {
        const auto t = MRf_RefTbl.Find(module);
        return t ? std::wstring(t->View()) : L"(none)";
    }
    // Every mark as "key flags", sorted.
    static std::wstring Marks() {
        std::vector<std::wstring> v;
        MRf_RIfDic.For_Each([&](std::wstring_view k, const std::wstring& item) {
            v.push_back(std::wstring(k) + L" " + item.substr(item.size() - 2));
        });
        std::sort(v.begin(), v.end());
        std::wstring out;
        for (const std::wstring& s : v) out += s + L"; ";
        return out;
    }
};

// The members the cases call, in module "Lib", and a class the project knows.
constexpr std::wstring_view Lib = LR"(
Public Function Now32() As Long
End Function
Public Function Now64() As LongLong
End Function
Public Sub Report(ByVal s As String)
End Sub)";

struct Real_Case {
    const char* name;
    std::wstring_view code;  // module "M"
    std::wstring members;    // Members(L"M")
    std::wstring rcd;        // M's statement text
    std::wstring refs;       // M's reference text
    std::wstring inv = L"";  // M's object-variable records, joined with "; "
    // The code is written into M through the object model, as a program writes it, rather than read
    // in: the editor shows a line it has read with its keywords in their case.
    bool written = false;
};

TEST_F(Real_Code_Test, Real_Code_Shapes_Give_The_Records_Of_What_Each_Procedure_Does) {
    const Real_Case cases[] = {
        {"a procedure in both branches of an #If: one member, the calls of both copies, lines from its start",
         LR"(
#If VBA7 Then
Public Function Tick() As Long
    Tick = Lib.Now64
End Function
#Else
Public Function Tick() As Long
    Tick = Lib.Now32
End Function
#End If
Public Sub Main()
    Tick
End Sub)",
         L"%Declare    0 0; Tick 2 1  0 0; Main 1 1  0 0; ",
         L"#Tick\r\n00002Tick = Lib.Now64\r\n#Tick\r\n00006Tick = Lib.Now32\r\n00001#End If\r\n#Main\r\n00003Tick\r\n",
         L"%M.Tick#Lib.Now64|00002N%M.Tick#Lib.Now32|00006N%M.Main#M.Tick|00003N"},
        {"the copies of a procedure each have their own error handler",
         LR"(
#If Win64 Then
Public Sub Save()
    On Error GoTo Fail
    Lib.Now64
    Exit Sub
Fail:
    Lib.Report "64"
End Sub
#Else
Public Sub Save()
    Lib.Now32
    Lib.Report "32"
End Sub
#End If)",
         L"%Declare    0 0; Save 1 1  0 0; ",
         L"#Save\r\n00002On Error GoTo Fail\r\n00003Lib.Now64\r\n00005Fail:\r\n00006Lib.Report \"64\"\r\n"
         L"#Save\r\n00010Lib.Now32\r\n00011Lib.Report \"32\"\r\n00013#End If\r\n",
         L"%M.Save#Lib.Now64|00003N%M.Save#Lib.Now32|00010N%M.Save#Lib.Report|00011N%M.Save#Lib.Report|00006Y"},
        {"a Declare in one branch and a procedure of the same name in the other: the body is read",
         LR"(
#If Win64 Then
Private Declare PtrSafe Function GetTick Lib "kernel32" Alias "GetTickCount64" () As LongLong
#Else
Private Function GetTick() As Long
    GetTick = Lib.Now32
End Function
#End If)",
         L"%Declare    0 0; GetTick 2 2  0 0; ",
         L"#GetTick\r\n00002GetTick = Lib.Now32\r\n00004#End If\r\n",
         L"%M.GetTick#Lib.Now32|00002N"},
        {"header keywords in lower case give the kind, scope and returned class as in proper case",
         LR"(
private function Twice(ByVal n As Long) as Long
    Twice = Lib.Now32 * 2
end function
public static sub Run()
    Twice 1
end sub
property get Size() as Long
    Size = Lib.Now64
end property
friend function Make() as Cls
end function)",
         L"%Declare    0 0; Twice 2 2  0 0; Run 1 1  0 0; Size(Get) 3 1 1 0 0; Make 2 3  0 0; ",
         L"#Twice\r\n00002Twice = Lib.Now32 * 2\r\n00003end function\r\n#Run\r\n00002Twice 1\r\n00003end sub\r\n"
         L"#Size(Get)\r\n00002Size = Lib.Now64\r\n00003end property\r\n#Make\r\n00002end function\r\n",
         L"%M.Twice#Lib.Now32|00002N%M.Run#M.Twice|00002N%M.Size(Get)#Lib.Now64|00002N", L"Make\tM\t3\t1\tF\tCls; ", true},
        {"a label with a statement on its line: the label opens the error handler, the statement is read",
         LR"(
Public Sub Run()
    On Error GoTo ErrH
    Lib.Now32
    Exit Sub
ErrH: Lib.Report Err.Description
End Sub
Public Sub Again()
Retry: If Lib.Now32 > 0 Then
        Lib.Report "again"
    End If
    Dim n As Long: n = Lib.Now64
End Sub)",
         L"%Declare    0 0; Run 1 1  0 0; Again 1 1  1 1; ",
         L"#Run\r\n00002On Error GoTo ErrH\r\n00003Lib.Now32\r\n00005ErrH:\r\n00005Lib.Report Err.Description\r\n"
         L"#Again\r\n00002Retry:\r\n00002If Lib.Now32 > 0 Then\r\n00003Lib.Report \"again\"\r\n00005Dim n As Long\r\n"
         L"00005n = Lib.Now64\r\n",
         L"%M.Run#Lib.Now32|00003N%M.Run#Lib.Report|00005Y"
         L"%M.Again#Lib.Now32|00002N%M.Again#Lib.Report|00003N%M.Again#Lib.Now64|00005N"},
    };
    for (const Real_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Int_Anl_Res(true);
        qa::Prj_Bld p;
        p.Module(L"Lib", Lib).Class(L"Cls", L"Public Sub Go()\nEnd Sub").Module(L"M", c.written ? L"" : c.code);
        if (c.written) p.Code(L"M")->InsertLines(1, c.code.substr(1));
        p.Open();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        EXPECT_EQ(vb::To_Utf8(Members(L"M")), vb::To_Utf8(c.members));
        EXPECT_EQ(vb::To_Utf8(Entry(L"M").RCd.value_or(L"(none)").Text()), vb::To_Utf8(c.rcd));
        EXPECT_EQ(vb::To_Utf8(Ref(L"M")), vb::To_Utf8(c.refs));
        std::wstring inv;
        for (const std::wstring& r : Entry(L"M").InV) inv += r + L"; ";
        EXPECT_EQ(vb::To_Utf8(inv), vb::To_Utf8(c.inv));
    }
}

// Typing that replaces a module's code: the edit recorder queues the module.
void Edit(qa::Prj_Bld& p, const wchar_t* module, const wchar_t* code) {
    p.Set_Code(module, code);
    MRf_ChgMdl.Add(module, module);
}

// One edit of the project and the marks it leaves.
struct Mark_Step {
    const char* name;
    void (*apply)(qa::Prj_Bld& p);
    std::wstring marks;
};

TEST_F(Real_Code_Test, Marks_Follow_The_Records_When_Calls_Procedures_And_Modules_Go_Away) {
    const Mark_Step steps[] = {
        {"the first analysis",
         [](qa::Prj_Bld&) {},
         L"A.RunA 1-; B.RunB 1-; Lib.Now32 -1; Lib.Now64 -1; Lib.Report -1; "},
        {"a call removed: the callee that nobody else calls loses its mark",
         [](qa::Prj_Bld& p) { Edit(p, L"A", L"Public Sub RunA()\n    Lib.Now32\nEnd Sub"); },
         L"A.RunA 1-; B.RunB 1-; Lib.Now32 -1; Lib.Report -1; "},
        {"the last call of a procedure removed: the caller loses its mark, the entry goes",
         [](qa::Prj_Bld& p) { Edit(p, L"A", L"Public Sub RunA()\n    x = 1\nEnd Sub"); },
         L"B.RunB 1-; Lib.Now32 -1; Lib.Report -1; "},
        {"a procedure renamed: the marks move to the new name",
         [](qa::Prj_Bld& p) { Edit(p, L"B", L"Public Sub RunB2()\n    Lib.Now32\n    Lib.Report \"b\"\n    RunA\nEnd Sub"); },
         L"A.RunA -1; B.RunB2 1-; Lib.Now32 -1; Lib.Report -1; "},
        {"a module removed without another change: its marks and those only it gave go",
         [](qa::Prj_Bld& p) {
             auto comps = p.prj->VBComponents();
             comps->Remove(comps->Item(L"B"));
         },
         L""},
    };
    qa::Prj_Bld p;
    p.Module(L"Lib", Lib)
        .Module(L"A", L"Public Sub RunA()\n    Lib.Now32\n    Lib.Now64\nEnd Sub")
        .Module(L"B", L"Public Sub RunB()\n    Lib.Now32\n    Lib.Report \"b\"\nEnd Sub")
        .Open();
    for (const Mark_Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.apply(p);
        ASSERT_TRUE(Get_Pgm_Inf(false) || MRf_DelFlg);
        EXPECT_EQ(vb::To_Utf8(Marks()), vb::To_Utf8(s.marks));
        EXPECT_EQ(Set_Ref_Mrk(L"B", L"RunB") == L"↓", std::wstring(s.marks).find(L"B.RunB 1-") != std::wstring::npos);
    }
    // The project-wide text follows the removal too.
    EXPECT_EQ(vb::To_Utf8(MRf_RefTxt()), "");
}

// A record of fewer fields gives the fields it has and empty ones after them; a field may be empty.
TEST(Mem_Head, Short_Records_Give_The_Fields_They_Have) {
    struct Case {
        const wchar_t *record, *head;
    } cases[] = {
        {L"Main\tA\t1\t1\t\tThe description\t3", L"Main|A|1|1"},
        {L"Short\tA\t1", L"Short|A|1|"},
        {L"\tA\t\t2\t", L"|A||2"},
        {L"Name", L"Name|||"},
        {L"", L"|||"},
    };
    for (const Case& c : cases) {
        const std::wstring record = c.record;
        const Mem_Head h = Mem_Head_Of(record);
        std::wstring got;
        got.append(h.name).append(L"|").append(h.module).append(L"|").append(h.kind).append(L"|").append(h.scope);
        EXPECT_EQ(vb::To_Utf8(got), vb::To_Utf8(c.head)) << vb::To_Utf8(c.record);
    }
}

}  // namespace
