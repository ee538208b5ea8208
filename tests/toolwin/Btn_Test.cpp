// Button and command states, the tool windows' button bars, the sub-function dialogs and the faces of
// the add-in's command-bar buttons, read back from the stand-in command bars, windows and clipboard.
#include <gtest/gtest.h>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "codetools/Frm_ExpSrc.h"
#include "codewin/Frm_LinNo.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Command_Bars.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "tests/toolwin/Frame_Fixture.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"

namespace {

namespace sim = win32::sim;

// Reads states back from two places that the add-in sets together: the items of its command bar,
// found by tag, and the buttons of a tool window's own FTb_FncBt bar, found by key. A test that
// checks item states builds the bar with Tol_Bar first and then lets Set_Obj_Btn, or an action
// that should trigger it, run.
class Btn : public tf::Frame_Env {
protected:
    // The add-in's toolbar with items of the given face numbers.
    static std::shared_ptr<vbe::CommandBar> Tol_Bar(qa::Prj_Bld& p, std::initializer_list<const wchar_t*> tags) {
        auto bar = p.vbe->CommandBars()->Add(L"Quillet");
        for (const wchar_t* t : tags) bar->Controls()->Add()->Set_Tag(t);
        Mod_Main::MMn_CBrTol = bar;
        return bar;
    }
    // The lookup result is used without a null check, so the tag must be one that was given to
    // Tol_Bar.
    static bool Item_On(const std::shared_ptr<vbe::CommandBar>& bar, const wchar_t* tag) {
        return bar->FindControl(0, 0, tag)->Enabled();
    }
    static bool Btn_On(forms::Form& f, const wchar_t* key) {
        return f.Ctl<forms::Toolbar>(L"FTb_FncBt").Buttons().Item(key).Enabled;
    }
    // The shown buttons of a bar, "|" for a shown separator.
    static std::wstring Shown(forms::Form& f) {
        std::wstring s;
        // Hidden buttons leave no trace and entries are joined by one space, so a visible N_HSet,
        // a separator and Frm_Move read "N_HSet | Frm_Move". A separator left without a group
        // beside it would show up as an extra "|".
        for (const forms::Button& b : f.Ctl<forms::Toolbar>(L"FTb_FncBt").Buttons())
            if (b.Visible) s += (s.empty() ? L"" : L" ") + (b.Style == forms::tbrSeparator ? L"|" : b.Key());
        return s;
    }
};

constexpr const wchar_t* Two_Prc = L"Option Explicit\nSub Alpha()\n    Beta\nEnd Sub\nFunction Beta()\n    Beta = 2\nEnd Function";

// The three expectations vary separately: object_view and form_like go with the module kind,
// editable with the mode. A user form in break mode therefore keeps its object view but loses its
// editing items. All rows share one project and one window, so each row also has to undo what the
// row before it set.
TEST_F(Btn, States_Follow_The_Module_Kind_And_The_Edit_Mode) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc)
        .Sheet(L"Sheet1", L"Sheet1", L"Sub OnSheet()\nEnd Sub")
        .Form(L"UserForm1", L"Sub OnForm()\nEnd Sub")
        .Open();
    auto bar = Tol_Bar(p, {L"150", L"131", L"283", L"124"});
    auto& f = Open();
    struct Case {
        const char* name;
        const wchar_t* module;
        vbe::vbext_VBAMode mode;
        bool object_view, editable, form_like;
    } cases[] = {
        {"standard module", L"Module1", vbe::vbext_vm_Design, false, true, false},
        {"worksheet", L"Sheet1", vbe::vbext_vm_Design, true, true, false},
        {"user form", L"UserForm1", vbe::vbext_vm_Design, true, true, true},
        {"break mode", L"Module1", vbe::vbext_vm_Break, false, false, false},
        {"user form in break mode", L"UserForm1", vbe::vbext_vm_Break, true, false, true},
    };
    for (const auto& c : cases) {
        vbe::sim::Set_Mode(*p.prj, c.mode);
        Caret(p, c.module, 1);
        // The mode and the caret must be in place before this call, because the checks below read
        // the states it leaves behind.
        Mod_FormS::Set_Obj_Btn(true);
        EXPECT_EQ(Item_On(bar, L"150"), c.object_view) << c.name;
        EXPECT_EQ(Item_On(bar, L"131"), c.editable) << c.name;
        EXPECT_EQ(Item_On(bar, L"283"), c.editable) << c.name;
        EXPECT_TRUE(Item_On(bar, L"124")) << c.name << ": not one of the context's items";
        EXPECT_EQ(Btn_On(f, L"N_Code"), c.object_view) << c.name;
        EXPECT_EQ(Btn_On(f, L"Frm_Inform"), c.form_like) << c.name;
        EXPECT_EQ(Btn_On(f, L"N_HSet"), c.editable) << c.name;
        EXPECT_TRUE(Btn_On(f, L"Frm_Chart")) << c.name;
    }
    // The function menu's entry of the window itself is the one disabled.
    EXPECT_FALSE(f.Controls(L"Frm_List").Enabled());
    EXPECT_TRUE(f.Controls(L"Frm_Chart").Enabled());
    // A second window shows that the disabled entry depends on the window asking: Frm_List is
    // blocked in its own menu but offered in Frm_Chart's, and the other way round.
    auto& g = Open(L"Frm_Chart");
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(g.Controls(L"Frm_Chart").Enabled());
    EXPECT_TRUE(g.Controls(L"Frm_List").Enabled());
}

