// The document generation window: the word processor it holds, the format-definition document, the
// object list, the kinds it offers, the option slots and its close.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "platform/com/Com_Obj.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Status_Bar.h"
#include "tests/docgen/Rpt_Env.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

namespace w = office::word;
using V = std::vector<std::wstring>;
using namespace Mod_Main;

// Drives the document generation window against a simulated word processor and checks what the
// window shows and what it leaves in shared state. Where a message box or file dialog will come
// up, its answer is queued first; the test then opens the window, moves the caret or changes
// controls, and calls Refresh to make the window read its surroundings again. Results are read
// from the controls, the recorded boxes and the MMn_ variables, which hold the word processor, the
// format document and its table between calls. Separate fixtures cover colliding names, the
// window's width and a missing common header.
class Rpt : public dg::Rpt_Env {
protected:
    // Queues the answer, so it has to be called before the step that shows the box.
    static void Ok() { win32::sim::Answer_Message_Box(win32::IDOK); }
    // A message as the message box shows it: "|" as line breaks.
    static std::wstring Box(const std::wstring& text) { return vb::Replace(text, L"|", L"\r\n"); }
    static std::vector<w::Application> Apps() { return w::sim::Running(); }
    // Reading Visible of an ended instance raises an error, and On_Error_Resume gives 0 only when
    // none was raised; the sum is therefore the instances that still answer.
    static long Alive() {
        long n = 0;
        for (const w::Application& a : Apps()) n += vb::On_Error_Resume([&] { (void)a.Visible(); }) == 0;
        return n;
    }
    static void Check(Frm_Report& f, const char* name, bool on) {
        auto& c = f.Ctl<forms::CheckBox>(vb::From_Utf8(name));
        c.Value(on ? 1 : 0);
    }
    // A word-processing file without the marker, written through the word processor.
    std::wstring Plain_Doc(const std::string& name) {
        // Written in an instance of its own that quits afterwards, so the document count of the
        // instance the window holds is not disturbed.
        w::Application a = w::Crt_Wrd_App();
        w::Document d = a.Documents().Add();
        d.Range().Text(L"just a letter\r");
        const std::wstring path = Win(Drive() + "/" + name);
        d.SaveAs(path);
        a.Quit();
        return path;
    }
};

TEST_F(Rpt, Opening_Starts_The_Word_Processor_Opens_The_Default_Document_And_Lists_Object_And_Kinds) {
    Frm_Report& f = Open(L"Main", 19);
    ASSERT_EQ(Apps().size(), 1u);
    ASSERT_TRUE(static_cast<bool>(MMn_TplDoc));
    EXPECT_EQ(f.MRp_TplRdy, 1);
    EXPECT_EQ(MMn_TplDoc.Windows(1).WindowState(), w::wdWindowStateMinimize);
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_TplDn").Caption(), L"std");
    auto& rows = f.FLv_Object->ListItems();
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item(2).Key(), L"Book1.Main") << "keyed by its path from the project";
    EXPECT_EQ(rows.Item(3).Key(), L"Book1.Main.Total");
    EXPECT_EQ(rows.Item(3).Text, L" Total");
    EXPECT_EQ(Kinds(f), (V{L"モジュール一覧=1", L"変数一覧=2", L"定数一覧=3", L"宣言一覧=4", L"ユーザー定義型メンバー一覧=5",
                           L"メンバー一覧=11", L"プロシージャ仕様書=21", L"ユーザー書式=70"}));
    EXPECT_TRUE(f.Controls(L"FFr_RepKb").Visible());
    EXPECT_TRUE(f.FCx_RepKb->Visible());
}

