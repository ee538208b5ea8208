// The search window's slots, options, refresh and result view as a person meets them: the slot a
// search goes into and the slot order, a slot's options shown again, the stale notice per scope,
// the kinds' option rules and the automatic search, a pending request or a selection taken by the
// refresh under the settings and modifier keys, and a click on a hit line moving the caret.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "codewin/Mod_Sub.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

const std::wstring Slt_Main = LR"(Private Total As Long
Sub Main()
    Total = 1
    x = Total
End Sub
Sub Other()
    Total = 2
End Sub)";
const std::wstring Slt_User = LR"(Sub User()
    Main
    y = 3
End Sub)";

class Slot : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"M", Slt_Main);
        p.Module(L"U", Slt_User);
    }
    Frm_Search& Show(bool auto_search = false) {
        Start(p);
        Mod_SysInf::SysInfA.ScOpt[1] = auto_search ? 1 : 0;
        Caret(p, L"M", 3);
        Mod_Form::Dsp_Sel_Frm(3);
        return forms::Instance<Frm_Search>();
    }
    static forms::OptionButton& Opt(Frm_Search& f, const wchar_t* g, int i) { return f.Ctl<forms::OptionButton>(g, i); }
    // The user's search: the kinds entry, the text, the match option and the scope, then the start button.
    static void Search(Frm_Search& f, long entry, const std::wstring& text, int option, int scope) {
        f.Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(entry);
        f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(text);
        Opt(f, L"FOp_SrcOp", option).Value(true);
        Opt(f, L"FOp_Scope", scope).Value(true);
        f.Ctl<forms::CommandButton>(L"FBt_Start").Value(true);
    }
    static long Caret_Line() { return Mod_Main::MMn_VBE->ActiveCodePane()->Char_Selection().start_line; }
};

TEST_F(Slot, Searches_Fill_Slots_From_The_Back_And_The_Same_Request_Reuses_Its_Slot) {
    Frm_Search& f = Show();
    ASSERT_EQ(f.Slt_Ord_Col.size(), 10u);
    struct Step {
        const char* name;
        std::wstring text;
        int option, scope;
        long slot;   // the slot it goes into
        long front;  // the first of the order afterwards
    };
    const Step steps[] = {
        {"first search into slot 1", L"Total", 0, 1, 1, 1},
        {"new request into the last slot", L"x", 0, 1, 10, 10},
        {"another into the one before", L"Total", 1, 1, 9, 9},
        {"the first request again", L"Total", 0, 1, 1, 1},
        {"no hits: the least recently chosen slot", L"nothing", 0, 1, 8, 8},
        {"an empty current slot is reused", L"Main", 0, 2, 8, 8},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Search(f, 0, s.text, s.option, s.scope);
        EXPECT_EQ(Src_Slt_Inf.Cur, s.slot);
        EXPECT_EQ(f.Slt_Ord_Col.front(), s.front);
        EXPECT_EQ(Src_Slt_Inf.Current().SrcWd, s.text);
    }
    EXPECT_EQ(f.Slt_Ord_Col.size(), 10u) << "every slot stays in the order once";
    // Only searches with hits are remembered, newest first, with their origin.
    ASSERT_GE(Mod_Main::Src_Wrd_His[0].Count(), 3);
    EXPECT_EQ(Mod_Main::Src_Wrd_His[0].Item(1), L"Main\t0\t0\t2\tM\tMain\tM\tMain\t2");
    for (long i = 1; i <= Mod_Main::Src_Wrd_His[0].Count(); ++i)
        EXPECT_EQ(Mod_Main::Src_Wrd_His[0].Item(i).find(L"nothing"), std::wstring::npos);

    // A reference search reuses the slot of the same caret procedure, whatever the text.
    Caret(p, L"M", 3);
    Search(f, 7, L"", 0, 2);
    const long ref = Src_Slt_Inf.Cur;
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    Search(f, 0, L"y", 0, 2);
    ASSERT_NE(Src_Slt_Inf.Cur, ref);
    Search(f, 7, L"", 0, 2);
    EXPECT_EQ(Src_Slt_Inf.Cur, ref);
    EXPECT_EQ(f.Slt_Ord_Col.front(), ref);
}

