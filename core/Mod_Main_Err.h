// The error trap of the add-in: the whole handler of every procedure's function-try-block.
#pragma once
#include <string>

namespace Mod_Main {

// The error trap. Call it only inside a catch handler, as the whole handler:
//
//   long Get_Pgm_Inf() try {
//       ...
//   } catch (...) {
//       Mod_Main::Set_Err_Inf(L"S", L"Mod_Ref -> Get_Pgm_Inf");   // records, passes the error on
//   }
//
// Kind "S" records the first error, adds the place to the trail and throws the recorded error again
// (use Err_Pass for value-returning functions, which the compiler then knows never returns). Any
// other kind ("E", entry procedures: event handlers, clicks, timer and hook callbacks) ends the chain
// in the failure report and returns normally. `line` is the failing statement's line within its
// procedure, 0 when not known. The chain's state (MMn_ErrInf, MMn_ErrCol, MMn_ErrGrd) is in
// Mod_Main_Sta.h.
void Set_Err_Inf(const std::wstring& kind, const std::wstring& place, long line = 0);
[[noreturn]] void Err_Pass(const std::wstring& place, long line = 0);  // Set_Err_Inf("S", ...)
void Err_End(const std::wstring& place, long line = 0);                // Set_Err_Inf("E", ...)

// The failure report; called only by the trap.
void Put_Err_Rep(const std::wstring& place);

}  // namespace Mod_Main
