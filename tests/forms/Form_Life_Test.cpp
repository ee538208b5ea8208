// Forms' lives: one instance, the event order of load, resize and unload, modal loops on the
// virtual clock, re-entry from an event, calls by name, controls by name and index.
#include <time.h>

#include "runtime/Vb_Str.h"
#include "tests/forms/Forms_Fixture.h"

using namespace forms;

namespace {

class Form_Life : public tf::Form_Kit {};

TEST_F(Form_Life, One_Instance_Loads_On_Show_And_Leaves_Forms_On_Unload) {
    tf::Frm_Test& f = F();
    EXPECT_EQ(&f, &Instance<tf::Frm_Test>());
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Forms_Count(), 0);
    f.Show();
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(Forms(), std::vector<Form*>{&f});
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"Load", L"Resize 4500", L"Activate"}));
    EXPECT_EQ(win32::GetForegroundWindow(), f.hWnd());
    EXPECT_TRUE(win32::IsChild(f.hWnd(), f.FLs_List->hWnd()));  // hooks and subclassing see the controls
    Unload(f);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Forms_Count(), 0);
    EXPECT_FALSE(win32::IsWindow(f.hWnd()));
    f.Show();  // loads again with fresh designer controls
    EXPECT_EQ(f.FLs_List->ListCount(), 0);
}

TEST_F(Form_Life, Setting_The_Size_Inside_Resize_Raises_Resize_Again) {
    tf::Frm_Test& f = Shown();
    f.min_height = 3000;
    f.Height(2000);
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"Resize 2000", L"Resize 3000"}));
    EXPECT_EQ(f.Height(), 3000);
    f.log.clear();
    f.Height(3000);  // same size: no Resize
    EXPECT_TRUE(f.log.empty());
    f.Height(10);  // a sizable form never gets lower than its title bar
    EXPECT_EQ(f.Height(), 3000);
    f.min_height = 0;
    f.Height(10);
    EXPECT_EQ(f.Height(), f.Min_Height());
    EXPECT_EQ(f.ScaleHeight(), 0);
    // Sizing the window through the platform is seen as a resize of the form.
    f.log.clear();
    win32::MoveWindow(f.hWnd(), 10, 20, 300, 200, win32::TRUE);
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"Resize 3000"});
    EXPECT_EQ(f.Left(), 150);
    EXPECT_EQ(f.Width(), 4500);
    win32::ShowWindow(f.hWnd(), win32::SW_MINIMIZE);
    EXPECT_EQ(f.WindowState(), vbMinimized);
    EXPECT_EQ(f.Height(), 3000);
}

TEST_F(Form_Life, QueryUnload_And_Unload_May_Cancel) {
    tf::Frm_Test& f = Shown();
    f.cancel_query = 1;
    Unload(f);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.last_unload_mode, vbFormCode);
    EXPECT_EQ(f.log, std::vector<std::wstring>{L"QueryUnload"});
    win32::SendMessageA(f.hWnd(), win32::WM_CLOSE, 0, 0);  // the title bar's close box
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.last_unload_mode, vbFormControlMenu);
    f.cancel_query = 0;
    f.log.clear();
    Unload(f);
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"QueryUnload", L"Unload"}));
    EXPECT_FALSE(f.Loaded());
}

TEST_F(Form_Life, A_Modal_Show_Keeps_Delivering_Timer_Ticks) {
    tf::Frm_Test& f = F();
    Load(f);
    f.stop_after_ticks = 3;
    f.FTm_Tick->Interval(100);
    f.FTm_Tick->Enabled(true);
    const uint64_t t0 = vb::Clock::Ms64();
    f.Show(vbModal);  // returns when the third tick unloads the form
    EXPECT_EQ(f.ticks, 3);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(vb::Clock::Ms64() - t0, 300u);
}

