// The chart's history list: resting the mouse on the small button beside the header opens the charted
// procedures, newest first; a row charts its procedure again in its mode; the row menu deletes that
// entry and every older one.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "chart/Frm_Chart.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/List_View.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_His.h"

namespace Mod_Chart {

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

// An entry's module, procedure and mode ("1" callees, "2" callers, "3" unreferenced procedures).
std::vector<std::wstring> Ddl_Fld(const std::wstring& entry) {
    std::vector<std::wstring> f(3);
    Mod_Service::Srv_Sep_Txt(entry, f);
    return f;
}

}  // namespace

void Frm_Chart::Dsg_DDL() { Mod_Form::Dsg_His_Mnu(*this); }

// The list under the button, filled anew from the history; procedures that vanished are left out
// (their entries stay).
void Frm_Chart::Dsp_DDL_Viw() try {
    using namespace Mod_Ref;
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    if (lv.Visible() || Crt_His_Col.Count() == 0) return;
    lv.Clear_Items();
    auto& cols = lv.ColumnHeaders();
    for (long c = 1; c <= 3; ++c) cols.Item(c).Width = 0;
    auto& txl = Ctl<forms::Label>(L"FLb_TxtLn");
    const auto widen = [&](long c, const std::wstring& text) {
        txl.Caption(text);
        if (txl.Width() > cols.Item(c).Width) cols.Item(c).Width = txl.Width();
    };
    for (long i = 1; i <= Crt_His_Col.Count(); ++i) {
        const std::wstring entry = Crt_His_Col.Item(i);
        const std::vector<std::wstring> f = Ddl_Fld(entry);
        if (!Mod_Sub::Chk_Prc_Exs(f[0] + L"." + f[1], 0)) continue;
        Set_Mdl_Fld(f[0]);
        const std::wstring mdl_img = Set_Mdl_Img();
        Set_Mem_Fld(f[0], f[1]);
        const wchar_t* mark = f[2] == L"1" ? L" ▼ " : f[2] == L"3" ? L" × " : L" ▲ ";
        forms::ListItem& r = lv.Add_Item(0, {}, mark + f[1], {}, Set_Mem_Img());
        r.ForeColor = static_cast<forms::Color>(f[2] == L"1" ? SysInfA.ClrPrc : SysInfA.ClrRef);
        r.Tag = entry;
        widen(1, r.Text);
        auto& m = r.Add_Sub({}, L" " + f[0], mdl_img);
        m.ForeColor = static_cast<forms::Color>(SysInfA.ClrMdl);
        widen(2, m.Text);
        auto& d = r.Add_Sub({}, MRf_MemDsc);
        d.ForeColor = static_cast<forms::Color>(SysInfA.ClrCmt);
        widen(3, d.Text);
    }
    const long rows = lv.ListItems().Count();
    if (rows == 0) return;
    const float limit = std::max(FPc_DDLIx->Left() - FPc_SelMM[1]->Left(), 1000.0f);
    cols.Item(1).Width += 555;
    cols.Item(2).Width += 555;
    cols.Item(3).Width = SysInfA.VDsCm == 1 ? cols.Item(3).Width + 555 : 0;
    const float width = std::min(cols.Item(1).Width + cols.Item(2).Width + cols.Item(3).Width + 100, limit);
    auto& base = Controls(Mod_FormS::Frm::FPc_Base);
    const float left = FPc_DDLIx->Left() + base.Left() - width;
    const float top = FPc_DDLIx->Top() + FPc_DDLIx->Height() + Controls(Mod_FormS::Frm::FPc_CmdBt).Top();
    const float room = std::max(base.Top() + base.Height() - top - 550, 1000.0f);
    const float row = static_cast<float>(lv.Row_Height_Px()) * MMn_TPPY;
    const float height = std::min(static_cast<float>(std::min(rows, 30L) + 1) * row, room);
    Mod_Form::Shw_His_Lst(lv, left, top, width, height);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Dsp_DDL_Viw");
}

// Charts the chosen entry again: the code window at its procedure, then the tree of its mode; the
// unreferenced procedures of the procedure's module for a mode "3" entry.
void Frm_Chart::Set_DDL_Inf() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    const forms::ListItem* it = lv.SelectedItem();
    if (!it) return;
    const std::vector<std::wstring> f = Ddl_Fld(it->Tag);
    lv.Visible(false);
    Mod_Form::Can_Sel_Chr(nullptr);
    if (!Mod_Sub::Chk_Prc_Exs(f[0] + L"." + f[1], 1)) return;
    Mod_Sub::Set_Prc_Pos(0, f[1]);
    if (f[2] == L"1") Set_Ref_Tree(0);
    else if (f[2] == L"2") Set_Rev_Tree(0);
    else if (f[2] == L"3") Set_NRf_Tree(0);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Set_DDL_Inf");
}

void Frm_Chart::FPc_DDLIx_MouseMove(int, int, float, float) try {
    auto& lv = Controls(L"FLv_DDLst");
    if (lv.Visible()) return;
    lv.Tag(L"Mouse");
    Dsp_DDL_Viw();
} catch (...) {
    Err_End(L"Frm_Chart -> FPc_DDLIx_MouseMove");
}

void Frm_Chart::FLv_DDLst_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbLeftButton) {
        Set_DDL_Inf();
    } else if (Button == forms::vbRightButton) {
        Mod_Form::Pop_His_Mnu(*this, Ctl<forms::ListView>(L"FLv_DDLst"));
    }
} catch (...) {
    Err_End(L"Frm_Chart -> FLv_DDLst_MouseUp");
}

void Frm_Chart::FLv_DDLst_KeyUp(int& KeyCode, int Shift) try {
    if (KeyCode == 13 && Shift == 0 && Ctl<forms::ListView>(L"FLv_DDLst").SelectedItem()) Set_DDL_Inf();
} catch (...) {
    Err_End(L"Frm_Chart -> FLv_DDLst_KeyUp");
}

// The chosen entry and every older one leave the history; nothing goes when the entry is no longer in
// it (the list is not refilled while it is shown, and a project switch reloads the history).
void Frm_Chart::FMn_LstDl_Click() try {
    auto& lv = Ctl<forms::ListView>(L"FLv_DDLst");
    const forms::ListItem* it = lv.SelectedItem();
    if (!it) return;
    const std::wstring tag = it->Tag;
    lv.Visible(false);
    Mod_Form::Del_His_Ent(Crt_His_Col, tag);
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_LstDl_Click");
}

}  // namespace Mod_Chart
