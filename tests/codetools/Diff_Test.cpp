// The code comparison window: the remembered folder, a proposal and a save through its keys, the module
// list after edits, and the differences of one module and of all of them in both orders and layouts.
#include "codetools/Frm_Diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"
#include "platform/draw/Draw.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/codetools/Cdt_Env.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace {

using V = std::vector<std::wstring>;

// Common steps for the window's tests: a window on a fresh snapshot, its text and module list as
// plain vectors, and a fixed edit with known line numbers.
class Diff : public ct::Cdt_Env {
protected:
    // Sets the reply to a coming message box, so it has to be called before the step that opens
    // the box. Several replies are used up in the order given.
    static void Answer(int button) { win32::sim::Answer_Message_Box(button); }
    // A window on a fresh snapshot of the workbook in C:\Snap\Book-1.
    Frm_Diff& Saved() {
        // Returns the open window right after a save, when code and files are equal. Edits made
        // before this call are part of the snapshot; edits after it are the differences.
        vb::Fso::CreateFolder(L"C:\\Snap");
        vb::Fso::CreateFolder(L"C:\\Snap\\Book-1");
        // Set before the window opens, because the path it shows comes from this value.
        Mod_Main::MMn_DifFdr = L"C:\\Snap\\Book-1";
        Frm_Diff& f = Open<Frm_Diff>();
        f.Get_Inform({});
        // A save into this folder, which already exists, takes two replies: a yes first, then the
        // OK of the closing message. A save into a newly proposed folder needs just the OK.
        Answer(win32::IDYES);
        Answer(win32::IDOK);
        f.FBt_Diff_Click(0);
        return f;
    }
    // The rows of the view without closing blank rows and without blanks at the row ends. The view
    // pads old text to the length of the new one, so a test of that padding must read the text
    // itself.
    static V Lines(const Frm_Diff& f) {
        V out = vb::Split(f.FRt_Code->Text(), L"\r\n");
        while (!out.empty() && vb::Trim(out.back()).empty()) out.pop_back();
        for (auto& l : out) l = vb::RTrim(l);
        return out;
    }
    static V Combo(const Frm_Diff& f) {
        V out;
        for (long i = 0; i < f.FCx_MdlNm->ListCount(); ++i) out.push_back(f.FCx_MdlNm->List(i));
        return out;
    }
    void Edit() {
        p.Code(L"Mod_A")->ReplaceLine(10, L"    Do While Right$(s, 2) = \"xy\"");
        p.Code(L"Mod_A")->DeleteLines(11, 1);
        p.Code(L"Mod_B")->InsertLines(4, L"    Debug.Print 2");
    }
};

TEST_F(Diff, The_Five_Buttons_Say_What_They_Do) {
    Frm_Diff& f = Open<Frm_Diff>();
    f.Get_Inform({});
    // The three FBt_Diff buttons share one name and differ by index: 0 saves, 1 runs the external
    // command and 2 refreshes. The other tests call FBt_Diff_Click with the same numbers.
    const std::pair<forms::Control*, const wchar_t*> tips[] = {
        {f.FBt_SelCf, L"差分の比較または最新コードを保存するフォルダを選択します"},
        {f.FBt_AddBF, L"プロジェクト名と日時から新規保存用フォルダ名を設定します"},
        {&f.Ctl<forms::CommandButton>(L"FBt_Diff", 0), L"最新のコードを保存フォルダに出力します"},
        {&f.Ctl<forms::CommandButton>(L"FBt_Diff", 1), L"外部ツール連携用シェルコマンドを実行します"},
        {&f.Ctl<forms::CommandButton>(L"FBt_Diff", 2), L"差分を再取得します"},
    };
    for (const auto& [button, tip] : tips) EXPECT_EQ(button->ToolTipText(), tip) << vb::To_Utf8(button->Name());
}

