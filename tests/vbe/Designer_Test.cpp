// The designer's property rules as code that drives it by name meets them: properties by type,
// defaults, refused names and positions, the tab order of a container, and the selection clicks.
#include <gtest/gtest.h>

#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "tests/support/Editor_Bld.h"
#include "tests/support/Test_Env.h"

namespace {

// The tests in this fixture share one form, filled by SetUp with a known set of controls, and
// reach them by name through des; the expected tab orders and page places below rest on that
// filling.
class Designer_Rules : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        ed.Form(L"UserForm1", L"");
        // A raw pointer is kept here, so des owns nothing; it is good as long as ed keeps the
        // form.
        des = ed.vbe->ActiveVBProject()->VBComponents()->Item(L"UserForm1")->Designer().get();
        for (const auto& [type, name] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
                 {L"Frame", L"Fra1"}, {L"TextBox", L"Txt1"}, {L"Label", L"Lbl1"}, {L"CommandButton", L"Cmd1"},
                 {L"MultiPage", L"Mp1"}, {L"Page", L"Pg1"}, {L"Page", L"Pg2"}, {L"Image", L"Img1"}})
            des->Add(type, name);
        // Pages are added like other controls and hung on Mp1 afterwards. Pg1 comes before Pg2
        // both times, which goes with the Index 0 and 1 expected later.
        for (const wchar_t* n : {L"Pg1", L"Pg2"}) des->Item(n)->Set_Parent(des->Item(L"Mp1"));
        long tab = 0;
        // The start of the tab test: Fra1 0, Txt1 1, Lbl1 2, Cmd1 3, Mp1 4. The pages and the
        // image have no TabIndex and are left out.
        for (const wchar_t* n : {L"Fra1", L"Txt1", L"Lbl1", L"Cmd1", L"Mp1"}) des->Item(n)->Set_Property(L"TabIndex", vb::Variant(tab++));
    }
    // Gives the names of the form's own controls in tab order, so that a test can compare the
    // whole order in one expectation.
    std::vector<std::wstring> Tab_Order() {
        std::vector<std::pair<long, std::wstring>> v;
        // The parent check drops controls inside another one, whose tab order is their
        // container's; Has drops types such as the image, which have no TabIndex to read.
        for (const auto& c : des->Controls())
            if (!c->Parent() && c->Has(L"TabIndex")) v.emplace_back(c->TabIndex(), c->Name());
        // Pairs sort by index, then by name, so two controls sharing an index would still come out
        // in a fixed order; the tests therefore also check some indexes themselves.
        std::sort(v.begin(), v.end());
        std::vector<std::wstring> out;
        for (auto& e : v) out.push_back(e.second);
        return out;
    }
    qt::Editor_Bld ed;
    vbe::Designer* des = nullptr;
};

TEST_F(Designer_Rules, A_Property_The_Type_Lacks_Raises_438_Both_Ways) {
    struct Case {
        const wchar_t* control;
        const wchar_t* property;
        bool has;
    } cases[] = {
        {L"Txt1", L"ControlSource", true}, {L"Txt1", L"Caption", false}, {L"Lbl1", L"TabIndex", true},
        {L"Lbl1", L"TabStop", false},      {L"Pg1", L"Index", true},     {L"Pg1", L"TabIndex", false},
        {L"Pg1", L"TabStop", false},       {L"Pg1", L"Left", false},     {L"Img1", L"Font.Name", false},
        {L"Cmd1", L"Font.Name", true},     {L"Mp1", L"Caption", false},  {L"Cmd1", L"Index", false},
    };
    for (const Case& c : cases) {
        const auto ctl = des->Item(c.control);
        // The write comes before the read on purpose: a font face that was never set fails to
        // read, so Cmd1's Font.Name gives 0 below because it was just written.
        EXPECT_EQ(qt::Err_Of([&] { ctl->Let(c.property, vb::Variant(1L)); }), c.has ? 0 : static_cast<long>(vb::vbErrNoMember));
        EXPECT_EQ(qt::Err_Of([&] { (void)ctl->Get(c.property); }), c.has ? 0 : static_cast<long>(vb::vbErrNoMember))
            << vb::To_Utf8(std::wstring(c.control) + L"." + c.property);
    }
}

TEST_F(Designer_Rules, Unset_Properties_Read_The_Types_Default_And_Pages_Their_Place) {
    const auto cmd = des->Item(L"Cmd1");
    EXPECT_EQ(cmd->Get(L"Enabled").Str(), L"True");
    EXPECT_EQ(cmd->Get(L"TabStop").Str(), L"True");
    // A font the designer was not given is not made up: reading it fails until a face is set.
    for (const wchar_t* f : {L"Font.Name", L"Font.Size", L"Font.Bold"})
        EXPECT_EQ(qt::Err_Of([&] { (void)cmd->Get(f); }), vb::vbErrInvalidCall) << vb::To_Utf8(f);
    // Setting the face makes Bold readable with its default, but the size is still unknown and
    // goes on failing.
    cmd->Let(L"Font.Name", vb::Variant(L"ＭＳ ゴシック"));
    EXPECT_EQ(cmd->Get(L"Font.Bold").Str(), L"False");
    EXPECT_EQ(qt::Err_Of([&] { (void)cmd->Get(L"Font.Size"); }), vb::vbErrInvalidCall);
    EXPECT_EQ(cmd->Get(L"HelpContextID").Lng(), 0);
    EXPECT_EQ(cmd->Get(L"Tag").Str(), L"");
    EXPECT_EQ(des->Item(L"Pg1")->Get(L"Index").Lng(), 0);
    EXPECT_EQ(des->Item(L"Pg2")->Get(L"Index").Lng(), 1) << "the second page of its multi-page";
}

