// The change history window: the word test of the name search as a table, the procedure history as
// data, and the window as the menu opens it, its list rebuilt each time a position is recorded while
// it is the active window.
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "structure/Frm_Move.h"
#include "tests/structure/Str_Env.h"
#include "variables/Frm_Value.h"

namespace {

using V = std::vector<std::wstring>;

// Chk_Mov_Wrd is called with words already split, so this table needs no window and no analysed
// project. The words are joined by "and": one miss makes the result false, and an empty list is a
// hit because nothing can miss.
TEST(Move_Wrd, Every_Word_Must_Match_Its_Target_By_Its_Leading_Character) {
    struct Case {
        const char* name;
        // A plain word hits anywhere in its target, while a word with pattern characters has to
        // cover the whole of it: "mai" finds "Main", but "Set*Inf" leaves out "Set_Mem_Info"
        // because of the last letter. The leading "/" or "." picks the target and is no part of
        // the text compared.
        V words;
        // For a "." word the comment comes first and the member follows after a blank. With
        // "counts" and "Helper" the text is "counts Helper", so ".s he" hits across the join,
        // although neither part holds it alone.
        const wchar_t *module, *member, *comment;
        bool hit;
    } cases[] = {
        {"no words: every member", {}, L"Mod_A", L"Main", L"", true},
        {"a plain word occurs in the member in any case", {L"mai"}, L"Mod_A", L"Main", L"", true},
        {"a plain word is not tested against the module", {L"Mod"}, L"Mod_A", L"Main", L"", false},
        {"\"/\" tests the module", {L"/od_a"}, L"Mod_A", L"Main", L"", true},
        {"\"/\" fails on another module", {L"/Cls"}, L"Mod_A", L"Main", L"", false},
        {"\".\" tests the comment", {L".rows"}, L"Mod_A", L"Helper", L"counts the rows", true},
        {"\".\" reaches the member behind the comment", {L".s he"}, L"Mod_A", L"Helper", L"counts", true},
        {"\".\" fails when neither holds it", {L".xyz"}, L"Mod_A", L"Helper", L"counts", false},
        {"a pattern matches the whole name", {L"Set*Inf"}, L"M", L"Set_Mem_Inf", L"", true},
        {"a pattern does not match a longer name", {L"Set*Inf"}, L"M", L"Set_Mem_Info", L"", false},
        {"a pattern ignores case", {L"set*INF"}, L"M", L"Set_Mem_Inf", L"", true},
        {"a pattern after \"/\" matches the whole module", {L"/Mod*"}, L"Mod_A", L"Main", L"", true},
        {"\"/\", \".\" and an empty word add no condition", {L"/", L".", L""}, L"Mod_A", L"Main", L"", true},
        {"two words must both match", {L"main", L"/cls"}, L"Mod_A", L"Main", L"", false},
        {"two words that both match", {L"main", L"/mod"}, L"Mod_A", L"Main", L"", true},
        {"the declarations part is searched by its own name", {L"%dec"}, L"Mod_A", L"%Declare", L"", true},
        {"a pattern Like refuses matches nothing", {L"[a*"}, L"M", L"[a", L"", false},
        {"a bracketed list is one character of it", {L"[ms]*"}, L"M", L"Set_Mem_Inf", L"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Move_Lst::Chk_Mov_Wrd(c.words, c.module, c.member, c.comment), c.hit) << c.name;
}

// An item is five digits of line followed by "module.procedure", and the same name without the
// digits is its key. "00012Mod_A.Main" therefore splits at the fifth character and then at the dot
// into 00012, Mod_A and Main.
TEST(Move_His, The_History_Splits_Into_Line_Module_And_Procedure_Newest_First) {
    // The history is shared by the whole program, so it is emptied before and after; leftover
    // entries would change the exact list compared here and in later tests.
    auto& his = Mod_Main::Prc_His_Col;
    his.Clear();
    his.Add(L"00012Mod_A.Main", L"Mod_A.Main");
    // Positions count from 1, so this entry goes in front of the first one. The expected order
    // then shows that Get_His_Ent follows the position in the collection and not the line numbers.
    his.Add_Before(L"00003Cls_B.Value", L"Cls_B.Value", 1);
    his.Add(L"00007Odd", L"Odd");
    using E = Frm_Move_Lst::His_Ent;
    EXPECT_EQ(Frm_Move_Lst::Get_His_Ent(),
              (std::vector<E>{{L"00003", L"Cls_B", L"Value"}, {L"00012", L"Mod_A", L"Main"}, {L"00007", L"Odd", L""}}))
        << "an item without a \".\" keeps its module and gets an empty procedure";
    his.Clear();
}

// Shared helpers for the window's tests: opening it as the menu does, recording a position, and
// reading one column of a list. Nothing is opened here by itself, so a test can place the caret or
// fill the history first.
class Move : public st::Str_Env {
protected:
    // The window is opened by name and then fetched by the same name, which is what makes the cast
    // valid. The reference belongs to this one opening: after forms::Unload a test has to call
    // Open_Move again and use the new result.
    Frm_Move& Open_Move() {
        Mod_Form::Set_Dva_Frm(L"Frm_Move", false);
        return static_cast<Frm_Move&>(forms::Instance(L"Frm_Move"));
    }
    // Records the caret's procedure as the history command does.
    void Record(const std::wstring& module, long line) {
        // The caret has to be placed first: Add_SIf_His takes no arguments and records the place
        // where the caret stands.
        Caret(p, module, line);
        Mod_Sub::Add_SIf_His();
    }
    // Collects one sub-item of each row from top to bottom. `sub` counts from 1, as ListSubItems
    // does, so one comparison checks both the cell texts and the order of the rows.
    static V Cells(const forms::ListView& lv, long sub) {
        V out;
        for (const forms::ListItem& it : lv.ListItems()) out.push_back(it.ListSubItems().Item(sub).Text);
        return out;
    }
};

TEST_F(Move, The_Window_Opens_From_The_Menu_And_Lists_Each_Recorded_Procedure_Newest_First) {
    Caret(p, L"Mod_A", 6);
    Frm_Move& f = Open_Move();
    EXPECT_TRUE(f.Visible());
    // The active window is what the recorder looks at: the list below is rebuilt without a refresh
    // because MMn_ActTol points to this window.
    EXPECT_EQ(Mod_Main::MMn_ActTol, &f);
    EXPECT_EQ(f.Caption(), L" Book1 - " + Mod_Main::MMn_PrdNm + L" [プロシージャ変更履歴]");
    forms::ListView& lv = *f.FLv_Move;
    ASSERT_EQ(lv.ColumnHeaders().Count(), 8);
    EXPECT_EQ(lv.ColumnHeaders().Item(1).Text, L"プロシージャ名 (登録順)");
    EXPECT_EQ(lv.ListItems().Count(), 0) << "nothing recorded yet";

    Record(L"Mod_A", 6);
    Record(L"Mod_A", 10);
    Record(L"Cls_B", 6);
    // No refresh in between: the recorder itself rebuilt the list of the active window.
    EXPECT_EQ(Rows(lv), (V{L"Value(Get)", L"Helper", L"Main"})) << "a property is named with its kind, as the history records it";
    // The row key is "module.member", the same as the key in the history. Other tests use it to
    // reach a row whatever the sort order is.
    V keys;
    for (const forms::ListItem& it : lv.ListItems()) keys.push_back(it.Key());
    EXPECT_EQ(keys, (V{L"Cls_B.Value(Get)", L"Mod_A.Helper", L"Mod_A.Main"}));
    // Sub-item 3 shows the module at the start of a run of equal modules and "|" on the rows that
    // continue it. Helper opens the Mod_A run here and Main continues it.
    EXPECT_EQ(Cells(lv, 3), (V{L"Cls_B", L"Mod_A", L"|"})) << "the second row of Mod_A continues its run";
    EXPECT_EQ(Cells(lv, 6), (V{L"00001", L"00002", L"00003"}));
    // The module is read from the Tag, not from the text, since the text of a continuing row is
    // just "|".
    EXPECT_EQ(lv.ListItems().Item(1).ListSubItems().Item(3).Tag, L"Cls_B");
    EXPECT_EQ(lv.ListItems().Item(3).ListSubItems().Item(6).Tag.size(), 5u) << "the remembered line of the entry";
    EXPECT_TRUE(lv.Checkboxes()) << "the whole history carries check boxes";
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems().Item(1));
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

// The registration announces what it recorded, and the window lists it: a line of the declarations
// part is the declarations part's entry, with its line, whatever was recorded before it.
TEST_F(Move, A_Registered_Line_Of_The_Declarations_Part_Is_Listed_With_The_Procedures) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, long>> records;
        V rows;
    } cases[] = {
        {"the declarations part alone", {{L"Mod_A", 2}}, {L"【宣言部】"}},
        {"after two procedures", {{L"Mod_A", 6}, {L"Mod_A", 10}, {L"Mod_A", 2}}, {L"【宣言部】", L"Helper", L"Main"}},
        {"between them, then again on another line", {{L"Mod_A", 6}, {L"Mod_A", 2}, {L"Mod_A", 10}, {L"Mod_A", 1}},
         {L"【宣言部】", L"Helper", L"Main"}},
        {"then a procedure of another module", {{L"Mod_A", 2}, {L"Cls_B", 5}}, {L"Value(Get)", L"【宣言部】"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history outlives the window, so it is emptied for each case; the unload at the end
        // of the loop makes the next case start from a newly opened window.
        Mod_Main::Prc_His_Col.Clear();
        Caret(p, L"Mod_A", 6);
        Frm_Move& f = Open_Move();
        // The window is already open and active here, so the rows come from the rebuild made at
        // each record. The block after the loop records first and opens later, which checks the
        // list built on opening.
        for (const auto& [module, line] : c.records) Record(module, line);
        EXPECT_EQ(Rows(*f.FLv_Move), c.rows);
        forms::Unload(f);
    }
    // Registered before the window opens, the caret still in the declarations part.
    Mod_Main::Prc_His_Col.Clear();
    Record(L"Mod_A", 6);
    Record(L"Mod_A", 10);
    Record(L"Mod_A", 2);
    {
        Frm_Move& f = Open_Move();
        EXPECT_EQ(Rows(*f.FLv_Move), (V{L"【宣言部】", L"Helper", L"Main"})) << "opened on the declarations part";
        forms::Unload(f);
    }
    // The row takes the pane back to the line registered.
    Caret(p, L"Mod_A", 10);
    Frm_Move& f = Open_Move();
    forms::ListView& lv = *f.FLv_Move;
    // The key holds the internal name %Declare, while the row itself shows 【宣言部】.
    lv.Click_Item(lv.ListItems().Item(L"Mod_A.%Declare"));
    // Reads the pane again after the click; the module, member and line compared below are taken
    // from what this call stores.
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"%Declare");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 2) << "the line registered";
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Move, A_Recorded_Position_Leaves_The_List_Alone_While_Another_Window_Is_Active) {
    Caret(p, L"Mod_A", 6);
    Frm_Move& f = Open_Move();
    // Opening a second window makes it the active one while this window stays loaded. The ASSERT
    // below guards the premise: if this window were still active, the record would rebuild its
    // list.
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    ASSERT_NE(Mod_Main::MMn_ActTol, &f);
    Record(L"Mod_A", 6);
    EXPECT_EQ(f.FLv_Move->ListItems().Count(), 0);
    // The flag is how the change reaches the window later: Get_Inform works it off and sets it
    // back to false.
    EXPECT_TRUE(Mod_Main::MMn_HisChg) << "left for the window's next refresh";
}

TEST_F(Move, The_Row_Chosen_Last_Is_Selected_Again_Until_The_Analysis_Results_Are_Cleared) {
    Caret(p, L"Mod_A", 6);
    Frm_Move& f = Open_Move();
    Record(L"Mod_A", 6);
    Record(L"Cls_B", 6);
    // Slot 0 remembers the row of the history and slot 1 that of the name search. The module and
    // the row text are kept apart, and the text ends with a blank, as the row's own text does.
    Mod_Main::MMn_MovKey[0] = L"Mod_A";
    Mod_Main::MMn_MovTxt[0] = L"Main ";
    // Cls_B was recorded last and stands in the first row, which would be selected if nothing were
    // remembered. Ending on Mod_A.Main shows that the remembered pair decides.
    f.Set_MovLs();
    EXPECT_EQ(f.FLv_Move->SelectedItem()->Key(), L"Mod_A.Main");
    // Gives the mode and the search word values that differ from their cleared state, so that the
    // checks after Int_Anl_Res can tell a reset from a value that was never set.
    Mod_Main::MMn_MovMod = L"1";
    Mod_Main::MMn_MovWrd = L"Main";
    Mod_Ref::Int_Anl_Res(true);
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0");
    EXPECT_EQ(Mod_Main::MMn_MovWrd, L"");
    EXPECT_EQ(Mod_Main::MMn_MovKey, (std::array<std::wstring, 2>{})) << "the remembered rows go with the results";
    EXPECT_EQ(Mod_Main::MMn_MovTxt, (std::array<std::wstring, 2>{}));
}

}  // namespace

