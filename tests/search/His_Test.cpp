// The view list and the word list: the rows and their tags, the column widening, taking a word-list
// search back, deleting from the word list, and the window's list shortcuts.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_View.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

// Each test starts with the same two modules, the caret in Main and the search window open. The
// static helpers find controls by name and raise the window's events through Dispatch, so a test
// runs the event handlers themselves and not a shortcut past them.
class His : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"M", L"Sub Main()\r\n    Total = 1\r\n    x = Total\r\nEnd Sub\r\nSub Other()\r\n    y = 2\r\nEnd Sub");
        p.Module(L"N", L"Sub Caller()\r\n    Main\r\nEnd Sub");
        Start(p);
        // Held at 0 so that the chosen search option stays as set; the typing test turns it to 1
        // to see Enter fall back to option 0.
        Mod_SysInf::SysInfA.ScOpt[1] = 0;
        Caret(p, L"M", 2);
        Mod_Form::Dsp_Sel_Frm(3);
    }
    // Looked up anew on each call, so code that runs after the window was unloaded and reopened
    // does not work on an old reference.
    static Frm_Search& W() { return forms::Instance<Frm_Search>(); }
    static forms::ListView& Lv(const wchar_t* name) { return W().Ctl<forms::ListView>(name); }
    // Runs a search the way a person does: first kind in the box, word, start button. Setting the
    // text over a shown result moves to another slot, so two calls in a row leave two slots and
    // two history entries.
    static void Search(const std::wstring& text) {
        W().Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
        W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(text);
        W().Ctl<forms::CommandButton>(L"FBt_Start").Value(true);
    }
    // Renders the rows as strings for one comparison. A tag shorter than four characters is put in
    // front, so a view-list row tagged "1" with text " y" gives "1: y". Word-list rows carry
    // longer tags and give their text alone, such as " x".
    static std::vector<std::wstring> Rows(forms::ListView& lv) {
        std::vector<std::wstring> out;
        for (long i = 1; i <= lv.ListItems().Count(); ++i) {
            auto& it = lv.ListItems().Item(i);
            out.push_back(it.Tag.size() < 4 ? it.Tag + L":" + it.Text : it.Text);
        }
        return out;
    }
    static void Dispatch0(const wchar_t* name) {
        forms::Args none;
        W().Dispatch(name, none);
    }
    // The key code goes in by reference and the shift state by value. Whatever a handler writes
    // back to the code lands in this function's own parameter and is lost on return.
    static void Key(int code, int shift) {
        forms::Args a{forms::Arg::Ref(code), forms::Arg(shift)};
        W().Dispatch(L"Form_KeyUp", a);
    }
};

// The bound itself still counts as fitting: 3585 + 855 = 4440 is kept, while 3586 + 855 = 4441 is
// over and gives 4140, not 4440. Whole numbers of this size are exact in a float, so comparing
// with EXPECT_EQ is sound.
TEST(His_Col, A_Column_Widens_By_Its_Margin_Up_To_4440_Else_Falls_To_4140) {
    struct Case {
        const char* name;
        float c, margin, want;
    } const cases[] = {
        {"at the bound", 3585, 855, 4440},
        {"one past the bound", 3586, 855, 4140},
        {"word list margin", 1000, 555, 1555},
    };
    for (const Case& k : cases) EXPECT_EQ(Srch::Wdn_Col(k.c, k.margin), k.want) << k.name;
}

