// Handlers are checked when a form loads: a name that matches no control and event, or an argument
// list that differs from the event's, stops the load with an error naming the handler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Tree_View.h"
#include "runtime/Code_Page.h"
#include "tests/support/Test_Env.h"

using namespace forms;

namespace {

// A form with a button, a list view and a two-element button array, and the handlers a case gives.
class Frm_Check : public Form {
public:
    // The handlers are registered by the callback inside the constructor, so every one is in place
    // before a test calls Load. The callback is only run here and not kept.
    explicit Frm_Check(const std::function<void(Frm_Check&)>& bind) : Form(L"Frm_Check") { bind(*this); }

    void FBt_Go_Click() { ++clicks; }
    // Has the same argument list as FBt_Go_Click, so binding it tests the name alone. It serves as
    // the misspelt handler and also as the second procedure in the duplicate cases.
    void FBt_Go_Clik() { ++clicks; }
    void Form_KeyPress(int& KeyAscii) { KeyAscii = 0; }
    // Differs from Form_KeyPress only in the type behind the reference, so a rejected load points
    // to that type.
    void Form_KeyPress_Float(float& KeyAscii) { KeyAscii = 0; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) { Cancel = UnloadMode; }
    void Form_Unload_ByVal(int Cancel) { (void)Cancel; }
    void FLv_List_ItemClick(ListItem& Item) { (void)Item; }
    // Takes a tree node where the list view's event hands over a ListItem; both are object
    // references, and only the class differs.
    void FLv_List_ItemClick_Node(Node& Item) { (void)Item; }
    void FBt_Arr_Click(int Index) { (void)Index; }
    int clicks = 0;

private:
    // The names added here, together with the form's own events, are what the bound names are
    // matched against. FBt_Stop is left out, which the "no such control" case relies on.
    void Design() override {
        Add<CommandButton>(L"FBt_Go", 0, 0, 1200, 330);
        Add<ListView>(L"FLv_List", 0, 400, 3000, 2000);
        // Two elements under one name make a control array, so a handler for it takes the
        // element's index as an argument.
        Add_Element<CommandButton>(L"FBt_Arr", 0, 0, 2500, 600, 330);
        Add_Element<CommandButton>(L"FBt_Arr", 1, 700, 2500, 600, 330);
    }
};

class Handler_Check : public qt::Test_Env {};

TEST_F(Handler_Check, A_Misspelt_Handler_Stops_The_Form_From_Loading) {
    Frm_Check f([](Frm_Check& c) {
        // A correct handler is bound too, so the error has to single out the wrong one by name.
        c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
        c.On(L"FBt_Go_Clik", &Frm_Check::FBt_Go_Clik);
    });
    try {
        Load(f);
        // FAIL returns from the test body, so the check after the catch block is reached only when
        // Load has thrown.
        FAIL() << "a handler for an event the button does not have must stop the load";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vb::vbErrInvalidCall);
        EXPECT_NE(e.Description.find(L"FBt_Go_Clik"), std::wstring::npos) << vb::To_Utf8(e.Description);
    }
    EXPECT_FALSE(f.Loaded()) << "the form is left unloaded";
}

// A form that closes through its own handler, as a base class of forms may, and one derived from it
// that binds the same event again instead of filling a step the base offers.
class Frm_Closing : public Form {
public:
    // The handler is bound in the constructor, so each derived form already carries this binding
    // before its own constructor body runs.
    Frm_Closing() : Form(L"Frm_Closing") { On(L"Form_QueryUnload", &Frm_Closing::Form_QueryUnload); }
    // Only closing from the control menu is cancelled; any other mode writes 0 and lets the form
    // close.
    void Form_QueryUnload(int& Cancel, int UnloadMode) { Cancel = UnloadMode == vbFormControlMenu ? 1 : 0; }
};
class Frm_Closing_Own : public Frm_Closing {
public:
    // The base constructor has already bound this name on the same object, so this call makes a
    // second binding, although the procedure is a different one.
    Frm_Closing_Own() { On(L"Form_QueryUnload", &Frm_Closing_Own::Own_QueryUnload); }
    void Own_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel, (void)UnloadMode; }
};