// In the start-up's font every caption of the window reads whole: the frames' caption boxes, the
// labels, the page options and the parts of the procedure sheet.
TEST_F(Rpt, Every_Caption_Of_The_Window_Reads_Whole) {
    // Chosen before Open, so that the window being measured is created with this font.
    qa::Use_Start_Font();
    Frm_Report& f = Open(L"Main", 19);
    EXPECT_EQ(qa::Cramped(f, {L"FLb_SysIx", L"LBFFr_TplDc", L"LBFFr_RepKb", L"LBFFr_SpcIf", L"LBFFr_Type", L"FCk_CmHed",
                              L"FCk_CmFot", L"FCk_CPage", L"Label3", L"FOp_Posit", L"FCk_ArgLs", L"FCk_RtVLs",
                              L"FCk_ValLs", L"FCk_CnsLs", L"FCk_RefLs", L"LB_FBt_OpenDc_0", L"LB_FBt_OpenDc_1",
                              L"LB_FBt_Report", L"LB_FBt_TplRf"}),
              std::vector<std::string>{});
    // The object list shows its three rows whole above its horizontal bar.
    EXPECT_EQ(qa::Rows_Cut(*f.FLv_Object), V{});
    // The content panel shows its controls whole: none reaches past its inner width or height.
    forms::Control& base = f.Controls(Mod_FormS::Frm::FPc_Base);
    // A control's position is relative to its container, so only the panel's direct children can
    // be compared with its inner size.
    for (const auto& c : f.All_Controls())
        if (c->Container() == &base) {
            EXPECT_LE(c->Left() + c->Width(), base.ScaleWidth()) << vb::To_Utf8(c->Name());
            EXPECT_LE(c->Top() + c->Height(), base.ScaleHeight()) << vb::To_Utf8(c->Name());
        }
}

// A format document deep in folders: the label shows its path shortened in the middle, the file's
// name whole, within the label; the window still opens the document by its whole path.
TEST_F(Rpt, A_Long_Format_Document_Path_Keeps_Its_File_Name_Readable) {
    const std::string deep = "/Users/somebody/AppData/Roaming/Quarn/ZunExl/書式定義ドキュメント集/部署別";
    std::filesystem::create_directories(Drive() + deep);
    std::filesystem::copy_file(Drive() + "/std.doc", Drive() + deep + "/標準書式.doc");
    const std::wstring whole = Win(Drive() + deep + "/標準書式.doc");
    // Set before the window opens, because opening is what reads the setting and loads the
    // document.
    Mod_SysInf::SysInfB.TplFL = whole;
    qa::Use_Start_Font();
    Frm_Report& f = Open(L"Main", 19);
    const auto& lbl = f.Ctl<forms::Label>(L"FLb_TplDc");
    const std::wstring shown = lbl.Caption();
    EXPECT_TRUE(shown.ends_with(L"\\部署別\\標準書式.doc")) << vb::To_Utf8(shown) << ": the name and its folder whole";
    EXPECT_TRUE(shown.starts_with(L"Z:\\…\\")) << vb::To_Utf8(shown) << ": the middle left out";
    EXPECT_LE(lbl.Left() + lbl.Width(), f.Controls(L"FBt_TplRf").Left()) << "it ends before the 設定 button";
    EXPECT_EQ(lbl.Tag(), whole) << "the whole path kept beside";
    EXPECT_EQ(f.MRp_TplRdy, 1) << "the document opened by its whole path";
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_TplDn").Caption(), L"標準書式");
}

TEST_F(Rpt, The_Kinds_Offered_Follow_The_Caret_And_The_Format_Table) {
    Frm_Report& f = Open(L"Main", 19);
    struct Case {
        const wchar_t* module;
        long line;
        V kinds;
        const wchar_t* member_key;
    };
    const Case cases[] = {
        {L"Main", 2, {L"1", L"2", L"3", L"4", L"5", L"11", L"70"}, L"Book1.Main.%Declare"},
        {L"Main", 23, {L"1", L"2", L"3", L"4", L"5", L"11", L"21", L"70"}, L"Book1.Main.Run"},
        {L"Plain", 4, {L"1", L"11", L"21", L"70"}, L"Book1.Plain.Helper"},
        {L"Plain", 1, {L"1", L"11", L"70"}, L"Book1.Plain.%Declare"},
    };
    for (const Case& c : cases) {
        // Moving the caret alone changes nothing in the window; the refresh after it rebuilds the
        // list and the kinds.
        Caret(p, c.module, c.line);
        Refresh(f);
        V kinds;
        for (long i = 0; i < f.FCx_RepKb->ListCount(); ++i) kinds.push_back(std::to_wstring(f.FCx_RepKb->ItemData(i)));
        EXPECT_EQ(kinds, c.kinds) << vb::To_Utf8(c.module) << " " << c.line;
        EXPECT_EQ(f.FLv_Object->ListItems().Item(3).Key(), c.member_key);
    }
    EXPECT_EQ(f.FLv_Object->ListItems().Item(3).Text, L" 【宣言部】");
    // A format table without R01: the module list is not offered.
    MMn_TplDoc.Activate();
    // A successful Find narrows the range to the match, so setting its text replaces just the R01
    // entry and not the whole document.
    w::Range r = MMn_TplDoc.Range();
    w::Find_Args a = Mod_Docgen::Fnd_Arg(L"R01");
    a.MatchWholeWord = true;
    a.MatchCase = true;
    ASSERT_TRUE(r.Find().Execute(a));
    r.Text(L"X01");
    win32::sim::Answer_Message_Box(win32::IDNO);  // the save question
    Refresh(f);
    // The caret is still in Plain's declarations from the last case, where 1, 11 and 70 were
    // offered; without 1 the list begins with 11.
    EXPECT_EQ(Kinds(f).front(), L"メンバー一覧=11");
}

