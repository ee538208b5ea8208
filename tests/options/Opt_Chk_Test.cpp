// The options dialog's field checks, the phrase folder and its list, the comment criteria, the pickers
// and how the filling shows values at the edges of their controls.
#include "analysis/Mod_Ref.h"
#include "tests/options/Opt_Fixture.h"

namespace {

using Mod_SysInf::SysInfA;
using Mod_SysInf::SysInfB;
using namespace opt_t;
using Chk = Opt_Env;

// Assigning Text to the box this returns stands in for typing. The assignment runs the dialog's
// handling of the change at once, so a message can come up inside that statement.
forms::TextBox& Box(Frm_Option& f, const wchar_t* name) {
    return f.Ctl<forms::TextBox>(name);
}

// A case assigns the box's text after one key at a time, then compares what the box shows, the
// value of the up-down control beside it and the messages raised. Too large a number and text that
// is no number both empty the box, but only the first brings a message: 3000 in FTx_SCMax does,
// "1x" in FTx_ViwCn0 does not. A decimal stays in the box as typed while the up-down control takes
// the rounded value, 3.6 giving 4 and 2.5 giving 2.
TEST_F(Chk, Typing_Refuses_Text_That_Is_No_Number_Or_Lies_Above_The_Maximum) {
    struct Case {
        const char* name;
        const wchar_t* box;
        std::vector<std::wstring> typed;  // the box's text after each key
        std::wstring shown;               // the box at the end
        long updown;                      // the up-down value at the end
        std::wstring message;             // the field's name in the message, "" none
    } cases[] = {
        {"a number typed digit by digit below the minimum at first",
         L"FTx_SCMax",
         {L"1", L"10", L"100"},
         L"100",
         100,
         L""},
        {"above the maximum", L"FTx_SCMax", {L"3000"}, L"", 1000, L"警告メッセージ表示件数"},
        {"no number", L"FTx_ViwCn0", {L"1", L"1x"}, L"", 10, L""},
        {"a decimal rounds to the nearest", L"FTx_IdtCn", {L"3.6"}, L"3.6", 4, L""},
        {"a half goes to the even neighbour", L"FTx_IdtCn", {L"2.5"}, L"2.5", 2, L""},
        {"a page-12 field above its maximum", L"FTx_DfOpt1", {L"11"}, L"", 1, L"一致判定文字数"},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        auto& f = Open();
        // The answer is queued before the typing, because the message is raised while the text is
        // being assigned.
        if (!c.message.empty()) win32::sim::Answer_Message_Box(win32::IDOK);
        for (const auto& t : c.typed) Box(f, c.box).Text(t);
        EXPECT_EQ(Box(f, c.box).Text(), c.shown) << c.name;
        // The up-down control's name is the box's with its first four characters replaced, so
        // FTx_SCMax leads to FUp_SCMax.
        auto* up = f.Find_Control(L"FUp_" + std::wstring(c.box).substr(4));
        if (!up) up = f.Find_Control(L"FUp_SLLen");
        EXPECT_EQ(static_cast<forms::UpDown*>(up)->Value(), c.updown) << c.name;
        // The whole list is compared, so a message shown twice, or one raised by an earlier key
        // such as the "1" of "100", fails the case as well.
        EXPECT_EQ(Boxes(), c.message.empty() ? std::vector<std::wstring>{} : std::vector{Bad(c.message)})
            << c.name;
        // Cancelling drops the typed text, so the next case opens on the same settings.
        f.FBt_Cancel_Click();
    }
}

// Limits that typing lets pass are enforced when the dialog is applied: "10" in FTx_SCMax raises
// nothing while typed, but is refused here. A refusal leaves the dialog open on the page of the
// field it names and the settings image unchanged. With several fields wrong there is still one
// message, and a wrong number is reported ahead of a wrong phrase folder.
TEST_F(Chk, Applying_Stops_At_The_First_Wrong_Number_And_Shows_Its_Page_With_Nothing_Stored) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, std::wstring>> typed;
        std::wstring message;  // "" when applying succeeds
        long page;             // the page shown afterwards
    } cases[] = {
        {"an empty field", {{L"FTx_SLlen", L""}}, L"分割線文字数", 4},
        {"below the minimum", {{L"FTx_SCMax", L"10"}}, L"警告メッセージ表示件数", 7},
        {"an empty page-12 field", {{L"FTx_DfMax", L""}}, L"警告メッセージ表示件数", 12},
        {"a page-12 field below its minimum", {{L"FTx_DfOpt2", L"0"}}, L"一致行解析数", 12},
        {"the first of two, in the order of the check",
         {{L"FTx_AutSL1", L""}, {L"FTx_ViwCn1", L"2"}},
         L"制御文表示ビュー数",
         8},
        {"a number wrong and the phrase folder too: only the number",
         {{L"FTx_ViwCn0", L"2"}, {L"FTx_StaFL", L"C:\\None\\"}},
         L"検索結果表示ビュー数",
         7},
        {"3.6 is stored as 4", {{L"FTx_IdtCn", L"3.6"}}, L"", 0},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        const std::string before = Img();
        auto& f = Open();
        for (const auto& [box, text] : c.typed) Box(f, box).Text(text);
        // Queued after the typing, since the message is expected from applying. The list of shown
        // boxes was cleared before the dialog opened, so finding exactly one message below also
        // shows that typing raised none.
        if (!c.message.empty()) win32::sim::Answer_Message_Box(win32::IDOK);
        f.FBt_Update_Click();
        if (c.message.empty()) {
            EXPECT_FALSE(f.Loaded()) << c.name;
            // 3.6 is rounded on its way into the whole-number field, in line with the value the
            // up-down control takes while typing.
            EXPECT_EQ(SysInfA.IdtCn, 4) << c.name;
        } else {
            EXPECT_TRUE(f.Loaded()) << c.name;
            EXPECT_EQ(Boxes(), std::vector{Bad(c.message)}) << c.name;
            // The list counts from 0 and the pages from 1, so page 7 is entry 6.
            EXPECT_EQ(f.FLx_Menu->ListIndex(), c.page - 1) << c.name;
            EXPECT_TRUE(f.FFr_Option(c.page).Visible()) << c.name;
            EXPECT_EQ(First_Dif(Img(), before), -1) << c.name << ": nothing is stored";
            f.FBt_Cancel_Click();
        }
        // Needed after the case that succeeds, which has stored 4; after a refusal the image is
        // already the same.
        Set_Img(before);
    }
}

