// The SQL assistant's text engine: the SQL a member builds, read from its string statements.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "assist/Frm_SQLCp.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_KWd.h"

namespace {

constexpr wchar_t Mrk = Frm_SQLCp::Cnt_Mrk;
const std::wstring Crlf = L"\r\n";

long Sql_Led(const std::wstring& s) {
    const size_t n = s.find_first_not_of(L' ');
    return static_cast<long>(n == std::wstring::npos ? s.size() : n);
}

bool Sql_Beg(const std::wstring& s, std::wstring_view b) { return s.compare(0, b.size(), b) == 0; }

// The pieces of a text between markers (one piece for a text without any).
std::vector<std::wstring> Sql_Pcs(const std::wstring& s) {
    std::vector<std::wstring> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(Mrk, from);
        out.push_back(s.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from));
        if (at == std::wstring::npos) return out;
        from = at + 1;
    }
}

std::wstring Sql_Join(const std::vector<std::wstring>& v, const std::wstring& sep) {
    std::wstring out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += sep;
        out += v[i];
    }
    return out;
}

constexpr wchar_t CdB = Frm_SQLCp::Cod_Beg, CdE = Frm_SQLCp::Cod_End;

bool Sql_Mrk(wchar_t c) { return c == CdB || c == CdE; }

// A character that belongs to a name: a letter, a digit, "_" or any character beyond ASCII.
bool Sql_Idc(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           (c >= 0x80 && !Sql_Mrk(c));
}

// Whether the place p of a marked line lies in its code, between a Cod_Beg and its Cod_End.
bool Sql_In_Cod(const std::wstring& o, size_t p) {
    bool in = false;
    for (size_t i = 0; i < p && i < o.size(); ++i)
        if (Sql_Mrk(o[i])) in = o[i] == CdB;
    return in;
}

// The first place at or after `from` where `name` stands as a whole name in the code of a marked line.
size_t Sql_Fnd_Nam(const std::wstring& o, const std::wstring& name, size_t from) {
    for (size_t p = o.find(name, from); p != std::wstring::npos; p = o.find(name, p + 1)) {
        const size_t e = p + name.size();
        if ((p == 0 || !Sql_Idc(o[p - 1])) && (e >= o.size() || !Sql_Idc(o[e])) && Sql_In_Cod(o, p)) return p;
    }
    return std::wstring::npos;
}

}  // namespace

const std::array<const wchar_t*, 6> Frm_SQLCp::Cnv_Cap = {L"strSQL", L"strWHERE", L"", L"", L"", L""};

std::wstring Frm_SQLCp::Get_Sql_Cod(const std::wstring& module, const std::wstring& member) try {
    Mod_Ref::Get_Pgm_Inf(false);
    SQC_VCsCol = {};
    SQC_RefSql = {};
    // The declarations part builds no SQL.
    if (member == L"%Declare") return L"";
    std::wstring text = Get_Mem_Sql(module, member);
    Mod_Ref::Ref_Fld cur;
    cur.CalMdl = module;
    cur.CalPrc = member;
    cur.StrPos = 1;
    while (Mod_Ref::Set_Ref_Fld(Mod_Ref::MRf_RefTxt(), cur)) {
        const std::wstring cm = cur.CeeMdl, ce = cur.CeeMem;
        const std::wstring s = Get_Mem_Sql(cm, ce);
        if (!s.empty()) Mod_Service::Add_Col_Itm(SQC_RefSql, ce, s);
        Mod_Service::Add_Col_Itm(SQC_VCsCol, ce, ce);
        Get_VCs_Inf(cm, ce);
        cur.CeeMdl.clear();
        cur.CeeMem.clear();
        cur.StrPos = cur.NxtPos;
    }
    text = Rev_Ref_Sql(text);
    Get_VCs_Inf(module, member);
    if (!vb::Trim(text).empty() && SQC_VNmFlg == 0) {
        std::vector<std::wstring> lines = vb::Split(text, Crlf);
        for (std::wstring& l : lines) l = Rev_VCs_Lin(l);
        text = Sql_Join(lines, Crlf);
    }
    return Del_Cod_Mrk(std::move(text));
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Get_Sql_Cod");
}

