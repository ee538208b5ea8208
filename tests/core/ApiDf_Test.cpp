// The Windows wrappers: pasting into a started spreadsheet or word processor, the foreground, the
// topmost state, and the dialogs' settings and answers.
#include <string>

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Sta.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sys.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "tests/support/addin/Ui_Env.h"

namespace {

namespace sim = win32::sim;

// Both folders end in a backslash, which Install relies on when it cuts one character off for the
// split and when it adds the program's name.
const std::wstring Off15 = L"C:\\Program Files\\Microsoft Office 15\\root\\Office15\\";
const std::wstring Off14 = L"C:\\Program Files\\Microsoft Office\\Office14\\";

// Runs the wrappers against a simulated desktop, with boxes, processes and pastes recorded for the
// tests to read. Each test starts with a line of text on the clipboard and CCpSc at 1, because
// with 0 Exc_Cpy_App pastes nothing.
class ApiDf_Test : public qt::Ui_Env {
protected:
    void SetUp() override {
        qt::Ui_Env::SetUp();
        Mod_SysInf::SysInfA.CCpSc = 1;
        win32::Clipboard::SetText(L"Module1\tSub_A");
    }
    static void Install(const std::wstring& folder, const wchar_t* exe = L"EXCEL.EXE") {
        std::wstring path;
        for (const std::wstring& part : vb::Split(vb::Left(folder, vb::Len(folder) - 1), L"\\")) {
            path += part;
            if (!vb::Fso::FolderExists(path + L"\\")) vb::Fso::CreateFolder(path);
            path += L"\\";
        }
        vb::Write_Ansi(folder + exe, L"program");
    }
    // A fresh machine for the next case of a table.
    void Reset_Case() {
        TearDown();
        SetUp();
    }
    // The text of the newest box, or an empty string when none was shown, so a table row can
    // expect silence with "".
    static std::wstring Told() {
        return sim::Shown_Boxes().empty() ? std::wstring() : sim::Shown_Boxes().back().text;
    }
};

TEST_F(ApiDf_Test, The_Clipboard_Is_Pasted_Into_The_Newest_Installed_Spreadsheet_Started_For_It) {
    Install(Off14);
    Install(Off15);
    // The host's own window of the same class was there before: it is never the target.
    const win32::HWND host = win32::CreateWindowExA(0, L"XLMAIN", L"Microsoft Excel - Book1.xlsm",
                                                    win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0, 900, 700, 0,
                                                    0, 0, 0);
    // The older window is even in front when the call starts, so neither its class nor its place
    // may make it the target.
    win32::SetForegroundWindow(host);
    Mod_ApiDf::Exc_Cpy_App(L"Excel");
    ASSERT_EQ(sim::Pastes().size(), 1u) << vb::To_Utf8(Told());
    EXPECT_EQ(sim::Pastes()[0].app, L"EXCEL.EXE");
    EXPECT_EQ(sim::Pastes()[0].text, L"Module1\tSub_A");
    // After the paste one key stroke follows, which takes the user to the start of the sheet.
    EXPECT_EQ(sim::Pastes()[0].keys_after, (std::vector<std::wstring>{L"Ctrl+Home"}));
    ASSERT_FALSE(sim::Processes().empty());
    // The older program was installed first and is still there, so the choice falls on the newer
    // folder and not on the first one made.
    EXPECT_EQ(sim::Processes().back().program, Off15 + L"EXCEL.EXE");
    // The folder found is also kept in the settings. Trim takes the blanks off the stored text
    // before it is compared.
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.OffPt.Str()), Off15);
    EXPECT_TRUE(sim::Shown_Boxes().empty());
}

