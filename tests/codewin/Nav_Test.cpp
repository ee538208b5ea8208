// Moving the code pane to a member: the procedure point, the scrolling rules, the target word, the
// existence check and the remembered positions.
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

// Total: lines 3 to 13 (header comment from 4, declaration continued over 7 to 9).
// Second: 14 to 40 (a Rem line between its comment and its header). Third: 41 to 70.
std::wstring Nav_Code() {
    std::wstring code =
        LR"(Option Explicit
Dim a As Long

' Totals the rows
''''''
' of the sheet
Public Function Total(ByVal n As Long, _
                      ByVal m As Long, _
                      ByVal k As Long) As Long
    Dim GrandTotal As Long
    GrandTotal = 0: Total = GrandTotal + n
    s = "合計": Total = n
End Function

' stale comment
Rem kept apart
Sub Second()
)";
    // Each filler line carries its own line number. The loop fills 18 to 39, End Sub is 40, and
    // Third starts at 41 with no blank line before it.
    for (int i = 18; i <= 39; ++i) code += L"    y = " + std::to_wstring(i) + L"\n";
    code += L"End Sub\nSub Third()\n";
    for (int i = 42; i <= 69; ++i) code += L"    z = " + std::to_wstring(i) + L"\n";
    code += L"End Sub";
    return code;
}

// Gives each test the same module in a pane ten lines high, the height from which the expected top
// lines follow. Moving takes two calls that share the module and member names through Mod_Ref, and
// Go makes them in the needed order.
class Nav_Test : public qc::Cw_Fixture {
protected:
    void SetUp() override {
        qc::Cw_Fixture::SetUp();
        p.Module(L"Module1", Nav_Code()).Module(L"Module2", L"Sub Other()\nEnd Sub").Open();
        pane = Caret(p, L"Module1", 1);
        pane->Set_Visible_Lines(10);
    }
    // Moves to "Module1.<member>" as a tool window does after its existence check.
    void Go(const std::wstring& member, long line, const std::wstring& word = L"") {
        // The check leaves the module and member names in Mod_Ref. Set_Prc_Pos gets just a line
        // and a word, so it must come second. Mode 0 keeps a failed check silent.
        ASSERT_TRUE(Mod_Sub::Chk_Prc_Exs(L"Module1." + member, 0)) << vb::To_Utf8(member);
        Mod_Sub::Set_Prc_Pos(line, word);
    }
    qa::Prj_Bld p;
    std::shared_ptr<vbe::CodePane> pane;
};

TEST_F(Nav_Test, Procedure_Point_Is_The_First_Line_Of_The_Comment_Block_Above_The_Header) {
    struct Case {
        const char* name;
        std::wstring member;
        // `sln` is where the member begins, counting the blank and comment lines above its header.
        // `pnt` is the procedure point.
        long sln, pnt;
    };
    const Case cases[] = {
        {"comment with a line of apostrophes, header continued", L"Total", 3, 4},
        {"a code line between comment and header ends the block", L"Second", 14, 17},
        {"no comment above", L"Third", 41, 41},
    };
    for (const Case& c : cases) {
        Mod_Ref::MRf_MdlNam = L"Module1";
        Mod_Ref::MRf_MemNam = c.member;
        Mod_Sub::Get_Prc_Pnt();
        EXPECT_EQ(Mod_Sub::ACp_Inf.Mem_SLn, c.sln) << c.name;
        EXPECT_EQ(Mod_Sub::ACp_Inf.Prc_Pnt, c.pnt) << c.name;
    }
    // An unknown member gives point 1 and sets the error number, so 1 alone does not mean that the
    // member was found.
    Mod_Ref::MRf_MemNam = L"Missing";
    Mod_Sub::Get_Prc_Pnt();
    EXPECT_EQ(Mod_Sub::ACp_Inf.Prc_Pnt, 1);
    EXPECT_NE(Mod_Main::MMn_LstErr, 0);
}

TEST_F(Nav_Test, Moves_Scroll_By_The_Fixed_Rules) {
    struct Case {
        const char* name;
        long top_before;
        std::wstring member;
        long line;
        long top, caret;
    };
    const Case cases[] = {
        {"line 0: the header comment on top, the caret on the header", 30, L"Total", 0, 4, 7},
        {"below -1 behaves as 0", 30, L"Total", -5, 4, 7},
        {"beyond the member: its last line, the whole member in view", 30, L"Total", 99, 4, 13},
        {"-1 on a long member: the last line at the bottom", 1, L"Second", -1, 31, 40},
        {"a visible target does not scroll", 1, L"Total", 5, 1, 7},
        {"below the view in the same member: the smallest scroll", 17, L"Second", 20, 24, 33},
        {"above the view in the same member: the line on top", 30, L"Second", 3, 16, 16},
        {"below the view in another member: centred", 1, L"Third", 10, 45, 50},
    };
    for (const Case& c : cases) {
        pane->Set_TopLine(c.top_before);
        Go(c.member, c.line);
        EXPECT_EQ(pane->TopLine(), c.top) << c.name;
        long sl = 0, sc = 0, el = 0, ec = 0;
        pane->GetSelection(sl, sc, el, ec);
        EXPECT_EQ(sl, c.caret) << c.name;
        EXPECT_EQ(p.vbe->ActiveCodePane(), pane) << c.name;
        EXPECT_EQ(win32::GetFocus(), pane->Window()->HWnd()) << c.name << ": typing goes on in the code";
    }
}

