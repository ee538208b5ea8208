// The settings image, its defaults, loading, saving and resetting; the phrase list; folder helpers.
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "tests/core/SysInf_Fields.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

std::string Rd_Nat(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Wr_Nat(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// First byte where two images differ inside [from, to), or -1.
long Fst_Dif(const std::string& a, const std::string& b, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

// The image of the defaults, built from the field table.
std::string Dft_Img_A() {
    std::string img(Mod_SysInf::SysInf_Len, '\0');
    for (const sysinf_test::Fld& f : sysinf_test::Fld_Tbl)
        if (!f.InB) sysinf_test::Enc_Dft(f, img, 0);
    return img;
}

class SysInf_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        fs::create_directories(Drive() + "/Data");
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        Mod_SysInf::MSI_SysFP = L"C:\\Data\\VQ-Sys.PMR";
    }
    std::string Sys_Nat() const { return Drive() + "/Data/VQ-Sys.PMR"; }
};

TEST_F(SysInf_Test, Every_Field_Lies_At_Its_Offset_With_Its_Encoding) {
    const std::string zero(Mod_SysInf::SysInf_Len, '\0');
    uint32_t seed = 5;
    for (const sysinf_test::Fld& f : sysinf_test::Fld_Tbl) {
        seed += 97;
        Mod_SysInf::Sys_Inf_A a;
        Mod_SysInf::Sys_Inf_B b;
        f.Put(a, b, seed);
        std::string img = Mod_SysInf::Put_SysInf_Img(a, b);
        std::string exp = zero;
        std::size_t base = f.InB ? Mod_SysInf::SysInfB_Ofs : 0;
        sysinf_test::Enc_Seed(f, exp, base, seed);
        ASSERT_EQ(img.size(), Mod_SysInf::SysInf_Len);
        long dif = Fst_Dif(img, exp, 0, Mod_SysInf::SysInf_Len);
        EXPECT_EQ(dif, -1) << f.Name << ": expected at record offset 0x" << std::hex << f.Ofs
                           << ", image differs at 0x" << dif;
        Mod_SysInf::Sys_Inf_A a2;
        Mod_SysInf::Sys_Inf_B b2;
        Mod_SysInf::Get_SysInf_Img(img, a2, b2);
        EXPECT_EQ(Fst_Dif(Mod_SysInf::Put_SysInf_Img(a2, b2), img, 0, Mod_SysInf::SysInf_Len), -1)
            << f.Name << " does not read back";
    }
}

TEST_F(SysInf_Test, Defaults_Match_The_Field_Table_And_Leave_Gaps_Zero) {
    Mod_SysInf::Int_SysInf(0);
    std::string img = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::Sys_Inf_B{});
    std::string exp = Dft_Img_A();
    for (const sysinf_test::Fld& f : sysinf_test::Fld_Tbl) {
        if (f.InB) continue;
        long dif = Fst_Dif(img, exp, f.Ofs, f.Ofs + f.Size());
        EXPECT_EQ(dif, -1) << f.Name << " default differs at 0x" << std::hex << dif;
    }
    EXPECT_EQ(Fst_Dif(img, exp, 0, Mod_SysInf::SysInf_Len), -1) << "reserved bytes are not zero";
    // Texts read back trimmed as the readers use them; an unwritten text reads as blanks.
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.FntNm2.Str()), L"ＭＳ ゴシック");
    EXPECT_EQ(Mod_SysInf::SysInfA.SysNm.Str(), std::wstring(48, L' '));
}

TEST_F(SysInf_Test, Default_Fonts_Follow_The_Installed_Fonts) {
    struct Case {
        const char* Name;
        std::vector<const char*> Files;
        const wchar_t *Lst, *Cod;
        float LstSz;
    };
    const Case cases[] = {
        {"neither", {"msgothic.ttc"}, L"ＭＳ Ｐゴシック", L"ＭＳ ゴシック", 10},
        {"font C", {"MIGU-1C-REGULAR.TTF"}, L"MIGU 1C", L"ＭＳ ゴシック", 9},
        {"font M", {"migu-1m-bold.ttf"}, L"MIGU 1M", L"MIGU 1M", 10},
        {"both", {"migu-1c-regular.ttf", "migu-1m-regular.ttf"}, L"MIGU 1C", L"MIGU 1M", 9},
        {"not a font file", {"migu-1c-regular.txt"}, L"ＭＳ Ｐゴシック", L"ＭＳ ゴシック", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Drive() + "/Windows/Fonts");
        fs::create_directories(Drive() + "/Windows/Fonts");
        for (const char* f : c.Files) Wr_Nat(Drive() + "/Windows/Fonts/" + f, "font");
        Mod_SysInf::Int_SysInf(0);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.FntNm0.Str()), c.Lst);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.FntNm1.Str()), c.Lst);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.FntNm2.Str()), c.Cod);
        EXPECT_EQ(Mod_SysInf::SysInfA.FntSz0, c.LstSz);
        EXPECT_EQ(Mod_SysInf::SysInfA.FntSz1, c.LstSz);
        EXPECT_EQ(Mod_SysInf::SysInfA.FntSz2, 10);
    }
}

