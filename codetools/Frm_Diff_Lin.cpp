/*
 * Turns the rows of a line comparison into tab-separated difference records and builds and checks
 * snapshot folder names. Dif_Mdl_Rec walks the rows once, gathers neighbouring rows of one kind
 * and procedure into a block, and hands each finished block to Set_Dif_Lst, which numbers and
 * writes it. Old_Scn names the procedure of a deleted line from the old text, while new_prc does
 * so for the other rows.
 */
#include "codetools/Frm_Diff_Lin.h"

#include <algorithm>
#include <cstdio>

#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace Frm_Diff_Lin {

namespace {

// Takes the word and its following blank(s) from the start of t.
bool Fdl_Eat(std::wstring& t, std::wstring_view word) {
    // The word must be followed by a blank, so "Subtotal" is not taken for "Sub"; on failure t
    // stays as it was, ready for the next word to be tried.
    if (t.size() <= word.size() || t.compare(0, word.size(), word) != 0 || t[word.size()] != L' ') return false;
    t = vb::LTrim(std::wstring_view(t).substr(word.size()));
    return true;
}

std::wstring Fdl_Num(long n, int width) {
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%0*ld", width, n);
    return buf;
}

// A record's text field: a TAB of a snapshot file would split the record, so it reads as a blank.
std::wstring Fdl_Fld(const std::wstring& s) { return vb::Replace(s, L"\t", L" "); }

long Fdl_Val(const std::wstring& s) {
    long n = 0;
    for (wchar_t c : vb::Trim(s)) {
        // The bound stops before a further digit could overflow a 32-bit long; text without
        // leading digits gives 0.
        if (c < L'0' || c > L'9' || n > 100000000) break;
        n = n * 10 + (c - L'0');
    }
    return n;
}

}  // namespace

// Returns an empty string for a line that is no procedure header. "Private Static Sub Foo(x)"
// gives "Foo", and "Property Get Bar()" gives "Bar(Get)", which keeps the accessors of one
// property apart.
std::wstring Prc_Hdr_Nam(const std::wstring& line) {
    std::wstring t = vb::Trim(line);
    if (!Fdl_Eat(t, L"Public") && !Fdl_Eat(t, L"Private")) Fdl_Eat(t, L"Friend");
    Fdl_Eat(t, L"Static");
    std::wstring acc;
    if (!Fdl_Eat(t, L"Sub") && !Fdl_Eat(t, L"Function")) {
        if (!Fdl_Eat(t, L"Property")) return {};
        for (const wchar_t* a : {L"Get", L"Let", L"Set"})
            if (Fdl_Eat(t, a)) acc = a;
        if (acc.empty()) return {};
    }
    const std::size_t open = t.find(L'(');
    if (open == std::wstring::npos) return {};
    const std::wstring name = vb::Trim(std::wstring_view(t).substr(0, open));
    if (name.empty() || name.find(L' ') != std::wstring::npos) return {};
    return acc.empty() ? name : name + L"(" + acc + L")";
}

// The extra line break puts an empty element at index 0, so that lin_ can be indexed by line
// numbers counted from 1.
Old_Scn::Old_Scn(const std::wstring& old_txt) : lin_(vb::Split(L"\r\n" + old_txt, L"\r\n")) {}

// The scan only moves forward, so lines must be asked for in ascending order. A name holds until
// the next header, so lines between two procedures belong to the earlier one.
std::wstring Old_Scn::Prc_Of(long line) {
    while (pos_ < line && pos_ < static_cast<long>(lin_.size()) - 1) {
        ++pos_;
        std::wstring name = Prc_Hdr_Nam(lin_[pos_]);
        if (!name.empty()) prc_ = std::move(name);
    }
    return prc_;
}

