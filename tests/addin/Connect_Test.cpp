// The add-in as the editor sees it: registered, connected at the editor's start or by the user,
// refusing where it does not fit, reporting a failure and staying connected, and leaving nothing
// behind when it is disconnected.
#include <filesystem>
#include <string>
#include <vector>

#include "addin/Addin_Start.h"
#include "analysis/Mod_Ref.h"
#include "chart/Mod_Chart.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "designer/Mod_Designer.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Form.h"
#include "platform/office/Excel.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Sys.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"

namespace {

// The user's data folder: start-up fills it with the default files, and the settings, the phrases
// and the failure report are written there.
const std::wstring Dat_Fdr = L"C:\\Users\\user\\AppData\\Roaming\\Quarn\\ZunExl";
// In these tests the workbook is a folder of this name holding its modules as text files, so
// per-project files are looked for inside it.
const std::wstring Book = L"C:\\Work\\Book1.xlsm";
const std::wstring Pgm_Fdr = L"C:\\Program";

// Several tests call TearDown and SetUp themselves to begin a case afresh, so the pair has to work
// any number of times within one test.
class Con_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        // The test program plays the add-in library installed in C:\Program with its default files:
        // the editor creates the class through the library's own factory, registered the way the
        // library registers itself.
        const std::wstring lib = Pgm_Fdr + L"\\ZunExl.so";
        // The folder must exist before the default files are copied in. They are real files next
        // to the test program, so the C++ file library writes them to the native path behind the
        // simulated one.
        vb::Fso::CreateFolder(Pgm_Fdr);
        for (const char* f : {"VQ-Sta.PMR", "VQ-KWd.txt", "VQ-LPt.txt", "標準書式.doc"})
            std::filesystem::copy_file(Bin_Path(f), vb::Native_Path(Pgm_Fdr) + "/" + f);
        vbe::sim::Register_Inproc(lib, &Addin::Get_Cls_Obj);
        ASSERT_EQ(Addin::Reg_Svr(lib), vbe::hr::S_OK);
        // Created last, when the factory and the registration are both in place, so that the
        // editor can find the add-in and create it.
        editor = vbe::VBE::Create();
    }
    // The editor and the application are released while the factory is still registered; only then
    // is it taken away and the base environment closed.
    void TearDown() override {
        editor.reset();
        app.reset();
        vbe::sim::Register_Inproc(L"", nullptr);
        Test_Env::TearDown();
    }

    // The workbook "Book1.xlsm" in C:\Work, one module, open in the spreadsheet and the editor.
    void Open_Book() {
        vb::Fso::CreateFolder(L"C:\\Work");
        vb::Fso::CreateFolder(Book);
        // Main calls Tally, so the analysis finds two procedures in the module, one of them
        // referring to the other.
        vb::Write_Ansi(Book + L"\\Module1.bas",
                       L"Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\n    Tally 1\r\nEnd Sub\r\n"
                       L"Private Sub Tally(n As Long)\r\nEnd Sub\r\n");
        // The application is made on the editor that already exists, so the workbook's project
        // appears in the editor the add-in connects to.
        app = office::Application::Create(editor);
        office::Open_Workbook_Folder(app, Book);
    }

    // Mode 1: the editor starts with the add-in registered to load; mode 0: the user connects it.
    void Start(vbe::ext_ConnectMode mode) {
        if (mode == vbe::ext_cm_Startup) {
            // Loads what is registered, as the editor does when it starts; the test never names
            // the add-in here.
            vbe::sim::Load_Registered(*editor->Addins());
        } else {
            // The list of add-ins is brought up to date first, since Entry looks the add-in up in
            // it by its ProgId.
            editor->Addins()->Update();
            Entry()->Set_Connect(true);
        }
    }
    // Looked up afresh on each call, so it stays right after a test has replaced the editor
    // through SetUp.
    std::shared_ptr<vbe::AddIn> Entry() const { return editor->Addins()->Item(std::wstring(Addin::ProgId)); }

    // Every bar with every control, as the editor's menus show them.
    std::wstring Bars() const {
        std::wstring out;
        // A std::function because the lambda calls itself for nested pop-ups. Depth sets the
        // indent, two blanks a level, so an entry of a bar has 2 and one in its sub-menu 4.
        std::function<void(const vbe::CommandBar&, int)> put = [&](const vbe::CommandBar& bar, int depth) {
            for (const auto& c : bar.Items()) {
                // Caption, tag and enabled state all go into the text, so comparing two such dumps
                // shows a changed or disabled entry as well as an added one.
                out += std::wstring(static_cast<size_t>(depth) * 2, L' ') + c->Caption() + L" tag=" + c->Tag() +
                       (c->Enabled() ? L"" : L" disabled") + L"\n";
                if (c->Type() == vbe::msoControlPopup) put(*c->CommandBar(), depth + 1);
            }
        };
        for (const auto& b : *editor->CommandBars()) {
            out += L"[" + b->Name() + L"]" + (b->Enabled() ? L"" : L" disabled") + L"\n";
            put(*b, 1);
        }
        return out;
    }

    std::vector<std::wstring> Box_Texts() const {
        std::vector<std::wstring> out;
        for (const auto& b : win32::sim::Shown_Boxes()) out.push_back(b.text);
        return out;
    }

    std::shared_ptr<vbe::VBE> editor;
    // Stays empty until Open_Book is called; a test that skips it runs the add-in without a host.
    std::shared_ptr<office::Application> app;
};

