// Keyword colouring shared by the SQL view and the snippet preview.
#include "assist/Mod_Ast_KWd.h"

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Rich_Text_Box.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Assist {

// Every word needs a space on both sides, also where two literals join, because Is_Sql_Kwd
// searches for the word with its spaces.
const wchar_t* const Sql_KWd_Lst =
    L" ALL AND ANY AS ASC BETWEEN BY CROSS DELETE DESC DISTINCT EXISTS FROM FULL GROUP HAVING IN INNER  INSERT INTO "
    L"IS JOIN LEFT LIKE NOT ON OR ORDER OUTER RIGHT SELECT SET SOME UNION UNION ALL UPDATE  USING VALUES WHERE WHEN "
    L"ELSE END ";

bool Is_Sql_Kwd(const std::wstring& word) {
    // An empty word would become two spaces, which the list contains after INNER, and would pass
    // as a keyword.
    if (word.empty()) return false;
    // The added spaces allow whole words only: "in" matches IN whatever its case, but "int" does
    // not.
    return vb::InStr(1, Sql_KWd_Lst, L" " + word + L" ", vb::vbTextCompare) > 0;
}

bool Is_Vba_Kwd(const std::wstring& word) { return Mod_Main::MMn_KWdDic[1].Exists(word); }

// Separators are replaced one for one by spaces, so positions still fit the original line. They
// count from 1: "If (a" reports "If" at 1 and "a" at 5.
void For_Ech_Wrd(const std::wstring& line, const std::function<void(const std::wstring&, long)>& at) {
    std::wstring w = line;
    for (wchar_t& c : w)
        if (c == L'(' || c == L')' || c == L',' || c == L'\'' || c == L'"') c = L' ';
    long q = 1;
    size_t from = 0;
    while (from <= w.size()) {
        size_t to = w.find(L' ', from);
        if (to == std::wstring::npos) to = w.size();
        if (to > from) at(w.substr(from, to - from), q);
        q += static_cast<long>(to - from) + 1;
        from = to + 1;
    }
}

// Builds the coloured text line by line in the shared RTx_Inf buffer and puts it into the box in
// one go. The colour callback must therefore not start another such build.
void Clr_Box_Txt(forms::RichTextBox& box, const std::function<void(const std::wstring&, Atr&)>& colour) try {
    using namespace Mod_Form;
    const auto& A = Mod_SysInf::SysInfA;
    std::vector<std::wstring> lines = vb::Split(box.Text(), L"\r\n");
    if (lines.empty()) lines.emplace_back();
    Set_RTx_Txt(L"", Mod_Main::MMn_TxtLinHt, 0, 0, 0, 0, 0);
    const RTx_Chr_Atr d = Mod_Form::KWd::Sty(A.ClrTxt, 0, 0, 0);
    for (const std::wstring& ln : lines) {
        if (ln.empty()) {
            Set_RTx_Txt(L"\r\n", 0, 0, 0, 0, 0, 0);
            continue;
        }
        // Positions count from 1, so element 0 is unused and the last character is at index
        // ln.size().
        Atr a(ln.size() + 2, d);
        colour(ln, a);
        Put_RTx_Run(ln, a, false, true);
    }
    RTx_Inf.Buf = Get_RTx_Txt();
    Add_RTx_Hed();
    box.TextRTF(RTx_Inf.Buf);
    box.SelStart(0);
    box.SelLength(0);
    Rls_RTx_Inf();
} catch (...) {
    Mod_Main::Err_Pass(L"Assist -> Clr_Box_Txt");
}

void Set_KWd_Snp(forms::RichTextBox& box) try {
    const auto& A = Mod_SysInf::SysInfA;
    const auto cmt = Mod_Form::KWd::Sty(A.ClrCmt, 0, 0, 0),
               kwd = Mod_Form::KWd::Sty(A.ClrKwd, 0, A.BldKwd, A.ItlKwd),
               red = Mod_Form::KWd::Sty(0x0000FF, 0, 0, 0), tag = Mod_Form::KWd::Sty(0xC08000, 0, 0, 0);
    Clr_Box_Txt(box, [&](const std::wstring& ln, Atr& a) {
        const long len = static_cast<long>(ln.size());
        std::wstring w = ln;
        // In a full comment line w stays whole, so tags are still coloured there, while the test
        // on t below keeps keywords out.
        if (vb::Left(vb::Trim(vb::Replace(ln, L"\t", L"")), 1) == L"'") {
            Mod_Form::KWd::Fil(a, 1, len, cmt);
        } else if (std::wstring c; Mod_Form::KWd::Get_Cmt(ln, c) && !c.empty()) {
            // If the comment found in "x = 1 'set" is "'set", p is 7: positions 7 to 10 get the
            // comment colour and w becomes "x = 1 ", which keeps the later steps out of the
            // comment.
            const long p = vb::InStr(ln, c);
            if (p > 0) {
                Mod_Form::KWd::Fil(a, p, len, cmt);
                w = vb::Left(ln, p - 1);
            }
        }
        const std::wstring t = vb::Trim(w);
        // A line starting with either mark is red up to its comment and gets no keyword colours.
        const bool mark = t.rfind(L"※", 0) == 0 || t.rfind(L"★", 0) == 0;
        if (mark) Mod_Form::KWd::Fil(a, 1, static_cast<long>(w.size()), red);
        if (!w.empty() && !mark && t.rfind(L"'", 0) != 0)
            For_Ech_Wrd(w, [&](const std::wstring& wd, long q) {
                if (Is_Vba_Kwd(wd) || Is_Sql_Kwd(wd))
                    Mod_Form::KWd::Fil(a, q, q + static_cast<long>(wd.size()) - 1, kwd);
            });
        // Runs last so that tags win over keyword colours. In "a <@b> c" positions 3 to 6 are
        // filled; a tag without ">" runs to the end of w and ends the loop.
        for (long p = vb::InStr(w, L"<@"); p > 0;) {
            const long e = vb::InStr(p + 2, w, L">");
            Mod_Form::KWd::Fil(a, p, e > 0 ? e : static_cast<long>(w.size()), tag);
            p = e > 0 ? vb::InStr(e + 1, w, L"<@") : 0;
        }
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Assist -> Set_KWd_Snp");
}

}  // namespace Assist