TEST_F(Form_Life, A_Modal_Show_Takes_Input_From_The_Idle_Handler_And_Refuses_To_Wait_For_Ever) {
    tf::Frm_Test& f = Shown();
    f.Hide();
    auto conn = f.FBt_Start->Connect([&](std::wstring_view ev, Args&) {
        if (ev == L"Click") f.Hide();
    });
    int asked = 0;
    win32::sim::Set_Idle_Handler([&] {
        // The user clicks the button; the modal loop dispatches the click.
        ++asked;
        win32::sim::Set_Auto_Pump(false);
        win32::sim::Click(f.FBt_Start->hWnd(), 5, 5);
        win32::sim::Set_Auto_Pump(true);
        return true;
    });
    f.Show(vbModal);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.Loaded());
    EXPECT_FALSE(f.Is_Modal());
    win32::sim::Set_Idle_Handler(nullptr);
    // Given up, the form is closed as its code would close it, and only hidden when it refuses: no
    // modal form stays shown, and the others take input again.
    Form other(L"Frm_Other");
    other.Show();
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses);
        tf::Frm_Test& g = Shown();
        g.Hide();
        g.cancel_query = refuses ? 1 : 0;
        try {
            g.Show(vbModal);
            FAIL() << "a modal form that nothing can close must not wait for ever";
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, vb::vbErrInternal);
        }
        EXPECT_EQ(g.Loaded(), refuses);
        EXPECT_FALSE(g.Loaded() && g.Visible());
        EXPECT_FALSE(g.Is_Modal());
        EXPECT_TRUE(other.Enabled());
        g.cancel_query = 0;
    }
}

TEST_F(Form_Life, An_Event_May_Unload_And_Reload_Its_Own_Form) {
    tf::Frm_Test& f = Shown();
    // A wrapper holding the button "with events" closes the window, as a cancel button does; the
    // form's own handler then no longer runs, and loading again inside the event is safe.
    bool reloaded = false;
    auto conn = f.FBt_Start->Connect([&](std::wstring_view ev, Args&) {
        if (ev != L"Click") return;
        Unload(f);
        f.Show();
        reloaded = f.Loaded();
    });
    win32::sim::Click(f.FBt_Start->hWnd(), 5, 5);
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(Forms_Count(), 1);
    EXPECT_TRUE(Unhandled_Errors().empty());
}

TEST_F(Form_Life, CallByName_Reaches_Public_Procedures_Only) {
    tf::Frm_Test& f = Shown();
    CallByName(f, L"get_inform");
    CallByName(f, L"Get_Inform", VbMethod, {Arg(true)});
    CallByName(f, L"FBt_Diff_Click", VbMethod, {Arg(1)});
    EXPECT_EQ(f.log, (std::vector<std::wstring>{L"Inform", L"Inform full", L"Diff 1"}));
    EXPECT_EQ(CallByName(f, L"Sum_Two", VbMethod, {Arg(2), Arg(40)}).Lng(), 42);
    struct Case {
        const wchar_t* name;
        Args args;
        long error;
    } cases[] = {
        {L"Run_Focus_Timer", {}, vb::vbErrNoMember},       // the form has none
        {L"Form_Load", {}, vb::vbErrNoMember},             // event handlers are private
        {L"Sum_Two", {Arg(1), Arg(2), Arg(3)}, vbErrWrongArgCount},
    };
    for (auto& c : cases) {
        try {
            CallByName(f, c.name, VbMethod, c.args);
            ADD_FAILURE() << "no error for " << vb::To_Utf8(c.name);
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, c.error) << vb::To_Utf8(c.name);
        }
    }
}

