// State of the typing aids beyond the hook state block: the definitions visible during a look-up.
#include "hooks/Mod_Hook_Typ.h"

#include "runtime/Vb_State.h"

namespace Mod_Hook {

namespace {
struct Typ_Sta {
    vb::Collection<std::wstring> DefTbl;
};
Typ_Sta t;
vb::State_Reset reg_typ(L"Mod_Hook_Typ", &Rst_Typ_Sta);
}  // namespace

vb::Collection<std::wstring>& MPs_DefTbl = t.DefTbl;

void Rst_Typ_Sta() {
    t = Typ_Sta{};
}

}  // namespace Mod_Hook
