// What the document window reads, written apart from the window so that each reads alone: the
// format-definition document (its format table and its sections), the declaration scan of a line
// range of a module, and the argument and callee rows of the procedure sheet.
//
// The format-definition document: a word-processing document whose text holds "#R01HS%"; a table per
// report format whose first row holds the id ("R" and the kind in two digits) in cell 2 and the name
// in cell 4, found by the label "【書式No】" in one of its cells; sections between a paragraph
// "#<id>S%" and a paragraph "#<id>F%".
#pragma once
#include <string>
#include <vector>

#include "platform/office/Word.h"
#include "runtime/Collection.h"

namespace vbe {
class CodeModule;
}

namespace Mod_Docgen {

// The validation marker of a format-definition document.
inline constexpr const wchar_t* Tpl_Mrk = L"#R01HS%";
// The label of a format table and the name a table carries until the user names its format.
inline constexpr const wchar_t* Fmt_Lbl = L"【書式No】";
inline constexpr const wchar_t* Fmt_Plc = L"(書式を指定した場合はここに書式名を指定して下さい)";

// A search set up to find exactly `text`: forward, stopping at the end, no wildcards, no whole
// words, no format criteria (letter case as the user left it).
office::word::Find_Args Fnd_Arg(const std::wstring& text);

// ---- Report keywords -------------------------------------------------------------------------------

// A "%" a value brought into a section, until the section's keywords are all replaced.
inline constexpr wchar_t Pct_Mrk = L'\xFDD0';
// Replaces every occurrence of `keyword` in the document (nothing when its text, compared as text,
// lacks it) by the value as it stands: cut to 240 characters, each "^" doubled so that none is taken
// as a code (cut further where the doubled text would pass the 255 a replacement takes), each "%"
// written as Pct_Mrk so that no later keyword is replaced inside it. True when the value held a "%".
bool Rep_Key_Txt(const office::word::Document& doc, const std::wstring& keyword, const std::wstring& value);
// Each Pct_Mrk of the document back to "%".
void Rst_Pct_Mrk(const office::word::Document& doc);

// The format table of the document: key the format id as written, item the name, the first table of
// an id winning; a table whose id is not "R" and two digits at its end, whose name is empty or still
// the placeholder, or whose cells cannot be read is passed over. Moves the first window's selection.
vb::Collection<std::wstring> Rd_Fmt_Tbl(const office::word::Document& doc);

// The section of `id` ("R01H", "RCMH" ...): the paragraphs after the start marker's paragraph up to
// the end marker's; none when a marker is missing or the section is empty.
office::word::Range Fnd_Fmt_Rng(const office::word::Document& doc, const std::wstring& id);

// ---- The declaration scan ---------------------------------------------------------------------------

struct Scn_Res {
    vb::Collection<std::wstring> DefCol;  // definition records kept, in code order
    vb::Collection<std::wstring> TypMbr;  // members of the chosen type: name TAB type TAB bounds TAB comment
    long VarCnt = 0, CnsCnt = 0, TypCnt = 0;  // statements seen per kind
};
// Scans the lines first..last of the module's code statement by statement. `kind`: the report kind
// whose records are kept (2 and 21 variables, 3 and 21 constants, 4 and 5 types); `type`: for kind 5,
// the type whose members go into TypMbr; `local`: the lines are a procedure's.
void Src_Obj_Lop(const vbe::CodeModule& cm, const std::wstring& module, long first, long last, long kind,
                 const std::wstring& type, bool local, Scn_Res& res);

// ---- Arguments and callees ----------------------------------------------------------------------------

struct Arg_Res {
    vb::Collection<std::wstring> ArgCol;  // name TAB type TAB description TAB 値/参照 TAB ○ TAB default
    std::wstring RetTyp;                  // " Long" of a Function, else ""
    std::wstring RetDsc;                  // the text after the last "⇒" of the comment preamble
};
// The comment preamble cleaned: every blank gone, then every character of the first 12 of `delch`
// (up to its first blank), compared as text.
std::wstring Cln_Pre_Txt(std::wstring pre, const std::wstring& delch);
// The rows of a declaration `lines` (its first line and the lines after it; continuations are
// followed), with the cleaned preamble `pre`; `function`: the member is a Function.
void Prs_Arg_Inf(const std::vector<std::wstring>& lines, const std::wstring& pre, bool function, Arg_Res& res);
// The callees of module.member in the module's reference text, each once (letter case ignored), in
// the order they first occur.
vb::Collection<std::wstring> Prs_Ref_Inf(const std::wstring& text, const std::wstring& module,
                                         const std::wstring& member);

}  // namespace Mod_Docgen
