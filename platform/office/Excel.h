// The spreadsheet host as the add-in sees it: the application, its workbooks, their sheets with
// shapes (and the macro each runs, OnAction) and OLE objects. The application is registered with the
// platform's object registry (platform/com/Com_Obj.h) as "Excel.Application": GetObject("",
// "Excel.Application") gives the running application, GetObject(full name) an open workbook.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Vbe_Types.h"
#include "runtime/Item_List.h"
#include "runtime/Code_Page.h"

namespace office {

class Application;
class Workbook;
class Worksheet;

enum XlSheetVisibility : long { xlSheetVisible = -1, xlSheetHidden = 0, xlSheetVeryHidden = 2 };

class Shape;
class Workbook;
namespace sim {
// Reading the shape's OnAction raises `number` from now on (0: reads again).
void Fail_OnAction(Shape& shape, long number);
// The workbook's project, as the spreadsheet pairs them when it opens the workbook.
void Set_VBProject(Workbook& wb, std::shared_ptr<vbe::VBProject> p);
}  // namespace sim

class Shape {
public:
    std::wstring Name() const { return name_; }
    void Set_Name(std::wstring_view n) { name_ = n; }
    std::wstring OnAction() const;  // the macro the shape runs ("" for none)
    void Set_OnAction(std::wstring_view m) { on_action_ = m; }
    long Type() const { return 8; }  // msoFormControl

private:
    friend void sim::Fail_OnAction(Shape&, long);
    std::wstring name_, on_action_;
    long on_action_error_ = 0;
};

class OLEObject {
public:
    std::wstring Name() const { return name_; }
    void Set_Name(std::wstring_view n) { name_ = n; }
    std::wstring ProgId() const { return prog_id_; }  // "Forms.CommandButton.1" ...
    void Set_ProgId(std::wstring_view p) { prog_id_ = p; }

private:
    std::wstring name_, prog_id_;
};

// Shapes and OLE objects of a sheet, by 1-based index or by name (as text); raise 9 when missing.
template <class T>
class Named_List {
public:
    using List = vb::Item_List<std::shared_ptr<T>>;
    long Count() const { return items_.Count(); }
    std::shared_ptr<T> Item(long index) const { return items_.Item(index); }
    std::shared_ptr<T> Item(std::wstring_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Add(std::shared_ptr<T> item) { items_.Add(std::move(item)); }

private:
    // Name is a field the owner may change, so names are looked up rather than kept as keys.
    List items_{vb::List_Errors{vb::vbErrSubscript, nullptr, vb::vbErrSubscript}};
};
using Shapes = Named_List<Shape>;
using OLEObjects = Named_List<OLEObject>;

class Worksheet : public std::enable_shared_from_this<Worksheet> {
public:
    Worksheet(std::weak_ptr<office::Workbook> parent, std::wstring name, std::wstring code_name);
    std::wstring Name() const { return name_; }
    void Set_Name(std::wstring_view n) { name_ = n; }  // the tab name
    std::wstring CodeName() const { return code_name_; }
    XlSheetVisibility Visible() const { return visible_; }
    void Set_Visible(XlSheetVisibility v) { visible_ = v; }
    std::shared_ptr<office::Shapes> Shapes() const { return shapes_; }
    std::shared_ptr<office::OLEObjects> OLEObjects() const { return ole_; }
    std::shared_ptr<office::Workbook> Parent() const { return parent_.lock(); }
    // Makes the sheet its workbook's active sheet.
    void Activate();
    // The selection on the sheet: the active cell (no object), or embedded objects by name.
    // Selecting a missing object raises 9; with replace False it is added to the selection.
    void Select_Cell() { selected_.clear(); }
    void Select_Object(std::wstring_view name, bool replace);
    const std::vector<std::wstring>& Selected_Objects() const { return selected_; }

private:
    std::weak_ptr<office::Workbook> parent_;
    std::wstring name_, code_name_;
    std::vector<std::wstring> selected_;
    XlSheetVisibility visible_ = xlSheetVisible;
    std::shared_ptr<office::Shapes> shapes_;
    std::shared_ptr<office::OLEObjects> ole_;
};

// Sheets and Worksheets: by 1-based index or tab name (as text); raise 9 when missing.
class Sheets {
public:
    long Count() const { return items_.Count(); }
    std::shared_ptr<Worksheet> Item(long index) const { return items_.Item(index); }
    std::shared_ptr<Worksheet> Item(std::wstring_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Add(std::shared_ptr<Worksheet> s) { items_.Add(std::move(s)); }

private:
    Named_List<Worksheet>::List items_{vb::List_Errors{vb::vbErrSubscript, nullptr, vb::vbErrSubscript}};
};

class Workbook : public std::enable_shared_from_this<Workbook> {
public:
    Workbook(std::weak_ptr<office::Application> app, std::wstring full_name);
    std::wstring Name() const;      // "Book1.xlsm"
    std::wstring FullName() const;  // Windows path; the name alone while never saved
    std::wstring Path() const;      // folder of FullName, "" while never saved
    std::wstring CodeName() const { return code_name_; }
    void Set_CodeName(std::wstring_view n) { code_name_ = n; }
    std::shared_ptr<office::Sheets> Sheets() const { return sheets_; }
    std::shared_ptr<office::Sheets> Worksheets() const { return sheets_; }
    // The sheet last activated; the first sheet until one was (nullptr without sheets).
    std::shared_ptr<Worksheet> ActiveSheet() const;
    void Set_ActiveSheet(const std::shared_ptr<Worksheet>& s) { active_sheet_ = s; }
    std::shared_ptr<vbe::VBProject> VBProject() const { return project_; }
    std::shared_ptr<office::Application> Parent() const { return app_.lock(); }
    std::shared_ptr<office::Application> Application() const { return app_.lock(); }
    bool Saved() const;

