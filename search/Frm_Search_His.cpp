// The search window's two drop-down lists: the view list of the slots that hold a result, most
// recently searched first, and the word list of the searches kept in the first search-word history.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Form.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Tol.h"

using namespace Srch;

namespace Srch {

// Adds the margin to a measured column width, but a sum over 4440 gives the fixed width 4140. 1200
// with 855 becomes 2055, and 3885 with 555 is exactly 4440 and stays; 4000 with 555 would be 4555
// and gives 4140.
float Wdn_Col(float c, float margin) { return c + margin <= 4440 ? c + margin : 4140; }

}  // namespace Srch

namespace {

// Reads a stored field as a number; an empty field gives 0, so a short history record counts as
// kind 0, option 0 and scope 0.
long His_Num(const std::wstring& t) { return static_cast<long>(vb::Val(t)); }

// What one row shows: kind, words, option, scope, searched module and member, origin module.
struct His_Row_Src {
    // 18 is a reference to a procedure, -1 a pattern and 2 a With search; other values above 2 are
    // looked up in the FCx_Object list.
    long Knd = 0;
    std::wstring Wrd;
    // Opt picks the icon only for kinds up to 2 other than -1 and 2: 1 is an exact match, 2 an
    // assignment. Scp 0 is one member, 1 a module, and other values show as the whole project.
    long Opt = 0, Scp = 0;
    // Org is shown for kind 18 only; Mdl and Mem name the range of the other kinds.
    std::wstring Mdl, Mem, Org;
};

// Fills the row's two columns and widens the columns to the measured texts.
void His_Fil_Row(Frm_Search& f, forms::ListView& lv, forms::ListItem& it, const His_Row_Src& r) {
    const auto& A = Mod_SysInf::SysInfA;
    auto& kinds = f.Ctl<forms::ComboBox>(L"FCx_Object");
    std::wstring txt, img, tip;
    forms::Color col = static_cast<forms::Color>(A.SrcClr);
    // Tested before the range above 2, which would take 18 as well and show it as a plain kind.
    if (r.Knd == 18) {
        txt = L" " + r.Wrd;
        img = L"S_Refer";
        tip = L"プロシージャ参照文";
        col = static_cast<forms::Color>(A.ClrRef);
    } else if (r.Knd > 2) {
        // The kind is matched with each entry's ItemData, not its position. When no entry carries
        // it the first column stays blank, and these rows have neither icon nor tip.
        for (long i = 0; i < kinds.ListCount(); ++i)
            if (kinds.ItemData(i) == r.Knd) {
                txt = kinds.List(i);
                break;
            }
        col = static_cast<forms::Color>(A.ClrCmt);
    } else {
        txt = L" " + (r.Wrd.empty() ? std::wstring(L"─") : r.Wrd);
        // Pattern and With win over the option: a kind 2 row with option 1 shows the With icon,
        // not the exact match one.
        if (r.Knd == -1) img = L"S_Expt", tip = L"パターン";
        else if (r.Knd == 2) img = L"S_With", tip = L"With";
        else if (r.Opt == 1) img = L"S_Hit", tip = L"完全一致";
        else if (r.Opt == 2) img = L"S_Let", tip = L"代入文";
        else img = L"S_Normal";
    }
    it.Text = txt;
    it.SmallIcon = img;
    it.ToolTipText = tip;
    it.ForeColor = col;
    std::wstring scp;
    forms::Color sc = static_cast<forms::Color>(A.ClrMdl);
    // A reference row leaves Scp aside and names the origin module, in the module colour set
    // above.
    if (r.Knd == 18) scp = L" " + r.Org;
    else if (r.Scp == 0) {
        scp = L" " + r.Mdl + L" → " + (r.Mem == L"%Declare" ? std::wstring(L"【宣言部】") : r.Mem);
        sc = static_cast<forms::Color>(A.ClrPrc);
    } else if (r.Scp == 1) scp = L" " + r.Mdl;
    else {
        scp = L" -Project-";
        sc = static_cast<forms::Color>(0x0000FF);
    }
    it.SubItems(1, scp);
    it.ListSubItems().Item(1).ForeColor = sc;
    // The label serves as a ruler: each text is put in it and its width read back. A column only
    // grows here, so the width given by His_Col_Set is its least and the widest row decides.
    auto& lbl = f.Ctl<forms::Label>(L"FLb_TxtLn");
    auto& cols = lv.ColumnHeaders();
    lbl.Caption(txt);
    cols.Item(1).Width = std::max(cols.Item(1).Width, lbl.Width());
    lbl.Caption(scp);
    cols.Item(2).Width = std::max(cols.Item(2).Width, lbl.Width());
}

// The two columns of a list, made at its first filling.
void His_Col_Set(forms::ListView& lv, const wchar_t* head, float width) {
    if (lv.ColumnHeaders().Count() < 2) {
        lv.ColumnHeaders().Clear();
        lv.Add_Column(0, {}, head);
        lv.Add_Column(0, {}, L"範囲");
    }
    // Set again at each filling, because His_Fil_Row never narrows a column and a long text of an
    // earlier filling would otherwise keep it wide.
    lv.ColumnHeaders().Item(1).Width = width;
    lv.ColumnHeaders().Item(2).Width = width;
}

}  // namespace

