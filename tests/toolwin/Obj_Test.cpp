// Designer controls and names written at the caret.
#include <gtest/gtest.h>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/toolwin/Tw_Fixture.h"
#include "core/Mod_Service.h"
#include "platform/com/Com_Obj.h"
#include "platform/office/Excel.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Win.h"

namespace {

// Tests the way between code and designer objects: names from a list are written into a module,
// controls are found and selected in a form designer, and the caret decides which form control or
// sheet button is brought up. The builder p makes a simulated project in which each test sets its
// caret or selection before calling Mod_Form. Obj_Show extends the fixture with a form, a sheet
// and a paged control, for tests that open designers, switch windows and minimise or restore tool
// windows.
class Obj : public tw::Tw_Test {
protected:
    qa::Prj_Bld p;
};

TEST_F(Obj, A_Listed_Name_Is_Written_At_The_Caret_In_Byte_Columns_And_Put_On_The_Clipboard) {
    p.Module(L"Module1", L"Sub A()\n    x = 1\n    あ = 2\nEnd Sub").Open();
    auto pane = p.Code(L"Module1")->CodePane();
    pane->Show();
    auto& f = forms::Instance<tw::Frm_View>();
    f.Show();
    forms::ListView& l = *f.FLv_Modul;
    struct Case {
        const char* name;
        std::wstring item;
        long line, col;  // caret, byte column
        std::wstring want;
        long caret;
    } cases[] = {
        {"after four characters", L"Foo(String)", 2, 5, L"    Foox = 1", 8},
        {"after a double-byte character", L"Bar", 3, 7, L"    あBar = 2", 10},
        {"a row text with a leading blank, as the variables window's", L" Fld(1To10)", 3, 5, L"    FldあBar = 2", 8},
        {"a name ending in a parenthesis", L"Baz(1)(x)", 2, 1, L"Baz(1)    Foox = 1", 8},
    };
    for (const auto& c : cases) {
        // Removes the row of the case before, so that the new row is the only one selected.
        l.Clear_Items();
        l.Add_Item(0, {}, c.item).Selected(true);
        pane->SetSelection(c.line, c.col, c.line, c.col);
        Mod_Form::Ins_Obj_Nam(l, false);
        EXPECT_EQ(p.Code(L"Module1")->Lines(c.line, 1), c.want) << c.name;
        long sl, sc, el, ec;
        pane->GetSelection(sl, sc, el, ec);
        // Start and end have to agree, which means a bare caret right behind the inserted name:
        // column 5 plus the three bytes of Foo is 8.
        EXPECT_EQ(sc, c.caret) << c.name;
        EXPECT_EQ(ec, c.caret) << c.name;
    }
    // The clipboard holds the name as it was written, already cut and trimmed, and the last case
    // has replaced the earlier ones.
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"Baz(1)");
}

TEST_F(Obj, A_Control_On_A_Page_Brings_Its_Page_Forward_And_Is_The_Selection) {
    p.Form(L"UserForm1", L"").Open();
    auto d = p.prj->VBComponents()->Item(L"UserForm1")->Designer();
    auto mp = d->Add(L"MultiPage", L"MultiPage1");
    auto pg0 = d->Add(L"Page", L"Page1"), pg1 = d->Add(L"Page", L"Page2");
    pg0->Set_Parent(mp);
    pg1->Set_Parent(mp);
    // Page indexes start at 0, so Page2 has index 1, and that is the Value the MultiPage has to
    // take to show it.
    pg0->Set_Property(L"Index", 0L);
    pg1->Set_Property(L"Index", 1L);
    auto btn = d->Add(L"CommandButton", L"CommandButton1");
    btn->Set_Parent(pg1);
    auto top = d->Add(L"Label", L"Label1");
    // Starts with the container selected, so the test can see that selecting the button also takes
    // the old selection away.
    mp->Set_InSelection(true);

    Mod_Form::Set_Con_Obj(btn);
    EXPECT_EQ(mp->Property(L"Value").Str(), L"1");
    EXPECT_FALSE(mp->InSelection());
    EXPECT_TRUE(btn->InSelection());
    Mod_Form::Set_Con_Obj(top);  // on the form itself: nothing to bring forward
    // For a control that sits directly on the form the call changes no selection, so the button
    // found below is still the one from the call before.
    EXPECT_FALSE(top->InSelection());

    std::vector<std::shared_ptr<vbe::Control>> sel;
    Mod_Form::Ref_Sel_Ctl(sel, L"UserForm1");
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0]->Name(), L"CommandButton1");
    // The vector still holds the button here; an unknown form name has to empty it rather than
    // leave the old result.
    Mod_Form::Ref_Sel_Ctl(sel, L"NoSuchForm");
    EXPECT_TRUE(sel.empty());
    // Blanks around the name and an index in parentheses are removed before the lookup, so a name
    // copied from code still finds its control.
    EXPECT_EQ(Mod_Form::Ref_Control(L" Label1(2) ", L"UserForm1"), top);
    EXPECT_EQ(Mod_Form::Ref_Control(L"Nothing", L"UserForm1"), nullptr);
}

