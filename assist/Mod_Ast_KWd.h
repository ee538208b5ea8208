// Keyword colouring of the assistants' previews: the plain text of a rich-text box becomes coloured
// rich text of the same text, line by line, with one attribute byte per character (colour index in
// the low four bits, 0x10 underline, 0x20 bold, 0x40 italic) written as one run per change.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolwin/Mod_Form_KWd.h"

namespace forms {
class RichTextBox;
}

namespace Assist {

using Atr = std::vector<Mod_Form::RTx_Chr_Atr>;

// The SQL keyword list: a word is an SQL keyword when blank, word, blank occurs in it (any case).
extern const wchar_t* const Sql_KWd_Lst;
bool Is_Sql_Kwd(const std::wstring& word);
// A word of the editor's keyword list, letters and their case as listed.
bool Is_Vba_Kwd(const std::wstring& word);

// The words of a line: "(", ")", ",", "'" and double quotes read as blanks, split at single blanks.
// `at` calls back with each non-empty word and its 1-based position in the line.
void For_Ech_Wrd(const std::wstring& line, const std::function<void(const std::wstring& word, long pos)>& at);

// Colours the box: each line's attributes (indices 1 .. length; filled with the default text colour
// first) come from `colour`, then the runs are written; the caret goes to the start. The caller has
// reset the rich-text builder.
void Clr_Box_Txt(forms::RichTextBox& box, const std::function<void(const std::wstring& line, Atr& a)>& colour);

// The snippet preview: comments, description ("※") and mark ("★") lines, keywords and placeholders.
void Set_KWd_Snp(forms::RichTextBox& box);

}  // namespace Assist