TEST_F(Slot, A_Slot_Shown_Again_Puts_Its_Request_Back_Into_The_Controls) {
    Frm_Search& f = Show();
    auto& s = Src_Slt_Inf[3];
    f.Clr_Res_Viw(3, 1);
    s.SrcWd = L"Total";
    s.KndCd = 1;
    s.SrcOp = 2;
    s.Scope = 2;
    s.CCmp = 1;
    s.Cond = 1;
    s.MemDs = 0;
    s.ComOc = 0;
    Src_Slt_Inf.Cur = 3;
    f.Chg_Res_Viw(false);
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    EXPECT_EQ(kinds.List(kinds.ListIndex()), L" 文字列") << "kind 1 is the text entry with an option";
    EXPECT_TRUE(Opt(f, L"FOp_SrcOp", 2).Value()) << "&2 代入";
    EXPECT_TRUE(Opt(f, L"FOp_Scope", 2).Value());
    EXPECT_TRUE(Opt(f, L"FOp_CCmp", 0).Value()) << "compare mode 1 is the text button, &6 テキスト";
    EXPECT_TRUE(Opt(f, L"FOp_Cond", 1).Value());
    EXPECT_EQ(f.Ctl<forms::CheckBox>(L"FCk_MemDs").Value(), 0) << "not overwritten by the scope's click";
    EXPECT_EQ(f.Ctl<forms::CheckBox>(L"FCk_ComOc").Value(), 0);
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"Total");
    EXPECT_TRUE(f.Ctl<forms::Menu>(L"FMn_CCmp", 0).Checked());
    EXPECT_FALSE(f.Ctl<forms::Menu>(L"FMn_MemDs").Checked());
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg);
    EXPECT_TRUE(f.FRt_Result(3).Visible());
    EXPECT_FALSE(f.FRt_Result(1).Visible());

    // The layout widens the search box with the command area, but never below its least width.
    auto& cmd = f.Controls(L"FPc_CmdBt");
    auto& box = f.Controls(L"FPc_SrcWd");
    const float room = cmd.Width() - box.Left() - f.Controls(L"FPc_DDLIx").Width() - 30;
    ASSERT_GT(room, 1000);
    EXPECT_FLOAT_EQ(box.Width(), room);
    const float wide = box.Width();
    cmd.Width(box.Left() + f.Controls(L"FPc_DDLIx").Width() + 30 + 1000);  // w = 1000
    f.FPc_Base_Resize();
    EXPECT_FLOAT_EQ(box.Width(), wide) << "a command area too narrow leaves the box where it was";
}

TEST_F(Slot, A_Slot_Goes_Stale_When_Its_Range_Changed_After_The_Run) {
    struct Case {
        const char* name;
        int scope;
        long list;        // the change history written: 1 modules, 2 procedures, 0 the analysis stamp
        std::wstring key;
        bool stale;
    };
    const Case cases[] = {
        {"module slot, its module edited", 1, 1, L"M", true},
        {"module slot, another module edited", 1, 1, L"U", false},
        {"procedure slot, its procedure edited", 0, 2, L"M.Main", true},
        {"procedure slot, another procedure edited", 0, 2, L"M.Other", false},
        {"project slot, an analysis found a change", 2, 0, L"", true},
    };
    Frm_Search& f = Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_Main::Mdl_Upd_Col = {};
        Mod_Main::Prc_Upd_Col = {};
        Mod_Ref::MRf_ChgStm = L"000000000000";
        Caret(p, L"M", 3);
        Search(f, 0, L"Total", 0, c.scope);
        auto& s = Src_Slt_Inf.Current();
        ASSERT_GT(s.HitCnt, 0);
        s.Time = L"260101120000";
        s.RepAlw = true;
        const std::wstring later = L"260101120001 edited";
        if (c.list == 0) {
            Mod_Ref::MRf_ChgStm = L"260101120001";
        } else {
            std::wstring e = later;
            Mod_Sub::Prc_Upd_Inf(2, c.list, c.key, e);
        }
        f.Get_Inform({});
        EXPECT_EQ(s.Stale, c.stale);
        EXPECT_EQ(s.RepAlw, !c.stale) << "a stale slot offers no replace";
        EXPECT_EQ(f.Controls(L"FPc_ChgMM").Visible(), c.stale) << "the notice strip";
        EXPECT_EQ(f.Controls(L"FBt_Replace").Enabled(), !c.stale);
    }
}

