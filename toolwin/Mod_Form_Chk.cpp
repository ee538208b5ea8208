// Small checks and caret helpers.
#include <exception>

#include "toolwin/Mod_Form_Chk.h"

#include "codewin/Mod_Sub.h"
#include "analysis/Mod_Ref.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Form {

// Answers small questions about controls, list rows and editor windows, and finds the caret's
// place on the screen. For the caret, Get_Crt_pos collapses the selection through Can_Sel_Chr,
// focuses the pane and has Chk_Cod_Win examine the editor's child windows; the two share MMn_CrtX
// and MMn_CrtY, which must be 0 before the walk starts. Get_Act_Nam lets a code scroll bar under
// the pressed left button take precedence over the active control, and an error while reading
// either leaves the name as it was.
std::wstring Get_Act_Nam(forms::Form& frm) try {
    std::wstring name;
    vb::On_Error_Resume([&] {
        if (forms::Control* c = frm.ActiveControl()) name = c->Name();
    });
    forms::Control* bar = nullptr;
    vb::On_Error_Resume([&] { bar = frm.Find_Control(Mod_FormS::Frm::FVS_Code); });
    if (bar && win32::GetKeyState(1) < 0) {
        win32::POINT pt{};
        win32::GetCursorPos(&pt);
        if (bar->hWnd() && win32::WindowFromPoint(pt) == bar->hWnd()) name = bar->Name();
    }
    return name;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Get_Act_Nam");
}

void Clr_Ctl_TSp(forms::Control& ctl) try {
    std::wstring name;
    if (vb::On_Error_Resume([&] { name = ctl.Name(); })) return;
    forms::Form& frm = ctl.Parent();
    // The members of a control array share one name, so the whole form is searched for it. Errors
    // are ignored control by control: one without a tab stop does not end the loop.
    for (long i = 0; i < frm.Controls_Count(); ++i)
        vb::On_Error_Resume([&] {
            forms::Control& c = frm.Controls(i);
            if (c.Name() == name && c.TabStop()) c.TabStop(false);
        });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Clr_Ctl_TSp");
}

void Can_Sel_Chr(const std::shared_ptr<vbe::CodePane>& given) try {
    std::shared_ptr<vbe::CodePane> pane = given;
    if (!pane && Mod_Main::MMn_VBE) pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    auto& a = Mod_Sub::ACp_Inf;
    // The old selection goes into the shared ACp_Inf, where callers can still read it until the
    // record is filled again.
    pane->GetSelection(a.Sel_SLn, a.Sel_SCl, a.Sel_ELn, a.Sel_ECl);
    // On the module's last line there is no following line to step to.
    const auto cm = pane->CodeModule();
    if (cm && a.Sel_SLn < cm->CountOfLines()) pane->SetSelection(a.Sel_SLn + 1, a.Sel_SCl, a.Sel_SLn + 1, a.Sel_SCl);
    pane->SetSelection(a.Sel_SLn, a.Sel_SCl, a.Sel_SLn, a.Sel_SCl);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Can_Sel_Chr");
}

bool Sel_Lst_Hit(forms::ListView& list, float x, float y) {
    // A point directly on a row is not handled here and gives false, the same answer as when no
    // row is found.
    if (list.HitTest(x, y)) return false;
    // From x = 200 the probes fall at 112 and 24; the next would be negative and ends the search.
    for (float px = x - 88; px >= 0; px -= 88)
        if (forms::ListItem* row = list.HitTest(px, y)) {
            row->Selected(true);
            return true;
        }
    return false;
}