using V = std::vector<std::wstring>;

TEST_F(Con_Test, Refusals_Show_Their_Message_Unload_One_Second_Later_And_Save_Nothing) {
    struct Case {
        const char* name;
        const wchar_t* version;
        bool book;  // a workbook open in the host, so the host is found
        vbe::ext_ConnectMode mode;
        V boxes;
        unsigned icon;
    };
    // In the last row nobody asked for the add-in, so the refusal is silent: no box is expected,
    // and the icon of 0 is never compared because the loop over the boxes is empty.
    const Case cases[] = {
        {"editor version 5", L"5.00", true, vbe::ext_cm_AfterStartup,
         {L"  ＩＤＥのバージョンが対象外です。\r\n  このアドインをアンロードします。"}, win32::MB_ICONHAND},
        {"no host, loaded by the user", L"7.01", false, vbe::ext_cm_AfterStartup,
         {L"  このアドインはExcel以外のアプリケーションでは使用できません。"}, win32::MB_ICONEXCLAMATION},
        {"no host, loaded at the editor's start", L"7.01", false, vbe::ext_cm_Startup, {}, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        // The framework has already set up the first case; each later one needs a new editor,
        // since the refusal before it has unloaded the add-in and used its state.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The version and the workbook have to be in place before Start, because the checks that
        // refuse run during the connection.
        editor->Set_Version(c.version);
        if (c.book) Open_Book();
        // Exactly one answer for each expected box, so the silent row has none waiting.
        for (size_t i = 0; i < c.boxes.size(); ++i) win32::sim::Answer_Message_Box(win32::IDOK);

        Start(c.mode);
        EXPECT_EQ(Box_Texts(), c.boxes) << c.name;
        // The bits under 0xF0 of a message box style hold its icon, so the buttons and other
        // options do not disturb the comparison.
        for (const auto& b : win32::sim::Shown_Boxes()) EXPECT_EQ(b.style & 0xF0u, c.icon) << c.name;
        EXPECT_TRUE(Mod_Main::MMn_UnlFlg) << c.name;
        EXPECT_FALSE(Mod_Main::MMn_RdyFlg) << c.name;
        EXPECT_TRUE(Entry()->Connect()) << c.name << ": still connected right after the refusal";
        // Waiting 999 and then 1 millisecond pins the unload to the full second: it may come
        // neither early nor late.
        win32::sim::Wait(999);
        EXPECT_TRUE(Entry()->Connect()) << c.name << ": still connected before the second is over";
        win32::sim::Wait(1);
        EXPECT_FALSE(Entry()->Connect()) << c.name << ": unloaded one second after the refusal";
        // The timer that did the unloading has to be gone too, both from the system's count and
        // from the variable that holds its number.
        EXPECT_EQ(win32::sim::Timer_Count(), 0u) << c.name;
        EXPECT_EQ(Mod_Hook::MPs_UnlTmr, 0u) << c.name;
        EXPECT_FALSE(vb::Fso::FolderExists(Dat_Fdr)) << c.name << ": no settings or phrases";
        EXPECT_FALSE(vb::Fso::FileExists(Book + L"\\Book1.PMH")) << c.name << ": no per-project file";
        EXPECT_TRUE(editor->Messages().empty()) << c.name << ": nothing crossed the connection interface";
    }
}

TEST_F(Con_Test, A_Failed_Folder_Check_Closes_The_Splash_At_Once_And_Nothing_Is_Saved_At_The_Unload) {
    Open_Book();
    // A folder where the keyword file belongs: the default file cannot be copied there.
    vb::Fso::CreateFolder(L"C:\\Users\\user\\AppData\\Roaming\\Quarn");
    vb::Fso::CreateFolder(Dat_Fdr);
    // A folder takes the name of the file, so creating the keyword file fails although the data
    // folder itself can be written to.
    vb::Fso::CreateFolder(Dat_Fdr + L"\\VQ-KWd.txt");
    win32::sim::Answer_Message_Box(win32::IDOK);
    const uint32_t t0 = vb::Clock::Ms();
    Start(vbe::ext_cm_Startup);
    // An ordinary start holds the splash for at least 1200 milliseconds, so staying below that
    // shows the waiting was cut short.
    EXPECT_LT(vb::Clock::Ms() - t0, 1200u) << "the splash closes at once";
    EXPECT_EQ(Box_Texts(), V{L"  キーワード管理ファイルを作成できません。\r\n  このアドインをアンロードします。"});
    EXPECT_TRUE(forms::Forms().empty());
    EXPECT_FALSE(Mod_Main::MMn_RdyFlg);
    // The file's bytes are kept before the setting is changed in memory. If the unload saved
    // anything, the second reading would differ.
    const std::string settings = vb::Read_All_Bytes(Dat_Fdr + L"\\VQ-Sys.PMR");
    Mod_SysInf::SysInfA.SepCh = 1;  // changed in memory: the unload must not write it
    // Lets the one-second unload timer run out.
    win32::sim::Wait(1000);
    EXPECT_FALSE(Entry()->Connect());
    EXPECT_EQ(vb::Read_All_Bytes(Dat_Fdr + L"\\VQ-Sys.PMR"), settings);
    EXPECT_EQ(win32::sim::Timer_Count(), 0u);
}

TEST_F(Con_Test, Marker_Files_In_The_Program_Folder_Set_Their_Flags_When_Visible) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> files;
        bool hidden;  // the files carry the hidden attribute
        bool msr, dbg;
    };
    // The last two rows have the same files and differ only in the hidden attribute, so the
    // attribute alone turns both flags off.
    const Case cases[] = {
        {"none", {}, false, false, false},
        {"debug.txt only", {L"debug.txt"}, false, false, true},
        {"measure.txt only", {L"measure.txt"}, false, true, false},
        {"both", {L"measure.txt", L"debug.txt"}, false, true, true},
        {"both hidden", {L"measure.txt", L"debug.txt"}, true, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        for (const wchar_t* f : c.files) {
            vb::Write_Ansi(Pgm_Fdr + L"\\" + f, L"");  // only existence counts: empty files do
            // Set after the file is written, as the attribute needs an existing file.
            if (c.hidden) vb::Fso::SetAttributes(Pgm_Fdr + L"\\" + f, vb::Fso::Hidden);
        }
        // The marker files are in place by now; the flags are set while the add-in connects.
        Open_Book();
        Start(vbe::ext_cm_Startup);
        EXPECT_TRUE(Mod_Main::MMn_RdyFlg) << c.name;
        EXPECT_EQ(Mod_Main::MMn_MsrFlg, c.msr) << c.name;
        EXPECT_EQ(Mod_Main::MMn_DbgFlg, c.dbg) << c.name;
        EXPECT_EQ(Mod_Main::MMn_PgmFdr, Pgm_Fdr) << c.name << ": the library's folder";
    }
}

