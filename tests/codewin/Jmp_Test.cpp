// The go-to-line dialog: the module it opens on, the numbers it reads, the line it selects, and the
// ways it closes.
#include <algorithm>
#include <functional>

#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "codewin/Frm_Jump.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "tests/codewin/Cw_Fixture.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

// Runs the go-to-line dialog in the simulated editor, over a project with a 100-line module, an
// empty one and a one-line module that holds a double-byte character. A test sets the clipboard or
// the caret first, because the module the dialog opens on depends on them. It then hands Open a
// lambda, which works the dialog while the modal call is still running. The dialog is closed by
// the time the lambda ends, through Unload, the jump button, a key or the loss of the foreground.
// What the jump did is mostly read afterwards, as the active pane's selection.
class Jmp_Test : public qc::Cw_Fixture {
protected:
    void SetUp() override {
        qc::Cw_Fixture::SetUp();
        std::wstring big;
        for (int i = 1; i <= 100; ++i) big += L"' line " + std::to_wstring(i) + (i < 100 ? L"\n" : L"");
        p.Module(L"Module1", big).Module(L"Empty", L"").Module(L"Alpha", L"x = \"表\"").Open();
        // Leaves the selection at {1, 1, 1, 1}, the value that the Esc and the too-large-number
        // tests compare with.
        Caret(p, L"Module1", 1);
    }
    static Frm_Jump& frm() { return forms::Instance<Frm_Jump>(); }
    // Opens the dialog as the add-in does and runs `act` while it is up.
    static void Open(const std::function<void(Frm_Jump&)>& act) {
        // ASSERT_EQ returns from this lambda only, so `act` is not run when some other form is up.
        Open_Modal(L"Frm_Jump", [&](forms::Form& f) {
            ASSERT_EQ(&f, &frm());
            act(frm());
        });
    }
    // The active pane's selection.
    std::vector<long> Sel() const {
        // Start line, start column, end line and end column, counted from 1. The end column is one
        // past the last selected byte, and a bare caret has both ends equal.
        long a = 0, b = 0, c = 0, d = 0;
        p.vbe->ActiveCodePane()->GetSelection(a, b, c, d);
        return {a, b, c, d};
    }
    qa::Prj_Bld p;
};

TEST_F(Jmp_Test, Opens_On_The_Module_The_Clipboard_Names_Else_The_One_At_The_Caret) {
    // The clipboard holds a whole path while the caret is in Module1. Alpha is expected, so folder
    // and extension are ignored and the clipboard goes before the caret.
    win32::Clipboard::SetText(L"C:\\Work\\src\\Alpha.bas");
    Open([&](Frm_Jump& f) {
        EXPECT_TRUE(f.Is_Modal());
        EXPECT_TRUE(Mod_Main::MMn_BsyFlg) << "a modal dialog is up";
        EXPECT_EQ(f.FCx_MdlNm->List(f.FCx_MdlNm->ListIndex()), L"Alpha");
        EXPECT_EQ(p.vbe->ActiveCodePane()->CodeModule()->Name(), L"Alpha") << "its code window is shown";
        EXPECT_EQ(f.Caption(), L" 行ジャンプ");
        // Collected in list order, so the comparison checks the sorting too: the modules were
        // added as Module1, Empty, Alpha.
        std::vector<std::wstring> offered;
        for (long i = 0; i < f.FCx_MdlNm->ListCount(); ++i) offered.push_back(f.FCx_MdlNm->List(i));
        EXPECT_EQ(offered, (std::vector<std::wstring>{L"Alpha", L"Module1"})) << "sorted; no empty module";
        forms::Unload(f);
    });
    EXPECT_FALSE(Mod_Main::MMn_BsyFlg);
    // The first opening brought Alpha's window to the front. Without this step the fallback to the
    // caret would start from Alpha.
    Caret(p, L"Module1", 1);
    win32::Clipboard::SetText(L"no such module");
    Open([&](Frm_Jump& f) {
        EXPECT_EQ(f.FCx_MdlNm->List(f.FCx_MdlNm->ListIndex()), L"Module1");
        forms::Unload(f);
    });
}