// ---- The list, its sorts and its row clicks ---------------------------------------------------------

namespace {

class Mov : public Move {
protected:
    void SetUp() override {
        Move::SetUp();
        Caret(p, L"Mod_A", 5);
        // `f` and `lv` point into this opening of the window. A test that opens it again has to
        // assign them anew before using them.
        f = &Open_Move();
        lv = f->FLv_Move;
    }
    // The history, newest first, from "module.member" keys with the given lines.
    static void Seed(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> keys) {
        // Writes straight to the collection, past the recorder: the list is not rebuilt and
        // MMn_HisChg is not set. Tests follow up with Set_MovLs, or set the flag and call
        // Get_Inform.
        auto& h = Mod_Main::Prc_His_Col;
        h.Clear();
        // Entries are appended, so the first pair given is the newest. The pair "Mod_A.Helper",
        // "00002" is stored as "00002Mod_A.Helper" under the key "Mod_A.Helper".
        for (const auto& [key, line] : keys) h.Add(std::wstring(line) + key, key);
    }
    // Puts the history back together as "module.member" without the lines, so comparisons cover
    // which entries exist and their order.
    static V His() {
        V out;
        for (const auto& e : Frm_Move_Lst::Get_His_Ent()) out.push_back(e.Mdl + L"." + e.Mem);
        return out;
    }
    // The focus comes first because simulated keys go to the focused control. The text is added to
    // what the box already holds, so "l" followed by "o" searches for "lo"; tests that need a
    // fresh filter clear the box beforehand.
    void Type(const std::wstring& text) {
        f->Flt.Box().SetFocus();
        win32::sim::Type_Text(text);
    }
    Frm_Move* f = nullptr;
    forms::ListView* lv = nullptr;
};

TEST(Move_Flt, Typing_Empties_Rebuilds_Or_Keeps_The_List_By_The_Longest_Word_And_The_Last_Key) {
    // Both minimum lengths start equal so that the two profiles can share one table; the history
    // window's own minimum is raised alone after the loop.
    Mod_SysInf::SysInfA.AutSL0 = Mod_SysInf::SysInfA.AutSL1 = 2;
    struct Case {
        const char* name;
        // `n` is the length of the longest word and `key` the last character typed, with 13 for
        // Enter and 0 for a key that was refused.
        long n, key;
        // The length is weighed before the key: one letter empties the list even after "/". Enter
        // lifts the minimum but still needs a word, so length 1 rebuilds and length 0 empties. The
        // two profiles differ at ":", a separator for the history window and no separator for the
        // variables window.
        Flt_Row::Flt_Act mov, val;
    } cases[] = {
        {"no word", 0, 'a', Flt_Row::Flt_Act::Empty, Flt_Row::Flt_Act::Empty},
        {"Enter with no word", 0, 13, Flt_Row::Flt_Act::Empty, Flt_Row::Flt_Act::Empty},
        {"a word too short", 1, 'a', Flt_Row::Flt_Act::Empty, Flt_Row::Flt_Act::Empty},
        {"Enter with a short word", 1, 13, Flt_Row::Flt_Act::Rebuild, Flt_Row::Flt_Act::Rebuild},
        {"a word long enough", 2, 'a', Flt_Row::Flt_Act::Rebuild, Flt_Row::Flt_Act::Rebuild},
        {"after a refused key", 2, 0, Flt_Row::Flt_Act::Rebuild, Flt_Row::Flt_Act::Rebuild},
        {"after \":\"", 2, ':', Flt_Row::Flt_Act::Keep, Flt_Row::Flt_Act::Rebuild},
        {"after \"/\"", 3, '/', Flt_Row::Flt_Act::Keep, Flt_Row::Flt_Act::Keep},
        {"after \".\"", 3, '.', Flt_Row::Flt_Act::Keep, Flt_Row::Flt_Act::Keep},
        {"after a blank", 3, ' ', Flt_Row::Flt_Act::Keep, Flt_Row::Flt_Act::Keep},
        {"a short word after a separator", 1, '/', Flt_Row::Flt_Act::Empty, Flt_Row::Flt_Act::Empty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Flt_Row::Flt_Rbd(Frm_Move_Lst::Mov_Prf, c.n, c.key), c.mov) << "history: " << c.name;
        EXPECT_EQ(Flt_Row::Flt_Rbd(Frm_Value_Lst::Val_Prf, c.n, c.key), c.val) << "variables: " << c.name;
    }
    // With a minimum of 4, a word of three letters empties the history window's list, while the
    // variables window still rebuilds with the same input.
    Mod_SysInf::SysInfA.AutSL1 = 4;
    EXPECT_EQ(Flt_Row::Flt_Rbd(Frm_Move_Lst::Mov_Prf, 3, 'a'), Flt_Row::Flt_Act::Empty)
        << "the window's own minimum";
    EXPECT_EQ(Flt_Row::Flt_Rbd(Frm_Value_Lst::Val_Prf, 3, 'a'), Flt_Row::Flt_Act::Rebuild);
}

TEST_F(Mov, The_Filter_Box_Makes_Typed_Separators_Half_Width_And_Refuses_Them_Out_Of_Place) {
    struct Case {
        // `typed` goes in key by key and `text` is what the box should then hold. A "/" or "." is
        // taken at the start of a word and dropped inside one: "a.b" becomes "ab", but "x ．y"
        // keeps its dot as "x .y".
        const wchar_t *typed, *text;
    } cases[] = {
        {L" ab", L"ab"},          {L"a  b", L"a b"},     {L"a.b", L"ab"},     {L".a", L".a"},
        {L"a/b", L"ab"},          {L":/a", L":/a"},      {L"a //", L"a /*"},  {L"a**", L"a*"},
        {L"・x", L"/x"},          {L"x　y", L"x y"},     {L"：x", L":x"},     {L"x。y", L"xy"},
        {L"x ．y", L"x .y"},      {L"x，y", L"x,y"},
    };
    for (const Case& c : cases) {
        f->Flt.Box().Text(L"");
        Type(c.typed);
        EXPECT_EQ(vb::Left(f->Flt.Box().Text(), vb::Len(c.text)), c.text) << vb::To_Utf8(c.typed);
    }
    // The variables window's row refuses ":" in both widths.
    Flt_Row::Flt_Box val(*f, Frm_Value_Lst::Val_Prf, {[] {}, [] {}, [] {}});
    f->Flt.Box().Text(L"");
    for (int ch : {int(L':'), int(L'：')}) {
        // Key_Press takes the key by reference and changes it: 0 means refused, another value
        // replaces the character typed. That is why it gets a variable of its own.
        int k = ch;
        val.Key_Press(k);
        EXPECT_EQ(k, 0);
        // The refused key is also remembered as 0, the value that the rebuild table above lists as
        // "after a refused key".
        EXPECT_EQ(val.SelCh_Key, 0);
    }
    int k = L'：';
    f->Flt.Key_Press(k);
    EXPECT_EQ(k, L':') << "the history window takes it, half-width";
}

TEST_F(Mov, The_Filter_Text_Switches_Between_The_History_And_The_Name_Search) {
    // Lonely2 is put into the history while Lonely is left out, so the search below meets one
    // procedure with a remembered line and one without.
    Seed({{L"Mod_A.Main", L"00001"}, {L"Cls_B.Lonely2", L"00001"}, {L"Mod_A.Helper", L"00002"}});
    f->Set_MovLs();
    // Gives 1 when the list has the background MovBC1, which it shows for a name search and for a
    // filtered history, and 0 for the whole history.
    const auto bc = [&] { return lv->BackColor() == static_cast<forms::Color>(Mod_SysInf::SysInfA.MovBC1) ? 1 : 0; };
    EXPECT_EQ(Rows(*lv), (V{L"Main", L"Lonely2", L"Helper"}));
    EXPECT_TRUE(lv->Checkboxes());
    EXPECT_EQ(bc(), 0);

    Type(L"l");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"1");
    EXPECT_EQ(Rows(*lv), V{}) << "one letter empties the list";
    EXPECT_FALSE(lv->Checkboxes());
    EXPECT_EQ(bc(), 1);
    // The box now holds "lo", found in any case: Form_Load matches through "Lo". The history does
    // not limit this search, so procedures that were never recorded appear too.
    Type(L"o");
    EXPECT_EQ(Rows(*lv, {3}), (V{L"Form_Load|Frm_C", L"Lonely|Mod_A", L"Lonely2|Cls_B"}))
        << "every procedure of the project named so";
    EXPECT_EQ(lv->ColumnHeaders().Item(1).Text, L"プロシージャ名 ▲");
    EXPECT_EQ(lv->ListItems().Item(3).ListSubItems().Item(6).Tag, L"00001") << "the history's line, in either mode";
    EXPECT_EQ(lv->ListItems().Item(2).ListSubItems().Item(6).Tag, L"") << "no history entry";
    EXPECT_TRUE(f->Controls(L"FBt_ClrCh").Enabled());