TEST_F(Con_Test, Windows_Version_And_Service_Pack_Are_Read_At_Connection) {
    struct Case {
        const char* name;
        win32::DWORD major, minor;
        const wchar_t* sp;
        Mod_Main::OS_Ver want;
    };
    const Case cases[] = {
        {"no service pack", 6, 2, L"", {L"6", L"2", L""}},
        {"service pack 1", 6, 1, L"Service Pack 1", {L"6", L"1", L"Service Pack 1"}},
        {"ten", 10, 0, L"", {L"10", L"0", L""}},
    };
    // Calls Set_OS_Ver directly, with no editor started. The numbers are expected back as text, so
    // major 6 becomes the string 6, and the build number is not compared.
    for (const Case& c : cases) {
        win32::sim::Set_Windows_Version(c.major, c.minor, 9200, c.sp);
        Mod_Main::Set_OS_Ver();
        EXPECT_EQ(Mod_Main::MMn_OSVer.Major, c.want.Major) << c.name;
        EXPECT_EQ(Mod_Main::MMn_OSVer.Minor, c.want.Minor) << c.name;
        EXPECT_EQ(Mod_Main::MMn_OSVer.SvcPck, c.want.SvcPck) << c.name;
    }
}

TEST_F(Con_Test, Start_Up_Keeps_The_Splash_At_Least_1200_Ms_And_Ends_Ready) {
    Open_Book();
    // Choices left by an earlier session of the add-in in this editor: start-up sets them anew.
    Mod_Designer::MMn_ProSel = 4;
    // Each of the five choices gets a value other than the one start-up must set: the chart level,
    // for example, goes in as 3 and must come out as 0.
    Mod_Designer::MMn_EvtViw = 0;
    Mod_Chart::MMn_CrtCmp = 0;
    Mod_Chart::MMn_CrtLvl = 3;
    Mod_Chart::MMn_CrtInf = 0;
    const uint32_t t0 = vb::Clock::Ms();
    Start(vbe::ext_cm_Startup);
    // An unsigned difference stays right even if the millisecond counter passes its end between
    // the two readings.
    const uint32_t took = vb::Clock::Ms() - t0;
    EXPECT_GE(took, 1200u) << "the splash stays at least 1.2 seconds";
    // The splash is closed by a timer and not at the exact moment, so up to 400 milliseconds
    // beyond the minimum are allowed.
    EXPECT_LE(took, 1600u) << "and closes at the first tick after that";
    EXPECT_TRUE(Entry()->Connect());
    EXPECT_TRUE(Mod_Main::MMn_RdyFlg);
    EXPECT_FALSE(Mod_Main::MMn_UnlFlg);
    EXPECT_TRUE(forms::Forms().empty()) << "the splash and the bitmap form are gone";
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << "a first start shows no notice";
    EXPECT_EQ(Mod_Main::MMn_PrdNm, L"Zun/Excel") << "the edition of the library's own name";
    EXPECT_EQ(Mod_Main::MMn_ProgId, Addin::ProgId);
    EXPECT_EQ(Mod_Main::MMn_VBIWHd, editor->MainWindow()->HWnd());
    // SetUp supplies four of these as default files to copy. VQ-Sys.PMR is not among them, so the
    // add-in must have written it itself.
    for (const wchar_t* f : {L"VQ-Sys.PMR", L"VQ-Sta.PMR", L"VQ-KWd.txt", L"VQ-LPt.txt", L"標準書式.doc"})
        EXPECT_TRUE(vb::Fso::FileExists(Dat_Fdr + L"\\" + f)) << vb::To_Utf8(f);
    EXPECT_TRUE(Mod_Main::MMn_KWdDic[0].Exists(L"Dim")) << "the keyword dictionaries are read";
    EXPECT_GT(Mod_Main::MMn_TxtLinHt, 0) << "the line metrics are measured";
    EXPECT_EQ(Mod_Designer::MMn_ProSel, 0) << "the inspector's property kind starts at the first entry";
    EXPECT_EQ(Mod_Designer::MMn_EvtViw, 1) << "and its event pane shown";
    EXPECT_EQ(Mod_Chart::MMn_CrtCmp, 1) << "the chart starts compact";
    EXPECT_EQ(Mod_Chart::MMn_CrtLvl, 0) << "at every level";
    EXPECT_EQ(Mod_Chart::MMn_CrtInf, 1) << "with its detail view";
}