TEST_F(ApiDf_Test, The_Paste_Target_Tells_The_User_What_Went_Wrong_Instead_Of_Failing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const wchar_t* app;
        const wchar_t* told;  // "" when nothing is shown
    };
    const Case cases[] = {
        {"plain-text copies paste nothing", [] { Mod_SysInf::SysInfA.CCpSc = 0; }, L"Excel", L""},
        {"an unknown application", [] {}, L"Calc", L""},
        {"no program installed", [] {}, L"Word", L"  Word のパスを取得できません。\r\n  オプション設定でインストールフォルダを指定してください。"},
        {"the option folder lacks its final backslash", [] { Mod_SysInf::SysInfB.OffPt = vb::Left(Off14, vb::Len(Off14) - 1); },
         L"Word", L"  Word のパスを取得できません。\r\n  オプション設定でインストールフォルダを指定してください。"},
        {"the process cannot be opened", [] { sim::Fail_Open_Process(1); }, L"Excel", L"  Excel の状態を確認できません。"},
        {"the window never comes", [] { sim::Set_App_Start_Delay(-1); }, L"Excel",
         L"  Excel の起動を確認できませんでした。\r\n  起動後にクリップボードを手操作で貼り付けてください。"},
    };
    for (const Case& c : cases) {
        Reset_Case();
        // The name begins like the program's, so a search that accepts a longer file name would
        // wrongly find Word in the rows that expect no path.
        Install(Off14, L"WINWORD.EXE.txt");  // not the program
        c.arrange();
        // The Excel rows get a real program file, so each of them stops for its own reason and not
        // for a missing path. The Word rows must stay without one.
        if (std::wstring(c.app) == L"Excel") Install(Off14);
        sim::Clear_Shown();
        // An answer is prepared only for a row that expects a box. The test looks at the first
        // character, which is zero for "".
        if (*c.told) sim::Answer_Message_Box(win32::IDOK);
        Mod_ApiDf::Exc_Cpy_App(c.app);
        EXPECT_TRUE(sim::Pastes().empty()) << c.name;
        EXPECT_EQ(Told(), c.told) << c.name;
    }
}

TEST_F(ApiDf_Test, A_Program_That_Never_Becomes_Ready_Is_Not_Waited_For_Without_End) {
    Install(Off15);
    // A delay of -1 means that the program's window never appears.
    sim::Set_App_Start_Delay(-1);
    sim::Answer_Message_Box(win32::IDOK);
    const uint64_t t0 = vb::Clock::Ms64();
    Mod_ApiDf::Exc_Cpy_App(L"Excel");
    // The wait for the program, then 100 looks for its window 100 ms apart.
    EXPECT_EQ(vb::Clock::Ms64() - t0, Mod_ApiDf::Cpy_App_Idl_Ms + 100 * 100);
    EXPECT_TRUE(sim::Pastes().empty());
}

// Kept outside the test because a timer callback is a plain function and cannot capture the
// window.
win32::HWND Other_Front = 0;
void Tak_Frn(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    // The timer is ended first, so the front is taken once and not again at each further tick.
    win32::KillTimer(0, id);
    sim::Set_Foreground(Other_Front);
}

TEST_F(ApiDf_Test, No_Keys_Are_Sent_When_Another_Window_Took_The_Front) {
    Install(Off15);
    // Another program's window comes to the front while the add-in lets the events run.
    const win32::DWORD tid = sim::New_Thread();
    // The window is created as another thread, so it does not belong to the add-in's own.
    sim::Run_As_Thread(tid, [] {
        Other_Front = win32::CreateWindowExA(0, L"Notepad", L"メモ帳", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE,
                                             10, 10, 400, 300, 0, 0, 0, 0);
    });
    sim::Set_App_Start_Delay(300);
    // The timer is due after 10 ms, well within the program's start delay of 300, so the front
    // changes hands while Exc_Cpy_App is still waiting. It must be set before that call, which
    // returns only when it is done.
    win32::SetTimer(0, 0, 10, &Tak_Frn);
    sim::Answer_Message_Box(win32::IDOK);
    Mod_ApiDf::Exc_Cpy_App(L"Excel");
    EXPECT_TRUE(sim::Pastes().empty());
    EXPECT_EQ(Told(), L"  Excel を前面に表示できませんでした。\r\n  クリップボードを手操作で貼り付けてください。");
}

