// Host application binding: the spreadsheet application the editor belongs to and its main window.
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/com/Com_Obj.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"

namespace Mod_Sub {

namespace {

// Class of the host's main window by edition id.
std::wstring Hst_Cls(const std::wstring& id) {
    if (id == L"ZunExl") return L"XLMAIN";
    if (id == L"ZunAcs") return L"OMain";
    if (id == L"ZunWrd") return L"OpusApp";
    // An id without a class here gives an empty string, which no window matches, so the binding
    // fails.
    return {};
}

}  // namespace

void Ref_Hst_App(long quiet) try {
    using namespace Mod_Main;
    // A failed attempt leaves the flag false, so the next call searches again.
    if (MMn_HstFlg) return;
    const std::wstring cls = Hst_Cls(MMn_PrdId);
    bool bound = vb::On_Error_Resume([&] {
                     std::wstring path;
                     // An error while reading the file name leaves the path empty and selects the
                     // branch by application name instead of ending the binding.
                     if (auto prj = Int::Act_Prj()) vb::On_Error_Resume([&] { path = prj->FileName(); });
                     if (!path.empty())
                         MMn_HstApp = com::GetObject(path).As<office::Workbook>()->Parent();
                     else
                         MMn_HstApp = com::GetObject(L"", MMn_HstNm + L".Application").As<office::Application>();
                 }) == 0;
    bound = bound && MMn_HstApp != nullptr;
    bool found = false;
    if (bound) {
        MMn_HstWHd = 0;
        const win32::DWORD own = win32::GetCurrentThreadId();
        // Goes down the Z order from the foreground window until a match or the last window.
        for (long h = win32::GetForegroundWindow(); h && !found;
             h = win32::GetWindow(h, win32::GW_HWNDNEXT)) {
            // An owned window, such as a dialog, leads to the main window at the top of its owner
            // chain.
            const long root = win32::GetAncestor(h, win32::GA_ROOTOWNER);
            // A second instance of the host has the same window class, but its windows belong to
            // another thread.
            if (!root || win32::GetWindowThreadProcessId(root, nullptr) != own) continue;
            std::wstring name(256, L'\0');
            // Cut to the length returned; a failed call returns 0, and the empty name matches no
            // class.
            name.resize(static_cast<size_t>(win32::GetClassNameA(root, name, 256)));
            if (cls.empty() || name != cls) continue;
            MMn_HstWHd = root;
            MMn_HstTid = win32::GetWindowThreadProcessId(root, nullptr);
            found = true;
        }
    }
    MMn_HstFlg = bound && found;
    if (!MMn_HstFlg && quiet == 0)
        Int::Dsp_Wrn(L"このアドインは" + MMn_HstNm + L"以外のアプリケーションでは使用できません。   ");
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Ref_Hst_App");
}

}  // namespace Mod_Sub