// Applying with a changed phrase folder has three outcomes: refused when the folder does not
// exist, a question when it holds no phrase file, and a move when the file is there or is created.
// A move writes the list in memory to the old folder's file and then holds what the new folder's
// file contains. Answering No counts as a refusal: the dialog stays open and both folder and list
// are kept.
TEST_F(Chk, The_Phrase_Folder_Is_Checked_Its_File_Offered_And_The_List_Moves_With_It) {
    // The two phrases exist in memory alone, as the set-up wrote an empty phrase file. Finding
    // them in C:\Dat later therefore proves that applying wrote them there.
    Mod_SysInf::StaCol.Add(L"a");
    Mod_SysInf::StaCol.Add(L"b");
    vb::Fso::CreateFolder(L"C:\\New");
    vb::Fso::CreateFolder(L"C:\\Full");
    // One phrase that differs from the list in memory, so that a list read from this folder can be
    // told from the old one.
    vb::Write_Ansi(L"C:\\Full\\VQ-Sta.PMR", L"x\r\n");
    struct Case {
        const char* name;
        std::wstring typed;
        int answer;  // to the offer to create the phrase file, 0 none
        std::vector<std::wstring> messages;
        bool applied;
        std::wstring stored;             // SysInfB.StaFL afterwards, trimmed
        std::vector<std::wstring> list;  // the phrase list afterwards
    } cases[] = {
        {"no such folder",
         L"C:\\None\\",
         0,
         {Msg(L"定型文管理フォルダのパスが無効です。   ")},
         false,
         L"C:\\Dat\\",
         {L"a", L"b"}},
        {"a folder without its file, not created",
         L"C:\\New\\",
         win32::IDNO,
         {Msg(L"定型文管理ファイルが見つかりません。    |作成しますか。")},
         false,
         L"C:\\Dat\\",
         {L"a", L"b"}},
        {"a folder without its file, created",
         L"C:\\New\\",
         win32::IDYES,
         {Msg(L"定型文管理ファイルが見つかりません。    |作成しますか。")},
         true,
         L"C:\\New\\",
         {}},
        {"a folder typed without its final backslash", L"C:\\Full", 0, {}, true, L"C:\\Full\\", {L"x"}},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        auto& f = Open();
        // Also checks that the reset at the end of the loop took effect, since the cases that move
        // the folder would otherwise leave the next one starting elsewhere.
        EXPECT_EQ(f.Sta_Fdr(), L"C:\\Dat\\") << c.name;
        Box(f, L"FTx_StaFL").Text(c.typed);
        // A case with neither an answer nor a message queues nothing; a message without a choice
        // of its own is closed with OK.
        if (c.answer)
            win32::sim::Answer_Message_Box(c.answer);
        else if (!c.messages.empty())
            win32::sim::Answer_Message_Box(win32::IDOK);
        f.FBt_Update_Click();
        EXPECT_EQ(Boxes(), c.messages) << c.name;
        EXPECT_EQ(!f.Loaded(), c.applied) << c.name;
        // StaFL is a field of fixed width filled up with blanks, which have to go before the
        // comparison.
        EXPECT_EQ(vb::Trim(SysInfB.StaFL.Str()), c.stored) << c.name;
        std::vector<std::wstring> list(Mod_SysInf::StaCol.begin(), Mod_SysInf::StaCol.end());
        EXPECT_EQ(list, c.list) << c.name;
        if (f.Loaded()) {
            // Entry 12 of the list is page 13.
            EXPECT_EQ(f.FLx_Menu->ListIndex(), 12) << c.name << ": the phrase folder's page";
            f.FBt_Cancel_Click();
        } else {
            EXPECT_EQ(vb::Read_All_Bytes(L"C:\\Dat\\VQ-Sta.PMR"), "a\r\nb\r\n")
                << c.name << ": the list stays in the old folder";
            // The path of the phrase file must follow the folder, including the backslash added to
            // "C:\Full", which gives C:\Full\VQ-Sta.PMR.
            EXPECT_EQ(Mod_SysInf::MSI_StaFP, c.stored + L"VQ-Sta.PMR") << c.name;
            // Put back by hand because the settings image covers the two records only; the phrase
            // list and the path of its file are kept outside them.
            SysInfB.StaFL = L"C:\\Dat\\";
            Mod_SysInf::StaCol.Clear();
            Mod_SysInf::StaCol.Add(L"a");
            Mod_SysInf::StaCol.Add(L"b");
            Mod_SysInf::MSI_StaFP = L"C:\\Dat\\VQ-Sta.PMR";
        }
    }
    // Created by the case answered Yes; the one before it, answered No on the same folder, expects
    // to be asked about a missing file.
    EXPECT_TRUE(vb::Fso::FileExists(L"C:\\New\\VQ-Sta.PMR"));
    // This is the name that results when the file name is joined to "C:\Full" without a backslash
    // between them.
    EXPECT_FALSE(vb::Fso::FileExists(L"C:\\FullVQ-Sta.PMR")) << "no file beside the folder";
}

