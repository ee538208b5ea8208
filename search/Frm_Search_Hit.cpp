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

// The characters a whole number takes in plain decimal, at least `least` digits.
size_t Hit_Dig(long v, size_t least) {
    size_t n = v < 0 ? 1 : 0;
    unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    size_t d = 1;
    for (unsigned long p = 10; d < 19 && u >= p; p *= 10) ++d;
    return n + std::max(d, least);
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
        for (const wchar_t* type : {L"\t L", L"\t M"}) {
            run_.HitGrp.push_back({list.size(), std::wstring::npos});
            list.push_back(run_.ModFlg + L"\t" + Cur.Mdl + type);
        }
    }
    if (Cur.Mem != run_.LstMem || run_.PrcFlg.empty()) {
        run_.LstMem = Cur.Mem;
        const bool is_req = opt[7] == 1 && Cur.Mdl == req.OrgMdl && Cur.Mem == req.OrgMem;
        const bool is_org = opt[5] == 1 && Cur.Mdl == s.OrgMdl && Cur.Mem == s.OrgMem;
        std::wstring& flg = run_.PrcFlg;
        flg = is_req ? L"X" : is_org ? L"Y" : L"Z";
        if (opt[2] == 1) {
            flg += L"0000";
        } else {  // the member's place, four digits at least, as the format "0000" writes it
            const size_t k = flg.size();
            Mod_Form::Dec_Into(flg, Hit_Mem_Ord(Cur.Mdl, Cur.Mem));
            if (flg.size() - k < 4) flg.insert(k, 4 - (flg.size() - k), L'0');
        }
        std::wstring& h = run_.HitHed;
        h.clear();
        h.reserve(run_.ModFlg.size() + Cur.Mdl.size() + flg.size() + Cur.Mem.size() + 4);
        for (const std::wstring_view part : {std::wstring_view(run_.ModFlg), std::wstring_view(Cur.Mdl), std::wstring_view(flg),
                                             std::wstring_view(Cur.Mem)}) {
            h += part;
            h += L'\t';
        }
        run_.HitGrp.push_back({list.size(), h.size()});
        if (s.MemDs == 1) {
            std::wstring p;
            p.reserve(h.size() + 2);
            p += h;
            p += L" P";
            list.push_back(std::move(p));
        }
    }
    const bool decl = Cur.Mem == L"%Declare";
    const long base = decl ? Cur.StmLin : Cur.StmLin - Cur.MemLin + 1;
    // A comment statement carries the mark of its last character.
    const std::wstring_view all = Cur.LinTxt;
    const size_t b = all.find_first_not_of(L' '), e = all.find_last_not_of(L' ');
    std::wstring_view mark;
    if (b != std::wstring_view::npos && all[b] == L'\'')
        mark = all[e] == L'①' ? L"'~~~1" : all[e] == L'②' ? L"'~~~2" : L"'~~~0";
    const std::wstring& head = run_.HitHed;
    // A record for each of the statement's lines (none for an empty text).
    for (size_t at = 0, i = 0; !all.empty() && at <= all.size(); ++i) {
        const size_t end = std::min(all.find(L"\r\n", at), all.size());
        const std::wstring_view line = all.substr(at, end - at);
        at = end + 2;
        const long n = static_cast<long>(i);
        const long no = n + base;
        std::wstring r;  // written once, in its own size: it is kept as long as the slot
        r.reserve(head.size() + Hit_Dig(Cur.StmLin * 100 + n, 7) + line.size() + mark.size() + Hit_Dig(no, 1) +
                  Cur.HitWrd.size() + 6);
        r += head;
        const long key = Cur.StmLin * 100 + n;
        if (key >= 0) {  // seven digits at least, as the key's format writes it
            const size_t k = r.size();
            Mod_Form::Dec_Into(r, key);
            if (r.size() - k < 7) r.insert(k, 7 - (r.size() - k), L'0');
        } else {
            r += vb::Format(key, L"0000000");
        }
        r += L'\t';
        r += line;
        r += mark;
        r += L'\t';
        Mod_Form::Dec_Into(r, no);
        r += L'\t';
        r += Cur.HitWrd;
        r += std::wstring_view(L"\t R");
        list.push_back(std::move(r));
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Hit_Lst");
}