TEST_F(Btn, The_Last_Change_Item_Needs_A_History_Entry_Of_The_Analysed_Project) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    auto bar = Tol_Bar(p, {L"154"});
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    Caret(p, L"Module1", 6);
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(Item_On(bar, L"154")) << "no history entry";
    Mod_Main::Prc_His_Col.Add(L"entry", L"Module1.Beta");
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_TRUE(Item_On(bar, L"154"));
    // Only the analysed project's name changes here. The history entry is still present, so the
    // item can go off only because of the project.
    Mod_Ref::MRf_PrjNam = L"Other";
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(Item_On(bar, L"154")) << "the analysis held is another project's";
}

// The window's own tool bar: record the caret in the procedure history and show the
// window-selection pop-up.
TEST_F(Btn, The_Tool_Bar_Records_The_Caret_And_Lists_The_Windows) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    auto bar = Tol_Bar(p, {L"154"});
    Mod_Main::MMn_CBrSel = p.vbe->CommandBars()->Add(L"Quillet for Excel VBAウィンドウ", vbe::msoBarPopup);
    // The pop-up needs its items before the click, since they are addressed by position further
    // down: item 2 stands for Frm_List and item 3 for Frm_Chart.
    for (int i = 1; i <= 16; ++i) Mod_Main::MMn_CBrSel->Controls()->Add(vbe::msoControlButton, 1, 0, true);
    auto& f = Open();
    auto& tb = f.Ctl<forms::Toolbar>(L"FTb_FncBt");
    auto click = [&](const wchar_t* key) { tb.Click_Button(tb.Buttons().Item(key)); };

    Caret(p, L"Module1", 6);
    Mod_FormS::Set_Obj_Btn(true);
    // An assertion on the starting state: unless the item is off now, finding it on after the
    // click would prove nothing.
    ASSERT_FALSE(Item_On(bar, L"154"));
    click(L"N_HSet");  // tag 17
    EXPECT_EQ(Mod_Main::Prc_His_Col.Count(), 1);
    EXPECT_TRUE(Mod_Main::Prc_His_Col.Exists(L"Module1.Beta")) << "the procedure at the caret is in the history";
    // Set_Obj_Btn is not called between the click and this check, so the click itself must have
    // refreshed the states.
    EXPECT_TRUE(Item_On(bar, L"154")) << "the states followed";

    Open(L"Frm_Chart");
    // Frm_List is made the window in use by hand, so that Frm_Chart counts as the other open one.
    // Taking the pop-up once before the click discards any earlier record, so the name read
    // afterwards comes from this click.
    Mod_Main::MMn_ActTol = &f;
    p.vbe->CommandBars()->Take_Popup();
    click(L"N_WAlg");  // tag 92
    EXPECT_EQ(p.vbe->CommandBars()->Take_Popup(), L"Quillet for Excel VBAウィンドウ");
    auto item = [](long i) { return Mod_Main::MMn_CBrSel->Controls()->Item(i); };
    EXPECT_TRUE(item(3)->Visible()) << "the other open window is offered";
    EXPECT_FALSE(item(2)->Visible()) << "the window in use is not";
}

