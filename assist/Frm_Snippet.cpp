// The snippet assistant: index records and the search.
#include "assist/Frm_Snippet.h"

#include <algorithm>

#include "assist/Mod_Ast_KWd.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

Snp_Dtl Frm_Snippet::Set_Snp_Dtl(const std::wstring& line) try {
    Snp_Dtl d;
    Mod_Service::Srv_Sep_TSp(line, L"|~f~f|", {d.Fdr, d.Key, d.Ttl, d.Dsc, d.Cod, d.Prm});
    d.Cod = vb::Replace(d.Cod, L"|~n~n|", L"\r\n");
    return d;
} catch (...) {
    // Err_Pass has to throw, because after it this method has no record to return. The catch
    // blocks of the other methods here that return a value depend on the same thing.
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_Snp_Dtl");
}

void Frm_Snippet::Set_Src_Wrd(const std::wstring& text) try {
    // The old words go first, so a blank search box leaves the collection empty. Src_Snp_INfo then
    // keeps each record of the folder.
    SNP_SrcWrd = {};
    const std::wstring t = vb::Trim(text);
    if (t.empty()) return;
    for (const std::wstring& w : vb::Split(t, L" ", -1, vb::vbTextCompare))
        if (!w.empty()) SNP_SrcWrd.Add(w);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_Src_Wrd");
}

// The comparison is case-sensitive. A path shorter than the folder fails the first test, so the
// character after the prefix is read only when the path is longer.
bool Frm_Snippet::Chk_Snp_Fdr(const std::wstring& path, const std::wstring& folder) {
    // The folder itself or one below it: "Snippets\Db" does not hold "Snippets\Dbx".
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == L'\\');
}

std::wstring Frm_Snippet::Chk_Snp_Idx(std::string_view bytes, const std::wstring& root) try {
    long count = 0, first = 0, number = 0;
    std::wstring why;
    // A file that ends in CR LF yields one last empty piece, which is skipped below. Without a
    // final CR LF, end becomes the size and from passes it, which ends the loop.
    for (size_t from = 0; from <= bytes.size();) {
        size_t end = bytes.find("\r\n", from);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(from, end - from);
        from = end + 2;
        // Empty lines are counted before they are skipped, so the number told in the message is
        // the real line number in the file.
        ++number;
        if (line.empty()) continue;
        // ASCII bytes read the same in CP932 and UTF-8, so such a line cannot be damaged in the
        // sense checked here.
        const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) continue;
        const wchar_t* bad = nullptr;
        // UTF-8 is tested first because some UTF-8 sequences are also valid CP932 and would
        // otherwise pass as well formed.
        if (vb::Is_Valid_Utf8(line)) bad = L"UTF-8で書かれています";
        else if (!vb::Is_Valid_Cp932(line)) bad = L"ANSI（CP932）の文字でないバイトがあります";
        // A damaged line a view shows all the same (its folder reads right) is readable.
        if (!bad || Chk_Snp_Fdr(Set_Snp_Dtl(vb::From_Cp932(line)).Fdr, root)) continue;
        if (count++ == 0) {
            first = number;
            why = bad;
        }
    }
    return count == 0 ? std::wstring() : Mod_Service::Srv_Bad_Lin_Txt(count, first, why);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Chk_Snp_Idx");
}

// Uses SNP_CurFdr and SNP_SrcWrd as they stand, so both must be set before the call. The file is
// read again on each search.
void Frm_Snippet::Src_Snp_INfo() try {
    const std::wstring text = vb::Read_Ansi(Mod_Main::MMn_DatFdr + L"/" + Idx_Fil);
    SNP_LstCol = {};
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find(L"\r\n", from);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(from, end - from);
        from = end + 2;
        const Snp_Dtl d = Set_Snp_Dtl(line);
        if (!Chk_Snp_Fdr(d.Fdr, SNP_CurFdr)) continue;
        bool all = true;
        // A record needs all the words, but each may be found in a different field: one in the
        // title, the next in the code. Without words the loop does not run and the record stays.
        for (long i = 1; all && i <= SNP_SrcWrd.Count(); ++i) {
            const std::wstring& w = SNP_SrcWrd.Item(i);
            all = vb::InStr(d.Ttl, w, vb::vbTextCompare) > 0 || vb::InStr(d.Dsc, w, vb::vbTextCompare) > 0 ||
                  vb::InStr(d.Cod, w, vb::vbTextCompare) > 0;
        }
        // The raw line is kept, not the record, because Ins_Code puts that same line into the
        // history. Its position here is the number in the node's key.
        if (all) SNP_LstCol.Add(line);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Src_Snp_INfo");
}

void Frm_Snippet::Set_KWd_Snp(forms::RichTextBox& box) try {
    Assist::Set_KWd_Snp(box);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Snippet -> Set_KWd_Snp");
}