// A module named like the project and members named like their modules: the three rows are keyed
// apart, and the list follows the caret from one to the other.
class Rpt_Nam : public dg::Rpt_Env {
protected:
    void Build(qa::Prj_Bld& b) override {
        b.Module(L"Book1", L"Sub Book1()\r\nEnd Sub").Module(L"Main", L"Option Explicit\r\nSub Main()\r\nEnd Sub");
    }
};

TEST_F(Rpt_Nam, Rows_Named_Like_One_Another_Have_Keys_Of_Their_Own) {
    struct Case {
        const wchar_t* module;
        long line;
        V texts;
    };
    // In Book1 all three rows read the same, so only their keys tell them apart. The cases go from
    // Book1 to Main and back, so rows are replaced in both directions.
    const Case cases[] = {
        {L"Book1", 1, {L" Book1", L" Book1", L" Book1"}},
        {L"Main", 2, {L" Book1", L" Main", L" Main"}},
        {L"Main", 1, {L" Book1", L" Main", L" 【宣言部】"}},
        {L"Book1", 2, {L" Book1", L" Book1", L" Book1"}},
    };
    Frm_Report& f = Open(L"Main", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.module) + " " + std::to_string(c.line));
        Caret(p, c.module, c.line);
        Refresh(f);
        V texts;
        for (const forms::ListItem& it : f.FLv_Object->ListItems()) texts.push_back(it.Text);
        EXPECT_EQ(texts, c.texts);
    }
    std::wstring log;
    // The right texts alone would not show that a refresh had failed on the way, so the log file
    // is expected to be unreadable too.
    EXPECT_FALSE(Mod_Main::Srv_Fil_Ctl(1, L"Logfile.txt", log)) << "no failure report: " << vb::To_Utf8(log);
}

// Goes through the outcomes in order: the held instance, another running one, a newly started one,
// and two failures with messages of their own. Each step ends the instances the one before it
// left, since a live one would be used first.
TEST_F(Rpt, Ref_Wrd_App_Holds_Attaches_Starts_Or_Tells_Why_Not) {
    Frm_Report& f = Open();
    const w::Application first = MMn_WrdApp;
    EXPECT_TRUE(f.Ref_Wrd_App());
    EXPECT_TRUE(MMn_WrdApp == first) << "held";
    // Started while the first still runs, so that the first call can prove the held instance is
    // preferred to another running one.
    w::Application other = w::Crt_Wrd_App();
    w::sim::End_Instance(first);
    EXPECT_TRUE(f.Ref_Wrd_App());
    EXPECT_TRUE(MMn_WrdApp == other) << "held but ended: the running one is attached";
    w::sim::End_Instance(other);
    const size_t before = Apps().size();
    // What the status bar says while the word processor starts: seen from the object registry's creation.
    std::wstring starting;
    // The creating function notes the status text at the moment it is called, as the text is gone
    // again once Ref_Wrd_App returns. The other function hands back an empty object, so there is
    // nothing to attach to.
    com::Register_Class({L"Word.Application", L"{000209FF-0000-0000-C000-000000000046}",
                         [&] {
                             starting = f.FSb_Info->Panels().Item(1).Text();
                             return com::Object(std::make_shared<w::Application>(w::Crt_Wrd_App()));
                         },
                         [] { return com::Object(); }, {}});
    EXPECT_TRUE(f.Ref_Wrd_App());
    // Puts the usual registration back before the captured local goes out of use.
    w::Reg_Wrd_Obj();
    EXPECT_EQ(starting, L"Wordを起動しています");
    EXPECT_EQ(Apps().size(), before + 1) << "none running: one is started";
    EXPECT_FALSE(MMn_WrdApp.Visible());
    EXPECT_EQ(f.FSb_Info->Panels().Item(1).Text(), L"") << "the status is cleared again";

    w::sim::End_Instance(MMn_WrdApp);
    // With the word processor uninstalled the message names the version needed; further down it is
    // installed but creating it fails with error 70, which gives a different message.
    w::sim::Uninstall();
    Ok();
    EXPECT_FALSE(f.Ref_Wrd_App());
    EXPECT_EQ(Boxes().back(), Box(L"Wordを起動できません。|ドキュメント生成機能の実行には、Microsoft Word 2000以降が必要です。    "));
    w::sim::Install();
    com::sim::Fail_Class(L"Word.Application", 70);
    Ok();
    EXPECT_FALSE(f.Ref_Wrd_App());
    EXPECT_EQ(Boxes().back(), L"Wordを参照できません。    ");
    EXPECT_FALSE(static_cast<bool>(MMn_WrdApp));
    // Lifts the failure again, so that it does not reach beyond this test.
    com::sim::Fail_Class(L"Word.Application", 0);
}

