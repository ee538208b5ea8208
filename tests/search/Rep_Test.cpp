// Replace and undo as data: the hit lines rewritten pair by pair under the slot's kind and compare
// mode, one write and one undo entry per changed line, the modules queued for re-analysis, the new
// search text, a pattern search turned into a text search, and undo restoring every line; the
// replace dialog's rows, refusals and acceptance, and the command's limit.
#include <set>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "search/Frm_Replace.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

const std::wstring Rep_Code = LR"(Sub Main()
    y = ab & ab
    Cnt = Cnt + 1
    Count = Cnt
    Cnt% = 2
    s = "Cnt"
    z = ＡＢＣ + abc
    w = a
    v = x
    t = Cnt + _
        Cnt
    ' Cnt in a comment
20: u = Cnt
    k = 1 ' see '~~~1 kk
End Sub)";

// Drives the replacement in two ways: by setting the pairs directly and calling Rep_Word, or
// through the real modal dialog, which a timer callback operates. The code is read back from the
// simulated editor, so the checks see what was written there.
class Rep : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"M", Rep_Code);
    }
    static std::wstring Line(long n) {
        return std::wstring(Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"M")->CodeModule()->Line(n));
    }
    static std::wstring Code() {
        auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"M")->CodeModule();
        return cm->Lines(1, cm->CountOfLines());
    }
    // The dialog's pairs as it leaves them: each search word's replacement.
    static void Pairs(const std::vector<std::wstring>& replacements) {
        // The replacements go by position with the search words, the first for the first word. The
        // accepted flag stands for a dialog closed with OK, so Rep_Word can be called without
        // showing one.
        Srch::MMn_RepWrd = replacements;
        Srch::MMn_RepAcc = true;
    }
    // One-shot act on the modal dialog once it is up.
    static std::function<void(forms::Form&)>& Act() {
        // Run_Act is a plain function that can capture nothing, so the act waits for it in this
        // static, reached by reference for both setting and clearing.
        static std::function<void(forms::Form&)> act;
        return act;
    }
    // The timer is killed first, so it can't fire again while the act itself brings up message
    // boxes. The act is then moved out and the holder cleared explicitly, because a moved-from
    // std::function has no guaranteed state; it thus runs at most once.
    static void Run_Act(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
        win32::KillTimer(0, id);
        auto act = std::move(Act());
        Act() = nullptr;
        for (forms::Form* f : forms::Forms())
            if (f->Is_Modal() && act) {
                act(*f);
                // An act that leaves the dialog open, for instance after a failed check, would
                // keep the modal call from returning, so the dialog is closed for it.
                if (f->Loaded()) forms::Unload(*f);
                return;
            }
        if (act) ADD_FAILURE() << "no dialog came up";
    }
};

