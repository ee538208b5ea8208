// Start-up resources: data folders, settings version rule, default files, keyword dictionaries,
// separators and the help file path.
#include <filesystem>
#include <fstream>

#include "core/Frm_BitMap.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;
using namespace Mod_Main;

// Reads by host path in binary mode, so comparisons see the exact bytes, line ends included. A
// file that cannot be opened gives an empty string, not an error.
std::string Init_Rd_Nat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole file and adds no line end. The parent folder must already exist, since a
// failed open goes unreported here.
void Init_Wr_Nat(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class Init_Test : public qt::Test_Env {
protected:
    // The product id is set before a test calls Chk_Ctl_Fdr, because the expected data folder ends
    // in that name.
    void SetUp() override {
        qt::Test_Env::SetUp();
        MMn_PrdId = L"ZunExl";
    }
    static std::wstring App_Fdr() { return vb::Environ(L"APPDATA"); }
    // The std::filesystem calls need the host's path, while the program's own variables hold
    // Windows paths.
    static std::string Dat_Nat() { return vb::Native_Path(App_Fdr() + L"\\Quarn\\ZunExl"); }
};

const char* const Dft_Files[] = {"VQ-Sta.PMR", "VQ-KWd.txt", "VQ-LPt.txt"};

TEST_F(Init_Test, Empty_Drive_Gets_Data_Folders_Settings_And_Default_Files) {
    // An empty result means that every step passed; otherwise the text is the message of the step
    // that failed.
    EXPECT_EQ(Chk_Ctl_Fdr(), L"");
    EXPECT_EQ(MMn_PgmFdr, vb::Win_Path(Bin_Path()));
    EXPECT_EQ(MMn_DatFdr, App_Fdr() + L"\\Quarn\\ZunExl");
    ASSERT_TRUE(fs::is_directory(Dat_Nat()));
    EXPECT_EQ(fs::file_size(Dat_Nat() + "/VQ-Sys.PMR"), Mod_SysInf::SysInf_Len);
    EXPECT_FALSE(MMn_IntFlg) << "fresh settings carry the running version";
    for (const char* f : Dft_Files) {
        std::string shipped = Init_Rd_Nat(Bin_Path(f));
        // Without this check a default file missing in both places would compare equal, as two
        // empty strings.
        ASSERT_FALSE(shipped.empty()) << f << " is not beside the library";
        EXPECT_EQ(Init_Rd_Nat(Dat_Nat() + "/" + f), shipped) << f;
    }
}

// Fresh settings name the install folder of the spreadsheet and the word processor that the drive's
// program-files folders hold, the newest version first, as the paste looks for them.
TEST_F(Init_Test, Fresh_Settings_Name_The_Office_Folder_The_Drive_Holds) {
    // Reads the global record afresh at each call. NULs become blanks before the trim, so an unset
    // field compares equal to "" whether NULs or blanks fill it.
    const auto off_pt = [] {
        return vb::Trim(vb::Replace(Mod_SysInf::SysInfB.OffPt.Str(), std::wstring(1, L'\0'), L" "));
    };
    Mod_SysInf::Int_SysInf(1);
    EXPECT_EQ(off_pt(), L"") << "no office on the drive: the field stays blank";
    // The folder must end in a backslash, since the program's file name is appended to it
    // directly.
    const auto install = [](const std::wstring& folder) {
        fs::create_directories(vb::Native_Path(folder));
        vb::Write_All_Bytes(folder + L"EXCEL.EXE", "stand-in\r\n");
    };
    install(L"C:\\Program Files\\Microsoft Office\\Office14\\");
    Mod_SysInf::Int_SysInf(1);
    EXPECT_EQ(off_pt(), L"C:\\Program Files\\Microsoft Office\\Office14\\");
    // Office14 stays in place, so the result shows a choice between two installed versions and not
    // just the one folder found.
    install(L"C:\\Program Files\\Microsoft Office 15\\root\\Office15\\");
    Mod_SysInf::Int_SysInf(1);
    EXPECT_EQ(off_pt(), L"C:\\Program Files\\Microsoft Office 15\\root\\Office15\\") << "the newest version";
    // Argument 0 resets the first record, and argument 1, used above, the second, which holds
    // OffPt.
    Mod_SysInf::Int_SysInf(0);
    EXPECT_EQ(off_pt(), L"C:\\Program Files\\Microsoft Office 15\\root\\Office15\\")
        << "a reset of the first record keeps the second";
}

TEST_F(Init_Test, Existing_Default_File_Is_Never_Overwritten) {
    fs::create_directories(Dat_Nat());
    // The user's file is in place before the check runs, and its text differs from the shipped
    // one, so a copy over it would show.
    Init_Wr_Nat(Dat_Nat() + "/VQ-KWd.txt", "MyWord\r\n");
    EXPECT_EQ(Chk_Ctl_Fdr(), L"");
    EXPECT_EQ(Init_Rd_Nat(Dat_Nat() + "/VQ-KWd.txt"), "MyWord\r\n");
}

TEST_F(Init_Test, Folder_That_Cannot_Be_Created_Stops_The_Check_With_Its_Message) {
    struct Case {
        const char* Blocker;  // a file where the folder must go
        const wchar_t* Msg;
    };
    // A plain file standing at a folder's path makes its creation fail. The first case blocks the
    // outer folder; the second lets Quarn be made and blocks only the folder inside it.
    const Case cases[] = {
        {"Quarn", L"データ管理用フォルダ（組織）を作成できません。"},
        {"Quarn/ZunExl", L"データ管理用フォルダ（プログラム）を作成できません。(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Blocker);
        std::string app = vb::Native_Path(App_Fdr());
        // Clears what the case before left. The second case needs Quarn as a folder, but the first
        // one put a file there.
        fs::remove_all(app + "/Quarn");
        fs::create_directories(fs::path(app + "/" + c.Blocker).parent_path());
        Init_Wr_Nat(app + "/" + c.Blocker, "not a folder");
        EXPECT_EQ(Chk_Ctl_Fdr(), c.Msg);
        EXPECT_FALSE(fs::exists(Dat_Nat() + "/VQ-Sys.PMR")) << "nothing after the failing step runs";
    }
}

TEST_F(Init_Test, Settings_Of_Another_Version_Are_Reset_But_The_Folders_Kept) {
    struct Case {
        const char* Name;
        long Maj, Min, Rev;
        bool Reset;
    };
    // A difference in any one of the three numbers triggers the reset, whether the stored number
    // is higher, as in the revision case, or lower, as in the major case.
    const Case cases[] = {
        {"same version", App_Major, App_Minor, App_Revision, false},
        {"other revision", App_Major, App_Minor, App_Revision + 1, true},
        {"other minor", App_Major, App_Minor + 1, App_Revision, true},
        {"other major", App_Major - 1, App_Minor, App_Revision, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first check makes the folder and fills both records, so that the lines below change
        // only the version and one marker value in each record.
        ASSERT_EQ(Chk_Ctl_Fdr(), L"");
        Mod_SysInf::SysInfA.VerMaj = c.Maj, Mod_SysInf::SysInfA.VerMin = c.Min,
        Mod_SysInf::SysInfA.VerRev = c.Rev;
        Mod_SysInf::SysInfA.WinBC = 0x00ABCDEF;
        Mod_SysInf::SysInfB.StaFL = L"C:\\定型文\\";
        Mod_SysInf::Upd_SysInf();
        // Wipes the first record in memory after saving, so the marker can only come back through
        // the file that the second check reads.
        Mod_SysInf::SysInfA = Mod_SysInf::Sys_Inf_A{};

        ASSERT_EQ(Chk_Ctl_Fdr(), L"");
        EXPECT_EQ(MMn_IntFlg, c.Reset);
        // The first record falls back to its default colour, 247 + 256 * 244 + 65536 * 234 =
        // 0x00EAF4F7, with red in the low byte. The second record keeps its folder in every case.
        EXPECT_EQ(Mod_SysInf::SysInfA.WinBC, c.Reset ? 247 + 256 * 244 + 65536 * 234 : 0x00ABCDEF);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), L"C:\\定型文\\");
        Mod_SysInf::Sys_Inf_A a;
        Mod_SysInf::Sys_Inf_B b;
        // Decodes the file itself into local records, because the globals would look right even if
        // the reset had not been saved.
        Mod_SysInf::Get_SysInf_Img(Init_Rd_Nat(Dat_Nat() + "/VQ-Sys.PMR"), a, b);
        EXPECT_EQ(a.VerRev, c.Reset ? App_Revision : c.Rev) << "a reset is saved at once";
    }
}

class Main_Init_Test : public Init_Test {
protected:
    // Main_Init reads its lists from the data folder, so the folder check must come first. If it
    // fails here, the test body does not run.
    void SetUp() override {
        Init_Test::SetUp();
        ASSERT_EQ(Chk_Ctl_Fdr(), L"");
    }
};

TEST_F(Main_Init_Test, Keywords_Fill_A_Case_Blind_And_A_Case_Exact_Dictionary) {
    // Lines are trimmed, and empty ones and those starting with "/" are skipped. Of the rest, the
    // case-blind dictionary takes "dim" and the full-width spelling as repeats of "Dim" and keeps
    // the first spelling. The exact one holds all three, and drops only the final repeated "Dim".
    Init_Wr_Nat(Dat_Nat() + "/VQ-KWd.txt",
           vb::To_Cp932(L"  Dim  \r\n/ comment\r\ndim\r\n\r\n/Dim\r\nＤｉｍ\r\nEnd If\r\nDim"));
    Main_Init();
    EXPECT_EQ(MMn_KWdDic[0].Keys(), (std::vector<std::wstring>{L"Dim", L"End If"}));
    EXPECT_EQ(MMn_KWdDic[1].Keys(), (std::vector<std::wstring>{L"Dim", L"dim", L"Ｄｉｍ", L"End If"}));
    EXPECT_EQ(MMn_KWdDic[1].Item(L"dim"), L"+");
    EXPECT_FALSE(MMn_KWdDic[1].Exists(L"/Dim"));
}

// The keyword list is bounded: a list longer than the bound is read up to it, with one message.
TEST_F(Main_Init_Test, A_Keyword_List_Past_Its_Bound_Is_Read_Up_To_It_With_One_Message) {
    // Exactly the bound gives no message, one line more gives one, and three times the bound still
    // gives just one.
    for (const long lines : {KWd_Max_Lin, KWd_Max_Lin + 1, 3 * KWd_Max_Lin}) {
        SCOPED_TRACE(lines);
        std::string text;
        // Every keyword is different, so the dictionary's count equals the number of lines
        // accepted.
        for (long i = 1; i <= lines; ++i) text += "K" + std::to_string(i) + "\r\n";
        Init_Wr_Nat(Dat_Nat() + "/VQ-KWd.txt", text);
        win32::sim::Clear_Shown();
        const bool over = lines > KWd_Max_Lin;
        // An answer is queued only when a box is expected.
        if (over) win32::sim::Answer_Message_Box(win32::IDOK);
        Main_Init();
        EXPECT_EQ(MMn_KWdDic[0].Count(), KWd_Max_Lin);
        EXPECT_TRUE(MMn_KWdDic[0].Exists(L"K" + std::to_wstring(KWd_Max_Lin)));
        EXPECT_FALSE(MMn_KWdDic[0].Exists(L"K" + std::to_wstring(KWd_Max_Lin + 1)));
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), over ? 1u : 0u);
        if (over) {
            EXPECT_NE(boxes[0].text.find(L"VQ-KWd.txt"), std::wstring::npos);
        }
    }
}

