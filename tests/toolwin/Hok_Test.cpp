// The hooks the base class calls around a focus tick and a close: their order by what the focus check
// says, the close asked of the window unless its kind only hides, and an error raised inside any of
// them, which ends in the failure report instead of leaving the base's trap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Mod_Main.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Err.h"
#include "tests/toolwin/Tol_Env.h"

namespace {

// A window that writes down every hook of the tick and of the close it is asked, and raises error 6
// once inside the hook named in Fail.
class Frm_Hooks : public Mod_Form::Tol_Frm {
public:
    explicit Frm_Hooks(std::wstring name) : Tol_Frm(std::move(name), {&geo[0], &geo[1], &geo[2], &geo[3]}) {}

    float geo[4] = {0, 0, 0, 0};
    std::vector<std::string> Log;
    std::string Fail;     // the hook that raises, once
    bool Refuse = false;  // its close keeps it loaded

private:
    void Note(const std::string& hook) {
        Log.push_back(hook);
        if (hook.rfind(Fail, 0) == 0 && !Fail.empty()) {
            Fail.clear();
            vb::Raise(vb::vbErrOverflow);
        }
    }
    void Design_Own() override {
        BorderStyle(2);
        Move(0, 0, 4800, 3600);
    }
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant&) override {
        Note("refresh");
        return true;
    }
    void Tick_Start() override { Note("start"); }
    void Focus_First(long) override { Note("first"); }
    void Focus_Own(long) override { Note("own"); }
    void Tick_End() override { Note("end"); }
    void Position_Own() override { Note("rows"); }
    void Tick_Refused(long focus) override { Note("refused " + std::to_string(focus)); }
    void Query_Unload_Own(int& Cancel, int UnloadMode) override {
        Note("close " + std::to_string(UnloadMode));
        if (Refuse) Cancel = 1;
    }
};

class Hok : public tw::Tol_Env {
protected:
    void SetUp() override {
        tw::Tol_Env::SetUp();
        for (const bool keep : {false, true}) {
            const std::wstring name = keep ? L"Frm_Hooks_Keep" : L"Frm_Hooks";
            Mod_Form::Tol_Knd k;
            k.Name = name;
            k.Title = L"試験";
            k.Keep = keep;
            k.List = Mod_Form::List_Rule::Always;  // puts its rows back in view on every refused tick
            k.Make = [name] { return std::make_unique<Frm_Hooks>(name); };
            Mod_Form::Reg_Tol_Frm(std::move(k));
        }
    }
    // Opens the window and lets its first tick pass, as a user would see it.
    Frm_Hooks& Open(const std::wstring& name = L"Frm_Hooks") {
        Mod_Form::Set_Dva_Frm(name, false);
        auto& f = static_cast<Frm_Hooks&>(forms::Instance(name));
        win32::sim::Set_Foreground(f.hWnd());
        Tick();
        f.Log.clear();
        return f;
    }
    static void Tick() { win32::sim::Wait(static_cast<uint32_t>(Mod_Form::Get_Fcs_Ivl())); }
    // The scenes of a tick: the focus check's answer follows from where the user looks.
    enum class Scene { Given_Focus, Given_Focus_Ctrl, In_Front_Up_To_Date, Back_To_The_Code, Minimised };
    void Set_Scene(Frm_Hooks& f, Scene s) {
        win32::sim::Set_Foreground(s == Scene::Given_Focus || s == Scene::Given_Focus_Ctrl ? Mod_Main::MMn_VBIWHd : f.hWnd());
        Mouse_Over(f.hWnd());
        if (s == Scene::Given_Focus || s == Scene::Given_Focus_Ctrl) Mod_Main::MMn_CurTol = Mod_Main::Cur_Tol{&f, f.hWnd(), f.Name()};
        if (s == Scene::Back_To_The_Code) {
            win32::RECT r{};
            win32::GetWindowRect(Mod_Main::MMn_VBIWHd, &r);
            win32::SetCursorPos(r.left + 20, r.bottom - 20);  // beside the tool window, over the code
        }
        if (s == Scene::Given_Focus_Ctrl) win32::sim::Key_Down(win32::VK_CONTROL);
        if (s == Scene::Minimised) f.WindowState(forms::vbMinimized);
        Mod_Main::MMn_UpdFlg = s != Scene::Given_Focus_Ctrl;
    }
    static std::wstring Report() {
        std::wstring log;
        return Mod_Main::Srv_Fil_Ctl(1, L"Logfile.txt", log) ? log : L"";
    }
};

using Steps = std::vector<std::string>;

TEST_F(Hok, Tick_Hooks_Run_In_Their_Order_By_What_The_Focus_Check_Says) {
    struct Case {
        const char* name;
        Scene scene;
        Steps log;
    } cases[] = {
        {"given the focus: its focus moves around the refresh", Scene::Given_Focus,
         {"start", "first", "refresh", "own", "end"}},
        {"given the focus with Ctrl held: no focus moves", Scene::Given_Focus_Ctrl, {"start", "refresh", "end"}},
        {"in front and up to date: no refresh by its kind's rule", Scene::In_Front_Up_To_Date,
         {"start", "first", "own", "end"}},
        {"back to the code: refused, rows back in view first", Scene::Back_To_The_Code, {"start", "rows", "refused 2"}},
        {"minimised: nothing", Scene::Minimised, {}},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Frm_Hooks& f = Open();
        Set_Scene(f, c.scene);
        Tick();
        EXPECT_EQ(f.Log, c.log) << c.name;
    }
}

