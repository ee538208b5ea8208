// The structure window's lists as data: the rows of each module kind and of each procedure (texts,
// keys, tags, icons, colours, tool tips, marks), their orders under each sort, the module runs of the
// all-procedures list, and the filters with what each entry admits.
#include "analysis/Mod_Ref_Kind.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Code_Module.h"
#include "tests/structure/Str_Env.h"
#include "tests/support/addin/Fit_Check.h"
#include "toolwin/Lst_Hlp.h"

namespace {

// The cases share one path: Open shows the structure window with the caret at a module and line, a
// case changes the global SysInfA or the change collections, and Get_Inform(true) refills the
// lists before their rows are read. A setting that shapes the rows must therefore be in place
// before Open, or be followed by a refill.
class Lst : public st::Str_Env {
protected:
    // Change entries: module entries keyed by module, procedure entries by "module.member".
    static void Mdl_Chg(const std::wstring& stamp_line, const std::wstring& module) {
        // The item is one string: twelve stamp digits (yymmddhhmmss), five more digits, then the
        // name. The second argument is the collection key, by which the entry belongs to its
        // module.
        Mod_Main::Mdl_Upd_Col.Add(stamp_line + module, module);
    }
    static void Prc_Chg(const std::wstring& stamp_line, const std::wstring& key) {
        Mod_Main::Prc_Upd_Col.Add(stamp_line + key, key);
    }
    // Rows are fetched by key and not by position, so a case holds under any sort. Module rows are
    // keyed by module name, procedure rows by "module.member", with "%Declare" for the
    // declarations and a suffix such as "(Get)" for a Property.
    static forms::ListItem& Row(forms::ListView& lv, const std::wstring& key) { return lv.ListItems().Item(key); }
};

TEST_F(Lst, Each_Module_Kind_Gives_Its_Row_With_Icon_Tool_Tip_Counts_And_Totals) {
    Frm_List& f = Open(L"Mod_A", 6);
    // Counts are right-aligned text of fixed width, four characters for the procedure counts and
    // six for the line counts, and a count of zero is all blanks. The widths are part of what is
    // compared: 3 Subs is "   3", 13 code lines "    13".
    struct Case {
        const wchar_t* key;
        const wchar_t* icon;
        const wchar_t* tip;
        std::vector<std::wstring> cells;  // mark, Evt, Sub, Func, Pro, API, code, comment, blank
    } cases[] = {
        {L"Mod_A", L"C_Module", L"Mod_A｜標準モジュール",
         {L"", L"    ", L"   3", L"   1", L"    ", L"    ", L"    13", L"     1", L"     4"}},
        {L"Cls_B", L"C_Class", L"Cls_B｜クラスモジュール",
         {L"", L"    ", L"   1", L"   1", L"   1", L"    ", L"     7", L"      ", L"     2"}},
        {L"Frm_C", L"C_Form", L"Frm_C｜フォームモジュール",
         {L"", L"   4", L"   1", L"    ", L"    ", L"    ", L"    10", L"      ", L"     4"}},
        // A module without a line has no records: "－", and blanks for every count.
        {L"Sheet1", L"C_Sheet", L"Sheet1｜ワークシート",
         {L"－", L"    ", L"    ", L"    ", L"    ", L"    ", L"      ", L"      ", L"      "}},
    };
    forms::ListView& lv = *f.FLv_Modul;
    ASSERT_EQ(lv.ListItems().Count(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.key));
        forms::ListItem& r = Row(lv, c.key);
        EXPECT_EQ(r.Text, std::wstring(L" ") + c.key);
        EXPECT_EQ(r.SmallIcon, c.icon);
        EXPECT_EQ(r.ToolTipText, c.tip);
        EXPECT_EQ(r.ForeColor, static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrMdl));
        std::vector<std::wstring> cells;
        // The numbers follow the order of Case::cells. Sub-item 2 is passed over, so the second
        // cell compared is sub-item 3.
        for (long s : {1, 3, 4, 5, 6, 7, 8, 9, 10}) cells.push_back(r.ListSubItems().Item(s).Text);
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(r.ListSubItems().Item(13).Text, c.key) << "the hidden name key";
        // The leading blank sorts below the digit that begins a change stamp. In descending order
        // a module without an entry thus comes after those that have one.
        EXPECT_EQ(r.ListSubItems().Item(14).Text, std::wstring(L" ") + c.key) << "no change entry: after every edited module";
    }
    EXPECT_EQ(Row(lv, L"Sheet1").ListSubItems().Item(1).ToolTipText, L"有効な宣言がありません");
    // The "－" of a module without content keeps the module colour; it is not the red that the same
    // sign gets on an unreferenced procedure.
    EXPECT_EQ(Row(lv, L"Sheet1").ListSubItems().Item(1).ForeColor,
              static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrMdl));
}

