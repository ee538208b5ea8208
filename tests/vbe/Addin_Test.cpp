// The registry stand-in and the editor's add-in connection, with the test add-in library.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/vbe/Vbe.h"
#include "platform/win32/Registry.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace win32;

class Addin : public qt::Test_Env {};

std::wstring Text_Of(HKEY root, const std::wstring& key, const std::wstring& name) {
    HKEY k;
    if (RegOpenKeyExW(root, key, &k) != ERROR_SUCCESS) return L"(no key)";
    Reg_Value v;
    long r = RegQueryValueExW(k, name, &v);
    RegCloseKey(k);
    return r == ERROR_SUCCESS ? v.text : L"(no value)";
}

TEST_F(Addin, Registry_Keeps_Keys_And_Values_On_The_System_Drive) {
    HKEY k;
    unsigned long disp = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Quarn\\Test", &k, &disp), ERROR_SUCCESS);
    EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegSetValueExW(k, L"Name", Reg_Sz(L"値 \"quoted\" \\ back")), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(k, L"Count", Reg_Dword(7)), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\quarn\\test", &k, &disp), ERROR_SUCCESS);
    EXPECT_EQ(disp, REG_OPENED_EXISTING_KEY);  // names compare as text
    Reg_Value v;
    ASSERT_EQ(RegQueryValueExW(k, L"count", &v), ERROR_SUCCESS);
    EXPECT_EQ(v.type, REG_DWORD);
    EXPECT_EQ(v.number, 7u);
    EXPECT_EQ(Text_Of(HKEY_CURRENT_USER, L"Software\\Quarn\\Test", L"Name"), L"値 \"quoted\" \\ back");
    EXPECT_EQ(RegDeleteValueW(k, L"Count"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(k, L"Count", &v), ERROR_FILE_NOT_FOUND);
    RegCloseKey(k);
    std::wstring name;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quarn", &k), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeyExW(k, 0, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, L"Test");
    EXPECT_EQ(RegEnumKeyExW(k, 1, &name), ERROR_NO_MORE_ITEMS);
    RegCloseKey(k);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quarn"), ERROR_ACCESS_DENIED);  // has a sub-key
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Quarn"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quarn\\Test", &k), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(vb::Fso::FileExists(L"C:\\Windows\\System32\\config\\registry.txt"));
}

class Test_Library {
public:
    explicit Test_Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW)) {}
    ~Test_Library() {
        if (handle_) dlclose(handle_);
    }
    long Call(const char* fn) {
        auto f = reinterpret_cast<long (*)()>(handle_ ? dlsym(handle_, fn) : nullptr);
        return f ? f() : -1;
    }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void* handle_;
};

TEST_F(Addin, Registered_Add_In_Connects_Disconnects_And_Reconnects) {
    Test_Library lib(Bin_Path("libquillet_test_addin.so"));
    ASSERT_TRUE(lib) << dlerror();
    ASSERT_EQ(lib.Call("DllRegisterServer"), vbe::hr::S_OK);
    EXPECT_EQ(Text_Of(HKEY_CURRENT_USER, std::wstring(vbe::Addins_Key) + L"\\QuilletTest.Connect", L"Description"),
              L"Quillet test add-in");
    std::wstring clsid = Text_Of(HKEY_CLASSES_ROOT, L"QuilletTest.Connect\\CLSID", L"");
    EXPECT_NE(Text_Of(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid + L"\\InprocServer32", L"").find(L"libquillet_test_addin.so"),
              std::wstring::npos);

    auto v = vbe::VBE::Create();
    auto& msgs = v->Messages();
    vbe::sim::Load_Registered(*v->Addins());
    ASSERT_EQ(v->Addins()->Count(), 1);
    auto addin = v->Addins()->Item(L"QuilletTest.Connect");
    EXPECT_TRUE(addin->Connect());
    EXPECT_EQ(addin->Guid(), clsid);
    EXPECT_EQ(msgs, (std::vector<std::wstring>{L"test-addin: OnConnection 1 QuilletTest.Connect"}));

    // The add-in disconnects itself from its own click handler: it stays alive until the handler
    // returns, and its button goes with it.
    auto button = v->CommandBars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)/Test Unload");
    ASSERT_NE(button, nullptr);
    button->Execute();
    EXPECT_FALSE(addin->Connect());
    EXPECT_TRUE(button->Deleted());
    EXPECT_EQ(msgs.back(), L"test-addin: OnDisconnection 1");

    addin->Set_Connect(true);
    EXPECT_TRUE(addin->Connect());
    EXPECT_EQ(msgs.back(), L"test-addin: OnConnection 0 QuilletTest.Connect");
    v->Shutdown();
    EXPECT_FALSE(addin->Connect());
    EXPECT_EQ(std::vector<std::wstring>(msgs.end() - 2, msgs.end()),
              (std::vector<std::wstring>{L"test-addin: OnBeginShutdown", L"test-addin: OnDisconnection 0"}));

    ASSERT_EQ(lib.Call("DllUnregisterServer"), vbe::hr::S_OK);
    EXPECT_EQ(Text_Of(HKEY_CLASSES_ROOT, L"QuilletTest.Connect\\CLSID", L""), L"(no key)");
}

TEST_F(Addin, A_Library_That_Cannot_Load_Is_Reported_And_Stays_Unconnected) {
    ASSERT_EQ(vbe::Register_Addin(L"Gone.Connect", L"{11111111-2222-3333-4444-555555555555}", L"C:\\nowhere\\Gone.so",
                                  L"Gone", L"Gone", 3),
              vbe::hr::S_OK);
    auto v = vbe::VBE::Create();
    vbe::sim::Load_Registered(*v->Addins());
    EXPECT_FALSE(v->Addins()->Item(1)->Connect());
    ASSERT_EQ(v->Messages().size(), 1u);
    EXPECT_EQ(v->Messages()[0].rfind(L"Could not load the add-in 'Gone.Connect': ", 0), 0u);
}

}  // namespace
