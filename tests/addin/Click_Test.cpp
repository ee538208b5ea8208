// Clicks on the add-in's controls, through the editor's command-bar events, reaching their effect:
// a tool window opened by name, an editing command done on the code, the change history cleared,
// the whole project analysed again, the editor's own commands recorded before they run.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Frm_Jump.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Proc.h"
#include "runtime/Vb_File.h"
#include "tests/addin/Mnu_Fixture.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

using namespace Mod_Main;

// A stand-in tool window: an empty form that registers under the name of a real one and notes the
// argument of every refresh asked of it.
class Frm_Stub : public forms::Form {
public:
    // Def files both methods under their names, so they can be asked for by string through the
    // form base without knowing Frm_Stub.
    explicit Frm_Stub(std::wstring name) : Form(std::move(name)) {
        Def(L"Get_Inform", &Frm_Stub::Get_Inform);
        Def(L"Run_Focus_Timer", &Frm_Stub::Run_Focus_Timer);
    }
    // Arguments are appended and never reset here, so a test that wants the effect of one click
    // has to compare with a copy taken before it.
    void Get_Inform(bool full) { Ifm_Args.push_back(full); }
    std::vector<bool> Ifm_Args;

private:
    // The form is 4000 wide and the function bar gets the same 4000, so the two numbers have to
    // change together.
    void Design() override {
        Move(0, 0, 4000, 3000);
        Mod_FormS::Add_Fnc_Bar(*this, 4000);
    }
    void Run_Focus_Timer() {}
};

// Stub_Windows and TearDown both walk this table, so a name added here is registered and taken
// back together. A tool window that a stubbed test opens must be listed, or its own factory entry
// stays in force.
const wchar_t* const kTolNms[] = {L"Frm_List",   L"Frm_Chart", L"Frm_Search", L"Frm_Control",
                                  L"Frm_Inform", L"Frm_Report", L"Frm_Value", L"Frm_Move",
                                  L"Frm_Diff",   L"Frm_Insert", L"Frm_Export"};

class Click_Test : public qm::Mnu_Fixture {
protected:
    // The menus are added after the base has built its environment, and a message shown while
    // building them stops the test here. Later comparisons of the box list therefore count the
    // test's own boxes only.
    void SetUp() override {
        qm::Mnu_Fixture::SetUp();
        con.Add_Menu();
        ASSERT_TRUE(Boxes().empty());
    }
    void TearDown() override {
        // The windows' factories are wiring that outlives a test: the real windows' folders fill them.
        if (stubs_)
            for (const wchar_t* n : kTolNms) Mod_Form::Reg_Tol_Frm(n, forms::Form_Factory{});
        qm::Mnu_Fixture::TearDown();
    }
    // Every tool window name opens a stand-in window.
    void Stub_Windows() {
        stubs_ = true;
        // The lambda copies the pointer n, not the text. That holds after the loop because the
        // names are string literals, which live as long as the program.
        for (const wchar_t* n : kTolNms)
            Mod_Form::Reg_Tol_Frm(n, [n] { return std::make_unique<Frm_Stub>(n); });
    }
    // The code window of Module1, maximised so that code can be edited, with lines selected.
    std::shared_ptr<vbe::CodePane> Edit(long first, long last = 0) {
        auto pane = p.Code(L"Module1")->CodePane();
        pane->Show();
        pane->Window()->Set_WindowState(vbe::vbext_ws_Maximize);
        pane->Set_Char_Selection({first, 1, last ? last : first, last ? 200 : 1});
        return pane;
    }
    std::vector<std::wstring> Code() const { return p.Code(L"Module1")->All_Lines(); }
    // A path starts with the bar's name, and some names hold a slash themselves, as in Zun/Excel.
    // The ASSERT leaves only this helper: when a control is not found the failure is recorded and
    // the calling test goes on with its next line.
    void Click(const std::wstring& path) {
        auto c = Ctl(path);
        ASSERT_TRUE(c);
        c->Execute();
    }
    // Gives an empty string when no tool window is active, so a comparison with the empty string
    // is the check that nothing was opened.
    static std::wstring Active() { return MMn_ActTol ? MMn_ActTol->Name() : L""; }

private:
    bool stubs_ = false;
};

