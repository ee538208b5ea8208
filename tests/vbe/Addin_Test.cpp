// The registry stand-in and the editor's add-in connection, with the test add-in library.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/vbe/Vbe.h"
#include "platform/win32/Registry.h"
#include "runtime/Vb_File.h"
#include "tests/support/Test_Env.h"

namespace {

// Checks the registry kept in a text file on drive C: and the add-in loading that depends on it. A
// library's DllRegisterServer writes keys, Load_Registered turns those keys into entries of the
// editor's add-in list, and the add-in's callbacks report through the editor's Messages. Text_Of
// reads one text value for the checks, while Test_Library calls the library's exports directly.
// The checks for a new key and for a count of one hold only if such keys are absent when a test
// starts.
class Addin : public qt::Test_Env {};

// Failures come back as "(no key)" or "(no value)", so one string comparison tells a missing key
// from a missing value. An empty name asks for the key's default value.
std::wstring Text_Of(win32::HKEY root, const std::wstring& key, const std::wstring& name) {
    win32::HKEY k;
    if (win32::RegOpenKeyExW(root, key, &k) != win32::ERROR_SUCCESS) return L"(no key)";
    win32::Reg_Value v;
    long r = win32::RegQueryValueExW(k, name, &v);
    win32::RegCloseKey(k);
    return r == win32::ERROR_SUCCESS ? v.text : L"(no value)";
}

TEST_F(Addin, Registry_Keeps_Keys_And_Values_On_The_System_Drive) {
    win32::HKEY k;
    unsigned long disp = 0;
    ASSERT_EQ(win32::RegCreateKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Quarn\\Test", &k, &disp),
              win32::ERROR_SUCCESS);
    EXPECT_EQ(disp, win32::REG_CREATED_NEW_KEY);
    // The text mixes a non-ASCII character, quotes and a backslash, which must survive being
    // written to the file and read back.
    EXPECT_EQ(win32::RegSetValueExW(k, L"Name", win32::Reg_Sz(L"値 \"quoted\" \\ back")),
              win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegSetValueExW(k, L"Count", win32::Reg_Dword(7)), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegCloseKey(k), win32::ERROR_SUCCESS);
    // The first close ends the handle, so closing it again must be refused.
    EXPECT_EQ(win32::RegCloseKey(k), win32::ERROR_INVALID_HANDLE);
    ASSERT_EQ(win32::RegCreateKeyExW(win32::HKEY_CURRENT_USER, L"software\\quarn\\test", &k, &disp),
              win32::ERROR_SUCCESS);
    EXPECT_EQ(disp, win32::REG_OPENED_EXISTING_KEY);  // names compare as text
    win32::Reg_Value v;
    // Value names ignore case as key names do: "count" finds what was stored as "Count".
    ASSERT_EQ(win32::RegQueryValueExW(k, L"count", &v), win32::ERROR_SUCCESS);
    EXPECT_EQ(v.type, win32::REG_DWORD);
    EXPECT_EQ(v.number, 7u);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn\\Test", L"Name"), L"値 \"quoted\" \\ back");
    EXPECT_EQ(win32::RegDeleteValueW(k, L"Count"), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegQueryValueExW(k, L"Count", &v), win32::ERROR_FILE_NOT_FOUND);
    win32::RegCloseKey(k);
    std::wstring name;
    ASSERT_EQ(win32::RegOpenKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Quarn", &k), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegEnumKeyExW(k, 0, &name), win32::ERROR_SUCCESS);
    EXPECT_EQ(name, L"Test");
    // Indexes start at 0, so with one sub-key index 1 is already past the end.
    EXPECT_EQ(win32::RegEnumKeyExW(k, 1, &name), win32::ERROR_NO_MORE_ITEMS);
    win32::RegCloseKey(k);
    EXPECT_EQ(win32::RegDeleteKeyW(win32::HKEY_CURRENT_USER, L"Software\\Quarn"),
              win32::ERROR_ACCESS_DENIED);  // has a sub-key
    EXPECT_EQ(win32::RegDeleteTreeW(win32::HKEY_CURRENT_USER, L"Software\\Quarn"), win32::ERROR_SUCCESS);
    EXPECT_EQ(win32::RegOpenKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Quarn\\Test", &k),
              win32::ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(vb::Fso::FileExists(L"C:\\Windows\\System32\\config\\registry.txt"));
}

TEST_F(Addin, Registry_Reads_What_The_File_Holds_Now) {
    // A reading of the file is kept between calls: a file written, removed or put back from outside
    // (another process, an installer) is what the next call reads, never an earlier reading.
    const std::wstring file = L"C:\\Windows\\System32\\config\\registry.txt";
    win32::HKEY k;
    ASSERT_EQ(win32::RegCreateKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Quarn", &k), win32::ERROR_SUCCESS);
    ASSERT_EQ(win32::RegSetValueExW(k, L"Name", win32::Reg_Sz(L"first")), win32::ERROR_SUCCESS);
    win32::RegCloseKey(k);
    const std::string first = vb::Read_All_Bytes(file);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"first");

    std::string other = first;
    // Both words have five letters, so the file keeps its length and a change of size cannot be
    // what reveals the new content.
    other.replace(other.find("first"), 5, "other");
    vb::Write_All_Bytes(file, other);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"other");
    vb::Write_All_Bytes(file, first + "\r\n[HKEY_CURRENT_USER\\Software\\Quarn\\Sub]\r\n");
    // "(no value)" rather than "(no key)" shows that the appended section was read as a key,
    // though it holds nothing.
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn\\Sub", L"Name"), L"(no value)");
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"first");