TEST_F(SysInf_Test, Wheel_Scroll_Is_Off_By_Default_Only_Under_A_Host_Of_Version_14_Or_Later) {
    Mod_SysInf::Int_SysInf(0);
    EXPECT_EQ(Mod_SysInf::SysInfA.WScrl, 1) << "host not known yet";
    Mod_Main::MMn_HstApp = office::Application::Create(vbe::VBE::Create());  // version "16.0"
    Mod_SysInf::Int_SysInf(0);
    EXPECT_EQ(Mod_SysInf::SysInfA.WScrl, 0) << "host 16.0";
}

TEST_F(SysInf_Test, Reset_Refreshes_The_Screen_Scale) {
    win32::sim::Set_Dpi(120);
    Mod_SysInf::Int_SysInf(0);
    EXPECT_EQ(Mod_Main::MMn_TPPX, 12);
    EXPECT_EQ(Mod_Main::MMn_TPPY, 12);
}

TEST_F(SysInf_Test, Reset_With_Mode_One_Clears_SysInfB_And_Saves) {
    Mod_SysInf::SysInfB.OffPt = L"C:\\Office\\";
    Mod_SysInf::SysInfB.Rsv[3] = 9;
    Mod_SysInf::Int_SysInf(1);
    EXPECT_EQ(Mod_SysInf::SysInfB.StaFL.Str(), std::wstring(256, L' '));
    EXPECT_EQ(Mod_SysInf::SysInfB.OffPt.Unit(0), 0) << "the Office folder is zero characters after a reset";
    std::string file = Rd_Nat(Sys_Nat());
    ASSERT_EQ(file.size(), Mod_SysInf::SysInf_Len);
    EXPECT_EQ(Fst_Dif(file, Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB), 0,
                      Mod_SysInf::SysInf_Len),
              -1);
    EXPECT_EQ(file[Mod_SysInf::SysInfB_Ofs + 3], 0);
}

// A file that is there but cannot be used is kept beside, dated, before the defaults replace it, and
// the user is told once; a missing file just gives the defaults.
TEST_F(SysInf_Test, Unusable_File_Is_Kept_Beside_And_Replaced_By_The_Defaults) {
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Make;
        bool Rewritten;  // a fresh file of 7168 bytes replaces it
        std::string Kept;  // the bytes of the ".bak" copy; "-" for none
    };
    std::string odd = Dft_Img_A();
    odd[0x30] = 0x11;  // a non-default colour, so that a kept file would show
    const Case cases[] = {
        {"missing", [](const std::string&) {}, true, "-"},
        {"7167 bytes", [&](const std::string& p) { Wr_Nat(p, odd.substr(0, 7167)); }, true, odd.substr(0, 7167)},
        {"7169 bytes", [&](const std::string& p) { Wr_Nat(p, odd + '\0'); }, true, odd + '\0'},
        {"empty", [&](const std::string& p) { Wr_Nat(p, ""); }, true, ""},
        {"unreadable", [](const std::string& p) { fs::create_directory(p); }, false, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Drive() + "/Data");
        fs::create_directories(Drive() + "/Data");
        c.Make(Sys_Nat());
        Mod_SysInf::SysInfA = Mod_SysInf::Sys_Inf_A{};
        win32::sim::Clear_Shown();
        if (c.Kept != "-") win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Lod_SysInf();
        std::string img = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
        EXPECT_EQ(Fst_Dif(img, Dft_Img_A(), 0, Mod_SysInf::SysInfA_Len), -1);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), L"C:\\Data\\");
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.TplFL.Str()), L"C:\\Data\\標準書式.doc");
        EXPECT_EQ(Mod_SysInf::SysInfB.OffPt.Unit(0), 0);
        if (c.Rewritten) {
            std::string file = Rd_Nat(Sys_Nat());
            ASSERT_EQ(file.size(), Mod_SysInf::SysInf_Len);
            EXPECT_EQ(Fst_Dif(file, Dft_Img_A(), 0, Mod_SysInf::SysInfA_Len), -1);
        }
        std::vector<std::string> baks;
        for (const auto& e : fs::directory_iterator(Drive() + "/Data"))
            if (e.path().extension() == ".bak") baks.push_back(e.path().filename().string());
        if (c.Kept == "-") {
            EXPECT_TRUE(baks.empty());
            EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
            continue;
        }
        ASSERT_EQ(baks.size(), 1u);
        EXPECT_EQ(baks[0].size(), std::string("VQ-Sys.PMR.YYMMDDHHMMSS.bak").size()) << baks[0];
        EXPECT_EQ(Rd_Nat(Drive() + "/Data/" + baks[0]), c.Kept);
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
        EXPECT_NE(win32::sim::Shown_Boxes()[0].text.find(vb::From_Utf8(baks[0])), std::wstring::npos)
            << vb::To_Utf8(win32::sim::Shown_Boxes()[0].text);
        // Told once: the next start finds the defaults and says nothing.
        win32::sim::Clear_Shown();
        Mod_SysInf::Lod_SysInf();
        EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
    }
}

