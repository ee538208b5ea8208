// Keyboard conveniences for the add-in's windows: the focus switch between the code window and the
// active tool window, and Ctrl+arrow moving an add-in window by 10 pixels.
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Int.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Hook {

using namespace win32;

namespace {
constexpr int Crs_Ofs = 17;     // the cursor lands this far inside the window's top-left corner
constexpr int Mov_Stp = 10;     // one Ctrl+arrow step
constexpr int Mov_Mrg = 200;    // a window's left (top) edge stays this far inside the work area
}  // namespace

void Chg_Focus() try {
    forms::Form* tol = Mod_Main::MMn_ActTol;
    POINT cur{};
    if (Int::Pop_Frm() || !tol || !GetCursorPos(&cur)) return;
    const Mod_Main::Fcs_Tmr_Grd tmr;
    auto main = Mod_Main::MMn_VBE->MainWindow();
    if (MPs_RotWHd == tol->hWnd()) {
        Mod_Form::Rev_Win_Siz(tol, 2);
        main->SetFocus();
    } else {
        if (tol->WindowState() == forms::vbMinimized) {
            tol->WindowState(forms::vbNormal);
        } else {
            vb::On_Error_Resume([&] { tol->SetFocus(); });
            vb::Err().Clear();
        }
        Mod_Form::Rev_Win_Siz(tol, 1);
    }
    const HWND fg = GetForegroundWindow();
    RECT r{};
    GetWindowRect(fg == tol->hWnd() ? tol->hWnd() : main->HWnd(), &r);
    SetCursorPos(r.left + Crs_Ofs, r.top + Crs_Ofs);
    if (fg == tol->hWnd()) Mod_Form::Cal_Get_IFm(tol);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Chg_Focus");
}

void Mov_Window() try {
    const long k = MPs_KeyCod;
    if (Mod_Sub::Chk_CSA_Key() != 1 || !(k == VK_UP || k == VK_DOWN || k == VK_LEFT || k == VK_RIGHT)) return;
    forms::Form* frm = nullptr;
    for (forms::Form* f : forms::Forms())
        if (f->hWnd() == MPs_RotWHd) {
            frm = f;
            break;
        }
    if (!frm || frm->WindowState() != forms::vbNormal) return;
    const HWND h = frm->hWnd();
    RECT r{}, wa{};
    GetWindowRect(h, &r);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &wa, 0);
    POINT cur{};
    GetCursorPos(&cur);
    int dx = 0, dy = 0;
    if (k == VK_UP && r.top - Mov_Stp >= 0) dy = -Mov_Stp;
    if (k == VK_DOWN && r.top + Mov_Stp <= wa.bottom - Mov_Mrg) dy = Mov_Stp;
    if (k == VK_LEFT && r.left - Mov_Stp >= 0) dx = -Mov_Stp;
    if (k == VK_RIGHT && r.left + Mov_Stp <= wa.right - Mov_Mrg) dx = Mov_Stp;
    if (dx == 0 && dy == 0) return;
    const bool sizable = frm->BorderStyle() == 2;
    forms::Control* act = frm->ActiveControl();
    if (act && act->Kind_Of() == forms::Kind::ListView && sizable) {
        // Repeated arrows go to the mover's text box, no longer to the list.
        vb::On_Error_Resume([&] { frm->Controls(L"FTx_FMove").SetFocus(); });
        vb::Err().Clear();
    }
    MoveWindow(h, r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
    if (sizable) SetCursorPos(cur.x + dx, cur.y + dy);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Mov_Window");
}

}  // namespace Mod_Hook
