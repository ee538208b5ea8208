// The click handler of every control the add-in binds. A handler opens a tool window or a dialog,
// runs an editing command on the code window, switches the tool windows, or runs a service of the
// core; a relay passes the click on unchanged to the handler that does the work (and traps nothing
// itself). Every other handler ends its errors in the failure report; the add-in stays connected.
// No handler reads the control or changes the two flags, so a hooked command of the editor runs
// after the handler as usual.
#include "addin/Connect.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Frm_Jump.h"
#include "codewin/Mod_Sub.h"
#include "core/Cls_Menu.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Tol.h"
#include "toolwin/Mod_Form_Win.h"

using namespace Mod_Main;

// ---- Relays ---------------------------------------------------------------------------------------

void Connect::CED_Ct_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CED_Ct_1_Click(c, h, d); }
// The editor's cut and paste controls end in one handler, so a change to CED_Ct_1_Click affects
// three hooked controls at once.
void Connect::CED_Ps_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CED_Ct_1_Click(c, h, d); }
void Connect::CEv_CH_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CH_1_Click(c, h, d); }
// A failure behind a relay is reported under the name of the handler that did the work: a failed
// click on CEP_CT_1 shows as "Connect -> CTE_CT_1_Click".
void Connect::CEP_CT_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_1_Click(c, h, d); }
void Connect::CEP_CT_7_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_7_Click(c, h, d); }
void Connect::CEP_CT_8_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_8_Click(c, h, d); }
void Connect::CEP_CT_9_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_9_Click(c, h, d); }
void Connect::CEP_CT_V_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_V_Click(c, h, d); }
void Connect::CEP_OP_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_OP_1_Click(c, h, d); }
void Connect::CTE_CH_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CH_1_Click(c, h, d); }
// Here the direction turns round: the toolbar's button is the relay and the menu entry's handler
// holds the body. Look at the target before changing either one.
void Connect::CTE_CE_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CE_1_Click(c, h, d); }
void Connect::CTE_CE_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CE_2_Click(c, h, d); }
void Connect::CTE_CE_3_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CE_3_Click(c, h, d); }
void Connect::CTE_CE_7_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CE_7_Click(c, h, d); }
void Connect::CTE_CW_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CW_1_Click(c, h, d); }
void Connect::CTE_CW_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CW_2_Click(c, h, d); }
void Connect::CTE_CW_5_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_CW_5_Click(c, h, d); }
void Connect::CTE_OP_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CEv_OP_1_Click(c, h, d); }
void Connect::CEd_HS_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_HS_1_Click(c, h, d); }
void Connect::CEd_MN_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_3_Click(c, h, d); }
void Connect::CEd_MN_4_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CM_2_Click(c, h, d); }
// Unlike the plain relays around it, this one leaves a request behind. The flag must be set before
// the relay, because the window is opened inside it; the other ways to the chart, CTE_CT_2 and
// CTS_CT_2, do not set it.
void Connect::CEd_MN_5_Click(const Cbr_Ctl& c, bool& h, bool& d) {
    MMn_CrtReq = true;  // the chart charts the procedure at the caret
    CTE_CT_2_Click(c, h, d);
}
// The window pop-up repeats the toolbar's tool-window commands through relays; only its entries
// CTS_CT_A to CTS_CT_E have bodies of their own, further down.
void Connect::CTS_CM_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CM_2_Click(c, h, d); }
void Connect::CTS_CT_1_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_1_Click(c, h, d); }
void Connect::CTS_CT_2_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_2_Click(c, h, d); }
void Connect::CTS_CT_3_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_3_Click(c, h, d); }
void Connect::CTS_CT_4_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_4_Click(c, h, d); }
void Connect::CTS_CT_5_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_5_Click(c, h, d); }
void Connect::CTS_CT_6_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_6_Click(c, h, d); }
void Connect::CTS_CT_7_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_7_Click(c, h, d); }
void Connect::CTS_CT_8_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_8_Click(c, h, d); }
void Connect::CTS_CT_9_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_9_Click(c, h, d); }
void Connect::CTS_CT_V_Click(const Cbr_Ctl& c, bool& h, bool& d) { CTE_CT_V_Click(c, h, d); }

// ---- Tool windows and dialogs ---------------------------------------------------------------------

