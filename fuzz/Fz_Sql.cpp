// The SQL assistant's text conversions on any text (UTF-8, one SQL or code line a line). Every line
// becomes a statement whose literals are closed (an even number of quotes); a line without
// expression markers, note or vbCrLf reads back from its statement as the same SQL; the splicing of
// callees and the placeholder pass finish on any text, and the placeholder pass changes a line only
// when it notes what it replaced; marking the code between literals changes nothing else.
#include "assist/Frm_SQLCp.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace qf {

void Fz_Sql(std::string_view data) {
    std::wstring text = vb::From_Utf8(data);
    Frm_SQLCp f;
    for (const wchar_t* v : {L"strSQL", L"strWHERE"}) f.SQC_VarCol.Add(v, v);
    for (const wchar_t* n : {L"lngA", L"ID", L"pfncToStrNull", L"GetWhere"}) f.SQC_VCsCol.Add(n, n);
    f.SQC_RefSql.Add(L"    WHERE K = 0\r\n    AND ID = 1", L"GetWhere");
    std::vector<std::wstring> lines = vb::Split(text, L"\n");
    for (std::wstring& l : lines) {
        if (!l.empty() && l.back() == L'\r') l.pop_back();
        std::wstring r;
        Expect_Err([&] { r = Frm_SQLCp::Cnv_Sql_Cod(l, L"strSQL"); }, {});
        if (!r.empty()) {
            Check(r.compare(0, 20, L"\tstrSQL = strSQL & \"") == 0, "statement " + Show(r));
            Check(std::count(r.begin(), r.end(), L'"') % 2 == 0, "an open literal in " + Show(r));
        }
        const bool plain = !r.empty() && l.find_first_of(std::wstring(L"~\r\0", 3)) == std::wstring::npos &&
                           l.find(L"--> ") == std::wstring::npos && l.find(L"vbCrLf") == std::wstring::npos;
        if (plain) {
            std::wstring sta = r;
            sta.replace(0, 1, L"    ");
            std::wstring back;
            Expect_Err([&] { back = Frm_SQLCp::Rev_Sql_Cod(f.Chk_Sql_Cod(sta)); }, {});
            Check(vb::Trim(back) == vb::Trim(l), "read back " + Show(back) + " from " + Show(l));
        }
        std::wstring marked;
        Expect_Err([&] { marked = Frm_SQLCp::Rev_Sql_Cod(l, true); }, {});
        Check(Frm_SQLCp::Del_Cod_Mrk(marked) == Frm_SQLCp::Rev_Sql_Cod(l), "the marks change the text: " + Show(marked));
        // "{" and "}" stand for the marks of the code between literals.
        for (wchar_t& c : l) c = c == L'{' ? Frm_SQLCp::Cod_Beg : c == L'}' ? Frm_SQLCp::Cod_End : c;
        std::wstring o;
        Expect_Err([&] { o = f.Rev_VCs_Lin(l); }, {});
        Check(o == l || o.find(L" --> ") != std::wstring::npos, "changed without a note: " + Show(o));
    }
    Expect_Err([&] { f.Rev_Ref_Sql(text); }, {});
    Expect_Err([&] { f.Chk_Str_Cod(text); }, {});
}

}  // namespace qf
