// The wrapper of a menu item of the tool windows' shared menu bar: opens tool windows, switches the
#include "core/Cls_Menu.h"

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

Cls_Menu& Cls_Menu::ISetup(forms::Menu& ctl) {
    my_Menu = &ctl;
    my_Menu_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args&) {
        if (e == L"Click") return my_Menu_Click();
    });
    return *this;
}

void Cls_Menu::Exc_Ful_Anl() try {
    if (Mod_Service::Srv_Dsp_Msg(L"プロジェクトの全情報を再取得します。    |" L"実行しますか。", 2, 4, 2, nullptr) == 7) return;
    if (Mod_Main::MMn_UprLnk.All_Unl_Prc) Mod_Main::MMn_UprLnk.All_Unl_Prc(false);
    Mod_SysInf::SysInfA.AnlTim = 0;
    if (Mod_Main::MMn_UprLnk.Exc_Ful_Anl) Mod_Main::MMn_UprLnk.Exc_Ful_Anl();
} catch (...) {
    Mod_Main::Err_Pass(L"Cls_Menu -> Exc_Ful_Anl");
}

void Cls_Menu::my_Menu_Click() try {
    const std::wstring& name = my_Menu->Name();
    auto& sys = Mod_SysInf::SysInfA;
    if (vb::Left(name, 3) == L"Frm") {
        if (Mod_Main::MMn_UprLnk.Set_Dva_Frm) Mod_Main::MMn_UprLnk.Set_Dva_Frm(name, false);
    } else if (name == L"FMn_GetIf") {
        Exc_Ful_Anl();
    } else if (name == L"FMn_Window") {
        forms::Form& frm = my_Menu->Parent();
        frm.Ctl<forms::Menu>(L"FMn_WinMD").Caption(std::wstring(L"複数ウィンドウ表示を「") +
                                                    (sys.WinDs[0] == 0 ? L"有効" : L"無効") + L"」にする");
        frm.Ctl<forms::Menu>(L"FMn_WinRS").Caption(std::wstring(L"ウィンドウサイズ調整を「") +
                                                    (sys.WinRS == 0 ? L"無効" : L"有効") + L"」にする");
    } else if (name == L"FMn_WinMD") {
        if (Mod_Main::MMn_UprLnk.Set_Win_Dis) Mod_Main::MMn_UprLnk.Set_Win_Dis();
    } else if (name == L"FMn_WinRS") {
        sys.WinRS = sys.WinRS == 0 ? 1 : 0;
        Mod_Main::MMn_RszSkp = sys.WinRS == 0;
        if (Mod_Main::MMn_ActTol && Mod_Main::MMn_UprLnk.Rev_Win_Siz)
            Mod_Main::MMn_UprLnk.Rev_Win_Siz(Mod_Main::MMn_ActTol, Mod_Main::MMn_RszSkp ? 2 : 1);
    } else if (name == L"FMn_Topic") {
        Mod_ApiDf::Disp_Help(static_cast<long>(vb::Val(my_Menu->Parent().Tag())));
    } else if (name == L"FMn_Reg") {
        Mod_ApiDf::Disp_Help(-1);
    } else if (name == L"FMn_Index") {
        Mod_ApiDf::Disp_Help(-2);
    }
} catch (...) {
    Mod_Main::Err_End(L"Cls_Menu -> my_Menu_Click");
}
