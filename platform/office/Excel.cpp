/*
 * Keeps track of the running spreadsheet application and implements its workbooks, sheets and
 * shapes, so that the object registry can find them. Application::Create builds the application
 * with its workbook list and main window, then records it as running; Running and Open_Document
 * answer from that record. Lookups by name go through By_Name, which compares the current names as
 * text at each call. Owners hold their children strongly and children point back weakly, so no
 * cycle keeps an application alive.
 */
#include "platform/office/Excel.h"

#include "platform/com/Com_Obj.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace office {

namespace {

struct State {
    std::weak_ptr<Application> running;  // the one running spreadsheet application
};
State g;
std::weak_ptr<Application>& g_running = g.running;

void Reset_State() { g = State{}; }
vb::State_Reset reg_(L"Excel", &Reset_State);

com::Object Running() { return com::Object(g_running.lock()); }

// Matches the full name of a workbook already in the list and opens nothing; an empty object means
// that no application runs or no name matches.
com::Object Open_Document(std::wstring_view path) {
    auto app = g_running.lock();
    if (!app) return {};
    for (const auto& wb : *app->Workbooks())
        if (vb::Eq_Txt(wb->FullName(), path)) return com::Object(wb);
    return {};
}

// One application per editor: CreateObject gives the running one.
com::Class_Reg class_reg_{{L"Excel.Application", L"{00024500-0000-0000-C000-000000000046}", &Running, &Running,
                           &Open_Document}};

// The first item whose name (as text) is `name`; raises the list's key error when none.
template <class T, class Name_Of>
std::shared_ptr<T> By_Name(const vb::Item_List<std::shared_ptr<T>>& list, std::wstring_view name, Name_Of name_of) {
    const long i = list.Index_Where([&](const std::shared_ptr<T>& t) { return vb::Eq_Txt(name_of(*t), name); });
    // Positions count from 1, so 0 is free to mean that nothing matched.
    if (!i) list.Raise_Key();
    return list.Item(i);
}

}  // namespace

template <class T>
std::shared_ptr<T> Named_List<T>::Item(std::wstring_view name) const {
    return By_Name(items_, name, [](const T& t) { return t.Name(); });
}

// The lookup by name is a template defined in this source file, so each list type whose lookup is
// used elsewhere needs its instantiation here.
template class Named_List<Shape>;
template class Named_List<OLEObject>;

Worksheet::Worksheet(std::weak_ptr<office::Workbook> parent, std::wstring name, std::wstring code_name)
    : parent_(std::move(parent)),
      name_(std::move(name)),
      code_name_(std::move(code_name)),
      shapes_(std::make_shared<office::Shapes>()),
      ole_(std::make_shared<office::OLEObjects>()) {}

std::shared_ptr<Worksheet> Sheets::Item(std::wstring_view name) const {
    return By_Name(items_, name, [](const Worksheet& s) { return s.Name(); });
}

Workbook::Workbook(std::weak_ptr<office::Application> app, std::wstring full_name)
    : app_(std::move(app)), full_name_(std::move(full_name)), sheets_(std::make_shared<office::Sheets>()) {}

std::wstring Workbook::Name() const { return vb::Fso::GetFileName(full_name_); }
std::wstring Workbook::FullName() const { return full_name_; }
std::wstring Workbook::Path() const {
    // "Book1.xlsm" has no backslash and gives an empty path; "C:\Work\Book1.xlsm" gives "C:\Work".
    return full_name_.find(L'\\') == std::wstring::npos ? std::wstring() : vb::Fso::GetParentFolderName(full_name_);
}
// A workbook without a project counts as saved.
bool Workbook::Saved() const { return !project_ || project_->Saved(); }

std::shared_ptr<Workbook> Workbooks::Item(std::wstring_view name) const {
    return By_Name(items_, name, [](const Workbook& w) { return w.Name(); });
}

std::shared_ptr<Workbook> Workbooks::Open(std::wstring_view folder) {
    auto app = app_.lock();
    if (!app) vb::Raise(vb::vbErrObjectMissing);
    return Open_Workbook_Folder(app, folder);
}

void Workbooks::Remove(const Workbook* wb) {
    // Compares addresses, not names, so another workbook of the same name stays in the list.
    items_.Remove_Where([&](const std::shared_ptr<Workbook>& w) { return w.get() == wb; });
}

std::shared_ptr<Application> Application::Create(std::shared_ptr<vbe::VBE> vbe) {
    std::shared_ptr<Application> app(new Application());
    app->vbe_ = std::move(vbe);
    // The list must exist before the window is made, because Caption asks ActiveWorkbook, which
    // reads workbooks_.
    app->workbooks_ = std::make_shared<office::Workbooks>(app);
    app->hwnd_ = win32::CreateWindowExA(0, L"XLMAIN", app->Caption(), win32::WS_OVERLAPPEDWINDOW | win32::WS_VISIBLE, 0, 0,
                                        1280, 900, 0, 0, 0, 0);
    g_running = app;
    return app;
}

void Application::Set_ActiveWorkbook(const std::shared_ptr<Workbook>& wb) {
    active_ = wb;
    Sync_Caption();
}

void Application::Sync_Caption() const {
    if (hwnd_ && win32::IsWindow(hwnd_)) win32::SetWindowTextA(hwnd_, Caption());
}

std::shared_ptr<Workbook> Application::ActiveWorkbook() const {
    // active_ does not keep the workbook alive; once it has expired, or was set to null, the first
    // workbook in the list takes its place.
    auto wb = active_.lock();
    if (wb) return wb;
    return workbooks_->Count() ? workbooks_->Item(1) : nullptr;
}

std::wstring Application::Caption() const {
    auto wb = ActiveWorkbook();
    return wb ? wb->Name() + L" - Excel" : L"Excel";
}

std::wstring Shape::OnAction() const {
    // The error comes back at each read until Fail_OnAction sets 0; the macro name stays stored
    // meanwhile.
    if (on_action_error_) vb::Raise(on_action_error_);
    return on_action_;
}

void sim::Fail_OnAction(Shape& shape, long number) { shape.on_action_error_ = number; }
void sim::Set_VBProject(Workbook& wb, std::shared_ptr<vbe::VBProject> p) { wb.project_ = std::move(p); }

}  // namespace office