TEST_F(Rpt, Opn_Tpl_Doc_Keeps_Takes_Over_Switches_And_Refuses) {
    Frm_Report& f = Open();
    // A handle of its own, so the document can still be compared, and its save log read, after
    // MMn_TplDoc has moved on to another one.
    const w::Document std_doc = MMn_TplDoc;
    const std::wstring path = Win(Drive() + "/std.doc");
    // The same path in another letter case: nothing changes.
    f.Opn_Tpl_Doc(vb::UCase(path), true);
    EXPECT_TRUE(MMn_TplDoc == std_doc);
    EXPECT_EQ(f.MRp_TplRdy, 1);
    // A file that is no format document: refused, closed again, the previous one kept.
    const std::wstring letter = Plain_Doc("letter.docx");
    // Taken before the refusal. The letter adds one box, so the count still being boxes + 1 after
    // the unreadable file shows that its failure stayed silent with report off.
    const size_t boxes = Boxes().size();
    Ok();
    f.Opn_Tpl_Doc(letter, false);
    EXPECT_EQ(Boxes().back(), L"書式定義ドキュメント以外の文書が選択されました。    ") << "told whatever report says";
    EXPECT_TRUE(MMn_TplDoc == std_doc);
    // The ready flag drops to 0 although the previous document is still held, so a held document
    // does not by itself mean that the last choice succeeded.
    EXPECT_EQ(f.MRp_TplRdy, 0);
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 1);
    // An unreadable file: told only with report on.
    std::ofstream(Drive() + "/bad.doc") << "not a document";
    f.Opn_Tpl_Doc(Win(Drive() + "/bad.doc"), false);
    EXPECT_EQ(Boxes().size(), boxes + 1);
    Ok();
    f.Opn_Tpl_Doc(Win(Drive() + "/bad.doc"), true);
    EXPECT_EQ(Boxes().back(), L"書式定義ドキュメントを開くことができません。    ");
    EXPECT_TRUE(MMn_TplDoc == std_doc);
    // A file of the open document's name in another folder: the word processor refuses it.
    std::filesystem::create_directory(Drive() + "/other");
    // Word cannot have two documents of the same file name open at once, whatever their folders.
    std::filesystem::copy_file(Drive() + "/std.doc", Drive() + "/other/std.doc");
    Ok();
    f.Opn_Tpl_Doc(Win(Drive() + "/other/std.doc"), true);
    EXPECT_EQ(Boxes().back(), L"書式定義ドキュメントを開くことができません。    ");
    EXPECT_TRUE(MMn_TplDoc == std_doc);
    // Another format document: taken, the previous one saved (it was changed) and closed.
    std::filesystem::copy_file(Drive() + "/std.doc", Drive() + "/std2.doc");
    // Inserting at position 0 marks the document as changed, which gives the switch something to
    // save; the log then has exactly one entry.
    std_doc.Range(0, 0).Text(L"x");
    f.Opn_Tpl_Doc(Win(Drive() + "/std2.doc"), true);
    EXPECT_EQ(f.MRp_TplRdy, 1);
    EXPECT_EQ(MMn_TplDoc.Name(), L"std2.doc");
    EXPECT_EQ(w::sim::Save_Log(std_doc).size(), 1u);
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 1);
    EXPECT_FALSE(MMn_FmtCol.has_value()) << "read again for the new document";
    // A format document the user has open already: taken over as it is, not minimised.
    w::Document mine = MMn_WrdApp.Documents().Open(path);
    // Set to normal on purpose: a document the window opens itself is minimised, so an unchanged
    // state shows that this one was taken over.
    mine.Windows(1).WindowState(w::wdWindowStateNormal);
    f.Opn_Tpl_Doc(path, true);
    EXPECT_TRUE(MMn_TplDoc == mine);
    EXPECT_EQ(mine.Windows(1).WindowState(), w::wdWindowStateNormal);
}