TEST_F(Designer_Rules, Names_And_Positions_Are_Checked_When_Written) {
    const auto cmd = des->Item(L"Cmd1");
    // Refused in turn: a name in use, the same name in other letter case, a leading digit, a blank
    // inside, and an empty name.
    for (const wchar_t* bad : {L"Txt1", L"txt1", L"1abc", L"a b", L""})
        EXPECT_EQ(qt::Err_Of([&] { cmd->Let(L"Name", vb::Variant(std::wstring(bad))); }), 380) << vb::To_Utf8(bad);
    EXPECT_EQ(cmd->Name(), L"Cmd1");
    // Japanese names are names, as the editor takes them, in whatever locale the process runs.
    for (const wchar_t* good : {L"Cmd_登録", L"登録ボタン", L"ｶﾅ1", L"x_2"}) {
        // Each accepted name takes effect at once; cmd points at the control itself, so the next
        // round needs no lookup under the new name.
        EXPECT_EQ(qt::Err_Of([&] { cmd->Let(L"Name", vb::Variant(std::wstring(good))); }), 0) << vb::To_Utf8(good);
        EXPECT_EQ(cmd->Name(), good);
    }
    // An underscore may stand inside a name, as in Cmd_登録 above, but not at its start.
    for (const wchar_t* bad : {L"_登録", L"登 録", L"登録!"})
        EXPECT_EQ(qt::Err_Of([&] { cmd->Let(L"Name", vb::Variant(std::wstring(bad))); }), 380) << vb::To_Utf8(bad);
    cmd->Let(L"name", vb::Variant(std::wstring(L"CMD1")));
    EXPECT_EQ(cmd->Name(), L"CMD1") << "its own name in other letter case is no duplicate";
    // Text is converted when it is written: "abc" is no number and raises, while "12.0" is stored
    // as the number 12 and no longer reads as a string.
    EXPECT_EQ(qt::Err_Of([&] { cmd->Let(L"Left", vb::Variant(std::wstring(L"abc"))); }), vb::vbErrTypeMismatch);
    cmd->Let(L"Left", vb::Variant(std::wstring(L"12.0")));
    EXPECT_FALSE(cmd->Get(L"Left").Is_String());
    EXPECT_EQ(cmd->Get(L"Left").Dbl(), 12);
    // The Single nearest to 0.1 is about 0.100000001490116, so the same stored value shows as 0.1
    // in a Single's digits and with its rounding in a Double's.
    cmd->Let(L"Top", vb::Variant(0.1));
    EXPECT_EQ(vb::CStr_Sng(cmd->Get(L"Top").Dbl()), L"0.1") << "kept as a Single, shown in its seven digits";
    EXPECT_EQ(vb::CStr(cmd->Get(L"Top").Dbl()), L"0.100000001490116");
}

TEST_F(Designer_Rules, A_TabIndex_Moves_The_Control_In_Its_Container_And_Renumbers_The_Rest) {
    // Taking Fra1 out moves the other four down to 0 to 3, and the index far past the end is cut
    // to the last place, 4.
    des->Item(L"Fra1")->Let(L"TabIndex", vb::Variant(9999L));
    EXPECT_EQ(Tab_Order(), (std::vector<std::wstring>{L"Txt1", L"Lbl1", L"Cmd1", L"Mp1", L"Fra1"})) << "past the end: last";
    EXPECT_EQ(des->Item(L"Fra1")->TabIndex(), 4);
    // Mp1 goes from 3 to 1, pushing Lbl1 from 1 to 2 and Cmd1 from 2 to 3; Fra1 behind them keeps
    // 4.
    des->Item(L"Mp1")->Let(L"TabIndex", vb::Variant(1L));
    EXPECT_EQ(Tab_Order(), (std::vector<std::wstring>{L"Txt1", L"Mp1", L"Lbl1", L"Cmd1", L"Fra1"}));
    EXPECT_EQ(des->Item(L"Cmd1")->TabIndex(), 3);
}

TEST_F(Designer_Rules, A_Click_Selects_One_Control_And_A_Ctrl_Click_Toggles_One) {
    auto comp = ed.vbe->ActiveVBProject()->VBComponents()->Item(L"UserForm1");
    vbe::sim::Pick_Control(*comp, L"Txt1", false);
    // The last argument stands for the Ctrl key: with it the click adds Cmd1 and leaves Txt1
    // selected.
    vbe::sim::Pick_Control(*comp, L"Cmd1", true);
    EXPECT_TRUE(des->Item(L"Txt1")->InSelection());
    EXPECT_TRUE(des->Item(L"Cmd1")->InSelection());
    EXPECT_EQ(ed.vbe->ActiveWindow()->Type(), vbe::vbext_wt_Designer) << "the designer window is in front";
    // Ctrl on a control already selected takes that one out; Cmd1 stays in, which is what the
    // plain click after it has to clear.
    vbe::sim::Pick_Control(*comp, L"Txt1", true);
    EXPECT_FALSE(des->Item(L"Txt1")->InSelection());
    vbe::sim::Pick_Control(*comp, L"Lbl1", false);
    EXPECT_FALSE(des->Item(L"Cmd1")->InSelection());
    EXPECT_TRUE(des->Item(L"Lbl1")->InSelection());
}

}  // namespace
