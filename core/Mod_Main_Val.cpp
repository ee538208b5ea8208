/*
 * Keeps the window's choices in one struct and exposes each field through a namespace-level
 * reference, so assigning a fresh struct resets them all while the references stay bound to the
 * same storage.
 */
#include "core/Mod_Main_Val.h"

namespace Mod_Main {

namespace {

struct Val_Sta {
    long Knd = 0, Scp = 0, Dtl = 1, Mod = 0;
    std::wstring Wrd, Ltr, Org;
    std::array<std::wstring, 2> Row, Itm;
};
Val_Sta val_g;

}  // namespace

long& MMn_ValKnd = val_g.Knd;
long& MMn_ValScp = val_g.Scp;
long& MMn_ValDtl = val_g.Dtl;
std::wstring& MMn_ValWrd = val_g.Wrd;
long& MMn_ValMod = val_g.Mod;
std::array<std::wstring, 2>& MMn_ValRow = val_g.Row;
std::array<std::wstring, 2>& MMn_ValItm = val_g.Itm;
std::wstring& MMn_ValLtr = val_g.Ltr;
std::wstring& MMn_ValOrg = val_g.Org;

void Int_Val_Sta() { val_g = Val_Sta{}; }

}  // namespace Mod_Main