TEST_F(Click_Test, Window_Commands_Open_Their_Tool_Window_By_Name_With_Its_Request) {
    Stub_Windows();
    struct Case {
        const char* name;
        std::wstring path;
        std::wstring window;
    };
    // Several windows appear more than once because each bar has its own control for them;
    // Frm_Move, for example, is reached from the toolbar, the window pop-up and the code window.
    const Case cases[] = {
        {"toolbar, change history", L"Zun/Excel/プロシージャ変更履歴...", L"Frm_Move"},
        {"toolbar, project structure", L"Zun/Excel/プロジェクト構成情報...", L"Frm_List"},
        {"toolbar, chart", L"Zun/Excel/プロシージャ参照関係...", L"Frm_Chart"},
        {"toolbar, search", L"Zun/Excel/検索...", L"Frm_Search"},
        {"toolbar, variables", L"Zun/Excel/変数・定数定義情報...", L"Frm_Value"},
        {"toolbar, comparison", L"Zun/Excel/コード差分...", L"Frm_Diff"},
        {"toolbar, documents", L"Zun/Excel/ドキュメント生成...", L"Frm_Report"},
        {"toolbar, templates", L"Zun/Excel/定型文挿入...", L"Frm_Insert"},
        {"window pop-up, history", L"Zun Select/プロシージャ変更履歴...(&0)", L"Frm_Move"},
        {"window pop-up, disabled code", L"Zun Select/無効コード管理...(&A)", L"Frm_Export"},
        {"window pop-up, outline", L"Zun Select/コード制御構造...(&4)", L"Frm_Control"},
        {"code window, search", L"Code Window/検索...(&1)", L"Frm_Search"},
        {"code window, change history", L"Code Window/変更履歴...(&5)", L"Frm_Move"},
        {"code window, more, structure", L"Code Window/その他の機能...(&7)/プロジェクト構成情報...(&1)", L"Frm_List"},
        {"code window, more, comparison", L"Code Window/その他の機能...(&7)/コード差分...(&4)", L"Frm_Diff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unloading first keeps a case from passing on the window of the case before it; the
        // checks below must be met by this click alone.
        Mod_Form::All_Unl_Prc(false);
        Click(c.path);
        EXPECT_EQ(Active(), c.window);
        EXPECT_TRUE(Mod_Form::Chk_Lod_Frm(c.window));
    }
    // One check after the loop is enough, because the list of boxes keeps growing across the
    // cases.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Click_Test, Code_Window_Commands_Hand_Their_Request_To_The_Window_They_Open) {
    Stub_Windows();
    // The analysis runs before the clicks, and if it fails the test stops with the recorded error
    // text instead of failing later on a missing procedure.
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false)) << vb::To_Utf8(MMn_ErrInf.Description);
    Edit(2);  // in Sub A
    Click(L"Code Window/参照関係...(&4)");
    // The flag shows that the request itself was handed over; the active window alone would look
    // the same for a plain opening from the toolbar.
    EXPECT_TRUE(MMn_CrtReq);
    EXPECT_EQ(Active(), L"Frm_Chart");
    Click(L"Code Window/参照文...(&2)");
    EXPECT_TRUE(MMn_SRfReq);
    EXPECT_EQ(Active(), L"Frm_Search");

    // The outline: the procedure called at the caret, else the caret's own procedure, decided by
    // the word at the caret now and not by one looked up before.
    struct Case {
        const char* name;
        long line, col;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"a call at the caret: the procedure called", 6, 1, L"Module1.A"},
        {"a variable at the caret: the caret's procedure", 2, 1, L"Module1.A"},
        {"the keyword after a call was looked up: the caret's procedure", 7, 2, L"Module1.B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh request makes sure that the flag and the names read below were set by this click
        // and not left by the row before.
        Ctl_Dsp_Req = Ctl_Req_Inf{};
        // Edit leaves the caret in column 1, so the row's own column is set afterwards on the pane
        // it returns; the last row ends with {7, 2, 7, 2}.
        Edit(c.line)->Set_Char_Selection({c.line, c.col, c.line, c.col});
        Click(L"Code Window/コード制御構造...(&3)");
        EXPECT_TRUE(Ctl_Dsp_Req.Req_Flg);
        EXPECT_EQ(Ctl_Dsp_Req.Req_Mdl + L"." + Ctl_Dsp_Req.Req_Mem, c.shown);
        EXPECT_EQ(Active(), L"Frm_Control");
    }

    // The outline is still loaded from the loop above. It has to go first, so that the first click
    // finds it absent and the second finds it present.
    Mod_Form::All_Unl_Prc(false);
    Click(L"Zun/Excel/コード制御構造...");
    EXPECT_TRUE(MMn_CtlNew) << "the outline was not loaded";
    Click(L"Zun/Excel/コード制御構造...");
    EXPECT_FALSE(MMn_CtlNew) << "now it is";
}

