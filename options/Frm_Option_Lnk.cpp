#include "options/Frm_Option_Lnk.h"

#include <memory>

#include "options/Frm_Option.h"

namespace Option {

namespace {
// The factory lives in this library and the forms' registry outlives it: it leaves the registry
// when the library goes.
struct Opt_Unl_Grd {
    bool reg = false;
    ~Opt_Unl_Grd() {
        if (reg) forms::Unregister_Form(Frm_Option::Form_Name);
    }
} Opt_Unl;
}  // namespace

void Lnk_Opt_Frm() {
    forms::Register_Form(Frm_Option::Form_Name, [] { return std::make_unique<Frm_Option>(); });
    Opt_Unl.reg = true;
}

}  // namespace Option