TEST_F(Handler_Check, A_Second_Handler_Of_One_Event_Stops_The_Load_Naming_The_Event) {
    Frm_Closing base;
    EXPECT_EQ(qt::Err_Of([&] { Load(base); }), 0) << "the base alone has one handler";
    EXPECT_TRUE(base.Loaded());
    Unload(base);
    Frm_Closing_Own twice;
    try {
        Load(twice);
        FAIL() << "the derived form's handler would silently replace the base's";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, vb::vbErrInvalidCall);
        // The message carries the name Frm_Closing, because the derived class passes no name of
        // its own and keeps the one its base gave to Form.
        EXPECT_NE(e.Description.find(L"Ambiguous name detected: Frm_Closing.Form_QueryUnload"), std::wstring::npos)
            << vb::To_Utf8(e.Description);
    }
    EXPECT_FALSE(twice.Loaded()) << "the form is left unloaded";
}

TEST_F(Handler_Check, Each_Handler_Must_Match_Its_Control_Event_And_Arguments) {
    struct Case {
        const char* name;
        std::function<void(Frm_Check&)> bind;
        // False means that Load must raise vbErrInvalidCall and leave the form unloaded.
        bool loads;
    };
    const Case cases[] = {
        {"matching handlers",
         [](Frm_Check& c) {
             // One handler of each accepted shape: no arguments, one or two simple arguments, an
             // object, and the index of a control array.
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
             c.On(L"Form_KeyPress", &Frm_Check::Form_KeyPress);
             c.On(L"Form_QueryUnload", &Frm_Check::Form_QueryUnload);
             c.On(L"FLv_List_ItemClick", &Frm_Check::FLv_List_ItemClick);
             c.On(L"FBt_Arr_Click", &Frm_Check::FBt_Arr_Click);
         },
         true},
        {"no such control", [](Frm_Check& c) { c.On(L"FBt_Stop_Click", &Frm_Check::FBt_Go_Click); }, false},
        {"event of another kind of control", [](Frm_Check& c) { c.On(L"FBt_Go_ItemClick", &Frm_Check::FLv_List_ItemClick); }, false},
        {"ByRef of another type", [](Frm_Check& c) { c.On(L"Form_KeyPress", &Frm_Check::Form_KeyPress_Float); }, false},
        {"ByRef taken by value", [](Frm_Check& c) { c.On(L"Form_Unload", &Frm_Check::Form_Unload_ByVal); }, false},
        {"too few arguments", [](Frm_Check& c) { c.On(L"Form_QueryUnload", &Frm_Check::Form_KeyPress); }, false},
        {"object of another type", [](Frm_Check& c) { c.On(L"FLv_List_ItemClick", &Frm_Check::FLv_List_ItemClick_Node); }, false},
        {"control array without its index", [](Frm_Check& c) { c.On(L"FBt_Arr_Click", &Frm_Check::FBt_Go_Click); }, false},
        {"index on a single control", [](Frm_Check& c) { c.On(L"FBt_Go_Click", &Frm_Check::FBt_Arr_Click); }, false},
        // An event has one handler: a second procedure of its name, in any case, stops the load.
        {"two handlers of one event",
         [](Frm_Check& c) {
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
             // Both procedures fit the event's argument list, so the repeated name is the only
             // reason to refuse.
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Clik);
         },
         false},
        {"the second handler's name in another case",
         [](Frm_Check& c) {
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
             // The same procedure is bound both times, so a repeat counts even when nothing would
             // differ in what runs.
             c.On(L"fbt_go_CLICK", &Frm_Check::FBt_Go_Click);
         },
         false},
        {"a public procedure of a handler's name",
         [](Frm_Check& c) {
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
             // Names given through Def and through On must not collide; the next case binds them
             // in the opposite order.
             c.Def(L"FBt_Go_Click", &Frm_Check::FBt_Go_Clik);
         },
         false},
        {"a handler of a public procedure's name",
         [](Frm_Check& c) {
             c.Def(L"FBt_Go_Click", &Frm_Check::FBt_Go_Clik);
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
         },
         false},
        {"one handler each for two events of one control",
         [](Frm_Check& c) {
             c.On(L"FBt_Go_Click", &Frm_Check::FBt_Go_Click);
             // The control's name is shared but the full names differ, so this is no duplicate.
             c.On(L"FBt_Go_GotFocus", &Frm_Check::FBt_Go_Clik);
         },
         true},
    };
    for (const auto& k : cases) {
        // Each case gets a new form, since bindings add up on one object and would leak into the
        // next case.
        Frm_Check f(k.bind);
        const long err = qt::Err_Of([&] { Load(f); });
        // The cast gives both branches a common type of long, matching err.
        EXPECT_EQ(err, k.loads ? 0 : static_cast<long>(vb::vbErrInvalidCall)) << k.name;
        EXPECT_EQ(f.Loaded(), k.loads) << k.name;
        if (f.Loaded()) Unload(f);
    }
}

}  // namespace
