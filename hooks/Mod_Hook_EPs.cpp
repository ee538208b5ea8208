// The edit recorder: each time the edit position moves to another module, member or line, the
// module is queued for analysis, the change lists and the procedure history take the position, and
// the tool windows learn that the code changed.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "hooks/Mod_Hook_Typ.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"

namespace Mod_Hook {

namespace {
void Set_Chg_Stm() {
    Mod_SysInf::MSI_UpdFlg = true;
    Mod_Ref::MRf_AnlStm = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
}
}  // namespace

bool Upd_Edt_Inf() try {
    using namespace Mod_Ref;
    const auto& acp = Mod_Sub::ACp_Inf;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    const long lin = acp.Crt_Lin;
    bool done = false;
    if (mdl != MRf_EdtMdl) {
        MRf_EdtMdl = mdl;
        if (!MRf_ChgMdl.Exists(mdl)) MRf_ChgMdl.Add(mdl, mdl);
        Set_Chg_Stm();
        std::wstring entry = MRf_AnlStm + vb::Format(lin, L"00000") + mdl;
        Mod_Sub::Prc_Upd_Inf(2, 1, mdl, entry);
        // PENDING(MMn_UpdFlg): the tool windows' up-to-date flag is cleared here.
        done = true;
    }
    if (mdl == MRf_EdtMdl && mem == MRf_EdtMem && lin == MRf_EdtLin) return done;
    MRf_EdtMem = mem;
    MRf_EdtLin = lin;
    Set_Chg_Stm();
    std::wstring entry = MRf_AnlStm + vb::Format(lin - acp.Mem_SLn + 1, L"00000") + mdl + L"." + mem;
    Mod_Sub::Prc_Upd_Inf(2, 2, mdl + L"." + mem, entry);
    Mod_Sub::Set_Sif_Inf();
    // PENDING(MMn_UpdFlg): the tool windows' up-to-date flag is cleared here.
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Upd_Edt_Inf");
}

}  // namespace Mod_Hook
