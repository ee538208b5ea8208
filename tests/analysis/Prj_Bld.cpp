#include "tests/analysis/Prj_Bld.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main.h"

namespace qa {

std::vector<std::wstring> Code_Lines(std::wstring_view code) {
    if (!code.empty() && code.front() == L'\n') code.remove_prefix(1);
    std::vector<std::wstring> lines;
    if (code.empty()) return lines;
    size_t start = 0;
    for (;;) {
        size_t nl = code.find(L'\n', start);
        if (nl == std::wstring_view::npos) {
            if (start < code.size()) lines.emplace_back(code.substr(start));
            return lines;
        }
        lines.emplace_back(code.substr(start, nl - start));
        start = nl + 1;
    }
}

Prj_Bld::Prj_Bld(std::wstring book) : book_(std::move(book)) {
    vbe = vbe::VBE::Create();
    app = office::Application::Create(vbe);
    wb = std::make_shared<office::Workbook>(app, L"C:\\Work\\" + book_);
    prj = vbe::VBProject::Create(vbe, L"VBAProject");
    prj->Set_FileName(L"C:\\Work\\" + book_);
    wb->Set_VBProject(prj);
    app->Workbooks()->Add_Open(wb);
    app->Set_ActiveWorkbook(wb);
    vbe->VBProjects()->Add(prj);
    vbe->Set_ActiveVBProject(prj);
}

std::shared_ptr<vbe::VBComponent> Prj_Bld::Add(vbe::vbext_ComponentType type, const std::wstring& name,
                                               std::wstring_view code) {
    auto comp = prj->VBComponents()->Add_Named(type, name);
    vbe::sim::Load_Code(*comp->CodeModule(), Code_Lines(code), {});
    return comp;
}

Prj_Bld& Prj_Bld::Module(const std::wstring& name, std::wstring_view code) {
    Add(vbe::vbext_ct_StdModule, name, code);
    return *this;
}

Prj_Bld& Prj_Bld::Class(const std::wstring& name, std::wstring_view code) {
    Add(vbe::vbext_ct_ClassModule, name, code);
    return *this;
}

Prj_Bld& Prj_Bld::Form(const std::wstring& name, std::wstring_view code, const std::vector<Ctl_Def>& controls) {
    auto comp = Add(vbe::vbext_ct_MSForm, name, code);
    for (const Ctl_Def& c : controls) {
        auto ctl = comp->Designer()->Add(c.type, c.name);
        if (!c.caption.empty()) ctl->Set_Property(L"Caption", c.caption);
    }
    return *this;
}

Prj_Bld& Prj_Bld::Book(std::wstring_view code) {
    Add(vbe::vbext_ct_Document, wb->CodeName(), code);
    return *this;
}

Prj_Bld& Prj_Bld::Sheet(const std::wstring& code_name, const std::wstring& tab, std::wstring_view code,
                        const std::vector<std::wstring>& controls) {
    auto sheet = std::make_shared<office::Worksheet>(wb, tab, code_name);
    for (const std::wstring& c : controls) {
        auto ole = std::make_shared<office::OLEObject>();
        ole->Set_Name(c);
        ole->Set_ProgId(L"Forms.CommandButton.1");
        sheet->OLEObjects()->Add(ole);
    }
    wb->Sheets()->Add(sheet);
    Add(vbe::vbext_ct_Document, code_name, code);
    return *this;
}

Prj_Bld& Prj_Bld::Shape(const std::wstring& tab, const std::wstring& on_action) {
    auto shape = std::make_shared<office::Shape>();
    shape->Set_Name(L"Button " + std::to_wstring(wb->Sheets()->Item(tab)->Shapes()->Count() + 1));
    shape->Set_OnAction(on_action);
    wb->Sheets()->Item(tab)->Shapes()->Add(shape);
    return *this;
}

Prj_Bld& Prj_Bld::Open() {
    Mod_Main::Bnd_Edt(vbe);
    Mod_Ref::MRf_HstFil = book_;
    Mod_Ref::MRf_PrjNam = book_.substr(0, book_.rfind(L'.'));
    return *this;
}

std::shared_ptr<vbe::CodeModule> Prj_Bld::Code(const std::wstring& module) const {
    return prj->VBComponents()->Item(module)->CodeModule();
}

void Prj_Bld::Set_Code(const std::wstring& module, std::wstring_view code) const {
    auto cm = Code(module);
    if (cm->CountOfLines() > 0) cm->DeleteLines(1, cm->CountOfLines());
    std::wstring text;
    for (const std::wstring& l : Code_Lines(code)) text += l + L"\r\n";
    if (!text.empty()) cm->InsertLines(1, text.substr(0, text.size() - 2));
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
        const std::wstring* ref = MRf_RefTbl.Find(name);
        out[L"refs " + name] = ref ? *ref : L"(none)";
    }
    std::vector<std::wstring> recs;
    size_t from = MRf_RefTxt.find(L'%');
    while (from != std::wstring::npos) {
        size_t next = MRf_RefTxt.find(L'%', from + 1);
        recs.push_back(MRf_RefTxt.substr(from, next == std::wstring::npos ? next : next - from));
        from = next;
    }
    std::sort(recs.begin(), recs.end());
    std::wstring all;
    for (const std::wstring& r : recs) all += r;
    out[L"text"] = all;
    MRf_RIfDic.For_Each([&](const std::wstring& k, const std::wstring& v) { out[L"marks " + k] = v; });
    out[L"member name lengths"] = std::to_wstring(MRf_MemMinLen) + L" " + std::to_wstring(MRf_MemMaxLen);
    return out;
}

}  // namespace qa
