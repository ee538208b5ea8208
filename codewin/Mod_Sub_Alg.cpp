// Line edits of the selected lines: assignments reversed, trailing comments or "As" clauses aligned
// to one CP932 byte column.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

// Visits each selected line with its statement (trimmed, without the trailing comment) in
// MRf_StmTxt and its comment in MRf_CmtTxt; a comment-only line keeps its whole text as statement.
// A module with a changed line is queued for the next analysis, as every edit is.
template <class F>
void For_Sel_Lin(F&& visit) {
    if (!Chk_Edt_Mod()) return;
    Get_Sel_Chr(L"L");
    if (ACp_Inf.Sel_Cnt == 0) return;
    auto cm = Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule();
    bool changed = false;
    for (long l = ACp_Inf.Sel_SLn; l <= ACp_Inf.Sel_ELn; ++l) {
        const std::wstring line(cm->Line(l));
        Mod_Ref::MRf_StmTxt = line;
        Mod_Ref::Sep_Comment();
        visit(*cm, l, line);
        changed |= cm->Line(l) != line;
    }
    if (changed) Int::Set_Chg_Mdl(cm->Name());
}

}  // namespace

void Rev_Let_Sta() try {
    using namespace Mod_Ref;
    For_Sel_Lin([](vbe::CodeModule& cm, long l, const std::wstring& line) {
        const std::wstring& stm = MRf_StmTxt;
        const long eq = vb::InStr(stm, L" = ");
        if (eq == 0 || vb::InStr(eq + 1, stm, L" = ") != 0) return;
        const std::wstring lhs = vb::Left(stm, eq - 1), rhs = vb::Mid(stm, eq + 3);
        if (lhs.find(L' ') != std::wstring::npos || rhs.find(L' ') != std::wstring::npos) return;
        if (rhs.empty() || rhs.front() == L'"' || vb::IsNumeric(rhs)) return;
        std::wstring code = line;
        long gap = 0;
        if (!MRf_CmtTxt.empty()) {
            const long p = vb::InStr(line, MRf_CmtTxt);
            code = vb::RTrim(vb::Left(line, p - 1));
            gap = p - 1 - vb::Len(code);
        }
        const long at = vb::InStr(code, L" = ");
        const std::wstring left = vb::Left(code, at - 1), right = vb::Mid(code, at + 3);
        const long indent = vb::Len(left) - vb::Len(vb::LTrim(left));
        cm.ReplaceLine(
            l, vb::Space(indent) + vb::Trim(right) + L" = " + vb::Trim(left) + vb::Space(gap) + MRf_CmtTxt);
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Let_Sta");
}

void Alg_CmA_Pos(long mode) try {
    using namespace Mod_Ref;
    long target = 0;
    For_Sel_Lin([&](vbe::CodeModule& cm, long l, const std::wstring& line) {
        long p = 0;
        if (mode == 1 && !MRf_CmtTxt.empty()) p = vb::InStrRev(line, MRf_CmtTxt);
        if (mode == 2 && vb::InStr(MRf_StmTxt, L" As ")) p = vb::InStr(line, L" As ") + 1;
        if (p == 0) return;
        const long c = vb::Len_Cp932(vb::Left(line, p - 1)) + 1;
        if (target == 0) {
            target = c;
        } else if (c < target) {
            cm.ReplaceLine(l, vb::Left(line, p - 1) + vb::Space(target - c) + vb::Mid(line, p));
        } else if (c > target) {
            long k = p - 1;
            while (k >= 1 && line[k - 1] == L' ') --k;
            if (k == 0) return;
            const long c2 = vb::Len_Cp932(vb::Left(line, k)) + 1;
            if (c2 < target) cm.ReplaceLine(l, vb::Left(line, k) + vb::Space(target - c2) + vb::Mid(line, p));
        }
    });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Alg_CmA_Pos");
}

}  // namespace Mod_Sub