TEST_F(Click_Test, Control_Inspector_Opens_For_Forms_Only) {
    Stub_Windows();
    // Module1 is not a form module, so having its code in front is what makes the command refuse.
    Edit(2);
    // The answer is given before the click because the box opens and closes inside Execute, before
    // Click returns.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Click(L"Zun Select/コントロール情報...(&5)");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{Mod_Service::Srv_Msg_Txt(
                           L"この機能はフォームモジュール以外では利用できません。    ")});
    EXPECT_EQ(Active(), L"");

    // Shown and maximised as Edit does for Module1, but for the form's module; only the kind of
    // module in front differs from the refused click.
    auto form = p.Code(L"UserForm1")->CodePane();
    form->Show();
    form->Window()->Set_WindowState(vbe::vbext_ws_Maximize);
    Click(L"Code Window/その他の機能...(&7)/コントロール情報...(&2)");
    EXPECT_EQ(Active(), L"Frm_Inform");
    EXPECT_TRUE(MMn_EdtMod) << "the form's code window was in front in design mode";
    // The list still holds the refusal from the first half, so a size of one means the second
    // click showed no box.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(Click_Test, Editing_Commands_Change_The_Code_At_The_Caret) {
    struct Case {
        const char* name;
        std::wstring path;
        std::wstring code;   // Module1 before
        long first, last;    // selected lines
        std::wstring after;  // Module1 after
    };
    const Case cases[] = {
        {"assignment reversed from the sub-menu", L"Code Window/その他の機能...(&7)/代入文の反転 (&R)",
         L"Sub A()\nx = y\nEnd Sub", 2, 2, L"Sub A()\ny = x\nEnd Sub"},
        {"assignment reversed from the toolbar", L"Zun/Excel/代入文の反転", L"Sub A()\nx = y\nEnd Sub", 2, 2,
         L"Sub A()\ny = x\nEnd Sub"},
        {"re-indented", L"Zun/Excel/コード整形", L"Sub A()\n      If x Then\ny = 1\n  End If\nEnd Sub", 2, 0,
         L"Sub A()\n    If x Then\n        y = 1\n    End If\nEnd Sub"},
        {"line labels removed wherever they stand, a line number of the code's own kept",
         L"Zun/Excel/エラー処理用行ラベルの解除...", L"Sub A()\n3: x = 1\n2: y = 2\n40 z = 3\nEnd Sub", 2, 0,
         L"Sub A()\nx = 1\ny = 2\n40 z = 3\nEnd Sub"},
        {"comments aligned to the first", L"Zun/Excel/行内コメントの整列", L"Sub A()\nx = 1     ' a\nyy = 2 ' b\nEnd Sub",
         2, 3, L"Sub A()\nx = 1     ' a\nyy = 2    ' b\nEnd Sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole module is replaced before the selection is set, since the line numbers of a
        // row refer to that row's own code.
        p.Set_Code(L"Module1", c.code);
        Edit(c.first, c.last);
        Click(c.path);
        // The full text is compared, so a line that should have stayed as it was is checked along
        // with the changed ones.
        EXPECT_EQ(Code(), qa::Code_Lines(c.after));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Click_Test, Editing_Commands_Outside_Edit_Mode_Refuse_Or_Stay_Silent) {
    // Edit has not been called yet, so no code window is being edited. The answer is for the label
    // command further down; the jump in between must not use it.
    win32::sim::Answer_Message_Box(win32::IDOK);
    Click(L"Zun/Excel/行ジャンプ...");
    EXPECT_TRUE(Boxes().empty()) << "the jump says nothing";
    EXPECT_FALSE(forms::Instance<Frm_Jump>().Visible());
    Click(L"Zun/Excel/エラー処理用行ラベルの設定...");
    // The list has exactly one entry, which also shows that the jump before it added none.
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{Mod_Service::Srv_Msg_Txt(L"この機能はコード編集時のみ利用可能です。   ")});

    // The same command again, now with a maximised code window; the only thing that differs from
    // the silent click is the edit mode.
    Edit(2);
    Click(L"Zun/Excel/行ジャンプ...");
    EXPECT_TRUE(forms::Instance<Frm_Jump>().Visible()) << "in edit mode the jump window shows";
}

