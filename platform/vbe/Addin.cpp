/*
 * Loads add-in libraries into the editor and keeps their registration. Register_Addin writes a
 * chain of registry keys from ProgId to CLSID to library path; Connect_With follows the same
 * chain, loads the library and asks its DllGetClassObject for the object. Until Disconnect that
 * object is held in object_, which is what Connect() reports. The interface calls go through
 * Guard_Addin_Call, and busy_ refuses a connect or disconnect that arrives from inside
 * OnConnection or OnDisconnection.
 */
#include "platform/vbe/Addin.h"

#include <dlfcn.h>

#include "platform/vbe/Vbe.h"
#include "platform/win32/Registry.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace vbe {

namespace {

using namespace win32;

// A registry key opened for the length of a scope.
class Reg_Key {
public:
    // A key that cannot be opened leaves ok_ false; Text then gives an empty string and Number 0,
    // so callers can read without testing first.
    Reg_Key(HKEY root, std::wstring_view sub, bool create = false) {
        ok_ = (create ? RegCreateKeyExW(root, sub, &key_) : RegOpenKeyExW(root, sub, &key_)) == ERROR_SUCCESS;
    }
    ~Reg_Key() {
        if (ok_) RegCloseKey(key_);
    }
    Reg_Key(const Reg_Key&) = delete;
    Reg_Key& operator=(const Reg_Key&) = delete;
    explicit operator bool() const { return ok_; }
    HKEY get() const { return key_; }
    std::wstring Text(std::wstring_view name) const {
        Reg_Value v;
        // A missing value and one of another type both read as empty. An empty `name` asks for the
        // key's default value.
        if (!ok_ || RegQueryValueExW(key_, name, &v) != ERROR_SUCCESS || v.type != REG_SZ) return {};
        return v.text;
    }
    long Number(std::wstring_view name) const {
        Reg_Value v;
        if (!ok_ || RegQueryValueExW(key_, name, &v) != ERROR_SUCCESS || v.type != REG_DWORD) return 0;
        return static_cast<long>(v.number);
    }

private:
    HKEY key_ = nullptr;
    bool ok_ = false;
};

}  // namespace

// ---- AddIn ---------------------------------------------------------------------------------------

AddIn::AddIn(std::weak_ptr<vbe::Addins> owner, std::wstring prog_id) : owner_(std::move(owner)), prog_id_(std::move(prog_id)) {
    // Read here so that Guid() answers before the first connect; Connect_With reads it again, as
    // the registration may have changed by then.
    Reg_Key cls(HKEY_CLASSES_ROOT, prog_id_ + L"\\CLSID");
    clsid_ = cls.Text(L"");
}

AddIn::~AddIn() = default;

void AddIn::Set_Connect(bool on) {
    if (on)
        Connect_With(ext_cm_AfterStartup);
    else
        Disconnect(ext_dm_UserClosed);
}

void AddIn::Connect_With(ext_ConnectMode mode) {
    if (object_ || busy_) return;
    auto owner = owner_.lock();
    auto vbe = owner ? owner->VBE() : nullptr;
    if (!vbe) return;
    auto fail = [&](const std::wstring& why) {
        vbe->Messages().push_back(L"Could not load the add-in '" + prog_id_ + L"': " + why);
    };
    Reg_Key cls(HKEY_CLASSES_ROOT, prog_id_ + L"\\CLSID");
    clsid_ = cls.Text(L"");
    if (clsid_.empty()) return fail(L"the class is not registered");
    Reg_Key server(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid_ + L"\\InprocServer32");
    std::wstring library = server.Text(L"");
    if (library.empty()) return fail(L"no library is registered for " + clsid_);
    std::string native = vb::Native_Path(library);
    // The library stays loaded until the process ends: its code may be on the stack while it
    // disconnects itself.
    void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* e = dlerror();
        return fail(vb::From_Utf8(e ? e : "dlopen failed"));
    }
    auto get = reinterpret_cast<Dll_Get_Class_Object_Fn>(dlsym(handle, "DllGetClassObject"));
    if (!get) return fail(L"the library has no DllGetClassObject");
    IDTExtensibility2* raw = nullptr;
    // Starts as a failure: if the guarded call ends in an exception, the assignment is not reached
    // and the load still counts as failed.
    long hr = hr::E_FAIL;
    vbe->Guard_Addin_Call(prog_id_ + L" DllGetClassObject", [&] { hr = get(clsid_.c_str(), &raw); });
    if (hr != hr::S_OK || !raw) {
        // The library may have stored an object and still reported an error; object_ does not own
        // it yet, so it is deleted here.
        delete raw;
        return fail(L"the library does not provide the class " + clsid_);
    }
    // Held before OnConnection runs, so the add-in sees its own Connect as True there.
    object_.reset(raw);
    busy_ = true;
    auto self = shared_from_this();
    vbe->Guard_Addin_Call(prog_id_ + L" OnConnection", [&] { raw->OnConnection(vbe, mode, self); });
    busy_ = false;
}

