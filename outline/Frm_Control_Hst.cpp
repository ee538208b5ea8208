// The outline's two drop-down lists: the procedure history (procedures outlined earlier that no view
// shows any more) and the view list (the views in use, the caret's procedure starred).
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_SysInf.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Timer_Menu.h"
#include "runtime/Vb_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_His.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Num.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;
using Mod_SysInf::SysInfA;

// "module.member" split at its first dot.
std::pair<std::wstring, std::wstring> Hst_Key_Split(const std::wstring& key) {
    const size_t dot = key.find(L'.');
    if (dot == std::wstring::npos) return {key, L""};
    return {key.substr(0, dot), key.substr(dot + 1)};
}

}  // namespace

void Frm_Control::Reg_Hst() {
    On(L"FLv_DDLst_MouseUp", &Frm_Control::FLv_DDLst_MouseUp);
    On(L"FLv_DDLst_KeyUp", &Frm_Control::FLv_DDLst_KeyUp);
    On(L"FMn_LstDl_Click", &Frm_Control::FMn_LstDl_Click);
    On(L"FPc_DDLIx_MouseMove", &Frm_Control::FPc_DDlIx_MouseMove);
    On(L"FLv_Hstry_ItemClick", &Frm_Control::FLv_Hstry_ItemClick);
    On(L"FLv_Hstry_MouseUp", &Frm_Control::FLv_Hstry_MouseUp);
    On(L"FLv_Hstry_KeyUp", &Frm_Control::FLv_Hstry_KeyUp);
    On(L"FMn_LstAl_Click", &Frm_Control::FMn_LstAl_Click);
    On(L"FPc_Hstry_MouseMove", &Frm_Control::FPc_Hstry_MouseMove);
    Def(L"Dsp_Hst_Viw", &Frm_Control::Dsp_Hst_Viw);
}

void Frm_Control::Design_Hst() {
    Mod_Form::Dsg_His_Mnu(*this);
    auto& vw = Add<forms::Menu>(L"FMn_PopVw");
    vw.Caption(L"リストポップアップ");
    vw.Visible(false);
    const wchar_t* const clr[] = {L"チェックしたビューをクリア", L"未チェックのビューをクリア", L"すべてのビューをクリア"};
    for (int i = 0; i < 3; ++i) {
        auto& m = Add_Element<forms::Menu>(L"FMn_LstAl", i);
        m.Caption(clr[i]);
        m.Parent_Menu(&vw);
    }
}

// The key P: the view list opened from the keyboard, or hidden when it is shown.
void Frm_Control::Tgl_Hst_Viw() {
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    if (lv.Visible()) {
        lv.Visible(false);
        return;
    }
    Controls(L"FLv_DDLst").Visible(false);
    lv.Tag(L"Key");
    Dsp_Hst_Viw();
}

// The key L (and the key P's hiding of this list): the history list opened from the keyboard, or
// hidden when it is shown.
void Frm_Control::Tgl_DDL_Viw() {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    if (lv.Visible()) {
        lv.Visible(false);
        return;
    }
    Controls(L"FLv_Hstry").Visible(false);
    lv.Tag(L"Key");
    Dsp_DDL_Viw();
}

// Empties a list and its three column widths before a fill.
void Frm_Control::Clr_Lst_Col(forms::ListView& lv) {
    lv.Clear_Items();
    for (long c = 1; c <= 3; ++c) lv.ColumnHeaders().Item(c).Width = 0;
}

// One row from the loaded records: name (starred), module and description, each column widened to
// its text as the measuring label reads it.
void Frm_Control::Add_Lst_Row(forms::ListView& lv, const std::wstring& module, const std::wstring& member,
                              const std::wstring& tag, bool star) {
    using namespace Mod_Ref;
    Set_Mdl_Fld(module);
    const std::wstring mdl_img = Set_Mdl_Img();
    Set_Mem_Fld(module, member);
    forms::ListItem& r = lv.Add_Item(0, {}, L" " + member + (star ? L"★" : L""), {}, Set_Mem_Img());
    r.Tag = tag;
    r.ForeColor = static_cast<forms::Color>(SysInfA.ClrPrc);
    auto& m = r.Add_Sub({}, L" " + module, mdl_img);
    m.ForeColor = static_cast<forms::Color>(SysInfA.ClrMdl);
    auto& d = r.Add_Sub({}, L" " + MRf_MemDsc);
    d.ForeColor = static_cast<forms::Color>(SysInfA.ClrCmt);
    auto& txl = Ctl<forms::Label>(L"FLb_TxtLn");
    const std::wstring cells[] = {r.Text, m.Text, d.Text};
    for (long c = 1; c <= 3; ++c) {
        txl.Caption(cells[c - 1]);
        auto& col = lv.ColumnHeaders().Item(c);
        if (txl.Width() > col.Width) col.Width = txl.Width();
    }
}