TEST_F(SysInf_Test, Save_And_Load_Keep_Every_Byte_And_Japanese_Text) {
    Mod_SysInf::Int_SysInf(0);
    Mod_SysInf::SysInfA.ModCC = L"概要：|目的：";
    Mod_SysInf::SysInfA.SysNm = L"販売管理ｼｽﾃﾑ　第２版";
    Mod_SysInf::SysInfA.TraSt = L"Debug.Print \"通過：\" & Now";
    Mod_SysInf::SysInfB.StaFL = L"C:\\定型文\\";
    Mod_SysInf::SysInfB.TplFL = L"C:\\書式\\標準書式.doc";
    Mod_SysInf::SysInfB.OffPt = L"C:\\Program Files\\Office\\";
    // Reserved gaps of SysInfA (bytes of no field) and the reserved part of SysInfB carry data.
    std::set<std::size_t> used;
    for (const sysinf_test::Fld& f : sysinf_test::Fld_Tbl)
        if (!f.InB)
            for (std::size_t i = 0; i < f.Size(); ++i) used.insert(f.Ofs + i);
    for (std::size_t i = 0; i < Mod_SysInf::SysInfA_Len; ++i)
        if (!used.count(i)) Mod_SysInf::SysInfA.Rsv[i] = static_cast<Mod_SysInf::Byte>(i * 7 + 1);
    for (std::size_t i = 0; i < 0x510; ++i)
        Mod_SysInf::SysInfB.Rsv[i] = static_cast<Mod_SysInf::Byte>(i * 3 + 2);
    const std::string saved = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    Mod_SysInf::Upd_SysInf();
    ASSERT_EQ(Fst_Dif(Rd_Nat(Sys_Nat()) + std::string(Mod_SysInf::SysInf_Len, '\0'), saved, 0,
                      Mod_SysInf::SysInf_Len),
              -1);

    Mod_SysInf::SysInfA = Mod_SysInf::Sys_Inf_A{};
    Mod_SysInf::SysInfB = Mod_SysInf::Sys_Inf_B{};
    Mod_SysInf::Lod_SysInf();
    EXPECT_EQ(Fst_Dif(Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB), saved, 0,
                      Mod_SysInf::SysInf_Len),
              -1);
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.ModCC.Str()), L"概要：|目的：");
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.SysNm.Str()), L"販売管理ｼｽﾃﾑ　第２版");
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfA.TraSt.Str()), L"Debug.Print \"通過：\" & Now");
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), L"C:\\定型文\\");
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.OffPt.Str()), L"C:\\Program Files\\Office\\");
}

