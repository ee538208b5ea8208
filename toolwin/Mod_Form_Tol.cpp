// The tool-window protocol: the kind registry, opening (Set_Dva_Frm), the standard Activate, Resize
// and Unload steps, and the refresh dispatcher Cal_Get_IFm.
#include "toolwin/Mod_Form_Tol.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_CBt.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Prj.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Win.h"

namespace Mod_Form {

namespace {

// The kinds, wiring filled at start-up (kept by a state reset). Calls: who calls them by name is
// named beside each (hooks: the key and mouse receivers; view: the result-view switch of the hooks;
// arrangement: Rev_Win_Siz; pop-up: the rich-text box wrapper, for the kinds with a pop-up menu).
Tol_Knd Knd(const wchar_t* name, const wchar_t* title, Inform_Arg arg, bool keep, Tick_Rule tck, List_Rule lst,
            std::vector<std::wstring> calls, bool frame = true) {
    return Tol_Knd{name, title, arg, keep, {}, frame, tck == Tick_Rule::Flag_Or_Focus || tck == Tick_Rule::Focus_Only,
                   tck, lst, std::move(calls)};
}
using T = Tick_Rule;
using L = List_Rule;

// The registry of this library: the kinds, and the dialogs and floating windows that Reg_Own_Frm put
// into the forms' registry. Made on first use, so that the start-up finds it ready whatever the order
// in which the initialisers of the library's files run. The factories live in this library and the
// forms' registry outlives it: when the library goes (unloaded, or the process ends), they leave the
// forms' registry before the table goes.
struct Knd_Reg {
    std::vector<Tol_Knd> Kinds = {
        Knd(L"Frm_List", L"プロジェクト構成情報", Inform_Arg::Bool_False, false, T::Focus_Only, L::Always,
            {L"Rev_Control" /* arrangement */, L"Dsp_PUp_Mnu" /* pop-up */}),
        Knd(L"Frm_Chart", L"プロシージャ参照関係", Inform_Arg::None, true, T::Flag_Or_Focus, L::Never,
            {L"Ctl_Cmd_Btn" /* hooks */, L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Search", L"情報検索", Inform_Arg::None, true, T::Own, L::Never,
            {L"FVl_LstMd" /* view */, L"Alg_Res_Viw" /* view */, L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Control", L"コード制御文", Inform_Arg::Long_Zero, true, T::Flag_Or_Focus, L::Never,
            {L"Syn_Dsp_Pos" /* hooks */, L"Edt_Dsp_Btn" /* hooks */, L"FVl_LstMd", L"Alg_Res_Viw", L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Inform", L"コントロール情報", Inform_Arg::Long_Zero, false, T::Flag_Or_Focus, L::Focus_Back,
            {L"Set_Ctl_Lst" /* hooks */, L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Report", L"ドキュメント生成", Inform_Arg::None, false, T::Flag_Or_Focus, L::Never, {}, false),
        Knd(L"Frm_Insert", L"定型文挿入", Inform_Arg::None, false, T::Flag_Or_Focus, L::Never, {}),
        Knd(L"Frm_Export", L"無効コード管理", Inform_Arg::None, false, T::Flag_Or_Focus, L::Never, {}),
        Knd(L"Frm_Value", L"変数・定数定義", Inform_Arg::None, false, T::Flag_Or_Focus, L::Focus_Back,
            {L"Bas_Mdl_Nam" /* hooks */, L"Bas_Mem_Nam" /* hooks */, L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Diff", L"コード差分", Inform_Arg::None, false, T::Any_Focus, L::Never, {L"Dsp_PUp_Mnu"}),
        Knd(L"Frm_Move", L"プロシージャ変更履歴", Inform_Arg::None, false, T::Flag_Or_Focus, L::Focus_Back,
            {L"Rev_Control" /* arrangement */, L"Set_MovLs" /* codewin */, L"Dsp_PUp_Mnu"}),
    };
    std::vector<std::wstring> Own_Frm_Nam;
    ~Knd_Reg() { Unr(); }
    // Takes every factory of this library back out of the forms' registry.
    void Unr() {
        for (Tol_Knd& k : Kinds)
            if (k.Make) {
                forms::Unregister_Form(k.Name);
                k.Make = nullptr;
            }
        for (const std::wstring& name : Own_Frm_Nam) forms::Unregister_Form(name);
        Own_Frm_Nam.clear();
    }
};
Knd_Reg& Reg() {
    static Knd_Reg reg;
    return reg;
}

Tol_Knd* Fnd_Knd(std::wstring_view name) {
    for (Tol_Knd& k : Reg().Kinds)
        if (k.Name == name) return &k;
    return nullptr;
}

const wchar_t* const Msg_NoPrj = L"有効なプロジェクトがありません。    ";
const wchar_t* const Msg_Lock = L"保護されたプロジェクトでは実行できません。    ";

void Shw_Wrn(const std::wstring& text) { Mod_Service::Srv_Dsp_Msg(text, 3, 0, 0, nullptr); }

}  // namespace

const std::vector<Tol_Knd>& Tol_Knd_Tbl() { return Reg().Kinds; }

const Tol_Knd* Get_Tol_Knd(std::wstring_view name) { return Fnd_Knd(name); }

void Reg_Tol_Frm(std::wstring_view name, forms::Form_Factory make) {
    Tol_Knd* k = Fnd_Knd(name);
    if (!k) vb::Raise(5, L"Reg_Tol_Frm: no tool window is named " + std::wstring(name));
    k->Make = make;
    forms::Register_Form(name, std::move(make));
}

void Unr_Tol_Frm() { Reg().Unr(); }

void Pop_Frm_Mnu(forms::Form& form, forms::Menu& menu) {
    const vb::Save_Restore mnu(Mod_Main::MMn_MnuFlg, true);
    form.PopupMenu(menu);
}

void Reg_Own_Frm(std::wstring_view name, forms::Form_Factory make) {
    forms::Register_Form(name, std::move(make));
    std::vector<std::wstring>& own = Reg().Own_Frm_Nam;
    if (std::find(own.begin(), own.end(), name) == own.end()) own.emplace_back(name);
}

void Reg_Tol_Frm(Tol_Knd kind) {
    if (kind.Make) forms::Register_Form(kind.Name, kind.Make);
    if (Tol_Knd* k = Fnd_Knd(kind.Name))
        *k = std::move(kind);
    else
        Reg().Kinds.push_back(std::move(kind));
}

void Set_Act_Tol(forms::Form* frm) {
    Mod_Main::MMn_ActTol = frm;
    if (frm) Mod_Main::MMn_ActWHd = frm->hWnd();
}

std::vector<std::wstring> Get_Tol_Cal(const forms::Form& frm) {
    std::vector<std::wstring> out(std::begin(Tol_Cal_All), std::end(Tol_Cal_All));
    if (const Tol_Knd* k = Fnd_Knd(frm.Name())) out.insert(out.end(), k->Calls.begin(), k->Calls.end());
    for (const auto& c : frm.All_Controls()) {
        const std::wstring click = c->Name() + L"_Click";
        if (dynamic_cast<const forms::CommandButton*>(c.get()) && Is_CBt_Rou(c->Name()) &&
            std::find(out.begin(), out.end(), click) == out.end())
            out.push_back(click);
    }
    return out;
}

void Chk_Tol_Frm(const forms::Form& frm) {
    for (const std::wstring& p : Get_Tol_Cal(frm))
        if (!frm.Methods().Has_Public(p))
            vb::Raise(vb::vbErrInvalidCall,
                      frm.Name() + L": the public procedure " + p + L" that the add-in calls by name is missing");
    const Tol_Knd* k = Fnd_Knd(frm.Name());
    Mod_FormS::Chk_Std_Frm(frm, k && k->Frame);
}

bool Chk_Lod_Frm(const std::wstring& name) {
    for (forms::Form* f : forms::Forms())
        if (f->Name() == name) return true;
    return false;
}

bool Chk_Frm_Lod(const std::wstring& name) { return Chk_Lod_Frm(name); }

void Set_Dva_Frm(const std::wstring& name, bool cursor) try {
    using namespace Mod_Main;
    Set_Timer(false);
    // Every way out, a refusal, a cancelled analysis or a window that cannot be made included, ends
    // with the timer running again exactly while a form of the add-in is loaded.
    auto finish = [] { Set_Timer(forms::Forms_Count() > 0); };
    Mod_FormS::Set_Obj_Btn(true);
    if (!MMn_VBE || MMn_VBE->VBProjects()->Count() == 0) {
        Shw_Wrn(Msg_NoPrj);
        return finish();
    }
    if (!Mod_Ref::MRf_PrjNam.empty() && Mod_Ref::MRf_PrjNam != Mod_Sub::Get_Prj_Nam()) All_Unl_Prc(false);
    auto prj = MMn_VBE->ActiveVBProject();
    if (!prj) {
        Shw_Wrn(Msg_NoPrj);
        return finish();
    }
    if (prj->Protection() == vbe::vbext_pp_locked) {
        Shw_Wrn(Msg_Lock);
        return finish();
    }
    if (Mod_Sub::Get_HFl_Nam().find(L'.') == std::wstring::npos) {
        Shw_Wrn(L"ワークブック（プロジェクト）が未保存の場合、正しく解析できないことがあります。|"
                L"ワークブックを一度保存してから実行してください。    ");
        return finish();
    }
    if (prj->VBComponents()->Count() == 0) {
        Shw_Wrn(L"有効なモジュールがありません。    ");
        return finish();
    }
    Mod_Ref::Get_Pgm_Inf(false);
    if (Mod_Ref::MRf_CanFlg) return finish();
    std::wstring frmName = name;
    if (frmName.empty()) {
        if (!Get_For_Tol()) return finish();
        frmName = MMn_ActTol->Name();
    }
    // Single-window mode: the window in front gives way to the new one, which takes its place.
    float hidTop = 0, hidRgt = 0;
    // (Opened by the front window's own name, there is nothing to give way.)
    if (Mod_SysInf::SysInfA.WinDs[0] == 0 && !name.empty() && Get_For_Tol() && MMn_ActTol->Name() != frmName &&
        MMn_ActTol->Visible()) {
        forms::Form& front = *MMn_ActTol;
        hidTop = MMn_LstTop = front.Top();
        hidRgt = MMn_LstRgt = front.Left() + front.Width();
        front.Hide();
        forms::DoEvents();
    }
    Mod_Sub::Dsp_AMd_Win(frmName);
    forms::DoEvents();

    const Tol_Knd* knd = Fnd_Knd(frmName);
    if (!knd || !knd->Make) return finish();
    forms::Form& frm = forms::Instance(frmName);
    MMn_ActTol = &frm;

    MMn_UpdFlg = false;
    MMn_MnuFlg = false;
    MMn_RszSkp = true;
    MMn_TreFlg = false;
    MMn_EvtFlg = false;
    if (MFm_UprLnk.Rst_Hok_Sel) MFm_UprLnk.Rst_Hok_Sel();
    MMn_RszFlg = true;

    if (Chk_Frm_Lod(frmName)) {
        if (Mod_SysInf::SysInfA.WinDs[0] == 0 && hidRgt > 0) {
            if (frm.WindowState() != forms::vbNormal) {
                frm.Visible(true);
                frm.WindowState(forms::vbNormal);
            }
            frm.Move(hidRgt - frm.Width(), hidTop);
        }
    } else {
        forms::Load(frm);
    }

    vb::On_Error_Resume([&] {
        if (MMn_TolCol.Exists(frmName)) MMn_TolCol.Remove(frmName);
        if (MMn_TolCol.Count() == 0)
            MMn_TolCol.Add(&frm, frmName);
        else
            MMn_TolCol.Add_Before(&frm, frmName, 1L);
    });

    frm.Visible(true);
    frm.WindowState(forms::vbNormal);
    // A window may close itself in the refresh its first activation runs (the document generator
    // without a word processor): nothing more is done to it then.
    if (!Chk_Frm_Lod(frmName)) return finish();
    Set_Cmd_Bar(frm);
    frm.Show(forms::vbModeless);
    forms::DoEvents();
    if (!Chk_Frm_Lod(frmName)) return finish();

    Rev_Tol_Frm(frm);

    MMn_ActWHd = frm.hWnd();
    MMn_LstFcs = frm.hWnd();
    win32::SetWindowLongA(frm.hWnd(), win32::GWL_HWNDPARENT, MMn_VBIWHd);

    if (knd->Keep) Cal_Get_IFm(&frm);
    Rev_Win_Siz(&frm, 1);
    if (cursor) Mov_Cur_Tol(frm);
    MMn_RszFlg = false;
    finish();
} catch (...) {
    Mod_Main::MMn_RszFlg = false;
    Mod_Main::Err_Pass(L"Mod_Form -> Set_Dva_Frm");
}

void Std_Act_Prc(forms::Form& frm, bool& actFlg) try {
    if (Mod_Main::MMn_BsyFlg || actFlg) return;
    actFlg = true;
    const Mod_Main::Fcs_Tmr_Grd tmr;
    frm.Refresh();
    Cal_Get_IFm(&frm);
    if (MFm_UprLnk.Clr_Dbl_Clk) MFm_UprLnk.Clr_Dbl_Clk();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Std_Act_Prc");
}

void Std_Rsz_Prc(forms::Form& frm, bool& actFlg) try {
    using namespace Mod_Main;
    if (!actFlg) return;
    frm.Refresh();
    if (MMn_VBE) {
        auto prj = MMn_VBE->ActiveVBProject();
        if (prj && prj->Protection() == vbe::vbext_pp_locked) return;
    }
    const Fcs_Tmr_Grd tmr;
    const int state = frm.WindowState();
    if (state != forms::vbMinimized && MMn_LstStt == forms::vbMinimized) {
        if (MMn_VBE && MMn_VBE->MainWindow() && MMn_VBE->MainWindow()->WindowState() == vbe::vbext_ws_Minimize)
            MMn_VBE->MainWindow()->Set_WindowState(vbe::vbext_ws_Normal);
        MMn_RszSkp = true;
        if (frm.Name() != L"Frm_Inform" && Mod_Sub::Get_ACp_Inf() && MMn_VBE) {
            auto prj = MMn_VBE->ActiveVBProject();
            if (prj) Mod_Sub::Set_Window(prj->VBComponents()->Item(Mod_Ref::MRf_MdlNam), true);
        }
        Cal_Get_IFm(&frm);
        if (MFm_UprLnk.Clr_Dbl_Clk) MFm_UprLnk.Clr_Dbl_Clk();
    }
    MMn_LstStt = state;
    const long h = frm.hWnd();
    const long sizing = 0x70000;  // sizing border, minimise and maximise boxes
    const long style = win32::GetWindowLongA(h, win32::GWL_STYLE);
    if (state == forms::vbNormal && frm.Height() <= MMn_MinFrmH)
        win32::SetWindowLongA(h, win32::GWL_STYLE, style & ~sizing);
    else if (frm.Name() != L"Frm_Report")
        win32::SetWindowLongA(h, win32::GWL_STYLE, style | sizing);
    win32::DrawMenuBar(h);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Std_Rsz_Prc");
}

void Std_Unl_Prc(const std::wstring& name) {
    using namespace Mod_Main;
    vb::On_Error_Resume([&] {
        if (MMn_TolCol.Exists(name)) MMn_TolCol.Remove(name);
        if (MMn_ActTol) {
            MMn_LstTop = MMn_ActTol->Top();
            MMn_LstRgt = MMn_ActTol->Left() + MMn_ActTol->Width();
        }
        MMn_ActTol = nullptr;
    });
}

void Sav_Frm_Inf(const forms::Form& frm, float& top, float& left, float& width, float& height) try {
    if (frm.WindowState() != forms::vbNormal || frm.Height() <= Mod_Main::MMn_MinFrmH) return;
    top = frm.Top();
    left = frm.Left();
    width = frm.Width();
    height = frm.Height();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Sav_Frm_Inf");
}

void Cal_Get_IFm(forms::Form* frm) {
    vb::On_Error_Resume([&] {
        if (!frm) return;
        if (!frm->Visible() || frm->WindowState() == forms::vbMinimized || frm->Height() <= Mod_Main::MMn_MinFrmH)
            return;
        const Tol_Knd* k = Fnd_Knd(frm->Name());
        if (!k) return;
        forms::Args args;
        if (k->Arg == Inform_Arg::Bool_False) args.emplace_back(false);
        if (k->Arg == Inform_Arg::Long_Zero) args.emplace_back(0L);
        forms::CallByName(*frm, L"Get_Inform", forms::VbMethod, std::move(args));
    });
}

}  // namespace Mod_Form
