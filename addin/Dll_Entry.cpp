// Entry points of the add-in library ZunExl, as the editor's add-in loader calls them
// (platform/vbe/Addin.h describes the contract).
#include "addin/Addin_Start.h"
#include "platform/vbe/Addin.h"

namespace {

// The subsystems link into the layers below them before any code of the add-in runs: on the first call
// of an entry point, when every initialiser of the library has run, whatever the order of its objects
// (a constructor of the library's load would run among them, before those that follow it). An error
// while linking fails the entry that asked; the next one tries again.
bool lnk_done = false;

void Lnk_Once() {
    if (lnk_done) return;
    Addin::Lnk_Lyr();
    lnk_done = true;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) long DllRegisterServer() {
    try {
        Lnk_Once();
        return Addin::Reg_Svr(vbe::Library_Path_Of(reinterpret_cast<const void*>(&DllRegisterServer)));
    } catch (...) {
        return vbe::hr::SELFREG_E_CLASS;
    }
}

__attribute__((visibility("default"))) long DllUnregisterServer() {
    try {
        Lnk_Once();
        return Addin::Unr_Svr();
    } catch (...) {
        return vbe::hr::SELFREG_E_CLASS;
    }
}

__attribute__((visibility("default"))) long DllGetClassObject(const wchar_t* clsid, vbe::IDTExtensibility2** out) {
    try {
        Lnk_Once();
    } catch (...) {
        if (out) *out = nullptr;
        return vbe::hr::E_FAIL;
    }
    return Addin::Get_Cls_Obj(clsid, out);
}

__attribute__((visibility("default"))) long DllCanUnloadNow() { return vbe::hr::S_FALSE; }

}  // extern "C"
