// The outline views: the display run, choosing, switching, resetting and re-aligning views, and the
// history of outlined procedures.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Fcs.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;

// The order must match Viw_Flt_Fld, because a box and its field are paired by index alone.
const wchar_t* const Viw_Box_Flt[] = {L"FCk_RefSt", L"FCk_RefCm", L"FCk_ComOS", L"FCk_SLnOS", L"FCk_SelOt"};

// The pointer leads into the record passed in and is valid as long as that is. The index is not
// checked and must stay below 5.
uint8_t* Viw_Flt_Fld(Mod_Main::Ctl_Viw_Rec& v, size_t i) {
    uint8_t* f[] = {&v.RefSt, &v.RefCm, &v.ComOS, &v.SLnOS, &v.SelOt};
    return f[i];
}

}  // namespace

// Mode 0 first picks a procedure and a view for it; any other mode shows the current view again.
// Both then read the option controls into the view's record, scan through Src_Main, and set the
// boxes by what the scan found.
void Frm_Control::Dsp_Start_Proc(int mode) try {
    using namespace Mod_Ref;
    if (Mod_Main::MMn_EvtFlg) return;
    if (mode == 0) {
        auto& req = Mod_Main::Ctl_Dsp_Req;
        // A pending request names the procedure; without one the procedure at the cursor is used.
        // In the declaration section, or outside any procedure, nothing is changed.
        if (req.Req_Flg) {
            Set_Res_Viw(req.Req_Mdl, req.Req_Mem);
        } else {
            Mod_Sub::Get_ACp_Inf();
            if (MRf_MemNam == L"%Declare" || MRf_MemNam.empty()) return;
            Set_Res_Viw(MRf_MdlNam, MRf_MemNam);
        }
        Chg_Res_Viw(1);
        auto& v = Ctl_Viw_Inf.Now();
        // A lone tab means no word. A selection is stored with a tab on either side, the form that
        // Chk_Sel_Wrd splits.
        v.Words = L"\t";
        const std::wstring sel = Mod_Sub::Get_Sel_Chr(L"C");
        if (!sel.empty()) v.Words = L"\t" + sel + L"\t";
        v.Org = MRf_MdlNam + L"\t" + MRf_MemNam + L"\t" +
                std::to_wstring(Mod_Sub::ACp_Inf.Crt_Lin - Mod_Sub::ACp_Inf.Mem_SLn + 1);
    }
    const Mod_Main::Fcs_Tmr_Grd tmr;
    auto& v = Ctl_Viw_Inf.Now();
    // Class 3 is what remains when none of the first three buttons is on.
    v.Cls = 3;
    for (int i = 0; i < 3; ++i)
        if (Ctl<forms::OptionButton>(L"FOp_State", i).Value()) {
            v.Cls = static_cast<uint8_t>(i);
            break;
        }
    v.Scp = Ctl<forms::OptionButton>(L"FOp_Scope", 0).Value() ? 0 : 1;
    for (int k = 0; k < 4; ++k) v.DCom[static_cast<size_t>(k)] = Ctl<forms::CheckBox>(L"FCk_DCom", k).Value() == 1;
    for (size_t i = 0; i < std::size(Viw_Box_Flt); ++i)
        *Viw_Flt_Fld(v, i) = static_cast<uint8_t>(Ctl<forms::CheckBox>(Viw_Box_Flt[i]).Value() == 1);
    // The scan sets these marks but never clears them, so old findings would otherwise keep boxes
    // enabled.
    v.DFnd = {};
    v.ComFnd = 0;
    // The spinner counts only after a change by the user; otherwise the limit already in s_ stays
    // in force.
    if (Lvl_Chg) {
        s_.LvlLim = Ctl<forms::UpDown>(L"FUd_DLev").Value();
        Lvl_Chg = false;
    }
    // The cursor may have moved since the view was made, and a scan with scope 1 starts from this
    // line.
    Mod_Sub::Get_ACp_Inf();
    v.CrtLin = Mod_Sub::ACp_Inf.Crt_Lin;
    Src_Main();
    // A filled time also marks the view as in use for Set_Res_Viw, and Viw_Stale compares it as
    // text.
    v.DspTim = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
    Set_Ctl_His(v.Mdl, v.Mem);
    Controls(L"FBt_Start", 0).ToolTipText(L"カレントプロシージャの制御文を表示します");
    MRf_AnlFlg = false;
    Edt_Dsp_Btn();
    // Slot 0 belongs to comments directly above shown statements and is offered in classes 0 and 3
    // alone.
    Ctl<forms::CheckBox>(L"FCk_DCom", 0).Enabled((v.Cls == 0 || v.Cls == 3) && v.DFnd[0] != 0);
    for (int k = 1; k < 4; ++k) Ctl<forms::CheckBox>(L"FCk_DCom", k).Enabled(v.DFnd[static_cast<size_t>(k)] != 0);
    Ctl<forms::CheckBox>(L"FCk_ComOS").Enabled(v.ComFnd != 0);
    Syn_Dsp_Pos(1);
    Mod_Form::Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Dsp_Start_Proc");
}

