// The statement templates window and its editor: the rows over the phrase list, the preview and its
// reverse, Add, Edit, Delete and Insert through the editor as a user fills it, the editor's cleaning,
// and the phrase file the list is written to.
#include "codetools/Frm_State.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Controls.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/codetools/Cdt_Env.h"

namespace {

using V = std::vector<std::wstring>;

// A stored body is a single line in which #vbCrLf# stands for a break. The preview turns each one
// into a real break and sets a blank before every line, an empty one too; the way back takes
// exactly one blank from each, so four stored blanks show as five and return as four.
TEST(Ins_Txt, The_Preview_Puts_One_Blank_Before_Each_Line_And_Edit_Takes_It_Back_Exactly) {
    const struct {
        const char* name;
        const wchar_t *body, *shown, *back;
    } cases[] = {
        {"one line", L"a = 1", L" a = 1", L"a = 1"},
        {"lines", L"' a#vbCrLf#' b", L" ' a\r\n ' b", L"' a\r\n' b"},
        {"a stored leading blank survives: only one is taken", L"x#vbCrLf#    y", L" x\r\n     y", L"x\r\n    y"},
        {"an empty line in the middle", L"x#vbCrLf##vbCrLf#y", L" x\r\n \r\n y", L"x\r\n\r\ny"},
        {"trailing blanks of the last line are lost", L"x#vbCrLf#y  ", L" x\r\n y", L"x\r\ny"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Frm_Insert_Txt::Dsp_Sta_Txt(c.body), c.shown) << c.name;
        // The window shows an empty line above the template, so the text to be reversed starts
        // with a break, which must not come back as part of the body.
        EXPECT_EQ(Frm_Insert_Txt::Rev_Sta_Txt(L"\r\n" + std::wstring(c.shown)), c.back) << c.name;
    }
    // Numbers are padded to two characters, enough for the limit of 99 templates.
    EXPECT_EQ((V{Frm_Insert_Txt::Row_No(1), Frm_Insert_Txt::Row_No(9), Frm_Insert_Txt::Row_No(10), Frm_Insert_Txt::Row_No(99)}),
              (V{L" 1", L" 9", L"10", L"99"}));
}

// The editor is modal, so a test cannot act on it after the click that opens it. Edit_Next leaves
// a callback behind beforehand, which fills and ends the editor while the click is still running;
// shown_ and got_ carry back what it saw.
class Insert : public ct::Cdt_Env {
protected:
    enum class Ed { OK, Cancel, Close };
    void TearDown() override {
        // The callback holds a pointer to this fixture and has to be gone before the fixture is.
        forms::Set_Modal_Answer(nullptr);
        ct::Cdt_Env::TearDown();
    }
    // The editor's next showing is filled with title and body and ended as `how` says; a showing
    // refused by the editor is then closed from its title bar.
    void Edit_Next(std::wstring title, std::wstring body, Ed how = Ed::OK) {
        // Counting starts anew with each call, so shown_ tells how often the editor came up since
        // then: 0 if it never opened, 1 if it ended at once, 2 if it refused the input.
        shown_ = 0;
        // Title and body are captured as copies, because the callback runs long after this
        // function has returned and its parameters are gone.
        forms::Set_Modal_Answer([this, title, body, how](forms::Form& f) {
            if (f.Name() != L"Frm_State") return false;
            auto& s = static_cast<Frm_State&>(f);
            // A second showing means that OK was refused. Filling in the same text again would be
            // refused again without end, so the editor is closed.
            if (++shown_ > 1) {
                s.Close_By_User();
                return true;
            }
            // Read before the two boxes are overwritten: this is what the window handed to the
            // editor.
            got_ = {s.FTx_Title->Text(), s.FTx_State->Text()};
            s.FTx_Title->Text(title);
            s.FTx_State->Text(body);
            if (how == Ed::OK) s.FBt_OK_Click();
            else if (how == Ed::Cancel) s.FBt_Cancel_Click();
            else s.Close_By_User();
            return true;
        });
    }
    Frm_Insert& Open_With(const V& lines) {
        // The lines are added to the global list and nothing is cleared, so a test that opens a
        // second window has to empty the list itself first.
        for (const std::wstring& l : lines) Mod_SysInf::StaCol.Add(l);
        Caret(p, L"Mod_A", 17);
        return Open<Frm_Insert>();
    }
    static V Rows(const forms::ListView& lv) {
        V out;
        for (const forms::ListItem& it : lv.ListItems()) out.push_back(it.Text + L"|" + it.SubItems(1));
        return out;
    }
    // The text of a row is its padded number, so row 4 reads as " 4" with a leading blank.
    static std::wstring Sel(const Frm_Insert& f) {
        const forms::ListItem* it = f.FLv_Title->SelectedItem();
        return it ? it->Text : L"(none)";
    }
    static V Five() { return {L"T1#||||#a", L"T2#||||#b", L"T3#||||#c", L"T4#||||#d", L"T5#||||#e"}; }
    long shown_ = 0;
    V got_;  // what the editor showed when it opened: title, body
};

TEST_F(Insert, Rows_Number_The_Phrase_List_And_The_First_Is_Shown_In_Colour) {
    Frm_Insert& f = Open_With({L"Trap#||||#On Error GoTo Err_%PN#vbCrLf#Exit_Proc:#vbCrLf#    %Exit", L"Loop#||||#For Each x In y"});
    EXPECT_EQ(f.Caption(), L" Book1 - " + Mod_Main::MMn_PrdNm + L" [定型文挿入]");
    EXPECT_EQ(Rows(*f.FLv_Title), (V{L" 1|Trap", L" 2|Loop"}));
    EXPECT_EQ(Sel(f), L" 1");
    EXPECT_EQ(f.FTx_Title->Text(), L"Trap");
    // The placeholders stay as written in the preview; they are filled in when the template goes
    // into the code.
    EXPECT_EQ(f.FRt_State->Text(), L"\r\n On Error GoTo Err_%PN\r\n Exit_Proc:\r\n     %Exit\r\n")
        << "an empty line above the display text";
    const std::wstring snap = forms::Snapshot(*f.FRt_State);
    EXPECT_NE(snap.find(L"{#FF0000 i|On} {#FF0000 i|Error} {#FF0000 i|GoTo} Err_{#0000FF b|%PN}"), std::wstring::npos)
        << "keywords and placeholders coloured: " << vb::To_Utf8(snap);
    EXPECT_TRUE(f.FBt_Delete->Enabled());
}

// Rows carry their entry's position, so a malformed entry in between leaves the later rows on their
// own templates for showing, Edit, Delete and Insert.
TEST_F(Insert, A_Malformed_Entry_Gets_No_Row_And_The_Rows_After_It_Keep_Their_Templates) {
    Frm_Insert& f = Open_With({L"One#||||#a = 1", L"#||||#no title", L"no separator", L"Four#||||#b = 4"});
    // The number is the position in the phrase list, not a count of the rows: entries 2 and 3 have
    // no title or no separator, so the second row is number 4.
    EXPECT_EQ(Rows(*f.FLv_Title), (V{L" 1|One", L" 4|Four"}));
    // Item(2) is the second row and stands for entry 4. Taking the row's place for the entry's
    // position would lead to the malformed entry 2.
    f.FLv_Title->Click_Item(f.FLv_Title->ListItems().Item(2));
    EXPECT_EQ(f.FTx_Title->Text(), L"Four");
    EXPECT_EQ(f.FRt_State->Text(), L"\r\n b = 4\r\n");
    Edit_Next(L"Vier", L"b = 44");
    f.FBt_Edit_Click();
    // The editor receives the body with the break that ends the preview. It is dropped again on
    // saving, so editing does not make a template grow.
    EXPECT_EQ(got_, (V{L"Four", L"b = 4\r\n"}));
    EXPECT_EQ(Items(Mod_SysInf::StaCol),
              (V{L"One#||||#a = 1", L"#||||#no title", L"no separator", L"Vier#||||#b = 44"}));
    f.FBt_Insert_Click();
    EXPECT_EQ(p.Code(L"Mod_A")->Line(17), L"b = 44") << "the template of the row, at the caret";
    win32::sim::Answer_Message_Box(win32::IDYES);
    f.FBt_Delete_Click();
    // Entry 4 goes and the malformed ones stay, since they are kept in the list although the
    // window cannot show them.
    EXPECT_EQ(Items(Mod_SysInf::StaCol), (V{L"One#||||#a = 1", L"#||||#no title", L"no separator"}));
    EXPECT_EQ(Rows(*f.FLv_Title), (V{L" 1|One"}));
}

TEST_F(Insert, A_List_Without_A_Well_Formed_Entry_Is_Empty_With_Delete_Disabled_And_Edit_Does_Nothing) {
    Frm_Insert& f = Open_With({L"no separator", L"#||||#x"});
    EXPECT_EQ(f.FLv_Title->ListItems().Count(), 0);
    EXPECT_FALSE(f.FBt_Delete->Enabled());
    Edit_Next(L"T", L"x");
    f.FBt_Edit_Click();
    // Edit_Next set the count to 0, and it stays there if the click returns without opening the
    // editor.
    EXPECT_EQ(shown_, 0) << "no editor without a selected row";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 2);
}