TEST_F(Main_Init_Test, Sets_Separators_Cursors_And_An_Empty_Tool_Window_Collection) {
    forms::Form stale(L"Frm_Stale");
    MMn_TolCol.Add(&stale, L"Frm_Stale");
    Main_Init();
    EXPECT_EQ(MMn_TolCol.Count(), 0) << "the tool-window collection starts empty";
    EXPECT_EQ(MMn_SepChr, L"\t");
    EXPECT_EQ(MMn_SepSub, L" ");
    // The separator setting is read at each Main_Init: the fresh settings give a tab, and 1 gives
    // a comma.
    Mod_SysInf::SysInfA.SepCh = 1;
    Main_Init();
    EXPECT_EQ(MMn_SepChr, L",");
    EXPECT_EQ(MMn_CurWait, win32::LoadCursorA(0, 32514));
    EXPECT_EQ(MMn_CurRst, win32::LoadCursorA(0, 32653));
}

TEST_F(Main_Init_Test, Help_File_Is_Beside_The_Library_Else_In_The_Sibling_Build_Folder) {
    // Set after the fixture's folder check, which itself writes MMn_PgmFdr and would undo it.
    MMn_PgmFdr = L"C:\\Tools\\Quillet";
    fs::create_directories(Drive() + "/Tools/Quillet");
    Main_Init();
    // The fallback path is given although this test puts no help file there. The title takes its
    // name from the last part of the program folder.
    EXPECT_EQ(MMn_HlpFil, L"C:\\Tools\\Build\\Zun-Help.chm");
    EXPECT_EQ(MMn_HlpTtl, L"Quillet ヘルプ");
    Init_Wr_Nat(Drive() + "/Tools/Quillet/Zun-Help.chm", "help");
    Main_Init();
    EXPECT_EQ(MMn_HlpFil, L"C:\\Tools\\Quillet\\Zun-Help.chm");
}

}  // namespace

