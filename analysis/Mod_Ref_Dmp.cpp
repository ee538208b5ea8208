// The records as text: one module's for the host program's "records" command, the whole store's
// and its digest for comparing two analyses.
#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "codewin/Mod_Sub.h"
#include "core/Hst_Ent.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace Mod_Ref {

namespace {

void Put_Lst(std::wstring& out, const wchar_t* kind, const vb::Collection<std::wstring>& records) {
    for (const std::wstring& r : records) out += std::wstring(kind) + L"\t" + r + L"\n";
}

// Every record of the module's entry, one line each: the record kind, TAB, the record. The
// statement text gives one line per line of it.
std::wstring Dmp_Mdl_Txt(const std::wstring& module) {
    const Mdl_Ent* e = MRf_MdlTbl.Find(module);
    if (!e) return {};
    std::wstring out = L"Mdl\t" + e->Mdl + L"\n";
    Put_Lst(out, L"Mem", e->Mem);
    Put_Lst(out, L"InV", e->InV);
    Put_Lst(out, L"Def", e->Def);
    Put_Lst(out, L"Ctl", e->Ctl);
    if (e->RCd) {
        const std::wstring rcd = e->RCd->Text();
        size_t from = 0;
        while (from < rcd.size()) {
            size_t crlf = rcd.find(L"\r\n", from);
            if (crlf == std::wstring::npos) crlf = rcd.size();
            out += L"RCd\t" + rcd.substr(from, crlf - from) + L"\n";
            from = crlf + 2;
        }
    }
    out += L"CCd\t" + e->CCd + L"\n";
    return out;
}

// The items of a dictionary in the order of their keys.
std::vector<std::pair<std::wstring, std::wstring>> Srt_Dic(const vb::Dictionary<std::wstring>& dic) {
    std::vector<std::pair<std::wstring, std::wstring>> out;
    dic.For_Each([&](std::wstring_view k, const std::wstring& v) { out.emplace_back(std::wstring(k), v); });
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::wstring Dmp_Sto_Txt() try {
    std::wstring out;
    for (const Mdl_Ent& e : MRf_MdlTbl) {
        out += Dmp_Mdl_Txt(e.Mdl.substr(0, e.Mdl.find(L'\t')));
        if (!e.RCd) out += L"RCd\t(none)\n";
    }
    for (long i = 1; i <= MRf_RefTbl.Count(); ++i)
        (out += L"Ref\t" + MRf_RefTbl.Key(i) + L"\t").append(MRf_RefTbl.Item(i).View()) += L"\n";
    out += L"RefTxt\t" + MRf_RefTxt() + L"\n";
    // The marks and the AddressOf names are sets: their order follows the order of the runs.
    for (const auto& [k, v] : Srt_Dic(MRf_RIfDic)) out += L"RIf\t" + k + L"\t" + v + L"\n";
    std::vector<std::wstring> adr;
    for (const std::wstring& a : MRf_AdrNms) adr.push_back(a);
    std::sort(adr.begin(), adr.end());
    for (const std::wstring& a : adr) out += L"Adr\t" + a + L"\n";
    out += L"Len\t" + std::to_wstring(MRf_MemMinLen) + L"\t" + std::to_wstring(MRf_MemMaxLen) + L"\n";
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Dmp_Sto_Txt");
}

std::wstring Get_Sto_Dig() try {
    // FNV-1a, 64 bits, over the characters of the dump.
    unsigned long long h = 14695981039346656037ull;
    for (wchar_t c : Dmp_Sto_Txt()) {
        h ^= static_cast<unsigned long long>(static_cast<unsigned long>(c));
        h *= 1099511628211ull;
    }
    static constexpr wchar_t Hex[] = L"0123456789abcdef";
    std::wstring out(16, L'0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = Hex[h & 15];
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Get_Sto_Dig");
}

}  // namespace Mod_Ref

// When the add-in has not been connected (no editor in the core state), the editor is taken from the
// caller and the settings and the store start from their defaults, as start-up would leave them.
long Dmp_Mdl_Rec(const std::shared_ptr<vbe::VBE>& editor, const std::wstring& module, std::wstring& out) noexcept {
    using namespace Mod_Ref;
    return Hst_Ent::Run(out, [&]() -> long {
        if (!Mod_Main::MMn_VBE) {
            Mod_Main::Bnd_Edt(editor);
            Mod_SysInf::Int_SysInf(0);
            Int_Anl_Res(true);
        }
        if (MRf_PrjNam.empty()) {  // what the project-change check sets
            MRf_HstFil = Mod_Sub::Get_HFl_Nam();
            MRf_PrjNam = Mod_Sub::Get_Prj_Nam();
        }
        Get_Pgm_Inf(false);
        out = module == L"*" ? Dmp_Sto_Txt() : Dmp_Mdl_Txt(module);
        if (out.empty()) {
            out = L"no records of " + module;
            return vb::vbErrInvalidCall;
        }
        return 0;
    });
}
