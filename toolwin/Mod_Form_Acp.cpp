// The caret display in the tool windows' status bars.
#include "toolwin/Mod_Form_Acp.h"

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Sbr.h"

namespace Mod_Form {

namespace {

// Shows the member, module and position of the caret in the status bars of the loaded forms.
// Set_Acp_Inf walks the forms, finds each bar through Prb_Ctl, and calls Get_ACp_Inf before it
// reads the shared MRf_ names and ACp_Inf. The module and then the member are selected in the
// analysis before the mark and the picture keys are asked for. Drw_Knd_Img lays the pictures over
// the bar, and the code scroll bars follow last.
constexpr long Yellow = 0x00FFFF;  // pure yellow: the kind pictures' background

// A control the window may lack, probed by reading its position with errors ignored.
forms::Control* Prb_Ctl(forms::Form& frm, const wchar_t* name) {
    forms::Control* c = nullptr;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        c = &frm.Controls(name);
        (void)c->Left();
    });
    // The error decides, not the pointer: `c` is already set when the lookup succeeds and only
    // reading the position fails. The result stays in the shared MMn_LstErr, so each probe
    // overwrites the one before.
    return Mod_Main::MMn_LstErr ? nullptr : c;
}

// Draws the image-list picture of `key` into `pic`, pure yellow becoming the window's colour, and
// places it over the status bar at `left`; only on windows tall enough to show their status bar.
void Drw_Knd_Img(forms::Form& frm, forms::StatusBar& bar, const std::wstring& key, const wchar_t* name, float left) {
    auto& work = frm.Ctl<forms::PictureBox>(L"FPc_BitMap");
    auto& pic = frm.Ctl<forms::PictureBox>(name);
    work.Set_Picture(frm.Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1).ListImages().Item(key).Pic);
    Mod_ApiDf::Rev_Image(-1, pic, Yellow, static_cast<long>(frm.BackColor()));
    if (frm.Height() > 1500) {
        pic.Move(bar.Left() + left, bar.Top() + 75);
        pic.ZOrder(0);
        pic.Visible(true);
    }
}

}  // namespace

void Set_Acp_Inf(bool force) try {
    using namespace Mod_Ref;
    auto& a = Mod_Sub::ACp_Inf;
    if (!Mod_Main::MMn_VBE || !Mod_Main::MMn_VBE->ActiveCodePane() || Mod_Main::MMn_BsyFlg) return;
    if (forms::Forms().empty()) return;
    for (forms::Form* frm : forms::Forms()) {
        if (frm->Name() == L"Frm_Report") continue;
        auto* bar = static_cast<forms::StatusBar*>(Prb_Ctl(*frm, Mod_FormS::Frm::FSb_Info));
        if (!bar) continue;
        if (!Mod_Sub::Get_ACp_Inf()) {
            if (!MRf_MdlNam.empty()) {
                Set_SBr_Fmt(*bar, 1);
                // The brackets also make the later comparison fail: "[Module1]" equals no member
                // name, so the panels are rewritten in full once the caret can be read again.
                bar->Panels().Item(1).Text(L"[" + MRf_MdlNam + L"]");
            }
            continue;
        }
        const std::wstring module = MRf_MdlNam, mem_nam = MRf_MemNam;
        // A module the analysis does not hold yet: no window shows anything new.
        if (!Set_Mdl_Fld(module)) return;
        Set_Mem_Fld(module, mem_nam);
        // Only the shown text is translated; the lookups in the analysis keep the raw name
        // "%Declare".
        const std::wstring member = mem_nam == L"%Declare" ? L"【宣言部】" : mem_nam;
        std::wstring mark = Set_Ref_Mrk(module, mem_nam);
        if (mark.empty()) mark = L"　　";
        Mod_Sub::Get_Sel_Chr(L"L");
        const std::wstring pos = L" " + std::to_wstring(a.Sel_ELn) + L" (" +
                                 std::to_wstring(a.Sel_ELn - a.Mem_SLn + 1) + L"／" + std::to_wstring(a.Mem_Cnt) +
                                 L") 行 " + std::to_wstring(a.Sel_ECl) + L" 桁 ";
        float top = 0;
        if (!vb::On_Error_Resume([&] { top = bar->Top(); })) {
            Set_SBr_Fmt(*bar, 2);
            auto& pnl = bar->Panels();
            const bool tall = frm->Height() > 1500;
            // Trim takes off the blanks the texts are written with, which leave room for the
            // pictures; without it the comparison would fail on every call and the pictures would
            // be redrawn each time.
            if (vb::Trim(pnl.Item(1).Text()) != member || vb::Trim(pnl.Item(3).Text()) != module || force) {
                pnl.Item(1).Text(L"    " + member + L"  ");
                const std::wstring mem_key = Set_Mem_Img();
                if (!mem_key.empty()) {
                    Drw_Knd_Img(*frm, *bar, mem_key, L"FPc_SbMdl", pnl.Item(1).Left() + 15);
                    bar->Refresh();
                }
                pnl.Item(2).Text(mark);
                pnl.Item(3).Text(L"    " + module + L"  ");
                const std::wstring mdl_key = Set_Mdl_Img();
                if (!mdl_key.empty()) Drw_Knd_Img(*frm, *bar, mdl_key, L"FPc_SbMem", pnl.Item(3).Left() + 45);
            } else if (tall) {
                // The texts are unchanged, but the bar may have moved with the window's height, so
                // the pictures are put back at its top plus 75, the offset Drw_Knd_Img uses.
                auto& sb_mdl = frm->Controls(L"FPc_SbMdl");
                if (sb_mdl.Top() != top + 75) {
                    sb_mdl.Top(top + 75);
                    frm->Controls(L"FPc_SbMem").Top(top + 75);
                }
            }
            // Compared on its own, since the caret often moves while member and module stay the
            // same.
            if (pnl.Item(4).Text() != pos) pnl.Item(4).Text(pos);
        }
        if (Prb_Ctl(*frm, Mod_FormS::Frm::FVS_Code)) Mod_FormS::Set_Scr_Bar();
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Acp_Inf");
}

}  // namespace Mod_Form