TEST_F(Diff, Folder_Is_Remembered_Proposed_And_Saved_With_Its_Keys) {
    vb::Fso::CreateFolder(L"C:\\Snap");
    Mod_Main::MMn_DifFdr = L"C:\\Gone";
    Frm_Diff& g = Open<Frm_Diff>();
    EXPECT_EQ(g.FLb_ValFl->Caption(), L"") << "a folder that is gone is not shown";
    g.Get_Inform({});
    EXPECT_EQ(g.FLb_ValMs->Caption(), L" フォルダを選択してください。");
    forms::Unload(g);
    // Unloading writes the shown folder back. As nothing was shown, the path of the missing folder
    // is forgotten.
    EXPECT_EQ(Mod_Main::MMn_DifFdr, L"");

    Mod_Main::MMn_DifFdr = L"C:\\Snap";
    Frm_Diff& f = Open<Frm_Diff>();
    f.Get_Inform({});
    EXPECT_EQ(f.FLb_ValFl->Caption(), L"C:\\Snap");
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダには比較対象のファイルはありません）");
    win32::sim::Press_Chord(L"Ctrl+N");
    const std::wstring prop = f.FLb_ValFl->Caption();
    // Each "#" stands for one digit, so the proposal is the current folder, the project name, six
    // digits, a hyphen and four digits. It is only shown at this point; the message checked next
    // says that the save creates the folder.
    EXPECT_TRUE(vb::Like(prop, L"C:\\Snap\\" + Mod_Ref::MRf_PrjNam + L"-######-####")) << vb::To_Utf8(prop);
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダはコード保存時に作成されます）");
    win32::sim::Press_Chord(L"Ctrl+Shift+N");
    EXPECT_EQ(f.FLb_ValFl->Caption(), prop) << "only Ctrl or Alt alone";
    Answer(win32::IDOK);
    win32::sim::Press_Chord(L"Alt+D");
    // The whole list is compared, so the save into the new folder must show this one box and ask
    // nothing before it.
    EXPECT_EQ(Boxes(), V{L"照合用コードを保存しました。    "});
    EXPECT_EQ(vb::Read_All_Bytes(prop + L"\\Mod_B.bas"), vb::To_Cp932(vb::Replace(ct::Mod_B_Code, L"\n", L"\r\n") + L"\r\n"));
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダには差分のあるファイルはありません）");
    // With no differing module there is nothing to choose, so the module list is disabled.
    EXPECT_FALSE(f.FCx_MdlNm->Enabled());
    forms::Unload(f);
    EXPECT_EQ(Mod_Main::MMn_DifFdr, prop) << "the saved folder is remembered";

    Frm_Diff& h = Open<Frm_Diff>();
    struct Ms_Case {
        const wchar_t *field, *shown;
    };
    // Two messages that are easily mixed up: a folder that cannot be reached, and one that exists
    // but holds no file to compare.
    const Ms_Case cases[] = {
        {L"C:\\Gone", L"（このフォルダを参照できません）"},
        {L"C:\\Snap", L"（このフォルダには比較対象のファイルはありません）"},
    };
    for (const Ms_Case& c : cases) {
        // The refresh works on the path in the label, so setting the caption is enough to point
        // the window at another folder.
        h.FLb_ValFl->Caption(c.field);
        h.FBt_Diff_Click(2);
        EXPECT_EQ(h.FLb_ValMs->Caption(), c.shown) << vb::To_Utf8(c.field);
    }
    std::wstring opened;
    // Stands in for the user of the modal dialog: it notes the first form's name, unloads the form
    // and reports it as handled. Any later form is declined, so the first name is not overwritten.
    forms::Set_Modal_Answer([&](forms::Form& f) {
        if (!opened.empty()) return false;
        opened = f.Name();
        forms::Unload(f);
        return true;
    });
    // A save ends with a message box, so an unchanged count shows that the key did not save.
    const size_t boxes = Boxes().size();
    win32::sim::Press_Chord(L"Ctrl+S");
    // The handler refers to the local variable opened, so it must not outlive this test.
    forms::Set_Modal_Answer(nullptr);
    EXPECT_EQ(opened, L"Frm_ExpSrc") << "Ctrl+S runs the external command";
    EXPECT_EQ(Boxes().size(), boxes) << "it saves nothing";
    h.FLb_ValFl->Caption(L"C:\\");
    Answer(win32::IDOK);
    h.FBt_Diff_Click(0);
    EXPECT_EQ(Boxes().back(), L"照合用コードフォルダを指定してください。    ") << "a drive root is refused";
}