TEST_F(His, The_View_List_Lists_Position_One_Always_And_Searched_Slots_Newest_First) {
    W().Dsp_Hst_Viw();
    auto& lv = Lv(L"FLv_Hstry");
    ASSERT_TRUE(lv.Visible());
    EXPECT_EQ(Rows(lv), (std::vector<std::wstring>{L"1: ─"})) << "before any search, the first position's row";
    EXPECT_EQ(lv.ListItems().Item(1).SmallIcon, L"S_Normal");
    ASSERT_NE(lv.SmallIcons(), nullptr);
    EXPECT_NE(lv.SmallIcons()->ListImages().Find(L"S_Normal"), nullptr) << "the row's face is in the list's images";
    // The list must be hidden before the next Dsp_Hst_Viw, because a visible list is left as it is
    // and would still show the single row from before the searches.
    lv.Visible(false);
    Search(L"Total");
    Search(L"y");
    W().Dsp_Hst_Viw();
    EXPECT_EQ(Rows(lv), (std::vector<std::wstring>{L"1: y", L"2: Total"}));
    W().Dsp_Hst_Viw();
    EXPECT_EQ(lv.ListItems().Count(), 2) << "a shown list is not refilled";

    // Row 2 is the older search, Total, while the box still holds y. Only a click that really
    // switches the slot can change the box to Total.
    forms::ListItem& older = lv.ListItems().Item(2);
    forms::Args a{forms::Arg(older)};
    W().Dispatch(L"FLv_Hstry_ItemClick", a);
    EXPECT_EQ(W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"Total") << "the row's slot is shown";

    lv.Visible(false);
    // This check on y has to be lost in the refill. If it survived, the clear command below would
    // take y away together with Total and the last comparison would fail.
    lv.ListItems().Item(1).Checked(true);
    W().Dsp_Hst_Viw();  // refilled: the checks are gone
    lv.ListItems().Item(2).Checked(true);
    forms::Args m{forms::Arg(0)};
    W().Dispatch(L"FMn_LstAl_Click", m);
    EXPECT_FALSE(lv.Visible());
    // The clear command closed the list, so this call fills it again. The remaining slot keeps the
    // tag 1.
    W().Dsp_Hst_Viw();
    EXPECT_EQ(Rows(lv), (std::vector<std::wstring>{L"1: y"})) << "the checked view (Total) is cleared, y stays first";
}

TEST_F(His, The_Word_List_Takes_A_Search_Back_And_Deletes_From_A_Row) {
    Search(L"Total");
    Search(L"x");
    auto& his = Mod_Main::Src_Wrd_His[0];
    ASSERT_EQ(his.Count(), 2);
    // Fields are separated by tabs: the word first, the kind second, the scope fourth, then module
    // and member names. Add puts the entry at the end, the oldest place, so the history now reads
    // x, Total, Gone. Its module is not in the project, which is why three entries give two rows.
    his.Add(L"Gone\t0\t0\t2\tNoSuchModule\tMain\tNoSuchModule\tMain\t1");
    Key('L', forms::vbCtrlMask);
    auto& lv = Lv(L"FLv_DDLst");
    ASSERT_TRUE(lv.Visible());
    EXPECT_EQ(lv.Tag(), L"Key");
    EXPECT_EQ(Rows(lv), (std::vector<std::wstring>{L" x", L" Total"})) << "the vanished origin is skipped";
    EXPECT_EQ(his.Count(), 3) << "and kept";

    // At 0, taking an entry back fills the box without starting a search, so this part checks the
    // box and not a hit count.
    Mod_SysInf::SysInfA.ScOpt[6] = 0;
    // Row 2 is Total, while the box holds x from the last search, so the text compared below can
    // come only from the row.
    lv.ListItems().Item(2).Selected(true);
    forms::Args up{forms::Arg(forms::vbLeftButton), forms::Arg(0), forms::Arg(0.0f), forms::Arg(0.0f)};
    W().Dispatch(L"FLv_DDLst_MouseUp", up);
    EXPECT_EQ(W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), L"Total");
    EXPECT_FALSE(Mod_Main::MMn_EvtFlg) << "the event flag is given back";

    // The chosen entry and every older one go; an entry no longer in the history removes nothing.
    lv.ListItems().Item(1).Tag = L"not in the history";
    // Deletion finds its starting entry through the row's tag. With a tag that matches no entry
    // there is no place to start from, and the count must stay at 3.
    lv.ListItems().Item(1).Selected(true);
    Dispatch0(L"FMn_LstDl_Click");
    EXPECT_EQ(his.Count(), 3) << "nothing removed for an entry that is gone";
    lv.Visible(false);
    Key('L', forms::vbCtrlMask);
    // Row 2 is Total, and Gone stands behind it in the history although it has no row. Deleting
    // from Total on therefore removes two entries, 3 to 1, and leaves x.
    lv.ListItems().Item(2).Selected(true);
    Dispatch0(L"FMn_LstDl_Click");
    ASSERT_EQ(his.Count(), 1);
    EXPECT_EQ(his.Item(1).substr(0, 2), L"x\t");
}

