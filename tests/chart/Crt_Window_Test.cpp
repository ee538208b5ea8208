// The chart window around its tree: the header rows, the button states, the notice strip, the
// no-chart display, the keys and the options.
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form_Driver.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

constexpr const wchar_t* kWin = LR"(Option Explicit
Sub Main()
    Worker
    Worker
End Sub
Sub Worker()
    Dim i As Long
    i = 1
End Sub
Sub Lone()
End Sub
Sub Guarded()
    On Error GoTo ErrH
    Exit Sub
ErrH:
    Worker
End Sub)";

class Crt_Window : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kWin);
        Open_Prj();
    }
    // A negative index means a control that stands alone; 0 and above pick an element of a control
    // array.
    static forms::Control& Ctl(const wchar_t* name, int index = -1) {
        return index < 0 ? Chart().Controls(name) : Chart().Controls(name, index);
    }
    // The cast is unchecked, so the name must be that of a label array.
    static std::wstring Cap(const wchar_t* name, int index) {
        return static_cast<forms::Label&>(Ctl(name, index)).Caption();
    }
    static bool On(const wchar_t* name) { return Ctl(name).Enabled(); }
};

TEST_F(Crt_Window, With_Nothing_Charted_The_Tree_Shows_The_Caret_Place_Or_The_Guide) {
    struct Case {
        const char* name;
        long line;
        std::vector<std::string> rows;
        bool guide;
    } cases[] = {
        {"in a procedure: module and procedure, no guide", 11,
         {"1 Module1 [ Module1] M 0 - C_Module", "2 Module1.Lone [　Lone ] PModule1 1 - C_SubP"}, false},
        {"in the declarations section: the module and the guide", 1, {"1 Module1 [ Module1] M 0 - C_Module"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The caret is placed before the window opens, because the no-chart display is taken from
        // it at load.
        Caret(p, L"Module1", c.line);
        Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
        EXPECT_TRUE(Mod_Chart::MMn_CrtMdl.empty());
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(Chart().Tree().Enabled()) << "the no-chart tree is not for clicking";
        EXPECT_EQ(Ctl(L"FRt_Guide").Visible(), c.guide);
        EXPECT_EQ(Ctl(L"FPc_Item2").Enabled(), !c.guide);
        EXPECT_EQ(Ctl(L"FPc_Split").Enabled(), !c.guide);
        if (c.guide) {
            EXPECT_NE(static_cast<forms::RichTextBox&>(Ctl(L"FRt_Guide")).Text().find(L"●キャレット（カーソル）を対象のプロシージャに移動してください。"),
                      std::wstring::npos);
        }
        forms::Unload(Chart());
    }
}

// In the header arrays element 1 follows the caret and element 0 names the charted procedure.
// While both are the same, element 0 shrinks to an arrow and its module label is hidden; once they
// differ, it shows the charted name and element 1 turns from white to yellow.
TEST_F(Crt_Window, The_Header_Follows_The_Caret_And_The_Buttons_Their_Table) {
    Open_At(L"Module1", 3);  // Main calls Worker, nobody calls Main: its callees
    ASSERT_EQ(Mod_Chart::MMn_CrtMem, L"Main");
    EXPECT_EQ(Cap(L"FLb_MemNm", 1), L"Main");
    EXPECT_EQ(Cap(L"FLb_MdlNm", 1), L"（Module1）");
    EXPECT_EQ(Cap(L"FLb_MemNm", 0), L"↑") << "the caret is in the charted procedure";
    EXPECT_FALSE(Ctl(L"FLb_MdlNm", 0).Visible());
    EXPECT_EQ(Ctl(L"FPc_SelMM", 1).BackColor(), forms::RGB(255, 255, 255));
    EXPECT_FALSE(On(L"FBt_Normal")) << "this chart is built from here";
    EXPECT_FALSE(On(L"FBt_Reverce")) << "Main is not called";
    EXPECT_TRUE(On(L"FBt_NoRef"));
    EXPECT_TRUE(On(L"FBt_Node"));
    EXPECT_FALSE(On(L"FBt_SLine")) << "the caret is where the chart was built";
    EXPECT_TRUE(On(L"FCk_CmpDs"));

    Caret(p, L"Module1", 4);
    // Moving the caret does not by itself refresh the window in this test; this call brings header
    // and buttons up to date.
    Chart().Ctl_Cmd_Btn();
    EXPECT_TRUE(On(L"FBt_SLine")) << "one line down in the charted procedure";
    Call(L"FBt_SLine_Click");
    // ACp_Inf is a stored copy of the active pane's state, so it is read anew before the
    // selection's line is checked.
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Sub::ACp_Inf.Sel_SLn, 3) << "back to the origin";
    Chart().Ctl_Cmd_Btn();
    EXPECT_FALSE(On(L"FBt_SLine"));

    Caret(p, L"Module1", 8);  // in Worker, called and calling nothing
    Chart().Ctl_Cmd_Btn();
    EXPECT_EQ(Cap(L"FLb_MemNm", 1), L"Worker");
    EXPECT_EQ(Ctl(L"FPc_SelMM", 1).BackColor(), forms::RGB(255, 255, 160)) << "the caret is elsewhere";
    EXPECT_EQ(Cap(L"FLb_MemNm", 0), L"Main");
    EXPECT_TRUE(Ctl(L"FLb_MdlNm", 0).Visible());
    // Worker calls nothing, so the callee button is off, while its calls from Main and Guarded
    // turn the caller button on.
    EXPECT_FALSE(On(L"FBt_Normal"));
    EXPECT_TRUE(On(L"FBt_Reverce"));
}

// The notice strip stands exactly while the calls from error-handling parts are hidden: it came
// down again when the setting was switched off.
TEST_F(Crt_Window, The_Notice_Strip_Stands_While_Error_Handling_Calls_Are_Hidden) {
    Mod_SysInf::SysInfA.DspEP = 1;
    Open_At(L"Module1", 3);
    EXPECT_TRUE(Ctl(L"FPc_DspEP").Visible());
    EXPECT_EQ(static_cast<forms::Label&>(Ctl(L"FLb_DspMs")).Caption(), L"エラー処理部のプロシージャは非表示に設定されています。");
    // The window takes up the changed setting at the next refresh of its buttons, with no rebuild
    // of the chart.
    Mod_SysInf::SysInfA.DspEP = 0;
    Chart().Ctl_Cmd_Btn();
    EXPECT_FALSE(Ctl(L"FPc_DspEP").Visible());
}

TEST_F(Crt_Window, The_Caller_Button_Refuses_The_Declarations_Section_With_Its_Own_Text) {
    Open_At(L"Module1", 3);
    Caret(p, L"Module1", 1);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Call(L"FBt_Reverce_Click");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], L"モジュール宣言部にキャレット(カーソル)がが設定されているため表示できません。\r\n"
                          L"キャレットの位置を、表示対象プロシージャまたはＡＰＩ宣言文に移動してから実行してください。   \r\n")
        << "the text as the system has it, doubled particle included";
    EXPECT_EQ(Mod_Chart::MMn_CrtMem, L"Main") << "the chart stays";
}