// The module and procedure rows of the caret stay highlighted while the focus is elsewhere.
TEST_F(Lst, The_Selected_Rows_Show_Highlighted_Without_The_Focus) {
    Frm_List& f = Open(L"Mod_A", 6);
    // The focus has to leave the lists first: a list that holds it shows its selection anyway, and
    // the check would prove nothing.
    win32::SetFocus(Mod_Main::MMn_VBIWHd);
    ASSERT_NE(f.FLv_Modul->SelectedItem(), nullptr);
    EXPECT_TRUE(qa::Selection_Shown(*f.FLv_Modul));
    ASSERT_NE(f.FLv_Membr->SelectedItem(), nullptr);
    EXPECT_TRUE(qa::Selection_Shown(*f.FLv_Membr));
}

TEST_F(Lst, Tool_Tips_Switched_Off_Leave_Rows_Marks_And_Comments_Without_One) {
    // Set before Open, because opening already fills the rows together with their tips.
    Mod_SysInf::SysInfA.TlTip = 0;
    Frm_List& f = Open(L"Mod_A", 6);
    for (forms::ListView* lv : {f.FLv_Modul, f.FLv_Membr})
        for (const forms::ListItem& r : lv->ListItems()) {
            // A row can carry two tips, one on the row itself and one on the mark in sub-item 1,
            // and both lists are checked for both.
            EXPECT_EQ(r.ToolTipText, L"") << vb::To_Utf8(r.Key());
            EXPECT_EQ(r.ListSubItems().Item(1).ToolTipText, L"") << vb::To_Utf8(r.Key());
        }
}

// The "－" of an empty module needs no member record and nothing but blanks and Option statements
// before the first procedure; a comment counts as content.
TEST_F(Lst, The_Declarations_Test_Counts_Comments_And_Skips_Blanks_And_Option_Statements) {
    struct Case {
        const char* name;
        const wchar_t* code;
        bool has;
    } cases[] = {
        {"empty", L"", false},
        {"Option and blanks", L"Option Explicit\n\n   \nOption Base 1", false},
        {"a comment", L"Option Explicit\n' note", true},
        {"a declaration", L"Dim x As Long", true},
        {"only a procedure", L"Sub A()\nEnd Sub", false},
        {"Option then a procedure", L"Option Explicit\nSub A()\n' inside\nEnd Sub", false},
    };
    // The window is opened once; after that the test function is called directly with a module
    // name, and no refill is needed between the cases.
    Open(L"Mod_A", 6);
    for (const auto& c : cases) {
        // Sheet1 gets new code in each pass, so the answer must come from the module's present
        // text. In the last case the comment stands after the Sub header, outside the
        // declarations, and does not count.
        p.Set_Code(L"Sheet1", c.code);
        EXPECT_EQ(Frm_List::Chk_Def_Stm(L"Sheet1"), c.has) << c.name;
    }
}