// A value out of its range goes back to its default, and the start says so, naming the setting; a
// value in range is kept without a word.
TEST_F(SysInf_Test, Implausible_Values_Go_Back_To_Their_Defaults_On_Load) {
    struct Case {
        const char* Name;
        std::function<void(Mod_SysInf::Sys_Inf_A&)> Set;
        std::function<bool(const Mod_SysInf::Sys_Inf_A&)> Ok;
        const wchar_t* Told;  // the setting the message names; null: kept, no message
    };
    const Case cases[] = {
        {"negative focus-timer step", [](auto& a) { a.FTime = -1; }, [](auto& a) { return a.FTime == 3; }, L"タイマーの間隔"},
        {"overflowing focus-timer step", [](auto& a) { a.FTime = 0x7FFFFFFF; },
         [](auto& a) { return a.FTime == 3; }, L"タイマーの間隔"},
        {"zero focus-timer step is kept", [](auto& a) { a.FTime = 0; }, [](auto& a) { return a.FTime == 0; }, nullptr},
        {"zero guide delay", [](auto& a) { a.DTime = 0; }, [](auto& a) { return a.DTime == 600; }, L"タイマーの間隔"},
        {"31 search views", [](auto& a) { a.ViwCn0 = 31; }, [](auto& a) { return a.ViwCn0 == 10; }, L"表示ビュー数"},
        {"30 outline views kept", [](auto& a) { a.ViwCn1 = 30; }, [](auto& a) { return a.ViwCn1 == 30; }, nullptr},
        {"zero indent", [](auto& a) { a.IdtCn = 0; }, [](auto& a) { return a.IdtCn == 4; }, L"インデント間隔"},
        {"user report kind 70 kept", [](auto& a) { a.RepKb = 70; }, [](auto& a) { return a.RepKb == 70; }, nullptr},
        {"chart mode 4", [](auto& a) { a.ChtMod = 4; }, [](auto& a) { return a.ChtMod == 1; }, L"表示方法の選択"},
        {"splitter at 95 percent", [](auto& a) { a.ChtSpl = 95; }, [](auto& a) { return a.ChtSpl == 70; }, L"ウィンドウの分割位置"},
        {"splitter not a number", [](auto& a) { a.LstSpl = NAN; }, [](auto& a) { return a.LstSpl == 30; }, L"ウィンドウの分割位置"},
        {"splitter at 90 kept", [](auto& a) { a.ValSpl = 90; }, [](auto& a) { return a.ValSpl == 90; }, nullptr},
        {"code font of 1400 points", [](auto& a) { a.FntSz2 = 1400; }, [](auto& a) { return a.FntSz2 == 10; }, L"フォントサイズ"},
        {"tree font of no size", [](auto& a) { a.FntSz1 = 0; }, [](auto& a) { return a.FntSz1 == 10; }, L"フォントサイズ"},
        {"list font infinitely large", [](auto& a) { a.FntSz0 = INFINITY; }, [](auto& a) { return a.FntSz0 == 10; },
         L"フォントサイズ"},
        {"code font of 409 points kept", [](auto& a) { a.FntSz2 = 409; }, [](auto& a) { return a.FntSz2 == 409; }, nullptr},
        {"window top not a number", [](auto& a) { a.ChtTop = NAN; }, [](auto& a) { return a.ChtTop == 0; },
         L"ウィンドウの位置と大きさ"},
        {"column width of 1e30 twips", [](auto& a) { a.LstCW1[2] = 1e30f; },
         [](auto& a) { return a.LstCW1[2] == 570; }, L"ウィンドウの位置と大きさ"},
        {"negative window position kept", [](auto& a) { a.SrcLft = -2000; }, [](auto& a) { return a.SrcLft == -2000; },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Mod_SysInf::Int_SysInf(0);
        c.Set(Mod_SysInf::SysInfA);
        Mod_SysInf::Upd_SysInf();
        Mod_SysInf::SysInfA = Mod_SysInf::Sys_Inf_A{};
        win32::sim::Clear_Shown();
        if (c.Told) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Lod_SysInf();
        EXPECT_TRUE(c.Ok(Mod_SysInf::SysInfA));
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), c.Told ? 1u : 0u);
        if (c.Told) {
            EXPECT_NE(boxes[0].text.find(L"オプション項目：" + std::wstring(c.Told)), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        }
    }
}

// A path read from the settings is checked before it is used: one that cannot name a file (a damaged
// byte in the file, a relative path) goes back to its default with one message naming the setting, its
// value whole (a run of blanks counted, so that what stands behind it stays in view) and what is wrong
// with it; a usable one, local or on a network share, is kept without a word.
TEST_F(SysInf_Test, An_Unusable_Path_In_The_Settings_Goes_Back_To_Its_Default_With_One_Message) {
    const struct {
        const char* name;
        std::wstring sta, tpl;
        std::wstring want_sta, want_tpl;
        const wchar_t* named;  // the setting the message names; null: no message
        std::wstring told;     // the value and the reason as the message gives them
        std::wstring off = L"";  // the install folder; one named in the message goes back to none
    } cases[] = {
        {"a stray character behind the blanks of the phrase folder", std::wstring(224, L' ') + L"℠", L"C:\\書式\\a.doc",
         L"C:\\Data\\", L"C:\\書式\\a.doc", L"定型文管理フォルダ", L"：℠\n　（ドライブ名かネットワークの共有名で始まっていません）"},
        // One damaged byte of a saved phrase folder: 224 blanks and "℠" behind its "\", which would
        // name the phrase file "<224 blanks>℠VQ-Sta.PMR".
        {"blanks and a character the code page lacks behind the phrase folder", L"C:\\Data\\" + std::wstring(224, L' ') + L"℠",
         L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"定型文管理フォルダ",
         L"：C:\\Data\\＜空白224文字＞℠\n　（233文字目にANSI（CP932）にない文字「℠」があります）"},
        {"blanks and a character the code page holds behind the phrase folder", L"C:\\Data\\" + std::wstring(224, L' ') + L"!",
         L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"定型文管理フォルダ",
         L"：C:\\Data\\＜空白224文字＞!\n　（名前「＜空白224文字＞!」の前か後ろに空白があります）"},
        {"a folder name ending in a blank", L"C:\\定型文 \\", L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"定型文管理フォルダ",
         L"（名前「定型文 」の前か後ろに空白があります）"},
        {"a template path ending in a dot", L"", L"C:\\書式\\a.", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"書式定義文書",
         L"（名前「a.」が「.」で終わっています）"},
        {"a template path naming a folder", L"", L"C:\\書式\\", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"書式定義文書",
         L"（ファイルの名前がありません（「\\」で終わっています））"},
        {"an install folder with a character the code page lacks", L"", L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc",
         L"Excel､Wordインストールフォルダ", L"（10文字目にANSI（CP932）にない文字「℠」があります）", L"C:\\Office\u2120\\"},
        {"an install folder typed without its \"\\\" is kept", L"", L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", nullptr, L"",
         L"C:\\Program Files\\Office"},
        {"a control character inside the phrase folder", L"C:\\定型\x01文\\", L"", L"C:\\Data\\", L"C:\\Data\\標準書式.doc",
         L"定型文管理フォルダ", L"：C:\\定型?文\\\n　（6文字目に制御文字があります）"},
        {"a relative template path", L"C:\\定型文\\", L"書式\\a.doc", L"C:\\定型文\\", L"C:\\Data\\標準書式.doc",
         L"書式定義文書", L"（ドライブ名かネットワークの共有名で始まっていません）"},
        {"a wildcard in the template path", L"", L"C:\\書式\\*.doc", L"C:\\Data\\", L"C:\\Data\\標準書式.doc", L"書式定義文書",
         L"（7文字目にパスに使えない文字「*」があります）"},
        {"usable paths, a network share among them", L"\\\\srv\\共有\\定型文\\", L"C:\\書式\\a.doc",
         L"\\\\srv\\共有\\定型文\\", L"C:\\書式\\a.doc", nullptr, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::Int_SysInf(0);
        Mod_SysInf::SysInfB.StaFL = c.sta;
        Mod_SysInf::SysInfB.TplFL = c.tpl;
        Mod_SysInf::SysInfB.OffPt = c.off;
        Mod_SysInf::Upd_SysInf();
        Mod_SysInf::SysInfB = Mod_SysInf::Sys_Inf_B{};
        win32::sim::Clear_Shown();
        if (c.named) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Lod_SysInf();
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), c.want_sta);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.TplFL.Str()), c.want_tpl);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.OffPt.Str()), c.named && c.named == std::wstring_view(L"Excel､Wordインストールフォルダ") ? L"" : c.off);
        const auto boxes = win32::sim::Shown_Boxes();
        if (!c.named) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.named), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        const std::wstring text = vb::Replace(vb::Replace(boxes[0].text, L"\r\n", L"\n"), L"\r", L"\n");
        EXPECT_NE(text.find(c.told), std::wstring::npos) << "the value whole and what is wrong with it\n"
                                                                  << vb::To_Utf8(boxes[0].text);
    }
}

