// The search window's slots: the slot chosen for a new search, the current slot shown in the
// controls, the search history entry, the stale check, and the layout with the button states.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Srch;

namespace {

// The index of the selected button of an option group (the last when none is).
long Slt_Opt_Idx(Frm_Search& f, const wchar_t* group, int count) {
    // The last button is never read: with a count of 3, buttons 0 and 1 are tested and 2 is the
    // answer left over.
    for (int i = 0; i < count - 1; ++i)
        if (f.Ctl<forms::OptionButton>(group, i).Value()) return i;
    return count - 1;
}

// Writes an enabled state only when it changes.
void Slt_Enable(forms::Control& c, bool on) {
    if (c.Enabled() != on) c.Enabled(on);
}

}  // namespace

// Settles which slot takes the new search and fills its record from the controls. The controls are
// read before Cur can move, and Src_Start_Proc calls Chg_Res_Viw afterwards, which writes the same
// record back into them.
void Frm_Search::Set_Res_Viw() try {
    auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
    const std::wstring words = Ctl<forms::TextBox>(L"FTx_SrcWd").Text();
    const long option = Slt_Opt_Idx(*this, L"FOp_SrcOp", 3);
    const long scope = Slt_Opt_Idx(*this, L"FOp_Scope", 3);
    // The first entry of the box, or no entry, covers two kinds told apart by the option button:
    // option 0 gives kind 0, options 1 and 2 give kind 1. Other entries carry their kind as item
    // data.
    const long kind = kinds.ListIndex() <= 0 ? (option == 0 ? 0 : 1) : kinds.ItemData(kinds.ListIndex());
    Mod_Sub::Get_ACp_Inf();
    // A project search (scope 2) leaves both names empty, a module search (1) keeps the module
    // alone, and a procedure search (0) keeps both, so the place counts in the comparison below
    // only as far as the scope depends on it.
    const std::wstring mdl = scope < 2 ? Mod_Ref::MRf_MdlNam : L"";
    const std::wstring mem = scope == 0 ? Mod_Ref::MRf_MemNam : L"";
    // A current slot without hits is reused as it stands; the other slots are looked through only
    // when there is a result to keep.
    if (Src_Slt_Inf.Current().HitCnt > 0) {
        size_t pos = 0;
        for (; pos < Slt_Ord_Col.size(); ++pos) {
            // Cur itself walks the order, so after the loop it is the matching slot or, without a
            // match, the last one of the order.
            Src_Slt_Inf.Cur = Slt_Ord_Col[pos];
            const Slt_Rec& s = Src_Slt_Inf.Current();
            if (s.KndCd != kind) continue;
            // Kind 18 is recognised by the module and member it started from, the other kinds by
            // word, option, scope and place.
            if (kind == 18 ? s.OrgMdl == Mod_Ref::MRf_MdlNam && s.OrgMem == Mod_Ref::MRf_MemNam
                           : s.SrcWd == words && s.SrcOp == option && s.Scope == scope && s.ScpMdl == mdl &&
                                 s.ScpMem == mem)
                break;
        }
        if (pos == Slt_Ord_Col.size()) pos = Slt_Ord_Col.size() - 1;
        // The chosen slot moves to the front. From the order 3, 1, 2, a match on 1 gives 1, 3, 2,
        // and no match reuses slot 2 and gives 2, 3, 1. Position 0 is in front already.
        if (pos > 0) {
            Slt_Ord_Col.erase(Slt_Ord_Col.begin() + static_cast<long>(pos));
            Slt_Ord_Col.insert(Slt_Ord_Col.begin(), Src_Slt_Inf.Cur);
        }
    }
    Clr_Res_Viw(Src_Slt_Inf.Cur, 1);
    Slt_Rec& s = Src_Slt_Inf.Current();
    s.SrcWd = words;
    s.KndCd = kind;
    s.SrcOp = static_cast<uint8_t>(option);
    s.Scope = static_cast<uint8_t>(scope);
    s.Cond = Ctl<forms::OptionButton>(L"FOp_Cond", 0).Value() ? 0 : 1;
    // CCmp runs against its button index: button 0 stores 1 (case and width ignored), button 1
    // stores 0. Chg_Res_Viw turns it back with 1 - CCmp. Cond above follows its index, 0 for all
    // words and 1 for any.
    s.CCmp = Ctl<forms::OptionButton>(L"FOp_CCmp", 0).Value() ? 1 : 0;
    s.MemDs = static_cast<uint8_t>(Ctl<forms::CheckBox>(L"FCk_MemDs").Value());
    s.ComSc = static_cast<uint8_t>(Ctl<forms::CheckBox>(L"FCk_ComSc").Value());
    s.ComOc = static_cast<uint8_t>(Ctl<forms::CheckBox>(L"FCk_ComOc").Value());
    s.CnsDs = static_cast<uint8_t>(Ctl<forms::CheckBox>(L"FCk_CnsDs").Value());
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Res_Viw");
}

