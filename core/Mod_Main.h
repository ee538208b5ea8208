// Core state of the add-in and its error trap. Each variable is a name for one member of the module's
// state, defined once with its load-time value; Rst_Mod_Sta and Rst_Ini_Sta put it back to those.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Dictionary.h"

namespace vbe {
class VBE;
class CommandBar;
class CommandBarControl;
class CodePane;
}
namespace office {
class Application;
}
namespace forms {
class Form;
class PictureBox;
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
struct OS_Ver {
    std::wstring Major, Minor;             // decimal text
    std::wstring SvcPck;                   // service-pack text, "" when none
};
extern OS_Ver& MMn_OSVer;                  // Windows version, read at connection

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
// (set by Chk_Ctl_Fdr, Main_Init, Set_Sys_Fnt and Set_Drw_Inf; reset by Rst_Ini_Sta)
inline constexpr long App_Major = 1;       // program version of this add-in library
inline constexpr long App_Minor = 0;
inline constexpr long App_Revision = 0;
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

// The lines of an "ANSI" text file as line input reads them: each ended by CR LF or a lone CR, a
// last line without its end included; at most max_lines of them (-1: all).
std::vector<std::wstring> Get_Fil_Lin(const std::wstring& path, long max_lines = -1);
// The most lines of the keyword list read (VQ-KWd.txt): the editor's own keywords are about a hundred.
inline constexpr long KWd_Max_Lin = 10000;
// Reads the screen's twips per pixel into MMn_TPPX and MMn_TPPY.
void Set_Scr_TPP();
// Creates the data folders, loads the settings (reset after a program update) and copies the
// missing default files; returns the message to show before unloading, or "" to go on.
std::wstring Chk_Ctl_Fdr();
// Keyword dictionaries, separators, cursors, help file path, tool-window collection.
void Main_Init();
// The UI font, probed with the form's label FLb_FntNm.
void Set_Sys_Fnt(forms::Form& frm);
// The line metrics of the code-view and reference-tree fonts, measured with a label "TextHeight"
// that it adds to the form (so once per loaded form).
void Set_Drw_Inf(forms::Form& frm);

// Line-metric corrections in pixels of "VQ-LPt.txt" for the current fonts: T for the code-view
// font, C for the reference-tree font; 0 when no line matches or the file is missing.
struct Drw_Cor {
    long T = 0;
    long C = 0;
};
Drw_Cor Get_Drw_Cor();

void Rst_Ini_Sta();

// ---- Links to the layers above ----------------------------------------------------------------
// The core reaches a higher layer only through these, which that layer fills when the add-in starts
// (Addin::Lnk_Lyr). They are wiring, not state: a state reset keeps them. An empty one is skipped.
struct Upr_Lnk {
    void (*Rst_Anl)() = nullptr;              // the analysis store emptied and created anew
    void (*Unl_All_Frm)() = nullptr;          // every loaded form of the add-in unloaded
    std::wstring (*Get_Anl_Prj)() = nullptr;  // the name of the analysed project
    std::wstring (*Set_Pro_Nam)() = nullptr;  // the product title, a blank at each end
    void (*Exc_Ful_Anl)() = nullptr;          // the whole project analysed again from scratch
    long (*Chk_CSA_Key)() = nullptr;          // Ctrl, Shift and Alt held down, as a mask
    long (*Get_Mem_SLn)() = nullptr;          // first line of the member at the caret, 0 when none
    // a custom button's face picture pressed ("Down"), released ("Up") or clicked ("Click")
    void (*Exc_CBt_Evt)(forms::PictureBox& pic, const std::wstring& evt) = nullptr;
    // Upward calls of the analysis and the code-window services:
    // the tool-window framework's project-change check (Mod_Form::Chk_Prj_Chg); unlinked: no change
    bool (*Chk_Prj_Chg)(bool keepProgress) = nullptr;
    // the hook state told whether the add-in itself just selected `word` at the caret (MPs_SelFlg)
    void (*Set_Sel_Wrd)(bool selected, const std::wstring& word) = nullptr;
    // tool-window framework: the focus timer, closing, the project guard, centring, opening windows
    bool (*Set_Timer)(bool on) = nullptr;                // focus timer on/off; true when it was running
    void (*All_Unl_Prc)(bool hide) = nullptr;            // every form closed (hide: the three kept hidden)
    bool (*Chk_Protect)(bool msg) = nullptr;             // true when no project or a locked one
    void (*Mov_Frm_Ctr)(long hwnd, long owner) = nullptr;  // a window centred over its owner
    void (*Set_Dva_Frm)(const std::wstring& name, bool cursor) = nullptr;  // a tool window opened
    void (*Dsp_Sel_Frm)(short index) = nullptr;          // a tool window opened by tool-bar number
    // the tool-window frame: caret display, code scroll bars, button states, dialogs, bar faces
    void (*Set_Acp_Inf)(bool force) = nullptr;
    void (*Set_Scr_Bar)() = nullptr;
    void (*Set_Obj_Btn)(bool flag) = nullptr;
    void (*Exc_SFn_Frm)(const std::wstring& name, forms::Form* owner) = nullptr;
    void (*Set_TBr_Img)(const std::shared_ptr<vbe::CommandBarControl>& button) = nullptr;
    // Editor hooks: the message hook, the add-in's thread timers and the message-box centring.
    void (*Stop_MHk_Post)() = nullptr;              // the message hook removed (nothing while off)
    void (*Start_MHk_Post)() = nullptr;             // the message hook installed (nothing while on)
    void (*Ctl_MHk_Prc)() = nullptr;                // the hook-switch timer started, a running one killed
    void (*Kil_MHk_Tmr)() = nullptr;                // the hook-switch timer killed
    void (*Kil_PUp_Tmr)() = nullptr;                // the press-and-hold timer killed
    void (*Start_Unl_Tmr)() = nullptr;              // the add-in disconnects itself a second later
    void (*Start_MHk_MBox)(long& owner) = nullptr;  // the next message box centred over `owner`
    void (*Rst_Cyc_Sta)() = nullptr;                // the mouse receivers' tool-window cycling ends
    bool* MPs_RplFlg = nullptr;                     // the editor's Replace window was used
    // Tool-window framework helpers the code-window services use.
    void (*Can_Sel_Chr)(const std::shared_ptr<vbe::CodePane>& pane) = nullptr;  // selection collapsed to its start
    void (*Dsp_Ntc_Frm)() = nullptr;  // the transient notice MMn_NtcNo shown, returning once it has gone
    // Window arrangement of the tool-window framework, for the menus and tool bars of the core.
    void (*Chg_Window)(forms::Form* caller, const std::wstring& module) = nullptr;  // code <-> object
    void (*Set_Win_Dis)() = nullptr;                     // the multiple-window display switched
    void (*Set_Win_Mnu)(bool shown) = nullptr;           // the window-selection pop-up shown
    void (*Rev_Win_Siz)(forms::Form* frm, short mode) = nullptr;  // the window-size adjustment applied
    // Views: finding the editor's main window, and the tool bar's procedure-history command.
    void (*Get_VBI_WHd)() = nullptr;  // MMn_VBIWHd found from the editor's main caption (0 when none)
    void (*Add_SIf_His)() = nullptr;  // the caret position recorded in the procedure history, with feedback
    bool (*Lod_Snp_Opt)() = nullptr;  // the snippet options read from their file; true when complete
    // Code-window services: the tool-window framework's rich-text builder for the guide messages.
    struct RTx_Run {
        std::wstring text;
        long color = 0;  // an RGB value or a system colour (0x800000nn)
        bool underline = false, bold = false, italic = false;
    };
    // The RTF document of `runs` in the result views' font, its lines `spacing` twips apart.
    std::wstring (*Bld_RTx_Doc)(long spacing, const std::vector<RTx_Run>& runs) = nullptr;
    // The code search: while the search window is the active tool window, the words of its current
    // slot, its kind code and its whole-word option (false, nothing written, otherwise).
    bool (*Get_Src_Slt)(std::vector<std::wstring>& words, long& kind, long& option) = nullptr;
};
extern Upr_Lnk MMn_UprLnk;

// Hands a custom button's mouse event to the tool-window framework's router (nothing while unlinked).
void Cal_CBt_Evt(forms::PictureBox& pic, const std::wstring& evt);

// ---- Error trap -------------------------------------------------------------------------------
struct Err_Inf {
    long Number = 0;
    std::wstring Description;
    std::wstring Place;
};
extern Err_Inf& MMn_ErrInf;                // first error of the chain
extern vb::Collection<std::wstring>& MMn_ErrCol;  // the call trail, failing procedure first
extern bool& MMn_ErrGrd;                   // a failure report is under way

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

// ---- Connection: the editor binding, the refusal and the self-unload (Mod_Main_Con.cpp) ----------
extern std::wstring& MMn_ProgId;   // the add-in's programmatic identifier; the self-unload finds it by it
extern bool& MMn_UnlFlg;           // the add-in unloads itself after a refusal
extern std::wstring& MMn_StaErr;   // error text of the splash window's folder check, "" to go on
extern bool& MMn_DscFlg;           // a disconnection is under way: nothing may start a timer again
extern std::shared_ptr<vbe::CommandBar>& MMn_CBrHlp;  // the add-in's help pop-up, once built

// The edition caption of the add-in library by its file name without extension ("ZunExl" gives
// "Zun/Excel"); "" for a name outside the edition table.
std::wstring Get_Prd_Nam(const std::wstring& library);
// Binds the add-in to an editor as the connection does before anything else: the editor object,
// the add-in's programmatic identifier, the editor's main window, the edition caption by the
// library's file name, the edition id "ZunExl" and the host name "Excel". The connection, the host
// program's direct requests, the tests and the benchmarks all attach the add-in through it.
void Bnd_Edt(const std::shared_ptr<vbe::VBE>& editor, const std::wstring& library = L"ZunExl",
             const std::wstring& prog_id = L"ZunExl.Connect");
// The Windows version into MMn_OSVer: major and minor as decimal text, the service-pack text up to
// its first NUL (empty when the text is empty).
void Set_OS_Ver();
// The refusal: shows `text` (when not empty) with the unload notice, starts the one-second
// self-unload timer of the editor hooks and sets MMn_UnlFlg.
void Sys_Err_Prc(const std::wstring& text);
void Rst_Con_Sta();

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

}  // namespace Mod_Main