TEST_F(Con_Test, Start_Up_After_A_Version_Change_Shows_The_Reset_Notice_Once) {
    Open_Book();
    Start(vbe::ext_cm_Startup);
    ASSERT_TRUE(Mod_Main::MMn_RdyFlg);
    // Disconnecting saves the settings, so the changes below have to come after it or they would
    // be overwritten.
    Entry()->Set_Connect(false);
    // The settings as an older revision of the program left them.
    Mod_SysInf::SysInfA.VerRev = Mod_Main::App_Revision + 1;
    // A setting away from its default, so that the reset can be seen.
    Mod_SysInf::SysInfA.SepCh = 1;
    // Writes the changed settings to the file; the next start reads them from there.
    Mod_SysInf::Upd_SysInf();

    win32::sim::Answer_Message_Box(win32::IDOK);
    Start(vbe::ext_cm_Startup);
    ASSERT_EQ(Box_Texts(), V{L"  プログラムのバージョンにあわせシステム情報を初期化しました。\r\n"
                             L"  （すべてのオプション項目が規定値となっています）"});
    // Masked to the icon bits, the notice is information and not one of the refusals, which carry
    // other icons.
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].style & 0xF0u, win32::MB_ICONINFORMATION);
    EXPECT_TRUE(Mod_Main::MMn_RdyFlg) << "ready after the notice";
    EXPECT_EQ(Mod_SysInf::SysInfA.SepCh, 0) << "the settings are back at their defaults";
    EXPECT_EQ(Mod_SysInf::SysInfA.VerRev, Mod_Main::App_Revision) << "and carry the program's stamp";

    Entry()->Set_Connect(false);
    // Drops the notice already seen, so the empty list after the third start speaks for that start
    // alone.
    win32::sim::Clear_Shown();
    Start(vbe::ext_cm_Startup);
    EXPECT_TRUE(Mod_Main::MMn_RdyFlg);
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << "the next start shows nothing";
}

