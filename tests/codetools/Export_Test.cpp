// The disabled-code manager: the store as data (numbers, look-up, removal, the display indent), and the
// window as a user drives it: export a selection, import at a marker or elsewhere, delete an entry, a
// marker gone from the code, the modes with their buttons, and the code view read back in colour.
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Code_Page.h"
#include "tests/codetools/Cdt_Env.h"
#include "tests/support/addin/Fit_Check.h"

namespace {

using V = std::vector<std::wstring>;
using namespace Frm_Export_Sto;

// The highest number decides, not the last one or the count: C0007 followed by C0003 gives C0008,
// so the gap at C0004 stays unused. An empty string is the answer when no number is left, and a
// caller has to test for it before it writes a marker or a header.
TEST(Exp_Sto, The_Next_Number_Follows_The_Highest_Well_Formed_One) {
    const struct {
        const char* name;
        V numbers;
        const wchar_t* next;
    } cases[] = {
        {"an empty list starts at C0001", {}, L"C0001"},
        {"the first row is the highest", {L"C0007", L"C0003"}, L"C0008"},
        {"a carry keeps four digits", {L"C0099"}, L"C0100"},
        {"a number a hand-edited store garbled is passed over", {L"Cx12", L"C0004"}, L"C0005"},
        {"past C9999 there is no number: a fifth digit would break the look-ups", {L"C9999"}, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(Nxt_Exp_No(c.numbers), c.next) << c.name;
}

TEST(Exp_Sto, Look_Up_And_Removal_Take_Exactly_One_Entry_And_Leave_The_Rest) {
    // ExpCol is a global that outlives a test, hence the Clear before the first item and again at
    // the end. It is one flat list: a header item starting with %%EH, then its code lines, up to
    // the next header.
    auto& s = Mod_Main::ExpCol;
    s.Clear();
    for (const wchar_t* item : {L"stray line before any header", L"%%EH C0001|2024/05/17|09:41:07|M|P|B", L"  a",
                                L"", L"%%EH C0002|2024/05/18|10:00:00|M|%Declare|B", L"b"})
        s.Add(item);
    // Get_Code closes each stored line with CR LF, the last one too, so the two lines "  a" and ""
    // read back as "  a", CR LF, CR LF. The header itself is left out.
    EXPECT_EQ(Get_Code(L"C0001"), L"  a\r\n\r\n") << "an empty code line is part of the entry";
    EXPECT_EQ(Get_Code(L"C0002"), L"b\r\n");
    EXPECT_EQ(Get_Code(L"C0009"), L"");
    Del_Code(L"C0009");
    EXPECT_EQ(s.Count(), 6) << "a missing number removes nothing";
    // Removal takes the header and the lines up to the next header: three of the six items go. The
    // stray line in front belongs to no entry and must survive.
    Del_Code(L"C0001");
    EXPECT_EQ((V{s.begin(), s.end()}),
              (V{L"stray line before any header", L"%%EH C0002|2024/05/18|10:00:00|M|%Declare|B", L"b"}));
    // Item counts from 1, so after the removal item 2 is the header of C0002, behind the stray
    // line.
    const Exp_Hed h = Get_Hed(s.Item(2));
    EXPECT_EQ((V{h.No, h.Dat, h.Tim, h.Mdl, h.Mem, h.Prj}), (V{L"C0002", L"2024/05/18", L"10:00:00", L"M", L"%Declare", L"B"}));
    EXPECT_EQ(Get_Hed(L"%%EH C0003|2024").Mdl, L"") << "a short header reads with empty fields";
    s.Clear();
}

// The smallest indent of the lines that have text is cut down to four and the others move by the
// same amount, which keeps the nesting: 12 and 14 blanks become 4 and 6. An indent of four is left
// as it is. Each line of the result ends in CR LF, even where the input had no break at its end.
TEST(Exp_Sto, A_Common_Indent_Of_Five_Or_More_Is_Shown_As_Four) {
    const struct {
        const char* name;
        const wchar_t *in, *out;
    } cases[] = {
        {"twelve blanks", L"            a\r\n              b", L"    a\r\n      b\r\n"},
        {"four blanks stay", L"    a\r\n        b", L"    a\r\n        b\r\n"},
        {"an empty line does not count and shows as four blanks", L"        a\r\n\r\n        b", L"    a\r\n    \r\n    b\r\n"},
        {"the stored CR LF at the end gives an empty last line", L"      a\r\n", L"    a\r\n    \r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Dsp_Idt_Txt(c.in), c.out) << c.name;
}

class Export : public ct::Cdt_Env {
protected:
    // Selects lines 7 to 12 of Mod_A (to column 1 of line 13), opens the window and exports.
    Frm_Export& Export_Loops() {
        Select(L"Mod_A", 7, 1, 13, 1);
        Frm_Export& f = Open<Frm_Export>();
        // The same button exports in mode "E" and imports in mode "I". Checking the mode before
        // the click shows that the selection was seen and that the click will export.
        EXPECT_EQ(f.Mode(), L"E");
        f.FBt_Export_Click();
        return f;
    }
    // The apostrophe after the blanks makes the marker a VBA comment, so the module can still be
    // compiled with it in place. The entry's number inside the text is what ties the line to its
    // header in the store.
    static std::wstring Marker(long indent, const wchar_t* no) {
        return std::wstring(static_cast<size_t>(indent), L' ') + L"'├─ここに定義されていたコードがエクスポートされています。(" + no +
               L"：この行は削除しないでください）";
    }
    // The six lines with their own indents, as they stand in the module. The store must hold them
    // unchanged, since an import has to put back the same text; the cut-down indent is a matter of
    // display.
    V Loops() const {
        return {L"    Do While Left$(s, 1) = \"x\"", L"        s = Mid$(s, 2)",       L"    Loop",
                L"    Do While Right$(s, 1) = \"x\"", L"        s = Left$(s, Len(s) - 1)", L"    Loop"};
    }
    // Queues one reply for a message box that has yet to open. It must therefore be called before
    // the click that raises the box, once for each box and in the order in which they appear.
    static void Answer(int button) { win32::sim::Answer_Message_Box(button); }
};

TEST_F(Export, Exporting_A_Selection_Leaves_The_Marker_And_Stores_The_Lines_Under_A_Header) {
    const V before = Code(L"Mod_A");
    Frm_Export& f = Export_Loops();
    const V after = Code(L"Mod_A");
    ASSERT_EQ(after.size(), before.size() - 5);
    EXPECT_EQ(after[6], Marker(4, L"C0001")) << "line 7 keeps its indent";
    EXPECT_EQ(after[7], L"    Trim2 = s");
    V items(Mod_Main::ExpCol.begin(), Mod_Main::ExpCol.end());
    ASSERT_EQ(items.size(), 7u) << "a selection ending in column 1 of line 13 leaves that line out";
    const Exp_Hed h = Get_Hed(items[0]);
    EXPECT_EQ((V{h.No, h.Mdl, h.Mem, h.Prj}), (V{L"C0001", L"Mod_A", L"Trim2", L"Book1"}));
    // Date and time come from the clock, so their form is checked by length alone: 2024/05/17 has
    // ten characters and 09:41:07 has eight.
    EXPECT_EQ(h.Dat.size(), 10u);
    EXPECT_EQ(h.Tim.size(), 8u);
    EXPECT_EQ(V(items.begin() + 1, items.end()), Loops());
    long sl = 0, sc = 0, el = 0, ec = 0;
    p.Code(L"Mod_A")->CodePane()->GetSelection(sl, sc, el, ec);
    // Column 5 is the first one after the marker's four blanks. Start and end are equal, so
    // nothing is selected and the refresh sees a caret, not a new selection to export.
    EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{7, 5, 7, 5})) << "the caret on the marker";
    EXPECT_EQ(f.Mode(), L"I") << "the refresh found the caret on the new marker";
    EXPECT_EQ(Keys(*f.FLv_Title), (V{L"C0001"}));
    // This has to stop the test on failure, because the next line goes through the pointer.
    ASSERT_NE(f.FLv_Title->SelectedItem(), nullptr);
    EXPECT_EQ(f.FLv_Title->SelectedItem()->SubItems(3), L"Mod_A");
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg) << "the edited module marks the per-project file";
}

// The entry of the caret's marker stays highlighted while the focus is elsewhere.
TEST_F(Export, The_Selected_Entry_Shows_Highlighted_Without_The_Focus) {
    Frm_Export& f = Export_Loops();
    win32::SetFocus(Mod_Main::MMn_VBIWHd);
    ASSERT_NE(f.FLv_Title->SelectedItem(), nullptr);
    EXPECT_TRUE(qa::Selection_Shown(*f.FLv_Title));
}

// The two prepared entries stand in the store as C0007, C0003 and the export appends C0008 behind
// them. The list nevertheless shows C0008 first, so its order is neither that of the store nor the
// reverse of it.
TEST_F(Export, A_Selection_In_The_Declarations_Names_The_Declarations_And_The_List_Shows_The_Newest_First) {
    Mod_Main::ExpCol.Add(L"%%EH C0007|2024/05/17|09:41:07|Mod_B|Helper|Book1");
    Mod_Main::ExpCol.Add(L"x");
    Mod_Main::ExpCol.Add(L"%%EH C0003|2024/05/16|08:00:00|Mod_B|Helper|Book1");
    Mod_Main::ExpCol.Add(L"y");
    Select(L"Mod_A", 1, 1, 2, 5);
    Frm_Export& f = Open<Frm_Export>();
    EXPECT_EQ(Keys(*f.FLv_Title), (V{L"C0007", L"C0003"}));
    // The list joins date and time and drops the seconds: 09:41:07 shows as 09:41.
    EXPECT_EQ(f.FLv_Title->ListItems().Item(1).SubItems(1), L"2024/05/17 09:41");
    f.FBt_Export_Click();
    EXPECT_EQ(Code(L"Mod_A")[0], Marker(0, L"C0008"));
    // The two prepared entries fill items 1 to 4, a header and one line each, so the new header is
    // item 5. It holds the fixed word %Declare, which the list turns into a Japanese caption for
    // the user.
    EXPECT_EQ(Get_Hed(Mod_Main::ExpCol.Item(5)).Mem, L"%Declare");
    EXPECT_EQ(Keys(*f.FLv_Title), (V{L"C0008", L"C0007", L"C0003"}));
    EXPECT_EQ(f.FLv_Title->ListItems().Item(1).SubItems(2), L"【宣言部】");
}

TEST_F(Export, Past_C9999_An_Export_Is_Refused_And_Nothing_Changes) {
    Mod_Main::ExpCol.Add(L"%%EH C9999|2024/05/17|09:41:07|Mod_B|Helper|Book1");
    Select(L"Mod_A", 7, 1, 13, 1);
    const V before = Code(L"Mod_A");
    Frm_Export& f = Open<Frm_Export>();
    // The refusal is a message box and needs its reply queued. Number, store and module hang
    // together: had the code been cut out before the missing number was noticed, it would be in
    // neither place.
    Answer(win32::IDOK);
    f.FBt_Export_Click();
    EXPECT_EQ(Code(L"Mod_A"), before);
    EXPECT_EQ(Mod_Main::ExpCol.Count(), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"C9999"), std::wstring::npos);
}

// On its own marker an import asks one question, whether the entry is to be deleted as well. On
// another line it first asks whether to insert there at all, and a No ends it; the question about
// the entry comes second.
TEST_F(Export, Import_At_The_Marker_Or_Elsewhere_Follows_The_Two_Answers) {
    const V original = Code(L"Mod_A");
    const struct {
        const char* name;
        long line;            // the caret line at import (the marker is line 7)
        std::vector<int> answers;
        bool entry_kept;
        // Left empty where the text depends on the export; the loop then works out what to expect
        // from the number of answers.
        V code;               // Mod_A afterwards
    } cases[] = {
        {"on the marker, Yes: code back, entry and marker gone", 7, {win32::IDYES}, false, original},
        {"on the marker, No: the entry stays, the marker still goes", 7, {win32::IDNO}, true, original},
        {"on an ordinary line, No to the first question: nothing changes", 3, {win32::IDNO}, true, {}},
        {"on an ordinary line, Yes then Yes: the code above the caret line, the marker removed with the entry", 3,
         {win32::IDYES, win32::IDYES}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_Main::ExpCol.Clear();
        // Each round starts from the full module and an empty store, since the round before has
        // changed both. With the store empty the entry is C0001 again.
        p.Set_Code(L"Mod_A", ct::Mod_A_Code);
        Frm_Export& f = Export_Loops();
        const V exported = Code(L"Mod_A");
        Caret(p, L"Mod_A", c.line, 5);
        // Moving the caret does not tell the window anything here; this call makes it read the new
        // position, as a refresh would.
        f.Get_Inform({});
        ASSERT_EQ(f.Mode(), L"I") << "the shown entry stays on an ordinary line";
        for (int a : c.answers) Answer(a);
        f.FBt_Export_Click();
        // A reply left over would mean that fewer questions were asked than the case lists.
        EXPECT_EQ(win32::sim::Answers_Left(), 0u);
        EXPECT_EQ(Mod_Main::ExpCol.Count() > 0, c.entry_kept);
        if (!c.code.empty()) {
            EXPECT_EQ(Code(L"Mod_A"), c.code);
        } else if (c.answers.size() == 1) {
            // One answer and no expected text is the refused import: the module must be as the
            // export left it, marker included.
            EXPECT_EQ(Code(L"Mod_A"), exported);
        } else {
            V want = exported;
            want.erase(want.begin() + 6);
            const V loops = Loops();
            want.insert(want.begin() + 2, loops.begin(), loops.end());
            EXPECT_EQ(Code(L"Mod_A"), want);
        }
        forms::Unload(f);
    }
}

// The import reads the caret when it starts: after a switch to another code window the code lands at
// that window's caret, not at the line number the window's last refresh saw in the first module.
TEST_F(Export, Import_Goes_To_The_Caret_Of_The_Pane_Active_When_It_Starts) {
    Frm_Export& f = Export_Loops();
    Caret(p, L"Mod_B", 4, 1);
    Answer(win32::IDYES);
    Answer(win32::IDNO);
    f.FBt_Export_Click();
    const V b = Code(L"Mod_B");
    ASSERT_EQ(b.size(), 11u);
    EXPECT_EQ(V(b.begin() + 3, b.begin() + 9), Loops());
    EXPECT_EQ(b[9], L"    Debug.Print 1");
    EXPECT_EQ(Code(L"Mod_A")[6], Marker(4, L"C0001")) << "the marker stays beside an entry that stays";
}

// A member's attribute lines, which the editor hides, go into the store with its code and come back
// under it: disabled in one session and enabled in the next, the class exports byte for byte as before.
TEST_F(Export, Code_Disabled_And_Enabled_In_The_Next_Session_Keeps_Its_Members_Hidden_Attribute_Lines) {
    const std::wstring cls = L"Attribute VB_Name = \"Items\"\r\n"
                             L"Option Explicit\r\n"
                             L"Private mItems As Collection\r\n"
                             L"\r\n"
                             L"Public Property Get Item(ByVal Index As Variant) As Variant\r\n"
                             L"Attribute Item.VB_UserMemId = 0\r\n"
                             L"    Item = mItems(Index)\r\n"
                             L"End Property\r\n"
                             L"\r\n"
                             L"Public Function Count() As Long\r\n"
                             L"Attribute Count.VB_Description = \"How many items\"\r\n"
                             L"    Count = mItems.Count\r\n"
                             L"End Function\r\n";
    auto comp = vbe::sim::Add_Named(*p.prj->VBComponents(), vbe::vbext_ct_ClassModule, L"Items");
    // Loads the class as a new session reads it from its file.
    const auto load = [&](const std::wstring& text) {
        // Parsing splits the text into the visible code and the hidden lines, and both are loaded.
        // Loading the code alone would lose the attributes before the test had begun.
        vbe::Module_Text m;
        vbe::Text_Error err;
        ASSERT_TRUE(vbe::Parse_Module_Text(text, m, err));
        vbe::sim::Load_Code(*comp->CodeModule(), m.code, m.hidden);
    };
    const struct {
        const char* name;
        // Column 13 is one past the twelve characters of End Property or End Function, so the last
        // line is selected to its end.
        long first, last, end_col;  // the lines disabled (visible lines), the header among them
        const wchar_t* attribute;
        bool next_session;  // else enabled again before the module was read anew
    } cases[] = {
        {"the default member's property, header first", 4, 6, 13, L"Attribute Item.", true},
        {"a function with the blank line above it, to the module's end", 7, 10, 13, L"Attribute Count.", true},
        {"the property in the same session: its loose line is not written twice", 4, 6, 13, L"Attribute Item.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mod_Main::ExpCol.Clear();
        load(cls);
        // The yardstick is the module's own export after loading, not the text above, so that like
        // is compared with like at the end.
        const std::wstring original = vbe::sim::Export_Text(*comp);
        // Without this check the later search for the missing attribute could succeed on a module
        // that never had it.
        ASSERT_NE(original.find(c.attribute), std::wstring::npos);
        Select(L"Items", c.first, 1, c.last, c.end_col);
        Frm_Export& f = Open<Frm_Export>();
        f.FBt_Export_Click();
        ASSERT_EQ(Mod_Main::ExpCol.Count(), c.last - c.first + 3) << "the header, the lines and one attribute line";

        const std::wstring saved = vbe::sim::Export_Text(*comp);
        EXPECT_EQ(saved.find(c.attribute), std::wstring::npos) << "saved without the member, the file holds no attribute of it";
        forms::Unload(f);
        // Loading the saved text stands for closing and opening the project. When this is skipped,
        // the module still carries the state of the running session, and the import must not add
        // the attribute a second time.
        if (c.next_session) load(saved);
        Caret(p, L"Items", c.first, 1);
        Frm_Export& g = Open<Frm_Export>();
        // The marker stands where the first disabled line stood. Were the caret not on it, the
        // click below would not be the one-question import that the single reply is meant for.
        ASSERT_EQ(g.Mode(), L"I");
        const std::wstring shown = g.FRt_Code->Text();
        EXPECT_EQ(shown.find(L"Attribute"), std::wstring::npos) << "the preview shows the code the editor shows";
        EXPECT_NE(shown.find(L"mItems"), std::wstring::npos) << vb::To_Utf8(shown);
        Answer(win32::IDYES);
        g.FBt_Export_Click();
        EXPECT_EQ(vbe::sim::Export_Text(*comp), original);
        EXPECT_EQ(Mod_Main::ExpCol.Count(), 0);
        forms::Unload(g);
    }
}

TEST_F(Export, An_Entry_Whose_Marker_Is_Gone_Is_Shown_With_The_Message_And_No_Line_Selected) {
    Frm_Export& f = Export_Loops();
    // The line is deleted straight from the module, past the window, so the store still holds
    // C0001 with nothing in the code that points to it.
    p.Code(L"Mod_A")->DeleteLines(7, 1);
    // Starting from another module shows that the click on the entry brings Mod_A to the front by
    // itself.
    Caret(p, L"Mod_B", 4, 1);
    f.Get_Inform({});
    Answer(win32::IDOK);
    f.FLv_Title->Click_Item(f.FLv_Title->ListItems().Item(1));
    const V boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test of how the message begins.
    EXPECT_EQ(boxes[0].rfind(L"エクスポートされたコードの位置を検出できません。", 0), 0u) << vb::To_Utf8(boxes[0]);
    EXPECT_NE(f.FRt_Code->Text().find(L"Do While Left$"), std::wstring::npos) << "the code is still shown";
    long sl = 0, sc = 0, el = 0, ec = 0;
    // The pane is asked of the editor, not taken from Mod_A, because which pane is active is the
    // point in question.
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    EXPECT_EQ(pane->CodeModule()->Name(), L"Mod_A") << "the entry's module is shown";
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_TRUE(sl == el && sc == ec) << "no line selected";
    // The delete button still removes the entry; the marker it cannot find is not reported.
    Answer(win32::IDYES);
    f.FBt_Delete_Click();
    EXPECT_EQ(Mod_Main::ExpCol.Count(), 0);
    // One box for the lost position and one for the question before deleting; a third would mean
    // that the missing marker was reported again.
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(Export, Each_Mode_Sets_The_Captions_Tips_And_States_Of_The_Buttons_And_The_List) {
    // What the window must look like in one mode. Both buttons share one state, while the list has
    // its own: in mode "E" the buttons work and the list does not, in mode "S" it is the reverse.
    struct Want {
        const char* mode;
        const wchar_t *exp, *exp_tip, *del, *del_tip;
        bool on, list;
    };
    const auto check = [](Frm_Export& f, const Want& w) {
        SCOPED_TRACE(w.mode);
        EXPECT_EQ(vb::To_Utf8(f.Mode()), w.mode);
        EXPECT_EQ(f.FBt_Export->Caption(), w.exp);
        EXPECT_EQ(f.FBt_Export->ToolTipText(), w.exp_tip);
        EXPECT_EQ(f.FBt_Delete->Caption(), w.del);
        EXPECT_EQ(f.FBt_Delete->ToolTipText(), w.del_tip);
        EXPECT_EQ(f.FBt_Export->Enabled(), w.on);
        EXPECT_EQ(f.FBt_Delete->Enabled(), w.on);
        EXPECT_EQ(f.FLv_Title->Enabled(), w.list);
    };
    const wchar_t *e = L"エクスポート(&E)", *e_tip = L"表示中のコードをエクスポートします", *c = L"取消(&C)",
                  *c_tip = L"コードの選択を解除します";
    // With an empty store and no selection there is nothing to export or to list, which is mode
    // "N".
    Caret(p, L"Mod_A", 5);
    Frm_Export& f = Open<Frm_Export>();
    check(f, {"N", e, e_tip, c, c_tip, false, false});
    EXPECT_EQ(f.FRt_Code->Text().rfind(L"●コードをエクスポートするには", 0), 0u) << "the short guide";
    Select(L"Mod_A", 7, 1, 8, 3);
    f.Get_Inform({});
    check(f, {"E", e, e_tip, c, c_tip, true, false});
    // In mode "E" this button cancels: it drops the selection in the code and deletes nothing, so
    // the window falls back to "N".
    f.FBt_Delete_Click();
    check(f, {"N", e, e_tip, c, c_tip, false, false});  // cancel collapsed the selection
    Select(L"Mod_A", 7, 1, 13, 1);
    f.Get_Inform({});
    f.FBt_Export_Click();
    check(f, {"I", L"インポート(&I)", L"表示中のコードをキャレット位置に挿入します", L"削除(&D)", L"表示中のコードを削除します", true, true});
    Caret(p, L"Mod_A", 3);
    // With the caret on an ordinary line and no row selected, the refresh must still stay in "I"
    // for the entry on view.
    f.FLv_Title->SelectedItem(nullptr);
    f.Get_Inform({});
    check(f, {"I", L"インポート(&I)", L"表示中のコードをキャレット位置に挿入します", L"削除(&D)", L"表示中のコードを削除します", true, true});
    // Ctrl+C in mode "I" asks to delete, as the delete button does; No keeps everything.
    f.FLv_Title->SelectedItem(&f.FLv_Title->ListItems().Item(1));
    Answer(win32::IDNO);
    win32::sim::Set_Foreground(f.hWnd());
    win32::sim::Press_Chord(L"Ctrl+C");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], L"選択されたエクスポートコードを管理情報から削除しますか。    \r\n");
    // The header and its six lines are all still there after the No.
    EXPECT_EQ(Mod_Main::ExpCol.Count(), 7);
    forms::Unload(f);
    Frm_Export& g = Open<Frm_Export>();
    // A new window has no entry on view yet. The store is not empty but the caret is on an
    // ordinary line, so the list can be used and both buttons wait for a choice: mode "S" instead
    // of "N".
    check(g, {"S", e, e_tip, c, c_tip, false, true});
    EXPECT_EQ(g.FRt_Code->Text().rfind(L"●リストをクリックすると", 0), 0u) << "the long guide";
}

TEST_F(Export, The_Code_View_Reads_Back_As_The_Heading_In_Its_Colours_Then_The_Coloured_Code) {
    Select(L"Mod_A", 7, 1, 9, 9);
    Frm_Export& f = Open<Frm_Export>();
    // The snapshot writes coloured text as a brace group with its colour and style in front of the
    // bar, and plain text as it is, so colour and wording can be checked in one string.
    const std::wstring snap = forms::Snapshot(*f.FRt_Code);
    EXPECT_NE(snap.find(L"{#FF0000|★}{#000080|次のコードが選択されています。}"), std::wstring::npos) << vb::To_Utf8(snap);
    // Five blanks stand before Do: the four of the code's own indent and one that the view puts
    // before each line. The next line has eight of its own and shows nine.
    EXPECT_NE(snap.find(L"|     {#0000FF i|Do} {#0000FF i|While} Left$(s, 1) = \"x\""), std::wstring::npos)
        << "the keywords coloured, the common indent of four kept: " << vb::To_Utf8(snap);
    EXPECT_NE(snap.find(L"|         s = Mid$(s, 2)"), std::wstring::npos) << vb::To_Utf8(snap);
}

}  // namespace

namespace {

// A store edited by hand: items before any header, a repeated number, a short header, a numeric
// number. The window lists what it can and the store keeps every item for the next save.
TEST_F(Export, A_Damaged_Store_Lists_Its_Readable_Entries_And_Keeps_Every_Item) {
    const V items = {L"stray", L"%%EH C0002|2024/05/17|09:41:07|Mod_B|Helper|Book1", L"a",
                     L"%%EH C0002|2024/05/18|09:41:07|Mod_B|Helper|Book1", L"b", L"%%EH C0001", L"c",
                     L"%%EH 12345|2024/05/18|09:41:07|Mod_B|Helper|Book1", L"%%EH", L"d"};
    for (const std::wstring& i : items) Mod_Main::ExpCol.Add(i);
    // An ordinary line and no selection, so that the window opens on the list and shows no entry.
    Caret(p, L"Mod_A", 3);
    Frm_Export& f = Open<Frm_Export>();
    V keys = Keys(*f.FLv_Title);
    EXPECT_EQ(keys, (V{L"C0002", L"C0001"})) << "the repeated number, the numeric one (no key) and the empty one get no row";
    // The row is fetched by its key, the entry's number, and not by its place. The header %%EH
    // C0001 has no further field, so its module column is empty.
    EXPECT_EQ(f.FLv_Title->ListItems().Item(L"C0001").SubItems(3), L"") << "a short header lists with empty fields";
    EXPECT_EQ(f.Mode(), L"S");
    // Opening the window must not tidy the store: an item without a row, such as the code line
    // under the repeated C0002, would otherwise be lost at the next save.
    EXPECT_EQ(Items(Mod_Main::ExpCol), items);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
