// Windows: Z-order, owners and root owners, geometry, activation, subclassing, the snapshot.
#include "platform/win32/Win_Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "tests/support/Test_Env.h"

using namespace win32;

namespace {

std::vector<std::wstring> wnd_log_;

HWND Top(const wchar_t* cls, const wchar_t* title, HWND owner = 0,
         LONG style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    return CreateWindowExA(0, cls, title, style, 100, 100, 400, 300, owner, 0, 0, 0);
}

HWND Child(HWND parent, const wchar_t* cls, int id, int x = 10, int y = 10, int cx = 50, int cy = 20) {
    return CreateWindowExA(0, cls, L"", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent, id, 0, 0);
}

std::vector<HWND> Z_Walk() {
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

class Win_Wnd : public qt::Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        wnd_log_.clear();
    }
};

TEST_F(Win_Wnd, Z_Order_Walk_Keeps_Owned_Windows_Above_Their_Owner) {
    HWND editor = Top(L"wndclass_desked_gsk", L"Microsoft Visual Basic");
    HWND host = Top(L"XLMAIN", L"Book1 - Excel");
    HWND tool = Top(L"ThunderDFrame", L"Tool", editor);
    EXPECT_EQ(Z_Walk(), (std::vector<HWND>{tool, host, editor}));

    // Bringing the editor up brings the window it owns along, above it.
    SetActiveWindow(editor);
    EXPECT_EQ(Z_Walk(), (std::vector<HWND>{tool, editor, host}));

    // Topmost windows stay above the rest, and leave the band again on request.
    SetWindowPos(host, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Z_Walk(), (std::vector<HWND>{host, tool, editor}));
    EXPECT_TRUE(GetWindowLongA(host, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetActiveWindow(editor);
    EXPECT_EQ(Z_Walk().front(), host);
    SetWindowPos(host, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Z_Walk(), (std::vector<HWND>{host, tool, editor}));
    SetWindowPos(host, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(Z_Walk(), (std::vector<HWND>{tool, editor, host}));
    EXPECT_EQ(GetWindow(tool, GW_HWNDPREV), 0);
    EXPECT_EQ(GetWindow(host, GW_HWNDFIRST), tool);
    EXPECT_EQ(GetWindow(tool, GW_HWNDLAST), host);
}

TEST_F(Win_Wnd, Root_Owner_Follows_Pop_Up_Owners_And_Parents) {
    HWND editor = Top(L"wndclass_desked_gsk", L"Microsoft Visual Basic");
    HWND code = Child(editor, L"VbaWindow", 1);
    HWND tool = Top(L"ThunderDFrame", L"Tool", editor);  // owned, not a pop-up
    HWND button = Child(tool, L"Button", 7);
    HWND menu = Top(L"#32768", L"", tool, WS_POPUP | WS_VISIBLE);  // pop-up owned by the tool window
    HWND sub = Top(L"#32768", L"", menu, WS_POPUP | WS_VISIBLE);   // pop-up owned by the pop-up

    struct Case {
        const char* name;
        HWND h;
        HWND root;
        HWND root_owner;
        HWND parent;
    } cases[] = {
        {"child of the editor", code, editor, editor, editor},
        {"owned overlapped window", tool, tool, tool, 0},
        {"child of the tool window", button, tool, tool, tool},
        {"pop-up owned by the tool window", menu, menu, tool, tool},
        {"pop-up owned by a pop-up", sub, sub, tool, menu},
        {"unowned top-level window", editor, editor, editor, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetAncestor(c.h, GA_ROOT), c.root) << c.name;
        EXPECT_EQ(GetAncestor(c.h, GA_ROOTOWNER), c.root_owner) << c.name;
        EXPECT_EQ(GetParent(c.h), c.parent) << c.name;
    }
    EXPECT_EQ(GetAncestor(tool, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetWindow(menu, GW_OWNER), tool);
    EXPECT_EQ(GetWindowLongA(tool, GWL_HWNDPARENT), editor);

    // Changing the owner through the window long, as the add-in does for its floating windows.
    HWND host = Top(L"XLMAIN", L"Book1 - Excel");
    EXPECT_EQ(SetWindowLongA(menu, GWL_HWNDPARENT, host), tool);
    EXPECT_EQ(GetAncestor(sub, GA_ROOTOWNER), host);

    // Destroying an owner takes the windows it owns with it.
    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_FALSE(IsWindow(sub));
    EXPECT_TRUE(IsWindow(tool));
}

TEST_F(Win_Wnd, Find_Text_Class_And_Buffers) {
    HWND editor = Top(L"wndclass_desked_gsk", L"Microsoft Visual Basic - Book1.xlsm");
    HWND a = Child(editor, L"VbaWindow", 1);
    HWND b = Child(editor, L"VbaWindow", 2);
    EXPECT_EQ(FindWindowA(L"WNDCLASS_DESKED_GSK", nullptr), editor);  // class names compare as text
    EXPECT_EQ(FindWindowA(nullptr, L"Microsoft Visual Basic - Book1.xlsm"), editor);
    EXPECT_EQ(FindWindowA(L"XLMAIN", nullptr), 0);
    EXPECT_EQ(FindWindowExA(editor, 0, L"VbaWindow", nullptr), a);
    EXPECT_EQ(FindWindowExA(editor, a, L"VbaWindow", nullptr), b);
    EXPECT_EQ(FindWindowExA(editor, b, L"VbaWindow", nullptr), 0);
    // Children are walked depth first, in creation order.
    HWND inner = Child(a, L"Edit", 3);
    struct Local {
        static BOOL Collect(HWND h, LPARAM lp) {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
            return TRUE;
        }
    };
    std::vector<HWND> seen;
    EnumChildWindows(editor, &Local::Collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{a, inner, b}));
    EXPECT_EQ(GetWindow(editor, GW_CHILD), a);
    EXPECT_TRUE(IsChild(editor, inner));

    std::wstring buf(1024, L'\0');
    int n = GetWindowTextA(editor, buf, 1024);
    EXPECT_EQ(buf.substr(0, static_cast<size_t>(n)), L"Microsoft Visual Basic - Book1.xlsm");
    EXPECT_EQ(buf.size(), 1024u);  // the caller's buffer keeps its length
    std::wstring small(8, L'x');
    EXPECT_EQ(GetWindowTextA(editor, small, 8), 7);
    EXPECT_EQ(small, std::wstring(L"Microso") + L'\0');
    EXPECT_EQ(GetClassNameA(a, buf, 1024), 9);
    EXPECT_EQ(GetWindowTextA(0x7777, buf, 1024), 0);
}

TEST_F(Win_Wnd, Geometry_Of_Children_Follows_The_Client_Area) {
    HWND form =
        CreateWindowExA(0, L"ThunderDFrame", L"F", WS_CAPTION | WS_VISIBLE, 200, 100, 300, 200, 0, 0, 0, 0);
    RECT client;
    GetClientRect(form, &client);
    // A fixed frame of 3 pixels and a caption of 23.
    EXPECT_EQ(client, (RECT{0, 0, 294, 171}));
    HWND box = Child(form, L"Edit", 3, 10, 20, 100, 24);
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{213, 146, 313, 170}));
    POINT p{r.left, r.top};
    ScreenToClient(form, &p);
    EXPECT_EQ(p, (POINT{10, 20}));
    EXPECT_EQ(WindowFromPoint({220, 150}), box);
    EXPECT_EQ(WindowFromPoint({220, 130}), form);
    EXPECT_EQ(WindowFromPoint({5, 5}), 0);
    // ChildWindowFromPoint takes client coordinates and also finds hidden and disabled children.
    EXPECT_EQ(ChildWindowFromPoint(form, {15, 25}), box);
    EXPECT_EQ(ChildWindowFromPoint(form, {200, 100}), form);
    EXPECT_EQ(ChildWindowFromPoint(form, {400, 100}), 0);
    ShowWindow(box, SW_HIDE);
    EXPECT_EQ(ChildWindowFromPoint(form, {15, 25}), box);
    EXPECT_EQ(WindowFromPoint({220, 150}), form);
    ShowWindow(box, SW_SHOW);
    // Moving the form moves its children; a disabled child lets the point through to its parent.
    MoveWindow(form, 0, 0, 300, 200, TRUE);
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{13, 46, 113, 70}));
    EXPECT_EQ(WindowFromPoint({20, 50}), box);
    // A thick frame moves the client area within the window: the child keeps its place in it.
    SetWindowLongA(form, GWL_STYLE, WS_CAPTION | WS_THICKFRAME | WS_VISIBLE);
    p = {0, 0};
    ClientToScreen(form, &p);
    GetWindowRect(box, &r);
    EXPECT_EQ((POINT{r.left - p.x, r.top - p.y}), (POINT{10, 20}));
    EXPECT_NE(p, (POINT{3, 26})) << "the frame is wider than the fixed one";
    SetWindowLongA(form, GWL_STYLE, WS_CAPTION | WS_VISIBLE);
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{13, 46, 113, 70}));
    // A menu bar takes its band of the frame above the client area, the child keeping its place in
    // the client area; a child window has no menu bar.
    SetMenu(form, 1);
    EXPECT_EQ(GetMenu(form), 1);
    GetClientRect(form, &client);
    EXPECT_EQ(client, (RECT{0, 0, 294, 171 - GetSystemMetrics(SM_CYMENU)}));
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{13, 46 + GetSystemMetrics(SM_CYMENU), 113, 70 + GetSystemMetrics(SM_CYMENU)}));
    EXPECT_EQ(SetMenu(box, 1), FALSE);
    EXPECT_EQ(GetMenu(box), 0);
    SetMenu(form, 0);
    GetWindowRect(box, &r);
    EXPECT_EQ(r, (RECT{13, 46, 113, 70}));
    EnableWindow(box, FALSE);
    EXPECT_EQ(WindowFromPoint({20, 50}), form);
    // A layered window made fully transparent lets the mouse through to the window below.
    HWND veil = CreateWindowExA(0, L"Veil", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, 0);
    EXPECT_EQ(WindowFromPoint({20, 47}), veil);
    SetWindowLongW(veil, GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(veil, 0, 0, LWA_ALPHA);
    EXPECT_EQ(WindowFromPoint({20, 47}), form);
    SetWindowLongW(veil, GWL_EXSTYLE, 0);  // no longer layered: opaque again
    EXPECT_EQ(WindowFromPoint({20, 47}), veil);
    DestroyWindow(veil);
    ShowWindow(form, SW_HIDE);
    EXPECT_EQ(WindowFromPoint({20, 50}), 0);
    EXPECT_FALSE(IsWindowVisible(box));
}

