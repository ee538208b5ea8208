// The editor object and its windows. Include this header for the whole object model.
//
// Captions, as the editor writes them (the host document is the workbook's file name, "Book1.xlsm"):
//   main window   "Microsoft Visual Basic for Applications - Book1.xlsm"
//                 + " [中断]" in break mode, " [実行中]" in run mode
//                 + " - [Module1 (コード)]" while the active code or designer window is maximised
//   code window   "Book1.xlsm - Module1 (コード)"
//   designer      "Book1.xlsm - UserForm1 (UserForm)"
//   others        "プロジェクト - VBAProject", "プロパティ - Module1", "イミディエイト", "ツールボックス",
//                 "フォーム レイアウト", "オブジェクト ブラウザー"
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Addin.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Command_Bars.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/vbe/Vbe_Types.h"

namespace vbe {

class Window : public std::enable_shared_from_this<Window> {
public:
    Window(std::weak_ptr<vbe::VBE> vbe, vbext_WindowType type);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    vbext_WindowType Type() const { return type_; }
    std::wstring Caption() const;
    bool Visible() const { return visible_; }
    void Set_Visible(bool on);
    vbext_WindowState WindowState() const { return state_; }
    void Set_WindowState(vbext_WindowState s);
    void SetFocus();  // makes the window visible and active
    // Closes a code, designer or tool window (hides a tool window); raises 5 on the main window.
    void Close();
    long Left = 0, Top = 0, Width = 600, Height = 400;  // points
    long HWnd() const { return hwnd_; }  // the desktop window that shows it (0 for a tool window)

    // ---- stand-in ----------------------------------------------------------------------------
    vb::Obj<vbe::VBE> VBE() const { return vbe_.lock(); }
    // What the window shows: the pane of a code window, the component of a designer.
    vb::Obj<vbe::CodePane> Pane() const { return pane_.lock(); }
    vb::Obj<VBComponent> Component() const { return component_.lock(); }
    void Set_Pane(std::weak_ptr<vbe::CodePane> p) { pane_ = std::move(p); }
    void Set_Component(std::weak_ptr<VBComponent> c) { component_ = std::move(c); }
    void Set_HWnd(long h) { hwnd_ = h; }
    // The part of a code or designer window's caption behind the document name: "Module1 (コード)".
    std::wstring Title() const;
    bool Open() const { return open_; }
    void Set_Open(bool open) { open_ = open; }
    // Puts the caption, visibility and state on the desktop window.
    void Sync() const;

private:
    // Caption and Sync with the host document's name read already: Sync_Windows reads it once for
    // every window.
    std::wstring Caption(const std::wstring& doc) const;
    void Sync(const std::wstring& doc) const;

    std::weak_ptr<vbe::VBE> vbe_;
    vbext_WindowType type_;
    bool visible_ = false, open_ = true;
    vbext_WindowState state_ = vbext_ws_Normal;
    long hwnd_ = 0;
    std::weak_ptr<vbe::CodePane> pane_;
    std::weak_ptr<VBComponent> component_;
    friend class VBE;
};

// The open windows (code windows, designers and the editor's tool windows; not the main window).
class Windows {
public:
    long Count() const { return items_.Count(); }
    std::shared_ptr<Window> Item(long index) const { return items_.Item(index); }  // raises 9
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Add(std::shared_ptr<Window> w) { items_.Add(std::move(w)); }
    void Remove(const Window* w);

private:
    vb::Item_List<std::shared_ptr<Window>> items_{k_editor_list_errors};
};

// The panes of the open code windows.
class CodePanes {
public:
    long Count() const { return items_.Count(); }
    std::shared_ptr<CodePane> Item(long index) const { return items_.Item(index); }  // raises 9
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void Add(std::shared_ptr<CodePane> p) { items_.Add(std::move(p)); }
    void Remove(const CodePane* p);

private:
    vb::Item_List<std::shared_ptr<CodePane>> items_{k_editor_list_errors};
};

class Events {
public:
    explicit Events(std::weak_ptr<vbe::VBE> vbe) : vbe_(std::move(vbe)) {}
    // A new click-event source bound to the control (raises 91 for a null control).
    std::shared_ptr<vbe::CommandBarEvents> CommandBarEvents(const std::shared_ptr<CommandBarControl>& control);

private:
    std::weak_ptr<vbe::VBE> vbe_;
};

class VBE : public std::enable_shared_from_this<VBE> {
public:
    // A new editor with its main window, built-in command bars and tool windows, and no project.
    static std::shared_ptr<VBE> Create();
    VBE(const VBE&) = delete;
    VBE& operator=(const VBE&) = delete;
    ~VBE();