// MRf_MemMinLen serves as the telltale for dropped results: it is set to 5 before the dialog opens
// and reads 9999 after applying when they were dropped. Blanks around the keyword list do not
// count as a change, while a difference in letter case does. The event prefix is stored as well
// but is not one of the criteria.
TEST_F(Chk, Only_A_Change_Of_The_Comment_Criteria_Drops_The_Analysis_Results) {
    struct Case {
        const char* name;
        const wchar_t* ctl;
        std::wstring text;  // for a check box: pressed
        bool dropped;
    } cases[] = {
        {"blanks around a keyword", L"FTx_ModCC", L"  概要：|説明：|処理内容：  ", false},
        {"a keyword in another case", L"FTx_MemCC", L"概要：|説明：|処理内容：X", true},
        {"letter case alone", L"FTx_DelCH", L"*=-/■x", true},
        {"the keyword display", L"FCk_WrdCD", L"", true},
        {"the event prefix", L"FTx_EvtPx", L"On_", false},
        {"nothing", L"", L"", false},
    };
    // Ends in a capital X so that the text typed by the letter case row, ending in a small x,
    // differs from it in nothing else.
    SysInfA.DelCH = L"*=-/■X";
    for (const auto& c : cases) {
        const std::string before = Img();
        // Any value but 9999 would do; it is set again for every case because a case that drops
        // the results overwrites it.
        Mod_Ref::MRf_MemMinLen = 5;
        auto& f = Open();
        Page(f, 2);
        // The check box is pressed as a user would, the text boxes are given their text, and the
        // row with an empty name applies the dialog untouched.
        if (std::wstring_view(c.ctl) == L"FCk_WrdCD")
            forms::sim::Press(forms::sim::Find(f, c.ctl));
        else if (*c.ctl)
            Box(f, c.ctl).Text(c.text);
        f.FBt_Update_Click();
        EXPECT_EQ(Mod_Ref::MRf_MemMinLen == 9999, c.dropped) << c.name;
        // Applying has stored the edit, so the records go back to where they were; otherwise the
        // next row would be compared with changed criteria.
        Set_Img(before);
    }
}