// Brings the window in line with the current slot: its view in front, its conditions in the
// controls, then the focus if asked for, the history entry and the layout. Src_Start_Proc calls it
// before the search and again after it.
void Frm_Search::Chg_Res_Viw(bool focus) try {
    {
        const Evt_Grd evt;
        const long cur = Src_Slt_Inf.Cur;
        for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i) {
            if (!Src_Slt_Inf[i].InUse) continue;
            auto& v = FRt_Result(i);
            v.ZOrder(i == cur ? 0 : 1);
            v.TabStop(i == cur);
            v.Visible(i == cur);
        }
        const Slt_Rec& s = Src_Slt_Inf[cur];
        // Kept before the option clicks: the procedure scope's click checks the procedure names.
        const uint8_t mem = s.MemDs, com = s.ComSc, cmo = s.ComOc, cns = s.CnsDs;
        auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
        box.Text(s.SrcWd);
        box.Refresh();
        auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
        // Kinds 0 and 1 share entry 0, the reverse of the choice in Set_Res_Viw. A kind that the
        // box does not list leaves the present entry selected.
        long idx = 0;
        if (s.KndCd != 0 && s.KndCd != 1) {
            idx = kinds.ListIndex();
            for (long i = 0; i < kinds.ListCount(); ++i)
                if (kinds.ItemData(i) == s.KndCd) {
                    idx = i;
                    break;
                }
        }
        kinds.ListIndex(idx);
        if (idx != 0 || kinds.ListCount() == 0) FCx_Object_Click();  // the box raises no click when unchanged
        // The kind's click handler has run since the text was first written, so the slot's word is
        // put back if the box no longer shows it.
        if (box.Text() != s.SrcWd) box.Text(s.SrcWd);
        const struct {
            const wchar_t* name;
            int index;
        } opts[] = {{L"FOp_SrcOp", s.SrcOp}, {L"FOp_Scope", s.Scope}, {L"FOp_CCmp", 1 - s.CCmp}, {L"FOp_Cond", s.Cond}};
        for (const auto& o : opts) Ctl<forms::OptionButton>(o.name, o.index).Value(true);
        // The handlers run only after all four groups are set, so each finds the slot's complete
        // choice of buttons.
        FOp_SrcOp_Click(s.SrcOp);
        FOp_Scope_Click(s.Scope);
        FOp_CCmp_Click(1 - s.CCmp);
        FOp_Cond_Click(s.Cond);
        Ctl<forms::CheckBox>(L"FCk_MemDs").Value(mem);
        Ctl<forms::CheckBox>(L"FCk_ComSc").Value(com);
        Ctl<forms::CheckBox>(L"FCk_ComOc").Value(cmo);
        Ctl<forms::CheckBox>(L"FCk_CnsDs").Value(cns);
    }
    const long cur = Src_Slt_Inf.Cur;
    if (focus) {
        vb::On_Error_Resume([&] {
            if (Src_Slt_Inf[cur].HitCnt < 1)
                Controls(L"FTx_SrcWd").SetFocus();
            else
                FRt_Result(cur).SetFocus();
        });
    }
    Edt_Src_Inf();
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Chg_Res_Viw");
}

