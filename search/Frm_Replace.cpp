// The replace dialog.
#include "search/Frm_Replace.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Search.h"

namespace Srch {

namespace {
struct Rep_Sta {
    bool Acc = false;
};
Rep_Sta rep_g;
void Rst_Rep_Sta() { rep_g = Rep_Sta{}; }
vb::State_Reset rep_reg_(L"Frm_Replace", &Rst_Rep_Sta);
}  // namespace

bool& MMn_RepAcc = rep_g.Acc;

}  // namespace Srch

using namespace Srch;

Frm_Replace::Frm_Replace() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Replace::Form_Load);
    On(L"Form_Activate", &Frm_Replace::Form_Activate);
    On(L"Form_KeyPress", &Frm_Replace::Form_KeyPress);
    On(L"Form_KeyUp", &Frm_Replace::Form_KeyUp);
    On(L"Form_Unload", &Frm_Replace::Form_Unload);
    On(L"FTx_RepWd_GotFocus", &Frm_Replace::FTx_RepWd_GotFocus);
    Def(L"FBt_Start_Click", &Frm_Replace::FBt_Start_Click);
    Def(L"FBt_Cancel_Click", &Frm_Replace::FBt_Cancel_Click);
}

void Frm_Replace::Design() {
    using namespace forms;
    BorderStyle(3);
    Move(0, 0, 6000, 7200);
    KeyPreview(true);
    Add<Label>(L"Label1", 120, 60, 2700, 240).Caption(L"置換対象文字列");
    Add<Label>(L"Label2", 3000, 60, 2700, 240).Caption(L"置換後の文字列");
    Control* src = &Add<PictureBox>(L"FPc_SrcWd", 120, 330, 2760, 300 * Row_Max);
    Control* rep = &Add<PictureBox>(L"FPc_RepWd", 3000, 330, 2760, 300 * Row_Max);
    for (int i = 0; i < Row_Max; ++i) {
        Add_Element<TextBox>(L"FTx_SrcWd", i, 0, 300.0f * i, 2700, 270, src);
        Add_Element<TextBox>(L"FTx_RepWd", i, 0, 300.0f * i, 2700, 270, rep);
    }
    Add<CommandButton>(L"FBt_Start", 3000, 6400, 1300, 360).Caption(L"実 行 (&S)");
    Add<CommandButton>(L"FBt_Cancel", 4460, 6400, 1300, 360).Caption(L"キャンセル");
}

void Frm_Replace::Form_Load() try {
    using namespace forms;
    Mod_Main::MMn_BsyFlg = true;
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    Caption(L" 文字列置換");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    const bool pattern = Src_Slt_Inf.Current().KndCd == -1;
    int last = 0;
    for (size_t i = 0; i < MMn_RepWrd.size() && i < static_cast<size_t>(Row_Max); ++i) {
        const int r = static_cast<int>(i);
        Ctl<TextBox>(L"FTx_SrcWd", r).Text(MMn_RepWrd[i]);
        auto& box = Ctl<TextBox>(L"FTx_RepWd", r);
        box.Text(MMn_RepWrd[i]);
        if (!pattern) box.Enabled(i < MMn_RepFlg.size() && MMn_RepFlg[i] == 1);
        last = r;
    }
    for (int r = 0; r < Row_Max; ++r) {
        const bool shown = !Ctl<TextBox>(L"FTx_SrcWd", r).Text().empty();
        Controls(L"FTx_SrcWd", r).Visible(shown);
        Controls(L"FTx_RepWd", r).Visible(shown);
    }
    const Control& src = Controls(L"FPc_SrcWd");
    const Control& row = Controls(L"FTx_SrcWd", last);
    const float bottom = src.Top() + row.Top() + row.Height();
    // The two columns end with their last row shown, above the buttons.
    for (const wchar_t* n : {L"FPc_SrcWd", L"FPc_RepWd"}) {
        Control& col = Controls(n);
        col.Height(row.Top() + row.Height() + col.Height() - col.ScaleHeight());
    }
    const float tpp = Screen::TwipsPerPixelY();
    Height(bottom + 72 * tpp);
    for (const wchar_t* b : {L"FBt_Start", L"FBt_Cancel"}) {
        Controls(b).Top(bottom + 8 * tpp);
        if (Control* img = Find_Control(std::wstring(L"IB_") + b)) img->Top(bottom + 8 * tpp);
    }
    Controls(L"FPc_SrcWd").Enabled(false);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Replace -> Form_Load");
}

void Frm_Replace::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    for (const wchar_t* b : {L"IB_FBt_Start", L"IB_FBt_Cancel"})
        if (forms::Control* img = Find_Control(b)) img->Visible(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Replace -> Form_Activate");
}

void Frm_Replace::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) KeyAscii = 0;
}

void Frm_Replace::Form_KeyUp(int& KeyCode, int Shift) try {
    if (KeyCode == 83 && (Shift == 2 || Shift == 4)) FBt_Start_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Replace -> Form_KeyUp");
}

void Frm_Replace::Form_Unload(int&) {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
}

void Frm_Replace::FTx_RepWd_GotFocus(int Index) {
    auto& box = Ctl<forms::TextBox>(L"FTx_RepWd", Index);
    box.SelStart(0);
    box.SelLength(static_cast<long>(box.Text().size()));
}

void Frm_Replace::FBt_Start_Click() try {
    using forms::TextBox;
    const size_t n = MMn_RepWrd.size() < static_cast<size_t>(Row_Max) ? MMn_RepWrd.size() : Row_Max;
    const auto rep = [&](size_t i) { return Ctl<TextBox>(L"FTx_RepWd", static_cast<int>(i)).Text(); };
    const auto src = [&](size_t i) { return Ctl<TextBox>(L"FTx_SrcWd", static_cast<int>(i)).Text(); };
    std::wstring refusal;
    bool changed = false;
    for (size_t i = 0; i < n; ++i) changed = changed || rep(i) != src(i);
    if (!changed) refusal = L"置換後の文字列がすべて置換対象文字列と同じです。   ";
    for (size_t i = 0; i < n && refusal.empty(); ++i)
        if (Controls(L"FTx_RepWd", static_cast<int>(i)).Enabled() && vb::Trim(rep(i)).empty())
            refusal = L"空文字への置換はサポートしていません。   ";
    if (!refusal.empty()) {
        Mod_Service::Srv_Dsp_Msg(refusal, 3, 0, 0, this);
        vb::On_Error_Resume([&] { Controls(L"FTx_RepWd", 0).SetFocus(); });
        return;
    }
    MMn_RepAcc = true;
    if (Src_Slt_Inf.Current().KndCd == -1) {
        std::vector<std::wstring> targets, replacements;
        for (size_t i = 0; i < n; ++i)
            if (rep(i) != src(i)) {
                targets.push_back(src(i));
                replacements.push_back(rep(i));
            }
        MMn_SrcWrd = targets;
        MMn_RepTrg = targets;
        MMn_RepWrd = replacements;
    } else {
        for (size_t i = 0; i < n; ++i) MMn_RepWrd[i] = rep(i);
    }
    Visible(false);
    forms::DoEvents();
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Replace -> FBt_Start_Click");
}

void Frm_Replace::FBt_Cancel_Click() try {
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Replace -> FBt_Cancel_Click");
}
