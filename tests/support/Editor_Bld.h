// Builds an editor holding one workbook's project in memory, for tests: modules with their code as raw
// string literals, sheets with shapes and ActiveX controls, forms with their designer's controls.
//   qt::Editor_Bld ed;
//   ed.Module(L"Module1", LR"(
//   Sub A()
//   End Sub)").Form(L"UserForm1", L"");
// Code is loaded the way the workbook loader loads it: not edited, not dirty. A test program that
// needs more (the add-in attached to the editor) derives from Editor_Bld_T<Its_Builder>, so the
// chained calls keep returning its own type.
// Header only: it uses the editor and spreadsheet stand-ins, which every program including it links.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Excel.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"

namespace qt {

// Lines of a code text, LF or CR LF separated, read as a file is: a final line end ends the last line
// rather than starting an empty one, and a leading newline (of a raw literal) is dropped.
inline std::vector<std::wstring> Code_Lines(std::wstring_view code) {
    if (!code.empty() && code.front() == L'\n') code.remove_prefix(1);
    std::vector<std::wstring> lines;
    if (code.empty()) return lines;
    size_t start = 0;
    for (;;) {
        size_t nl = code.find(L'\n', start);
        std::wstring_view line = code.substr(start, nl == std::wstring_view::npos ? nl : nl - start);
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        if (nl == std::wstring_view::npos) {
            if (start < code.size()) lines.emplace_back(line);
            return lines;
        }
        lines.emplace_back(line);
        start = nl + 1;
    }
}

// A control on a form's designer: its type name ("CommandButton"), name and caption.
struct Ctl_Def {
    std::wstring type, name, caption;
};

template <class Self>
class Editor_Bld_T {
public:
    // The workbook "C:\Work\<book>" is open in the spreadsheet and its project is the editor's only,
    // active project.
    explicit Editor_Bld_T(std::wstring book = L"Book1.xlsm", std::wstring project = L"VBAProject")
        : book_(std::move(book)) {
        vbe = vbe::VBE::Create();
        app = office::Application::Create(vbe);
        wb = std::make_shared<office::Workbook>(app, L"C:\\Work\\" + book_);
        prj = vbe::VBProject::Create(vbe, std::move(project));
        vbe::sim::Set_FileName(*prj, L"C:\\Work\\" + book_);
        office::sim::Set_VBProject(*wb, prj);
        app->Workbooks()->Add_Open(wb);
        app->Set_ActiveWorkbook(wb);
        vbe->VBProjects()->Add(prj);
        vbe->Set_ActiveVBProject(prj);
    }

    Self& Module(const std::wstring& name, std::wstring_view code) {
        Add(vbe::vbext_ct_StdModule, name, code);
        return Me();
    }
    Self& Class(const std::wstring& name, std::wstring_view code) {
        Add(vbe::vbext_ct_ClassModule, name, code);
        return Me();
    }
    Self& Form(const std::wstring& name, std::wstring_view code, const std::vector<Ctl_Def>& controls = {}) {
        auto comp = Add(vbe::vbext_ct_MSForm, name, code);
        for (const Ctl_Def& c : controls) {
            auto ctl = comp->Designer()->Add(c.type, c.name);
            if (!c.caption.empty()) ctl->Set_Property(L"Caption", c.caption);
        }
        return Me();
    }
    // The workbook's own module (ThisWorkbook).
    Self& Book(std::wstring_view code) {
        Add(vbe::vbext_ct_Document, wb->CodeName(), code);
        return Me();
    }
    // A worksheet with its tab name, its module and command buttons of the control toolbox.
    Self& Sheet(const std::wstring& code_name, const std::wstring& tab, std::wstring_view code,
                const std::vector<std::wstring>& controls = {}) {
        auto sheet = std::make_shared<office::Worksheet>(wb, tab, code_name);
        for (const std::wstring& c : controls) {
            auto ole = std::make_shared<office::OLEObject>();
            ole->Set_Name(c);
            ole->Set_ProgId(L"Forms.CommandButton.1");
            sheet->OLEObjects()->Add(ole);
        }
        wb->Sheets()->Add(sheet);
        Add(vbe::vbext_ct_Document, code_name, code);
        return Me();
    }
    // A button shape on the sheet of that tab, running the macro.
    Self& Shape(const std::wstring& tab, const std::wstring& on_action) {
        auto shape = std::make_shared<office::Shape>();
        shape->Set_Name(L"Button " + std::to_wstring(wb->Sheets()->Item(tab)->Shapes()->Count() + 1));
        shape->Set_OnAction(on_action);
        wb->Sheets()->Item(tab)->Shapes()->Add(shape);
        return Me();
    }

    std::shared_ptr<vbe::CodeModule> Code(const std::wstring& module) const {
        return prj->VBComponents()->Item(module)->CodeModule();
    }
    // Replaces the whole code of a module, as typing would (the module is edited).
    void Set_Code(const std::wstring& module, std::wstring_view code) const {
        auto cm = Code(module);
        if (cm->CountOfLines() > 0) cm->DeleteLines(1, cm->CountOfLines());
        std::wstring text;
        for (const std::wstring& l : Code_Lines(code)) text += l + L"\r\n";
        if (!text.empty()) cm->InsertLines(1, text.substr(0, text.size() - 2));
    }

    std::shared_ptr<vbe::VBE> vbe;
    std::shared_ptr<office::Application> app;
    std::shared_ptr<office::Workbook> wb;
    std::shared_ptr<vbe::VBProject> prj;

protected:
    std::wstring book_;  // the workbook's file name

private:
    Self& Me() { return static_cast<Self&>(*this); }
    std::shared_ptr<vbe::VBComponent> Add(vbe::vbext_ComponentType type, const std::wstring& name,
                                          std::wstring_view code) {
        auto comp = vbe::sim::Add_Named(*prj->VBComponents(), type, name);
        vbe::sim::Load_Code(*comp->CodeModule(), Code_Lines(code), {});
        return comp;
    }
};

class Editor_Bld : public Editor_Bld_T<Editor_Bld> {
public:
    using Editor_Bld_T::Editor_Bld_T;
};

}  // namespace qt