TEST_F(Rpt, Choosing_The_Held_Document_In_Another_Letter_Case_Keeps_It_Open) {
    Frm_Report& f = Open();
    const w::Document held = MMn_TplDoc;
    // Taking another document closes the one held, so a comparison that heeded letter case would
    // close the very file that was chosen.
    win32::sim::Answer_File(vb::UCase(Win(Drive() + "/std.doc")));
    f.FBt_TplRf_Click();
    EXPECT_TRUE(MMn_TplDoc == held);
    // Reading the name of a closed document raises an error; 0 means there was none.
    EXPECT_EQ(vb::On_Error_Resume([&] { (void)held.Name(); }), 0) << "the document it holds stays open";
    EXPECT_EQ(f.MRp_TplRdy, 1);
}

TEST_F(Rpt, A_No_To_The_Save_Question_Is_Kept_And_Leaves_The_Document_Changed) {
    Frm_Report& f = Open();
    MMn_TplDoc.Range(0, 0).Text(L"x");
    // A single answer is queued, for the first refresh; the second one must not ask.
    win32::sim::Answer_Message_Box(win32::IDNO);
    const size_t boxes = Boxes().size();
    Refresh(f);
    EXPECT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back(), Box(L"書式定義ドキュメントが変更されました。    ||保存しますか。"));
    EXPECT_FALSE(MMn_TplDoc.Saved()) << "closing it lets the word processor ask";
    Refresh(f);
    EXPECT_EQ(Boxes().size(), boxes + 1) << "not asked again for the same changes";
    // The format table was read in spite of the No. While it is held it is not read again, which
    // is why the question does not come back.
    EXPECT_TRUE(MMn_FmtCol.has_value());
    // Yes saves.
    f.Opn_Tpl_Doc(Win(Drive() + "/std.doc"), true);
    // Emptying the held table makes Get_Fmt_Nam read it again, and the save question belongs to
    // that reading.
    MMn_FmtCol.reset();
    win32::sim::Answer_Message_Box(win32::IDYES);
    f.Get_Fmt_Nam();
    EXPECT_TRUE(MMn_TplDoc.Saved());
    // One save in all: the earlier No wrote nothing.
    EXPECT_EQ(w::sim::Save_Log(MMn_TplDoc).size(), 1u);
}

// The last letter of the section name picks the wording: H gives the heading format, D the detail
// format, and another letter, here A, just the format. The kind's name set beforehand begins the
// message.
TEST_F(Rpt, A_Missing_Section_Is_Told_With_The_Format_Name_And_Its_Part) {
    Frm_Report& f = Open();
    f.MRp_KndNm = L"モジュール一覧";
    EXPECT_TRUE(static_cast<bool>(f.Ext_Fmt_Rng(L"R01H", 1)));
    Ok();
    EXPECT_FALSE(f.Ext_Fmt_Rng(L"R99H", 1));
    EXPECT_EQ(Boxes().back(), L"モジュール一覧の見出書式を取得できません。    ");
    Ok();
    EXPECT_FALSE(f.Ext_Fmt_Rng(L"R99D", 1));
    EXPECT_EQ(Boxes().back(), L"モジュール一覧の明細書式を取得できません。    ");
    Ok();
    EXPECT_FALSE(f.Ext_Fmt_Rng(L"R99A", 1));
    EXPECT_EQ(Boxes().back(), L"モジュール一覧の書式を取得できません。    ");
    const size_t boxes = Boxes().size();
    // A second argument of 0 makes the same failure silent; only the result tells of it.
    EXPECT_FALSE(f.Ext_Fmt_Rng(L"R99H", 0));
    EXPECT_EQ(Boxes().size(), boxes);
}

