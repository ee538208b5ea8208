// The error trap: the first-error record, the trail, the failure report and the failure log.
#include <string>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace Mod_Main;
namespace sim = win32::sim;

class Err_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        vb::Fso::CreateFolder(L"C:\\Data");
        MMn_DatFdr = L"C:\\Data";
        MMn_PrdId = L"ZunExl";
        MMn_PrdNm = L"Zun/Excel";
        MMn_HstNm = L"Excel";
        MMn_OSVer = {L"10", L"0", L""};
    }
    static std::wstring Log() { return vb::Read_Ansi(L"C:\\Data\\Logfile.txt"); }
    static long Reports(const std::wstring& log) {
        long n = 0;
        for (size_t p = log.find(std::wstring(100, L'-')); p != std::wstring::npos;
             p = log.find(std::wstring(100, L'-'), p + 100))
            ++n;
        return n;
    }
};

// A chain of three procedures below a click handler, the innermost failing.
void Prc_C(long err) try {
    vb::Raise(err);
} catch (...) {
    Err_Pass(L"Mod_Test -> Prc_C", 3);
}
long Prc_B(long err) try {
    Prc_C(err);
    return 1;
} catch (...) {
    Err_Pass(L"Mod_Test -> Prc_B");
}
void Prc_A(long err) try {
    vb::On_Error_Resume([] { vb::Raise(5); });  // an ignored step leaves the chain alone
    Prc_B(err);
} catch (...) {
    Err_Pass(L"Mod_Test -> Prc_A", 12);
}
void FBt_Start_Click(long err) try {
    Prc_A(err);
} catch (...) {
    Err_End(L"Frm_Test -> FBt_Start_Click", 2);
}

// The click, with the user closing the warning after `wait_ms`.
void Click_Fails(long err, uint32_t wait_ms = 0) {
    sim::Answer_Message_Box(win32::IDOK, wait_ms);
    FBt_Start_Click(err);
}

// Warning boxes shown so far.
long Warnings() {
    long n = 0;
    for (const auto& b : sim::Shown_Boxes()) n += b.caption == L"Zun/Excel システム障害";
    return n;
}

// A loaded form with a running timer.
class Frm_Tick : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Tick";
    Frm_Tick() : Form(Form_Name) {}
    forms::Timer* FTm_Wait = nullptr;

private:
    void Design() override {
        FTm_Wait = &Add<forms::Timer>(L"FTm_Wait");
        FTm_Wait->Interval(200);
        FTm_Wait->Enabled(true);
    }
};

TEST_F(Err_Test, Report_Stops_Form_Timers_Forgets_Tool_Windows_And_Resets_The_Pointer) {
    Frm_Tick& f = forms::Instance<Frm_Tick>();
    forms::Load(f);
    MMn_TolCol.Add(&f, L"Frm_Tick");
    ASSERT_TRUE(f.FTm_Wait->Enabled());
    forms::Screen::MousePointer(11);
    Click_Fails(9);
    EXPECT_FALSE(f.FTm_Wait->Enabled());
    EXPECT_EQ(MMn_TolCol.Count(), 0) << "the list of open tool windows is renewed";
    EXPECT_EQ(forms::Screen::MousePointer(), 0);
    forms::Unload(f);
}

