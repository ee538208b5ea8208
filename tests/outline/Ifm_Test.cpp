// The outline's refresh as a table of cases (a request found, stale or while active; the window just
// opened; a double click with and without Ctrl; a word selected; the caret moved), the caret sync's
// selection and scroll position, and the jump from a click in the outline.
#include <gtest/gtest.h>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Clock.h"
#include "tests/outline/Otl_Env.h"

namespace {

using otl::Ctl_Viw_Inf;

const wchar_t* const Ifm_Code = LR"(Option Explicit

Sub R1()
    If abc Then
        abc = 1
    End If
    Call R2
End Sub

Sub R2()
    Do
    Loop
End Sub
)";

class Ifm : public otl::Otl_Env {
protected:
    void SetUp() override {
        Otl_Env::SetUp();
        Tbl_Set();
        Start(p.Module(L"R", Ifm_Code));
        Open(p, L"R", 4);
    }
    void Select(long line, long c1, long c2) {
        p.Code(L"R")->CodePane()->Set_Char_Selection({line, c1, line, c2});
    }
    static void Refresh(long mode) {
        vb::Clock::Advance(1000);  // display times differ by the second
        Win().Get_Inform(vb::Variant(mode));
    }
    static const Mod_Main::Ctl_Viw_Rec& Now() { return Ctl_Viw_Inf.Now(); }
    static forms::RichTextBox& Box() { return Win().Viw_Box(Ctl_Viw_Inf.Cur); }
    // The text of the outline line the box's selection starts on.
    static std::wstring Sel_Line() {
        const std::wstring& t = Box().Text();
        const size_t s = static_cast<size_t>(Box().SelStart());
        const size_t e = t.find(L"\r\n", s);
        return t.substr(s, e - s);
    }
    qa::Prj_Bld p;
};

TEST_F(Ifm, The_Refresh_Does_Exactly_One_Thing_By_What_Happened) {
    // Just opened (from the menu): a new run for the caret's procedure with the selected word.
    Select(4, 8, 11);
    Mod_Main::MMn_CtlNew = true;
    Refresh(0);
    EXPECT_FALSE(Mod_Main::MMn_CtlNew);
    EXPECT_EQ(Now().Mem, L"R1");
    EXPECT_EQ(Now().Words, L"\tabc\t");
    const std::wstring made = Now().DspTim;

    // The same word selected again with the editor in front: nothing new.
    Refresh(1);
    EXPECT_EQ(Now().DspTim, made);
    // Another word, the editor in front: it replaces the words and the view is shown again.
    Select(7, 10, 12);
    Refresh(1);
    EXPECT_EQ(Now().Words, L"\tR2\t");
    EXPECT_NE(Now().DspTim, made);
    // With Ctrl alone held it joins them.
    Select(4, 5, 7);
    win32::sim::Key_Down(win32::VK_CONTROL);
    Refresh(1);
    win32::sim::Key_Up(win32::VK_CONTROL);
    EXPECT_EQ(Now().Words, L"\tR2\tIf\t");
    // A word the add-in selected itself adds nothing; nor does a refresh without the editor in front.
    Select(5, 9, 12);
    Mod_Hook::MPs_SelFlg = true;
    Refresh(1);
    Mod_Hook::MPs_SelFlg = false;
    Refresh(0);
    EXPECT_EQ(Now().Words, L"\tR2\tIf\t");

    // A double click in the shown procedure: the word alone, shown again in the same view.
    Mod_Hook::MPs_DblClk = true;
    Refresh(0);
    EXPECT_EQ(Now().Words, L"\tabc\t");
    EXPECT_EQ(Now().Mem, L"R1");
    // A double click in another procedure: a new run there, with the word.
    p.Code(L"R")->CodePane()->Set_Char_Selection({12, 5, 12, 9});
    Refresh(0);
    Mod_Hook::MPs_DblClk = false;
    EXPECT_EQ(Now().Mem, L"R2");
    EXPECT_EQ(Now().Words, L"\tLoop\t");
    EXPECT_EQ(Ctl_Viw_Inf.Cur, 2);
}

