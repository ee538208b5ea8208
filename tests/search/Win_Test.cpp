// The search window as a person uses it: opened from its menu entry through the registry, the kinds
// list, a click on the chosen option, closing and reopening, and the start button reading the window's controls, running the search into the current
// slot and showing its view; the start's refusals with their messages; the event flag and the focus
// timer given back when a run ends with an error; the hit rows clear of the view-count button.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/draw/Draw.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"
#include "tests/search/Src_Fixture.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

using Srch::Src_Slt_Inf;

const std::wstring Win_Code = LR"(Private Total As Long
Sub Main()
    Total = 1
    x = Total
End Sub
Sub Alone()
End Sub)";

class Win : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"Module1", Win_Code);
    }
    // The window opened as the code window's search entry opens it, with the caret at (module, line).
    Frm_Search& Show(long line = 3) {
        Start(p);
        Mod_SysInf::SysInfA.ScOpt[1] = 0;  // an option set by the cases starts no search by itself
        Caret(p, L"Module1", line);
        Mod_Form::Dsp_Sel_Frm(3);
        auto* f = dynamic_cast<Frm_Search*>(&forms::Instance(Frm_Search::Form_Name));
        EXPECT_TRUE(f) << "the registry makes the search window itself";
        return *f;
    }
    // Fills the controls as the user would and clicks the start button.
    static void Search(Frm_Search& f, long entry, const std::wstring& text, int scope = 1) {
        f.Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(entry);
        f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(text);
        f.Ctl<forms::OptionButton>(L"FOp_Scope", scope).Value(true);
        f.Ctl<forms::CommandButton>(L"FBt_Start").Value(true);
    }
    static std::wstring Kind(Frm_Search& f) {
        auto& k = f.Ctl<forms::ComboBox>(L"FCx_Object");
        return k.List(k.ListIndex());
    }
};

TEST_F(Win, The_Menu_Entry_Opens_The_Window_With_Its_Forty_Kinds) {
    Frm_Search& f = Show();
    EXPECT_EQ(Mod_Main::MMn_ActTol, &f);
    EXPECT_TRUE(f.Visible());
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    EXPECT_EQ(kinds.ListCount(), 40);
    EXPECT_EQ(kinds.ItemData(2), 77) << "a separator";
    EXPECT_EQ(Kind(f), L" 文字列") << "slot 1 is shown at load";
    EXPECT_TRUE(f.Ctl<forms::OptionButton>(L"FOp_SrcOp", 0).Value());
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg);
}

TEST_F(Win, The_Search_Box_Its_Label_The_Notice_And_The_Kinds_Are_Laid_Out_At_Load) {
    Mod_SysInf::SysInfA.SrcBC = 0xE0FFFF;
    Frm_Search& f = Show();
    const auto& box = f.Controls(L"FTx_SrcWd");
    EXPECT_EQ(box.BackColor(), 0xE0FFFFu);
    EXPECT_EQ(f.Controls(L"FPc_SrcWd").BackColor(), box.BackColor()) << "the box and its container are one field";
    const auto &six = f.Controls(L"FPc_SrcIx"), &lbl = f.Controls(L"FLb_SrcWd");
    EXPECT_FLOAT_EQ(lbl.Left(), (six.ScaleWidth() - lbl.Width()) / 2);
    EXPECT_FLOAT_EQ(lbl.Top(), (six.ScaleHeight() - lbl.Height()) / 2);
    const auto &chg = f.Controls(L"FPc_ChgMM"), &sel = f.Controls(L"FLb_SelMM");
    EXPECT_FLOAT_EQ(sel.Top(), (chg.ScaleHeight() - sel.Height()) / 2);
    EXPECT_EQ(f.Ctl<forms::CommandButton>(L"FBt_RevRH").Font().Size, 12.0f);
    EXPECT_EQ(f.Controls(L"FLb_TxtLn").Font().Name, f.Controls(L"FLv_Hstry").Font().Name) << "the list font";
    // Beside the box its history button is drawn as a drop-down button: no border (whose dark edge
    // alone read as a stray "|"), an arrow in the middle on the face colour.
    auto& ddl = f.Ctl<forms::PictureBox>(L"FPc_DDLIx");
    EXPECT_EQ(ddl.BorderStyle(), 0);
    const forms::Bitmap px = ddl.Surface();
    ASSERT_GT(px.Width, 8);
    const auto dark = [&](int x, int y) { return (px.Get(x, y) & 0xFFFFFF) == (win32::GetSysColor(win32::COLOR_BTNTEXT) & 0xFFFFFF); };
    int arrow = 0, edge = 0;
    for (int y = 0; y < px.Height; ++y)
        for (int x = 0; x < px.Width; ++x) (x == 0 || y == 0 ? edge : arrow) += dark(x, y);
    EXPECT_EQ(arrow, 7 + 5 + 3 + 1) << "a downward arrow of four rows";
    EXPECT_EQ(edge, 0) << "no line along its edge";
}

