// The form kit: auxiliary controls, styling, wrappers and frames; the custom buttons with their
// faces and the click route to the form's handlers.
#include <string>

#include "core/Mod_Entry.h"
#include "toolwin/Mod_Form_CBt.h"
#include "runtime/Code_Page.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "tests/support/addin/Ui_Env.h"

namespace {

namespace sim = win32::sim;

// A tool window with the shared menus, toolbar and status bar, and controls of every styled kind.
class Frm_Tool : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Tool";
    Frm_Tool() : Form(Form_Name) {
        On(L"Form_Load", &Frm_Tool::Form_Load);
        On(L"Form_Activate", &Frm_Tool::Form_Activate);
        Def(L"FBt_Start_Click", &Frm_Tool::FBt_Start_Click);
        Def(L"FBt_Diff_Click", &Frm_Tool::FBt_Diff_Click);
    }
    Mod_Entry::Wrp_Col wrappers;
    std::vector<std::wstring> clicks;
    int border = 2;
    bool click_disables = false;  // a click on FBt_Diff disables the button clicked, as a refresh button does

private:
    void Design() override {
        BorderStyle(border);
        Move(0, 0, 9000, 6000);
        auto& func = Add<forms::Menu>(L"FMn_Func");
        func.Caption(L"機能(&F)");
        Add<forms::Menu>(L"FMn_GetIf").Parent_Menu(&func);
        auto& win = Add<forms::Menu>(L"FMn_Window");
        win.Caption(L"ウィンドウ(&W)");
        Add<forms::Menu>(L"FMn_WinMD").Parent_Menu(&win);
        Add<forms::Menu>(L"FMn_WinRS").Parent_Menu(&win);
        Add<forms::Menu>(L"FMn_Help").Caption(L"ヘルプ(&H)");
        Add<forms::Toolbar>(L"FTb_FncBt", 0, 0, 9000, 420);
        Add<forms::StatusBar>(L"FSb_Info", 0, 5400, 9000, 300);
        Add<forms::Label>(L"FLb_Name", 120, 600, 2000, 300).Caption(L"名前");
        auto& keep = Add<forms::Label>(L"FLb_Keep", 120, 900, 2000, 300);
        keep.Tag(L"NR");
        keep.Font().Size = 12;
        keep.BackColor(forms::RGB(10, 20, 30));
        Add<forms::TextBox>(L"FTx_Word", 2400, 600, 2000, 300);
        Add<forms::ComboBox>(L"FCx_Kind", 2400, 900, 2000, 300);
        Add<forms::PictureBox>(L"FPc_Yellow", 120, 1300, 600, 300).BackColor(forms::RGB(255, 255, 192));
        Add<forms::PictureBox>(L"FPc_Base", 900, 1300, 600, 300).BackColor(forms::RGB(1, 2, 3));
        Add<forms::CheckBox>(L"FCk_Info", 120, 1700, 1500, 300);
        auto& fr = Add<forms::Frame>(L"FFr_Opt", 120, 2100, 4000, 1200);
        fr.Caption(L" 設定 ");
        fr.BorderStyle(1);
        Add<forms::CommandButton>(L"FBt_Start", 120, 3600, 1200, 360).Caption(L"開始");
        for (int i = 0; i < 3; ++i)
            Add_Element<forms::CommandButton>(L"FBt_Diff", i, 1500 + 1300.0f * i, 3600, 1200, 360).Caption(L"差分");
        Add<forms::CommandButton>(L"FBt_Erase", 120, 4200, 1200, 360).Caption(L"閉じる");
    }
    void Form_Load() { Mod_Entry::Set_Chk_Col(*this, wrappers); }
    void Form_Activate() { Mod_Entry::Set_Cmd_Img(this); }
    void FBt_Start_Click() { clicks.push_back(L"FBt_Start"); }
    void FBt_Diff_Click(int Index) {
        clicks.push_back(L"FBt_Diff " + std::to_wstring(Index));
        if (click_disables) Ctl<forms::CommandButton>(L"FBt_Diff", Index).Enabled(false);
    }
};

