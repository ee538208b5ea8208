// The chart's pop-up menus: the context menu of the tree and the pane (switch the tree, copy) and the
// display-edit menu (open or close a subtree, cut the tree to the selected node's path, restore it).
#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Mod_Chart {

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

void Frm_Chart::Dsg_Mnu() {
    using forms::Menu;
    auto& pop = Add<Menu>(L"FMn_Popup");
    pop.Caption(L"ポップアップメニュー");
    pop.Visible(false);
    const struct {
        const wchar_t* name;
        int index;
        const wchar_t* cap;
    } pop_items[] = {
        {L"FMn_Normal", -1, L"▼ 呼出関係を表示"},      {L"FMn_Reverce", -1, L"▲ 参照関係を表示"},
        {L"FMn_SepP1", -1, L"-"},                      {L"FMn_Copy", 0, L"クリップボードにコピー"},
        {L"FMn_Copy", 1, L"Wordにエクスポート"},       {L"FMn_LCopy", 0, L"クリップボードにコピー"},
        {L"FMn_LCopy", 1, L"Wordにエクスポート"},
    };
    for (const auto& i : pop_items) {
        Menu& m = i.index < 0 ? Add<Menu>(i.name) : Add_Element<Menu>(i.name, i.index);
        m.Caption(i.cap);
        m.Parent_Menu(&pop);
    }
    auto& dsp = Add<Menu>(L"FMn_DspEd");
    dsp.Caption(L"ポップアップメニュー(表示編集)");
    dsp.Visible(false);
    const std::pair<const wchar_t*, const wchar_t*> dsp_items[] = {
        {L"FMn_Open", L"下位のプロシージャをすべて表示する"},
        {L"FMn_Close", L"下位のプロシージャを表示しない"},
        {L"FMn_Sep01", L"-"},
        {L"FMn_Select", L"ルート外の上位プロシージャを表示しない"},
        {L"FMn_Expand", L"すべての上位プロシージャを表示する"},
    };
    for (const auto& [name, cap] : dsp_items) {
        Menu& m = Add<Menu>(name);
        m.Caption(cap);
        m.Parent_Menu(&dsp);
    }
}

// The context menu of the tree ("C") or the detail pane ("L"); none while the left button is down or
// while the chart shows no reference. A failure setting up the items only suppresses the menu.
void Frm_Chart::Dsp_PUp_Mnu(std::wstring kind) try {
    if (win32::GetKeyState(win32::VK_LBUTTON) < 0 || !MMn_CrtRef) return;
    const bool tree = kind == L"C", pane = kind == L"L", rtf = SysInfA.CCpSc == 1;
    MMn_LstErr = vb::On_Error_Resume([&] {
        auto& normal = Ctl<forms::Menu>(L"FMn_Normal");
        auto& reverce = Ctl<forms::Menu>(L"FMn_Reverce");
        normal.Visible(tree);
        reverce.Visible(tree);
        normal.Enabled(FBt_Normal->Enabled());
        reverce.Enabled(FBt_Reverce->Enabled());
        Ctl<forms::Menu>(L"FMn_SepP1").Visible(tree);
        Ctl<forms::Menu>(L"FMn_Copy", 0).Visible(tree);
        Ctl<forms::Menu>(L"FMn_Copy", 1).Visible(tree && rtf);
        Ctl<forms::Menu>(L"FMn_LCopy", 0).Visible(pane);
        Ctl<forms::Menu>(L"FMn_LCopy", 1).Visible(pane && rtf);
    });
    if (MMn_LstErr != 0) return;
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_Popup"));
} catch (...) {
    Err_Pass(L"Frm_Chart -> Dsp_PUp_Mnu");
}

