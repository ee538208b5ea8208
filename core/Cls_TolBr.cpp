// The wrapper of the tool windows' shared toolbar "FTb_FncBt": dispatches a button by its tag.
#include "core/Cls_TolBr.h"

#include "core/Cls_Menu.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "platform/forms/Form.h"
#include "runtime/Vb_Num.h"

Cls_TolBr& Cls_TolBr::ISetup(forms::Toolbar& ctl) {
    my_ToolBr = &ctl;
    my_ToolBr_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args& a) {
        if (e == L"ButtonClick") return my_ToolBr_ButtonClick(forms::detail::Arg_Get<forms::Button&>(a.at(0)));
    });
    return *this;
}

void Cls_TolBr::my_ToolBr_ButtonClick(forms::Button& Button) try {
    const long tag = static_cast<long>(vb::Val(Button.Tag));
    if (tag >= 0 && tag <= 10) {
        if (Mod_Main::MMn_UprLnk.Dsp_Sel_Frm) Mod_Main::MMn_UprLnk.Dsp_Sel_Frm(static_cast<short>(tag));
    } else if (tag == 17) {
        if (Mod_Main::MMn_UprLnk.Add_SIf_His) Mod_Main::MMn_UprLnk.Add_SIf_His();
    } else if (tag == 77) {
        if (Mod_Main::MMn_UprLnk.Chg_Window) Mod_Main::MMn_UprLnk.Chg_Window(&my_ToolBr->Parent(), L"");
    } else if (tag == 87) {
        if (Mod_Main::MMn_UprLnk.Exc_SFn_Frm) Mod_Main::MMn_UprLnk.Exc_SFn_Frm(L"Frm_Option", nullptr);
    } else if (tag == 88) {
        Cls_Menu::Exc_Ful_Anl();
    } else if (tag == 92) {
        if (Mod_Main::MMn_UprLnk.Set_Win_Mnu) Mod_Main::MMn_UprLnk.Set_Win_Mnu(false);
    } else if (tag == 99) {
        Mod_ApiDf::Disp_Help(my_ToolBr->Parent().HelpContextID());
    }
} catch (...) {
    Mod_Main::Err_End(L"Cls_TolBr -> my_ToolBr_ButtonClick");
}
