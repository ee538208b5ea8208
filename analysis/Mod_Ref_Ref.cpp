// Reference pass: which members of the project each procedure of the queued modules calls, and on
// which of its lines. The pass and its steps, its state, and the broken-reference check; the member
// index is Mod_Ref_Idx.cpp, the scan of a module Mod_Ref_Scn.cpp (its words Mod_Ref_Res.cpp, its lines
// Mod_Ref_Cut.* and Mod_Ref_Map.*), the marks Mod_Ref_Mrk.cpp, the reference texts Mod_Ref_Tbl.cpp.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_State.h"

namespace Mod_Ref {

Ref_State rs;

namespace {

void Rst_Ref_Sta() { rs = Ref_State{}; }
vb::State_Reset reg_ref_(L"Mod_Ref_Ref", &Rst_Ref_Sta);

long Ms_Now() { return static_cast<long>(vb::Clock::Ms()); }

// The project-level object variables handed over module by module (Int::Put_InV_Mdl), until the pass is
// cancelled. When the member index found the modules as the last completed pass left them, but for
// those read again moved to the end, each with its key's part (its object variables too) as it was,
// only the moved ones are handed over.
void Put_Prj_InV(const Idx_Bld& idx) {
    if (idx.KeptOk && idx.Same && Int::Put_InV_Kep(idx.Left, idx.Count)) {
        for (long m = static_cast<long>(std::min(idx.Tail, idx.Count)) + 1; m <= MRf_MdlTbl.Count(); ++m) {
            const Mdl_Ent& e = MRf_MdlTbl.Item(m);
            Int::Put_InV_Mdl(Mdl_Nam_Of(e), e.InV);
        }
        Int::End_InV_Prj();
        return;
    }
    size_t seen = 0;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        if (seen++ % Msg_Pmp == 0) win32::DoEvents();
        if (MRf_CanFlg) break;
        Int::Put_InV_Mdl(Mdl_Nam_Of(e), e.InV);
    }
    Int::End_InV_Prj();
}

// A module queued for the reference scan: where its name stands in the queue's text, and the hash the
// module tables index it by (Ref_Tbl::Key_Hash), taken once for the run's look-ups of it.
struct Que_Mdl {
    uint32_t Off = 0, Len = 0;
    size_t Hsh = 0;
};
// The queue: its modules' names copied one after another into one text of its own, not each into a
// string (the tables they come from may change while the queue is scanned).
struct Ref_Que {
    std::wstring Txt;
    std::vector<Que_Mdl> Mdl;
    void Add(std::wstring_view name, size_t hash) {
        Mdl.push_back({static_cast<uint32_t>(Txt.size()), static_cast<uint32_t>(name.size()), hash});
        Txt.append(name);
    }
    std::wstring_view Nam(const Que_Mdl& q) const { return std::wstring_view(Txt).substr(q.Off, q.Len); }
};

// The modules to scan: those the definition pass read again, then, when what words resolve to changed
// (`wide`), every other one that writes a name that came, went or changed its scope (MRf_ChgWrd; every
// one when nothing was resolved against before). A module without statement text (loaded from the
// per-project file and not read since) that writes one is noted for the run to read (Que_Txt_Les). A
// module whose callees' entries only moved keeps its text.
Ref_Que Mak_Ref_Que(bool wide, const std::shared_ptr<vbe::VBComponents>& comps) {
    Ref_Que queue;
    queue.Mdl.reserve(static_cast<size_t>(MRf_ChgMdl.Count()));
    for (const std::wstring& name : MRf_ChgMdl) queue.Add(name, MRf_RefTbl.Key_Hash(name));
    if (wide) {
        const bool all = rs.MRf_ChgAll;
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            // Most modules write none of the words: asked first, before the name is hashed.
            if (!all && !Wrt_Any(Mdl_Wrd(e, comps), rs.MRf_ChgWrd)) continue;
            const std::wstring_view name = Mdl_Nam_Of(e);
            const size_t h = MRf_RefTbl.Key_Hash(name);
            if (MRf_ChgMdl.Find_Node(name, h)) continue;
            if (e.RCd) {
                queue.Add(name, h);
            } else {
                rs.MRf_TxtLesMdl.emplace_back(name);
            }
        }
    }
    return queue;
}

// Each queued module scanned (Get_Ref_Lop) into its reference text, until the pass is cancelled.
void Scn_Ref_Que(const Ref_Que& queue, const std::shared_ptr<vbe::VBComponents>& comps) {
    Dsp_Anl_Res(L"Ref", L"", static_cast<long>(queue.Mdl.size()));
    // The store holds the modules mostly in the project's order: a component is looked for first as
    // far from the place of the last one found as its entry stands from the last one's entry. That
    // needs the entry's place, which the store works out again after a module moved in it (once,
    // about two instructions a module): a queue of fewer modules than one in a hundred of the store's
    // looks each component up by its name alone.
    const bool near = queue.Mdl.size() * 100 >= static_cast<size_t>(MRf_MdlTbl.Count());
    long off = 0;
    for (const Que_Mdl& q : queue.Mdl) {
        const std::wstring_view name = queue.Nam(q);
        const size_t hash = q.Hsh;
        win32::DoEvents();
        if (MRf_CanFlg) break;
        // A module removed while messages were pumped, or one the definition pass did not read, is
        // skipped here as there.
        VB_CONTRACT(hash == MRf_MdlTbl.Key_Hash(name), "the module tables hash a name alike");
        std::shared_ptr<vbe::VBComponent> comp;
        const Mdl_Ent* entry = nullptr;
        if (near) {
            const vb::List_Core::Node* node = MRf_MdlTbl.Find_Node(name, hash);
            const long place = node ? MRf_MdlTbl.Index_Of(*node) : 0;
            long cmp = place + off;
            comp = comps->Find_Near(name, cmp);
            if (comp && node) off = cmp - place;
            if (node) entry = &MRf_MdlTbl.Item(place);
        } else {
            comp = comps->Find(name);
            entry = MRf_MdlTbl.Find(name, hash);
        }
        if (!comp || !entry || !entry->RCd) continue;
        MRf_PhsTim = Ms_Now();
        MRf_VBComp = comp;
        MRf_RCaTbl.Clear();
        // The entry found serves the scan when the component bears the very name it was found by.
        Get_Ref_Lop(comp->Name_View() == name ? entry : nullptr, hash);
        const long ms = Ms_Now() - MRf_PhsTim;
        MRf_PasTim += ms;
        Dsp_Anl_Res({}, comp->Name_View(), 0);
        if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"モジュール別参照情報取得", comp->Name(), std::to_wstring(ms));
    }
}