namespace {

// Font 2 is the code font, corrected by T lines, and font 1 the tree font, corrected by C lines.
// They are set after the folder check, which loads the settings and would replace them.
class Drw_Cor_Test : public Init_Test {
protected:
    void SetUp() override {
        Init_Test::SetUp();
        ASSERT_EQ(Chk_Ctl_Fdr(), L"");
        Mod_SysInf::SysInfA.FntNm2 = L"ＭＳ ゴシック";
        Mod_SysInf::SysInfA.FntSz2 = 10;
        Mod_SysInf::SysInfA.FntNm1 = L"MIGU 1C";
        Mod_SysInf::SysInfA.FntSz1 = 10.5f;
    }
    void Put_LPt(const std::wstring& txt) { Init_Wr_Nat(Dat_Nat() + "/VQ-LPt.txt", vb::To_Cp932(txt)); }
};

TEST_F(Drw_Cor_Test, Lines_Matching_The_Current_Fonts_Set_The_Corrections) {
    struct Case {
        const char* Name;
        const wchar_t* Txt;
        long T, C;
    };
    // A line is font name, size, T or C, then the correction. "migu 1c10.5C:2" fits the tree font
    // "MIGU 1C" at 10.5 and gives C = 2, so digits within the name must not be taken for the size.
    // A damaged line is passed over and an earlier match stands: 4 followed by 2200 leaves 4.
    const Case cases[] = {
        {"code font in other case", L"ｍｓ ゴシック10t 3\r\n", 3, 0},
        {"tree font with a decimal size", L"migu 1c10.5C:2\r\n", 0, 2},
        {"half to even down", L"ＭＳ ゴシック10T 2.5\r\n", 2, 0},
        {"half to even up", L"ＭＳ ゴシック10T 3.5\r\n", 4, 0},
        {"other tree font ignored", L"MIGU 1M10.5C 5\r\n", 0, 0},
        {"other size ignored", L"ＭＳ ゴシック9T 5\r\n", 0, 0},
        {"last line wins", L"ＭＳ ゴシック10T 1\r\nＭＳ ゴシック10T -2\r\n", -2, 0},
        {"no number gives 0", L"ＭＳ ゴシック10T x7\r\n", 0, 0},
        {"comment lines", L"/ ＭＳ ゴシック10T 9\r\n", 0, 0},
        {"largest correction", L"ＭＳ ゴシック10T -999\r\nmigu 1c10.5C 999\r\n", -999, 999},
        {"correction out of range is a damaged line", L"ＭＳ ゴシック10T 4\r\nＭＳ ゴシック10T 2200\r\n", 4, 0},
        {"huge correction is a damaged line", L"ＭＳ ゴシック10T 1e30\r\nmigu 1c10.5C -1e300\r\n", 0, 0},
        {"number beyond a Double is a damaged line", L"ＭＳ ゴシック10T 5\r\nＭＳ ゴシック10T -1e3030\r\n", 5, 0},
    };
    for (const Case& c : cases) {
        Put_LPt(c.Txt);
        // The file is read again at each call, so a rewritten file counts at once without another
        // Main_Init.
        Drw_Cor cor = Get_Drw_Cor();
        EXPECT_EQ(cor.T, c.T) << c.Name;
        EXPECT_EQ(cor.C, c.C) << c.Name;
    }
    fs::remove(Dat_Nat() + "/VQ-LPt.txt");
    EXPECT_EQ(Get_Drw_Cor().T, 0) << "a missing file gives no correction";
}

}  // namespace