class Kit_Test : public qt::Ui_Env {
protected:
    Frm_Tool& Loaded(int border = 2) {
        auto& f = forms::Instance<Frm_Tool>();
        f.border = border;
        f.Show();
        return f;
    }
    static forms::PictureBox& Pic(forms::Form& f, const wchar_t* name) { return f.Ctl<forms::PictureBox>(name); }
    // The face painted on a picture: the colour in its middle row.
    static forms::Color Face_Mid(forms::PictureBox& p) {
        const forms::Bitmap s = p.Surface();
        return s.Get(s.Width / 2, s.Height / 2);
    }
};

TEST_F(Kit_Test, A_Sizable_Tool_Window_Gets_Every_Auxiliary_Control_And_Others_Only_The_Work_Picture) {
    Mod_SysInf::SysInfA.WinDs[1] = 0;
    const std::vector<std::wstring> aux = {L"FPc_Fight", L"FPc_Coner", L"FPc_Coner1", L"FPc_Coner2",
                                           L"FTx_FMove", L"FPc_SbMdl", L"FPc_SbMem"};
    Frm_Tool& f = Loaded(2);
    ASSERT_TRUE(f.Find_Control(L"FPc_BitMap"));
    EXPECT_FALSE(f.Find_Control(L"FPc_BitMap")->Visible());
    for (const auto& n : aux) EXPECT_TRUE(f.Find_Control(n)) << vb::To_Utf8(n) << " missing on the tool window";
    EXPECT_EQ(Pic(f, L"FPc_Coner1").BackColor(), forms::RGB(160, 160, 160));
    EXPECT_EQ(Pic(f, L"FPc_Coner2").BackColor(), forms::RGB(255, 255, 255));
    EXPECT_EQ(f.Controls(L"FTx_FMove").Container(), f.Find_Control(L"FPc_Coner"));
    // The banner's white takes the window colour.
    const forms::Picture& banner = Pic(f, L"FPc_Fight").Picture_();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Get(0, 0), static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC));
    // The menu-bar setting at 0 hides the shared menus.
    EXPECT_FALSE(f.Controls(L"FMn_Func").Visible());
    forms::Unload(f);

    Frm_Tool& d = Loaded(3);  // not sizable: a dialog
    EXPECT_TRUE(d.Find_Control(L"FPc_BitMap"));
    for (const auto& n : aux) EXPECT_FALSE(d.Find_Control(n)) << vb::To_Utf8(n) << " on a fixed window";
}

TEST_F(Kit_Test, Controls_Take_The_Kits_Colours_Fonts_And_Tab_Stops_Unless_Tagged_NR) {
    Frm_Tool& f = Loaded();
    const auto bc = static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC);
    EXPECT_EQ(f.BackColor(), bc);
    EXPECT_TRUE(f.KeyPreview());
    struct Case {
        const wchar_t* name;
        float size;
        forms::Color back;
        bool tab_stop;
    };
    const Case cases[] = {
        {L"FLb_Name", 9, forms::vbButtonFace, false},
        {L"FLb_Keep", 12, forms::RGB(10, 20, 30), false},
        {L"FTx_Word", 10, forms::vbButtonFace, true},
        {L"FCx_Kind", 10, forms::vbButtonFace, false},
        {L"FPc_Yellow", 9, forms::RGB(255, 255, 192), false},
        {L"FPc_Base", 9, bc, false},
        {L"FCk_Info", 9, bc, false},
        {L"FFr_Opt", 9, bc, false},
    };
    for (const Case& c : cases) {
        const forms::Control& k = f.Controls(c.name);
        EXPECT_EQ(k.Font().Name, L"Meiryo UI") << vb::To_Utf8(c.name);
        EXPECT_EQ(k.Font().Size, c.size) << vb::To_Utf8(c.name);
        if (c.back != forms::vbButtonFace) {
            EXPECT_EQ(k.BackColor(), c.back) << vb::To_Utf8(c.name);
        }
        EXPECT_EQ(k.TabStop(), c.tab_stop) << vb::To_Utf8(c.name);
    }
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Name").BackStyle(), 0);
    EXPECT_EQ(f.Ctl<forms::Label>(L"FLb_Keep").BackStyle(), 1);
    // One wrapper for the form and each control outside a control array; frames get none.
    long expected = 1;
    for (const auto& c : f.All_Controls()) {
        const auto k = c->Kind_Of();
        if (c->In_Array() || k == forms::Kind::Frame || k == forms::Kind::CheckBox || k == forms::Kind::Shape) continue;
        if (c->Name().starts_with(L"SPFFr") || c->Name().starts_with(L"PBFFr") || c->Name().starts_with(L"LBFFr")) continue;
        ++expected;
    }
    EXPECT_EQ(static_cast<long>(f.wrappers.size()), expected);
}

