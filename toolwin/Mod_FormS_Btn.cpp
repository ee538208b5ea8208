// Button and command states.
#include "toolwin/Mod_FormS_Btn.h"

#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Command_Bars.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Chk.h"

namespace Mod_FormS {

namespace {

bool Is_Tol_Win(const std::wstring& name) {
    for (const wchar_t* n : {L"Frm_Chart", L"Frm_Control", L"Frm_Export", L"Frm_Inform", L"Frm_Insert", L"Frm_List",
                             L"Frm_Move", L"Frm_Search", L"Frm_Value", L"Frm_Diff", L"Frm_Report"})
        if (name == n) return true;
    return false;
}

struct Ctx {
    bool editable = false, object_view = false, form_like = false, in_history = false;
};

void Set_Knd(Ctx& c, long kind) {
    switch (kind) {
        case 3: case 5: case 81: case 82: c.object_view = c.form_like = true; break;
        case 8: case 11: case 71: case 72: case 88: c.object_view = true; break;
        default: break;
    }
}

// The toolbar items whose state the context decides, by their face number; -1 for the others.
int Tol_Sta(const std::wstring& tag, const Ctx& c) {
    if (tag == L"154") return c.editable && c.in_history;
    if (tag == L"150") return c.object_view;
    for (const wchar_t* t : {L"131", L"132", L"133", L"134", L"135", L"137", L"153", L"155", L"177", L"278", L"283"})
        if (tag == t) return c.editable;
    return -1;
}

// The editor's own commands the add-in listens to are always available; a missing one is skipped.
void Enb_IDE_Cmd() {
    auto bars = Mod_Main::MMn_VBE->CommandBars();
    const std::pair<const wchar_t*, const wchar_t*> cmds[] = {{L"Code Window", L"定義(&D)"},
                                                              {L"Code Window", L"切り取り(&T)"},
                                                              {L"Code Window", L"貼り付け(&P)"},
                                                              {L"編集", L"ｺﾒﾝﾄ ﾌﾞﾛｯｸ"},
                                                              {L"編集", L"非ｺﾒﾝﾄ ﾌﾞﾛｯｸ"}};
    for (const auto& cmd : cmds)
        vb::On_Error_Resume([&] { bars->Item(cmd.first)->Controls()->Item(cmd.second)->Set_Enabled(true); });
}

void Max_Cod_Win() {
    for (const auto& w : *Mod_Main::MMn_VBE->Windows()) {
        if (w->Type() != vbe::vbext_wt_CodeWindow && w->Type() != vbe::vbext_wt_Designer) continue;
        if (w->WindowState() != vbe::vbext_ws_Maximize) w->Set_WindowState(vbe::vbext_ws_Maximize);
        Mod_Main::MMn_MaxFlg = true;
        return;
    }
}

}  // namespace

void Set_Obj_Btn(bool flag) try {
    using namespace Mod_Ref;
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj || prj->Protection() == vbe::vbext_pp_locked) return;
    Enb_IDE_Cmd();
    Mod_Sub::Set_Mdl_Nam();
    if (MRf_MdlNam.empty()) return;

    Ctx c;
    if (flag && Cnt_Des_Win() > 0) Set_Knd(c, Mod_Sub::Rev_Mdl_Typ(MRf_MdlNam));
    c.editable = Mod_Sub::Chk_Edt_Mod();
    if (c.editable && MRf_PrjNam == Mod_Sub::Get_Prj_Nam()) {
        Mod_Sub::Get_ACp_Inf();
        std::wstring entry;
        vb::On_Error_Resume([&] { entry = Mod_Main::Prc_His_Col.Item(MRf_MdlNam + L"." + MRf_MemNam); });
        c.in_history = !entry.empty();
    }

    if (auto& bar = Mod_Main::MMn_CBrTol) {
        for (const auto& ctl : bar->Controls()->All()) {
            Mod_Sub::Set_Tol_Btn(ctl, L"");
            const int on = Tol_Sta(ctl->Tag(), c);
            if (on >= 0 && ctl->Enabled() != (on == 1)) ctl->Set_Enabled(on == 1);
        }
    }

    bool changed = false;
    for (forms::Form* frm : forms::Forms()) {
        if (!Is_Tol_Win(frm->Name())) continue;
        auto& btns = frm->Ctl<forms::Toolbar>(Mod_FormS::Frm::FTb_FncBt).Buttons();
        const std::pair<const wchar_t*, bool> states[] = {
            {L"Frm_Inform", c.form_like}, {L"N_Code", c.object_view}, {L"N_HSet", c.editable}};
        for (const auto& [key, on] : states) {
            forms::Button& b = btns.Item(key);
            if (b.Enabled != on) {
                b.Enabled = on;
                changed = true;
            }
        }
        for (const wchar_t* n : {L"Frm_Move", L"Frm_List", L"Frm_Chart", L"Frm_Search", L"Frm_Control", L"Frm_Inform",
                                 L"Frm_Value", L"Frm_Diff", L"Frm_Insert", L"Frm_Report"}) {
            forms::Control* item = frm->Find_Control(n);
            if (!item) continue;
            const bool on = frm->Name() != n;
            if (item->Enabled() != on) item->Enabled(on);
        }
        // Once one window's buttons changed, the windows after it are redrawn too.
        if (changed) frm->Refresh();
    }

    if (Mod_SysInf::SysInfA.WinSz == 1 && !Mod_Main::MMn_MaxFlg) Max_Cod_Win();
    // Under the message hook's look at a typed key the pump would run the keys typed after it first;
    // the messages run anyway once the key has gone on.
    if (!Mod_Main::MMn_KeyHld) win32::DoEvents();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_FormS -> Set_Obj_Btn");
}

}  // namespace Mod_FormS