    f->Flt.Box().Text(L"");
    Type(L":hel");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0") << "\":\" in front keeps the history";
    EXPECT_EQ(Rows(*lv), V{L"Helper"});
    EXPECT_FALSE(lv->Checkboxes()) << "a filtered history has no check boxes";
    EXPECT_EQ(bc(), 1);

    f->Flt.Box().Text(L"");
    // The ":" inside the word does not become part of it: the search word is "help", and because
    // the text does not begin with ":" the mode is the name search.
    Type(L"hel:p");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"1") << "a \":\" inside starts a name search";
    EXPECT_EQ(Mod_Main::MMn_MovWrd, L"help");
    EXPECT_EQ(Rows(*lv), V{L"Helper"});

    f->Flt.Box().Text(L"");
    Type(L"o");
    // One letter is below the minimum and had emptied the list; Enter asks for the rebuild all the
    // same.
    win32::sim::Press(win32::VK_RETURN);
    EXPECT_EQ(Rows(*lv), (V{L"CmdOk_Click", L"CmdOkBig_Click", L"Form_Load", L"Lonely", L"Lonely2", L"UserForm_Click"}))
        << "Enter rebuilds with a one-letter word";

    for (int i = 0; i < 3; ++i) win32::sim::Press(win32::VK_BACK);
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0");
    EXPECT_EQ(Rows(*lv), (V{L"Main", L"Lonely2", L"Helper"})) << "the whole history again";
    EXPECT_TRUE(lv->Checkboxes());

    // The bracket is never closed, which makes the pattern invalid for Like. The list ends up
    // empty, without a message box and without an unhandled error, and the window stays loaded.
    Type(L"[ma*");
    EXPECT_EQ(Rows(*lv), V{}) << "a pattern Like refuses finds nothing";
    EXPECT_TRUE(Boxes().empty()) << "and is no failure";
    EXPECT_TRUE(f->Loaded());
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Mov, Two_Slashes_Become_The_Caret_Module_With_The_Caret_Behind_And_Rebuild_At_Once) {
    // The window was opened with the caret in Mod_A. Moving it afterwards shows that "//" takes
    // the module from where the caret is when the keys are typed.
    Caret(p, L"Cls_B", 3);
    Type(L"//");
    EXPECT_EQ(f->Flt.Box().Text(), L"/*Cls_B ");
    EXPECT_EQ(f->Flt.Box().SelStart(), 8);
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"1");
    // Rows joins the name and sub-item 3 with "|". A continuing row has "|" as its module text, so
    // it reads "Lonely2||": name, joint, mark.
    EXPECT_EQ(Rows(*lv, {3}), (V{L"Class_Initialize|Cls_B", L"Lonely2||", L"Value(Get)||", L"【宣言部】||"}))
        << "the module's procedures, the declarations part among them";
    Type(L"val");
    EXPECT_EQ(Rows(*lv), V{L"Value(Get)"});
}

