// The snippet assistant: a floating window beside the caret that browses the snippet index, fills in
// a snippet's placeholders and prompts and inserts it. Here: the index record, the search words and
// the search that selects the lines of the current folder.
#pragma once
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
};