TEST_F(Rep, The_Pairs_Rewrite_Each_Hit_Line_Once_By_Kind_And_Compare_Mode) {
    struct Case {
        const char* name;
        long kind, option;
        std::wstring words;
        uint8_t ccmp, cnsds;
        std::vector<std::wstring> repl;
        std::vector<std::pair<long, std::wstring>> lines;  // the lines expected afterwards
        size_t undo;                                       // lines changed (0: not counted)
    };
    const Case cases[] = {
        {"partial, twice in a line", 0, 0, L"ab", 1, 1, {L"x"}, {{2, L"    y = x & x"}, {7, L"    z = xＣ + xc"}}, 2},
        {"whole word with suffix and quotes", 0, 1, L"Cnt", 1, 1, {L"N"},
         {{3, L"    N = N + 1"}, {4, L"    Count = N"}, {5, L"    N% = 2"}, {6, L"    s = \"N\""},
          {10, L"    t = N + _"}, {11, L"        N"}, {12, L"    ' N in a comment"}, {13, L"20: u = N"}},
         8},
        {"whole word, the quote no bound", 0, 1, L"Cnt", 1, 0, {L"N"}, {{6, L"    s = \"Cnt\""}, {3, L"    N = N + 1"}}, 7},
        {"assignment replaces every whole word", 0, 2, L"Cnt", 1, 1, {L"N"}, {{3, L"    N = N + 1"}}, 0},
        {"text comparison folds width and case", 0, 0, L"abc", 1, 1, {L"q"}, {{7, L"    z = q + q"}}, 1},
        {"binary comparison", 0, 0, L"abc", 0, 1, {L"q"}, {{7, L"    z = ＡＢＣ + q"}}, 1},
        {"chained pairs", 0, 1, L"a b", 1, 1, {L"b", L"c"}, {{8, L"    w = c"}, {12, L"    ' Cnt in c comment"}}, 2},
        {"a replacement holding its target", 0, 1, L"x", 1, 1, {L"xx"}, {{9, L"    v = xx"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::SysInfA.ParHt = 0;
        qs::Opt o;
        o.CCmp = c.ccmp;
        o.CnsDs = c.cnsds;
        o.Cond = 1;  // any word
        Frm_Search& f = Run(L"M", 2, c.kind, c.option, 1, c.words, o);
        ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
        // Cleared after the search and before the replacement, so the queued module and the raised
        // flag checked below are the work of Rep_Word.
        Mod_Ref::MRf_ChgMdl = {};
        Mod_SysInf::MSI_UpdFlg = false;
        const std::wstring before = Code();
        const auto& cm = *Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"M")->CodeModule();
        const unsigned long edits = vbe::sim::Edit_Count(cm);
        const std::vector<std::wstring> old_lines = vb::Split(before, L"\r\n");
        vbe::sim::Log_Edits(true);
        Pairs(c.repl);
        f.Rep_Word();
        for (const auto& [n, text] : c.lines) EXPECT_EQ(Line(n), text) << "line " << n;
        ASSERT_TRUE(f.Rdo_Lst.has_value());
        EXPECT_EQ(vbe::sim::Edit_Count(cm) - edits, f.Rdo_Lst->size()) << "one write per changed line";
        // Copied while the log is still on and before the undo, whose writes don't belong in this
        // comparison.
        const std::vector<vbe::sim::Edit_Rec> log = vbe::sim::Edit_Log();
        vbe::sim::Log_Edits(false);
        ASSERT_EQ(log.size(), f.Rdo_Lst->size());
        std::set<long> written;
        for (const vbe::sim::Edit_Rec& e : log) {
            EXPECT_EQ(e.module, L"M");
            ASSERT_GE(e.line, 1);
            ASSERT_LE(e.line, static_cast<long>(old_lines.size()));
            // Line numbers count from 1 and the vector from 0. The old numbers stay valid after
            // the replacement because lines are rewritten in place, with none inserted or removed.
            EXPECT_EQ(e.old_text, old_lines[static_cast<size_t>(e.line - 1)]) << "line " << e.line;
            EXPECT_EQ(e.new_text, Line(e.line)) << "line " << e.line;
            // insert gives false for a line already in the set, which exposes two writes to the
            // same line even if the final text is right.
            EXPECT_TRUE(written.insert(e.line).second) << "line " << e.line << " written twice";
        }
        if (c.undo) {
            EXPECT_EQ(f.Rdo_Lst->size(), c.undo) << "one undo entry per changed line";
        }
        EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"M"));
        EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
        EXPECT_TRUE(Src_Slt_Inf.Current().RepAlw);
        f.Rdo_Word();
        ASSERT_EQ(Code(), before) << "undo puts every line back (the next case starts from it)";
        EXPECT_FALSE(f.Rdo_Lst.has_value());
    }
}

TEST_F(Rep, Lines_Edited_Since_The_Search_Or_The_Replacement_Are_Left_Alone_And_Counted) {
    Frm_Search& f = Run(L"M", 2, 0, 1, 1, L"Cnt");
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"M")->CodeModule();
    // The records keep the old numbers, so each now points at the line that used to be above its
    // hit. The text there differs from the recorded one, and all eight lines are passed over and
    // counted in the message.
    cm->InsertLines(1, L"' a template inserted above: every hit line moved down one");
    win32::sim::Clear_Shown();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Pairs({L"N"});
    f.Rep_Word();
    EXPECT_EQ(Line(4), L"    Cnt = Cnt + 1") << "the moved lines keep the user's code";
    EXPECT_EQ(Line(5), L"    Count = Cnt");
    EXPECT_EQ(Line(1), L"' a template inserted above: every hit line moved down one");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"変更されていた 8 行"), std::wstring::npos) << Boxes()[0];
    // With the inserted line gone, the recorded numbers fit again. The same search and the same
    // pairs therefore serve the second call, which now does replace.
    cm->DeleteLines(1, 1);

    f.Rep_Word();
    ASSERT_EQ(Line(3), L"    N = N + 1");
    cm->ReplaceLine(3, L"    N = N + 2");  // typed over after the replacement
    win32::sim::Clear_Shown();
    win32::sim::Answer_Message_Box(win32::IDOK);
    f.Rdo_Word();
    EXPECT_EQ(Line(3), L"    N = N + 2") << "undo keeps what was typed";
    EXPECT_EQ(Line(4), L"    Count = Cnt") << "the other lines come back";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"変更されていた 1 行"), std::wstring::npos) << Boxes()[0];
}

