// The word processor the document generation holds, and its release.
#include "core/Mod_Main_Wrd.h"

#include "core/Mod_Main_Ui.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace Mod_Main {

Wrd_Sta Wrd;

namespace {
vb::State_Reset reg_wrd_(L"Mod_Main_Wrd", &Rst_Wrd_Sta);
}  // namespace

void Rel_Wrd_App() {
    if (MMn_WrdApp) {
        office::word::Application app = MMn_WrdApp;
        // Each call has its own guard, so a failure in showing the window does not skip turning
        // screen updating back on.
        vb::On_Error_Resume([&] { app.Visible(true); });
        vb::On_Error_Resume([&] { app.ScreenUpdating(true); });
    }
    MMn_WrdApp = {};
    MMn_WrdHWd = 0;
}

void Rel_Wrd_Obj() {
    MMn_CmHRng = {};
    MMn_CmFRng = {};
    MMn_FmtCol.reset();
    MMn_TplDoc = {};
    MMn_WrdApp = {};
    MMn_WrdHWd = 0;
}

void Rst_Wrd_Sta() {
    // Assigned in place, so the header's references stay valid; this also clears the title word,
    // which Rel_Wrd_Obj leaves.
    Wrd = Wrd_Sta{};
}

}  // namespace Mod_Main
