// The line-label dialog.
#include "codewin/Frm_LinNo.h"

#include "codewin/Dlg_Sts.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Str.h"

Frm_LinNo::Frm_LinNo() : Form(Form_Name) {
    On(L"Form_Load", &Frm_LinNo::Form_Load);
    On(L"Form_Activate", &Frm_LinNo::Form_Activate);
    On(L"Form_KeyUp", &Frm_LinNo::Form_KeyUp);
    On(L"Form_Unload", &Frm_LinNo::Form_Unload);
    Def(L"FBt_Start_Click", &Frm_LinNo::FBt_Start_Click);
    Def(L"FBt_Cancel_Click", &Frm_LinNo::FBt_Cancel_Click);
}

// The index is also the scope number kept in LMOpt: 0 the caret's procedure, 1 its module, 2 every
// module. The order of the captions in Design must keep to it.
forms::OptionButton& Frm_LinNo::FOp_Scope(int index) {
    return Ctl<forms::OptionButton>(L"FOp_Scope", index);
}

// Index 0 sets labels and 1 removes them; FBt_Start_Click turns these into modes 1 and 2.
forms::OptionButton& Frm_LinNo::FOp_Mode(int index) {
    return Ctl<forms::OptionButton>(L"FOp_Mode", index);
}

void Frm_LinNo::Design() {
    BorderStyle(3);
    Move(0, 0, 4920, 2760);  // its client area holds the frames, the buttons and the status bar
    KeyPreview(true);
    FFr_Scope = &Add<forms::Frame>(L"FFr_Scope", 120, 90, 2640, 1260);
    FFr_Scope->Caption(L" 対象 ");  // the caption box keeps a blank on each side
    const wchar_t* scopes[] = {L"選択中のプロシージャ", L"選択中のモジュール", L"すべてのモジュール"};
    for (int i = 0; i < 3; ++i)
        Add_Element<forms::OptionButton>(L"FOp_Scope", i, 150, 270 + 300.0f * i, 2400, 270, FFr_Scope)
            .Caption(scopes[i]);
    FFr_Mode = &Add<forms::Frame>(L"FFr_Mode", 2880, 90, 1800, 960);
    FFr_Mode->Caption(L" 処理 ");
    const wchar_t* modes[] = {L"設定", L"解除"};
    for (int i = 0; i < 2; ++i)
        Add_Element<forms::OptionButton>(L"FOp_Mode", i, 150, 270 + 300.0f * i, 1500, 270, FFr_Mode)
            .Caption(modes[i]);
    FOp_Mode(0).Value(true);
    FBt_Start = &Add<forms::CommandButton>(L"FBt_Start", 2880, 1440, 870, 360);
    FBt_Start->Caption(L"実行(&Ｒ)");
    FBt_Start->Default(true);
    FBt_Cancel = &Add<forms::CommandButton>(L"FBt_Cancel", 3810, 1440, 870, 360);
    FBt_Cancel->Caption(L"閉じる");
    FSb_Info = &Add<forms::StatusBar>(L"FSb_Info", 0, 1980, 4830, 330);
    FSb_Info->Add_Panel(1).Width(4830);
    // The strip and its parts start hidden and mostly without size; Dlg_Sts::Shw_Prg lays them
    // over the status bar when a run begins.
    FPc_Prog = &Add<forms::PictureBox>(L"FPc_Prog", 0, 0, 0, 0);
    FPc_Prog->Visible(false);
    FLb_PrgTx = &Add<forms::Label>(L"FLb_PrgTx", 0, 0, 1500, 240, FPc_Prog);
    FPc_PrgFr = &Add<forms::PictureBox>(L"FPc_PrgFr", 1500, 0, 0, 0, FPc_Prog);
    FLb_PrgBr = &Add<forms::Label>(L"FLb_PrgBr", 0, 0, 0, 0, FPc_PrgFr);
    // Opaque, as a transparent label would not show its back colour and the bar would stay
    // invisible.
    FLb_PrgBr->BackStyle(1);
    FLb_PrgBr->BackColor(forms::RGB(0, 255, 0));
}

void Frm_LinNo::Form_Load() try {
    Mod_Main::MMn_BsyFlg = true;
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" 行ラベルの設定・解除");
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // The buttons as wide as their captions need in the dialog's font: the processing frame above
    // them, the status bar and the dialog widen with them, so that they keep to its edges.
    if (const float grow = Mod_Entry::Fit_Row(*this, {FBt_Start, FBt_Cancel}); grow > 0) {
        Mod_Entry::Wdn_Frame(*FFr_Mode, grow);
        Dlg_Sts::Widen(*this, *FSb_Info, grow);
    }
    // Each load starts with every module chosen, whatever scope LMOpt still holds from an earlier
    // run.
    FOp_Scope(2).Value(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> Form_Load");
}

void Frm_LinNo::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    // Read at every activation, as the caret may have moved while another window was active.
    Dlg_Sts::Set_Crt_Pnl(*FSb_Info);
} catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> Form_Activate");
}

void Frm_LinNo::Form_KeyUp(int& KeyCode, int Shift) try {
    // R with either Ctrl or Alt, but not with both, since Shift is compared as a whole.
    if (KeyCode == 82 && (Shift == forms::vbCtrlMask || Shift == forms::vbAltMask)) FBt_Start_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> Form_KeyUp");
}

