// The snippet assistant's window as a person uses it: opened by Ctrl+K and Ctrl+Shift+K, its first
// activation (options, the working copy of the index, the use history), the folder tree, the search,
// the prompts and the preview, the placement beside the caret, and the insertion into the code.
#include "assist/Frm_Snippet.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/Tree_View.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "tests/assist/Ast_Fixture.h"

namespace {

using win32::sim::Press_Chord;
using win32::sim::Wait;

// Drives the snippet window with simulated keys and checks what it shows, inserts and leaves on
// disk. The fixture opens a module, places the caret and writes a master index and an options
// file; a key then opens the form, whose first activation copies the master to the working copy
// that fills the tree. Inserting a snippet changes the module and puts the snippet first in the
// history file. The last tests call the placement calculation and the history reader directly,
// without a window. An answer to a message box is queued before the step that raises the box.
const wchar_t* const kIdx[] = {
    L"Snippets|~f~f|k1|~f~f|全選択|~f~f|範囲を選ぶ|~f~f|Set r = Range(\"<@?範囲:A1>\")|~f~f|<@?範囲:A1>",
    L"Snippets\\Excel|~f~f|k2|~f~f|ループ|~f~f|繰り返し|~f~f|For i = 1 To <@?回数:10>|~n~n|Next i|~f~f|<@?回数:10>",
    L"Snippets\\Excel\\Range|~f~f|k3|~f~f|Copy range|~f~f||~f~f|x = 1|~n~n|<@SET CLIPBOARD>|~n~n|clip text|~f~f|",
    L"Snippets\\Db|~f~f|k4|~f~f|Paste|~f~f|SQL|~f~f|' <@CLIPBOARD TEXT>|~f~f|",
    L"Snippets|~f~f|k5|~f~f|If block|~f~f|囲む|~f~f|If <@?条件> Then|~n~n|<@INSERT OUTSIDE>|~n~n|End If|~f~f|<@?条件>",
};

const wchar_t kWin_Code[] = L"Option Explicit\n\nSub Main()\n    Dim r As Range\n    Debug.Print 1\nEnd Sub\n";

class Snp_Win : public qs::Ast_Fixture {
protected:
    void SetUp() override {
        qs::Ast_Fixture::SetUp();
        Open(kWin_Code);
        pane = Caret(*bk, L"Module1", 5, 5);
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
        vb::Fso::CreateFolder(L"C:\\Snippets");
        std::wstring text;
        for (const wchar_t* l : kIdx) text += std::wstring(l) + L"\r\n";
        vb::Write_Ansi(Master, text);
        // A fixed stamp makes the comparison between master and working copy repeatable. The
        // fraction .5 is noon, which is why the stamp read back in the first test ends in 120000.
        vb::Fso::Set_DateLastModified(Master, 46000.5);
        // The options are separated by tabs, and the third field names the folder of the master
        // index. A later test shows that an empty second field is enough to stop the opening.
        vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", L"山田\t売上システム\tC:\\Snippets\t0\r\n");
        Mod_Hook::Ctl_MHk_Prc();
        Wait(500);
    }
    // Reaches the form even after its window has closed, so a test can read what outlives the
    // unloading, such as the preview flag.
    Frm_Snippet& Win() { return forms::Instance<Frm_Snippet>(); }
    // Opens the window by its key; the window when it stayed open.
    Frm_Snippet* Key(const wchar_t* chord = L"Ctrl+K") {
        Press_Chord(chord);
        // The cast gives null when the slot is empty or holds another form, which is how the tests
        // see an activation that stopped.
        return dynamic_cast<Frm_Snippet*>(Mod_Main::MMn_PopFrm);
    }
    std::vector<std::wstring> Nodes() {
        std::vector<std::wstring> out;
        for (long i = 1; i <= Win().FTv_List->Nodes().Count(); ++i) out.push_back(Win().FTv_List->Nodes().Item(i).Text);
        return out;
    }
    std::wstring Module() const { return bk->Code(L"Module1")->Lines(1, bk->Code(L"Module1")->CountOfLines()); }
    // A missing file gives a marker text instead of an empty string, so a test can tell a history
    // written without entries from one that was not written.
    static std::wstring Hist() {
        return vb::Fso::FileExists(Hist_Path) ? vb::From_Cp932(vb::Read_All_Bytes(Hist_Path)) : L"<none>";
    }
    static constexpr const wchar_t* Master = L"C:\\Snippets\\SnippetInfo.txt";
    // The tree is filled from this copy, not from the master. Tests rewrite or delete it, or
    // create a folder at its path so that copying fails.
    static constexpr const wchar_t* Work = L"C:\\Data\\SnippetInfo.txt";
    static constexpr const wchar_t* Hist_Path = L"C:\\Data\\SnippetHist.txt";
    std::shared_ptr<vbe::CodePane> pane;
};

TEST_F(Snp_Win, Ctrl_K_Shows_The_Root_Folder_Its_Subfolders_At_Their_First_Snippet_And_Copies_The_Index) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr) << "the window holds the floating slot";
    EXPECT_EQ(Mod_Main::MMn_SnpMod, L"S");
    // Excel stands second because k2, the first snippet below it, is the second line of the index.
    // k3 lies deeper in the same folder and adds no node of its own here; Db follows at k4.
    EXPECT_EQ(Nodes(), (std::vector<std::wstring>{L"全選択", L"Excel", L"Db", L"If block"}));
    EXPECT_EQ(f->FTv_List->Nodes().Item(2).Key(), L"Snippets\\Excel");
    // A Windows colour value holds blue in its high byte and red in its low one, so 0xFF0000 is
    // blue.
    EXPECT_EQ(f->FTv_List->Nodes().Item(1).ForeColor, 0xFF0000u) << "a snippet is blue";
    EXPECT_EQ(f->FTv_List->Nodes().Item(2).ForeColor, 0u) << "a folder is black";
    EXPECT_TRUE(f->FPc_Title[0]->Visible());
    EXPECT_EQ(f->FLb_Title[0]->Caption(), L"Snippets");
    EXPECT_FALSE(f->FPc_Title[1]->Visible());
    EXPECT_TRUE(f->FPc_SnpTl->Visible());
    // The working copy keeps the master's time; the window is transparent around its panes.
    ASSERT_TRUE(vb::Fso::FileExists(Work));
    EXPECT_EQ(vb::Fso::DateLastModified(Work), vb::Fso::DateLastModified(Master));
    EXPECT_EQ(f->SNP_IdxTim, L"20251209 120000") << "the master's stamp, kept after the copy";
    EXPECT_TRUE(win32::GetWindowLongA(f->hWnd(), win32::GWL_EXSTYLE) & win32::WS_EX_LAYERED);
    win32::COLORREF key = 0;
    win32::BYTE alpha = 0;
    win32::DWORD flags = 0;
    ASSERT_TRUE(win32::GetLayeredWindowAttributes(f->hWnd(), &key, &alpha, &flags));
    // The key colour must equal the form's back colour, checked two lines further down; with a
    // different one the area around the panes would be drawn instead of left out.
    EXPECT_EQ(key, 0xFFFF00u);
    EXPECT_EQ(flags, win32::LWA_COLORKEY);
    EXPECT_EQ(f->BackColor(), 0xFFFF00u);
    EXPECT_EQ(win32::GetWindowLongA(f->hWnd(), win32::GWL_HWNDPARENT), Mod_Main::MMn_VBIWHd) << "owned by the editor";
    // The first snippet shows its prompt with its default.
    EXPECT_TRUE(f->FPc_KeyWd->Visible());
    EXPECT_EQ(f->FLb_KeyWd[0]->Caption(), L"範囲");
    // The default is the part of the prompt tag after the colon. The snippet has a single prompt,
    // so the second box stays disabled.
    EXPECT_EQ(f->FTx_KeyWd[0]->Text(), L"A1");
    EXPECT_TRUE(f->FTx_KeyWd[0]->Enabled());
    EXPECT_FALSE(f->FTx_KeyWd[1]->Enabled());
    Press_Chord(L"Escape");
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
    // Empty and not the marker: the file was created on closing although nothing had been
    // inserted.
    EXPECT_EQ(Hist(), L"") << "every unloading after the history was read writes it";
}

