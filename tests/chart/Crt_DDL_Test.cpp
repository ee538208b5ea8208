// The chart's history list as data: its rows, its size, choosing an entry in each mode and deleting
// from a row.
#include <algorithm>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form_Driver.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Timer_Menu.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

using V = std::vector<std::wstring>;

constexpr const wchar_t* kDdl = LR"(Sub Top()
    Mid
End Sub
' mid comment
Sub Mid()
    Leaf
End Sub
Sub Leaf()
End Sub
Sub Lone()
End Sub)";

// Works the list through the chart's own events: Hover opens it, Select marks a row, and Up or
// Key_Up acts on that row. A history entry is module, procedure and mode joined by tabs.
class Crt_DDL : public ct::Crt_Fixture {
protected:
    // The module has to be added before the project is opened. Code() is virtual, and since SetUp
    // runs on the finished object, a derived class's module is the one used.
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", Code());
        Open_Prj();
        Open_At(L"Module1", 2);  // Top's callees: the history holds Top
    }
    virtual std::wstring Code() const { return kDdl; }
    static forms::ListView& List() { return Chart().Ctl<forms::ListView>(L"FLv_DDLst"); }
    // The history, newest first, as module/procedure/mode entries.
    static void History(const V& entries) {
        Mod_Main::Crt_His_Col.Clear();
        // The entry is its own key too, so an entry can be removed by its text, and no entry may
        // appear twice.
        for (const std::wstring& e : entries) Mod_Main::Crt_His_Col.Add(e, e);
    }
    static V History() {
        V out;
        // The collection counts from 1, and item 1 is the newest entry.
        for (long i = 1; i <= Mod_Main::Crt_His_Col.Count(); ++i)
            out.push_back(Mod_Main::Crt_His_Col.Item(i));
        return out;
    }
    // The mouse resting on the list's button.
    static void Hover() { win32::sim::Move_Mouse(Chart().Controls(L"FPc_DDLIx").hWnd(), 5, 5); }
    // Rows count from 1 and cover only procedures that still exist, so a row number can be lower
    // than the entry's place in the history.
    static void Select(long row) { List().SelectedItem(&List().ListItems().Item(row)); }
    // The mouse position is the same for every row. Which row is acted on comes from Select, not
    // from the coordinates.
    static void Up(int button, int shift = 0) {
        forms::Args a{forms::Arg(button), forms::Arg(shift), forms::Arg(10.0f), forms::Arg(10.0f)};
        Chart().Dispatch(L"FLv_DDLst_MouseUp", a);
    }
    static void Key_Up(int code, int shift) {
        forms::Args a{forms::Arg(code), forms::Arg(shift)};
        Chart().Dispatch(L"FLv_DDLst_KeyUp", a);
    }
    // Turns the row height from pixels into the unit of the form's Height, so the two can be
    // compared.
    static float Row_Hgt() { return static_cast<float>(List().Row_Height_Px()) * Mod_Main::MMn_TPPY; }
};

