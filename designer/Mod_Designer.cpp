#include "designer/Mod_Designer.h"

#include "designer/Frm_CtlInfo.h"
#include "designer/Frm_Inform.h"
#include "designer/Frm_TabOdr.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_State.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Designer {

namespace {

struct Dsg_Sta {
    long ProSel = 0;
    long EvtViw = 1;
    std::wstring SrcCtl;
};
Dsg_Sta g;
vb::State_Reset reg_(L"Mod_Designer", &Rst_Dsg_Sta);

// The dialogs' factories live in this library and the forms' registry outlives it: they leave the
// registry when the library goes.
struct Dlg_Unl_Grd {
    ~Dlg_Unl_Grd() {
        forms::Unregister_Form(Frm_TabOdr::Form_Name);
        forms::Unregister_Form(Frm_CtlInfo::Form_Name);
    }
} Dlg_Unl;

}  // namespace

long& MMn_ProSel = g.ProSel;
long& MMn_EvtViw = g.EvtViw;
std::wstring& MMn_SrcCtl = g.SrcCtl;

void Rst_Dsg_Sta() { g = Dsg_Sta{}; }

void Lnk_Dsg_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Inform>();
    forms::Register_Form(Frm_TabOdr::Form_Name, [] { return std::make_unique<Frm_TabOdr>(); });
    forms::Register_Form(Frm_CtlInfo::Form_Name, [] { return std::make_unique<Frm_CtlInfo>(); });
}

}  // namespace Mod_Designer