TEST_F(Nav_Test, Target_Word_Is_Selected_Only_Between_Separators) {
    struct Case {
        const char* name;
        long line;
        std::wstring word;
        long scol, ecol;
        bool sel;
    };
    const Case cases[] = {
        {"the name in its header", 0, L"Total", 17, 22, true},
        {"inside a longer name it is skipped", 9, L"Total", 21, 26, true},
        {"columns count the bytes of Japanese text before it", 10, L"Total", 17, 22, true},
        {"a property suffix is dropped", 0, L"Total(Get)", 17, 22, true},
        {"a word not on the line: the first non-blank column", 9, L"Nothing", 5, 5, false},
        {"no word: the first non-blank column", 9, L"", 5, 5, false},
    };
    for (const Case& c : cases) {
        // Both values start out opposite to the expected result, so a move that leaves them
        // untouched fails.
        Mod_Hook::MPs_SelFlg = !c.sel;
        Mod_Hook::MPs_SelLin = L"stale";
        Go(L"Total", c.line, c.word);
        long sl = 0, sc = 0, el = 0, ec = 0;
        pane->GetSelection(sl, sc, el, ec);
        EXPECT_EQ(sc, c.scol) << c.name;
        EXPECT_EQ(ec, c.ecol) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_SelFlg, c.sel) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_SelLin, c.sel ? L"Total" : L"") << c.name;
    }
    // The same line and word gave columns 21 to 26 above, so the setting alone accounts for the
    // difference.
    Mod_SysInf::SysInfA.SelWd = 0;
    Go(L"Total", 9, L"Total");
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sc, 5) << "with the select-target setting off the caret goes to the text";
    EXPECT_EQ(ec, 5);
    EXPECT_FALSE(Mod_Hook::MPs_SelFlg);
}

TEST_F(Nav_Test, Missing_Procedure_Is_Told_By_Mode_And_Nothing_Moves) {
    const std::wstring head =
        L"指定されたモジュール(Module1）内の\r\nプロシージャ(Gone）を参照できません。    \r\n";
    const std::wstring tail = L"「プロジェクト情報取得処理」を実行してください。    ";
    struct Case {
        long mode;
        std::wstring text;  // "" when nothing is shown
    };
    // Modes 1 to 3 differ only in the advice between head and tail, mode 4 has none, and mode 0
    // shows no box.
    const Case cases[] = {
        {0, L""},
        {1,
         head +
             L"一旦フォームを閉じてこの参照関係を再表示してください。    \r\n現象が解消されないときは、\r\n" +
             tail},
        {2, head + L"「表示更新（&U)」を実行してください。    \r\n現象が解消されないときは、\r\n" + tail},
        {3, head + L"一旦フォームを閉じて再表示してください。    \r\n現象が解消されないときは、\r\n" + tail},
        {4, head + tail},
    };
    for (const Case& c : cases) {
        // Clearing first means Boxes() holds this case's message and nothing from earlier modes.
        win32::sim::Clear_Shown();
        if (!c.text.empty()) win32::sim::Answer_Message_Box(win32::IDOK);
        EXPECT_FALSE(Mod_Sub::Chk_Prc_Exs(L"Module1.Gone", c.mode)) << c.mode;
        // The names are stored even when the check fails, and the last part of this test builds on
        // that.
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Module1");
        EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Gone");
        EXPECT_EQ(Boxes(), c.text.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.text})
            << "mode " << c.mode;
    }
    pane->Set_TopLine(30);
    pane->SetSelection(35, 3, 35, 3);
    // The loop left Gone as the member name, so the move has no target although the word Total is
    // in the module.
    Mod_Sub::Set_Prc_Pos(0, L"Total");
    EXPECT_EQ(pane->TopLine(), 30) << "a missing member moves nothing";
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 35);
}

TEST_F(Nav_Test, Remembered_Position_Is_Compared_And_Restored) {
    EXPECT_FALSE(Mod_Sub::Chk_SLine(L"")) << "no position";
    pane->SetSelection(10, 1, 10, 1);
    EXPECT_FALSE(Mod_Sub::Chk_SLine(L"Module1\tTotal\t8")) << "the caret stands there";
    pane->SetSelection(13, 1, 13, 1);
    EXPECT_TRUE(Mod_Sub::Chk_SLine(L"Module1\tTotal\t8")) << "three lines further down";
    EXPECT_TRUE(Mod_Sub::Chk_SLine(L"Module1\tSecond\t8")) << "another member";
    EXPECT_TRUE(Mod_Sub::Chk_SLine(L"Module2\tTotal\t11")) << "another module";

    Mod_Sub::Bak_SLine(L"Module1\tSecond\t5");
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 18);
    Mod_Sub::Bak_SLine(L"Module1\tGone\t5");
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 18) << "a member that is gone is not gone to";
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
}

TEST_F(Nav_Test, Current_Module_Window_Comes_To_The_Front_For_A_Tool_Window) {
    auto imd = p.vbe->Tool_Window(vbe::vbext_wt_Immediate);
    // The Immediate window is put in front first, so that bringing the code window forward is a
    // visible change.
    imd->SetFocus();
    ASSERT_EQ(p.vbe->ActiveWindow(), imd);
    Mod_Sub::Dsp_AMd_Win(L"Frm_Chart");
    EXPECT_EQ(p.vbe->ActiveWindow(), pane->Window()) << "the current module's code window is in front";
}

}  // namespace