// After the slot history list closed: the slot it selected becomes current.
void Frm_Search::Alg_Res_Viw() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    if (auto* row = lv.SelectedItem()) {
        // The row's Tag is a position in the order counted from 1. Position 1 is in front already,
        // and one beyond the end is ignored. With the order 4, 2, 7, a Tag of 3 makes slot 7
        // current and the order 7, 4, 2.
        const long p = vb::CLng(row->Tag);
        if (p > 1 && static_cast<size_t>(p) <= Slt_Ord_Col.size()) {
            Src_Slt_Inf.Cur = Slt_Ord_Col[static_cast<size_t>(p - 1)];
            Slt_Ord_Col.erase(Slt_Ord_Col.begin() + (p - 1));
            Slt_Ord_Col.insert(Slt_Ord_Col.begin(), Src_Slt_Inf.Cur);
        }
    }
    // Done even when no row was selected; the focus then goes to the view of the slot that stayed
    // current.
    vb::On_Error_Resume([&] { FRt_Result(Src_Slt_Inf.Cur).SetFocus(); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Alg_Res_Viw");
}

void Frm_Search::Edt_Src_Inf() try {
    const Slt_Rec& s = Src_Slt_Inf.Current();
    if (s.HitCnt == 0) return;
    // The key is the exact beginning of the entry, as long as the scope requires. Word "abc", kind
    // 0, option 0, scope 1 and module M give abc, 0, 0, 1, M, each followed by a tab. That last
    // tab closes the name, so M does not also match M1.
    std::wstring key = s.SrcWd + L"\t" + std::to_wstring(s.KndCd) + L"\t" + std::to_wstring(s.SrcOp) + L"\t" +
                       std::to_wstring(s.Scope);
    if (s.Scope == 1) key += L"\t" + s.OrgMdl + L"\t";
    if (s.Scope == 0) key += L"\t" + s.OrgMdl + L"\t" + s.OrgMem + L"\t";
    const std::wstring entry = s.SrcWd + L"\t" + std::to_wstring(s.KndCd) + L"\t" + std::to_wstring(s.SrcOp) + L"\t" +
                               std::to_wstring(s.Scope) + L"\t" + s.OrgMdl + L"\t" + s.OrgMem + L"\t" + s.RetPos;
    Mod_Form::Set_Src_Wrd(entry, 0, key);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Edt_Src_Inf");
}

// Marks the slot stale when its scope changed after its search. The mark is only ever set here,
// never taken back, and a change at exactly the search time does not count.
void Frm_Search::Set_Edt_Inf() try {
    Slt_Rec& s = Src_Slt_Inf.Current();
    if (s.Stale) return;
    std::wstring entry;
    if (s.Scope == 2) {
        s.Stale = Mod_Ref::MRf_ChgStm > s.Time;
    } else if (s.Scope == 1) {
        // Times are compared as text, which orders them rightly only while both sides share one
        // fixed-width form with the largest unit first.
        if (Mod_Sub::Prc_Upd_Inf(1, 1, s.OrgMdl, entry)) s.Stale = entry.substr(0, 12) > s.Time;
    } else if (Mod_Sub::Prc_Upd_Inf(1, 2, s.OrgMdl + L"." + s.OrgMem, entry)) {
        s.Stale = entry.substr(0, 12) > s.Time;
    }
    // These permissions can only be withdrawn here, never granted; FPc_Base_Resize enables the
    // replace and redo buttons by them.
    s.RepAlw = s.RepAlw && !s.Stale;
    s.RdoAlw = s.RdoAlw && !s.Stale;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Set_Edt_Inf");
}

void Frm_Search::Layout_Own() {
    // Read afresh each time, since FPc_Base_Resize may have forced the mode to 1.
    lst_md_ = Mod_SysInf::SysInfA.SrcRH;
    long rsz = 1;
    Mod_Hook::Ctl_RVw_Rsz(rsz);
    {
        // While the flag is up, FPc_Base_Resize also rewrites the parts it otherwise skips as
        // unchanged.
        const vb::Save_Restore rsz_flg(Mod_Main::MMn_RszFlg, true);
        FPc_Base_Resize();
    }
    auto& A = Mod_SysInf::SysInfA;
    Mod_Form::Sav_Frm_Inf(*this, A.SrcTop, A.SrcLft, A.SrcWid, A.SrcHgt);
}

// Lays out the window for the current slot and sets its button states. The order matters: the
// views are sized first, then the stale notice and the history button are placed by the current
// view's height.
void Frm_Search::FPc_Base_Resize() try {
    const long cur = Src_Slt_Inf.Cur;
    if (!Find_Control(L"FRt_Result", static_cast<int>(cur))) {
        Mod_Main::MMn_LstErr = vb::vbErrSubscript;
        return;
    }
    const Slt_Rec& s = Src_Slt_Inf[cur];
    forms::Control& chg = Controls(L"FPc_ChgMM");
    forms::Control& hit = Controls(L"FPc_HitCn");
    if (chg.Visible() != s.Stale || hit.Visible() != (s.HitCnt > 0)) {
        chg.Visible(s.Stale);
        hit.Visible(s.HitCnt > 0);
    }
    forms::Control& cmd = Controls(L"FPc_CmdBt");
    forms::Control& base = Controls(L"FPc_Base");
    Controls(L"FPc_Info").Move(0, Controls(L"FPc_Info").Top(), cmd.ScaleWidth());
    forms::Control& swd = Controls(L"FPc_SrcWd");
    forms::Control& ddl = Controls(L"FPc_DDLIx");
    // The word field takes what its neighbours leave. With a row 6000 wide, a left edge at 1500
    // and a drop button of 300, it gets 4170 and ends at 5670; the button then fills 5700 to 6000.
    // At 1000 or less both stay as they were.
    const float w = cmd.Width() - swd.Left() - ddl.Width() - 30;
    if (w > 1000) {
        swd.Width(w);
        forms::Control& box = Controls(L"FTx_SrcWd");
        box.Move(45, (swd.ScaleHeight() - box.Height()) / 2, swd.ScaleWidth() - 30);
        ddl.Move(swd.Left() + swd.Width() + 30, swd.Top());
    }
    // The buttons by the slot and the caret.
    Mod_Sub::Get_ACp_Inf();
    const bool searched = !s.Time.empty();
    // A project search does not depend on the place, so it never counts as moved.
    const bool moved = (s.Scope == 0 && (Mod_Ref::MRf_MdlNam != s.OrgMdl || Mod_Ref::MRf_MemNam != s.OrgMem)) ||
                       (s.Scope == 1 && Mod_Ref::MRf_MdlNam != s.OrgMdl);
    const bool worth = (!vb::Trim(Ctl<forms::TextBox>(L"FTx_SrcWd").Text()).empty() && !searched) || (searched && moved);
    // Without hits a start is always possible. A searched slot with hits allows it only once the
    // present module or member differs from the one it was started in.
    Slt_Enable(Controls(L"FBt_Start"), s.HitCnt == 0 || worth);
    Slt_Enable(Controls(L"FBt_Update"), searched);
    Slt_Enable(Controls(L"FBt_SLine"), Mod_Sub::Chk_SLine(s.RetPos));
    Slt_Enable(Controls(L"FBt_Replace"), s.RepAlw);
    Slt_Enable(Controls(L"FBt_Redo"), s.RdoAlw);
    // The views fill the result area, less the stale notice.
    long views = 0;
    const float vh = base.ScaleHeight() - (s.Stale ? chg.Height() : 0);
    for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i) {
        if (!Src_Slt_Inf[i].InUse) continue;
        auto& v = FRt_Result(i);
        v.Move(0, 0, base.ScaleWidth(), vh > 0 ? vh : 0);
        if (!v.Text().empty()) ++views;
    }
    if (s.Stale) {
        chg.Move(0, FRt_Result(cur).Height(), base.ScaleWidth());
        chg.ZOrder(0);
    }
    if (hit.Visible()) {
        auto& lb = Ctl<forms::Label>(L"FLb_HitCn");
        lb.Caption(L"( " + std::to_wstring(s.HitCnt) + L" ) ");
        lb.Move(0, 0);
        // The badge holds its label whole inside its border.
        const float bw = lb.Width() + hit.Width() - hit.ScaleWidth(), bh = lb.Height() + hit.Height() - hit.ScaleHeight();
        hit.Move(base.ScaleWidth() - bw - 18 * forms::Screen::TwipsPerPixelX(), 45, bw, bh);
        hit.ZOrder(0);
    }
    forms::Control& hst = Controls(L"FPc_Hstry");
    forms::RichTextBox& view = FRt_Result(cur);
    const float t = view.Top() + base.Top() + view.Height() - hst.Height() - 240;
    // Only the top is compared, so a change of width alone moves the button through the flag that
    // Layout_Own raises.
    if (hst.Visible() != (views > 0) || Mod_Main::MMn_RszFlg || hst.Top() != t) {
        hst.Visible(views >= 1);
        hst.Move(base.Left() + base.Width() - hst.Width() - 240, t);
        hst.ZOrder(0);
    }
    // The views' text ends above the view-count button, so that the button covers no row.
    for (long i = 1; i <= Src_Slt_Inf.Cnt; ++i)
        if (Src_Slt_Inf[i].InUse) Mod_Form::Set_Viw_Rct(FRt_Result(i), hst);
    auto& cnt = Ctl<forms::Label>(L"FLb_VewCn");
    if (hst.Visible() && (cnt.Caption() != std::to_wstring(views) || Mod_Main::MMn_RszFlg) && !view.Text().empty()) {
        cnt.Font().Size = 9;
        cnt.Caption(std::to_wstring(views));
        cnt.Move((hst.ScaleWidth() - cnt.Width()) / 2, hst.ScaleHeight() - cnt.Height() - 30);
        cnt.Refresh();
    }
    Controls(L"FPc_CmdBF").Width(cmd.Width());
    forms::Control& kinds = Controls(L"FCx_Object");
    kinds.Move(cmd.Left() - 30, cmd.Top() + Controls(L"FPc_CmdBF").Height() + 300);
    // When the button row ends above the result area, the kind box is shown whatever mode was set.
    if (cmd.Top() + cmd.Height() < base.Top()) lst_md_ = 1;
    if (kinds.Visible() != (lst_md_ == 1) || Mod_Main::MMn_RszFlg) kinds.Visible(lst_md_ == 1);
    // The kind box is not raised while either list is open, as it could then cover the list.
    if (kinds.Visible() && !Controls(L"FLv_Hstry").Visible() && !Controls(L"FLv_DDLst").Visible()) {
        kinds.ZOrder(0);
        Mod_Entry::Drw_Frame(kinds, 0, false);
    } else if (lst_md_ == 0) {
        Mod_Entry::Drw_Frame(kinds, -1, false);
    }
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> FPc_Base_Resize");
}