// In the start-up's font, and in the largest it takes from the desktop, every caption of the search
// box, the option rows and the check boxes reads whole: no caption is wider than its control, and no
// option button stands over its neighbour's caption.
TEST_F(Win, The_Option_Rows_And_Check_Boxes_Show_Their_Whole_Captions) {
    qa::Use_Start_Font();
    Show();
    for (const float size : {Mod_Main::MMn_UIFntSz, 10.0f}) {
        Mod_Main::MMn_UIFntSz = size;
        forms::Unload(forms::Instance(Frm_Search::Form_Name));
        Mod_Form::Dsp_Sel_Frm(3);
        auto& f = static_cast<Frm_Search&>(forms::Instance(Frm_Search::Form_Name));
        EXPECT_EQ(qa::Cramped(f, {L"FLb_SrcWd", L"FLb_Option", L"Label1", L"FLb_Scope", L"FLb_CCmp", L"FLb_Cond",
                                  L"FLb_DspFl", L"FOp_SrcOp", L"FOp_Scope", L"FOp_CCmp", L"FOp_Cond", L"FCk_MemDs",
                                  L"FCk_ComSc", L"FCk_ComOc", L"FCk_CnsDs"}),
                  std::vector<std::string>{})
            << size << " pt";
        // The option boxes and check boxes end before the command buttons' column.
        const float buttons = f.Controls(L"FBt_Start").Left();
        for (const wchar_t* n : {L"FPc_SrcOp", L"FPc_Scope", L"FPc_CCmp", L"FPc_Cond", L"FCk_CnsDs"})
            EXPECT_LE(f.Controls(n).Left() + f.Controls(n).Width(), buttons) << vb::To_Utf8(n) << " at " << size << " pt";
    }
}

