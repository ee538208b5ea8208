// The editor's window toggles: its side windows together, and the split code window arranged so that
// the upper pane shows the procedure's header and the lower one the caret line.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"

namespace Mod_Sub {

void Int::Can_Sel(const std::shared_ptr<vbe::CodePane>& pane) {
    if (Mod_Main::MMn_UprLnk.Can_Sel_Chr) return Mod_Main::MMn_UprLnk.Can_Sel_Chr(pane);
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    pane->SetSelection(sl, sc, sl, sc);
}

namespace {

// Shows a pane and lets the editor repaint; False when that failed.
bool Shw_Pan(long index) {
    return vb::On_Error_Resume([&] {
               Mod_Main::MMn_VBE->CodePanes()->Item(index)->Show();
               win32::DoEvents();
           }) == 0;
}

}  // namespace

void Set_Opt_Win(long mode) try {
    auto& vbe = Mod_Main::MMn_VBE;
    if (mode == 1) {
        for (const auto& w : *vbe->Windows()) {
            long t = w->Type();
            if (t == vbe::vbext_wt_Immediate || t == vbe::vbext_wt_ProjectWindow ||
                t == vbe::vbext_wt_PropertyWindow)
                w->Set_Visible(false);
        }
        return;
    }
    Exc_IDE_Cmd(L"Prop");
    Exc_IDE_Cmd(L"Proj");
    Exc_IDE_Cmd(L"Imd");
    if (!Chk_Edt_Mod()) return;
    vb::On_Error_Resume([&] {
        auto pane = vbe->ActiveCodePane();
        pane->Show();
        win32::DoEvents();
        Int::Can_Sel(pane);
        pane->Show();
        win32::DoEvents();
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Opt_Win");
}

long Chk_Window(long mode) try {
    auto& vbe = Mod_Main::MMn_VBE;
    std::wstring cap;
    if (!vbe || !vbe->ActiveCodePane() ||
        vb::On_Error_Resume([&] { cap = vbe->ActiveCodePane()->Window()->Caption(); }))
        return 0;
    const std::wstring mdl = Chk_Win_Cap(cap);
    auto panes = vbe->CodePanes();
    long count = 0, found = 0;
    bool failed = false;
    for (long i = 1; i <= panes->Count(); ++i) {
        std::wstring c;
        if (vb::On_Error_Resume([&] { c = panes->Item(i)->Window()->Caption(); })) {
            failed = true;
            break;
        }
        if (Chk_Win_Cap(c) != mdl) continue;
        ++count;
        if (mode == 1 && count == 1) found = i;
        if (mode == 2 && count >= 2) found = i;
    }
    return count >= 2 && !failed ? found : 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Window");
}

void Spl_Cod_Win() try {
    if (!Chk_Run_Fnc()) return;
    auto& vbe = Mod_Main::MMn_VBE;
    vbe->ActiveCodePane()->Window()->SetFocus();
    Exc_IDE_Cmd(L"WSpl");
    win32::DoEvents();
    const long upper = Chk_Window(1);
    if (upper == 0) {
        Exc_IDE_Cmd(L"Book");
        return;
    }
    vb::On_Error_Resume([&] {
        if (!Shw_Pan(upper)) return;
        Get_ACp_Inf();
        Set_Prc_Pos(0, L"");
        const long lower = Chk_Window(2);
        if (lower == 0 || !Shw_Pan(lower)) return;
        Get_ACp_Inf();
        Get_Sel_Chr(L"C");
        Set_Prc_Pos(ACp_Inf.Sel_SLn - ACp_Inf.Mem_SLn + 1, L"");
        Shw_Pan(upper);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Spl_Cod_Win");
}

}  // namespace Mod_Sub