// Chooses the view in three steps: one that already shows this procedure, else one not yet
// displayed, else the one unused for longest. Viw_Ord runs from the latest used to the oldest, so
// with 2, 1, 3 all taken, view 3 is reused and the order becomes 3, 2, 1.
void Frm_Control::Set_Res_Viw(const std::wstring& module, const std::wstring& member) try {
    auto& V = Ctl_Viw_Inf;
    long view = 0;
    for (long n : Viw_Ord)
        if (V.Viw[static_cast<size_t>(n)].Mem == member && V.Viw[static_cast<size_t>(n)].Mdl == module) {
            view = n;
            break;
        }
    if (view == 0)
        for (long n : Viw_Ord)
            if (V.Viw[static_cast<size_t>(n)].DspTim.empty()) {
                view = n;
                break;
            }
    if (view == 0) view = Viw_Ord.back();
    V.Cur = view;
    Viw_Ord.erase(std::find(Viw_Ord.begin(), Viw_Ord.end(), view));
    Viw_Ord.insert(Viw_Ord.begin(), view);
    // Must come before the names are stored, since it replaces the whole record.
    Clr_Res_Viw(view, 1);
    V.Now().Mdl = module;
    V.Now().Mem = member;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Set_Res_Viw");
}

// Puts the current view in front and loads its stored settings into the controls, the reverse of
// what Dsp_Start_Proc does before a scan.
void Frm_Control::Chg_Res_Viw(int focus) try {
    auto& V = Ctl_Viw_Inf;
    auto& v = V.Now();
    {
        // Without the guard each value set below could start a display of its own.
        const Mod_Main::Evt_Grd evt;
        for (long n = 1; n <= V.Cnt; ++n) {
            if (!V.Viw[static_cast<size_t>(n)].Lod) continue;
            forms::RichTextBox& box = Viw_Box(n);
            box.ZOrder(n == V.Cur ? 0 : 1);
            box.TabStop(n == V.Cur);
        }
        Ctl<forms::OptionButton>(L"FOp_State", v.Cls).Value(true);
        Ctl<forms::OptionButton>(L"FOp_Scope", v.Scp).Value(true);
        for (int k = 0; k < 4; ++k) Ctl<forms::CheckBox>(L"FCk_DCom", k).Value(v.DCom[static_cast<size_t>(k)]);
        FOp_State_Click(v.Cls);
        FOp_Scope_Click(v.Scp);
        s_.DepFnd = v.DepFnd;
        s_.LvlLim = v.LvlLim;
        auto& ud = Ctl<forms::UpDown>(L"FUd_DLev");
        if (s_.LvlLim < Mod_Main::Ctl_Lvl_All) {
            // The range is set first so that the stored limit falls inside it.
            ud.Min(1);
            ud.Max(std::max(1L, s_.DepFnd));
            ud.Value(s_.LvlLim);
        } else {
            Ctl<forms::Label>(L"FLb_DLev").Caption(L"");
        }
        for (size_t i = 0; i < std::size(Viw_Box_Flt); ++i) Ctl<forms::CheckBox>(Viw_Box_Flt[i]).Value(*Viw_Flt_Fld(v, i));
    }
    if (focus) vb::On_Error_Resume([&] { Viw_Box(V.Cur).SetFocus(); });
    Edt_Dsp_Btn();
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Chg_Res_Viw");
}