// A user form whose CommandButton1 sits on the second page of a MultiPage, beside Label1.
class Obj_Show : public Obj {
protected:
    void SetUp() override {
        Obj::SetUp();
        p.Form(L"UserForm1", L"Private Sub CommandButton1_Click()\n    Label1.Caption = 1\nEnd Sub")
            .Sheet(L"Sheet1", L"Data", L"Private Sub cmdRun_Click()\n    x = 1\nEnd Sub", {L"cmdRun", L"cmdStop"})
            .Open();
        // The host application is what lets a sheet module's object be reached; a later test takes
        // it away again.
        Mod_Main::MMn_HstApp = p.app;
        auto d = p.prj->VBComponents()->Item(L"UserForm1")->Designer();
        mp = d->Add(L"MultiPage", L"MultiPage1");
        auto pg0 = d->Add(L"Page", L"Page1"), pg1 = d->Add(L"Page", L"Page2");
        pg0->Set_Parent(mp);
        pg1->Set_Parent(mp);
        pg0->Set_Property(L"Index", 0L);
        pg1->Set_Property(L"Index", 1L);
        btn = d->Add(L"CommandButton", L"CommandButton1");
        btn->Set_Parent(pg1);
        btn->Set_Property(L"TabIndex", 0L);
        lbl = d->Add(L"Label", L"Label1");
        lbl->Set_Property(L"TabIndex", 1L);
        // The MultiPage is the starting selection, so a call that leaves the selection alone shows
        // up as MultiPage1.
        mp->Set_InSelection(true);
    }
    // The caret in a module, with the characters from col to end selected on that line.
    void At(const std::wstring& module, long line, long col = 5, long end = 5) {
        auto pane = p.Code(module)->CodePane();
        pane->Show();
        // This call counts characters, whereas SetSelection counts bytes. Equal col and end leave
        // a bare caret.
        pane->Set_Char_Selection({line, col, line, end});
    }
    // Gives the names in the order of the designer's control collection, not in the order they
    // were selected.
    std::vector<std::wstring> Selected() const {
        std::vector<std::wstring> out;
        for (const auto& c : p.prj->VBComponents()->Item(L"UserForm1")->Designer()->Controls())
            if (c->InSelection()) out.push_back(c->Name());
        return out;
    }
    std::shared_ptr<vbe::Control> mp, btn, lbl;
};

