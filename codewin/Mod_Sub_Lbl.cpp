// Line labels: numbering the executable lines of procedures for error handling, removing the
// numbers again, and the statement helper the analysis readers use.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

// Whether a line starts with a label or line number of its own: digits followed by a blank, a ":"
// or the line's end (a line number or a numeric label), or a name followed by ":".
bool Own_Lbl(std::wstring_view s) {
    size_t d = 0;
    while (d < s.size() && s[d] >= L'0' && s[d] <= L'9') ++d;
    if (d > 0) return d == s.size() || s[d] == L' ' || s[d] == L':';
    const size_t p = s.find(L':');
    if (p == std::wstring_view::npos || p == 0) return false;
    for (const wchar_t c : s.substr(0, p))
        if (!(c == L'_' || (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c >= 0x80))
            return false;
    return true;
}

// The length of the label that set mode writes on a line numbered n: n, ":" and one blank; 0 when
// the line does not start with exactly that.
size_t Our_Lbl(std::wstring_view s, long n) {
    const std::wstring head = std::to_wstring(n) + L": ";
    return s.starts_with(head) ? head.size() : 0;
}

bool Bgn_Any(const std::wstring& t, std::initializer_list<std::wstring_view> words) {
    for (auto w : words)
        if (t.starts_with(w)) return true;
    return false;
}

}  // namespace

void Set_Chg_Mdl(const std::wstring& module) {
    Mod_Ref::MRf_AnlStm = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
    Mod_Service::Add_Col_Itm(Mod_Ref::MRf_ChgMdl, module, module);
    Mod_SysInf::MSI_UpdFlg = true;
}

namespace Int {

bool Set_Lbl_Lin(vbe::CodeModule& cm, long line, long n, const Lbl_Ctx& ctx, bool& cont) {
    const std::wstring_view read = cm.Line(line);
    const std::wstring t = vb::Trim(read);
    // A line that carries a number or label already keeps it and gets none besides.
    const bool excluded = line <= ctx.body || t.starts_with(L"'") || t.starts_with(L"#") || cont ||
                          t.ends_with(L":") || t.starts_with(L"On Error ") ||
                          Bgn_Any(t, {L"Dim ", L"Static ", L"Case ", L"Else ", L"End ", L"Exit "}) ||
                          (ctx.skip_const && t.starts_with(L"Const ")) || Own_Lbl(read);
    cont = t.ends_with(L"_");
    if (excluded || t.empty()) return false;
    cm.ReplaceLine(line, std::to_wstring(n) + L": " + std::wstring(read));
    return true;
}

bool Del_Lbl_Lin(vbe::CodeModule& cm, long line, long n) {
    const std::wstring_view read = cm.Line(line);
    const size_t len = Our_Lbl(read, n);
    if (len == 0) return false;
    cm.ReplaceLine(line, read.substr(len));
    return true;
}

}  // namespace Int

void Set_LNo_Key(long mode) try {
    using namespace Mod_Ref;
    if (!Get_ACp_Inf() || MRf_MemNam == L"%Declare" || ACp_Inf.Mem_Cnt <= 0) return;
    if (mode == 2) Set_Sif_Inf();
    auto cm = Int::Cur_Cod();
    const Int::Lbl_Ctx ctx{ACp_Inf.Mem_BLn, false};
    bool cont = false, changed = false;
    const long first = ACp_Inf.Mem_SLn, last = first + ACp_Inf.Mem_Cnt - 1;
    for (long l = first; l <= last; ++l) {
        if (mode == 1)
            changed |= Int::Set_Lbl_Lin(*cm, l, l - first + 1, ctx, cont);
        else if (mode == 2)
            changed |= Int::Del_Lbl_Lin(*cm, l, l - first + 1);
    }
    if (changed) Int::Set_Chg_Mdl(MRf_MdlNam);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_LNo_Key");
}

// place: Del_Label, whose step it is
void Del_Num_Label(std::wstring& statement) try {
    // Most statements that begin with a point are members of a With block (".Range…"); a number
    // that begins with one has a digit after it.
    if (!statement.empty() && statement[0] == L'.' && !(statement.size() > 1 && statement[1] >= L'0' && statement[1] <= L'9'))
        return;
    size_t p = statement.find(L':');
    bool colon = p != std::wstring::npos;
    if (!colon) p = statement.find(L' ');
    if (p == std::wstring::npos || p == 0) return;
    if (!vb::IsNumeric(std::wstring_view(statement).substr(0, p))) return;
    // "10: x" loses the label, its ":" and the blank after it ("10:x" only the label and ":");
    // "10 x" the number and its blank.
    size_t from = p + 1;
    if (colon && from < statement.size() && statement[from] == L' ') ++from;
    statement.erase(0, std::min(from, statement.size()));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Del_Label");
}

}  // namespace Mod_Sub