TEST_F(Diff, A_Snapshot_Then_An_Edit_Enables_The_Refresh) {
    Frm_Diff& f = Saved();
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダには差分のあるファイルはありません）");
    // The save builds the list itself, so there is nothing to refresh until the code changes.
    EXPECT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled());
    // One second on, so that the stamp of the edit is later than that of the snapshot. The next
    // test covers the same second.
    vb::Clock::Advance(1000);
    p.Code(L"Mod_B")->InsertLines(4, L"    Debug.Print 3");
    Mod_Sub::Set_Chg_Mdl(L"Mod_B");  // as the edit recorder stamps a typed change
    // The button's state is checked only after this call, which lets the window compare the change
    // stamp with its list.
    f.Get_Inform({});
    EXPECT_TRUE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled()) << "the list built by the snapshot is stale";
    f.FBt_Diff_Click(2);
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダの1個のファイルに差分があります）");
    EXPECT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled()) << "refreshed";
}

// The change stamps count whole seconds: an edit in the very second of the snapshot enables the
// refresh all the same, and a refresh in that second with no edit leaves it disabled.
TEST_F(Diff, An_Edit_In_The_Second_Of_The_Snapshot_Enables_The_Refresh) {
    Frm_Diff& f = Saved();
    const std::wstring taken = Mod_Ref::Now_Stm();
    // Called before the edit on purpose: a window that took an equal second for a change would
    // already enable the button here.
    f.Get_Inform({});
    EXPECT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled()) << "nothing changed since the snapshot";
    p.Code(L"Mod_B")->InsertLines(4, L"    Debug.Print 3");
    Mod_Sub::Set_Chg_Mdl(L"Mod_B");
    // Guards the premise. If the clock had moved on, the rest would pass as an ordinary later edit
    // and say nothing about the shared second.
    ASSERT_EQ(Mod_Ref::MRf_AnlStm, taken) << "stamped in the second of the snapshot";
    f.Get_Inform({});
    EXPECT_TRUE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled());
    f.FBt_Diff_Click(2);
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダの1個のファイルに差分があります）");
    EXPECT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled()) << "the list shows the edit";
}

TEST_F(Diff, The_Two_Option_Groups_Choose_Apart) {
    // Set before the window opens, as it takes its choices from here at load. The two groups start
    // with different indices, so one showing the other's setting would be noticed.
    Mod_SysInf::SysInfA.SrtSq = 1;
    Mod_SysInf::SysInfA.HCDsp = 0;
    Frm_Diff& f = Open<Frm_Diff>();
    auto opt = [&](const wchar_t* name, int i) { return f.Ctl<forms::OptionButton>(name, i).Value(); };
    EXPECT_TRUE(opt(L"FOp_HCDsp", 0));
    EXPECT_TRUE(opt(L"FOp_SrtSq", 1)) << "both groups show their setting at load";
    // Choosing one button clears its neighbour in the same group only. If all four formed one
    // group, the order chosen at load would be lost here.
    f.Ctl<forms::OptionButton>(L"FOp_HCDsp", 1).Value(true);
    EXPECT_TRUE(opt(L"FOp_HCDsp", 1));
    EXPECT_FALSE(opt(L"FOp_HCDsp", 0));
    EXPECT_TRUE(opt(L"FOp_SrtSq", 1)) << "the order stays chosen";
    f.Ctl<forms::OptionButton>(L"FOp_SrtSq", 0).Value(true);
    EXPECT_TRUE(opt(L"FOp_HCDsp", 1)) << "the layout stays chosen";
    // A choice is also written back to the settings, which the comparison view uses.
    EXPECT_EQ(Mod_SysInf::SysInfA.HCDsp, 1);
    EXPECT_EQ(Mod_SysInf::SysInfA.SrtSq, 0);
}