// A few damaged bytes of the settings file are told as damaged paths are: the values they put out of
// range go back to their defaults, and one message names those settings; a damaged reserved byte,
// carried unchanged, says nothing. The settings file itself is not rewritten by the load.
TEST_F(SysInf_Test, A_Few_Damaged_Bytes_Are_Told_In_One_Message_Naming_The_Settings) {
    Mod_SysInf::Int_SysInf(0);
    Mod_SysInf::SysInfB = Mod_SysInf::Sys_Inf_B{};
    Mod_SysInf::Upd_SysInf();
    std::string img = Rd_Nat(Sys_Nat());
    ASSERT_EQ(img.size(), Mod_SysInf::SysInf_Len);
    img[0x374] = '\xFF';                         // the indent, 2 to 8
    img[0x2DC] = '\0';                           // the search views, 3 to 30
    img[0x17] = '\x80';                          // the guide delay's high byte: negative
    img[0x23] = '\x80';                          // the focus timer's high byte: negative
    img[Mod_SysInf::SysInfB_Ofs + 0x10] = '\x21';  // reserved
    Wr_Nat(Sys_Nat(), img);
    Mod_SysInf::SysInfA = Mod_SysInf::Sys_Inf_A{};
    win32::sim::Clear_Shown();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_SysInf::Lod_SysInf();
    EXPECT_EQ(Mod_SysInf::SysInfA.IdtCn, 4);
    EXPECT_EQ(Mod_SysInf::SysInfA.ViwCn0, 10);
    EXPECT_EQ(Mod_SysInf::SysInfA.DTime, 600);
    EXPECT_EQ(Mod_SysInf::SysInfA.FTime, 3);
    const auto boxes = win32::sim::Shown_Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"システム情報ファイルの次の設定は使用できないため、規定値にしました。"), std::wstring::npos)
        << vb::To_Utf8(boxes[0].text);
    EXPECT_NE(boxes[0].text.find(L"オプション項目：タイマーの間隔、表示ビュー数、インデント間隔"), std::wstring::npos)
        << vb::To_Utf8(boxes[0].text) << " (each setting once, in the order of the file's checks)";
    EXPECT_EQ(Rd_Nat(Sys_Nat()), img);
}

