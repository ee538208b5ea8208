// The structure window's two filters: the entries of the module and procedure combos, built from the
// analysis store, and the tests of what each entry admits; and the declarations test of an empty
// module.
#include <algorithm>
#include <array>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/List_Box.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_List.h"
#include "toolwin/Mod_FormS.h"

namespace {

const std::wstring Flt_Declare = L"%Declare";

// The module filter: number, entry, the kind codes that produce and pass it.
struct Flt_Mdl {
    const wchar_t* num;
    const wchar_t* entry;
    std::array<const wchar_t*, 3> codes;
};
constexpr Flt_Mdl Flt_Mdl_Tbl[] = {
    {L"01", L"フォームモジュール", {L"3", L"5", L"81"}}, {L"02", L"レポートモジュール", {L"82"}},
    {L"03", L"標準モジュール", {L"1"}},                   {L"04", L"クラスモジュール", {L"2"}},
    {L"05", L"デザイナ", {L"11"}},                        {L"06", L"ユーザコントロール", {L"8"}},
    {L"07", L"ユーザドキュメント", {L"9"}},               {L"08", L"ワークブック", {L"71"}},
    {L"09", L"ワークシート", {L"72"}},                    {L"10", L"ドキュメント", {L"88", L"100"}},
};

const Flt_Mdl* Flt_Of(const std::wstring& code) {
    for (const Flt_Mdl& f : Flt_Mdl_Tbl)
        for (const wchar_t* c : f.codes)
            if (c && code == c) return &f;
    return nullptr;
}

// Entries of the procedure filter, one mode each: the kind words after "0".."4".
constexpr const wchar_t* Flt_Knd1[] = {L"イベントプロシージャ", L"Subプロシージャ", L"Functionプロシージャ",
                                       L"Propertyプロシージャ"};
constexpr const wchar_t* Flt_Knd2[] = {L"Public イベントプロシージャ", L"Public Subプロシージャ",
                                       L"Public Functionプロシージャ", L"Public Propertyプロシージャ"};
constexpr const wchar_t* Flt_NoRef = L"参照関係を確認できないSub､Functionプロシージャ";

// The control part of an event procedure's name: up to its last "_", the whole name without one.
std::wstring Flt_Ctl(const std::wstring& name) {
    const size_t cut = name.rfind(L'_');
    return cut == std::wstring::npos ? name : name.substr(0, cut);
}

// The caption of a control of a form's designer, read through the designer window (created
// invisibly when it is not open), which is set invisible again; "" when anything fails.
std::wstring Flt_Cap(const std::wstring& module, const std::wstring& control) {
    std::wstring cap;
    vb::On_Error_Resume([&] {
        auto comp = Mod_Sub::Fnd_Cmp(module);
        if (!comp) vb::Raise(vb::vbErrObjectMissing);
        struct Hide {
            std::shared_ptr<vbe::Window> w;
            ~Hide() {
                if (w && w->Open()) w->Set_Visible(false);
            }
        } hide{comp->DesignerWindow()};
        cap = comp->Designer()->Item(control)->Caption();
    });
    vb::Err().Clear();
    return cap;
}

}  // namespace

// Fills a filter combo from its prefixed texts (sorted as the sorted work list sorts them, prefix
// cut off), keeps the remembered entry where it is still there, selects without a click.
void Frm_List::Fil_Cbo(forms::ComboBox& cbo, std::vector<std::wstring> items, size_t cut, const std::wstring& keep,
                       bool reset) {
    std::stable_sort(items.begin(), items.end(), vb::Collate_Less{});
    cbo.Visible(false);
    cbo.Clear();
    long idx = -1;
    for (const std::wstring& i : items) {
        const std::wstring text = i.substr(cut);
        if (idx < 0 && !keep.empty() && text == keep) idx = cbo.ListCount();
        cbo.AddItem(text);
    }
    if (idx < 0 || reset) idx = 0;
    Mod_ApiDf::MAp_CbLix_Set(cbo, idx);
    Mod_ApiDf::MAp_CbLst_Set(cbo, *this);
    cbo.Visible(cbo.Name() == L"FCx_Membr" || Mod_SysInf::SysInfA.LstMod == 1);
}