TEST_F(Con_Test, A_Failure_In_A_Handler_Writes_The_Report_And_The_Add_In_Stays_Connected) {
    Open_Book();
    Start(vbe::ext_cm_Startup);
    ASSERT_TRUE(Mod_Main::MMn_RdyFlg);
    editor->Set_Fail_Windows(5);  // the editor cannot list its windows: closing them fails
    win32::sim::Answer_Message_Box(win32::IDOK);
    // The editor announces its closing, and the add-in's handler then tries to close the windows,
    // which cannot be listed.
    Entry()->Begin_Shutdown();

    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].caption, L"Zun/Excel システム障害");
    EXPECT_NE(win32::sim::Shown_Boxes()[0].text.find(L"要求された処理を実行することができませんでした。"), std::wstring::npos);
    // The report carries its time down to the second and is compared as a whole, so this reading
    // must fall in the same second as the failure.
    const vb::Date_T now = vb::Now();
    // The lines below Code trace the chain from the event down to the call that failed, and the
    // error code 5 at its end is the number handed to Set_Fail_Windows.
    const std::wstring expected =
        L"［プログラム障害情報］\r\n"
        L"\r\n"
        L"    発生日時：" + vb::Format_Date(now, L"YYYY年MM月DD日／") + vb::Format_Date(now, L"HH時NN分SS秒") + L"\r\n"
        L"     Product：ZunExl (1.0.0)\r\n"
        L"     Windows：   6.2 (No-SP)\r\n"
        L"       Excel：  16.0 (17328)\r\n"
        L"    Code = Connect -> AddinInstance_OnBeginShutdown\r\n"
        L"            ├─ Mod_Sub -> Chk_Des_Mod\r\n"
        L"            └─ Mod_FormS -> Set_Obj_Btn\r\n"
        L"                  └─→ ErrorCode = 5\r\n" +
        vb::String(100, L'-') + L"\r\n"
        L"\r\n";  // the file service closes every text it writes with a line end
    // The entire file is compared, so a second report or a stray line would fail the test as well.
    EXPECT_EQ(vb::Read_Ansi(Dat_Fdr + L"\\Logfile.txt"), expected);
    EXPECT_TRUE(Entry()->Connect()) << "the failure report never unloads the add-in";
    EXPECT_TRUE(Mod_Main::MMn_RdyFlg);
    // The guard, the error and the collected chain must all be cleared, or the next failure would
    // be reported with the remains of this one.
    EXPECT_FALSE(Mod_Main::MMn_ErrGrd);
    EXPECT_EQ(Mod_Main::MMn_ErrInf.Number, 0);
    EXPECT_EQ(Mod_Main::MMn_ErrCol.Count(), 0);

    // The add-in goes on working: the editor can be closed properly once it lists its windows again.
    editor->Set_Fail_Windows(0);
    // Closing works only now that the windows can be listed, and the settings file shows that the
    // disconnection went through to saving.
    Entry()->Set_Connect(false);
    EXPECT_TRUE(vb::Fso::FileExists(Dat_Fdr + L"\\VQ-Sys.PMR"));
}

