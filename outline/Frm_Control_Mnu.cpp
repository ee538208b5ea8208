// The outline's pop-up menu and its twins of the options and buttons, the filter boxes, the nesting
// limit, and the copy of a view to the clipboard or into the word processor.
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Tol.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;
using Mod_SysInf::SysInfA;

// The filter boxes, their menu twins and captions, in the menu's order.
struct Mnu_Flt {
    // The control name doubles as the key by which Mnu_Flt_Fld and Set_Flt_Box recognise the box.
    const wchar_t* box;
    const wchar_t* menu;
    const wchar_t* caption;
};
constexpr Mnu_Flt Mnu_Flts[] = {
    {L"FCk_RefSt", L"FMn_RefSt", L"プロシージャ呼出文(&R)"},
    {L"FCk_RefCm", L"FMn_RefCm", L"呼出プロシージャコメント(&T)"},
    {L"FCk_ComOS", L"FMn_ComOS", L"コメントアウト行(&S)"},
    {L"FCk_SelOt", L"FMn_SelOt", L"選択対象外の行(&F)"},
    {L"FCk_SLnOS", L"FMn_SLnOS", L"空白行(&B)"},
};

// Returns a reference, so Set_Flt_Box can write straight into the view's record. A name matching
// none of the four tests falls through to SelOt; a further box needs its own test here, or its
// clicks would overwrite SelOt.
uint8_t& Mnu_Flt_Fld(Mod_Main::Ctl_Viw_Rec& v, const std::wstring& box) {
    if (box == L"FCk_RefSt") return v.RefSt;
    if (box == L"FCk_RefCm") return v.RefCm;
    if (box == L"FCk_ComOS") return v.ComOS;
    if (box == L"FCk_SLnOS") return v.SLnOS;
    return v.SelOt;
}

}  // namespace

// Each event name joins a control's name to its event, as in FMn_Clip and _Click. A control
// renamed in Design_Mnu or in the macro below must therefore be renamed here too.
void Frm_Control::Reg_Mnu() {
    On(L"FMn_State_Click", &Frm_Control::FMn_State_Click);
    On(L"FMn_Scope_Click", &Frm_Control::FMn_Scope_Click);
    On(L"FMn_DCom_Click", &Frm_Control::FMn_DCom_Click);
    On(L"FCk_DCom_Click", &Frm_Control::FCk_DCom_Click);
    On(L"FCk_RefSt_Click", &Frm_Control::FCk_RefSt_Click);
    On(L"FCk_RefCm_Click", &Frm_Control::FCk_RefCm_Click);
    On(L"FCk_ComOS_Click", &Frm_Control::FCk_ComOS_Click);
    On(L"FCk_SLnOS_Click", &Frm_Control::FCk_SLnOS_Click);
    On(L"FCk_SelOt_Click", &Frm_Control::FCk_SelOt_Click);
    On(L"FMn_RefSt_Click", &Frm_Control::FMn_RefSt_Click);
    On(L"FMn_RefCm_Click", &Frm_Control::FMn_RefCm_Click);
    On(L"FMn_ComOS_Click", &Frm_Control::FMn_ComOS_Click);
    On(L"FMn_SLnOS_Click", &Frm_Control::FMn_SLnOS_Click);
    On(L"FMn_SelOt_Click", &Frm_Control::FMn_SelOt_Click);
    On(L"FMn_Start_Click", &Frm_Control::FMn_Start_Click);
    On(L"FMn_CanBd_Click", &Frm_Control::FMn_CanBd_Click);
    On(L"FMn_SLine_Click", &Frm_Control::FMn_SLine_Click);
    On(L"FMn_Align_Click", &Frm_Control::FMn_Align_Click);
    On(L"FMn_Clip_Click", &Frm_Control::FMn_Clip_Click);
    On(L"FUd_DLev_Change", &Frm_Control::FUd_DLev_Change);
    On(L"FRt_Result_MouseUp", &Frm_Control::FRt_Result_MouseUp);
    Def(L"Dsp_PUp_Mnu", &Frm_Control::Dsp_PUp_Mnu);
}