void Frm_List::Set_Mdl_Lst() try {
    const std::wstring keep = FCx_Modul->ListIndex() > 0 ? FCx_Modul->List(FCx_Modul->ListIndex()) : L"";
    std::vector<std::wstring> items{L"00 すべてのモジュール"};
    bool seen[std::size(Flt_Mdl_Tbl)] = {};
    for (long pos = 1; pos <= Mod_Ref::MRf_MdlTbl.Count(); ++pos) {
        Mod_Ref::Set_Mdl_Fld(pos);
        if (const Flt_Mdl* f = Flt_Of(Mod_Ref::MRf_MdlKnd); f && !seen[f - Flt_Mdl_Tbl]) {
            seen[f - Flt_Mdl_Tbl] = true;
            items.push_back(std::wstring(f->num) + L" " + f->entry);
        }
    }
    Fil_Cbo(*FCx_Modul, std::move(items), 2, keep, false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Mdl_Lst");
}

void Frm_List::Set_Mem_Lst() try {
    const std::wstring keep = FCx_Membr->ListIndex() > 0 ? FCx_Membr->List(FCx_Membr->ListIndex()) : L"";
    std::vector<std::wstring> items{L"0 すべてのプロシージャ"};
    std::wstring seenCtl = L" ";
    bool seen[4] = {};
    const std::wstring mdl = Mod_Ref::MRf_MdlNam;
    if (const Mod_Ref::Mdl_Ent* ent = Mod_Ref::MRf_MdlTbl.Find(mdl)) {
        for (long m = 1; m <= ent->Mem.Count(); ++m) {
            Mod_Ref::Set_Mem_Inf(ent->Mem.Item(m));
            if (Mod_Ref::MRf_MemNam == Flt_Declare || Mod_Ref::MRf_MemKnd.size() != 1) continue;
            const wchar_t k = Mod_Ref::MRf_MemKnd[0];
            if (k < L'0' || k > L'3') continue;
            const int i = k - L'0';
            if (!seen[i]) items.push_back(std::to_wstring(i + 1) + L" " + Flt_Knd1[i]);
            seen[i] = true;
            if (k != L'0') continue;
            const std::wstring name = Mod_Ref::MRf_MemNam, ctl = Flt_Ctl(name);
            std::wstring entry = ctl;
            if (name.find(L'_') != std::wstring::npos) {
                const std::wstring cap = Flt_Cap(mdl, ctl);
                if (!cap.empty()) entry = ctl + L"  (" + cap + L") ";
            }
            if (seenCtl.find(L" " + entry + L" ") == std::wstring::npos) {
                items.push_back(entry == L"Form" ? L"5 Form" : L"6 " + entry);
                seenCtl += entry + L" ";
            }
        }
    }
    // The module the procedure list shows: its selected row's, or, with none selected, its first row's
    // (every row of this list belongs to one module).
    std::wstring part;
    forms::ListItem* sel = FLv_Membr->SelectedItem();
    if (!sel && FLv_Membr->ListItems().Count() > 0) sel = &FLv_Membr->ListItems().Item(1);
    if (sel) part = sel->Key().substr(0, sel->Key().find(L'.'));
    Mod_Sub::Get_ACp_Inf();
    Fil_Cbo(*FCx_Membr, std::move(items), 1, keep, part != Mod_Ref::MRf_MdlNam);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Mem_Lst");
}

void Frm_List::Set_MAl_Lst() try {
    const std::wstring keep = FCx_Membr->ListIndex() > 0 ? FCx_Membr->List(FCx_Membr->ListIndex()) : L"";
    std::vector<std::wstring> items{L"0 すべてのプロシージャ"};
    bool seen[4] = {}, noRef = false;
    std::wstring key;  // "module.member"
    // Every member of the project: its first fields read in place.
    for (long pos = 1; pos <= Mod_Ref::MRf_MdlTbl.Count(); ++pos) {
        const Mod_Ref::Mdl_Ent& ent = Mod_Ref::MRf_MdlTbl.Item(pos);
        for (long m = 1; m <= ent.Mem.Count(); ++m) {
            const Mod_Ref::Mem_Head mem = Mod_Ref::Mem_Head_Of(ent.Mem.Item(m));
            if (mem.name == Flt_Declare || mem.kind.size() != 1) continue;
            const wchar_t k = mem.kind[0];
            if (k < L'0' || k > L'3') continue;
            const int i = k - L'0';
            if (mem.scope == L"1" && !seen[i]) {
                seen[i] = true;
                items.push_back(std::to_wstring(i + 1) + L" " + Flt_Knd2[i]);
            }
            if (noRef || (k != L'1' && k != L'2')) continue;
            key.assign(mem.module);
            if (!mem.name.empty()) key.append(1, L'.').append(mem.name);
            if (Mod_Ref::Set_Ref_Mrk(std::wstring_view(key)).find(L'↑') == std::wstring::npos) {
                noRef = true;
                items.push_back(std::wstring(L"5 ") + Flt_NoRef);
            }
        }
    }
    Fil_Cbo(*FCx_Membr, std::move(items), 1, keep, false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_MAl_Lst");
}

bool Frm_List::Chk_Mdl_DOb() const {
    if (FCx_Modul->ListIndex() <= 0) return true;
    const Flt_Mdl* f = Flt_Of(Mod_Ref::MRf_MdlKnd);
    return f && vb::Trim(FCx_Modul->List(FCx_Modul->ListIndex())) == f->entry;
}

bool Frm_List::Chk_Mem_DOb() const {
    const long idx = FCx_Membr->ListIndex();
    const bool all = idx <= 0;
    if (Mod_Ref::MRf_MemNam == Flt_Declare) return all;
    if (Mod_Ref::MRf_MemKnd >= L"4") return false;
    if (all) return true;
    const std::wstring sel = vb::Trim(FCx_Membr->List(idx));
    const std::wstring& k = Mod_Ref::MRf_MemKnd;
    const int i = k.size() == 1 && k[0] >= L'0' && k[0] <= L'3' ? k[0] - L'0' : -1;
    if (Mod_SysInf::SysInfA.LstMod == 1) {
        if (i >= 0 && sel == Flt_Knd1[i]) return true;
        return k == L"0" && vb::Left(sel, static_cast<long>(Flt_Ctl(Mod_Ref::MRf_MemNam).size())) ==
                                Flt_Ctl(Mod_Ref::MRf_MemNam);
    }
    if (i >= 0 && Mod_Ref::MRf_MemScp == L"1" && sel == Flt_Knd2[i]) return true;
    return (k == L"1" || k == L"2") && sel == Flt_NoRef && !Mod_FormS::Chk_NRf_Mem(Mod_Ref::MRf_MemNam) &&
           Mod_Ref::Set_Ref_Mrk(Mod_Ref::MRf_MdlNam, Mod_Ref::MRf_MemNam).find(L'↑') == std::wstring::npos;
}

// True when the module has a line before its first procedure that is neither blank nor an Option
// statement (a comment counts).
bool Frm_List::Chk_Def_Stm(const std::wstring& module) try {
    auto comp = Mod_Sub::Fnd_Cmp(module);
    if (!comp) return false;
    auto cm = comp->CodeModule();
    const long n = cm->CountOfLines();
    for (long l = 1; l <= n; ++l) {
        vbe::vbext_ProcKind kind{};
        if (!cm->ProcOfLine(l, kind).empty()) return false;
        const std::wstring t = vb::Trim(cm->Lines(l, 1));
        if (!t.empty() && vb::Left(t, 7) != L"Option ") return true;
    }
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Chk_Def_Stm");
}