// The window's code/object button switches a form module to its designer and back, and the states
// follow each switch: the designer in front is no place to edit code.
TEST_F(Btn, The_Code_Button_Switches_To_The_Designer_And_Back_And_The_States_Follow) {
    qa::Prj_Bld p;
    p.Form(L"UserForm1", Two_Prc).Open();
    auto bar = Tol_Bar(p, {L"131", L"150"});
    Mod_SysInf::SysInfA.OpWin = 0;
    Mod_SysInf::SysInfA.WinSz = 0;
    auto& f = Open();
    auto& tb = f.Ctl<forms::Toolbar>(L"FTb_FncBt");
    Caret(p, L"UserForm1", 3);
    auto uf = p.prj->VBComponents()->Item(L"UserForm1");
    // The list holds the expected outcomes, not inputs: every pass clicks the same button, which
    // toggles. The third pass shows that the designer can be reached again after a return to the
    // code.
    for (bool designer : {true, false, true}) {
        SCOPED_TRACE(designer ? "to the designer" : "back to the code");
        tb.Click_Button(tb.Buttons().Item(L"N_Code"));  // tag 77
        EXPECT_EQ(Mod_Sub::Chk_Edt_Mod(), !designer);
        // HasOpenDesigner is tested first, so DesignerWindow is asked for only when a designer is
        // already open.
        EXPECT_EQ(uf->HasOpenDesigner() && p.vbe->ActiveWindow() == uf->DesignerWindow(), designer)
            << "the window in front stays the one switched to";
        // As no refresh is requested in the loop, these states show that the switch itself brought
        // them up to date.
        EXPECT_EQ(Item_On(bar, L"131"), !designer);
        EXPECT_EQ(Btn_On(f, L"N_HSet"), !designer);
        EXPECT_TRUE(Item_On(bar, L"150")) << "a form module always has an object to show";
        EXPECT_EQ(f.WindowState(), forms::vbMinimized) << "the calling window stays out of the way";
    }
}

TEST_F(Btn, The_Editors_Own_Commands_Are_Enabled_Unless_The_Project_Is_Locked) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    auto bars = p.vbe->CommandBars();
    // The editor's own controls are looked up by their Japanese captions, which must match the
    // built bars to the character, including the half-width kana of the comment-block button.
    auto def = bars->Item(L"Code Window")->Controls()->Item(L"定義(&D)");
    auto cmt = bars->Item(L"編集")->Controls()->Item(L"ｺﾒﾝﾄ ﾌﾞﾛｯｸ");
    auto bar = Tol_Bar(p, {L"131"});
    Caret(p, L"Module1", 3);
    // All three controls start disabled, so that being enabled later is a visible change and
    // staying disabled under the lock shows that the call left them alone.
    bar->FindControl(0, 0, L"131")->Set_Enabled(false);
    def->Set_Enabled(false);
    cmt->Set_Enabled(false);
    vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_locked);
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(def->Enabled());
    EXPECT_FALSE(Item_On(bar, L"131")) << "a locked project changes nothing";
    vbe::sim::Set_Protection(*p.prj, vbe::vbext_pp_none);
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_TRUE(def->Enabled());
    EXPECT_TRUE(cmt->Enabled());
    EXPECT_TRUE(Item_On(bar, L"131"));
}

TEST_F(Btn, The_First_Code_Window_Is_Maximised_When_The_Option_Asks_For_It) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    Caret(p, L"Module1", 3);
    auto win = p.Code(L"Module1")->CodePane()->Window();
    // Starting from a normal window makes the maximising visible. The run with the option at 0 has
    // to come first, because the run with 1 raises MMn_MaxFlg and nothing in this test lowers it
    // again.
    win->Set_WindowState(vbe::vbext_ws_Normal);
    Mod_SysInf::SysInfA.WinSz = 0;
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(Mod_Main::MMn_MaxFlg);
    Mod_SysInf::SysInfA.WinSz = 1;
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_EQ(win->WindowState(), vbe::vbext_ws_Maximize);
    EXPECT_TRUE(Mod_Main::MMn_MaxFlg);
}

