// A snippet expanded at the caret of the stand-in editor: the member, its parameters and its kind.
#include "assist/Frm_Snippet.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "tests/assist/Ast_Fixture.h"

namespace {

// Expands snippet code for different caret positions and checks the text to insert and the text
// for the clipboard. Each test opens the sample module, places the caret and lets Set_Snp_Val
// gather values from the editor, the clock or the clipboard; two of them pass these to Rep_Snp_Tag
// with the code. The caret must stand before the values are gathered, since the procedure around
// it decides name, parameters and return line.
constexpr wchar_t kSnpMod[] = LR"(Option Explicit
Private m As Long

Sub Run()
End Sub

Function Calc(a, ByVal b As Long, Optional c() As String) As Long
End Function

Property Get Foo() As Long
End Property)";

// The line with AFTER ARGUMENT is repeated for the second and later parameters: with a, b and c it
// gives y = b and y = c, and without further parameters it vanishes.
constexpr wchar_t kSnpAll[] =
    L"' <@PROCEDURE NAME> in <@MODULE NAME> by <@USER NAME> on <@COMPUTER NAME>\r\n"
    L"x = <@FIRST ARGUMENT:なし>\r\n"
    L"y = <@AFTER ARGUMENT>\r\n"
    L"<@RETURN VALUE>r = 1\r\n"
    L"<@SET CLIPBOARD>\r\n"
    L"<@CLIPBOARD TEXT>";

class Snp_Val_Test : public qs::Ast_Fixture {};

TEST_F(Snp_Val_Test, The_Caret_Decides_Name_Parameters_And_Return_Line) {
    Open(kSnpMod);
    Mod_Main::MMn_UsrNm = L"山田";
    // A tag inside the clipboard's text shows whether replaced text is scanned a second time.
    win32::Clipboard::SetText(L"clip <@GETDATE>");
    const std::wstring pc = Mod_ApiDf::Get_Cmp_Nam();
    const struct {
        const char* name;
        long line;
        std::wstring ins;
    } cases[] = {
        {"declarations part", 2, L"' (Declarations) in Module1 by 山田 on " + pc + L"\r\nx = なし\r\n"},
        {"a sub", 4, L"' Run in Module1 by 山田 on " + pc + L"\r\nx = なし\r\n"},
        {"a function with a, b and c", 7,
         L"' Calc in Module1 by 山田 on " + pc + L"\r\nx = a\r\ny = b\r\ny = c\r\nr = 1\r\n"},
        {"a property get", 10, L"' Foo(Get) in Module1 by 山田 on " + pc + L"\r\nx = なし\r\nr = 1\r\n"},
    };
    for (const auto& c : cases) {
        Caret(*bk, L"Module1", c.line, 3);
        const Snp_Out o = Frm_Snippet::Rep_Snp_Tag(kSnpAll, {}, {}, Frm_Snippet::Set_Snp_Val(kSnpAll));
        EXPECT_EQ(o.Ins, c.ins) << c.name;
        EXPECT_EQ(o.Clp, L"clip <@GETDATE>") << c.name << ": the clipboard's text is not expanded";
    }
}

TEST_F(Snp_Val_Test, Date_And_Time_Come_From_The_Clock) {
    Open(kSnpMod);
    // 9.5 / 24 of a day is 09:30.
    vb::Clock::Set_Base(vb::DateSerial(2026, 12, 12) + 9.5 / 24);
    Caret(*bk, L"Module1", 4);
    const Snp_Out o = Frm_Snippet::Rep_Snp_Tag(L"<@GETDATE> <@GETTIME>", {}, {}, Frm_Snippet::Set_Snp_Val(L""));
    // 10 characters of date, a blank and 5 of time make 16.
    EXPECT_EQ(o.Ins.substr(0, 16), L"2026/12/12 09:30") << vb::To_Utf8(o.Ins);
    EXPECT_EQ(o.Ins.size(), 19u) << "seconds as two digits";
}

TEST_F(Snp_Val_Test, The_Clipboard_Is_Read_Only_When_The_Code_Asks) {
    Open(kSnpMod);
    win32::Clipboard::SetText(L"c");
    Caret(*bk, L"Module1", 4);
    EXPECT_EQ(Frm_Snippet::Set_Snp_Val(L"x").Clp, L"");
    EXPECT_EQ(Frm_Snippet::Set_Snp_Val(L"<@CLIPBOARD TEXT>").Clp, L"c");
}

}  // namespace
