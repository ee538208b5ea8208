// The typing aids reached through the message hook: keys typed into the code window come back as
// completed blocks and rewritten shorthand, as a person sees them.
#include "core/Mod_Main_Ui.h"
#include "hooks/Frm_PopUp.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/hooks/Hk_Fixture.h"

namespace {

class Typ_E2E_Test : public qh::Hk_Fixture {
protected:
    std::vector<std::wstring> Code() const { return bk->Code(L"Module1")->All_Lines(); }
    // A new line typed below line 4 of Main, left with Enter.
    void Type_Line(const std::wstring& text) {
        const long end = static_cast<long>(bk->Code(L"Module1")->Line(4).size()) + 1;
        pane->Set_Char_Selection({4, end, 4, end});
        win32::sim::Press(win32::VK_RETURN);
        win32::sim::Type_Text(text);
        win32::sim::Press(win32::VK_RETURN);
    }
};

TEST_F(Typ_E2E_Test, Enter_After_An_Opener_Completes_The_Block_Once) {
    Type_Line(L"If Total > 0 Then");
    EXPECT_EQ(Code()[4], L"    If Total > 0 Then");
    EXPECT_EQ(Code()[5], L"        ");
    EXPECT_EQ(Code()[6], L"    End If");
    EXPECT_EQ(Code()[7], L"    Helper");
}

TEST_F(Typ_E2E_Test, Shorthand_Typed_In_The_Code_Window_Is_Rewritten_On_Enter) {
    Type_Line(L"Total++");
    EXPECT_EQ(Code()[4], L"    Total = Total + 1");
    Type_Line(L"@名前 s");
    EXPECT_EQ(Code()[4], L"    Dim 名前             As String");
}

TEST_F(Typ_E2E_Test, The_Option_Off_Leaves_Typing_As_It_Is) {
    Mod_SysInf::SysInfA.EndWd = 0;
    Type_Line(L"For i = 1 To 3");
    EXPECT_EQ(Code()[4], L"    For i = 1 To 3");
    // Only the typed line and the empty line from Enter lie above Helper; a completed block would
    // have pushed it to index 7.
    EXPECT_EQ(Code()[6], L"    Helper");
}

TEST_F(Typ_E2E_Test, The_Definition_Gesture_Opens_The_Pop_Up_Only_For_A_Word_With_A_Definition) {
    pane->Set_Char_Selection({4, 6, 4, 6});  // on Total
    Mod_Hook::Disp_MEv_Prc(L"100");
    auto* pop = dynamic_cast<Frm_PopUp*>(Mod_Main::MMn_PopFrm);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->Loaded());
    EXPECT_NE(pop->FRt_Info->Text().find(L"Dim Total As Long"), std::wstring::npos) << pop->FRt_Info->Text();
    EXPECT_TRUE(Mod_Hook::MPs_PopNew);
    // Unloading clears both the form pointer and the flag. Without it, the null check for the
    // keyword below would meet the pop-up of Total.
    forms::Unload(*pop);
    EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
    EXPECT_FALSE(Mod_Hook::MPs_PopNew);

    pane->Set_Char_Selection({3, 2, 3, 2});  // on the keyword Sub
    Mod_Hook::Disp_MEv_Prc(L"100");
    EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
    EXPECT_EQ(Mod_Hook::MPs_SelKnd, L"");
}

TEST_F(Typ_E2E_Test, The_Pop_Up_Opens_Just_Below_And_Right_Of_The_Caret) {
    // Two words on different lines and columns: the window follows the caret each time.
    struct Case {
        long line, col;
    };
    for (const Case& c : {Case{4, 6}, Case{8, 14}}) {
        SCOPED_TRACE(c.line);
        pane->Set_Char_Selection({c.line, c.col, c.line, c.col});
        Mod_Hook::Disp_MEv_Prc(L"100");
        auto* pop = dynamic_cast<Frm_PopUp*>(Mod_Main::MMn_PopFrm);
        ASSERT_NE(pop, nullptr);
        ASSERT_GT(Mod_Main::MMn_CrtY, 0) << "the caret was found on the screen";
        win32::RECT rc{}, work{}, code{};
        win32::GetWindowRect(pop->hWnd(), &rc);
        win32::GetWindowRect(Code_WHd(), &code);
        win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &work, 0);
        // The exact offsets further down are compared only when the window fits into the work
        // area, so these checks stop the test first.
        ASSERT_LE(rc.right, work.right) << "the fixture's caret leaves room on the screen";
        ASSERT_LE(rc.bottom, work.bottom);
        EXPECT_EQ(Mod_Main::MMn_CrtY - code.top, (c.line - pane->TopLine()) * 16) << "the caret's own line";
        EXPECT_EQ(rc.left, Mod_Main::MMn_CrtX + 18);
        EXPECT_EQ(rc.top, Mod_Main::MMn_CrtY + 48);
        long l = 0, col = 0, el = 0, ec = 0;
        pane->GetSelection(l, col, el, ec);
        EXPECT_EQ(l, c.line) << "the caret is back where it was";
        // Closes this pass's pop-up, so that the next pass measures one opened for its own caret
        // position.
        forms::Unload(*pop);
    }
}

}  // namespace
