// The editor hooks: the message hook on the editor's thread and what it hands key and mouse
// messages to, the add-in's thread timers (hook switch, self-unload, press-and-hold), the one-shot
// hook that centres a system message box, and the edit recorder.
//
// The hook state block below is what the hook, its timers, the receivers, the typing aids and the
// definition look-up share. Timer ids are 0 while a timer is not running; the hook and its timers
// never let an error out: each callback ends an error in the failure report.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win32/Win_Types.h"
#include "runtime/Collection.h"

namespace Mod_Hook {

// ---- Hook state block --------------------------------------------------------------------------
extern bool& MPs_HokFlg;              // the message hook is installed
extern win32::HHOOK& MPs_HokHnd;      // its handle
extern win32::UINT_PTR& MPs_UnlTmr;   // self-unload timer Unl_Tmr
extern win32::UINT_PTR& MPs_MHkTmr;   // hook-switch timer MHk_Tmr
extern win32::UINT_PTR& MPs_PUpTmr;   // press-and-hold timer PUp_Tmr
extern win32::POINT& MPs_DwnPos;      // cursor (screen pixels) when PUp_Tmr was started
extern bool& MPs_PopNew;              // the definition pop-up was just opened by a gesture
extern long& MPs_KeyCod;              // wParam of the message being dispatched
extern win32::HHOOK& MPs_CbtHok;      // the one-shot hook that centres the next message box
extern long& MPs_OwnWHd;              // the window that box is centred over
extern long& MPs_TrgMsg;              // message that made the hook refresh a tool window, else 0
extern bool& MPs_SelFlg;              // the add-in has just selected the identifier at the caret itself
extern bool& MPs_DblClk;              // a left double click in the code window not yet consumed
extern std::wstring& MPs_SelLin;      // the characters it selected there
extern uint8_t& MPs_BtnDwn;           // last mouse button pressed: 1 left, 2 right, 4 middle
// Results of the look-up of the word at the caret.
extern std::wstring& MPs_SelWrd;      // the word
extern std::wstring& MPs_SelTal;      // the characters after it
extern std::wstring& MPs_SelQua;      // the qualifier before it
extern bool& MPs_SrcCal;              // the look-up runs for the search window
extern std::wstring& MPs_SelKnd;      // kind code of what was found, "" nothing
extern vb::Collection<std::wstring>& MPs_DefCol;  // built during the look-up
extern bool& MPs_PopKdn;              // the floating pop-up was loaded at the last WM_KEYDOWN
extern std::wstring& MPs_DefTxt;      // definition text the pop-up shows
extern long& MPs_CrtLin;              // caret line and column when the look-up started
extern long& MPs_CrtCol;
extern std::wstring& MPs_CrtMdl;      // module and member at the caret then ("%Declare" in declarations)
extern std::wstring& MPs_CrtPrc;
extern std::wstring& MPs_DefMdl;      // module, member and line of the definition found (line 0: none)
extern std::wstring& MPs_DefPrc;
extern long& MPs_DefLin;
extern bool& MPs_SubLin;              // " Sub " stands before the caret
extern long& MPs_DefScp;              // scope code of the definition, -1 none
extern bool& MPs_PopRCl;              // a right press in the code window has just closed the pop-up
extern bool& MPs_GstDon;              // a gesture ran for this press: the middle release does nothing
extern long& MPs_HisIdx;              // step offset of the keyboard walk through the procedure history
extern std::wstring& MPs_EdtLin;      // the caret line's text after the last key release
extern std::wstring& MPs_EdtNo;       // and its number as text
extern bool& MPs_RepWin;              // the editor's Replace window was used since the last comparison
extern long& MPs_RotWHd;              // root owner of the current message's window
extern long& MPs_PopWHd;              // the floating pop-up's window when that message was taken, else 0
extern long& MPs_WinTyp;              // class of that window (Win_Cls)
extern bool& MPs_PrjReq;              // a release in the Project window waits for the button refresh
// The message hook was off since the hook-switch tick last found it on (from the add-in's load, or
// since Stop_MHk_Post removed it): keys typed meanwhile reached no receiver. The module of the active
// code pane when it was removed ("" none).
extern bool& MPs_OffFlg;
extern std::wstring& MPs_OffMdl;
// Tool-window cycling during one left press: the position in MMn_TolCol the next left-held right
// click activates (0 none), and whether one has been activated.
extern long& MMn_CycIdx;
extern bool& MMn_CycFlg;
extern bool& MMn_MusFlg;              // the running gesture was started by the mouse

// Window classes of MPs_WinTyp besides the editor's window types 0 to 15.
namespace Win_Cls {
inline constexpr long Code = 0, Designer = 1, Project = 6, Properties = 7, Find = 8, Replace = 9;
inline constexpr long Tool = 777;   // the active tool window
inline constexpr long Popup = 888;  // the floating pop-up form
inline constexpr long Other = -1;
}  // namespace Win_Cls

// ---- Message hook ------------------------------------------------------------------------------
void Start_MHk_Post();  // installs the WH_GETMESSAGE hook unless it is on
void Stop_MHk_Post();   // removes it when it is on
win32::LRESULT Rciv_MHk_WMsg(int code, win32::WPARAM wp, win32::LPARAM lp);
long Chk_Win_Typ(const win32::MSG& msg);
void WRec_Rcv_MMove(const win32::MSG& msg);

// ---- Timers and the message-box hook -----------------------------------------------------------
// Starts the 500 ms hook-switch timer, killing a running one first.
void Ctl_MHk_Prc();
void Rciv_MHk_Tmr(win32::HWND h, win32::UINT msg, win32::UINT_PTR id, win32::DWORD time);
// Starts the one-second self-unload timer (a running one is killed first).
void Start_Unl_Tmr();
void Rciv_Unl_Tmr(win32::HWND h, win32::UINT msg, win32::UINT_PTR id, win32::DWORD time);
// Kills one of the timers above by its id variable and zeroes it; nothing while it is 0.
void Kil_Hok_Tmr(win32::UINT_PTR& id);
// The next window activated on this thread (the message box shown next) is centred over `owner`.
void Start_MHk_MBox(long& owner);
win32::LRESULT Rciv_MHk_Mbox(int code, win32::WPARAM wp, win32::LPARAM lp);

// ---- Keyboard ----------------------------------------------------------------------------------
void WRec_Rcv_KeyDown(const win32::MSG& msg);
void WRec_Com_KeyUp(const win32::MSG& msg);
void WRec_Rcv_KeyUp(const win32::MSG& msg);
bool Chk_Key_Cod();  // MPs_KeyCod can change code or move the caret
void Mov_Prc_Key(long step);
// The edit recorder: queues the caret's module for the next analysis once, and writes the change
// entries when the edit position moved. True when something was recorded.
bool Upd_Edt_Inf();
// What the edit recorder missed while the hook was off (MPs_OffFlg): the modules of the active code
// pane when the hook went and now, and of the other open code panes, where their code no longer
// stands as the analysis last read it, are queued (Mod_Ref::Que_Cod_Chg) and the one at the caret
// recorded as Upd_Edt_Inf records an edit.
// Called by the hook-switch tick that finds the hook on; nothing while an analysis runs (the flag
// stays for the next tick).
void Rec_Off_Edt();
// Focus between the code window and the active tool window; Ctrl+arrow moves an add-in window.
void Chg_Focus();
void Mov_Window();

// ---- Mouse -------------------------------------------------------------------------------------
void WRec_Rcv_LBtDown(const win32::MSG& msg);
void WRec_Rcv_LBtUp(const win32::MSG& msg);
void WRec_Rcv_LBtDblClk(const win32::MSG& msg);
void WRec_Rcv_RBtDown(const win32::MSG& msg);
void WRec_Rcv_RBtUp(const win32::MSG& msg);
void WRec_Rcv_MBtDown(const win32::MSG& msg);
void WRec_Rcv_MBtUp(const win32::MSG& msg);
void WRec_Rcv_MWheel(const win32::MSG& msg);
void Rciv_PUp_Tmr(win32::HWND h, win32::UINT msg, win32::UINT_PTR id, win32::DWORD time);
// Gestures by the buttons held ("" the real buttons, else "LRM" as "1"/"0": "100", "110", "011").
void Disp_MEv_Prc(const std::wstring& pattern);
// Prepares the add-in's items of the code window's context menu.
void Set_Ctx_Mnu();

// ---- Result view and drop-down lists of the active tool window ---------------------------------
// Mode 0 from a mouse move, 1 from the window's own resize or switch, 2 from the focus-timer tick.
// The search and outline windows give their list mode as the public variable "FVl_LstMd" (read and
// assigned by name), and "Alg_Res_Viw" and "Dsp_Hst_Viw" by name.
void Ctl_RVw_Rsz(long& mode);
void Ctl_DDL_Viw();

// Everything stops: the hook and the hook-switch, press-and-hold and self-unload timers (the
// disconnection and the failure report).
void Stp_All_Hok();

void Rst_Mod_Sta();

}  // namespace Mod_Hook