// The display-edit menu for the selected node (the charted procedure when none is selected).
void Frm_Chart::Dsp_PUp_Dsp() try {
    if (win32::GetKeyState(win32::VK_LBUTTON) < 0 || !MMn_CrtRef) return;
    auto& nodes = FTv_Chart->Nodes();
    forms::Node* target = FTv_Chart->SelectedItem();
    if (!target && nodes.Count() >= 2) target = &nodes.Item(2);
    if (!target) return;
    const bool kids = target->Children() > 0;
    Ctl<forms::Menu>(L"FMn_Open").Enabled(kids);
    Ctl<forms::Menu>(L"FMn_Close").Enabled(kids);
    Ctl<forms::Menu>(L"FMn_Select").Enabled(target->Index() > 2 && !Crt_CutFlg);
    Ctl<forms::Menu>(L"FMn_Expand").Enabled(Crt_CutFlg);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<forms::Menu>(L"FMn_DspEd"));
} catch (...) {
    Err_Pass(L"Frm_Chart -> Dsp_PUp_Dsp");
}

void Frm_Chart::FBt_Node_Click() try {
    Dsp_PUp_Dsp();
} catch (...) {
    Err_End(L"Frm_Chart -> FBt_Node_Click");
}

void Frm_Chart::FMn_Normal_Click() try {
    FBt_Normal_Click();
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Normal_Click");
}

void Frm_Chart::FMn_Reverce_Click() try {
    FBt_Reverce_Click();
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Reverce_Click");
}

void Frm_Chart::FMn_Open_Click() try {
    Rev_Nod_Opn(true);
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Open_Click");
}

void Frm_Chart::FMn_Close_Click() try {
    Rev_Nod_Opn(false);
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Close_Click");
}

// Cuts the tree to the path from the root to the selected node and that node's subtree: every
// sibling of the node and of each node above it goes. The expansion is saved for the restore.
void Frm_Chart::FMn_Select_Click() try {
    forms::Node* sel = FTv_Chart->SelectedItem();
    if (!sel) return;
    Crt_Cur_Grd cur;
    FTv_Chart->Visible(false);
    Sav_Nod_Exp();
    for (forms::Node* n = sel; n; n = n->Parent()) {
        for (forms::Node* s = n->FirstSibling(); s;) {
            forms::Node* next = s->Next();
            if (s != n) FTv_Chart->Remove_Node(*s);
            s = next;
        }
    }
    FTv_Chart->Visible(true);
    Crt_CutFlg = true;
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Select_Click");
}

// Rebuilds the full tree of the charted procedure by the mode, with the expansion and the selection
// saved by the cut.
void Frm_Chart::FMn_Expand_Click() try {
    Crt_Cur_Grd cur;
    if (!MMn_CrtExp) Sav_Nod_Exp();
    Reb_Crt();
    Set_Nod_Exp();
    Clk_Sel_Nod();
    Crt_CutFlg = false;
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_Expand_Click");
}

// Puts a copy on the clipboard, as rich text or plain text; then pastes it into a started word
// processor (index 1) or tells that it was copied (the copy-message setting). A clipboard that
// refuses is told and nothing is pasted.
void Frm_Chart::Put_Crt_Clp(const std::wstring& text, bool rtf, int index) {
    MMn_LstErr = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(text, rtf ? win32::Clipboard::vbCFRTF : win32::Clipboard::vbCFText);
    });
    if (MMn_LstErr != 0)
        Mod_Service::Srv_Dsp_Msg(L"コピーに失敗しました。    ", 4, 0, 0, this);
    else if (index == 1)
        Mod_ApiDf::Exc_Cpy_App(L"Word");
    else if (SysInfA.CClMs == 1)
        Mod_Service::Srv_Dsp_Msg(L"コピーしました。    ", 4, 0, 0, this);
}

// The detail pane: the document it shows last as rich text, or its plain text.
void Frm_Chart::FMn_LCopy_Click(int Index) try {
    Fcs_Tmr_Grd tmr;
    const bool rtf = SysInfA.CCpSc == 1;
    Put_Crt_Clp(rtf ? Crt_RtfTxt : FRt_Info->Text(), rtf, Index);
} catch (...) {
    Err_End(L"Frm_Chart -> FMn_LCopy_Click");
}

}  // namespace Mod_Chart
