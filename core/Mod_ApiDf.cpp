// Windows wrappers and the paste targets.
#include "core/Mod_ApiDf.h"

#include <algorithm>
#include <cmath>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Sys.h"
#include "platform/win32/Win_Timer.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Collection.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

using namespace win32;

namespace Mod_ApiDf {

namespace {

// A text buffer the platform filled, up to its first character 0.
std::wstring Cut_Nul(const std::wstring& buf) {
    const size_t n = buf.find(L'\0');
    return n == std::wstring::npos ? buf : buf.substr(0, n);
}

long Frm_Wnd(const forms::Form* f) { return f ? f->hWnd() : 0; }

// Root owners of the windows of a class, from the foreground window down the window order.
template <class F>
void Wlk_Roo_Own(const std::wstring& cls, F&& fn) {
    for (HWND h = GetForegroundWindow(); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const HWND root = GetAncestor(h, GA_ROOTOWNER);
        if (root && Get_Win_Cls(root) == cls && fn(root)) return;
    }
}

void Tel_Usr(const std::wstring& text) { Mod_Service::Srv_Dsp_Msg(text, 4, 0, 0, nullptr); }

// The folder holding the program: the Office install folder of the options when it holds it, else
// the newest version found under the program-files folders of the desktop's drive.
std::wstring Fnd_App_Fdr(const std::wstring& exe) {
    std::wstring fdr = vb::Trim(vb::Replace(Mod_SysInf::SysInfB.OffPt.Str(), std::wstring(1, L'\0'), L" "));
    if (!fdr.empty() && vb::Fso::FileExists(fdr + exe)) return fdr;
    return Sch_Off_Fdr(exe);
}

}  // namespace

std::wstring Sch_Off_Fdr(const std::wstring& exe) try {
    const std::wstring root = vb::Left(Get_Spe_Fdr(CSIDL_DESKTOP), 3);
    for (const wchar_t* ver : {L"15", L"14", L"12", L"11", L"10", L"9"}) {
        const std::wstring v = ver;
        for (const std::wstring& cand : {root + L"Program Files\\Microsoft Office " + v + L"\\root\\Office" + v + L"\\",
                                         root + L"Program Files\\Microsoft Office\\Office" + v + L"\\",
                                         root + L"Program Files\\Microsoft Office (x86)\\Office" + v + L"\\"})
            if (vb::Fso::FileExists(cand + exe)) return cand;
    }
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Sch_Off_Fdr");
}

std::wstring Get_Win_Cap(long hwnd) try {
    std::wstring buf(1024, L'\0');
    GetWindowTextA(hwnd, buf, 1024);
    return Cut_Nul(buf);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Win_Cap");
}

std::wstring Get_Win_Cls(long hwnd) try {
    std::wstring buf(1024, L'\0');
    GetClassNameA(hwnd, buf, 1024);
    return Cut_Nul(buf);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Win_Cls");
}

void Set_Win_Top(long hwnd) { SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void Rel_Win_Top(long hwnd) {
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST)
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

long MAp_CbLix_Set(forms::ComboBox& cbo, long index) try {
    return static_cast<long>(SendMessageA(cbo.hWnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> MAp_CbLix_Set");
}

void MAp_CbLst_Set(forms::ComboBox& cbo, forms::Form& frm) try {
    if (cbo.Style() == 1) return;
    RECT rc{}, rf{};
    GetWindowRect(cbo.hWnd(), &rc);
    POINT pt{rc.left, rc.top};
    ScreenToClient(frm.hWnd(), &pt);
    const long item = static_cast<long>(SendMessageA(cbo.hWnd(), CB_GETITEMHEIGHT, 0, 0));
    const long h = static_cast<long>(cbo.Height()) / static_cast<long>(Mod_Main::MMn_TPPY);
    const long w = static_cast<long>(cbo.Width()) / static_cast<long>(Mod_Main::MMn_TPPX);
    long want = cbo.ListCount() * item + h + 7;
    GetWindowRect(frm.hWnd(), &rf);
    want = std::min<long>(want, rf.bottom - rc.top);
    MoveWindow(cbo.hWnd(), pt.x, pt.y, w, want, TRUE);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> MAp_CbLst_Set");
}

long Get_Color(long owner, long color, std::array<long, 16>& custom) try {
    std::array<COLORREF, 16> cust{};
    for (size_t i = 0; i < 16; ++i) cust[i] = static_cast<COLORREF>(custom[i]);
    CHOOSECOLORA cc;
    cc.lStructSize = sizeof(CHOOSECOLORA);
    cc.hwndOwner = owner;
    cc.rgbResult = static_cast<COLORREF>(color);
    cc.lpCustColors = cust.data();
    cc.Flags = CC_RGBINIT;
    const bool ok = ChooseColorA(&cc);
    for (size_t i = 0; i < 16; ++i) custom[i] = static_cast<long>(cust[i]);
    return ok ? static_cast<long>(cc.rgbResult) : -1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Color");
}

std::wstring Dsp_Fil_Dlg(long mode, forms::Form* owner, const std::wstring& filter, const std::wstring& folder,
                         const std::wstring& title, const std::wstring& file) try {
    OPENFILENAMEA ofn;
    ofn.lStructSize = 76;
    ofn.hwndOwner = Frm_Wnd(owner);
    ofn.lpstrFilter = filter.empty() ? std::wstring(L"すべてのファイル(*.*)") + L'\0' + L"*.*" + L'\0' : filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrTitle = !title.empty() ? title : mode == 1 ? L"ファイルを開く" : L"ファイルの保存";
    if (!folder.empty()) {
        ofn.lpstrInitialDir = folder;
    } else {
        const std::wstring win = vb::Environ(L"windir");
        const long p = vb::InStr(win, L"\\");
        ofn.lpstrInitialDir = p > 0 ? vb::Left(win, p) : win;
    }
    ofn.lpstrFile = vb::Left(file, 255) + std::wstring(256 - std::min<size_t>(file.size(), 255), L'\0');
    ofn.nMaxFile = 256;
    ofn.lpstrFileTitle = std::wstring(256, L'\0');
    ofn.nMaxFileTitle = 256;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (mode != 1) ofn.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetOpenFileNameA(&ofn)) return {};
    return Cut_Nul(ofn.lpstrFile);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Dsp_Fil_Dlg");
}

namespace {
int Fdr_Cal_Bck(HWND h, UINT msg, LPARAM, LPARAM data) {
    if (msg == BFFM_INITIALIZED)
        SendMessageA(h, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}
}  // namespace

std::wstring Get_Folder(forms::Form* owner, const std::wstring& title, const vb::Variant& start, bool newButton) try {
    BROWSEINFOA bi;
    bi.hwndOwner = Frm_Wnd(owner);
    bi.lpszTitle = title;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | (newButton ? BIF_NEWDIALOGSTYLE : 0);
    bi.pszDisplayName = std::wstring(260, L'\0');
    std::wstring sel;
    if (start.Is_Number()) {
        bi.pidlRoot = start.Lng();
    } else if (const std::wstring s = start.Str(); Mod_Service::Srv_Chk_Fdr(s)) {
        sel = s;
        bi.lpfn = &Fdr_Cal_Bck;
        bi.lParam = reinterpret_cast<LPARAM>(sel.c_str());
    }
    const PIDLIST pidl = SHBrowseForFolderA(&bi);
    std::wstring path;
    if (pidl) {
        std::wstring buf(260, L'\0');
        SHGetPathFromIDListA(pidl, buf);
        path = Cut_Nul(buf);
    }
    CoTaskMemFree(pidl);
    return path;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Folder");
}

std::wstring Get_Spe_Fdr(long csidl) try {
    long pidl = 0;
    if (SHGetSpecialFolderLocation(0, static_cast<int>(csidl), &pidl) != S_OK) return {};
    std::wstring buf(260, L'\0');
    SHGetPathFromIDListA(pidl, buf);
    CoTaskMemFree(pidl);
    return Cut_Nul(buf);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Spe_Fdr");
}

void Rpl_Pxl(long dc, int w, int h, std::initializer_list<long> from, long to) {
    // Read and written at once: a pixel at a time, the toolbar's faces took a third of the start-up.
    // The pixels are read before any is set: a pixel set changes no other.
    std::vector<COLORREF> px = win32::Get_Pixels(dc, w, h);
    bool any = false;
    for (COLORREF& c : px) {
        const bool hit = std::find(from.begin(), from.end(), static_cast<long>(c)) != from.end();
        c = hit ? static_cast<COLORREF>(to) & 0xFFFFFF : win32::CLR_INVALID;
        any = any || hit;
    }
    if (any) win32::Set_Pixels(dc, w, h, px);
}

void Chg_Pxl_Col(forms::PictureBox& pic, long from, long to) try {
    Rpl_Pxl(pic.hDC(), static_cast<int>(pic.Width() / Mod_Main::MMn_TPPX), static_cast<int>(pic.Height() / Mod_Main::MMn_TPPY),
            {from}, to);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Chg_Pxl_Col");
}

void Rev_Image(long resource, forms::PictureBox& target, long from, long to) try {
    auto& work = target.Parent().Ctl<forms::PictureBox>(L"FPc_BitMap");
    if (resource >= 0) work.Set_Picture(Mod_Main::Lod_Res_Pic(resource));
    const long tpp = std::lround(Mod_Main::MMn_TPPX);
    const int w = static_cast<int>(std::lround(work.Width()) / tpp);
    const int h = static_cast<int>(std::lround(work.Height()) / tpp);
    Rpl_Pxl(work.hDC(), w, h, {from}, to);
    // The work picture's persistent image: its surface as it is now.
    forms::Bitmap img = work.Surface();
    forms::Bitmap cut(w, h);
    for (int y = 0; y < h && y < img.Height; ++y)
        for (int x = 0; x < w && x < img.Width; ++x) cut.Set(x, y, img.Get(x, y));
    target.Set_Picture(forms::Make_Picture(std::move(cut)));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Rev_Image");
}

void Set_For_Grd(long hwnd, long threadId) try {
    const DWORD own = GetCurrentThreadId();
    const bool other = static_cast<DWORD>(threadId) != own;
    DWORD saved = 0;
    if (other) {
        AttachThreadInput(own, static_cast<DWORD>(threadId), TRUE);
        // The system-wide time-out is put back below, so that other programs keep theirs.
        SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &saved, 0);
        SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, intptr_t{0}, SPIF_SENDCHANGE);
    }
    SetForegroundWindow(hwnd);
    if (other) {
        SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, static_cast<intptr_t>(saved), SPIF_SENDCHANGE);
        AttachThreadInput(own, static_cast<DWORD>(threadId), FALSE);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Set_For_Grd");
}

long Get_Nxt_Win(long hwnd, bool word) try {
    for (HWND h = GetWindow(hwnd, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == Mod_Main::MMn_VBIWHd || h == Mod_Main::MMn_HstWHd || (word && h == Mod_Main::MMn_WrdHWd)) return h;
    return 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Nxt_Win");
}

std::wstring Get_Cmp_Nam() try {
    std::wstring buf(177, L'\0');
    DWORD size = 177;
    GetComputerNameA(buf, &size);
    return vb::Replace(buf, std::wstring(1, L'\0'), L"");
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Get_Cmp_Nam");
}

void Exc_Cpy_App(const std::wstring& app) try {
    if (Mod_SysInf::SysInfA.CCpSc == 0) return;
    std::wstring cls, exe;
    if (app == L"Excel") cls = L"XLMAIN", exe = L"EXCEL.EXE";
    else if (app == L"Word") cls = L"OpusApp", exe = L"WINWORD.EXE";
    else return;

    const std::wstring fdr = Fnd_App_Fdr(exe);
    if (fdr.empty()) {
        Tel_Usr(app + L" のパスを取得できません。    |" + L"オプション設定でインストールフォルダを指定してください。    ");
        return;
    }
    Mod_SysInf::SysInfB.OffPt = fdr;

    vb::Collection<long> old;
    Wlk_Roo_Own(cls, [&](HWND root) {
        if (!old.Find(std::to_wstring(root))) old.Add(root, std::to_wstring(root));
        return false;
    });

    const long pid = Shell(fdr + exe, 1);
    const HANDLE proc = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!proc) {
        Tel_Usr(app + L" の状態を確認できません。    |");
        return;
    }
    // A program that never becomes ready is not waited for without end: the window search below
    // has its own limit.
    WaitForInputIdle(proc, Cpy_App_Idl_Ms);
    CloseHandle(proc);

    HWND target = 0;
    for (int round = 0; round < 100 && !target; ++round) {
        Wlk_Roo_Own(cls, [&](HWND root) {
            if (old.Find(std::to_wstring(root))) return false;
            target = root;
            return true;
        });
        if (!target) Sleep(100);
    }
    if (!target) {
        Tel_Usr(app + L" の起動を確認できませんでした。    |" + L"起動後にクリップボードを手操作で貼り付けてください。    ");
        return;
    }
    SetForegroundWindow(target);
    forms::DoEvents();
    // The keys go to whatever window is in front: they are sent only when it is the started one.
    if (GetAncestor(GetForegroundWindow(), GA_ROOTOWNER) != target) {
        Tel_Usr(app + L" を前面に表示できませんでした。    |" + L"クリップボードを手操作で貼り付けてください。    ");
        return;
    }
    for (BYTE k : {BYTE(VK_CONTROL), BYTE('V')}) keybd_event(k, 0, 0, 0);
    for (BYTE k : {BYTE('V'), BYTE(VK_CONTROL)}) keybd_event(k, 0, KEYEVENTF_KEYUP, 0);
    for (BYTE k : {BYTE(VK_CONTROL), BYTE(VK_HOME)}) keybd_event(k, 0, 0, 0);
    for (BYTE k : {BYTE(VK_HOME), BYTE(VK_CONTROL)}) keybd_event(k, 0, KEYEVENTF_KEYUP, 0);
    forms::DoEvents();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Exc_Cpy_App");
}

bool Sel_Fnt_Inf(Fnt_Inf& font, bool effects, long maxSize) try {
    LOGFONTA lf;
    lf.lfFaceName = vb::Left(font.Name, 31);
    lf.lfHeight = static_cast<LONG>(vb::Round_Bank(font.Size / 0.75));
    lf.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Italic;
    lf.lfUnderline = font.Under;
    lf.lfStrikeOut = font.Strike;
    CHOOSEFONTA cf;
    cf.lStructSize = 60;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_NOVERTFONTS | (effects ? CF_EFFECTS : 0);
    cf.nSizeMin = 8;
    cf.nSizeMax = static_cast<int>(maxSize);
    if (!ChooseFontA(&cf)) return false;
    font.Name = Cut_Nul(lf.lfFaceName);
    font.Size = static_cast<long>(vb::Round_Bank(std::fabs(lf.lfHeight * 0.75)));
    font.Bold = lf.lfWeight != FW_NORMAL;
    font.Italic = lf.lfItalic != 0;
    font.Strike = lf.lfStrikeOut == 1;
    font.Under = lf.lfUnderline == 1;
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Sel_Fnt_Inf");
}

long Disp_Help(long topic) try {
    if (forms::Form* tol = Mod_Main::MMn_ActTol) {
        vb::On_Error_Resume([&] {
            if (tol->Visible()) SetWindowPos(tol->hWnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        });
    }
    const UINT cmd = topic == -1 ? HH_DISPLAY_TOC : topic == -2 ? HH_DISPLAY_INDEX : HH_HELP_CONTEXT;
    return HtmlHelpA(0, Mod_Main::MMn_HlpFil.c_str(), cmd, cmd == HH_HELP_CONTEXT ? static_cast<uintptr_t>(topic) : 0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Disp_Help");
}

void Ctl_Hlp_Prc(long mode) try {
    if (mode == 1) return;
    if (FindWindowA(nullptr, Mod_Main::MMn_HlpTtl.c_str())) HtmlHelpA(0, nullptr, HH_CLOSE_ALL, 0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_ApiDf -> Ctl_Hlp_Prc");
}

}  // namespace Mod_ApiDf
