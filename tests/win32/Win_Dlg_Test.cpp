// Message boxes and common dialogs answered from the driver's queue, and sounds.
#include "platform/win32/Win_Dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Clock.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

std::vector<std::wstring> log_;
HHOOK cbt_ = 0;
HWND centre_on_ = 0;

// Centres the next activated window over the kept owner and removes itself, as the add-in does
// before it shows a system message box.
LRESULT Centre_Box(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        RECT o, r;
        GetWindowRect(centre_on_, &o);
        GetWindowRect(static_cast<HWND>(wp), &r);
        MoveWindow(static_cast<HWND>(wp), (o.left + o.right - (r.right - r.left)) / 2,
                   (o.top + o.bottom - (r.bottom - r.top)) / 2, r.right - r.left, r.bottom - r.top, TRUE);
        UnhookWindowsHookEx(cbt_);
        return 0;
    }
    return CallNextHookEx(cbt_, code, wp, lp);
}

// Notes whether the box's owner is disabled while the box is up.
void Tick(HWND, UINT, UINT_PTR, DWORD time) {
    log_.push_back(L"tick " + std::to_wstring(time) +
                   (IsWindowEnabled(centre_on_) ? L"" : L" owner disabled"));
}

class Win_Dlg : public qt::Test_Env {
protected:
    HWND editor_ = 0;
    void SetUp() override {
        Test_Env::SetUp();
        log_.clear();
        editor_ = CreateWindowExA(0, L"wndclass_desked_gsk", L"Microsoft Visual Basic",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 1000, 700, 0, 0, 0, 0);
        sim::Set_Unanswered_Handler([](const std::wstring& what) { log_.push_back(L"unanswered: " + what); });
    }
    void TearDown() override {
        sim::Set_Unanswered_Handler(nullptr);
        Test_Env::TearDown();
    }
};

TEST_F(Win_Dlg, Message_Box_Answered_From_The_Queue_Centred_By_A_Cbt_Hook) {
    centre_on_ = editor_;
    cbt_ = SetWindowsHookExA(WH_CBT, &Centre_Box, 0, GetCurrentThreadId());
    SetTimer(0, 0, 100, &Tick);
    sim::Answer_Message_Box(IDNO, 250);  // the user thinks for 250 ms, timers keep running
    int r = MessageBoxA(editor_, L"保存しますか？", L"Quillet", MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(r, IDNO);
    EXPECT_EQ(log_, (std::vector<std::wstring>{L"tick 100 owner disabled", L"tick 200 owner disabled"}));
    EXPECT_EQ(vb::Clock::Ms(), 250u);
    ASSERT_EQ(sim::Shown_Boxes().size(), 1u);
    const sim::Shown& box = sim::Shown_Boxes()[0];
    EXPECT_EQ(box.text, L"保存しますか？");
    EXPECT_EQ(box.caption, L"Quillet");
    EXPECT_EQ(box.style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(box.owner, editor_);
    EXPECT_EQ(box.answer, L"IDNO");
    EXPECT_TRUE(box.answered);
    // Centred over the editor (100,100 1000x700): the box is 184 x 132.
    EXPECT_EQ(box.rect, (RECT{508, 384, 692, 516}));
    EXPECT_EQ(sim::Hook_Count(WH_CBT), 0u);
    // Afterwards the box is gone and the editor is enabled and active again.
    EXPECT_EQ(FindWindowA(L"#32770", nullptr), 0);
    EXPECT_TRUE(IsWindowEnabled(editor_));
    EXPECT_EQ(GetActiveWindow(), editor_);
}

TEST_F(Win_Dlg, An_Answer_Source_Is_Asked_Only_When_Nothing_Is_Queued) {
    std::vector<std::wstring> asked;
    sim::Set_Answer_Source([&](sim::Dlg kind, const std::wstring& what) {
        asked.push_back(what);
        if (kind == sim::Dlg::Color) sim::Answer_Color(0x00FF8040);
        if (kind == sim::Dlg::Message_Box) sim::Answer_Message_Box(IDNO);
    });
    sim::Answer_Message_Box(IDCANCEL);
    EXPECT_EQ(MessageBoxA(editor_, L"T", L"C", MB_YESNOCANCEL), IDCANCEL) << "the queued answer comes first";
    EXPECT_EQ(MessageBoxA(editor_, L"T", L"C", MB_YESNOCANCEL), IDNO) << "the source queued this one";
    CHOOSECOLORA cc;
    cc.hwndOwner = editor_;
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, 0x00FF8040u);
    BROWSEINFOA bi;
    bi.lpszTitle = L"フォルダー";
    EXPECT_EQ(SHBrowseForFolderA(&bi), 0) << "the source queued nothing: unanswered, cancelled";
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"\"C\" \"T\"", L"initial colour 000000", L"フォルダー"}));
    EXPECT_EQ(log_, (std::vector<std::wstring>{L"unanswered: folder dialog shown with no answer queued: フォルダー"}));
    sim::Set_Answer_Source(nullptr);
}