// The history runs from newest to oldest. Four charts are drawn, but the second one of Main's
// callees moves its entry from the bottom to the top: Worker, 2 stays last, Guarded, 3 is in the
// middle, and three entries remain. Guarded stands for the unreferenced list because it is the
// last procedure listed there.
TEST_F(Crt_Window, A_Chart_Already_In_The_History_Moves_To_The_Top) {
    Mod_Main::Crt_His_Col.Clear();
    Open_At(L"Module1", 3);  // Main, callees
    Caret(p, L"Module1", 7);
    Call(L"FBt_Reverce_Click");  // Worker, callers
    Caret(p, L"Module1", 3);
    Call(L"FBt_NoRef_Click");
    Caret(p, L"Module1", 3);
    Call(L"FBt_Normal_Click");  // Main, callees again
    std::vector<std::wstring> his;
    for (long i = 1; i <= Mod_Main::Crt_His_Col.Count(); ++i) his.push_back(Mod_Main::Crt_His_Col.Item(i));
    EXPECT_EQ(his, (std::vector<std::wstring>{L"Module1\tMain\t1", L"Module1\tGuarded\t3", L"Module1\tWorker\t2"}));
}

// The refused chord comes first, while the mode is 2, so a wrongly accepted Ctrl+Shift+F would
// show as 3. Alt+R then has to lead back from 3 to 2.
TEST_F(Crt_Window, Ctrl_Or_Alt_Alone_Runs_The_Key_Commands) {
    auto& chart = Open_At(L"Module1", 7);  // Worker: called, so its callers
    ASSERT_EQ(Mod_SysInf::SysInfA.ChtMod, 2);
    win32::sim::Press_Chord(L"Ctrl+Shift+F");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2) << "Ctrl+Shift is no command";
    win32::sim::Press_Chord(L"Ctrl+F");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 3) << "the unreferenced list, although its button is hidden";
    EXPECT_FALSE(Ctl(L"FBt_NoRef").Visible());
    win32::sim::Press_Chord(L"Alt+R");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2);
    (void)chart;
}