void AddIn::Disconnect(ext_DisconnectMode mode) {
    if (!object_ || busy_) return;
    auto owner = owner_.lock();
    auto vbe = owner ? owner->VBE() : nullptr;
    busy_ = true;
    auto obj = std::move(object_);  // Connect is False from here on
    // Without an editor OnDisconnection is skipped and `obj` is deleted when this method ends.
    // Otherwise Retire_Addin takes the object over, as its own code may still be on the call
    // stack.
    if (vbe) {
        vbe->Guard_Addin_Call(prog_id_ + L" OnDisconnection", [&] { obj->OnDisconnection(mode); });
        vbe->Retire_Addin(std::move(obj));
    }
    busy_ = false;
}

// Only announces the shutdown: object_ stays held until Disconnect is called.
void AddIn::Begin_Shutdown() {
    if (!object_) return;
    auto owner = owner_.lock();
    auto vbe = owner ? owner->VBE() : nullptr;
    if (vbe) vbe->Guard_Addin_Call(prog_id_ + L" OnBeginShutdown", [&] { object_->OnBeginShutdown(); });
}

// ---- Addins --------------------------------------------------------------------------------------

std::shared_ptr<AddIn> Addins::Item(long index) const { return items_.Item(index); }

std::shared_ptr<AddIn> Addins::Item(std::wstring_view prog_id) const { return items_.Item(prog_id); }

std::shared_ptr<AddIn> Addins::Find(std::wstring_view prog_id) const {
    const auto* a = items_.Find(prog_id);
    return a ? *a : nullptr;
}

// Entries already listed keep their AddIn object, and with it their connection; their texts and
// LoadBehavior are refreshed. An entry gone from the registry stays in the list.
void Addins::Update() {
    Reg_Key root(HKEY_CURRENT_USER, Addins_Key);
    if (!root) return;
    std::wstring name;
    for (unsigned long i = 0; RegEnumKeyExW(root.get(), i, &name) == ERROR_SUCCESS; ++i) {
        auto a = Find(name);
        if (!a) {
            a = std::make_shared<AddIn>(weak_from_this(), name);
            items_.Add(a, name);
        }
        Reg_Key key(root.get(), name);
        a->Set_Description(key.Text(L"Description"));
        a->FriendlyName = key.Text(L"FriendlyName");
        a->LoadBehavior = key.Number(L"LoadBehavior");
    }
}

void Addins::Load_Registered() { sim::Load_Registered(*this); }

// ---- Registration --------------------------------------------------------------------------------

long Register_Addin(std::wstring_view prog_id, std::wstring_view clsid, std::wstring_view library,
                    std::wstring_view friendly_name, std::wstring_view description, long load_behavior) {
    std::wstring pid(prog_id), cid(clsid);
    Reg_Key entry(HKEY_CURRENT_USER, std::wstring(Addins_Key) + L"\\" + pid, true);
    Reg_Key cls(HKEY_CLASSES_ROOT, pid + L"\\CLSID", true);
    Reg_Key server(HKEY_CLASSES_ROOT, L"CLSID\\" + cid + L"\\InprocServer32", true);
    Reg_Key progid(HKEY_CLASSES_ROOT, L"CLSID\\" + cid + L"\\ProgID", true);
    // All four keys must open before a value is written. The writes below stop at the first
    // failure, and values written until then stay.
    if (!entry || !cls || !server || !progid) return hr::SELFREG_E_CLASS;
    bool ok = RegSetValueExW(entry.get(), L"FriendlyName", Reg_Sz(friendly_name)) == ERROR_SUCCESS &&
              RegSetValueExW(entry.get(), L"Description", Reg_Sz(description)) == ERROR_SUCCESS &&
              RegSetValueExW(entry.get(), L"LoadBehavior", Reg_Dword(static_cast<uint32_t>(load_behavior))) ==
                  ERROR_SUCCESS &&
              RegSetValueExW(cls.get(), L"", Reg_Sz(cid)) == ERROR_SUCCESS &&
              RegSetValueExW(server.get(), L"", Reg_Sz(library)) == ERROR_SUCCESS &&
              RegSetValueExW(progid.get(), L"", Reg_Sz(pid)) == ERROR_SUCCESS;
    return ok ? hr::S_OK : hr::SELFREG_E_CLASS;
}

long Unregister_Addin(std::wstring_view prog_id, std::wstring_view clsid) {
    std::wstring pid(prog_id), cid(clsid);
    for (auto [root, sub] : {std::pair{HKEY_CURRENT_USER, std::wstring(Addins_Key) + L"\\" + pid},
                             std::pair{HKEY_CLASSES_ROOT, pid}, std::pair{HKEY_CLASSES_ROOT, L"CLSID\\" + cid}}) {
        long r = RegDeleteTreeW(root, sub);
        // A key that is not there counts as removed, so unregistering twice, or after a
        // registration that stopped halfway, still gives S_OK.
        if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) return hr::SELFREG_E_CLASS;
    }
    return hr::S_OK;
}

// Lets a library find its own path, as Register_Addin needs it, from the address of one of its
// functions. An address in no loaded library gives an empty string.
std::wstring Library_Path_Of(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return {};
    char resolved[4096];
    // realpath makes the path absolute and follows links; when it fails, the loader's name is used
    // as it is.
    const char* path = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
    return vb::Win_Path(path);
}

}  // namespace vbe