void Connect::CTE_CM_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Tool windows are asked for by form name, so their headers are not needed here and a misspelt
    // name would not be caught when compiling.
    Mod_Form::Set_Dva_Frm(L"Frm_Move", false);
} catch (...) {
    // The text is the only trace of which handler failed, so it has to follow when a handler is
    // renamed.
    Err_End(L"Connect -> CTE_CM_2_Click");
}

void Connect::CTE_CT_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_List", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_1_Click");
}

void Connect::CTE_CT_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_2_Click");
}

void Connect::CTE_CT_3_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Search", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_3_Click");
}

void Connect::CTE_CT_4_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Asked before the window is opened, since afterwards the form could already count as loaded.
    // The flag is true when this click finds no Frm_Control loaded, and false when one is there
    // already.
    MMn_CtlNew = !Mod_Form::Chk_Lod_Frm(L"Frm_Control");
    Mod_Form::Set_Dva_Frm(L"Frm_Control", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_4_Click");
}

void Connect::CTE_CT_5_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Insert", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_5_Click");
}

void Connect::CTE_CT_6_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Export", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_6_Click");
}

// The control inspector works on forms only.
void Connect::CTE_CT_7_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Set_Mdl_Nam();
    // Read only after Set_Mdl_Nam has run, and copied, so that the kind look-up below works on one
    // fixed name. An empty name ends the click without a message.
    const std::wstring module = Mod_Ref::MRf_MdlNam;
    if (module.empty()) return;
    const long kind = Mod_Sub::Rev_Mdl_Typ(module);
    // Only these four kinds go on to the window. A kind of 1, for example, differs from all four,
    // so the user gets the message and nothing opens.
    if (kind != 3 && kind != 5 && kind != 81 && kind != 82) {
        // The leading wstring is needed because two wide literals cannot be joined with a plus. In
        // Access the sentence names forms and reports, in every other host forms alone.
        Mod_Service::Srv_Dsp_Msg(std::wstring(L"この機能はフォーム") + (MMn_HstNm == L"Access" ? L"・レポート" : L"") +
                                     L"モジュール以外では利用できません。    ",
                                 4, 0, 0, nullptr);
        return;
    }
    // The edit state is recorded at the moment of the click, before the window opens.
    MMn_EdtMod = Mod_Sub::Chk_Edt_Mod();
    Mod_Form::Set_Dva_Frm(L"Frm_Inform", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_7_Click");
}

void Connect::CTE_CT_8_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Report", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_8_Click");
}

void Connect::CTE_CT_9_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Value", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_9_Click");
}

void Connect::CTE_CT_V_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Dva_Frm(L"Frm_Diff", false);
} catch (...) {
    Err_End(L"Connect -> CTE_CT_V_Click");
}

void Connect::CEd_MN_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Set before the window is opened; CTE_CT_3_Click opens the same window without touching the
    // flag.
    MMn_SRfReq = true;  // the search window searches the references of the caret's procedure
    Mod_Form::Set_Dva_Frm(L"Frm_Search", false);
} catch (...) {
    Err_End(L"Connect -> CEd_MN_2_Click");
}

// The outline shows the procedure the word at the caret calls, or else the caret's own procedure.
void Connect::CEd_MN_3_Click(const Cbr_Ctl&, bool&, bool&) try {
    const bool found = Mod_Hook::Cal_Sel_Wrd();
    // The kind is read after the look-up, so that the word now at the caret decides, not the one
    // classified before.
    if (found && Mod_Hook::MPs_SelKnd == L"P") {
        Ctl_Dsp_Req.Req_Mdl = Mod_Hook::MPs_DefMdl;
        Ctl_Dsp_Req.Req_Mem = Mod_Hook::MPs_DefPrc;
    } else {
        // Taken in two cases: the look-up found nothing, or it found a word of another kind than
        // "P". Either way the request names the caret's own module and procedure, so none is left
        // over from an earlier click.
        Ctl_Dsp_Req.Req_Mdl = Mod_Hook::MPs_CrtMdl;
        Ctl_Dsp_Req.Req_Mem = Mod_Hook::MPs_CrtPrc;
    }
    // Raised last, once module and member are both filled in, and before the window opens. If the
    // look-up throws, this click raises no request.
    Ctl_Dsp_Req.Req_Flg = true;
    Mod_Form::Set_Dva_Frm(L"Frm_Control", false);
} catch (...) {
    Err_End(L"Connect -> CEd_MN_3_Click");
}

