// Core state of the add-in and its error trap. The state lives at namespace scope, as module
// variables; Rst_Mod_Sta puts it back to its load-time values.
#pragma once
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace vbe {
class VBE;
}

namespace Mod_Main {

// ---- Core state -------------------------------------------------------------------------------
extern std::shared_ptr<vbe::VBE> MMn_VBE;  // the editor
extern std::wstring MMn_PrdId;             // edition id, "ZunExl"
extern std::wstring MMn_PrdNm;             // edition caption
extern std::wstring MMn_HstNm;             // host name, "Excel"
extern std::wstring MMn_PgmFdr;            // program folder (where the add-in library lies)
extern std::wstring MMn_DatFdr;            // data folder
extern bool MMn_MsrFlg;                    // "measure.txt" was present at start-up
extern bool MMn_DbgFlg;                    // "debug.txt" was present at start-up
extern bool MMn_TrcFlg;                    // diagnostic trace switch
extern long MMn_LstErr;                    // error number of the last keyed look-up
extern bool MMn_RdyFlg;                    // start-up complete
extern bool MMn_BsyFlg;                    // a modal box or dialog is up
extern long MMn_AnlSta;                    // 1 while the analysis runs
struct OS_Ver {
    std::wstring Major, Minor;             // decimal text
    std::wstring SvcPck;                   // service-pack text, "" when none
};
extern OS_Ver MMn_OSVer;                   // Windows version, read at connection
inline constexpr long App_Major = 1;       // program version of this add-in library
inline constexpr long App_Minor = 0;
inline constexpr long App_Revision = 0;

// ---- Error trap -------------------------------------------------------------------------------
struct Err_Inf {
    long Number = 0;
    std::wstring Description;
    std::wstring Place;
};
extern Err_Inf MMn_ErrInf;                 // first error of the chain
extern vb::Collection<std::wstring> MMn_ErrCol;  // the call trail, failing procedure first
extern bool MMn_ErrGrd;                    // a failure report is under way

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
// procedure, 0 when not known.
void Set_Err_Inf(const std::wstring& kind, const std::wstring& place, long line = 0);
[[noreturn]] void Err_Pass(const std::wstring& place, long line = 0);  // Set_Err_Inf("S", ...)
void Err_End(const std::wstring& place, long line = 0);                // Set_Err_Inf("E", ...)

// The failure report; called only by the trap.
void Put_Err_Rep(const std::wstring& place);

// File service on the data folder: mode 1 reads `name` into `text`, 2 writes `text`, 3 deletes.
bool Srv_Fil_Ctl(long mode, const std::wstring& name, std::wstring& text);

void Rst_Mod_Sta();

}  // namespace Mod_Main