TEST_F(ApiDf_Test, Bringing_A_Window_Of_Another_Thread_Forward_Puts_The_Lock_Time_Out_Back) {
    // To set the time, Windows takes the value itself in the pointer argument. To read it, as
    // below, it takes an address.
    win32::SystemParametersInfoA(win32::SPI_SETFOREGROUNDLOCKTIMEOUT, 0, intptr_t{200000}, 0);
    const win32::DWORD tid = sim::New_Thread();
    win32::HWND other = 0, mine = Mod_Main::MMn_VBIWHd;
    sim::Run_As_Thread(tid, [&] {
        other = win32::CreateWindowExA(0, L"OpusApp", L"Word", win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0,
                                       400, 300, 0, 0, 0, 0);
    });
    // The editor's window is put in front first, so that the call has a change to make.
    sim::Set_Foreground(mine);
    Mod_ApiDf::Set_For_Grd(other, static_cast<long>(tid));
    EXPECT_EQ(win32::GetForegroundWindow(), other);
    win32::DWORD timeout = 0;
    win32::SystemParametersInfoA(win32::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    // The time must be the one set at the start, whatever the call does to it in between.
    EXPECT_EQ(timeout, 200000u);
}

TEST_F(ApiDf_Test, Window_Text_Class_And_Topmost_State) {
    const win32::HWND h = win32::CreateWindowExA(0, L"ThunderForm", L"", win32::WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                 0, 0, 0, 0);
    EXPECT_EQ(Mod_ApiDf::Get_Win_Cap(h), L"");
    EXPECT_EQ(Mod_ApiDf::Get_Win_Cls(h), L"ThunderForm");
    EXPECT_EQ(Mod_ApiDf::Get_Win_Cap(Mod_Main::MMn_VBIWHd), L"Microsoft Visual Basic");
    // Reads the style afresh on each call, so every check sees the state after the step before it.
    auto topmost = [&] { return (win32::GetWindowLongA(h, win32::GWL_EXSTYLE) & win32::WS_EX_TOPMOST) != 0; };
    // Releasing a window that is not topmost must leave it as it is.
    Mod_ApiDf::Rel_Win_Top(h);
    EXPECT_FALSE(topmost());
    Mod_ApiDf::Set_Win_Top(h);
    EXPECT_TRUE(topmost());
    Mod_ApiDf::Rel_Win_Top(h);
    EXPECT_FALSE(topmost());
}

TEST_F(ApiDf_Test, The_Dialogs_Open_With_The_Settings_Asked_For_And_Give_Back_The_Choice) {
    // File dialog: the default filter, the Windows drive's root, the mode's title.
    sim::Cancel_Dialog(sim::Dlg::Open_File);
    // The answer or cancel is prepared before each dialog, since the call does not return until
    // the dialog is closed. Empty arguments bring the defaults checked below, and a cancel gives
    // an empty path.
    EXPECT_EQ(Mod_ApiDf::Dsp_Fil_Dlg(1, nullptr, L"", L"", L"", L""), L"");
    ASSERT_EQ(sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(sim::Shown_Boxes()[0].text, L"ファイルを開く");
    EXPECT_NE(sim::Shown_Boxes()[0].details.find(L"filter=すべてのファイル(*.*)|*.*|"), std::wstring::npos);
    EXPECT_NE(sim::Shown_Boxes()[0].details.find(L"dir=C:\\;"), std::wstring::npos);
    vb::Write_Ansi(L"C:\\a.txt", L"x");
    sim::Answer_File(L"C:\\a.txt");
    EXPECT_EQ(Mod_ApiDf::Dsp_Fil_Dlg(1, nullptr, L"", L"C:\\", L"", L""), L"C:\\a.txt");

    // Font dialog: points to pixels and back.
    Mod_ApiDf::Fnt_Inf font{L"MS UI Gothic", 9, false, false, false, false};
    win32::LOGFONTA chosen;
    chosen.lfFaceName = L"Meiryo UI";
    // A negative height is the height of the characters in pixels. 16 * 72 / 96 gives the 12
    // points expected back.
    chosen.lfHeight = -16;
    chosen.lfWeight = win32::FW_BOLD;
    sim::Answer_Font(chosen);
    EXPECT_TRUE(Mod_ApiDf::Sel_Fnt_Inf(font, false, 20));
    EXPECT_NE(sim::Shown_Boxes().back().details.find(L"font=MS UI Gothic 12"), std::wstring::npos);
    EXPECT_EQ(font.Name, L"Meiryo UI");
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Bold);
    sim::Cancel_Dialog(sim::Dlg::Font);
    EXPECT_FALSE(Mod_ApiDf::Sel_Fnt_Inf(font, true, 20));
    // A cancelled dialog leaves the font as the last choice set it.
    EXPECT_EQ(font.Size, 12);

    // Colour dialog: -1 when cancelled.
    std::array<long, 16> custom{};
    sim::Cancel_Dialog(sim::Dlg::Color);
    // A colour has only its lower 24 bits in use, so -1 cannot be mistaken for one.
    EXPECT_EQ(Mod_ApiDf::Get_Color(0, 255, custom), -1);
    sim::Answer_Color(0x00C08000);
    EXPECT_EQ(Mod_ApiDf::Get_Color(0, 255, custom), 0x00C08000);
}

TEST_F(ApiDf_Test, Help_Opens_Contents_Index_Or_A_Topic_And_Closes_Only_When_Open) {
    Mod_Main::MMn_HlpFil = L"C:\\Quarn\\Zun-Help.chm";
    Mod_Main::MMn_HlpTtl = L"Quillet ヘルプ";
    vb::Fso::CreateFolder(L"C:\\Quarn");
    vb::Write_Ansi(Mod_Main::MMn_HlpFil, L"help");
    sim::Set_Help_Title(Mod_Main::MMn_HlpTtl);
    struct Case {
        long topic;
        const wchar_t* extra;
    };
    // The negative topics are special: -1 asks for the contents and -2 for the index, each with
    // data 0. A positive number is passed on as the topic's own number, with the help command 15.
    const Case cases[] = {{-1, L"command=1; data=0"}, {-2, L"command=2; data=0"}, {1000, L"command=15; data=1000"}};
    for (const Case& c : cases) {
        Mod_ApiDf::Disp_Help(c.topic);
        ASSERT_FALSE(sim::Processes().empty());
        EXPECT_EQ(sim::Processes().back().extra, c.extra) << c.topic;
        EXPECT_EQ(sim::Processes().back().command, Mod_Main::MMn_HlpFil);
    }
    // Closing help is recorded as a further entry in the same list, so the count shows whether a
    // call did anything: mode 1 adds none, the first mode 2 adds one and takes the window away,
    // and the second finds no window and adds none.
    const size_t n = sim::Processes().size();
    Mod_ApiDf::Ctl_Hlp_Prc(1);
    EXPECT_EQ(sim::Processes().size(), n) << "mode 1 does nothing";
    Mod_ApiDf::Ctl_Hlp_Prc(2);
    ASSERT_EQ(sim::Processes().size(), n + 1);
    EXPECT_EQ(win32::FindWindowA(nullptr, Mod_Main::MMn_HlpTtl.c_str()), 0);
    Mod_ApiDf::Ctl_Hlp_Prc(2);
    EXPECT_EQ(sim::Processes().size(), n + 1) << "nothing to close";
}

TEST_F(ApiDf_Test, The_Folder_Dialog_Opens_On_An_Existing_Start_Folder) {
    vb::Fso::CreateFolder(L"C:\\Work");
    sim::Answer_Folder(L"C:\\Work");
    EXPECT_EQ(Mod_ApiDf::Get_Folder(nullptr, L"フォルダ", vb::Variant(L"C:\\Work"), true), L"C:\\Work");
    EXPECT_NE(sim::Shown_Boxes().back().details.find(L"selection=C:\\Work"), std::wstring::npos);
    EXPECT_EQ(sim::Shown_Boxes().back().style, win32::BIF_RETURNONLYFSDIRS | win32::BIF_NEWDIALOGSTYLE);
    sim::Cancel_Dialog(sim::Dlg::Folder);
    // This folder was never made, so the dialog gets no start selection, where the existing one
    // above is passed on.
    EXPECT_EQ(Mod_ApiDf::Get_Folder(nullptr, L"フォルダ", vb::Variant(L"C:\\None"), false), L"");
    EXPECT_EQ(sim::Shown_Boxes().back().details.find(L"selection="), std::wstring::npos);
}

class Frm_Combo : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Combo";
    Frm_Combo() : Form(Form_Name) {}

private:
    void Design() override {
        Move(0, 0, 6000, 3000);
        auto& c = Add<forms::ComboBox>(L"FCx_Kind", 300, 300, 2400, 300);
        // Style 2 is the drop-down list without free text, so a value can come only from the
        // items.
        c.Style(2);
        // The number of items matters: the height expected in the test is worked out from three.
        for (const wchar_t* t : {L"A", L"B", L"C"}) c.AddItem(t);
        Add<forms::PictureBox>(L"FPc_Draw", 300, 900, 300, 150).BackColor(forms::RGB(255, 255, 255));
    }
};

