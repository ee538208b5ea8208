// A code snapshot file read back for comparison (CP932 text, CR LF). Input: one byte for the display
// cut, then the file's bytes up to a NUL, then optionally the current code's bytes. The component's
// rows must rebuild the current code from the snapshot's lines, each within its text's lines and
// ascending; the records built from them must each have their twelve fields, a known kind and a line
// number within its text.
#include <set>

#include "codetools/Frm_Diff_Lin.h"
#include "fuzz/Fuzz.h"
#include "platform/com/Com_Obj.h"
#include "platform/diff/DiffEngine.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace qf {

namespace {

const wchar_t* const Fzs_Cur =
    L"Option Explicit\r\nDim n As Long\r\n\r\nPublic Sub Main()\r\n    n = n + 1\r\n    MsgBox \"合計\"\r\n"
    L"End Sub\r\n\r\nProperty Get Value() As Long\r\n    Value = n\r\nEnd Property\r\n";

std::vector<std::wstring> Fzs_Lines(const std::wstring& text) {
    std::vector<std::wstring> l = vb::Split(text, L"\r\n");
    if (!l.empty() && l.back().empty() && text.size() >= 2) l.pop_back();
    if (text.empty()) l.clear();
    return l;
}

long Fzs_Num(const std::wstring& s, long bound, const char* what) {
    Check(!s.empty() && s.size() < 10 && s.find_first_not_of(L"0123456789") == std::wstring::npos,
          std::string(what) + " is not a number: " + Show(s));
    const long n = std::stol(s);
    Check(n >= 1 && n <= bound, std::string(what) + " " + std::to_string(n) + " outside 1.." + std::to_string(bound));
    return n;
}

}  // namespace

void Fz_Snapshot(std::string_view data) {
    if (data.empty()) return;
    Fuzz_Env();
    const long ad_max = static_cast<unsigned char>(data[0]) % 12;
    const auto parts = Split_Nul(data.substr(1), 2);
    const std::wstring old_txt = vb::From_Cp932(parts[0]);
    const std::wstring new_txt = parts.size() > 1 ? vb::From_Cp932(parts[1]) : std::wstring(Fzs_Cur);
    const auto a = Fzs_Lines(old_txt), b = Fzs_Lines(new_txt);

    auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
    const diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, 1, 1, 1, L"Dummy", L"Dummy");
    Check(r.UBound(1) == 4, "the result has five fields");
    std::vector<bool> gone(a.size(), false), set(b.size(), false);
    std::vector<std::wstring> rebuilt(b.size());
    std::vector<Frm_Diff_Lin::Eng_Row> rows;
    long last_old = 0, last_new = 0;
    for (long i = 1; i <= r.UBound(2); ++i) {
        const std::wstring& k = r(0, i);
        Check(k == L"UPD" || k == L"DEL" || k == L"ADD", "unknown kind " + Show(k));
        if (k != L"ADD") {
            const long o = Fzs_Num(r(1, i), static_cast<long>(a.size()), "old line");
            Check(r(2, i) == a[o - 1] && !gone[o - 1], "old line " + std::to_string(o) + " misread or repeated");
            gone[o - 1] = true;
            if (k == L"DEL") Check(o > last_old, "deleted lines out of order");
            last_old = std::max(last_old, o);
        }
        if (k != L"DEL") {
            const long n = Fzs_Num(r(3, i), static_cast<long>(b.size()), "new line");
            Check(!set[n - 1] && n > last_new, "new lines out of order");
            rebuilt[n - 1] = r(4, i), set[n - 1] = true, last_new = n;
        }
        rows.push_back({r(0, i), r(1, i), r(2, i), r(3, i), r(4, i)});
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (gone[i]) continue;
        while (at < b.size() && set[at]) ++at;
        Check(at < b.size(), "more kept old lines than new lines");
        rebuilt[at++] = a[i];
    }
    Check(rebuilt == b, "the rows do not rebuild the current code");

    Frm_Diff_Lin::Old_Scn cur(new_txt);
    const auto recs = Frm_Diff_Lin::Dif_Mdl_Rec(L"M", old_txt, rows, [&](long n) { return cur.Prc_Of(n); }, ad_max);
    Check(recs.size() <= rows.size(), "more records than changed lines");
    for (const auto& rec : recs) {
        const auto f = vb::Split(rec, L"\t");
        Check(f.size() == 12, "a record of " + std::to_string(f.size()) + " fields: " + Show(rec));
        const bool del = f[6] == L"DEL";
        Fzs_Num(f[5], static_cast<long>(del ? a.size() : b.size()), "record line");
    }
}

}  // namespace qf