TEST_F(Win, Clicking_The_Chosen_Option_Again_Raises_No_Click) {
    Frm_Search& f = Show();
    auto& chosen = f.Ctl<forms::OptionButton>(L"FOp_SrcOp", 0);
    auto& other = f.Ctl<forms::OptionButton>(L"FOp_SrcOp", 1);
    ASSERT_TRUE(chosen.Value());
    int clicks = 0;
    auto c1 = chosen.Connect([&](std::wstring_view ev, forms::Args&) { clicks += ev == L"Click"; });
    auto c2 = other.Connect([&](std::wstring_view ev, forms::Args&) { clicks += ev == L"Click"; });
    win32::sim::Click(chosen.hWnd(), 3, 3);
    EXPECT_EQ(clicks, 0) << "an option search must not run again on a click that changes nothing";
    win32::sim::Click(other.hWnd(), 3, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(other.Value());
    EXPECT_FALSE(chosen.Value());
}

// The scope chosen, a kind that puts it back on the procedure, the same scope chosen again: a script's
// clock stands still, so the second click comes as the second half of a double click, which an option
// button takes as a click of its own. The search runs over the project.
TEST_F(Win, A_Scope_Clicked_Again_After_A_Kind_Put_It_Back_Is_Chosen) {
    Frm_Search& f = Show();
    Mod_SysInf::SysInfA.ScOpt[1] = 1;  // each change searches, as the window starts
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    const auto choose = [&](const std::wstring& kind) {
        for (long i = 0; i < kinds.ListCount(); ++i)
            if (kinds.List(i) == kind) kinds.ListIndex(i);
        ASSERT_EQ(Kind(f), kind);
    };
    auto& project = f.Ctl<forms::OptionButton>(L"FOp_Scope", 2);
    choose(L" 未使用変数定義文");
    win32::sim::Click(project.hWnd(), 3, 3);
    ASSERT_TRUE(project.Value());
    choose(L" 未使用引数");
    ASSERT_TRUE(f.Ctl<forms::OptionButton>(L"FOp_Scope", 0).Value()) << "the kind's default scope";
    win32::sim::Click(project.hWnd(), 3, 3);
    EXPECT_TRUE(project.Value());
    EXPECT_FALSE(f.Ctl<forms::OptionButton>(L"FOp_Scope", 0).Value());
    EXPECT_TRUE(f.Ctl<forms::Menu>(L"FMn_Scope", 2).Checked()) << "the menu twin follows";
    EXPECT_EQ(Src_Slt_Inf.Current().KndCd, 21);
    EXPECT_EQ(Src_Slt_Inf.Current().Scope, 2) << "the search ran over the project";
    // A double click on a check box toggles it twice, as two clicks do.
    auto& names = f.Ctl<forms::CheckBox>(L"FCk_ComSc");
    kinds.ListIndex(0);
    const int was = names.Value();
    win32::sim::Click(names.hWnd(), 3, 3);
    win32::sim::Click(names.hWnd(), 3, 3);
    EXPECT_EQ(names.Value(), was);
}

TEST_F(Win, Without_The_Pattern_Object_The_Kinds_Lack_The_Pattern_Entry) {
    com::sim::Fail_Class(L"VBScript.RegExp", 1);
    Frm_Search& f = Show();
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    ASSERT_EQ(kinds.ListCount(), 39);
    for (long i = 0; i < kinds.ListCount(); ++i) EXPECT_NE(kinds.List(i), L" パターン文字列");
}

TEST_F(Win, The_Start_Button_Searches_The_Windows_Request_And_Shows_The_View) {
    Frm_Search& f = Show();
    Search(f, 0, L"Total");
    const auto& s = Src_Slt_Inf.Current();
    EXPECT_EQ(s.SrcWd, L"Total");
    EXPECT_EQ(s.Scope, 1);
    EXPECT_EQ(s.KndCd, 0);
    const std::wstring view = View();
    EXPECT_NE(view.find(L"Total = 1"), std::wstring::npos) << vb::To_Utf8(view);
    EXPECT_NE(view.find(L"x = Total"), std::wstring::npos) << vb::To_Utf8(view);
    EXPECT_TRUE(f.FRt_Result(Src_Slt_Inf.Cur).Visible());
    EXPECT_TRUE(f.Res_Foc_Flg);
    EXPECT_TRUE(f.Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value()) << "the slot's scope is shown again";
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg) << "the controls answer their events again";
    EXPECT_TRUE(Boxes().empty());

    // The whole-word option makes the first kind a whole-word search.
    f.Ctl<forms::OptionButton>(L"FOp_SrcOp", 1).Value(true);
    Search(f, 0, L"Total");
    EXPECT_EQ(Src_Slt_Inf.Current().KndCd, 1);
    EXPECT_EQ(Src_Slt_Inf.Current().SrcOp, 1);
}