// Rows from the history newest first, vanished procedures left out but kept; marks, colours, icons.
TEST_F(Crt_DDL, The_Rows_Show_The_Existing_Entries_With_Their_Mode_And_Keep_The_Vanished_Ones) {
    auto& a = Mod_SysInf::SysInfA;
    // Four different colours, so that a column drawn with the wrong setting shows up.
    a.ClrPrc = 0x0000AA, a.ClrRef = 0x00BB00, a.ClrMdl = 0xCC0000, a.ClrCmt = 0x00DDDD;
    // kDdl has no procedure Gone. It stands second so that the rows after it move up by one.
    const V hist{L"Module1\tTop\t1", L"Module1\tGone\t2", L"Module1\tMid\t2", L"Module1\tLone\t3"};
    History(hist);
    Hover();
    ASSERT_TRUE(List().Visible());
    EXPECT_EQ(List().Tag(), L"Mouse") << "the hover routine closes a list with this tag";
    struct Row {
        std::wstring text, icon, tag, module, comment;
        forms::Color colour;
    };
    // Row 2 comes from hist[2], not hist[1]. The marks follow the last field of the entry: 1 gives
    // ▼, 2 gives ▲ and 3 gives ×. Top, which SetUp charted, has the procedure colour, the others
    // the referenced-procedure colour.
    const Row want[] = {
        {L" ▼ Top", L"C_SubP", hist[0], L" Module1", L"", 0x0000AA},
        {L" ▲ Mid", L"C_SubP", hist[2], L" Module1", L"mid comment", 0x00BB00},
        {L" × Lone", L"C_SubP", hist[3], L" Module1", L"", 0x00BB00},
    };
    ASSERT_EQ(List().ListItems().Count(), 3);
    for (long i = 1; i <= 3; ++i) {
        // The list counts its rows from 1, while the table of wanted rows starts at 0.
        const forms::ListItem& r = List().ListItems().Item(i);
        const Row& w = want[i - 1];
        EXPECT_EQ(r.Text, w.text) << i;
        EXPECT_EQ(r.SmallIcon, w.icon) << i;
        EXPECT_EQ(r.Tag, w.tag) << i;
        EXPECT_EQ(r.ForeColor, w.colour) << i;
        EXPECT_EQ(r.ListSubItems().Item(1).Text, w.module) << i;
        EXPECT_EQ(r.ListSubItems().Item(1).ReportIcon, L"C_Module") << i;
        EXPECT_EQ(r.ListSubItems().Item(1).ForeColor, 0xCC0000u) << i;
        EXPECT_EQ(r.ListSubItems().Item(2).Text, w.comment) << i;
        EXPECT_EQ(r.ListSubItems().Item(2).ForeColor, 0x00DDDDu) << i;
    }
    EXPECT_EQ(History(), hist) << "the vanished entry stays in the history";

    // The list is still open at this point. Had the hover filled it again, the count would drop
    // from 3 to 1.
    History({L"Module1\tLeaf\t1"});
    Hover();
    EXPECT_EQ(List().ListItems().Count(), 3) << "an open list is not refilled";

    // Closed by hand, because only a closed list is filled on the next hover.
    List().Visible(false);
    History({L"Module1\tGone\t1"});
    Hover();
    EXPECT_FALSE(List().Visible()) << "every procedure vanished: nothing to show";
    History({});
    Hover();
    EXPECT_FALSE(List().Visible());
}

// Choosing an entry charts its procedure again in its mode: callees, callers, the unreferenced
// procedures of its module. The keyboard chooses with Enter alone.
TEST_F(Crt_DDL, A_Chosen_Entry_Builds_The_Tree_Of_Its_Mode) {
    struct Case {
        const char* name;
        const wchar_t* entry;
        int mode;
        const wchar_t* charted;
    } cases[] = {
        {"callees", L"Module1\tMid\t1", 1, L"Mid"},
        {"callers", L"Module1\tLeaf\t2", 2, L"Leaf"},
        {"unreferenced", L"Module1\tLone\t3", 3, L"Lone"},
    };
    // Each case puts a single entry in the history, so row 1 is always the entry under test.
    for (const Case& c : cases) {
        History({c.entry});
        Hover();
        ASSERT_TRUE(List().Visible()) << c.name;
        Select(1);
        Up(forms::vbLeftButton);
        EXPECT_FALSE(List().Visible()) << c.name;
        EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, c.mode) << c.name;
        // Reads the procedure at the caret into MRf_MemNam. Without this call the check below
        // would see the name from an earlier reading.
        Mod_Sub::Get_ACp_Inf();
        EXPECT_EQ(Mod_Ref::MRf_MemNam, c.charted) << c.name << ": the caret went to the procedure";
    }
    // The last case ran in mode 3, so the tree now holds the unreferenced procedures. This check
    // depends on that case staying last.
    auto& nodes = Chart_Tree().Nodes();
    V names;
    for (long i = 2; i <= nodes.Count(); ++i)
        if (nodes.Item(i).Parent() == &nodes.Item(1)) names.push_back(Chart().Ext_Obj_Nam(nodes.Item(i).Text));
    // Sorted because the test is about which procedures are listed, not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (V{L"Lone", L"Top"})) << "the module's unreferenced procedures";

    History({L"Module1\tMid\t2"});
    Hover();
    Select(1);
    // Tried before the plain Enter, while the list is still open. The other way round the list
    // would already be closed.
    Key_Up(13, forms::vbShiftMask);
    EXPECT_TRUE(List().Visible()) << "Enter with Shift does nothing";
    Key_Up(13, 0);
    EXPECT_FALSE(List().Visible());
    // The case before left Lone in mode 3, so both values have to change for these checks to pass.
    EXPECT_EQ(Mod_Chart::MMn_CrtMem, L"Mid");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2);
}

