// The hit records of a slot: one "L" and "M" record per module, a "P" record per member when the slot
// shows procedure names, an "R" record per physical line of each reported statement. The slot's
// hidden list sorts them: by module flag and name, then by procedure flag, number and name, then
// by line key.
#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Str.h"

#include <algorithm>
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_RTx.h"

using namespace Srch;

namespace {

// The 1-based position of the member's record among its module's "Mem" records (declared APIs
// first, then "%Declare", then the procedures); 0 when the store has none.
long Hit_Mem_Ord(const std::wstring& module, const std::wstring& member) {
    const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(module);
    if (!e) return 0;
    const auto* n = e->Mem.Find_Node(member);
    return n ? e->Mem.Index_Of(*n) : 0;
}

}  // namespace

void Frm_Search::Set_Hit_Lst() try {
    Slt_Rec& s = Src_Slt_Inf.Current();
    std::vector<std::wstring>& list = run_.HitRec;
    const auto& opt = Mod_SysInf::SysInfA.ScOpt;
    const Mod_Main::Srq_Rec& req = Mod_Main::ASR_Cnd;
    ++s.HitCnt;
    ++Run_Cnt;
    if (Cur.Mdl != run_.LstMdl) {
        run_.LstMdl = Cur.Mdl;
        run_.LstMem.clear();
        run_.ModFlg = opt[7] == 1 && Cur.Mdl == req.OrgMdl ? L"X" : opt[5] == 1 && Cur.Mdl == s.OrgMdl ? L"Y" : L"Z";
        list.push_back(run_.ModFlg + L"\t" + Cur.Mdl + L"\t L");
        list.push_back(run_.ModFlg + L"\t" + Cur.Mdl + L"\t M");
    }
    if (Cur.Mem != run_.LstMem || run_.PrcFlg.empty()) {
        run_.LstMem = Cur.Mem;
        const bool is_req = opt[7] == 1 && Cur.Mdl == req.OrgMdl && Cur.Mem == req.OrgMem;
        const bool is_org = opt[5] == 1 && Cur.Mdl == s.OrgMdl && Cur.Mem == s.OrgMem;
        run_.PrcFlg = is_req ? L"X" : is_org ? L"Y" : L"Z";
        run_.PrcFlg += opt[2] == 1 ? L"0000" : vb::Format(Hit_Mem_Ord(Cur.Mdl, Cur.Mem), L"0000");
        if (s.MemDs == 1)
            list.push_back(run_.ModFlg + L"\t" + Cur.Mdl + L"\t" + run_.PrcFlg + L"\t" + Cur.Mem + L"\t P");
    }
    const bool decl = Cur.Mem == L"%Declare";
    const long base = decl ? Cur.StmLin : Cur.StmLin - Cur.MemLin + 1;
    const std::wstring t = vb::Trim(Cur.LinTxt);
    std::wstring mark;
    if (!t.empty() && t[0] == L'\'') {
        const bool one = vb::Right(t, 1) == L"①", two = vb::Right(t, 1) == L"②";
        mark = std::wstring(L"'~~~") + (one ? L"1" : two ? L"2" : L"0");
    }
    const std::wstring head = run_.ModFlg + L"\t" + Cur.Mdl + L"\t" + run_.PrcFlg + L"\t" + Cur.Mem + L"\t";
    const std::vector<std::wstring> lines = vb::Split(Cur.LinTxt, L"\r\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        const long n = static_cast<long>(i);
        const std::wstring key = vb::Format(Cur.StmLin * 100 + n, L"0000000");
        std::wstring r;  // written once, in its own size
        r.reserve(head.size() + key.size() + lines[i].size() + mark.size() + Cur.HitWrd.size() + 32);
        r += head;
        r += key;
        r += L'\t';
        r += lines[i];
        r += mark;
        r += L'\t';
        Mod_Form::Dec_Into(r, n + base);
        r += L'\t';
        r += Cur.HitWrd;
        r += L"\t R";
        list.push_back(std::move(r));
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Hit_Lst");
}

// The gathered records go to the list in its own order: a sorted list box places an item after the
// items that sort equal to it, so a stable sort by the same collation gives the order the list would
// give them one by one, and each then comes to the list's end without moving the others.
void Frm_Search::Flu_Hit_Lst() try {
    std::vector<std::wstring>& recs = run_.HitRec;
    forms::ListBox& list = FLs_Result(Src_Slt_Inf.Cur);
    // The records mostly come in their order already: then the sort, which would keep it, is spared.
    bool sorted = true;
    for (size_t i = 1; i < recs.size() && sorted; ++i) sorted = vb::Collate(recs[i - 1], recs[i]) <= 0;
    if (sorted) {
        for (std::wstring& r : recs) list.AddItem(std::move(r));
        recs.clear();
        return;
    }
    std::vector<std::pair<std::wstring, size_t>> keys;
    keys.reserve(recs.size());
    for (size_t i = 0; i < recs.size(); ++i) keys.emplace_back(vb::Fold_Txt(recs[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return vb::Collate_Folded(recs[a.second], a.first, recs[b.second], b.first) < 0;
    });
    for (const auto& k : keys) list.AddItem(std::move(recs[k.second]));
    recs.clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Flu_Hit_Lst");
}