TEST_F(Snp_Win, Enter_Opens_A_Folder_Left_Goes_Back_With_It_Selected_And_The_Search_Lists_Matches) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    Press_Chord(L"Down");
    EXPECT_EQ(f->FTv_List->SelectedItem()->Text, L"Excel");
    EXPECT_EQ(f->SNP_CurFdr, L"Snippets") << "Down through a folder does not open it";
    Press_Chord(L"Enter");
    EXPECT_EQ(f->SNP_CurFdr, L"Snippets\\Excel");
    // The same rule one level down: k2 lies in the folder itself, and k3 makes its subfolder Range
    // appear.
    EXPECT_EQ(Nodes(), (std::vector<std::wstring>{L"ループ", L"Range"}));
    EXPECT_TRUE(f->FPc_Title[1]->Visible());
    EXPECT_FALSE(f->FPc_Title[1]->Enabled()) << "the current folder's title cannot be clicked";
    EXPECT_TRUE(f->FPc_Title[0]->Enabled());
    EXPECT_FLOAT_EQ(f->FPc_Title[1]->Left(), 300);
    // Going back selects the folder just left, not the first node, so the next key press continues
    // from where the person was.
    Press_Chord(L"Left");
    EXPECT_EQ(f->SNP_CurFdr, L"Snippets");
    EXPECT_EQ(f->FTv_List->SelectedItem()->Text, L"Excel") << "the folder opened from here";
    // The flat list and a search.
    Press_Chord(L"Ctrl+P");
    // The flat list shows snippets in index order, without folder nodes. The star marks the entry
    // whose code holds SET CLIPBOARD, the dot the one that holds CLIPBOARD TEXT.
    EXPECT_EQ(Nodes(), (std::vector<std::wstring>{L"全選択", L"ループ", L"Copy range ★", L"Paste ●", L"If block"}));
    f->FTx_SrcCh->SetFocus();
    f->FTx_SrcCh->Text(L"range");
    EXPECT_FALSE(f->FPc_List->Visible()) << "typing hides the list";
    // Changing the text merely hides the list; the search runs on Enter, and the list is filled
    // with its result.
    Press_Chord(L"Enter");
    // k1 matches through Range( in its code and k3 through its title, so letter case does not
    // matter here either.
    EXPECT_EQ(Nodes(), (std::vector<std::wstring>{L"全選択", L"Copy range ★"}));
    EXPECT_EQ(f->FTx_SrcCh->SelLength(), 5) << "the search text selected for overtyping";
    // Besides emptying the search text, the command returns from the flat list to the tree, so the
    // root's four nodes are back.
    Press_Chord(L"Ctrl+I");
    EXPECT_EQ(f->FTx_SrcCh->Text(), L"");
    EXPECT_EQ(f->SNP_VewSty, L"T");
    EXPECT_EQ(Nodes().size(), 4u);
    Press_Chord(L"Escape");
    // Key is called again because Escape unloaded the window; the selection must come from state
    // kept beyond that, not from the tree that was closed.
    f = Key();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FTv_List->SelectedItem()->Text, L"Excel") << "the remembered folder outlives the window";
}

