// Colouring of the SQL view: comment, marker and note parts, keywords, callees and variables.
#include "assist/Frm_SQLCp.h"
#include "assist/Mod_Ast_KWd.h"
#include "core/Mod_Main.h"
#include "core/Mod_SysInf.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_KWd.h"

// Colours the SQL view line by line: first the part from the last "--" on, then the words of what
// remains. A word is tried as a keyword, then as a callee in SQC_RefSql, then as a variable, and
// the first match decides its colour. Both collections come from Get_Sql_Cod, which therefore has
// to run for the shown member beforehand.
void Frm_SQLCp::Set_KWd_SQL(forms::RichTextBox& box) try {
    using Mod_Form::KWd::Fil;
    using Mod_Form::KWd::Sty;
    const auto& A = Mod_SysInf::SysInfA;
    const auto cmt = Sty(A.ClrCmt, 0, 0, 0), ref_line = Sty(A.RefClr, 0, 0, 0),
               note = Sty(A.SrcClr, 0, A.BldCmt, A.ItlCmt), kwd = Sty(A.ClrKwd, 0, A.BldKwd, A.ItlKwd),
               ref = Sty(A.RefClr, A.RefBd[0], A.RefBd[1], A.RefBd[2]),
               var = Sty(A.SrcClr, A.SrcBd[0], A.SrcBd[1], A.SrcBd[2]);
    Assist::Clr_Box_Txt(box, [&](const std::wstring& ln, Assist::Atr& a) {
        const long len = static_cast<long>(ln.size());
        std::wstring w = ln;
        long c = vb::InStrRev(ln, L"--");
        if (c > 0) {
            Mod_Form::RTx_Chr_Atr t = note;
            if (ln.compare(0, 2, L"--") == 0) {
                t = ln.find(L"--▲") != std::wstring::npos || ln.find(L"--▼") != std::wstring::npos ? ref_line : cmt;
                // The last "--" of "--- If" is at 2, so c goes back to 1 to colour the whole line.
                // With c at 1, w also stays uncut.
                c = 1;
            }
            Fil(a, c, len, t);
            if (c > 1) w = vb::Left(ln, c - 1);
        }
        if (w.empty()) return;
        // In a comment line only callee names are coloured over the line's own colour; keywords
        // and variables there keep it.
        const bool sql = w.compare(0, 2, L"--") != 0;
        Assist::For_Ech_Wrd(w, [&](const std::wstring& wd, long q) {
            const long e = q + static_cast<long>(wd.size()) - 1;
            if (sql && (Assist::Is_Vba_Kwd(wd) || Assist::Is_Sql_Kwd(wd)))
                Fil(a, q, e, kwd);
            else if (SQC_RefSql.Exists(wd))
                Fil(a, q, e, ref);
            else if (sql && ((SQC_VCsCol.Exists(wd) && !SQC_VarCol.Exists(wd)) ||
                             (wd.size() >= 6 && vb::Eq_Txt(wd.substr(wd.size() - 6), L".Value"))))
                Fil(a, q, e, var);
        });
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Set_KWd_SQL");
}
