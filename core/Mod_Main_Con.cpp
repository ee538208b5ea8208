// The connection's binding to the editor and the refusal that unloads the add-in again.
#include <utility>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Sys.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

struct Con_State {
    std::wstring MMn_ProgId;
    bool MMn_UnlFlg = false;
    std::wstring MMn_StaErr;
    bool MMn_DscFlg = false;
    std::shared_ptr<vbe::CommandBar> MMn_CBrHlp;
};
Con_State gc;

vb::State_Reset reg_(L"Mod_Main_Con", &Rst_Con_Sta);

// The editions: the library's file name and the caption it gives.
constexpr std::pair<const wchar_t*, const wchar_t*> Edt_Tbl[] = {
    {L"ZunVB6", L"Zun/VB6"}, {L"ZunExl", L"Zun/Excel"}, {L"ZunAcs", L"Zun/Access"},
    {L"ZunWrd", L"Zun/Word"}, {L"ZunVB5", L"Zun/VB5"},
};

}  // namespace

std::wstring& MMn_ProgId = gc.MMn_ProgId;
bool& MMn_UnlFlg = gc.MMn_UnlFlg;
std::wstring& MMn_StaErr = gc.MMn_StaErr;
bool& MMn_DscFlg = gc.MMn_DscFlg;
std::shared_ptr<vbe::CommandBar>& MMn_CBrHlp = gc.MMn_CBrHlp;

void Rst_Con_Sta() { gc = Con_State{}; }

std::wstring Get_Prd_Nam(const std::wstring& library) {
    for (const auto& [file, caption] : Edt_Tbl)
        if (library == file) return caption;
    return L"";
}

void Bnd_Edt(const std::shared_ptr<vbe::VBE>& editor, const std::wstring& library, const std::wstring& prog_id) try {
    MMn_VBE = editor;
    MMn_ProgId = prog_id;
    MMn_VBIWHd = 0;
    if (MMn_UprLnk.Get_VBI_WHd) MMn_UprLnk.Get_VBI_WHd();
    MMn_PrdNm = Get_Prd_Nam(library);
    MMn_PrdId = L"ZunExl";
    MMn_HstNm = L"Excel";
} catch (...) {
    Err_Pass(L"Mod_Main -> Bnd_Edt");
}

void Set_OS_Ver() try {
    win32::OSVERSIONINFOA inf;
    inf.dwOSVersionInfoSize = win32::OSVERSIONINFOA_SIZE;
    win32::GetVersionExA(&inf);
    MMn_OSVer.Major = std::to_wstring(inf.dwMajorVersion);
    MMn_OSVer.Minor = std::to_wstring(inf.dwMinorVersion);
    // The text up to its first NUL, when that NUL is not the first character.
    std::wstring sp(inf.szCSDVersion, 128);
    const size_t nul = sp.find(L'\0');
    MMn_OSVer.SvcPck = nul != std::wstring::npos && nul >= 1 ? sp.substr(0, nul) : std::wstring();
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_OS_Ver");
}

void Sys_Err_Prc(const std::wstring& text) try {
    if (!text.empty())
        Mod_Service::Srv_Dsp_Msg(text + L"|このアドインをアンロードします。    |", 1, 0, 0, nullptr);
    if (MMn_UprLnk.Start_Unl_Tmr) MMn_UprLnk.Start_Unl_Tmr();  // the editor disconnects it a second later
    MMn_UnlFlg = true;
} catch (...) {
    Err_Pass(L"Mod_Main -> Sys_Err_Prc");
}

}  // namespace Mod_Main
