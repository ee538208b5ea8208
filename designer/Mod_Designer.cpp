/*
 * Keeps the inspector's values in one struct behind references, so a reset assigns fresh defaults
 * while the references stay valid.
 */
#include "designer/Mod_Designer.h"

#include "runtime/Vb_State.h"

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

}  // namespace Mod_Designer
