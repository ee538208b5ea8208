// Pictures of windows written by quillet on a copy of the sample: the editor's main window with its
// code window maximized, the add-in's message window while it waits for its answer, the reference
// chart and the outline, each read back and compared with what the session printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/draw/Draw.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

class Shot_Host : public qt::Test_Env {
protected:
    std::string Run(const std::string& script) {
        const std::string book = Drive() + "/Sample";
        fs::copy(Src_Path("examples/Sample"), book, fs::copy_options::recursive);
        const std::string path = Drive() + "/script.txt";
        std::ofstream(path, std::ios::binary) << script;
        const std::string cmd = "'" + Bin_Path("quillet") + "' open '" + book + "' --script '" + path +
                                "' --drive '" + Drive() + "' 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            EXPECT_EQ(pclose(p), 0) << out;
        }
        EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
        return out;
    }
    // How many pixels of the picture have the colour.
    static long Count(const draw::Shot& s, win32::COLORREF c) {
        long n = 0;
        for (win32::COLORREF p : s.Px) n += p == c;
        return n;
    }
};

TEST_F(Shot_Host, The_Main_Window_The_Message_Window_The_Chart_And_The_Outline_Are_Written_As_Pictures) {
    const std::string d = Drive() + "/";
    const std::string out = Run(
        "goto Main 19 5\nmaximize\nselect 19 5 19 9\nshot main " + d + "main.png\n"
        "click \"Code Window/参照関係...(&4)\"\nshot Frm_Chart " + d + "chart.png\n"
        "click \"Code Window/コード制御構造...(&3)\"\nshot Frm_Control " + d + "outline.png\n"
        "in Frm_MsgBox: shot Frm_MsgBox " + d + "message.png\nanswer いいえ(&N)\nclick \"Zun/Excel/プロジェクト情報取得\"\n"
        "expect error shot Frm_Nothing " + d + "none.png\nquit\n");
    struct Case {
        const char* file;
        const char* printed;  // what the window printed as text shows, in the session's output
    };
    for (const Case& c : {Case{"main.png", "main.png 1024x768"}, Case{"chart.png", "chart.png "},
                          Case{"outline.png", "outline.png "}, Case{"message.png", "message.png "}}) {
        EXPECT_NE(out.find("shot: " + d + c.printed), std::string::npos) << c.file << "\n" << out;
        const draw::Shot s = draw::Read_Png(Drive() + "/" + c.file);
        ASSERT_GT(s.Width, 100) << c.file << " opens as a PNG picture";
        EXPECT_GT(Count(s, 0x000000) + Count(s, 0x008000), 50) << c.file << " shows text";
        EXPECT_GT(Count(s, win32::GetSysColor(win32::COLOR_ACTIVECAPTION)) +
                      Count(s, win32::GetSysColor(win32::COLOR_INACTIVECAPTION)), 1000)
            << c.file << " has its title bar";
    }
    const draw::Shot main = draw::Read_Png(Drive() + "/main.png");
    EXPECT_GT(Count(main, win32::GetSysColor(win32::COLOR_HIGHLIGHT)), 40) << "the selection in the code window";
    EXPECT_NE(out.find("error: no window \"Frm_Nothing\" is shown"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(Drive() + "/none.png"));
}

}  // namespace