TEST_F(Mov, The_Name_Search_Lists_Declared_Apis_Only_With_Its_Check_Box) {
    // The added module has one procedure and one declared API, both containing "tick", so the
    // check box alone decides whether one row or two are listed.
    p.Module(L"Mod_D", L"Declare Function GetTickCount Lib \"kernel32\" () As Long\r\nSub Tick()\r\nEnd Sub");
    Start(p);
    Caret(p, L"Mod_A", 5);
    // The window is opened again after the project was started with the new module, and both
    // pointers are taken from this opening.
    f = &Open_Move();
    lv = f->FLv_Move;
    f->Get_Inform({});
    Type(L"tick");
    EXPECT_EQ(Rows(*lv), V{L"Tick"});
    // Setting the box rebuilds the list by itself; nothing is typed again between the two
    // comparisons.
    f->Ctl<forms::CheckBox>(L"FCk_ScApi").Value(1);
    EXPECT_EQ(Rows(*lv), (V{L"GetTickCount", L"Tick"}));
    lv->Click_Item(lv->ListItems().Item(1));
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Mod_D");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 1) << "an API row moves the pane to its Declare line";
}

TEST_F(Mov, Each_Sort_Orders_The_Rows_And_Lays_Out_The_Module_Runs_In_Both_Modes) {
    // The modules are interleaved on purpose. In registration order Cls_B appears, is interrupted
    // by two rows of Mod_A and appears again, so its name has to be shown a second time.
    Seed({{L"Cls_B.Lonely2", L"00001"}, {L"Mod_A.Main", L"00001"}, {L"Mod_A.Helper", L"00001"},
          {L"Cls_B.Class_Initialize", L"00001"}});
    struct Case {
        const char* name;
        // The sort setting: 0 is registration order, 1 is name order, and 7 and 8 are both module
        // order with names inside each module. A name search has no registration order, so 0 sorts
        // it by name.
        Mod_SysInf::Byte sq;
        const wchar_t* filter;
        V rows;
        const wchar_t *head1, *head4;
    } cases[] = {
        {"history, registration order", 0, L"",
         {L"Lonely2|Cls_B", L"Main|Mod_A", L"Helper||", L"Class_Initialize|Cls_B"}, L"プロシージャ名 (登録順)", L"モジュール名"},
        {"history, name order", 1, L"",
         {L"Class_Initialize|Cls_B", L"Helper|Mod_A", L"Lonely2|Cls_B", L"Main|Mod_A"}, L"プロシージャ名 ▲", L"モジュール名"},
        {"history, module order", 7, L"",
         {L"Class_Initialize|Cls_B", L"Lonely2||", L"Helper|Mod_A", L"Main||"}, L"プロシージャ名 ▲", L"モジュール名 ▲"},
        {"history, module order back to names", 8, L"",
         {L"Class_Initialize|Cls_B", L"Lonely2||", L"Helper|Mod_A", L"Main||"}, L"プロシージャ名 ▲", L"モジュール名 ▲"},
        {"search, 0 is name order", 0, L"lonely", {L"Lonely|Mod_A", L"Lonely2|Cls_B"}, L"プロシージャ名 ▲", L"モジュール名"},
        {"search, name order", 1, L"lonely", {L"Lonely|Mod_A", L"Lonely2|Cls_B"}, L"プロシージャ名 ▲", L"モジュール名"},
        {"search, module order", 7, L"lonely", {L"Lonely2|Cls_B", L"Lonely|Mod_A"}, L"プロシージャ名 ▲", L"モジュール名 ▲"},
    };
    for (const Case& c : cases) {
        // Set before the list is rebuilt, because the sort is read from the setting and changing
        // the value does not reorder the rows on display.
        Mod_SysInf::SysInfA.MovSq = c.sq;
        f->Flt.Box().Text(L"");
        // Typing rebuilds the list under the new sort. A case without a filter types nothing, so
        // it asks for the rebuild directly.
        if (*c.filter) Type(c.filter);
        else f->Set_MovLs();
        EXPECT_EQ(Rows(*lv, {3}), c.rows) << c.name;
        EXPECT_EQ(lv->ColumnHeaders().Item(1).Text, c.head1) << c.name;
        EXPECT_EQ(lv->ColumnHeaders().Item(4).Text, c.head4) << c.name;
    }
}