// The window colour has two controls, the swatch FLb_FntCl(0) and the check box FCk_WinBC, and the
// box has to be ticked exactly when the colour equals the system one, whichever of the two was
// used. The notice comes only with a real change: choosing 0x010203 over 0x010203 is silent.
TEST_F(Chk, Colour_Swatches_Ask_The_Colour_Dialog_On_A_Left_Click_And_Keep_The_Window_Colour_In_Step) {
    const long face = static_cast<long>(win32::GetSysColor(15));
    const std::wstring notice = Msg(L"ウィンドウの背景色はこのフォームを閉じた後に反映されます");
    struct Case {
        const char* name;
        long start;   // SysInfA.WinBC
        long chosen;  // -1: "Windows標準" ticked instead of a colour chosen
        bool ticked;
        std::vector<std::wstring> messages;
    } cases[] = {
        {"the system colour chosen", 0x010203, face, true, {notice}},
        {"another colour chosen", face, 0x010203, false, {notice}},
        {"the same colour chosen", 0x010203, 0x010203, false, {}},
        {"Windows標準 ticked", 0x010203, -1, true, {notice}},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        SysInfA.WinBC = c.start;
        auto& f = Open();
        auto& box = f.Ctl<forms::CheckBox>(L"FCk_WinBC");
        EXPECT_EQ(box.Value(), c.start == face ? 1 : 0) << c.name;
        // Ticking the box opens no colour dialog, so no colour is queued for it. Both answers have
        // to be ready before the press, which runs through the dialog and the notice before it
        // returns.
        if (c.chosen >= 0) win32::sim::Answer_Color(static_cast<win32::COLORREF>(c.chosen));
        if (!c.messages.empty()) win32::sim::Answer_Message_Box(win32::IDOK);
        forms::sim::Press(c.chosen < 0 ? static_cast<forms::Control&>(box)
                                       : forms::sim::Find(f, L"FLb_FntCl(0)"));
        EXPECT_EQ(box.Value(), c.ticked ? 1 : 0) << c.name;
        EXPECT_EQ(Boxes(), c.messages) << c.name;
        // The colour is judged by the controls, not by the records, so the case can end without
        // storing; the next one sets WinBC itself.
        f.FBt_Cancel_Click();
    }
    // A right-button click opens no dialog; the next left click does.
    win32::sim::Clear_Shown();
    auto& f = Open();
    Page(f, 4);
    auto& sw = f.Ctl<forms::Label>(L"FLb_FntCl", 1);
    // The click is sent to the window of the label's container at the label's position in pixels;
    // the 3 added to both coordinates puts it inside the swatch instead of on its corner.
    win32::sim::Click(sw.Container()->hWnd(), forms::To_Px(sw.Left()) + 3, forms::To_Px(sw.Top()) + 3,
                      win32::sim::Button::Right);
    EXPECT_EQ(Dialogs(win32::sim::Dlg::Color), 0u);
    // Queued only now, so that the right click above had no answer waiting for it.
    win32::sim::Answer_Color(0x00FF00);
    forms::sim::Press(sw);
    // The shown boxes were cleared before this dialog opened, so the one counted here belongs to
    // the left click.
    EXPECT_EQ(Dialogs(win32::sim::Dlg::Color), 1u);
    EXPECT_EQ(f.Ctl<forms::TextBox>(L"FTx_SLChr").ForeColor(), 0x00FF00u)
        << "the boundary character takes the line colour";
    f.FBt_Cancel_Click();
}

