// The add-in class: connection with its start-up sequence, the editor's closing, and disconnection.
#include "addin/Connect.h"

#include <string>

#include "analysis/Frm_GetIf.h"
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Frm_BitMap.h"
#include "core/Frm_Start.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Vb_Err.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

namespace {

constexpr long Spl_Wai_Ms = 200;  // the start-up waits for the splash in steps of this length

// The Windows path of the add-in library holding this code.
std::wstring Get_Lib_Pth() { return vbe::Library_Path_Of(reinterpret_cast<const void*>(&Get_Lib_Pth)); }

// The library's file name without its extension ("ZunExl").
std::wstring Get_Lib_Nam(const std::wstring& path) {
    std::wstring name = vb::Mid(path, vb::InStrRev(path, L"\\") + 1);
    const long dot = vb::InStrRev(name, L".");
    return dot > 0 ? vb::Left(name, dot - 1) : name;
}

// The editor versions the add-in works with: the version text begins with "6" or "7".
bool Chk_Ide_Ver() {
    const std::wstring v = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->Version() : std::wstring();
    return vb::Left(v, 1) == L"6" || vb::Left(v, 1) == L"7";
}

// The hidden resource form, loaded (and created on first use).
Frm_BitMap& Lod_Bit_Map() {
    auto& f = forms::Instance<Frm_BitMap>();
    forms::Load(f);
    return f;
}

// Whether any form of the add-in is loaded.
bool Any_Frm_Lod() { return !forms::Forms().empty(); }

// The settings' version stamp becomes the running program's.
void Set_Ver_Stp() {
    Mod_SysInf::SysInfA.VerMaj = Mod_Main::App_Major;
    Mod_SysInf::SysInfA.VerMin = Mod_Main::App_Minor;
    Mod_SysInf::SysInfA.VerRev = Mod_Main::App_Revision;
}

}  // namespace

Connect::Connect() = default;
Connect::~Connect() = default;

// place: AddinInstance_OnConnection, the event this interface method is
void Connect::OnConnection(const std::shared_ptr<vbe::VBE>& Application, vbe::ext_ConnectMode ConnectMode,
                           const std::shared_ptr<vbe::AddIn>& AddInInst) try {
    using namespace Mod_Main;
    // A new connection starts from nothing that an earlier one in this process left.
    MMn_RdyFlg = false;
    MMn_UnlFlg = false;
    MMn_DscFlg = false;
    MMn_HstFlg = false;
    MMn_StaErr.clear();

    // The editor, the add-in's identifier, the editor's main window; the edition by the library's name.
    const std::wstring lib = Get_Lib_Pth();
    Bnd_Edt(Application, Get_Lib_Nam(lib), AddInInst ? AddInInst->ProgId() : std::wstring());

    // Marker files in the program folder (errors ignored): only visible files count.
    const std::wstring pgm = vb::Left(lib, vb::InStrRev(lib, L"\\") - 1);
    auto seen = [&](const wchar_t* name) {
        bool on = false;
        vb::On_Error_Resume([&] {
            const std::wstring p = pgm + L"\\" + name;
            on = vb::Fso::FileExists(p) && (vb::Fso::GetAttributes(p) & (vb::Fso::Hidden | vb::Fso::System)) == 0;
        });
        return on;
    };
    MMn_MsrFlg = seen(L"measure.txt");
    MMn_DbgFlg = seen(L"debug.txt");

    Set_OS_Ver();
    Set_Scr_TPP();
    {
        Frm_BitMap& bm = Lod_Bit_Map();
        Set_Sys_Fnt(bm);
        forms::Unload(bm);
    }

    if (!Chk_Ide_Ver()) {
        Sys_Err_Prc(L"ＩＤＥのバージョンが対象外です。    ");
        return;
    }
    Mod_Sub::Ref_Hst_App(ConnectMode);  // shows its own refusal only when the user loaded the add-in
    if (!MMn_HstFlg) {
        Sys_Err_Prc(L"");
        return;
    }

    // The splash runs the folder check and closes itself; the editor stays responsive meanwhile.
    forms::Instance<Frm_Start>().Show(forms::vbModeless);
    while (Any_Frm_Lod()) {
        win32::Sleep(Spl_Wai_Ms);
        win32::DoEvents();
    }
    if (!MMn_StaErr.empty()) {
        Sys_Err_Prc(MMn_StaErr);
        return;
    }

    Main_Init();
    Mod_Ref::Int_Anl_Res(true);
    Set_Ver_Stp();
    Mod_SysInf::Upd_SysInf();
    win32::SetCursor(win32::LoadCursorA(0, win32::IDC_WAIT));
    forms::Screen::MousePointer(0);
    Mod_SysInf::Lod_State();
    Set_Drw_Inf(Lod_Bit_Map());  // the bitmap form stays loaded while the bars are built
    Add_Menu();

    if (MMn_UnlFlg) return;  // the bars could not be built: Add_Menu has refused already
    Mod_ApiDf::Ctl_Hlp_Prc(1);
    forms::Unload(forms::Instance<Frm_BitMap>());
    if (MMn_IntFlg)
        Mod_Service::Srv_Dsp_Msg(L"プログラムのバージョンにあわせシステム情報を初期化しました。    |"
                                 L"（すべてのオプション項目が規定値となっています）",
                                 4, 0, 0, nullptr);
    Mod_Hook::Ctl_MHk_Prc();
    MMn_RdyFlg = true;
} catch (...) {
    Mod_Main::Err_End(L"Connect -> AddinInstance_OnConnection");
}