// An entry is new when its twelve stamp digits are not below the load stamp. Against 240517120000,
// the entry 240517120000 gives "★" and 240517115959, one second earlier, gives "☆".
TEST_F(Lst, A_Change_Entry_At_Or_After_The_Load_Stamp_Is_New_And_Gives_Time_Tag_And_Change_Key) {
    Mod_SysInf::MSI_LodStm = L"240517120000";
    Frm_List& f = Open(L"Mod_A", 6);
    Mdl_Chg(L"24051712000000120", L"Mod_A");     // equal stamp: new
    Mdl_Chg(L"24051711595900003", L"Cls_B");     // a second before: older
    Prc_Chg(L"24051813453000012", L"Mod_A.Helper");
    Prc_Chg(L"24010100000000001", L"Mod_A.Main");
    // Open filled the lists before the entries existed, so the marks, times and keys appear with
    // this refill.
    f.Get_Inform(vb::Variant(true));
    // Traced for Mod_A.Helper: 24051813453000012 splits into 240518134530 and 00012. The time
    // column shows 2024/05/18 13:45 without the seconds, the tag takes 00012, and the change key
    // keeps all 17 digits but not the name. Module rows leave the tag empty, and the two lists
    // hold time and key in different columns.
    struct Case {
        forms::ListView* lv;
        const wchar_t* key;
        const wchar_t* mark;
        long time_col, chg_col;
        const wchar_t* time;
        const wchar_t* chg_key;
        const wchar_t* tag;
    } cases[] = {
        {f.FLv_Modul, L"Mod_A", L"★", 11, 14, L"2024/05/17 12:00", L"24051712000000120", L""},
        {f.FLv_Modul, L"Cls_B", L"☆", 11, 14, L"2024/05/17 11:59", L"24051711595900003", L""},
        {f.FLv_Modul, L"Frm_C", L"", 11, 14, L"", L" Frm_C", L""},
        {f.FLv_Membr, L"Mod_A.Helper", L"★", 9, 11, L"2024/05/18 13:45", L"24051813453000012", L"00012"},
        {f.FLv_Membr, L"Mod_A.Main", L"☆", 9, 11, L"2024/01/01 00:00", L"24010100000000001", L"00001"},
        {f.FLv_Membr, L"Mod_A.Unused", L"", 9, 11, L"", L" Mod_A.Unused", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.key));
        forms::ListItem& r = Row(*c.lv, c.key);
        EXPECT_EQ(r.ListSubItems().Item(1).Text, c.mark);
        EXPECT_EQ(r.ListSubItems().Item(c.time_col).Text, c.time);
        EXPECT_EQ(r.ListSubItems().Item(c.chg_col).Text, c.chg_key);
        EXPECT_EQ(r.Tag, c.tag);
        // The first character of the mark decides which tip is expected. Rows without a change
        // entry have no mark, and their tip is not looked at here.
        if (*c.mark) { EXPECT_EQ(r.ListSubItems().Item(1).ToolTipText, *c.mark == L'★' ? L"今回の変更があります" : L"以前の変更があります"); }
    }
}

TEST_F(Lst, Unreferenced_Subs_And_Functions_Are_Red_Except_The_Names_The_Host_Calls) {
    // Mod_D adds what the base project is used for less directly: a caller that nobody calls, the
    // function it calls, and a name the host runs by itself.
    p.Module(L"Mod_D", LR"(
Sub Auto_Open()
End Sub

Function Caller() As Long
    Caller = Called()
End Function

Function Called() As Long
End Function)");
    Frm_List& f = Open(L"Mod_A", 6);
    // With 2 the procedure list holds the rows of all modules. With the caret module alone, the
    // keys of Mod_D, Cls_B and Frm_C below would not be found.
    Mod_SysInf::SysInfA.LstMod = 2;
    f.Get_Inform(vb::Variant(true));
    const auto red = forms::RGB(255, 0, 0), normal = static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrPrc);
    // "↓" stands for calling, "↑" for being called, and "－" for neither. The "↑" follows a
    // full-width blank, so the two arrows stand in different places. The colour is decided apart
    // from the mark: Caller and Main both show "↓", but only Caller is red, since the host can
    // start Main.
    struct Case {
        const wchar_t* key;
        const wchar_t* mark;
        forms::Color colour;
    } cases[] = {
        {L"Mod_A.Lonely", L"－", red},           // calls nothing, called by nothing
        {L"Mod_A.Unused", L"－", red},
        {L"Mod_D.Caller", L"↓", red},            // calls, but nobody calls it
        {L"Mod_D.Called", L"　↑", normal},
        {L"Mod_A.Helper", L"　↑", normal},
        {L"Mod_A.Main", L"↓", normal},           // called by the host
        {L"Mod_D.Auto_Open", L"", normal},
        {L"Cls_B.Class_Initialize", L"", normal},
        {L"Cls_B.Value(Get)", L"↓", normal},          // a Property is never red
        {L"Frm_C.CmdOk_Click", L"", normal},     // nor an event procedure
        {L"Mod_A.%Declare", L"", normal},
    };
    for (const auto& c : cases) {
        forms::ListItem& r = Row(*f.FLv_Membr, c.key);
        EXPECT_EQ(r.ListSubItems().Item(2).Text, c.mark) << vb::To_Utf8(c.key);
        EXPECT_EQ(r.ListSubItems().Item(2).ForeColor, c.colour) << vb::To_Utf8(c.key);
    }
    EXPECT_EQ(Row(*f.FLv_Membr, L"Mod_A.%Declare").Text, L" 【宣言部】");
    EXPECT_EQ(Row(*f.FLv_Membr, L"Mod_A.%Declare").SmallIcon, L"C_Def");
    EXPECT_EQ(Row(*f.FLv_Membr, L"Mod_A.Main").SmallIcon, L"C_SubP");
    EXPECT_EQ(Row(*f.FLv_Membr, L"Mod_A.Main").ToolTipText, L"Main｜Subプロシージャ(Public)");
    EXPECT_EQ(Row(*f.FLv_Membr, L"Mod_A.%Declare").ToolTipText, L"【宣言部】｜モジュール宣言部");
    EXPECT_EQ(Row(*f.FLv_Membr, L"Cls_B.Value(Get)").SmallIcon, L"C_PGetP");
    // Every row of a module shares its module column's tip, its sort keys are made of its names.
    for (const wchar_t* key : {L"Mod_A.Main", L"Mod_A.Helper", L"Mod_A.%Declare"}) {
        const forms::ListItem& r = Row(*f.FLv_Membr, key);
        EXPECT_EQ(r.ListSubItems().Item(3).Tag, L"Mod_A") << vb::To_Utf8(key);
        EXPECT_EQ(r.ListSubItems().Item(3).ToolTipText, L"Mod_A｜標準モジュール") << vb::To_Utf8(key);
        // Cuts the six characters of "Mod_A.", so the keys in this loop must all belong to Mod_A.
        const std::wstring mem = std::wstring(key).substr(6);
        // The all-procedures list has three joined keys per row. For Mod_A.Main they are
        // "MainMod_A" for order by procedure, " Mod_A.Main" for order by change, and "Mod_AMain"
        // for order by module. The change key is in sub-item 12 here, but in 11 when the list
        // shows one module.
        EXPECT_EQ(r.ListSubItems().Item(11).Text, mem + L"Mod_A");
        EXPECT_EQ(r.ListSubItems().Item(12).Text, L" " + std::wstring(key));
        EXPECT_EQ(r.ListSubItems().Item(13).Text, L"Mod_A" + mem);
    }
}