// Sizes are rounded to whole points for the caption and for storing, a half to the even neighbour:
// 9.75 and 10.5 both become 10. The second part picks a font whose name has 14 characters, which
// is refused with a message while the row keeps the font it had.
TEST_F(Chk, Font_Rows_Show_And_Store_Whole_Sizes_And_Refuse_A_Name_Too_Long_For_Its_Field) {
    struct Case {
        float size;
        const wchar_t* caption;
        float stored;
    } cases[] = {{9.75f, L"Arial  (10pt)", 10}, {10.5f, L"Arial  (10pt)", 10}, {12, L"Arial  (12pt)", 12}};
    for (const auto& c : cases) {
        SysInfA.FntNm1 = L"Arial";
        SysInfA.FntSz1 = c.size;
        auto& f = Open();
        EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Font", 1).Caption(), c.caption) << c.size;
        // Applied without an edit, yet the size in the record changes from 9.75 to 10, because the
        // dialog stores what it shows.
        f.FBt_Update_Click();
        EXPECT_EQ(SysInfA.FntSz1, c.stored) << c.size;
    }
    win32::sim::Add_Font(L"Fourteen Chars");
    win32::sim::Clear_Shown();
    auto& f = Open();
    Page(f, 3);
    win32::LOGFONTA lf;
    lf.lfFaceName = L"Fourteen Chars";
    // A negative height gives the character height in pixels; 16 of them are 12 points at 96 dots
    // per inch, so it is the name and not the size that is refused.
    lf.lfHeight = -16;
    win32::sim::Answer_Font(lf);
    win32::sim::Answer_Message_Box(win32::IDOK);
    forms::sim::Press(forms::sim::Find(f, L"FLb_Font(0)"));
    // An assertion rather than an expectation, because the next check reads the first shown box.
    ASSERT_EQ(Dialogs(win32::sim::Dlg::Font), 1u);
    EXPECT_NE(win32::sim::Shown_Boxes()[0].details.find(L"sizes=8-16"), std::wstring::npos)
        << "no size above 16 points is offered";
    EXPECT_EQ(Boxes(), std::vector{Msg(L"フォント名が長すぎるため指定できません。    |Fourteen Chars")});
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Font", 0).Font().Name, L"ＭＳ Ｐゴシック");
    EXPECT_TRUE(f.Ctl<forms::CommandButton>(L"FBt_Font", 0).Enabled());
    f.FBt_Cancel_Click();
}

// A chosen folder gains a final backslash unless it already ends in one: "C:\Office" becomes
// "C:\Office\" and the root "C:\" stays as it is. Cancelling the folder dialog leaves its box
// alone, and the default button fills in the data folder without asking.
TEST_F(Chk, Folder_Buttons_End_The_Chosen_Folder_With_One_Backslash) {
    struct Case {
        const char* name;
        int button;           // FBt_StaRf(i); -1 the phrase folder's 規定値
        std::wstring chosen;  // "" cancelled
        const wchar_t* box;
        std::wstring shown;
    } cases[] = {
        {"a drive root", 0, L"C:\\", L"FTx_StaFL", L"C:\\"},
        {"a folder", 1, L"C:\\Office", L"FTx_OffPt", L"C:\\Office\\"},
        {"cancelled", 1, L"", L"FTx_OffPt", L""},
        {"the data folder", -1, L"", L"FTx_StaFL", L"C:\\Dat\\"},
    };
    for (const auto& c : cases) {
        win32::sim::Clear_Shown();
        auto& f = Open();
        // A text that is no folder, so that both ways of filling this box are seen to replace it.
        Box(f, L"FTx_StaFL").Text(L"X");
        if (c.button >= 0) {
            if (c.chosen.empty())
                win32::sim::Cancel_Dialog(win32::sim::Dlg::Folder);
            else
                win32::sim::Answer_Folder(c.chosen);
            f.FBt_StaRf_Click(c.button);
            // Has to stop the test when it fails, as the prompt is then read from the first shown
            // box.
            ASSERT_EQ(Dialogs(win32::sim::Dlg::Folder), 1u) << c.name;
            EXPECT_EQ(win32::sim::Shown_Boxes()[0].text,
                      c.button == 0 ? L"参照対象 = [ 定型文管理フォルダ ]"
                                    : L"参照対象 = [ Excel､Wordインストールフォルダ ]")
                << c.name;
        } else {
            f.FBt_StaDf_Click();
        }
        EXPECT_EQ(Box(f, c.box).Text(), c.shown) << c.name;
        f.FBt_Cancel_Click();
    }
}