TEST_F(Diff, A_Snapshot_Keeps_Every_Character_And_Reads_Back_Equal) {
    // Inserted before the snapshot, so the saved file has to hold the accent, the dash and the sum
    // sign.
    p.Code(L"Mod_B")->InsertLines(4, L"    Debug.Print \"Bézier – ∑\"");
    Frm_Diff& f = Saved();
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダには差分のあるファイルはありません）") << "right after its snapshot";
    const std::string bytes = vb::Read_All_Bytes(L"C:\\Snap\\Book-1\\Mod_B.bas");
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 where CP932 cannot hold it";
    EXPECT_NE(bytes.find(vb::To_Utf8(L"Bézier")), std::string::npos);
    EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Snap\\Book-1\\Mod_A.bas").substr(0, 3) == "\xEF\xBB\xBF", false) << "CP932 where it can";
    // Only the accent goes, while the dash and the sum sign stay. A snapshot that had stored "é"
    // as a plain "e" would equal this code and hide the change.
    p.Code(L"Mod_B")->ReplaceLine(4, L"    Debug.Print \"Bezier – ∑\"");
    f.FBt_Diff_Click(2);
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダの1個のファイルに差分があります）");
    // Row 0 is the prompt and row 1 stands for all modules.
    f.FCx_MdlNm->ListIndex(1);
    EXPECT_NE(f.FRt_Code->Text().find(L"Bézier – ∑"), std::wstring::npos) << "the old line as it was";
}

TEST_F(Diff, A_Character_CP932_Writes_As_A_Look_Alike_Makes_The_Snapshot_UTF8) {
    // Some characters CP932 lacks are written as the bytes of another one that reads back different
    // ("—" as 81 5C, which reads as "―"); their own look-alikes, which CP932 holds, stay CP932.
    struct Case {
        const wchar_t* text;
        bool utf8;
    };
    // The first eight need UTF-8 and the last six fit CP932. Pairs such as "—" and "―" or "〜" and
    // "～" look alike but are different characters, and only the second of each pair has its own
    // CP932 bytes.
    const Case cases[] = {
        {L"—", true}, {L"〜", true}, {L"−", true}, {L"‖", true}, {L"¢", true}, {L"£", true}, {L"¬", true}, {L"é", true},
        {L"―", false}, {L"～", false}, {L"∥", false}, {L"￠", false}, {L"－", false}, {L"ｱｲｳ", false},
    };
    p.Code(L"Mod_B")->InsertLines(4, L"    ' 区切り");
    Frm_Diff& f = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(vb::To_Utf8(c.text));
        vb::Clock::Advance(1000);
        p.Code(L"Mod_B")->ReplaceLine(4, std::wstring(L"    ' 区切り ") + c.text + L" ここまで");
        Answer(win32::IDYES);
        Answer(win32::IDOK);
        f.FBt_Diff_Click(0);
        EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダには差分のあるファイルはありません）") << "right after its snapshot";
        const std::string bytes = vb::Read_All_Bytes(L"C:\\Snap\\Book-1\\Mod_B.bas");
        // The encoding is chosen anew at each save: after the UTF-8 cases the same file goes back
        // to CP932 and loses its byte-order mark.
        EXPECT_EQ(bytes.starts_with("\xEF\xBB\xBF"), c.utf8);
    }
}

TEST_F(Diff, Edited_Modules_Are_Listed_And_Their_Lines_Shown) {
    Frm_Diff& f = Saved();
    Edit();
    f.Get_Inform({});
    f.FBt_Diff_Click(2);
    EXPECT_EQ(f.FLb_ValMs->Caption(), L"（このフォルダの2個のファイルに差分があります）");
    // The rows in order: the prompt at 0, all modules at 1, then the changed modules from 2 on.
    // The tests choose by these positions.
    EXPECT_EQ(Combo(f), (V{L" このリストから表示するモジュールを選択してください", L" すべてのモジュール", L" Mod_A←カレントモジュール", L" Mod_B"}))
        << "the caret's module is marked";

    Mod_SysInf::SysInfA.SrtSq = 1;
    Mod_SysInf::SysInfA.HCDsp = 0;
    // Once a module is chosen the prompt row is removed, so four rows become three and every later
    // index is one lower.
    f.FCx_MdlNm->ListIndex(2);  // Mod_A; the prompt row goes
    EXPECT_EQ(Combo(f).size(), 3u);
    // "U" marks the new text with its present line number, and the old text follows under "||"
    // without a number. "D" marks a deleted line, which has no present number and so carries its
    // old one, 11, at the end.
    EXPECT_EQ(Lines(f), (V{L" \uFFFC Mod_A", L"    \uFFFC Trim2", L"          10|U     Do While Right$(s, 2) = \"xy\"",
                           L"            ||     Do While Right$(s, 1) = \"x\"", L"            |D         s = Left$(s, Len(s) - 1) (11)"}));
    // Read from the untrimmed text, because Lines() would remove the blank in question. The old
    // line ends in "x" where the new one has "xy", so one blank makes them equally long.
    EXPECT_NE(f.FRt_Code->Text().find(L"||     Do While Right$(s, 1) = \"x\" \r\n"), std::wstring::npos)
        << "the underlined old text as long as the new one";
    const std::wstring snap = forms::Snapshot(*f.FRt_Code);
    EXPECT_NE(snap.find(L"{#408080 i| (11)}"), std::wstring::npos) << "a deleted line's number in italics: " << vb::To_Utf8(snap);
}

