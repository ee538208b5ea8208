// The search request built from the last definition look-up.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Srq.h"
#include "hooks/Mod_Hook_Typ.h"

namespace Mod_Hook {

void Set_ASR_Cnd(bool use_keys) try {
    auto& r = Mod_Main::ASR_Cnd;
    r.Words = MPs_SelWrd;
    long scope = 0;
    if (MPs_SelKnd == L"C") {
        r.OrgMdl = MPs_CrtMdl, r.OrgMem = MPs_CrtPrc, r.Option = 0;
        scope = 1;
    } else {
        r.OrgMdl = MPs_DefMdl, r.OrgMem = MPs_DefPrc, r.Option = 1;
        scope = MPs_DefScp;
    }
    // The keys are read anew for each test, as they may change between them.
    if (use_keys && Mod_Sub::Chk_CSA_Key() != 0) {
        if (Mod_Sub::Chk_CSA_Key() == 1) scope = 0;
        else if (Mod_Sub::Chk_CSA_Key() == 2) scope = 1;
        else scope = 2;
    }
    r.Scope = scope;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Set_ASR_Cnd");
}

}  // namespace Mod_Hook
