// List copy and the small list and procedure checks the tool windows share.
#pragma once
#include <string>

namespace forms {
class ListView;
class ListSubItem;
}

namespace Mod_FormS {

// The whole list as text (title, an empty line, the header line, one line per row; fields by the copy
// separator setting) on the clipboard; with to_excel also pasted into a newly started spreadsheet.
void Cpy_Lst_Inf(forms::ListView& list, const std::wstring& title, bool to_excel);
// The copy text alone, as Cpy_Lst_Inf puts it on the clipboard.
std::wstring Get_Lst_Txt(const forms::ListView& list, const std::wstring& title);
// Puts a copy text on the clipboard (pending messages run first) and pastes it into the spreadsheet
// or says it was copied; a clipboard that fails is told.
void Put_Cpy_Txt(const std::wstring& text, bool to_excel);

// The explanatory tool tip of a sub-item that shows a mark character.
void Set_TTp_Txt(forms::ListSubItem& item);

// True for the procedures the editor or the host calls by themselves.
bool Chk_NRf_Mem(const std::wstring& name);

// The snippet options from "VQ-Snp.txt" of the data folder (TAB-separated: user, company, snippet
// folder, indent flag) into MMn_UsrNm, MMn_CmpNm, MMn_SnpFdr and MMn_SnpIdt; a missing file or field
// changes nothing. True when they are complete: user and company given and a normal (not hidden or
// system) file SnippetInfo.txt in the snippet folder.
bool Lod_Snp_Opt();
// The snippet index of a folder exists as a normal file.
bool Chk_Snp_Idx(const std::wstring& folder);

}  // namespace Mod_FormS
