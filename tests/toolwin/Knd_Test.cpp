// The kind registry's promise to a window's author: every procedure the add-in calls on a kind by
// name and every frame control the layout looks for is there when the window loads, or the window
// does not load and the error names the window and what it lacks; and every registered kind opens
// through Set_Dva_Frm and closes again.
#include <gtest/gtest.h>

#include <iostream>

#include "core/Mod_Main_Sta.h"
#include "platform/office/Word_Sim.h"
#include "tests/toolwin/Tol_Env.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Tol_Frm.h"

namespace {

// A reference-chart-like window (Ctl_Cmd_Btn is called on it by name) with one flaw of a case.
enum class Flaw { None, Sts_Bar_Misspelt, No_Code_Bar, No_Menus, No_Proc, Private_Proc, Button_Without_Click };

class Frm_Case : public Mod_Form::Tol_Frm {
public:
    Frm_Case(std::wstring name, Flaw flaw) : Tol_Frm(std::move(name), {&top_, &left_, &width_, &height_}), flaw_(flaw) {
        if (flaw == Flaw::Private_Proc)
            Def_Fn(L"Ctl_Cmd_Btn", [](forms::Args&) { return vb::Variant(); }, false);
        else if (flaw != Flaw::No_Proc)
            Def(L"Ctl_Cmd_Btn", &Frm_Case::Ctl_Cmd_Btn);
    }

private:
    Flaw flaw_;
    float top_ = 0, left_ = 0, width_ = 0, height_ = 0;
    void Add_Frame() override {
        using namespace Mod_FormS;
        switch (flaw_) {
            case Flaw::Sts_Bar_Misspelt:  // the window builds its own status bar and misspells it
                Add_Frm_Mnu(*this);
                Add_Fnc_Bar(*this, 4800);
                Add_Frm_Bas(*this, 4800, 2000, true);
                Add<forms::StatusBar>(L"FSb_Infos", 0, 3000, 4800, 330);
                break;
            case Flaw::No_Code_Bar: Add_Std_Frm(*this, {.Code_Bar = false}); break;
            case Flaw::No_Menus:
                Add_Fnc_Bar(*this, 4800);
                Add_Frm_Bas(*this, 4800, 2000, true);
                Add_Sts_Bar(*this, {});
                break;
            default: Tol_Frm::Add_Frame();
        }
    }
    void Design_Own() override {
        if (flaw_ == Flaw::Button_Without_Click) Add<forms::CommandButton>(L"FBt_Start", 60, 60, 1200, 330);
    }
    bool Refresh_Own(const vb::Variant&) override { return true; }
    void Ctl_Cmd_Btn() {}
};

void Reg_Case(const std::wstring& name, Flaw flaw) {
    Mod_Form::Tol_Knd k{name, L"試験", Mod_Form::Inform_Arg::None, false, [name, flaw] { return std::make_unique<Frm_Case>(name, flaw); }};
    k.Calls = {L"Ctl_Cmd_Btn"};
    Mod_Form::Reg_Tol_Frm(std::move(k));
}

class Knd : public tw::Tol_Env {};

TEST_F(Knd, A_Window_Lacking_A_Frame_Control_Or_A_Procedure_Called_By_Name_Fails_At_Load_Naming_Both) {
    struct Case {
        const char* name;
        Flaw flaw;
        std::wstring says;  // after "<window>: "; empty: it loads
    } cases[] = {
        {"complete", Flaw::None, L""},
        {"status bar misspelt", Flaw::Sts_Bar_Misspelt, L"the frame control FSb_Info is missing"},
        {"no code scroll bar where the layout lays one out", Flaw::No_Code_Bar, L"the frame control FVS_Code is missing"},
        {"no menu bar", Flaw::No_Menus, L"the frame control FMn_Func is missing"},
        {"procedure called by name missing", Flaw::No_Proc,
         L"the public procedure Ctl_Cmd_Btn that the add-in calls by name is missing"},
        {"procedure called by name private", Flaw::Private_Proc,
         L"the public procedure Ctl_Cmd_Btn that the add-in calls by name is missing"},
        {"routed button without its click handler", Flaw::Button_Without_Click,
         L"the public procedure FBt_Start_Click that the add-in calls by name is missing"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::wstring name = L"Frm_Case" + std::to_wstring(++i);
        Reg_Case(name, c.flaw);
        std::wstring said;
        long num = 0;
        try {
            forms::Load(forms::Instance(name));
        } catch (const vb::Vb_Error& e) {
            said = e.Description;
            num = e.Number;
        }
        if (c.says.empty()) {
            EXPECT_EQ(num, 0) << c.name << ": " << vb::To_Utf8(said);
            EXPECT_TRUE(forms::Instance(name).Loaded()) << c.name;
            forms::Unload(forms::Instance(name));
        } else {
            EXPECT_EQ(num, vb::vbErrInvalidCall) << c.name;
            EXPECT_EQ(said, name + L": " + c.says) << c.name;
            EXPECT_FALSE(forms::Instance(name).Loaded()) << c.name << ": a window that fails its check is not loaded";
        }
        EXPECT_EQ(forms::Forms_Count(), 0) << c.name;
        Reg_Case(name, Flaw::None);  // registration is wiring: leave a window that loads
    }
}

TEST_F(Knd, The_Check_Lists_Per_Kind_What_The_Hooks_The_Menus_And_The_Framework_Call_By_Name) {
    struct Case {
        const wchar_t* kind;
        std::vector<std::wstring> calls;
    } cases[] = {
        {L"Frm_Chart", {L"Ctl_Cmd_Btn", L"Dsp_PUp_Mnu"}},
        {L"Frm_Control", {L"Syn_Dsp_Pos", L"Edt_Dsp_Btn", L"FVl_LstMd", L"Alg_Res_Viw", L"Dsp_PUp_Mnu"}},
        {L"Frm_Search", {L"FVl_LstMd", L"Alg_Res_Viw", L"Dsp_PUp_Mnu"}},
        {L"Frm_Value", {L"Bas_Mdl_Nam", L"Bas_Mem_Nam", L"Dsp_PUp_Mnu"}},
        {L"Frm_Inform", {L"Set_Ctl_Lst", L"Dsp_PUp_Mnu"}},
        {L"Frm_List", {L"Rev_Control", L"Dsp_PUp_Mnu"}},
        {L"Frm_Move", {L"Rev_Control", L"Set_MovLs", L"Dsp_PUp_Mnu"}},
        {L"Frm_Report", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Mod_Form::Get_Tol_Knd(c.kind)->Calls, c.calls) << vb::To_Utf8(c.kind);
    EXPECT_FALSE(Mod_Form::Get_Tol_Knd(L"Frm_Report")->Frame) << "the document generator lays out its own frame";
    tw::Frm_Probe probe(L"Frm_Probe");
    EXPECT_EQ(Mod_Form::Get_Tol_Cal(probe), (std::vector<std::wstring>{L"Get_Inform", L"Run_Focus_Timer"}))
        << "every kind: the refresh and the focus timer's turn";
}

// Kinds whose window is not built yet have no factory: they are named and skipped.
TEST_F(Knd, Every_Registered_Kind_Opens_Through_Set_Dva_Frm_And_Closes) {
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    std::wstring skipped;
    long opened = 0;
    for (const Mod_Form::Tol_Knd& k : std::vector<Mod_Form::Tol_Knd>(Mod_Form::Tol_Knd_Tbl())) {
        if (!k.Make) {
            skipped += L" " + k.Name;
            continue;
        }
        // Other tests of this program borrow a window's name for a form of their own (the header
        // drawing's structure window): the kind's own window is the one opened here.
        forms::Register_Form(k.Name, k.Make);
        if (k.Name == L"Frm_Report") {
            // The document generator needs a word processor; without a format document it asks for one.
            office::word::sim::Install();
            win32::sim::Answer_Message_Box(win32::IDOK);
        }
        Mod_Form::Set_Dva_Frm(k.Name, false);
        forms::Form& f = forms::Instance(k.Name);
        EXPECT_TRUE(f.Loaded() && f.Visible()) << vb::To_Utf8(k.Name);
        EXPECT_EQ(Mod_Main::MMn_ActTol, &f) << vb::To_Utf8(k.Name);
        forms::Unload(f);
        EXPECT_FALSE(f.Loaded()) << vb::To_Utf8(k.Name);
        ++opened;
    }
    for (office::word::Application& a : office::word::sim::Running())
        vb::On_Error_Resume([&] { office::word::sim::End_Instance(a); });
    EXPECT_GE(opened, 3) << "the probes at least";
    EXPECT_TRUE(forms::Forms().empty());
    std::cout << "kinds not built yet, skipped:" << vb::To_Utf8(skipped) << "\n";
}

}  // namespace
