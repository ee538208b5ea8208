// The standard frame of the tool windows and the code scroll bar.
#include "toolwin/Mod_FormS_Frm.h"

#include <string>

#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Acp.h"

namespace Mod_FormS {

namespace {

bool Is_Frm_Tol(const std::wstring& name) {
    for (const wchar_t* n : {L"Frm_Chart", L"Frm_Control", L"Frm_Export", L"Frm_Inform", L"Frm_Insert", L"Frm_List",
                             L"Frm_Move", L"Frm_Search", L"Frm_Value", L"Frm_Diff"})
        if (name == n) return true;
    return false;
}

// While the program writes a code scroll bar, its change handler leaves the pane alone. The flag
// goes down however the update ends, so that an error never leaves the bar cut off from the pane.
struct Scr_Upd_Grd {
    Scr_Upd_Grd() { Mod_Main::MMn_ScrUpd = true; }
    ~Scr_Upd_Grd() { Mod_Main::MMn_ScrUpd = false; }
};

}  // namespace

void Dsp_Scr_Bar(forms::Form& frm) try {
    if (!Is_Frm_Tol(frm.Name())) return;
    const long pos = Mod_SysInf::SysInfA.ScrBr;
    const bool tall = frm.Height() > 1500;
    const bool normal = frm.WindowState() == forms::vbNormal;
    // Controls the window lacks are skipped.
    for (const wchar_t* m : {L"FMn_Func", L"FMn_Window", L"FMn_Help"})
        vb::On_Error_Resume([&] { frm.Controls(m).Visible(tall && Mod_SysInf::SysInfA.WinDs[1] == 1); });
    vb::On_Error_Resume([&] { frm.Controls(L"FTb_FncBt").Visible(tall); });
    vb::On_Error_Resume([&] { frm.Controls(L"FVS_Code").Visible(tall && normal && pos != 0); });
    vb::On_Error_Resume([&] { frm.Controls(L"FSb_Info").Visible(tall); });

    if (frm.WindowState() == forms::vbMinimized || frm.Height() <= Mod_Main::MMn_TtlHgt) return;
    if (frm.Height() <= 260 * Mod_Main::MMn_TPPY) frm.Height(260 * Mod_Main::MMn_TPPY);
    frm.Refresh();

    auto& fnc = frm.Controls(L"FPc_FncBt");
    auto& cmd = frm.Controls(L"FPc_CmdBt");
    auto& base = frm.Controls(L"FPc_Base");
    auto& scr = frm.Controls(L"FVS_Code");
    auto& sts = frm.Controls(L"FSb_Info");
    const float h = fnc.Height();
    const float sw = frm.ScaleWidth(), sh = frm.ScaleHeight();
    const float base_top = h + cmd.Height() + 30;
    const float base_hgt = sh - h - cmd.Height() - sts.Height() - 60;
    if (pos != 0 && normal) {
        const float w = scr.Width() - 15;
        scr.Move(pos == 1 ? -15 : sw - scr.Width(), 30, scr.Width(), sh - sts.Height() - 60);
        scr.Visible(true);
        base.Move(30 + (pos == 1 ? w : 0), base_top, sw - w - 60, base_hgt);
    } else {
        scr.Visible(false);
        base.Move(30, base_top, sw - 60, base_hgt);
    }
    fnc.Move(base.Left(), 0, base.Width(), fnc.Height());
    cmd.Move(base.Left(), h, base.Width(), cmd.Height());
    cmd.ZOrder(0);
    base.ZOrder(0);
    Mod_Form::Set_Acp_Inf(true);

    forms::Control* fight = nullptr;
    vb::On_Error_Resume([&] { fight = &frm.Controls(L"FPc_Fight"); });
    if (!fight) return;
    fight->Move(fnc.ScaleWidth() - fight->Width(), (h - fight->Height()) / 2);
    fight->Visible(frm.WindowState() == forms::vbMaximized);
    fight->ZOrder(0);
    auto& coner = frm.Controls(L"FPc_Coner");
    coner.Move(sw - 300, sts.Top() + 30, 300, sts.Height() - 30);
    auto& c1 = frm.Controls(L"FPc_Coner1");
    c1.Move(0, 0, coner.Width(), c1.Height());
    auto& c2 = frm.Controls(L"FPc_Coner2");
    c2.Move(0, coner.Height() - 15, coner.Width(), c2.Height());
    coner.ZOrder(0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Dsp_Scr_Bar Form=" + frm.Name());
}

void Set_Scr_Bar() {
    long top = 0;
    try {
        if (Mod_Main::MMn_BsyFlg || forms::Forms().empty()) return;
        for (forms::Form* frm : forms::Forms()) {
            forms::FlatScrollBar* bar = nullptr;
            bool shown = false;
            Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
                bar = &frm->Ctl<forms::FlatScrollBar>(L"FVS_Code");
                shown = bar->Visible();
            });
            if (Mod_Main::MMn_LstErr || !shown) continue;
            Scr_Upd_Grd upd;
            auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
            const bool full = pane->CodePaneView() == vbe::vbext_cv_FullModuleView;
            long total;
            if (full) {
                total = pane->CodeModule()->CountOfLines();
                top = pane->TopLine();
            } else {
                Mod_Sub::Get_ACp_Inf();
                total = Mod_Sub::ACp_Inf.Mem_Cnt;
                top = pane->TopLine() - Mod_Sub::ACp_Inf.Mem_SLn + 1;
            }
            if (total > 32000) {
                bar->Min(1);
                bar->Max(1);
                bar->Value(1);
                bar->Enabled(false);
            } else if (total >= 1) {
                bar->Min(1);
                const long visible = pane->CountOfVisibleLines();
                if (total > visible) {
                    bar->Max(total - visible + 1);
                    bar->LargeChange(Mod_SysInf::SysInfA.WMove);
                } else {
                    bar->Max(1);
                    bar->LargeChange(1);
                }
                if (top >= 1 && top < bar->Max()) {
                    if (full || top >= 3) bar->Value(top);
                    else if (bar->Value() != 1) bar->Value(1);
                } else {
                    bar->Value(bar->Max());
                }
                bar->Enabled(true);
            } else {
                bar->Enabled(false);
            }
        }
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_FormS -> Set_Scr_Bar " + std::to_wstring(top));
    }
}

}  // namespace Mod_FormS