// A property is read with VbGet and assigned with VbLet (the value last); a procedure called as a
// property, a property called as a procedure or a part a property lacks is error 438.
TEST_F(Form_Life, CallByName_Reads_And_Assigns_Public_Properties_And_Variables) {
    tf::Frm_Test& f = Shown();
    EXPECT_EQ(CallByName(f, L"bas_mdl_nam", VbGet).Str(), L"Module1");
    CallByName(f, L"Bas_Mdl_Nam", VbLet, {Arg(std::wstring(L"Module2"))});
    EXPECT_EQ(f.mdl_nam, L"Module2") << "a let assigns the public variable itself";
    EXPECT_EQ(CallByName(f, L"Bas_Mdl_Nam", VbGet).Str(), L"Module2");
    f.FLs_List->AddItem(L"a");
    EXPECT_EQ(CallByName(f, L"Row_Count", VbGet).Lng(), 1) << "a get runs the property's procedure";
    CallByName(f, L"Row_Text", VbLet, {Arg(std::wstring(L"x"))});
    EXPECT_EQ(CallByName(f, L"Row_Text", VbGet).Str(), L"[x]") << "a let runs the property's own let";
    struct Case {
        const char* name;
        const wchar_t* member;
        int call_type;
        Args args;
        long error;
    } cases[] = {
        {"a property called as a procedure", L"Bas_Mdl_Nam", VbMethod, {}, vb::vbErrNoMember},
        {"a procedure read as a property", L"Sum_Two", VbGet, {Arg(1), Arg(2)}, vb::vbErrNoMember},
        {"a let of a property without one", L"Row_Count", VbLet, {Arg(3)}, vb::vbErrNoMember},
        {"a set of a property without one", L"Bas_Mdl_Nam", VbSet, {Arg(3)}, vb::vbErrNoMember},
        {"a get of a member the form lacks", L"Bas_Mem_Nam", VbGet, {}, vb::vbErrNoMember},
        {"an event handler read as a property", L"Form_Load", VbGet, {}, vb::vbErrNoMember},
        {"a let without its value", L"Bas_Mdl_Nam", VbLet, {}, vbErrWrongArgCount},
        {"a get with an argument", L"Bas_Mdl_Nam", VbGet, {Arg(1)}, vbErrWrongArgCount},
    };
    for (auto& c : cases) {
        try {
            CallByName(f, c.member, c.call_type, c.args);
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, c.error) << c.name;
        }
    }
    EXPECT_EQ(f.mdl_nam, L"Module2") << "a failed call changes nothing";
}

TEST_F(Form_Life, Controls_Are_Found_By_Name_And_Index_And_Added_At_Run_Time_With_The_Original_Errors) {
    tf::Frm_Test& f = Shown();
    EXPECT_EQ(&f.Controls(L"flb_info"), f.FLb_Info);
    EXPECT_EQ(f.Controls(L"FBt_Diff", 1).Index(), 1);
    EXPECT_EQ(TypeName(f.Controls(L"FLv_List")), L"ListView");
    EXPECT_EQ(TypeName(f), L"Frm_Test");
    struct Case {
        const char* what;
        std::function<void()> fn;
        long error;
    } cases[] = {
        {"missing name", [&] { f.Controls(L"FVS_None"); }, vbErrCtlNotFound},
        {"a longer name", [&] { f.Controls(L"flb_infos"); }, vbErrCtlNotFound},
        {"only letters fold", [&] { f.Controls(L"FLb\x7FInfo"); }, vbErrCtlNotFound},
        {"array by name alone", [&] { f.Controls(L"FBt_Diff"); }, vbErrNotAnArray},
        {"Index of a single control", [&] { (void)f.FLb_Info->Index(); }, vbErrNotAnArray},
        {"name in use", [&] { f.Controls_Add(L"VB.PictureBox", L"FPc_Base"); }, 727},
        {"element loaded twice", [&] { f.Load_Element(L"FBt_Diff", 1); }, 360},
        {"design-time element", [&] { f.Unload_Element(L"FBt_Diff", 0); }, 362},
    };
    for (auto& c : cases) {
        try {
            c.fn();
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const vb::Vb_Error& e) {
            EXPECT_EQ(e.Number, c.error) << c.what;
        }
    }
    auto& pic = static_cast<PictureBox&>(f.Controls_Add(L"VB.PictureBox", L"FPc_BitMap"));
    EXPECT_FALSE(pic.Visible());
    EXPECT_NE(pic.hWnd(), 0);
    Control& third = f.Load_Element(L"FBt_Diff", 2);
    EXPECT_FALSE(third.Visible());
    EXPECT_EQ(f.Array(L"FBt_Diff").size(), 3u);
    third.Raise_Event(L"Click");  // the array's handler gets the new element's index
    EXPECT_EQ(f.log.back(), L"Diff 2");
    f.Unload_Element(L"FBt_Diff", 2);
    EXPECT_EQ(f.Array(L"FBt_Diff").size(), 2u);
}