TEST_F(Ifm, A_Request_Brings_Its_View_Forward_And_Rebuilds_It_Only_While_Active_And_Needed) {
    auto& req = Mod_Main::Ctl_Dsp_Req;
    auto ask = [&](const wchar_t* mem, bool active) {
        req.Req_Flg = true;
        req.Req_Act = active;
        req.Req_Mdl = L"R";
        req.Req_Mem = mem;
        Refresh(0);
        EXPECT_FALSE(req.Req_Flg || req.Req_Act) << "the refresh clears the request";
    };
    ask(L"R2", false);
    EXPECT_EQ(Now().Mem, L"R2") << "not shown yet: a new run";
    ask(L"R1", false);
    EXPECT_EQ(Ctl_Viw_Inf.Cur, 2);
    Ctl_Viw_Inf.Viw[2].Words = L"\tabc\t";
    const std::wstring r1 = Ctl_Viw_Inf.Viw[2].DspTim;
    ask(L"R2", false);
    EXPECT_EQ(Ctl_Viw_Inf.Cur, 1) << "found: brought forward";
    const std::wstring r2 = Now().DspTim;
    ask(L"R2", false);
    EXPECT_EQ(Now().DspTim, r2) << "not active: not rebuilt";

    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool rebuilt;
        std::wstring words;
        int cls;
    } cases[] = {
        {"up to date, words set: the words go", [] { Ctl_Viw_Inf.Viw[2].Words = L"\tabc\t"; }, true, L"\t", 0},
        {"up to date, another class: back to the default class",
         [] {
             Ctl_Viw_Inf.Viw[2].Words = L"\t";
             Ctl_Viw_Inf.Viw[2].Cls = 3;
             Win().Ctl<forms::OptionButton>(L"FOp_State", 3).Value(true);
         },
         true, L"\t", 0},
        {"up to date, default class, no words: unchanged", [] {}, false, L"\t", 0},
        {"edited after the display: rebuilt",
         [] {
             std::wstring e = L"991231235959 edited";
             Mod_Sub::Prc_Upd_Inf(2, 2, L"R.R1", e);
         },
         true, L"\t", 0},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::wstring before = Ctl_Viw_Inf.Viw[2].DspTim;
        Mod_Main::MMn_EvtFlg = false;
        ask(L"R1", true);
        EXPECT_EQ(Ctl_Viw_Inf.Cur, 2) << c.name;
        EXPECT_EQ(Now().DspTim != before, c.rebuilt) << c.name;
        EXPECT_EQ(Now().Words, c.words) << c.name;
        EXPECT_EQ(Now().Cls, c.cls) << c.name;
    }
    (void)r1;
}

TEST_F(Ifm, The_Sync_Selects_The_Last_Outline_Line_At_Or_Before_The_Caret_And_Only_On_Another_Line) {
    Caret(p, L"R", 4);
    Win().Dsp_Start_Proc(0);
    Caret(p, L"R", 5);
    Refresh(0);
    EXPECT_EQ(Sel_Line(), L"     If abc Then") << "line 5 is not outlined: the If above it";
    EXPECT_EQ(Win().Lst_Syn, 5);
    Box().SelStart(0);
    Caret(p, L"R", 5, 9);
    Refresh(0);
    EXPECT_EQ(Box().SelStart(), 0) << "within one line nothing is selected again";
    Caret(p, L"R", 7);
    Refresh(0);
    EXPECT_EQ(Sel_Line(), L"     Call R2");
}