std::wstring Frm_SQLCp::Get_Mem_Sql(const std::wstring& module, const std::wstring& member) try {
    Mod_Ref::MRf_MdlNam = module;
    Mod_Ref::MRf_MemNam = member;
    // A member that cannot be located builds nothing (its lines are not those of the last look-up).
    if (!Mod_Sub::Get_CMm_Inf()) return L"";
    const long S = Mod_Sub::ACp_Inf.Mem_SLn, B = Mod_Sub::ACp_Inf.Mem_BLn, C = Mod_Sub::ACp_Inf.Mem_Cnt;
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    if (!prj) return L"";
    auto cm = prj->VBComponents()->Item(module)->CodeModule();
    const long last = std::min(S + C - 1, cm->CountOfLines());

    // Headers of the open blocks, by depth (1 the outermost), waiting for the SQL inside them.
    std::vector<std::wstring> hdr(1);
    std::vector<char> emt(1, 0);
    size_t depth = 0;
    std::vector<std::wstring> out;

    auto process = [&](std::wstring sta) {
        std::vector<std::wstring> hp = Sql_Pcs(sta);
        for (std::wstring& p : hp) {
            const long n = std::max(4L, Sql_Led(p));
            p = std::wstring(static_cast<size_t>(n - 1), L'-') + L" " + p.substr(static_cast<size_t>(Sql_Led(p)));
        }
        const std::wstring h = Sql_Join(hp, std::wstring(1, Mrk));
        const std::vector<std::wstring> w = vb::Split(vb::Trim(sta) + L" ", L" ");
        const std::wstring w0 = w.empty() ? L"" : w[0], w1 = w.size() > 1 ? w[1] : L"";
        if (w0 == L"If" || w0 == L"Select") {
            ++depth;
            if (hdr.size() <= depth) {
                hdr.resize(depth + 1);
                emt.resize(depth + 1, 0);
            }
            hdr[depth] = h;
            emt[depth] = 0;
            return;
        }
        if (w0 == L"Else" || w0 == L"ElseIf" || w0 == L"Case") {
            hdr[depth] += hdr[depth].empty() ? h : Crlf + h;
            return;
        }
        if (std::wstring c; Mod_Form::KWd::Get_Cmt(sta, c) && !c.empty()) sta = vb::Replace(sta, c, L"");
        const std::wstring e = Chk_Sql_Cod(sta);
        if (!e.empty()) {
            for (size_t k = 1; k <= depth; ++k) {
                if (hdr[k].empty()) continue;
                out.push_back(hdr[k]);
                hdr[k].clear();
                emt[k] = 1;
            }
            const std::vector<std::wstring> ps = Sql_Pcs(Rev_Sql_Cod(e, true));
            for (size_t i = 0; i < ps.size(); ++i) out.push_back(i + 1 < ps.size() ? ps[i] + L" _" : ps[i]);
        } else if (w0 == L"End" && (w1 == L"If" || w1 == L"Select") && depth > 0) {
            if (emt[depth]) {
                out.push_back(h);
                hdr[depth].clear();
                emt[depth] = 0;
            }
            --depth;
        }
    };

    std::wstring pending;
    for (long i = B; i <= last - 1; ++i) {
        // The code's own text never holds the marks of the code between literals.
        std::wstring line = Del_Cod_Mrk(std::wstring(cm->Line(i)));
        if (line.size() > 2 && line.compare(line.size() - 2, 2, L" _") == 0) line.back() = Mrk;
        pending += line;
        if (!pending.empty() && pending.back() == Mrk) continue;
        process(std::move(pending));
        pending.clear();
    }
    return Sql_Join(out, Crlf);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Get_Mem_Sql");
}