// Mode 1 creates the view's controls if they are not loaded, mode 2 removes them, and any other
// mode just empties the view. An invalid view number throws at the lookup.
void Frm_Control::Clr_Res_Viw(long view, int mode) try {
    const auto& A = Mod_SysInf::SysInfA;
    auto& v = Ctl_Viw_Inf.Viw.at(static_cast<size_t>(view));
    // A fresh record drops names, words and display time, which frees the view for Set_Res_Viw.
    // Lod has to be carried over, as it tells whether the controls exist.
    Mod_Main::Ctl_Viw_Rec r;
    r.Org = v.Org;
    r.CrtLin = v.CrtLin;
    r.ComFnd = v.ComFnd;
    r.Lod = v.Lod;
    r.Cls = A.DspSt;
    r.SLnOS = A.StOpt[2];
    r.SelOt = A.SelOt;
    v = r;
    if (mode == 1 && !v.Lod) {
        auto& box = static_cast<forms::RichTextBox&>(Load_Element(L"FRt_Result", static_cast<int>(view)));
        Load_Element(L"FLs_Result", static_cast<int>(view));
        box.Visible(true);
        box.Font().Name = vb::Trim(A.FntNm2.Str());
        box.Font().Charset = Mod_Main::MMn_UIChrSet;
        box.Font().Size = A.FntSz2;
        box.BackColor(static_cast<forms::Color>(A.CtlBC));
        box.MousePointer(1);
        box.TabStop(false);
        v.Lod = true;
    } else if (mode == 2 && v.Lod) {
        Unload_Element(L"FRt_Result", static_cast<int>(view));
        Unload_Element(L"FLs_Result", static_cast<int>(view));
        v.Lod = false;
    }
    // Tested again because mode 2 has just unloaded the controls.
    if (v.Lod) {
        Viw_Box(view).Text(L"");
        Viw_Lst(view).Clear();
    }
    if (mode != 2) Edt_Dsp_Btn();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Clr_Res_Viw");
}

void Frm_Control::Alg_Res_Viw() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    if (forms::ListItem* it = lv.SelectedItem()) {
        const long p = vb::CLng(it->Tag);
        // The tag is a 1-based place in Viw_Ord. Place 1 is in front already; picking 3 from 2, 5,
        // 1 makes view 1 current and the order 1, 2, 5.
        if (p > 1 && p <= static_cast<long>(Viw_Ord.size())) {
            const long view = Viw_Ord[static_cast<size_t>(p - 1)];
            Ctl_Viw_Inf.Cur = view;
            Viw_Ord.erase(Viw_Ord.begin() + (p - 1));
            Viw_Ord.insert(Viw_Ord.begin(), view);
        }
    }
    vb::On_Error_Resume([&] { Viw_Box(Ctl_Viw_Inf.Cur).SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Alg_Res_Viw");
}

// The procedure history: the newest first, one entry per procedure (keys ignore letter case).
void Frm_Control::Set_Ctl_His(const std::wstring& module, const std::wstring& member) try {
    auto& h = Mod_Main::Ctl_His_Col;
    if (module.empty()) return;
    const std::wstring key = module + L"." + member;
    // Removing a key that is not there fails, and that is ignored. Taking the old entry out first
    // lets a repeated procedure move to the front without a duplicate key.
    vb::On_Error_Resume([&] { h.Remove(key); });
    // Inserting before item 1 needs an item there, so an empty history takes the plain Add.
    if (h.Count() > 0)
        h.Add_Before(key, key, 1L);
    else
        h.Add(key, key);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Set_Ctl_His");
}

// The view shows a procedure edited after the view was made.
bool Frm_Control::Viw_Stale(long view) const {
    const auto& v = Ctl_Viw_Inf.Viw[static_cast<size_t>(view)];
    // A view that was never displayed cannot be out of date.
    if (v.DspTim.empty()) return false;
    std::wstring entry;
    if (!Mod_Sub::Prc_Upd_Inf(1, 2, v.Mdl + L"." + v.Mem, entry) || entry.empty()) return false;
    // The entry's first 12 characters are compared as text with the display time, whose
    // fixed-width YYMMDDHHMMSS form sorts by time. An edit in the same second does not count as
    // later.
    return entry.substr(0, 12) > v.DspTim;
}

}  // namespace Outline
