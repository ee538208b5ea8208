// The record store: module table, current records, shared analysis state and the accessors that
// load one record at a time into the current records.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>

#include "analysis/Mod_Ref.h"

#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Simd.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

namespace {

// The records of a store let go at the editor's shutdown (Rel_Anl_Res): freed with the process.
struct Let_Go {
    vb::Collection<Mdl_Ent> MdlTbl;
    vb::Collection<std::wstring> MdlNms;
    Ref_Tbl RefTbl;
    vb::Dictionary<std::wstring> MemIdx, RIfDic;
    std::shared_ptr<void> DefMem;  // what the definition pass kept of each module's last read
};

// Every variable of the module, at its load-time value; Rst_Mod_Sta puts them all back at once.
struct State {
    // The module table.
    vb::Collection<Mdl_Ent> MRf_MdlTbl;
    // Current records.
    std::shared_ptr<vbe::VBComponent> MRf_VBComp;
    std::wstring MRf_MdlNam, MRf_MdlKnd, MRf_MdlDsc, MRf_DspNam;
    std::wstring MRf_MemNam, MRf_MemKnd, MRf_MemScp, MRf_MemSub, MRf_MemDsc;
    long MRf_MemLin = 0, MRf_CodCnt = 0, MRf_CmtCnt = 0, MRf_BlkCnt = 0, MRf_DecCnt = 0, MRf_MaxNst = 0;
    std::wstring MRf_DefNam, MRf_DefScp, MRf_DefKnd, MRf_DefTyp, MRf_DefBnd, MRf_DefVal, MRf_DefCmt;
    long MRf_StmLin = 0;
    std::wstring MRf_StmTxt, MRf_CmtTxt;
    std::wstring MRf_TypNam, MRf_TypTyp, MRf_TypBnd, MRf_TypCmt;
    std::wstring MRf_EnmNam, MRf_EnmCmt;
    long MRf_EnmVal = 0, MRf_EnmCnt = 0;
    // Analysis state shared with other subsystems.
    bool MRf_BsyFlg = false, MRf_CanFlg = false, MRf_FulChk = false;
    vb::Collection<std::wstring> MRf_ChgMdl, MRf_MdlNms;
    std::wstring MRf_AnlStm, MRf_ChgStm;
    bool MRf_AnlFlg = false;
    std::wstring MRf_PrjNam, MRf_HstFil;
    std::wstring MRf_EdtMdl, MRf_EdtMem;
    long MRf_EdtLin = 0;
    // Run state.
    long MRf_RunTim = 0, MRf_PhsTim = 0, MRf_PasTim = 0, MRf_TotLin = 0, MRf_CodLin = 0;
    bool MRf_DelFlg = false, MRf_PrjChg = false;
    bool MRf_OrdPrj = false;
    bool MRf_DelPnd = false;  // a module removed by a check that ended in the file's message  // a project was taken up: the store goes to its order after the passes
    vb::Collection<std::wstring> MRf_RtyMdl;
    std::wstring MRf_MacNms, MRf_MdlKey, MRf_MemKey;
    std::vector<std::wstring> MRf_MdlKeyLst, MRf_MemKeyLst;
    bool MRf_RepFlg = false, MRf_RefErr = false;
    // Definition pass and descriptions.
    vb::Collection<std::wstring> MRf_CurMem, MRf_CurInV, MRf_CurDef, MRf_CurCtl;
    Stm_Buf MRf_RCdBuf;
    long MRf_CurNst = 0;
    bool MRf_MDsFix = false, MRf_PDsFix = false;
    std::wstring MRf_MDsPnd, MRf_PDsPnd;
    std::wstring MRf_DscKey[2];
    // Declaration parser.
    bool MRf_MltDef = false;
    vb::Collection<std::wstring> MRf_InVNms;
    // Reference pass and definition queries.
    Ref_Tbl MRf_RefTbl;
    bool MRf_RefChg = false;
    vb::Collection<std::wstring> MRf_AdrNms, MRf_ArgTbl, MRf_DefTbl, MRf_ValTbl;
    vb::Dictionary<std::wstring> MRf_MemIdx{vb::Key_Fold::Ascii_Case};  // names compare as identifiers
    long MRf_MemMinLen = 9999;
    long MRf_MemMaxLen = 0;
    vb::Dictionary<std::wstring> MRf_RIfDic;
    // The last store let go, held until the next is or the state is reset.
    std::unique_ptr<Let_Go> MRf_LetGo;
};

State g;

}  // namespace