LRESULT Subclass_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LONG old_proc_ = 0;

LRESULT Base_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 1) {
        wnd_log_.push_back(L"base");
        return 10;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

LRESULT Subclass_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_USER + 1) {
        wnd_log_.push_back(L"subclass");
        return CallWindowProcA(old_proc_, h, msg, wp, lp) + 1;
    }
    if (msg == WM_SETTEXT) wnd_log_.push_back(L"settext");
    return CallWindowProcA(old_proc_, h, msg, wp, lp);
}

TEST_F(Win_Wnd, Subclassing_Chains_To_The_Previous_Procedure) {
    WNDCLASSA wc;
    wc.lpfnWndProc = &Base_Proc;
    wc.lpszClassName = L"Quillet_Test";
    ASSERT_NE(RegisterClassA(wc), 0);
    HWND h = Top(L"Quillet_Test", L"T");
    EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), AddressOf(&Base_Proc));
    old_proc_ = SetWindowLongA(h, GWL_WNDPROC, &Subclass_Proc);
    EXPECT_EQ(old_proc_, AddressOf(&Base_Proc));
    EXPECT_EQ(SendMessageA(h, WM_USER + 1, 0, 0), 11);
    SetWindowTextA(h, L"New");
    EXPECT_EQ(wnd_log_, (std::vector<std::wstring>{L"subclass", L"base", L"settext"}));
    std::wstring buf(16, L'\0');
    EXPECT_EQ(GetWindowTextA(h, buf, 16), 3);
    // Putting the old procedure back ends the subclassing.
    SetWindowLongA(h, GWL_WNDPROC, old_proc_);
    wnd_log_.clear();
    SendMessageA(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(wnd_log_, (std::vector<std::wstring>{L"base"}));
}