std::wstring Frm_SQLCp::Chk_Sql_Cod(const std::wstring& sta) try {
    const std::wstring t = vb::Trim(sta);
    const std::vector<std::wstring> w = t.empty() ? std::vector<std::wstring>{} : vb::Split(t, L" ");
    if (w.size() < 3) return L"";
    if (std::none_of(Cnv_Cap.begin(), Cnv_Cap.end(), [&](const wchar_t* c) { return w[0] == c; }) || w[1] != L"=")
        return L"";
    size_t k = 0;
    if (w.size() >= 5 && w[2] == w[0] && w[3] == L"&" && !w[4].empty()) k = 4;
    else if (!w[2].empty() && w[2] != L"\"\"") k = 2;
    if (k == 0) return L"";
    // The token's own place in the statement (an earlier word may hold the same letters).
    size_t p = static_cast<size_t>(Sql_Led(sta));
    for (size_t j = 0; j < k; ++j) p += w[j].size() + 1;
    if (w[k][0] == L'"') ++p;
    return std::wstring(static_cast<size_t>(Sql_Led(sta)), L' ') + sta.substr(p);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Chk_Sql_Cod");
}

// The text of the literals and what stands between them, without the quoting and the "&" that joins
// a literal. The expression handed in starts inside its first literal when that literal's opening
// quote was left out, which an odd number of quotes tells; a doubled quote inside a literal is one
// quote of the text. With `mark`, each stretch of code between literals (from its first character
// that is not a blank, never across a line continuation) stands between Cod_Beg and Cod_End.
std::wstring Frm_SQLCp::Rev_Sql_Cod(const std::wstring& text, bool mark) try {
    bool in = std::count(text.begin(), text.end(), L'"') % 2 == 1;
    bool cod = false;  // a mark opened and not yet closed
    std::wstring out;
    out.reserve(text.size());
    auto close = [&] {
        if (cod) out += CdE;
        cod = false;
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const wchar_t c = text[i];
        if (in) {
            if (c != L'"') {
                out += c;
                ++i;
            } else if (i + 1 < n && text[i + 1] == L'"') {
                out += L'"';
                i += 2;
            } else {
                in = false;
                ++i;
                if (text.compare(i, 3, L" & ") == 0) i += 3;
            }
        } else if (c == L'"') {
            close();
            in = true;
            ++i;
        } else if (text.compare(i, 4, L" & \"") == 0) {
            i += 3;
        } else {
            if (mark && c == Mrk) close();
            else if (mark && !cod && c != L' ') {
                out += CdB;
                cod = true;
            }
            out += c;
            ++i;
        }
    }
    close();
    return vb::Replace(out, L"vbCrLf", L"");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Rev_Sql_Cod");
}

std::wstring Frm_SQLCp::Rev_Ref_Sql(const std::wstring& text) try {
    std::wstring t = vb::Replace(text, L" _\r\n", std::wstring(1, Mrk));
    const std::wstring s = t;
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const wchar_t c = s[i];
        if (c == L' ' || c == L'=' || c == L',' || c == L'\'' || c == L'(' || Sql_Mrk(c)) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && s[j] != L' ' && s[j] != L'\'' && s[j] != L'(' && s[j] != L'\r' && !Sql_Mrk(s[j])) ++j;
        const std::wstring token = s.substr(i, j - i);
        size_t ls = 0;
        if (i > 0) {
            const size_t k = s.rfind(Crlf, i - 1);
            ls = k == std::wstring::npos ? 0 : k + 2;
        }
        size_t le = s.find(Crlf, i);
        if (le == std::wstring::npos) le = n;
        const std::wstring line = s.substr(ls, le - ls);
        std::wstring T;
        // A call is code: the same word inside a literal is SQL.
        const bool cod = i > 0 && s[i - 1] == CdB;
        if (cod && !Sql_Beg(vb::LTrim(line), L"--") && Mod_Service::Chk_Col_Key(&SQC_RefSql, token, &T) &&
            !T.empty()) {
            const long led = std::max(4L, Sql_Led(line));
            const std::wstring d(static_cast<size_t>(led - 2), L'-');
            const std::wstring x = vb::Replace(vb::LTrim(line), std::wstring(1, Mrk), L" _\r\n--");
            const size_t at = t.find(line);
            if (at != std::wstring::npos)
                t.replace(at, line.size(), d + L"▼" + x + Crlf + T + Crlf + d + L"▲" + x);
        }
        i = le + 2;
    }
    return vb::Replace(t, std::wstring(1, Mrk), L" _\r\n");
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Rev_Ref_Sql");
}