    std::wstring Version() const { return version_; }
    std::shared_ptr<vbe::VBProjects> VBProjects() const { return projects_; }
    // Nothing (vb::Obj: a member reached through it raises 91) when there is none.
    vb::Obj<VBProject> ActiveVBProject() const;
    void Set_ActiveVBProject(const std::shared_ptr<VBProject>& p);
    vb::Obj<CodePane> ActiveCodePane() const;
    void Set_ActiveCodePane(const std::shared_ptr<CodePane>& pane);
    std::shared_ptr<vbe::CodePanes> CodePanes() const { return panes_; }
    std::shared_ptr<vbe::Windows> Windows() const;  // raises the error set by Set_Fail_Windows
    vb::Obj<Window> ActiveWindow() const;
    std::shared_ptr<Window> MainWindow() const { return main_window_; }
    vb::Obj<VBComponent> SelectedVBComponent() const;
    std::shared_ptr<vbe::CommandBars> CommandBars() const { return bars_; }
    std::shared_ptr<vbe::Events> Events() const { return events_; }
    std::shared_ptr<vbe::Addins> Addins() const { return addins_; }

    // ---- stand-in ----------------------------------------------------------------------------
    // The tool window of a type (project explorer, properties, immediate ...), created hidden.
    std::shared_ptr<Window> Tool_Window(vbext_WindowType type);
    void Set_ActiveWindow(const std::shared_ptr<Window>& w);
    // The window of a code pane or designer, created on first use.
    std::shared_ptr<Window> Open_Code_Window(const std::shared_ptr<CodePane>& pane);
    std::shared_ptr<Window> Open_Designer_Window(const std::shared_ptr<VBComponent>& component);
    void Close_Window(Window& w);
    // The host document's name as the captions show it ("Book1.xlsm"); "" without a project.
    std::wstring Document_Name() const;
    // Runs a built-in command by its code ("Define", "Cut", "CommentBlock", "BookToggle" ...);
    // every run is recorded.
    void Run_Command(const std::wstring& code);
    const std::vector<std::wstring>& Command_Log() const { return command_log_; }
    void Clear_Command_Log() { command_log_.clear(); }
    // The version text the editor reports ("7.01"; an older editor "5.00").
    void Set_Version(std::wstring v) { version_ = std::move(v); }
    // Makes reading Windows raise this error (0: work again).
    void Set_Fail_Windows(long error) { fail_windows_ = error; }
    // Messages the editor would show in a box (failed add-in loads ...), oldest first.
    std::vector<std::wstring>& Messages() { return messages_; }
    // Announces the editor's end to the connected add-ins and disconnects them (OnBeginShutdown,
    // then OnDisconnection with ext_dm_HostShutdown).
    void Shutdown();
    // The add-in connection calls; an exception from the add-in is caught and noted in Messages().
    void Guard_Addin_Call(const std::wstring& what, const std::function<void()>& call);
    // Writes every window's caption and state to its desktop window (after a change of mode,
    // active window or state).
    void Sync_Windows() const;
    // Releases a disconnected add-in object once no call into an add-in is under way (it may be
    // disconnecting itself from one of its own handlers).
    void Retire_Addin(std::unique_ptr<IDTExtensibility2> object);

private:
    VBE();
    void Init();
    long Make_Window(const std::shared_ptr<Window>& w, const wchar_t* cls);
    void Builtin_Command(const std::wstring& code);

    std::shared_ptr<vbe::VBProjects> projects_;
    std::weak_ptr<VBProject> active_project_;
    std::weak_ptr<CodePane> active_pane_;
    std::weak_ptr<Window> active_window_;
    std::shared_ptr<vbe::CodePanes> panes_;
    std::shared_ptr<vbe::Windows> windows_;
    std::shared_ptr<Window> main_window_;
    long mdi_client_ = 0;
    std::vector<std::shared_ptr<Window>> tool_windows_;
    std::shared_ptr<vbe::CommandBars> bars_;
    std::shared_ptr<vbe::Events> events_;
    std::shared_ptr<vbe::Addins> addins_;
    std::vector<std::wstring> command_log_;
    std::vector<std::wstring> messages_;
    std::vector<std::pair<std::weak_ptr<CodePane>, CodePane::Sel>> back_stack_;
    bool shut_down_ = false;
    int addin_depth_ = 0;
    long fail_windows_ = 0;
    std::wstring version_ = L"7.01";
    std::vector<std::unique_ptr<IDTExtensibility2>> retired_;
    friend class Builtin_Commands;
};

}  // namespace vbe
