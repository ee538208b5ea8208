// The search request and its hand-over to the search window.
#include "core/Mod_Main_Srq.h"

#include "runtime/Vb_State.h"

namespace Mod_Main {

namespace {
struct Srq_Sta {
    Srq_Rec ASR_Cnd;
    bool MMn_SRfReq = false;
};
Srq_Sta g_srq;
vb::State_Reset reg_srq(L"Mod_Main_Srq", &Rst_Srq_Sta);
}  // namespace

Srq_Rec& ASR_Cnd = g_srq.ASR_Cnd;
bool& MMn_SRfReq = g_srq.MMn_SRfReq;

Srq_Rec Tak_ASR_Cnd(bool showing_ref) {
    if (MMn_SRfReq && !showing_ref) ASR_Cnd.Words = L"%%SRef";
    MMn_SRfReq = false;
    Srq_Rec taken = ASR_Cnd;
    ASR_Cnd.Words.clear();
    return taken;
}

void Rst_Srq_Sta() {
    g_srq = Srq_Sta{};
}

}  // namespace Mod_Main