// Ctrl+P opens the list and tags it "Key", as Ctrl+L does with the word list; Alt+P then closes
// it. The last key starts from a closed list, so a handler that tested only the Ctrl bit would
// open it and fail.
TEST_F(His, Ctrl_P_Toggles_The_View_List_Only_While_Its_Strip_Is_Shown) {
    Search(L"Total");
    W().Controls(L"FPc_Hstry").Visible(true);
    Key('P', forms::vbCtrlMask);
    EXPECT_TRUE(Lv(L"FLv_Hstry").Visible());
    EXPECT_EQ(Lv(L"FLv_Hstry").Tag(), L"Key");
    Key('P', forms::vbAltMask);
    EXPECT_FALSE(Lv(L"FLv_Hstry").Visible());
    Key('P', forms::vbCtrlMask | forms::vbShiftMask);
    EXPECT_FALSE(Lv(L"FLv_Hstry").Visible()) << "Ctrl with Shift is no shortcut";
}

TEST_F(His, The_Cursor_Resting_Just_Above_The_Shown_Views_Bottom_Opens_The_View_List) {
    Search(L"Total");
    Mod_Main::MMn_ActTol = &W();
    W().Controls(L"FPc_Hstry").Visible(true);
    auto& view = W().FRt_Result(Src_Slt_Inf.Cur);
    // Client coordinates start at 0 in the upper left corner, so r.bottom is the height of the
    // view and r.bottom - 28 lies 28 pixels above its lower edge.
    win32::RECT r{};
    win32::GetClientRect(view.hWnd(), &r);
    // Places the cursor and calls the hook's check directly, so the result does not wait for a
    // timer or a message. The position outside the band is tried first, because a list already
    // opened by the other one could still be visible.
    const auto at = [&](int above) {
        win32::sim::Move_Mouse(view.hWnd(), 20, r.bottom - above);
        Mod_Hook::Ctl_DDL_Viw();
        return Lv(L"FLv_Hstry").Visible();
    };
    EXPECT_FALSE(at(60)) << "higher up the view keeps its list closed";
    EXPECT_TRUE(at(28)) << "in the band 16 to 40 pixels above the bottom";
}

// The caret starts in Other and both entries were made in Main. With scope 0 the search depends on
// the procedure, so the caret must go to Main; with scope 2 it covers the project wherever the
// caret is, and the caret stays in Other.
TEST_F(His, Taking_A_Search_Back_Moves_The_Caret_Only_For_A_Procedure_Search_Made_Elsewhere) {
    struct Case {
        const char* name;
        const wchar_t* entry;
        const wchar_t* member;  // where the caret is afterwards
        const wchar_t* box;
    } const cases[] = {
        {"procedure scope, made in Main", L"Total\t0\t0\t0\tM\tMain\tM\tMain\t2", L"Main", L"Total"},
        {"project scope never moves", L"Total\t0\t0\t2\tM\tMain\tM\tMain\t2", L"Other", L"Total"},
    };
    Mod_SysInf::SysInfA.ScOpt[6] = 1;
    for (const Case& k : cases) {
        // Set again in each pass, since the first case leaves the caret in Main and the second
        // must start from Other.
        Caret(p, L"M", 6);
        Mod_Main::Src_Wrd_His[0].Clear();
        Mod_Main::Src_Wrd_His[0].Add(k.entry);
        Lv(L"FLv_DDLst").Visible(false);
        Key('L', forms::vbCtrlMask);
        ASSERT_EQ(Lv(L"FLv_DDLst").ListItems().Count(), 1) << k.name;
        Lv(L"FLv_DDLst").ListItems().Item(1).Selected(true);
        // Enter on a row takes the entry back just as the left button does in the other tests. The
        // handler receives the code by reference, so it needs a variable and not a literal.
        int enter = 13;
        forms::Args a{forms::Arg::Ref(enter), forms::Arg(0)};
        W().Dispatch(L"FLv_DDLst_KeyUp", a);
        EXPECT_EQ(W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), k.box) << k.name;
        // Reads the place of the caret again before the name is compared; MRf_MemNam would
        // otherwise tell where it was at some earlier call.
        Mod_Sub::Get_ACp_Inf();
        EXPECT_EQ(Mod_Ref::MRf_MemNam, k.member) << k.name;
        EXPECT_GT(Src_Slt_Inf.Current().HitCnt, 0) << k.name << ": the setting at 1 searches at once";
        EXPECT_FALSE(Mod_Main::MMn_EvtFlg) << k.name;
    }
}

