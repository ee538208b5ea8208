// The snippet assistant: a floating window beside the caret that browses the snippet index, fills in
// a snippet's placeholders and prompts and inserts it. Here: the index record, the search words and
// the search that selects the lines of the current folder.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "runtime/Collection.h"

namespace forms {
class RichTextBox;
}

// One line of the snippet index: six fields separated by "|~f~f|", line breaks of the code written
// as "|~n~n|".
struct Snp_Dtl {
    std::wstring Fdr;  // folder path, its components joined with "\"
    std::wstring Key;  // identifier within the folder (the use history's key)
    std::wstring Ttl;  // title
    std::wstring Dsc;  // one-line description
    std::wstring Cod;  // the snippet's code, line breaks restored
    std::wstring Prm;  // prompt tags, separated by single blanks
};

// What the placeholders of a snippet stand for at the moment of insertion.
struct Snp_Val {
    std::wstring Dat;                // today's date, "YYYY/MM/DD" with the system's separator
    std::wstring Tim;                // the time, "HH:MM:SS" with the system's separator
    std::wstring UsrNm, CmpNm;       // the names of the snippet options
    std::wstring CptNm;              // the computer name
    std::wstring PrcNm;              // the member at the caret, "(Declarations)" in the declarations part
    std::wstring MdlNm;              // the current module
    std::wstring Clp;                // the clipboard text, empty when not read
    std::vector<std::wstring> Args;  // the bare parameter names of the member at the caret, in order
    // The member's declaration line, read only when a line asks for the return value.
    std::function<std::wstring()> Bdy_Lin;
};

// The expanded snippet: the text that goes into the module (placement tags still in it) and the part
// after the clipboard marker.
struct Snp_Out {
    std::wstring Ins;
    std::wstring Clp;
};

class Frm_Snippet : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Snippet";
    static constexpr const wchar_t* Idx_Fil = L"SnippetInfo.txt";
    Frm_Snippet();

    std::wstring SNP_CurFdr;                  // current folder path, same form as a record's
    vb::Collection<std::wstring> SNP_SrcWrd;  // search words
    vb::Collection<std::wstring> SNP_LstCol;  // the index lines the last search found, in file order

    static Snp_Dtl Set_Snp_Dtl(const std::wstring& line);
    // The search words of a search-box text: blanks trimmed, split at blanks compared as text (a
    // full-width blank splits too), empty pieces dropped.
    void Set_Src_Wrd(const std::wstring& text);
    // Reads the working copy of the index (data folder, "/", SnippetInfo.txt) into SNP_LstCol: the
    // lines of the current folder and the folders below it that hold every search word.
    void Src_Snp_INfo();
    // True when the record lies in the folder or in one below it.
    static bool Chk_Snp_Fdr(const std::wstring& path, const std::wstring& folder);

    void Set_KWd_Snp(forms::RichTextBox& box);

    // The first line of text (with its CR LF) that holds key, compared as text; empty when none does.
    static std::wstring Get_Val_Lin(const std::wstring& text, const std::wstring& key);
    // The values at the caret: the clipboard read only when the code asks for it, the caret record,
    // the parameters of the member at the caret (none in the declarations part), the names.
    static Snp_Val Set_Snp_Val(const std::wstring& code);
    // Expands the placeholders of a snippet's code. prompts: the prompt tags in box order; boxes: the
    // prompt boxes' texts (a prompt without a box takes its default, the text after ":"). Every value
    // goes in as it is: tags inside a value (the clipboard's text, a box's text) stay text.
    static Snp_Out Rep_Snp_Tag(const std::wstring& code, const std::vector<std::wstring>& prompts,
                               const std::vector<std::wstring>& boxes, const Snp_Val& v);
};