TEST_F(ApiDf_Test, Combo_Boxes_Select_Without_A_Click_And_Size_Their_List_Within_The_Form) {
    auto& f = forms::Instance<Frm_Combo>();
    f.Show();
    auto& c = f.Ctl<forms::ComboBox>(L"FCx_Kind");
    int clicks = 0;
    // Adds 1 for a Click event and 0 for any other, so the count stays 0 if the index is set
    // silently.
    auto conn = c.Connect([&](std::wstring_view e, forms::Args&) { clicks += e == L"Click"; });
    EXPECT_EQ(Mod_ApiDf::MAp_CbLix_Set(c, 2), 2);
    EXPECT_EQ(c.ListIndex(), 2);
    EXPECT_EQ(clicks, 0);
    Mod_ApiDf::MAp_CbLst_Set(c, f);
    win32::RECT rc{};
    win32::GetWindowRect(c.hWnd(), &rc);
    const long item = static_cast<long>(win32::SendMessageA(c.hWnd(), win32::CB_GETITEMHEIGHT, 0, 0));
    // With an item height of 16, for example, this is 3 * 16 + 20 + 7 = 75 pixels.
    EXPECT_EQ(rc.bottom - rc.top, 3 * item + 20 + 7) << "the items, the box and 7 pixels";

    // Recolouring the picture's own surface.
    auto& p = f.Ctl<forms::PictureBox>(L"FPc_Draw");
    p.Cls();
    // Cls has just filled the surface with the white back colour, so a pixel well inside it must
    // now be blue.
    Mod_ApiDf::Chg_Pxl_Col(p, forms::RGB(255, 255, 255), forms::RGB(0, 0, 255));
    EXPECT_EQ(p.Surface().Get(5, 5), forms::RGB(0, 0, 255));
}