void Frm_Search::Dsp_Hst_Viw() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    if (lv.Visible()) return;
    lv.Clear_Items();
    His_Col_Set(lv, L"対象(ビューリスト)", 0);
    for (size_t i = 0; i < Slt_Ord_Col.size(); ++i) {
        const long n = Slt_Ord_Col[i];
        Slt_Rec& s = Src_Slt_Inf[n];
        // The first slot in the order is listed even without a result; the later ones need to be
        // in use and to have text in their result box.
        if (i > 0 && !(s.InUse && !FRt_Result(n).Text().empty())) continue;
        forms::ListItem& it = lv.Add_Item();
        // The tag is the 1-based place in Slt_Ord_Col, counted over skipped slots too. If the
        // second of three is skipped, the rows carry 1 and 3, and FLv_Hstry_ItemClick still finds
        // the right slot.
        it.Tag = std::to_wstring(i + 1);
        His_Fil_Row(*this, lv, it, {s.KndCd, s.SrcWd, s.SrcOp, s.Scope, s.ScpMdl, s.ScpMem, s.OrgMdl});
        it.Checked(false);
    }
    auto& cols = lv.ColumnHeaders();
    cols.Item(1).Width = Wdn_Col(cols.Item(1).Width, 855);
    cols.Item(2).Width = Wdn_Col(cols.Item(2).Width, 555);
    Mod_Form::Shw_Viw_Lst(lv, Controls(L"FPc_Base"), Controls(L"FPc_Hstry"),
                          cols.Item(1).Width + cols.Item(2).Width + 300);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Dsp_Hst_Viw");
}

void Frm_Search::Dsp_DDL_Viw() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    auto& his = Mod_Main::Src_Wrd_His[0];
    // An open list is left as it is, so further mouse moves do not refill it.
    if (lv.Visible() || his.Count() == 0) return;
    lv.Clear_Items();
    His_Col_Set(lv, L"対象", 1000);
    std::vector<std::wstring> f;
    for (long i = 1; i <= his.Count(); ++i) {
        const std::wstring e = his.Item(i);
        // Nine empty fields before the split and a resize after it keep f[0] to f[8] readable
        // whatever number of parts the record has. In order: words, kind, option, scope, origin
        // module and member, searched module and member, and the number Set_DDL_Wrd gives to
        // Set_Prc_Pos.
        f.assign(9, L"");
        Mod_Service::Srv_Sep_Txt(e, f);
        f.resize(9);
        // A search whose origin member fails this check gets no row, but its record stays in the
        // history.
        if (!Mod_Sub::Chk_Prc_Exs(f[4] + L"." + f[5], 0)) continue;
        forms::ListItem& it = lv.Add_Item();
        // The row keeps the whole record, so choosing or deleting it does not depend on its place,
        // which skipped records would shift.
        it.Tag = e;
        His_Fil_Row(*this, lv, it,
                    {His_Num(f[1]), f[0], His_Num(f[2]), His_Num(f[3]), f[6], f[7], f[4]});
    }
    const long count = lv.ListItems().Count();
    // With records but no row to show, the list stays hidden.
    if (count == 0) return;
    auto& cols = lv.ColumnHeaders();
    cols.Item(1).Width = Wdn_Col(cols.Item(1).Width, 555);
    cols.Item(2).Width = Wdn_Col(cols.Item(2).Width, 555);
    auto& ix = Controls(L"FPc_DDLIx");
    // The list may reach from the left of the search box to FPc_DDLIx, but is given at least 1000.
    const float room = std::max(1000.0f, ix.Left() - Controls(L"FPc_SrcWd").Left());
    const float w = std::min(cols.Item(1).Width + cols.Item(2).Width + 300, room);
    auto& cmd = Controls(L"FPc_CmdBt");
    // Puts the right edge of the list at the left edge of FPc_DDLIx: with cmd at 200, ix at 5000
    // and a width of 3000, the list starts at 2200 and ends at 5200.
    const float l = cmd.Left() + ix.Left() - w;
    // The tops are added up through the containers, and the height of ix puts the list right below
    // it.
    const float t = Controls(L"FPc_Info").Top() + cmd.Top() + ix.Top() + ix.Height();
    auto& base = Controls(L"FPc_Base");
    // The height left down to 550 above the bottom of FPc_Base. The floor of 1000 wins in a low
    // window, where the list can then pass that bound.
    const float down = std::max(1000.0f, base.Top() + base.Height() - t - 550);
    // At most 30 rows count towards the height, and one row more is added. Five rows of 16 pixels
    // at a factor of 15 give 6 * 16 * 15 = 1440, unless less room is left.
    const long rows = std::min<long>(count, 30);
    const float h =
        std::min(static_cast<float>(rows + 1) * static_cast<float>(lv.Row_Height_Px()) * Mod_Main::MMn_TPPY, down);
    Mod_Form::Shw_His_Lst(lv, l, t, w, h);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Dsp_DDL_Viw");
}