TEST_F(Obj_Show, The_Designer_Opens_With_The_Control_Named_By_The_Code_Selected) {
    using V = std::vector<std::wstring>;
    // With a bare caret the control comes from the procedure name, CommandButton1_Click. With a
    // selection it comes from the selected text: columns 5 to 14 cover Label1(2), which is cut to
    // Label1. An empty page means that the MultiPage's Value was not touched.
    struct Case {
        const char* name;
        long line, col, end;
        const wchar_t* active;  // the active tool window's name, "" for none
        unsigned char option;
        V selected;
        const char* page;
    } cases[] = {
        {"the event procedure at the caret names the button on page 2", 2, 5, 5, L"", 1, V{L"CommandButton1"}, "1"},
        {"selected characters cut before their (", 2, 5, 14, L"", 1, V{L"Label1"}, ""},
        {"with the form inspector active the selection stays", 2, 5, 5, L"Frm_Inform", 1, V{L"MultiPage1"}, ""},
        {"with the option off the selection stays", 2, 5, 5, L"", 0, V{L"MultiPage1"}, ""},
    };
    forms::Form* inform = nullptr;
    for (const auto& c : cases) {
        // The designer keeps its selection from case to case, so it is put back to the MultiPage
        // alone each time.
        for (const auto& k : p.prj->VBComponents()->Item(L"UserForm1")->Designer()->Controls()) k->Set_InSelection(false);
        mp->Set_InSelection(true);
        // An empty value cannot be mistaken for a page number, so a 1 read afterwards must come
        // from the call.
        mp->Set_Property(L"Value", vb::Variant());
        Mod_SysInf::SysInfA.SelCt = c.option;
        Mod_Main::MMn_ActTol = nullptr;
        if (*c.active) {
            inform = &forms::Instance<tw::Frm_Inform>();
            Mod_Main::MMn_ActTol = inform;
        }
        p.Code(L"UserForm1")->ReplaceLine(2, L"    Label1(2).Caption = 1");
        At(L"UserForm1", c.line, c.col, c.end);
        Mod_Form::Dsp_Obj_Win();
        auto uf = p.prj->VBComponents()->Item(L"UserForm1");
        // The designer has to show in all cases; the option and the active inspector hold back
        // only the selecting.
        ASSERT_TRUE(uf->HasOpenDesigner() && uf->DesignerWindow()->Visible()) << c.name << ": the designer shows";
        EXPECT_EQ(Selected(), c.selected) << c.name;
        EXPECT_EQ(vb::To_Utf8(mp->Property(L"Value").Str()), c.page) << c.name;
    }
    // The pointer is global and refers to the inspector form, so it is not left set after the
    // test.
    Mod_Main::MMn_ActTol = nullptr;
}

TEST_F(Obj_Show, A_Hidden_Sheet_Is_Shown_Only_When_The_User_Agrees_And_The_Embedded_Button_Is_Selected) {
    // Only a hidden sheet leads to a question. After No the sheet stays hidden and nothing is
    // selected; a very hidden sheet keeps its state without a question, yet its button is still
    // selected.
    struct Case {
        const char* name;
        office::XlSheetVisibility before;
        int answer;  // 0: no question expected
        office::XlSheetVisibility after;
        bool activated;
    } cases[] = {
        {"a visible sheet", office::xlSheetVisible, 0, office::xlSheetVisible, true},
        {"hidden, Yes", office::xlSheetHidden, win32::IDYES, office::xlSheetVisible, true},
        {"hidden, No", office::xlSheetHidden, win32::IDNO, office::xlSheetHidden, false},
        {"very hidden is not asked about", office::xlSheetVeryHidden, 0, office::xlSheetVeryHidden, true},
    };
    auto sheet = p.wb->Worksheets()->Item(L"Data");
    for (const auto& c : cases) {
        // Boxes are recorded across cases, so the record is emptied to make the count below belong
        // to this case.
        win32::sim::Clear_Shown();
        p.wb->Set_ActiveSheet(nullptr);
        // Selecting a cell drops the object selection left by the case before; without it cmdRun
        // could still be selected after a No.
        sheet->Select_Cell();
        sheet->Set_Visible(c.before);
        if (c.answer) win32::sim::Answer_Message_Box(c.answer);
        At(L"Sheet1", 2);
        Mod_Form::Dsp_Obj_Win();
        ASSERT_EQ(win32::sim::Shown_Boxes().size(), c.answer ? 1u : 0u) << c.name;
        if (c.answer) {
            EXPECT_EQ(win32::sim::Shown_Boxes()[0].text,
                      Mod_Service::Srv_Msg_Txt(L"指定されたシート Data(Sheet1) は非表示に設定されています。    |"
                                               L"設定を解除して表示しますか。|"))
                << c.name;
        }
        EXPECT_EQ(sheet->Visible(), c.after) << c.name;
        EXPECT_EQ(sheet->Selected_Objects(), c.activated ? std::vector<std::wstring>{L"cmdRun"} : std::vector<std::wstring>{})
            << c.name;
    }
    Mod_Main::MMn_HstApp = nullptr;
    // Error 429 is the runtime's failure to create an object. With the host pointer empty as well,
    // there is no application to reach, and the call has to return without an error or a message.
    com::sim::Fail_Class(L"Excel.Application", 429);  // and no spreadsheet application running either
    win32::sim::Clear_Shown();
    At(L"Sheet1", 2);
    EXPECT_EQ(qt::Err_Of([] { Mod_Form::Dsp_Obj_Win(); }), 0) << "without a host the sheet module has no object to show";
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty());
}