// place: AddinInstance_OnBeginShutdown, the event this interface method is
void Connect::OnBeginShutdown() try {
    if (!Mod_Sub::Chk_Des_Mod()) return;  // in break or run mode nothing is closed
    Mod_Sub::Cls_All_Win();
    Mod_ApiDf::Ctl_Hlp_Prc(2);
} catch (...) {
    Mod_Main::Err_End(L"Connect -> AddinInstance_OnBeginShutdown");
}

// place: AddinInstance_OnDisconnection, the event this interface method is
void Connect::OnDisconnection(vbe::ext_DisconnectMode RemoveMode) try {
    using namespace Mod_Main;
    // From here on nothing may start a timer again, not even a failure report.
    MMn_DscFlg = true;
    Mod_Hook::Kil_Hok_Tmr(Mod_Hook::MPs_MHkTmr);
    if (MPs_FcsTmr != 0) Mod_Form::Set_Timer(false);  // the focus timer Fcs_Tmr
    Mod_Hook::Stop_MHk_Post();

    // Bars, entries, forms and help go with errors ignored: a missing one is no reason to stop.
    Del_Menu();
    vb::On_Error_Resume([] {
        if (MMn_UprLnk.Unl_All_Frm) MMn_UprLnk.Unl_All_Frm();
    });
    MMn_TolCol = vb::Collection<forms::Form*>{};
    vb::On_Error_Resume([] { Mod_ApiDf::Ctl_Hlp_Prc(2); });
    vb::Err().Clear();

    // Nothing is saved after a refusal, during a failure report, or when the editor or host did not fit.
    if (MMn_UnlFlg || MMn_ErrGrd || !Chk_Ide_Ver() || !MMn_HstFlg) return;
    // Each save runs even when the one before it failed, and what could not be saved is told with
    // its file and error. The settings and the per-project file go on past their own write errors
    // and leave the number in MMn_LstErr; the phrase list raises. A file's path is read after its
    // save, which may set it.
    std::wstring failed;
    auto save = [&](const std::wstring& file, void (*step)()) {
        MMn_LstErr = 0;
        try {
            step();
        } catch (...) {
            vb::Set_Err_From_Current();
            MMn_LstErr = vb::Err().Number;
            MMn_ErrInf = Err_Inf{};
            MMn_ErrCol.Clear();
        }
        if (MMn_LstErr != 0)
            failed += L"|" + file + L" : " + vb::Err_Text(MMn_LstErr) + L" (" + std::to_wstring(MMn_LstErr) + L")";
        vb::Err().Clear();
    };
    save(Mod_SysInf::MSI_SysFP, Mod_SysInf::Upd_SysInf);
    save(Mod_SysInf::MSI_StaFP, Mod_SysInf::Upd_State);
    save(Mod_SysInf::MSI_UpdFP, Mod_SysInf::Sav_UpdInf);
    if (!failed.empty())
        win32::MessageBoxA(MMn_VBIWHd, Mod_Service::Srv_Msg_Txt(L"次のファイルを保存できませんでした。    " + failed),
                           MMn_PrdNm, static_cast<win32::UINT>(Mod_Service::Srv_Msg_Sty(1, 0, 1)));
    vb::On_Error_Resume([] { Mod_Ref::Unl_Prg_Frm(); });
    vb::Err().Clear();
    // At the editor's shutdown the process ends next: the store goes with it in one step.
    if (RemoveMode == vbe::ext_dm_HostShutdown)
        Mod_Ref::Rel_Anl_Res();
    else
        Mod_Ref::Int_Anl_Res(false);
    MMn_KWdDic = {vb::Dictionary<std::wstring>(vb::vbTextCompare), vb::Dictionary<std::wstring>(vb::vbBinaryCompare)};
    Mod_Main::Rel_Wrd_Obj();
} catch (...) {
    Mod_Main::Err_End(L"Connect -> AddinInstance_OnDisconnection");
}
