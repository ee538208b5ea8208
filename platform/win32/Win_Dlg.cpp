#include "platform/win32/Win_Dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>

#include "platform/win32/Win_Impl.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"

namespace win32 {

using namespace impl;
using sim::Dlg;

namespace {

struct Answer {
    Dlg kind = Dlg::Message_Box;
    bool cancel = false;
    int button = 0;
    COLORREF color = 0;
    int custom = -1;  // the colour dialog: the custom-colour slot the user also puts the colour into
    LOGFONTA font;
    std::wstring path;
    uint32_t wait_ms = 0;
    std::function<void()> after;  // a message box's: run once the box has gone
};

struct Dlg_State {
    std::deque<Answer> answers;
    std::vector<sim::Shown> shown;
    std::vector<std::wstring> sounds;
    std::map<PIDLIST, std::wstring> pidls;
    PIDLIST next_pidl = 0x00B10010;
    DWORD last_error = 0;
};

Dlg_State d_;
// The unanswered handler and the answer source are set up by the test program or the host, not
// module state: no reset.
std::function<void(const std::wstring&)> unanswered_;
std::function<void(Dlg, const std::wstring&)> source_;

void Reset_Dlg() {
    d_ = Dlg_State{};
}
vb::State_Reset reg_dlg(L"win32::dialogs", &Reset_Dlg);

const wchar_t* Kind_Name(Dlg k) {
    switch (k) {
        case Dlg::Message_Box:
            return L"message box";
        case Dlg::Color:
            return L"colour dialog";
        case Dlg::Font:
            return L"font dialog";
        case Dlg::Open_File:
            return L"open-file dialog";
        case Dlg::Save_File:
            return L"save-file dialog";
        case Dlg::Folder:
            return L"folder dialog";
    }
    return L"dialog";
}

void Report_Unanswered(const std::wstring& what) {
    if (unanswered_) {
        unanswered_(what);
        return;
    }
    std::string msg = vb::To_Utf8(what);
    std::fprintf(stderr,
                 "\n*** stand-in Win32: %s\n*** Queue an answer first (win32::sim::Answer_Message_Box, "
                 "Answer_File, Cancel_Dialog ...).\n",
                 msg.c_str());
    std::fflush(stderr);
    std::abort();
}

// Takes the answer for a box of this kind; nullopt (after reporting) when there is none that fits.
bool Take_Answer(Dlg kind, const std::wstring& what, Answer& out) {
    if (d_.answers.empty() && source_) source_(kind, what);
    if (d_.answers.empty()) {
        Report_Unanswered(std::wstring(Kind_Name(kind)) + L" shown with no answer queued: " + what);
        return false;
    }
    if (d_.answers.front().kind != kind) {
        Report_Unanswered(std::wstring(Kind_Name(kind)) + L" shown but the next answer is for a " +
                          Kind_Name(d_.answers.front().kind) + L": " + what);
        return false;
    }
    out = d_.answers.front();
    d_.answers.pop_front();
    return true;
}

void Queue(Answer a) {
    d_.answers.push_back(std::move(a));
}

LRESULT Dialog_Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == BFFM_SETSELECTIONA && lp) {
        // The folder dialog's start selection lands in the record of the dialog being shown.
        if (!d_.shown.empty()) {
            auto& details = d_.shown.back().details;
            details += std::wstring(details.empty() ? L"" : L"; ") + L"selection=" +
                       reinterpret_cast<const wchar_t*>(lp);
        }
        return TRUE;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// The box on the screen while it waits for its answer: owned by the owner's root window, centred on
// the work area, the owner disabled. Destroyed (and the owner enabled again) when it goes.
class Modal_Box {
public:
    Modal_Box(HWND owner, const std::wstring& title, int cx, int cy, bool topmost = false) {
        HWND root = owner ? Root_Of(owner) : 0;
        if (root && IsWindowEnabled(root)) {
            owner_ = root;
            EnableWindow(root, FALSE);
        }
        RECT wa = g.work_area;
        int x = (wa.left + wa.right - cx) / 2, y = (wa.top + wa.bottom - cy) / 2;
        h_ = CreateWindowExA(topmost ? WS_EX_TOPMOST : 0, L"#32770", title,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, cx, cy, root, 0, 0, 0);
        SetWindowLongA(h_, GWL_WNDPROC, &Dialog_Proc);
        ShowWindow(h_, SW_SHOWNORMAL);
    }
    ~Modal_Box() {
        if (owner_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
        if (IsWindow(h_)) DestroyWindow(h_);
    }
    Modal_Box(const Modal_Box&) = delete;
    Modal_Box& operator=(const Modal_Box&) = delete;
    HWND Hwnd() const { return h_; }
    RECT Rect() const {
        RECT r;
        GetWindowRect(h_, &r);
        return r;
    }
    // The modal loop: time passes with the box up, the queue is pumped.
    void Run(uint32_t wait_ms) { sim::Wait(wait_ms); }

private:
    HWND h_ = 0;
    HWND owner_ = 0;
};

sim::Shown& Record_Dlg(Dlg kind, HWND owner, std::wstring text, UINT style, std::wstring details = {}) {
    sim::Shown s;
    s.kind = kind;
    s.owner = owner;
    s.text = std::move(text);
    s.style = style;
    s.details = std::move(details);
    d_.shown.push_back(std::move(s));
    return d_.shown.back();
}

std::vector<int> Buttons_Of(UINT type) {
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

const wchar_t* Button_Name(int id) {
    switch (id) {
        case IDOK:
            return L"IDOK";
        case IDCANCEL:
            return L"IDCANCEL";
        case IDABORT:
            return L"IDABORT";
        case IDRETRY:
            return L"IDRETRY";
        case IDIGNORE:
            return L"IDIGNORE";
        case IDYES:
            return L"IDYES";
        case IDNO:
            return L"IDNO";
        default:
            return L"?";
    }
}

// The record of the box being answered: boxes can nest (a timer inside a box shows another), so the
// record is found again by its index after the modal loop.
sim::Shown& At(size_t i) {
    return d_.shown[i];
}

BOOL File_Dialog(OPENFILENAMEA* ofn, Dlg kind) {
    if (!ofn) return FALSE;
    d_.last_error = 0;
    std::wstring initial = ofn->lpstrFile.substr(0, ofn->lpstrFile.find(L'\0'));
    std::wstring filter = ofn->lpstrFilter;
    std::replace(filter.begin(), filter.end(), L'\0', L'|');
    std::wstring details = L"filter=" + filter + L"; index=" + std::to_wstring(ofn->nFilterIndex) +
                           L"; dir=" + ofn->lpstrInitialDir + L"; file=" + initial;
    size_t idx = d_.shown.size();
    Record_Dlg(kind, ofn->hwndOwner, ofn->lpstrTitle, ofn->Flags, details);
    Modal_Box box(ofn->hwndOwner, ofn->lpstrTitle, 560, 400);
    Answer a;
    bool got = Take_Answer(Dlg::Open_File, ofn->lpstrTitle, a);  // one kind of answer serves both
    if (got) box.Run(a.wait_ms);
    At(idx).rect = box.Rect();
    At(idx).answered = got;
    if (!got || a.cancel) {
        At(idx).answer = L"cancel";
        return FALSE;
    }
    At(idx).answer = a.path;
    if (a.path.size() + 1 > ofn->nMaxFile || a.path.size() + 1 > ofn->lpstrFile.size()) {
        d_.last_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::fill(ofn->lpstrFile.begin(), ofn->lpstrFile.end(), L'\0');
    std::copy(a.path.begin(), a.path.end(), ofn->lpstrFile.begin());
    size_t slash = a.path.find_last_of(L'\\');
    size_t name_at = slash == std::wstring::npos ? 0 : slash + 1;
    size_t dot = a.path.find_last_of(L'.');
    ofn->nFileOffset = static_cast<WORD>(name_at);
    ofn->nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot > name_at ? dot + 1 : 0);
    std::wstring title = a.path.substr(name_at);
    if (!ofn->lpstrFileTitle.empty() && ofn->nMaxFileTitle > 0) {
        std::fill(ofn->lpstrFileTitle.begin(), ofn->lpstrFileTitle.end(), L'\0');
        size_t n = std::min(
            {title.size(), static_cast<size_t>(ofn->nMaxFileTitle) - 1, ofn->lpstrFileTitle.size() - 1});
        std::copy_n(title.begin(), n, ofn->lpstrFileTitle.begin());
    }
    return TRUE;
}

}  // namespace

// ---- Message boxes ------------------------------------------------------------------------------

int MessageBoxA(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    std::vector<int> buttons = Buttons_Of(type);
    size_t def = std::min<size_t>((type >> 8) & 0x0F, buttons.size() - 1);
    size_t idx = d_.shown.size();
    Record_Dlg(Dlg::Message_Box, owner, text, type).caption = caption;
    // The box is sized to its text by the fixed metric of the message font (12 pixels).
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
    int longest = 0, cur = 0;
    for (wchar_t ch : text) {
        if (ch == L'\r') continue;
        if (ch == L'\n') {
            longest = std::max(longest, cur);
            cur = 0;
            continue;
        }
        cur += vb::Len_Cp932(ch) == 1 ? 6 : 12;
    }
    longest = std::max(longest, cur);
    Answer a;
    int result = buttons[def];
    bool got = false;
    {
        Modal_Box box(owner, caption, std::max(180, longest + 100), 120 + 12 * lines,
                      (type & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0);
        got = Take_Answer(Dlg::Message_Box, L"\"" + caption + L"\" \"" + text + L"\"", a);
        if (got) {
            if (std::find(buttons.begin(), buttons.end(), a.button) == buttons.end()) {
                Report_Unanswered(std::wstring(L"message box has no button ") + Button_Name(a.button) + L": \"" +
                                  text + L"\"");
                got = false;
            } else {
                box.Run(a.wait_ms);
                result = a.button;
            }
        }
        At(idx).rect = box.Rect();
    }
    At(idx).answered = got;
    At(idx).answer = Button_Name(result);
    if (got && a.after) a.after();
    return result;
}

// ---- Sounds -------------------------------------------------------------------------------------

BOOL PlaySoundA(const wchar_t* sound, HMODULE, DWORD flags) {
    d_.sounds.push_back(L"PlaySoundA " + std::wstring(sound ? sound : L"(stop)") + L" " +
                        std::to_wstring(flags));
    return TRUE;
}

BOOL MessageBeep(UINT type) {
    d_.sounds.push_back(L"MessageBeep " + std::to_wstring(type));
    return TRUE;
}

// ---- Dialogs ------------------------------------------------------------------------------------

BOOL ChooseColorA(CHOOSECOLORA* cc) {
    if (!cc) return FALSE;
    size_t idx = d_.shown.size();
    const std::wstring initial = vb::Hex(static_cast<long>(cc->rgbResult & 0xFFFFFF), 6);
    Record_Dlg(Dlg::Color, cc->hwndOwner, L"", cc->Flags, L"initial=" + initial);
    Modal_Box box(cc->hwndOwner, L"色の設定", 230, 330);
    Answer a;
    bool got = Take_Answer(Dlg::Color, L"initial colour " + initial, a);
    if (got) box.Run(a.wait_ms);
    At(idx).rect = box.Rect();
    At(idx).answered = got;
    if (!got || a.cancel) {
        At(idx).answer = L"cancel";
        return FALSE;
    }
    cc->rgbResult = a.color & 0xFFFFFF;
    if (a.custom >= 0 && a.custom < 16 && cc->lpCustColors) cc->lpCustColors[a.custom] = cc->rgbResult;
    At(idx).answer = vb::Hex(static_cast<long>(cc->rgbResult), 6);
    return TRUE;
}

BOOL ChooseFontA(CHOOSEFONTA* cf) {
    if (!cf || !cf->lpLogFont) return FALSE;
    std::wstring details =
        L"font=" + cf->lpLogFont->lfFaceName + L" " + std::to_wstring(cf->lpLogFont->lfHeight);
    if (cf->Flags & CF_LIMITSIZE)
        details += L"; sizes=" + std::to_wstring(cf->nSizeMin) + L"-" + std::to_wstring(cf->nSizeMax);
    size_t idx = d_.shown.size();
    Record_Dlg(Dlg::Font, cf->hwndOwner, L"", cf->Flags, details);
    Modal_Box box(cf->hwndOwner, L"フォント", 430, 440);
    Answer a;
    bool got = Take_Answer(Dlg::Font, details, a);
    if (got) box.Run(a.wait_ms);
    At(idx).rect = box.Rect();
    At(idx).answered = got;
    if (!got || a.cancel) {
        At(idx).answer = L"cancel";
        return FALSE;
    }
    *cf->lpLogFont = a.font;
    cf->iPointSize =
        static_cast<int>(std::abs(a.font.lfHeight) * 7.5 + 0.5);  // pixels at 96 dpi to tenths of a point
    At(idx).answer = a.font.lfFaceName + L" " + std::to_wstring(a.font.lfHeight);
    return TRUE;
}

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    return File_Dialog(ofn, Dlg::Open_File);
}
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    return File_Dialog(ofn, Dlg::Save_File);
}
DWORD CommDlgExtendedError() {
    return d_.last_error;
}

PIDLIST SHBrowseForFolderA(BROWSEINFOA* bi) {
    if (!bi) return 0;
    std::wstring details;
    if (bi->pidlRoot) {
        auto it = d_.pidls.find(bi->pidlRoot);
        details = L"root=" + (it == d_.pidls.end() ? std::wstring(L"?") : it->second);
    }
    size_t idx = d_.shown.size();
    Record_Dlg(Dlg::Folder, bi->hwndOwner, bi->lpszTitle, bi->ulFlags, details);
    Modal_Box box(bi->hwndOwner, L"フォルダーの参照", 320, 420);
    if (bi->lpfn) bi->lpfn(box.Hwnd(), BFFM_INITIALIZED, 0, bi->lParam);
    Answer a;
    bool got = Take_Answer(Dlg::Folder, bi->lpszTitle, a);
    if (got) box.Run(a.wait_ms);
    At(idx).rect = box.Rect();
    At(idx).answered = got;
    if (!got || a.cancel) {
        At(idx).answer = L"cancel";
        return 0;
    }
    At(idx).answer = a.path;
    PIDLIST p = d_.next_pidl;
    d_.next_pidl += 4;
    d_.pidls[p] = a.path;
    if (!bi->pszDisplayName.empty()) {
        std::wstring name = a.path.substr(
            a.path.find_last_of(L'\\') == std::wstring::npos ? 0 : a.path.find_last_of(L'\\') + 1);
        std::fill(bi->pszDisplayName.begin(), bi->pszDisplayName.end(), L'\0');
        std::copy_n(name.begin(), std::min(name.size(), bi->pszDisplayName.size() - 1),
                    bi->pszDisplayName.begin());
    }
    return p;
}

BOOL SHGetPathFromIDListA(PIDLIST pidl, std::wstring& buf) {
    auto it = d_.pidls.find(pidl);
    if (it == d_.pidls.end() || buf.empty()) return FALSE;
    const std::wstring& path = it->second;
    if (path.empty() || path.size() + 1 > buf.size()) {
        buf[0] = L'\0';
        return FALSE;
    }
    std::copy(path.begin(), path.end(), buf.begin());
    buf[path.size()] = L'\0';
    return TRUE;
}

void CoTaskMemFree(PIDLIST pidl) {
    d_.pidls.erase(pidl);
}

namespace impl {
// Item lists of special folders are made by the shell functions (Win_Proc.cpp).
PIDLIST New_Pidl(const std::wstring& path) {
    PIDLIST p = d_.next_pidl;
    d_.next_pidl += 4;
    d_.pidls[p] = path;
    return p;
}
}  // namespace impl

namespace sim {

// One queued answer of `kind`; `fill` sets what the answer carries.
template <class F>
void Queue_Answer(Dlg kind, uint32_t wait_ms, F&& fill) {
    Answer a;
    a.kind = kind;
    a.wait_ms = wait_ms;
    fill(a);
    Queue(a);
}

void Answer_Message_Box(int button, uint32_t wait_ms) {
    Queue_Answer(Dlg::Message_Box, wait_ms, [&](Answer& a) { a.button = button; });
}

void Answer_Message_Box_Then(int button, std::function<void()> after) {
    Queue_Answer(Dlg::Message_Box, 0, [&](Answer& a) {
        a.button = button;
        a.after = std::move(after);
    });
}

void Answer_Color(COLORREF color, uint32_t wait_ms) {
    Queue_Answer(Dlg::Color, wait_ms, [&](Answer& a) { a.color = color; });
}

void Answer_Color_Custom(COLORREF color, int slot, uint32_t wait_ms) {
    Queue_Answer(Dlg::Color, wait_ms, [&](Answer& a) {
        a.color = color;
        a.custom = slot;
    });
}

void Answer_Font(const LOGFONTA& font, uint32_t wait_ms) {
    Queue_Answer(Dlg::Font, wait_ms, [&](Answer& a) { a.font = font; });
}

void Answer_File(const std::wstring& path, uint32_t wait_ms) {
    Queue_Answer(Dlg::Open_File, wait_ms, [&](Answer& a) { a.path = path; });
}

void Answer_Folder(const std::wstring& path, uint32_t wait_ms) {
    Queue_Answer(Dlg::Folder, wait_ms, [&](Answer& a) { a.path = path; });
}

void Cancel_Dialog(Dlg kind, uint32_t wait_ms) {
    Queue_Answer(kind == Dlg::Save_File ? Dlg::Open_File : kind, wait_ms, [](Answer& a) {
        a.cancel = true;
        a.button = IDCANCEL;
    });
}

size_t Answers_Left() {
    return d_.answers.size();
}
const std::vector<Shown>& Shown_Boxes() {
    return d_.shown;
}
void Clear_Shown() {
    d_.shown.clear();
}
void Set_Unanswered_Handler(std::function<void(const std::wstring&)> handler) {
    unanswered_ = std::move(handler);
}
void Set_Answer_Source(std::function<void(Dlg, const std::wstring&)> source) {
    source_ = std::move(source);
}
const std::vector<std::wstring>& Sounds() {
    return d_.sounds;
}

}  // namespace sim
}  // namespace win32