// Builds the entries as children of one hidden menu. The indexes of the FMn_State, FMn_Scope,
// FMn_DCom and FMn_Start entries equal those of the controls they mirror, since Dsp_PUp_Mnu and
// the click handlers pass an index across unchanged.
void Frm_Control::Design_Mnu() {
    using forms::Menu;
    auto& pop = Add<Menu>(L"FMn_PopUp");
    pop.Caption(L"ポップアップメニュー");
    // The parent is not shown as a menu of its own; Dsp_PUp_Mnu opens it as a pop-up.
    pop.Visible(false);
    int sep = 0;
    // A negative index makes a single control, any other an element of a control array. Flp_Box
    // follows the same convention.
    auto item = [&](const wchar_t* name, int index, const wchar_t* caption) {
        auto& m = index < 0 ? Add<Menu>(name) : Add_Element<Menu>(name, index);
        m.Caption(caption);
        m.Parent_Menu(&pop);
    };
    // The separators share one control array, so each takes the next free index; the five calls
    // below use 0 to 4.
    auto bar = [&] { item(L"FMn_Sep", sep++, L"-"); };
    const wchar_t* const states[] = {L"制御文(&0)", L"呼出文(&1)", L"コメント文(&2)", L"すべての文(&3)"};
    for (int i = 0; i < 4; ++i) item(L"FMn_State", i, states[i]);
    bar();
    item(L"FMn_Scope", 0, L"すべて(&4)");
    item(L"FMn_Scope", 1, L"選択行以降(&5)");
    bar();
    const wchar_t* const coms[] = {L"制御文直上部(&6)", L"その他(&7)", L"強調①(&8)", L"強調②(&9)"};
    for (int i = 0; i < 4; ++i) item(L"FMn_DCom", i, coms[i]);
    bar();
    for (const Mnu_Flt& f : Mnu_Flts) item(f.menu, -1, f.caption);
    bar();
    item(L"FMn_Start", 0, L"制御文表示(&D)");
    item(L"FMn_Start", 1, L"表示更新(&U)");
    item(L"FMn_CanBd", -1, L"選択解除(&C)");
    item(L"FMn_SLine", -1, L"元の位置(&E)");
    item(L"FMn_Align", -1, L"コード整形(&A)");
    bar();
    item(L"FMn_Clip", 0, L"クリップボードにコピー");
    item(L"FMn_Clip", 1, L"Wordにエクスポート");
}

// Brings the twins into line with their controls just before the menu opens. Check marks are
// copied here for the state entries alone: those of the DCom and filter entries are kept up to
// date by FCk_DCom_Click and Set_Flt_Box.
void Frm_Control::Dsp_PUp_Mnu() try {
    using forms::Menu;
    // GetKeyState is negative while the key is down, so no menu opens during a press of the left
    // button.
    if (win32::GetKeyState(win32::VK_LBUTTON) < 0) return;
    for (int k = 0; k < 4; ++k)
        Ctl<Menu>(L"FMn_State", k).Checked(Ctl<forms::OptionButton>(L"FOp_State", k).Value());
    for (int k = 0; k < 2; ++k) Ctl<Menu>(L"FMn_Scope", k).Enabled(Controls(L"FOp_Scope", k).Enabled());
    for (int k = 0; k < 4; ++k) Ctl<Menu>(L"FMn_DCom", k).Enabled(Controls(L"FCk_DCom", k).Enabled());
    for (const Mnu_Flt& f : Mnu_Flts) Ctl<Menu>(f.menu).Enabled(Controls(f.box).Enabled());
    for (int k = 0; k < 2; ++k) Ctl<Menu>(L"FMn_Start", k).Enabled(Controls(L"FBt_Start", k).Enabled());
    for (const wchar_t* b : {L"CanBd", L"SLine", L"Align"})
        Ctl<Menu>(std::wstring(L"FMn_") + b).Enabled(Controls(std::wstring(L"FBt_") + b).Enabled());
    // An empty module name means the current view holds no procedure yet; both copy entries are
    // then hidden, as there is nothing to copy.
    const bool shown = !Ctl_Viw_Inf.Now().Mdl.empty();
    Ctl<Menu>(L"FMn_Clip", 0).Visible(shown);
    Ctl<Menu>(L"FMn_Clip", 1).Visible(shown && SysInfA.CCpSc == 1);
    Mod_Entry::Set_Cmd_Img(this);
    Mod_Form::Pop_Frm_Mnu(*this, Ctl<Menu>(L"FMn_PopUp"));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Dsp_PUp_Mnu");
}

