// The splitter: binding, the layout in both modes, hiding a pane, and dragging the bar with its limits.
#include <string>

#include "core/Cls_Split.h"
#include "tests/support/addin/Ui_Env.h"

namespace {

namespace sim = win32::sim;

// A form with a 3000 x 3000 twips container holding two panes and a bar, and containers that are
// set up wrongly.
class Frm_Split : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Split";
    explicit Frm_Split(const wchar_t* name = Form_Name) : Form(name) {}

private:
    void Design() override {
        BorderStyle(2);
        Move(0, 0, 6000, 6000);
        auto pic = [&](const wchar_t* name, const wchar_t* tag, forms::Control* in) -> forms::PictureBox& {
            auto& p = Add<forms::PictureBox>(name, 0, 0, 1000, 1000, in);
            p.BorderStyle(0);
            p.Tag(tag);
            return p;
        };
        auto& base = pic(L"FPc_Base", L"", nullptr);
        base.Move(300, 300, 3000, 3000);
        pic(L"FPc_Pane1", L"1", &base);
        pic(L"FPc_Pane2", L"2", &base);
        pic(L"FPc_Bar", L"S", &base).Move(0, 1500, 3000, 45);  // where the designer left it
        auto& two = pic(L"FPc_Two", L"", nullptr);
        pic(L"FPc_TwoA", L"1", &two);
        pic(L"FPc_TwoB", L"1", &two);
        pic(L"FPc_TwoC", L"2", &two);
        auto& nobar = pic(L"FPc_NoBar", L"", nullptr);
        pic(L"FPc_NoBarA", L"1", &nobar);
        pic(L"FPc_NoBarB", L"2", &nobar);
    }
};

// The project-structure window, whose bottom pane sits 30 twips higher.
class Frm_List : public Frm_Split {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_List";
    Frm_List() : Frm_Split(Form_Name) {}
};

class Split_Test : public qt::Ui_Env {
protected:
    template <class F = Frm_Split>
    forms::Form& Fresh() {
        F& f = forms::Instance<F>();
        if (f.Loaded()) forms::Unload(f);
        f.Show();
        return f;
    }
    // Binds a splitter over FPc_Base, recording the controls its Resize event names.
    long Bind(Cls_Split& s, forms::Form& f, const wchar_t* mode, float pos) {
        long r = -1;
        s.SetItem(f, f.Controls(L"FPc_Base"), mode, pos, r);
        s.Resize_Evt = [this](forms::Control& c) { resized.push_back(c.Name()); };
        return r;
    }
    static forms::Control& C(forms::Form& f, const wchar_t* n) { return f.Controls(n); }
    std::vector<std::wstring> resized;
};

TEST_F(Split_Test, Binding_Answers_Why_It_Cannot_Bind) {
    struct Case {
        const char* name;
        const wchar_t* container;
        const wchar_t* mode;
        float pos;
        long result;
    };
    const Case cases[] = {
        {"mode X", L"FPc_Base", L"X", 50, 1},     {"position 9.9", L"FPc_Base", L"H", 9.9f, 2},
        {"position 90.1", L"FPc_Base", L"H", 90.1f, 2}, {"position 10", L"FPc_Base", L"H", 10, 0},
        {"position 90", L"FPc_Base", L"V", 90, 0}, {"two panes tagged 1", L"FPc_Two", L"H", 50, 3},
        {"no bar", L"FPc_NoBar", L"H", 50, 6},
    };
    for (const Case& c : cases) {
        forms::Form& f = Fresh();
        Cls_Split s;
        long r = -1;
        s.SetItem(f, f.Controls(c.container), c.mode, c.pos, r);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(f.Find_Control(L"FPc_SbBar") != nullptr, c.result == 0) << c.name << ": the ghost bar";
    }
}