TEST_F(Click_Test, Clearing_The_Change_History_Asks_First) {
    // Adjacent literals join into one item ending in the name, and the second argument is the key,
    // which is what other tests look entries up by.
    Mdl_Upd_Col.Add(L"260101000000" L"00002Module1", L"Module1");
    Prc_Upd_Col.Add(L"260101000000" L"00001Module1.A", L"Module1.A");
    // Lowered by hand so that the check at the end can tell whether clearing raised it.
    Mod_SysInf::MSI_UpdFlg = false;
    win32::sim::Answer_Message_Box(win32::IDNO);
    Click(L"Zun/Excelサポート/更新情報の初期化(&D)");
    EXPECT_EQ(Mdl_Upd_Col.Count(), 1) << "No keeps the lists";
    EXPECT_EQ(Prc_Upd_Col.Count(), 1);
    // The second click repeats the first with the other answer, on lists that No has left filled.
    win32::sim::Answer_Message_Box(win32::IDYES);
    Click(L"Zun/Excelサポート/更新情報の初期化(&D)");
    EXPECT_EQ(Mdl_Upd_Col.Count(), 0);
    EXPECT_EQ(Prc_Upd_Col.Count(), 0);
    EXPECT_FALSE(Mod_SysInf::MSI_UpdFlg) << "clearing is not a change to save";
    ASSERT_EQ(Boxes().size(), 2u);
    // Expected texts go through the same Srv_Msg_Txt as the command's own, so the comparison does
    // not depend on how the bar sign and the trailing blanks are laid out.
    EXPECT_EQ(Boxes()[0], Mod_Service::Srv_Msg_Txt(L"現在までの更新履歴をクリアします。    |実行しますか。"));
}

TEST_F(Click_Test, Full_Reanalysis_Asks_Then_Closes_The_Windows_And_Reads_Every_Module) {
    Stub_Windows();
    Click(L"Zun/Excel/プロジェクト構成情報...");
    ASSERT_EQ(Active(), L"Frm_List");
    // A value set by hand as a marker: if the run started in spite of No, it would not be expected
    // to survive.
    Mod_SysInf::SysInfA.AnlTim = 5000;
    win32::sim::Answer_Message_Box(win32::IDNO);
    Click(L"Zun/Excel/プロジェクト情報取得");
    EXPECT_EQ(Mod_SysInf::SysInfA.AnlTim, 5000) << "No changes nothing";
    EXPECT_TRUE(Mod_Form::Chk_Lod_Frm(L"Frm_List"));

    // The module changed behind the analysis' back: only a full comparison finds it.
    vbe::sim::Load_Code(*p.Code(L"Module1"), qa::Code_Lines(L"Sub A()\nEnd Sub\nSub C()\nEnd Sub"));
    win32::sim::Answer_Message_Box(win32::IDYES);
    Click(L"Zun/Excel/プロジェクト情報取得");
    EXPECT_FALSE(Mod_Form::Chk_Lod_Frm(L"Frm_List")) << "every tool window is closed first";
    EXPECT_FALSE(Mod_Ref::MRf_FulChk) << "the run did the full comparison";
    ASSERT_TRUE(Mod_Ref::MRf_MdlTbl.Exists(L"Module1"));
    // C exists only in the text loaded straight into the module above, so finding it proves that
    // the module was read again and not taken from earlier results.
    EXPECT_TRUE(Mod_Ref::MRf_MdlTbl.Item(L"Module1").Mem.Exists(L"C")) << "the new procedure is read";
}