TEST_F(Kit_Test, A_Frame_Gets_A_Caption_Box_At_Its_Top_Right_And_A_Blue_Outline) {
    Frm_Tool& f = Loaded();
    auto& fr = f.Ctl<forms::Frame>(L"FFr_Opt");
    auto& lb = f.Ctl<forms::Label>(L"LBFFr_Opt");
    auto& pb = f.Ctl<forms::PictureBox>(L"PBFFr_Opt");
    auto& sp = f.Ctl<forms::Shape>(L"SPFFr_Opt");
    EXPECT_EQ(lb.Caption(), L" 設定 ");
    EXPECT_EQ(lb.Container(), &pb);
    EXPECT_EQ(pb.Container(), &fr);
    EXPECT_FLOAT_EQ(pb.Left(), fr.Width() - lb.Width() - 90);
    EXPECT_EQ(sp.BorderColor, forms::RGB(0, 128, 192));
    EXPECT_FLOAT_EQ(sp.Top(), (lb.Height() - 15) / 2);
    EXPECT_EQ(fr.BorderStyle(), 0);
}

TEST_F(Kit_Test, Edge_Strips_Cover_A_Control_And_Are_Reused) {
    Frm_Tool& f = Loaded();
    auto& cbo = f.Controls(L"FCx_Kind");
    Mod_Entry::Drw_Frame(cbo, 1, false);
    auto& left = f.Controls(L"FCx_Kind0");
    auto& right = f.Controls(L"FCx_Kind1");
    EXPECT_EQ(left.BackColor(), cbo.BackColor());
    EXPECT_EQ(right.BackColor(), static_cast<forms::Color>(Mod_SysInf::SysInfA.WinBC));
    EXPECT_FLOAT_EQ(left.Width(), 30);
    EXPECT_FLOAT_EQ(right.Width(), 45) << "a combo box's right strip is 3 pixels wide";
    EXPECT_FLOAT_EQ(left.Left(), cbo.Left());
    EXPECT_FLOAT_EQ(left.Top(), cbo.Top());
    const long count = f.Controls_Count();
    cbo.Move(cbo.Left() + 300, cbo.Top());
    Mod_Entry::Drw_Frame(cbo, -1, false);
    EXPECT_EQ(f.Controls_Count(), count);
    EXPECT_FLOAT_EQ(left.Left(), cbo.Left());
    EXPECT_FALSE(left.Visible());
}

TEST_F(Kit_Test, Custom_Buttons_Lie_Over_The_Buttons_And_Route_Clicks_To_The_Forms_Handlers) {
    Frm_Tool& f = Loaded();
    for (const wchar_t* n : {L"IB_FBt_Start", L"IB_FBt_Diff_0", L"IB_FBt_Diff_1", L"IB_FBt_Diff_2"}) {
        ASSERT_TRUE(f.Find_Control(n)) << vb::To_Utf8(n);
        EXPECT_TRUE(f.Find_Control(std::wstring(L"LB_") + (n + 3)));
    }
    EXPECT_FALSE(f.Find_Control(L"IB_FBt_Erase"));
    EXPECT_FLOAT_EQ(f.Controls(L"FBt_Erase").Left(), -10000);
    auto& face = Pic(f, L"IB_FBt_Diff_1");
    auto& btn = f.Controls(L"FBt_Diff", 1);
    EXPECT_FLOAT_EQ(face.Left(), btn.Left());
    EXPECT_FLOAT_EQ(face.Width(), btn.Width());
    EXPECT_TRUE(face.Visible()) << "the activation refreshed the faces";
    EXPECT_EQ(f.Ctl<forms::Label>(L"LB_FBt_Diff_1").Caption(), L"差分");

    // Press on the face: the pressed face; release: the hover face; the click reaches the handler.
    sim::Set_Auto_Pump(true);
    sim::Mouse_Down(face.hWnd(), 3, 3);
    const forms::Color pressed = Face_Mid(face);  // yellow: full red, little blue
    EXPECT_EQ(pressed & 0xFF, 255u);
    EXPECT_LT((pressed >> 16) & 0xFF, 150u);
    sim::Mouse_Up(face.hWnd(), 3, 3);
    const forms::Color hover = Face_Mid(face);  // cyan: full blue, less red
    EXPECT_EQ((hover >> 16) & 0xFF, 255u);
    EXPECT_LT(hover & 0xFF, 210u);
    EXPECT_EQ(f.clicks, (std::vector<std::wstring>{L"FBt_Diff 1"}));
    // A click on the caption label inside the face works the same.
    auto& cap = f.Ctl<forms::Label>(L"LB_FBt_Start");
    auto& start = Pic(f, L"IB_FBt_Start");
    sim::Click(start.hWnd(), forms::To_Px(cap.Left()) + 2, forms::To_Px(cap.Top()) + 2);
    EXPECT_EQ(f.clicks, (std::vector<std::wstring>{L"FBt_Diff 1", L"FBt_Start"}));
    EXPECT_TRUE(forms::Unhandled_Errors().empty());
}

