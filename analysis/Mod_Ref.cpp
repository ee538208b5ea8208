// The record store: module table, current records, shared analysis state and the accessors that
// load one record at a time into the current records.
#include "analysis/Mod_Ref.h"

#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

vb::Collection<Mdl_Ent> MRf_MdlTbl;

std::shared_ptr<vbe::VBComponent> MRf_VBComp;
std::wstring MRf_MdlNam, MRf_MdlKnd, MRf_MdlDsc, MRf_DspNam;
std::wstring MRf_MemNam, MRf_MemKnd, MRf_MemScp, MRf_MemSub, MRf_MemDsc;
long MRf_MemLin, MRf_CodCnt, MRf_CmtCnt, MRf_BlkCnt, MRf_DecCnt, MRf_MaxNst;
std::wstring MRf_DefNam, MRf_DefScp, MRf_DefKnd, MRf_DefTyp, MRf_DefBnd, MRf_DefVal, MRf_DefCmt;
long MRf_StmLin;
std::wstring MRf_StmTxt, MRf_CmtTxt;
std::wstring MRf_TypNam, MRf_TypTyp, MRf_TypBnd, MRf_TypCmt;
std::wstring MRf_EnmNam, MRf_EnmCmt;
long MRf_EnmVal, MRf_EnmCnt;

bool MRf_BsyFlg, MRf_CanFlg, MRf_FulChk;
vb::Collection<std::wstring> MRf_ChgMdl, MRf_MdlNms;
std::wstring MRf_AnlStm, MRf_ChgStm;
bool MRf_AnlFlg;
std::wstring MRf_PrjNam, MRf_HstFil;

long MRf_RunTim, MRf_PhsTim, MRf_PasTim, MRf_TotLin, MRf_CodLin;
bool MRf_DelFlg, MRf_PrjChg;
vb::Collection<std::wstring> MRf_RtyMdl;
std::wstring MRf_MacNms, MRf_MdlKey, MRf_MemKey;
std::vector<std::wstring> MRf_MdlKeyLst, MRf_MemKeyLst;
bool MRf_RepFlg, MRf_RefErr;
std::wstring MRf_EdtMdl, MRf_EdtMem;
long MRf_EdtLin;

vb::Collection<std::wstring> MRf_CurMem, MRf_CurInV, MRf_CurDef, MRf_CurCtl;
std::wstring MRf_RCdBuf;
long MRf_CurNst;
bool MRf_MDsFix, MRf_PDsFix;
std::wstring MRf_MDsPnd, MRf_PDsPnd;
std::wstring MRf_DscKey[2];

bool MRf_MltDef;
std::vector<InV_Ent> MRf_InVTbl;
long MRf_InVCnt;
vb::Collection<std::wstring> MRf_InVNms;

vb::Collection<std::wstring> MRf_RefTbl;
std::wstring MRf_RefTxt;
vb::Collection<std::wstring> MRf_AdrNms;
vb::Collection<std::wstring> MRf_ArgTbl;
vb::Dictionary<std::wstring> MRf_MemIdx;
long MRf_MemMinLen, MRf_MemMaxLen;
vb::Dictionary<std::wstring> MRf_RIfDic;