// Slots are given out in the order kinds are first used: 1 on opening takes slot 0, 70 takes slot
// 1 and 3 takes slot 2. Returning to 70 finds slot 1 again. Each refresh after a change carries
// the controls' values into the slot of the current kind.
TEST_F(Rpt, Options_Are_Kept_Per_Kind_In_Their_Slots_Through_A_Save_And_Load) {
    Frm_Report& f = Open(L"Main", 19);
    EXPECT_EQ(f.MRp_KndNo, 1) << "no kind remembered: the first entry";
    Pick(f, 70);
    Check(f, "FCk_CmHed", false);
    f.Ctl<forms::OptionButton>(L"FOp_Posit", 0).Value(true);
    f.Ctl<forms::TextBox>(L"FTx_SysNm").Text(L"販売管理");
    Refresh(f);
    Pick(f, 3);
    f.Ctl<forms::TextBox>(L"FTx_CPage").Text(L"20.5");  // rounds to the even 20
    Refresh(f);
    f.Ctl<forms::TextBox>(L"FTx_CPage").Text(L"x");  // a stray key: the stored value stays
    Refresh(f);
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_CPage").Text(), L"20");
    Pick(f, 70);
    Refresh(f);

    // Holds the settings image from 0x5B4 up to, but not including, 0x6AA, 246 bytes in all. What
    // is not set below stays zero, such as the kind numbers of the unused slots.
    std::string want(0x6AA - 0x5B4, '\0');
    const std::wstring name = L"販売管理" + std::wstring(44, L' ');
    // The name is padded with blanks to 48 characters of two bytes each, low byte first: 96 bytes,
    // so the next field starts at 0x614.
    for (size_t i = 0; i < 48; ++i) {
        want[2 * i] = static_cast<char>(name[i] & 0xFF);
        want[2 * i + 1] = static_cast<char>(name[i] >> 8);
    }
    // Takes offsets of the whole image, so the numbers below can be compared directly with its
    // layout.
    auto at = [&](size_t off) -> char& { return want[off - 0x5B4]; };
    // The kind picked last, followed by the kinds in slots 0, 1 and 2.
    at(0x614) = 70;
    at(0x615) = 1, at(0x616) = 70, at(0x617) = 3;
    for (size_t i = 0; i < 24; ++i) {
        // Five tables of 24 bytes, one byte per slot. Slot 1 differs where kind 70 had its header
        // and position changed, slot 2 where kind 3 got 20 rows; the others keep the defaults.
        at(0x62D + i) = i == 1 ? 0 : 1;   // common header
        at(0x645 + i) = 1;                // common footer
        at(0x65D + i) = 1;                // page break
        at(0x675 + i) = i == 2 ? 20 : 16; // rows per page
        at(0x68D + i) = i == 1 ? 0 : 1;   // position
    }
    for (size_t o = 0x6A5; o <= 0x6A9; ++o) at(o) = 1;
    const std::string img = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    EXPECT_EQ(img.substr(0x5B4, want.size()), want);
    Mod_SysInf::Sys_Inf_A a;
    Mod_SysInf::Sys_Inf_B b;
    // Loaded into fresh structures and written out once more, so a value lost or altered by the
    // load would show as a difference.
    Mod_SysInf::Rea_SysInf_Img(img, a, b);
    EXPECT_EQ(Mod_SysInf::Put_SysInf_Img(a, b).substr(0x5B4, want.size()), want) << "kind 70 survives the load";
}

TEST_F(Rpt, The_25th_Kind_Takes_Slot_23_And_Kind_5_Reselects_Its_Type) {
    // Fills every slot with a kind that is not offered, 100 to 123, so kind 1 finds neither its
    // own slot nor a free one. It takes over the last, replacing 123, and inherits the 33 rows
    // stored there.
    for (size_t i = 0; i < 24; ++i) Mod_SysInf::SysInfA.RepFm[i] = static_cast<Mod_SysInf::Byte>(100 + i);
    Mod_SysInf::SysInfA.CPgLn[23] = 33;
    Frm_Report& f = Open(L"Main", 19);
    EXPECT_EQ(f.MRp_KndIx, 23);
    EXPECT_EQ(Mod_SysInf::SysInfA.RepFm[23], 1);
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_CPage").Text(), L"33") << "with the options stored there";

    // Frees the slots again before the next kind is picked.
    for (auto& s : Mod_SysInf::SysInfA.RepFm) s = 0;
    Pick(f, 5);
    EXPECT_EQ(f.FCx_TypNm->ListCount(), 2);
    EXPECT_EQ(f.FCx_TypNm->ListIndex(), 0);
    f.FCx_TypNm->ListIndex(1);
    Refresh(f);
    EXPECT_EQ(f.FCx_TypNm->Text(), L"T2") << "the chosen type again";
    EXPECT_TRUE(f.Controls(L"FPc_TypDf").Visible());
    EXPECT_FALSE(f.Controls(L"FPc_SpcIf").Visible());
    // The type list has two entries, so 7 cannot be selected and the choice falls back to index 0.
    f.MRp_TypIdx = 7;
    Pick(f, 5);
    EXPECT_EQ(f.FCx_TypNm->ListIndex(), 0) << "an index past the list: the first type";
}