TEST_F(Snp_Win, Ctrl_L_Shows_The_Coloured_Preview_And_Prompts_Then_Ctrl_Enter_Inserts_Around_The_Selection) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    Press_Chord(L"Ctrl+L");
    EXPECT_TRUE(f->SNP_CodFlg);
    EXPECT_TRUE(f->FPc_CodeF->Visible());
    // The preview starts with the description behind a mark and then shows the code with its
    // prompt tag unreplaced; the values go in at the insertion.
    EXPECT_EQ(f->FRt_Code->Text(), L"※範囲を選ぶ\r\nSet r = Range(\"<@?範囲:A1>\")\r\n");
    EXPECT_FLOAT_EQ(f->FPc_CodeF->Top(), f->FPc_KeyWd->Top() + f->FPc_KeyWd->Height() + 30) << "below the prompts";
    // Shift+Alt+Right at the largest width only stores the limit back.
    Mod_SysInf::SysInfA.SnpCW = 16200;
    f->FRt_Code->SetFocus();
    Press_Chord(L"Shift+Alt+Right");
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.SnpCW, 16200);
    EXPECT_FLOAT_EQ(f->FPc_CodeF->Width(), 16200);
    f->FTv_List->SetFocus();
    // The If block around lines 4 and 5, its prompt filled.
    pane->SetSelection(4, 1, 6, 1);
    // Emptied first, so that the entry for Module1 checked after the insertion can have come from
    // that insertion alone.
    Mod_Ref::MRf_ChgMdl = {};
    f->FTv_List->Click_Node(f->FTv_List->Nodes().Item(4));
    EXPECT_EQ(f->FLb_KeyWd[0]->Caption(), L"条件");
    EXPECT_EQ(f->FTx_KeyWd[0]->Text(), L"") << "a prompt without a default";
    // A prompt without text or default stops the insertion; the focus goes to its box so that the
    // person can type at once.
    Press_Chord(L"Enter");
    EXPECT_TRUE(f->Loaded()) << "an empty prompt keeps the window";
    EXPECT_EQ(f->ActiveControl(), f->FTx_KeyWd[0]);
    f->FTx_KeyWd[0]->Text(L"x > 0");
    Press_Chord(L"Ctrl+Enter");
    EXPECT_FALSE(f->Loaded());
    // The If and End If lines start at column 1 while the wrapped lines keep their own indent,
    // since the indent option does not apply here.
    EXPECT_EQ(Module(),
              L"Option Explicit\r\n\r\nSub Main()\r\nIf x > 0 Then\r\n    Dim r As Range\r\n    Debug.Print 1\r\nEnd If\r\nEnd Sub");
    EXPECT_EQ(vb::Split(Hist(), L"\r\n").at(0), kIdx[4]) << "the snippet first in the history";
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1")) << "queued for the analysis, as other edits are";
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    EXPECT_EQ(Mod_Main::MMn_PopFrm, nullptr);
    EXPECT_TRUE(Win().SNP_CodFlg) << "the preview stays on for the next opening";
}

TEST_F(Snp_Win, The_History_Lists_Hot_Keys_And_The_Numeric_Pad_Inserts_An_Entry) {
    // Five good lines, then two that loading must drop. The rewritten history at the end shows
    // that neither returns to the file.
    std::wstring hist;
    for (const wchar_t* l : kIdx) hist += std::wstring(l) + L"\r\n";
    hist += L"no separator here\r\n" + std::wstring(kIdx[0]) + L"\r\n";  // skipped: no identifier, a twin key
    vb::Write_Ansi(Hist_Path, hist);
    Frm_Snippet* f = Key(L"Ctrl+Shift+K");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Mod_Main::MMn_SnpMod, L"H");
    EXPECT_FALSE(f->FPc_SnpTl->Visible());
    // The number before a title is the entry's hot key, given by its place in the list.
    EXPECT_EQ(Nodes(), (std::vector<std::wstring>{L"1 全選択", L"2 ループ", L"3 Copy range ★", L"4 Paste ●", L"5 If block"}));
    Press_Chord(L"Ctrl+P");
    Press_Chord(L"Ctrl+I");
    EXPECT_EQ(Nodes().size(), 5u) << "the history has no tree or search commands";
    // With five entries the hot keys end at 5, so Z has no entry to insert and the window must
    // stay open.
    Press_Chord(L"Z");
    EXPECT_TRUE(f->Loaded()) << "a hot key beyond the last entry does nothing";
    // A known text is put on the clipboard first, so that the later check proves it was replaced.
    win32::Clipboard::SetText(L"before");
    win32::sim::Answer_Message_Box(win32::IDOK);
    // Takes the third entry, k3. Its code is cut at SET CLIPBOARD: x = 1 goes into the module, and
    // the text behind the tag goes to the clipboard.
    Press_Chord(L"NUMPAD3");
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"クリップボードにコードをコピーしました。"});
    EXPECT_EQ(win32::Clipboard::GetText(), L"clip text");
    EXPECT_EQ(bk->Code(L"Module1")->Line(6), L"x = 1") << "below the caret line";
    // The used entry moves from third to first place, and the other four keep their order behind
    // it.
    EXPECT_EQ(Hist(), std::wstring(kIdx[2]) + L"\r\n" + kIdx[0] + L"\r\n" + kIdx[1] + L"\r\n" + kIdx[3] + L"\r\n" + kIdx[4] +
                          L"\r\n");
}

