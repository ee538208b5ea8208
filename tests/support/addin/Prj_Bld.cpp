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
    std::sort(all.begin(), all.end());
    std::wstring text;
    for (const std::wstring_view rec : all) text += rec;
    std::erase_if(recs, [](const auto& r) { return r.first.starts_with(L"marks "); });
    for (const auto& [key, flags] : marks)
        recs[L"marks " + key] = key + (flags.first ? L'1' : L'-') + (flags.second ? L'1' : L'-');
    recs[L"text"] = std::move(text);
}

}  // namespace

std::map<std::wstring, std::wstring> Anl_Records() {
    using namespace Mod_Ref;
    std::map<std::wstring, std::wstring> out;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        const std::wstring name = e.Mdl.substr(0, e.Mdl.find(L'\t'));
        out[L"store " + name] = e.Mdl + L"\nMem:" + Join(e.Mem) + L"InV:" + Join(e.InV) + L"Def:" + Join(e.Def) +
                                L"Ctl:" + Join(e.Ctl) + L"RCd:" + e.RCd.value_or(L"(none)") + L"\nCCd:" + e.CCd;
        const auto ref = MRf_RefTbl.Find(name);
        out[L"refs " + name] = ref ? std::wstring(*ref) : L"(none)";
    }
    std::vector<std::wstring> recs;
    size_t from = MRf_RefTxt().find(L'%');
    while (from != std::wstring::npos) {
        size_t next = MRf_RefTxt().find(L'%', from + 1);
        recs.push_back(MRf_RefTxt().substr(from, next == std::wstring::npos ? next : next - from));
        from = next;
    }
    std::sort(recs.begin(), recs.end());
    std::wstring all;
    for (const std::wstring& r : recs) all += r;
    out[L"text"] = all;
    MRf_RIfDic.For_Each([&](std::wstring_view k, const std::wstring& v) { out[L"marks " + std::wstring(k)] = v; });
    out[L"member name lengths"] = std::to_wstring(MRf_MemMinLen) + L" " + std::to_wstring(MRf_MemMaxLen);
    return out;
}

Anl_Expect Anl_Expected(const std::map<std::wstring, std::wstring>& inc,
                        const std::function<const std::map<std::wstring, std::wstring>&(size_t)>& full,
                        const std::function<size_t(const std::wstring&)>& orders) {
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
        const std::wstring module = key.substr(5);
        for (size_t k = 1, n = orders(module); k < n; ++k) {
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