TEST_F(Err_Test, Trail_Through_Three_Procedures_Gives_The_Report) {
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
    Click_Fails(9);
    const std::wstring rule(100, L'-');
    const std::wstring expect =
        L"［プログラム障害情報］\r\n"
        L"\r\n"
        L"    発生日時：2026年01月05日／09時00分00秒\r\n"
        L"     Product：ZunExl (1.0.0)\r\n"
        L"     Windows：  10.0 (No-SP)\r\n"
        L"       Excel：       ()\r\n"
        L"    Code = Frm_Test -> FBt_Start_Click Line=(2)\r\n"
        L"            ├─ Mod_Test -> Prc_A Line=(12)\r\n"
        L"            ├─ Mod_Test -> Prc_B\r\n"
        L"            └─ Mod_Test -> Prc_C Line=(3)\r\n"
        L"                  └─→ ErrorCode = 9\r\n" +
        rule + L"\r\n"
        L"\r\n";  // the closing line end of the file
    EXPECT_EQ(Log(), expect);
    // The chain is over: record and trail are empty, the guard is down.
    EXPECT_EQ(MMn_ErrInf.Number, 0);
    EXPECT_EQ(MMn_ErrInf.Description, L"");
    EXPECT_EQ(MMn_ErrCol.Count(), 0);
    EXPECT_FALSE(MMn_ErrGrd);
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 0) << "the analysis is discarded";
    EXPECT_EQ(Warnings(), 1);

    // The next report goes on top, below the one heading; its time is when the warning was closed.
    vb::Clock::Advance(56'000);
    Click_Fails(91, 5'000);
    std::wstring log = Log();
    EXPECT_EQ(Reports(log), 2);
    EXPECT_EQ(log.find(L"［プログラム障害情報］"), 0u);
    EXPECT_EQ(log.rfind(L"［プログラム障害情報］"), 0u);
    EXPECT_LT(log.find(L"09時01分01秒"), log.find(L"09時00分00秒"));
    EXPECT_LT(log.find(L"ErrorCode = 91"), log.find(L"ErrorCode = 9\r\n"));

    // With the host application held, its version and build number show.
    MMn_HstApp = office::Application::Create(vbe::VBE::Create());
    Click_Fails(5);
    EXPECT_NE(Log().find(L"\r\n       Excel：  16.0 (17328)\r\n    Code = "), std::wstring::npos);
}

// What the higher layers saw when the failure report called their links.
struct Lnk_Seen {
    long unloads = 0;
    bool log_written = false;      // the report was in the log when the forms went
    bool analysis_kept = false;    // the analysis was not yet reset when the forms went
};
Lnk_Seen lnk_seen;

// Puts the core's upward links back as the add-in's start-up left them, whatever the test did.
struct Upr_Lnk_Guard {
    Upr_Lnk saved = MMn_UprLnk;
    ~Upr_Lnk_Guard() { MMn_UprLnk = saved; }
};

TEST_F(Err_Test, Report_Reaches_Higher_Layers_Only_Through_Their_Links) {
    Upr_Lnk_Guard guard;
    lnk_seen = {};
    MMn_UprLnk.Unl_All_Frm = [] {
        ++lnk_seen.unloads;
        lnk_seen.log_written = vb::Fso::FileExists(L"C:\\Data\\Logfile.txt");
        lnk_seen.analysis_kept = Mod_Ref::MRf_ChgMdl.Count() == 1;
    };
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
    Click_Fails(9);
    EXPECT_EQ(lnk_seen.unloads, 1);
    EXPECT_TRUE(lnk_seen.log_written) << "the forms go after the report is written";
    EXPECT_TRUE(lnk_seen.analysis_kept) << "the forms go before the analysis is reset";
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 0) << "the analysis's own link resets it";

    // Without links the report still runs to its end and leaves the higher layers alone.
    MMn_UprLnk = {};
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
    Click_Fails(9);
    EXPECT_EQ(Reports(Log()), 2);
    EXPECT_FALSE(MMn_ErrGrd);
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Count(), 1);
    EXPECT_EQ(lnk_seen.unloads, 1);
}

TEST_F(Err_Test, Ordinary_Procedures_Pass_The_First_Error_On) {
    long seen = 0;
    std::wstring desc;
    try {
        Prc_B(13);
    } catch (const vb::Vb_Error& e) {
        seen = e.Number;
        desc = e.Description;
    }
    EXPECT_EQ(seen, 13);
    EXPECT_EQ(desc, vb::Err_Text(13));
    EXPECT_EQ(MMn_ErrInf.Number, 13);
    EXPECT_EQ(MMn_ErrInf.Place, L"Mod_Test -> Prc_C");
    ASSERT_EQ(MMn_ErrCol.Count(), 2);
    EXPECT_EQ(MMn_ErrCol.Item(1), L"Mod_Test -> Prc_C Line=(3)");
    EXPECT_EQ(MMn_ErrCol.Item(2), L"Mod_Test -> Prc_B");

    // A later error in a handler higher up does not replace the recorded first one.
    try {
        try {
            Prc_B(13);
        } catch (...) {
            vb::Raise(52);
        }
    } catch (...) {
        EXPECT_THROW(Err_Pass(L"Mod_Test -> Outer"), vb::Vb_Error);
    }
    EXPECT_EQ(MMn_ErrInf.Number, 13);

    // Something that is not a runtime error still ends in a report.
    MMn_ErrInf = {};
    MMn_ErrCol.Clear();
    sim::Answer_Message_Box(win32::IDOK);
    [] {
        try {
            throw std::runtime_error("boom");
        } catch (...) {
            Err_End(L"Frm_Test -> Form_Load");
        }
    }();
    EXPECT_NE(Log().find(L"ErrorCode = 51"), std::wstring::npos);
}