TEST_F(Insert, Add_Appends_To_An_Empty_List_And_Inserts_After_The_Selected_Row) {
    Frm_Insert& f = Open_With({});
    EXPECT_FALSE(f.FBt_Delete->Enabled());
    Edit_Next(L"New", L"x = 1\r\ny = 2\r\n");
    f.FBt_Add_Click();
    EXPECT_EQ(got_, (V{L"", L""})) << "Add opens an empty editor";
    // Breaks inside the body become #vbCrLf#, while the one at its end is dropped.
    EXPECT_EQ(Items(Mod_SysInf::StaCol), (V{L"New#||||#x = 1#vbCrLf#y = 2"}));
    EXPECT_EQ(Rows(*f.FLv_Title), (V{L" 1|New"}));
    EXPECT_TRUE(f.FBt_Delete->Enabled());

    // Emptied before the next Open_With, which would otherwise append the five templates behind
    // "New".
    Mod_SysInf::StaCol.Clear();
    forms::Unload(f);
    Frm_Insert& g = Open_With(Five());
    g.FLv_Title->Click_Item(g.FLv_Title->ListItems().Item(3));
    Edit_Next(L"Mid", L"m");
    g.FBt_Add_Click();
    // With row 3 selected the new entry becomes number 4, and the old 4 and 5 move on to 5 and 6.
    // The selection follows the new entry.
    EXPECT_EQ(Items(Mod_SysInf::StaCol),
              (V{L"T1#||||#a", L"T2#||||#b", L"T3#||||#c", L"Mid#||||#m", L"T4#||||#d", L"T5#||||#e"}));
    EXPECT_EQ(Rows(*g.FLv_Title), (V{L" 1|T1", L" 2|T2", L" 3|T3", L" 4|Mid", L" 5|T4", L" 6|T5"}));
    EXPECT_EQ(Sel(g), L" 4");
    EXPECT_EQ(g.FTx_Title->Text(), L"Mid");
}