    vb::Fso::DeleteFile(file);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"(no key)");
    // A change made on no file starts a new one, whatever was read before.
    ASSERT_EQ(win32::RegCreateKeyExW(win32::HKEY_CURRENT_USER, L"Software\\Other", &k), win32::ERROR_SUCCESS);
    win32::RegCloseKey(k);
    // Creating Other must not write back the Quarn key remembered from the deleted file.
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"(no key)");
    vb::Write_All_Bytes(file, first);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Quarn", L"Name"), L"first");
    // The file is the whole state: putting the old bytes back also drops Other, which was created
    // after they were read.
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, L"Software\\Other", L"Name"), L"(no key)");
}

// Keeps the library loaded for the object's lifetime; a null handle means the load failed.
// RTLD_NOW resolves undefined symbols in the constructor, so an unresolved one shows up there and
// not in a later call.
class Test_Library {
public:
    explicit Test_Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW)) {}
    ~Test_Library() {
        if (handle_) dlclose(handle_);
    }
    // Looks the export up by name and calls it as a function without arguments that returns long.
    // A missing library or export gives -1, which a check against S_OK catches.
    long Call(const char* fn) {
        auto f = reinterpret_cast<long (*)()>(handle_ ? dlsym(handle_, fn) : nullptr);
        return f ? f() : -1;
    }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void* handle_;
};

TEST_F(Addin, Registered_Add_In_Connects_Disconnects_And_Reconnects) {
    // Declared before the editor objects, so it is destroyed after them and the library's code
    // stays loaded while they are released.
    Test_Library lib(Bin_Path("libquillet_test_addin.so"));
    ASSERT_TRUE(lib) << dlerror();
    ASSERT_EQ(lib.Call("DllRegisterServer"), vbe::hr::S_OK);
    EXPECT_EQ(Text_Of(win32::HKEY_CURRENT_USER, std::wstring(vbe::Addins_Key) + L"\\QuilletTest.Connect",
                      L"Description"),
              L"Quillet test add-in");
    std::wstring clsid = Text_Of(win32::HKEY_CLASSES_ROOT, L"QuilletTest.Connect\\CLSID", L"");
    // Follows the registered class id to its library. Only the file name is searched for, since
    // the folder depends on where the tests are built.
    EXPECT_NE(Text_Of(win32::HKEY_CLASSES_ROOT, L"CLSID\\" + clsid + L"\\InprocServer32", L"")
                  .find(L"libquillet_test_addin.so"),
              std::wstring::npos);

    auto v = vbe::VBE::Create();
    // A reference, so messages added later are seen through it without asking again.
    auto& msgs = v->Messages();
    vbe::sim::Load_Registered(*v->Addins());
    ASSERT_EQ(v->Addins()->Count(), 1);
    auto addin = v->Addins()->Item(L"QuilletTest.Connect");
    EXPECT_TRUE(addin->Connect());
    EXPECT_EQ(addin->Guid(), clsid);
    // The number tells the ways of connecting apart: 1 when loaded from the registration, 0
    // further down when Set_Connect does it.
    EXPECT_EQ(msgs, (std::vector<std::wstring>{L"test-addin: OnConnection 1 QuilletTest.Connect"}));

    // The add-in disconnects itself from its own click handler: it stays alive until the handler
    // returns, and its button goes with it.
    auto button = v->CommandBars()->Find_Path(L"ﾒﾆｭｰ ﾊﾞｰ/ﾂｰﾙ(&T)/Test Unload");
    ASSERT_NE(button, nullptr);
    button->Execute();
    EXPECT_FALSE(addin->Connect());
    EXPECT_TRUE(button->Deleted());
    // Here the add-in was disconnected while the editor runs, reported as 1; the shutdown below
    // reports 0.
    EXPECT_EQ(msgs.back(), L"test-addin: OnDisconnection 1");

    addin->Set_Connect(true);
    EXPECT_TRUE(addin->Connect());
    EXPECT_EQ(msgs.back(), L"test-addin: OnConnection 0 QuilletTest.Connect");
    v->Shutdown();
    EXPECT_FALSE(addin->Connect());
    // Only the last two messages are compared, and their order matters: the add-in hears of the
    // shutdown before it is disconnected.
    EXPECT_EQ(std::vector<std::wstring>(msgs.end() - 2, msgs.end()),
              (std::vector<std::wstring>{L"test-addin: OnBeginShutdown", L"test-addin: OnDisconnection 0"}));

    ASSERT_EQ(lib.Call("DllUnregisterServer"), vbe::hr::S_OK);
    EXPECT_EQ(Text_Of(win32::HKEY_CLASSES_ROOT, L"QuilletTest.Connect\\CLSID", L""), L"(no key)");
}

TEST_F(Addin, A_Library_That_Cannot_Load_Is_Reported_And_Stays_Unconnected) {
    // Registering succeeds although no library can be loaded from this path; the failure appears
    // only when the add-ins are loaded.
    ASSERT_EQ(vbe::Register_Addin(L"Gone.Connect", L"{11111111-2222-3333-4444-555555555555}", L"C:\\nowhere\\Gone.so",
                                  L"Gone", L"Gone", 3),
              vbe::hr::S_OK);
    auto v = vbe::VBE::Create();
    vbe::sim::Load_Registered(*v->Addins());
    // Add-ins are numbered from 1, and the failed one stays in the list.
    EXPECT_FALSE(v->Addins()->Item(1)->Connect());
    ASSERT_EQ(v->Messages().size(), 1u);
    // rfind limited to position 0 tests for a prefix; the reason after the colon is left
    // unchecked.
    EXPECT_EQ(v->Messages()[0].rfind(L"Could not load the add-in 'Gone.Connect': ", 0), 0u);
}

}  // namespace
