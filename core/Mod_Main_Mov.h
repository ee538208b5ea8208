// The change history window's view, kept in the core while the add-in stays connected and reset with
// the analysis results: the list mode ("0" history, "1" name search), the filter text, and per mode
// the remembered row's module and text.
#pragma once
#include <array>
#include <string>

namespace Mod_Main {

extern std::wstring& MMn_MovMod;
extern std::wstring& MMn_MovWrd;
extern std::array<std::wstring, 2>& MMn_MovKey;
extern std::array<std::wstring, 2>& MMn_MovTxt;

}  // namespace Mod_Main
