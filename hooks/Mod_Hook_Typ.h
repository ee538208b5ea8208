// Typing aids of the code window: block-end completion after Enter, shorthand rewriting, property
// generation, the edit recorder, the word at the caret with its definition look-up, and the search
// request built from that look-up. The key and mouse dispatch of the message hook calls them; each
// works on the editor's active code pane and the analysis records.
#pragma once
#include <string>

#include "runtime/Collection.h"

namespace Mod_Hook {

// ---- Shorthand state --------------------------------------------------------------------------
extern std::wstring& MPs_EdtLin;  // the caret line as it stood at the last recorded key release
extern std::wstring& MPs_EdtNo;   // its line number, as decimal digits

// ---- Look-up state (one look-up at a time) ----------------------------------------------------
extern std::wstring &MPs_CrtMdl, &MPs_CrtPrc;  // module and member at the caret when the look-up began
extern long &MPs_CrtLin, &MPs_CrtCol;          // caret line and byte column
extern std::wstring& MPs_SelWrd;               // the word at the caret
extern std::wstring& MPs_SelTal;               // the bracketed part after it ("(1)"), or ")"
extern std::wstring& MPs_SelQua;               // the qualifier before "." or "!", or the With object
extern bool& MPs_SubLin;                       // " Sub " stands before the caret
extern bool& MPs_SrcCal;                       // the look-up runs for the search window
extern std::wstring& MPs_SelKnd;               // "D", "C", "P", "A", "M"; empty when nothing was found
extern std::wstring& MPs_DefTxt;               // the definition text the pop-up shows
extern std::wstring &MPs_DefMdl, &MPs_DefPrc;  // where the definition lies
extern long& MPs_DefLin;                       // its line, 0 when none
extern long& MPs_DefScp;                       // suggested search scope: 0, 1, 2; -1 none
extern vb::Collection<std::wstring>& MPs_DefCol;  // calls of a procedure found: callee TAB offsets
// The definitions visible at the caret's member while a look-up runs (origin digit, then the record).
extern vb::Collection<std::wstring>& MPs_DefTbl;

// ---- Typing aids --------------------------------------------------------------------------------
// After Enter on a line that opens a block: inserts the block's end line when the block is still
// open and indents the new line. True when the statement opens a block.
bool Add_End_Wrd();
// Rewrites the line above the caret from the shorthand recorded in MPs_EdtLin. `key` is the virtual
// key being released (13 Enter, 40 Down). True when a line was written.
bool Rev_Inc_Sta(long key);
// Property procedures for the module-level variables of the selected lines, put on the clipboard.
void Gen_Pro_Prc();
// The edit recorder: called after every key release that can change the code. True when the edit
// position moved and was recorded.
bool Upd_Edt_Inf();

// ---- Word at the caret and definition look-up -------------------------------------------------
bool Cal_Sel_Wrd();
bool Get_Sel_Wrd();
std::wstring Set_Prc_DSt(const std::wstring& module, const std::wstring& member, const std::wstring& mode);
std::wstring Set_DCl_DSt(const std::wstring& module, const std::wstring& member);
std::wstring Set_Ctl_DSt(const std::wstring& module, const std::wstring& member);
std::wstring Get_Dec_Sta(const std::wstring& module, long line, const std::wstring& kind, long& element_line);

// ---- Search request -----------------------------------------------------------------------------
// Fills the search request from the last look-up; with use_keys the modifiers held choose the scope.
void Set_ASR_Cnd(bool use_keys);

void Rst_Typ_Sta();

}  // namespace Mod_Hook