// Frm_List keeps the separators around N_HSet and N_Code. Frm_Report shows neither of those
// buttons, so their separators go too and Frm_Inform stands directly beside N_WAlg. Each window
// also lacks the button that would open itself.
TEST_F(Btn, The_Button_Bar_Hides_The_Windows_Own_Button_And_Loose_Separators) {
    struct Case {
        const wchar_t* window;
        std::wstring shown;
    } cases[] = {
        {L"Frm_List",
         L"N_HSet | Frm_Move Frm_Chart Frm_Search Frm_Control Frm_Value Frm_Diff Frm_Inform Frm_Report | N_Code | "
         L"N_WAlg N_GetIf N_Option N_Guide"},
        {L"Frm_Report",
         L"Frm_Move Frm_List Frm_Chart Frm_Search Frm_Control Frm_Value Frm_Diff Frm_Inform N_WAlg N_GetIf N_Option "
         L"N_Guide"},
    };
    for (const auto& c : cases) {
        auto& f = Open(c.window);
        Mod_Form::Set_Cmd_Bar(f);
        EXPECT_EQ(Shown(f), c.shown) << vb::To_Utf8(c.window);
        auto& bar = f.Ctl<forms::Toolbar>(L"FTb_FncBt");
        const forms::Button& last = bar.Buttons().Item(L"N_Guide");
        // N_Guide is the last shown button in both rows, so the bar must end exactly at its right
        // edge, with no room kept for hidden buttons.
        EXPECT_FLOAT_EQ(bar.Width(), last.Left + last.Width) << vb::To_Utf8(c.window);
    }
}

TEST_F(Btn, Opening_A_Tool_Window_Sets_Its_Button_Bar_And_The_Command_States) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    auto bar = Tol_Bar(p, {L"131"});
    bar->FindControl(0, 0, L"131")->Set_Enabled(false);
    Caret(p, L"Module1", 3);
    // Copied by value before the name is registered again, so the real kind can be put back at the
    // end.
    const Mod_Form::Tol_Knd saved = *Mod_Form::Get_Tol_Knd(L"Frm_List");
    Mod_Form::Reg_Tol_Frm(L"Frm_List", [] { return std::make_unique<tf::Frm_Twin>(L"Frm_List"); });
    // This goes through the add-in's own opening call, and the test calls neither Set_Cmd_Bar nor
    // Set_Obj_Btn. Both effects checked below must therefore come from the opening.
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
    auto& f = forms::Instance(L"Frm_List");
    EXPECT_TRUE(f.Loaded());
    // The check above does not abort and this one is guarded, so a window that failed to load
    // still lets the test reach the line that restores the registry.
    if (f.Loaded()) { EXPECT_FALSE(f.Ctl<forms::Toolbar>(L"FTb_FncBt").Buttons().Item(L"Frm_List").Visible); }
    EXPECT_TRUE(Item_On(bar, L"131"));
    Mod_Form::Reg_Tol_Frm(saved);  // the registry is wiring: put the real kind back
}

// A sub-function dialog of a higher layer, by name.
class Frm_Dlg;
// A plain pointer that owns nothing: Form_Activate sets it and Close_Dlg clears it. It is global
// because a timer callback receives no context of its own, and it serves one dialog at a time.
Frm_Dlg* g_dlg_up = nullptr;  // the dialog the user is about to close

// The user closes the dialog that is up.
void Close_Dlg(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD);

// Notes how often it was activated, by which owner, and whether the focus timer ran meanwhile. The
// tests read these fields after the dialog has closed, which works because unloading the form
// leaves its object in place.
class Frm_Dlg : public forms::Form {
public:
    explicit Frm_Dlg(std::wstring name) : Form(std::move(name)) { On(L"Form_Activate", &Frm_Dlg::Form_Activate); }
    int shown = 0;
    forms::Form* owner = nullptr;
    // Starts as true, so a dialog that was never activated cannot pass the check that the timer
    // was off.
    bool timer_seen = true;  // the focus timer was running while the dialog was up

private:
    void Design() override { Move(0, 0, 3000, 2000); }
    void Form_Activate() {
        ++shown;
        owner = Owner();
        // Set_Timer returns whether the timer was running before the call, so switching it off is
        // the way to read it. It is switched on again only if it had been on, which leaves the
        // state as it was found.
        timer_seen = Mod_Form::Set_Timer(false);
        if (timer_seen) Mod_Form::Set_Timer(true);
        g_dlg_up = this;
        // Closing is left to a timer, so that this event returns before the form is unloaded.
        win32::SetTimer(0, 0, 10, &Close_Dlg);
    }
};

