// The change history window: the word test of the name search as a table, the procedure history as
// data, and the window as the menu opens it, its list rebuilt each time a position is recorded while
// it is the active window.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Mov.h"
#include "structure/Frm_Move.h"
#include "tests/structure/Str_Env.h"

namespace {

using V = std::vector<std::wstring>;

TEST(Move_Wrd, Every_Word_Must_Match_Its_Target_By_Its_Leading_Character) {
    struct Case {
        const char* name;
        V words;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frm_Move_Lst::Chk_Mov_Wrd(c.words, c.module, c.member, c.comment), c.hit) << c.name;
}

TEST(Move_His, The_History_Splits_Into_Line_Module_And_Procedure_Newest_First) {
    auto& his = Mod_Main::Prc_His_Col;
    his.Clear();
    his.Add(L"00012Mod_A.Main", L"Mod_A.Main");
    his.Add_Before(L"00003Cls_B.Value", L"Cls_B.Value", 1);
    his.Add(L"00007Odd", L"Odd");
    using E = Frm_Move_Lst::His_Ent;
    EXPECT_EQ(Frm_Move_Lst::Get_His_Ent(),
              (std::vector<E>{{L"00003", L"Cls_B", L"Value"}, {L"00012", L"Mod_A", L"Main"}, {L"00007", L"Odd", L""}}))
        << "an item without a \".\" keeps its module and gets an empty procedure";
    his.Clear();
}

class Move : public st::Str_Env {
protected:
    Frm_Move& Open_Move() {
        Mod_Form::Set_Dva_Frm(L"Frm_Move", false);
        return static_cast<Frm_Move&>(forms::Instance(L"Frm_Move"));
    }
    // Records the caret's procedure as the history command does.
    void Record(const std::wstring& module, long line) {
        Caret(p, module, line);
        Mod_Sub::Add_SIf_His();
    }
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
    V keys;
    for (const forms::ListItem& it : lv.ListItems()) keys.push_back(it.Key());
    EXPECT_EQ(keys, (V{L"Cls_B.Value(Get)", L"Mod_A.Helper", L"Mod_A.Main"}));
    EXPECT_EQ(Cells(lv, 3), (V{L"Cls_B", L"Mod_A", L"|"})) << "the second row of Mod_A continues its run";
    EXPECT_EQ(Cells(lv, 6), (V{L"00001", L"00002", L"00003"}));
    EXPECT_EQ(lv.ListItems().Item(1).ListSubItems().Item(3).Tag, L"Cls_B");
    EXPECT_EQ(lv.ListItems().Item(3).ListSubItems().Item(6).Tag.size(), 5u) << "the remembered line of the entry";
    EXPECT_TRUE(lv.Checkboxes()) << "the whole history carries check boxes";
    EXPECT_EQ(lv.SelectedItem(), &lv.ListItems().Item(1));
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Move, A_Recorded_Position_Leaves_The_List_Alone_While_Another_Window_Is_Active) {
    Caret(p, L"Mod_A", 6);
    Frm_Move& f = Open_Move();
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    ASSERT_NE(Mod_Main::MMn_ActTol, &f);
    Record(L"Mod_A", 6);
    EXPECT_EQ(f.FLv_Move->ListItems().Count(), 0);
    EXPECT_TRUE(Mod_Main::MMn_HisChg) << "left for the window's next refresh";
}

TEST_F(Move, The_Row_Chosen_Last_Is_Selected_Again_Until_The_Analysis_Results_Are_Cleared) {
    Caret(p, L"Mod_A", 6);
    Frm_Move& f = Open_Move();
    Record(L"Mod_A", 6);
    Record(L"Cls_B", 6);
    Mod_Main::MMn_MovKey[0] = L"Mod_A";
    Mod_Main::MMn_MovTxt[0] = L"Main ";
    f.Set_MovLs();
    EXPECT_EQ(f.FLv_Move->SelectedItem()->Key(), L"Mod_A.Main");
    Mod_Main::MMn_MovMod = L"1";
    Mod_Main::MMn_MovWrd = L"Main";
    Mod_Ref::Int_Anl_Res(true);
    EXPECT_EQ(Mod_Main::MMn_MovMod, L"0");
    EXPECT_EQ(Mod_Main::MMn_MovWrd, L"");
    EXPECT_EQ(Mod_Main::MMn_MovKey, (std::array<std::wstring, 2>{})) << "the remembered rows go with the results";
    EXPECT_EQ(Mod_Main::MMn_MovTxt, (std::array<std::wstring, 2>{}));
}

}  // namespace