LRESULT Activation_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ACTIVATE) wnd_log_.push_back(std::to_wstring(h) + (LOWORD(wp) ? L" active" : L" inactive"));
    if (msg == WM_SETFOCUS) wnd_log_.push_back(std::to_wstring(h) + L" focus");
    return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(Win_Wnd, Activation_Focus_And_Foreground) {
    WNDCLASSA wc;
    wc.lpfnWndProc = &Activation_Proc;
    wc.lpszClassName = L"Quillet_Act";
    RegisterClassA(wc);
    HWND a = Top(L"Quillet_Act", L"A");
    HWND b = Top(L"Quillet_Act", L"B");
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetForegroundWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    wnd_log_.clear();
    HWND edit = Child(a, L"Edit", 1);
    SetFocus(edit);  // focusing a window of another top-level window activates that one
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(wnd_log_,
              (std::vector<std::wstring>{std::to_wstring(b) + L" inactive", std::to_wstring(a) + L" active",
                                         std::to_wstring(a) + L" focus"}));
    // Closing from the title bar: a procedure may keep the window; by default it goes.
    HWND keep = Top(L"Quillet_Keep", L"Keep");
    struct Keeper {
        static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == WM_CLOSE) return 0;  // QueryUnload said no
            return DefWindowProcA(h, msg, wp, lp);
        }
    };
    SetWindowLongA(keep, GWL_WNDPROC, &Keeper::Proc);
    sim::Close_Window(keep);
    EXPECT_TRUE(IsWindow(keep));
    SetWindowLongA(keep, GWL_WNDPROC, LONG{0});
    sim::Close_Window(keep);
    EXPECT_FALSE(IsWindow(keep));
    EXPECT_EQ(GetActiveWindow(), a);  // the window below comes back
    wnd_log_.clear();
    // Hiding the active window activates the next one.
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetForegroundWindow(), b);

    // Another program's window can only be put in front while this thread is allowed to.
    DWORD other = sim::New_Thread();
    HWND app = 0;
    sim::Run_As_Thread(other, [&] { app = Top(L"OpusApp", L"Document1 - Word"); });
    EXPECT_EQ(GetForegroundWindow(), b);  // a window of another thread does not take the front by itself
    sim::Set_Foreground(app);             // the user switches to it
    EXPECT_EQ(GetForegroundWindow(), app);
    EXPECT_EQ(GetActiveWindow(), b);  // still this thread's active window
    EXPECT_FALSE(SetForegroundWindow(b));
    EXPECT_EQ(GetForegroundWindow(), app);
    DWORD tid = GetWindowThreadProcessId(app, nullptr);
    EXPECT_EQ(tid, other);
    ASSERT_TRUE(AttachThreadInput(GetCurrentThreadId(), tid, TRUE));
    EXPECT_TRUE(SetForegroundWindow(b));
    EXPECT_EQ(GetForegroundWindow(), b);
    AttachThreadInput(GetCurrentThreadId(), tid, FALSE);
}

