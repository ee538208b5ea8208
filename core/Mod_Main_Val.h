// The variables window's view, kept in the core while the add-in stays connected and reset with the
// analysis results: the kind choice (0 all, 1 variables and arguments, 2 constants, 3 Types, 4 Enums),
// the scope choice (0 procedure, 1 module, 2 project), the detail pane (1 shown), the filter text, the
// list mode (0 normal, 1 name filter), per list mode the tags of the definition and detail rows last
// chosen, the detail list's letter, and the return position (module TAB member TAB line in member).
#pragma once
#include <array>
#include <string>

namespace Mod_Main {

extern long& MMn_ValKnd;
extern long& MMn_ValScp;
extern long& MMn_ValDtl;
extern std::wstring& MMn_ValWrd;
extern long& MMn_ValMod;
extern std::array<std::wstring, 2>& MMn_ValRow;
extern std::array<std::wstring, 2>& MMn_ValItm;
extern std::wstring& MMn_ValLtr;
extern std::wstring& MMn_ValOrg;
// Back to kind 0, scope 0, detail shown, list mode 0, nothing remembered.
void Int_Val_Sta();

}  // namespace Mod_Main