TEST_F(Snp_Win, The_First_Activation_Stops_With_Its_Messages_And_Leaves_The_History_As_Each_Says) {
    // A history line that the form would not write by itself, so a stop that touched the file
    // would show up in the first two cases.
    vb::Write_Ansi(Hist_Path, L"keep\r\n");
    struct C {
        const char* name;
        std::function<void()> prepare;
        const wchar_t* chord;
        const wchar_t* message;
        const wchar_t* hist;
    } cases[] = {
        {"1: options incomplete", [] { vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", L"山田\t\tC:\\Snippets\t0\r\n"); },
         L"Ctrl+K", L"スニペットオプションが未設定です。\r\n「Ctrl＋Shift＋I」キーを押下してこのオプションを設定してください。",
         L"keep\r\n"},
        {"3: the copy fails", [] { vb::Fso::CreateFolder(Work); }, L"Ctrl+K", L"スニペット索引ファイルをコピーできません。",
         L"keep\r\n"},
        {"4: no history", [] { vb::Write_Ansi(Hist_Path, L""); }, L"Ctrl+Shift+K", L"スニペット使用履歴がありません。", L""},
    };
    for (const C& c : cases) {
        c.prepare();
        win32::sim::Answer_Message_Box(win32::IDOK);
        // Counting the boxes before and after shows that a case raises exactly one message, not a
        // second one on top.
        const size_t shown = Boxes().size();
        EXPECT_EQ(Key(c.chord), nullptr) << c.name;
        ASSERT_EQ(Boxes().size(), shown + 1) << c.name;
        EXPECT_EQ(Boxes().back(), c.message) << c.name;
        EXPECT_EQ(Hist(), c.hist) << c.name;
        // Undoes what the case prepared. With the options still incomplete, the next case would
        // stop at the first message and never reach the copying.
        vb::Write_Ansi(L"C:\\Data\\VQ-Snp.txt", L"山田\t売上システム\tC:\\Snippets\t0\r\n");
        // The folder standing in the copy's place has to go too, or it would still block the path
        // for the case that follows.
        if (vb::Fso::FolderExists(Work)) vb::Fso::DeleteFolder(Work);
    }
}

TEST_F(Snp_Win, The_Working_Copy_Is_Made_Again_When_Gone_Or_Older_And_Only_Then) {
    // A first opening creates the working copy, which the following steps then replace, delete and
    // age.
    Key();
    Press_Chord(L"Escape");
    // The working copy gets content that differs from the master, so the tree tells which of the
    // two files was read.
    vb::Write_Ansi(Work, L"Snippets|~f~f|z|~f~f|local|~f~f||~f~f|c|~f~f|\r\n");
    // Stamped after the writing, so that the copy carries exactly the master's time when the
    // window opens.
    vb::Fso::Set_DateLastModified(Work, vb::Fso::DateLastModified(Master));
    Key();
    EXPECT_EQ(Nodes(), std::vector<std::wstring>{L"local"}) << "as new as the master: not copied";
    Press_Chord(L"Escape");
    // The form has kept the master's stamp from the earlier opening, so matching stamps must not
    // be enough: the file itself has to be there.
    vb::Fso::DeleteFile(Work);
    Key();
    EXPECT_EQ(Nodes().size(), 4u) << "a working copy that is gone is copied again";
    Press_Chord(L"Escape");
    vb::Fso::Set_DateLastModified(Work, 45000);
    vb::Write_Ansi(Work, L"old");
    // 45000 is earlier than the master's 46000.5. The text old has no separator, so four nodes can
    // only come from a fresh copy.
    vb::Fso::Set_DateLastModified(Work, 45000);
    Key();
    EXPECT_EQ(Nodes().size(), 4u) << "an older copy is refreshed";
}

// An index with lines no view can show is told in one message, as a damaged per-project file is:
// the person's own index in the snippet folder (not the add-in's working copy), how many lines, the first of them and why; the window opens all the same. A line a view
// shows (its folder reads as one of the snippet folder's, whatever else is wrong with it) and a
// well-formed line of another folder are not told: no readable line is called unreadable.
TEST_F(Snp_Win, A_Damaged_Index_Is_Told_With_Its_First_Bad_Line_And_The_Window_Shows_What_Reads) {
    // The index is built as bytes, not as text, because the cases need bytes that no conversion
    // from text would produce.
    std::string good;
    for (const wchar_t* l : kIdx) good += vb::To_Cp932(l) + "\r\n";
    // The folder name here is not ASCII, so its UTF-8 bytes do not read as the same folder in
    // CP932; an ASCII name is the same in both and stays readable.
    const std::string utf8_folder = vb::To_Utf8(L"スニペット\\部品|~f~f|k8|~f~f|部品|~f~f||~f~f|c|~f~f|");
    const struct {
        const char* name;
        std::string file;
        const wchar_t* told;  // what the message says of the lines; null: no message
        size_t nodes;         // the root folder's nodes
    } cases[] = {
        {"every line reads", good, nullptr, 4},
        {"a damaged byte before the folder of the third line", vb::To_Cp932(kIdx[0]) + "\r\n" + vb::To_Cp932(kIdx[1]) + "\r\n\xA0" +
                                                 vb::To_Cp932(kIdx[4]) + "\r\n",
         L"（1行：最初は3行目 ANSI（CP932）の文字でないバイトがあります）", 2},
        {"a damaged byte in the code of a line the root shows", good + "Snippets|~f~f|k7|~f~f|t|~f~f||~f~f|x = \"\x81\"|~f~f|\r\n",
         nullptr, 5},
        {"saved in UTF-8 with the folders in ASCII: shown", vb::To_Utf8(kIdx[0]) + "\r\n" + vb::To_Utf8(kIdx[4]) + "\r\n",
         nullptr, 2},
        {"UTF-8 in a folder: never shown", good + utf8_folder + "\r\n" + utf8_folder + "\r\n",
         L"（2行：最初は6行目 UTF-8で書かれています）", 4},
        {"lines of another snippet folder and one without a separator", good + "Other\\Db|~f~f|k9|~f~f|x|~f~f||~f~f|c|~f~f|\r\nno separator\r\n",
         nullptr, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::Write_All_Bytes(Master, c.file);
        // The address difference is the case's position, so each master is one day newer than the
        // last and is copied again. The first case needs no newer stamp, as no working copy exists
        // yet.
        vb::Fso::Set_DateLastModified(Master, 46000.5 + static_cast<double>(&c - cases));
        // An answer is queued only where a box is expected.
        if (c.told) win32::sim::Answer_Message_Box(win32::IDOK);
        const size_t shown = Boxes().size();
        Frm_Snippet* f = Key();
        ASSERT_NE(f, nullptr) << "the window opens";
        ASSERT_EQ(Boxes().size(), shown + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_NE(Boxes().back().find(L"C:\\Snippets\\SnippetInfo.txt"), std::wstring::npos)
                << "the index in the person's snippet folder, the one to mend: " << vb::To_Utf8(Boxes().back());
            EXPECT_EQ(Boxes().back().find(L"C:\\Data\\"), std::wstring::npos) << "not the add-in's working copy";
            EXPECT_NE(Boxes().back().find(c.told), std::wstring::npos) << vb::To_Utf8(Boxes().back());
            EXPECT_NE(Boxes().back().find(L"読み込めない行のスニペットは表示されません。"), std::wstring::npos)
                << "only lines no view shows are told: " << vb::To_Utf8(Boxes().back());
        }
        EXPECT_EQ(Nodes().size(), c.nodes);
        Press_Chord(L"Escape");
    }
}

// The damage of one file is told once: the next openings on the same working copy say nothing, a new
// copy of a changed master is told again.
TEST_F(Snp_Win, A_Damaged_Index_Is_Told_Once_For_The_Same_File) {
    std::string file;
    for (const wchar_t* l : kIdx) file += vb::To_Cp932(l) + "\r\n";
    // The literal is split because b, a and d are hexadecimal digits: written in one piece, they
    // would be taken as part of the escape. The damaged line is the sixth, after the five good
    // ones.
    file += "\x80" "bad\r\n";
    vb::Write_All_Bytes(Master, file);
    vb::Fso::Set_DateLastModified(Master, 46001.5);
    win32::sim::Answer_Message_Box(win32::IDOK);
    const size_t before = Boxes().size();
    ASSERT_NE(Key(), nullptr);
    EXPECT_EQ(Boxes().size(), before + 1) << "told at the first opening";
    Press_Chord(L"Escape");
    for (const wchar_t* chord : {L"Ctrl+K", L"Ctrl+K"}) {
        SCOPED_TRACE(vb::To_Utf8(chord));
        // No answer is queued here, as a file already reported must not raise a box again.
        Key(chord);
        Press_Chord(L"Escape");
    }
    EXPECT_EQ(Boxes().size(), before + 1) << "not again for the same file";
    // No split is needed here, since w is not a hexadecimal digit and ends the escape. The new
    // line makes two damaged ones, and the first is still the sixth.
    vb::Write_All_Bytes(Master, file + "\x80worse\r\n");
    // A later stamp than the working copy's makes the next opening copy the master, and with the
    // new copy the report is due again.
    vb::Fso::Set_DateLastModified(Master, 46002.5);
    win32::sim::Answer_Message_Box(win32::IDOK);
    ASSERT_NE(Key(), nullptr);
    ASSERT_EQ(Boxes().size(), before + 2) << "a new copy is a new file";
    EXPECT_NE(Boxes().back().find(L"（2行：最初は6行目"), std::wstring::npos) << vb::To_Utf8(Boxes().back());
}

TEST_F(Snp_Win, An_Edit_That_Fails_Leaves_The_Module_As_It_Was) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    // A selection is needed because wrapping removes the selected lines before the new ones go in;
    // the failure is placed between these two edits.
    pane->SetSelection(4, 1, 6, 1);
    f->FTv_List->Click_Node(f->FTv_List->Nodes().Item(4));  // the If block around the selection
    f->FTx_KeyWd[0]->Text(L"x");
    // Read after the selection is set and before the failing edit, so the comparison covers the
    // whole module text.
    const std::wstring before = Module();
    vbe::sim::Fail_Edit_After(1);  // the selected lines go, the new ones fail to go in
    win32::sim::Answer_Message_Box(win32::IDOK);
    const size_t shown = Boxes().size();
    f->FTx_KeyWd[0]->SetFocus();
    Press_Chord(L"Ctrl+Enter");
    EXPECT_EQ(Module(), before);
    EXPECT_EQ(Boxes().size(), shown + 1) << "the failure is reported";
    EXPECT_NE(Mod_Main::MMn_ErrInf.Place.find(L"Ins_Code"), std::wstring::npos);
    // A snippet enters the history after a successful insertion, so a failed one must leave the
    // collection empty.
    EXPECT_EQ(Win().SNP_HstCol.Count(), 0) << "nothing recorded";
}

TEST_F(Snp_Win, After_A_Failed_Copy_The_Next_Opening_Copies_Again) {
    vb::Fso::CreateFolder(Work);  // in the copy's way
    win32::sim::Answer_Message_Box(win32::IDOK);
    EXPECT_EQ(Key(), nullptr);
    EXPECT_EQ(Boxes().back(), L"スニペット索引ファイルをコピーできません。");
    // With no stamp kept, the next opening has nothing that says the copy was already made.
    EXPECT_EQ(Win().SNP_IdxTim, L"") << "no stamp for a copy that was not made";
    vb::Fso::DeleteFolder(Work);
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Nodes().size(), 4u);
}

