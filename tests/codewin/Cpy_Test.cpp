// A procedure written more than once, in the branches of an #If: the editor gives its lines by name
// for the first copy only, and the commands at the caret act on the copy that holds it.
#include <functional>
#include <optional>

#include "codewin/Frm_LinNo.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

class Cpy_Test : public qc::Cw_Fixture {
protected:
    std::shared_ptr<vbe::CodePane> Open(const std::wstring& code, long line) {
        p.emplace();
        p->Module(L"Module1", code).Open();
        return Caret(*p, L"Module1", line);
    }
    std::vector<std::wstring> Code() const { return p->Code(L"Module1")->All_Lines(); }
    std::optional<qa::Prj_Bld> p;
};

// Two copies of A, then B. The #Else line is the first line after copy 1's End line, so the editor
// gives it to copy 2; #End If goes to B.
const wchar_t* const Two_Copies = LR"(Option Explicit
#If VBA7 Then
Sub A()
x = 1
End Sub
#Else
Sub A()
y = 1
End Sub
#End If
Sub B()
z = 1
End Sub)";

// Three copies of a function that ends the module: the last copy takes the lines below its End line.
const wchar_t* const Three_Copies = LR"(Option Explicit
#If Mac Then
Function F()
End Function
#ElseIf VBA7 Then
Function F()
F = 1
End Function
#Else
Function F() _
    As Long
F = 2
End Function
#End If
)";

TEST_F(Cpy_Test, The_Member_At_The_Caret_Is_The_Copy_That_Holds_It) {
    struct Case {
        const char* name;
        const wchar_t* code;
        long line;
        const wchar_t* member;
        long first, last, header;
    };
    const Case cases[] = {
        {"first copy", Two_Copies, 4, L"A", 3, 5, 3},
        {"second copy, its #Else line", Two_Copies, 6, L"A", 6, 9, 7},
        {"second copy, its body", Two_Copies, 8, L"A", 6, 9, 7},
        {"the procedure after the copies", Two_Copies, 11, L"B", 10, 13, 11},
        {"middle of three copies", Three_Copies, 7, L"F", 5, 8, 6},
        {"last copy, a continued header", Three_Copies, 11, L"F", 9, 14, 10},
        {"last copy, lines below its End line", Three_Copies, 14, L"F", 9, 14, 10},
    };
    for (const Case& c : cases) {
        SetUp();
        Open(c.code, c.line);
        ASSERT_TRUE(Mod_Sub::Get_ACp_Inf()) << c.name;
        const auto& a = Mod_Sub::ACp_Inf;
        EXPECT_EQ(Mod_Ref::MRf_MemNam, c.member) << c.name;
        EXPECT_EQ(a.Mem_SLn, c.first) << c.name;
        EXPECT_EQ(a.Mem_SLn + a.Mem_Cnt - 1, c.last) << c.name;
        EXPECT_EQ(a.Mem_BLn, c.header) << c.name;
        TearDown();
    }
}

TEST_F(Cpy_Test, Indent_And_Line_Labels_Change_Only_The_Copy_At_The_Caret) {
    struct Case {
        const char* name;
        std::function<void()> run;
        const wchar_t* out;
    };
    const Case cases[] = {
        {"re-indent", [] { Mod_Sub::Rev_Indent(); },
         LR"(Option Explicit
#If VBA7 Then
Sub A()
x = 1
End Sub
#Else
Sub A()
    y = 1
End Sub
#End If
Sub B()
z = 1
End Sub)"},
        {"line labels (Ctrl+L)", [] { Mod_Sub::Set_LNo_Key(1); },
         LR"(Option Explicit
#If VBA7 Then
Sub A()
x = 1
End Sub
#Else
Sub A()
3: y = 1
End Sub
#End If
Sub B()
z = 1
End Sub)"},
    };
    for (const Case& c : cases) {
        SetUp();
        Open(Two_Copies, 8);
        c.run();
        EXPECT_EQ(Code(), qa::Code_Lines(c.out)) << c.name << ": the second copy, where the caret is";
        TearDown();
    }
}

TEST_F(Cpy_Test, The_Label_Dialog_Walks_Past_Every_Copy_And_Returns) {
    Open(Two_Copies, 4);
    Open_Modal(L"Frm_LinNo", [](forms::Form& f) {
        auto& dlg = static_cast<Frm_LinNo&>(f);
        dlg.FOp_Scope(1).Value(true);
        dlg.FBt_Start_Click();
    });
    EXPECT_EQ(Code(), qa::Code_Lines(LR"(Option Explicit
#If VBA7 Then
Sub A()
2: x = 1
End Sub
#Else
Sub A()
3: y = 1
End Sub
#End If
Sub B()
3: z = 1
End Sub)")) << "each copy numbered from its own first line";
}

}  // namespace