TEST_F(Lst, Each_Sort_Orders_The_Module_And_Procedure_Lists_And_Names_Itself_In_The_Header) {
    Frm_List& f = Open(L"Mod_A", 6);
    Mdl_Chg(L"24051712000000120", L"Mod_A");
    Mdl_Chg(L"24051711595900003", L"Cls_B");
    Prc_Chg(L"24051813453000012", L"Mod_A.Helper");
    // LstSq0 sorts the module list and LstSq1 the procedure list of one module: 0 ascending, 1
    // descending, 2 by change. The last order is the change keys read downwards: 240517120000…
    // (Mod_A), 240517115959… (Cls_B), then " Sheet1" and " Frm_C", whose blank is below any digit.
    struct Case {
        int mdl, mem;
        const wchar_t* mdl_head;
        std::vector<std::wstring> modules;
        const wchar_t* mem_head;
        std::vector<std::wstring> members;
    } cases[] = {
        {0, 0, L"モジュール名 ▲", {L"Cls_B", L"Frm_C", L"Mod_A", L"Sheet1"},
         L"プロシージャ名 ▲", {L"【宣言部】", L"Helper", L"Lonely", L"Main", L"Unused"}},
        {1, 1, L"モジュール名 ▼", {L"Sheet1", L"Mod_A", L"Frm_C", L"Cls_B"},
         L"プロシージャ名 ▼", {L"Unused", L"Main", L"Lonely", L"Helper", L"【宣言部】"}},
        // Change order: newest first, then the rest in descending name order.
        {2, 2, L"モジュール名 (変更順)", {L"Mod_A", L"Cls_B", L"Sheet1", L"Frm_C"},
         L"プロシージャ名 (変更順)", {L"Helper", L"Unused", L"Main", L"Lonely", L"【宣言部】"}},
    };
    for (const auto& c : cases) {
        Mod_SysInf::SysInfA.LstSq0 = static_cast<Mod_SysInf::Byte>(c.mdl);
        Mod_SysInf::SysInfA.LstSq1 = static_cast<Mod_SysInf::Byte>(c.mem);
        f.Get_Inform(vb::Variant(true));
        EXPECT_EQ(f.FLv_Modul->ColumnHeaders().Item(1).Text, c.mdl_head);
        EXPECT_EQ(Rows(*f.FLv_Modul), c.modules) << c.mdl;
        EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Item(1).Text, c.mem_head);
        EXPECT_EQ(Rows(*f.FLv_Membr), c.members) << c.mem;
        // Each refill rebuilds the order, so the selection has to be found again by key; a
        // selection kept by row number would land on another module.
        EXPECT_EQ(f.FLv_Modul->SelectedItem()->Key(), L"Mod_A") << "the caret module stays selected";
        EXPECT_EQ(f.FLv_Membr->SelectedItem()->Key(), L"Mod_A.Main") << "the caret procedure stays selected";
    }
}