TEST_F(Con_Test, Disconnection_Leaves_Nothing_Behind_And_Saves_Settings_Phrases_And_Project_File) {
    Open_Book();
    // Taken before the add-in starts, since only a dump of the untouched menus can show afterwards
    // that everything added was removed.
    const std::wstring bars_before = Bars();
    Start(vbe::ext_cm_Startup);
    ASSERT_TRUE(Mod_Main::MMn_RdyFlg);
    // A session: the project is analysed, an option and a phrase are changed.
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    // The option and the phrase are changed in memory only, so finding them in the files later
    // proves that the disconnection wrote them.
    Mod_SysInf::SysInfA.SepCh = 1;
    Mod_SysInf::StaCol.Add(L"見出し#||||#Dim x As Long");

    Entry()->Set_Connect(false);
    EXPECT_FALSE(Entry()->Connect());
    EXPECT_TRUE(editor->Messages().empty());
    EXPECT_EQ(Bars(), bars_before) << "no bar or entry of the add-in is left";
    // Besides the bars themselves, the pointers to them must be empty, so that no later call
    // reaches a bar that has been removed.
    for (const auto* bar : {&Mod_Main::MMn_CBrTol, &Mod_Main::MMn_CBrSup, &Mod_Main::MMn_CBrSel,
                            &Mod_Main::MMn_CBrHlp, &Mod_Main::MMn_CBrCod})
        EXPECT_EQ(*bar, nullptr);
    EXPECT_EQ(win32::sim::Timer_Count(), 0u) << "no timer";
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_GETMESSAGE), 0u) << "no message hook";
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_CBT), 0u);
    EXPECT_TRUE(forms::Forms().empty()) << "no form";

    for (const auto& f : {Dat_Fdr + L"\\VQ-Sys.PMR", Dat_Fdr + L"\\VQ-Sta.PMR", Book + L"\\Book1.PMH"})
        ASSERT_TRUE(vb::Fso::FileExists(f)) << vb::To_Utf8(f);
    // The three files: the settings image, the phrase list, the project's analysis beside the workbook.
    EXPECT_EQ(vb::Read_All_Bytes(Dat_Fdr + L"\\VQ-Sys.PMR").at(0x3B), '\x01') << "the changed separator";
    // The file is stored in code page 932 and has to be decoded before a heading in Japanese can
    // be searched for.
    EXPECT_NE(vb::From_Cp932(vb::Read_All_Bytes(Dat_Fdr + L"\\VQ-Sta.PMR")).find(L"見出し#||||#Dim x As Long"),
              std::wstring::npos);
    const std::wstring pmh = vb::From_Cp932(vb::Read_All_Bytes(Book + L"\\Book1.PMH"));
    // Six characters are the four of Ver7 and the line end, so the format mark must stand alone on
    // the first line.
    EXPECT_EQ(pmh.substr(0, 6), L"Ver7\r\n");
    EXPECT_NE(pmh.find(L"#MdlModule1\t"), std::wstring::npos) << "the analysis of Module1";
    // Checked after the file: the results must have been saved before they were dropped from
    // memory.
    EXPECT_EQ(Mod_Ref::MRf_MdlTbl.Count(), 0) << "the analysis results are discarded";
}