TEST_F(Err_Test, Prepared_Message_Writes_No_Report) {
    sim::Answer_Message_Box(win32::IDOK);
    [] {
        try {
            [] {
                try {
                    vb::Raise(vb::vbErrUserMessage, L"ファイルがありません。");
                } catch (...) {
                    Err_Pass(L"Mod_Test -> Chk_Fil", 7);
                }
            }();
        } catch (...) {
            Err_End(L"Frm_Test -> FBt_Open_Click", 4);
        }
    }();
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\Logfile.txt"));
    EXPECT_EQ(MMn_ErrInf.Number, 0);
    // The trail is renewed, so that the next report does not draw the message's places.
    EXPECT_EQ(MMn_ErrCol.Count(), 0);
    EXPECT_EQ(Warnings(), 0);
    // The user sees the message, with the place that raised it, instead of a report: through the
    // message service, which before start-up is complete shows the system box (Windows 6 and later:
    // lines led by two blanks, trailing blanks cut).
    ASSERT_EQ(sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(sim::Shown_Boxes()[0].text, L"  ファイルがありません。\r\n  (Mod_Test -> Chk_Fil)");
    EXPECT_EQ(sim::Shown_Boxes()[0].style, win32::MB_OK | win32::MB_ICONEXCLAMATION);
    Click_Fails(9);
    EXPECT_EQ(Log().find(L"Chk_Fil"), std::wstring::npos);
}

TEST_F(Err_Test, Log_Keeps_78_Reports_Newest_First) {
    for (int i = 0; i < 80; ++i) {
        vb::Clock::Advance(1000);
        Click_Fails(1000 + i);
    }
    std::wstring log = Log();
    EXPECT_EQ(Reports(log), 78);
    EXPECT_EQ(log.rfind(L"［プログラム障害情報］"), 0u);
    EXPECT_NE(log.find(L"ErrorCode = 1079"), std::wstring::npos);
    EXPECT_NE(log.find(L"ErrorCode = 1002"), std::wstring::npos);
    EXPECT_EQ(log.find(L"ErrorCode = 1001\r\n"), std::wstring::npos);
    EXPECT_LT(log.find(L"ErrorCode = 1079"), log.find(L"ErrorCode = 1078"));
    EXPECT_LT(log.find(L"ErrorCode = 1003"), log.find(L"ErrorCode = 1002"));

    // A log that already holds more is cut back to the new report and the 77 newest older ones.
    std::wstring big = L"［プログラム障害情報］\r\n";
    for (int i = 0; i < 80; ++i) big += L"\r\n    old " + std::to_wstring(i) + L"\r\n" + std::wstring(100, L'-') + L"\r\n";
    vb::Write_Ansi(L"C:\\Data\\Logfile.txt", big);
    Click_Fails(7);
    log = Log();
    EXPECT_EQ(Reports(log), 78);
    EXPECT_NE(log.find(L"old 76\r\n"), std::wstring::npos);
    EXPECT_EQ(log.find(L"old 77\r\n"), std::wstring::npos);
}

TEST_F(Err_Test, Log_Without_Its_Heading_Loses_Its_First_Line) {
    vb::Write_Ansi(L"C:\\Data\\Logfile.txt", L"first line\r\nsecond line\r\n");
    Click_Fails(9);
    std::wstring log = Log();
    EXPECT_EQ(log.find(L"first line"), std::wstring::npos);
    EXPECT_NE(log.find(L"ErrorCode = 9\r\n" + std::wstring(100, L'-') + L"\r\nsecond line\r\n"), std::wstring::npos);
}

TEST_F(Err_Test, A_Report_Under_Way_Drops_A_Second_One) {
    MMn_ErrGrd = true;
    FBt_Start_Click(9);
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\Logfile.txt"));
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(MMn_ErrInf.Number, 9) << "the running report clears the record";
}

TEST_F(Err_Test, Trace_Switch_Adds_Descriptions_And_Trace_Lines) {
    vb::Fso::CreateFolder(L"C:\\Log");
    MMn_TrcFlg = true;
    MMn_HstNm = L"VB6";
    Click_Fails(9);
    std::wstring log = Log();
    EXPECT_NE(log.find(L"└─→ ErrorCode = 9 : " + vb::Err_Text(9) + L"\r\n"), std::wstring::npos);
    EXPECT_EQ(log.find(L"VB6"), std::wstring::npos) << "no host line for VB6";
    std::wstring trc = vb::Read_Ansi(L"C:\\Log\\Trcfile.TXT");
    EXPECT_NE(trc.find(L"260105-090000 Mod_Test -> Prc_C ErrNo=9:" + vb::Err_Text(9) + L" Line=(3)\r\n"),
              std::wstring::npos);
    EXPECT_NE(trc.find(L"Frm_Test -> FBt_Start_Click ErrNo=9:"), std::wstring::npos);
}

TEST_F(Err_Test, Warning_Tells_Command_From_Analysis_Failures) {
    const std::wstring tail =
        L"の機能を正常に実行できないことがあります。    \r\n"
        L"プロジェクトの「コンパイル」を実行し、構文エラーがないか確認してください。    \r\n"
        L"障害が再現する場合は、ヘルプの「障害サポート等について」をご参照願います。    ";
    struct Case {
        const char* name;
        long anl_sta;
        bool trace;
        long err;
        std::wstring expect;
    };
    const Case cases[] = {
        {"command", 0, false, 9,
         L"要求された処理を実行することができませんでした。     \r\n構文エラー、操作のタイミング等により、Zun/Excel" + tail},
        {"command, error 91 without trace", 0, false, 91,
         L"要求された処理を実行することができませんでした。     \r\n構文エラー、操作のタイミング等により、Zun/Excel" + tail},
        {"command, error 91 traced", 0, true, 91,
         L"★★★★★★★ タイミングエラーチェック ★★★★★★★。     \r\n構文エラー、操作のタイミング等により、Zun/Excel" +
             tail},
        {"analysis", 1, false, 9, L"プロジェクト情報解析中に障害が発生しました。    \r\n構文エラー等により、Zun/Excel" + tail},
        {"other state", 2, false, 9, L"構文エラー等により、Zun/Excel" + tail},
    };
    for (const auto& k : cases) {
        MMn_AnlSta = k.anl_sta;
        MMn_TrcFlg = k.trace;
        sim::Clear_Shown();
        Click_Fails(k.err);
        ASSERT_EQ(sim::Shown_Boxes().size(), 1u) << k.name;
        const auto& box = sim::Shown_Boxes()[0];
        EXPECT_EQ(box.text, k.expect) << k.name;
        EXPECT_EQ(box.caption, L"Zun/Excel システム障害") << k.name;
        EXPECT_EQ(box.style, win32::MB_OK | win32::MB_ICONEXCLAMATION) << k.name;
    }
    MMn_AnlSta = 0;
    MMn_TrcFlg = false;
    MMn_HstNm = L"VB6";
    sim::Clear_Shown();
    Click_Fails(9);
    ASSERT_EQ(sim::Shown_Boxes().size(), 1u);
    EXPECT_NE(sim::Shown_Boxes()[0].text.find(L"プロジェクトの「完全コンパイル」"), std::wstring::npos);
}

TEST_F(Err_Test, File_Service_Reads_Writes_And_Deletes_In_The_Data_Folder) {
    std::wstring text = L"～①\r\nline";
    EXPECT_TRUE(Srv_Fil_Ctl(2, L"f.txt", text));
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Data\\f.txt"), vb::To_Cp932(L"～①\r\nline\r\n"));
    std::wstring back = L"junk";
    EXPECT_TRUE(Srv_Fil_Ctl(1, L"f.txt", back));
    EXPECT_EQ(back, text);
    // A file edited by hand without the closing line end loses nothing.
    vb::Write_Ansi(L"C:\\Data\\g.txt", L"abc");
    EXPECT_TRUE(Srv_Fil_Ctl(1, L"g.txt", back));
    EXPECT_EQ(back, L"abc");
    EXPECT_TRUE(Srv_Fil_Ctl(3, L"f.txt", text));
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\Data\\f.txt"));
    back = L"junk";
    EXPECT_FALSE(Srv_Fil_Ctl(1, L"f.txt", back));
    EXPECT_EQ(back, L"");
    EXPECT_FALSE(Srv_Fil_Ctl(3, L"f.txt", text));
    EXPECT_TRUE(Srv_Fil_Ctl(9, L"f.txt", text));
    EXPECT_EQ(vb::Err().Number, 0) << "the service leaves no error behind";
}

}  // namespace