TEST_F(Rpt, Kind_21_Enables_The_Switches_That_Have_Something_To_List) {
    Frm_Report& f = Open(L"Main", 19);
    Pick(f, 21);
    // Name, type, comment, passing, optional mark and default. The comment on n comes from the
    // lines above the function, s is by reference because it has no ByVal, and the comma inside
    // its quoted default does not split the argument.
    EXPECT_EQ(Items(f.MRp_ArgCol), (V{L"n\tLong\t件数\t値\t\t", L"s\tString\t\t参照\t○\t\"a,b\""}));
    EXPECT_EQ(f.MRp_RetTyp, L" Long");
    EXPECT_EQ(f.MRp_RetCmt, L"合計");
    // Main calls Helper without naming a module; the reference is still listed under Plain, where
    // it is defined.
    EXPECT_EQ(Items(f.MRp_RefCol), (V{L"Plain.Helper"}));
    for (const wchar_t* c : {L"FCk_ArgLs", L"FCk_RtVLs", L"FCk_ValLs", L"FCk_CnsLs", L"FCk_RefLs"})
        EXPECT_TRUE(f.Controls(c).Enabled()) << vb::To_Utf8(c);
    EXPECT_FALSE(f.Controls(L"FCk_CPage").Enabled());
    EXPECT_TRUE(f.Controls(L"FFr_SpcIf").Visible());
    // Run has no arguments, return value or local declarations and only calls Helper, so the
    // reference switch alone stays enabled. The kind remains 21 as the caret moves between
    // procedures.
    Caret(p, L"Main", 23);
    Refresh(f);
    EXPECT_EQ(f.MRp_KndNo, 21);
    EXPECT_FALSE(f.Controls(L"FCk_ArgLs").Enabled());
    EXPECT_FALSE(f.Controls(L"FCk_RtVLs").Enabled());
    EXPECT_FALSE(f.Controls(L"FCk_ValLs").Enabled());
    EXPECT_FALSE(f.Controls(L"FCk_CnsLs").Enabled());
    EXPECT_TRUE(f.Controls(L"FCk_RefLs").Enabled());
}

// Three rounds: only the format document open, a user's document beside it, and the edition that
// runs inside the word processor itself. In the last the instance has no document left and still
// stays alive.
TEST_F(Rpt, Closing_Ends_The_Word_Processor_Only_When_No_Document_Is_Left) {
    Open();
    forms::Unload(forms::Instance(Frm_Report::Form_Name));
    EXPECT_EQ(Alive(), 0);
    EXPECT_FALSE(static_cast<bool>(MMn_TplDoc));

    Open();
    w::Document user = MMn_WrdApp.Documents().Add();
    forms::Unload(forms::Instance(Frm_Report::Form_Name));
    EXPECT_EQ(Alive(), 1) << "it holds the user's document";
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 1);
    // Closed so that the next round does not stay alive merely because of this document.
    user.Close();

    MMn_PrdId = L"ZunWrd";
    Open();
    forms::Unload(forms::Instance(Frm_Report::Form_Name));
    EXPECT_EQ(Alive(), 1) << "never in the edition whose host it is";
}

TEST_F(Rpt, A_Failure_Report_Leaves_A_Held_Word_Processor_Visible_And_Released) {
    Open();
    // A separate handle, because Rel_Wrd_App empties the shared one and the instance's state is
    // checked afterwards.
    w::Application app = MMn_WrdApp;
    // Both are switched off first; otherwise the checks below would pass even if the release
    // restored nothing.
    app.Visible(false);
    app.ScreenUpdating(false);
    Mod_Main::Rel_Wrd_App();
    EXPECT_TRUE(app.Visible());
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(static_cast<bool>(MMn_WrdApp));
    EXPECT_EQ(MMn_WrdHWd, 0);
}