void Connect::CEv_OP_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The options open without the Chk_Run_Fnc test that guards the line-number and trace dialogs
    // below.
    Mod_Form::Exc_SFn_Frm(L"Frm_Option", nullptr);
} catch (...) {
    Err_End(L"Connect -> CEv_OP_1_Click");
}

void Connect::CTE_CE_4_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Form::Exc_SFn_Frm(L"Frm_LinNo", nullptr);
} catch (...) {
    Err_End(L"Connect -> CTE_CE_4_Click");
}

void Connect::CTE_CE_5_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (!Mod_Sub::Chk_Run_Fnc()) return;
    // The program information is fetched before the dialog runs. If that throws, the dialog is not
    // shown and the failure report takes over.
    Mod_Ref::Get_Pgm_Inf(false);
    Mod_Form::Exc_SFn_Frm(L"Frm_Trace", nullptr);
} catch (...) {
    Err_End(L"Connect -> CTE_CE_5_Click");
}

// The go-to-line window is shown modeless, and only while code can be edited; nothing is said otherwise.
void Connect::CTE_CE_6_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Chk_Edt_Mod()) forms::Instance<Frm_Jump>().Show();
} catch (...) {
    Err_End(L"Connect -> CTE_CE_6_Click");
}

// ---- Editing and window commands ------------------------------------------------------------------

void Connect::CEv_CE_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // This entry and the next share one routine, and the number alone tells them apart: 1 here, 2
    // in CEv_CE_2_Click. When the check refuses, the code stays untouched.
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Sub::Alg_CmA_Pos(1);
} catch (...) {
    Err_End(L"Connect -> CEv_CE_1_Click");
}

void Connect::CEv_CE_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Sub::Alg_CmA_Pos(2);
} catch (...) {
    Err_End(L"Connect -> CEv_CE_2_Click");
}

void Connect::CEv_CE_3_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Sub::Rev_Let_Sta();
} catch (...) {
    Err_End(L"Connect -> CEv_CE_3_Click");
}

// The re-indentation makes its own checks.
void Connect::CEv_CE_7_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Rev_Indent();
} catch (...) {
    Err_End(L"Connect -> CEv_CE_7_Click");
}

void Connect::CTE_CE_8_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Set_LNo_Key(2);
} catch (...) {
    Err_End(L"Connect -> CTE_CE_8_Click");
}

void Connect::CTE_CM_3_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Three toolbar buttons share this routine with the arguments 1, 2 and 3; only the one passing
    // 2 also refreshes the object buttons.
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Sub::Mov_Prc_His(1);
} catch (...) {
    Err_End(L"Connect -> CTE_CM_3_Click");
}

void Connect::CTE_CM_4_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Leaves early because both steps below depend on the check: after a refusal there is no move,
    // and so no button state to refresh.
    if (!Mod_Sub::Chk_Run_Fnc()) return;
    Mod_Sub::Mov_Prc_His(2);
    Mod_FormS::Set_Obj_Btn(true);
} catch (...) {
    Err_End(L"Connect -> CTE_CM_4_Click");
}

void Connect::CTE_CM_5_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Chk_Run_Fnc()) Mod_Sub::Mov_Prc_His(3);
} catch (...) {
    Err_End(L"Connect -> CTE_CM_5_Click");
}

void Connect::CTE_HS_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Add_SIf_His();
} catch (...) {
    Err_End(L"Connect -> CTE_HS_1_Click");
}

// The code/object toggle needs a project with modules that can be read.
void Connect::CEv_CW_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The helper returns void, which lets each refusal below show its text and leave the handler
    // in a single return statement.
    auto say = [](const wchar_t* text) { Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr); };
    if (MMn_VBE->VBProjects()->Count() == 0) return say(L"有効なプロジェクトがありません。    ");
    // The lock is tested before the modules: a locked project refuses the list of its modules.
    auto prj = MMn_VBE->ActiveVBProject();
    // Without an active project this test and the next are both skipped, and the toggle is still
    // called. With a locked one the handler stops here and never asks for the modules.
    if (prj && prj->Protection() == vbe::vbext_pp_locked) return say(L"保護されたプロジェクトでは実行できません。    ");
    if (prj && prj->VBComponents()->Count() == 0) return say(L"有効なモジュールがありません。    ");
    Mod_Form::Chg_Window(nullptr, L"");
} catch (...) {
    Err_End(L"Connect -> CEv_CW_1_Click");
}