TEST_F(Win, A_Search_Leaves_The_Clipboard_As_It_Was) {
    Frm_Search& f = Show();
    namespace clp = win32::Clipboard;
    clp::Clear();
    clp::SetText(L"コピーした文");
    clp::SetText(L"{\\rtf1 コピーした文}", clp::vbCFRTF);
    Search(f, 0, L"Total");
    EXPECT_NE(View().find(L"Total = 1"), std::wstring::npos);
    EXPECT_EQ(clp::GetText(), L"コピーした文");
    EXPECT_TRUE(clp::GetFormat(clp::vbCFRTF)) << "the rich text stays with it";

    // What runs while the search lets events through (a timer here) writes text and rich text of its
    // own: the user's text and rich text come back.
    static bool ran;  // set by the timer, which takes no capture
    ran = false;
    const win32::TIMERPROC proc = [](win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
        win32::KillTimer(0, id);
        ran = true;
        clp::Clear();
        clp::SetText(L"途中の文");
    };
    const win32::UINT_PTR tmr = win32::SetTimer(0, 0, 60000, proc);
    ASSERT_NE(tmr, 0u);
    // Not due on the still clock: its message, put in the queue, runs at the first event pump.
    win32::PostMessageA(0, win32::WM_TIMER, tmr, reinterpret_cast<win32::LPARAM>(proc));
    Search(f, 0, L"Total");
    ASSERT_TRUE(ran) << "the timer ran during the search";
    EXPECT_EQ(clp::GetText(), L"コピーした文");
    EXPECT_EQ(clp::GetText(clp::vbCFRTF), L"{\\rtf1 コピーした文}");
}

TEST_F(Win, Closing_Hides_The_Window_And_Reopening_Shows_The_Same_Slot) {
    Frm_Search& f = Show();
    Search(f, 0, L"Total");
    const std::wstring view = View();
    ASSERT_FALSE(view.empty());
    win32::sim::Close_Window(f.hWnd());
    EXPECT_TRUE(f.Loaded()) << "the title bar's close only hides the search window";
    EXPECT_FALSE(f.Visible());
    Mod_Form::Dsp_Sel_Frm(3);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(View(), view);
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"Total");
}

TEST_F(Win, A_Refused_Start_Tells_Why_And_Leaves_The_Slot_Empty) {
    struct Case {
        const char* name;
        long entry;             // the kinds list entry
        std::wstring text;
        long line;              // the caret's line
        std::wstring message;   // the start of the message; empty: none
        bool notice;            // the view shows the abort notice
    };
    const Case cases[] = {
        {"empty text", 0, L"", 3, L"検索文字列を指定してください。", false},
        {"blanks only", 0, L"   ", 3, L"検索文字列を指定してください。", false},
        {"bars only", 0, L" | ", 3, L"検索文字列を指定してください。", true},
        {"bad pattern", 1, L"(", 3, L"パターン文字列に誤りがあります。", true},
        {"two With targets", 3, L"a b", 3, L"修飾語検索で複数の文字列を指定することはできません。", true},
        {"references from the declarations", 7, L"", 1, L"対象プロシージャかApi宣言文にキャレットを移動してから実行してください。",
         false},
        {"references of a procedure nobody calls", 7, L"", 6, L"このプロシージャは他から参照されていません。", false},
        {"references with a text typed", 7, L"x", 6, L"このプロシージャは他から参照されていません。", true},
    };
    Frm_Search& f = Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32::sim::Clear_Shown();
        win32::sim::Answer_Message_Box(win32::IDOK);
        Caret(p, L"Module1", c.line);
        Search(f, c.entry, c.text);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.message), std::wstring::npos) << vb::To_Utf8(boxes[0]);
        EXPECT_EQ(View(), c.notice ? L"●検索処理を中止しました。" : L"")
            << "the notice only when the typed text was not blank";
        EXPECT_EQ(f.Ctl<forms::ListBox>(L"FLs_Result", static_cast<int>(Src_Slt_Inf.Cur)).ListCount(), 0);
        EXPECT_FALSE(Mod_Main::MMn_EvtFlg);
    }
    // A start that the user did not make tells nothing of an empty text.
    win32::sim::Clear_Shown();
    f.Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
    f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"");
    f.Src_Start_Proc(0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Win, A_Run_Ending_With_An_Error_Gives_Back_The_Event_Flag_And_The_Focus_Timer) {
    std::wstring code = L"Sub Deep()\r\n";
    for (int i = 0; i < 11; ++i) code += L"With a" + std::to_wstring(i) + L"\r\n";
    code += L".b = 1\r\n";
    for (int i = 0; i < 11; ++i) code += L"End With\r\n";
    code += L"End Sub";
    p.Module(L"Deep", code);
    Frm_Search& f = Show();
    Caret(p, L"Deep", 2);
    Mod_Main::Cal_Set_Tmr(true);
    win32::sim::Answer_Message_Box(win32::IDOK);
    Search(f, 3, L"b");
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty()) << "the failure is reported";
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg) << "else the option controls of every tool window stay deaf";
    EXPECT_TRUE(Mod_Main::Cal_Set_Tmr(true)) << "the focus timer runs again";
}