// The widened columns, the comment column only when the lists show comments; their sum.
float Frm_Control::Set_Lst_Col(forms::ListView& lv, float name_pad) {
    auto& c = lv.ColumnHeaders();
    c.Item(1).Width += name_pad;
    c.Item(2).Width += 555;
    c.Item(3).Width = SysInfA.VDsCm == 1 ? c.Item(3).Width + 555 : 0;
    return c.Item(1).Width + c.Item(2).Width + c.Item(3).Width;
}

float Frm_Control::Lst_Row_Hgt(const forms::ListView& lv) const {
    return static_cast<float>(lv.Row_Height_Px()) * Mod_Main::MMn_TPPY;
}

void Frm_Control::Dsp_DDL_Viw() try {
    auto& h = Mod_Main::Ctl_His_Col;
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    if (lv.Visible() || h.Count() == 0) return;
    Clr_Lst_Col(lv);
    const auto& V = Ctl_Viw_Inf;
    for (long i = 1; i <= h.Count(); ++i) {
        const std::wstring e = h.Item(i);
        const auto [mdl, mem] = Hst_Key_Split(e);
        bool shown = false;
        for (long n = 1; n <= V.Cnt && !shown; ++n)
            shown = V.Viw[static_cast<size_t>(n)].Mdl == mdl && V.Viw[static_cast<size_t>(n)].Mem == mem;
        if (shown || !Mod_Sub::Chk_Prc_Exs(e, 0)) continue;
        Add_Lst_Row(lv, mdl, mem, e, false);
    }
    const long rows = lv.ListItems().Count();
    if (rows == 0) return;
    const float sum = Set_Lst_Col(lv, 555);
    auto& ddl = Controls(L"FPc_DDLIx");
    const float limit = std::max(ddl.Left() - Controls(L"FPc_SelMM", 1).Left(), 1000.0f);
    const float width = std::min(sum + 300, limit);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    const float left = base.Left() + ddl.Left() - width;
    const float top = Controls(Mod_FormS::Frm::FPc_CmdBt).Top() + Controls(L"FPc_Info").Top() + ddl.Top() + ddl.Height();
    const float room = std::max(base.Top() + base.Height() - top - 550, 1000.0f);
    const float height = std::min(static_cast<float>(std::min(rows, 30L) + 1) * Lst_Row_Hgt(lv), room);
    Mod_Form::Shw_His_Lst(lv, left, top, width, height);
    Edt_Dsp_Btn();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Dsp_DDL_Viw");
}

// The chosen history entry outlined again in a view of its own.
void Frm_Control::Set_DDL_Inf() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    forms::ListItem* it = lv.SelectedItem();
    if (!it) return;
    const std::wstring tag = it->Tag;
    lv.Visible(false);
    Mod_Form::Can_Sel_Chr(nullptr);
    const auto [mdl, mem] = Hst_Key_Split(tag);
    Set_Res_Viw(mdl, mem);
    Chg_Res_Viw(1);
    Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Set_DDL_Inf");
}

void Frm_Control::FLv_DDLst_MouseUp(int Button, int, float, float) try {
    if (Button == 1) {
        Set_DDL_Inf();
    } else if (Button == 2) {
        Mod_Form::Pop_His_Mnu(*this, Ctl<forms::ListView>(L"FLv_DDLst"));
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FLv_DDLst_MouseUp");
}

void Frm_Control::FLv_DDLst_KeyUp(int& KeyCode, int Shift) try {
    if (KeyCode == 13 && Shift == 0 && Ctl<forms::ListView>(L"FLv_DDLst").SelectedItem()) Set_DDL_Inf();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FLv_DDLst_KeyUp");
}

// The chosen entry and every older one leave the history; nothing goes when the entry is no longer
// in it (the list is not refilled while shown).
void Frm_Control::FMn_LstDl_Click() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    forms::ListItem* it = lv.SelectedItem();
    if (!it) return;
    const std::wstring tag = it->Tag;
    lv.Visible(false);
    Mod_Form::Del_His_Ent(Mod_Main::Ctl_His_Col, tag);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_LstDl_Click");
}