TEST_F(Click_Test, Hooked_Editor_Commands_Reach_The_Add_In_Before_The_Editor_Runs_Them) {
    // A cut through the menu bar: the module is queued, then the editor cuts.
    auto pane = Edit(2);
    pane->Set_Char_Selection({2, 1, 3, 1});  // line 2 whole
    Mod_SysInf::MSI_UpdFlg = false;
    Click(L"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/切り取り(&T)");
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
    EXPECT_EQ(Mod_Ref::MRf_ChgMdl.Item(L"Module1"), L"Module1") << "the queue names the module to read";
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\nEnd Sub\n\nSub B()\nA\nEnd Sub")) << "the editor's own cut ran afterwards";

    // The definition jump: the caret's procedure goes into the history before the editor jumps.
    p.Set_Code(L"Module1", L"Sub A()\nx = 1\nEnd Sub\n\nSub B()\nA\nEnd Sub");
    Edit(6);
    pane->Set_Char_Selection({6, 1, 6, 2});
    Click(L"Code Window/定義(&D)");
    // Stops the test before Item(1) is read from an empty collection; its items count from 1.
    ASSERT_GE(Prc_His_Col.Count(), 1);
    EXPECT_NE(Prc_His_Col.Item(1).find(L"Module1.B"), std::wstring::npos) << "recorded where the caret was";
}

TEST_F(Click_Test, The_Editors_Comment_Block_Commands_Record_The_Edit) {
    for (const wchar_t* path : {L"編集/ｺﾒﾝﾄ ﾌﾞﾛｯｸ", L"編集/非ｺﾒﾝﾄ ﾌﾞﾛｯｸ"}) {
        SCOPED_TRACE(vb::To_Utf8(path));
        // The queue, the module history and the save flag are emptied on each pass, so for them
        // the second command cannot pass on what the first one recorded.
        Mod_Ref::MRf_ChgMdl.Clear();
        Mod_Ref::MRf_EdtMdl.clear();
        Mdl_Upd_Col = vb::Collection<std::wstring>();
        Mod_SysInf::MSI_UpdFlg = false;
        Edit(6);
        Click(path);
        EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "queued for the next run";
        EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
        EXPECT_TRUE(Mdl_Upd_Col.Exists(L"Module1")) << "the change history has the module";
        EXPECT_TRUE(Prc_Upd_Col.Exists(L"Module1.B")) << "and the procedure at the caret";
    }
}

TEST_F(Click_Test, A_Cut_In_Break_Mode_Queues_Nothing) {
    Edit(2, 2);
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    Click(L"Code Window/切り取り(&T)");
    EXPECT_FALSE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
}

TEST_F(Click_Test, Service_Commands_Toggle_Show_And_Open_What_They_Name) {
    // The window-size adjustment toggles, twice back to where it was.
    const auto before = Mod_SysInf::SysInfA.WinRS;
    Click(L"Zun Select/ウィンドウサイズ自動調整を有効にする(&S)");
    EXPECT_NE(Mod_SysInf::SysInfA.WinRS, before);
    // WinRS is 0 when the adjustment is on, and then the flag must be up. No tool window is open
    // in this test, so nothing has served the request yet.
    EXPECT_EQ(MMn_RszSkp, Mod_SysInf::SysInfA.WinRS == 0);
    Click(L"Zun Select/ウィンドウサイズ自動調整を有効にする(&S)");
    EXPECT_EQ(Mod_SysInf::SysInfA.WinRS, before);

    // The Tools entry shows the support pop-up.
    Bars()->Take_Popup();
    Click(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)/Zun/Excel サポートメニュー(&F)");
    // Taking the pop-up once before the click threw away any earlier name, so the name read here
    // comes from the click.
    EXPECT_EQ(Bars()->Take_Popup(), L"Zun/Excelサポート");

    // Help: the contents, the index; the window topic with no tool window does nothing.
    Click(L"Zun Help/このウィンドウのトピック...(&T)");
    EXPECT_TRUE(win32::sim::Processes().empty());
    // No help file here: the viewer says so, once for each.
    win32::sim::Answer_Message_Box(win32::IDOK);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Click(L"Zun Help/目次...(&C)");
    Click(L"Zun Help/キーワード...(&I)");
    // The text is built from MMn_HlpFil, the path the add-in holds, so the check follows wherever
    // the help file is expected.
    const std::wstring missing = L"ファイルを開けません: mk:@MSITStore:" + MMn_HlpFil + L"。";
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{missing, missing}));
    // Empties the boxes but not the list of started processes. The two help calls therefore still
    // count below, and the log becomes the third process.
    win32::sim::Clear_Shown();
    ASSERT_EQ(win32::sim::Processes().size(), 2u);
    EXPECT_EQ(win32::sim::Processes()[0].how, L"HtmlHelpA");
    EXPECT_NE(win32::sim::Processes()[0].extra, win32::sim::Processes()[1].extra) << "contents, then the index";

    // The failure log opens in its application when there is one.
    vb::Fso::CreateFolder(L"C:\\Data");
    MMn_DatFdr = L"C:\\Data";
    win32::sim::Answer_Message_Box(win32::IDOK);
    Click(L"Zun/Excelサポート/障害レポート表示(&E)");
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{Mod_Service::Srv_Msg_Txt(L"障害レポートは作成されていません。    ")});
    // Only the file is new between the two clicks, so its presence alone decides between the
    // message and the application.
    vb::Write_Ansi(L"C:\\Data\\Logfile.txt", L"report\r\n");
    Click(L"Zun/Excelサポート/障害レポート表示(&E)");
    ASSERT_EQ(win32::sim::Processes().size(), 3u);
    EXPECT_NE(win32::sim::Processes()[2].command.find(L"C:\\Data\\Logfile.txt"), std::wstring::npos);
}

