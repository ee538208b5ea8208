// Sub-function dialogs, the tool windows' button bars and the command-bar faces.
#include "toolwin/Mod_Form_SFn.h"

#include "analysis/Mod_Ref.h"
#include "codewin/Frm_Jump.h"
#include "codewin/Frm_LinNo.h"
#include "codewin/Mod_Sub.h"
#include "core/Frm_BitMap.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Command_Bars.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "toolwin/Frm_Mouse.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Prj.h"

namespace Mod_Form {

namespace {

// The sub-function dialogs, and whether each may open while code cannot be edited.
struct SFn_Dlg {
    const wchar_t* name;
    bool any_mode;
};
constexpr SFn_Dlg SFn_Dlgs[] = {
    {L"Frm_LinNo", false},  {L"Frm_Trace", false},   {L"Frm_Mouse", false},  {L"Frm_TabOdr", true},
    {L"Frm_CtlInfo", true}, {L"Frm_Replace", false}, {L"Frm_Option", true},  {L"Frm_State", false},
    {L"Frm_ExpSrc", true},  {L"Frm_SniOpt", false},  {L"Frm_Jump", false},
};

const SFn_Dlg* Fnd_SFn_Dlg(const std::wstring& name) {
    for (const SFn_Dlg& d : SFn_Dlgs)
        if (name == d.name) return &d;
    return nullptr;
}

// The dialog's single instance; dialogs of the windows above this layer come from their factories.
forms::Form& Get_SFn_Frm(const std::wstring& name) {
    if (name == Frm_LinNo::Form_Name) return forms::Instance<Frm_LinNo>();
    if (name == Frm_Jump::Form_Name) return forms::Instance<Frm_Jump>();
    if (name == Frm_Mouse::Form_Name) return forms::Instance<Frm_Mouse>();
    return forms::Instance(name);
}

// The focus timer is off while a dialog is up, and runs again afterwards while a form of the add-in
// is loaded, however the dialog ends.
struct Fcs_Tmr_Pause {
    Fcs_Tmr_Pause() { Set_Timer(false); }
    ~Fcs_Tmr_Pause() { Set_Timer(!forms::Forms().empty()); }
    Fcs_Tmr_Pause(const Fcs_Tmr_Pause&) = delete;
    Fcs_Tmr_Pause& operator=(const Fcs_Tmr_Pause&) = delete;
};

// Under the word processor the replacement dialog works without the message hook.
struct Msg_Hok_Pause {
    bool on;
    explicit Msg_Hok_Pause(bool stop) : on(stop) {
        if (!on) return;
        if (Mod_Main::MMn_UprLnk.Stop_MHk_Post) Mod_Main::MMn_UprLnk.Stop_MHk_Post();
    }
    ~Msg_Hok_Pause() {
        if (!on) return;
        if (Mod_Main::MMn_UprLnk.Start_MHk_Post) Mod_Main::MMn_UprLnk.Start_MHk_Post();
    }
};

constexpr int Max_Try = 17;

}  // namespace

void Exc_SFn_Frm(const std::wstring& name, forms::Form* owner) try {
    vb::On_Error_Resume([&] {
        if (forms::Form* pop = Mod_Main::MMn_PopFrm) forms::Unload(*pop);
    });
    const SFn_Dlg* dlg = Fnd_SFn_Dlg(name);
    if (!dlg) vb::Raise(vb::vbErrInvalidCall, L"Exc_SFn_Frm: no sub-function dialog " + name);
    // Chk_Run_Fnc tells the user why nothing opens.
    if (!dlg->any_mode && !Mod_Sub::Chk_Run_Fnc()) return;
    // No tool window is open while the settings change.
    if (name == L"Frm_Option") All_Unl_Prc(false);
    {
        Fcs_Tmr_Pause tmr;
        {
            Msg_Hok_Pause hok(Mod_Main::MMn_HstNm == L"Word" && name == L"Frm_Replace");
            const long err = vb::On_Error_Resume([&] { Get_SFn_Frm(name).Show(forms::vbModal, owner); });
            if (err)
                Mod_Service::Srv_Dsp_Msg(L"画面を表示できませんでした。(" + std::to_wstring(err) + L")    ", 3, 0, 0,
                                         nullptr);
        }
        if (name == L"Frm_LinNo" || name == L"Frm_Trace") Mod_Ref::Get_Pgm_Inf(false);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Exc_SFn_Frm");
}

void Set_Cmd_Bar(forms::Form& frm) try {
    auto& bar = frm.Ctl<forms::Toolbar>(Mod_FormS::Frm::FTb_FncBt);
    bool shown = false;
    for (forms::Button& b : bar.Buttons()) {
        if (b.Style == forms::tbrDefault) {
            const std::wstring& key = b.Key();
            b.Visible = !(key == frm.Name() || (frm.Name() == L"Frm_Report" && (key == L"N_Code" || key == L"N_HSet")));
            shown = b.Visible;
        } else if (b.Style == forms::tbrSeparator) {
            b.Visible = shown;
            shown = false;
        }
    }
    bar.Layout();
    const forms::Button& last = bar.Buttons().Item(L"N_Guide");
    bar.Width(last.Left + last.Width);
    bar.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Cmd_Bar");
}

void Set_TBr_Img(const std::shared_ptr<vbe::CommandBarControl>& button) {
    vb::On_Error_Resume([&] {
        auto& bmf = forms::Instance<Frm_BitMap>();
        if (!bmf.Loaded()) forms::Load(bmf);
        auto& pic = bmf.Ctl<forms::PictureBox>(L"FPc_BitMap");
        Clp_Sav user;
        bool pasted = false;
        for (int i = 0; i < Max_Try && !pasted; ++i) {
            vb::Err().Clear();
            win32::DoEvents();
            // Nothing is cleared before the user's clipboard has been kept.
            if (!user.Save()) continue;
            pasted = vb::On_Error_Resume([&] {
                         win32::Clipboard::Clear();
                         pic.Set_Picture(Mod_Main::Lod_Res_Pic(static_cast<long>(vb::Val(button->Tag()))));
                         Mod_ApiDf::Chg_Pxl_Col(pic, 0x00FFFF, static_cast<long>(win32::GetSysColor(15)));
                         forms::Clipboard_SetData(forms::Make_Picture(pic.Surface()));
                         button->PasteFace();
                     }) == 0;
        }
        if (!user.saved) return;
        for (int i = 0; i < Max_Try && !user.Restore(); ++i) win32::DoEvents();
    });
}

}  // namespace Mod_Form