// The all-procedures list shows a module where a run of its rows starts and "|" on the rows that
// continue it, after every sort; "Mod" is a prefix of "Mod_A", so by module order its rows come
// between those of Mod_A when the joined keys say so.
TEST_F(Lst, The_All_Procedures_List_Shows_Module_Runs_After_Each_Sort) {
    // The joined module key has no separator, and "_" sorts before letters here. So "Mod_AHelper"
    // comes before "ModA_", and the procedures of Mod_A fall between the declarations of Mod and
    // its A_.
    p.Module(L"Mod", LR"(
Sub A_()
End Sub

Sub Zed()
End Sub)");
    Frm_List& f = Open(L"Mod_A", 6);
    Mod_SysInf::SysInfA.LstMod = 2;
    // Rows joins the procedure name and the module cell with "|", so "Helper||" is a row whose
    // module cell is itself "|". Under sort 0 the module name follows the procedure name in the
    // key: "Lonely2Cls_B" precedes "LonelyMod_A" because "2" sorts before "M".
    struct Case {
        int sort;
        const wchar_t* head1;
        const wchar_t* head4;
        std::vector<std::wstring> rows;  // procedure | module column
    } cases[] = {
        {7, L"プロシージャ名 ▲", L"モジュール名 ▲",
         {L"【宣言部】|Cls_B", L"Class_Initialize||", L"Lonely2||", L"Value(Get)||", L"【宣言部】|Frm_C",
          L"CmdOk_Click||", L"CmdOkBig_Click||", L"Form_Load||", L"Txt1_Change||", L"UserForm_Click||",
          L"【宣言部】|Mod", L"【宣言部】|Mod_A", L"Helper||", L"Lonely||", L"Main||", L"Unused||", L"A_|Mod",
          L"Zed||"}},
        {0, L"プロシージャ名 ▲", L"モジュール名",
         {L"【宣言部】|Cls_B", L"【宣言部】|Frm_C", L"【宣言部】|Mod", L"【宣言部】|Mod_A", L"A_|Mod",
          L"Class_Initialize|Cls_B", L"CmdOk_Click|Frm_C", L"CmdOkBig_Click||", L"Form_Load||", L"Helper|Mod_A",
          L"Lonely2|Cls_B", L"Lonely|Mod_A", L"Main||", L"Txt1_Change|Frm_C", L"Unused|Mod_A", L"UserForm_Click|Frm_C",
          L"Value(Get)|Cls_B", L"Zed|Mod"}},
    };
    for (const auto& c : cases) {
        Mod_SysInf::SysInfA.LstSq2 = static_cast<Mod_SysInf::Byte>(c.sort);
        f.Get_Inform(vb::Variant(true));
        EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Item(1).Text, c.head1) << c.sort;
        // Headers count from 1 and include the row's own text, so header 4 stands over sub-item 3,
        // the module column.
        EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Item(4).Text, c.head4) << c.sort;
        EXPECT_EQ(Rows(*f.FLv_Membr, {3}), c.rows) << c.sort;
        for (const forms::ListItem& r : f.FLv_Membr->ListItems()) {
            const forms::ListSubItem& m = r.ListSubItems().Item(3);
            // The cell's tag keeps the module name even where its text is "|", so the tag can tell
            // the kind: "2" for the class, "3" for the form, "1" for the standard modules. A row
            // that continues a run gets C_NoDef in place of the module's image.
            EXPECT_EQ(m.ReportIcon, m.Text == L"|" ? L"C_NoDef" : Mod_Ref::Set_Mdl_Img(m.Tag == L"Cls_B" ? L"2" : m.Tag == L"Frm_C" ? L"3" : L"1"))
                << vb::To_Utf8(r.Key());
        }
    }
}