// The module table.
vb::Collection<Mdl_Ent>& MRf_MdlTbl = g.MRf_MdlTbl;
// Current records.
std::shared_ptr<vbe::VBComponent>& MRf_VBComp = g.MRf_VBComp;
std::wstring& MRf_MdlNam = g.MRf_MdlNam;
std::wstring& MRf_MdlKnd = g.MRf_MdlKnd;
std::wstring& MRf_MdlDsc = g.MRf_MdlDsc;
std::wstring& MRf_DspNam = g.MRf_DspNam;
std::wstring& MRf_MemNam = g.MRf_MemNam;
std::wstring& MRf_MemKnd = g.MRf_MemKnd;
std::wstring& MRf_MemScp = g.MRf_MemScp;
std::wstring& MRf_MemSub = g.MRf_MemSub;
std::wstring& MRf_MemDsc = g.MRf_MemDsc;
long& MRf_MemLin = g.MRf_MemLin;
long& MRf_CodCnt = g.MRf_CodCnt;
long& MRf_CmtCnt = g.MRf_CmtCnt;
long& MRf_BlkCnt = g.MRf_BlkCnt;
long& MRf_DecCnt = g.MRf_DecCnt;
long& MRf_MaxNst = g.MRf_MaxNst;
std::wstring& MRf_DefNam = g.MRf_DefNam;
std::wstring& MRf_DefScp = g.MRf_DefScp;
std::wstring& MRf_DefKnd = g.MRf_DefKnd;
std::wstring& MRf_DefTyp = g.MRf_DefTyp;
std::wstring& MRf_DefBnd = g.MRf_DefBnd;
std::wstring& MRf_DefVal = g.MRf_DefVal;
std::wstring& MRf_DefCmt = g.MRf_DefCmt;
long& MRf_StmLin = g.MRf_StmLin;
std::wstring& MRf_StmTxt = g.MRf_StmTxt;
std::wstring& MRf_CmtTxt = g.MRf_CmtTxt;
std::wstring& MRf_TypNam = g.MRf_TypNam;
std::wstring& MRf_TypTyp = g.MRf_TypTyp;
std::wstring& MRf_TypBnd = g.MRf_TypBnd;
std::wstring& MRf_TypCmt = g.MRf_TypCmt;
std::wstring& MRf_EnmNam = g.MRf_EnmNam;
std::wstring& MRf_EnmCmt = g.MRf_EnmCmt;
long& MRf_EnmVal = g.MRf_EnmVal;
long& MRf_EnmCnt = g.MRf_EnmCnt;
// Analysis state shared with other subsystems.
bool& MRf_BsyFlg = g.MRf_BsyFlg;
bool& MRf_CanFlg = g.MRf_CanFlg;
bool& MRf_FulChk = g.MRf_FulChk;
vb::Collection<std::wstring>& MRf_ChgMdl = g.MRf_ChgMdl;
vb::Collection<std::wstring>& MRf_MdlNms = g.MRf_MdlNms;
std::wstring& MRf_AnlStm = g.MRf_AnlStm;
std::wstring& MRf_ChgStm = g.MRf_ChgStm;
bool& MRf_AnlFlg = g.MRf_AnlFlg;
std::wstring& MRf_PrjNam = g.MRf_PrjNam;
std::wstring& MRf_HstFil = g.MRf_HstFil;
std::wstring& MRf_EdtMdl = g.MRf_EdtMdl;
std::wstring& MRf_EdtMem = g.MRf_EdtMem;
long& MRf_EdtLin = g.MRf_EdtLin;
// Run state.
long& MRf_RunTim = g.MRf_RunTim;
long& MRf_PhsTim = g.MRf_PhsTim;
long& MRf_PasTim = g.MRf_PasTim;
long& MRf_TotLin = g.MRf_TotLin;
long& MRf_CodLin = g.MRf_CodLin;
bool& MRf_DelFlg = g.MRf_DelFlg;
bool& MRf_PrjChg = g.MRf_PrjChg;
bool& MRf_OrdPrj = g.MRf_OrdPrj;
bool& MRf_DelPnd = g.MRf_DelPnd;
vb::Collection<std::wstring>& MRf_RtyMdl = g.MRf_RtyMdl;
std::wstring& MRf_MacNms = g.MRf_MacNms;
std::wstring& MRf_MdlKey = g.MRf_MdlKey;
std::wstring& MRf_MemKey = g.MRf_MemKey;
std::vector<std::wstring>& MRf_MdlKeyLst = g.MRf_MdlKeyLst;
std::vector<std::wstring>& MRf_MemKeyLst = g.MRf_MemKeyLst;
bool& MRf_RepFlg = g.MRf_RepFlg;
bool& MRf_RefErr = g.MRf_RefErr;
// Definition pass and descriptions.
vb::Collection<std::wstring>& MRf_CurMem = g.MRf_CurMem;
vb::Collection<std::wstring>& MRf_CurInV = g.MRf_CurInV;
vb::Collection<std::wstring>& MRf_CurDef = g.MRf_CurDef;
vb::Collection<std::wstring>& MRf_CurCtl = g.MRf_CurCtl;
Stm_Buf& MRf_RCdBuf = g.MRf_RCdBuf;
long& MRf_CurNst = g.MRf_CurNst;
bool& MRf_MDsFix = g.MRf_MDsFix;
bool& MRf_PDsFix = g.MRf_PDsFix;
std::wstring& MRf_MDsPnd = g.MRf_MDsPnd;
std::wstring& MRf_PDsPnd = g.MRf_PDsPnd;
std::wstring (&MRf_DscKey)[2] = g.MRf_DscKey;
// Declaration parser.
bool& MRf_MltDef = g.MRf_MltDef;
vb::Collection<std::wstring>& MRf_InVNms = g.MRf_InVNms;
// Reference pass and definition queries.
Ref_Tbl& MRf_RefTbl = g.MRf_RefTbl;
const std::wstring& MRf_RefTxt() { return g.MRf_RefTbl.Text(); }
bool& MRf_RefChg = g.MRf_RefChg;
vb::Collection<std::wstring>& MRf_AdrNms = g.MRf_AdrNms;
vb::Collection<std::wstring>& MRf_ArgTbl = g.MRf_ArgTbl;
vb::Collection<std::wstring>& MRf_DefTbl = g.MRf_DefTbl;
vb::Collection<std::wstring>& MRf_ValTbl = g.MRf_ValTbl;
vb::Dictionary<std::wstring>& MRf_MemIdx = g.MRf_MemIdx;
long& MRf_MemMinLen = g.MRf_MemMinLen;
long& MRf_MemMaxLen = g.MRf_MemMaxLen;
vb::Dictionary<std::wstring>& MRf_RIfDic = g.MRf_RIfDic;

