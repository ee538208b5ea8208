// Messages of the core and the analysis reach the user through the message service, and the
// analysis's progress window is styled, kept on top and answered through its custom button.
#include <string>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "tests/support/addin/Ui_Env.h"
#include "tests/support/Editor_Bld.h"

namespace {

namespace sim = win32::sim;

// Each test sets its answer with On_Box before the call that raises the message, and calls End_Box
// before it reads Box_Shown and seen. The handler has to be in place first because the message is
// answered while that call is under way.
class Wire_Test : public qt::Ui_Env {
protected:
    void SetUp() override {
        qt::Ui_Env::SetUp();
        // The folder exists but no test puts Logfile.txt in it, so in the failure log test only
        // the file is missing, not its folder.
        vb::Fso::CreateFolder(L"C:\\Data");
        Mod_Main::MMn_DatFdr = L"C:\\Data";
    }
};

TEST_F(Wire_Test, A_Prepared_Message_Comes_In_The_Own_Window_After_Start_Up) {
    On_Box([](Frm_MsgBox& f) { Click_Face(f, 0); });
    // The nested lambdas stand for a called routine and its event handler. Err_Pass runs inside
    // the inner catch and has to let the error out again, or the outer catch and its Err_End would
    // not run.
    [] {
        try {
            [] {
                try {
                    vb::Raise(vb::vbErrUserMessage, L"ファイルがありません。");
                } catch (...) {
                    Mod_Main::Err_Pass(L"Mod_Test -> Chk_Fil");
                }
            }();
        } catch (...) {
            Mod_Main::Err_End(L"Frm_Test -> FBt_Open_Click");
        }
    }();
    End_Box();
    ASSERT_TRUE(Box_Shown());
    // The place in brackets is the one given to Err_Pass, where the error was first caught. The
    // place given to Err_End does not appear.
    EXPECT_EQ(seen.lines, (std::vector<std::wstring>{L"ファイルがありません。", L"(Mod_Test -> Chk_Fil)"}));
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"Ｏｋ"}));
    EXPECT_EQ(sim::Sounds().back(), L"PlaySoundA SystemExclamation 1");
    EXPECT_TRUE(sim::Shown_Boxes().empty()) << "the system box is not used";
}

TEST_F(Wire_Test, A_Missing_Failure_Log_Is_Told_In_The_Own_Window) {
    On_Box([](Frm_MsgBox& f) { Click_Face(f, 0); });
    Mod_Service::Opn_Rel_Fil(L"C:\\Data\\Logfile.txt");
    End_Box();
    ASSERT_TRUE(Box_Shown());
    EXPECT_EQ(seen.lines, (std::vector<std::wstring>{L"障害レポートは作成されていません。"}));
    EXPECT_EQ(sim::Sounds().back(), L"PlaySoundA SystemAsterisk 1");
}

TEST_F(Wire_Test, The_Progress_Window_Is_Styled_On_Top_And_Its_Cancel_Button_Asks_First) {
    Mod_Main::MMn_RdyFlg = true;
    Mod_Ref::Dsp_Anl_Res(L"Lod", L"", 10);
    auto& prg = forms::Instance<Frm_GetIf>();
    ASSERT_TRUE(prg.Visible());
    EXPECT_TRUE(prg.Find_Control(L"FPc_BitMap")) << "styled by the form kit";
    EXPECT_TRUE(win32::GetWindowLongA(prg.hWnd(), win32::GWL_EXSTYLE) & win32::WS_EX_TOPMOST);
    EXPECT_EQ(win32::GetWindow(prg.hWnd(), win32::GW_OWNER), Mod_Main::MMn_VBIWHd) << "owned by the editor";
    // The button is clicked through the window of this picture box, so the reference serves both
    // rounds below.
    auto& face = prg.Ctl<forms::PictureBox>(L"IB_FBt_CanAn");
    EXPECT_TRUE(face.Visible());

    // No: the analysis goes on.
    On_Box([](Frm_MsgBox& f) { Click_Face(f, 1); });
    sim::Click(face.hWnd(), 3, 3);
    End_Box();
    ASSERT_TRUE(Box_Shown());
    EXPECT_EQ(seen.lines, (std::vector<std::wstring>{L"解析処理を中止するとこれまでの取得情報はすべて破棄します。", L"中止しますか。"}));
    EXPECT_EQ(seen.buttons, (std::vector<std::wstring>{L"はい(&Y)", L"いいえ(&N)"}));
    // After the refusal the flag must stay down and the window loaded, since the second round
    // clicks the same face again.
    EXPECT_FALSE(Mod_Ref::MRf_CanFlg);
    EXPECT_TRUE(prg.Loaded());

    // Ctrl+Y: cancelled, the window goes.
    On_Box([](Frm_MsgBox&) { sim::Press_Chord(L"Ctrl+Y"); });
    sim::Click(face.hWnd(), 3, 3);
    End_Box();
    EXPECT_TRUE(Mod_Ref::MRf_CanFlg);
    EXPECT_FALSE(prg.Loaded());
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Wire_Test, The_Code_Window_Services_Warn_In_The_Own_Window) {
    auto ed = qt::Editor_Bld().Module(L"Module1", L"Sub A()\nEnd Sub");
    Mod_Main::MMn_VBE = ed.vbe;
    // The module does hold code, so the refusal comes from the missing active pane alone.
    ed.vbe->Set_ActiveCodePane(nullptr);
    On_Box([](Frm_MsgBox& f) { Click_Face(f, 0); });
    EXPECT_FALSE(Mod_Sub::Chk_Run_Fnc());
    End_Box();
    ASSERT_TRUE(Box_Shown());
    EXPECT_EQ(seen.lines, (std::vector<std::wstring>{L"この機能はコード編集時のみ利用可能です。"}));
    EXPECT_EQ(sim::Sounds().back(), L"PlaySoundA SystemExclamation 1");
}

}  // namespace