// The chosen module shows whole in its box, as tall as its field lets it be: the "_" of a name
// sits at the foot of the text, which the field cut off when the box stood taller than the field.
TEST_F(Diff, The_Chosen_Module_Shows_Whole_With_The_Foot_Of_Its_Name) {
    Frm_Diff& f = Saved();
    Edit();
    f.Get_Inform({});
    f.FBt_Diff_Click(2);
    f.FCx_MdlNm->ListIndex(2);
    // A precondition: the marked name with its underscore must be the text shown, or the drawing
    // check would look for the wrong string.
    ASSERT_EQ(f.FCx_MdlNm->Text(), L" Mod_A←カレントモジュール");
    auto& field = *f.FCx_MdlNm->Container();
    EXPECT_LE(f.FCx_MdlNm->Top() + f.FCx_MdlNm->Height(), field.ScaleHeight()) << "the box inside its field";
    const draw::Shot shot = draw::Draw_Window(f.hWnd());
    size_t seen = 0;
    for (const draw::Text_Box& t : shot.Texts) {
        // Other texts of the window are passed over. The count of exactly one at the end keeps the
        // loop from succeeding without having found the box.
        if (t.Text != f.FCx_MdlNm->Text()) continue;
        ++seen;
        // Compares the ink of the drawn text with the room it has, so it catches a cut that the
        // box's own size would not show.
        EXPECT_FALSE(t.Cut()) << "drawn " << t.Ink.top << ".." << t.Ink.bottom << " in " << t.Room.top << ".." << t.Room.bottom;
    }
    EXPECT_EQ(seen, 1u);
}

TEST_F(Diff, All_Modules_In_Both_Orders_And_Layouts) {
    Frm_Diff& f = Saved();
    Edit();
    f.FBt_Diff_Click(2);
    // Here the settings are changed through the option buttons and not in the settings record, so
    // the path from button to view is covered too.
    f.Ctl<forms::OptionButton>(L"FOp_SrtSq", 1).Value(true);
    f.Ctl<forms::OptionButton>(L"FOp_HCDsp", 1).Value(true);
    f.FCx_MdlNm->ListIndex(1);
    const V by_name = Lines(f);
    ASSERT_GE(by_name.size(), 6u);
    EXPECT_EQ(by_name[0], L" \uFFFC Mod_A");
    EXPECT_EQ(by_name[2], L"          10|U     Do While Right$(s, 2) = \"xy\" | Do While Right$(s, 1) = \"x\"")
        << "side by side, the old text without the block's indentation";
    EXPECT_EQ(by_name[4].substr(0, 5), L"-----") << "a separator before the second module";
    EXPECT_EQ(by_name[5], L" \uFFFC Mod_B");
    EXPECT_EQ(by_name[6], L"    \uFFFC Helper");
    EXPECT_EQ(by_name[7], L"           4|A     Debug.Print 2");
    // Switching the order redraws the view at once; no module has to be chosen again.
    f.Ctl<forms::OptionButton>(L"FOp_SrtSq", 0).Value(true);
    const V by_time = Lines(f);
    EXPECT_EQ(by_time[0], L"    \uFFFC Helper (Mod_B)") << "no module headings; the procedure names its module";
    EXPECT_NE(std::find(by_time.begin(), by_time.end(), L"    \uFFFC Trim2 (Mod_A)"), by_time.end());
}