TEST_F(Click_Test, Code_Object_Toggle_Refuses_Without_A_Usable_Project) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::wstring msg;
    };
    // The rows build on each other: the project is already locked when the second row removes it,
    // and then the message about a missing project must win.
    const Case cases[] = {
        {"locked project", [&] { vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked); },
         L"保護されたプロジェクトでは実行できません。    "},
        {"no project", [&] { p.vbe->VBProjects()->Remove(p.prj); }, L"有効なプロジェクトがありません。    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        win32::sim::Answer_Message_Box(win32::IDOK);
        // Boxes from earlier rows stay in the list, so the row is judged by the growth of exactly
        // one and by the last entry.
        const size_t shown = Boxes().size();
        Click(L"Zun/Excel/コード・オブジェクトの表示切替");
        ASSERT_EQ(Boxes().size(), shown + 1);
        EXPECT_EQ(Boxes().back(), Mod_Service::Srv_Msg_Txt(c.msg)) << "one message, the first check that holds";
    }
    EXPECT_EQ(MMn_ErrInf.Number, 0) << "refusals are messages, not errors";
}

TEST_F(Click_Test, Code_Object_Toggle_Shows_The_Designer_Of_A_Form_Module) {
    auto pane = p.Code(L"UserForm1")->CodePane();
    pane->Show();
    pane->Set_Char_Selection({1, 1, 1, 1});
    // Edit mode has to hold beforehand, or its absence after the click would prove nothing.
    ASSERT_TRUE(Mod_Sub::Chk_Edt_Mod());
    Click(L"Code Window/その他の機能...(&7)/コード・オブジェクトの表示切替(&B)");
    EXPECT_FALSE(Mod_Sub::Chk_Edt_Mod()) << "the designer is in front";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Click_Test, Switching_The_Size_Adjustment_On_Rolls_Up_The_Windows_Behind_The_Active_One) {
    Stub_Windows();
    // The command toggles, so it must start from 1, off, for the click to end at 0, on.
    Mod_SysInf::SysInfA.WinRS = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    // The window opened last becomes the active one, which leaves Frm_List loaded behind it.
    Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
    forms::Form* list = nullptr;
    // MMn_ActTol gives only the active window, so the one behind has to be found by name among all
    // loaded forms.
    for (forms::Form* f : forms::Forms())
        if (f->Name() == L"Frm_List") list = f;
    ASSERT_TRUE(list && Active() == L"Frm_Chart");
    // A normal window of height 3000, checked to be taller than the minimum, so that the equal
    // height after the click can only come from rolling up.
    list->WindowState(forms::vbNormal);
    list->Height(3000);
    ASSERT_GT(list->Height(), MMn_MinFrmH);
    Click(L"Zun Select/ウィンドウサイズ自動調整を有効にする(&S)");
    EXPECT_EQ(Mod_SysInf::SysInfA.WinRS, 0);
    EXPECT_EQ(list->Height(), MMn_MinFrmH) << "the window behind is rolled up to its title bar";
    EXPECT_GT(MMn_ActTol->Height(), MMn_MinFrmH) << "the active window keeps its height";
    EXPECT_FALSE(MMn_RszSkp) << "the request was served";
}

