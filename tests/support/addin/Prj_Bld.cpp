#include "tests/support/addin/Prj_Bld.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main.h"

namespace qa {

Prj_Bld& Prj_Bld::Open() {
    Mod_Main::Bnd_Edt(vbe);
    Mod_Ref::MRf_HstFil = book_;
    Mod_Ref::MRf_PrjNam = book_.substr(0, book_.rfind(L'.'));
    return *this;
}

namespace {

std::wstring Join(const vb::Collection<std::wstring>& c) {
    std::wstring out;
    for (const std::wstring& s : c) out.append(s).append(L"\n");
    return out;
}

// The records of a text of reference records, each from its "%" on.
template <class F>
void Each_Rec(std::wstring_view text, F&& f) {
    size_t from = text.find(L'%');
    while (from != std::wstring_view::npos) {
        const size_t next = text.find(L'%', from + 1);
        f(text.substr(from, next == std::wstring_view::npos ? next : next - from));
        from = next;
    }
}

// Records joined in sorted order: the joined reference text, where the order of the modules does not count.
std::wstring Sorted_Join(std::vector<std::wstring_view> recs) {
    std::sort(recs.begin(), recs.end());
    std::wstring text;
    for (const std::wstring_view rec : recs) text += rec;
    return text;
}

// The joined text ("text", its records sorted) and the marks ("marks " & key) the modules' reference
// texts ("refs " & module) of `recs` give: a procedure that names a callee calls, a callee named is
// called. Those of `recs` are replaced.
void Put_Derived(std::map<std::wstring, std::wstring>& recs) {
    std::vector<std::wstring_view> all;
    std::map<std::wstring, std::pair<bool, bool>> marks;
    for (auto it = recs.lower_bound(L"refs "); it != recs.end() && it->first.starts_with(L"refs "); ++it) {
        if (it->second == L"(none)") continue;
        Each_Rec(it->second, [&](std::wstring_view rec) {
            all.push_back(rec);
            const size_t hash = rec.find(L'#');
            if (hash == std::wstring_view::npos) return;
            const size_t bar = rec.find(L'|', hash);
            marks[std::wstring(rec.substr(1, hash - 1))].first = true;
            marks[std::wstring(rec.substr(hash + 1, bar == std::wstring_view::npos ? bar : bar - hash - 1))].second = true;
        });
    }
    std::wstring text = Sorted_Join(std::move(all));
    std::erase_if(recs, [](const auto& r) { return r.first.starts_with(L"marks "); });
    for (const auto& [key, flags] : marks)
        recs[L"marks " + key] = key + (flags.first ? L'1' : L'-') + (flags.second ? L'1' : L'-');
    recs[L"text"] = std::move(text);
}

}  // namespace

std::map<std::wstring, std::wstring> Anl_Records(bool stm) {
    using namespace Mod_Ref;
    std::map<std::wstring, std::wstring> out;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        const std::wstring name = e.Mdl.substr(0, e.Mdl.find(L'\t'));
        out[L"store " + name] = e.Mdl + L"\nMem:" + Join(e.Mem) + L"InV:" + Join(e.InV) + L"Def:" + Join(e.Def) +
                                L"Ctl:" + Join(e.Ctl) + (stm ? L"RCd:" + e.RCd.value_or(L"(none)") + L"\n" : L"") + L"CCd:" + e.CCd;
        const auto ref = MRf_RefTbl.Find(name);
        out[L"refs " + name] = ref ? std::wstring(ref->View()) : L"(none)";
    }
    std::vector<std::wstring_view> recs;
    Each_Rec(MRf_RefTxt(), [&](std::wstring_view rec) { recs.push_back(rec); });
    out[L"text"] = Sorted_Join(std::move(recs));
    MRf_RIfDic.For_Each([&](std::wstring_view k, const std::wstring& v) { out[L"marks " + std::wstring(k)] = v; });
    out[L"member name lengths"] = std::to_wstring(MRf_MemMinLen) + L" " + std::to_wstring(MRf_MemMaxLen);
    return out;
}

void Order_Log::Ran(const std::vector<std::wstring>& read) {
    auto& order = Orders.emplace_back();
    for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) order.push_back(e.Mdl.substr(0, e.Mdl.find(L'\t')));
    Last.push_back(Last.empty() ? std::map<std::wstring, size_t>{} : Last.back());
    for (const std::wstring& m : read) Last.back()[m] = Orders.size() - 1;
}

Anl_Expect Order_Log::Expected(const std::map<std::wstring, std::wstring>& inc, size_t run,
                               const std::function<std::map<std::wstring, std::wstring>(const std::vector<std::wstring>&)>& analyse) const {
    // The full analyses, k runs back from `run`, made when first asked for.
    std::map<size_t, std::map<std::wstring, std::wstring>> fulls;
    auto full = [&](size_t k) -> const std::map<std::wstring, std::wstring>& {
        auto [at, added] = fulls.try_emplace(k);
        if (added) at->second = analyse(Orders[run - k]);
        return at->second;
    };
    Anl_Expect out;
    out.Records = full(0);
    {
        std::map<std::wstring, std::wstring> given = out.Records;
        Put_Derived(given);
        if (given != out.Records) out.Fault = "a full analysis's joined text or marks are not those its reference texts give";
    }
    for (auto& [key, text] : out.Records) {
        if (!key.starts_with(L"refs ")) continue;
        const auto it = inc.find(key);
        if (it == inc.end() || it->second == text) continue;
        // The orders since the module was last read again, the run that read it included.
        const auto lst = Last[run].find(key.substr(5));
        const size_t n = run + 1 - (lst == Last[run].end() ? 0 : lst->second);
        for (size_t k = 1; k < n; ++k) {
            const auto& older = full(k);
            const auto at = older.find(key);
            if (at != older.end() && at->second == it->second) {
                text = it->second;
                break;
            }
        }
    }
    Put_Derived(out.Records);
    return out;
}

}  // namespace qa
