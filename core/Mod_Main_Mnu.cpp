// Core state of the command bars: the least tool-window size measured while the bars are built, and
// the requests the menu commands hand to the windows they open.
#include "core/Mod_Main.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {

struct Mnu_Sta {
    float MinFrmH = 0, MinFrmW = 0;
    Ctl_Req_Inf CtlReq;
    bool CrtReq = false, SRfReq = false, CtlNew = false, EdtMod = false;
};
Mnu_Sta g;

void Rst_Mnu_Sta() {
    g = Mnu_Sta{};
}
vb::State_Reset reg_(L"Mod_Main_Mnu", &Rst_Mnu_Sta);

}  // namespace

float& MMn_MinFrmH = g.MinFrmH;
float& MMn_MinFrmW = g.MinFrmW;
Ctl_Req_Inf& Ctl_Dsp_Req = g.CtlReq;
bool& MMn_CrtReq = g.CrtReq;
bool& MMn_SRfReq = g.SRfReq;
bool& MMn_CtlNew = g.CtlNew;
bool& MMn_EdtMod = g.EdtMod;

}  // namespace Mod_Main
