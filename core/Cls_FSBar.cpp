// The wrapper of a flat scroll bar: the tool windows' code scroll bar "FVS_Code" scrolls the
#include "core/Cls_FSBar.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "core/Mod_Main_Ui.h"

Cls_FSBar& Cls_FSBar::ISetup(forms::FlatScrollBar& ctl) {
    my_FSBar = &ctl;
    my_FSBar_Cnn = ctl.Connect([this](std::wstring_view e, forms::Args&) {
        if (e == L"Change") return my_FSBar_Change();
        if (e == L"Scroll") return my_FSBar_Scroll();
    });
    return *this;
}

void Cls_FSBar::my_FSBar_Change() try {
    if (my_FSBar->Name() != L"FVS_Code" || Mod_Main::MMn_ScrUpd || !Mod_Main::MMn_VBE) return;
    const std::shared_ptr<vbe::CodePane> pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    if (pane->CodePaneView() == vbe::vbext_cv_FullModuleView) {
        pane->Set_TopLine(my_FSBar->Value());
    } else {
        const auto& lnk = Mod_Main::MMn_UprLnk;
        const long first = lnk.Get_Mem_SLn ? lnk.Get_Mem_SLn() : 1;
        pane->Set_TopLine(my_FSBar->Value() + first - 1);
    }
    if (Mod_Main::MMn_UprLnk.Set_Scr_Bar) Mod_Main::MMn_UprLnk.Set_Scr_Bar();
} catch (...) {
    Mod_Main::Err_End(L"Cls_FSBar -> my_FSBar_Change");
}

void Cls_FSBar::my_FSBar_Scroll() try {
    my_FSBar_Change();
} catch (...) {
    Mod_Main::Err_End(L"Cls_FSBar -> my_FSBar_Scroll");
}