// An error in a tick hook goes from Run_Focus_Timer to the timer's own trap, which reports it with the
// window's step in the trail; an error in the close is trapped by the base's QueryUnload.
TEST_F(Hok, An_Error_In_A_Hook_Ends_In_The_Failure_Report_Naming_Where_It_Came_From) {
    struct Case {
        const char* name;
        const char* hook;
        Scene scene;
        const wchar_t* code;   // the report's entry procedure
        const wchar_t* trail;  // the window's procedure in the trail, if any
    } cases[] = {
        {"the tick's start", "start", Scene::Given_Focus, L"Mod_Hook -> Rciv_Fcs_Tmr", L"Frm_Hooks -> Run_Focus_Timer"},
        {"the focus move before the refresh", "first", Scene::Given_Focus, L"Mod_Hook -> Rciv_Fcs_Tmr",
         L"Frm_Hooks -> Run_Focus_Timer"},
        {"the focus move after the refresh", "own", Scene::Given_Focus, L"Mod_Hook -> Rciv_Fcs_Tmr",
         L"Frm_Hooks -> Run_Focus_Timer"},
        {"the tick's end", "end", Scene::Given_Focus, L"Mod_Hook -> Rciv_Fcs_Tmr", L"Frm_Hooks -> Run_Focus_Timer"},
        {"a refused tick", "refused", Scene::Back_To_The_Code, L"Mod_Hook -> Rciv_Fcs_Tmr",
         L"Frm_Hooks -> Run_Focus_Timer"},
        {"the refresh a tick runs", "refresh", Scene::Given_Focus, L"Frm_Hooks -> Get_Inform", nullptr},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Frm_Hooks& f = Open();
        Set_Scene(f, c.scene);
        f.Fail = c.hook;
        win32::sim::Answer_Message_Box(win32::IDOK);  // the report's warning
        EXPECT_EQ(qt::Err_Of(Tick), 0) << c.name << ": nothing leaves the timer's callback";
        EXPECT_TRUE(f.Fail.empty()) << c.name << ": the hook ran";
        const std::wstring log = Report();
        EXPECT_NE(log.find(std::wstring(L"Code = ") + c.code), std::wstring::npos) << c.name << "\n" << vb::To_Utf8(log);
        if (c.trail) {
            EXPECT_NE(log.find(c.trail), std::wstring::npos) << c.name << "\n" << vb::To_Utf8(log);
        }
        EXPECT_FALSE(f.Loaded()) << c.name << ": the report closes the windows";
        EXPECT_FALSE(f.Refreshing()) << c.name;
    }
}

TEST_F(Hok, The_Window_Is_Asked_Before_It_Closes_Unless_Its_Kind_Only_Hides_And_Its_Errors_Are_Trapped) {
    struct Case {
        const char* name;
        const wchar_t* kind;
        bool by_user;  // the title bar's close; else Unload from code
        bool refuse, fail;
        Steps log;
        bool loaded, visible, reported;
    } cases[] = {
        {"closed by code", L"Frm_Hooks", false, false, false, {"close 1"}, false, false, false},
        {"closed from the title bar", L"Frm_Hooks", true, false, false, {"close 0"}, false, false, false},
        {"refused by the window", L"Frm_Hooks", true, true, false, {"close 0"}, true, true, false},
        {"a kind that hides from the title bar", L"Frm_Hooks_Keep", true, false, false, {}, true, false, false},
        {"a kind that hides, closed by code", L"Frm_Hooks_Keep", false, false, false, {"close 1"}, false, false, false},
        {"an error in the window's close", L"Frm_Hooks", false, false, true, {"close 1"}, false, false, true},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) TearDown(), SetUp();
        Frm_Hooks& f = Open(c.kind);
        f.Refuse = c.refuse;
        if (c.fail) f.Fail = "close";
        win32::sim::Answer_Message_Box(win32::IDOK);  // the report's warning, if any
        const long err = qt::Err_Of([&] { c.by_user ? f.Close_By_User() : forms::Unload(f); });
        EXPECT_EQ(err, 0) << c.name;
        EXPECT_EQ(f.Log, c.log) << c.name;
        EXPECT_EQ(f.Loaded(), c.loaded) << c.name;
        EXPECT_EQ(f.Loaded() && f.Visible(), c.visible) << c.name;
        const std::wstring log = Report();
        EXPECT_EQ(!log.empty(), c.reported) << c.name;
        if (c.reported) {
            EXPECT_NE(log.find(std::wstring(L"Code = ") + c.kind + L" -> Form_QueryUnload"), std::wstring::npos)
                << c.name << "\n" << vb::To_Utf8(log);
        }
    }
}

}  // namespace