void Dsp_PUp_Lst(forms::ListView& list) try {
    forms::Form& frm = list.Parent();
    const long rows = list.ListItems().Count();
    long checked = 0;
    for (long i = 1; i <= rows; ++i)
        if (list.ListItems().Item(i).Checked()) ++checked;
    // Of five rows, none checked shows only entry 2, two checked show entries 0 and 1, and all
    // five checked show only entry 0. An empty list counts as none checked.
    const long failed = vb::On_Error_Resume([&] {
        frm.Ctl<forms::Menu>(L"FMn_LstAl", 0).Visible(checked > 0);
        frm.Ctl<forms::Menu>(L"FMn_LstAl", 1).Visible(checked > 0 && checked < rows);
        frm.Ctl<forms::Menu>(L"FMn_LstAl", 2).Visible(checked == 0);
    });
    if (failed) {
        // Chk_Focus_Timer gives up while this flag is set, so it must not stay set when no menu
        // opens.
        Mod_Main::MMn_MnuFlg = false;
        return;
    }
    Mod_Form::Pop_Frm_Mnu(frm, frm.Ctl<forms::Menu>(L"FMn_PopVw"));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Dsp_PUp_Lst");
}

}  // namespace Mod_Form

namespace Mod_FormS {

long Cnt_Des_Win() try {
    long n = 0;
    vb::On_Error_Resume([&] {
        auto wins = Mod_Main::MMn_VBE->Windows();
        if (wins->Count() == 0) return;
        for (const auto& w : *wins)
            if (w->Type() == vbe::vbext_wt_CodeWindow || w->Type() == vbe::vbext_wt_Designer) ++n;
    });
    return n;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Cnt_Des_Win");
}

long Chk_Cod_Win(long hwnd, long /*app*/) try {
    if (Mod_ApiDf::Get_Win_Cls(hwnd) != L"VbaWindow") return 1;
    Mod_Sub::Get_ACp_Inf();
    // The blank in front lets a name at the very start of the caption match as a whole word: "
    // Module1 " is found in " Module1 (Code)" but not in " Module10 (Code)".
    const std::wstring cap = L" " + Mod_ApiDf::Get_Win_Cap(hwnd);
    if (cap.find(L" " + Mod_Ref::MRf_MdlNam + L" ") != std::wstring::npos) {
        win32::POINT pt{};
        win32::RECT rc{};
        win32::GetCaretPos(&pt);
        win32::GetWindowRect(hwnd, &rc);
        Mod_Main::MMn_CrtX = rc.left + pt.x;
        Mod_Main::MMn_CrtY = rc.top + pt.y;
    }
    // Tests the shared value, not this window's own result, so a caret found earlier also ends the
    // walk.
    return Mod_Main::MMn_CrtX > 0 ? 0 : 1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Chk_Cod_Win");
}

void Get_Crt_pos() try {
    // Chk_Cod_Win takes a positive MMn_CrtX as a caret found; a value left from an earlier call
    // would end the walk too soon.
    Mod_Main::MMn_CrtX = 0;
    Mod_Main::MMn_CrtY = 0;
    const auto pane = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveCodePane() : nullptr;
    if (!pane) return;
    // Kept in locals because Can_Sel_Chr writes its copy to the shared ACp_Inf, which is no sure
    // place to restore from after the walk.
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    Mod_Form::Can_Sel_Chr(pane);
    // GetCaretPos reports the caret of the window that has the focus, so the pane needs it before
    // the walk.
    pane->Window()->SetFocus();
    // An exception must not cross the enumeration: the callback turns one into the end of the walk
    // and it is raised again here.
    struct Ctx {
        std::exception_ptr err;
    } ctx;
    win32::EnumChildWindows(
        Mod_Main::MMn_VBIWHd,
        [](win32::HWND h, win32::LPARAM lp) -> win32::BOOL {
            auto& c = *reinterpret_cast<Ctx*>(lp);
            try {
                return Chk_Cod_Win(h, 0);
            } catch (...) {
                c.err = std::current_exception();
                return 0;
            }
        },
        reinterpret_cast<win32::LPARAM>(&ctx));
    // Restored before the stored exception is raised again, so the user's selection also comes
    // back when the walk failed.
    pane->SetSelection(sl, sc, el, ec);
    if (ctx.err) std::rethrow_exception(ctx.err);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Get_Crt_pos");
}

}  // namespace Mod_FormS