TEST_F(Slot, Each_Kind_Enables_Its_Options_And_Sets_Its_Defaults) {
    struct Case {
        const char* name;
        long entry;
        std::wstring enabled;  // "s" match options, "0" "1" "2" scopes, "c" compare, "n" words, "MSOK" check boxes
        int scope;             // the scope selected afterwards
        bool emptied;          // the search box was emptied
    };
    const Case cases[] = {
        {"text", 0, L"s012cnMSO", 0, false},
        {"pattern", 1, L"012cMSO", 0, false},
        {"comments", 4, L"012O", 0, true},
        {"procedure references", 7, L"", 0, true},
        {"constant definitions keep the procedure scope", 16, L"012", 0, true},
        {"structures leave the procedure scope", 28, L"12", 1, true},
        {"unused APIs", 35, L"12", 1, true},
    };
    Frm_Search& f = Show();
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    const auto on = [&](const wchar_t* n, int i = -1) { return (i < 0 ? f.Controls(n) : f.Controls(n, i)).Enabled(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kinds.ListIndex(0);
        Opt(f, L"FOp_Scope", 0).Value(true);
        Opt(f, L"FOp_SrcOp", 1).Value(true);
        f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"Total");
        kinds.ListIndex(c.entry);
        if (c.entry == 0) f.FCx_Object_Click();
        std::wstring got;
        if (on(L"FOp_SrcOp", 0) && on(L"FOp_SrcOp", 2)) got += L"s";
        for (int i = 0; i < 3; ++i)
            if (on(L"FOp_Scope", i)) got += std::to_wstring(i);
        if (on(L"FOp_CCmp", 0)) got += L"c";
        if (on(L"FOp_Cond", 0)) got += L"n";
        if (on(L"FCk_MemDs")) got += L"M";
        if (on(L"FCk_ComSc")) got += L"S";
        if (on(L"FCk_ComOc")) got += L"O";
        EXPECT_EQ(got, c.enabled);
        EXPECT_TRUE(Opt(f, L"FOp_Scope", c.scope).Value());
        EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text().empty(), c.emptied);
        if (c.entry != 0) { EXPECT_TRUE(Opt(f, L"FOp_SrcOp", 0).Value()) << "kinds other than 1 take the partial match"; }
    }
    // Text with the whole-word option is kind 1, which alone enables the quote switch.
    kinds.ListIndex(0);
    Opt(f, L"FOp_SrcOp", 1).Value(true);
    f.FCx_Object_Click();
    EXPECT_TRUE(on(L"FCk_CnsDs"));
    EXPECT_EQ(kinds.BackColor(), forms::RGB(255, 255, 255));
    // A separator leaves the choices but disables them all; the box turns light yellow.
    kinds.ListIndex(2);
    EXPECT_FALSE(on(L"FOp_SrcOp", 1));
    EXPECT_FALSE(on(L"FCk_MemDs"));
    EXPECT_TRUE(Opt(f, L"FOp_SrcOp", 1).Value());
    EXPECT_EQ(kinds.BackColor(), forms::RGB(255, 255, 128));
    // The pop-up's compare item selects its option, and both items follow.
    kinds.ListIndex(0);
    forms::Args one{forms::Arg(1)};
    f.Dispatch(L"FMn_CCmp_Click", one);
    EXPECT_TRUE(Opt(f, L"FOp_CCmp", 1).Value());
    EXPECT_TRUE(f.Ctl<forms::Menu>(L"FMn_CCmp", 1).Checked());
    EXPECT_FALSE(f.Ctl<forms::Menu>(L"FMn_CCmp", 0).Checked());
}

TEST_F(Slot, An_Option_Change_Searches_Only_With_Automatic_Search_On) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        Frm_Search& f = Show(automatic);
        Search(f, 0, L"Total", 0, 1);
        const long before = Src_Slt_Inf.Current().HitCnt;
        ASSERT_EQ(before, 4);
        Opt(f, L"FOp_Scope", 0).Value(true);  // the user's click
        EXPECT_EQ(Src_Slt_Inf.Current().Scope, automatic ? 0 : 1);
        EXPECT_EQ(Src_Slt_Inf.Current().HitCnt, automatic ? 2 : 4) << "Main's two lines in procedure scope";
        f.Ctl<forms::CheckBox>(L"FCk_ComSc").Value(0);
        EXPECT_EQ(Src_Slt_Inf.Current().ComSc, 0) << "a check box is written into the slot at once";
        forms::Unload(f);
    }
}

