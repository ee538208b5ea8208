// Add-ins of the editor: the connection interface an add-in library implements, the editor's list
// of add-ins, and their registration.
//
// An add-in is a shared library that exports, with C linkage:
//
//   long DllGetClassObject(const wchar_t* clsid, vbe::IDTExtensibility2** out);
//       creates the add-in class registered under `clsid` ("{...}") and stores it in *out;
//       returns vbe::hr::S_OK, or vbe::hr::CLASS_E_CLASSNOTAVAILABLE for a class it does not have.
//       The editor owns the object from then on and deletes it after OnDisconnection.
//   long DllCanUnloadNow();                 S_OK when no object of the library is alive
//   long DllRegisterServer();               writes its registration (Register_Addin)
//   long DllUnregisterServer();             removes it (Unregister_Addin)
//
// Registration (the registry stand-in, platform/win32/Registry.h), per user:
//   HKEY_CURRENT_USER\Software\Microsoft\VBA\VBE\6.0\Addins\<ProgId>
//       FriendlyName (text), Description (text), LoadBehavior (number: 1 connect at start-up)
//   HKEY_CURRENT_USER\Software\Classes\<ProgId>\CLSID            (default) = <clsid>
//   HKEY_CURRENT_USER\Software\Classes\CLSID\<clsid>\InprocServer32  (default) = the library's path
//
// The editor lists every registered add-in at start-up (Addins::Load_Registered), connects those
// whose LoadBehavior asks for it with connect mode ext_cm_Startup (1), and later ones with
// ext_cm_AfterStartup (0) when their Connect is set to True. Setting Connect to False calls
// OnDisconnection(ext_dm_UserClosed) and releases the object; the library stays loaded until the
// process ends (a disconnecting add-in may still be on the call stack).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Vbe_Types.h"

namespace vbe {

namespace hr {
inline constexpr long S_OK = 0;
inline constexpr long S_FALSE = 1;
inline constexpr long E_POINTER = static_cast<long>(0x80004003L);
inline constexpr long E_FAIL = static_cast<long>(0x80004005L);
inline constexpr long CLASS_E_CLASSNOTAVAILABLE = static_cast<long>(0x80040111L);
inline constexpr long SELFREG_E_CLASS = static_cast<long>(0x80040201L);
}  // namespace hr

// The connection events of an add-in (the editor's IDTExtensibility2). Nothing may leave these
// calls as an exception; the editor catches and reports one that does.
class IDTExtensibility2 {
public:
    virtual ~IDTExtensibility2() = default;
    virtual void OnConnection(const std::shared_ptr<VBE>& Application, ext_ConnectMode ConnectMode,
                              const std::shared_ptr<AddIn>& AddInInst) = 0;
    virtual void OnDisconnection(ext_DisconnectMode RemoveMode) = 0;
    virtual void OnAddInsUpdate() {}
    virtual void OnStartupComplete() {}
    virtual void OnBeginShutdown() = 0;
};

using Dll_Get_Class_Object_Fn = long (*)(const wchar_t* clsid, IDTExtensibility2** out);

class AddIn : public std::enable_shared_from_this<AddIn> {
public:
    AddIn(std::weak_ptr<vbe::Addins> owner, std::wstring prog_id);
    ~AddIn();
    AddIn(const AddIn&) = delete;
    AddIn& operator=(const AddIn&) = delete;

    std::wstring ProgId() const { return prog_id_; }
    std::wstring Guid() const { return clsid_; }
    std::wstring Description() const { return description_; }
    void Set_Description(std::wstring_view d) { description_ = d; }
    bool Connect() const { return object_ != nullptr; }
    // True loads and connects (mode 0), False disconnects; a failed load is noted in the editor's
    // Messages() and leaves Connect False.
    void Set_Connect(bool on);
    IDTExtensibility2* Object() const { return object_.get(); }

    // ---- stand-in ----------------------------------------------------------------------------
    void Connect_With(ext_ConnectMode mode);
    void Disconnect(ext_DisconnectMode mode);
    void Begin_Shutdown();
    std::wstring FriendlyName;
    long LoadBehavior = 0;

private:
    std::weak_ptr<vbe::Addins> owner_;
    std::wstring prog_id_, clsid_, description_;
    std::unique_ptr<IDTExtensibility2> object_;
    bool busy_ = false;
};

class Addins : public std::enable_shared_from_this<Addins> {
public:
    explicit Addins(std::weak_ptr<vbe::VBE> vbe) : vbe_(std::move(vbe)) {}
    long Count() const { return items_.Count(); }
    // By 1-based index or by ProgId (case-insensitive); raise 9 when missing.
    std::shared_ptr<AddIn> Item(long index) const;
    std::shared_ptr<AddIn> Item(std::wstring_view prog_id) const;
    std::shared_ptr<AddIn> Find(std::wstring_view prog_id) const;
    // Reads the registered add-ins again: new entries are added, none is connected.
    void Update();
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // ---- stand-in ----------------------------------------------------------------------------
    // Forwards to vbe::sim::Load_Registered, the driver's way to start the registered add-ins.
    void Load_Registered();
    std::shared_ptr<vbe::VBE> VBE() const { return vbe_.lock(); }

private:
    std::weak_ptr<vbe::VBE> vbe_;
    vb::Item_List<std::shared_ptr<AddIn>> items_{k_editor_list_errors};  // keyed by ProgId
};

// Registration helpers for DllRegisterServer / DllUnregisterServer. `library` is the Windows path
// of the shared library. Return hr::S_OK or hr::SELFREG_E_CLASS.
long Register_Addin(std::wstring_view prog_id, std::wstring_view clsid, std::wstring_view library,
                    std::wstring_view friendly_name, std::wstring_view description, long load_behavior);
long Unregister_Addin(std::wstring_view prog_id, std::wstring_view clsid);
// The Windows path of the shared library that holds `address` (dladdr).
std::wstring Library_Path_Of(const void* address);

inline constexpr wchar_t Addins_Key[] = L"Software\\Microsoft\\VBA\\VBE\\6.0\\Addins";

}  // namespace vbe