TEST_F(Jmp_Test, Comes_Up_Styled_With_Its_Combo_Box_Framed_And_Its_List_Sized_To_The_Modules) {
    Open([&](Frm_Jump& f) {
        EXPECT_EQ(f.BackColor(), static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC)) << "the kit's colour";
        EXPECT_TRUE(f.Find_Control(L"IB_FBt_Jump")) << "the jump button's custom face";
        auto& cbo = *f.FCx_MdlNm;
        for (int i = 0; i < 4; ++i) {
            // The strips are found by the combo box's name with 0 to 3 appended. The assertion
            // stops the test before a null strip is used.
            forms::Control* strip = f.Find_Control(L"FCx_MdlNm" + std::to_wstring(i));
            ASSERT_TRUE(strip) << "edge strip " << i;
            EXPECT_TRUE(strip->Visible()) << i;
            EXPECT_EQ(strip->BackColor(), cbo.BackColor()) << i << ": every edge in the box's own colour";
        }
        win32::RECT rc{}, rf{};
        win32::GetWindowRect(cbo.hWnd(), &rc);
        win32::GetWindowRect(f.hWnd(), &rf);
        const long item = static_cast<long>(win32::SendMessageA(cbo.hWnd(), win32::CB_GETITEMHEIGHT, 0, 0));
        // Dividing by MMn_TPPY gives a height that can be added to the item height and compared
        // with the pixels of GetWindowRect.
        const long box = static_cast<long>(cbo.Height() / Mod_Main::MMn_TPPY);
        // With an item of 16 and a box of 20, for example, the height would be 2 * 16 + 20 + 7 =
        // 59, or less if the dialog's bottom edge is nearer than that.
        EXPECT_EQ(rc.bottom - rc.top, std::min<long>(2 * item + box + 7, rf.bottom - rc.top))
            << "two modules, the box and 7 pixels, within the dialog";
        forms::Unload(f);
    });
}

// The labels read whole in the font the kit gives them, and the boxes and the button lie inside the dialog's client area once it is up.
TEST_F(Jmp_Test, Its_Labels_Read_Whole_And_Its_Controls_Lie_Inside_It) {
    // Set before the dialog opens, since the fit is measured in the font it comes up with.
    qa::Use_Start_Font();
    ASSERT_EQ(Mod_Main::MMn_UIFntSz, 9);
    Open([&](Frm_Jump& f) {
        EXPECT_EQ(qa::Cramped(f, {L"FLb_MdlNm", L"FLb_LinNo"}), std::vector<std::string>{});
        win32::RECT client{};
        win32::GetClientRect(f.hWnd(), &client);
        // GetWindowRect answers in screen coordinates. Subtracting the client area's origin on the
        // screen makes them comparable with client.right.
        win32::POINT o{0, 0};
        win32::ClientToScreen(f.hWnd(), &o);
        for (forms::Control* c : std::initializer_list<forms::Control*>{f.FPc_MdlNm, f.FCx_MdlNm, f.FPc_LinNo,
                                                                         f.FTx_LinNo, f.FBt_Jump}) {
            win32::RECT r{};
            win32::GetWindowRect(c->hWnd(), &r);
            EXPECT_GE(r.left - o.x, 0) << vb::To_Utf8(c->Name());
            EXPECT_LE(r.right - o.x, client.right) << vb::To_Utf8(c->Name());
        }
        win32::RECT cbo{}, frame{};
        win32::GetWindowRect(f.FCx_MdlNm->hWnd(), &cbo);
        win32::GetWindowRect(f.FPc_MdlNm->hWnd(), &frame);
        EXPECT_EQ(cbo.left, frame.left) << "the combo box stays over its frame after its list is sized";
        bool above = false;  // the frame lies below the combo box in the Z-order, so the box is seen
        // GW_HWNDNEXT steps to the next window below, so the walk ends at the frame or, after the
        // lowest window, at null with `above` still false.
        for (win32::HWND h = win32::GetWindow(f.FCx_MdlNm->hWnd(), win32::GW_HWNDNEXT); h && !above;
             h = win32::GetWindow(h, win32::GW_HWNDNEXT))
            above = h == f.FPc_MdlNm->hWnd();
        EXPECT_TRUE(above);
        forms::Unload(f);
    });
}