// A full data folder at the disconnection: what cannot be saved is told with its file and error
// (no failure report pointing at the user's code), the rest is saved, and nothing starts a timer again.
TEST_F(Con_Test, A_Save_That_Fails_Inside_The_Disconnection_Is_Told_And_The_Others_Are_Saved) {
    Open_Book();
    Start(vbe::ext_cm_Startup);
    ASSERT_TRUE(Mod_Main::MMn_RdyFlg);
    // The timer must be running beforehand, or finding it stopped at the end would mean nothing.
    EXPECT_NE(Mod_Hook::MPs_MHkTmr, 0u) << "the hook-switch timer runs once the add-in is ready";
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));  // the per-project file has something to save
    Mod_SysInf::StaCol.Add(L"見出し#||||#Dim x As Long");  // and so has the phrase list
    // Neither the settings nor the phrase list can be written: folders took the files' places.
    for (const auto& f : {Dat_Fdr + L"\\VQ-Sys.PMR", Dat_Fdr + L"\\VQ-Sta.PMR"}) {
        // The file has to go first, because a folder cannot take a name that is in use.
        vb::Fso::DeleteFile(f);
        vb::Fso::CreateFolder(f);
    }
    // One answer for two failed files: both have to be told in a single box.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Entry()->Set_Connect(false);

    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    const auto& box = win32::sim::Shown_Boxes()[0];
    EXPECT_EQ(box.style & 0xF0, win32::MB_ICONERROR) << "a stop box, which the host takes for a failed close";
    // Each failure is told as path, error text and number; 75 is Visual Basic's path or file
    // access error.
    EXPECT_NE(box.text.find(Dat_Fdr + L"\\VQ-Sys.PMR : " + vb::Err_Text(75) + L" (75)"), std::wstring::npos) << vb::To_Utf8(box.text);
    EXPECT_NE(box.text.find(Dat_Fdr + L"\\VQ-Sta.PMR : " + vb::Err_Text(75) + L" (75)"), std::wstring::npos) << vb::To_Utf8(box.text);
    EXPECT_FALSE(vb::Fso::FileExists(Dat_Fdr + L"\\Logfile.txt")) << "no failure report";
    EXPECT_TRUE(vb::Fso::FileExists(Book + L"\\Book1.PMH")) << "the per-project file has room in its own folder";
    EXPECT_FALSE(Entry()->Connect());
    EXPECT_EQ(Mod_Main::MMn_ErrInf.Number, 0);
    EXPECT_EQ(Mod_Main::MMn_ErrCol.Count(), 0);
    EXPECT_EQ(Mod_Hook::MPs_MHkTmr, 0u);
    EXPECT_EQ(win32::sim::Timer_Count(), 0u) << "the box restarted no hook-switch timer";
    // Gives a timer that was left behind time to fire, which the count taken at a single moment
    // could not show.
    win32::sim::Wait(2000);
    EXPECT_EQ(win32::sim::Hook_Count(win32::WH_GETMESSAGE), 0u) << "and no tick installs the hook again";
}