TEST_F(Chk, Filling_Shows_Values_At_The_Edges_Of_Their_Controls) {
    // The guide's delay in milliseconds shows as a position of 200 ms each, a half to the even one.
    for (auto [ms, pos] : {std::pair{600L, 3L}, {700L, 4L}, {500L, 2L}, {100L, 1L}, {5000L, 10L}}) {
        // Divided by 200 the delays give 3, 3.5, 2.5, 0.5 and 25. The halves go to 4 and 2, and
        // the last two are held at the ends of the scroll bar, 1 and 10.
        SysInfA.DTime = ms;
        auto& f = Open();
        EXPECT_EQ(f.Ctl<forms::FlatScrollBar>(L"FSl_DTime").Value(), pos) << ms;
        f.FBt_Cancel_Click();
    }
    SysInfA.DTime = 700;
    // None of the option buttons stands for 3 here or for 7 in DspLN, so both groups open with no
    // button selected.
    SysInfA.ScrBr = 3;
    SysInfA.DspLN = 7;
    SysInfA.WScrl = 0;
    SysInfA.EvtPx = L"  Ev";
    SysInfA.SLChr = L" ";
    // The length is passed because the text would otherwise end at its first NUL. The NULs at the
    // ends vanish from the box and the one in the middle shows as a blank, giving "C:\Off ice".
    SysInfB.OffPt = std::wstring(L"\0C:\\Off\0ice\0", 12);
    const std::string before = Img();
    auto& f = Open();
    EXPECT_EQ(f.Ctl<forms::FlatScrollBar>(L"FSl_DTime").Value(), 4) << "3.5 goes to the even neighbour";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.Ctl<forms::OptionButton>(L"FOp_ScrBr", i).Value()) << i;
        EXPECT_FALSE(f.Ctl<forms::OptionButton>(L"FOp_DspLN", i).Value()) << i;
    }
    for (const wchar_t* c : {L"FSl_WMove", L"FLb_WMove", L"FLb_WMovL", L"FLb_WMovR"})
        EXPECT_FALSE(f.Controls(c).Enabled()) << vb::To_Utf8(c);
    EXPECT_TRUE(f.Controls(L"FSl_DTime").Enabled());
    EXPECT_EQ(Box(f, L"FTx_EvtPx").Text(), L"Ev");
    EXPECT_EQ(Box(f, L"FTx_SLChr").Text(), L" ");
    EXPECT_EQ(Box(f, L"FTx_OffPt").Text(), L"C:\\Off ice");
    // The printed page gives the scroll bar's position, 4, not the 700 milliseconds of the record,
    // and a dash for an option group without a selected button.
    const std::wstring page16 = f.Prt_Opt_Pag(16);
    EXPECT_NE(page16.find(L"FSl_DTime (表示間隔) = 4\n"), std::wstring::npos) << vb::To_Utf8(page16);
    EXPECT_NE(page16.find(L"FOp_ScrBr コードスクロールバー表示位置 = -\n"), std::wstring::npos)
        << vb::To_Utf8(page16);
    Page(f, 16);
    // Ticked and then cleared again, so that the scroll controls are seen to become enabled while
    // the setting ends where it began.
    forms::sim::Press(forms::sim::Find(f, L"FCk_WScrl"));
    EXPECT_TRUE(f.Controls(L"FSl_WMove").Enabled()) << "ticking the box enables its scroll bar";
    forms::sim::Press(forms::sim::Find(f, L"FCk_WScrl"));
    f.FBt_Update_Click();
    EXPECT_EQ(SysInfA.ScrBr, 3) << "a field no button names is kept";
    EXPECT_EQ(SysInfA.DspLN, 7);
    // 700 was shown as position 4, so applying stores 800 although nobody moved the scroll bar.
    EXPECT_EQ(SysInfA.DTime, 800) << "stored as the position times 200";
    // The leading blanks were dropped when the box was filled, and the field is padded with blanks
    // on the right when it is stored.
    EXPECT_EQ(SysInfA.EvtPx.Str(), L"Ev        ");
}

}  // namespace