TEST_F(Kit_Test, The_Refresh_Chooses_Each_Face_From_The_Pointer_The_Button_And_The_Enabled_State) {
    Frm_Tool& f = Loaded();
    auto& face = Pic(f, L"IB_FBt_Start");
    auto& btn = f.Ctl<forms::CommandButton>(L"FBt_Start");
    auto& cap = f.Ctl<forms::Label>(L"LB_FBt_Start");
    EXPECT_EQ(face.Tag(), L"703");
    sim::Move_Mouse(face.hWnd(), 3, 3);
    Mod_Entry::Set_Cmd_Img(nullptr);  // the hooks' mouse-move receiver: the form under the pointer
    EXPECT_EQ(face.Tag(), L"701");
    sim::Key_Down(win32::VK_LBUTTON);
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"702");
    sim::Key_Up(win32::VK_LBUTTON);
    sim::Move_Mouse(f.hWnd(), 1, 1);
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"703");
    EXPECT_EQ(cap.ForeColor(), forms::vbWindowText);

    btn.Enabled(false);
    btn.Caption(L"停止");
    btn.Move(btn.Left() + 150, btn.Top());
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"704");
    EXPECT_EQ(cap.ForeColor(), forms::RGB(242, 242, 242));
    EXPECT_EQ(cap.Caption(), L"停止");
    EXPECT_FLOAT_EQ(face.Left(), btn.Left());
    btn.Enabled(true);
    btn.BackColor(0x00C00000);
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(cap.ForeColor(), 0x00C00000u) << "an explicit colour of the button colours its caption";

    // While a code scroll bar is dragged no face changes; the next refresh repaints.
    Mod_Main::MPs_LBtDwn = true;
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"0");
    Mod_Main::MPs_LBtDwn = false;
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"703");

    // A window that is not in front shows no hover face, but its faces follow their buttons' state.
    sim::Move_Mouse(face.hWnd(), 3, 3);
    win32::SetForegroundWindow(Mod_Main::MMn_VBIWHd);
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"703") << "the pointer on the face of a window behind: no hover face";
    btn.Enabled(false);
    Mod_Entry::Set_Cmd_Img(&f);
    EXPECT_EQ(face.Tag(), L"704") << "a button disabled while its window is behind is drawn disabled";
    EXPECT_EQ(cap.ForeColor(), forms::RGB(242, 242, 242));
}