TEST_F(Snp_Win, The_History_File_Keeps_The_First_36_Entries) {
    std::wstring hist;
    // The identifiers h1 to h37 differ, so none is dropped as a twin and the count passes the
    // limit by exactly one.
    for (int i = 1; i <= 37; ++i) hist += L"Snippets|~f~f|h" + std::to_wstring(i) + L"|~f~f|t|~f~f||~f~f|c|~f~f|\r\n";
    vb::Write_Ansi(Hist_Path, hist);
    Frm_Snippet* f = Key(L"Ctrl+Shift+K");
    ASSERT_NE(f, nullptr);
    // The limit does not act on loading: 37 entries are held, while the list shows 36 and the file
    // receives 36.
    EXPECT_EQ(f->SNP_HstCol.Count(), 37);
    EXPECT_EQ(Nodes().size(), 36u);
    // Ten digits and 26 letters make 36 hot keys, so the last row carries Z.
    EXPECT_EQ(Nodes().back(), L"Z t");
    Press_Chord(L"Escape");
    const auto lines = vb::Split(Hist(), L"\r\n");
    // Splitting at the line ends gives one empty piece behind the last of them: 36 lines and that
    // piece make 37.
    ASSERT_EQ(lines.size(), 37u) << "36 lines, each ended by CR LF";
    EXPECT_EQ(lines[35], L"Snippets|~f~f|h36|~f~f|t|~f~f||~f~f|c|~f~f|");
}

