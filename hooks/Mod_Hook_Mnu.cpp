// The add-in's items of the code window's context menu, prepared on each right release in an
// editable code window before the editor opens the menu.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"

namespace Mod_Hook {

namespace {

// Enables one item of the "Code Window" bar by caption; an item the bar lacks is left alone.
void Set_Itm(const std::shared_ptr<vbe::CommandBar>& bar, const wchar_t* caption, bool on) {
    if (auto c = bar->Controls()->Find(caption)) c->Set_Enabled(on);
}

}  // namespace

void Set_Ctx_Mnu() try {
    using namespace Mod_Ref;
    if (Mod_Sub::Get_Prj_Nam() != MRf_PrjNam) Get_Pgm_Inf(true);
    Mod_Sub::Get_ACp_Inf();
    if (MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
    const std::wstring marks = Set_Ref_Mrk(MRf_MdlNam, MRf_MemNam);
    auto bar = Mod_Main::MMn_VBE->CommandBars()->Item(L"Code Window");
    Set_Itm(bar, L"参照文...(&2)", marks.find(L'↑') != std::wstring::npos);
    Set_Itm(bar, L"コード制御構造...(&3)", true);
    Set_Itm(bar, L"参照関係...(&4)", true);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Set_Ctx_Mnu");
}

}  // namespace Mod_Hook