void Rst_Mod_Sta() { g = State{}; }

void Rel_Anl_Res() {
    // The containers are moved whole into a holder that is not freed here: at the editor's shutdown
    // the process ends next and takes their memory with it, record by record it would cost about
    // 300 instructions a record. The holder of the shutdown before, if any, goes now.
    auto held = std::make_unique<Let_Go>();
    // Moved from, each keeps its own errors and compare mode, and Int_Anl_Res empties what is left.
    held->MdlTbl = std::move(g.MRf_MdlTbl);
    held->MdlNms = std::move(g.MRf_MdlNms);
    held->RefTbl = std::move(g.MRf_RefTbl);
    held->MemIdx = std::move(g.MRf_MemIdx);
    held->RIfDic = std::move(g.MRf_RIfDic);
    held->DefMem = Int::Let_Go_Def_Mem();
    g.MRf_LetGo = std::move(held);
    Int_Anl_Res(false);
}

namespace {
vb::State_Reset reg_mod_(L"Mod_Ref", &Rst_Mod_Sta);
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

namespace {

// Where the last member look-up found its module and member: the reference pass reads the members
// of one module after another, in their order, so those places (and the ones after them) are tried
// before the keys are hashed.
struct Mem_Hint {
    long Mdl = 0, Mem = 0;
};
Mem_Hint g_hint;
void Rst_Mem_Hint() { g_hint = Mem_Hint{}; }
vb::State_Reset reg_hint_(L"Mod_Ref_Hint", &Rst_Mem_Hint);

}  // namespace

const std::wstring* Int::Fnd_Mem_Rec(const std::wstring& module, const std::wstring& member) {
    const Mdl_Ent* e = MRf_MdlTbl.Find_Near(module, g_hint.Mdl);
    return e ? e->Mem.Find_Near(member, g_hint.Mem) : nullptr;
}

bool Set_Mem_Fld(const std::wstring& module, const std::wstring& member) try {
    if (const std::wstring* rec = Int::Fnd_Mem_Rec(module, member)) {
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

namespace {

// A member's count as Fld_Num reads it: a few plain digits, the usual field, read here.
inline long Mem_Num(std::wstring_view f) {
    long v = 0;
    return vb::Plain_Digits(f, v) ? v : Int::Fld_Num(f);
}

}  // namespace

void Set_Mem_Inf(const std::wstring& record) try {
    // The fields are short: they are scanned in place, and the scan stops after the twelve read.
    const wchar_t* const end = record.data() + record.size();
    const wchar_t* at = record.data();
    for (size_t i = 0; i < 12; ++i) {
        const wchar_t* tab = std::find(at, end, L'\t');
        const std::wstring_view f(at, static_cast<size_t>(tab - at));
        if (i < 6) {
            // Members read one after another mostly share their module, kind and scope.
            if (std::wstring& to = *Mem_Txt_Fld[i]; std::wstring_view(to) != f) to.assign(f);
        }
        else *Mem_Num_Fld[i - 6] = Mem_Num(f);
        if (tab == end) break;
        at = tab + 1;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Mem_Inf");
}

Mem_Head Mem_Head_Of(const std::wstring& record) {
    const std::wstring_view rec(record);
    Mem_Head h;
    std::wstring_view* const fld[] = {&h.name, &h.module, &h.kind, &h.scope};  // as Mem_Txt_Fld begins
    size_t at = 0;
    for (std::wstring_view* f : fld) {
        const size_t tab = std::min(rec.find(L'\t', at), rec.size());
        *f = rec.substr(at, tab - at);
        if (tab == rec.size()) break;
        at = tab + 1;
    }
    return h;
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
    // The record's four fields are short and read at every caller a move queues: each is found by a
    // walk four characters a step and copied over the text its module field holds; what follows the
    // fourth is not read. (A record of fewer fields leaves the fields after its last as they were.)
    const wchar_t* p = record.data();
    const wchar_t* const end = p + record.size();
    for (std::wstring* const fld : Mdl_Txt_Fld) {
        const wchar_t* const t = Int::Nxt_Tab(p, end);
        const size_t n = static_cast<size_t>(t - p);
        fld->resize(n);
        if (n) std::memcpy(fld->data(), p, n * sizeof(wchar_t));
        if (t == end) return;
        p = t + 1;
    }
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

void App_Num(std::wstring& out, long n) {
    wchar_t digits[24];
    wchar_t* const end = digits + 24;
    out.append(Put_Num(end, n), end);
}

void Del_Chr_Txt(std::wstring& text, wchar_t ch) {
    const std::wstring key = vb::Fold_Txt(std::wstring_view(&ch, 1));
    // A half-width kana may join the voiced mark after it: such a text takes the general search.
    // Every other character folds alone, so the matches are the characters whose folded form is
    // the key.
    const bool alone = key.size() == 1 && std::none_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; });
    if (!alone) {
        text = vb::Replace(text, std::wstring_view(&ch, 1), L"", 1, -1, vb::vbTextCompare);
        return;
    }
    const wchar_t f = key[0];
    std::erase_if(text, [f](wchar_t c) { return Fold_Chr(c) == f; });
}


std::wstring Str_Txt(std::initializer_list<std::wstring_view> fields) {
    // Made at its size with the TABs in place, then the fields copied between them.
    size_t len = fields.size() == 0 ? 0 : fields.size() - 1;
    for (std::wstring_view f : fields) len += f.size();
    std::wstring out(len, L'\t');
    wchar_t* p = out.data();
    for (std::wstring_view f : fields) p = std::copy(f.begin(), f.end(), p) + 1;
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

void Add_Chg_Mdl(const std::wstring& module) { Mod_Service::Add_Col_Itm(MRf_ChgMdl, module, module); }

std::wstring Cfg_DelCH() { return Mod_SysInf::SysInfA.DelCH.Str(); }
wchar_t Cfg_DelCH_At(size_t i) {
    const char16_t u = Mod_SysInf::SysInfA.DelCH.Unit(i);
    return u == 0 ? L' ' : static_cast<wchar_t>(u);
}
bool Cfg_WrdCD() { return Mod_SysInf::SysInfA.WrdCD == 1; }
std::wstring Cfg_EvtPx() { return Mod_SysInf::SysInfA.EvtPx.Str(); }
std::wstring Cfg_ModCC() { return Mod_SysInf::SysInfA.ModCC.Str(); }
std::wstring Cfg_MemCC() { return Mod_SysInf::SysInfA.MemCC.Str(); }
long Cfg_AnlTim() { return Mod_SysInf::SysInfA.AnlTim; }
void Cfg_Set_AnlTim(long rate) { Mod_SysInf::SysInfA.AnlTim = static_cast<Mod_SysInf::Long>(rate); }

}  // namespace Int

std::wstring Now_Stm() { return vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS"); }

}  // namespace Mod_Ref