TEST_F(Click_Test, Clearing_The_Change_History_Refreshes_Only_The_Project_Structure_Window) {
    Stub_Windows();
    struct Case {
        const char* name;
        std::wstring open;  // the active tool window
        bool refreshed;
    };
    const Case cases[] = {
        {"project structure active", L"Zun/Excel/プロジェクト構成情報...", true},
        {"change history active", L"Zun/Excel/プロシージャ変更履歴...", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.open);
        // The cast holds because Stub_Windows has registered Frm_Stub for every name in the table,
        // so the active tool window is one.
        auto& frm = static_cast<Frm_Stub&>(*MMn_ActTol);
        // Opening a window may ask for a refresh itself, so the arguments noted so far are copied
        // and only what the clearing adds is judged.
        const std::vector<bool> before = frm.Ifm_Args;
        win32::sim::Answer_Message_Box(win32::IDYES);
        Click(L"Zun/Excelサポート/更新情報の初期化(&D)");
        std::vector<bool> expect = before;
        // Exactly one more refresh, and a full one; the other window must get none at all.
        if (c.refreshed) expect.push_back(true);
        EXPECT_EQ(frm.Ifm_Args, expect);
        EXPECT_EQ(win32::sim::Shown_Boxes().back().owner, frm.hWnd()) << "the question stands over the window";
    }
}

TEST_F(Click_Test, Window_Topic_Shows_The_Help_Topic_The_Active_Window_Carries) {
    Stub_Windows();
    Click(L"Zun/Excel/プロシージャ変更履歴...");
    // The topic number travels as text in the form's Tag and has to turn up in the viewer's
    // request as data=1500.
    MMn_ActTol->Tag(L"1500");
    win32::sim::Answer_Message_Box(win32::IDOK);  // no help file here: the viewer says so
    Click(L"Zun Help/このウィンドウのトピック...(&T)");
    ASSERT_EQ(win32::sim::Processes().size(), 1u);
    EXPECT_NE(win32::sim::Processes()[0].extra.find(L"data=1500"), std::wstring::npos);
    MMn_ActTol->Tag(L"");  // a window without a topic
    Click(L"Zun Help/このウィンドウのトピック...(&T)");
    // Still one process, the one from the first click, so the empty Tag started nothing.
    EXPECT_EQ(win32::sim::Processes().size(), 1u);
}

TEST_F(Click_Test, An_Error_In_A_Handler_Ends_In_The_Failure_Report_And_The_Next_Click_Works) {
    vb::Fso::CreateFolder(L"C:\\Data");
    // The failure report is written to this folder, so it has to exist before the handler fails.
    MMn_DatFdr = L"C:\\Data";
    Edit(2);
    p.vbe->Set_Fail_Windows(5);  // the editor cannot list its windows, so none can be closed
    win32::sim::Answer_Message_Box(win32::IDOK);
    Click(L"Zun/Excel/すべてのコード・デザイナウィンドウを閉じる");
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].caption, L"Zun/Excel システム障害");
    std::wstring log;
    ASSERT_TRUE(Srv_Fil_Ctl(1, L"Logfile.txt", log));
    // The log names the handler in which the chain of calls began, here the click on the close-all
    // button.
    EXPECT_NE(log.find(L"Code = Connect -> CTE_CW_4_Click"), std::wstring::npos);
    EXPECT_EQ(MMn_ErrInf.Number, 0) << "the report ends the chain";

    // With the window list working again, an ordinary edit shows that the error left no state
    // behind that blocks later clicks.
    p.vbe->Set_Fail_Windows(0);
    p.Set_Code(L"Module1", L"Sub A()\nx = y\nEnd Sub");
    Edit(2);
    Click(L"Zun/Excel/代入文の反転");
    EXPECT_EQ(Code(), qa::Code_Lines(L"Sub A()\ny = x\nEnd Sub")) << "the add-in goes on working";
}

TEST_F(Click_Test, A_Support_Popup_That_Cannot_Be_Shown_Leaves_The_Keys_To_The_Add_In) {
    // The bar the tools entry shows is one the editor refuses to show as a pop-up: showing it fails,
    // the failure report runs, and the menu flag is down again (while it is up the key hooks let
    // every key pass by).
    MMn_CBrSup = Bars()->Add(L"Zun/Excelサポート2", vbe::msoBarTop);
    win32::sim::Answer_Message_Box(win32::IDOK);
    // The entry shows whichever bar MMn_CBrSup points to, which is why exchanging that pointer is
    // enough to make it fail.
    Click(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)/Zun/Excel サポートメニュー(&F)");
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].caption, L"Zun/Excel システム障害");
    EXPECT_FALSE(MMn_MnuFlg) << "no pop-up is up";
}

}  // namespace