namespace {

// The hidden resource form, loaded (styled by the form kit) and never shown, carries the probes.
class Probe_Test : public Init_Test {
protected:
    void SetUp() override {
        Init_Test::SetUp();
        forms::Load(forms::Instance<Frm_BitMap>());
    }
    // A freshly loaded resource form: each loading may be measured once.
    static Frm_BitMap& Reloaded() {
        Frm_BitMap& f = forms::Instance<Frm_BitMap>();
        forms::Unload(f);
        forms::Load(f);
        return f;
    }
};

TEST_F(Probe_Test, UI_Font_Is_Meiryo_UI_When_Installed) {
    Set_Sys_Fnt(forms::Instance<Frm_BitMap>());
    EXPECT_EQ(MMn_UIFntNm, L"Meiryo UI");
    // At 96 pixels per inch, 12 pixels are 12 * 72 / 96 = 9 points.
    EXPECT_EQ(MMn_UIFntSz, 9) << "a menu font of -12 pixels";
    EXPECT_EQ(MMn_UIFntSzF, 10);
    EXPECT_EQ(MMn_UIChrSet, 128);

    win32::sim::Remove_Font(L"Meiryo UI");
    Set_Sys_Fnt(forms::Instance<Frm_BitMap>());
    EXPECT_EQ(MMn_UIFntNm, L"MS UI Gothic") << "a font that is not installed reads back as another";
}

TEST_F(Probe_Test, Line_Metrics_Follow_The_Fonts_And_Their_Corrections) {
    struct Case {
        const char* Name;
        float CodSz, TreSz;
        const wchar_t* LPt;
        // LinHt and RowHt are in twips, TreHt in pixels.
        short LinHt, RowHt, TreHt;
    };
    // The label of a font is (size in points * 96 / 72 * 1.25) pixels high, rounded, 15 twips each.
    const Case cases[] = {
        {"small code font: rows keep 25 pixels", 7, 10, L"", 180, 375, 17},
        {"code correction in pixels", 10, 10, L"ＭＳ ゴシック10T 3\r\n", 300, 375, 17},
        {"large code font sets the row", 16, 10, L"", 405, 405, 17},
        {"tree correction", 10, 10.5f, L"ＭＳ Ｐゴシック10.5C -2\r\n", 255, 375, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Comes before the font sizes are set, since it loads the settings from the file.
        ASSERT_EQ(Chk_Ctl_Fdr(), L"");
        Mod_SysInf::SysInfA.FntSz2 = c.CodSz;
        Mod_SysInf::SysInfA.FntSz1 = c.TreSz;
        Init_Wr_Nat(Dat_Nat() + "/VQ-LPt.txt", vb::To_Cp932(c.LPt));
        // A measurement leaves its label on the form, so each case starts from a form unloaded and
        // loaded again.
        Frm_BitMap& frm = Reloaded();
        EXPECT_FALSE(frm.Visible());
        Set_Drw_Inf(frm);
        EXPECT_EQ(MMn_TxtLinHt, c.LinHt);
        EXPECT_EQ(MMn_TxtRowHt, c.RowHt);
        EXPECT_EQ(MMn_TreLinHt, c.TreHt);
        EXPECT_NE(frm.Find_Control(L"TextHeight"), nullptr) << "the measuring label stays on the form";
    }
}

// The largest values the settings and the metric file let through still measure without an error.
TEST_F(Probe_Test, Largest_Fonts_And_Corrections_Still_Measure) {
    ASSERT_EQ(Chk_Ctl_Fdr(), L"");
    Mod_SysInf::SysInfA.FntSz2 = 409;
    Mod_SysInf::SysInfA.FntSz1 = 409;
    // By the formula above, size 409 gives 682 pixels; with 999 added that is 1681 pixels or 25215
    // twips, still below the 32767 limit of a 16-bit integer.
    Init_Wr_Nat(Dat_Nat() + "/VQ-LPt.txt", vb::To_Cp932(L"ＭＳ ゴシック409T 999\r\nＭＳ Ｐゴシック409C 999\r\n"));
    forms::Form frm(L"Frm_Measure");
    EXPECT_EQ(qt::Err_Of([&] { Set_Drw_Inf(frm); }), 0);
    // A height above the correction alone shows that font and correction were both counted, and
    // that the result did not wrap to a negative number.
    EXPECT_GT(MMn_TxtLinHt, 999 * 15);
    EXPECT_GT(MMn_TreLinHt, 999);
}

}  // namespace