TEST_F(Slot, The_Refresh_Takes_A_Request_Or_The_Selection_By_The_Settings) {
    struct Case {
        const char* name;
        std::wstring req;   // the request's words ("" none; "%%SRef" the reference flag)
        long req_scope;
        long msg;           // the message that made the refresh
        bool dbl;           // a double click
        int keys;           // modifiers held: 1 Ctrl, 2 Shift, 3 both
        bool low;           // the window at its least height
        // Expected:
        std::wstring box;   // the search box afterwards
        int scope;
        bool red;           // the scope's button shows the fallback in red
        bool searched;
    };
    const long up = static_cast<long>(win32::WM_LBUTTONUP);
    const Case cases[] = {
        {"request with a scope", L"Total", 2, 0, false, 0, false, L"Total", 2, false, true},
        {"request without a scope", L"Total", -1, 0, false, 0, false, L"Total", 0, true, true},
        {"request at the least height", L"Total", 1, 0, false, 0, true, L"Total", 1, false, true},
        {"reference request", L"%%SRef", 0, 0, false, 0, false, L"Main", 2, false, true},
        {"selection from the timer", L"", 0, 0, false, 0, false, L"Total", 1, false, true},
        {"selection by a single click", L"", 0, up, false, 0, false, L"", 0, false, false},
        {"selection by a double click", L"", 0, up, true, 0, false, L"Total", 1, false, true},
        {"selection with Ctrl", L"", 0, 0, false, 1, false, L"Total", 0, false, true},
        {"selection with Shift", L"", 0, 0, false, 2, false, L"Total", 1, false, true},
        {"selection with Ctrl and Shift", L"", 0, 0, false, 3, false, L"Total", 2, false, true},
        {"selection at the least height", L"", 0, 0, false, 0, true, L"", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frm_Search& f = Show();
        auto pane = Caret(p, L"M", 3);
        if (c.req.empty()) pane->Set_Char_Selection({3, 5, 3, 10});  // "Total"
        if (c.req == L"%%SRef") {
            Mod_Main::MMn_SRfReq = true;
        } else if (!c.req.empty()) {
            Mod_Main::ASR_Cnd = {c.req, c.req_scope, 0, L"", L""};
        }
        Mod_Hook::MPs_TrgMsg = c.msg;
        Mod_Hook::MPs_DblClk = c.dbl;
        if (c.low) f.Height(Mod_Main::MMn_MinFrmH);
        if (c.keys & 1) win32::sim::Key_Down(win32::VK_CONTROL);
        if (c.keys & 2) win32::sim::Key_Down(win32::VK_SHIFT);
        f.Get_Inform({});
        if (c.keys & 1) win32::sim::Key_Up(win32::VK_CONTROL);
        if (c.keys & 2) win32::sim::Key_Up(win32::VK_SHIFT);
        auto& s = Src_Slt_Inf.Current();
        EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), c.box);
        EXPECT_TRUE(Opt(f, L"FOp_Scope", c.scope).Value());
        EXPECT_EQ(!s.Time.empty(), c.searched);
        EXPECT_EQ(Opt(f, L"FOp_Scope", c.scope).ForeColor() == forms::RGB(255, 0, 0), c.red);
        EXPECT_TRUE(Mod_Main::ASR_Cnd.Words.empty()) << "the request is taken once";
        EXPECT_FALSE(Mod_Main::MMn_SRfReq);
        EXPECT_FALSE(f.Refreshing());
        if (c.req == L"%%SRef") {
            auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
            EXPECT_EQ(kinds.List(kinds.ListIndex()), L" プロシージャ参照文");
            EXPECT_EQ(s.KndCd, 18);
            // Asked again while the slot shows those references: the flag goes, nothing is searched.
            s.Time = L"000000000001";
            const std::wstring time = s.Time;
            Mod_Main::MMn_SRfReq = true;
            f.Get_Inform({});
            EXPECT_FALSE(Mod_Main::MMn_SRfReq);
            EXPECT_EQ(Src_Slt_Inf.Current().Time, time);
        }
        forms::Unload(f);
    }
}