void Frm_SQLCp::Get_VCs_Inf(const std::wstring& module, const std::wstring& member) try {
    using namespace Mod_Ref;
    MRf_MdlNam = module;
    MRf_MemNam = member;
    // Nothing is visible from a member that cannot be located.
    if (!Mod_Sub::Get_CMm_Inf()) return;
    vb::Collection<std::wstring> tbl;
    Set_Def_Tbl(tbl, 1, 0);
    for (long i = 1; i <= tbl.Count(); ++i) {
        Set_VCs_Inf(tbl.Item(i).substr(1));
        Mod_Service::Add_Col_Itm(SQC_VCsCol, MRf_DefNam,
                                 MRf_DefKnd == L"6" ? vb::Replace(MRf_DefVal, L"\"", L"") : std::wstring());
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Get_VCs_Inf");
}

std::wstring Frm_SQLCp::Rev_VCs_Lin(const std::wstring& line) try {
    if (vb::Trim(line).empty() || Sql_Beg(vb::LTrim(line), L"--")) return line;
    std::wstring w = line;
    for (wchar_t& c : w)
        if (c == L'(' || c == L')' || c == L',' || c == L'\'' || c == L';' || c == L'#' || Sql_Mrk(c)) c = L' ';
    std::vector<std::wstring> names;
    for (const std::wstring& tok : vb::Split(w, L" ")) {
        if (tok.empty()) continue;
        const bool val = tok.size() >= 6 && vb::Eq_Txt(tok.substr(tok.size() - 6), L".Value");
        if (!val && !SQC_VCsCol.Exists(tok)) continue;
        if (std::none_of(names.begin(), names.end(), [&](const std::wstring& n) { return vb::Eq_Txt(n, tok); }))
            names.push_back(tok);
    }
    std::wstring o = line, note;
    for (const std::wstring& N : names) {
        for (size_t p = Sql_Fnd_Nam(o, N, 0); p != std::wstring::npos;) {
            const size_t b = p > 0 && o[p - 1] == CdB ? p - 1 : p;
            const bool quoted = b > 0 && (o[b - 1] == L'\'' || o[b - 1] == L'#');
            std::wstring a;
            const size_t q = p + N.size();
            if (q < o.size() && o[q] == L'(') {
                size_t e = q + 1;
                for (long lvl = 1; e < o.size() && lvl > 0; ++e) {
                    if (o[e] == L'(') ++lvl;
                    else if (o[e] == L')') --lvl;
                }
                a = o.substr(q, e - q);
            }
            note += note.empty() ? L" --> " : L", ";
            note += Del_Cod_Mrk(N + a);
            std::wstring v = N == L"pfncToStrNull" ? L"''" : quoted ? L"" : L"0";
            // The code that follows the replaced text keeps its marks: a list that ran on into a
            // literal closes the code after the placeholder.
            bool in = true;
            for (wchar_t c : a)
                if (Sql_Mrk(c)) in = c == CdB;
            if (!in) v += CdE;
            o.replace(p, N.size() + a.size(), v);
            p = Sql_Fnd_Nam(o, N, p + v.size());
        }
    }
    return o + note;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Rev_VCs_Lin");
}

std::wstring Frm_SQLCp::Del_Cod_Mrk(std::wstring text) {
    std::erase_if(text, Sql_Mrk);
    return text;
}

bool Frm_SQLCp::Chk_Str_Cod(const std::wstring& text) try {
    for (long i = 1; i <= SQC_VarCol.Count(); ++i) {
        const std::wstring& v = SQC_VarCol.Item(i);
        if (text.find(v + L" = " + v) != std::wstring::npos) return true;
    }
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Chk_Str_Cod");
}