// A write that fails half-way (the file-size limit stops it) keeps the old settings file whole.
TEST_F(SysInf_Test, Failed_Save_Keeps_The_Old_File) {
    Mod_SysInf::Int_SysInf(0);
    Mod_SysInf::Upd_SysInf();
    const std::string old = Rd_Nat(Sys_Nat());
    ASSERT_EQ(old.size(), Mod_SysInf::SysInf_Len);

    Mod_SysInf::SysInfA.WinBC = 0x123456;
    {
        struct Lim_Guard {
            rlimit prev{};
            void (*sig)(int) = nullptr;
            Lim_Guard() {
                getrlimit(RLIMIT_FSIZE, &prev);
                sig = std::signal(SIGXFSZ, SIG_IGN);
                rlimit lim = prev;
                lim.rlim_cur = 1000;
                setrlimit(RLIMIT_FSIZE, &lim);
            }
            ~Lim_Guard() {
                setrlimit(RLIMIT_FSIZE, &prev);
                std::signal(SIGXFSZ, sig);
            }
        } guard;
        EXPECT_NO_THROW(Mod_SysInf::Upd_SysInf());
    }
    EXPECT_TRUE(Rd_Nat(Sys_Nat()) == old) << "the old settings file is gone or damaged";
    Mod_SysInf::Upd_SysInf();
    EXPECT_TRUE(Rd_Nat(Sys_Nat()) == Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB))
        << "a later save does not land";
}

class State_Test : public SysInf_Test {
protected:
    std::string Sta_Nat() const { return Drive() + "/Data/VQ-Sta.PMR"; }
};

TEST_F(State_Test, Loads_The_Phrases_And_Saves_Them_Without_Trailing_Blanks) {
    Mod_SysInf::SysInfB.StaFL = L"  C:\\Data\\";
    std::wstring txt, exp;
    for (int i = 1; i <= 99; ++i) {
        txt += L"定型文" + std::to_wstring(i) + L"#||||#Dim A#vbCrLf#A = " + std::to_wstring(i) + L"   \r\n";
        exp += L"定型文" + std::to_wstring(i) + L"#||||#Dim A#vbCrLf#A = " + std::to_wstring(i) + L"\r\n";
    }
    Wr_Nat(Sta_Nat(), vb::To_Cp932(txt));

    Mod_SysInf::Lod_State();
    EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), L"C:\\Data\\");
    EXPECT_EQ(Mod_SysInf::MSI_StaFP, L"C:\\Data\\VQ-Sta.PMR");
    ASSERT_EQ(Mod_SysInf::StaCol.Count(), 99);
    EXPECT_EQ(Mod_SysInf::StaCol.Item(1), L"定型文1#||||#Dim A#vbCrLf#A = 1   ");
    EXPECT_EQ(Mod_SysInf::StaCol.Item(99), L"定型文99#||||#Dim A#vbCrLf#A = 99   ");
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());

    Mod_SysInf::Upd_State();
    EXPECT_EQ(vb::From_Cp932(Rd_Nat(Sta_Nat())), txt) << "a list the session did not change is not written";
    Mod_SysInf::StaCol.Add(L"追加#||||#B = 1  ");
    Mod_SysInf::Upd_State();
    EXPECT_EQ(vb::From_Cp932(Rd_Nat(Sta_Nat())), exp + L"追加#||||#B = 1\r\n");
}

// The phrase file is written only when the session changed the list, and only when it read as its
// format says (CP932 text, lines ended by CR LF): a file that does not is named in one message and
// kept as it is, so that neither a start and a quit nor an edit of the list changes its bytes.
TEST_F(State_Test, A_Phrase_File_Is_Written_Only_When_Changed_And_Only_When_It_Reads_As_Its_Format) {
    const std::string cp932 = vb::To_Cp932(L"定型文#||||#Dim A  \r\n二つ目#||||#B\r\n");
    const struct {
        const char* name;
        std::string file;
        bool format;  // it reads as its format says
    } cases[] = {
        {"CP932 with trailing blanks", cp932, true},
        {"ASCII without a final line end", "P#||||#x = 1\r\nQ#||||#y", true},
        {"empty", "", true},
        {"saved in UTF-8", vb::To_Utf8(L"定型文#||||#Dim A\r\n"), false},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + vb::To_Utf8(L"定型文#||||#Dim A\r\n"), false},
        {"a damaged byte", cp932.substr(0, 6) + "\xA0" + cp932.substr(6), false},
        {"a lead byte without its trail at the end", cp932 + "\x81", false},
        {"a line ended by LF alone", "P#||||#x\nQ#||||#y\r\n", false},
        {"a CR alone inside a phrase", "P#||||#x\rQ#||||#y\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wr_Nat(Sta_Nat(), c.file);
        Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
        win32::sim::Clear_Shown();
        if (!c.format) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Lod_State();
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), c.format ? 0u : 1u);
        if (!c.format) {
            EXPECT_NE(boxes[0].text.find(L"C:\\Data\\VQ-Sta.PMR"), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        }
        Mod_SysInf::Upd_State();
        EXPECT_TRUE(Rd_Nat(Sta_Nat()) == c.file) << "the list was not changed";
        Mod_SysInf::StaCol.Add(L"新#||||#z");
        Mod_SysInf::Upd_State();
        if (c.format) {
            EXPECT_TRUE(vb::From_Cp932(Rd_Nat(Sta_Nat())).ends_with(L"新#||||#z\r\n")) << "a change is saved";
        } else {
            EXPECT_TRUE(Rd_Nat(Sta_Nat()) == c.file) << "a file not in its format is not written over";
        }
    }
}

