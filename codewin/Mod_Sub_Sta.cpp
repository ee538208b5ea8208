// Editor and project state: design and edit mode, the modifier keys, the host document's name, the
// kind of a module and the product title.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/com/Com_Obj.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

constexpr size_t npos = std::wstring::npos;

// The host application: the one bound at connection, else the running spreadsheet application.
std::shared_ptr<office::Application> Hst_App() {
    std::shared_ptr<office::Application> app = Mod_Main::MMn_HstApp;
    if (!app) vb::On_Error_Resume([&] { app = com::GetObject(L"", L"Excel.Application").As<office::Application>(); });
    // No running host: an unset object, as the late-bound call would raise.
    if (!app) vb::Raise(vb::vbErrObjectMissing);
    return app;
}

bool Has(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != npos;
}

}  // namespace

bool Chk_Des_Mod() try {
    auto prj = Int::Act_Prj();
    bool design = false, locked = false;
    if (prj) {
        const std::wstring cap = Int::Main_Cap();
        design = !Has(cap, L"[中断]") && !Has(cap, L"[実行中]");
        locked = prj->Protection() == vbe::vbext_pp_locked;
    }
    if (auto& bar = Mod_Main::MMn_CBrTol) {
        if (design && prj) {
            if (!bar->Visible() && !locked) {
                bar->Set_Visible(true);
                if (Mod_Main::MMn_UprLnk.Set_Obj_Btn) Mod_Main::MMn_UprLnk.Set_Obj_Btn(true);
            }
        } else if (bar->Visible()) {
            bar->Set_Visible(false);
        }
    }
    return design;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Des_Mod");
}

bool Chk_Edt_Mod() try {
    auto& vbe = Mod_Main::MMn_VBE;
    if (!Chk_Des_Mod() || !vbe->ActiveCodePane()) return false;
    if (Has(Int::Main_Cap(), L"(コード)")) return true;
    auto act = vbe->ActiveWindow();
    return vbe->ActiveCodePane()->Window() && act && Has(act->Caption(), L"(コード)");
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Edt_Mod");
}

bool Chk_Run_Fnc() try {
    if (Chk_Edt_Mod()) return true;
    Int::Dsp_Wrn(L"この機能はコード編集時のみ利用可能です。   ");
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Run_Fnc");
}

long Chk_CSA_Key() {
    auto held = [](int generic, int right) {
        return win32::GetKeyState(generic) < 0 || win32::GetKeyState(right) < 0;
    };
    return (held(win32::VK_CONTROL, win32::VK_RCONTROL) ? 1 : 0) +
           (held(win32::VK_SHIFT, win32::VK_RSHIFT) ? 2 : 0) +
           (held(win32::VK_MENU, win32::VK_RMENU) ? 4 : 0);
}

std::wstring Set_Pro_Nam() try {
    const std::wstring& id = Mod_Main::MMn_PrdId;
    switch (id.empty() ? L'\0' : id.back()) {
        case L'6':
            return L" Quillet for Visual Basic 6.0 ";
        case L'5':
            return L" Quillet for Visual Basic 5.0 ";
        case L's':
            return L" Quillet for Access VBA ";
        case L'l':
            return L" Quillet for Excel VBA ";
        case L'd':
            return L" Quillet for Word VBA ";
        default:
            return {};
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Pro_Nam");
}

std::wstring Get_HFl_Nam() try {
    auto& vbe = Mod_Main::MMn_VBE;
    if (!vbe || Mod_Main::MMn_HstNm == L"VB6" || vbe->VBProjects()->Count() == 0 || !vbe->MainWindow())
        return {};
    const std::wstring cap = Int::Main_Cap();
    size_t d1 = cap.find(L" - ");
    if (d1 == npos || d1 + 3 >= cap.size()) return {};
    const size_t start = d1 + 3;
    size_t end = cap.find(L" - ", start);
    size_t br = cap.rfind(L" [", end == npos ? npos : end);
    if (br != npos && br >= start && (end == npos || br < end)) end = br;
    return cap.substr(start, (end == npos ? cap.size() : end) - start);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_HFl_Nam");
}

std::wstring Get_Prj_Nam() try {
    auto& vbe = Mod_Main::MMn_VBE;
    if (!vbe || vbe->VBProjects()->Count() == 0) return {};
    std::wstring name = Get_HFl_Nam();
    size_t dot = name.rfind(L'.');
    return dot == npos ? name : name.substr(0, dot);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_Prj_Nam");
}

long Rev_Mdl_Typ(const std::wstring& component) try {
    Mod_Ref::MRf_DspNam.clear();
    long type = 0;
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj || vb::On_Error_Resume([&] { type = prj->VBComponents()->Item(component)->Type(); })) return 0;
    if (type != vbe::vbext_ct_Document) return type;
    vb::On_Error_Resume([&] {
        auto wb = Hst_App()->Workbooks()->Item(Get_HFl_Nam());
        std::wstring code;
        vb::On_Error_Resume([&] { code = wb->CodeName(); });
        if (code == component) {
            type = 71;
            Mod_Ref::MRf_DspNam = Get_Prj_Nam();
            return;
        }
        for (const auto& sheet : *wb->Sheets()) {
            code.clear();
            if (vb::On_Error_Resume([&] { code = sheet->CodeName(); })) continue;
            if (code == component) {
                type = 72;
                Mod_Ref::MRf_DspNam = sheet->Name();
                return;
            }
        }
    });
    return type;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Mdl_Typ");
}

}  // namespace Mod_Sub