// Index 0 copies the current view to the clipboard, 1 also pastes it into the word processor.
void Frm_Control::FMn_Clip_Click(int Index) try {
    // The guard lives until the handler ends, so it also spans the message boxes and the paste
    // into Word.
    const Mod_Main::Fcs_Tmr_Grd tmr;
    auto& box = Viw_Box(Ctl_Viw_Inf.Cur);
    // A failure here comes back as a nonzero number and becomes a message to the user, instead of
    // reaching the catch block below.
    const long failed = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        // Any nonzero CCpSc copies formatted text and zero copies plain text, whereas the Word
        // entry is offered for the value 1 alone.
        if (SysInfA.CCpSc != 0)
            win32::Clipboard::SetText(box.TextRTF(), win32::Clipboard::vbCFRTF);
        else
            win32::Clipboard::SetText(box.Text());
    });
    // The order of the tests matters: a failed copy must not go on to Word, and the success
    // message belongs to a plain copy with CClMs set to 1.
    if (failed)
        Mod_Service::Srv_Dsp_Msg(L"コピーに失敗しました。    ", 4, 0, 0, this);
    else if (Index != 0)
        Mod_ApiDf::Exc_Cpy_App(L"Word");
    else if (SysInfA.CClMs == 1)
        Mod_Service::Srv_Dsp_Msg(L"コピーしました。    ", 4, 0, 0, this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_Clip_Click");
}

void Frm_Control::FRt_Result_MouseUp(int, int, int, float, float) try {
    // The event's own arguments are ignored; the button is taken from Lst_Btn, where 2 stands for
    // the right one.
    if (Lst_Btn == 2) Dsp_PUp_Mnu();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FRt_Result_MouseUp");
}