TEST_F(Rep, A_Failure_Halfway_Puts_Back_Every_Line_Already_Written) {
    Frm_Search& f = Run(L"M", 2, 0, 1, 1, L"Cnt");
    // More than three hits are required, or the fourth write that is meant to fail would never be
    // made.
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 3);
    const std::wstring before = Code();
    vbe::sim::Fail_Edit_After(3);  // three lines are rewritten, the fourth write fails
    Pairs({L"N"});
    EXPECT_ANY_THROW(f.Rep_Word());
    vbe::sim::Fail_Edit_After(-1);
    EXPECT_EQ(Code(), before) << "no module stays half replaced";
    EXPECT_FALSE(f.Rdo_Lst.has_value()) << "the undo data went with the lines";
}

TEST_F(Rep, Undo_Keeps_Replace_Allowed_As_The_Repeated_Search_Set_It) {
    // The dot stands for one character, so C.t matches Cnt and the view has hits; replace is
    // refused because of the kind of search, not for want of a result.
    Frm_Search& f = Run(L"M", 2, -1, 0, 1, L"C.t");
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    ASSERT_FALSE(Src_Slt_Inf.Current().RepAlw) << "a pattern search offers no replace";
    f.FBt_Redo_Click();  // no undo data: the search is only repeated
    EXPECT_FALSE(Src_Slt_Inf.Current().RepAlw);
    EXPECT_FALSE(f.Controls(L"FBt_Replace").Enabled());
}

TEST_F(Rep, A_Code_Lines_Own_Comment_Marker_Stays_And_A_Bar_In_A_Word_Is_Escaped) {
    Frm_Search& f = Run(L"M", 2, 0, 1, 1, L"kk");
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    Pairs({L"m|m"});
    f.Rep_Word();
    EXPECT_EQ(Line(14), L"    k = 1 ' see '~~~1 m|m") << "only a comment statement's record carries the marker";
    // A bare bar parts words in the search text, so a bar inside a word is written as %|; without
    // that the repeated search would look for m twice.
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"m%|m");
    EXPECT_EQ(Srch::Spl_Src_Wrd(L"m%|m"), std::vector<std::wstring>{L"m|m"}) << "the repeated search looks for it whole";
}

TEST_F(Rep, The_New_Search_Text_And_A_Pattern_Search_Turned_Into_Text) {
    // Both replacements go into one search text. Joined with blanks, "a b" and "c" would read as
    // three words, hence the bars; the old words hold no blank, so undo joins them with one.
    Frm_Search& f = Run(L"M", 2, 0, 0, 1, L"ab|Count");
    Pairs({L"a b", L"c"});
    f.Rep_Word();
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"a b|c|") << "a blank in a word joins with bars";
    f.Rdo_Word();
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"ab Count") << "the old words back";

    Run(L"M", 2, -1, 0, 1, L"C.t");
    // A pattern names no fixed word, so the text it matched is set by hand as both the target and
    // the search word before the pair is given.
    Srch::MMn_RepTrg = Srch::MMn_SrcWrd = {L"Cnt"};
    Pairs({L"K"});
    f.Rep_Word();
    EXPECT_EQ(Line(3), L"    K = K + 1");
    EXPECT_EQ(Src_Slt_Inf.Current().KndCd, 0) << "the repeated search looks for the replacement as text";
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"K");
    EXPECT_TRUE(f.Ctl<forms::OptionButton>(L"FOp_Cond", 0).Value());
}

