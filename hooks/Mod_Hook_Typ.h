// Typing aids of the code window: block-end completion after Enter, shorthand rewriting, property
// generation, the word at the caret with its definition look-up, and the search
// request built from that look-up. The key and mouse dispatch of the message hook calls them; each
// works on the editor's active code pane and the analysis records.
#pragma once
#include <string>

#include "hooks/Mod_Hook.h"
#include "runtime/Collection.h"

namespace Mod_Hook {

// The look-up fields and the recorded line of the shorthand (MPs_EdtLin, MPs_EdtNo) are in the hook
// state block of Mod_Hook.h.
// The definitions visible at the caret's member while a look-up runs (origin digit, then the record).
extern vb::Collection<std::wstring>& MPs_DefTbl;

// ---- Typing aids --------------------------------------------------------------------------------
// After Enter on a line that opens a block: inserts the block's end line when the block is still
// open and indents the new line. True when the statement opens a block.
bool Add_End_Wrd();
// Rewrites the line above the caret from the shorthand recorded in MPs_EdtLin, after the key in
// MPs_KeyCod (13 Enter, 40 Down) was released. True when a line was written.
bool Rev_Inc_Sta();
// Property procedures for the module-level variables of the selected lines, put on the clipboard.
void Gen_Pro_Prc();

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