void Connect::CEv_CW_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Chg_Opt_Win();
} catch (...) {
    Err_End(L"Connect -> CEv_CW_2_Click");
}

void Connect::CEv_CW_5_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Spl_Cod_Win();
} catch (...) {
    Err_End(L"Connect -> CEv_CW_5_Click");
}

void Connect::CTE_CW_4_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The windows are closed first, so the button refresh that follows sees the state after
    // closing. If closing throws, the refresh is skipped.
    Mod_Sub::Cls_All_Win();
    Mod_FormS::Set_Obj_Btn(true);
} catch (...) {
    Err_End(L"Connect -> CTE_CW_4_Click");
}

void Connect::CTS_CT_A_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The next two handlers call the same routine with 2 and 3.
    Mod_Form::Ctl_Fnc_Frm(1);
} catch (...) {
    Err_End(L"Connect -> CTS_CT_A_Click");
}

void Connect::CTS_CT_B_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Ctl_Fnc_Frm(2);
} catch (...) {
    Err_End(L"Connect -> CTS_CT_B_Click");
}

void Connect::CTS_CT_C_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Ctl_Fnc_Frm(3);
} catch (...) {
    Err_End(L"Connect -> CTS_CT_C_Click");
}

void Connect::CTS_CT_D_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Form::Set_Win_Dis();
} catch (...) {
    Err_End(L"Connect -> CTS_CT_D_Click");
}

// Automatic adjustment of the tool-window sizes: 0 on, 1 off.
void Connect::CTS_CT_E_Click(const Cbr_Ctl&, bool&, bool&) try {
    auto& sys = Mod_SysInf::SysInfA;
    // The reference writes straight into the shared settings, which the disconnection saves. Zero
    // becomes 1, and any other value becomes 0, so an odd stored value is brought back into range
    // by one click.
    sys.WinRS = sys.WinRS == 0 ? 1 : 0;
    // Worked out from the new value, not the old one. Starting at 0, the setting becomes 1, the
    // flag false and the resize argument 1; the next click gives 0, true and 2.
    MMn_RszSkp = sys.WinRS == 0;
    // With no active tool window only the setting and the flag change.
    if (MMn_ActTol) Mod_Form::Rev_Win_Siz(MMn_ActTol, MMn_RszSkp ? 2 : 1);
} catch (...) {
    Err_End(L"Connect -> CTS_CT_E_Click");
}

void Connect::CEv_MN_T_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_Sub::Dsp_Pop_Mnu(1, false);
} catch (...) {
    Err_End(L"Connect -> CEv_MN_T_Click");
}

// ---- Help and the failure log ---------------------------------------------------------------------

void Connect::CTE_CH_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The negative arguments -1 and -2 are fixed requests, while CEv_HP_3_Click passes positive
    // topic numbers only.
    Mod_ApiDf::Disp_Help(-1);
} catch (...) {
    Err_End(L"Connect -> CTE_CH_1_Click");
}

void Connect::CEv_HP_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_ApiDf::Disp_Help(-1);
} catch (...) {
    Err_End(L"Connect -> CEv_HP_1_Click");
}

void Connect::CEv_HP_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    Mod_ApiDf::Disp_Help(-2);
} catch (...) {
    Err_End(L"Connect -> CEv_HP_2_Click");
}

// The topic of the active tool window, which carries its number as the form's tag.
void Connect::CEv_HP_3_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (!MMn_ActTol) return;
    // Val reads the number at the start of the text and gives 0 when there is none. A tag of "12"
    // asks for topic 12; an empty or wordy tag gives 0 and opens nothing. The test also keeps a
    // negative tag from being taken for one of the fixed requests.
    const long topic = static_cast<long>(vb::Val(MMn_ActTol->Tag()));
    if (topic > 0) Mod_ApiDf::Disp_Help(topic);
} catch (...) {
    Err_End(L"Connect -> CEv_HP_3_Click");
}

void Connect::CEv_EL_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The separator is added here, so the data folder is expected without a trailing backslash.
    Mod_Service::Opn_Rel_Fil(MMn_DatFdr + L"\\Logfile.txt");
} catch (...) {
    Err_End(L"Connect -> CEv_EL_1_Click");
}

// ---- Edit recorder hooks --------------------------------------------------------------------------