TEST_F(His, A_View_List_Row_Shows_Kind_Option_And_Scope_In_Their_Colours) {
    auto& A = Mod_SysInf::SysInfA;
    // Five different values, so a row painted with the wrong setting cannot pass by chance.
    A.SrcClr = 0x111111;
    A.ClrRef = 0x222222;
    A.ClrCmt = 0x333333;
    A.ClrMdl = 0x444444;
    A.ClrPrc = 0x555555;
    auto& kinds = W().Ctl<forms::ComboBox>(L"FCx_Object");
    // The last entry of the kind box supplies both the code and the expected text. The case thus
    // follows the box's contents and needs no fixed kind name.
    const std::wstring unused = kinds.List(kinds.ListCount() - 1);
    const long unused_kind = kinds.ItemData(kinds.ListCount() - 1);
    // Each case gives slot values and the row they must produce. The scope column shows module and
    // member for 0, the module alone for 1 and " -Project-" for 2. The member "%Declare" appears
    // as 【宣言部】, and an empty word as " ─" unless the kind shows its own name instead.
    struct Case {
        const char* name;
        long kind, option, scope;
        std::wstring word, member;
        std::wstring text, icon, tip;
        forms::Color colour;
        std::wstring scope_text;
        forms::Color scope_colour;
    } const cases[] = {
        {"partial word in a procedure", 0, 0, 0, L"Total", L"Main", L" Total", L"S_Normal", L"", 0x111111,
         L" M → Main", 0x555555},
        {"whole word in the declarations", 1, 1, 0, L"Total", L"%Declare", L" Total", L"S_Hit", L"完全一致",
         0x111111, L" M → 【宣言部】", 0x555555},
        {"assignment in a module", 0, 2, 1, L"Total", L"Main", L" Total", L"S_Let", L"代入文", 0x111111, L" M",
         0x444444},
        {"pattern in the project", -1, 0, 2, L"T.t", L"Main", L" T.t", L"S_Expt", L"パターン", 0x111111,
         L" -Project-", 0x0000FF},
        {"qualifier search", 2, 0, 2, L"Total", L"Main", L" Total", L"S_With", L"With", 0x111111, L" -Project-",
         0x0000FF},
        {"no word yet", 0, 0, 2, L"", L"Main", L" ─", L"S_Normal", L"", 0x111111, L" -Project-", 0x0000FF},
        {"procedure references: the origin module", 18, 0, 1, L"Main", L"Main", L" Main", L"S_Refer",
         L"プロシージャ参照文", 0x222222, L" N", 0x444444},
        {"a statement kind: the kind's name", unused_kind, 0, 2, L"", L"Main", unused, L"", L"", 0x333333,
         L" -Project-", 0x0000FF},
    };
    auto& lv = Lv(L"FLv_Hstry");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of the first position is written directly, so no search has to run. All cases
        // share this one record, so each field that a case depends on is set in each pass.
        Srch::Slt_Rec& s = Src_Slt_Inf[W().Slt_Ord_Col.front()];
        s.KndCd = c.kind;
        s.SrcOp = static_cast<uint8_t>(c.option);
        s.Scope = static_cast<uint8_t>(c.scope);
        s.SrcWd = c.word;
        s.ScpMdl = L"M";
        s.ScpMem = c.member;
        // Differs from ScpMdl on purpose: the procedure reference case must show N, the origin
        // module, where the other module-scope case shows M.
        s.OrgMdl = L"N";
        lv.Visible(false);
        W().Dsp_Hst_Viw();
        ASSERT_EQ(lv.ListItems().Count(), 1);
        const forms::ListItem& it = lv.ListItems().Item(1);
        EXPECT_EQ(it.Text, c.text);
        EXPECT_EQ(it.SmallIcon, c.icon);
        EXPECT_EQ(it.ToolTipText, c.tip);
        EXPECT_EQ(it.ForeColor, c.colour);
        EXPECT_EQ(it.SubItems(1), c.scope_text);
        EXPECT_EQ(it.ListSubItems().Item(1).ForeColor, c.scope_colour);
    }
}

