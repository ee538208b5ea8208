// Core state of the add-in: the editor and edition, the start-up flags, the error chain, the
// per-project histories, the host binding and command bars, the start-up resources, the connection
// and the requests of the menu commands. Each variable is a name for one member of a module's state,
// defined once with its load-time value; the reset functions at the end put it back to those.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Dictionary.h"

namespace vbe {
class VBE;
class CommandBar;
}  // namespace vbe
namespace office {
class Application;
}
namespace forms {
class Form;
}

namespace Mod_Main {

// ---- Core state -------------------------------------------------------------------------------
extern std::shared_ptr<vbe::VBE>& MMn_VBE;  // the editor
extern std::wstring& MMn_PrdId;            // edition id, "ZunExl"
extern std::wstring& MMn_PrdNm;            // edition caption
extern std::wstring& MMn_HstNm;            // host name, "Excel"
extern std::wstring& MMn_PgmFdr;           // program folder (where the add-in library lies)
extern std::wstring& MMn_DatFdr;           // data folder
extern bool& MMn_MsrFlg;                   // "measure.txt" was present at start-up
extern bool& MMn_DbgFlg;                   // "debug.txt" was present at start-up
extern bool& MMn_TrcFlg;                   // diagnostic trace switch
extern long& MMn_LstErr;                   // error number of the last keyed look-up, or of a save that goes on past its errors
extern bool& MMn_RdyFlg;                   // start-up complete
extern bool& MMn_BsyFlg;                   // a modal box or dialog is up
extern long& MMn_AnlSta;                   // 1 while the analysis runs
extern bool& MMn_KeyHld;                   // the message hook holds a typed key not yet dispatched: no pump
struct OS_Ver {
    std::wstring Major, Minor;             // decimal text
    std::wstring SvcPck;                   // service-pack text, "" when none
};
extern OS_Ver& MMn_OSVer;                  // Windows version, read at connection

// ---- The error chain (the trap of Mod_Main_Err.h keeps it) --------------------------------------
struct Err_Inf {
    long Number = 0;
    std::wstring Description;
    std::wstring Place;
};
extern Err_Inf& MMn_ErrInf;                // first error of the chain
extern vb::Collection<std::wstring>& MMn_ErrCol;  // the call trail, failing procedure first
extern bool& MMn_ErrGrd;                   // a failure report is under way

// ---- Per-project histories (kept in the per-project file; they exist from its load to its save) --
extern vb::Collection<std::wstring>& Mdl_Upd_Col;  // module change list: stamp, line, module; key module
extern vb::Collection<std::wstring>& Prc_Upd_Col;  // procedure change list; key "module.procedure"
extern vb::Collection<std::wstring>& Prc_His_Col;  // procedure history, newest first; key module "." procedure
extern vb::Collection<std::wstring>& ExpCol;      // disabled-code store, one line per item
extern std::array<vb::Collection<std::wstring>, 3>& Src_Wrd_His;  // search-word histories, newest first
extern vb::Collection<std::wstring>& Crt_His_Col;  // chart history, newest first
extern vb::Collection<std::wstring>& Ctl_His_Col;  // outline history, newest first
extern std::wstring& MMn_ExpCmd;                  // last input of the external-command dialog
extern std::wstring& MMn_DifFdr;                  // current snapshot folder of the code comparison
extern forms::Form*& MMn_PrgFrm;                  // the analysis progress window while it is shown

// ---- Host binding, pop-ups and history flags (written by the code-window services) -------------
extern long& MMn_HstWHd;                   // the host's main window
extern unsigned long& MMn_HstTid;          // the thread of that window
extern bool& MMn_HstFlg;                   // the host was bound; Ref_Hst_App then does nothing
extern bool& MMn_HisChg;                   // the procedure history changed since its window read it
extern bool& MMn_MnuFlg;                   // a pop-up of the add-in is open
extern long& MMn_NtcNo;                    // number of the transient notice to show
extern forms::Form*& MMn_ActTol;           // the active tool window, nullptr when none
// The add-in's own command bars and the editor's "Code Window" context menu, once built.
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrTol;
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrSup;
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrSel;
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrCod;
extern std::wstring& MMn_UsrNm;  // the user name of the snippet options (template "%UN")
extern std::wstring& MMn_CmpNm;  // the company name of the snippet options (template "%CN")
extern std::wstring& MMn_SnpFdr;  // the snippet folder of the snippet options
extern std::wstring& MMn_SnpIdt;  // the snippet options' indent correction, "1" or "0"
extern std::wstring& MMn_SnpMod;  // the snippet window's mode: "S" snippets, "H" use history, "" not chosen yet

// ---- Start-up resources: folders, keyword dictionaries, cursors, help, UI font, line metrics ----
// (set by Chk_Ctl_Fdr, Main_Init, Set_Sys_Fnt and Set_Drw_Inf of Mod_Main.h; reset by Rst_Ini_Sta)
extern std::shared_ptr<office::Application>& MMn_HstApp;  // the host application, once found
extern float &MMn_TPPX, &MMn_TPPY;       // screen twips per pixel, horizontal and vertical
extern bool& MMn_IntFlg;                   // the settings were reset: written by another version
extern std::array<vb::Dictionary<std::wstring>, 2>& MMn_KWdDic;  // keywords: (0) as text, (1) binary
extern std::wstring& MMn_SepChr;           // separator of copied list text: TAB or ","
extern std::wstring& MMn_SepSub;           // secondary separator of copied list text: one blank
extern long &MMn_CurHelp, &MMn_CurRst, &MMn_CurWait, &MMn_CurNo;  // system cursors
extern std::wstring& MMn_HlpTtl;           // window title of the help viewer
extern std::wstring& MMn_HlpFil;           // path of the help file
extern float &MMn_UIFntSz, &MMn_UIFntSzF;  // UI font size (8 to 10) and the fixed size 10, points
extern std::wstring& MMn_UIFntNm;          // UI font name
extern long& MMn_UIChrSet;                 // UI font character set, 128
extern short& MMn_TxtLinHt;                // one line of code text, twips
extern short& MMn_TxtRowHt;                // row of code-text lists, twips, at least 25 pixels
extern short& MMn_TreLinHt;                // one line of the reference tree, pixels
extern vb::Collection<forms::Form*>& MMn_TolCol;  // open tool windows, keyed by form name

// ---- Connection: the editor binding and the self-unload (Mod_Main_Con.cpp) ----------------------
extern std::wstring& MMn_ProgId;   // the add-in's programmatic identifier; the self-unload finds it by it
extern bool& MMn_UnlFlg;           // the add-in unloads itself after a refusal
extern std::wstring& MMn_StaErr;   // error text of the splash window's folder check, "" to go on
extern bool& MMn_DscFlg;           // a disconnection is under way: nothing may start a timer again
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrHlp;  // the add-in's help pop-up, once built

// ---- Requests the menu commands hand to the windows they open (Mod_Main_Mnu.cpp) --------------
// The outline window is to show this procedure on its next refresh instead of the caret's; the
// outline window clears both flags.
struct Ctl_Req_Inf {
    bool Req_Flg = false;  // a request is pending
    std::wstring Req_Mdl;  // the procedure to show
    std::wstring Req_Mem;
    bool Req_Act = false;  // the gesture made it while the outline window was already active
};
extern Ctl_Req_Inf& Ctl_Dsp_Req;
extern bool& MMn_CrtReq;  // the chart is to chart the procedure at the caret on its next refresh

// ---- Resets -----------------------------------------------------------------------------------
void Rst_Mod_Sta();  // the core state, the error chain and the per-project histories (Mod_Main.cpp)
void Rst_Ini_Sta();  // the start-up resources (Mod_Main_Init.cpp)
void Rst_Con_Sta();  // the connection (Mod_Main_Con.cpp)

}  // namespace Mod_Main