// The row menu deletes the chosen entry and every older one; nothing when the entry left the history
// while the list was open.
TEST_F(Crt_DDL, Deleting_From_A_Row_Removes_It_And_Every_Older_Entry) {
    // Gone and Old are not in the module, so five entries give three rows: Top, Mid and Leaf.
    const V hist{L"Module1\tTop\t1", L"Module1\tMid\t2", L"Module1\tGone\t1", L"Module1\tLeaf\t2", L"Module1\tOld\t1"};
    History(hist);
    Hover();
    ASSERT_EQ(List().ListItems().Count(), 3);
    // The list was just filled and no row is selected yet. The number of menus shown so far must
    // not grow on a right click.
    const size_t shown = forms::Popups_Shown().size();
    Up(forms::vbRightButton);
    EXPECT_EQ(forms::Popups_Shown().size(), shown) << "no menu without a selected row";

    Select(3);  // Leaf
    // The choice is set before the right click, because the menu opens and is answered within that
    // call.
    forms::Choose_Popup_Item(L"FMn_LstDl");
    Up(forms::vbRightButton);
    EXPECT_EQ(forms::Popups_Shown().back().Menu_Name, L"FMn_PopLD");
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);
    EXPECT_FALSE(List().Visible());
    // Leaf is row 3 but the fourth entry. Counting by rows would also have deleted Gone, which is
    // newer than Leaf and has to stay.
    EXPECT_EQ(History(), (V{hist[0], hist[1], hist[2]})) << "Leaf and the older, unshown entry";

    // The list closed after the deletion, so this hover fills it again from the three entries
    // left, as Top and Mid.
    Hover();
    Select(2);  // Mid
    Mod_Main::Crt_His_Col.Remove(hist[1]);  // the history changed while the list was open
    forms::Choose_Popup_Item(L"FMn_LstDl");
    Up(forms::vbRightButton);
    EXPECT_EQ(History(), (V{hist[0], hist[2]})) << "an entry no longer in the history removes nothing";

    Hover();
    Select(1);
    forms::Choose_Popup_Item(L"FMn_LstDl");
    Up(forms::vbRightButton);
    // The top row is the newest entry and all others are older, so the unshown Gone goes as well.
    EXPECT_EQ(History(), V{}) << "deleting from the top row empties the history";
}

// The per-project file keeps the 77 newest entries of the history, newest first.
TEST_F(Crt_DDL, The_Saved_History_Keeps_Its_77_Newest_Entries) {
    // None of these 100 procedures exists in the module. The file keeps them all the same: the
    // limit is on number, and vanished entries are not filtered out.
    V hist, want;
    for (int i = 1; i <= 100; ++i) {
        hist.push_back(L"Module1\tP" + std::to_wstring(i) + L"\t1");
        if (i <= 77) want.push_back(hist.back());
    }
    History(hist);
    V saved;
    const V lines = vb::Split(Mod_SysInf::Put_UpdInf_Txt(), L"\r\n");
    // History lines start with an H, which is cut off to get the entry. Lines with other first
    // letters are passed over.
    for (size_t i = 1; i < lines.size(); ++i)  // after the version line
        if (!lines[i].empty() && lines[i][0] == L'H') saved.push_back(lines[i].substr(1));
    EXPECT_EQ(saved, want);
}