// Taking back an entry may switch the code window, search at once or be refused with a message.
// The cases tell these apart by the caret's place, the hit count and the text of the boxes shown.
TEST_F(His, Taking_Back_A_Module_Search_Switches_The_Window_And_A_Reference_Search_Goes_To_Its_Procedure) {
    struct Case {
        const char* name;
        const wchar_t* entry;
        long setting;               // the setting that searches at once
        const wchar_t *module, *member;  // where the caret is afterwards
        const wchar_t* box;  // empty: not checked (a refused start leaves the box to itself)
        bool hits;
        const wchar_t* message;  // shown instead of a result
    } const cases[] = {
        {"module scope in another module", L"Caller\t0\t0\t1\tN\tCaller\tN\tCaller\t1", 0, L"N", L"", L"Caller",
         false, L""},
        {"module scope, searched at once", L"Caller\t0\t0\t1\tN\tCaller\tN\tCaller\t1", 1, L"N", L"", L"Caller",
         true, L""},
        {"a referenced procedure", L"Main\t18\t0\t2\tM\tMain\tM\tMain\t1", 1, L"M", L"Main", L"Main", true, L""},
        {"a procedure nobody calls", L"Other\t18\t0\t2\tM\tOther\tM\tOther\t5", 1, L"M", L"Other", L"", false,
         L"このプロシージャは他から参照されていません。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Mod_SysInf::SysInfA.ScOpt[6] = static_cast<uint8_t>(k.setting);
        Caret(p, L"M", 3);
        // Cleared so that hits counted in an earlier case are not taken for this one's. The first
        // case does not search and the last is refused, so both must still find 0 here.
        Src_Slt_Inf.Current().HitCnt = 0;
        Mod_Main::Src_Wrd_His[0].Clear();
        Mod_Main::Src_Wrd_His[0].Add(k.entry);
        Lv(L"FLv_DDLst").Visible(false);
        Key('L', forms::vbCtrlMask);
        ASSERT_EQ(Lv(L"FLv_DDLst").ListItems().Count(), 1);
        Lv(L"FLv_DDLst").ListItems().Item(1).Selected(true);
        win32::sim::Clear_Shown();
        // The answer has to be waiting before the click is dispatched, because the message box
        // opens and closes inside that call.
        if (*k.message) win32::sim::Answer_Message_Box(win32::IDOK);
        forms::Args up{forms::Arg(forms::vbLeftButton), forms::Arg(0), forms::Arg(0.0f), forms::Arg(0.0f)};
        W().Dispatch(L"FLv_DDLst_MouseUp", up);
        if (*k.box) { EXPECT_EQ(W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(), k.box); }
        Mod_Sub::Get_ACp_Inf();
        EXPECT_EQ(Mod_Ref::MRf_MdlNam, k.module) << "the code window shown";
        if (*k.member) { EXPECT_EQ(Mod_Ref::MRf_MemNam, k.member); }
        EXPECT_EQ(Src_Slt_Inf.Current().HitCnt > 0, k.hits);
        std::wstring shown;
        for (const auto& b : win32::sim::Shown_Boxes()) shown += b.text;
        if (*k.message) EXPECT_NE(shown.find(k.message), std::wstring::npos) << "the refusal is told";
        else EXPECT_TRUE(shown.empty()) << "nothing to tell";
        EXPECT_FALSE(Mod_Main::MMn_EvtFlg);
    }
    // The setting is program-wide state and not a member of the fixture, so it is put back here.
    Mod_SysInf::SysInfA.ScOpt[6] = 0;
}

TEST_F(His, Typing_Over_A_Shown_Result_Moves_To_Another_Slot_And_Enter_Searches_Without_Assignment) {
    Search(L"Total");
    const long first = Src_Slt_Inf.Cur;
    ASSERT_GT(Src_Slt_Inf.Current().HitCnt, 0);
    W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"Tot");  // raises the change as typing does
    // The change of text alone causes the move, before any search starts. Slot `first` keeps its
    // word Total, so the earlier result can still be shown.
    EXPECT_NE(Src_Slt_Inf.Cur, first) << "the shown result keeps its slot";
    EXPECT_EQ(Src_Slt_Inf[first].SrcWd, L"Total");

    Mod_SysInf::SysInfA.ScOpt[1] = 1;
    // Option 2 is the assignment search. With ScOpt[1] at 1, Enter has to drop it to option 0,
    // where "Tot" is found as a part of Total.
    W().Ctl<forms::OptionButton>(L"FOp_SrcOp", 2).Value(true);
    int enter = 13;
    // Holds a reference to `enter`, so the same arguments serve all the later key presses. The
    // handler sets the variable to 0, so it must be 13 again before each Dispatch.
    forms::Args k{forms::Arg::Ref(enter)};
    W().Dispatch(L"FTx_SrcWd_KeyPress", k);
    EXPECT_EQ(enter, 0) << "Enter is swallowed";
    EXPECT_TRUE(W().Ctl<forms::OptionButton>(L"FOp_SrcOp", 0).Value());
    EXPECT_EQ(Src_Slt_Inf.Current().SrcWd, L"Tot");
    EXPECT_EQ(Src_Slt_Inf.Current().SrcOp, 0);
    EXPECT_GT(Src_Slt_Inf.Current().HitCnt, 0) << "Enter ran the search";

    // Enter in an empty box: the start is refused with a message, which the person closes with Enter.
    // That Enter's key press then reaches the search box and starts nothing.
    W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"");
    win32::sim::Clear_Shown();
    // Runs while the message box is open. Enter goes down before the box is answered and stays
    // down, which is how the window learns that the box was closed by that key.
    win32::sim::Set_Answer_Source([](win32::sim::Dlg, const std::wstring&) {
        win32::sim::Key_Down(win32::VK_RETURN);
        win32::sim::Answer_Message_Box(win32::IDOK);
    });
    enter = 13;
    W().Dispatch(L"FTx_SrcWd_KeyPress", k);
    // Removed so that the later box takes its queued answer and no Enter is pressed along with it.
    win32::sim::Set_Answer_Source(nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"を指定してください。"), std::wstring::npos) << vb::To_Utf8(Boxes()[0]);
    EXPECT_TRUE(W().Msg_Ent_Flg) << "the box was closed with Enter";
    win32::sim::Key_Up(win32::VK_RETURN);
    enter = 13;
    // The flag covers one key press: this Enter is swallowed and resets it, so the next Enter is
    // treated as a new start again.
    W().Dispatch(L"FTx_SrcWd_KeyPress", k);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(Boxes().size(), 1u) << "the Enter that closed the message starts no search";
    EXPECT_FALSE(W().Msg_Ent_Flg);

    // A box closed by the mouse leaves the next Enter its search.
    win32::sim::Answer_Message_Box(win32::IDOK);
    enter = 13;
    W().Dispatch(L"FTx_SrcWd_KeyPress", k);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_FALSE(W().Msg_Ent_Flg);
    W().Ctl<forms::TextBox>(L"FTx_SrcWd").Text(L"Total");
    enter = 13;
    W().Dispatch(L"FTx_SrcWd_KeyPress", k);
    EXPECT_EQ(Src_Slt_Inf.Current().SrcWd, L"Total");
    EXPECT_GT(Src_Slt_Inf.Current().HitCnt, 0) << "the person's own Enter searches";
}

// The code font gets another name and size, so a control that took the wrong setting would show
// it. FLb_TxtLn is checked with the two lists because widths measured in another font would not
// fit their text.
TEST_F(His, Both_Lists_Show_The_List_Font_And_Their_Columns_Are_Measured_In_It) {
    auto& A = Mod_SysInf::SysInfA;
    A.FntNm0 = std::wstring(L"ListFace");
    A.FntSz0 = 11;
    A.FntNm2 = std::wstring(L"CodeFace");
    A.FntSz2 = 14;
    // The window opened in SetUp already has its fonts; it has to be unloaded and loaded again to
    // take the new settings.
    forms::Unload(W());
    Mod_Form::Dsp_Sel_Frm(3);
    for (const wchar_t* name : {L"FLv_Hstry", L"FLv_DDLst", L"FLb_TxtLn"}) {
        const auto& f = W().Controls(name).Font();
        EXPECT_EQ(f.Name, L"ListFace") << vb::To_Utf8(name);
        EXPECT_EQ(f.Size, 11) << vb::To_Utf8(name);
        EXPECT_FALSE(f.Bold) << vb::To_Utf8(name);
    }
}

}  // namespace
