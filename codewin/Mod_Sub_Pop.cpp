// The add-in's pop-ups (support and window selection) and the state of their entries and of the
// toolbar's buttons.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Save_Restore.h"

namespace Mod_Sub {

namespace {

// Tool-window entries that are hidden while their window is the active one.
struct Tol_Row {
    const wchar_t* tag;
    const wchar_t* form;
};
constexpr Tol_Row Tol_Rows[] = {{L"122", L"Frm_List"},   {L"124", L"Frm_Search"}, {L"126", L"Frm_Insert"},
                                {L"127", L"Frm_Export"}, {L"129", L"Frm_Report"}, {L"130", L"Frm_Value"},
                                {L"138", L"Frm_Diff"},   {L"151", L"Frm_Move"}};

void Set_Vis(vbe::CommandBarControl& c, bool on) {
    if (c.Visible() != on) c.Set_Visible(on);
}
void Set_Enb(vbe::CommandBarControl& c, bool on) {
    if (c.Enabled() != on) c.Set_Enabled(on);
}

}  // namespace

void Set_Tol_Btn(const std::shared_ptr<vbe::CommandBarControl>& control, const std::wstring& tool) try {
    using Mod_Ref::MRf_MemNam;
    auto& vbe = Mod_Main::MMn_VBE;
    long panes = 0;
    vb::On_Error_Resume([&] { panes = vbe->CodePanes()->Count(); });
    auto& c = *control;
    const std::wstring tag = c.Tag();
    for (const Tol_Row& r : Tol_Rows) {
        if (tag == r.tag) {
            Set_Vis(c, tool != r.form);
            return;
        }
    }
    if (tag == L"123") {
        Set_Vis(c, tool != L"Frm_Chart" && panes > 0);
        Set_Enb(c, MRf_MemNam != L"%Declare");
    } else if (tag == L"125") {
        Set_Vis(c, tool != L"Frm_Control");
        Set_Enb(c, MRf_MemNam != L"%Declare");
    } else if (tag == L"128") {
        Set_Vis(c, tool != L"Frm_Inform");
        bool form = false;
        if (panes > 0) {
            Set_Mdl_Nam();
            if (!Mod_Ref::MRf_MdlNam.empty()) {
                long k = Rev_Mdl_Typ(Mod_Ref::MRf_MdlNam);
                form = k == 3 || k == 5 || k == 81 || k == 82 || k == 88;
            }
        }
        Set_Enb(c, form);
    } else if (tag == L"147") {
        Set_Vis(c, vbe && vbe->VBProjects()->Count() > 0);
    } else {
        for (const wchar_t* t :
             {L"134", L"135", L"137", L"142", L"144", L"146", L"188", L"283", L"377", L"777", L"778"})
            if (tag == t) Set_Vis(c, true);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Tol_Btn");
}

void Dsp_Pop_Mnu(long kind, bool /*flag*/) try {
    using namespace Mod_Main;
    if ((!MMn_VBE || MMn_VBE->VBProjects()->Count() == 0) && kind != 1) return;
    auto prj = Int::Act_Prj();
    if (prj && prj->Protection() == vbe::vbext_pp_locked) {
        Int::Dsp_Wrn(L"保護されたプロジェクトでは実行できません。    ");
        return;
    }
    Get_ACp_Inf();
    std::shared_ptr<vbe::CommandBar> bar = kind == 1 ? MMn_CBrSup : kind == 2 ? MMn_CBrSel : nullptr;
    if (!bar) return;
    if (kind == 2 && !Chk_Des_Mod()) return;
    const std::wstring tool = MMn_ActTol ? MMn_ActTol->Name() : std::wstring();
    if (kind == 1)
        for (const auto& c : bar->Controls()->All()) Set_Tol_Btn(c, tool);
    win32::POINT pt{};
    win32::GetCursorPos(&pt);
    {
        const vb::Save_Restore mnu(MMn_MnuFlg, true);
        bar->ShowPopup(pt.x, pt.y);
    }
    if (MMn_CBrCod) MMn_CBrCod->Set_Enabled(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Dsp_Pop_Mnu");
}

}  // namespace Mod_Sub