// On a focus tick the tree or the pane under the mouse takes the keyboard.
TEST_F(Crt_Window, A_Focus_Tick_Gives_The_Keyboard_To_The_Pane_Or_Tree_Under_The_Mouse) {
    auto& chart = Open_At(L"Module1", 3);
    // The chart is made the foreground window and the mouse put over the control, then one focus
    // interval passes so that the timer fires with both in place.
    const auto tick = [&](forms::Control& under) {
        win32::sim::Set_Foreground(chart.hWnd());
        Mouse_Over(under.hWnd());
        win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl()));
    };
    tick(chart.Info());
    EXPECT_EQ(chart.ActiveControl(), &chart.Info());
    // The second tick moves the focus away from the pane, which proves that the mouse decides and
    // not the control focused before.
    tick(chart.Tree());
    EXPECT_EQ(chart.ActiveControl(), &chart.Tree());
}

TEST_F(Crt_Window, The_Options_Rebuild_The_Chart_And_Outlive_The_Window) {
    // The bad split is stored before the window opens, as it is corrected at load.
    Mod_SysInf::SysInfA.ChtSpl = 95;
    auto& chart = Open_At(L"Module1", 3);
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtSpl, 67) << "a split outside 10 to 90 opens at 67";
    auto& info = static_cast<forms::CheckBox&>(Ctl(L"FCk_Info"));
    EXPECT_EQ(info.ToolTipText(), L"参照情報ビューを非表示にします") << "the tooltip as the option stands at load";
    forms::sim::Press(info);
    EXPECT_EQ(Mod_Chart::MMn_CrtInf, 0);
    EXPECT_FALSE(Ctl(L"FPc_Item2").Visible());
    EXPECT_EQ(info.ToolTipText(), L"参照情報ビューを表示します");
    // The entries of the list carry a leading blank, so the text to pick is " 3" and not "3".
    forms::sim::Press(Ctl(L"FCx_DspLv"), L" 3");
    EXPECT_EQ(Mod_Chart::MMn_CrtLvl, 3);
    EXPECT_EQ(Mod_Chart::MMn_CrtMem, L"Main") << "the same chart rebuilt";
    forms::Unload(chart);
    Open_At(L"Module1", 3);
    EXPECT_EQ(static_cast<forms::ComboBox&>(Ctl(L"FCx_DspLv")).ListIndex(), 3);
    // The checkbox is looked up again because the reference taken above belongs to the unloaded
    // window.
    EXPECT_EQ(static_cast<forms::CheckBox&>(Ctl(L"FCk_Info")).Value(), 0);
    EXPECT_FALSE(Ctl(L"FPc_Item2").Visible()) << "the hidden detail view stays hidden at load";
}

}  // namespace
