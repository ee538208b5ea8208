#include <algorithm>

#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Impl.h"
#include "runtime/Vb_State.h"

namespace win32 {
namespace impl {

World g;

namespace {

void Reset_World() {
    g = World{};
    auto desk = std::make_unique<Wnd>();
    desk->h = Desktop_Hwnd;
    desk->cls = L"#32769";
    desk->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desk->rc = {0, 0, g.screen_cx, g.screen_cy};
    desk->parent = 0;
    g.wnds.push_back(std::move(desk));
    Thread& ui = g.threads[Ui_Tid];
    ui.tid = Ui_Tid;
    ui.pid = Ui_Pid;
}

struct World_Init {
    World_Init() { Reset_World(); }
} world_init_;

vb::State_Reset reg_(L"win32", &Reset_World);

}  // namespace

Wnd* Find(HWND h) {
    if (h < Desktop_Hwnd || (h - Desktop_Hwnd) % Hwnd_Step != 0) return nullptr;
    size_t i = static_cast<size_t>((h - Desktop_Hwnd) / Hwnd_Step);
    if (i >= g.wnds.size()) return nullptr;
    return g.wnds[i].get();
}

Wnd& Desktop() {
    return *g.wnds[0];
}

Thread& Thread_Of(DWORD tid) {
    Thread& t = g.threads[tid];
    t.tid = tid;
    return t;
}

Thread& Cur_Thread() {
    return Thread_Of(g.cur_tid);
}

std::wstring Fold(const std::wstring& s) {
    std::wstring r = s;
    for (auto& c : r)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return r;
}

HWND Root_Of(HWND h) {
    Wnd* w = Find(h);
    while (w && (w->style & WS_CHILD) && w->parent != Desktop_Hwnd) {
        Wnd* p = Find(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->h : 0;
}

LRESULT Call_Wnd(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Wnd* w = Find(h);
    if (!w) return 0;
    WNDPROC proc = w->proc;
    Thread_Scope scope(w->tid);
    Thread& t = Cur_Thread();
    ++t.send_depth;
    struct Depth {
        Thread& t;
        ~Depth() { --t.send_depth; }
    } depth{t};
    return proc ? proc(h, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
}

}  // namespace impl

using namespace impl;

namespace {

bool Is_Top_Level(const Wnd& w) {
    return w.parent == Desktop_Hwnd;
}

// The system metrics (GetSystemMetrics), here where the window frames are measured with them.
int Metric(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return g.screen_cx;
        case SM_CYSCREEN:
            return g.screen_cy;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
            return 17;
        case SM_CYCAPTION:
            return 23;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXFIXEDFRAME:
        case SM_CYFIXEDFRAME:
            return 3;
        case SM_CYMENU:
            return 20;
        case SM_CXSIZEFRAME:
        case SM_CYSIZEFRAME:
            return 4;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CYSMCAPTION:
            return 19;
        case SM_CXPADDEDBORDER:
            return 4;
        default:
            return 0;
    }
}

int Frame_Width(LONG style, LONG ex) {
    int f = 0;
    if (style & WS_THICKFRAME)
        f = Metric(SM_CXSIZEFRAME) + Metric(SM_CXPADDEDBORDER);
    else if ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME))
        f = Metric(SM_CXFIXEDFRAME);
    else if (style & WS_BORDER)
        f = Metric(SM_CXBORDER);
    if (ex & WS_EX_CLIENTEDGE) f += 2;
    return f;
}

int Caption_Height(LONG style, LONG ex) {
    if ((style & WS_CAPTION) != WS_CAPTION) return 0;
    return Metric((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Client rectangle in screen pixels.
RECT Client_Screen(const Wnd& w) {
    if (w.h == Desktop_Hwnd) return w.rc;
    int f = Frame_Width(w.style, w.ex_style);
    int c = Caption_Height(w.style, w.ex_style);
    if (w.menu && !(w.style & WS_CHILD)) c += Metric(SM_CYMENU);
    RECT r{w.rc.left + f, w.rc.top + f + c, w.rc.right - f, w.rc.bottom - f};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

POINT Client_Origin(HWND parent) {
    Wnd* p = Find(parent);
    if (!p) return {};
    RECT r = Client_Screen(*p);
    return {r.left, r.top};
}

void Shift_Tree(Wnd& w, LONG dx, LONG dy) {
    w.rc.left += dx;
    w.rc.right += dx;
    w.rc.top += dy;
    w.rc.bottom += dy;
    for (HWND k : w.kids)
        if (Wnd* c = Find(k)) Shift_Tree(*c, dx, dy);
}

bool Is_Topmost(HWND h) {
    Wnd* w = Find(h);
    return w && (w->ex_style & WS_EX_TOPMOST);
}

void Unlink(Wnd& parent, HWND h) {
    auto& k = parent.kids;
    k.erase(std::remove(k.begin(), k.end(), h), k.end());
}

// Index in the desktop's list where the non-topmost band begins.
size_t Band_Start(const std::vector<HWND>& kids, bool topmost) {
    if (topmost) return 0;
    size_t i = 0;
    while (i < kids.size() && Is_Topmost(kids[i])) ++i;
    return i;
}

// Windows owned by h (directly or through other owned windows), in their present Z-order.
void Collect_Owned(HWND h, std::vector<HWND>& out) {
    for (HWND k : Desktop().kids) {
        Wnd* w = Find(k);
        if (w && w->owner == h && std::find(out.begin(), out.end(), k) == out.end()) {
            out.push_back(k);
            Collect_Owned(k, out);
        }
    }
}

// Moves a top-level window to the top of its band, with the windows it owns above it.
void Raise_Top_Level(HWND h) {
    std::vector<HWND> group;
    Collect_Owned(h, group);
    auto& kids = Desktop().kids;
    std::vector<HWND> ordered;  // top first
    for (HWND k : kids)
        if (std::find(group.begin(), group.end(), k) != group.end()) ordered.push_back(k);
    ordered.push_back(h);
    for (HWND k : ordered) Unlink(Desktop(), k);
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        kids.insert(kids.begin() + static_cast<long>(Band_Start(kids, Is_Topmost(*it))), *it);
}

void Place_After(Wnd& parent, HWND h, HWND after) {
    Unlink(parent, h);
    auto& kids = parent.kids;
    auto it = std::find(kids.begin(), kids.end(), after);
    if (it == kids.end())
        kids.insert(kids.begin(), h);
    else
        kids.insert(it + 1, h);
}

void Set_Z(Wnd& w, HWND after) {
    Wnd* parent = Find(w.parent);
    if (!parent) return;
    if (!Is_Top_Level(w)) {
        if (after == HWND_BOTTOM) {
            Unlink(*parent, w.h);
            parent->kids.push_back(w.h);
        } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
            Unlink(*parent, w.h);
            parent->kids.insert(parent->kids.begin(), w.h);
        } else {
            Place_After(*parent, w.h, after);
        }
        return;
    }
    if (after == HWND_TOPMOST) {
        w.ex_style |= WS_EX_TOPMOST;
        Raise_Top_Level(w.h);
    } else if (after == HWND_NOTOPMOST) {
        if (w.ex_style & WS_EX_TOPMOST) {
            w.ex_style &= ~WS_EX_TOPMOST;
            Unlink(*parent, w.h);
            auto& kids = parent->kids;
            kids.insert(kids.begin() + static_cast<long>(Band_Start(kids, false)), w.h);
        }
    } else if (after == HWND_TOP) {
        Raise_Top_Level(w.h);
    } else if (after == HWND_BOTTOM) {
        w.ex_style &= ~WS_EX_TOPMOST;
        Unlink(*parent, w.h);
        parent->kids.push_back(w.h);
    } else if (Find(after) && after != w.h) {
        Place_After(*parent, w.h, after);
        bool above_topmost = Is_Topmost(after);
        if (above_topmost) w.ex_style |= WS_EX_TOPMOST;
    }
}

void Notify_Pos(Wnd& w, bool moved, bool sized) {
    HWND h = w.h;
    if (moved) {
        RECT c = Client_Screen(w);
        POINT o = w.parent == Desktop_Hwnd ? POINT{0, 0} : Client_Origin(w.parent);
        Call_Wnd(h, WM_MOVE, 0, MAKELPARAM(c.left - o.x, c.top - o.y));
    }
    if (Wnd* again = Find(h); again && sized) {
        RECT c = Client_Screen(*again);
        WPARAM kind = (again->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (again->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
        Call_Wnd(h, WM_SIZE, kind, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    }
}

void Set_Focus_To(HWND h) {
    Thread& t = Cur_Thread();
    HWND old = t.focus;
    if (old == h) return;
    if (Has_Hooks(WH_CBT) && Call_Hooks(WH_CBT, HCBT_SETFOCUS, static_cast<WPARAM>(h), old) != 0) return;
    t.focus = h;
    if (old && Find(old)) Call_Wnd(old, WM_KILLFOCUS, static_cast<WPARAM>(h), 0);
    if (h && Find(h) && t.focus == h) Call_Wnd(h, WM_SETFOCUS, static_cast<WPARAM>(old), 0);
}

// The window to activate when the active one goes away.
HWND Next_To_Activate(HWND gone) {
    Wnd* w = Find(gone);
    if (w && w->owner) {
        Wnd* o = Find(w->owner);
        if (o && !o->dying && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return o->h;
    }
    for (HWND k : Desktop().kids) {
        Wnd* c = Find(k);
        if (c && k != gone && !c->dying && c->tid == g.cur_tid && (c->style & WS_VISIBLE) &&
            !(c->style & WS_DISABLED) && !(c->ex_style & WS_EX_NOACTIVATE))
            return k;
    }
    return 0;
}

void Destroy_Tree(HWND h) {
    Wnd* w = Find(h);
    if (!w || w->dying) return;
    w->dying = true;
    if (Has_Hooks(WH_CBT)) Call_Hooks(WH_CBT, HCBT_DESTROYWND, static_cast<WPARAM>(h), 0);
    // Owned windows go first, then this one, then its children.
    if (w->parent == Desktop_Hwnd) {
        std::vector<HWND> owned;
        for (HWND k : Desktop().kids)
            if (Wnd* o = Find(k); o && o->owner == h) owned.push_back(k);
        for (HWND k : owned) Destroy_Tree(k);
    }
    Call_Wnd(h, WM_DESTROY, 0, 0);
    if (Wnd* again = Find(h)) {
        std::vector<HWND> kids = again->kids;
        for (HWND k : kids) Destroy_Tree(k);
    }
    Call_Wnd(h, WM_NCDESTROY, 0, 0);
    On_Window_Gone(h);
    if (Wnd* again = Find(h)) {
        if (Wnd* p = Find(again->parent)) Unlink(*p, h);
        g.wnds[static_cast<size_t>((h - Desktop_Hwnd) / Hwnd_Step)].reset();
    }
}

}  // namespace

namespace impl {

void On_Window_Gone(HWND h) {
    Kill_Window_Timers(h);
    Drop_Window_Surface(h);
    for (auto& [tid, t] : g.threads) {
        if (t.focus == h) t.focus = 0;
        if (t.capture == h) t.capture = 0;
        if (t.active == h) {
            t.active = 0;
            Thread_Scope scope(tid);
            if (HWND next = Next_To_Activate(h)) Activate(next, false);
        }
        // Messages for the window are dropped with it.
        auto& q = t.queue;
        q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
    }
    if (g.foreground == h) {
        Thread& t = Cur_Thread();
        g.foreground = t.active;
    }
}

void Activate(HWND h, bool mouse) {
    Wnd* w = Find(h);
    if (!w) return;
    h = Root_Of(h);
    w = Find(h);
    Thread_Scope scope(w->tid);
    Thread& t = Cur_Thread();
    if (t.active == h) {
        Raise_Top_Level(h);
        return;
    }
    if (Has_Hooks(WH_CBT)) {
        CBTACTIVATESTRUCT cas{mouse ? TRUE : FALSE, t.active};
        if (Call_Hooks(WH_CBT, HCBT_ACTIVATE, static_cast<WPARAM>(h), reinterpret_cast<LPARAM>(&cas)) != 0)
            return;
        if (!Find(h)) return;
    }
    HWND old = t.active;
    t.active = h;
    Raise_Top_Level(h);
    Wnd* fg = Find(g.foreground);
    if (!fg || fg->tid == w->tid || g.foreground == old) g.foreground = h;
    if (old && Find(old)) Call_Wnd(old, WM_ACTIVATE, WA_INACTIVE, h);
    if (t.active != h || !Find(h)) return;
    Call_Wnd(h, WM_ACTIVATE, mouse ? WA_CLICKACTIVE : WA_ACTIVE, old);
    if (t.active == h && Find(h) && (t.focus == 0 || Root_Of(t.focus) != h)) Set_Focus_To(h);
}

}  // namespace impl

// ---- Classes and creation -----------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA& wc) {
    if (wc.lpszClassName.empty()) return 0;
    std::wstring key = Fold(wc.lpszClassName);
    if (g.classes.count(key)) return 0;
    g.classes[key] = wc;
    return static_cast<ATOM>(0xC000 + g.classes.size());
}

BOOL UnregisterClassA(const std::wstring& class_name, HINSTANCE) {
    return g.classes.erase(Fold(class_name)) ? TRUE : FALSE;
}

BOOL GetClassInfoA(HINSTANCE, const std::wstring& class_name, WNDCLASSA& out) {
    auto it = g.classes.find(Fold(class_name));
    if (it == g.classes.end()) return FALSE;
    out = it->second;
    return TRUE;
}

HWND CreateWindowExA(DWORD ex_style, const std::wstring& class_name, const std::wstring& window_name,
                     LONG style, int x, int y, int cx, int cy, HWND parent, HMENU menu, HINSTANCE inst,
                     LPARAM param) {
    bool child = (style & WS_CHILD) != 0;
    Wnd* p = parent ? Find(parent) : nullptr;
    if (child && !p) return 0;
    if (parent && !p) return 0;
    auto w = std::make_unique<Wnd>();
    HWND h = Desktop_Hwnd + static_cast<HWND>(g.wnds.size()) * Hwnd_Step;
    w->h = h;
    w->cls = class_name;
    w->text = window_name;
    w->style = style;
    w->ex_style = static_cast<LONG>(ex_style);
    w->inst = inst;
    w->tid = g.cur_tid;
    w->pid = Cur_Thread().pid ? Cur_Thread().pid : Ui_Pid;
    if (auto it = g.classes.find(Fold(class_name)); it != g.classes.end()) {
        w->proc = it->second.lpfnWndProc;
        w->cls_style = it->second.style;
        w->cls = it->second.lpszClassName;
    } else {
        w->cls_style = CS_DBLCLKS;
    }
    if (child) {
        w->parent = parent;
        w->id = static_cast<LONG>(menu);
        POINT o = Client_Origin(parent);
        w->rc = {o.x + x, o.y + y, o.x + x + cx, o.y + y + cy};
    } else {
        w->parent = Desktop_Hwnd;
        w->owner = parent ? Root_Of(parent) : 0;
        w->rc = {x, y, x + cx, y + cy};
    }
    g.wnds.push_back(std::move(w));
    if (child) {
        p->kids.push_back(h);
    } else {
        auto& kids = Desktop().kids;
        kids.insert(kids.begin() + static_cast<long>(Band_Start(kids, (ex_style & WS_EX_TOPMOST) != 0)), h);
    }
    if (Has_Hooks(WH_CBT) && Call_Hooks(WH_CBT, HCBT_CREATEWND, static_cast<WPARAM>(h), 0) != 0) {
        Destroy_Tree(h);
        return 0;
    }
    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.style = style;
    cs.lpszName = window_name;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    if (Call_Wnd(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy_Tree(h);
        return 0;
    }
    if (!Find(h)) return 0;
    if ((style & WS_VISIBLE) && !child && !(ex_style & WS_EX_NOACTIVATE)) Activate(h, false);
    return h;
}

BOOL DestroyWindow(HWND h) {
    if (!Find(h) || h == Desktop_Hwnd) return FALSE;
    Destroy_Tree(h);
    return TRUE;
}

BOOL IsWindow(HWND h) {
    return Find(h) && h != Desktop_Hwnd ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Wnd* w = Find(h);
    if (!w) return 0;
    switch (msg) {
        case WM_SETTEXT:
            w->text = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            return TRUE;
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<wchar_t*>(lp);
            if (!buf || wp == 0) return 0;
            size_t n = std::min(w->text.size(), static_cast<size_t>(wp) - 1);
            std::copy_n(w->text.data(), n, buf);
            buf[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_CLOSE:
            DestroyWindow(h);
            return 0;
        case WM_SYSCOMMAND:
            // The title bar's buttons and the system menu.
            switch (wp & 0xFFF0) {
                case SC_CLOSE:
                    SendMessageA(h, WM_CLOSE, 0, 0);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(h, SW_MINIMIZE);
                    break;
                case SC_MAXIMIZE:
                    ShowWindow(h, SW_SHOWMAXIMIZED);
                    break;
                case SC_RESTORE:
                    ShowWindow(h, SW_RESTORE);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_MOUSEWHEEL:
        case WM_CONTEXTMENU:
            // Unhandled wheel and context-menu messages go up to the parent.
            if ((w->style & WS_CHILD) && w->parent != Desktop_Hwnd)
                return SendMessageA(w->parent, msg, wp, lp);
            return 0;
        case WM_NCHITTEST:
            return 1;  // HTCLIENT
        case WM_MOUSEACTIVATE:
            return 1;  // MA_ACTIVATE
        default:
            return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (!Find(h)) return 0;
    return proc ? proc(h, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
}

LRESULT CallWindowProcA(LONG proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(proc), h, msg, wp, lp);
}

// ---- Longs --------------------------------------------------------------------------------------

LONG GetWindowLongA(HWND h, int index) {
    Wnd* w = Find(h);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG>(w->proc);
        case GWL_HINSTANCE:
            return w->inst;
        case GWL_HWNDPARENT:
            return (w->style & WS_CHILD) ? w->parent : w->owner;
        case GWL_ID:
            return w->id;
        case GWL_STYLE:
            return w->style;
        case GWL_EXSTYLE:
            return w->ex_style;
        case GWL_USERDATA:
            return w->user;
        default:
            return 0;
    }
}

LONG SetWindowLongA(HWND h, int index, LONG value) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd) return 0;
    LONG old = GetWindowLongA(h, index);
    const RECT client = Client_Screen(*w);
    switch (index) {
        case GWL_WNDPROC:
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWL_HINSTANCE:
            w->inst = value;
            break;
        case GWL_HWNDPARENT:
            if (!(w->style & WS_CHILD)) {
                HWND owner = value ? Root_Of(value) : 0;
                if (owner == h) return 0;
                w->owner = owner;
            }
            break;
        case GWL_ID:
            w->id = value;
            break;
        case GWL_STYLE: {
            LONG was = w->style;
            // The parent relation cannot be changed through the style.
            w->style = (value & ~WS_CHILD) | (was & WS_CHILD);
            break;
        }
        case GWL_EXSTYLE:
            w->ex_style = (value & ~WS_EX_TOPMOST) | (w->ex_style & WS_EX_TOPMOST);
            if (!(w->ex_style & WS_EX_LAYERED)) {  // leaving the layered state drops its attributes
                w->lwa_flags = 0;
                w->lwa_alpha = 255;
                w->lwa_key = 0;
            }
            break;
        case GWL_USERDATA:
            w->user = value;
            break;
        default:
            return 0;
    }
    // A new frame moves the client area within the window; the child windows keep their places in it.
    const RECT now = Client_Screen(*w);
    if (now.left != client.left || now.top != client.top)
        for (HWND k : w->kids)
            if (Wnd* c = Find(k)) Shift_Tree(*c, now.left - client.left, now.top - client.top);
    return old;
}

BOOL SetMenu(HWND h, HMENU menu) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd || (w->style & WS_CHILD)) return FALSE;
    const RECT client = Client_Screen(*w);
    w->menu = menu;
    // The menu bar moves the client area down within the window; the child windows keep their places in it.
    const RECT now = Client_Screen(*w);
    if (now.top != client.top)
        for (HWND k : w->kids)
            if (Wnd* c = Find(k)) Shift_Tree(*c, 0, now.top - client.top);
    return TRUE;
}

HMENU GetMenu(HWND h) {
    Wnd* w = Find(h);
    return w && !(w->style & WS_CHILD) ? w->menu : 0;
}

LONG SetWindowLongA(HWND h, int index, WNDPROC proc) {
    return SetWindowLongA(h, index, AddressOf(proc));
}
LONG SetWindowLongW(HWND h, int index, LONG value) {
    return SetWindowLongA(h, index, value);
}
LONG_PTR GetWindowLongPtrA(HWND h, int index) {
    return GetWindowLongA(h, index);
}
LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value) {
    return SetWindowLongA(h, index, value);
}

// ---- Text and class -----------------------------------------------------------------------------

namespace {
int Copy_To_Buffer(const std::wstring& s, std::wstring& buf, int max_count) {
    if (max_count <= 0 || buf.empty()) return 0;
    size_t room = std::min(buf.size(), static_cast<size_t>(max_count));
    size_t n = std::min(s.size(), room - 1);
    std::copy_n(s.data(), n, buf.data());
    buf[n] = L'\0';
    return static_cast<int>(n);
}
}  // namespace

int GetWindowTextA(HWND h, std::wstring& buf, int max_count) {
    Wnd* w = Find(h);
    if (!w) return 0;
    if (w->pid != Cur_Thread().pid) return Copy_To_Buffer(w->text, buf, max_count);
    if (max_count <= 0 || buf.empty()) return 0;
    std::wstring tmp(std::min(buf.size(), static_cast<size_t>(max_count)), L'\0');
    LRESULT n = SendMessageA(h, WM_GETTEXT, tmp.size(), reinterpret_cast<LPARAM>(tmp.data()));
    if (n < 0) n = 0;
    tmp.resize(std::min(static_cast<size_t>(n), tmp.size()));
    return Copy_To_Buffer(tmp, buf, max_count);
}

int GetWindowTextLengthA(HWND h) {
    Wnd* w = Find(h);
    if (!w) return 0;
    return static_cast<int>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND h, const std::wstring& text) {
    if (!Find(h)) return FALSE;
    return SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

int GetClassNameA(HWND h, std::wstring& buf, int max_count) {
    Wnd* w = Find(h);
    if (!w) return 0;
    return Copy_To_Buffer(w->cls, buf, max_count);
}

// ---- Finding and walking ------------------------------------------------------------------------

namespace {
bool Matches(const Wnd& w, const wchar_t* cls, const wchar_t* title) {
    if (cls && Fold(w.cls) != Fold(cls)) return false;
    if (title && w.text != title) return false;
    return true;
}
}  // namespace

HWND FindWindowA(const wchar_t* class_name, const wchar_t* window_name) {
    return FindWindowExA(0, 0, class_name, window_name);
}

HWND FindWindowExA(HWND parent, HWND child_after, const wchar_t* class_name, const wchar_t* window_name) {
    Wnd* p = Find(parent ? parent : Desktop_Hwnd);
    if (!p) return 0;
    std::vector<HWND> kids = p->kids;
    auto it = kids.begin();
    if (child_after) {
        it = std::find(kids.begin(), kids.end(), child_after);
        if (it == kids.end()) return 0;
        ++it;
    }
    for (; it != kids.end(); ++it)
        if (Wnd* w = Find(*it); w && !w->dying && Matches(*w, class_name, window_name)) return *it;
    return 0;
}

HWND GetDesktopWindow() {
    return Desktop_Hwnd;
}

HWND GetWindow(HWND h, UINT cmd) {
    Wnd* w = Find(h);
    if (!w) return 0;
    if (cmd == GW_CHILD) return w->kids.empty() ? 0 : w->kids.front();
    if (cmd == GW_OWNER) return (w->style & WS_CHILD) ? 0 : w->owner;
    if (cmd == GW_ENABLEDPOPUP) {
        for (HWND k : Desktop().kids)
            if (Wnd* o = Find(k); o && o->owner == h && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
                return k;
        return 0;
    }
    Wnd* p = Find(w->parent);
    if (!p) return 0;
    const auto& kids = p->kids;
    auto it = std::find(kids.begin(), kids.end(), h);
    if (it == kids.end()) return 0;
    switch (cmd) {
        case GW_HWNDFIRST:
            return kids.front();
        case GW_HWNDLAST:
            return kids.back();
        case GW_HWNDNEXT:
            return (it + 1 == kids.end()) ? 0 : *(it + 1);
        case GW_HWNDPREV:
            return (it == kids.begin()) ? 0 : *(it - 1);
        default:
            return 0;
    }
}

HWND GetTopWindow(HWND h) {
    Wnd* w = Find(h ? h : Desktop_Hwnd);
    if (!w || w->kids.empty()) return 0;
    return w->kids.front();
}

HWND GetNextWindow(HWND h, UINT cmd) {
    return GetWindow(h, cmd);
}

HWND GetParent(HWND h) {
    Wnd* w = Find(h);
    if (!w) return 0;
    if (w->style & WS_CHILD) return w->parent;
    if (w->style & WS_POPUP) return w->owner;
    return 0;
}

HWND SetParent(HWND child, HWND new_parent) {
    Wnd* w = Find(child);
    if (!w || child == Desktop_Hwnd) return 0;
    HWND np = new_parent ? new_parent : Desktop_Hwnd;
    Wnd* p = Find(np);
    if (!p) return 0;
    for (HWND a = np; a; a = Find(a) ? Find(a)->parent : 0)
        if (a == child) return 0;  // a window cannot become its own descendant
    HWND old = w->parent;
    if (Wnd* op = Find(old)) Unlink(*op, child);
    w->parent = np;
    if (np == Desktop_Hwnd) {
        auto& kids = Desktop().kids;
        kids.insert(kids.begin() + static_cast<long>(Band_Start(kids, Is_Topmost(child))), child);
    } else {
        p->kids.insert(p->kids.begin(), child);
    }
    // The window keeps its position relative to the client area it now lies in.
    POINT oo = old == Desktop_Hwnd ? POINT{0, 0} : Client_Origin(old);
    POINT no = np == Desktop_Hwnd ? POINT{0, 0} : Client_Origin(np);
    Shift_Tree(*w, no.x - oo.x, no.y - oo.y);
    return old;
}

HWND GetAncestor(HWND h, UINT flags) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd) return 0;
    switch (flags) {
        case GA_PARENT:
            return w->parent;
        case GA_ROOT:
            return Root_Of(h);
        case GA_ROOTOWNER: {
            HWND r = Root_Of(h);
            for (int guard = 0; guard < 1000; ++guard) {
                HWND up = GetParent(r);
                if (!up) break;
                r = up;
            }
            return r;
        }
        default:
            return 0;
    }
}

BOOL IsChild(HWND parent, HWND h) {
    Wnd* w = Find(h);
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

namespace {
bool Enum_Tree(HWND parent, WNDENUMPROC proc, LPARAM lp) {
    Wnd* p = Find(parent);
    if (!p) return true;
    std::vector<HWND> kids = p->kids;
    for (HWND k : kids) {
        if (!Find(k)) continue;
        if (!proc(k, lp)) return false;
        if (!Enum_Tree(k, proc, lp)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
    if (!proc) return FALSE;
    return Enum_Tree(parent ? parent : Desktop_Hwnd, proc, lp) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp) {
    if (!proc) return FALSE;
    std::vector<HWND> kids = Desktop().kids;
    for (HWND k : kids)
        if (Find(k) && !proc(k, lp)) return FALSE;
    return TRUE;
}

namespace {
bool Contains(const RECT& r, POINT pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

// A layered window that is fully transparent, or transparent to the mouse, lets the mouse through.
bool Click_Through(const Wnd& w) {
    if (!(w.ex_style & WS_EX_LAYERED)) return false;
    return (w.ex_style & WS_EX_TRANSPARENT) || ((w.lwa_flags & LWA_ALPHA) && w.lwa_alpha == 0);
}

}  // namespace

HWND WindowFromPoint(POINT pt) {
    HWND hit = 0;
    for (HWND k : Desktop().kids) {
        Wnd* w = Find(k);
        if (w && (w->style & WS_VISIBLE) && !Click_Through(*w) && Contains(w->rc, pt)) {
            hit = k;
            break;
        }
    }
    while (hit) {
        Wnd* w = Find(hit);
        HWND deeper = 0;
        for (HWND k : w->kids) {
            Wnd* c = Find(k);
            if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && Contains(c->rc, pt)) {
                deeper = k;
                break;
            }
        }
        if (!deeper) break;
        hit = deeper;
    }
    return hit;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    Wnd* p = Find(parent);
    if (!p) return 0;
    POINT s = pt;
    ClientToScreen(parent, &s);
    if (!Contains(p->rc, s)) return 0;
    for (HWND k : p->kids) {
        Wnd* c = Find(k);
        if (c && Contains(c->rc, s)) return k;
    }
    return parent;
}

DWORD GetWindowThreadProcessId(HWND h, DWORD* process_id) {
    Wnd* w = Find(h);
    if (!w) {
        if (process_id) *process_id = 0;
        return 0;
    }
    if (process_id) *process_id = w->pid;
    return w->tid;
}

DWORD GetCurrentThreadId() {
    return g.cur_tid;
}
DWORD GetCurrentProcessId() {
    return Cur_Thread().pid ? Cur_Thread().pid : Ui_Pid;
}

// ---- Geometry -----------------------------------------------------------------------------------

BOOL GetWindowRect(HWND h, RECT* rc) {
    Wnd* w = Find(h);
    if (!w || !rc) return FALSE;
    *rc = w->rc;
    return TRUE;
}

BOOL GetClientRect(HWND h, RECT* rc) {
    Wnd* w = Find(h);
    if (!w || !rc) return FALSE;
    RECT c = Client_Screen(*w);
    *rc = {0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL ClientToScreen(HWND h, POINT* pt) {
    Wnd* w = Find(h);
    if (!w || !pt) return FALSE;
    RECT c = Client_Screen(*w);
    pt->x += c.left;
    pt->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND h, POINT* pt) {
    Wnd* w = Find(h);
    if (!w || !pt) return FALSE;
    RECT c = Client_Screen(*w);
    pt->x -= c.left;
    pt->y -= c.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
    POINT a = from ? Client_Origin(from) : POINT{0, 0};
    POINT b = to ? Client_Origin(to) : POINT{0, 0};
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    return static_cast<int>(MAKELPARAM(dx, dy));
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
    (void)repaint;
    return SetWindowPos(h, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND h, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd) return FALSE;
    bool moved = false, sized = false;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        RECT r = w->rc;
        POINT o = w->parent == Desktop_Hwnd ? POINT{0, 0} : Client_Origin(w->parent);
        LONG nl = (flags & SWP_NOMOVE) ? r.left : o.x + x;
        LONG nt = (flags & SWP_NOMOVE) ? r.top : o.y + y;
        LONG nw = (flags & SWP_NOSIZE) ? r.right - r.left : std::max(cx, 0);
        LONG nh = (flags & SWP_NOSIZE) ? r.bottom - r.top : std::max(cy, 0);
        moved = nl != r.left || nt != r.top;
        sized = nw != r.right - r.left || nh != r.bottom - r.top;
        if (moved) Shift_Tree(*w, nl - r.left, nt - r.top);
        w->rc.right = w->rc.left + nw;
        w->rc.bottom = w->rc.top + nh;
    }
    if (!(flags & SWP_NOZORDER)) Set_Z(*w, insert_after);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (moved || sized) {
        Call_Wnd(h, WM_WINDOWPOSCHANGED, 0, 0);
        if (Wnd* again = Find(h)) Notify_Pos(*again, moved, sized);
    }
    if (Wnd* again = Find(h); again && Is_Top_Level(*again) && !(flags & SWP_NOACTIVATE) &&
                              (again->style & WS_VISIBLE) && !(flags & SWP_HIDEWINDOW) &&
                              !(again->ex_style & WS_EX_NOACTIVATE) && again->tid == g.cur_tid)
        Activate(h, false);
    if (flags & SWP_HIDEWINDOW) {
        Thread& t = Cur_Thread();
        if (t.active == h) {
            t.active = 0;
            if (HWND next = Next_To_Activate(h)) Activate(next, false);
            if (g.foreground == h) g.foreground = t.active;
        }
    }
    return TRUE;
}

BOOL BringWindowToTop(HWND h) {
    return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

int GetSystemMetrics(int index) {
    return Metric(index);
}

BOOL SystemParametersInfoA(UINT action, UINT ui_param, void* pv_param, UINT win_ini) {
    (void)ui_param;
    (void)win_ini;
    switch (action) {
        case SPI_GETWORKAREA:
            if (!pv_param) return FALSE;
            *static_cast<RECT*>(pv_param) = g.work_area;
            return TRUE;
        case SPI_GETWHEELSCROLLLINES:
            if (!pv_param) return FALSE;
            *static_cast<UINT*>(pv_param) = g.wheel_lines;
            return TRUE;
        case SPI_GETFOREGROUNDLOCKTIMEOUT:
            if (!pv_param) return FALSE;
            *static_cast<DWORD*>(pv_param) = g.fg_lock_ms;
            return TRUE;
        case SPI_GETNONCLIENTMETRICS:
            if (!pv_param) return FALSE;
            Get_Nonclient_Metrics(*static_cast<NONCLIENTMETRICSA*>(pv_param));
            return TRUE;
        case SPI_SETFOREGROUNDLOCKTIMEOUT:
            g.fg_lock_ms = static_cast<DWORD>(reinterpret_cast<uintptr_t>(pv_param));
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT ui_param, intptr_t pv_value, UINT win_ini) {
    return SystemParametersInfoA(action, ui_param, reinterpret_cast<void*>(pv_value), win_ini);
}

// ---- State --------------------------------------------------------------------------------------

BOOL ShowWindow(HWND h, int cmd) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd) return FALSE;
    BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool show = cmd != SW_HIDE;
    bool activate = false;
    LONG sized_bits = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (cmd) {
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
            activate = cmd == SW_SHOWMINIMIZED;
            break;
        case SW_SHOWMAXIMIZED:
            w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            activate = true;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            activate = true;
            break;
        case SW_SHOW:
            activate = true;
            break;
        default:
            break;
    }
    if (show != static_cast<bool>(was)) {
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        Call_Wnd(h, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    }
    if (Wnd* again = Find(h); again && sized_bits != (again->style & (WS_MINIMIZE | WS_MAXIMIZE)))
        Notify_Pos(*again, false, true);
    if (!Find(h)) return was;
    if (show && activate) {
        if (Is_Top_Level(*Find(h)) && !(Find(h)->ex_style & WS_EX_NOACTIVATE)) Activate(h, false);
    } else if (!show) {
        Thread& t = Thread_Of(Find(h)->tid);
        if (t.focus && (t.focus == h || IsChild(h, t.focus))) t.focus = 0;
        if (t.active == h) {
            Thread_Scope scope(t.tid);
            t.active = 0;
            if (HWND next = Next_To_Activate(h)) Activate(next, false);
            if (g.foreground == h) g.foreground = t.active;
        }
    }
    return was;
}

BOOL IsWindowVisible(HWND h) {
    Wnd* w = Find(h);
    if (!w) return FALSE;
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL EnableWindow(HWND h, BOOL enable) {
    Wnd* w = Find(h);
    if (!w) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (static_cast<bool>(was_disabled) == static_cast<bool>(enable)) {
        if (!enable) {
            Thread& t = Thread_Of(w->tid);
            if (t.focus == h) t.focus = 0;
        }
        Call_Wnd(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return was_disabled;
}

BOOL IsWindowEnabled(HWND h) {
    Wnd* w = Find(h);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND h) {
    Wnd* w = Find(h);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND h) {
    Wnd* w = Find(h);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL SetLayeredWindowAttributes(HWND h, COLORREF key, BYTE alpha, DWORD flags) {
    Wnd* w = Find(h);
    if (!w || !(w->ex_style & WS_EX_LAYERED)) return FALSE;
    w->lwa_key = key;
    w->lwa_alpha = alpha;
    w->lwa_flags = flags;
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND h, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Wnd* w = Find(h);
    if (!w || !(w->ex_style & WS_EX_LAYERED)) return FALSE;
    if (key) *key = w->lwa_key;
    if (alpha) *alpha = w->lwa_alpha;
    if (flags) *flags = w->lwa_flags;
    return TRUE;
}

BOOL DrawMenuBar(HWND h) {
    return Find(h) ? TRUE : FALSE;
}
BOOL InvalidateRect(HWND h, const RECT*, BOOL) {
    return h == 0 || Find(h) ? TRUE : FALSE;
}
BOOL UpdateWindow(HWND h) {
    return Find(h) ? TRUE : FALSE;
}

// ---- Activation and focus -----------------------------------------------------------------------

HWND GetForegroundWindow() {
    return Find(g.foreground) ? g.foreground : 0;
}

namespace {
bool Attached(DWORD a, DWORD b) {
    for (auto& [x, y] : g.attached)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}
}  // namespace

BOOL SetForegroundWindow(HWND h) {
    Wnd* w = Find(h);
    if (!w || h == Desktop_Hwnd) return FALSE;
    h = Root_Of(h);
    w = Find(h);
    Wnd* fg = Find(g.foreground);
    DWORD me = g.cur_tid;
    bool allowed = !fg || fg->tid == me || Attached(me, fg->tid) || g.fg_lock_ms == 0;
    if (!allowed) return FALSE;
    g.foreground = h;
    Activate(h, false);
    g.foreground = h;
    return TRUE;
}

HWND GetActiveWindow() {
    return Cur_Thread().active;
}

HWND SetActiveWindow(HWND h) {
    Wnd* w = Find(h);
    if (!w || w->tid != g.cur_tid) return 0;
    HWND old = Cur_Thread().active;
    Activate(h, false);
    return old;
}

HWND GetFocus() {
    return Cur_Thread().focus;
}

HWND SetFocus(HWND h) {
    Thread& t = Cur_Thread();
    HWND old = t.focus;
    if (h == 0) {
        Set_Focus_To(0);
        return old;
    }
    Wnd* w = Find(h);
    if (!w || w->tid != g.cur_tid || (w->style & WS_DISABLED)) return 0;
    HWND root = Root_Of(h);
    if (t.active != root) Activate(root, false);
    Set_Focus_To(h);
    return old;
}

HWND GetCapture() {
    return Cur_Thread().capture;
}

HWND SetCapture(HWND h) {
    Thread& t = Cur_Thread();
    HWND old = t.capture;
    if (Find(h)) t.capture = h;
    return old;
}

BOOL ReleaseCapture() {
    Thread& t = Cur_Thread();
    HWND old = t.capture;
    t.capture = 0;
    if (old && Find(old)) Call_Wnd(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL AttachThreadInput(DWORD attach, DWORD attach_to, BOOL do_attach) {
    if (attach == attach_to || !g.threads.count(attach) || !g.threads.count(attach_to)) return FALSE;
    auto& a = g.attached;
    auto same = [&](const std::pair<DWORD, DWORD>& p) { return p.first == attach && p.second == attach_to; };
    if (do_attach) {
        if (std::find_if(a.begin(), a.end(), same) == a.end()) a.emplace_back(attach, attach_to);
    } else {
        auto it = std::find_if(a.begin(), a.end(), same);
        if (it == a.end()) return FALSE;
        a.erase(it);
    }
    return TRUE;
}

BOOL GetCaretPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = Cur_Thread().caret;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Cur_Thread().caret = {x, y};
    return TRUE;
}

}  // namespace win32
