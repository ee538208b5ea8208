// The property dialog, the tab-order correction and the copy of the control list.
#include "core/Mod_Main_Sta.h"
#include "tests/designer/Dsg_Env.h"

#include <functional>

#include "designer/Frm_CtlInfo.h"
#include "designer/Frm_TabOdr.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Form_Driver.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sim.h"

namespace dg {
namespace {

// Drives the inspector window and its modal dialogs against the designer that Dsg_Env fills, then
// checks what reached the controls, the list rows, the clipboard or the spreadsheet. The property
// tests go through Apply, which selects a row, installs a modal answer that plays the user and
// opens the dialog by the window's own button. Results are mostly read back from the designer
// through Ctl, because that is where the dialog writes. Answers for a modal form, a message box or
// a popup menu have to be set before the call that needs them, since that call waits for them.
class Dlg : public Dsg_Env {
protected:
    // Opens the property dialog on a row; `edit` fills it, then 適用 is pressed once. A dialog still
    // open afterwards (a refused value) is cancelled; returns whether it was.
    bool Apply(Frm_Inform& f, const wchar_t* row, const std::function<void(Frm_CtlInfo&)>& edit) {
        // Selected as a click selects it (a second click on the row would be a double click).
        f.FLv_Cntrl->SelectedItem(&f.FLv_Cntrl->ListItems().Item(row));
        // The answer runs each time the dialog waits for the user, so the counter tells the first
        // run, which edits and applies, from a later one, which comes only when 適用 left the dialog
        // open.
        int shown = 0;
        bool refused = false;
        forms::Set_Modal_Answer([&](forms::Form& d) {
            // False declines a form that is not the property dialog. The test has to come before
            // the static_cast, which does not check the type itself.
            if (d.Name() != L"Frm_CtlInfo") return false;
            auto& dlg = static_cast<Frm_CtlInfo&>(d);
            if (shown++ == 0) {
                edit(dlg);
                dlg.FBt_Update_Click();
            } else {
                // A second run means that the value was refused. The cancel is needed to end the
                // modal state, or FBt_Propr_Click could not return.
                refused = true;
                dlg.FBt_Cancel_Click();
            }
            return true;
        });
        f.FBt_Propr_Click();
        // The lambda refers to shown, refused and edit, which end with this call, so it must not
        // stay installed.
        forms::Set_Modal_Answer(nullptr);
        return refused;
    }
    std::vector<std::wstring> Boxes_Since(size_t n) {
        auto all = Boxes();
        // n is the number of boxes seen before the step under test. The min keeps the start inside
        // the vector, so an n beyond the end gives an empty result instead of an invalid iterator.
        return std::vector<std::wstring>(all.begin() + static_cast<long>(std::min(n, all.size())), all.end());
    }
};

TEST_F(Dlg, Applying_Writes_Every_Field_Back) {
    auto& f = Open();
    EXPECT_FALSE(Apply(f, L"CmdOk", [](Frm_CtlInfo& d) {
        EXPECT_EQ(d.FTx_Left->Text(), L"12");
        d.FTx_CtlNm->Text(L"CmdGo");
        d.FTx_CapTx->Text(L"実行(&G)");
        d.FTx_TolTp->Text(L"tip");
        d.FTx_Tag->Text(L"t");
        d.FTx_HlpId->Text(L"77");
        d.FTx_Top->Text(L"30.5");
        // The value goes from True to False by a press, as the field is a label and not a text
        // box.
        forms::sim::Press(*d.FLb_EnablB);
        d.FLb_Font->Font().Size = 10.75f;
        d.FLb_Font->Font().Strikethrough = true;
    }));
    // Fetched by the new name, so the checks below also depend on the rename having reached the
    // designer.
    const auto c = Ctl(L"CmdGo");
    EXPECT_EQ(c->Get(L"Caption").Str(), L"実行(&G)");
    EXPECT_EQ(c->Get(L"ControlTipText").Str(), L"tip");
    EXPECT_EQ(c->Get(L"Tag").Str(), L"t");
    EXPECT_EQ(c->Get(L"HelpContextID").Lng(), 77);
    EXPECT_EQ(c->Get(L"Top").Dbl(), 30.5);
    EXPECT_EQ(c->Get(L"Enabled").Str(), L"False");
    EXPECT_EQ(c->Get(L"Font.Size").Dbl(), 10.75) << "the sample's size itself, not the caption's number";
    EXPECT_FALSE(c->Properties().count(L"font.strikethrough")) << "strikethrough is never written";
    EXPECT_EQ(f.FLv_Cntrl->SelectedItem()->Key(), L"CmdGo") << "the edited row follows the new name";
}

// The row names line up: where each name's first letter stands (the label's left and its leading
// blanks), " Visible", given one blank, as "  TabIndex" and the others, given two.
TEST_F(Dlg, The_Row_Names_Line_Up_Whatever_Blanks_Lead_Them) {
    auto& f = Open();
    std::vector<std::pair<std::wstring, float>> starts;
    EXPECT_FALSE(Apply(f, L"CmdOk", [&](Frm_CtlInfo& d) {
        // The labels are numbered without a gap from 1, and the first number without a control
        // ends the loop.
        for (int n = 1; const forms::Control* c = d.Find_Control(L"FLb_Cap" + std::to_wstring(n)); ++n) {
            const auto& l = d.Ctl<forms::Label>(c->Name());
            const std::wstring& cap = l.Caption();
            const size_t blanks = cap.find_first_not_of(L' ');
            // The width of the leading blanks is measured in the label's own font, as pixels, and
            // the factor 15 brings it to the unit of Left. For a caption of blanks only,
            // find_first_not_of gives npos and substr takes the whole caption.
            starts.emplace_back(cap, l.Left() + static_cast<float>(forms::Text_Width_Px(cap.substr(0, blanks), l.Font())) * 15);
        }
    }));
    // Needed before front() is used, and it also catches a loop that ended early at a missing
    // label, which would leave too little to compare.
    ASSERT_GE(starts.size(), 12u);
    for (const auto& [cap, x] : starts) EXPECT_FLOAT_EQ(x, starts.front().second) << vb::To_Utf8(cap);
}

TEST_F(Dlg, A_Label_Has_No_TabStop_Field_And_Applying_Leaves_It_Without) {
    auto& f = Open();
    EXPECT_FALSE(Apply(f, L"Lbl1", [](Frm_CtlInfo& d) {
        // The fixture sets no TabStop on labels, and the dialog shows this as a disabled field
        // without text. The remaining fields still apply, as the new caption proves.
        EXPECT_FALSE(d.FLb_TabStB->Enabled());
        EXPECT_EQ(d.FLb_TabStB->Caption(), L"");
        EXPECT_EQ(d.FLb_Title->Caption(), L" Lbl1 = Label");
        d.FTx_CapTx->Text(L"氏名(&N)");
    }));
    EXPECT_EQ(Ctl(L"Lbl1")->Get(L"Caption").Str(), L"氏名(&N)");
}

// The cases pin the order of the work: TabIndex and HelpContextID are checked first, then the name
// is written, then Left, then Caption. Whatever comes before the refused value stays written, and
// what comes after it keeps the fixture's 12 and OK.
TEST_F(Dlg, Refused_Values_Keep_The_Dialog_Open_And_Write_As_Far_As_They_Go) {
    struct Case {
        const char* what;
        std::function<void(Frm_CtlInfo&)> edit;
        const wchar_t* message;
        const wchar_t* name_after;  // the control's name afterwards
        double left_after;
        const wchar_t* caption_after;
    } cases[] = {
        {"a refused name stops everything",
         [](Frm_CtlInfo& d) {
             // Lbl2 is already the name of a label of the fixture. Left and Caption get new values
             // too, so that a write after the refusal would show.
             d.FTx_CtlNm->Text(L"Lbl2");
             d.FTx_Left->Text(L"40");
             d.FTx_CapTx->Text(L"x");
         },
         L"オブジェクト名が不正です。    ", L"CmdOk", 12, L"OK"},
        {"a refused Left keeps the new name and the old Left",
         [](Frm_CtlInfo& d) {
             d.FTx_CtlNm->Text(L"CmdGo");
             d.FTx_Left->Text(L"abc");
             d.FTx_CapTx->Text(L"x");
         },
         L"Leftの値が不正です。    ", L"CmdGo", 12, L"OK"},
        {"a TabIndex that is no whole number is refused before anything is written",
         [](Frm_CtlInfo& d) {
             // The new name is valid and would be written if the number were checked later, so
             // finding CmdOk afterwards proves that the check comes first.
             d.FTx_CtlNm->Text(L"CmdGo");
             d.FTx_TabIx->Text(L"x1");
         },
         L"TabIndexの値が不正です。    ", L"CmdOk", 12, L"OK"},
        {"so is a HelpContextID",
         [](Frm_CtlInfo& d) {
             d.FTx_CtlNm->Text(L"CmdGo");
             d.FTx_HlpId->Text(L"1.2.3");
         },
         L"HelpContextIDの値が不正です。    ", L"CmdOk", 12, L"OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = Open();
        const size_t seen = Boxes().size();
        // The refusal is reported in a message box, which needs its answer ready before Apply
        // runs.
        win32::sim::Answer_Message_Box(win32::IDOK);
        EXPECT_TRUE(Apply(f, L"CmdOk", c.edit)) << "the dialog stays open";
        EXPECT_EQ(Boxes_Since(seen), std::vector<std::wstring>{c.message});
        const auto ctl = Ctl(c.name_after);
        EXPECT_EQ(ctl->Get(L"Left").Dbl(), c.left_after);
        EXPECT_EQ(ctl->Get(L"Caption").Str(), c.caption_after);
        EXPECT_TRUE(forms::Find_Instance(L"Frm_Inform") && forms::Find_Instance(L"Frm_Inform")->Loaded())
            << "no failure report closed the windows";
        // All cases share one designer. The name goes back to CmdOk, and the window is unloaded,
        // so that the next case opens afresh and finds its row.
        ctl->Set_Name(L"CmdOk");
        forms::Unload(f);
    }
}

TEST_F(Dlg, A_Value_The_Forms_File_Cannot_Hold_Is_Refused_And_The_Edits_Before_It_Stay) {
    auto& f = Open();
    // A file that holds no caption with a mark in it.
    Des().Set_Holder([](const vbe::Designer& d, std::wstring& why) {
        // The comma expression first stores the reason in why and then returns false. The name in
        // the reason is read from the control at that moment, so it is CmdGo, the rename having
        // been written before.
        for (const auto& c : d.Controls())
            if (c->Caption().find(L'※') != std::wstring::npos) return why = L"no mark in " + c->Name(), false;
        return true;
    });
    const size_t seen = Boxes().size();
    win32::sim::Answer_Message_Box(win32::IDOK);
    EXPECT_TRUE(Apply(f, L"CmdOk", [](Frm_CtlInfo& d) {
        d.FTx_CtlNm->Text(L"CmdGo");
        d.FTx_Left->Text(L"40");
        d.FTx_CapTx->Text(L"※実行");
        d.FTx_Tag->Text(L"t");
    })) << "the dialog stays open";
    ASSERT_EQ(Boxes_Since(seen).size(), 1u);
    // rfind with position 0 looks only at the start, so this is a prefix test: the dialog's own
    // message comes first and the designer's reason follows it.
    EXPECT_EQ(Boxes_Since(seen)[0].rfind(L"Captionの値が不正です。", 0), 0u) << vb::To_Utf8(Boxes_Since(seen)[0]);
    EXPECT_NE(Boxes_Since(seen)[0].find(L"no mark in CmdGo"), std::wstring::npos) << "the designer's reason";
    const auto c = Ctl(L"CmdGo");
    EXPECT_EQ(c->Get(L"Left").Dbl(), 40) << "written before the refusal";
    // The holder judges the captions in the designer it is handed, yet the refused text must not
    // remain, so the old caption has to stand here.
    EXPECT_EQ(c->Get(L"Caption").Str(), L"OK");
    EXPECT_EQ(c->Get(L"Tag").Str(), L"") << "not reached";
    EXPECT_TRUE(forms::Find_Instance(L"Frm_Inform")->Loaded()) << "no failure report";
}

TEST_F(Dlg, A_Font_The_Designer_Was_Not_Given_Is_Neither_Shown_Nor_Stamped) {
    auto& f = Open();
    // An empty Variant stands for a font name that the designer does not know. The dialog then
    // hides its font frame, and applying must leave the name empty.
    Ctl(L"CmdOk")->Set_Property(L"Font.Name", vb::Variant());
    EXPECT_FALSE(Apply(f, L"CmdOk", [](Frm_CtlInfo& d) {
        EXPECT_FALSE(d.FFr_Font->Visible());
        d.FTx_CapTx->Text(L"実行");
    }));
    EXPECT_EQ(Ctl(L"CmdOk")->Get(L"Caption").Str(), L"実行");
    EXPECT_TRUE(Ctl(L"CmdOk")->Property(L"Font.Name").Is_Empty()) << "no face stamped";
    // A font the designer holds goes back as it was, its size not rounded.
    Ctl(L"Lbl1")->Set_Property(L"Font.Name", std::wstring(L"ＭＳ ゴシック"));
    Ctl(L"Lbl1")->Set_Property(L"Font.Size", 8.25);
    // The edit changes nothing and only checks the caption, where 8.25 shows as 8pt. If applying
    // took the size from that text, 8 would be written instead of 8.25.
    EXPECT_FALSE(Apply(f, L"Lbl1", [](Frm_CtlInfo& d) { EXPECT_EQ(d.FLb_Font->Caption(), L"ＭＳ ゴシック  (8pt)"); }));
    EXPECT_EQ(Ctl(L"Lbl1")->Get(L"Font.Name").Str(), L"ＭＳ ゴシック");
    EXPECT_EQ(Ctl(L"Lbl1")->Get(L"Font.Size").Dbl(), 8.25);
}

TEST_F(Dlg, Position_Texts_Are_Compared_As_Text) {
    auto& f = Open();
    Ctl(L"CmdOk")->Set_Property(L"Left", vb::Variant(std::wstring(L"12")));  // as text, so a write shows
    // With nothing edited, the field still reads 12 like the stored text, so Left is not written
    // and keeps its string type. The type is the trace of a write here, as the number would be 12
    // either way.
    Apply(f, L"CmdOk", [](Frm_CtlInfo&) {});
    EXPECT_TRUE(Ctl(L"CmdOk")->Property(L"Left").Is_String()) << "the text as read writes nothing";
    Apply(f, L"CmdOk", [](Frm_CtlInfo& d) { d.FTx_Left->Text(L"12.0"); });
    EXPECT_FALSE(Ctl(L"CmdOk")->Property(L"Left").Is_String()) << "12.0 differs from 12 as text: written";
    EXPECT_EQ(Ctl(L"CmdOk")->Get(L"Left").Dbl(), 12);
}

TEST_F(Dlg, A_TabIndex_Change_Renumbers_Every_Row_And_Sorts_Again) {
    auto& f = Open();
    // The second column is the Tab column. Sorting by it first lets the test see that the rows are
    // sorted again after the change.
    f.FLv_Cntrl_ColumnClick(f.FLv_Cntrl->ColumnHeaders().Item(2));
    // Mp1 moves from 5 to 0 and pushes the form's controls up by one: Fra1 0 to 1, Text10 1 to 2,
    // up to CmdOk 4 to 5. CmdIn and Txt1 keep 0, as they count within their own containers, and
    // CmdIn moves up the list with Mp1.
    Apply(f, L"Mp1", [](Frm_CtlInfo& d) { d.FTx_TabIx->Text(L"0"); });
    EXPECT_EQ(Rows(*f.FLv_Cntrl, {1}),
              (std::vector<std::wstring>{L"Mp1|  0", L"Pg1|", L"Pg2|", L"CmdIn|  0", L"Fra1|  1", L"Txt1|  0*",
                                         L"Text10|  2", L"Lbl1|  3*", L"Lbl2|  4*", L"CmdOk|  5*"}));
}

// The tab order of each container after the correction, controls by TabIndex.
std::map<std::wstring, std::vector<std::wstring>> Tab_Order(vbe::Designer& des) {
    // The pairs start with the TabIndex, so the sort orders by it and uses the name only for equal
    // numbers. Pages have no TabIndex and are left out, which is why Mp1 gets no entry of its own.
    std::map<std::wstring, std::vector<std::pair<long, std::wstring>>> by;
    for (const auto& c : des.Controls())
        if (c->Has(L"TabIndex")) by[c->Parent() ? c->Parent()->Name() : L"(form)"].emplace_back(c->TabIndex(), c->Name());
    std::map<std::wstring, std::vector<std::wstring>> out;
    for (auto& [k, v] : by) {
        std::sort(v.begin(), v.end());
        for (auto& e : v) out[k].push_back(e.second);
    }
    return out;
}

TEST_F(Dlg, The_Correction_Moves_Controls_Without_Stop_Or_Accelerator_To_Their_Containers_End) {
    Ctl(L"Txt1")->Set_Parent(nullptr);  // Txt1 on the form beside ...
    auto t2 = Des().Add(L"TextBox", L"Txt2");  // ... a text box of the frame that stops
    t2->Set_Parent(Ctl(L"Fra1"));
    t2->Set_Property(L"TabIndex", vb::Variant(0L));
    Ctl(L"Txt1")->Set_Property(L"TabIndex", vb::Variant(6L));
    Ctl(L"CmdIn")->Set_Property(L"TabStop", false);
    auto in2 = Des().Add(L"CommandButton", L"CmdIn2");
    in2->Set_Parent(Ctl(L"Pg2"));
    in2->Set_Property(L"TabIndex", vb::Variant(1L));
    // A doubled & is the way to show a plain one, yet the correction counts it as an accelerator.
    // CmdOk has no tab stop and keeps its place only for that reason.
    Ctl(L"CmdOk")->Set_Property(L"Caption", std::wstring(L"A&&B"));
    auto& f = Open();
    const auto before = Tab_Order(Des());
    win32::sim::Answer_Message_Box(win32::IDNO);
    forms::Set_Modal_Answer([](forms::Form& d) {
        // The cast has no name check, as the tab-order dialog is the one form these clicks open.
        // The answer stays installed for both rounds, No and then Yes.
        static_cast<Frm_TabOdr&>(d).FBt_Start_Click();
        return true;
    });
    f.FBt_TabOdr_Click();
    EXPECT_EQ(Tab_Order(Des()), before) << "No changes nothing";
    EXPECT_FALSE(forms::Find_Instance(L"Frm_TabOdr")->Loaded()) << "the dialog closes all the same";
    win32::sim::Answer_Message_Box(win32::IDYES);
    f.FBt_TabOdr_Click();
    forms::Set_Modal_Answer(nullptr);
    const std::map<std::wstring, std::vector<std::wstring>> want = {
        {L"(form)", {L"Fra1", L"Text10", L"Lbl1", L"CmdOk", L"Mp1", L"Txt1", L"Lbl2"}},
        {L"Fra1", {L"Txt2"}},
        {L"Pg2", {L"CmdIn2", L"CmdIn"}},
    };
    // On the form five controls keep their order and take 0 to 4, then Txt1 gets 5 and Lbl2 gets
    // 6. Lbl2 had the lower TabIndex, 3 against 6, so the order at the end is not the old tab
    // order.
    EXPECT_EQ(Tab_Order(Des()), want) << "Txt1 (no stop) and Lbl2 (no &) go last, in designer order; "
                                         "Lbl1 and CmdOk (\"&&\") have accelerators; CmdIn moves within its page";
    EXPECT_EQ(f.FLv_Cntrl->ListItems().Item(L"Txt1").SubItems(1), L"  5*") << "the list was rebuilt";
}

TEST_F(Dlg, The_Copy_Writes_Title_Form_Events_Header_And_Rows) {
    Mod_SysInf::SysInfA.CClMs = 0;
    Mod_Main::MMn_SepChr = L"\t";
    auto& f = Open();
    const std::wstring head =
        L"(Frm_A)のコントロール情報\r\n"
        L"　★フォームイベント＝Initialize,Click\r\n\r\n";
    const std::wstring hdr = L"コントロール名\tTab\tCaption\tType\tEnabled\tVisible\tFont\tToolTipText\tTag\tHelpContextID\t"
                             L"Container\tLeft\tTop\tWidth\tHeight\tEvent\r\n";
    // The Tab column of the copy is plain, 4 where the list shows it padded and with a star. The
    // form's events stand as in the code, Initialize before Click.
    f.Cpy_Ctl_Inf(0);
    const std::wstring text = win32::Clipboard::GetText();
    ASSERT_EQ(text.substr(0, head.size() + hdr.size()), head + hdr);
    EXPECT_NE(text.find(L"\r\nCmdOk\t4\tOK\tCommandButton\tTrue\tTrue\tMS UI Gothic (9pt)\t\t\t\t\t12\t0\t0\t0\tClick,MouseDown\r\n"),
              std::wstring::npos)
        << text;
    EXPECT_NE(text.find(L"\r\nPg1\t\t一\tPage\tTrue\tTrue\t\t\t\t\tMp1\t\t\t\t\t\r\n"), std::wstring::npos)
        << "a page without position still gets its four fields\n" << text;
    // With a comma between the fields, the events are joined by a blank instead, so that Click
    // MouseDown stays one field.
    Mod_SysInf::SysInfA.SepCh = 1;
    Mod_Main::MMn_SepChr = L",";
    f.Cpy_Ctl_Inf(0);
    const std::wstring comma = win32::Clipboard::GetText();
    EXPECT_NE(comma.find(L"　★フォームイベント＝Initialize Click\r\n"), std::wstring::npos);
    EXPECT_NE(comma.find(L"\r\nCmdOk,4,OK,CommandButton,True,True,MS UI Gothic (9pt),,,,,12,0,0,0,Click MouseDown\r\n"),
              std::wstring::npos)
        << comma;
}

TEST_F(Dlg, The_Menu_Of_The_Control_List_Exports_Into_The_Spreadsheet_And_The_Event_Lists_Has_No_Copy) {
    qt::Put_Excel();
    Mod_SysInf::SysInfA.CClMs = 0;
    auto& f = Open();
    // The choice is set before the menu opens. Position 4 counts the separator line, so it is the
    // export entry.
    forms::Choose_Popup_Item(L"FMn_PopMn", 4);
    f.Dsp_PUp_Mnu(f.FLv_Cntrl);
    ASSERT_EQ(win32::sim::Pastes().size(), 1u);
    const std::wstring pasted = win32::sim::Pastes().back().text;
    EXPECT_EQ(pasted.substr(0, pasted.find(L"\r\n")), L"(Frm_A)のコントロール情報");
    EXPECT_EQ(forms::Popups_Shown().back().Items,
              (std::vector<std::wstring>{L"オブジェクト（フォーム）を表示", L"-", L"クリップボードにコピー", L"Excelにエクスポート"}))
        << "a code window is in front";
    EXPECT_FALSE(Mod_Main::MMn_MnuFlg);
    f.Dsp_PUp_Mnu(f.FLv_Event);
    EXPECT_EQ(forms::Popups_Shown().back().Items, std::vector<std::wstring>{L"オブジェクト（フォーム）を表示"});
}

TEST_F(Dlg, Esc_Closes_The_Window) {
    auto& f = Open();
    // The focus is on the list, so the key reaches a control first and the form still has to
    // close. The instance outlives the unloading, which lets Loaded be asked afterwards.
    f.FLv_Cntrl->SetFocus();
    win32::sim::Press(win32::VK_ESCAPE);
    EXPECT_FALSE(f.Loaded());
}

}  // namespace
}  // namespace dg