// 45 procedures and one with a very long name.
class Crt_DDL_Size : public Crt_DDL {
protected:
    // P1 to P45 exist, so each of their entries gets a row. The name of 200 letters is there for
    // the width test, which needs a column wider than the list may become.
    std::wstring Code() const override {
        std::wstring code = L"Sub Top()\n    P1\nEnd Sub\n";
        for (int i = 1; i <= 45; ++i) code += L"Sub P" + std::to_wstring(i) + L"()\nEnd Sub\n";
        return code + L"Sub " + std::wstring(200, L'L') + L"()\nEnd Sub\n";
    }
    static void Fill() {
        V hist;
        // Counts down, so that P45 is the newest entry and P1 the oldest.
        for (int i = 45; i >= 1; --i) hist.push_back(L"Module1\tP" + std::to_wstring(i) + L"\t1");
        History(hist);
    }
};

// 45 rows: 31 row heights when the room allows, else the room down to 550 above the chart area's
// bottom.
TEST_F(Crt_DDL_Size, Forty_Five_Entries_Give_Thirty_One_Rows_Or_The_Room_Below) {
    Fill();
    // Tall enough for 31 rows. With 45 entries, the cap and not the number of rows sets the
    // height.
    Chart().Move(0, 0, 12000, 14000);
    Hover();
    ASSERT_EQ(List().ListItems().Count(), 45);
    EXPECT_FLOAT_EQ(List().Height(), 31 * Row_Hgt());
    // An open list would keep its old size, so it is closed before the window changes and the next
    // hover measures again.
    List().Visible(false);

    Chart().Move(0, 0, 12000, 7000);
    Hover();
    auto& base = Chart().Controls(L"FPc_Base");
    // Makes sure that the room is the smaller of the two limits. Otherwise the check below would
    // not test it.
    ASSERT_LT(base.Top() + base.Height() - List().Top() - 550, 31 * Row_Hgt()) << "the window is short enough";
    EXPECT_FLOAT_EQ(List().Top() + List().Height(), base.Top() + base.Height() - 550);
}

// The width: the columns, never more than the room left of the button, never less than 1000; the
// comment column only by its setting.
TEST_F(Crt_DDL_Size, The_Width_Stays_Within_The_Limit_And_The_Comment_Column_Follows_Its_Setting) {
    History({L"Module1\t" + std::wstring(200, L'L') + L"\t1", L"Module1\tP1\t1"});
    Mod_SysInf::SysInfA.VDsCm = 0;
    Hover();
    const auto& ddl = Chart().Controls(L"FPc_DDLIx");
    // The room runs from the left edge of the second FPc_SelMM to the button. It must exceed 1000
    // here, or the lower bound would decide the width.
    const float limit = ddl.Left() - Chart().Controls(L"FPc_SelMM", 1).Left();
    ASSERT_GT(limit, 1000.0f);
    EXPECT_FLOAT_EQ(List().Width(), limit) << "the long name is cut at the limit";
    // The button's Left counts from FPc_Base and the list's from further out, so the Left of
    // FPc_Base is added before the edges are compared.
    EXPECT_FLOAT_EQ(List().Left() + List().Width(), Chart().Controls(L"FPc_Base").Left() + ddl.Left())
        << "the list ends at the button";
    EXPECT_EQ(List().ColumnHeaders().Item(3).Width, 0) << "no comment column unless the setting asks";
    List().Visible(false);

    Mod_SysInf::SysInfA.VDsCm = 1;
    // A width of 3000 leaves less than 1000 beside the button, so now the lower bound decides. The
    // short name alone takes the place of the long one.
    Chart().Move(0, 0, 3000, 11080);
    History({L"Module1\tP1\t1"});
    Hover();
    ASSERT_LT(Chart().Controls(L"FPc_DDLIx").Left() - Chart().Controls(L"FPc_SelMM", 1).Left(), 1000.0f);
    EXPECT_FLOAT_EQ(List().Width(), 1000.0f) << "a narrow window still gets 1000";
    EXPECT_GT(List().ColumnHeaders().Item(3).Width, 0);
}

}  // namespace