TEST_F(Mov, Header_Clicks_Step_The_Sort_By_Mode) {
    // Column 4 switches to module order and keeps where it came from: 0 goes to 7 and 1 goes to 8.
    // Leaving by column 4 gives 0 again from 7. In the history, column 1 swaps 0 and 1; in a
    // search it keeps both, and from 8 it returns to 1. Column 2 changes nothing.
    struct Case {
        int sort;
        long col;
        bool search;
        int next;
    } cases[] = {{0, 1, false, 1}, {1, 1, false, 0}, {7, 1, false, 0}, {8, 1, false, 1}, {0, 1, true, 0},
                 {1, 1, true, 1},  {8, 1, true, 1},  {0, 4, false, 7}, {1, 4, true, 8},  {7, 4, false, 0},
                 {1, 2, false, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Move_Lst::Nxt_Mov_Sq(c.sort, c.col, c.search), c.next)
            << c.sort << " col " << c.col << (c.search ? " search" : " history");
    Mod_SysInf::SysInfA.MovSq = 0;
    lv->Click_Column(lv->ColumnHeaders().Item(4));
    EXPECT_EQ(Mod_SysInf::SysInfA.MovSq, 7) << "the click changes the setting";
}

TEST_F(Mov, A_Row_Click_Moves_The_Pane_To_The_Remembered_Line_And_Records_The_Filter_Word) {
    Seed({{L"Mod_A.Helper", L"00002"}, {L"Mod_A.Main", L"00001"}});
    f->Set_MovLs();
    lv->Click_Item(lv->ListItems().Item(L"Mod_A.Main"));
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 5) << "the caret's own procedure moves nothing";
    lv->Click_Item(lv->ListItems().Item(L"Mod_A.Helper"));
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Helper");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 8) << "the second line of the procedure (the blank line above it is its first)";
    EXPECT_EQ(Mod_Main::MMn_MovTxt[0], L"Helper ");
    EXPECT_EQ(Mod_Main::MMn_MovKey[0], L"Mod_A");

    // The filter turns the list into a name search. The click that follows uses slot 1 of the
    // remembered rows and puts the typed word into the word history.
    Type(L"ma");
    lv->Click_Item(lv->ListItems().Item(L"Mod_A.Main"));
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Main");
    EXPECT_EQ(Mod_Sub::ACp_Inf.Crt_Lin, 3) << "the first line of Main";
    // ASSERT and not EXPECT, because the next line reads item 1 and needs it to exist.
    ASSERT_GE(Mod_Main::Src_Wrd_His[1].Count(), 1);
    EXPECT_EQ(Mod_Main::Src_Wrd_His[1].Item(1), L"ma");
    EXPECT_EQ(Mod_Main::MMn_MovTxt[1], L"Main ") << "the search's own remembered row";

    struct Case {
        const char* name;
        // Each guard sets one input state under which a click must not move the pane, and its
        // reset puts the state back before the next guard. After a right press that means 1, the
        // left button, and not 0.
        std::function<void()> set, reset;
    } guards[] = {
        {"Ctrl held", [] { win32::sim::Key_Down(win32::VK_CONTROL); }, [] { win32::sim::Key_Up(win32::VK_CONTROL); }},
        {"after Down", [] { Mod_Hook::MPs_KeyCod = 40; }, [] { Mod_Hook::MPs_KeyCod = 0; }},
        {"after a right press", [] { Mod_Hook::MPs_BtnDwn = 2; }, [] { Mod_Hook::MPs_BtnDwn = 1; }},
    };
    // Ends the "ma" search; Helper is not among its rows, so the clicks below would have no row to
    // hit.
    f->FBt_ClrCh_Click();
    for (const auto& g : guards) {
        g.set();
        lv->Click_Item(lv->ListItems().Item(L"Mod_A.Helper"));
        g.reset();
        Mod_Sub::Get_ACp_Inf();
        // The caret is in Main, so a click that got through would show as Helper. Main after each
        // guard means that the click was ignored.
        EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Main") << g.name;
    }
    // The same rule for the keyboard: with the right button as the last one pressed, Enter on the
    // selected row does nothing, and it works once the state is 1 again.
    Mod_Hook::MPs_BtnDwn = 2;
    lv->SetFocus();
    win32::sim::Pump();
    lv->SelectedItem(&lv->ListItems().Item(L"Mod_A.Helper"));
    win32::sim::Press(win32::VK_RETURN);
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Main") << "Enter after a right click waits for the next left press";
    Mod_Hook::MPs_BtnDwn = 1;
    win32::sim::Press(win32::VK_RETURN);
    Mod_Sub::Get_ACp_Inf();
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Helper");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Mov, A_Character_Typed_In_The_List_Starts_The_Filter_Text) {
    Seed({{L"Mod_A.Helper", L"00002"}, {L"Mod_A.Main", L"00001"}});
    f->Set_MovLs();
    // The list has the focus, so it receives the character first and hands both the character and
    // the focus to the filter box.
    lv->SetFocus();
    win32::sim::Type_Text(L"。");
    EXPECT_EQ(f->Flt.Box().Text(), L".") << "the ideographic full stop becomes \".\"";
    EXPECT_EQ(f->ActiveControl(), &f->Flt.Box());
    // Going back to the list makes the next character a first one again: "h" replaces the "." in
    // the box. The focus is then in the box, so "e" is added and gives "he".
    lv->SetFocus();
    win32::sim::Type_Text(L"h");
    EXPECT_EQ(f->Flt.Box().Text(), L"h") << "the first character replaces the old text";
    win32::sim::Type_Text(L"e");
    EXPECT_EQ(f->Flt.Box().Text(), L"he");
    EXPECT_EQ(Rows(*lv), V{L"Helper"});
}

