// The SQL assistant's window as a person uses it: opened from the code window by its key, its label
// bar, keys, copy, conversion and view modes, its place on screen, and the focus tick around it.
#include "assist/Frm_SQLCp.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "tests/assist/Ast_Fixture.h"
#include "toolwin/Frm_SetHs.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace {

using win32::sim::Press_Chord;
using win32::sim::Wait;

// Opens the window the way a user does, through the keyboard hook, not by calling the form. The
// pane is kept as a member so that a test can click in it later.
class Sql_Win : public qs::Ast_Fixture {
protected:
    // The worked example analysed, the caret at `line`, the hook on; Ctrl+Shift+O opens the window.
    Frm_SQLCp& Open_At(long line, const std::wstring& code = qs::kMakeSql) {
        Open(code);
        // The caret is set before the key is pressed, because the window shows the procedure the
        // caret is in at that moment.
        pane = Caret(*bk, L"Module1", line, 5);
        // The chord is only noticed once the hook is on, so the hook and the wait after it come
        // before the key press.
        Mod_Hook::Ctl_MHk_Prc();
        Wait(500);
        Press_Chord(L"Ctrl+Shift+O");
        // The cast gives null when the slot is empty and also when it holds a form of another
        // type.
        auto* f = dynamic_cast<Frm_SQLCp*>(Mod_Main::MMn_PopFrm);
        EXPECT_NE(f, nullptr) << "the window holds the floating slot";
        return *f;
    }
    // The box text ends in line breaks, so the result has empty entries at its end. Tests pick a
    // line by its index from 0: in the worked example, 2 is the WHERE line.
    static std::vector<std::wstring> Lines(const Frm_SQLCp& f) { return vb::Split(f.FRt_SQLCd->Text(), L"\r\n"); }
    std::shared_ptr<vbe::CodePane> pane;
};

TEST_F(Sql_Win, Ctrl_Shift_O_Shows_The_Member_At_The_Caret_Centred_With_Its_Label_Bar) {
    Frm_SQLCp& f = Open_At(6);
    EXPECT_EQ(f.Caption(), L" ＳＱＬアシスタント ∞");
    EXPECT_EQ(f.FRt_SQLCd->Text(),
              L"    SELECT * FROM T \r\n--- If lngA > 0 Then\r\n        WHERE A = 0 AND B = '' --> lngA, strB\r\n"
              L"--- End If\r\n\r\n")
        << "the text and the line break after it, a paragraph of its own in the box";
    EXPECT_NE(Mod_Main::MPs_FcsTmr, 0u) << "the focus timer runs";
    // The bar: Copy, the two named targets with their hot keys, then the two view modes, a pixel apart.
    std::vector<forms::Label*> shown{f.FLb_Copy};
    // Targets without a name in use stay hidden and take no room in the bar, so they are left out
    // before the positions are compared.
    for (forms::Label* l : f.FLb_CnvCd)
        if (l->Visible()) shown.push_back(l);
    shown.push_back(f.FLb_RevVC[0]);
    shown.push_back(f.FLb_RevVC[1]);
    // Copy, two targets and two view modes make five. The loop below relies on the labels being
    // listed from left to right.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1]->Caption(), L"  strSQL(&1)  ");
    EXPECT_EQ(shown[2]->Caption(), L"  strWHERE(&2)  ");
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_FLOAT_EQ(shown[i]->Left(), shown[i - 1]->Left() + shown[i - 1]->Width() + Mod_Main::MMn_TPPX) << i;
    // No stored place yet: centred over the editor (100, 50, 1200 x 800 pixels).
    win32::RECT rc{};
    win32::GetWindowRect(f.hWnd(), &rc);
    // The editor's centre is 100 + 1200 / 2 = 700 across and 50 + 800 / 2 = 450 down. One pixel is
    // allowed for halving odd sizes.
    EXPECT_NEAR((rc.left + rc.right) / 2, 700, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, 450, 1);
    // Windows keeps an owned window above its owner, so the assistant does not slip behind the
    // editor when the editor is activated.
    EXPECT_EQ(win32::GetWindowLongA(f.hWnd(), win32::GWL_HWNDPARENT), Mod_Main::MMn_VBIWHd) << "owned by the editor";
    // Read while the window is still open, to compare with what unloading stores.
    const float left = f.Left(), top = f.Top();
    Press_Chord(L"Escape");
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.SqlLft, left) << "unloading stores the place";
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.SqlTop, top);
}

TEST_F(Sql_Win, In_The_Declarations_Part_It_Shows_The_Empty_Result_Line) {
    Frm_SQLCp& f = Open_At(2);
    EXPECT_EQ(Lines(f).at(0), L"-- SQL関連文は定義されていません");
}

// Ctrl+N gives the view with names and Ctrl+V the one with neutral values. The digits convert the
// clipboard for the target with that number, so the steps depend on what the step before left on
// the clipboard.
TEST_F(Sql_Win, Keys_With_Exactly_Ctrl_Switch_Views_And_Convert) {
    Frm_SQLCp& f = Open_At(6);
    Press_Chord(L"Ctrl+N");
    EXPECT_EQ(Lines(f).at(2), L"        WHERE A = lngA AND B = 'strB'");
    Press_Chord(L"Ctrl+V");
    EXPECT_EQ(Lines(f).at(2), L"        WHERE A = 0 AND B = '' --> lngA, strB");
    const std::wstring shown = f.FRt_SQLCd->Text();
    // Ends in a line break. The empty piece after it must not become a statement of its own.
    win32::Clipboard::SetText(L"SELECT A\r\n  FROM T\r\n");
    Press_Chord(L"Ctrl+Shift+1");
    Press_Chord(L"Ctrl+3");
    EXPECT_EQ(f.FRt_SQLCd->Text(), shown) << "Ctrl+Shift+1 and a hidden target do nothing";
    // The first statement empties strSQL, then each SQL line adds one. Two lines of SQL therefore
    // give three statements.
    Press_Chord(L"Ctrl+1");
    const std::wstring code =
        L"\tstrSQL = \"\"\r\n\tstrSQL = strSQL & \" SELECT A \"\r\n\tstrSQL = strSQL & \" FROM T \"\r\n\r\n";
    EXPECT_EQ(f.FRt_SQLCd->Text(), code);
    EXPECT_EQ(win32::Clipboard::GetText(), code) << "the statements are on the clipboard";
    // The answer is set up before the key press, since the message box opens while the press is
    // still being handled.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Press_Chord(L"Alt+2");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"クリップボードに有効なSQL文がありません"})
        << "statements already made are not converted again";
    EXPECT_EQ(f.FRt_SQLCd->Text(), code);
}