// The gathered records go to the list in its own order: a sorted list box places an item after the
// items that sort equal to it, so a stable sort by the same collation gives the order the list would
// give them one by one, and each then comes to the list's end without moving the others.
// Records of different groups compare as their heads do (each head ends where a TAB stands in the
// other record, or is the whole record), so the groups are sorted by their heads and each group's
// records by what follows the head, which they share. Two groups whose heads fold alike (a member
// reported again after others) would interleave, and so would records gathered after a flush
// (they start no group): then the records are sorted one by one.
void Frm_Search::Flu_Hit_Lst() try {
    std::vector<std::wstring>& recs = run_.HitRec;
    const std::vector<Run_Sta::Hit_Grp>& grps = run_.HitGrp;
    forms::ListBox& list = FLs_Result(Src_Slt_Inf.Cur);
    struct Grp {
        size_t at, end, hed;
        std::wstring key;  // the head folded
    };
    std::vector<Grp> g;
    g.reserve(grps.size());
    bool whole = grps.empty() ? !recs.empty() : grps.front().At != 0;
    for (size_t i = 0; i < grps.size() && !whole; ++i) {
        const size_t end = i + 1 < grps.size() ? grps[i + 1].At : recs.size();
        if (end == grps[i].At) continue;  // a member without records of its own
        const size_t hed = std::min(grps[i].Hed, recs[grps[i].At].size());
        g.push_back({grps[i].At, end, hed, vb::Fold_Txt(std::wstring_view(recs[grps[i].At]).substr(0, hed))});
    }
    auto head = [&](const Grp& x) { return std::wstring_view(recs[x.at]).substr(0, x.hed); };
    // The groups' order, sorted as their places (a group, with its folded head, is not moved).
    std::vector<uint32_t> gi(g.size());
    for (uint32_t i = 0; i < gi.size(); ++i) gi[i] = i;
    auto before = [&](uint32_t a, uint32_t b) { return vb::Collate_Folded(head(g[a]), g[a].key, head(g[b]), g[b].key) < 0; };
    // The groups often come in their order already: then a look at each pair is all the sort takes.
    if (!std::is_sorted(gi.begin(), gi.end(), before)) std::stable_sort(gi.begin(), gi.end(), before);
    for (size_t i = 1; i < gi.size() && !whole; ++i) whole = g[gi[i]].key.starts_with(g[gi[i - 1]].key);
    std::vector<size_t> order;
    order.reserve(recs.size());
    if (whole) {
        std::vector<std::pair<std::wstring, size_t>> keys;
        keys.reserve(recs.size());
        for (size_t i = 0; i < recs.size(); ++i) keys.emplace_back(vb::Fold_Txt(recs[i]), i);
        std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
            return vb::Collate_Folded(recs[a.second], a.first, recs[b.second], b.first) < 0;
        });
        for (const auto& k : keys) order.push_back(k.second);
    } else {
        for (const uint32_t k : gi) {
            const Grp& x = g[k];
            const size_t from = order.size();
            auto rest = [&](size_t i) { return std::wstring_view(recs[i]).substr(x.hed); };
            bool sorted = true;
            for (size_t i = x.at; i < x.end; ++i) {
                order.push_back(i);
                if (i > x.at && sorted) sorted = vb::Collate(rest(i - 1), rest(i)) <= 0;
            }
            if (!sorted)
                std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(from), order.end(),
                                 [&](size_t a, size_t b) { return vb::Collate(rest(a), rest(b)) < 0; });
        }
    }
    list.Reserve(static_cast<size_t>(list.ListCount()) + order.size());
    for (const size_t i : order) list.AddItem(std::move(recs[i]));
    // Released, not kept for the next search: the records live on in the list.
    std::vector<std::wstring>().swap(recs);
    std::vector<Run_Sta::Hit_Grp>().swap(run_.HitGrp);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Flu_Hit_Lst");
}
