// The search window's refresh: a pending search request taken and searched, or the characters
// selected in the code window taken into the search box with the options their look-up suggests.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"

using namespace Srch;

namespace {

// The scope code of the selection: the look-up's while no modifier key is held; Ctrl alone the
// procedure, Shift alone the module, any other combination the project.
long Ifm_Key_Scp(long found) {
    if (Mod_Sub::Chk_CSA_Key() == 0) return found;
    if (Mod_Sub::Chk_CSA_Key() == 1) return 0;
    if (Mod_Sub::Chk_CSA_Key() == 2) return 1;
    return 2;
}

}  // namespace

// A start that ended moves the focus to its result (or to the search box) on the next tick.
void Frm_Search::Tick_Start() {
    if (!Res_Foc_Flg) return;
    Res_Foc_Flg = false;
    const long cur = Src_Slt_Inf.Cur;
    const Slt_Rec& s = Src_Slt_Inf.Current();
    vb::On_Error_Resume([&] {
        if (FRt_Result(cur).Visible() && s.HitCnt > 0)
            FRt_Result(cur).SetFocus();
        else
            Controls(L"FTx_SrcWd").SetFocus();
    });
}

void Frm_Search::Tick_Refused(long) {
    if (Src_Slt_Inf.Current().HitCnt == 0) return;
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    box.SelStart(0);
    box.SelLength(0);
}

// Any focus code refreshes; code 0 not while the user works in the history, the search box or the kinds.
void Frm_Search::Tick_Refresh(long focus) {
    if (focus != 0) {
        Get_Inform({});
        return;
    }
    const std::wstring act = Mod_Form::Get_Act_Nam(*this);
    if (act != L"FLv_Hstry" && act != L"FTx_SrcWd" && act != L"FCx_Object") Get_Inform({});
}

// The selection and the slot's state read; without a pending request the refresh goes on only after
// a click that asks for a selection search, in a window taller than its caption.
bool Frm_Search::Before_Analysis(const vb::Variant&) {
    using namespace Mod_Hook;
    FPc_Base_Resize();
    sel_ = Mod_Sub::Get_Sel_Chr(L"C");
    Mod_Ref::Chk_Pgm_Inf();
    Set_Edt_Inf();
    Mod_Sub::Get_ACp_Inf();
    const auto& opt = Mod_SysInf::SysInfA.ScOpt;
    const bool pending = !Mod_Main::ASR_Cnd.Words.empty() || Mod_Main::MMn_SRfReq;
    if (!pending) {
        const bool click = MPs_TrgMsg != static_cast<long>(win32::WM_LBUTTONUP) ||
                           (opt[0] == 1 && (MPs_DblClk ? opt[3] != 0 : opt[4] != 0));
        if (!click || Height() <= Mod_Main::MMn_MinFrmH) {
            FPc_Base_Resize();
            return false;
        }
    }
    if (MPs_SelFlg) sel_.clear();
    return true;
}

// The analysis runs unless the slot's results stand and the selection asks for nothing new.
bool Frm_Search::Analysis_Due() const {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    return !(FLs_Result(Src_Slt_Inf.Cur).ListCount() > 0 && (vb::Trim(sel_).empty() || s.KndCd > 1));
}

// A pending request taken and searched, or the selection taken into the search box.
void Frm_Search::After_Tail(const vb::Variant&) {
    using namespace Mod_Ref;
    using namespace Mod_Hook;
    const auto& opt = Mod_SysInf::SysInfA.ScOpt;
    std::wstring sel = sel_;
    Read_Caret(Caret_Read::With_Declare);
    Slt_Rec* s = &Src_Slt_Inf.Current();
    const bool showing_ref = s->KndCd == 18 && s->OrgMdl == MRf_MdlNam && s->OrgMem == MRf_MemNam;
    const Mod_Main::Srq_Rec req = Mod_Main::Tak_ASR_Cnd(showing_ref);
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    const auto pick = [&](const wchar_t* group, long i) { Ctl<forms::OptionButton>(group, static_cast<int>(i)).Value(true); };
    if (!req.Words.empty()) {
        Mod_Form::Can_Sel_Chr(nullptr);
        {
            const Evt_Grd evt;
            if (req.Words == L"%%SRef") {
                kinds.ListIndex(PRf_Knd_Idx);
                box.Text(L"");
                pick(L"FOp_SrcOp", 0);
                pick(L"FOp_Scope", 0);
            } else {
                kinds.ListIndex(0);
                box.Text(req.Words);
                pick(L"FOp_SrcOp", req.Option);
                pick(L"FOp_Scope", req.Scope < 0 ? 0 : req.Scope);
                Scp_Dft_Flg = req.Scope < 0;
            }
            pick(L"FOp_Cond", 0);
            pick(L"FOp_CCmp", 0);
            for (const wchar_t* c : {L"FCk_MemDs", L"FCk_ComSc", L"FCk_ComOc"}) Ctl<forms::CheckBox>(c).Value(1);
        }
        Src_Start_Proc(2);
        return;
    }
    if (vb::Trim(sel).empty()) {
        FPc_Base_Resize();
        return;
    }
    bool known = false;
    vb::On_Error_Resume([&] { known = s->HitCol.Exists(sel); });
    vb::Err().Clear();
    if (known && MPs_SelFlg) {
        FPc_Base_Resize();
        return;
    }
    if (sel.find(L' ') != std::wstring::npos && s->KndCd != -1) sel += L"|";
    Mod_Sub::Get_ACp_Inf();
    const std::wstring t = box.Text();
    const bool differs = vb::StrComp(sel, t, s->CCmp == 0 ? vb::vbBinaryCompare : vb::vbTextCompare) != 0;
    const bool scope0 = Ctl<forms::OptionButton>(L"FOp_Scope", 0).Value();
    const bool scope1 = Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value();
    const bool fresh = differs || s->KndCd > 2 ||
                       (scope0 && (MRf_MdlNam != s->ScpMdl || MRf_MemNam != s->ScpMem)) ||
                       (scope1 && MRf_MdlNam != s->ScpMdl) || s->HitCnt == 0 || MPs_DblClk;
    if (!fresh) {
        FPc_Base_Resize();
        return;
    }
    MPs_DblClk = false;
    {
        const bool was = MPs_SrcCal;
        MPs_SrcCal = true;
        Cal_Sel_Wrd();
        MPs_SrcCal = was;
    }
    const Evt_Grd evt;
    kinds.ListIndex(0);
    box.Text(sel);
    pick(L"FOp_SrcOp", MPs_SelWrd == sel && MPs_SelKnd != L"C" ? 1 : 0);
    MPs_DefScp = Ifm_Key_Scp(MPs_DefScp);
    const auto& A = Mod_SysInf::SysInfA;
    if (MPs_DefScp >= 0) {
        if (A.SrcSN == 0) pick(L"FOp_Scope", MPs_DefScp);
    } else {
        Scp_Dft_Flg = true;
        if (A.SrcSE == 0) pick(L"FOp_Scope", 0);
    }
    auto& org = Mod_Main::ASR_Cnd;
    org.OrgMdl.clear();
    org.OrgMem.clear();
    if ((MPs_SelKnd == L"D" || MPs_SelKnd == L"P") && MPs_DefScp > 0) {
        org.OrgMdl = MPs_DefMdl;
        org.OrgMem = MPs_DefPrc;
    }
    if (opt[0] == 1) Src_Start_Proc(2);
    FPc_Base_Resize();
}