TEST_F(Mov, The_Refresh_Drops_Vanished_Procedures_And_Puts_The_Focus_In_The_Empty_Filter_Box) {
    // One entry exists in the project, one names a member that Mod_A does not have and one a
    // module that does not exist. The last two have to be dropped.
    Seed({{L"Mod_A.Main", L"00001"}, {L"Mod_A.Gone", L"00001"}, {L"Mod_X.Main", L"00001"}});
    // Seed bypasses the recorder, so the flag that announces a changed history is set by hand for
    // the refresh to act on.
    Mod_Main::MMn_HisChg = true;
    f->Get_Inform({});
    EXPECT_EQ(His(), V{L"Mod_A.Main"}) << "a vanished procedure or module leaves the history";
    EXPECT_EQ(Rows(*lv), V{L"Main"});
    EXPECT_FALSE(Mod_Main::MMn_HisChg);
    Mod_Main::Prc_His_Col.Clear();
    Mod_Main::MMn_HisChg = true;
    f->Get_Inform({});
    EXPECT_EQ(f->ActiveControl(), &f->Flt.Box()) << "an empty history: the focus to the filter box";
}

}  // namespace
// ---- History editing and the word history ---------------------------------------------------------------

namespace {

// Adds a history of ten real procedures and helpers that check rows and run the pop-up commands,
// so a test can name rows by their position from 1 to 10.
class Edt : public Mov {
protected:
    // Ten history entries, newest first: the analysed members in their stored order.
    void Seed_Ten() {
        auto& h = Mod_Main::Prc_His_Col;
        h.Clear();
        // The limit is tested in the inner loop: once ten entries are in, the remaining modules
        // are still visited but add nothing. The members come from the analysis, so they are
        // procedures that exist in the project.
        for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl)
            for (long m = 1; m <= e.Mem.Count() && h.Count() < 10; ++m) {
                // Unpacks the stored member into MRf_MdlNam and MRf_MemNam, which the next line
                // joins into the key; it has to run for each member before they are read.
                Mod_Ref::Set_Mem_Inf(e.Mem.Item(m));
                const std::wstring key = Mod_Ref::MRf_MdlNam + L"." + Mod_Ref::MRf_MemNam;
                h.Add(L"00001" + key, key);
            }
        // The tests rely on exactly ten rows. A failed ASSERT leaves this function before `ten` is
        // taken and the list is built.
        ASSERT_EQ(h.Count(), 10);
        // The order before any editing is kept here; Pick and the expectations refer back to it.
        ten = His();
        f->Set_MovLs();
    }
    void Check(std::initializer_list<long> rows) {
        for (long r : rows) lv->ListItems().Item(r).Checked(true);
    }
    // Runs a pop-up command, answering its confirmation; the confirmation text or "" when none.
    // `ask`: an answer is queued (a box that comes without one fails the test).
    std::wstring Run(int index, int answer = win32::IDYES, bool ask = true) {
        // The boxes shown earlier are cleared first, so the text returned belongs to this command.
        // The answer has to be queued before the menu opens, because the command asks while Pop is
        // still running.
        win32::sim::Clear_Shown();
        if (ask) win32::sim::Answer_Message_Box(answer);
        Pop(L"FMn_AlgHs", index);
        const auto& shown = win32::sim::Shown_Boxes();
        return shown.empty() ? L"" : shown.back().text;
    }
    // The list's pop-up menu with that item chosen; the captions it offered.
    V Pop(const wchar_t* item, int index = -1) {
        // The choice is queued before the menu is shown. With a null item nothing is chosen and
        // the call just reads the captions; -1 goes with items that are named without an index.
        if (item) forms::Choose_Popup_Item(item, index);
        f->Dsp_PUp_Mnu(lv);
        return forms::Popups_Shown().back().Items;
    }
    // Builds an expected history from positions in `ten`, counted from 1 like the rows: {1, 3}
    // gives the first and the third entry.
    V Pick(std::initializer_list<size_t> at) const {
        V out;
        for (size_t i : at) out.push_back(ten[i - 1]);
        return out;
    }
    V ten;
};

TEST_F(Edt, Each_Delete_Command_Asks_With_Its_Full_Width_Count_And_Deletes_Its_Rows) {
    struct Case {
        const char* name;
        // The index picks the command in the FMn_AlgHs group: 1 deletes the checked rows, 2 from
        // the checked row down, 3 from it up, 4 the unchecked ones. Index 0, the move to the
        // front, has its own test.
        int index;
        std::initializer_list<long> checked;
        // The count covers the rows to be deleted and is written in full-width digits. With row 3
        // of ten checked, downward is rows 3 to 10, so ８, and upward is rows 1 to 3, so ３.
        const wchar_t* question;
        std::initializer_list<size_t> left;
    } cases[] = {
        {"checked rows", 1, {2, 5}, L"チェックした行の履歴 ２ 件を削除します。", {1, 3, 4, 6, 7, 8, 9, 10}},
        {"from the checked row down", 2, {3}, L"チェックした行から下の履歴 ８ 件を削除します。", {1, 2}},
        {"from the checked row up", 3, {3}, L"チェックした行から上の履歴 ３ 件を削除します。", {4, 5, 6, 7, 8, 9, 10}},
        {"unchecked rows", 4, {1, 10}, L"未チェックの行の履歴 ８ 件を削除します。", {1, 10}},
    };
    for (const Case& c : cases) {
        Seed_Ten();
        Check(c.checked);
        // Answered No first: the history stays as it was and the checks stay set, so the second
        // run can use them without checking the rows again.
        EXPECT_NE(Run(c.index, win32::IDNO).find(c.question), std::wstring::npos) << c.name;
        EXPECT_EQ(His(), ten) << "No changes nothing: " << c.name;
        EXPECT_EQ(Run(c.index).find(c.question), 0u) << c.name;
        EXPECT_EQ(His(), Pick(c.left)) << c.name;
        V rows;
        for (const auto& it : lv->ListItems()) rows.push_back(it.Key());
        EXPECT_EQ(rows, Pick(c.left)) << "the list keeps its remaining rows: " << c.name;
        for (const auto& it : lv->ListItems()) EXPECT_FALSE(it.Checked()) << c.name;
        EXPECT_EQ(lv->SelectedItem(), &lv->ListItems().Item(1)) << c.name;
        // After the deletion the new first row is selected and remembered in slot 0, with the
        // module taken from the Tag and the text from the row itself.
        EXPECT_EQ(Mod_Main::MMn_MovKey[0], lv->ListItems().Item(1).ListSubItems().Item(3).Tag) << c.name;
        EXPECT_EQ(Mod_Main::MMn_MovTxt[0], lv->ListItems().Item(1).Text) << "the first row remembered: " << c.name;
    }
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Edt, Checked_Rows_Go_To_The_Front_In_List_Order_Without_A_Question) {
    Seed_Ten();
    Mod_SysInf::SysInfA.MovSq = 1;
    // Applies the name order to the rows, so the order of the list differs from that of the
    // history and the test can tell which one the move follows.
    f->Set_Mov_Seq();
    V by_name;
    for (const auto& it : lv->ListItems()) by_name.push_back(it.Key());
    lv->ListItems().Item(2).Checked(true);
    lv->ListItems().Item(7).Checked(true);
    EXPECT_EQ(Run(0, win32::IDYES, false), L"") << "the move asks nothing";
    // Rows 2 and 7 of the list are indexes 1 and 6 here. They come first in list order, followed
    // by the other entries in their old order.
    V want = {by_name[1], by_name[6]};
    for (const auto& k : ten)
        if (k != by_name[1] && k != by_name[6]) want.push_back(k);
    EXPECT_EQ(His(), want) << "the checked rows in the list's order, at the front";
    for (const auto& it : lv->ListItems()) EXPECT_FALSE(it.Checked());

    Mod_SysInf::SysInfA.MovSq = 0;
    // Back in registration order the rows follow the history again, so the fifth row is want[4].
    f->Set_MovLs();
    lv->SelectedItem(&lv->ListItems().Item(5));
    Pop(L"FMn_MovHs");
    EXPECT_EQ(His()[0], want[4]) << "the selected entry to the front";
    // The entry is moved, not copied: the count stays at ten.
    EXPECT_EQ(His().size(), 10u);
}

