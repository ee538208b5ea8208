// The word processor's instances, documents and their windows.
#include <algorithm>
#include <map>

#include "platform/com/Com_Obj.h"
#include "platform/office/Word_Impl.h"
#include "platform/office/Word_Sim.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/office/Word_File.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace office::word {

namespace {

constexpr const wchar_t* Prog_Id = L"Word.Application";
constexpr const wchar_t* Class_Id = L"{000209FF-0000-0000-C000-000000000046}";
constexpr const wchar_t* Title_Suffix = L" - Microsoft Word";

// State shared by the functions here. An instance is owned by `running` and by the handles given
// to callers, and it owns its documents through Docs. Documents point back to it weakly, so there
// is no ownership cycle. A document joins `windows` in Add_Doc and leaves it in Close_Doc or
// End_App.
struct World {
    std::vector<std::shared_ptr<App_Core>> running;  // in the order started; an instance runs until it ends
    // Weak, so that a window entry does not keep a released document alive. Doc_Proc locks it for
    // each message.
    std::map<win32::HWND, std::weak_ptr<Doc_Core>> windows;
    std::vector<std::string> locked;  // native paths another program holds
};
World w_;

void Reset_World() { w_ = World{}; }
vb::State_Reset reg_(L"office::word", &Reset_World);

// Only the presence of the CLSID key under the ProgID counts; its value is not read. sim::Install
// and sim::Uninstall create and remove that key.
bool Installed() {
    win32::HKEY k = nullptr;
    if (win32::RegOpenKeyExW(win32::HKEY_CLASSES_ROOT, std::wstring(Prog_Id) + L"\\CLSID", &k) != win32::ERROR_SUCCESS)
        return false;
    win32::RegCloseKey(k);
    return true;
}

// Add_Doc gives these to a new document. Documents::Open keeps them when the file carries no
// styles of its own.
std::vector<Style> Default_Styles() {
    return {
        Style{L"Normal", L"標準", L"paragraph", {}},
        Style{L"DefaultParagraphFont", L"既定の段落フォント", L"character", {}},
        Style{L"TableNormal", L"標準の表", L"table", {}},
        Style{L"NoList", L"リストなし", L"numbering", {}},
    };
}

// The order matters, because CommandBars::Item counts from 1 in this list: Item(2) is "Standard".
std::vector<Bar> Default_Bars() {
    return {Bar{L"Menu Bar"}, Bar{L"Standard"}, Bar{L"Formatting"}, Bar{L"Tables and Borders"}, Bar{L"Drawing"}};
}

// The argument is turned into a native path first, the form in which Lock_File stores its entries,
// and the two are then compared as text.
bool Locked(std::wstring_view path) {
    std::string native = vb::Native_Path(path);
    return std::any_of(w_.locked.begin(), w_.locked.end(), [&](const std::string& l) { return vb::Eq_Txt(vb::From_Utf8(l), vb::From_Utf8(native)); });
}

// Writes the document's package to `full` (atomically: a failed write keeps the previous file).
void Wrt_Wrd_Doc(Doc_Core& d, std::wstring_view full) {
    // Checked before anything is gathered or written, so a locked target raises with the file
    // untouched.
    if (Locked(full)) vb::Raise(Err_File_In_Use, L"The file is in use by another application or user.");
    Doc_Content c;
    // The content is copied into a separate structure, leaving the open document as it is. The
    // last section's settings are carried over apart from the characters.
    c.Body.Assign(d.Body.Chars);
    c.Body.Last_Sect = d.Body.Last_Sect;
    c.Styles = d.Styles;
    c.Doc_Page = d.Doc_Page;
    c.Settings_Extra = d.Settings_Extra;
    c.Styles_Extra = d.Styles_Extra;
    c.Other_Parts = d.Other_Parts;
    vb::Write_All_Bytes(full, Write_Docx(c));
}

void Save_Doc(Doc_Core& d) {
    // Logged before the write, so the log also holds attempts whose write then raised.
    d.Save_Log.push_back(d.Name);
    // A document never saved would ask for a name in the save dialog, which the stand-in does not
    // have: it stays unsaved on disk.
    if (!d.Path.empty()) Wrt_Wrd_Doc(d, d.Path + L"\\" + d.Name);
    // Not reached when the write raises, so a failed save leaves the document marked as changed
    // and Close_Doc will ask about it again.
    d.Saved = true;
}

// Another open document of the instance with this name (file names compare as text).
bool Name_Taken(const App_Core& a, std::wstring_view name, const Doc_Core* except) {
    // SaveAs passes its own document as `except`, so saving under the current name is no clash.
    // Open passes null, so every open document of the instance counts.
    return std::any_of(a.Docs.begin(), a.Docs.end(), [&](const std::shared_ptr<Doc_Core>& x) {
        return x.get() != except && vb::Eq_Txt(x->Name, name);
    });
}

// Keys and closing in a document's window, as a person uses them.
win32::LRESULT Doc_Proc(win32::HWND h, win32::UINT msg, win32::WPARAM wp, win32::LPARAM lp) {
    // A window with no entry, or whose document is released or closed, gets the default handling
    // at the end.
    auto it = w_.windows.find(h);
    auto d = it == w_.windows.end() ? nullptr : it->second.lock();
    if (d && !d->Closed) {
        // GetKeyState returns a negative value while the key is held down, because its high bit is
        // then set.
        if (msg == win32::WM_KEYDOWN && win32::GetKeyState(win32::VK_CONTROL) < 0) {
            vb::On_Error_Resume([&] {
                if (wp == 'V') {
                    // The selection's span is handed to the paste and then collapses to the end of
                    // what was pasted. Fix_Selection follows because that end may lie at the very
                    // end of the body.
                    d->Sel->Start = d->Sel->End = Paste_At(*d, d->Sel->Start, d->Sel->End).End;
                    Fix_Selection(*d);
                } else if (wp == win32::VK_HOME) {
                    d->Sel->Start = d->Sel->End = 0;
                }
            });
            // Ctrl combinations with no action here also count as handled and do not reach the
            // default procedure.
            return 0;
        }
        if (msg == win32::WM_CLOSE) {
            vb::On_Error_Resume([&] {
                // Taken before the close, so the instance can still be checked afterwards. Closing
                // the last document by its window ends the instance, whereas Document::Close
                // leaves it running with no documents.
                auto app = d->App.lock();
                Close_Doc(d, std::nullopt);
                if (app && app->Docs.empty()) End_App(*app);
            });
            // The default procedure would destroy the window on WM_CLOSE. Returning 0 leaves that
            // to Close_Doc, so answering Cancel keeps the window open.
            return 0;
        }
    }
    return win32::DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

// ---- checks ---------------------------------------------------------------------------------------

App_Core& Live(const std::shared_ptr<App_Core>& a) {
    if (!a) vb::Raise(vb::vbErrObjectMissing);
    if (a->Ended) vb::Raise(Err_Server_Gone, L"The remote server machine does not exist or is unavailable");
    return *a;
}

// The back pointer is weak, so an instance that was released is reported just like one that has
// ended.
App_Core& App_Of(Doc_Core& d) {
    auto a = d.App.lock();
    if (!a || a->Ended) vb::Raise(Err_Server_Gone, L"The remote server machine does not exist or is unavailable");
    return *a;
}

Doc_Core& Live(const std::shared_ptr<Doc_Core>& d) {
    if (!d) vb::Raise(vb::vbErrObjectMissing);
    // Asked before the Closed check, because End_App also marks its documents closed. A document
    // of an ended instance therefore reports the missing server, not a deleted object.
    App_Of(*d);
    if (d->Closed) vb::Raise(Err_Deleted, L"Object has been deleted.");
    return *d;
}

// A range does not keep its document alive. A released document and a closed one both raise the
// deleted-object error, and the returned shared_ptr holds the document for the caller.
std::shared_ptr<Doc_Core> Doc_Of(const Range_Core& r) {
    auto d = r.Doc.lock();
    if (!d) vb::Raise(Err_Deleted, L"Object has been deleted.");
    Live(d);
    return d;
}

Doc_Core& Live_Doc(const Range_Core& r) { return *Doc_Of(r); }

// Close_Doc skips the save question for a document whose Saved is true, so a change to the content
// has to come through here.
void Changed(Doc_Core& d) { d.Saved = false; }

// The settings belong to the instance, so ranges in different documents of one instance share the
// last search.
Find_Settings& Settings_Of(const Range_Core& r) { return App_Of(Live_Doc(r)).Last_Find; }

std::shared_ptr<Range_Core> New_Range(const std::shared_ptr<Doc_Core>& d, long start, long end) {
    auto r = std::make_shared<Range_Core>();
    r->Doc = d;
    long size = d->Body.Size();
    // Out-of-range positions are pulled in, not refused, and the end is held at or after the
    // start. In a body of 10, (-3, 50) becomes 0 to 10 and (4, 2) becomes 4 to 4.
    r->Start = std::clamp(start, 0L, size);
    r->End = std::clamp(end, r->Start, size);
    d->Body.Track(r);
    return r;
}

// Brings the selection back inside the body after its content changed. The body must hold at least
// one character, since a collapsed selection is placed at size - 1.
void Fix_Selection(Doc_Core& d) {
    Range_Core& s = *d.Sel;
    long size = d.Body.Size();
    // End goes first because Start is then limited by it.
    s.End = std::clamp(s.End, 0L, size);
    s.Start = std::clamp(s.Start, 0L, s.End);
    // An insertion point may not stand behind the last character. With a size of 10, 12 to 12 is
    // clamped to 10 to 10 and then moved to 9 to 9, while a span of 3 to 10 stays as it is.
    if (s.Start == s.End && s.End >= size) s.Start = s.End = size - 1;
}

// ---- windows ------------------------------------------------------------------------------------

void Make_Window(Doc_Core& d) {
    App_Core& a = App_Of(d);
    // Run as the instance's thread, so that the window is created on that thread and not on the
    // caller's.
    win32::sim::Run_As_Thread(a.Tid, [&] {
        d.Hwnd = win32::CreateWindowExA(win32::WS_EX_APPWINDOW, L"OpusApp", d.Name + Title_Suffix,
                                        win32::WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, 0, 0, 0, 0);
        // Doc_Proc takes over once the window exists. Until Add_Doc has entered the handle in
        // `windows`, it passes messages on to the default procedure.
        win32::SetWindowLongA(d.Hwnd, win32::GWL_WNDPROC, &Doc_Proc);
    });
}

// Brings the real window in line with the stored state, so callers change the fields first.
// Without a living window it does nothing.
void Sync_Window(Doc_Core& d) {
    if (!d.Hwnd || !win32::IsWindow(d.Hwnd)) return;
    App_Core& a = App_Of(d);
    int cmd = win32::SW_HIDE;
    // Both the instance and the document must be visible. A document added as hidden stays hidden
    // when the application is shown.
    if (a.Visible && d.Visible)
        cmd = d.Window_State == wdWindowStateMaximize   ? win32::SW_SHOWMAXIMIZED
              : d.Window_State == wdWindowStateMinimize ? win32::SW_SHOWMINNOACTIVE
                                                        : win32::SW_SHOWNORMAL;
    win32::sim::Run_As_Thread(a.Tid, [&] { win32::ShowWindow(d.Hwnd, cmd); });
}

// Entering the instance in `running` keeps it alive without any handle, until End_App takes it
// out.
std::shared_ptr<App_Core> New_App(win32::DWORD tid, bool visible) {
    auto a = std::make_shared<App_Core>();
    a->Tid = tid;
    a->Visible = visible;
    a->Bars = Default_Bars();
    w_.running.push_back(a);
    return a;
}

// `fill` may replace the name before the window is made, so that the title is right from the
// start. The caller loads any content afterwards.
std::shared_ptr<Doc_Core> Add_Doc(App_Core& a, bool visible, std::function<void(Doc_Core&)> fill) {
    auto d = std::make_shared<Doc_Core>();
    d->App = a.weak_from_this();
    // A provisional name. With Next_Doc_No at 3, a plain Add takes 文書3 and moves the counter to 4.
    // An Open then overwrites the name through `fill` and leaves the counter at 4.
    d->Name = L"文書" + std::to_wstring(a.Next_Doc_No);
    if (fill) fill(*d);
    else ++a.Next_Doc_No;
    d->Styles = Default_Styles();
    d->Visible = visible;
    d->Sel = New_Range(d, 0, 0);
    d->Sel->Sel = true;
    a.Docs.push_back(d);
    // The end of this list is the most recently activated document, so a new document becomes the
    // active one, even when it is hidden.
    a.Activated.push_back(d);
    Make_Window(*d);
    // Has to follow Make_Window, which sets the handle used as the key.
    w_.windows[d->Hwnd] = d;
    Sync_Window(*d);
    return d;
}

// Closes one document, asking about unsaved changes when save_changes is absent or is the prompt
// value. A saved document closes without a question, whatever was passed.
void Close_Doc(const std::shared_ptr<Doc_Core>& dp, std::optional<long> save_changes) {
    Doc_Core& d = Live(dp);
    App_Core& a = App_Of(d);
    if (!d.Saved) {
        long how = save_changes.value_or(wdPromptToSaveChanges);
        if (how == wdPromptToSaveChanges) {
            int answer = win32::MessageBoxA(d.Hwnd, L"'" + d.Name + L"' への変更を保存しますか?", L"Microsoft Word",
                                            win32::MB_YESNOCANCEL | win32::MB_ICONEXCLAMATION);
            // Raised before anything is marked closed, so Cancel leaves the document open and
            // usable. A failing save below leaves it open in the same way.
            if (answer == win32::IDCANCEL) vb::Raise(Err_Command_Failed, L"Command failed");
            how = answer == win32::IDYES ? wdSaveChanges : wdDoNotSaveChanges;
        }
        if (how == wdSaveChanges) Save_Doc(d);
    }
    d.Closed = true;
    std::erase_if(a.Docs, [&](const std::shared_ptr<Doc_Core>& x) { return x == dp; });
    if (d.Hwnd) {
        w_.windows.erase(d.Hwnd);
        if (win32::IsWindow(d.Hwnd)) win32::DestroyWindow(d.Hwnd);
    }
}

// Ends the instance at once, without a question and without saving. Application::Quit closes the
// documents through Close_Doc first, so that changes can be saved.
void End_App(App_Core& a) {
    // From here on Live and App_Of refuse the instance, even for handles that still hold it.
    a.Ended = true;
    for (auto& d : a.Docs) {
        d->Closed = true;
        if (d->Hwnd) {
            w_.windows.erase(d->Hwnd);
            if (win32::IsWindow(d->Hwnd)) win32::DestroyWindow(d->Hwnd);
        }
    }
    a.Docs.clear();
    // Kept last, because dropping this entry may release the instance that `a` refers to.
    std::erase_if(w_.running, [&](const std::shared_ptr<App_Core>& r) { return r.get() == &a; });
}

// ---- Application ----------------------------------------------------------------------------------

std::wstring Application::Name() const {
    Live(a_);
    return L"Microsoft Word";
}

Documents Application::Documents() const {
    Live(a_);
    // Qualified because inside this method the plain name means the method itself, not the class.
    return word::Documents(a_);
}

Document Application::ActiveDocument() const {
    App_Core& a = Live(a_);
    // Walks from the latest activation back. Closed documents may still be in the list and are
    // passed over: after A and then B were activated, closing B makes A active again.
    for (auto it = a.Activated.rbegin(); it != a.Activated.rend(); ++it)
        if (auto d = it->lock(); d && !d->Closed) return Document(d);
    vb::Raise(Err_No_Document, L"This command is not available because no document is open.");
}

Window Application::ActiveWindow() const { return Window(ActiveDocument().d_); }

Selection Application::Selection() const { return ActiveWindow().Selection(); }

bool Application::Visible() const { return Live(a_).Visible; }

void Application::Visible(bool v) {
    App_Core& a = Live(a_);
    a.Visible = v;
    // The new value must be stored before this loop, since Sync_Window reads it from the instance.
    for (auto& d : a.Docs) Sync_Window(*d);
}

bool Application::ScreenUpdating() const { return Live(a_).Screen_Updating; }
void Application::ScreenUpdating(bool v) { Live(a_).Screen_Updating = v; }

CommandBars Application::CommandBars() const {
    Live(a_);
    return word::CommandBars(a_);
}

// A Cancel in one of the prompts, or a failed save, raises out of here before End_App. The
// instance then goes on running, and documents closed before that point stay closed.
void Application::Quit(std::optional<long> SaveChanges) {
    App_Core& a = Live(a_);
    while (!a.Docs.empty()) Close_Doc(a.Docs.front(), SaveChanges);
    End_App(a);
}

long CommandBars::Count() const { return static_cast<long>(Live(a_).Bars.size()); }

CommandBar CommandBars::Item(long index) const {
    // Indexes count from 1. Count goes through Live, so a dead instance raises its own error
    // before the range is judged.
    if (index < 1 || index > Count()) vb::Raise(Err_No_Member, L"The requested member of the collection does not exist.");
    return CommandBar(a_, index);
}

// The handle holds the instance and a position, not the bar itself, so each access looks the bar
// up again.
std::wstring CommandBar::Name() const { return Live(a_).Bars.at(static_cast<size_t>(index_ - 1)).Name; }
bool CommandBar::Enabled() const { return Live(a_).Bars.at(static_cast<size_t>(index_ - 1)).Enabled; }
void CommandBar::Enabled(bool v) {
    Bar& b = Live(a_).Bars.at(static_cast<size_t>(index_ - 1));
    // sim::Refuse_Bar sets this flag. Only setting Enabled fails then; reading it still works.
    if (b.Refuse) vb::Raise(-2147467259, L"Method 'Enabled' of object 'CommandBar' failed");
    b.Enabled = v;
}

// ---- Documents and Document -------------------------------------------------------------------------

long Documents::Count() const { return static_cast<long>(Live(a_).Docs.size()); }

Document Documents::Item(long index) const {
    App_Core& a = Live(a_);
    if (index < 1 || index > static_cast<long>(a.Docs.size()))
        vb::Raise(Err_No_Member, L"The requested member of the collection does not exist.");
    return Document(a.Docs[static_cast<size_t>(index - 1)]);
}

Document Documents::Add(std::optional<bool> Visible) {
    App_Core& a = Live(a_);
    if (a.Refused_Adds != 0) {
        // A positive count uses itself up: with 2, two calls raise and the third adds a document.
        // A negative count is not lowered, so it refuses until it is set again.
        if (a.Refused_Adds > 0) --a.Refused_Adds;
        vb::Raise(Err_Command_Failed, L"Command failed");
    }
    return Document(Add_Doc(a, Visible.value_or(true)));
}

std::wstring Document::Name() const { return Live(d_).Name; }
std::wstring Document::Path() const { return Live(d_).Path; }
std::wstring Document::FullName() const {
    Doc_Core& d = Live(d_);
    // A document without a folder has only its name, such as 文書1, with no backslash in front.
    return d.Path.empty() ? d.Name : d.Path + L"\\" + d.Name;
}
bool Document::Saved() const { return Live(d_).Saved; }
void Document::Saved(bool v) { Live(d_).Saved = v; }
void Document::Close(std::optional<long> SaveChanges) { Close_Doc(d_, SaveChanges); }

void Document::Save() {
    Doc_Core& d = Live(d_);
    // There is no file to write back to yet, so the caller has to use SaveAs first.
    if (d.Path.empty()) vb::Raise(Err_Command_Failed, L"Command failed");
    Save_Doc(d);
}

void Document::SaveAs(std::wstring_view FileName) {
    Doc_Core& d = Live(d_);
    std::wstring name = vb::Fso::GetFileName(FileName);
    std::wstring folder = vb::Fso::GetParentFolderName(FileName);
    if (name.empty()) vb::Raise(Err_Command_Failed, L"Command failed");
    if (Name_Taken(App_Of(d), name, &d))
        vb::Raise(Err_Same_Name, L"Word cannot give a document the same name as an open document.");
    // The name checks come before the write and the document's fields change after it. A refused
    // name or a failed write thus leaves the old name, folder and Saved flag in place.
    Wrt_Wrd_Doc(d, FileName);
    d.Save_Log.push_back(name);
    d.Name = name;
    d.Path = folder;
    d.Saved = true;
    // The title was built from the old name when the window was made, so it has to be set again.
    if (d.Hwnd && win32::IsWindow(d.Hwnd)) win32::SetWindowTextA(d.Hwnd, d.Name + Title_Suffix);
}

Document Documents::Open(std::wstring_view FileName) {
    App_Core& a = Live(a_);
    std::wstring name = vb::Fso::GetFileName(FileName);
    // The folder plays no part: C:\a\x.docx cannot be opened while C:\b\x.docx is open in the same
    // instance.
    if (Name_Taken(a, name, nullptr))
        vb::Raise(Err_Same_Name, L"Word cannot open a document with the same name as an open document.");
    if (!vb::Fso::FileExists(FileName)) vb::Raise(Err_File_Missing, L"This file could not be found.");
    if (Locked(FileName)) vb::Raise(Err_File_In_Use, L"The file is in use by another application or user.");
    std::string bytes;
    try {
        bytes = vb::Read_All_Bytes(FileName);
    } catch (const vb::Vb_Error&) {
        // The file was found a moment ago, so a failed read is reported as a file in use.
        vb::Raise(Err_File_In_Use, L"The file is in use by another application or user.");
    }
    // Parsed before Add_Doc, so an error raised while reading the package leaves no half-loaded
    // document or window behind.
    Doc_Content c = Read_Docx(bytes);
    auto d = Add_Doc(a, true, [&](Doc_Core& x) {
        x.Name = name;
        x.Path = vb::Fso::GetParentFolderName(FileName);
    });
    d->Body.Assign(std::move(c.Body.Chars));
    d->Body.Last_Sect = std::move(c.Body.Last_Sect);
    if (!c.Styles.empty()) d->Styles = std::move(c.Styles);
    d->Doc_Page = c.Doc_Page;
    d->Settings_Extra = std::move(c.Settings_Extra);
    d->Styles_Extra = std::move(c.Styles_Extra);
    d->Other_Parts = std::move(c.Other_Parts);
    // The body was replaced after Add_Doc had set up the selection, so it is put back to the start
    // and checked against the new size.
    d->Sel->Start = d->Sel->End = 0;
    Fix_Selection(*d);
    // Set last, since the content now matches the file and closing it should not ask.
    d->Saved = true;
    return Document(d);
}

void Document::Activate() {
    Doc_Core& d = Live(d_);
    App_Core& a = App_Of(d);
    // The old entry goes before the new one is added, so the document appears once, at the end.
    // Entries of released documents are cleared on the way.
    std::erase_if(a.Activated, [&](const std::weak_ptr<Doc_Core>& x) { return x.expired() || x.lock() == d_; });
    a.Activated.push_back(d_);
}

Range Document::Range() const {
    Doc_Core& d = Live(d_);
    // Covers the body as it is at this moment, from 0 to its size.
    return word::Range(New_Range(d_, 0, d.Body.Size()));
}

Range Document::Range(long start, long end) const {
    Live(d_);
    return word::Range(New_Range(d_, start, end));
}

Window Document::Windows(long index) const {
    Live(d_);
    // A document has exactly one window here, so 1 is the only valid index.
    if (index != 1) vb::Raise(Err_No_Member, L"The requested member of the collection does not exist.");
    return Window(d_);
}

long Document::Windows_Count() const {
    Live(d_);
    return 1;
}

// ---- Window -----------------------------------------------------------------------------------------

std::wstring Window::Caption() const { return Live(d_).Name; }
long Window::WindowState() const { return Live(d_).Window_State; }
void Window::WindowState(long v) {
    Doc_Core& d = Live(d_);
    // Relies on the constants running from normal (0) through maximized (1) to minimized (2), so
    // the two ends bound the valid values.
    if (v < wdWindowStateNormal || v > wdWindowStateMinimize) vb::Raise(Err_Value_Refused, L"Value out of range");
    d.Window_State = v;
    Sync_Window(d);
}
word::Selection Window::Selection() const { return word::Selection(Live(d_).Sel); }
// Focus and scrolling have no effect on the window. They are recorded in Window_Log, which
// sim::Window_Log lets a driver read.
void Window::SetFocus() { Live(d_).Window_Log.push_back(L"SetFocus"); }
void Window::ScrollIntoView(const word::Range& r) {
    Doc_Core& d = Live(d_);
    d.Window_Log.push_back(L"ScrollIntoView " + std::to_wstring(r.Start()) + L" " + std::to_wstring(r.End()));
}
win32::HWND Window::Hwnd() const { return Live(d_).Hwnd; }

// ---- creation and attachment ----------------------------------------------------------------------

Application Crt_Wrd_App() {
    if (!Installed()) vb::Raise(Err_Cannot_Create, L"ActiveX component can't create object");
    // The new instance gets a thread of its own and starts hidden with no documents, until the
    // caller sets Visible or adds one.
    return Application(New_App(win32::sim::New_Thread(), false));
}

Application Get_Wrd_App() {
    // The list is in starting order, so with several instances running the one started first is
    // returned.
    for (auto& a : w_.running)
        if (!a->Ended) return Application(a);
    vb::Raise(Err_Cannot_Create, L"ActiveX component can't create object");
}

// Gives the registry two ways in: one starts a new instance, the other looks for a running one.
// The second returns an empty object when there is none, where Get_Wrd_App raises.
void Reg_Wrd_Obj() {
    com::Register_Class({L"Word.Application", L"{000209FF-0000-0000-C000-000000000046}",
                         [] { return com::Object(std::make_shared<Application>(Crt_Wrd_App())); },
                         []() -> com::Object {
                             for (auto& a : w_.running)
                                 if (!a->Ended) return com::Object(std::make_shared<Application>(Application(a)));
                             return {};
                         },
                         {}});
}

namespace {
// Late binding reaches the word processor through the object registry from the library's load on.
struct Obj_Reg {
    Obj_Reg() { Reg_Wrd_Obj(); }
} obj_reg_;
// A started "WINWORD.EXE": a visible instance with one new document, whose window is the program's.
win32::HWND Start_Word(win32::DWORD tid) {
    // The local shared_ptr and the entry in `running` both hold the instance, so it lives on after
    // this function returns.
    auto a = New_App(tid, true);
    return Add_Doc(*a, true)->Hwnd;
}
struct Start_Reg {
    Start_Reg() { win32::sim::Register_App(L"WINWORD.EXE", &Start_Word); }
} start_reg_;
}  // namespace

// ---- the driver ---------------------------------------------------------------------------------------

namespace sim {

void Install() {
    win32::HKEY k = nullptr;
    win32::RegCreateKeyExW(win32::HKEY_CLASSES_ROOT, std::wstring(Prog_Id) + L"\\CLSID", &k);
    win32::RegSetValueExW(k, L"", win32::Reg_Sz(Class_Id));
    win32::RegCloseKey(k);
}

// Deletes the whole ProgID tree, including the CLSID key that Installed looks for. Instances
// already running are not touched.
void Uninstall() { win32::RegDeleteTreeW(win32::HKEY_CLASSES_ROOT, Prog_Id); }

std::vector<Application> Running() {
    std::vector<Application> out;
    for (auto& a : w_.running)
        if (!a->Ended) out.push_back(Application(a));
    return out;
}

// Ends the instance without prompts. An empty handle or an instance that has already ended is
// ignored, not an error.
void End_Instance(const Application& app) {
    if (auto a = app.Core(); a && !a->Ended) End_App(*a);
}

void Refuse_Page_Setup(const Application& app, std::wstring_view name) {
    Live(app.Core()).Refused_Page = name.empty() ? -1 : Pg_Find(name);
}

void Refuse_Add(const Application& app, int count) { Live(app.Core()).Refused_Adds = count; }

void Refuse_Bar(const Application& app, long index) {
    // The index counts from 1 as in CommandBars::Item, but a wrong one throws std::out_of_range
    // from at() and not one of the Word errors.
    Live(app.Core()).Bars.at(static_cast<size_t>(index - 1)).Refuse = true;
}

Find_Settings& Search_Settings(const Application& app) { return Live(app.Core()).Last_Find; }

const std::vector<std::wstring>& Window_Log(const Document& doc) { return Live(doc.Core()).Window_Log; }
// Reads the document directly, without Live, so the log can still be read after the document was
// closed or its instance ended.
const std::vector<std::wstring>& Save_Log(const Document& doc) { return doc.Core()->Save_Log; }
std::vector<Style>& Styles(const Document& doc) { return Live(doc.Core()).Styles; }
Story& Body(const Document& doc) {
    Doc_Core& d = Live(doc.Core());
    // The caller gets a writable body, so the document counts as changed on each call, even if the
    // body is only read.
    Changed(d);
    return d.Body;
}

void Lock_File(std::wstring_view path) { w_.locked.push_back(vb::Native_Path(path)); }
void Release_File(std::wstring_view path) {
    std::string n = vb::Native_Path(path);
    // Removes every equal entry, so one release undoes several locks of the same path.
    std::erase(w_.locked, n);
}

}  // namespace sim

}  // namespace office::word
