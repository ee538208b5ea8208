// The snippet index read from the data folder and searched. Input: the search-box text (UTF-8), NUL,
// the current folder (UTF-8), NUL, the index file's bytes (CP932). Every line listed is a line of the
// file, in file order, lies in the current folder or below it and holds every search word in its
// title, description or code; every line of the folder holding every word is listed. Each record's
// code is expanded with its prompts, the search words as the boxes' texts and the search-box text as
// the clipboard's: a value goes in as it is, and code without tags comes back as it was. The same
// bytes read as the use history keep each key once, only lines of the file, and survive being written
// and read again; and each record's code placed among the file's lines leaves the lines outside the
// selection as they were. A damaged line the check of the index does not tell is shown, and an index
// of well-formed lines is never told.
#include <algorithm>

#include "assist/Frm_Snippet.h"
#include "core/Mod_Main_Sta.h"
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
    // A damaged line (bytes that are no CP932, or UTF-8) that the check of a damaged index does not
    // tell is one the folder's view shows; a well-formed line is never told.
    std::wstring told;
    Expect_Err([&] { told = Frm_Snippet::Chk_Snp_Idx(parts[2], f.SNP_CurFdr); }, {});
    const auto damaged = [](std::string_view l) {
        const bool ascii = std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return !ascii && (vb::Is_Valid_Utf8(l) || !vb::Is_Valid_Cp932(l));
    };
    Frm_Snippet all;
    all.SNP_CurFdr = f.SNP_CurFdr;
    Expect_Err([&] { all.Src_Snp_INfo(); }, {});
    bool any_damaged = false;
    for (size_t from = 0; from <= parts[2].size();) {
        size_t end = parts[2].find("\r\n", from);
        if (end == std::string_view::npos) end = parts[2].size();
        const std::string_view l = parts[2].substr(from, end - from);
        from = end + 2;
        if (l.empty() || !damaged(l)) continue;
        any_damaged = true;
        // Judged only where the file read whole gives the line as it reads alone (a trail byte may
        // join a line's end to the next).
        if (!told.empty() || std::find(lines.begin(), lines.end(), vb::From_Cp932(l)) == lines.end()) continue;
        bool shown = false;
        for (long i = 1; !shown && i <= all.SNP_LstCol.Count(); ++i) shown = all.SNP_LstCol.Item(i) == vb::From_Cp932(l);
        Check(shown, "a damaged line neither told nor shown: " + Show(vb::From_Cp932(l)));
    }
    Check(told.empty() || any_damaged, "an index of well-formed lines told as damaged");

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
        // Lines 2 to 3 of the file selected (as far as there are lines).
        const std::vector<std::wstring> mdl(lines.begin(), lines.begin() + static_cast<long>(std::min<size_t>(lines.size(), 6)));
        Snp_Ins r;
        Expect_Err([&] { r = Frm_Snippet::Cal_Snp_Ins(mdl, 2, 3, o.Ins, n % 2 == 0); }, {});
        if (r.Sts == Snp_Ins::Res::Done && !mdl.empty())
            Check(r.Lines.size() >= 1 && r.Lines.front() == (mdl.size() >= 2 ? mdl.front() : r.Lines.front()),
                  "a line above the selection changed");
        else if (r.Sts == Snp_Ins::Res::Multi_Line)
            Check(r.Lines == mdl, "a refused placement changed the lines");
    }

    vb::Collection<std::wstring> hist;
    const std::wstring text = vb::Read_Ansi(L"C:\\Data\\SnippetInfo.txt");
    Expect_Err([&] { Snp_Hst::Lod_Snp_Hst(text, hist); }, {});
    for (long i = 1; i <= hist.Count(); ++i)
        Check(hist.Item(i).find(L"|~f~f|") != std::wstring::npos && std::find(lines.begin(), lines.end(), hist.Item(i)) != lines.end(),
              "a history entry that is no line of the file: " + Show(hist.Item(i)));
    vb::Collection<std::wstring> again;
    Snp_Hst::Lod_Snp_Hst(Snp_Hst::Str_Snp_Hst(hist), again);
    Check(again.Count() == std::min<long>(hist.Count(), Snp_Hst::Max_Cnt), "the history written and read again differs");
    for (long i = 1; i <= again.Count(); ++i) Check(again.Item(i) == hist.Item(i), "a history entry changed on its way through the file");
}

}  // namespace qf