void Set_Dif_Lst(const std::wstring& mdl, const std::vector<Blk_Elm>& blk, long& blk_no, long ad_max,
                 std::vector<std::wstring>& out) {
    if (blk.empty()) return;
    long upd_max = 0, del_max = 0, ind_min = 9999, ad_cnt = 0;
    std::size_t keep = blk.size();
    bool cut = false;
    for (std::size_t k = 0; k < blk.size(); ++k) {
        const Blk_Elm& e = blk[k];
        const long len = vb::Len_Cp932(e.Txt);
        if (e.Knd == L"UPD") upd_max = std::max(upd_max, len);
        if (e.Knd == L"DEL") del_max = std::max(del_max, len);
        // Deletions carry no Old text, so their blocks keep the starting value 9999.
        if (!vb::Trim(e.Old).empty())
            ind_min = std::min(ind_min, static_cast<long>(e.Old.size() - vb::LTrim(e.Old).size()));
        if (e.Knd == L"ADD" || e.Knd == L"DEL") ++ad_cnt;
        // With ad_max 3 and five added lines, the fourth row is still written, but with Omt_Mrk as
        // its text, and the fifth is dropped. Zero means no limit.
        if (ad_max > 0 && ad_cnt > ad_max) {
            keep = k + 1;
            cut = true;
            break;
        }
    }
    ++blk_no;
    for (std::size_t k = 0; k < keep; ++k) {
        const Blk_Elm& e = blk[k];
        const bool omit = cut && k + 1 == keep;
        // The zero-padded numbers make records compare as text in numeric order while they fit
        // their widths. The block's maxima and indent are repeated in each record.
        out.push_back(mdl + L"\t" + Fdl_Fld(e.Prc) + L"\t" + Fdl_Num(blk_no, 5) + L"\t" +
                      Fdl_Num(static_cast<long>(k) + 1, 4) + L"\t~~\t" + std::to_wstring(e.Lin) + L"\t" + e.Knd +
                      L"\t" + (omit ? std::wstring(Omt_Mrk) : Fdl_Fld(e.Txt)) + L"\t" + Fdl_Fld(e.Old) + L"\t" +
                      std::to_wstring(upd_max) + L"\t" + std::to_wstring(del_max) + L"\t" + std::to_wstring(ind_min));
    }
}

std::vector<std::wstring> Dif_Mdl_Rec(const std::wstring& mdl, const std::wstring& old_txt,
                                      const std::vector<Eng_Row>& rows,
                                      const std::function<std::wstring(long)>& new_prc, long ad_max) {
    std::vector<std::wstring> out;
    Old_Scn scn(old_txt);
    std::vector<Blk_Elm> blk;
    long blk_no = 0;
    for (const Eng_Row& r : rows) {
        if (r.Knd.empty()) continue;
        Blk_Elm e;
        e.Knd = r.Knd;
        if (r.Knd == L"DEL") {
            e.Lin = Fdl_Val(r.Old_No);
            e.Prc = scn.Prc_Of(e.Lin);
            e.Txt = r.Old_Txt;
        } else {
            e.Lin = Fdl_Val(r.New_No);
            e.Prc = new_prc(e.Lin);
            e.Txt = r.New_Txt;
            e.Old = r.Old_Txt;
        }
        if (!blk.empty() &&
            (blk.back().Knd != e.Knd || blk.back().Prc != e.Prc || blk.back().Lin + 1 != e.Lin)) {
            Set_Dif_Lst(mdl, blk, blk_no, ad_max, out);
            blk.clear();
        }
        blk.push_back(std::move(e));
    }
    // No later row closes the last block, so it is written here; an empty one adds nothing.
    Set_Dif_Lst(mdl, blk, blk_no, ad_max, out);
    return out;
}

bool Is_Snp_Fdr(const std::wstring& name, const std::wstring& prj) {
    return vb::Like(name, prj + L"-######-####");
}

std::wstring New_Fdr_Prp(const std::wstring& base, const std::wstring& prj, const std::wstring& stamp) {
    std::wstring b = base;
    const std::size_t sep = b.rfind(L'\\');
    // A base that is itself a snapshot folder is replaced by its parent, so a new snapshot lands
    // beside the old one, not inside it.
    if (sep != std::wstring::npos && sep > 0 && Is_Snp_Fdr(b.substr(sep + 1), prj)) b.resize(sep + 1);
    if (b.empty() || b.back() != L'\\') b += L'\\';
    return b + prj + L"-" + stamp;
}

bool Chk_Fdr_Txt(const std::wstring& field) {
    const std::wstring t = vb::Trim(field);
    return !t.empty() && t.back() != L'\\';
}

}  // namespace Frm_Diff_Lin