// A timer set by SetTimer keeps firing, so it is removed first. The dialog may already be gone by
// then, closed by the idle handler of the fixture, hence the test for a loaded form before
// unloading.
void Close_Dlg(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    if (g_dlg_up && g_dlg_up->Loaded()) forms::Unload(*g_dlg_up);
    g_dlg_up = nullptr;
}

// Registers Frm_Dlg under the names of two dialogs and plays a user who closes any modal form.
// Exc_SFn_Frm returns only after its dialog has closed, so without such a user a test would wait
// inside the call.
class SFn : public Btn {
protected:
    void SetUp() override {
        Btn::SetUp();
        for (const wchar_t* n : {L"Frm_Option", L"Frm_State"})
            forms::Register_Form(n, [n] { return std::make_unique<Frm_Dlg>(n); });
        // The user closes whatever dialog is up.
        sim::Set_Idle_Handler([] {
            // The close request is posted rather than sent, so the dialog's modal loop picks it up
            // itself. The handler reports true when a message was queued and false when no modal
            // form is up.
            for (forms::Form* f : forms::Forms())
                if (f->Is_Modal()) return win32::PostMessageA(f->hWnd(), win32::WM_CLOSE, 0, 0) != 0;
            return false;
        });
    }
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> out;
        for (const auto& b : sim::Shown_Boxes()) out.push_back(b.text);
        return out;
    }
};

TEST_F(SFn, Dialogs_That_Change_Code_Wait_For_Edit_Mode_And_Say_So) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    Caret(p, L"Module1", 3);
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    struct Case {
        const wchar_t* name;
        bool shown;
    } cases[] = {{L"Frm_State", false}, {L"Frm_Option", true}};
    for (const auto& c : cases) {
        sim::Clear_Shown();
        // The answer is queued before the call, because the box comes up inside it, and only for
        // the row that expects one.
        if (!c.shown) sim::Answer_Message_Box(win32::IDOK);
        Mod_Form::Exc_SFn_Frm(c.name, nullptr);
        auto& dlg = static_cast<Frm_Dlg&>(forms::Instance(c.name));
        EXPECT_EQ(dlg.shown, c.shown ? 1 : 0) << vb::To_Utf8(c.name);
        if (c.shown) {
            EXPECT_FALSE(dlg.Loaded()) << "the call returns once the dialog has closed";
            EXPECT_TRUE(Boxes().empty());
        } else {
            // An assertion, because the next line reads the first element and needs the list to
            // hold one.
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_NE(Boxes()[0].find(L"コード編集時のみ"), std::wstring::npos);
        }
    }
}

TEST_F(SFn, A_Dialog_Gets_Its_Owner_And_The_Floating_Pop_Up_Closes_First) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    Caret(p, L"Module1", 3);
    auto& pop = Open(L"Frm_Chart");
    auto& f = Open();
    Mod_Main::MMn_PopFrm = &pop;
    Mod_Form::Exc_SFn_Frm(L"Frm_State", &f);
    auto& dlg = static_cast<Frm_Dlg&>(forms::Instance(L"Frm_State"));
    EXPECT_EQ(dlg.shown, 1);
    EXPECT_EQ(dlg.owner, &f);
    EXPECT_FALSE(pop.Loaded());

    // Also when the request is then refused.
    auto& pop2 = Open(L"Frm_Chart");
    // Break mode makes this second request fail, yet the pop-up must still close, so closing it
    // may not depend on the request being accepted.
    Mod_Main::MMn_PopFrm = &pop2;
    vbe::sim::Set_Mode(*p.prj, vbe::vbext_vm_Break);
    sim::Answer_Message_Box(win32::IDOK);
    Mod_Form::Exc_SFn_Frm(L"Frm_State", nullptr);
    EXPECT_FALSE(pop2.Loaded());
    // Still 1 from the first request, which shows that the refused one never activated the dialog.
    EXPECT_EQ(dlg.shown, 1);
}

