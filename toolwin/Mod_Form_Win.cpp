// Window arrangement.
#include "toolwin/Mod_Form_Win.h"

#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Form {

namespace {

struct Win_State {
    // The add-in form in front when minimise-all last ran.
    long Frt_WHd = 0;
    std::wstring Frt_Nam;
    // The front tool window Get_For_Tol refreshed last.
    long Rfr_WHd = 0;
};
Win_State g_win;
vb::State_Reset reg_win(L"Mod_Form_Win", &Rst_Win_Sta);

bool Is_Pop(const std::wstring& n) { return n == L"Frm_PopUp" || n == L"Frm_SQLCp" || n == L"Frm_Snippet"; }


}  // namespace

void Unl_Pop_Frm() try {
    for (const wchar_t* n : {L"Frm_PopUp", L"Frm_SQLCp", L"Frm_Snippet"})
        if (forms::Form* f = forms::Find_Instance(n); f && f->Loaded()) forms::Unload(*f);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Unl_Pop_Frm");
}

void Ctl_Fnc_Frm(short mode) try {
    if (forms::Forms_Count() == 0) return;
    {
        const auto all = forms::Forms();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (Is_Pop((*it)->Name())) {
                forms::Unload(**it);
                break;
            }
    }
    if (forms::Forms_Count() == 0) return;
    if (mode == 0) {
        mode = 2;
        for (forms::Form* f : forms::Forms())
            if (f->Visible() && f->WindowState() != forms::vbMinimized) mode = 1;
    }
    if (mode == 1) {
        g_win.Frt_WHd = 0;
        g_win.Frt_Nam.clear();
        for (long h = win32::GetTopWindow(0); h && !g_win.Frt_WHd; h = win32::GetWindow(h, 2)) {
            const long root = win32::GetAncestor(h, 3);
            for (forms::Form* f : forms::Forms())
                if (f->hWnd() == root) {
                    g_win.Frt_WHd = root;
                    g_win.Frt_Nam = f->Name();
                    break;
                }
        }
        for (forms::Form* f : forms::Forms())
            if (f->Visible() && f->WindowState() != forms::vbMinimized) f->WindowState(forms::vbMinimized);
    } else if (mode == 2) {
        forms::Form* front = nullptr;
        for (forms::Form* f : forms::Forms())
            if (f->Visible() && f->WindowState() == forms::vbMinimized) {
                f->WindowState(forms::vbNormal);
                if (f->hWnd() == g_win.Frt_WHd) front = f;
            }
        if (g_win.Frt_WHd && !Mod_ApiDf::Get_Win_Cap(g_win.Frt_WHd).empty()) {
            win32::SetForegroundWindow(g_win.Frt_WHd);
            if (g_win.Frt_Nam == L"Frm_Inform") {
                Dsp_Obj_Win();
            } else if (!Mod_Sub::Chk_Edt_Mod() && Mod_Sub::Get_ACp_Inf() && Mod_Main::MMn_VBE) {
                auto prj = Mod_Main::MMn_VBE->ActiveVBProject();
                if (prj) Mod_Sub::Set_Window(prj->VBComponents()->Item(Mod_Ref::MRf_MdlNam), true);
            }
            if (front) front->SetFocus();
        }
    } else if (mode == 3) {
        const auto all = forms::Forms();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            const std::wstring& n = (*it)->Name();
            if (n == L"Frm_Chart" || n == L"Frm_Control" || n == L"Frm_Search")
                (*it)->Hide();
            else
                forms::Unload(**it);
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Ctl_Fnc_Frm");
}

namespace {

// The tool windows, by their item of the window-selection pop-up (index - 1).
constexpr const wchar_t* Tol_Frm[] = {L"Frm_Move",   L"Frm_List",   L"Frm_Chart", L"Frm_Search",
                                      L"Frm_Control", L"Frm_Inform", L"Frm_Value", L"Frm_Diff",
                                      L"Frm_Report", L"Frm_Insert", L"Frm_Export"};

}  // namespace

void Set_Win_Mnu(bool shown) try {
    const auto& bar = Mod_Main::MMn_CBrSel;
    if (!bar) return;
    long normal = 0, minimised = 0;
    for (forms::Form* f : forms::Forms())
        if (f->Visible()) ++(f->WindowState() == forms::vbMinimized ? minimised : normal);
    const auto& A = Mod_SysInf::SysInfA;
    auto item = [&](long i) { return bar->Controls()->Item(i); };
    item(12)->Set_Caption(std::wstring(normal >= 2 ? L"すべて" : L"") + L"最小化する");
    item(13)->Set_Caption(std::wstring(minimised >= 2 ? L"すべて" : L"") + L"元のサイズに戻す");
    item(14)->Set_Caption(std::wstring(normal >= 2 ? L"すべて" : L"") + L"閉じる");
    item(15)->Set_Caption(std::wstring(L"複数ウィンドウ表示を「") + (A.WinDs[0] == 0 ? L"有効" : L"無効") + L"」にする");
    item(16)->Set_Caption(std::wstring(L"ウィンドウサイズ調整を「") + (A.WinRS == 0 ? L"無効" : L"有効") + L"」にする");
    for (long i = 1; i <= bar->Controls()->Count(); ++i) item(i)->Set_Visible(shown);
    item(11)->Set_Visible(Mod_Main::MMn_DbgFlg);
    for (long i : {12, 14, 15, 16}) item(i)->Set_Visible(normal > 0);
    item(13)->Set_Visible(minimised > 0);
    std::wstring active;
    if (forms::Form* a = Mod_Main::MMn_ActTol; a && a->Visible() && a->WindowState() != forms::vbMinimized)
        active = a->Name();
    for (forms::Form* f : forms::Forms())
        for (long i = 1; i <= 11; ++i)
            if (f->Name() == Tol_Frm[i - 1]) item(i)->Set_Visible(f->Name() != active);
    Mod_Sub::Dsp_Pop_Mnu(2, false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Win_Mnu");
}

void Set_Win_Dis() try {
    forms::Form* act = Mod_Main::MMn_ActTol;
    if (!act) return;
    float left = act->Left(), top = act->Top();
    auto& on = Mod_SysInf::SysInfA.WinDs[0];
    on = on == 0 ? 1 : 0;
    const auto all = forms::Forms();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        forms::Form* f = *it;
        if (f->hWnd() == act->hWnd()) continue;
        if (on) {
            f->Visible(true);
            f->WindowState(forms::vbNormal);
            left -= 36 * Mod_Main::MMn_TPPX;
            top += 36 * Mod_Main::MMn_TPPY;
            f->Move(left, top);
        } else {
            f->Visible(false);
        }
    }
    if (on == 1) {
        win32::SetActiveWindow(act->hWnd());
        act->SetFocus();
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Win_Dis");
}

namespace {

// The saved height of a tool window, twips; 0 for a form that is none of the eleven.
float Sav_Hgt(const std::wstring& name) {
    const auto& A = Mod_SysInf::SysInfA;
    const std::pair<const wchar_t*, float> heights[] = {
        {L"Frm_Move", A.MovHgt},   {L"Frm_List", A.LstHgt},   {L"Frm_Chart", A.ChtHgt},  {L"Frm_Search", A.SrcHgt},
        {L"Frm_Control", A.CtlHgt}, {L"Frm_Inform", A.InfHgt}, {L"Frm_Value", A.ValHgt},  {L"Frm_Diff", A.DifHgt},
        {L"Frm_Report", A.RepHgt},  {L"Frm_Insert", A.InsHgt}, {L"Frm_Export", A.ExpHgt}};
    for (const auto& [n, h] : heights)
        if (name == n) return h;
    return 0;
}

bool Is_Rld(const forms::Form& f) { return f.WindowState() == forms::vbNormal && f.Height() <= Mod_Main::MMn_MinFrmH; }

void Rol_Up(forms::Form& f) { f.Move(f.Left(), f.Top(), f.Width(), Mod_Main::MMn_MinFrmH); }

// Gives a rolled-up form its saved height back and lays it out again. A form without a saved height
// above the title bar (none of the tool windows, or one whose height was never saved) stays rolled up.
void Rol_Down(forms::Form& f) {
    const float h = Sav_Hgt(f.Name());
    if (h <= Mod_Main::MMn_MinFrmH) return;
    f.Move(f.Left(), f.Top(), f.Width(), h);
    Mod_FormS::Dsp_Scr_Bar(f);
    if (f.Name() == L"Frm_List" || f.Name() == L"Frm_Move") forms::CallByName(f, L"Rev_Control");
}

}  // namespace

void Rev_Win_Siz(forms::Form* frm, short mode) try {
    Unl_Pop_Frm();
    if (Mod_SysInf::SysInfA.WinRS != 0) {
        for (forms::Form* f : forms::Forms())
            if (Is_Rld(*f)) Rol_Down(*f);
        return;
    }
    const long given = frm ? frm->hWnd() : 0;
    for (forms::Form* f : forms::Forms())
        if (f->hWnd() != given && f->WindowState() == forms::vbNormal && f->Height() > Mod_Main::MMn_MinFrmH) Rol_Up(*f);
    if (!frm) return;
    if (mode == 1) {
        if (Is_Rld(*frm)) Rol_Down(*frm);
    } else if (Mod_Main::MMn_RszSkp) {
        Mod_Main::MMn_RszSkp = false;
    } else if (frm->Height() > Mod_Main::MMn_MinFrmH && frm->WindowState() == forms::vbNormal &&
               win32::GetKeyState(win32::VK_LBUTTON) >= 0) {
        Rol_Up(*frm);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rev_Win_Siz");
}

bool Get_For_Tol() try {
    Set_Act_Tol(nullptr);
    Mod_Main::MMn_ActWHd = 0;
    for (long h = win32::GetTopWindow(0); h; h = win32::GetWindow(h, 2)) {
        forms::Form* found = nullptr;
        for (forms::Form* f : forms::Forms())
            if (f->hWnd() == h && (win32::GetWindowLongA(h, win32::GWL_STYLE) & win32::WS_VISIBLE)) {
                found = f;
                break;
            }
        if (!found) continue;
        Set_Act_Tol(found);
        if (h != g_win.Rfr_WHd) {
            g_win.Rfr_WHd = h;
            Cal_Get_IFm(found);
        }
        break;
    }
    if (!Mod_Main::MMn_ActTol) return false;
    Mod_Main::MMn_CurTol = {};
    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    const long root = win32::GetAncestor(win32::WindowFromPoint(pt), 3);
    for (forms::Form* f : forms::Forms())
        if (root && f->hWnd() == root) {
            Mod_Main::MMn_CurTol = {f, root, f->Name()};
            break;
        }
    return true;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Get_For_Tol");
}

void Get_VBI_WHd() try {
    Mod_Main::MMn_VBIWHd = 0;
    if (!Mod_Main::MMn_VBE || !Mod_Main::MMn_VBE->MainWindow()) return;
    const std::wstring cap = Mod_Main::MMn_VBE->MainWindow()->Caption();
    Mod_Main::MMn_VBIWHd = win32::FindWindowA(nullptr, cap.c_str());
    if (Mod_Main::MMn_VBIWHd) return;
    for (long h = win32::GetForegroundWindow(); h; h = win32::GetWindow(h, 2))
        if (Mod_ApiDf::Get_Win_Cap(h).starts_with(Mod_Main::MMn_VBE->MainWindow()->Caption())) {
            Mod_Main::MMn_VBIWHd = h;
            return;
        }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Get_VBI_WHd");
}

void Rst_Win_Sta() { g_win = Win_State{}; }

}  // namespace Mod_Form