TEST_F(Edt, The_Menu_Offers_The_Commands_That_Fit_The_Checked_Rows_And_The_Mode) {
    Seed_Ten();
    const V copy = {L"-", L"クリップボードにコピー", L"Excelにエクスポート"};
    const auto with = [&](V items) {
        items.insert(items.end(), copy.begin(), copy.end());
        return items;
    };
    struct Case {
        const char* name;
        std::initializer_list<long> checked;
        const wchar_t* filter;
        // Moving to the front needs a checked row below an unchecked one, so it is missing for {1}
        // and {1, 2}. The "down" and "up" commands need exactly one checked row, and deleting the
        // unchecked rows needs at least one of them.
        V shown;
    } cases[] = {
        {"nothing checked", {}, L"", with({L"選択中の履歴を先頭に移動"})},
        {"the top row checked", {1}, L"", with({L"チェック行の履歴を削除", L"チェック行から下の履歴を削除", L"チェック行から上の履歴を削除",
                                                L"未チェック行の履歴を削除"})},
        {"one row below an unchecked row", {3}, L"",
         with({L"チェック行の履歴を先頭に移動", L"チェック行の履歴を削除", L"チェック行から下の履歴を削除", L"チェック行から上の履歴を削除",
               L"未チェック行の履歴を削除"})},
        {"the two top rows", {1, 2}, L"", with({L"チェック行の履歴を削除", L"未チェック行の履歴を削除"})},
        {"every row", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, L"", with({L"チェック行の履歴を削除"})},
        {"a name search", {}, L"main", {L"変更履歴を表示", L"-", L"クリップボードにコピー", L"Excelにエクスポート"}},
        {"a filtered history", {}, L":main", {L"クリップボードにコピー", L"Excelにエクスポート"}},
    };
    for (const Case& c : cases) {
        f->Flt.Box().Text(c.filter);
        // The rebuild gives the case rows without checks; otherwise the marks of the case before
        // would change which commands fit.
        if (!*c.filter) f->Set_MovLs();
        Check(c.checked);
        EXPECT_EQ(Pop(nullptr), c.shown) << c.name;
    }
    Mod_SysInf::SysInfA.SepCh = 1;
    EXPECT_EQ(Pop(nullptr).back(), L"クリップボードにコピー") << "the spreadsheet copy only with TAB separators";
}

TEST_F(Edt, Deleting_Every_Row_Leaves_The_Focus_In_The_Filter_Box_And_A_Search_Is_Never_Edited) {
    Seed_Ten();
    Check({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Run(1);
    EXPECT_EQ(His(), V{});
    EXPECT_EQ(f->ActiveControl(), &f->Flt.Box());
    Seed_Ten();
    // The mode is switched by hand while the list still shows the checked history rows, so it is
    // the mode itself that stops the deletion.
    Mod_Main::MMn_MovMod = L"1";
    Check({1});
    EXPECT_EQ(Run(1, win32::IDYES, false), L"") << "a search asks nothing";
    EXPECT_EQ(His(), ten);
}

TEST_F(Edt, The_Drop_Down_Records_The_Text_Lists_The_Words_And_Deletes_A_Word_With_The_Older_Ones) {
    auto& w = Mod_Main::Src_Wrd_His[1];
    // Newest first. "ab" is both an entry of its own and the beginning of "abc", which shows that
    // recording the text "ab" removes the equal word and not one that merely starts with it.
    for (const wchar_t* s : {L"abc", L"ab", L"xyz", L"old"}) w.Add(s);
    f->Flt.Box().Text(L"ab");
    Mod_Main::MMn_MovMod = L"0";
    f->Flt.Dsp_DDL_Viw();
    forms::ListView& dd = f->Flt.DDL();
    ASSERT_TRUE(dd.Visible());
    EXPECT_EQ(Rows(dd), (V{L"ab", L"abc", L"xyz", L"old"})) << "the text first; the older ab only, abc stays";
    EXPECT_EQ(dd.ListItems().Item(1).Text, L" ab");
    EXPECT_GE(dd.Width(), 2000.0f);
    EXPECT_LE(dd.Width(), 3777.0f);

    // The key is the word itself, while the text displayed has a blank in front.
    dd.Click_Item(dd.ListItems().Item(L"xyz"));
    EXPECT_EQ(f->Flt.Box().Text(), L"xyz") << "a picked word fills the box";
    EXPECT_TRUE(dd.Visible()) << "the list stays open";

    dd.SelectedItem(&dd.ListItems().Item(L"xyz"));
    // Queued before the mouse release, since the release opens the pop-up menu and takes the
    // choice at once.
    forms::Choose_Popup_Item(L"FMn_LstDl");
    f->Flt.DDL_Mouse_Up(forms::vbRightButton);
    EXPECT_FALSE(dd.Visible());
    // The words were ab, abc, xyz, old. Deleting at xyz removes it and old behind it; the two
    // newer words stay.
    EXPECT_EQ((V{w.begin(), w.end()}), (V{L"ab", L"abc"})) << "the word and every older word go";
    EXPECT_EQ(f->Flt.Box().Text(), L"") << "the window shows its whole history again";
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0");

    // A word that left the history while the list was open deletes nothing.
    f->Flt.Dsp_DDL_Viw();
    dd.SelectedItem(&dd.ListItems().Item(L"abc"));
    // Item 2 is "abc", the word selected in the open list. Removing it here leaves the list with a
    // word the history no longer has, and the delete command must then leave "ab" alone.
    w.Remove(2);
    forms::Choose_Popup_Item(L"FMn_LstDl");
    f->Flt.DDL_Mouse_Up(forms::vbRightButton);
    EXPECT_EQ((V{w.begin(), w.end()}), V{L"ab"});
}

TEST_F(Edt, The_Keys_Of_The_Window_Open_The_Drop_Down_And_Return_To_The_History) {
    Mod_Main::Src_Wrd_His[1].Add(L"main");
    Seed_Ten();
    lv->SetFocus();
    win32::sim::Press_Chord(L"Ctrl+L");
    EXPECT_TRUE(f->Flt.DDL().Visible());
    // The Tag notes that the drop-down was opened from the keyboard.
    EXPECT_EQ(f->Flt.DDL().Tag(), L"Key");
    f->Flt.DDL().SelectedItem(&f->Flt.DDL().ListItems().Item(1));
    win32::sim::Press(win32::VK_RETURN);
    EXPECT_FALSE(f->Flt.DDL().Visible()) << "Enter closes the drop-down";
    Type(L"main");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"1");
    win32::sim::Press_Chord(L"Ctrl+Delete");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0");
    EXPECT_EQ(f->Flt.Box().Text(), L"");
    EXPECT_EQ(Rows(*lv).size(), 10u);
    EXPECT_FALSE(f->Controls(L"FBt_ClrCh").Enabled());
}

}  // namespace

