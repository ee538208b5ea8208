#include "codetools/Mod_Codetools_Lnk.h"

#include "codetools/Frm_Diff.h"
#include "codetools/Frm_Export.h"
#include "codetools/Frm_Insert.h"
#include "codetools/Frm_State.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Codetools {

namespace {

// The editor's factory lives in this library and the forms' registry outlives it: it leaves the
// registry when the library goes.
struct Cdt_Unl_Grd {
    ~Cdt_Unl_Grd() { forms::Unregister_Form(Frm_State::Form_Name); }
} Cdt_Unl;

}  // namespace

void Lnk_Cdt_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Export>();
    Mod_Form::Reg_Tol_Frm<Frm_Diff>();
    Mod_Form::Reg_Tol_Frm<Frm_Insert>();
    forms::Register_Form(Frm_State::Form_Name, [] { return std::make_unique<Frm_State>(); });
}

}  // namespace Mod_Codetools