TEST_F(Lst, Header_Clicks_Step_The_All_Procedures_Sort_By_Its_Table) {
    // Each line is the present sort, the next after column 1, and the next after column 4. Column
    // 4 switches grouping by adding or taking away 7, as 1 to 8 and back. Column 1 steps 0, 1, 2,
    // 0 while ungrouped; from a grouped sort it just drops the 7, so 8 gives 1.
    const int table[][3] = {{0, 1, 7}, {1, 2, 8}, {2, 0, 9}, {7, 0, 0}, {8, 1, 1}, {9, 2, 2}};
    for (const auto& t : table) {
        EXPECT_EQ(Frm_List::Nxt_MAl_Sq(t[0], 1), t[1]) << "column 1 from " << t[0];
        EXPECT_EQ(Frm_List::Nxt_MAl_Sq(t[0], 4), t[2]) << "column 4 from " << t[0];
    }
    Frm_List& f = Open(L"Mod_A", 6);
    Mod_SysInf::SysInfA.LstMod = 2;
    f.Get_Inform(vb::Variant(true));
    f.FLv_Membr->Click_Column(f.FLv_Membr->ColumnHeaders().Item(4));
    EXPECT_EQ(Mod_SysInf::SysInfA.LstSq2, 7);
    EXPECT_EQ(f.FLv_Membr->ColumnHeaders().Item(4).Text, L"モジュール名 ▲");
    // From 7 the click gives 0 and not 1: leaving the grouping uses up the click, and the
    // direction stays ascending.
    f.FLv_Membr->Click_Column(f.FLv_Membr->ColumnHeaders().Item(1));
    EXPECT_EQ(Mod_SysInf::SysInfA.LstSq2, 0) << "column 1 leaves the grouping";
    f.FLv_Membr->Click_Column(f.FLv_Membr->ColumnHeaders().Item(5));
    EXPECT_EQ(Mod_SysInf::SysInfA.LstSq2, 0) << "the comment column sorts nothing";
    Mod_SysInf::SysInfA.LstMod = 1;
    f.Get_Inform(vb::Variant(true));
    // The module list starts at 0, so three clicks on its name column pass through descending and
    // change order and come back to ascending.
    for (int want : {1, 2, 0}) {
        f.FLv_Modul->Click_Column(f.FLv_Modul->ColumnHeaders().Item(1));
        EXPECT_EQ(Mod_SysInf::SysInfA.LstSq0, want);
    }
    f.FLv_Modul->Click_Column(f.FLv_Modul->ColumnHeaders().Item(3));
    EXPECT_EQ(Mod_SysInf::SysInfA.LstSq0, 0) << "only column 1 sorts the module list";
}

// A module column's key keeps the image key at character 7 whatever the row's place.
TEST_F(Lst, The_Module_Column_Key_Keeps_Its_Image_Key_At_Character_7_Past_9999_Rows) {
    for (long row : {1L, 9999L, 10000L, 123456L}) {
        // The prefix has to stay six characters long. A five-digit row written in full would push
        // the image key one place to the right, and cutting at character 7 would lose its start.
        const std::wstring k = Lst_Hlp::Mdl_Col_Key(row, L"C_Class");
        EXPECT_EQ(k.substr(6), L"C_Class") << row;
        EXPECT_EQ(k.size(), 13u) << row;
    }
    // Row 12 fills four places as "0012", "03" follows, and the image key begins right after these
    // six characters.
    EXPECT_EQ(Lst_Hlp::Mdl_Col_Key(12, L"C_Module"), L"001203C_Module");
}