TEST_F(Jmp_Test, The_Typed_Number_Selects_That_Whole_Line) {
    struct Case {
        const char* name;
        const wchar_t* text;
        long line;  // 0: nothing moves
    };
    // The numbers are those VBA's Val and CLng would give: blanks are skipped, reading stops at
    // the first character that does not fit, and a half goes to the even neighbour.
    const Case cases[] = {{"digits then text", L"12abc", 12},
                          {"half down to even", L"2.5", 2},
                          {"half up to even", L"3.5", 4},
                          {"blanks skipped", L"1 2", 12},
                          {"hexadecimal", L"&H10", 16},
                          {"comma stops", L"1,5", 1},
                          {"zero", L"0", 0},
                          {"beyond the end", L"101", 0},
                          {"negative", L"-3", 0},
                          {"not a number", L"abc", 0}};
    for (const Case& c : cases) {
        Caret(p, L"Module1", 50, 3);
        Open([&](Frm_Jump& f) {
            f.FTx_LinNo->Text(c.text);
            f.FBt_Jump_Click();
            EXPECT_FALSE(f.Loaded()) << c.name << ": the dialog closes";
        });
        const long len = c.line ? static_cast<long>(p.Code(L"Module1")->Line(c.line).size()) : 0;
        const std::vector<long> want =
            c.line ? std::vector<long>{c.line, 1, c.line, len + 1} : std::vector<long>{50, 3, 50, 3};
        EXPECT_EQ(Sel(), want) << c.name;
    }
}

TEST_F(Jmp_Test, A_Line_Is_Selected_In_Bytes_And_Bookmarked) {
    win32::Clipboard::SetText(L"Alpha");
    Open([](Frm_Jump& f) {
        f.FTx_LinNo->Text(L"1");
        f.FBt_Jump_Click();
    });
    // The line has 7 characters, but the Japanese one takes two bytes, so the end column is 9 and
    // not 8.
    EXPECT_EQ(Sel(), (std::vector<long>{1, 1, 1, 9})) << "x = \"表\" is 8 bytes";
    EXPECT_EQ(vbe::sim::Bookmarks(*p.Code(L"Alpha")), (std::set<long>{1}));
}

TEST_F(Jmp_Test, Enter_Jumps_And_Esc_Only_Closes) {
    auto type_25_then = [](int key) {
        Open([key](Frm_Jump& f) {
            // The typed keys go to the window with the focus, so the number box must have it
            // first. Pump then handles the waiting messages before the dialog's state is read.
            f.FTx_LinNo->SetFocus();
            win32::sim::Type_Text(L"25");
            win32::sim::Press(key);
            win32::sim::Pump();
            EXPECT_FALSE(f.Loaded()) << "the key " << key << " closes";
        });
    };
    type_25_then(win32::VK_ESCAPE);
    EXPECT_EQ(Sel(), (std::vector<long>{1, 1, 1, 1})) << "Esc does not jump";
    type_25_then(win32::VK_RETURN);
    EXPECT_EQ(Sel()[0], 25);
}

TEST_F(Jmp_Test, A_Number_Beyond_32_Bits_Is_Refused_With_A_Message) {
    Open([](Frm_Jump& f) {
        // 99999999999 is above 2147483647, the largest signed 32-bit number.
        f.FTx_LinNo->Text(L"99999999999");
        // The answer has to be ready before the click, because the message box comes up inside the
        // click handler.
        win32::sim::Answer_Message_Box(win32::IDOK);
        f.FBt_Jump_Click();
        EXPECT_FALSE(f.Loaded());
    });
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"行番号が大きすぎます。    "});
    EXPECT_EQ(Sel(), (std::vector<long>{1, 1, 1, 1}));
}

TEST_F(Jmp_Test, Another_Window_In_Front_Closes_It_Within_300_ms) {
    Open([](Frm_Jump& f) {
        // Waiting just over 300 ms with the dialog in front shows that time alone does not close
        // it. The same wait after the change of foreground does.
        win32::sim::Wait(310);
        EXPECT_TRUE(f.Loaded()) << "in front, it stays";
        const win32::HWND other = win32::CreateWindowExA(
            0, L"Other", L"other", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, 0);
        win32::sim::Set_Foreground(other);
        win32::sim::Wait(310);
        EXPECT_FALSE(f.Loaded());
    });
}

}  // namespace
