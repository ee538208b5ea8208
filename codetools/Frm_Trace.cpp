// The trace statements dialog.
#include "codetools/Frm_Trace.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codetools/Frm_Trace_Txt.h"
#include "codewin/Dlg_Sts.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Proc.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"

namespace {

// The mouse pointer shows the hourglass while a run or a copy works, and the default afterwards,
// however it ends.
struct Trc_Wait {
    // Runs the dialog that sets or removes trace statements, and copies a statistics file to the
    // clipboard. The settings in SysInfA link the steps: Form_Load fills controls from them,
    // FBt_Start_Click checks the controls and stores them back, and Set_Trace builds the run's
    // options from the stored values, not from the controls. The work on the code itself is done
    // by Frm_Trace_Run, which reports progress through a callback. The menu entries stand apart
    // from that path: one only fills in the controls, the other reads, converts and copies a file.
    Trc_Wait() { forms::Screen::MousePointer(11); }
    ~Trc_Wait() { forms::Screen::MousePointer(0); }
    // Not copyable, because the destructor of a copy would bring back the default pointer while
    // the work still runs.
    Trc_Wait(const Trc_Wait&) = delete;
    Trc_Wait& operator=(const Trc_Wait&) = delete;
};

}  // namespace

Frm_Trace::Frm_Trace() : Form(Form_Name) {
    On(L"Form_Load", &Frm_Trace::Form_Load);
    On(L"Form_Activate", &Frm_Trace::Form_Activate);
    On(L"Form_KeyUp", &Frm_Trace::Form_KeyUp);
    On(L"Form_Resize", &Frm_Trace::Form_Resize);
    On(L"Form_Unload", &Frm_Trace::Form_Unload);
    On(L"FOp_SyrKb_Click", &Frm_Trace::FOp_SyrKb_Click);
    On(L"FMn_SetIf_Click", &Frm_Trace::FMn_SetIf_Click);
    On(L"FMn_CpyIf_Click", &Frm_Trace::FMn_CpyIf_Click);
    Def(L"FBt_Cancel_Click", &Frm_Trace::FBt_Cancel_Click);
    Def(L"FBt_Start_Click", &Frm_Trace::FBt_Start_Click);
}

// These three look up an element of a control array by name and index; the indexes are those given
// out in Design, so reordering the captions there changes what a choice means.
forms::OptionButton& Frm_Trace::FOp_SyrKb(int index) { return Ctl<forms::OptionButton>(L"FOp_SyrKb", index); }
forms::OptionButton& Frm_Trace::FOp_TMOpt(int index) { return Ctl<forms::OptionButton>(L"FOp_TMOpt", index); }
forms::CheckBox& Frm_Trace::FCk_TPOpt(int index) { return Ctl<forms::CheckBox>(L"FCk_TPOpt", index); }