TEST_F(Insert, Edit_Keeps_The_Place_Of_The_Last_And_Of_A_Middle_Template) {
    Frm_Insert& f = Open_With(Five());
    // The last entry has no neighbour behind it to mark its place, which makes it a case of its
    // own beside a middle one. The changed entry must keep its number and stay selected.
    for (long row : {5L, 2L}) {
        f.FLv_Title->Click_Item(f.FLv_Title->ListItems().Item(row));
        Edit_Next(L"E" + std::to_wstring(row), L"z");
        f.FBt_Edit_Click();
        EXPECT_EQ(Sel(f), Frm_Insert_Txt::Row_No(row));
        EXPECT_EQ(f.FTx_Title->Text(), L"E" + std::to_wstring(row));
        EXPECT_EQ(f.FRt_State->Text(), L"\r\n z\r\n");
    }
    EXPECT_EQ(Items(Mod_SysInf::StaCol),
              (V{L"T1#||||#a", L"E2#||||#z", L"T3#||||#c", L"T4#||||#d", L"E5#||||#z"}));
}

TEST_F(Insert, Cancel_And_The_Close_Box_Change_Nothing) {
    Frm_Insert& f = Open_With(Five());
    for (Ed how : {Ed::Cancel, Ed::Close}) {
        Edit_Next(L"New", L"x", how);
        f.FBt_Add_Click();
        EXPECT_EQ(shown_, 1);
        Edit_Next(L"New", L"x", how);
        f.FBt_Edit_Click();
        // The editor passes title and body back through these two strings. Both must be empty
        // after a cancel, so that nothing of the abandoned input is left for a later call.
        EXPECT_EQ(f.Sta_Txt(), L"") << "the hand-over is emptied";
        EXPECT_EQ(f.Sta_Ttl(), L"");
    }
    EXPECT_EQ(Items(Mod_SysInf::StaCol), Five());
    EXPECT_EQ(f.FLv_Title->ListItems().Count(), 5);
}