TEST_F(Win_Dlg, Faults_Of_The_Queue_Are_Reported_Not_Answered) {
    struct Case {
        const char* name;
        std::function<void()> queue;
        UINT type;
        int expect;
        std::wstring report;
    } cases[] = {
        {"nothing queued", [] {}, MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL,
         L"unanswered: message box shown with no answer queued: \"C\" \"T\""},
        {"a button the box lacks", [] { sim::Answer_Message_Box(IDYES); }, MB_OK, IDOK,
         L"unanswered: message box has no button IDYES: \"T\""},
        {"an answer for another dialog", [] { sim::Answer_Folder(L"C:\\x"); }, MB_YESNO, IDYES,
         L"unanswered: message box shown but the next answer is for a folder dialog: \"C\" \"T\""},
    };
    for (const Case& c : cases) {
        log_.clear();
        c.queue();
        EXPECT_EQ(MessageBoxA(editor_, L"T", L"C", c.type), c.expect) << c.name;
        EXPECT_EQ(log_, (std::vector<std::wstring>{c.report})) << c.name;
        EXPECT_FALSE(sim::Shown_Boxes().back().answered) << c.name;
    }
    // The answer meant for another dialog stays queued for it.
    EXPECT_EQ(sim::Answers_Left(), 1u);
}

TEST_F(Win_Dlg, File_Folder_Colour_And_Font_Dialogs) {
    // Open file: the chosen path fills the caller's buffer.
    sim::Answer_File(L"C:\\Work\\Book1.xlsm");
    OPENFILENAMEA ofn;
    ofn.hwndOwner = editor_;
    ofn.lpstrFilter = std::wstring(L"すべてのファイル(*.*)") + L'\0' + L"*.*" + L'\0';
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = std::wstring(256, L'\0');
    ofn.nMaxFile = 256;
    ofn.lpstrFileTitle = std::wstring(256, L'\0');
    ofn.nMaxFileTitle = 256;
    ofn.lpstrInitialDir = L"C:\\";
    ofn.lpstrTitle = L"ファイルを開く";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(ofn.lpstrFile.substr(0, ofn.lpstrFile.find(L'\0')), L"C:\\Work\\Book1.xlsm");
    EXPECT_EQ(ofn.lpstrFile.size(), 256u);
    EXPECT_EQ(ofn.lpstrFileTitle.substr(0, ofn.lpstrFileTitle.find(L'\0')), L"Book1.xlsm");
    EXPECT_EQ(ofn.nFileOffset, 8);
    EXPECT_EQ(sim::Shown_Boxes().back().details,
              L"filter=すべてのファイル(*.*)|*.*|; index=1; dir=C:\\; file=");
    // A path longer than the buffer fails the call.
    sim::Answer_File(L"C:\\" + std::wstring(300, L'a'));
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);

    // Folder: the callback's start selection is recorded; the item list gives the path.
    struct Local {
        static int Callback(HWND dlg, UINT msg, LPARAM, LPARAM data) {
            if (msg == BFFM_INITIALIZED) SendMessageA(dlg, BFFM_SETSELECTIONA, TRUE, data);
            return 0;
        }
    };
    std::wstring start = L"C:\\Users";
    sim::Answer_Folder(L"C:\\Users\\me\\Docs");
    BROWSEINFOA bi;
    bi.hwndOwner = editor_;
    bi.lpszTitle = L"出力先";
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    bi.lpfn = &Local::Callback;
    bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST p = SHBrowseForFolderA(&bi);
    ASSERT_NE(p, 0);
    std::wstring buf(256, L'\0');
    ASSERT_TRUE(SHGetPathFromIDListA(p, buf));
    EXPECT_EQ(buf.substr(0, buf.find(L'\0')), L"C:\\Users\\me\\Docs");
    EXPECT_EQ(sim::Shown_Boxes().back().details, L"selection=C:\\Users");
    CoTaskMemFree(p);
    EXPECT_FALSE(SHGetPathFromIDListA(p, buf));

    // Colour: cancelled, then chosen.
    CHOOSECOLORA cc;
    cc.rgbResult = RGB(1, 2, 3);
    cc.Flags = CC_RGBINIT;
    sim::Cancel_Dialog(sim::Dlg::Color);
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
    sim::Answer_Color(RGB(200, 100, 0));
    EXPECT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(200, 100, 0));

    // Font: the choice comes back in the caller's record.
    LOGFONTA lf;
    lf.lfFaceName = L"MS UI Gothic";
    lf.lfHeight = -12;
    CHOOSEFONTA cf;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_NOVERTFONTS;
    cf.nSizeMin = 8;
    cf.nSizeMax = 20;
    LOGFONTA chosen;
    chosen.lfFaceName = L"Meiryo UI";
    chosen.lfHeight = -16;
    chosen.lfWeight = FW_BOLD;
    sim::Answer_Font(chosen);
    EXPECT_TRUE(ChooseFontA(&cf));
    EXPECT_EQ(lf.lfFaceName, L"Meiryo UI");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(cf.iPointSize, 120);
    EXPECT_EQ(sim::Shown_Boxes().back().details, L"font=MS UI Gothic -12; sizes=8-20");
    EXPECT_EQ(sim::Answers_Left(), 0u);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Win_Dlg, Sounds_Are_Recorded_Not_Played) {
    PlaySoundA(L"SystemHand", 0, SND_ASYNC);
    MessageBeep(MB_ICONEXCLAMATION);
    PlaySoundA(nullptr, 0, SND_PURGE);
    EXPECT_EQ(sim::Sounds(), (std::vector<std::wstring>{L"PlaySoundA SystemHand 1", L"MessageBeep 48",
                                                        L"PlaySoundA (stop) 64"}));
}

}  // namespace