TEST_F(Rpt, A_Target_Document_That_Cannot_Be_Added_Or_Opened_Is_Told_And_Gives_False) {
    Frm_Report& f = Open();
    // Refuses one attempt only, so the same call succeeds the second time and leaves two
    // documents: the format document and the new one.
    w::sim::Refuse_Add(MMn_WrdApp, 1);
    Ok();
    EXPECT_FALSE(f.Opn_New_Doc());
    EXPECT_EQ(Boxes().back(), L"文書を開くことができません。    ");
    EXPECT_EQ(f.FSb_Info->Panels().Item(1).Text(), L"");
    EXPECT_TRUE(f.Opn_New_Doc());
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 2);
    std::ofstream(Drive() + "/bad.docx") << "not a document";
    win32::sim::Answer_File(Win(Drive() + "/bad.docx"));
    Ok();
    EXPECT_FALSE(f.Opn_Ext_doc());
    EXPECT_EQ(Boxes().back(), L"文書を開くことができません。    ");
    // An empty file name stands for a cancelled dialog. It gives false like a failure does, but no
    // box answer is queued for it.
    win32::sim::Answer_File(L"");
    EXPECT_FALSE(f.Opn_Ext_doc()) << "cancelled";
}

}  // namespace

namespace {

class Rpt_Wid : public dg::Rpt_Env {};

// The window opens at the width that shows its content area and the frame on both sides, the padded
// border included on every version from 6.1 on (10.0 too).
TEST_F(Rpt_Wid, The_Padded_Border_Counts_From_Version_6_1_On) {
    struct Case {
        const wchar_t* major;
        const wchar_t* minor;
        bool padded;
    };
    // Counted twice, for the left and right sides, and converted from pixels to the unit of the
    // stored width.
    const float pad = 2.0f * static_cast<float>(win32::GetSystemMetrics(92)) * Mod_Main::MMn_TPPX;
    float base = 0;
    // 6.0 has to come first, as its width without the padding becomes the base for the others.
    // 10.0 and 5.1 catch a check that looks at the minor number alone, and 10 would sort before 6
    // if the parts were compared as text.
    for (const Case& c : {Case{L"6", L"0", false}, Case{L"6", L"1", true}, Case{L"10", L"0", true}, Case{L"5", L"1", false}}) {
        Mod_Main::MMn_OSVer.Major = c.major;
        Mod_Main::MMn_OSVer.Minor = c.minor;
        Frm_Report& f = Open();
        const float wid = Mod_SysInf::SysInfA.RepWid;
        if (base == 0) base = wid;
        EXPECT_FLOAT_EQ(wid, base + (c.padded ? pad : 0)) << vb::To_Utf8(c.major) << "." << vb::To_Utf8(c.minor);
        // Unloaded in every round, so that the next Open works out the width for the version just
        // set.
        forms::Unload(f);
    }
    // With a padding of zero the cases could not be told apart and the test would prove nothing.
    EXPECT_GT(pad, 0);
}

}  // namespace

namespace {

class Rpt_Cmn : public dg::Rpt_Env {};

// A format document without a common header: no section, no message, the switch disabled.
TEST_F(Rpt_Cmn, Without_A_Common_Header_Its_Switch_Is_Disabled_And_Nothing_Is_Told) {
    // The intact document is checked first, so the switch being disabled later can only come from
    // the changed marker.
    Frm_Report& f = Open(L"Main", 19);
    EXPECT_TRUE(f.Controls(L"FCk_CmHed").Enabled());
    w::Range r = Mod_Main::MMn_TplDoc.Range();
    // The range shrinks to the marker found, and the replacement breaks just that one; the
    // footer's marker stays whole, so its section is still found.
    ASSERT_TRUE(r.Find().Execute(Mod_Docgen::Fnd_Arg(L"#RCMHS%")));
    r.Text(L"#RCMH-S%");
    Mod_Main::MMn_TplDoc.Save();  // saved: read again without the question
    // While a table is held the refresh would not read the document again, and the changed marker
    // would go unnoticed.
    Mod_Main::MMn_FmtCol.reset();
    const size_t boxes = Boxes().size();
    Refresh(f);
    EXPECT_FALSE(static_cast<bool>(Mod_Main::MMn_CmHRng));
    EXPECT_TRUE(static_cast<bool>(Mod_Main::MMn_CmFRng));
    EXPECT_FALSE(f.Controls(L"FCk_CmHed").Enabled());
    EXPECT_TRUE(f.Controls(L"FCk_CmFot").Enabled());
    // A missing common header is a permitted state of the format document, unlike a missing
    // section that a report asks for.
    EXPECT_EQ(Boxes().size(), boxes);
}

}  // namespace