TEST_F(Diff, A_Changed_Line_Clicked_Moves_The_Caret_And_A_Further_Edit_Shows_The_Notice) {
    Frm_Diff& f = Saved();
    Edit();
    f.FBt_Diff_Click(2);
    Mod_SysInf::SysInfA.SrtSq = 1;
    Mod_SysInf::SysInfA.HCDsp = 0;
    f.FCx_MdlNm->ListIndex(2);  // Mod_A: heading, procedure, "U", "|", "D"
    // The caret starts in the other module, so that finding it in Mod_A afterwards can only come
    // from the click.
    Caret(p, L"Mod_B", 1, 1);
    const std::wstring text = f.FRt_Code->Text();
    // Gives the offset of row n, counted from 0, by skipping n line breaks of two characters each.
    // n must not exceed the breaks in the text: a search that finds nothing would wrap round to
    // offset 1.
    auto line_start = [&](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = text.find(L"\r\n", at) + 2;
        return static_cast<long>(at);
    };
    long sl = 0, sc = 0, el = 0, ec = 0;
    // Three characters into the row, so the later check on the selection proves that the click
    // handler moved it back to the row's start.
    f.FRt_Code->SelStart(line_start(2) + 3);
    f.FRt_Code->Raise_Event(L"Click");
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(pane->CodeModule()->Name(), L"Mod_A");
    EXPECT_EQ(sl, 10) << "the changed line of the current code";
    EXPECT_EQ(f.FRt_Code->SelStart(), line_start(2));
    EXPECT_EQ(f.FRt_Code->SelLength(), 1) << "the marker column of the clicked line";
    Caret(p, L"Mod_B", 1, 1);
    // Row 4 is the deleted line. It has no place in the present code, so the caret must stay in
    // Mod_B, where it was just put.
    f.FRt_Code->SelStart(line_start(4) + 3);
    f.FRt_Code->Raise_Event(L"Click");
    EXPECT_EQ(Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule()->Name(), L"Mod_B") << "a deleted line moves nothing";

    // Both are checked before the edit, so that their change afterwards is the work of the new
    // stamp.
    EXPECT_FALSE(f.FPc_ChgMM->Visible());
    EXPECT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled());
    vb::Clock::Advance(1000);
    p.Code(L"Mod_B")->InsertLines(4, L"    Debug.Print 3");
    Mod_Sub::Set_Chg_Mdl(L"Mod_B");  // as the edit recorder stamps a typed change
    f.Get_Inform({});
    EXPECT_TRUE(f.FPc_ChgMM->Visible()) << "the code changed after the comparison";
    EXPECT_TRUE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled());
    const auto& base = f.Controls(Mod_FormS::Frm::FPc_Base);
    // The notice ends exactly where the base ends and spans its full width, so it covers the foot
    // of the code view and leaves no gap.
    EXPECT_EQ(f.FPc_ChgMM->Top() + f.FPc_ChgMM->Height(), base.ScaleHeight()) << "along the bottom of the base";
    EXPECT_EQ(f.FPc_ChgMM->Width(), base.ScaleWidth());
    EXPECT_EQ(f.FPc_ChgMM->Z_Pos(), 0) << "in front of the code view";
}