    // ---- stand-in ----------------------------------------------------------------------------
    // The folder the workbook was opened from (native path), "" for a new workbook.
    std::string Folder;
    // The encoding of its module files that decides nothing themselves (and of new ones).
    vb::Text_Enc Text_Encoding = vb::Text_Enc::Cp932;
    void Set_FullName(std::wstring_view f) { full_name_ = f; }

private:
    friend void sim::Set_VBProject(Workbook&, std::shared_ptr<vbe::VBProject>);
    std::weak_ptr<office::Application> app_;
    std::wstring full_name_, code_name_ = L"ThisWorkbook";
    std::shared_ptr<office::Sheets> sheets_;
    std::weak_ptr<Worksheet> active_sheet_;
    std::shared_ptr<vbe::VBProject> project_;
};

class Workbooks {
public:
    explicit Workbooks(std::weak_ptr<office::Application> app) : app_(std::move(app)) {}
    long Count() const { return items_.Count(); }
    std::shared_ptr<Workbook> Item(long index) const { return items_.Item(index); }  // raises 9
    std::shared_ptr<Workbook> Item(std::wstring_view name) const;  // by Name, raises 9
    // Opens a workbook folder (Workbook_Folder.h) and its project in the editor.
    std::shared_ptr<Workbook> Open(std::wstring_view folder);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Add_Open(std::shared_ptr<Workbook> wb) { items_.Add(std::move(wb)); }
    void Remove(const Workbook* wb);

private:
    std::weak_ptr<office::Application> app_;
    Named_List<Workbook>::List items_{vb::List_Errors{vb::vbErrSubscript, nullptr, vb::vbErrSubscript}};
};

class Application : public std::enable_shared_from_this<Application> {
public:
    // The host with its editor; from now on the running "Excel.Application".
    static std::shared_ptr<Application> Create(std::shared_ptr<vbe::VBE> vbe);
    std::wstring Name() const { return L"Microsoft Excel"; }
    std::wstring Version() const { return L"16.0"; }
    long Build() const { return kBuild; }  // the build number of this version, as the About box shows it
    static constexpr long kBuild = 17328;
    std::shared_ptr<office::Workbooks> Workbooks() const { return workbooks_; }
    std::shared_ptr<Workbook> ActiveWorkbook() const;
    void Set_ActiveWorkbook(const std::shared_ptr<Workbook>& wb);
    std::shared_ptr<vbe::VBE> VBE() const { return vbe_; }
    long Hwnd() const { return hwnd_; }  // the main window, class "XLMAIN", on the editor's thread
    std::wstring Caption() const;        // "Book1.xlsm - Excel"; the main window's text follows it
    void Sync_Caption() const;

private:
    Application() = default;
    std::shared_ptr<vbe::VBE> vbe_;
    std::shared_ptr<office::Workbooks> workbooks_;
    std::weak_ptr<Workbook> active_;
    long hwnd_ = 0;
};

}  // namespace office