// A form that is never shown: its controls have no windows.
class Frm_Many : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Many";
    Frm_Many() : Form(Form_Name) {}
};

// A look-up by name does not read every control: thirty thousand controls added at run time (each
// added only after a check that its name is free) and each found again take a fraction of a second of
// this thread's processor time, where reading the controls for each would take seconds. The thread's
// own time, not the clock's: a loaded machine stretches the clock, not the work. What goes (an element
// unloaded, the form unloaded) is no longer found.
TEST_F(Form_Life, Many_Controls_Are_Added_And_Found_In_Time_That_Grows_With_Their_Number) {
    auto& many = forms::Instance<Frm_Many>();
    constexpr int n = 30'000;
    auto name = [](int i) { return L"FLb_Many" + std::to_wstring(i); };
    auto thread_seconds = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    };
    const double t0 = thread_seconds();
    for (int i = 0; i < n; ++i) many.Controls_Add(L"VB.Label", name(i));
    for (int i = 0; i < n; ++i) ASSERT_EQ(many.Controls(vb::UCase(name(i))).Name(), name(i));
    EXPECT_LT(thread_seconds() - t0, 3.0);

    tf::Frm_Test& f = Shown();
    f.Load_Element(L"FBt_Diff", 2);
    f.Unload_Element(L"FBt_Diff", 2);
    EXPECT_EQ(f.Find_Control(L"FBt_Diff", 2), nullptr);
    EXPECT_NE(f.Find_Control(L"FBt_Diff", 1), nullptr);
    Unload(f);
    EXPECT_EQ(f.Find_Control(L"FLs_List"), nullptr);
    f.Show();  // the designer's controls again, found by name
    EXPECT_EQ(f.Find_Control(L"fls_list"), f.FLs_List);
}

}  // namespace

namespace {

// A form whose designer gives its border style, as the add-in's message window and tool windows do.
class Frm_Styled : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Styled";
    Frm_Styled() : Form(Form_Name) {}
    int style = 2;

private:
    void Design() override {
        BorderStyle(style);
        Move(0, 0, 4500, 3000);
    }
};

// The window is made before the designer runs; its frame then follows the border style the designer
// gave, so the client area the platform reports is the form's own ScaleWidth and ScaleHeight.
TEST_F(Form_Life, The_Window_Takes_The_Frame_Of_The_Border_Style_The_Designer_Sets) {
    auto& f = forms::Instance<Frm_Styled>();
    for (int style : {0, 1, 3, 4}) {
        f.style = style;
        f.Show();
        win32::RECT rc{};
        win32::GetClientRect(f.hWnd(), &rc);
        EXPECT_EQ(rc.right, forms::To_Px(f.ScaleWidth())) << "border style " << style;
        EXPECT_EQ(rc.bottom, forms::To_Px(f.ScaleHeight())) << "border style " << style;
        const bool caption = (win32::GetWindowLongA(f.hWnd(), win32::GWL_STYLE) & win32::WS_CAPTION) == win32::WS_CAPTION;
        EXPECT_EQ(caption, style != 0) << "border style " << style;
        forms::Unload(f);
    }
}

}  // namespace