TEST_F(Snp_Win, Keys_And_Commands_Without_Their_Conditions_Do_Nothing) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    // A folder has no code to preview, so Ctrl+L, which works on a snippet, must do nothing while
    // this node is selected.
    f->FTv_List->SelectedItem(&f->FTv_List->Nodes().Item(2));  // the folder Excel
    // The first three chords carry a modifier too many or a different one from the commands they
    // resemble; the last is a real command whose condition is not met.
    for (const wchar_t* chord : {L"Alt+K", L"Ctrl+Alt+I", L"Ctrl+Shift+P", L"Ctrl+L"}) {
        Press_Chord(chord);
        EXPECT_TRUE(f->Loaded()) << vb::To_Utf8(chord);
        EXPECT_EQ(f->SNP_VewSty, L"T") << vb::To_Utf8(chord);
        EXPECT_FALSE(f->SNP_CodFlg) << "the code command on a folder: " << vb::To_Utf8(chord);
        EXPECT_EQ(f->SNP_CurFdr, L"Snippets") << vb::To_Utf8(chord);
    }
    f->FTx_SrcCh->Text(L"x");
    ASSERT_FALSE(f->FPc_List->Visible());
    // The handler is called directly, as a click on the command would do, to show that it checks
    // the list's visibility itself.
    f->FLb_CmdLb_Click(1);
    EXPECT_EQ(f->SNP_VewSty, L"T") << "the tree/list command while the list is hidden";
    Press_Chord(L"Ctrl+Shift+Escape");
    EXPECT_FALSE(f->Loaded()) << "Esc closes with any modifiers";
}

TEST_F(Snp_Win, Rows_Widths_And_The_Preview_Size_Keep_Their_Limits_And_Deep_Folders_And_Many_Prompts_Fit) {
    std::wstring text;
    for (int i = 1; i <= 30; ++i) text += L"Snippets|~f~f|s" + std::to_wstring(i) + L"|~f~f|t" + std::to_wstring(i) + L"|~f~f||~f~f|c|~f~f|\r\n";
    std::wstring deep = L"Snippets";
    // Gives a path of nine folders below the root, deeper than the tree can be opened.
    for (int i = 1; i <= 9; ++i) deep += L"\\D" + std::to_wstring(i);
    std::wstring prm;
    // Twelve prompts with their own number as default, P1:1 to P12:12, so a value tells which
    // prompt it belongs to.
    for (int i = 1; i <= 12; ++i) prm += (i > 1 ? L" " : L"") + std::wstring(L"<@?P") + std::to_wstring(i) + L":" + std::to_wstring(i) + L">";
    const std::wstring wide = L"とても長い表題のスニペットで、一覧の幅を決めるもの";
    text += L"Snippets|~f~f|w|~f~f|" + wide + L"|~f~f||~f~f|c|~f~f|\r\n";
    // The deep line is written last, so its folder is the last node of the root; the loop further
    // down relies on that.
    text += deep + L"|~f~f|deep|~f~f|深い|~f~f||~f~f|x = <@?P12:12>|~f~f|" + prm + L"\r\n";
    vb::Write_Ansi(Master, text);
    vb::Fso::Set_DateLastModified(Master, 46001);
    // One value above its limit and one below: 20000 must come down to 16200 and 1000 must go up
    // to 1500.
    Mod_SysInf::SysInfA.SnpCW = 20000;
    Mod_SysInf::SysInfA.SnpCH = 1000;
    Mod_Main::MMn_UIFntSz = 9;  // as start-up measures it
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.SnpCW, 16200) << "held and written back";
    EXPECT_FLOAT_EQ(Mod_SysInf::SysInfA.SnpCH, 1500);
    const long row = Mod_Main::MMn_TreLinHt + 4;
    EXPECT_EQ(f->FTv_List->Item_Height_Px(), row);
    // The row height is in pixels and the control's height in twips, hence the factor. The list
    // stops growing at 11 rows and the others are reached by scrolling.
    EXPECT_FLOAT_EQ(f->FTv_List->Height(), 11.0f * row * Mod_Main::MMn_TPPY) << "31 rows show 11";
    // The form's own measuring label gets the widest title again, so the expected width follows
    // the font in use rather than a fixed number.
    f->FLb_CmpLn->Caption(wide);
    ASSERT_GT(f->FLb_CmpLn->Width(), 2100.0f) << "measured in the interface font the form kit gave the label";
    EXPECT_FLOAT_EQ(f->FTv_List->Width(), f->FLb_CmpLn->Width() + 900) << "the widest text and 900 twips";
    // Down to the eighth level: the deeper snippet is listed there, and its twelve prompts get ten boxes.
    for (int level = 1; level <= 7; ++level) {
        forms::Node& last = f->FTv_List->Nodes().Item(f->FTv_List->Nodes().Count());
        ASSERT_EQ(last.Image, L"I_Fdr") << level;
        ASSERT_NE(f->FTv_List->Image_List()->ListImages().Find(last.Image), nullptr) << "the folder's face is in the tree's images";
        f->FTv_List->Click_Node(last);
    }
    EXPECT_EQ(f->SNP_CurLvl, 7);
    EXPECT_EQ(Nodes(), std::vector<std::wstring>{L"深い"});
    EXPECT_TRUE(f->FPc_Title[7]->Visible());
    // Index 9 is the tenth and last box, and it shows the default of the tenth prompt. P11 and P12
    // have no box.
    EXPECT_TRUE(f->FTx_KeyWd[9]->Enabled());
    EXPECT_EQ(f->FTx_KeyWd[9]->Text(), L"10");
    f->FTx_KeyWd[0]->SetFocus();
    Press_Chord(L"Ctrl+Enter");
    EXPECT_FALSE(f->Loaded());
    // The code uses P12, which has no box to read from, so the 12 must come from the default in
    // the tag.
    EXPECT_EQ(bk->Code(L"Module1")->Line(6), L"x = 12") << "a prompt past the boxes takes its default";
    EXPECT_EQ(Mod_Main::MMn_SnpMod, L"S");
}