TEST_F(Diff, Headings_Show_Icons_And_Descriptions_And_A_Block_Stands_Apart) {
    auto& a = Mod_SysInf::SysInfA;
    // Inserted before the snapshot, so the remark above Helper exists on both sides. It serves as
    // the procedure's description and is not itself a difference.
    p.Code(L"Mod_B")->InsertLines(3, L"'補助の処理");
    Frm_Diff& f = Saved();
    EXPECT_EQ(f.FLb_ValMs->ForeColor(), static_cast<forms::Color>(a.SrcClr)) << "the notice colour";
    EXPECT_GE(f.FLb_ValMs->Left(), f.FLb_ValFl->Left() + f.FLb_ValFl->Width()) << "right after the folder path";
    EXPECT_NE(forms::Screen::MousePointer(), 11) << "the wait cursor is gone after the save";
    // The only difference: two new lines in a row, 6 and 7. They form one block, which the row
    // heights below depend on.
    p.Code(L"Mod_B")->InsertLines(6, L"    Debug.Print 2\r\n    Debug.Print 3");
    // Fixed heights that make the numbers in the rich text predictable: 375 for heading rows, 240
    // for code rows, and 240 × 1.3 = 312 for the first row of a block.
    Mod_Main::MMn_TxtLinHt = 240;
    Mod_Main::MMn_TxtRowHt = 375;
    a.SrtSq = 1;
    a.DspCm2 = 1;
    f.FBt_Diff_Click(2);
    f.FCx_MdlNm->ListIndex(1);
    EXPECT_EQ(Lines(f), (V{L" \uFFFC Mod_B", L"    \uFFFC Helper 補助の処理", L"           6|A     Debug.Print 2",
                           L"           7|A     Debug.Print 3"}));
    const forms::Bitmap* mdl = f.FRt_Code->Picture_At(static_cast<long>(f.FRt_Code->Text().find(L"\uFFFC")));
    const forms::Bitmap* mem = f.FRt_Code->Picture_At(static_cast<long>(f.FRt_Code->Text().rfind(L"\uFFFC")));
    ASSERT_TRUE(mdl && mem);
    EXPECT_FALSE(*mdl == *mem) << "a module's icon and a procedure's";
    const std::wstring snap = forms::Snapshot(*f.FRt_Code);
    EXPECT_NE(snap.find(L"|  [pic] {#804040 i|Mod_B}\n  |     [pic] {#0080C0 i|Helper} {#008000|補助の処理}\n"), std::wstring::npos)
        << "icons, names and the description in their colours, the blanks in the text colour: " << vb::To_Utf8(snap);
    const std::wstring rtf = f.Rtf();
    // In RTF a negative \sl value sets an exact line height, so the rows keep these heights
    // whatever the font needs.
    EXPECT_NE(rtf.find(L"\\sl-375\\slmult0"), std::wstring::npos) << "heading rows";
    EXPECT_NE(rtf.find(L"\\sl-312\\slmult0"), std::wstring::npos) << "the first row of a block, 1.3 times";
    EXPECT_NE(rtf.find(L"\\sl-240\\slmult0"), std::wstring::npos) << "the rows after it";
    a.DspCm2 = 0;
    // The new setting shows when the view is next built; switching the layout brings that about.
    f.Ctl<forms::OptionButton>(L"FOp_HCDsp", 1).Value(true);
    EXPECT_EQ(Lines(f)[1], L"    \uFFFC Helper") << "descriptions only when they are to be shown";
}

TEST_F(Diff, The_View_Is_Copied_As_Text_Or_Rich_Text_And_Handed_To_The_Word_Processor) {
    Frm_Diff& f = Saved();
    Edit();
    f.FBt_Diff_Click(2);
    f.FCx_MdlNm->ListIndex(1);
    auto& a = Mod_SysInf::SysInfA;
    a.CCpSc = 0;
    a.CClMs = 1;
    Answer(win32::IDOK);
    // The menu item is chosen in advance, because the menu opens and is answered inside
    // Dsp_PUp_Mnu.
    forms::Choose_Popup_Item(L"FMn_Clip", 0);
    f.Dsp_PUp_Mnu();
    // The placeholder character of an icon means nothing in plain text, so it is taken out of the
    // copy while the view keeps it.
    EXPECT_EQ(win32::sim::Clipboard_Text(), vb::Replace(f.FRt_Code->Text(), L"\uFFFC", L"")) << "the icons stay out of the text";
    EXPECT_NE(f.FRt_Code->Text().find(L"\uFFFC"), std::wstring::npos) << "the view shows them";
    EXPECT_EQ(Boxes().back(), L"コピーしました。    ");
    a.CCpSc = 1;
    const size_t boxes = Boxes().size();
    Answer(win32::IDOK);
    forms::Choose_Popup_Item(L"FMn_Clip", 1);
    f.Dsp_PUp_Mnu();
    EXPECT_EQ(win32::sim::Clipboard_Rtf(), f.Rtf()) << "the rich text of the display";
    // Exactly one more box, whatever its outcome. ASSERT is used because the next line reads the
    // newest box and would otherwise look at the one from the first copy.
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_NE(Boxes().back().find(L"Word"), std::wstring::npos) << "the paste into the word processor is attempted";
}