TEST_F(Insert, Deleting_The_Only_Template_Empties_The_Window_And_Sends_The_Focus_To_Add) {
    Frm_Insert& f = Open_With({L"Only#||||#x"});
    // One reply is queued for each click, since each asks again; the first click must leave the
    // list as it was.
    win32::sim::Answer_Message_Box(win32::IDNO);
    f.FBt_Delete_Click();
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 1) << "No keeps it";
    win32::sim::Answer_Message_Box(win32::IDYES);
    f.FBt_Delete_Click();
    EXPECT_EQ(Boxes(), (V{L"表示中の定型文を削除しますか。    ", L"表示中の定型文を削除しますか。    "}));
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 0);
    EXPECT_EQ(f.FTx_Title->Text(), L"");
    EXPECT_EQ(f.FRt_State->Text(), L"");
    EXPECT_FALSE(f.FBt_Delete->Enabled());
    win32::sim::Set_Foreground(f.hWnd());
    // The title box is given the focus on purpose, and the pending messages are then run, because
    // the move to Add must have happened before the focus is read.
    f.FTx_Title->SetFocus();
    forms::DoEvents();
    EXPECT_EQ(win32::GetFocus(), f.FBt_Add->hWnd()) << "an empty list sends the focus to Add";
}

TEST_F(Insert, The_Ninety_Ninth_Template_Is_Added_And_The_Hundredth_Refused) {
    V lines;
    for (int i = 1; i <= 98; ++i) lines.push_back(L"T" + std::to_wstring(i) + L"#||||#x");
    Frm_Insert& f = Open_With(lines);
    // A new template goes in after the selected row, so the last row is selected to make the new
    // one number 99.
    f.FLv_Title->Click_Item(f.FLv_Title->ListItems().Item(98));
    Edit_Next(L"T99", L"y");
    f.FBt_Add_Click();
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 99);
    EXPECT_EQ(Rows(*f.FLv_Title).back(), L"99|T99");
    win32::sim::Answer_Message_Box(win32::IDOK);
    Edit_Next(L"T100", L"z");
    f.FBt_Add_Click();
    // The limit is checked before the editor opens, so the user does not fill in a template that
    // cannot be kept.
    EXPECT_EQ(shown_, 0) << "no editor opens";
    EXPECT_EQ(Mod_SysInf::StaCol.Count(), 99);
    EXPECT_EQ(Boxes(), (V{L"登録できる定型文は99個までです。  　"}));
}