void Frm_LinNo::FBt_Start_Click() try {
    long scope = 2;
    for (int i = 0; i < 3; ++i)
        if (FOp_Scope(i).Value()) scope = i;
    // Has to be stored before the run: Set_LinNo and Set_LNo_Lop take the scope from here, not
    // from a parameter.
    Mod_SysInf::SysInfA.LMOpt = static_cast<Mod_SysInf::Byte>(scope);
    Set_LinNo(FOp_Mode(0).Value() ? 1 : 2);
    forms::Unload(*this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> FBt_Start_Click");
}

void Frm_LinNo::FBt_Cancel_Click() try { forms::Unload(*this); } catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> FBt_Cancel_Click");
}

void Frm_LinNo::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_LinNo -> Form_Unload");
}

// Goes through the project's modules and hands those in scope to Set_LNo_Lop, with the procedure's
// name only for scope 0. The hourglass pointer and the progress strip are up meanwhile.
void Frm_LinNo::Set_LinNo(long mode) try {
    using namespace Mod_Ref;
    forms::Screen::MousePointer(11);
    Mod_Sub::Get_ACp_Inf();
    // Copied now, because Set_LNo_Lop writes to the same shared fields; read later, they would no
    // longer tell where the caret was.
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    FLb_PrgTx->Caption(mode == 1 ? L"行ラベル設定中" : L"行ラベル解除中");
    Dlg_Sts::Shw_Prg(*FSb_Info, *FPc_Prog, *FLb_PrgTx, *FPc_PrgFr, *FLb_PrgBr,
                     4 * (Mod_Main::MMn_TPPX > 0 ? Mod_Main::MMn_TPPX : 15));

    auto prj = Mod_Sub::Int::Act_Prj();
    // Only names are kept, and Set_LNo_Lop looks each component up again, so one that is gone by
    // then is simply passed over.
    std::vector<std::wstring> names;
    if (prj)
        for (const auto& c : *prj->VBComponents()) names.push_back(c->Name());
    long total = 0, done = 0;
    // Counts with the same test as the loop below, so done reaches total exactly and the bar ends
    // full.
    for (const auto& n : names) total += Mod_Sub::Chk_Mdl_Typ(n) ? 1 : 0;
    const long scope = Mod_SysInf::SysInfA.LMOpt;
    for (const auto& n : names) {
        if (!Mod_Sub::Chk_Mdl_Typ(n)) continue;
        ++done;
        // Scopes 0 and 1 both touch the caret's module alone; the other modules only move the bar
        // on.
        if (scope == 2 || n == mdl) Set_LNo_Lop(mode, n, scope == 0 ? mem : std::wstring());
        Dlg_Sts::Set_Prg(*FPc_Prog, *FPc_PrgFr, *FLb_PrgBr, done, total);
    }
    FPc_Prog->Visible(false);
    forms::Screen::MousePointer(0);
} catch (...) {
    // Put back before the error is passed on, or the hourglass would remain after the run has
    // failed.
    forms::Screen::MousePointer(0);
    Mod_Main::Err_Pass(L"Frm_LinNo -> Set_LinNo");
}

// Walks the code below the declarations one procedure at a time, asking Get_CML_Inf at each step
// which procedure holds the line. An empty procedure name goes with scopes 1 and 2, where it is
// not compared.
void Frm_LinNo::Set_LNo_Lop(long mode, const std::wstring& component, const std::wstring& procedure) try {
    using namespace Mod_Ref;
    using Mod_Sub::ACp_Inf;
    auto comp = Mod_Sub::Int::Fnd_Cmp(component);
    if (!comp) return;
    auto cm = comp->CodeModule();
    const long scope = Mod_SysInf::SysInfA.LMOpt;
    long at = cm->CountOfDeclarationLines() + 1;
    // The line count is read again on every round, so the end of the walk follows any change in
    // the module's length.
    while (at <= cm->CountOfLines()) {
        // Get_CML_Inf takes its module and line from these shared fields. Both are set on every
        // round, since the calls in the loop work on the same fields.
        MRf_MdlNam = component;
        MRf_StmLin = at;
        if (!Mod_Sub::Get_CML_Inf() || ACp_Inf.Mem_Cnt <= 0) {
            ++at;  // a line of no copy of its procedure
            continue;
        }
        // Whatever range the member reports, the walk goes on below the line it examined.
        const long last = std::max(at, ACp_Inf.Mem_SLn + ACp_Inf.Mem_Cnt - 1);
        // The walk does not stop after a match: Property Get, Let and Set procedures share one
        // name, and each of them has to be reached.
        if (scope == 0 && MRf_MemNam != procedure) {
            at = last + 1;
            continue;
        }
        // Works from the examined line down to last. A true result marks the module as changed,
        // once for each changed procedure and not once for the module.
        if (Mod_Sub::Int::Set_Lbl_Mem(*cm, at, last, mode, Mod_Sub::Int::Lbl_Ctx{ACp_Inf.Mem_BLn, true}))
            Mod_Sub::Int::Set_Chg_Mdl(component);
        at = last + 1;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_LinNo -> Set_LNo_Lop");
}
