#include "tests/support/addin/Prj_Bld.h"

#include <algorithm>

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

}  // namespace qa