// The title loses line breaks and TABs; one holding the separator would split wrongly when the phrase
// file is read back, and a lone CR or LF would break the file's line.
TEST_F(Insert, The_Editor_Cleans_Title_And_Body_Into_One_Phrase_Line_Or_Refuses) {
    // The longest body a one-character title leaves room for, and one character more.
    const std::wstring longest(static_cast<size_t>(Mod_SysInf::Sta_Max_Len - 7), L'a'), longer = longest + L"a";
    // The length limit applies to the whole line: one character of title and six of separator
    // leave the limit less 7 for the body. These strings need names of their own because the cases
    // keep pointers into them.
    const std::wstring longest_line = L"T#||||#" + longest;
    const std::wstring too_long = L"定型文が長すぎるため登録できません。(上限" + std::to_wstring(Mod_SysInf::Sta_Max_Len) + L"文字)    ";
    const struct {
        const char* name;
        // Exactly one of the last two is set: the line expected in the list, or the message
        // expected when the editor refuses.
        const wchar_t *title, *body, *line, *refusal;
    } cases[] = {
        {"two lines each ending in a break", L"T", L"a\r\nb\r\n", L"T#||||#a#vbCrLf#b", nullptr},
        {"two breaks at the end keep one", L"T", L"a\r\n\r\n", L"T#||||#a#vbCrLf#", nullptr},
        {"blanks before the last break stay", L"T", L"a  \r\n", L"T#||||#a  ", nullptr},
        {"leading blanks stay, TABs go", L"T", L"  a\r\n\tb", L"T#||||#  a#vbCrLf#b", nullptr},
        {"a TAB and a pasted break leave the title", L" Ti\ttle\r\n2 ", L"a", L"Title2#||||#a", nullptr},
        {"a lone LF and CR in the title go", L"A\nB\rC", L"a", L"ABC#||||#a", nullptr},
        {"a lone LF in the body is a line break", L"T", L"a\nb", L"T#||||#a#vbCrLf#b", nullptr},
        {"blanks and TABs are no title", L" \t ", L"a", nullptr, L"タイトルを入力してください。    "},
        {"breaks, blanks and TABs are no body", L"T", L"\r\n \t\r\n", nullptr, L"定型文を入力してください。    "},
        {"lone breaks are no body either", L"T", L"\n\r ", nullptr, L"定型文を入力してください。    "},
        {"the separator in a title is refused", L"a#||||#b", L"x", nullptr, L"このタイトルは登録できません。(区切りの文字列を含んでいます)    "},
        {"a phrase line of the longest length", L"T", longest.c_str(), longest_line.c_str(), nullptr},
        {"one character longer is refused", L"T", longer.c_str(), nullptr, too_long.c_str()},
    };
    Frm_Insert& f = Open_With({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_SysInf::StaCol.Clear();
        // Forgets the boxes of earlier cases, so that the comparison below sees those of this case
        // alone.
        win32::sim::Clear_Shown();
        // A reply is queued just where a refusal is expected; one left unused would be taken by a
        // box of a later case.
        if (c.refusal) win32::sim::Answer_Message_Box(win32::IDOK);
        Edit_Next(c.title, c.body);
        f.FBt_Add_Click();
        if (c.line) {
            EXPECT_EQ(Items(Mod_SysInf::StaCol), (V{c.line}));
            EXPECT_TRUE(Boxes().empty());
        } else {
            EXPECT_EQ(Mod_SysInf::StaCol.Count(), 0);
            EXPECT_EQ(Boxes(), (V{c.refusal}));
            EXPECT_EQ(shown_, 2) << "the editor stayed open until it was closed";
        }
    }
}

TEST_F(Insert, Keys_With_Ctrl_Or_Alt_Run_Insert_And_The_Phrase_File_Holds_The_List_In_CP932) {
    Frm_Insert& f = Open_With({L"挿入#||||#' %MN.%PN#vbCrLf#Call 処理", L"Two#||||#x"});
    win32::sim::Set_Foreground(f.hWnd());
    f.FLv_Title->SetFocus();
    win32::sim::Press_Chord(L"Ctrl+Shift+I");
    // The module still has its 18 lines, so the chord with Shift has inserted nothing.
    EXPECT_EQ(p.Code(L"Mod_A")->CountOfLines(), 18) << "Shift as well runs nothing";
    win32::sim::Press_Chord(L"Ctrl+I");
    auto cm = p.Code(L"Mod_A");
    // The placeholders are filled from the place of the caret: %MN becomes the module Mod_A and
    // %PN the procedure Main.
    EXPECT_EQ(cm->Line(17), L"' Mod_A.Main");
    EXPECT_EQ(cm->Line(18), L"Call 処理");
    EXPECT_EQ(cm->Line(19), L"    Call Helper");

    Mod_SysInf::MSI_StaFP = L"C:\\Data\\VQ-Sta.PMR";
    // The folder is created before the list is written to the path set above.
    vb::Fso::CreateFolder(L"C:\\Data");
    Mod_SysInf::Upd_State();
    // Compared as bytes, because the encoding is part of the format. Each entry takes one line
    // ending in CR LF, and breaks inside a body stay as #vbCrLf#; a real one would split the entry
    // in two when the file is read.
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Data\\VQ-Sta.PMR"), vb::To_Cp932(L"挿入#||||#' %MN.%PN#vbCrLf#Call 処理\r\nTwo#||||#x\r\n"));
}

}  // namespace