void Frm_Trace::Design() {
    using namespace forms;
    BorderStyle(3);
    Move(0, 0, 6600, 3900);
    // Needed for Form_KeyUp, which must see the keys while a control has the focus.
    KeyPreview(true);
    auto& mri = Add<Menu>(L"FMn_MemRI");
    mri.Caption(L"プロシージャ実行統計(&P)");
    const auto item = [&](const wchar_t* name, const wchar_t* caption) {
        auto& m = Add<Menu>(name);
        m.Caption(caption);
        m.Parent_Menu(&mri);
    };
    item(L"FMn_SetIf", L"実行統計取得文設定(&S)");
    // A menu caption of "-" draws a separator line.
    item(L"FMn_Sep01", L"-");
    item(L"FMn_CpyIf", L"実行統計コピー(&C)");
    Add<Label>(L"FLb_Title", 120, 90, 6300, 240).Caption(L"設定文(&1)");
    FTx_State = &Add<TextBox>(L"FTx_State", 120, 330, 6300, 315);
    FTx_State->MaxLength(100);
    Add<Label>(L"FLb_Guide", 120, 690, 6300, 240).Caption(L"（可変パラメタ） %MN→モジュール名  %PN → プロシージャ名");
    auto& kb = Add<Frame>(L"FFr_SyrKb", 120, 990, 1200, 1260);
    kb.Caption(L" 処理 ");
    const wchar_t* kinds[] = {L"設定", L"解除"};
    // The rows are 330 apart: index 0 lies at 270 and index 1 at 600 inside the frame.
    for (int i = 0; i < 2; ++i) Add_Element<OptionButton>(L"FOp_SyrKb", i, 150, 270 + 330.0f * i, 960, 270, &kb).Caption(kinds[i]);
    auto& rng = Add<Frame>(L"FFr_TMOpt", 1410, 990, 2400, 1260);
    rng.Caption(L" 設定範囲 ");
    const wchar_t* ranges[] = {L"選択中のプロシージャ", L"選択中のモジュール", L"すべてのモジュール"};
    for (int i = 0; i < 3; ++i)
        Add_Element<OptionButton>(L"FOp_TMOpt", i, 150, 270 + 300.0f * i, 2160, 270, &rng).Caption(ranges[i]);
    FFr_TPOpt = &Add<Frame>(L"FFr_TPOpt", 3900, 990, 2520, 1260);
    FFr_TPOpt->Caption(L" 設定対象プロシージャ ");
    const wchar_t* procs[] = {L"イベントプロシージャ", L"標準プロシージャ", L"プロパティプロシージャ"};
    for (int i = 0; i < 3; ++i)
        Add_Element<CheckBox>(L"FCk_TPOpt", i, 150, 270 + 300.0f * i, 2280, 270, FFr_TPOpt).Caption(procs[i]);
    FBt_Start = &Add<CommandButton>(L"FBt_Start", 3900, 2400, 1230, 360);
    FBt_Start->Caption(L"実行(&Ｒ)");
    FBt_Cancel = &Add<CommandButton>(L"FBt_Cancel", 5190, 2400, 1230, 360);
    FBt_Cancel->Caption(L"閉じる");
    // Makes Esc work as a click on this button.
    FBt_Cancel->Cancel(true);
    FSb_Info = &Add<StatusBar>(L"FSb_Info", 0, 2940, 6600, 330);
    FSb_Info->Add_Panel(1).Width(6600);
    // The progress area is created hidden and without a size; Set_Trace has it shown for the
    // length of a run.
    FPc_Status = &Add<PictureBox>(L"FPc_Status", 0, 0, 0, 0);
    FPc_Status->Visible(false);
    FLb_Status = &Add<Label>(L"FLb_Status", 0, 0, 1500, 240, FPc_Status);
    FLb_Status->Caption(L"情報取得中");
    FPc_Prog = &Add<PictureBox>(L"FPc_Prog", 1500, 0, 0, 0, FPc_Status);
    FLb_Prog = &Add<Label>(L"FLb_Prog", 0, 0, 0, 0, FPc_Prog);
    // An opaque background is needed for the blue to be painted, as this label has no text and
    // serves as the bar.
    FLb_Prog->BackStyle(1);
    FLb_Prog->BackColor(forms::RGB(0, 0, 255));
}

// The range and procedure frames as wide as their captions need in the dialog's font: the frame and
// the buttons to the right of a grown frame move with it, and the rows above, the status bar and the
// dialog widen by as much.
void Frm_Trace::Fit_Captions() {
    // Walks the control array until an index has no control, and widens the frame by the largest
    // growth one of its captions asks for. Growth starts at 0, so a frame is never made narrower.
    const auto fit = [&](const wchar_t* frame, const wchar_t* name) {
        float grow = 0;
        for (int i = 0; Find_Control(name, i); ++i) grow = std::max(grow, Mod_Entry::Fit_Row(*this, {&Controls(name, i)}));
        Mod_Entry::Wdn_Frame(Ctl<forms::Frame>(frame), grow);
        return grow;
    };
    const float range = fit(L"FFr_TMOpt", L"FOp_TMOpt");
    // The right frame moves by the left one's growth alone; its own growth affects only what lies
    // beyond its left edge.
    FFr_TPOpt->Left(FFr_TPOpt->Left() + range);
    // If the range frame grows by 200 and the procedure frame by 150, the procedure frame moves
    // from 3900 to 4100, while the buttons, the upper rows and the dialog gain 350.
    const float grow = range + fit(L"FFr_TPOpt", L"FCk_TPOpt");
    if (grow <= 0) return;
    for (forms::Control* b : std::initializer_list<forms::Control*>{FBt_Start, FBt_Cancel}) b->Left(b->Left() + grow);
    for (const wchar_t* n : {L"FLb_Title", L"FTx_State", L"FLb_Guide"}) Controls(n).Width(Controls(n).Width() + grow);
    Dlg_Sts::Widen(*this, *FSb_Info, grow);
}

