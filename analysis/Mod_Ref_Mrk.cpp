// Reference pass: the procedure marks (who calls, who is called) and what a run keeps of the texts it
// replaces to set them: the old reference texts, the statement texts and per-procedure records of
// the last scan, and the number of records that name each callee.
#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Ref.h"
#include "core/Mod_Main_Err.h"

namespace Mod_Ref {

namespace {

Mrk_Key Mrk_Key_Of(std::wstring_view key) {
    Mrk_Key k{key};
    size_t h = Hsh_Bgn, i = 0;
    for (; i < key.size() && key[i] != L'.'; ++i) h = Hsh_Stp(h, key[i]);
    k.MdlHsh = h;
    k.MdlLen = static_cast<uint32_t>(i);
    for (; i < key.size(); ++i) h = Hsh_Stp(h, key[i]);
    k.Hsh = h;
    return k;
}

// The slot of a module among the modules whose texts changed in this run (MRf_RefOld), or the free
// slot where it would go; h is its hash (Wrd_Hsh).
size_t Old_Slot(std::wstring_view module, size_t h) {
    VB_CONTRACT(h == Wrd_Hsh(module), "the hash given is the key's");
    return rs.MRf_RefOldIdx.Slot(h, [&](size_t i) { return MRf_RefOld[i].Mdl == module; });
}

// The modules whose texts changed in this run forgotten, with their slots.
void Clr_Ref_Old() {
    rs.MRf_RefOldIdx.Clear_Used(MRf_RefOld.size(), [](size_t i) { return Wrd_Hsh(MRf_RefOld[i].Mdl); });
    MRf_RefOld.clear();
}

// The length of the text two texts begin with alike, looked for a block at a time.
size_t Cmn_Hed(const wchar_t* a, const wchar_t* b, size_t n) {
    size_t i = 0;
    for (size_t step : {256, 16})
        while (i + step <= n && std::wmemcmp(a + i, b + i, step) == 0) i += step;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}
// The length of the text two texts end with alike, no longer than n.
size_t Cmn_Tal(std::wstring_view a, std::wstring_view b, size_t n) {
    const wchar_t* ea = a.data() + a.size();
    const wchar_t* eb = b.data() + b.size();
    size_t i = 0;
    for (size_t step : {256, 16})
        while (i + step <= n && std::wmemcmp(ea - i - step, eb - i - step, step) == 0) i += step;
    while (i < n && ea[-1 - static_cast<ptrdiff_t>(i)] == eb[-1 - static_cast<ptrdiff_t>(i)]) ++i;
    return i;
}

// The records of two reference texts of a module between the whole records both begin with and
// those both end with.
std::pair<std::wstring_view, std::wstring_view> Mid_Ref(std::wstring_view a, std::wstring_view b) {
    const size_t n = std::min(a.size(), b.size());
    const size_t head = Cmn_Hed(a.data(), b.data(), n);
    if (head == a.size() && head == b.size()) return {};
    // The record the first difference stands in begins at the last "%" before it.
    size_t from = head == 0 ? 0 : a.rfind(L'%', head - 1);
    if (from == npos) from = 0;
    // The records both end with begin at the first "%" of the text they end with alike.
    const size_t tail = Cmn_Tal(a, b, n - from);
    size_t to = a.find(L'%', a.size() - tail);
    if (to == npos) to = a.size();
    const size_t cut = a.size() - to;
    return {a.substr(from, a.size() - cut - from), b.substr(from, b.size() - cut - from)};
}

// Whether no mark and no reference record stands: the mark dictionary is empty, and neither the
// table's texts nor the texts this run cut from it hold a record.
bool Mrk_Non() {
    if (MRf_RIfDic.Count() != 0) return false;
    for (std::wstring_view t : MRf_RefTbl)
        if (t.find(L'%') != npos) return false;
    for (const Ref_Old& o : MRf_RefOld) {
        if (o.Txt.find(L'%') != npos) return false;
        if (!o.Prt) continue;
        const std::wstring_view now = MRf_RefTbl.Item(o.Mdl).View();
        if (now.substr(0, o.From).find(L'%') != npos || now.substr(now.size() - o.Cut).find(L'%') != npos) return false;
    }
    return true;
}

// Every old text whole: a part kept put together with the table's text around it.
void Whl_Old() {
    for (Ref_Old& o : MRf_RefOld) {
        if (!o.Prt) continue;
        const std::wstring_view now = MRf_RefTbl.Item(o.Mdl).View();
        std::wstring whole;
        whole.reserve(o.From + o.Txt.size() + o.Cut);
        whole.assign(now.substr(0, o.From)).append(o.Txt).append(now.substr(now.size() - o.Cut));
        o.Txt = std::move(whole);
        o.Prt = false;
    }
}

// The marks and callee counts after a run whose scan set every mark from nothing and counted every
// record it wrote, by the place of the callee's mark: the dictionary holds no removed entry then.
void Cnt_Of_Scn(bool bulk) {
    size_t at = 0;
    const std::vector<long>& cnt = rs.MRf_MrkCnt;
    // The callees counted first, so that their table is made once at its size.
    size_t callees = 0, chars = 0;
    MRf_RIfDic.For_Each([&](std::wstring_view key, const std::wstring&) {
        if (at < cnt.size() && cnt[at] > 0) ++callees, chars += key.size();
        ++at;
    });
    MRf_CeeCnt.Room_For(callees, chars);
    at = 0;
    MRf_RIfDic.For_Each([&](std::wstring_view key, const std::wstring&) {
        if (at < cnt.size() && cnt[at] > 0) {
            const size_t p = MRf_CeeCnt.Place_Or_Add(key, Wrd_Hsh(key));
            MRf_CeeCnt.Cnt(p) = cnt[at];
        }
        ++at;
    });
    std::vector<long>().swap(rs.MRf_MrkCnt);
    MRf_CntOk = true;
    rs.MRf_MrkLft = MRf_RIfDic.Count();
    if (bulk) MRf_CeeCnt.Fit();
    Clr_Ref_Old();
}

// The marks of the keys met, by their callee counts and, for a key of a changed module, whether it
// was met as a caller: a mark of neither is taken away.
void Put_Mrk_Key(Mrk_Set& keys) {
    bool added = false;
    for (Mrk_Key& k : keys.Keys()) {
        std::wstring* item = MRf_RIfDic.Find(k.Key, k.Hsh);
        k.Calls = item && item->size() >= 2 ? (*item)[item->size() - 2] : L'-';
        if (rs.MRf_RefOldIdx.Used(Old_Slot(k.Key.substr(0, k.MdlLen), k.MdlHsh)))
            k.Calls = k.Cal ? L'1' : L'-';  // a key of a changed module
        long* n = k.Stp ? &MRf_CeeCnt.Get_Or_Add(k.Key, k.Hsh) : MRf_CeeCnt.Find(k.Key, k.Hsh);
        if (n) *n = std::max(*n + k.Stp, 0L);  // a callee no record names reads as none
        k.Called = n && *n > 0 ? L'1' : L'-';
        if (k.Calls == L'-' && k.Called == L'-') {
            if (item) MRf_RIfDic.Remove(k.Key);
            continue;
        }
        if (!item) {
            k.New = added = true;
            continue;
        }
        (*item)[item->size() - 2] = k.Calls;
        (*item)[item->size() - 1] = k.Called;
    }
    // A mark not in the dictionary yet is entered at its end. The per-project file writes the marks
    // in the dictionary's order, and that order has always been the one of a hash set of the keys
    // met, filled in the order they were met: the new marks are entered in that set's order.
    if (!added) return;
    std::unordered_set<std::wstring_view> order;
    for (const Mrk_Key& k : keys.Keys()) order.insert(k.Key);
    for (std::wstring_view key : order) {
        const Mrk_Key& k = *keys.Find(key, Wrd_Hsh(key));
        if (!k.New) continue;
        std::wstring& item = MRf_RIfDic.Get_Or_Add(key, k.Hsh, [&] { return New_RIf(key); });
        item[item.size() - 2] = k.Calls;
        item[item.size() - 1] = k.Called;
    }
}

}  // namespace

void Bgn_Mrk_New() {
    // With no mark and no record standing (the first analysis), the scan's marks are the run's.
    rs.MRf_MrkNew = Mrk_Non();
    if (rs.MRf_MrkNew) {
        // Every caller and callee is a member: room for them all.
        size_t members = 0;
        for (const Mdl_Ent& e : MRf_MdlTbl) members += static_cast<size_t>(e.Mem.Count());
        MRf_RIfDic.RemoveAll();  // empty already, but perhaps of removed entries, which keep places
        MRf_RIfDic.Reserve(members, members * 32);  // "module.member": 32 characters is room for most
        MRf_CeeCnt.Clear_For(members);
        rs.MRf_MrkCnt.assign(members, 0);
        MRf_CntOk = false;  // counted by the scan, so only once it ran to its end
    }
}

namespace Int {

void Kep_Ref_Old(const std::wstring& module, std::optional<std::wstring_view> old, std::optional<std::wstring_view> now) {
    Key_Idx& idx = rs.MRf_RefOldIdx;
    idx.Room(MRf_RefOld.size(), [](size_t i) { return Wrd_Hsh(MRf_RefOld[i].Mdl); });
    const size_t at = Old_Slot(module, Wrd_Hsh(module));
    if (idx.Used(at)) {
        // Kept already: a part kept is made whole while the text it was kept against, `old`, stands.
        Ref_Old& o = MRf_RefOld[idx.Place(at)];
        if (o.Prt && old) {
            std::wstring whole;
            whole.reserve(o.From + o.Txt.size() + o.Cut);
            whole.assign(old->substr(0, o.From)).append(o.Txt).append(old->substr(old->size() - o.Cut));
            o.Txt = std::move(whole);
            o.Prt = false;
        }
        return;
    }
    Ref_Old& o = MRf_RefOld.emplace_back();
    o.Mdl = module;
    idx.Put(at, MRf_RefOld.size() - 1);
    if (old && now) {
        // Only the records between those both texts begin and end with alike, which are the ones the
        // marking counts: the rest stands in the table's text.
        const auto [was, is] = Mid_Ref(*old, *now);
        o.Prt = true;
        o.From = was.empty() && is.empty() ? now->size() : static_cast<size_t>(is.data() - now->data());
        o.Cut = now->size() - o.From - is.size();
        o.Txt.assign(was);
    } else if (old) {
        o.Txt.assign(*old);
    }
}

const Cod_Txt* Kep_RCd_Old(const std::wstring& module, Cod_Txt& old) {
    const auto m = rs.MRf_PrcMem.find(module);
    if (m == rs.MRf_PrcMem.end()) return nullptr;
    if (!m->second.Fresh) {  // read again before: the records kept are of an older text
        rs.MRf_PrcMem.erase(m);
        return nullptr;
    }
    m->second.Fresh = false;
    Cod_Txt& kept = rs.MRf_RCdOld[module];
    kept = std::move(old);
    return &kept;
}

void Kep_Prc_Sam(const std::wstring& module, const std::vector<long>& same, size_t count, std::vector<size_t>&& chars) {
    if (!rs.MRf_RCdOld.count(module)) return;
    Ref_State::Prc_Sam& s = rs.MRf_PrcSam[module];
    s.Old.assign(same.begin(), same.end());
    s.Count = count;
    s.At = std::move(chars);
}

void Cut_Ref_Txt(const std::wstring& module) {
    rs.MRf_PrcMem.erase(module);
    const auto old = MRf_RefTbl.Find(module);
    if (!old) return;
    Kep_Ref_Old(module, old->View());
    MRf_RefTbl.Remove(module);
    MRf_RefCut = true;
}

void Set_Ref_Txt() { MRf_RefTbl.Settle(); }

void Clr_Ref_Mrk() {
    rs.MRf_PrtOld = true;  // the store was emptied or is filled from elsewhere
    rs.MRf_TxtLesMdl.clear();
    rs.MRf_MrkNew = false;
    rs.MRf_PrcMem.clear();
    rs.MRf_RCdOld.clear();
    rs.MRf_PrcSam.clear();
    Clr_Ref_Old();
    MRf_CeeCnt.clear();
    MRf_CntOk = true;
    MRf_RefCut = false;
}

void Mak_Mrk_All() {
    MRf_RIfDic.RemoveAll();
    auto mark = [](std::wstring_view key, size_t at) {
        std::wstring& item = MRf_RIfDic.Get_Or_Add(key, MRf_RIfDic.Hash_Of(key), [&] { return New_RIf(key); });
        item[item.size() - at] = L'1';
    };
    for (long i = 1; i <= MRf_RefTbl.Count(); ++i)
        For_Ref(MRf_RefTbl.Item(i).View(), [&](std::wstring_view caller, std::wstring_view callee) {
            mark(caller, 2);
            mark(callee, 1);
        });
    MRf_CntOk = false;
    rs.MRf_MrkLft = MRf_RIfDic.Count();
}

void New_Ref_Tbl() {
    Clr_Ref_Mrk();
    MRf_CntOk = false;  // the texts come from elsewhere: count them when one of them next changes
    Set_Ref_Txt();
}

void Upd_Ref_Mrk() {
    Set_Ref_Txt();
    MRf_RefCut = false;
    const bool scanned = std::exchange(rs.MRf_MrkNew, false);
    if (MRf_RefOld.empty()) {
        rs.MRf_MrkLft = MRf_RIfDic.Count();
        return;
    }
    const bool bulk = MRf_RefOld.size() * 4 > static_cast<size_t>(MRf_RefTbl.Count());
    if (scanned) {
        Cnt_Of_Scn(bulk);
        return;
    }
    // Views into the old and the present texts, which stay put until the marks are set.
    Mrk_Set& keys = rs.MRf_MrkKey;  // callers and callees whose marks may have changed
    keys.clear();
    // A procedure's records stand together: its name is entered once for them all.
    auto count = [&](std::wstring_view text, long step, bool now = false) {
        std::wstring_view last;
        bool any = false;
        For_Ref(text, [&](std::wstring_view caller, std::wstring_view callee) {
            if (!any || caller != last) {
                Mrk_Key& k = keys.Add(Mrk_Key_Of(caller));
                if (now) k.Cal = true;
                last = caller;
                any = true;
            }
            Mrk_Key& k = keys.Add(Mrk_Key_Of(callee));
            k.Stp += step;
        });
    };
    // The records a module's old and present texts begin and end with alike leave their marks as
    // they were: only the records between are counted. A key of a changed module not met as a
    // caller there may still be one in the rest of its module's present text. Keys new to the
    // dictionary are entered in the order all the keys met give (below): when more than one is met,
    // every record is counted (false). One alone goes to the dictionary's end whatever that order:
    // the keys of the records both texts begin and end with have their marks already (a caller of a
    // changed module calls, a callee is called).
    auto count_mid = [&] {
        for (const Ref_Old& o : MRf_RefOld) {
            const auto now = MRf_RefTbl.Find(o.Mdl);
            if (!now) {
                count(o.Txt, -1);
                continue;
            }
            const auto [was, is] = o.Prt ? std::pair{std::wstring_view(o.Txt), now->substr(o.From, now->size() - o.Cut - o.From)}
                                         : Mid_Ref(o.Txt, now->View());
            count(was, -1);
            count(is, 1, true);
        }
        size_t absent = 0;
        for (Mrk_Key& k : keys.Keys()) {
            if (!MRf_RIfDic.Find(k.Key, k.Hsh) && ++absent > 1) return false;
            const std::wstring_view mdl = k.Key.substr(0, k.MdlLen);
            if (k.Cal || !rs.MRf_RefOldIdx.Used(Old_Slot(mdl, k.MdlHsh))) continue;
            const auto now = MRf_RefTbl.Find(mdl);
            std::wstring& pat = rs.MRf_CalBuf;
            pat.assign(1, L'%').append(k.Key).append(1, L'#');
            k.Cal = now && now->find(pat) != npos;
        }
        return true;
    };
    // A run over most modules, or one after marks were taken away, counts every record.
    if (!MRf_CntOk) {
        MRf_CeeCnt.clear();
        for (long i = 1; i <= MRf_RefTbl.Count(); ++i)
            For_Ref(MRf_RefTbl.Item(i).View(), [&](std::wstring_view, std::wstring_view callee) {
                ++MRf_CeeCnt.Cnt(MRf_CeeCnt.Place_Or_Add(callee, Wrd_Hsh(callee)));
            });
        MRf_CntOk = true;
        Whl_Old();
        for (const Ref_Old& o : MRf_RefOld) count(o.Txt, 0);
        for (const Ref_Old& o : MRf_RefOld)
            if (const auto now = MRf_RefTbl.Find(o.Mdl)) count(now->View(), 0, true);
    } else if (bulk || MRf_RIfDic.Count() < rs.MRf_MrkLft || !count_mid()) {
        keys.clear();
        Whl_Old();  // after the keys of count_mid, which view the parts, are gone
        for (const Ref_Old& o : MRf_RefOld) count(o.Txt, -1);
        for (const Ref_Old& o : MRf_RefOld)
            if (const auto now = MRf_RefTbl.Find(o.Mdl)) count(now->View(), 1, true);
    }
    Put_Mrk_Key(keys);
    rs.MRf_MrkLft = MRf_RIfDic.Count();
    keys.Done(bulk);
    if (bulk) MRf_CeeCnt.Fit();
    Clr_Ref_Old();
}

}  // namespace Int

std::wstring Set_Ref_Mrk(const std::wstring& module, const std::wstring& procedure) try {
    return Set_Ref_Mrk(procedure.empty() ? module : module + L"." + procedure);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Ref_Mrk");
}

std::wstring Set_Ref_Mrk(std::wstring_view key) try {
    const std::wstring* item = MRf_RIfDic.Find(key);
    if (!item || item->size() < 2) return {};
    std::wstring_view flags = std::wstring_view(*item).substr(item->size() - 2);
    if (flags == L"1-") return L"↓";
    if (flags == L"-1") return L"\u3000↑";
    if (flags == L"11") return L"↓↑";
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Ref_Mrk");
}

}  // namespace Mod_Ref
