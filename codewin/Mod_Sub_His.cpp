// The procedure history and the change-time lists of the project whose analysis is held.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Num.h"

namespace Mod_Sub {

void Set_Sif_Inf(bool declarations) try {
    using namespace Mod_Ref;
    // The current records as the caller left them; they are put back before returning.
    const std::wstring sav_mdl = MRf_MdlNam, sav_mem = MRf_MemNam, sav_knd = MRf_MemKnd, sav_sub = MRf_MemSub;
    const long sav_lin = MRf_StmLin;
    auto put_back = [&] {
        MRf_MdlNam = sav_mdl, MRf_MemNam = sav_mem, MRf_MemKnd = sav_knd, MRf_MemSub = sav_sub;
        MRf_StmLin = sav_lin;
    };
    const bool read = Get_ACp_Inf();
    if (MRf_PrjNam != Get_Prj_Nam()) {
        put_back();
        return;
    }
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    const long rel = ACp_Inf.Crt_Lin - ACp_Inf.Mem_SLn + 1;
    // A position recorded in another project does not count as the last one here.
    const bool same = Int::MSb_LstPos.Prj == MRf_PrjNam && Int::MSb_LstPos.Mdl == mdl &&
                      Int::MSb_LstPos.Mem == mem && Int::MSb_LstPos.Lin == rel;
    if (read && (declarations || mem != L"%Declare") && rel > 0 && !same) {
        Mod_SysInf::MSI_UpdFlg = true;
        const std::wstring item = vb::Format(rel, L"00000") + mdl + L"." + mem;
        auto& his = Mod_Main::Prc_His_Col;
        // Keyed with the "." kept, so that module "A" with "BC" and module "AB" with "C" stay apart.
        const std::wstring key = mdl + L"." + mem;
        vb::On_Error_Resume([&] { his.Remove(key); });
        vb::On_Error_Resume([&] {
            if (his.Count() == 0)
                his.Add(item, key);
            else
                his.Add_Before(item, key, 1);
        });
        Mod_Main::MMn_HisChg = true;
        Int::MSb_LstPos = {MRf_PrjNam, mdl, mem, rel};
    }
    if (sav_mdl.empty()) return;
    if (sav_mdl != mdl) Set_Mdl_Fld(sav_mdl);
    if (sav_mem != mem) Set_Mem_Fld(sav_mdl, sav_mem);
    put_back();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Sif_Inf");
}

void Add_SIf_His() try {
    // The person's own registration: a project not read yet (the first one after the workbook
    // opens) is read first, so that it is registered rather than dropped without a word.
    if (Mod_Ref::MRf_PrjNam != Get_Prj_Nam()) Mod_Ref::Get_Pgm_Inf(false);
    Set_Sif_Inf(true);
    if (Mod_Main::MMn_ActTol && Mod_Main::MMn_ActTol->Name() == L"Frm_Move")
        forms::CallByName(*Mod_Main::MMn_ActTol, L"Set_MovLs");
    if (Mod_SysInf::SysInfA.DspHs == 1) {
        Mod_Main::MMn_NtcNo = 0;
        if (Mod_Main::MMn_UprLnk.Dsp_Ntc_Frm) Mod_Main::MMn_UprLnk.Dsp_Ntc_Frm();
    }
    if (Mod_Main::MMn_UprLnk.Set_Obj_Btn) Mod_Main::MMn_UprLnk.Set_Obj_Btn(true);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Add_SIf_His");
}

bool Prc_Upd_Inf(long mode, long list, const std::wstring& key, std::wstring& entry) try {
    if (Mod_Ref::MRf_PrjNam != Get_Prj_Nam()) return false;
    auto& col = list == 1 ? Mod_Main::Mdl_Upd_Col : Mod_Main::Prc_Upd_Col;
    if (mode == 1) {
        entry.clear();
        vb::On_Error_Resume([&] { entry = col.Item(key); });
        return !entry.empty();
    }
    vb::On_Error_Resume([&] { col.Remove(key); });
    vb::On_Error_Resume([&] { col.Add(entry, key); });
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Prc_Upd_Inf");
}

}  // namespace Mod_Sub