void Frm_Trace::Form_Load() try {
    auto& s = Mod_SysInf::SysInfA;
    Mod_Main::MMn_BsyFlg = true;
    win32::SetWindowLongA(hWnd(), win32::GWL_HWNDPARENT, Mod_Main::MMn_VBIWHd);
    if (Mod_Main::MMn_UprLnk.Mov_Frm_Ctr) Mod_Main::MMn_UprLnk.Mov_Frm_Ctr(hWnd(), Mod_Main::MMn_VBIWHd);
    Caption(L" 実行トレース文の設定・解除");
    // The status bar along the bottom of the client area inside the dialog's frame.
    FSb_Info->Move(0, ScaleHeight() - FSb_Info->Height(), ScaleWidth());
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
    // Runs after the status bar has taken the client width, because widening the dialog extends
    // the bar from there.
    Fit_Captions();
    FTx_State->Text(vb::RTrim(s.TraSt.Str()));
    FOp_SyrKb(0).Value(true);
    // The range opens at the caret's procedure and not at the stored TMOpt, so a wider range has
    // to be chosen after each load.
    FOp_TMOpt(0).Value(true);
    for (int i = 0; i < 3; ++i) FCk_TPOpt(i).Value(s.TPOpt[static_cast<size_t>(i)] ? 1 : 0);
    Ctl<forms::Label>(L"FLb_Title").Font().Size = 9;
    Ctl<forms::Label>(L"FLb_Guide").Font().Size = 9;
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> Form_Load");
}

void Frm_Trace::Form_Activate() try {
    Mod_Entry::Set_Cmd_Img(this);
    // Only the first activation moves the focus; coming back later, from another window for
    // instance, leaves it where the user was.
    if (!Fst_Act) {
        // The dialog opens with the statement box, the first of its tab order, taking the typing.
        Fst_Act = true;
        vb::On_Error_Resume([&] { FTx_State->SetFocus(); });
    }
    Dlg_Sts::Set_Crt_Pnl(*FSb_Info);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> Form_Activate");
}

void Frm_Trace::Form_KeyUp(int& KeyCode, int Shift) try {
    // 82 is the key code of R, the letter in the start button's caption. Shift is compared for
    // equality, so Ctrl+Shift+R does not start a run.
    if (KeyCode == 82 && (Shift == forms::vbCtrlMask || Shift == forms::vbAltMask)) FBt_Start_Click();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> Form_KeyUp");
}

void Frm_Trace::Form_Resize() try { Refresh(); } catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> Form_Resize");
}

void Frm_Trace::FOp_SyrKb_Click(int Index) try {
    Mod_Form::Clr_Ctl_TSp(FOp_SyrKb(Index));
    // The procedure kinds matter only when setting, so choosing removal disables them;
    // FBt_Start_Click likewise skips its checks for a removal.
    const bool on = Index == 0;
    FFr_TPOpt->Enabled(on);
    for (int i = 0; i < 3; ++i) FCk_TPOpt(i).Enabled(on);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> FOp_SyrKb_Click");
}

void Frm_Trace::FBt_Start_Click() try {
    auto& s = Mod_SysInf::SysInfA;
    const bool set = FOp_SyrKb(0).Value();
    // Both checks come before anything is stored, so a refused start leaves the settings
    // unchanged.
    if (set) {
        if (FTx_State->Text().empty()) {
            Mod_Service::Srv_Dsp_Msg(L"設定文が指定されていません。    ", 3, 0, 0, this);
            vb::On_Error_Resume([&] { FTx_State->SetFocus(); });
            return;
        }
        if (FCk_TPOpt(0).Value() == 0 && FCk_TPOpt(1).Value() == 0 && FCk_TPOpt(2).Value() == 0) {
            Mod_Service::Srv_Dsp_Msg(L"対象プロシージャが指定されていません。    ", 3, 0, 0, this);
            vb::On_Error_Resume([&] { FCk_TPOpt(0).SetFocus(); });
            return;
        }
    }
    // Stored for a removal too, and before the run, because Set_Trace takes its options from here.
    s.TraSt = FTx_State->Text();
    // The index of the chosen button is the stored range: 2 stands for every module.
    for (int i = 0; i < 3; ++i)
        if (FOp_TMOpt(i).Value()) s.TMOpt = static_cast<Mod_SysInf::Byte>(i);
    for (int i = 0; i < 3; ++i) s.TPOpt[static_cast<size_t>(i)] = static_cast<Mod_SysInf::Byte>(FCk_TPOpt(i).Value());
    // The run's mode is 1 for setting and 2 for removing, unlike the option buttons, which count
    // from 0.
    Set_Trace(set ? 1 : 2);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> FBt_Start_Click");
}

void Frm_Trace::FBt_Cancel_Click() try { forms::Unload(*this); } catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> FBt_Cancel_Click");
}

void Frm_Trace::Form_Unload(int&) try {
    Mod_Main::MMn_BsyFlg = false;
    // Reset so that the next load gives the statement box the focus again.
    Fst_Act = false;
    FCl_Wrp.clear();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> Form_Unload");
}