TEST_F(Split_Test, Horizontal_Layout_Follows_The_Position_And_A_Hidden_Pane_Leaves_The_Whole_Container) {
    forms::Form& f = Fresh();
    Cls_Split s;
    ASSERT_EQ(Bind(s, f, L"H", 40), 0);
    s.Resize(0);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 1200);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Height(), 45);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Height(), 1185);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Top(), 1200 + 45 + 15);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Height(), 3000 - (1185 + 45));
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Width(), 3000);
    EXPECT_EQ(resized, (std::vector<std::wstring>{L"FPc_Pane1", L"FPc_Pane2"}));

    resized.clear();
    C(f, L"FPc_Pane1").Visible(false);
    s.Resize(0);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Top(), 0);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Height(), 3000);
    EXPECT_FALSE(C(f, L"FPc_Bar").Visible());
    EXPECT_EQ(resized, (std::vector<std::wstring>{L"FPc_Pane2"}));
    C(f, L"FPc_Pane1").Visible(true);
    s.Resize(0);
    EXPECT_TRUE(C(f, L"FPc_Bar").Visible());
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Height(), 1185);

    // The project-structure window moves its bottom pane 30 up and makes it 30 taller.
    forms::Form& l = Fresh<Frm_List>();
    Cls_Split sl;
    ASSERT_EQ(Bind(sl, l, L"H", 40), 0);
    sl.Resize(0);
    EXPECT_FLOAT_EQ(C(l, L"FPc_Pane2").Top(), 1200 + 45 + 15 - 30);
    EXPECT_FLOAT_EQ(C(l, L"FPc_Pane2").Height(), 3000 - (1185 + 45) + 30);
}

TEST_F(Split_Test, Dragging_The_Bar_Moves_Only_The_Bar_Until_Release_And_Stops_Short_Of_The_Edges) {
    forms::Form& f = Fresh();
    Cls_Split s;
    ASSERT_EQ(Bind(s, f, L"H", 40), 0);
    s.Resize(0);
    resized.clear();
    const long bar = C(f, L"FPc_Bar").hWnd();
    // Down on the bar, 20 pixels (300 twips) down: the bar and the ghost move, the panes wait.
    sim::Mouse_Down(bar, 10, 0);
    EXPECT_TRUE(C(f, L"FPc_SbBar").Visible());
    sim::Move_Mouse(bar, 10, 20);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 1500);
    EXPECT_FLOAT_EQ(C(f, L"FPc_SbBar").Top(), 300 + 1500);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Height(), 1185);
    EXPECT_TRUE(resized.empty());
    sim::Mouse_Up(bar, 10, 0);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 1500);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Height(), 1485);
    EXPECT_FLOAT_EQ(s.SpPar(), 49.5f);
    EXPECT_FALSE(C(f, L"FPc_SbBar").Visible());
    EXPECT_EQ(resized, (std::vector<std::wstring>{L"FPc_Pane1", L"FPc_Pane2", L"FPc_Base"}));

    // Towards the top: the bar stops where the last allowed step put it; released beyond the limit
    // it jumps back to the first pane's height and the position stays.
    sim::Mouse_Down(bar, 10, 0);
    sim::Move_Mouse(bar, 10, -60);  // to 600: allowed
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 600);
    sim::Move_Mouse(bar, 10, -20);  // to 300: within 330 of the top
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 600);
    sim::Mouse_Up(bar, 10, -20);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Top(), 1485);
    EXPECT_FLOAT_EQ(s.SpPar(), 49.5f);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Height(), 1485);
}

TEST_F(Split_Test, Vertical_Layout_And_Drag_Work_Across_The_Width) {
    forms::Form& f = Fresh();
    Cls_Split s;
    ASSERT_EQ(Bind(s, f, L"V", 50), 0);
    s.Resize(0);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Left(), 1500);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Width(), 45);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Height(), 3000);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Width(), 1515);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Left(), 1500 + 45 + 15);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane2").Width(), 3000 - (1515 + 45));
    const long bar = C(f, L"FPc_Bar").hWnd();
    sim::Mouse_Down(bar, 0, 10);
    sim::Move_Mouse(bar, -40, 10);  // 600 twips to the left
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Left(), 900);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Width(), 1515);
    sim::Mouse_Up(bar, 0, 10);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Pane1").Width(), 915);
    EXPECT_FLOAT_EQ(s.SpPar(), 30.5f);
    // Beyond the right limit the release puts the bar back at the first pane's width.
    sim::Mouse_Down(bar, 0, 10);
    sim::Move_Mouse(bar, 140, 10);  // 900 + 2100 = 3000: refused
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Left(), 900);
    sim::Mouse_Up(bar, 140, 10);
    EXPECT_FLOAT_EQ(C(f, L"FPc_Bar").Left(), 915);
    EXPECT_FLOAT_EQ(s.SpPar(), 30.5f);
}

}  // namespace
