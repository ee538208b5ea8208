// The step-count report of the maintenance menu: lines, bytes, steps and comments of every analysed
// component, modules and members by kind, then one line per module, written to the trace.
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_File.h"
#include "tests/structure/Str_Env.h"

namespace {

class Rpt : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        // A module with a CP932 name, a comment, a blank line and a numbered line; a user form, which
        // counts under "Etc".
        p.Module(L"共通関数", LR"(
' header comment
Option Explicit

Sub A()
10  x = 1
End Sub)")
            .Form(L"Frm_入力", LR"(
Private Sub UserForm_Click()
End Sub)");
        Start(p);
        Mod_Main::MMn_DbgFlg = true;  // the developer switch and the menu bars show the maintenance menu
        Mod_SysInf::SysInfA.WinDs[1] = 1;
        Caret(p, L"共通関数", 4);
        Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    }
    static std::wstring Pad(const std::wstring& name, long bytes) { return name + std::wstring(static_cast<size_t>(77 - bytes), L' '); }
    qa::Prj_Bld p;
};

TEST_F(Rpt, The_Report_Counts_Lines_Bytes_Kinds_And_Members_And_Pads_Module_Names_To_77_Bytes) {
    // A module added after the last analysis counts its lines and no members.
    p.Module(L"Mod_New", LR"(
Sub N()
End Sub)");
    const std::vector<std::wstring> want = {
        L"Total\t10\t99",      // 16 + 15 + 0 + 7 + 5 ("x = 1" after the label) + 7, 28 + 7, 7 + 7
        L"Step\t8\t83",
        L"Comment\t1\t16",
        L"Modul\t2\t0",
        L"Form\t0\t0",
        L"Class\t0\t0",
        L"Etc\t1\t0",
        L"Event\t1\t0",
        L"Sub\t1\t0",
        L"Function\t0\t0",
        L"Api\t0\t0",
        L"EPr\t2\t0",          // the declarations part of each analysed module
        Pad(L"共通関数", 8) + L"\t6",
        Pad(L"Frm_入力", 8) + L"\t2",
        Pad(L"Mod_New", 7) + L"\t2",
    };
    EXPECT_EQ(Frm_List::Get_Stp_Cnt(), want);
}

TEST_F(Rpt, The_Menu_Item_Writes_The_Report_To_The_Trace_Only_While_Tracing_And_Says_So) {
    vb::Set_Environ(L"windir", L"C:\\Windows");
    vb::Fso::CreateFolder(L"C:\\Log");
    auto& f = static_cast<Frm_List&>(forms::Instance(L"Frm_List"));
    for (bool trace : {false, true}) {
        Mod_Main::MMn_TrcFlg = trace;
        win32::sim::Answer_Message_Box(win32::IDOK);
        f.Ctl<forms::Menu>(L"FMn_PackF", 1).Click();
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back(), L"情報出力終了!!    ") << trace;
        const bool written = vb::Fso::FileExists(L"C:\\Log\\Trcfile.TXT") &&
                             vb::Read_Ansi(L"C:\\Log\\Trcfile.TXT").find(L"Comment\t1\t16") != std::wstring::npos;
        EXPECT_EQ(written, trace) << "the trace writes only while tracing is on";
    }
    const std::wstring text = vb::Read_Ansi(L"C:\\Log\\Trcfile.TXT");
    EXPECT_NE(text.find(L" Total\t8\t85\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L" " + Pad(L"Frm_入力", 8) + L"\t2\r\n"), std::wstring::npos);
}

}  // namespace