TEST_F(Win_Wnd, Desktop_Snapshot_Lists_Windows_In_Z_Order) {
    HWND editor = Top(L"wndclass_desked_gsk", L"Microsoft Visual Basic");
    Child(editor, L"VbaWindow", 1, 0, 0, 200, 100);
    HWND tool = CreateWindowExA(WS_EX_LAYERED, L"ThunderDFrame", L"ツール", WS_CAPTION | WS_VISIBLE, 10, 20,
                                260, 120, editor, 0, 0, 0);
    SetLayeredWindowAttributes(tool, 0, 200, LWA_ALPHA);
    Top(L"#32770", L"Hidden", 0, WS_POPUP);
    std::wstring expect =
        L"10018 \"#32770\" \"Hidden\" [100,100 400x300] hidden popup\n"
        L"10016 \"ThunderDFrame\" \"ツール\" owner=10012 [10,20 260x120] visible layered alpha=200 active "
        L"focus "
        L"foreground\n"
        L"10012 \"wndclass_desked_gsk\" \"Microsoft Visual Basic\" [100,100 400x300] visible\n"
        L"  10014 \"VbaWindow\" \"\" id=1 [108,131 200x100] visible\n";
    EXPECT_EQ(sim::Desktop_Snapshot(), expect);
}

}  // namespace