void Frm_Trace::Set_Trace(long mode) try {
    using namespace Mod_Ref;
    const auto& s = Mod_SysInf::SysInfA;
    // Lives inside the try block, so on an error the pointer is back to the default before the
    // handler below runs.
    Trc_Wait wait;
    Mod_Sub::Get_ACp_Inf();
    Frm_Trace_Run::Tra_Opt o;
    o.Mode = mode;
    o.Stm = s.TraSt.Str();
    o.Rng = s.TMOpt;
    o.Evt = s.TPOpt[0] != 0;
    o.Std = s.TPOpt[1] != 0;
    o.Prp = s.TPOpt[2] != 0;
    o.Crt_Mdl = MRf_MdlNam;
    o.Crt_Mem = MRf_MemNam;

    FLb_Status->Caption(mode == 1 ? L"トレース文設定中" : L"トレース文解除中");
    Dlg_Sts::Shw_Prg(*FSb_Info, *FPc_Status, *FLb_Status, *FPc_Prog, *FLb_Prog, 0);
    // Brings the area to the front; it would otherwise lie behind the status bar it covers.
    FPc_Status->ZOrder(0);

    // Stays 0 when there is no active project, and the progress callback then receives 0 as its
    // total.
    long total = 0;
    if (const auto prj = Mod_Sub::Act_Prj()) total = prj->VBComponents()->Count();
    // The callback holds total by reference and uses this form's controls, so it must not be
    // called after this method has returned.
    o.Prg = [&](long i) { Dlg_Sts::Set_Prg(*FPc_Status, *FPc_Prog, *FLb_Prog, i, total); };
    Frm_Trace_Run::Set_Trace(o);
    FPc_Status->Visible(false);
} catch (...) {
    // The area has to be hidden here as well, or a failed run would leave it covering the status
    // bar. The error then goes through Err_Pass and not Err_End, as FBt_Start_Click has its own
    // handler.
    FPc_Status->Visible(false);
    Mod_Main::Err_Pass(L"Frm_Trace -> Set_Trace");
}

void Frm_Trace::FMn_SetIf_Click() try {
    // Only the controls change here; nothing is written to the code until the user starts the run.
    // By the guide text, module Mod1 and procedure Foo would give Set_Trace_Info "Mod1", "Foo".
    FTx_State->Text(L"Set_Trace_Info \"%MN\", \"%PN\"");
    FOp_SyrKb(0).Value(true);
    FOp_TMOpt(2).Value(true);
    for (int i = 0; i < 3; ++i) FCk_TPOpt(i).Value(1);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> FMn_SetIf_Click");
}

void Frm_Trace::FMn_CpyIf_Click() try {
    // The filter is a description and a pattern, each ended by a null character. The nulls are
    // appended one by one because a plain literal would be cut off at the first.
    const std::wstring filter = std::wstring(L"プロシージャ実行統計ファイル") + L'\0' + L"*.*" + L'\0';
    const std::wstring path = Mod_ApiDf::Dsp_Fil_Dlg(1, this, filter, Mod_ApiDf::Get_Spe_Fdr(5),
                                                     Mod_Main::MMn_PrdNm + L" - [プロシージャ実行統計ファイルの選択]", L"");
    // An empty path means no file was chosen, so the command ends without a message.
    if (path.empty()) return;
    // Handles waiting window messages, so the area the file dialog covered can repaint before the
    // reading starts.
    win32::DoEvents();
    // Declared outside the block so that it outlives the hourglass: the block ends first, and the
    // messages below appear with the default pointer.
    std::optional<std::wstring> text;
    {
        Trc_Wait wait;
        std::wstring file;
        Mod_Service::Srv_RAl_TFl(path, file);
        // The file is the user's data: read as text and copied, nothing in it is run.
        text = Frm_Trace_Txt::Cpy_Sta_Txt(Frm_Trace_Txt::Sta_Lines(file), Frm_Trace_Run::Sta_Mems());
    }
    // No value means the lines did not have the expected structure; the clipboard has not been
    // touched yet and keeps its content.
    if (!text) {
        Mod_Service::Srv_Dsp_Msg(L"実行統計ファイルの構成が不正です。    ", 3, 0, 0, nullptr);
        return;
    }
    // The clipboard can be refused, for example while another program holds it open. The failure
    // is caught here and told to the user as a failed copy, not passed to the error handler.
    const long failed = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(*text);
    });
    if (failed)
        Mod_Service::Srv_Dsp_Msg(L"コピーに失敗しました。    ", 3, 0, 0, this);
    else
        Mod_Service::Srv_Dsp_Msg(L"プロシージャ実行統計をクリップボードにコピーしました。    ", 4, 0, 0, this);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Trace -> FMn_CpyIf_Click");
}
