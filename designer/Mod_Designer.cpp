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

}  // namespace

long& MMn_ProSel = g.ProSel;
long& MMn_EvtViw = g.EvtViw;
std::wstring& MMn_SrcCtl = g.SrcCtl;

void Rst_Dsg_Sta() { g = Dsg_Sta{}; }

void Lnk_Dsg_Svc() {
    Mod_Form::Reg_Tol_Frm<Frm_Inform>();
    Mod_Form::Reg_Own_Frm<Frm_TabOdr>();
    Mod_Form::Reg_Own_Frm<Frm_CtlInfo>();
}

}  // namespace Mod_Designer