TEST_F(SFn, A_Dialog_That_Cannot_Be_Shown_Is_Reported_And_An_Unknown_Name_Is_An_Error) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    Caret(p, L"Module1", 3);
    sim::Clear_Shown();
    sim::Answer_Message_Box(win32::IDOK);
    forms::Unregister_Form(L"Frm_ExpSrc");  // the dialog's window cannot be made
    Mod_Form::Exc_SFn_Frm(L"Frm_ExpSrc", nullptr);
    // Registered again straight after the call and before any assertion, so a failing check cannot
    // leave the form missing for later tests.
    forms::Register_Form(L"Frm_ExpSrc", [] { return std::make_unique<Frm_ExpSrc>(); });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find(L"画面を表示できませんでした"), std::wstring::npos);
    // The two failures differ: a known dialog that cannot be made ends in a message box, while a
    // name that is not known raises an invalid-call error to the caller.
    EXPECT_EQ(qt::Err_Of([] { Mod_Form::Exc_SFn_Frm(L"Frm_Nothing", nullptr); }), vb::vbErrInvalidCall);
    Mod_Main::MMn_ErrInf = {};
}

// The user closes the go-to-line dialog with its close button once it is up.
void Close_LinNo(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    // Raises the cancel button's click instead of unloading the form, so the dialog's own cancel
    // path runs.
    forms::Instance<Frm_LinNo>().Controls(L"FBt_Cancel").Raise_Event(L"Click", {});
}

TEST_F(SFn, The_Line_Label_Dialog_Refreshes_The_Analysis_After_It_Closes) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    // An edit the typing hooks have queued for the next analysis.
    p.Code(L"Module1")->InsertLines(8, L"Sub Gamma()\nEnd Sub");
    // The module is listed as changed by hand, since the lines were inserted directly and not
    // typed.
    Mod_Ref::MRf_ChgMdl.Add(L"Module1", L"Module1");
    Caret(p, L"Module1", 3);
    // Gamma is not found yet, so the analysis is known to be stale. Finding it after the dialog
    // can then only come from a new analysis.
    EXPECT_FALSE(Mod_Ref::Set_Mem_Fld(L"Module1", L"Gamma"));
    // Set before the dialog is requested, because the next call does not return until the dialog
    // has closed.
    win32::SetTimer(0, 0, 10, &Close_LinNo);
    Mod_Form::Exc_SFn_Frm(L"Frm_LinNo", nullptr);
    EXPECT_FALSE(forms::Instance<Frm_LinNo>().Loaded());
    EXPECT_TRUE(Mod_Ref::Set_Mem_Fld(L"Module1", L"Gamma")) << "analysed again, though the user cancelled";
}

TEST_F(SFn, The_Layers_Below_Reach_The_Dialogs_The_States_And_The_Caret_Display) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    auto bar = Tol_Bar(p, {L"154"});
    Caret(p, L"Module1", 6);
    auto& f = Open();

    // Recording the procedure in the history refreshes the states: its last-change item is usable.
    Mod_FormS::Set_Obj_Btn(true);
    EXPECT_FALSE(Item_On(bar, L"154"));
    Mod_Sub::Add_SIf_His();
    EXPECT_TRUE(Item_On(bar, L"154"));

    // Moving the pane to a procedure shows the new caret in the active tool window's status bar.
    Mod_Main::MMn_ActTol = &f;
    // The target is given through these two globals. The caret was in Beta, so Alpha in the status
    // bar can only come from the move. The panel text is compared with its padding, four spaces
    // before and two after.
    Mod_Ref::MRf_MdlNam = L"Module1";
    Mod_Ref::MRf_MemNam = L"Alpha";
    Mod_Sub::Set_Prc_Pos(0, L"");
    EXPECT_EQ(f.Ctl<forms::StatusBar>(L"FSb_Info").Panels().Item(1).Text(), L"    Alpha  ");

    // The tool window's option button opens the options dialog, without an owner, once every
    // window of the add-in is closed.
    auto& tb = f.Ctl<forms::Toolbar>(L"FTb_FncBt");
    tb.Click_Button(tb.Buttons().Item(L"N_Option"));
    auto& dlg = static_cast<Frm_Dlg&>(forms::Instance(L"Frm_Option"));
    EXPECT_EQ(dlg.shown, 1);
    EXPECT_EQ(dlg.owner, nullptr);
    // The clicked button belongs to this window, so the window is unloaded in the course of its
    // own click.
    EXPECT_FALSE(f.Loaded());
}

