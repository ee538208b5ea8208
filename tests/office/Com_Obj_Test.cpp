// The platform's object registry: classes found by ProgId and class id, the running application and
// its open workbooks by GetObject, and failures on demand for the steps the add-in runs with errors
// ignored.
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/Com_Obj.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Dictionary.h"
#include "runtime/RegExp.h"
#include "runtime/Vb_Variant.h"
#include "tests/support/Test_Env.h"

namespace {

// Obtains objects by name, class id or path as an untyped com::Object, turns them into a concrete
// type with As, and compares either their identity or the error number that Err_Of reports. Probe
// shows how a class enters the registry. Simulated failures stay in force once set, so the tests
// do their successful lookups first.
class Object_Registry : public qt::Test_Env {};

// A class registered the way a stand-in registers itself: one registrar, one factory.
struct Probe {
    int made = 0;
};
com::Object New_Probe() { return com::Object(std::make_shared<Probe>()); }
// An object at namespace scope, so its constructor ties the name to the factory before the tests
// run.
com::Class_Reg probe_reg_{L"Quillet.Probe", &New_Probe};

TEST_F(Object_Registry, Classes_Are_Created_By_ProgId_Or_Class_Id_And_Typed_On_Use) {
    auto re = com::CreateObject(L"vbscript.regexp").As<vb::RegExp>();  // ProgIds compare as text
    re->Pattern = L"a+";
    EXPECT_TRUE(re->Test(L"baa"));
    // The class id is given in lower case here and must lead to the same Dictionary type as the
    // ProgId below.
    auto d1 = com::Create_Instance(L"{ee09b103-97e0-11cf-978f-00a02463e06f}").As<vb::Dictionary<vb::Variant>>();
    auto d2 = com::CreateObject(L"Scripting.Dictionary").As<vb::Dictionary<vb::Variant>>();
    EXPECT_NE(d1, d2) << "each CreateObject makes a new instance";
    EXPECT_TRUE(com::CreateObject(L"Quillet.Probe").Is<Probe>());
    EXPECT_EQ(com::ProgID_From_CLSID(L"{3F4DACA4-160D-11D2-A8E9-00104B365C9F}"), L"VBScript.RegExp");

    struct Case {
        const char* name;
        std::function<void()> act;
        long err;
    };
    // Asking for a class that cannot be found and for one that is not running both give 429.
    // VBScript.RegExp can be created, so its 429 is about the missing instance. The mismatch comes
    // from As, after the creation has worked.
    const Case cases[] = {
        {"unknown ProgId", [] { com::CreateObject(L"No.Such.Class"); }, 429},
        {"unknown class id", [] { com::Create_Instance(L"{00000000-0000-0000-0000-000000000000}"); }, 429},
        {"object of another type", [] { com::CreateObject(L"VBScript.RegExp").As<Probe>(); }, vb::vbErrTypeMismatch},
        {"no running application", [] { com::GetObject(L"", L"Excel.Application"); }, 429},
        {"class without a running instance", [] { com::GetObject(L"", L"VBScript.RegExp"); }, 429},
    };
    for (const auto& k : cases) EXPECT_EQ(qt::Err_Of(k.act), k.err) << k.name;
}

TEST_F(Object_Registry, GetObject_Finds_The_Running_Spreadsheet_And_Its_Open_Workbooks) {
    auto app = office::Application::Create(vbe::VBE::Create());
    auto wb = std::make_shared<office::Workbook>(app, L"C:\\Books\\Sales.xlsm");
    app->Workbooks()->Add_Open(wb);
    // An empty path with a class name asks for the running instance. The pointers are compared, so
    // an equal but separate object would fail.
    EXPECT_EQ(com::GetObject(L"", L"Excel.Application").As<office::Application>(), app);
    EXPECT_EQ(com::CreateObject(L"Excel.Application").As<office::Application>(), app) << "one application per editor";
    // The path differs from the registered one in case only and still finds the workbook.
    EXPECT_EQ(com::GetObject(L"c:\\books\\SALES.xlsm").As<office::Workbook>(), wb);
    EXPECT_EQ(qt::Err_Of([] { com::GetObject(L"C:\\Books\\Other.xlsm"); }), 429);

    com::sim::Fail_Class(L"Excel.Application", 462);  // the server is gone
    EXPECT_EQ(qt::Err_Of([] { com::GetObject(L"", L"Excel.Application"); }), 462);
    // The lookup by path fails as well, although the workbook is still in the list and was found
    // before.
    EXPECT_EQ(qt::Err_Of([] { com::GetObject(L"C:\\Books\\Sales.xlsm"); }), 462);
    EXPECT_TRUE(com::CreateObject(L"VBScript.RegExp")) << "other classes still work";
}

TEST_F(Object_Registry, A_Shape_Can_Be_Told_To_Fail_When_Its_Macro_Is_Read) {
    office::Shape shape;
    shape.Set_OnAction(L"Module1.Run");
    EXPECT_EQ(shape.OnAction(), L"Module1.Run");
    office::sim::Fail_OnAction(shape, 1004);
    std::wstring got = L"untouched";
    // OnAction raises before the assignment takes place, so got keeps its old text, as a variable
    // does in VBA under On Error Resume Next.
    EXPECT_EQ(vb::On_Error_Resume([&] { got = shape.OnAction(); }), 1004);
    EXPECT_EQ(got, L"untouched");
    // Zero lifts the failure, and the macro name set earlier is still there.
    office::sim::Fail_OnAction(shape, 0);
    EXPECT_EQ(shape.OnAction(), L"Module1.Run");
}

}  // namespace