void Frm_Control::FPc_DDlIx_MouseMove(int, int, float, float) try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    if (lv.Visible()) return;
    lv.Tag(L"Mouse");
    Dsp_DDL_Viw();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FPc_DDlIx_MouseMove");
}

// The views in use in view order, the caret's procedure starred; opens upwards from the view-count
// panel at the pointer, kept inside the view area.
void Frm_Control::Dsp_Hst_Viw() try {
    using namespace Mod_Ref;
    const auto& V = Ctl_Viw_Inf;
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    auto key_of = [&](long n) { return V.Viw[static_cast<size_t>(n)].Mdl + L"." + V.Viw[static_cast<size_t>(n)].Mem; };
    bool any = false;
    for (long n : Viw_Ord)
        if (!V.Viw[static_cast<size_t>(n)].DspTim.empty() && Mod_Sub::Chk_Prc_Exs(key_of(n), 0)) {
            any = true;
            break;
        }
    if (!any) {
        lv.Visible(false);
        return;
    }
    if (lv.Visible()) return;
    Mod_Sub::Get_ACp_Inf();
    const std::wstring cm = MRf_MdlNam, cp = MRf_MemNam;
    Clr_Lst_Col(lv);
    for (size_t i = 0; i < Viw_Ord.size(); ++i) {
        const auto& v = V.Viw[static_cast<size_t>(Viw_Ord[i])];
        if (v.DspTim.empty()) continue;
        Add_Lst_Row(lv, v.Mdl, v.Mem, std::to_wstring(i + 1), v.Mdl == cm && v.Mem == cp);
    }
    const float sum = Set_Lst_Col(lv, 855);
    Mod_Form::Shw_Viw_Lst(lv, Controls(Mod_FormS::Frm::FPc_Base), Controls(L"FPc_Hstry"), sum + 300);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Dsp_Hst_Viw");
}

// A row's view becomes current; the list stays open so the user can step through the views.
void Frm_Control::FLv_Hstry_ItemClick(forms::ListItem& Item) try {
    Mod_Form::Can_Sel_Chr(nullptr);
    const long p = vb::CLng(Item.Tag);
    if (p >= 1 && p <= static_cast<long>(Viw_Ord.size())) Ctl_Viw_Inf.Cur = Viw_Ord[static_cast<size_t>(p - 1)];
    Chg_Res_Viw(0);
    auto& lv = Ctl<forms::ListView>(L"FLv_Hstry");
    lv.ZOrder(0);
    vb::On_Error_Resume([&] {
        if (forms::ListItem* it = lv.SelectedItem()) it->Selected(false);
        lv.SetFocus();
    });
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FLv_Hstry_ItemClick");
}

void Frm_Control::FLv_Hstry_MouseUp(int Button, int, float, float) try {
    if (Button != 2) return;
    Mod_Main::MPs_LstRBt = false;
    Mod_Form::Dsp_PUp_Lst(Ctl<forms::ListView>(L"FLv_Hstry"));
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FLv_Hstry_MouseUp");
}

void Frm_Control::FLv_Hstry_KeyUp(int& KeyCode, int) try {
    if (KeyCode == 13) Controls(L"FLv_Hstry").Visible(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FLv_Hstry_KeyUp");
}

// Clears the checked (0), unchecked (1) or all (2) views; the first view of the new order is current.
void Frm_Control::FMn_LstAl_Click(int Index) try {
    auto& V = Ctl_Viw_Inf;
    vb::Collection<long> order;
    for (long n : Viw_Ord) order.Add(n);
    std::vector<std::wstring> times(static_cast<size_t>(V.Cnt) + 1);
    for (long n = 1; n <= V.Cnt; ++n) times[static_cast<size_t>(n)] = V.Viw[static_cast<size_t>(n)].DspTim;
    Mod_Form::Alg_Hst_Vew(Index, Ctl<forms::ListView>(L"FLv_Hstry"), order, times, [&](long view) {
        Clr_Res_Viw(view, 0);
        times[static_cast<size_t>(view)].clear();
    });
    Viw_Ord.clear();
    for (long i = 1; i <= order.Count(); ++i) Viw_Ord.push_back(order.Item(i));
    V.Cur = Viw_Ord.front();
    Chg_Res_Viw(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_LstAl_Click");
}

void Frm_Control::FPc_Hstry_MouseMove(int, int, float, float) try {
    if (!Controls(L"FLv_Hstry").Visible()) Dsp_Hst_Viw();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FPc_Hstry_MouseMove");
}

}  // namespace Outline
