// Core state of the menu commands: the requests they hand to the windows they open, which those
// windows clear when they have served them (the search request lives in Mod_Main_Srq.cpp).
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

struct Mnu_Sta {
    Ctl_Req_Inf CtlReq;
    bool CrtReq = false;
};
Mnu_Sta g_mnu;

void Rst_Mnu_Sta() {
    g_mnu = Mnu_Sta{};
}
vb::State_Reset reg_mnu(L"Mod_Main_Mnu", &Rst_Mnu_Sta);

}  // namespace

Ctl_Req_Inf& Ctl_Dsp_Req = g_mnu.CtlReq;
bool& MMn_CrtReq = g_mnu.CrtReq;

}  // namespace Mod_Main