TEST_F(ApiDf_Test, The_Window_Order_Walk_Stops_At_The_Editor_And_The_Computer_Name_Comes_Whole) {
    auto make = [](const wchar_t* cls) {
        return win32::CreateWindowExA(0, cls, cls, win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0, 100, 100, 0,
                                      0, 0, 0);
    };
    const win32::HWND other = make(L"Other");
    const win32::HWND top = make(L"Top");  // newest on top: Top, Other, the editor
    // The walk passes over Other, a plain window between the start and the editor. Started at the
    // editor itself, it gives 0.
    EXPECT_EQ(Mod_ApiDf::Get_Nxt_Win(top, false), Mod_Main::MMn_VBIWHd);
    EXPECT_EQ(Mod_ApiDf::Get_Nxt_Win(other, false), Mod_Main::MMn_VBIWHd);
    EXPECT_EQ(Mod_ApiDf::Get_Nxt_Win(Mod_Main::MMn_VBIWHd, false), 0);
    // Other now plays the word processor. It ends the walk only when the second argument is true.
    // With false it is passed over as before.
    Mod_Main::MMn_WrdHWd = other;
    EXPECT_EQ(Mod_ApiDf::Get_Nxt_Win(top, true), other) << "asked to, the walk stops at the word processor";
    EXPECT_EQ(Mod_ApiDf::Get_Nxt_Win(top, false), Mod_Main::MMn_VBIWHd);
    sim::Set_Computer_Name(L"WORKPC01");
    EXPECT_EQ(Mod_ApiDf::Get_Cmp_Nam(), L"WORKPC01");
}

}  // namespace

namespace {

// The word processor started as a paste target takes rich text into its new document with its colours.
TEST_F(ApiDf_Test, A_Word_Paste_Target_Takes_The_Rich_Text_With_Its_Colours) {
    // Two things are needed here: the program file for the path search, and the simulated word
    // processor that takes the paste and can be read afterwards.
    Install(Off15, L"WINWORD.EXE");
    office::word::sim::Install();
    // Colour 1 is the red of the table and colour 0 the default. The first blank after \cf0 only
    // ends the control word, so just the second one is text.
    win32::Clipboard::SetText(L"{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 Sub_A\\cf0  calls}",
                              win32::Clipboard::vbCFRTF);
    Mod_ApiDf::Exc_Cpy_App(L"Word");
    EXPECT_TRUE(sim::Shown_Boxes().empty()) << vb::To_Utf8(Told());
    const std::vector<office::word::Application> running = office::word::sim::Running();
    // Exactly one instance must be running, since the lines below read the first.
    ASSERT_EQ(running.size(), 1u);
    office::word::Document doc = running[0].ActiveDocument();
    const office::word::Range r = doc.Range();
    EXPECT_EQ(r.Text(), L"Sub_A calls\r");
    EXPECT_EQ(r.Font_At(0).Color, 0x0000FF) << "red, as the word processor stores it (BGR)";
    // Sub_A fills 0 to 4 and the blank is at 5, so 6 is the c of calls, where the default colour
    // is in force again.
    EXPECT_EQ(r.Font_At(6).Color, office::word::wdColorAutomatic);
    // The instance is ended last, after everything has been read from its document.
    office::word::sim::End_Instance(running[0]);
}

}  // namespace