TEST_F(SFn, The_Focus_Timer_Is_Off_While_A_Dialog_Is_Up_And_Runs_Again_While_Forms_Are_Open) {
    qa::Prj_Bld p;
    p.Module(L"Module1", Two_Prc).Open();
    Caret(p, L"Module1", 3);
    auto& f = Open();
    Mod_Form::Set_Timer(true);
    Mod_Form::Exc_SFn_Frm(L"Frm_State", &f);
    auto& dlg = static_cast<Frm_Dlg&>(forms::Instance(L"Frm_State"));
    ASSERT_EQ(dlg.shown, 1);
    EXPECT_FALSE(dlg.timer_seen);
    // The return value is the state before the call, so true means the timer had already been
    // restarted when the dialog closed.
    EXPECT_TRUE(Mod_Form::Set_Timer(true)) << "running again: a tool window is open";

    // Also after a dialog that could not be shown.
    sim::Answer_Message_Box(win32::IDOK);
    Mod_Form::Exc_SFn_Frm(L"Frm_TabOdr", nullptr);
    EXPECT_TRUE(Mod_Form::Set_Timer(true));

    // The options close every window first; with nothing loaded afterwards the timer stays off.
    Mod_Form::Exc_SFn_Frm(L"Frm_Option", nullptr);
    EXPECT_EQ(static_cast<Frm_Dlg&>(forms::Instance(L"Frm_Option")).shown, 1);
    EXPECT_FALSE(f.Loaded());
    // Asking to switch off returns the earlier state, here false: with no window left open, the
    // timer was not started again.
    EXPECT_FALSE(Mod_Form::Set_Timer(false));
}

// The face's pixels as the command-bar button holds them.
uint32_t Face_At(const vbe::CommandBarControl& c, int x, int y) {
    // Pixels lie row by row: in a face 16 wide, column 3 of row 2 is element 2 * 16 + 3 = 35. An
    // index past the end throws, but an x beyond the width would read from the next row.
    return c.Face().pixels.at(static_cast<size_t>(y * c.Face().cx + x));
}

TEST_F(Btn, A_Face_Goes_Through_The_Clipboard_And_The_Users_Clipboard_Comes_Back) {
    qa::Prj_Bld p;
    p.Open();
    auto bar = Tol_Bar(p, {L"124", L"131"});
    win32::Clipboard::SetText(L"the user's text");
    for (const wchar_t* tag : {L"124", L"131"}) Mod_Form::Set_TBr_Img(bar->FindControl(0, 0, tag));
    auto a = bar->FindControl(0, 0, L"124"), b = bar->FindControl(0, 0, L"131");
    ASSERT_TRUE(a->Has_Pasted_Face());
    EXPECT_EQ(a->Face().cx, 16);
    EXPECT_EQ(a->Face().cy, 16);
    // System colour 15 is the button face colour. The corner pixel is compared because it belongs
    // to the background, where the replaced yellow can be seen.
    EXPECT_EQ(Face_At(*a, 0, 0), win32::GetSysColor(15)) << "pure yellow becomes the button face";
    EXPECT_NE(a->Face().pixels, b->Face().pixels) << "each face number has its own picture";
    // Checked after both faces were pasted, so the text has survived two trips through the
    // clipboard.
    EXPECT_EQ(win32::Clipboard::GetText(), L"the user's text");
}

TEST_F(Btn, A_Busy_Clipboard_Is_Tried_Again_And_Never_Loses_The_Users_Data) {
    qa::Prj_Bld p;
    p.Open();
    auto bar = Tol_Bar(p, {L"124"});
    auto ctl = bar->FindControl(0, 0, L"124");
    win32::Clipboard::SetText(L"keep me");
    sim::Fail_Clipboard(10);
    Mod_Form::Set_TBr_Img(ctl);
    EXPECT_TRUE(ctl->Has_Pasted_Face()) << "held for a while, then free";
    EXPECT_EQ(win32::Clipboard::GetText(), L"keep me");

    // A new control is needed, since the first one already has a pasted face and could not show
    // that this attempt failed.
    auto other = bar->Controls()->Add();
    other->Set_Tag(L"131");
    sim::Fail_Clipboard(-1);
    Mod_Form::Set_TBr_Img(other);  // never raises
    // The clipboard stays blocked until this reset, which must come before the last check so that
    // the text can be read.
    sim::Fail_Clipboard(0);
    EXPECT_FALSE(other->Has_Pasted_Face());
    EXPECT_EQ(win32::Clipboard::GetText(), L"keep me");
}

}  // namespace