// A phrase folder that is not there (a network drive not mounted, a folder renamed) is no reason to
// stay away: the add-in connects with an empty phrase list, one message names the folder, the
// setting stays for when the folder is back, and the disconnection writes no phrase file anywhere.
TEST_F(Con_Test, A_Missing_Phrase_Folder_Is_Told_Once_And_The_Add_In_Connects) {
    Open_Book();
    Start(vbe::ext_cm_Startup);
    ASSERT_TRUE(Mod_Main::MMn_RdyFlg);
    Entry()->Set_Connect(false);
    // Changed after the disconnection and saved at once, so the next start meets a phrase folder
    // that was never created.
    Mod_SysInf::SysInfB.StaFL = L"C:\\定型文\\";
    Mod_SysInf::Upd_SysInf();

    win32::sim::Clear_Shown();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Start(vbe::ext_cm_Startup);
    EXPECT_TRUE(Mod_Main::MMn_RdyFlg) << "connected";
    EXPECT_TRUE(Entry()->Connect());
    EXPECT_NE(Mod_Main::MMn_CBrTol, nullptr) << "the add-in's bar is there";
    const V boxes = Box_Texts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(L"C:\\定型文\\"), std::wstring::npos) << vb::To_Utf8(boxes[0]);
    // The list is empty although the data folder still has its own phrase file: the add-in does
    // not fall back on it.
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 0);
    // Gives the disconnection a phrase to save; without one, writing nothing would prove little.
    Mod_SysInf::StaCol.Add(L"見出し#||||#Dim x As Long");
    Entry()->Set_Connect(false);
    EXPECT_FALSE(vb::Fso::FileExists(Dat_Fdr + L"\\Logfile.txt")) << "no failure report";
    EXPECT_FALSE(vb::Fso::FolderExists(L"C:\\定型文")) << "nothing made in its place";
    EXPECT_EQ(Box_Texts().size(), 1u) << "the disconnection tells nothing more";
    // The setting is read from the saved bytes into fresh structures, because the copy in memory
    // could look right even if the file had lost it.
    const std::string img = vb::Read_All_Bytes(Dat_Fdr + L"\\VQ-Sys.PMR");
    Mod_SysInf::Sys_Inf_A a;
    Mod_SysInf::Sys_Inf_B b;
    Mod_SysInf::Get_SysInf_Img(img, a, b);
    // Trim removes blanks that the stored field may carry around the path.
    EXPECT_EQ(vb::Trim(b.StaFL.Str()), L"C:\\定型文\\") << "the setting is kept";
}

TEST_F(Con_Test, The_Editor_Closing_Closes_Code_Windows_Only_In_Design_Mode) {
    struct Case {
        const char* name;
        vbe::vbext_VBAMode mode;
        long windows_left;
    };
    for (const Case& c : {Case{"design mode", vbe::vbext_vm_Design, 0}, Case{"break mode", vbe::vbext_vm_Break, 1}}) {
        // Done on every pass, the first included, so both modes start from a newly made editor.
        TearDown();
        SetUp();
        Open_Book();
        Start(vbe::ext_cm_Startup);
        ASSERT_TRUE(Mod_Main::MMn_RdyFlg) << c.name;
        editor->ActiveVBProject()->VBComponents()->Item(L"Module1")->CodeModule()->CodePane()->Show();
        auto code_windows = [&] {
            long n = 0;
            // The condition counts as 1 or 0, so n grows only for windows that are both code
            // windows and visible.
            for (const auto& w : *editor->Windows()) n += w->Type() == vbe::vbext_wt_CodeWindow && w->Visible();
            return n;
        };
        // Exactly one window before the event, so 0 or 1 afterwards says whether the handler
        // closed it.
        ASSERT_EQ(code_windows(), 1) << c.name;
        // The mode changes only after the start and the opening of the window, so it can affect
        // nothing but the closing.
        vbe::sim::Set_Mode(*editor->ActiveVBProject(), c.mode);
        Entry()->Begin_Shutdown();
        EXPECT_EQ(code_windows(), c.windows_left) << c.name;
        EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << c.name;
        EXPECT_TRUE(Entry()->Connect()) << c.name << ": the disconnection comes after";
    }
}

}  // namespace
