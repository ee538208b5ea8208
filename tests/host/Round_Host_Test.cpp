// What a person sets and takes back comes back as it was, through quillet on a copy of the sample:
// typing taken back by the editor's Undo, a form's caption and Tag set and set back in two sessions,
// and a start on a settings file with damaged bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/vbe/Cfb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/host/Host_Session.h"
#include "tests/vbe/Frx_Fixtures.h"

namespace {

namespace fs = std::filesystem;

class Round : public qh::Host_Session {
protected:
    static std::string Read(const std::string& path) { return qt::Read_File(path); }
    static void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string Data() const { return Drive() + "/Users/user/AppData/Roaming/Quarn/ZunExl"; }
    static size_t Count(const std::string& out, const std::string& what) {
        size_t n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
        return n;
    }
};

// Typing, a Tab and Enter taken back by Ctrl+Z, made again by やり直し and taken back by 元に戻す of
// the menu and the toolbar: the module saved is the file as it was.
TEST_F(Round, Typing_Taken_Back_By_Undo_Saves_The_Module_As_It_Was) {
    const std::string main = book_ + "/Main.bas", was = Read(main);
    const std::string out = Session(
        "goto Main 24 1\n"
        "wait 600\n"
        "key Enter\n"
        "type Dim 追加 As Long\n"
        "key Tab\n"
        "type ' note\n"
        "show Main 25 25\n"
        "key Ctrl+Z 4\n"
        "show Main 24 24\n"
        "click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/やり直し(&R)\"\n"
        "click \"標準/やり直し\"\n"
        "show Main 25 25\n"
        "click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/元に戻す(&U)\"\n"
        "click \"標準/元に戻す\"\n"
        "save\n"
        "quit\n");
    EXPECT_NE(qh::Value_Part(out, "show Main 25 25").find("25> Dim 追加 As Long  ' note    Call"), std::string::npos) << out;
    EXPECT_NE(qh::Value_Part(out, "show Main 24 24").find("24>     Call レポート出力"), std::string::npos) << out;
    EXPECT_NE(qh::Value_Part(out, "show Main 25 25", 1).find("25> Dim 追加 As Long    Call"), std::string::npos)
        << "made again up to the Tab\n" << out;
    EXPECT_TRUE(Read(main) == was) << "the module saved as it was read\n" << out;
}

// A caption and a Tag set through the control inspector and applied, then set back in a second
// session: every stream of the form's .frx is again the one the editor wrote (frmCallbackSample
// pads the caption of Label1 with other bytes than zeros), and the second session keeps the first
// one's layout of the file: only the streams' bytes, sizes and chains differ from it.
TEST_F(Round, A_Caption_And_Tag_Set_And_Set_Back_Give_The_Forms_Streams_Back) {
    const std::string from = Src_Path("tests/fixtures/padded-forms/hidennotare/frmCallbackSample");
    for (const char* ext : {".frm", ".frx"}) {
        fs::copy_file(from + ext, book_ + "/frmCallbackSample" + ext);
        fs::permissions(book_ + "/frmCallbackSample" + ext, fs::perms::owner_write, fs::perm_options::add);
    }
    const std::string frx = book_ + "/frmCallbackSample.frx", was = Read(frx);
    const auto edit = [](const std::string& caption, const std::string& tag_keys) {
        return "goto frmCallbackSample 5 1\n"
               "click \"Code Window/その他の機能...(&7)/コントロール情報...(&2)\"\n"
               "press Frm_Inform.FLv_Cntrl \" Label1\"\n"
               "in Frm_CtlInfo: press FTx_CapTx\n"
               "in Frm_CtlInfo: key Ctrl+A\n"
               "in Frm_CtlInfo: type " + caption + "\n"
               "in Frm_CtlInfo: press FTx_Tag\n"
               "in Frm_CtlInfo: key Ctrl+A\n" + tag_keys +
               "in Frm_CtlInfo: press FBt_Update\n"
               "press Frm_Inform.FBt_Propr\n"
               "tool Frm_Inform\n"
               "quit\n";
    };
    const std::string first = Session(edit("①適当にフォームを右クリック↓一時", "in Frm_CtlInfo: type 一時のタグ\n"));
    EXPECT_NE(first.find("Label1 |   0* | ①適当にフォームを右クリック↓一時 |"), std::string::npos) << first;
    const std::string set = Read(frx);
    ASSERT_TRUE(set != was) << "the first session wrote the form";
    const std::string second = Session(edit("①適当にフォームを右クリック↓", "in Frm_CtlInfo: key Delete\n"));
    EXPECT_NE(second.find("Label1 |   0* | ①適当にフォームを右クリック↓ |"), std::string::npos) << second;
    const std::string back = Read(frx);
    vbe::Cfb_File now, then, first_session;
    std::wstring why;
    ASSERT_TRUE(now.Open(std::string_view(back).substr(24), why)) << vb::To_Utf8(why);
    ASSERT_TRUE(then.Open(std::string_view(was).substr(24), why)) << vb::To_Utf8(why);
    ASSERT_TRUE(first_session.Open(std::string_view(set).substr(24), why)) << vb::To_Utf8(why);
    const auto differing = [](const std::string& a, const std::string& b) {
        size_t n = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
        return n;
    };
    size_t in_streams = 0;
    for (const wchar_t* stream : {L"f", L"o", L"\x01" L"CompObj"}) {
        SCOPED_TRACE(vb::To_Utf8(stream));
        const auto a = now.Stream({stream}), b = then.Stream({stream}), c = first_session.Stream({stream});
        ASSERT_TRUE(a && b && c);
        EXPECT_TRUE(*a == *b) << differing(*a, *b) << " bytes differ from the stream the editor wrote";
        in_streams += differing(*a, *c);
    }
    // The first session's layout kept: besides the streams' bytes, two sizes and two chain ends.
    EXPECT_EQ(back.size(), set.size());
    EXPECT_LE(differing(back, set), in_streams + 2 * 4 + 2 * 4) << "the file laid out anew";
}

// A settings file damaged on disk: one byte turns the phrase folder into the folder, 181 blanks and
// "℠"; five bytes put four values out of range. The add-in connects with its bars, one message names
// what went back to its default, no file is written under a damaged name, and the next start is quiet.
TEST_F(Round, A_Damaged_Settings_File_Is_Told_Once_And_The_Add_In_Connects) {
    Session("quit\n");
    const std::string sys = Data() + "/VQ-Sys.PMR", good = Read(sys);
    ASSERT_EQ(good.size(), 7168u);
    struct Case {
        const char* name;
        std::map<size_t, char> bytes;
        const char* told;
    } cases[] = {
        // The value whole, blanks counted, and why: not the default folder cut before the damage.
        {"one byte of the phrase folder", {{5841, '\x21'}},
         "定型文管理フォルダ：C:\\Users\\user\\AppData\\Roaming\\Quarn\\ZunExl\\＜空白181文字＞℠\r\n"
         "  　（225文字目にANSI（CP932）にない文字「℠」があります）"},
        {"five bytes", {{0x374, '\xFF'}, {0x2DC, '\0'}, {0x17, '\x80'}, {0x23, '\x80'}, {4096 + 0x10, '\x21'}},
         "オプション項目：タイマーの間隔、表示ビュー数、インデント間隔"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        for (const auto& [at, byte] : c.bytes) bad[at] = byte;
        Write(sys, bad);
        const std::string out = Session("addins\nbars\nquit\n");
        EXPECT_EQ(Count(out, "box:"), 1u) << out;
        EXPECT_NE(out.find("システム情報ファイルの次の設定は使用できないため、規定値にしました。"), std::string::npos) << out;
        EXPECT_NE(out.find(c.told), std::string::npos) << out;
        EXPECT_NE(qh::Value_Part(out, "addins").find("ZunExl.Connect  Quillet for Excel VBA  connected"), std::string::npos) << out;
        EXPECT_NE(qh::Value_Part(out, "bars").find("Zun/Excel (hidden), 29 controls"), std::string::npos) << out;
        for (const auto& e : fs::directory_iterator(Data())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.front() != ' ' && name.find("℠") == std::string::npos) << "written under a damaged name: " << name;
        }
        const std::string again = Session("quit\n");
        EXPECT_EQ(Count(again, "box:"), 0u) << "the defaults were saved with the start\n" << again;
    }
}

}  // namespace