// A cut or paste through the menus: the module at the caret is analysed again on the next run.
void Connect::CED_Ct_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The order matters: outside edit mode the second call is not made at all. The module name
    // below is read only after that call has succeeded, so it belongs to the present caret.
    if (!Mod_Sub::Chk_Edt_Mod() || !Mod_Sub::Get_ACp_Inf()) return;
    const std::wstring module = Mod_Ref::MRf_MdlNam;
    // The name is passed as both item and key, so an entry can be found again by its module.
    Mod_Service::Add_Col_Itm(Mod_Ref::MRf_ChgMdl, module, module);
    // Set only after the module has been added; a throw in the line above leaves the flag as it
    // was.
    Mod_SysInf::MSI_UpdFlg = true;
} catch (...) {
    Err_End(L"Connect -> CED_Ct_1_Click");
}

void Connect::CEd_CM_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The edit record is updated only when the caret's place could be read; otherwise the click
    // passes without a message. CEd_CM_2_Click does the same for a second control of the editor.
    if (Mod_Sub::Get_ACp_Inf()) Mod_Hook::Upd_Edt_Inf();
} catch (...) {
    Err_End(L"Connect -> CEd_CM_1_Click");
}

void Connect::CEd_CM_2_Click(const Cbr_Ctl&, bool&, bool&) try {
    if (Mod_Sub::Get_ACp_Inf()) Mod_Hook::Upd_Edt_Inf();
} catch (...) {
    Err_End(L"Connect -> CEd_CM_2_Click");
}

// The caret's procedure goes into the history before the editor jumps to the definition.
void Connect::CTS_Ev_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // An error in recording is swallowed here, so it costs at most the history entry: no failure
    // report appears in front of the editor's own command.
    vb::On_Error_Resume([] { Mod_Sub::Set_Sif_Inf(); });
} catch (...) {
    Err_End(L"Connect -> CTS_Ev_1_Click");
}

// ---- Change history, re-analysis, assistants ------------------------------------------------------

void Connect::CEv_CL_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // Only the answer 6 goes on. Every other answer leaves before anything is cleared, so both
    // histories stay whole.
    if (Mod_Service::Srv_Dsp_Msg(L"現在までの更新履歴をクリアします。    |実行しますか。", 2, 4, 2, MMn_ActTol) != 6) return;
    // Both collections are emptied before the list window is told to refresh, so that it cannot
    // read old entries from them.
    Mdl_Upd_Col = vb::Collection<std::wstring>{};
    Prc_Upd_Col = vb::Collection<std::wstring>{};
    // Only an active Frm_List is refreshed; any other active window, or none, gets no call. The
    // method is called by name, so renaming Get_Inform in the form would break this at run time
    // and not when compiling.
    if (MMn_ActTol && MMn_ActTol->Name() == L"Frm_List")
        forms::CallByName(*MMn_ActTol, L"Get_Inform", forms::VbMethod, {vb::Variant(true)});
} catch (...) {
    Err_End(L"Connect -> CEv_CL_1_Click");
}

void Connect::CYH_An_T_Click(const Cbr_Ctl&, bool&, bool&) try {
    Cls_Menu::Exc_Ful_Anl();
} catch (...) {
    Err_End(L"Connect -> CYH_An_T_Click");
}

void Connect::CEd_SN_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    // The mode stays as the last Ctrl+K or Ctrl+Shift+K left it (the snippets before either).
    forms::Instance(L"Frm_Snippet").Show(forms::vbModeless);
    // Runs after the window is shown; if showing it throws, this call is skipped and the error
    // goes to the failure report.
    Mod_Main::Cal_Set_Tmr(true);
} catch (...) {
    Err_End(L"Connect -> CEd_SN_1_Click");
}

void Connect::CEd_SQ_1_Click(const Cbr_Ctl&, bool&, bool&) try {
    const bool pane = Mod_Sub::Get_ACp_Inf();
    // The member name is trusted only when the call above succeeded, since otherwise it could stem
    // from an earlier caret position. With "%Declare" the click ends silently; without a readable
    // pane the window still opens.
    if (pane && Mod_Ref::MRf_MemNam == L"%Declare") return;
    // Fetched before the window is shown, as for the trace dialog, so the window does not come up
    // when this step throws.
    Mod_Ref::Get_Pgm_Inf(false);
    forms::Instance(L"Frm_SQLCp").Show(forms::vbModeless);
    Mod_Main::Cal_Set_Tmr(true);
} catch (...) {
    Err_End(L"Connect -> CEd_SQ_1_Click");
}
