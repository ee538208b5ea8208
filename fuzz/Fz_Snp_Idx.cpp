// The snippet index read from the data folder and searched. Input: the search-box text (UTF-8), NUL,
// the current folder (UTF-8), NUL, the index file's bytes (CP932). Every line listed is a line of the
// file, in file order, lies in the current folder or below it and holds every search word in its
// title, description or code; every line of the folder holding every word is listed. Each record's
// code is expanded with its prompts, the search words as the boxes' texts and the search-box text as
// the clipboard's: a value goes in as it is, and code without tags comes back as it was.
#include "assist/Frm_Snippet.h"
#include "core/Mod_Main.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

namespace qf {

void Fz_Snp_Idx(std::string_view data) {
    const auto parts = Split_Nul(data, 3);
    if (parts.size() < 3) return;
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
    vb::Write_All_Bytes(L"C:\\Data\\SnippetInfo.txt", parts[2]);
    Frm_Snippet f;
    f.SNP_CurFdr = vb::From_Utf8(parts[1]);
    if (f.SNP_CurFdr.empty()) f.SNP_CurFdr = L"Snippets";
    Expect_Err([&] { f.Set_Src_Wrd(vb::From_Utf8(parts[0])); }, {});
    for (long i = 1; i <= f.SNP_SrcWrd.Count(); ++i) {
        const std::wstring& w = f.SNP_SrcWrd.Item(i);
        Check(!w.empty() && w.find(L' ') == std::wstring::npos, "a search word with a blank: " + Show(w));
    }
    Expect_Err([&] { f.Src_Snp_INfo(); }, {});
    const std::vector<std::wstring> lines = vb::Split(vb::Read_Ansi(L"C:\\Data\\SnippetInfo.txt"), L"\r\n");
    size_t at = 0;
    for (const std::wstring& line : lines) {
        const Snp_Dtl d = Frm_Snippet::Set_Snp_Dtl(line);
        Check(d.Cod.find(L"|~n~n|") == std::wstring::npos, "a line-break marker left in " + Show(d.Cod));
        bool all = Frm_Snippet::Chk_Snp_Fdr(d.Fdr, f.SNP_CurFdr);
        for (long i = 1; all && i <= f.SNP_SrcWrd.Count(); ++i) {
            const std::wstring& w = f.SNP_SrcWrd.Item(i);
            all = vb::InStr(d.Ttl, w, vb::vbTextCompare) > 0 || vb::InStr(d.Dsc, w, vb::vbTextCompare) > 0 ||
                  vb::InStr(d.Cod, w, vb::vbTextCompare) > 0;
        }
        const bool listed = at < static_cast<size_t>(f.SNP_LstCol.Count()) && f.SNP_LstCol.Item(static_cast<long>(at) + 1) == line;
        if (all) {
            Check(listed, "a matching line is not listed: " + Show(line));
            ++at;
        }
    }
    Check(at == static_cast<size_t>(f.SNP_LstCol.Count()), "lines listed that are not in the file or do not match");

    const std::wstring clip = vb::From_Utf8(parts[0]);
    std::vector<std::wstring> boxes;
    for (long i = 1; i <= f.SNP_SrcWrd.Count(); ++i) boxes.push_back(f.SNP_SrcWrd.Item(i));
    Snp_Val v;
    v.Clp = clip;
    v.PrcNm = L"F";
    v.Args = {L"a", L"b"};
    v.Bdy_Lin = [] { return std::wstring(L"Function F(a, b)"); };
    for (size_t n = 0; n < lines.size() && n < 64; ++n) {
        const Snp_Dtl d = Frm_Snippet::Set_Snp_Dtl(lines[n]);
        const std::vector<std::wstring> prompts = d.Prm.empty() ? std::vector<std::wstring>{} : vb::Split(d.Prm, L" ");
        Snp_Out o;
        Expect_Err([&] { o = Frm_Snippet::Rep_Snp_Tag(d.Cod, prompts, boxes, v); }, {});
        if (d.Cod.find(L"<@") == std::wstring::npos && prompts.empty())
            Check(o.Ins == d.Cod && o.Clp.empty(), "code without tags changed: " + Show(d.Cod));
        Expect_Err([&] { o = Frm_Snippet::Rep_Snp_Tag(L"<@CLIPBOARD TEXT>", prompts, boxes, v); }, {});
        Check(o.Ins == clip && o.Clp.empty(), "the clipboard's text did not go in as it is: " + Show(clip));
        const std::wstring key = boxes.empty() ? L"<@" : boxes[0];
        const std::wstring line = Frm_Snippet::Get_Val_Lin(d.Cod, key);
        if (vb::InStr(d.Cod, key, vb::vbTextCompare) == 0) {
            Check(line.empty(), "a line found for a key that is not there");
        } else if (key.find_first_of(L"\r\n") == std::wstring::npos) {
            const size_t br = line.find(L"\r\n");
            Check(d.Cod.find(line) != std::wstring::npos && (br == std::wstring::npos || br + 2 == line.size()),
                  "the key's line is not one line of the text: " + Show(line));
        }
    }
}

}  // namespace qf