TEST_F(Ifm, The_Sync_Scrolls_A_Line_Into_View_With_A_Margin) {
    auto& A = Mod_SysInf::SysInfA;
    A.DspSt = 3;
    Mod_Main::MMn_TxtLinHt = 240;  // as the start-up measures a code line: 16 pixels
    std::wstring code = L"Option Explicit\n\nSub Long1()\n";
    for (int i = 1; i <= 60; ++i) code += L"    x" + std::to_wstring(i) + L" = 1\n";
    code += L"End Sub\n";
    p.Code(L"R")->InsertLines(p.Code(L"R")->CountOfLines() + 1, code.substr(17));
    Mod_Ref::Get_Pgm_Inf(false);
    Show(L"R", L"Long1");
    auto& box = Box();
    box.Height(20 * 240.0f);  // about 20 lines of the box are visible
    const long lh = std::lround(Mod_Main::MMn_TxtLinHt / Mod_Main::MMn_TPPY);
    const long vis = std::lround((box.Height() - 4 * Mod_Main::MMn_TPPY) / Mod_Main::MMn_TPPY);
    auto scroll = [&] {
        win32::POINT pt{};
        win32::SendMessageW(box.hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<intptr_t>(&pt));
        return static_cast<long>(pt.y);
    };
    long first = 0;
    auto cm = p.Code(L"R");
    for (long l = 1; l <= cm->CountOfLines(); ++l)
        if (cm->Line(l) == L"Sub Long1()") first = l;
    // Statement xk is list item k after the header, so its top is at (k + 1) line heights.
    struct Case {
        const char* name;
        long start, k;
        std::function<long()> want;
    } cases[] = {
        {"inside the visible part: kept", 0, 5, [] { return 0L; }},
        {"below: brought up with two lines of margin, on a line boundary", 0, 50,
         [&] {
             long y = lh * 51 - vis + 2 * lh;
             if (y % lh) y = (y / lh + 1) * lh;
             return y;
         }},
        {"above: one line of margin above it", lh * 40, 10, [&] { return lh * 11 - lh; }},
    };
    for (const Case& c : cases) {
        win32::POINT pt{0, static_cast<int>(c.start)};
        win32::SendMessageW(box.hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<intptr_t>(&pt));
        Caret(p, L"R", first + c.k);
        Win().Syn_Dsp_Pos(0);
        EXPECT_EQ(scroll(), c.want()) << c.name;
        EXPECT_EQ(vb::Trim(Sel_Line()), L"x" + std::to_wstring(c.k) + L" = 1") << c.name;
    }
}

TEST_F(Ifm, A_Click_Jumps_To_The_Callee_Or_The_Line_And_Refuses_Modifiers_Drags_And_The_Heading) {
    Caret(p, L"R", 4);
    Win().Dsp_Start_Proc(0);
    auto& box = Box();
    const std::wstring& t = box.Text();
    const long call = static_cast<long>(t.find(L"Call R2"));
    const long iff = static_cast<long>(t.find(L"If abc"));
    auto click = [&](long pos, long len = 0) {
        box.SelStart(pos);
        box.SelLength(len);
        Win().Lst_Btn = 1;
        forms::Args a{forms::Arg(static_cast<int>(Ctl_Viw_Inf.Cur))};
        Win().Dispatch(L"FRt_Result_Click", a);
    };
    auto caret = [&] { return Mod_Main::MMn_VBE->ActiveCodePane()->Char_Selection().start_line; };
    click(call + 6);  // on "R2"
    EXPECT_EQ(caret(), 10) << "the callee's header";
    EXPECT_EQ(Now().CeeMem, L"R2");
    EXPECT_EQ(box.SelText(), L"R2");
    click(call + 1);  // on "Call": no callee of that name
    EXPECT_EQ(caret(), 7) << "the clicked line";
    click(iff);
    EXPECT_EQ(caret(), 4);

    Caret(p, L"R", 12);
    win32::sim::Key_Down(win32::VK_SHIFT);
    click(call + 6);
    win32::sim::Key_Up(win32::VK_SHIFT);
    EXPECT_EQ(caret(), 12) << "a modifier held";
    click(call, 4);
    EXPECT_EQ(caret(), 12) << "a drag selection";
    click(3);
    EXPECT_EQ(caret(), 12) << "the heading line";
    Win().Lst_Btn = 2;
    box.SelStart(call + 6);
    box.SelLength(0);
    forms::Args a{forms::Arg(static_cast<int>(Ctl_Viw_Inf.Cur))};
    Win().Dispatch(L"FRt_Result_Click", a);
    EXPECT_EQ(caret(), 12) << "after a right-button press";
    EXPECT_EQ(Win().Lst_Btn, 0);

    // Enter jumps as a left click does, once the last button was the left one.
    box.SelStart(iff);
    int enter = 13;
    forms::Args k{forms::Arg(static_cast<int>(Ctl_Viw_Inf.Cur)), forms::Arg::Ref(enter), forms::Arg(0)};
    Win().Dispatch(L"FRt_Result_KeyUp", k);
    EXPECT_EQ(caret(), 12) << "the first Enter after a refused click does nothing";
    EXPECT_EQ(Win().Lst_Btn, 1);
    box.SelStart(iff);
    Win().Dispatch(L"FRt_Result_KeyUp", k);
    EXPECT_EQ(caret(), 4) << "the second one jumps";
}

}  // namespace