TEST_F(Obj_Show, Switching_Twice_Goes_To_The_Designer_And_Back_With_The_Tool_Windows_Still_Minimised) {
    auto& view = forms::Instance<tw::Frm_View>();
    auto& inform = forms::Instance<tw::Frm_Inform>();
    view.Show();
    inform.Show();
    Mod_SysInf::SysInfA.OpWin = 0;
    Mod_SysInf::SysInfA.WinSz = 0;  // no code window maximised by the button states
    At(L"UserForm1", 2);
    // An empty name sends the switch from code to designer; the module name in the second call
    // below sends it back.
    Mod_Form::Chg_Window(&view, L"");
    EXPECT_TRUE(btn->InSelection());
    EXPECT_EQ(view.WindowState(), forms::vbMinimized) << "the calling window too";
    EXPECT_EQ(inform.WindowState(), forms::vbNormal) << "the form inspector stays";
    // The way back means something only if the designer really is in front, so the test stops here
    // otherwise.
    ASSERT_FALSE(Mod_Sub::Chk_Edt_Mod()) << "the designer is in front";

    Mod_Form::Chg_Window(&view, L"UserForm1");
    EXPECT_TRUE(Mod_Sub::Chk_Edt_Mod()) << "the code window is in front again";
    EXPECT_EQ(p.vbe->ActiveCodePane(), p.Code(L"UserForm1")->CodePane());
    // Switching back does not restore the tool windows that the first switch minimised.
    EXPECT_EQ(view.WindowState(), forms::vbMinimized);
}

TEST_F(Obj_Show, Restoring_All_With_The_Form_Inspector_In_Front_Shows_The_Designer_Of_The_Caret_Module) {
    auto& view = forms::Instance<tw::Frm_View>();
    auto& inform = forms::Instance<tw::Frm_Inform>();
    view.Show();
    inform.Show();
    inform.Caption(L"フォーム情報");
    // The inspector has to be in front before the windows are minimised, as the restore below
    // depends on that.
    win32::SetForegroundWindow(inform.hWnd());
    At(L"UserForm1", 2);
    // Function 1 minimises the tool windows and function 2 restores them.
    Mod_Form::Ctl_Fnc_Frm(1);
    ASSERT_EQ(inform.WindowState(), forms::vbMinimized);
    // Minimising must not open the designer by itself, so the open one found below is the work of
    // the restore.
    EXPECT_FALSE(p.prj->VBComponents()->Item(L"UserForm1")->HasOpenDesigner());
    Mod_Form::Ctl_Fnc_Frm(2);
    EXPECT_EQ(inform.WindowState(), forms::vbNormal);
    auto uf = p.prj->VBComponents()->Item(L"UserForm1");
    ASSERT_TRUE(uf->HasOpenDesigner());
    EXPECT_TRUE(uf->DesignerWindow()->Visible());
    EXPECT_TRUE(btn->InSelection()) << "the inspector is not the active tool window here, so the control is selected";
}

TEST_F(Obj_Show, A_Component_Without_A_Designer_Window_Is_Told_And_Nothing_More_Happens) {
    p.Module(L"Module9", L"Sub A()\nEnd Sub");
    At(L"Module9", 1);
    // A standard module is passed over quietly here, whereas the direct call to Dsp_Obj_VB further
    // down reports it.
    Mod_Form::Dsp_Obj_Win();
    EXPECT_TRUE(win32::sim::Shown_Boxes().empty()) << "a standard module has no object to show";
    // Takes in the active component before Dsp_Obj_VB is called directly, without Dsp_Obj_Win in
    // front of it.
    Mod_Sub::Get_ACp_Inf();
    win32::sim::Answer_Message_Box(win32::IDOK);
    Mod_Form::Dsp_Obj_VB();
    ASSERT_EQ(win32::sim::Shown_Boxes().size(), 1u);
    EXPECT_EQ(win32::sim::Shown_Boxes()[0].text, Mod_Service::Srv_Msg_Txt(L"オブジェクトを表示できません。   "));
}

}  // namespace