// The pass's end, also when it was cancelled: its tables emptied, the joined text closed, and the
// member index kept for the next pass when this one ran to its end.
void End_Ref_Pas(bool bulk) {
    MRf_RCaTbl.Clear();
    MRf_RCaErr.Clear();
    Int::End_InV_Pas();  // again at the guard's end: it only empties what is empty then
    Int::Set_Ref_Txt();
    // The index is kept for the next pass only when this one ran to its end.
    if (!MRf_CanFlg) {
        MRf_IdxKep = std::move(MRf_MemIdx);
        rs.MRf_IdxOk = true;
    }
    MRf_MemIdx.RemoveAll();
    MRf_WrdMem.Done(bulk);
    Int::Clr_Hdr_Lin();
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    if (MRf_CanFlg) rs.MRf_MrkNew = false;  // the marking, when it runs, reads the texts
}

}  // namespace

// ---- The pass -----------------------------------------------------------------------------------

void Get_Ref_Man() try {
    if (MRf_CanFlg) return;
    const long start = Ms_Now();
    MRf_RefChg = false;
    rs.MRf_ChgWrd.clear();
    rs.MRf_ChgAll = false;
    rs.MRf_ChnWrd.clear();
    MRf_WrdMem.clear();
    MRf_MemIdx.RemoveAll();
    MRf_CurInV.Clear();

    // The member index over every module of the store: the kept one, as it is or with the entries of
    // the modules read again moved, else built anew.
    Idx_Bld idx;
    if (!Chk_Idx_Ord(idx)) return;
    Upd_Idx_Prt(idx);
    Mov_Kep_Idx(idx);
    Chk_Idx_Wid(idx);
    Set_Mem_Idx(idx);
    // The modules' parts served to build the index; the scan that follows holds the most, and their
    // storage serves it.
    std::vector<Idx_Prt>().swap(idx.Parts);
    std::wstring().swap(idx.All);
    if (MRf_CanFlg) return;

    // Project-level object variables: only the modules whose records changed are read again.
    Int::Bgn_InV_Prj();
    struct Pas_End {  // the pass's answers end with it, also when it stops early
        ~Pas_End() { Int::End_InV_Pas(); }
    } pas_end;
    Put_Prj_InV(idx);
    if (MRf_CanFlg) return;
    if (Mod_Main::MMn_MsrFlg) Int::Put_Tim_Rec(L"参照関係取得時の初期処理", L"", std::to_wstring(Ms_Now() - start));

    MRf_RCaErr.Clear();
    MRf_ErrFlg = false;
    auto comps = Int::Act_Cmps();
    const Ref_Que queue = Mak_Ref_Que(idx.Wide, comps);
    Bgn_Mrk_New();
    // A pass that reads most modules joins the texts once at its end, and takes the modules' words.
    const bool bulk = queue.Mdl.size() * 4 > idx.Count;
    if (bulk) MRf_RefTbl.Defer();
    // The places of the callees' marks met, kept for a pass that reads most modules (the marks may
    // have changed since the last pass): one that reads a few meets each callee a few times.
    if (bulk) rs.MRf_MrkQck.assign(size_t{1} << 12, 0);
    else rs.MRf_MrkQck.clear();
    Scn_Ref_Que(queue, comps);
    End_Ref_Pas(bulk);
    if (bulk && !MRf_CanFlg) Set_Blk_Wrd();
} catch (...) {
    rs.MRf_MrkNew = false;
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    MRf_WrdMem.clear();
    Int::Clr_Hdr_Lin();
    MRf_RefTbl.Compact();  // the joined text without the gaps of a pass cut short
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Ref_Man");
}

namespace Int {

bool Que_Txt_Les() {
    std::vector<std::wstring> names = std::move(rs.MRf_TxtLesMdl);
    rs.MRf_TxtLesMdl.clear();
    if (names.empty() || MRf_CanFlg) return false;
    MRf_ChgMdl.Clear();
    for (const std::wstring& name : names)
        if (const Mdl_Ent* e = MRf_MdlTbl.Find(name); e && !e->RCd && !MRf_ChgMdl.Exists(name)) Add_Chg_Mdl(name);
    return MRf_ChgMdl.Count() > 0;
}

}  // namespace Int

// ---- Broken references, marks and the cursor -----------------------------------------------------

bool Chk_Ref_Err() try {
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj) return true;
    for (const auto& ref : prj->References()->All()) {
        if (!ref->IsBroken) continue;
        MRf_RefErr = true;
        Mod_Service::Srv_Put_Log(L"参照不可のコンポーネントがあります。\r\n", 1);
        return Int::Ask_Yes_No(L"参照不可のコンポーネントがあるため機能が正常に動作しないことがあります。    |"
                               L"処理を続行しますか。",
                               1, Mod_Main::MMn_PrgFrm);
    }
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Chk_Ref_Err");
}

}  // namespace Mod_Ref
