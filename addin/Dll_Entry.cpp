// Entry points of the add-in library ZunExl, as the editor's add-in loader calls them
// (platform/vbe/Addin.h describes the contract).
#include "addin/Addin_Start.h"
#include "platform/vbe/Addin.h"

namespace {

// The library's load (the process attach of a DLL): the subsystems link into the layers below them
// before any code of the add-in runs.
__attribute__((constructor)) void Dll_Attach() { Addin::Lnk_Lyr(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) long DllRegisterServer() {
    try {
        return Addin::Reg_Svr(vbe::Library_Path_Of(reinterpret_cast<const void*>(&DllRegisterServer)));
    } catch (...) {
        return vbe::hr::SELFREG_E_CLASS;
    }
}

__attribute__((visibility("default"))) long DllUnregisterServer() {
    try {
        return Addin::Unr_Svr();
    } catch (...) {
        return vbe::hr::SELFREG_E_CLASS;
    }
}

__attribute__((visibility("default"))) long DllGetClassObject(const wchar_t* clsid, vbe::IDTExtensibility2** out) {
    return Addin::Get_Cls_Obj(clsid, out);
}

__attribute__((visibility("default"))) long DllCanUnloadNow() { return vbe::hr::S_FALSE; }

}  // extern "C"