TEST_F(Lst, The_Module_Filter_Offers_Each_Kind_Present_And_Admits_Only_It) {
    Frm_List& f = Open(L"Mod_A", 6);
    EXPECT_EQ(Entries(*f.FCx_Modul), (std::vector<std::wstring>{L" すべてのモジュール", L" フォームモジュール",
                                                                 L" 標準モジュール", L" クラスモジュール", L" ワークシート"}));
    // Entry 0 admits all modules and has a white background; any other entry tests one kind and
    // tints the box. Entry 0 comes last so that it has a filter to lift.
    struct Case {
        long index;
        std::vector<std::wstring> rows;
        forms::Color back;
    } cases[] = {
        {1, {L"Frm_C"}, forms::RGB(224, 255, 255)},
        {2, {L"Mod_A"}, forms::RGB(224, 255, 255)},
        {4, {L"Sheet1"}, forms::RGB(224, 255, 255)},
        {0, {L"Cls_B", L"Frm_C", L"Mod_A", L"Sheet1"}, forms::RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        // Setting the index filters the list at once, as a user's choice does, without a call of
        // Get_Inform.
        f.FCx_Modul->ListIndex(c.index);
        EXPECT_EQ(Rows(*f.FLv_Modul), c.rows) << c.index;
        EXPECT_EQ(f.FCx_Modul->BackColor(), c.back) << c.index;
        EXPECT_EQ(f.FCx_Membr->ListIndex(), 0) << "a module filter puts the procedure filter back";
    }
}

// The form's own events, a control with a caption from the designer, one without, and a control whose
// name begins with another's: the entry of a control admits the events of every control whose name is
// a prefix of the entry.
TEST_F(Lst, The_Procedure_Filter_Of_A_Form_Lists_Its_Controls_With_Captions_And_Admits_By_Prefix) {
    auto frm = p.prj->VBComponents()->Item(L"Frm_C");
    // The designer must be closed at the start; otherwise the later check that it is not left
    // visible would say nothing about reading the captions.
    ASSERT_FALSE(frm->HasOpenDesigner());
    Frm_List& f = Open(L"Frm_C", 2);
    EXPECT_EQ(Entries(*f.FCx_Membr),
              (std::vector<std::wstring>{L" すべてのプロシージャ", L" イベントプロシージャ", L" Subプロシージャ",
                                         L" CmdOk  (決定) ", L" CmdOkBig", L" Txt1", L" UserForm"}));
    EXPECT_FALSE(frm->HasOpenDesigner() && frm->DesignerWindow()->Visible())
        << "the designer opened for the captions is hidden again";
    // The test is whether the entry begins with the control's name. "CmdOkBig" begins with
    // "CmdOk", so it admits the events of both buttons, while "CmdOk  (決定)" does not begin with
    // "CmdOkBig" and admits its own alone. Form_Load belongs to no control and not to UserForm, so
    // it counts as a plain Sub.
    struct Case {
        const wchar_t* entry;
        std::vector<std::wstring> rows;
    } cases[] = {
        {L" イベントプロシージャ", {L"CmdOk_Click", L"CmdOkBig_Click", L"Txt1_Change", L"UserForm_Click"}},
        {L" Subプロシージャ", {L"Form_Load"}},
        {L" CmdOk  (決定) ", {L"CmdOk_Click"}},
        {L" CmdOkBig", {L"CmdOk_Click", L"CmdOkBig_Click"}},
        {L" すべてのプロシージャ",
         {L"【宣言部】", L"CmdOk_Click", L"CmdOkBig_Click", L"Form_Load", L"Txt1_Change", L"UserForm_Click"}},
    };
    for (const auto& c : cases) {
        // The position is looked up by text in each pass, so the cases do not depend on where the
        // controls stand in the list.
        const auto e = Entries(*f.FCx_Membr);
        f.FCx_Membr->ListIndex(static_cast<long>(std::find(e.begin(), e.end(), c.entry) - e.begin()));
        EXPECT_EQ(Rows(*f.FLv_Membr), c.rows) << vb::To_Utf8(c.entry);
    }
}

// Main is public, calls Helper and is called by nothing: the host calls it, so it is not unreferenced.
TEST_F(Lst, The_All_Procedures_Filter_Offers_Public_Kinds_And_The_Unreferenced_Without_The_Host_Called_Names) {
    Frm_List& f = Open(L"Mod_A", 6);
    Mod_SysInf::SysInfA.LstMod = 2;
    f.Get_Inform(vb::Variant(true));
    EXPECT_EQ(Entries(*f.FCx_Membr),
              (std::vector<std::wstring>{L" すべてのプロシージャ", L" Public Subプロシージャ", L" Public Functionプロシージャ",
                                         L" Public Propertyプロシージャ", L" 参照関係を確認できないSub､Functionプロシージャ"}));
    // A procedure can pass more than one filter: Unused is a public Function and also
    // unreferenced. Entry 1 shows Main alone, since Helper, Lonely and Form_Load are Subs too but
    // not public.
    struct Case {
        long index;
        std::vector<std::wstring> rows;
    } cases[] = {
        {1, {L"Main"}},
        {2, {L"Unused"}},
        {3, {L"Value(Get)"}},
        {4, {L"Form_Load", L"Lonely", L"Unused"}},  // Lonely2 is called by Value
    };
    for (const auto& c : cases) {
        f.FCx_Membr->ListIndex(c.index);
        EXPECT_EQ(Rows(*f.FLv_Membr), c.rows) << c.index;
    }
}

TEST_F(Lst, A_Refill_Keeps_The_Chosen_Entry_By_Its_Text_And_Raises_No_Click) {
    Frm_List& f = Open(L"Mod_A", 6);
    f.FCx_Modul->ListIndex(2);
    EXPECT_EQ(Rows(*f.FLv_Modul), std::vector<std::wstring>{L"Mod_A"});
    f.Get_Inform(vb::Variant(true));
    EXPECT_EQ(f.FCx_Modul->ListIndex(), 2) << "the entry survives the refill by its text";
    EXPECT_EQ(Rows(*f.FLv_Modul), std::vector<std::wstring>{L"Mod_A"});
    // Entry 1 of a standard module is its Subs, so the declarations and the function Unused drop
    // out. This sets a filter for the next step to clear.
    f.FCx_Membr->ListIndex(1);
    EXPECT_EQ(Rows(*f.FLv_Membr), (std::vector<std::wstring>{L"Helper", L"Lonely", L"Main"}));
    // Moving the caret changes nothing in the window by itself here; the refill that follows
    // notices the other module.
    Caret(p, L"Cls_B", 2);
    f.Get_Inform(vb::Variant(true));
    EXPECT_EQ(f.FCx_Membr->ListIndex(), 0) << "another module at the caret puts the procedure filter back";
}

}  // namespace

