// Line labels: numbering the executable lines of procedures for error handling, removing the
// numbers again, and the statement helper the analysis readers use.
#include <algorithm>
#include <set>
#include <vector>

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

bool Is_Dgt(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool Is_Nam_Chr(wchar_t c) {
    return c == L'_' || Is_Dgt(c) || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c >= 0x80;
}

// A line number as a jump names it: its digits without leading zeros ("0" for zeros only).
std::wstring Num_Key(std::wstring_view digits) {
    const size_t nz = digits.find_first_not_of(L'0');
    return nz == std::wstring_view::npos ? std::wstring(L"0") : std::wstring(digits.substr(nz));
}

// Whether a line starts with a label or line number of its own: digits followed by a blank, a ":"
// or the line's end (a line number or a numeric label), or a name followed by ":". `number` gets the
// digits of a numeric one.
bool Own_Lbl(std::wstring_view s, std::wstring_view& number) {
    size_t d = 0;
    while (d < s.size() && Is_Dgt(s[d])) ++d;
    number = s.substr(0, d);
    if (d > 0) return d == s.size() || s[d] == L' ' || s[d] == L':';
    const size_t p = s.find(L':');
    if (p == std::wstring_view::npos || p == 0) return false;
    for (const wchar_t c : s.substr(0, p))
        if (!Is_Nam_Chr(c)) return false;
    return true;
}

// The label in the form setting writes, at the line's very start: digits, ":" and one blank. Its
// length (0: none) and its digits.
size_t Our_Lbl(std::wstring_view s, std::wstring_view& number) {
    size_t d = 0;
    while (d < s.size() && Is_Dgt(s[d])) ++d;
    number = s.substr(0, d);
    return d > 0 && d + 1 < s.size() && s[d] == L':' && s[d + 1] == L' ' ? d + 2 : 0;
}

// The line numbers a member's GoTo, GoSub, Resume and On … GoTo / GoSub statements name, read
// outside strings and comments, a continued statement as one.
std::set<std::wstring> Jmp_Nms(const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> toks;  // names, numbers, "," and ";" for a statement's end
    for (const std::wstring& line : lines) {
        std::wstring code;  // the line with its strings blanked and its comment cut off
        bool quoted = false;
        for (const wchar_t c : line) {
            if (c == L'"') quoted = !quoted;
            if (!quoted && c == L'\'') break;
            code += quoted || c == L'"' ? L' ' : c;
        }
        const std::wstring t = vb::RTrim(code);
        const bool cont = t == L"_" || t.ends_with(L" _");
        for (size_t i = 0; i < (cont ? t.size() - 1 : t.size());) {
            if (Is_Nam_Chr(t[i])) {
                const size_t b = i;
                while (i < t.size() && Is_Nam_Chr(t[i])) ++i;
                toks.push_back(t.substr(b, i - b));
            } else {
                if (t[i] == L',' || t[i] == L':') toks.push_back(t[i] == L',' ? L"," : L";");
                ++i;
            }
        }
        if (!cont) toks.push_back(L";");
    }
    std::set<std::wstring> out;
    auto number = [](const std::wstring& w) { return !w.empty() && std::all_of(w.begin(), w.end(), Is_Dgt); };
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        const std::wstring w = vb::LCase(toks[i]);
        if (w == L"resume") {
            if (number(toks[i + 1])) out.insert(Num_Key(toks[i + 1]));
        } else if (w == L"goto" || w == L"gosub") {
            // On x GoTo 10, 20, 30 names each of its list.
            for (size_t j = i + 1; j < toks.size(); j += 2) {
                if (number(toks[j])) out.insert(Num_Key(toks[j]));
                if (j + 1 >= toks.size() || toks[j + 1] != L",") break;
            }
        }
    }
    return out;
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

bool Set_Lbl_Mem(vbe::CodeModule& cm, long first, long last, long mode, const Lbl_Ctx& ctx) {
    std::vector<std::wstring> read;
    for (long l = first; l <= last; ++l) read.emplace_back(cm.Line(l));
    const std::set<std::wstring> named = Jmp_Nms(read);
    // Each line as it reads without a label in the form setting writes, unless a jump names that
    // label: then the label is the code's own.
    struct Lin {
        size_t cut = 0;       // the length of the command's label
        std::wstring t;       // the line without it, trimmed
        bool excluded = false;
    };
    std::vector<Lin> lins(read.size());
    // The numbers of the labels that stay, and those the jumps name: no other line gets them.
    std::set<std::wstring> kept = named;
    bool cont = false;
    for (size_t i = 0; i < read.size(); ++i) {
        Lin& ln = lins[i];
        std::wstring_view num, own;
        const size_t len = Our_Lbl(read[i], num);
        // A label over another ("7: 8: x") is no label the command wrote.
        if (len > 0 && !named.count(Num_Key(num)) && !Own_Lbl(std::wstring_view(read[i]).substr(len), own)) ln.cut = len;
        const std::wstring_view s = std::wstring_view(read[i]).substr(ln.cut);
        ln.t = vb::Trim(s);
        const std::wstring& t = ln.t;
        ln.excluded = first + static_cast<long>(i) <= ctx.body || t.starts_with(L"'") || t.starts_with(L"#") || cont ||
                      t.ends_with(L":") || t.starts_with(L"On Error ") ||
                      Bgn_Any(t, {L"Dim ", L"Static ", L"Case ", L"Else ", L"End ", L"Exit "}) ||
                      (ctx.skip_const && t.starts_with(L"Const "));
        cont = t.ends_with(L"_");
        // Setting leaves an excluded line as it is, its label too.
        if (ln.cut > 0 && ln.excluded) kept.insert(Num_Key(num));
        if (Own_Lbl(s, own) && !own.empty()) kept.insert(Num_Key(own));
    }
    bool changed = false;
    for (size_t i = 0; i < read.size(); ++i) {
        const Lin& ln = lins[i];
        if (mode == 1 && ln.excluded) continue;
        std::wstring out = read[i].substr(ln.cut);
        std::wstring_view own;
        const std::wstring n = std::to_wstring(i + 1);
        if (mode == 1 && !ln.t.empty() && !Own_Lbl(out, own) && !kept.count(n)) out = n + L": " + out;
        if (out == read[i]) continue;
        cm.ReplaceLine(first + static_cast<long>(i), out);
        changed = true;
    }
    return changed;
}

}  // namespace Int

void Set_LNo_Key(long mode) try {
    using namespace Mod_Ref;
    if (!Get_ACp_Inf() || MRf_MemNam == L"%Declare" || ACp_Inf.Mem_Cnt <= 0) return;
    if (mode == 2) Set_Sif_Inf();
    if (mode != 1 && mode != 2) return;
    auto cm = Int::Cur_Cod();
    const long first = ACp_Inf.Mem_SLn, last = first + ACp_Inf.Mem_Cnt - 1;
    if (Int::Set_Lbl_Mem(*cm, first, last, mode, Int::Lbl_Ctx{ACp_Inf.Mem_BLn, false})) Int::Set_Chg_Mdl(MRf_MdlNam);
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