TEST_F(Diff, Declarations_Of_Two_Modules_Get_A_Heading_Each_In_The_Order_By_Change) {
    Frm_Diff& f = Saved();
    // Both edits fall into the declarations, a part with the same name in either module. One is a
    // change and the other an added line, so each heading can be matched to its own row.
    p.Code(L"Mod_A")->ReplaceLine(2, L"Private mCount As Integer");
    p.Code(L"Mod_B")->InsertLines(2, L"Private mFlag As Boolean");
    f.FBt_Diff_Click(2);
    // In this order there are no module headings. Rows grouped by procedure name alone would put
    // Mod_B's line under Mod_A's heading.
    Mod_SysInf::SysInfA.SrtSq = 0;
    f.FCx_MdlNm->ListIndex(1);
    EXPECT_EQ(Lines(f), (V{L"    \uFFFC 【宣言部】 (Mod_A)", L"           2|U Private mCount As Integer", L"            || Private mCount As Long",
                           L"    \uFFFC 【宣言部】 (Mod_B)", L"           2|A Private mFlag As Boolean"}))
        << "same-named procedures with the same stamp keep their modules apart";
}

TEST_F(Diff, More_Than_9999_Rows_Ask_First) {
    std::wstring big;
    for (int i = 0; i < 5000; ++i) big += L"x = 1\n";
    // The 5000 lines are in place before the snapshot. Replacing each one later gives 5000 changed
    // lines.
    p.Set_Code(L"Mod_B", big);
    Frm_Diff& f = Saved();
    std::wstring changed;
    for (int i = 0; i < 5000; ++i) changed += L"x = 2\n";
    // Emptying Mod_A keeps it in the list as a changed module at row 2, which puts Mod_B at row 3.
    p.Set_Code(L"Mod_A", L"");
    p.Set_Code(L"Mod_B", changed);
    Caret(p, L"Mod_B", 2, 1);
    f.FBt_Diff_Click(2);
    Mod_SysInf::SysInfA.SrtSq = 1;
    Mod_SysInf::SysInfA.HCDsp = 0;
    Answer(win32::IDNO);
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    // A selection over two lines, so that its collapse after the refusal can be seen.
    pane->SetSelection(2, 1, 3, 4);
    // Two headings and 2 × 5000 code rows make 10002, more than the 9999 that are shown without
    // asking.
    f.FCx_MdlNm->ListIndex(3);  // Mod_B: module, procedure and two rows per changed line
    EXPECT_EQ(Boxes().back(), L"差分コードの表示可能行数は最大９９９９行です。    \r\n処理を続行しますか。");
    EXPECT_EQ(f.FRt_Code->Text(), L"●コード差分表示を中止しました。");
    EXPECT_NE(forms::Snapshot(*f.FRt_Code).find(L"|●}"), std::wstring::npos)
        << "a guide text, its mark coloured: " << vb::To_Utf8(forms::Snapshot(*f.FRt_Code));
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_TRUE(sl == el && sc == ec) << "declining collapses the code pane's selection";
    // A refusal also leaves no rows behind, so nothing remains that a click could follow to a line
    // of code.
    EXPECT_TRUE(f.Records().empty());
    Answer(win32::IDYES);
    // The reply is yes this time: the view is built, but it is cut off at the limit.
    f.FBt_Diff_Click(2);  // the refresh chooses Mod_B again and shows it
    EXPECT_EQ(Lines(f).size(), 9999u) << "rows 0 to 9999, the first a separator without a line";
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Status").Caption(), L"差分コードを編集しています") << "a long view tells its progress";
    EXPECT_FALSE(f.Controls(L"FPc_Status").Visible()) << "and hides it when done";
}

TEST_F(Diff, Component_Refused_Ends_In_The_Failure_Report) {
    Frm_Diff& f = Saved();
    Edit();
    f.FBt_Diff_Click(2);
    // The failure is set only after the list has been refreshed, so it strikes when the chosen
    // view is built. 429 is Visual Basic's error for a component that cannot be created.
    com::sim::Fail_Class(diff::k_DiffEngine_ProgId, 429);
    Answer(win32::IDOK);
    f.FCx_MdlNm->ListIndex(1);
    EXPECT_FALSE(f.Loaded()) << "the failure report closes the tool windows";
}

}  // namespace