// A phrase folder that is not there loads no phrases and names the folder in one message; the
// setting is kept for when the folder is back, and nothing is written, there or anywhere else.
TEST_F(State_Test, A_Missing_Phrase_Folder_Is_Told_Once_And_Nothing_Is_Written) {
    const struct {
        const char* name;
        std::wstring folder;
    } cases[] = {
        {"a folder renamed", L"C:\\定型文\\"},
        {"a network share not there", L"\\\\srv\\共有\\"},
        {"no folder at all, a name alone", std::wstring(3, L'\u3000') + L"℠"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::SysInfB.StaFL = c.folder;
        Mod_SysInf::StaCol.Add(L"old");
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        EXPECT_NO_THROW(Mod_SysInf::Lod_State());
        EXPECT_EQ(Mod_SysInf::StaCol.Count(), 0);
        EXPECT_EQ(vb::Trim(Mod_SysInf::SysInfB.StaFL.Str()), vb::Trim(c.folder)) << "the setting is kept";
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        const std::wstring folder = vb::Left(Mod_SysInf::MSI_StaFP, vb::InStrRev(Mod_SysInf::MSI_StaFP, L"\\"));
        EXPECT_NE(boxes[0].text.find(L"定型文管理フォルダ"), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        if (!folder.empty()) {
            EXPECT_NE(boxes[0].text.find(folder), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        }
        const auto files = [&] {
            std::set<std::string> out;
            for (const auto& e : fs::recursive_directory_iterator(Drive())) out.insert(e.path().string());
            for (const auto& e : fs::directory_iterator(fs::current_path())) out.insert(e.path().string());
            return out;
        };
        const auto before = files();
        Mod_SysInf::StaCol.Add(L"new#||||#x");
        EXPECT_NO_THROW(Mod_SysInf::Upd_State());
        EXPECT_TRUE(files() == before) << "a file was written";
    }
}

// A phrase file past the list's bounds (more phrases than the list holds, a phrase longer than one
// may be) is read without what passes them, with one message naming the file and the first line
// left out; the save then writes nothing over the file, so that what was left out stays.
TEST_F(State_Test, A_Phrase_File_Past_Its_Bounds_Is_Read_Without_The_Rest_And_Kept_As_It_Is) {
    const auto phrase = [](long n) { return L"P" + std::to_wstring(n) + L"#||||#x = " + std::to_wstring(n); };
    const std::wstring wide_max =
        L"W#||||#" + std::wstring(static_cast<size_t>(Mod_SysInf::Sta_Max_Len - 7), L'漢');
    const std::wstring over =
        L"L#||||#" + std::wstring(static_cast<size_t>(Mod_SysInf::Sta_Max_Len - 6), L'a');
    const std::wstring huge = L"H#||||#" + std::wstring(size_t{3} << 20, L'a');
    const struct {
        const char* name;
        std::vector<std::wstring> lines;  // the file's lines, each ended by CR LF
        std::vector<std::wstring> loaded;
        const wchar_t* told;  // what the message names besides the file; null: no message
    } cases[] = {
        {"a phrase of the longest length, two bytes a character", {phrase(1), wide_max, phrase(3)}, {phrase(1), wide_max, phrase(3)}, nullptr},
        {"one character longer", {phrase(1), over, phrase(3)}, {phrase(1), phrase(3)}, L"2行目"},
        {"megabytes on one line, the lines around it read", {huge, phrase(2), over}, {phrase(2)}, L"1行目"},
        {"more phrases than the list holds", {}, {}, L"100個目以降"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> lines = c.lines, loaded = c.loaded;
        if (lines.empty())
            for (long i = 1; i <= Mod_SysInf::StaCol_Max + 20; ++i) {
                lines.push_back(phrase(i));
                if (i <= Mod_SysInf::StaCol_Max) loaded.push_back(phrase(i));
            }
        std::wstring txt;
        for (const auto& l : lines) txt += l + L"\r\n";
        const std::string file = vb::To_Cp932(txt);
        Wr_Nat(Sta_Nat(), file);
        Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
        win32::sim::Clear_Shown();
        if (c.told) win32::sim::Answer_Message_Box(win32::IDOK);
        Mod_SysInf::Lod_State();
        std::vector<std::wstring> got;
        for (const auto& l : Mod_SysInf::StaCol) got.push_back(l);
        EXPECT_TRUE(got == loaded) << got.size() << " phrases";
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(boxes[0].text.find(c.told), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
            EXPECT_NE(boxes[0].text.find(L"C:\\Data\\VQ-Sta.PMR"), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        }
        Mod_SysInf::StaCol.Remove(1);
        Mod_SysInf::Upd_State();
        if (c.told) EXPECT_TRUE(Rd_Nat(Sta_Nat()) == file) << "the file is kept as it was";
        else EXPECT_EQ(Rd_Nat(Sta_Nat()).size(), file.size() - vb::To_Cp932(c.lines[0]).size() - 2) << "an edit is saved";
    }
}

// The file is read a piece at a time: line ends across the pieces' edges read as in one piece.
TEST_F(State_Test, Lines_Are_Split_Alike_Across_The_Pieces_The_File_Is_Read_In) {
    const std::string a(65535, 'a');
    const struct {
        std::string file;
        std::vector<std::wstring> lines;
    } cases[] = {
        {a + "\r\nb\r\n", {std::wstring(65535, L'a'), L"b"}},       // CR at a piece's end, LF after it
        {a + "b\r\n\r\r\nc", {std::wstring(65535, L'a') + L"b", L"", L"", L"c"}},
        {"x\ny\rz", {L"x\ny", L"z"}},                                 // LF alone ends no line
        {"", {}},
    };
    for (const auto& c : cases) {
        Wr_Nat(Sta_Nat(), c.file);
        EXPECT_TRUE(Mod_Main::Get_Fil_Lin(L"C:\\Data\\VQ-Sta.PMR") == c.lines) << c.file.substr(0, 20);
    }
}

// A load that fails leaves the file alone too: the list it gives is no copy of the file.
TEST_F(State_Test, A_Phrase_File_That_Cannot_Be_Read_Is_Not_Written_Over) {
    fs::create_directories(Sta_Nat());
    Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
    EXPECT_THROW(Mod_SysInf::Lod_State(), vb::Vb_Error);
    fs::remove(Sta_Nat());
    Wr_Nat(Sta_Nat(), "kept\r\n");
    Mod_SysInf::StaCol.Add(L"new");
    Mod_SysInf::Upd_State();
    EXPECT_EQ(Rd_Nat(Sta_Nat()), "kept\r\n");
}

// A phrase file gone from a phrase folder that is there (deleted, moved away) leaves a fresh, empty
// list: one message names the file, no error stops the start, and the save writes the file anew,
// whether the session added phrases or none.
TEST_F(State_Test, A_Missing_Phrase_File_In_Its_Folder_Starts_An_Empty_List_Written_At_The_Save) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "phrases added" : "nothing added");
        fs::create_directories(Drive() + "/Data");
        fs::remove(Sta_Nat());
        Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
        Mod_SysInf::StaCol.Add(L"old");
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        EXPECT_NO_THROW(Mod_SysInf::Lod_State());
        EXPECT_EQ(Mod_SysInf::StaCol.Count(), 0);
        const auto boxes = win32::sim::Shown_Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(L"定型文管理ファイルが見つかりません。"), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        EXPECT_NE(boxes[0].text.find(L"C:\\Data\\VQ-Sta.PMR"), std::wstring::npos) << vb::To_Utf8(boxes[0].text);
        if (added) Mod_SysInf::StaCol.Add(L"新規#||||#x = 1  ");
        Mod_SysInf::Upd_State();
        ASSERT_TRUE(fs::exists(Sta_Nat())) << "the save writes the file";
        EXPECT_EQ(Rd_Nat(Sta_Nat()), added ? vb::To_Cp932(L"新規#||||#x = 1\r\n") : std::string());
        // Written once: a second save of the same list leaves the file as it is.
        fs::remove(Sta_Nat());
        Mod_SysInf::Upd_State();
        EXPECT_FALSE(fs::exists(Sta_Nat())) << "an unchanged list is written again";
    }
}

TEST_F(SysInf_Test, Folders_Are_Created_Once_And_A_File_Is_No_Folder) {
    EXPECT_FALSE(Mod_SysInf::Chk_Folder(L"C:\\Data\\Snap"));
    EXPECT_TRUE(Mod_SysInf::Add_Folder(L"C:\\Data\\Snap"));
    EXPECT_TRUE(fs::is_directory(Drive() + "/Data/Snap"));
    EXPECT_TRUE(Mod_SysInf::Chk_Folder(L"C:\\Data\\Snap"));

    EXPECT_FALSE(Mod_SysInf::Add_Folder(L"C:\\Nowhere\\Snap"))
        << "a folder whose parent is missing cannot be created";
    EXPECT_NE(Mod_Main::MMn_LstErr, 0);
    EXPECT_FALSE(fs::exists(Drive() + "/Nowhere"));

    Wr_Nat(Drive() + "/Data/Plain", "x");
    EXPECT_FALSE(Mod_SysInf::Chk_Folder(L"C:\\Data\\Plain")) << "a file is no folder";
    EXPECT_FALSE(Mod_SysInf::Add_Folder(L"C:\\Data\\Plain"));
}

}  // namespace