void Frm_Search::Set_DDL_Wrd() {
    // Declared outside the try so that the handler can still name the record's last field; it is
    // empty when the error came before the split.
    std::wstring line;
    try {
        auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
        forms::ListItem* it = lv.SelectedItem();
        if (!it) return;
        Mod_Form::Can_Sel_Chr(nullptr);
        {
            const Evt_Grd evt;  // also given back when a step raises
            std::vector<std::wstring> f(9);
            Mod_Service::Srv_Sep_Txt(it->Tag, f);
            f.resize(9);
            line = f[8];
            // A reference search puts the origin member in the box, the other kinds the stored
            // words.
            Ctl<forms::TextBox>(L"FTx_SrcWd").Text(f[1] == L"18" ? f[5] : f[0]);
            auto& kinds = Ctl<forms::ComboBox>(L"FCx_Object");
            const long kind = His_Num(f[1]);
            // A kind missing from the list falls back to the first entry.
            long idx = 0;
            for (long i = 0; i < kinds.ListCount(); ++i)
                if (kinds.ItemData(i) == kind) {
                    idx = i;
                    break;
                }
            kinds.ListIndex(idx);
            Ctl<forms::OptionButton>(L"FOp_SrcOp", static_cast<int>(His_Num(f[2]))).Value(true);
            Ctl<forms::OptionButton>(L"FOp_Scope", static_cast<int>(His_Num(f[3]))).Value(true);
            Mod_Sub::Get_ACp_Inf();
            const bool here = Mod_Ref::MRf_MdlNam == f[6] && Mod_Ref::MRf_MemNam == f[7];
            // No jump is needed when the scope is wider than a member or the caret is already in
            // the searched one; a module search only brings up its module's window. A reference
            // search, or a member search started from elsewhere, goes to the stored member and
            // position first. Scope 0 for member B while the caret is in C takes the second
            // branch.
            if (f[1] != L"18" && (f[3] != L"0" || here)) {
                if (f[3] == L"1" && Mod_Ref::MRf_MdlNam != f[6]) {
                    if (auto c = Mod_Sub::Fnd_Cmp(f[6])) Mod_Sub::Set_Window(c, true);
                }
            } else {
                Mod_Ref::MRf_MdlNam = f[6];
                Mod_Ref::MRf_MemNam = f[7];
                Mod_Sub::Set_Prc_Pos(His_Num(f[8]), L"");
                forms::DoEvents();
            }
            Set_Res_Viw();
            Chg_Res_Viw(true);
        }
        // Stands outside the block above, so the event guard has ended before the search starts.
        if (Mod_SysInf::SysInfA.ScOpt[6] == 1) Src_Start_Proc(0);
    } catch (...) {
        Mod_Main::Err_Pass(L"Frm_Search -> Set_DDL_Wrd |" + line + L"|");
    }
}

// ---- The lists' events ----------------------------------------------------------------------------------

void Frm_Search::FPc_Hstry_MouseMove(int, int, float, float) try {
    if (!Controls(L"FLv_Hstry").Visible()) Dsp_Hst_Viw();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FPc_Hstry_MouseMove");
}