// A click whose handler disables the button clicked (a refresh that leaves nothing to refresh): the face
// is drawn disabled when the click is done, though the pointer still rests on it, and it stays so when
// the window is left and entered again.
TEST_F(Kit_Test, A_Face_Is_Drawn_Disabled_As_Soon_As_Its_Click_Disables_The_Button) {
    Frm_Tool& f = Loaded();
    f.click_disables = true;
    auto& face = Pic(f, L"IB_FBt_Diff_2");
    auto& cap = f.Ctl<forms::Label>(L"LB_FBt_Diff_2");
    sim::Set_Auto_Pump(true);
    sim::Move_Mouse(face.hWnd(), 3, 3);
    Mod_Entry::Set_Cmd_Img(&f);
    ASSERT_EQ(face.Tag(), L"701") << "the pointer rests on the face of an enabled button";
    const forms::Color enabled_look = Face_Mid(Pic(f, L"IB_FBt_Diff_1"));
    sim::Click(face.hWnd(), 3, 3);
    ASSERT_EQ(f.clicks, (std::vector<std::wstring>{L"FBt_Diff 2"}));
    ASSERT_FALSE(f.Ctl<forms::CommandButton>(L"FBt_Diff", 2).Enabled());
    EXPECT_EQ(face.Tag(), L"704") << "the face follows the button the click disabled";
    EXPECT_FALSE(face.Enabled());
    EXPECT_EQ(cap.ForeColor(), forms::RGB(242, 242, 242)) << "the caption is drawn disabled too";
    EXPECT_NE(Face_Mid(face), enabled_look) << "the disabled face is painted, not only tagged";

    // Left for another window and entered again: still the disabled face.
    win32::SetForegroundWindow(Mod_Main::MMn_VBIWHd);
    win32::SetForegroundWindow(f.hWnd());
    EXPECT_EQ(face.Tag(), L"704");
    EXPECT_NE(Face_Mid(face), enabled_look);
}

// A form whose faces are made by hand, to name buttons as the router reads them.
class Frm_Route : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Route";
    Frm_Route() : Form(Form_Name) {
        Def(L"FBt_List_Click", &Frm_Route::FBt_List_Click);
        Def(L"FBt_Start_Click", &Frm_Route::FBt_Start_Click);
        Def(L"FBt_Update_Click", &Frm_Route::FBt_Update_Click);
        Def(L"FBt_LSize_Click", &Frm_Route::FBt_LSize_Click);
    }
    std::vector<std::wstring> calls;

private:
    void Design() override {
        for (const wchar_t* n : {L"FBt_List", L"FBt_Start_0", L"FBt_Start", L"FBt_Update_2", L"FBt_LSize_1",
                                 L"FBt_Other", L"FBt_NoLabel"}) {
            auto& p = Add<forms::PictureBox>(std::wstring(L"IB_") + n);
            if (std::wstring(n) != L"FBt_NoLabel") Add<forms::Label>(std::wstring(L"LB_") + n, 0, 0, NAN, NAN, &p);
        }
        Add<forms::PictureBox>(L"FPc_Plain");
    }
    void FBt_List_Click() { calls.push_back(L"List"); }
    void FBt_Start_Click(int Index) { calls.push_back(L"Start " + std::to_wstring(Index)); }
    void FBt_Update_Click() { calls.push_back(L"Update"); }
    void FBt_LSize_Click(int Index) { calls.push_back(L"LSize " + std::to_wstring(Index)); }
};

TEST_F(Kit_Test, The_Router_Reads_The_Button_And_Its_Index_From_The_Face_Name) {
    struct Case {
        const wchar_t* face;
        const wchar_t* call;  // "" when nothing is called
    };
    const Case cases[] = {
        {L"IB_FBt_List", L"List"},            // "List" after the last "_" is not an index
        {L"IB_FBt_Start_0", L"Start 0"},      // a start button in an array gets its index
        {L"IB_FBt_Start", L"Start 0"},        // a single one none (the handler's optional index)
        {L"IB_FBt_Update_2", L"Update"},      // not a button that takes an index
        {L"IB_FBt_LSize_1", L"LSize 1"},
        {L"IB_FBt_Other", L""},               // not a button of the add-in's forms
        {L"FPc_Plain", L""},                  // not a face
    };
    auto& f = forms::Instance<Frm_Route>();
    forms::Load(f);
    for (const Case& c : cases) {
        f.calls.clear();
        Mod_Form::Exc_CBt_Evt(f.Ctl<forms::PictureBox>(c.face), L"Click");
        EXPECT_EQ(f.calls, *c.call ? std::vector<std::wstring>{c.call} : std::vector<std::wstring>{})
            << vb::To_Utf8(c.face);
    }
    EXPECT_NE(qt::Err_Of([&] { Mod_Form::Exc_CBt_Evt(f.Ctl<forms::PictureBox>(L"IB_FBt_NoLabel"), L"Click"); }), 0)
        << "a face without its caption label is an error";
}

}  // namespace