TEST_F(Snp_Win, Not_Newline_Over_Several_Lines_Says_So_And_Keeps_The_Window_And_The_History) {
    vb::Write_Ansi(Master, std::wstring(L"Snippets|~f~f|n|~f~f|末尾|~f~f||~f~f| ' 済<@NOT NEWLINE>|~f~f|\r\n"));
    vb::Fso::Set_DateLastModified(Master, 46001);
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    pane->SetSelection(4, 1, 5, 3);
    const std::wstring before = Module();
    win32::sim::Answer_Message_Box(win32::IDOK);
    // The snippet has no prompts, so Enter tries the insertion at once; the refusal must leave
    // window, module and history untouched.
    Press_Chord(L"Enter");
    EXPECT_TRUE(f->Loaded());
    EXPECT_EQ(Module(), before);
    EXPECT_EQ(f->SNP_HstCol.Count(), 0);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back(), L"このスニペットは行の末尾に挿入します。\r\n選択を解除して、１行の中にカーソルを置いてください。");
    pane->SetSelection(4, 5, 4, 5);
    Press_Chord(L"Enter");
    EXPECT_FALSE(f->Loaded());
    EXPECT_EQ(bk->Code(L"Module1")->Line(4), L"    Dim r As Range ' 済");
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(std::vector<long>({sl, sc, el, ec}), std::vector<long>({4, 24, 4, 24})) << "the caret after the text, in bytes";
}

// The window's place: the caret point plus (18, 48) pixels, moved left and up into the work area.
TEST_F(Snp_Win, The_Window_Stands_Below_Right_Of_The_Caret_Inside_The_Work_Area) {
    Frm_Snippet* f = Key();
    ASSERT_NE(f, nullptr);
    // The caret point is stored when the window opens and stays the same for all cases, so the
    // expected places can be worked out from it.
    const long cx = Mod_Main::MMn_CrtX, cy = Mod_Main::MMn_CrtY;
    ASSERT_GT(cx, 0) << "the caret was found";
    win32::RECT rc{};
    win32::GetWindowRect(f->hWnd(), &rc);
    const long w = rc.right - rc.left, h = rc.bottom - rc.top;
    const long x0 = cx + 18, y0 = cy + 48;
    struct C {
        // The areas are built from the window's own size. With the right border at x0 + w - 25 the
        // window would overhang by 25 pixels and moves left by 25. In the last case the area is w
        // - 40 wide, so the window also passes its left border.
        const char* name;
        win32::RECT work;
        long x, y;
    } cases[] = {
        {"room enough", {0, 0, 1600, 960}, x0, y0},
        {"the right edge meets the work area", {0, 0, x0 + w, 960}, x0, y0},
        {"near the right edge: moved left", {0, 0, x0 + w - 25, 960}, x0 - 25, y0},
        {"near the bottom: moved up", {0, 0, 1600, y0 + h - 40}, x0, y0 - 40},
        {"narrower than the window: the right edges meet", {x0 + 10, 0, x0 + w - 30, 960}, x0 - 30, y0},
    };
    for (const C& c : cases) {
        // The work area has to be set before Rev_Window, which then places the open window anew.
        win32::sim::Set_Screen(1600, 1000, c.work);
        f->Rev_Window();
        win32::GetWindowRect(f->hWnd(), &rc);
        EXPECT_EQ(rc.left, c.x) << c.name;
        EXPECT_EQ(rc.top, c.y) << c.name;
        // An unchanged width shows that the window was moved and not shrunk to fit.
        EXPECT_EQ(rc.right - rc.left, w) << c.name;
    }
}