void Frm_Search::FPc_DDlIx_MouseMove(int, int, float, float) try {
    auto& dd = Controls(L"FLv_DDLst");
    if (dd.Visible()) return;
    // Set before the list is filled, and left in place when Dsp_DDL_Viw finds nothing to show.
    dd.Tag(L"Mouse");
    Dsp_DDL_Viw();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FPc_DDlIx_MouseMove");
}

void Frm_Search::FLv_Hstry_ItemClick(forms::ListItem& Item) try {
    Mod_Form::Can_Sel_Chr(nullptr);
    const long pos = His_Num(Item.Tag);
    // A tag that is no number reads as 0 and is refused, as is a place beyond the present end of
    // the order.
    if (pos < 1 || pos > static_cast<long>(Slt_Ord_Col.size())) return;
    // The slot is made current first, since Chg_Res_Viw is not told which one to show.
    Src_Slt_Inf.Cur = Slt_Ord_Col[static_cast<size_t>(pos - 1)];
    Chg_Res_Viw(false);
    for (int i = 0; i < 3; ++i) Ctl<forms::OptionButton>(L"FOp_Scope", i).ForeColor(forms::vbWindowText);
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    lv.ZOrder(0);
    // Dropping the selection and taking the focus are extras: a failure in either is ignored and
    // its error cleared, so the slot change stands.
    vb::On_Error_Resume([&] {
        if (forms::ListItem* sel = lv.SelectedItem()) sel->Selected(false);
    });
    vb::Err().Clear();
    vb::On_Error_Resume([&] { lv.SetFocus(); });
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FLv_Hstry_ItemClick");
}

void Frm_Search::FLv_Hstry_KeyUp(int& KeyCode, int) try {
    // Enter (13) only closes the list; the slot is changed in FLv_Hstry_ItemClick.
    if (KeyCode == 13) Controls(L"FLv_Hstry").Visible(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FLv_Hstry_KeyUp");
}

void Frm_Search::FLv_Hstry_MouseUp(int Button, int, float, float) try {
    if (Button != forms::vbRightButton) return;
    Mod_Main::MPs_LstRBt = false;
    Mod_Form::Dsp_PUp_Lst(Ctl<forms::ListView>(L"FLv_Hstry"));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FLv_Hstry_MouseUp");
}

void Frm_Search::FMn_LstAl_Click(int Index) try {
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    lv.Visible(false);
    // The order is worked on as a copy and written back to Slt_Ord_Col only after Alg_Hst_Vew
    // returns, so an error raised there leaves the old order in place.
    vb::Collection<long> order;
    for (long s : Slt_Ord_Col) order.Add(s);
    // One element more than there are slots, so that a slot number is its own index; element 0 is
    // unused.
    std::vector<std::wstring> times(Slt_Max + 1);
    for (long i = 1; i <= Slt_Max; ++i) times[static_cast<size_t>(i)] = Src_Slt_Inf[i].Time;
    Mod_Form::Alg_Hst_Vew(Index, lv, order, times, [&](long slot) {
        Clr_Res_Viw(slot);
        // Read again after the clearing, so that the copied time does not outlive the slot's
        // result.
        times[static_cast<size_t>(slot)] = Src_Slt_Inf[slot].Time;
    });
    Slt_Ord_Col.clear();
    for (long i = 1; i <= order.Count(); ++i) Slt_Ord_Col.push_back(order.Item(i));
    // The first slot of the new order becomes current; with an empty order the current slot stays.
    if (!Slt_Ord_Col.empty()) Src_Slt_Inf.Cur = Slt_Ord_Col.front();
    Chg_Res_Viw(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FMn_LstAl_Click");
}

void Frm_Search::FLv_DDLst_KeyUp(int& KeyCode, int Shift) try {
    // Acts on Enter without Shift, Ctrl or Alt, and only with a row selected; otherwise the focus
    // would move to the search box with nothing chosen.
    if (KeyCode != 13 || Shift != 0 || !Ctl<forms::ListView>(L"FLv_DDLst").SelectedItem()) return;
    Set_DDL_Wrd();
    vb::On_Error_Resume([&] { Controls(L"FTx_SrcWd").SetFocus(); });
    vb::Err().Clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FLv_DDLst_KeyUp");
}

void Frm_Search::FLv_DDLst_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbLeftButton) {
        // Set_DDL_Wrd checks for a selected row itself, while the menu below needs its own check.
        Set_DDL_Wrd();
    } else if (Button == forms::vbRightButton && Ctl<forms::ListView>(L"FLv_DDLst").SelectedItem()) {
        Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_PopLD"));
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FLv_DDLst_MouseUp");
}

// The chosen search and every older one leave the history; nothing goes when it is no longer there.
void Frm_Search::FMn_LstDl_Click() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    forms::ListItem* it = lv.SelectedItem();
    if (!it) return;
    // Copied before the list is hidden and the history changed, so the deletion does not depend on
    // the row still being there.
    const std::wstring tag = it->Tag;
    lv.Visible(false);
    Mod_Form::Del_Src_Wrd(0, tag);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FMn_LstDl_Click");
}