void Rst_Mod_Sta() {
    MRf_MdlTbl.Clear();
    MRf_VBComp.reset();
    for (std::wstring* s : {&MRf_MdlNam, &MRf_MdlKnd, &MRf_MdlDsc, &MRf_DspNam, &MRf_MemNam, &MRf_MemKnd,
                            &MRf_MemScp, &MRf_MemSub, &MRf_MemDsc, &MRf_DefNam, &MRf_DefScp, &MRf_DefKnd,
                            &MRf_DefTyp, &MRf_DefBnd, &MRf_DefVal, &MRf_DefCmt, &MRf_StmTxt, &MRf_CmtTxt,
                            &MRf_TypNam, &MRf_TypTyp, &MRf_TypBnd, &MRf_TypCmt, &MRf_EnmNam, &MRf_EnmCmt,
                            &MRf_AnlStm, &MRf_ChgStm, &MRf_PrjNam, &MRf_HstFil, &MRf_MacNms, &MRf_MdlKey,
                            &MRf_MemKey, &MRf_EdtMdl, &MRf_EdtMem, &MRf_RCdBuf, &MRf_MDsPnd, &MRf_PDsPnd,
                            &MRf_DscKey[0], &MRf_DscKey[1], &MRf_RefTxt})
        s->clear();
    for (long* n : {&MRf_MemLin, &MRf_CodCnt, &MRf_CmtCnt, &MRf_BlkCnt, &MRf_DecCnt, &MRf_MaxNst, &MRf_StmLin,
                    &MRf_EnmVal, &MRf_EnmCnt, &MRf_RunTim, &MRf_PhsTim, &MRf_PasTim, &MRf_TotLin, &MRf_CodLin,
                    &MRf_EdtLin, &MRf_CurNst, &MRf_InVCnt, &MRf_MemMaxLen})
        *n = 0;
    MRf_MemMinLen = 9999;
    for (bool* b : {&MRf_BsyFlg, &MRf_CanFlg, &MRf_FulChk, &MRf_AnlFlg, &MRf_DelFlg, &MRf_PrjChg, &MRf_RepFlg,
                    &MRf_RefErr, &MRf_MDsFix, &MRf_PDsFix, &MRf_MltDef})
        *b = false;
    for (auto* c : {&MRf_ChgMdl, &MRf_MdlNms, &MRf_RtyMdl, &MRf_CurMem, &MRf_CurInV, &MRf_CurDef, &MRf_CurCtl,
                    &MRf_InVNms, &MRf_RefTbl, &MRf_AdrNms, &MRf_ArgTbl})
        c->Clear();
    MRf_MdlKeyLst.clear();
    MRf_MemKeyLst.clear();
    MRf_InVTbl.clear();
    MRf_MemIdx.RemoveAll();
    MRf_RIfDic.RemoveAll();
}

namespace {
vb::State_Reset reg_(L"Mod_Ref", &Rst_Mod_Sta);
}

// ---- Accessors ----------------------------------------------------------------------------------

namespace {

// Targets of the record fields, in field order.
std::wstring* const Mem_Txt_Fld[] = {&MRf_MemNam, &MRf_MdlNam, &MRf_MemKnd, &MRf_MemScp, &MRf_MemSub, &MRf_MemDsc};
long* const Mem_Num_Fld[] = {&MRf_MemLin, &MRf_CodCnt, &MRf_CmtCnt, &MRf_BlkCnt, &MRf_DecCnt, &MRf_MaxNst};
std::wstring* const Def_Txt_Fld[] = {&MRf_DefNam, &MRf_DefScp, &MRf_DefKnd, &MRf_DefTyp,
                                     &MRf_DefBnd, &MRf_DefVal, &MRf_DefCmt, &MRf_MdlNam};
std::wstring* const Mdl_Txt_Fld[] = {&MRf_MdlNam, &MRf_MdlKnd, &MRf_MdlDsc, &MRf_DspNam};

void Load_Mdl(const Mdl_Ent& e) { Set_Mdl_Inf(e.Mdl); }

bool Set_Mdl_Cmp() {
    long err = vb::On_Error_Resume([] {
        MRf_VBComp = Int::Act_Cmps()->Item(MRf_MdlNam);
    });
    Mod_Main::MMn_LstErr = err;
    return err == 0;
}

}  // namespace

bool Set_Mdl_Fld(long position) try {
    if (position < 1 || position > MRf_MdlTbl.Count()) {
        Mod_Main::MMn_LstErr = vb::vbErrSubscript;
        return false;
    }
    Load_Mdl(MRf_MdlTbl.Item(position));
    return Set_Mdl_Cmp();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Fld");
}