TEST_F(Slot, A_Click_On_A_Hit_Line_Moves_The_Caret_There) {
    Frm_Search& f = Show();
    Search(f, 0, L"Total", 0, 2);
    const long slot = Src_Slt_Inf.Cur;
    auto& view = f.FRt_Result(slot);
    const std::wstring t = view.Text();
    const auto click = [&](long pos) {
        view.SelStart(pos);
        view.SelLength(0);
        f.Lst_Btn = 1;
        forms::Args a{forms::Arg(static_cast<int>(slot))};
        f.Dispatch(L"FRt_Result_Click", a);
    };
    const long other = static_cast<long>(t.find(L"Total = 2"));
    ASSERT_GT(other, 0) << vb::To_Utf8(t);
    Caret(p, L"U", 2);
    click(other + 3);
    EXPECT_EQ(Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule()->Parent()->Name(), L"M");
    EXPECT_EQ(Caret_Line(), 7) << "Other's first line";
    EXPECT_EQ(view.SelLength(), 1) << "the row is marked";

    Caret(p, L"U", 2);
    win32::sim::Key_Down(win32::VK_CONTROL);
    click(other + 3);
    win32::sim::Key_Up(win32::VK_CONTROL);
    EXPECT_EQ(Caret_Line(), 2) << "Ctrl held: no move";
    click(static_cast<long>(t.size()));
    EXPECT_EQ(Caret_Line(), 2) << "below the last row: no move";

    // Typing in the view goes into the search box.
    for (int ch : {int{L'a'}, int{L'b'}, int{L'。'}}) {
        forms::Args k{forms::Arg(static_cast<int>(slot)), forms::Arg::Ref(ch)};
        f.Dispatch(L"FRt_Result_KeyPress", k);
        if (ch == L'a') { EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"a") << "the first key replaces the text"; }
    }
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"ab.");
    Mod_Main::MMn_TxtKey = false;
}

TEST_F(Slot, A_Single_One_Byte_Word_Is_Asked_About_Once_And_Searched_Whole) {
    struct Case {
        const char* name;
        std::wstring text;
        int setting;     // whole word without asking
        int answer;      // the answer queued, 0 none
        bool asked;
        long kind;       // the slot's kind afterwards (-2: no search ran)
    };
    const Case cases[] = {
        {"asked, yes", L"x", 0, win32::IDYES, true, 1},
        {"the same word again", L"x", 0, 0, false, 0},
        {"another word, no", L"y", 0, win32::IDNO, true, 0},
        {"two characters", L"ab", 0, 0, false, 0},
        {"a full-width character", L"あ", 0, 0, false, 0},
        {"cancelled", L"z", 0, win32::IDCANCEL, true, -2},
        {"the setting answers", L"q", 1, 0, false, 1},
    };
    Frm_Search& f = Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::SysInfA.ParHt = static_cast<uint8_t>(c.setting);
        win32::sim::Clear_Shown();
        if (c.answer) win32::sim::Answer_Message_Box(c.answer);
        Search(f, 0, c.text, 0, 1);
        const auto boxes = Boxes();
        EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked && !boxes.empty()) { EXPECT_NE(boxes[0].find(L"検索文字列が半角１桁です。"), std::wstring::npos); }
        const auto& s = Src_Slt_Inf.Current();
        if (c.kind == -2) {
            EXPECT_TRUE(s.Time.empty()) << "no search ran";
            EXPECT_EQ(View(), L"●検索処理を中止しました。");
        } else {
            EXPECT_EQ(s.KndCd, c.kind);
            EXPECT_EQ(Opt(f, L"FOp_SrcOp", 1).Value(), c.kind == 1);
        }
    }
}

// What the closing of the one-character question leaves in the queue (an event posted there) runs
// as soon as the question is answered, before the search goes through the modules.
TEST_F(Slot, Events_Left_By_The_One_Character_Question_Run_Before_The_Search) {
    Frm_Search& f = Show();
    Mod_SysInf::SysInfA.ParHt = 0;  // the question is asked
    static long hits;  // the slot's hits when the waiting event ran; -1 while it has not
    hits = -1;
    win32::sim::Answer_Message_Box_Then(win32::IDYES, [] {
        const win32::TIMERPROC proc = [](win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
            win32::KillTimer(0, id);
            hits = Src_Slt_Inf.Current().HitCnt;
        };
        // Not due on the still clock: only its message in the queue runs it.
        win32::PostMessageA(0, win32::WM_TIMER, win32::SetTimer(0, 0, 60000, proc), reinterpret_cast<win32::LPARAM>(proc));
    });
    Search(f, 0, L"x", 0, 2);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Src_Slt_Inf.Current().HitCnt, 1) << "the search ran and found x in M";
}

}  // namespace