// ---- The search box -------------------------------------------------------------------------------------

// Typing while the current slot shows hits moves the new search to another slot, so the shown result
// stays in its own; the undo of the last replacement is withdrawn.
void Frm_Search::FTx_SrcWd_Change() try {
    // Text put in the box by code while this flag is set must not count as typing, or filling the
    // box would move the search to another slot.
    if (Mod_Main::MMn_EvtFlg) return;
    Mod_Form::Can_Sel_Chr(nullptr);
    if (Src_Slt_Inf.Current().HitCnt > 0) {
        const Evt_Grd evt;
        auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
        // The caret is kept over the change of slot and put back without a selection; otherwise
        // the next typed character could land elsewhere or replace text.
        const long pos = box.SelStart();
        Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
        Set_Res_Viw();
        Chg_Res_Viw(true);
        Mod_Form::Can_Sel_Chr(nullptr);
        box.SelStart(pos);
        box.SelLength(0);
        Ctl<forms::OptionButton>(L"FOp_SrcOp", 0).Value(true);
    }
    // Done for every typed change, also when the slot has no hits and the block above is skipped.
    Rdo_Lst.reset();
    FPc_Base_Resize();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FTx_SrcWd_Change");
}

void Frm_Search::FTx_SrcWd_KeyPress(int& KeyAscii) try {
    // Once the text differs from what the slot searched for, Can_Sel_Chr is called, whichever key
    // was pressed.
    if (Ctl<forms::TextBox>(L"FTx_SrcWd").Text() != Src_Slt_Inf.Current().SrcWd) Mod_Form::Can_Sel_Chr(nullptr);
    if (KeyAscii != 13) return;
    // KeyAscii is passed by reference, and 0 swallows the Enter on all the paths below.
    KeyAscii = 0;
    // While the flag is set one Enter is used up without a search; the next one works again.
    if (Msg_Ent_Flg) {
        Msg_Ent_Flg = false;
        return;
    }
    // Enter starts no search for the kinds from 3 up.
    if (Src_Slt_Inf.Current().KndCd >= 3) return;
    auto& let = Ctl<forms::OptionButton>(L"FOp_SrcOp", 2);
    // An assignment search goes back to option 0 before Enter starts it, and does so even when the
    // setting below keeps the search from starting.
    if (let.Value()) {
        const Evt_Grd evt;
        Ctl<forms::OptionButton>(L"FOp_SrcOp", 0).Value(true);
    }
    if (!Mod_Main::MMn_EvtFlg && Mod_SysInf::SysInfA.ScOpt[1] == 1) FBt_Start_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FTx_SrcWd_KeyPress");
}

void Frm_Search::FTx_SrcWd_KeyUp(int& KeyCode, int Shift) try {
    // Ctrl+A (65 is the A key) with no other modifier selects the whole text.
    if (KeyCode != 65 || Shift != forms::vbCtrlMask) return;
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    box.SelStart(0);
    box.SelLength(vb::Len(box.Text()));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FTx_SrcWd_KeyUp");
}

void Frm_Search::FTx_SrcWd_GotFocus() try {
    // When either flag is set the caret and selection stay as they are; otherwise entering the box
    // selects all, so typing replaces the old words.
    if (Mod_Main::MMn_EvtFlg || Mod_Main::MMn_TxtKey) return;
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    box.SelStart(0);
    box.SelLength(vb::Len(box.Text()));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FTx_SrcWd_GotFocus");
}

void Frm_Search::FTx_SrcWd_LostFocus() try {
    auto& box = Ctl<forms::TextBox>(L"FTx_SrcWd");
    // Leaving the box drops the selection and puts the caret at the start.
    box.SelStart(0);
    box.SelLength(0);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FTx_SrcWd_LostFocus");
}