namespace {

// A procedure written with two headers under "#If" and one body, or in whole in each branch: the
// module's code, comment and blank totals count every line of it, as the procedure's own row does,
// and the three totals make the module's lines.
class Twin : public qt::Tol_Fixture {
protected:
    // The caret has to be in the module before the window is shown, since the procedure list
    // follows the caret's module. The cast relies on the registry having made a Frm_List under
    // that name.
    Frm_List& Open_List(const std::wstring& module) {
        Caret(p, module, 1);
        Mod_Form::Set_Dva_Frm(L"Frm_List", false);
        return static_cast<Frm_List&>(forms::Instance(L"Frm_List"));
    }
    qa::Prj_Bld p;
};

TEST_F(Twin, A_Procedure_Written_Under_If_Counts_Every_Line_Of_Its_Copies) {
    // In the first case the module has 15 lines: 12 code, 1 comment, 2 blank. Class_Initialize
    // takes 7 of the code lines: two headers, #Else, #End If, two assignments and End Sub. In the
    // second its 8 code lines are both copies of three plus #Else and #End If.
    struct Case {
        const char* name;
        const wchar_t* code;
        std::vector<std::wstring> module;  // code, comment and blank totals of the module's row
        std::vector<std::wstring> member;  // the same of Class_Initialize's row ("#If" is the declarations')
    } cases[] = {
        {"two headers and one body", LR"(Option Explicit
Private mA As Long
#If VBA7 Then
Private Sub Class_Initialize()
#Else
Private Sub Class_Initialize()
#End If
    ' set up
    mA = 1

    mA = 2
End Sub

Public Sub Other()
End Sub)",
         {L"    12", L"     1", L"     2"}, {L"     7", L"     1", L"     1"}},
        {"a whole copy in each branch", LR"(Option Explicit
#If VBA7 Then
Private Sub Class_Initialize()
    ' the new
    x = 1
End Sub
#Else
Private Sub Class_Initialize()

    x = 2
End Sub
#End If)",
         {L"    10", L"     1", L"     1"}, {L"     8", L"     1", L"     1"}},
        {"one header", LR"(Option Explicit
Private Sub Class_Initialize()
    ' set up

    x = 1
End Sub)",
         {L"     4", L"     1", L"     1"}, {L"     3", L"     1", L"     1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test, so each pass ends the environment before it and sets up a new
        // one. The calls stay paired: the first TearDown answers the framework's SetUp, and the
        // framework's own TearDown answers the last SetUp.
        TearDown();
        SetUp();
        // A new builder drops the Cls_T of the pass before, so the name can be used again with
        // other code.
        p = qa::Prj_Bld();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        Start(p.Class(L"Cls_T", c.code));
        Frm_List& f = Open_List(L"Cls_T");
        // The same three totals stand in sub-items 8 to 10 of a module row and 4 to 6 of a
        // procedure row, hence the column list as a parameter.
        const auto cells = [](const forms::ListItem& r, std::initializer_list<long> subs) {
            std::vector<std::wstring> out;
            for (long s : subs) out.push_back(r.ListSubItems().Item(s).Text);
            return out;
        };
        const forms::ListItem& row = f.FLv_Modul->ListItems().Item(L"Cls_T");
        EXPECT_EQ(cells(row, {8, 9, 10}), c.module);
        long sum = 0;
        // std::stol skips the padding but throws on a cell of blanks, which is how a zero total is
        // written. A case added here needs at least one code, one comment and one blank line in
        // the module.
        for (const std::wstring& n : c.module) sum += std::stol(n);
        EXPECT_EQ(sum, p.Code(L"Cls_T")->CountOfLines()) << "the totals make the module's lines";
        // Both headers share one key and so one row, which has to hold the lines of all copies.
        EXPECT_EQ(cells(f.FLv_Membr->ListItems().Item(L"Cls_T.Class_Initialize"), {4, 5, 6}), c.member);
    }
}

}  // namespace
