/*
 * Joins the subsystems at load and serves the library's outer entry points: creating the
 * connection object and adding or removing the editor's registration. The linking has to run
 * before any layer reaches upward, and a new subsystem needs its own call there. The entry points
 * report through result codes.
 */
#include "addin/Addin_Start.h"

#include <cwchar>

#include "addin/Connect.h"
#include "analysis/Mod_Ref_Lnk.h"
#include "assist/Mod_Assist_Lnk.h"
#include "chart/Mod_Chart_Lnk.h"
#include "codetools/Mod_Codetools_Lnk.h"
#include "designer/Mod_Designer_Lnk.h"
#include "docgen/Mod_Docgen_Lnk.h"
#include "codewin/Mod_Sub_Lnk.h"
#include "hooks/Mod_Hook_Lnk.h"
#include "options/Mod_Options_Lnk.h"
#include "outline/Mod_Outline_Lnk.h"
#include "structure/Mod_Structure_Lnk.h"
#include "search/Mod_Search_Lnk.h"
#include "toolwin/Mod_Form_Lnk.h"
#include "variables/Mod_Variables_Lnk.h"

namespace Addin {

namespace {
constexpr long Load_At_Startup = 3;  // loaded, and connected when the editor starts
}

void Lnk_Lyr() {
    Mod_Ref::Lnk_Anl_Svc();
    Mod_Sub::Lnk_Cws_Svc();
    Mod_Form::Lnk_Tol_Svc();
    Mod_Hook::Lnk_Hok_Svc();
    Mod_Chart::Lnk_Crt_Frm();
    Mod_Structure::Lnk_Str_Svc();
    Mod_Variables::Lnk_Var_Svc();
    Outline::Lnk_Otl_Svc();
    Srch::Lnk_Src_Svc();
    Assist::Lnk_Ast_Svc();
    Mod_Codetools::Lnk_Cdt_Svc();
    Mod_Designer::Lnk_Dsg_Svc();
    Option::Lnk_Opt_Frm();
    Mod_Docgen::Lnk_Doc_Svc();
}

long Get_Cls_Obj(const wchar_t* clsid, vbe::IDTExtensibility2** out) {
    if (!out) return vbe::hr::E_POINTER;
    *out = nullptr;
    // The comparison is exact, braces and letter case included. The output is already null here,
    // so a refused caller holds no stale pointer.
    if (!clsid || std::wcscmp(clsid, ClsId) != 0) return vbe::hr::CLASS_E_CLASSNOTAVAILABLE;
    try {
        *out = new Connect();
    } catch (...) {
        // No exception leaves this function; after a throw the output is still null, because the
        // assignment never took place.
        return vbe::hr::E_FAIL;
    }
    return vbe::hr::S_OK;
}

long Reg_Svr(const std::wstring& library) {
    if (library.empty()) return vbe::hr::SELFREG_E_CLASS;
    return vbe::Register_Addin(ProgId, ClsId, library, Title, Title, Load_At_Startup);
}

long Unr_Svr() { return vbe::Unregister_Addin(ProgId, ClsId); }

}  // namespace Addin