// Long hit rows, scrolled through from the first to the last, never show under the view-count button
// at the view's bottom right: the view's text ends above it. Scrolled to its end, as Ctrl+End in the
// view scrolls it, the view shows its last row whole above the button.
TEST_F(Win, No_Row_Shows_Under_The_View_Count_Button_However_Far_The_View_Is_Scrolled) {
    std::wstring code = L"Sub Long_One()\n";
    for (int i = 1; i <= 40; ++i)
        code += L"    Total = Total + " + std::to_wstring(i) + L" ' adds the takings of shop " + std::to_wstring(i) +
                L" to the running total of the day, which the report prints at its foot\n";
    p.Module(L"Module2", code + L"    Total = Total * 2 ' the last hit: doubles the day's total for the report at the foot of the sheet\nEnd Sub\n");
    Frm_Search& f = Show();
    Search(f, 0, L"Total", 2);
    forms::RichTextBox& box = f.FRt_Result(Src_Slt_Inf.Cur);
    auto& hst = f.Controls(L"FPc_Hstry");
    ASSERT_TRUE(hst.Visible());
    ASSERT_GT(box.Content_Height_Px(), forms::To_Px(box.Height())) << "more rows than the view holds";
    const win32::RECT btn = qa::fit_detail::Pic_Rect(f, hst), view = qa::fit_detail::Pic_Rect(f, box);
    // The rows of the view drawn now, as the part of each that shows; the button's own number is none.
    auto rows = [&] {
        std::vector<std::pair<std::wstring, win32::RECT>> out;
        for (const draw::Text_Box& t : draw::Draw_Window(f.hWnd()).Texts) {
            if (!qa::fit_detail::Inside(t.Room, view, 0) || qa::fit_detail::Inside(t.Room, btn, 0) || vb::Trim(t.Text).empty())
                continue;
            const win32::RECT r{std::max(t.Ink.left, t.Room.left), std::max(t.Ink.top, t.Room.top),
                                std::min(t.Ink.right, t.Room.right), std::min(t.Ink.bottom, t.Room.bottom)};
            if (r.right > r.left && r.bottom > r.top) out.emplace_back(t.Text, r);
        }
        return out;
    };
    size_t long_rows = 0, under = 0;
    std::string first_under;
    const int step = std::max(1, box.Line_Height_Px(0) / 2);
    for (int y = 0; y == 0 || box.Scroll_Y() == y - step; y += step) {  // until the view can scroll no further
        box.Scroll_To(0, y);
        for (const auto& [text, r] : rows()) {
            if (r.right > btn.left) ++long_rows;
            if (r.left < btn.right && r.right > btn.left && r.top < btn.bottom && r.bottom > btn.top && !under++)
                first_under = "scrolled to " + std::to_string(box.Scroll_Y()) + ": " + vb::To_Utf8(text);
        }
    }
    EXPECT_EQ(under, 0u) << "rows under the button, the first " << first_under;
    EXPECT_GT(long_rows, 40u) << "rows long enough to reach the button's column";
    box.On_Key(win32::VK_END, forms::vbCtrlMask);
    const auto end = rows();
    const auto last = std::find_if(end.begin(), end.end(), [](const auto& r) { return r.first.find(L"the last hit") != std::wstring::npos; });
    ASSERT_NE(last, end.end()) << "the last row shows";
    EXPECT_LE(last->second.bottom, btn.top);
    for (const auto& [text, r] : end) EXPECT_LE(r.top, last->second.top) << "below the last row: " << vb::To_Utf8(text);
}

}  // namespace