TEST_F(Rep, The_Dialog_Shows_A_Row_Per_Word_Refuses_No_Change_And_Empty_And_Replaces_On_Accept) {
    Start(p);
    Mod_SysInf::SysInfA.ScOpt[1] = 0;
    Caret(p, L"M", 2);
    Mod_Form::Dsp_Sel_Frm(3);
    auto& f = forms::Instance<Frm_Search>();
    f.Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
    f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"ab Count zzz");
    f.Ctl<forms::OptionButton>(L"FOp_Cond", 1).Value(true);  // any word
    f.Ctl<forms::CommandButton>(L"FBt_Start").Value(true);
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    // The words the view showed whole are marked; the one never found stays disabled.
    Srch::MMn_RepFlg = {1, 1, 0};
    const std::wstring before = Code();

    // Cancel replaces nothing.
    Act() = [](forms::Form& d) {
        forms::Args none;
        d.Dispatch(L"FBt_Cancel_Click", none);
    };
    // Started before the click, because the click does not return until the modal dialog is
    // closed. The callback fires from the dialog's own message loop.
    win32::SetTimer(0, 0, 10, &Run_Act);
    f.Ctl<forms::CommandButton>(L"FBt_Replace").Value(true);
    EXPECT_EQ(Code(), before);
    EXPECT_FALSE(Srch::MMn_RepAcc);

    std::vector<std::wstring> boxes_seen;
    // Capturing by reference is fine here: the act runs inside the click below, while the test's
    // locals are still alive.
    Act() = [&](forms::Form& d) {
        using forms::TextBox;
        forms::Args none;
        // Rows count from 0, so index 2 is the row of the third word, zzz, and index 3 would be a
        // fourth.
        EXPECT_TRUE(d.Controls(L"FTx_RepWd", 2).Visible());
        EXPECT_FALSE(d.Controls(L"FTx_RepWd", 3).Visible()) << "three words, three rows";
        EXPECT_FALSE(d.Controls(L"FTx_RepWd", 2).Enabled()) << "a word never shown whole";
        const float tpp = forms::Screen::TwipsPerPixelY();
        const auto& row = d.Controls(L"FTx_SrcWd", 2);
        // Sizes are in twips. The row's top is relative to its container, whose own top is added,
        // and 72 pixels are left below the last row: at 15 twips per pixel that is 1080 twips.
        EXPECT_FLOAT_EQ(d.Height(), d.Controls(L"FPc_SrcWd").Top() + row.Top() + row.Height() + 72 * tpp);
        win32::sim::Answer_Message_Box(win32::IDOK);
        d.Dispatch(L"FBt_Start_Click", none);
        EXPECT_TRUE(d.Loaded()) << "nothing changed: refused";
        // Two blanks, not an empty string: a replacement of blanks alone is refused as empty too.
        d.Ctl<TextBox>(L"FTx_RepWd", 0).Text(L"  ");
        win32::sim::Answer_Message_Box(win32::IDOK);
        d.Dispatch(L"FBt_Start_Click", none);
        EXPECT_TRUE(d.Loaded()) << "an empty replacement: refused";
        // Differs from ab in case alone and still counts as a change, although the untouched rows
        // keep their words.
        d.Ctl<TextBox>(L"FTx_RepWd", 0).Text(L"AB");
        // 83 is the key code of S and the 2 passed with it is the Ctrl mask; 82 for R and 72 for H
        // are used in the same way further down.
        int s = 83;
        forms::Args k{forms::Arg::Ref(s), forms::Arg(2)};
        d.Dispatch(L"Form_KeyUp", k);  // Ctrl+S accepts
        EXPECT_FALSE(d.Loaded());
    };
    win32::sim::Clear_Shown();
    win32::SetTimer(0, 0, 10, &Run_Act);
    f.Ctl<forms::CommandButton>(L"FBt_Replace").Value(true);
    const auto boxes = Boxes();
    // Exactly two, one for each refusal: accepting the dialog brings up no third box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(L"置換後の文字列がすべて置換対象文字列と同じです。"), std::wstring::npos);
    EXPECT_NE(boxes[1].find(L"空文字への置換はサポートしていません。"), std::wstring::npos);
    EXPECT_EQ(Line(2), L"    y = AB & AB");
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"AB Count zzz") << "the search repeated for the new words";
    EXPECT_TRUE(f.Controls(L"FBt_Redo").Enabled());

    // Undo (Ctrl+R) gives the code as it was and withdraws itself.
    int r = 82;
    forms::Args ctrl_r{forms::Arg::Ref(r), forms::Arg(2)};
    f.Dispatch(L"Form_KeyUp", ctrl_r);
    EXPECT_EQ(Code(), before);
    EXPECT_FALSE(f.Controls(L"FBt_Redo").Enabled());

    // More than twenty words: the limit message and no dialog; Ctrl+H acts only while replace is allowed.
    Srch::MMn_RepWrd.assign(21, L"w");
    win32::sim::Clear_Shown();
    // Tested first with replace not allowed: the list of 21 words would bring up the limit message
    // if the shortcut got through, so no box means it was ignored.
    Src_Slt_Inf.Current().RepAlw = false;
    int h = 72;
    forms::Args ctrl_h{forms::Arg::Ref(h), forms::Arg(2)};
    f.Dispatch(L"Form_KeyUp", ctrl_h);
    EXPECT_TRUE(Boxes().empty()) << "a slot that allows no replace ignores the shortcut";
    Src_Slt_Inf.Current().RepAlw = true;
    win32::sim::Answer_Message_Box(win32::IDOK);
    // Enabled by hand so that the click reaches the command. No timer is set this time, because
    // the limit is expected to stop the command before a dialog opens.
    f.Ctl<forms::CommandButton>(L"FBt_Replace").Enabled(true);
    f.Ctl<forms::CommandButton>(L"FBt_Replace").Value(true);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"置換対象文字列数が上限（２０）を超えているため実行できません。"), std::wstring::npos);
}

}  // namespace