bool Set_Mdl_Fld(const std::wstring& module) try {
    const Mdl_Ent* e = MRf_MdlTbl.Find(module);
    if (!e) {
        Mod_Main::MMn_LstErr = vb::vbErrInvalidCall;
        return false;
    }
    Load_Mdl(*e);
    return Set_Mdl_Cmp();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Fld");
}

bool Set_Mem_Fld(const std::wstring& module, const std::wstring& member) try {
    const Mdl_Ent* e = MRf_MdlTbl.Find(module);
    const std::wstring* rec = e ? e->Mem.Find(member) : nullptr;
    if (rec) {
        Set_Mem_Inf(*rec);
        return true;
    }
    MRf_MdlNam = module;
    MRf_MemNam = member;
    MRf_MemKnd.clear();
    MRf_MemScp.clear();
    MRf_MemSub.clear();
    MRf_MemDsc.clear();
    MRf_MemLin = 1;
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Fld");
}

void Set_Mem_Inf(const std::wstring& record) try {
    Int::Sep_Txt(record, [](size_t i, std::wstring_view f) {
        if (i < 6) Mem_Txt_Fld[i]->assign(f);
        else if (i < 12) *Mem_Num_Fld[i - 6] = Int::Fld_Num(f);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Inf");
}

void Set_VCs_Inf(const std::wstring& record) try {
    Int::Sep_Txt(record, [](size_t i, std::wstring_view f) {
        if (i < 8) Def_Txt_Fld[i]->assign(f);
        else if (i == 8) MRf_StmLin = Int::Fld_Num(f);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_VCs_Inf");
}

void Set_Mdl_Inf(const std::wstring& record) try {
    Int::Sep_Txt(record, [](size_t i, std::wstring_view f) {
        if (i < 4) Mdl_Txt_Fld[i]->assign(f);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mdl_Inf");
}

// ---- Shared helpers ------------------------------------------------------------------------------

namespace Int {

std::shared_ptr<vbe::VBComponents> Act_Cmps() {
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj) vb::Raise(vb::vbErrObjectMissing);
    return prj->VBComponents();
}

std::wstring Str_Txt(std::initializer_list<std::wstring_view> fields) {
    size_t len = fields.size();
    for (std::wstring_view f : fields) len += f.size();
    std::wstring out;
    out.reserve(len);
    bool first = true;
    for (std::wstring_view f : fields) {
        if (!first) out += L'\t';
        out += f;
        first = false;
    }
    return out;
}

long Fld_Num(std::wstring_view field) {
    long v = 0;
    bool neg = false;
    size_t i = 0;
    if (i < field.size() && field[i] == L'-') {
        neg = true;
        ++i;
    }
    for (; i < field.size(); ++i) {
        if (field[i] < L'0' || field[i] > L'9') return vb::CLng(vb::Val(field));
        v = v * 10 + (field[i] - L'0');
    }
    return neg ? -v : v;
}

std::wstring Now_Stm() { return vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS"); }

void Add_Chg_Mdl(const std::wstring& module) { Mod_Service::Add_Col_Itm(MRf_ChgMdl, module, module); }

std::wstring Cfg_DelCH() { return Mod_SysInf::SysInfA.DelCH.Str(); }
bool Cfg_WrdCD() { return Mod_SysInf::SysInfA.WrdCD == 1; }
std::wstring Cfg_EvtPx() { return Mod_SysInf::SysInfA.EvtPx.Str(); }
std::wstring Cfg_ModCC() { return Mod_SysInf::SysInfA.ModCC.Str(); }
std::wstring Cfg_MemCC() { return Mod_SysInf::SysInfA.MemCC.Str(); }
long Cfg_AnlTim() { return Mod_SysInf::SysInfA.AnlTim; }
void Cfg_Set_AnlTim(long rate) { Mod_SysInf::SysInfA.AnlTim = static_cast<Mod_SysInf::Long>(rate); }

}  // namespace Int

}  // namespace Mod_Ref