namespace {

TEST_F(Edt, A_Move_To_The_Front_Alone_And_The_Word_History_Reach_The_Project_File) {
    // The workbook's folder, where its project file goes, and the data folder of the work copy.
    for (const wchar_t* d : {L"C:\\Work", L"C:\\Data"}) vb::Fso::CreateFolder(d);
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    Mod_SysInf::Lod_UpdInf();  // no file yet: the project's histories start here
    Seed_Ten();
    Mod_Main::Src_Wrd_His[1].Add(L"main");
    // Saves the first order, so the file has something to be read back and the later save has an
    // older order to replace.
    Mod_SysInf::Sav_UpdInf();
    // The project taken up again, as on its next opening: the store and the histories from the file.
    Mod_Ref::Int_Anl_Res(false);
    Mod_Ref::MRf_PrjNam = L"Book1";
    Mod_SysInf::Lod_UpdInf();
    ASSERT_EQ(His(), ten);
    // The flag has to be down before the move, or the check after it could not show that the move
    // leaves it alone.
    ASSERT_FALSE(Mod_SysInf::MSI_UpdFlg);
    f->Set_MovLs();
    lv->SelectedItem(&lv->ListItems().Item(5));
    Pop(L"FMn_MovHs");
    EXPECT_FALSE(Mod_SysInf::MSI_UpdFlg) << "the move sets no change flag";
    // The save is called with the change flag still down; the new order has to reach the file
    // nevertheless.
    Mod_SysInf::Sav_UpdInf();
    V lines = vb::Split(vb::From_Cp932(vb::Read_All_Bytes(L"C:\\Work\\Book1.PMH")), L"\r\n"), saved, words;
    for (const auto& l : lines) {
        // A history line is "S", five digits and the key, so the key starts at character 7:
        // "S00001Mod_A.Main" gives "Mod_A.Main". A word line is "T1" followed by the word, which
        // starts at character 3.
        if (vb::Left(l, 1) == L"S") saved.push_back(vb::Mid(l, 7));
        if (vb::Left(l, 2) == L"T1") words.push_back(vb::Mid(l, 3));
    }
    // The fifth entry now leads and the other nine follow in their former order.
    EXPECT_EQ(saved, (Pick({5, 1, 2, 3, 4, 6, 7, 8, 9, 10}))) << "the history's new order is written";
    EXPECT_EQ(words, V{L"main"});
}

TEST_F(Edt, Both_Buttons_On_The_List_Start_A_Search_With_The_Newest_Word_And_End_It_Without_A_Menu) {
    Mod_Main::Src_Wrd_His[1].Add(L"lonely");
    Seed_Ten();
    const auto h = reinterpret_cast<win32::HWND>(static_cast<intptr_t>(lv->hWnd()));
    // Half a row below the header, so the pointer is over the middle of the first row.
    const int x = 20, y = lv->Header_Height_Px() + lv->Row_Height_Px() / 2;
    // The left button is pressed and released while the right one is held. The right release comes
    // last, and this is the event that would normally open the pop-up menu.
    const auto gesture = [&] {
        win32::sim::Mouse_Down(h, x, y, win32::sim::Button::Right);
        win32::sim::Mouse_Down(h, x, y, win32::sim::Button::Left);
        win32::sim::Mouse_Up(h, x, y, win32::sim::Button::Left);
        win32::sim::Mouse_Up(h, x, y, win32::sim::Button::Right);
    };
    // Counted before the gestures, so the checks below compare against what had already been
    // shown.
    const size_t menus = forms::Popups_Shown().size();
    gesture();
    EXPECT_EQ(f->Flt.Box().Text(), L"lonely");
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"1");
    EXPECT_EQ(Rows(*lv), (V{L"Lonely", L"Lonely2"}));
    gesture();
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0") << "the second gesture ends the search";
    EXPECT_EQ(f->Flt.Box().Text(), L"");
    EXPECT_EQ(Rows(*lv).size(), 10u);
    EXPECT_EQ(forms::Popups_Shown().size(), menus) << "the right release of a gesture opens no menu";
    win32::sim::Click(h, x, y, win32::sim::Button::Right);
    EXPECT_EQ(forms::Popups_Shown().size(), menus + 1) << "a right click alone opens it again";
    EXPECT_EQ(His(), ten) << "nothing chosen, nothing edited";
}

TEST_F(Mov, Closing_Keeps_The_Column_Widths_And_The_Next_Opening_Shows_The_Same_Filter) {
    Type(L"lonely");
    // Columns count from 1 and the saved widths from 0, so columns 1 and 4 end up in MovCW[0] and
    // MovCW[3].
    lv->ColumnHeaders().Item(1).Width = 4321;
    lv->ColumnHeaders().Item(4).Width = 1234;
    forms::Unload(*f);
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.MovCW[0], 4321);
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.MovCW[3], 1234);
    // The unload ended the old window, so `f` is assigned again. `lv` still belongs to the old
    // one, which is why the list is read through f->FLv_Move below.
    f = &Open_Move();
    EXPECT_EQ(f->Flt.Box().Text(), L"lonely") << "the filter text outlives the window";
    EXPECT_EQ(Rows(*f->FLv_Move), (V{L"Lonely", L"Lonely2"}));
    EXPECT_FLOAT_EQ(f->FLv_Move->ColumnHeaders().Item(1).Width, 4321);
}

}  // namespace