TEST_F(Sql_Win, The_Scroll_Position_Stays_Between_Views_But_Not_After_A_Conversion) {
    std::wstring code = L"Option Explicit\nPrivate strSQL As String\nSub P(x As Long)\n";
    for (int i = 0; i < 80; ++i) code += L"    strSQL = strSQL & \"AND C" + std::to_wstring(i) + L" = \" & x\n";
    code += L"End Sub\n";
    Frm_SQLCp& f = Open_At(4, code);
    f.FRt_SQLCd->Scroll_To(0, 300);
    // The position is read back from the box, not assumed to be 300. It must be above 0, or
    // keeping it could not be told from resetting it.
    const int y = f.FRt_SQLCd->Scroll_Y();
    ASSERT_GT(y, 0);
    Press_Chord(L"Ctrl+N");
    EXPECT_EQ(f.FRt_SQLCd->Scroll_Y(), y);
    win32::Clipboard::SetText(L"SELECT 1");
    Press_Chord(L"Ctrl+2");
    // Scrolls the statements to the top. If the view remembered the place from before the
    // conversion, Ctrl+V would bring y back instead of 0.
    f.FRt_SQLCd->Scroll_To(0, 0);
    Press_Chord(L"Ctrl+V");
    EXPECT_EQ(f.FRt_SQLCd->Scroll_Y(), 0) << "the box showed statements";
}

TEST_F(Sql_Win, Copy_Puts_The_Text_Or_The_Selection_On_The_Clipboard_And_Tells_So_Only_When_It_Did) {
    Frm_SQLCp& f = Open_At(6);
    auto& notice = forms::Instance<Frm_SetHs>();
    // Only the difference from this count matters, so earlier showings of the notice do no harm.
    const auto before = notice.Showings();
    Press_Chord(L"Ctrl+C");
    EXPECT_EQ(win32::Clipboard::GetText(), f.FRt_SQLCd->Text());
    EXPECT_EQ(notice.Showings(), before + 1) << "the notice says it was copied";
    // SelStart counts from 0. Four skips the indentation, and six characters from there are
    // "SELECT".
    f.FRt_SQLCd->SelStart(4);
    f.FRt_SQLCd->SelLength(6);
    f.FMn_Copy_Click();
    EXPECT_EQ(win32::Clipboard::GetText(), L"SELECT");
    // Makes the next clipboard access fail. The notice count then stays at the two copies that
    // worked.
    win32::sim::Fail_Clipboard(1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    f.FMn_Copy_Click();
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"コピーに失敗しました。    "});
    EXPECT_EQ(notice.Showings(), before + 2) << "no notice after a copy that failed";
}

TEST_F(Sql_Win, The_Focus_Tick_Follows_The_Cursor_And_Closes_It_For_Another_Program) {
    Frm_SQLCp& f = Open_At(6);
    // One tick is one interval of the focus timer, asked for each time so that the test follows
    // the configured value.
    const auto tick = [] { Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl())); };
    const auto cursor_on = [](long hwnd) {
        win32::RECT rc{};
        win32::GetWindowRect(hwnd, &rc);
        win32::sim::Move_Mouse(hwnd, (rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2);
    };
    // A point near the editor's top left corner, well away from the assistant centred at about
    // (700, 450).
    win32::sim::Move_Mouse(Mod_Main::MMn_VBIWHd, 30, 30);
    tick();
    EXPECT_EQ(win32::GetForegroundWindow(), Mod_Main::MMn_VBIWHd) << "the cursor is off the window";
    cursor_on(f.hWnd());
    tick();
    EXPECT_EQ(win32::GetForegroundWindow(), f.hWnd()) << "the cursor rests on the window";
    const long other = win32::CreateWindowExA(0, L"Notepad", L"メモ帳", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE,
                                              10, 10, 300, 200, 0, 0, 0, 0);
    // The cursor still rests on the assistant here, so the window in front has to outweigh the
    // cursor's place.
    win32::sim::Set_Foreground(other);
    tick();
    EXPECT_FALSE(f.Loaded()) << "another program in front closes it";
}

TEST_F(Sql_Win, A_Click_Elsewhere_In_The_Editor_Closes_It) {
    Frm_SQLCp& f = Open_At(6);
    Wait(500);  // the analysis took the message hook off; its timer puts it back
    win32::RECT rc{};
    // Taken before the click, because the click is expected to close the window.
    win32::GetWindowRect(f.hWnd(), &rc);
    win32::sim::Click(pane->Window()->HWnd(), 5, 5);
    win32::RECT pr{};
    win32::GetWindowRect(pane->Window()->HWnd(), &pr);
    ASSERT_TRUE(pr.left + 5 < rc.left || pr.top + 5 < rc.top) << "the click is off the window";
    EXPECT_FALSE(f.Loaded());
}

}  // namespace