// Where the expanded text goes, the module's lines and the caret afterwards.
TEST(Snp_Ins, The_Placements_Put_The_Text_Around_Above_Below_Or_After_The_Selection) {
    // The lines are named after their numbers, so a wrong position can be read straight from a
    // failing comparison.
    std::vector<std::wstring> m30;
    for (int i = 1; i <= 30; ++i) m30.push_back(L"L" + std::to_wstring(i));
    // Working from the back keeps the earlier positions valid, since an insertion shifts only what
    // lies behind it.
    auto with = [&](std::vector<std::pair<size_t, std::vector<std::wstring>>> edits, std::vector<std::wstring> base) {
        // edits: (0-based position, lines put there), applied from the back
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) base.insert(base.begin() + static_cast<long>(it->first), it->second.begin(), it->second.end());
        return base;
    };
    auto cut = [](std::vector<std::wstring> v, size_t from, size_t n) {
        v.erase(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + n));
        return v;
    };
    // Two different indents, 4 and 8 blanks, show which of them a placement follows and whether
    // the difference between the lines survives.
    const std::vector<std::wstring> ind = {L"Sub A()", L"    a = 1", L"        b = 2", L"End Sub"};
    struct C {
        const char* name;
        std::vector<std::wstring> lines;
        long sl, el;
        std::wstring text;
        bool indent;
        std::vector<std::wstring> want;
        // A caret of 0, 0 is what the placements other than NOT NEWLINE return, so those cases can
        // leave it out.
        long crt_lin = 0, crt_col = 0;
        Snp_Ins::Res sts = Snp_Ins::Res::Done;
    } cases[] = {
        {"no tag, caret on line 10: from line 11", m30, 10, 10, L"X\r\nY\r\n", false, with({{10, {L"X", L"Y"}}}, m30)},
        {"no tag, caret on line 29: below it, not after line 30", m30, 29, 29, L"X", false, with({{29, {L"X"}}}, m30)},
        {"no tag, caret on the last line: appended", m30, 30, 30, L"X", false, with({{30, {L"X"}}}, m30)},
        {"outside, lines 5 to 7", m30, 5, 7, L"A\r\n<@INSERT OUTSIDE>\r\nB", false,
         with({{4, {L"A", L"L5", L"L6", L"L7", L"B"}}}, cut(m30, 4, 3))},
        {"outside, lines 20 to 30: the selection is not kept twice", m30, 20, 30, L"A\r\n<@INSERT OUTSIDE>\r\nB", false,
         [&] {
             // The first 19 lines stay, then come A, the lines L20 to L30 and B, each selected
             // line once.
             std::vector<std::wstring> v(m30.begin(), m30.begin() + 19);
             v.push_back(L"A");
             v.insert(v.end(), m30.begin() + 19, m30.end());
             v.push_back(L"B");
             return v;
         }()},
        {"outside with the indent option", ind, 2, 3, L"If c Then\r\n  <@INSERT OUTSIDE>\r\nEnd If", true,
         {L"Sub A()", L"    If c Then", L"    a = 1", L"        b = 2", L"    End If", L"End Sub"}},
        {"comment out keeps the deeper indent after the mark", ind, 2, 3, L"<@COMMENT OUT>\r\nNew", false,
         {L"Sub A()", L"    'a = 1", L"    '    b = 2", L"New", L"End Sub"}},
        {"upperside leaves the selection", ind, 2, 3, L"<@INSERT UPPERSIDE>\r\nTop\r\n", false,
         {L"Sub A()", L"Top", L"    a = 1", L"        b = 2", L"End Sub"}},
        {"not newline: appended, caret at the end", ind, 2, 2, L" + 1<@not newline>", false,
         {L"Sub A()", L"    a = 1 + 1", L"        b = 2", L"End Sub"}, 2, 14},
        {"not newline over two lines: refused", ind, 2, 3, L"x<@NOT NEWLINE>", false, ind, 0, 0, Snp_Ins::Res::Multi_Line},
        {"not newline after Japanese: the byte column", {L"s = \"日本\""}, 1, 1, L" & \"語\"<@NOT NEWLINE>", false,
         {L"s = \"日本\" & \"語\""}, 1, 18},
        {"outside the whole module", ind, 1, 4, L"' top\r\n<@INSERT OUTSIDE>", false,
         {L"' top", L"Sub A()", L"    a = 1", L"        b = 2", L"End Sub"}},
        {"an empty module, outside", {}, 1, 1, L"A\r\n<@INSERT OUTSIDE>\r\nB", false, {L"A", L"", L"B"}},
        {"an empty module, no tag", {}, 1, 1, L"X\r\n", false, {L"X"}},
        {"an empty module, not newline", {}, 1, 1, L"X<@NOT NEWLINE>", false, {L"X"}, 1, 2},
    };
    for (const C& c : cases) {
        // The calculation takes the module as a list of lines and returns a new list, so it runs
        // here without an editor.
        const Snp_Ins r = Frm_Snippet::Cal_Snp_Ins(c.lines, c.sl, c.el, c.text, c.indent);
        EXPECT_EQ(r.Lines, c.want) << c.name;
        EXPECT_EQ(r.Crt_Lin, c.crt_lin) << c.name;
        EXPECT_EQ(r.Crt_Col, c.crt_col) << c.name;
        EXPECT_EQ(r.Sts, c.sts) << c.name;
    }
}

TEST(Snp_Hst_File, Lines_Without_An_Identifier_And_Twin_Keys_Are_Skipped) {
    vb::Collection<std::wstring> col;
    // Of five lines two remain: the blank one and the one without a separator have no identifier,
    // and the fourth repeats folder and identifier of the first. The last shares the identifier 1
    // but has another folder, and two fields are enough.
    Snp_Hst::Lod_Snp_Hst(L"A|~f~f|1|~f~f|t\r\n\r\nno field\r\nA|~f~f|1|~f~f|twin\r\nA\\B|~f~f|1\r\n", col);
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1), L"A|~f~f|1|~f~f|t");
    EXPECT_EQ(col.Item(2), L"A\\B|~f~f|1");
    // Writing back gives the kept lines in their order, unchanged and each with a line end.
    EXPECT_EQ(Snp_Hst::Str_Snp_Hst(col), L"A|~f~f|1|~f~f|t\r\nA\\B|~f~f|1\r\n");
}

// Entries whose folder and identifier join alike are two snippets, and each keeps its place.
TEST(Snp_Hst_File, Folder_And_Identifier_Joining_Alike_Are_Two_Entries) {
    const struct {
        const char* name;
        const wchar_t* text;
    } cases[] = {
        {"a digit moved from the folder to the identifier", L"Tools\\B1|~f~f|2|~f~f|x\r\nTools\\B|~f~f|12|~f~f|y\r\n"},
        {"a letter moved from the identifier to the folder", L"Sql|~f~f|Select|~f~f|x\r\nSqlS|~f~f|elect|~f~f|y\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::Collection<std::wstring> col;
        Snp_Hst::Lod_Snp_Hst(c.text, col);
        EXPECT_EQ(col.Count(), 2);
        // Comparing the written text with the input also proves the order and the content, which
        // the count alone would not.
        EXPECT_EQ(Snp_Hst::Str_Snp_Hst(col), c.text);
    }
}

}  // namespace