// The option twins select their button, the box twins toggle their box; the boxes' clicks do the rest.
void Frm_Control::FMn_State_Click(int Index) try {
    Ctl<forms::OptionButton>(L"FOp_State", Index).Value(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_State_Click");
}

void Frm_Control::FMn_Scope_Click(int Index) try {
    Ctl<forms::OptionButton>(L"FOp_Scope", Index).Value(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_Scope_Click");
}

void Frm_Control::FMn_DCom_Click(int Index) try {
    Flp_Box(L"FCk_DCom", Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_DCom_Click");
}

void Frm_Control::FCk_DCom_Click(int) try {
    // The four marks are refreshed whichever box was clicked, which is why the index is not used.
    for (int k = 0; k < 4; ++k)
        Ctl<forms::Menu>(L"FMn_DCom", k).Checked(Ctl<forms::CheckBox>(L"FCk_DCom", k).Value() == 1);
    // No test of MMn_EvtFlg is needed here, because Dsp_Start_Proc returns at once while it is
    // set. Mode 1 redraws the current view without choosing a procedure again.
    if (SysInfA.CDOpt == 1) Dsp_Start_Proc(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FCk_DCom_Click");
}

// Turns 1 into 0 and any other value into 1.
void Frm_Control::Flp_Box(const std::wstring& box, int index) {
    auto& ck = index < 0 ? Ctl<forms::CheckBox>(box) : Ctl<forms::CheckBox>(box, index);
    ck.Value(ck.Value() == 1 ? 0 : 1);
}

// A filter box: into the current view, its menu twin, and the re-display unless the program set it.
void Frm_Control::Set_Flt_Box(const std::wstring& box) {
    const int val = Ctl<forms::CheckBox>(box).Value();
    // The record takes 1 for a checked box and 0 for any other value. This happens even when the
    // program set the box, so that record and box agree.
    Mnu_Flt_Fld(Ctl_Viw_Inf.Now(), box) = static_cast<uint8_t>(val == 1);
    for (const Mnu_Flt& f : Mnu_Flts)
        if (box == f.box) Ctl<forms::Menu>(f.menu).Checked(val == 1);
    // Chk_Inst writes a callee's comment only beneath a call it looks up with RefSt on, so the
    // RefCm box has no effect without RefSt and is disabled.
    if (box == L"FCk_RefSt") Controls(L"FCk_RefCm").Enabled(val == 1);
    if (!Mod_Main::MMn_EvtFlg && SysInfA.CDOpt == 1) Dsp_Start_Proc(1);
}

// Each use defines a pair of handlers. A click on the menu entry flips the box through Flp_Box,
// and the box's own click then runs Set_Flt_Box. The argument is pasted into both the method names
// and the control names, so it must be the exact part after the prefix.
#define OTL_FLT_HANDLERS(N)                                                     \
    void Frm_Control::FCk_##N##_Click() try {                                   \
        Set_Flt_Box(L"FCk_" #N);                                                \
    } catch (...) {                                                             \
        Mod_Main::Err_End(L"Frm_Control -> FCk_" #N "_Click");                  \
    }                                                                           \
    void Frm_Control::FMn_##N##_Click() try {                                   \
        Flp_Box(L"FCk_" #N, -1);                                                \
    } catch (...) {                                                             \
        Mod_Main::Err_End(L"Frm_Control -> FMn_" #N "_Click");                  \
    }
OTL_FLT_HANDLERS(RefSt)
OTL_FLT_HANDLERS(RefCm)
OTL_FLT_HANDLERS(ComOS)
OTL_FLT_HANDLERS(SLnOS)
OTL_FLT_HANDLERS(SelOt)
#undef OTL_FLT_HANDLERS

void Frm_Control::FMn_Start_Click(int Index) try {
    FBt_Start_Click(Index);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FMn_Start_Click");
}

// These three forward to the button handlers without a catch of their own, so whatever those let
// through goes on to the caller.
void Frm_Control::FMn_CanBd_Click() { FBt_CanBd_Click(); }
void Frm_Control::FMn_SLine_Click() { FBt_SLine_Click(); }
void Frm_Control::FMn_Align_Click() { FBt_Align_Click(); }

// The nesting limit: "limit／depth", yellow while it hides deeper levels; a change by the user
// shows the view again when automatic display is on.
void Frm_Control::FUd_DLev_Change() try {
    // The depth shown is at least 1, even for a procedure without nesting. A limit of 2 in a
    // procedure nested 4 deep reads "2／4" on yellow; at 4 the box turns white.
    const long depth = s_.DepFnd < 1 ? 1 : s_.DepFnd;
    const long val = Ctl<forms::UpDown>(L"FUd_DLev").Value();
    Ctl<forms::Label>(L"FLb_DLev").Caption(std::to_wstring(val) + L"／" + std::to_wstring(depth));
    Ctl<forms::PictureBox>(L"FPc_DLev")
        .BackColor(val == depth || val == Mod_Main::Ctl_Lvl_All ? forms::RGB(255, 255, 255) : forms::RGB(255, 255, 128));
    // The comparison with the limit in use avoids a redraw that would change nothing. Lvl_Chg
    // tells Dsp_Start_Proc to take the limit from the spinner; s_.LvlLim is left for it to set.
    if (!Mod_Main::MMn_EvtFlg && val != s_.LvlLim && SysInfA.CDOpt == 1) {
        Lvl_Chg = true;
        Dsp_Start_Proc(1);
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Control -> FUd_DLev_Change");
}

}  // namespace Outline
