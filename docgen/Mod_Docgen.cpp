// The format-definition document's table and sections, the declaration scan, and the argument and
// callee rows of the procedure sheet.
#include "docgen/Mod_Docgen.h"

#include <cwctype>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Service.h"
#include "platform/vbe/Code_Module.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"

namespace Mod_Docgen {

namespace w = office::word;

// The settings shared by the searches here. Wildcards are off, so that "#" and "%" in the markers
// stand for themselves, and the search stops at the end of the document instead of wrapping, which
// the loop in Rd_Fmt_Tbl needs in order to end.
office::word::Find_Args Fnd_Arg(const std::wstring& text) {
    w::Find_Args a;
    a.FindText = text;
    a.Forward = true;
    a.Wrap = w::wdFindStop;
    a.MatchWildcards = false;
    a.MatchWholeWord = false;
    a.Format = false;
    return a;
}

namespace {

// Max_Val counts characters of the value, Max_Rep those of the text after escaping, so either
// limit can be the one that cuts.
constexpr size_t Max_Val = 240;  // characters of a value written
constexpr size_t Max_Rep = 255;  // characters a replacement takes

// Word reads "^" in a replacement as the start of a code, so it is doubled. A "%" is written as
// Pct_Mrk until Rst_Pct_Mrk turns it back. A pair is not split at the limit: of 200 "^" the first
// 127 are written as 254 characters, since the next pair would make 256.
std::wstring Dg_Esc_Val(const std::wstring& value) {
    std::wstring out;
    const size_t n = std::min(value.size(), Max_Val);
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = value[i];
        const size_t add = c == L'^' ? 2 : 1;
        if (out.size() + add > Max_Rep) break;
        out += c == L'^' ? L"^^" : std::wstring(1, c == L'%' ? Pct_Mrk : c);
    }
    return out;
}

void Dg_Rep_All(const w::Document& doc, const std::wstring& find, const std::wstring& with) {
    w::Find f = doc.Range().Find();
    // Word keeps the formatting of an earlier search, which would narrow this one or be applied to
    // the replaced text.
    f.ClearFormatting();
    f.Replacement().ClearFormatting();
    w::Find_Args a = Fnd_Arg(find);
    a.ReplaceWith = with;
    a.Replace = w::wdReplaceAll;
    f.Execute(a);
}

}  // namespace

// False when the keyword does not occur, in which case nothing is replaced. Otherwise the result
// says whether the value has a "%" among its first 240 characters, so that a call of Rst_Pct_Mrk
// is due; npos is larger than Max_Val and so gives false.
bool Rep_Key_Txt(const office::word::Document& doc, const std::wstring& keyword, const std::wstring& value) {
    if (vb::InStr(1, doc.Range().Text(), keyword, vb::vbTextCompare) == 0) return false;
    Dg_Rep_All(doc, keyword, Dg_Esc_Val(value));
    return value.find(L'%', 0) < Max_Val;
}

// Goes over the whole document, so one call after the last Rep_Key_Txt serves all the values
// written.
void Rst_Pct_Mrk(const office::word::Document& doc) { Dg_Rep_All(doc, std::wstring(1, Pct_Mrk), L"%"); }

namespace {

// A cell's text without its end-of-cell marks.
std::wstring Dg_Cel_Txt(const w::Table& t, long row, long col) {
    std::wstring s = t.Cell(row, col).Range().Text();
    std::wstring out;
    out.reserve(s.size());
    // Word ends a cell's text with a CR and a BEL. Paragraph ends inside the cell are CRs as well,
    // so its paragraphs run together.
    for (wchar_t c : s)
        if (c != L'\r' && c != L'\x07') out += c;
    return out;
}

// "R21" passes; "RCMH" does not, as its last two characters are not digits. The length test comes
// first because the indexes below rely on it.
bool Dg_Is_Fmt_Id(const std::wstring& id) {
    return id.size() >= 3 && id[0] == L'R' && std::iswdigit(id[id.size() - 1]) && std::iswdigit(id[id.size() - 2]);
}

}  // namespace

// Finds each Fmt_Lbl and takes the table around it: the id from row 1, column 2, the name from
// column 4. The result holds the names under their ids. It works with the selection of the
// document's window, which ends up at the start.
vb::Collection<std::wstring> Rd_Fmt_Tbl(const office::word::Document& doc) try {
    vb::Collection<std::wstring> col;
    w::Selection sel = doc.Windows(1).Selection();
    sel.Start(0);
    sel.End(0);
    w::Find f = sel.Find();
    f.ClearFormatting();
    while (f.Execute(Fnd_Arg(Fmt_Lbl))) {
        w::Tables tbs = sel.Tables();
        if (tbs.Count() == 1) {
            // A table without these cells raises an error; it ends the handling of that table
            // alone and the search goes on.
            vb::On_Error_Resume([&] {
                w::Table t = tbs.Item(1);
                const std::wstring id = Dg_Cel_Txt(t, 1, 2);
                if (!Dg_Is_Fmt_Id(id)) return;
                const std::wstring name = Dg_Cel_Txt(t, 1, 4);
                // An empty name or the placeholder means a format not filled in. Of several tables
                // with the same id the first one counts.
                if (name.empty() || name == Fmt_Plc || col.Exists(id)) return;
                col.Add(name, id);
            });
        }
        // The start has to leave the label just found, or the next search would find it again. At
        // the end of the document nothing moves any more, and the test below then breaks a loop
        // that would not end.
        const long at = sel.End();
        sel.MoveStart(w::wdLine, 1);
        if (sel.End() <= at && sel.Start() <= at) break;  // nothing further to move to
    }
    sel.Start(0);
    sel.End(0);
    return col;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Rd_Fmt_Tbl");
}

// The section lies between the paragraph with "#" + id + "S%" and the one with "#" + id + "F%". An
// empty range comes back when either marker is missing or nothing stands between them.
office::word::Range Fnd_Fmt_Rng(const office::word::Document& doc, const std::wstring& id) try {
    w::Range r = doc.Range();
    w::Find f = r.Find();
    f.ClearFormatting();
    if (!f.Execute(Fnd_Arg(L"#" + id + L"S%"))) return {};
    r.MoveUntil(L"\r", w::wdForward);
    // Steps over the paragraph end of the start marker: a CR at position 120 puts the start at
    // 121.
    const long start = r.Start() + 1;
    // Collapsing the range here makes the second search begin behind the start marker, so a finish
    // marker standing earlier in the document is not taken.
    r.Start(start);
    r.End(start);
    if (!r.Find().Execute(Fnd_Arg(L"#" + id + L"F%"))) return {};
    r.MoveUntil(L"\r", w::wdBackward);
    const long end = r.Start();
    if (end <= start) return {};
    return doc.Range(start, end);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Fnd_Fmt_Rng " + id);
}

// ---- The declaration scan ---------------------------------------------------------------------------

void Src_Obj_Lop(const vbe::CodeModule& cm, const std::wstring& module, long first, long last, long kind,
                 const std::wstring& type, bool local, Scn_Res& res) try {
    using namespace Mod_Ref;
    // The counters and lists begin anew with each scan; results of two scans do not add up.
    res = Scn_Res{};
    std::wstring cur_type, stm;
    bool pending = false;
    std::vector<std::wstring> defs, fields;
    bool multiple = false;
    const long end = std::min(last, cm.CountOfLines());
    // The bounds are clipped to the module, so a range reaching past its last line is read up to
    // that line.
    for (long ln = std::max(first, 1L); ln <= end; ++ln) {
        const std::wstring_view line = cm.Line(ln);
        if (pending) {
            stm += L' ';
            stm += line;
        } else {
            // A statement over several lines keeps the number of its first line, as MRf_StmLin is
            // not set again while continuation lines are being joined.
            MRf_StmLin = ln;
            stm = line;
        }
        std::wstring rt = vb::RTrim(stm);
        // The blank before "_" is required, so a name that merely ends in "_" does not continue
        // the line. "Dim a, _" followed by "b" becomes "Dim a, b".
        if (rt.size() >= 2 && rt.compare(rt.size() - 2, 2, L" _") == 0) {
            stm = rt.substr(0, rt.size() - 2);
            pending = true;
            continue;
        }
        pending = false;
        Mod_Sub::Del_Label(stm);
        const std::wstring text = vb::Trim(stm);
        if (text.empty()) {
            stm.clear();
            continue;
        }
        Get_Def_Lst(text, module, local, defs, multiple);
        // Without definitions MRf_DefKnd may still hold the kind of an earlier statement, so it is
        // not read. The empty kind then runs into the last branch, where End Type and the fields
        // of a type are handled.
        const std::wstring knd = defs.empty() ? std::wstring() : MRf_DefKnd;
        bool keep = false;
        if (knd == L"5" || knd == L"7" || knd == L"V" || knd == L"9" || knd == L"E") {
            // The counters rise whatever kind is asked for; only the keeping of rows depends on
            // it: 2 for variables, 3 for constants, 4 and 5 for types, 21 for variables and
            // constants.
            ++res.VarCnt;
            keep = kind == 2 || kind == 21;
        } else if (knd == L"6") {
            ++res.CnsCnt;
            keep = kind == 3 || kind == 21;
        } else if (knd == L"8") {
            ++res.TypCnt;
            keep = kind == 4 || kind == 5;
            fields.assign(1, std::wstring());
            Mod_Service::Srv_Sep_Txt(defs.front(), fields);
            // The first field of the row is the type's name. It stays current until End Type, so
            // that the statements between can be matched with the type asked for.
            cur_type = fields[0];
        } else if (knd != L"N") {
            if (text.rfind(L"End Type", 0) == 0) {
                cur_type.clear();
            } else if (kind == 5 && !cur_type.empty() && cur_type == type) {
                // Chk_Typ_Inf is given its statement in MRf_StmTxt and leaves the field in the
                // MRf_Typ members; an empty name there means the line is no field.
                MRf_StmTxt = text;
                Chk_Typ_Inf();
                if (!MRf_TypNam.empty())
                    res.TypMbr.Add(Mod_Service::Srv_Str_Txt({MRf_TypNam, MRf_TypTyp, MRf_TypBnd, MRf_TypCmt}));
            }
        }
        // One statement can declare several names, and each gives a row of its own.
        if (keep)
            for (const std::wstring& d : defs) res.DefCol.Add(d);
        stm.clear();
    }
    MRf_StmLin = 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Src_Obj_Lop");
}

// ---- Arguments and callees ----------------------------------------------------------------------------

std::wstring Cln_Pre_Txt(std::wstring pre, const std::wstring& delch) try {
    // Blanks go first, then the characters of delch, at most 12 of them and only up to its first
    // blank. With delch "*-" the line "' * index - no" becomes "'indexno". The search for
    // descriptions later allows for the missing blanks.
    pre = vb::Replace(pre, L" ", L"", 1, -1, vb::vbTextCompare);
    for (size_t i = 0; i < delch.size() && i < 12 && !pre.empty(); ++i) {
        if (delch[i] == L' ') break;
        pre = vb::Replace(pre, std::wstring(1, delch[i]), L"", 1, -1, vb::vbTextCompare);
    }
    return pre;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Cln_Pre_Txt");
}

namespace {

// The line without its comment: from the first "'" outside a quoted text on.
std::wstring Dg_Cut_Cmt(const std::wstring& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A doubled quote inside a text flips the flag twice and so leaves it as it was.
        if (line[i] == L'"') quoted = !quoted;
        else if (line[i] == L'\'' && !quoted) return line.substr(0, i);
    }
    return line;
}

// The place of the ")" that closes the "(" at `open`, outside quoted texts; npos when none.
size_t Dg_Cls_Brk(const std::wstring& s, size_t open) {
    // The bracket at open itself raises the depth to 1. In "(a() As Long, b)" the inner pair goes
    // to 2 and back, so the last bracket is the one returned.
    long depth = 0;
    bool quoted = false;
    for (size_t i = open; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'"') quoted = !quoted;
        if (quoted) continue;
        if (c == L'(') ++depth;
        else if (c == L')' && --depth == 0) return i;
    }
    return std::wstring::npos;
}

// The pieces between commas outside quoted texts and brackets.
std::vector<std::wstring> Dg_Spl_Arg(const std::wstring& s) {
    // Begins with one piece, so an empty text gives one empty piece; Prs_Arg_Inf leaves before
    // that for "()". The text `a(), b = "x,y"` gives two pieces, since the second comma is quoted.
    std::vector<std::wstring> out(1);
    long depth = 0;
    bool quoted = false;
    for (wchar_t c : s) {
        if (c == L'"') quoted = !quoted;
        if (!quoted) {
            if (c == L'(') ++depth;
            else if (c == L')') --depth;
            else if (c == L',' && depth == 0) {
                out.emplace_back();
                continue;
            }
        }
        out.back() += c;
    }
    return out;
}

// The text after `at` up to the next CR LF (or the end).
std::wstring Dg_To_Eol(const std::wstring& s, size_t at) {
    const size_t e = s.find(L"\r\n", at);
    // The place may equal the length, which gives an empty text; beyond it substr would throw.
    return s.substr(at, e == std::wstring::npos ? std::wstring::npos : e - at);
}

// The description of an argument in the preamble: after the name at the start of a comment line
// (after its "'" marks), best where no letter, digit or "_" follows the name there; else after the
// name's first occurrence. (The blanks are gone, so "'index" also begins with "i".)
std::wstring Dg_Arg_Dsc(const std::wstring& pre, const std::wstring& name) {
    if (name.empty() || pre.empty()) return {};
    const std::wstring fp = vb::Fold_Txt(pre), fn = vb::Fold_Txt(name);
    // Places found in the folded text are used in the original, which holds only while folding
    // keeps the length. Otherwise the first occurrence found by InStr has to do.
    if (fp.size() != pre.size() || fn.size() != name.size()) {
        const long at = vb::InStr(pre, name, vb::vbTextCompare);
        return at > 0 ? Dg_To_Eol(pre, static_cast<size_t>(at - 1) + name.size()) : std::wstring();
    }
    // Only ASCII letters and digits count as part of a name, so Japanese text may follow directly:
    // for index, "'index番号" gives "番号".
    auto word_char = [](wchar_t c) { return (c < 128 && std::iswalnum(c)) || c == L'_'; };
    size_t line = 0, loose = std::wstring::npos;
    while (line < pre.size()) {
        size_t p = line;
        while (p < pre.size() && pre[p] == L'\'') ++p;
        if (fp.compare(p, fn.size(), fn) == 0) {
            const size_t after = p + fn.size();
            if (after >= pre.size() || !word_char(pre[after])) return Dg_To_Eol(pre, after);
            // A line that only begins with the name is remembered while a better one is sought.
            // For "i", the line "'index番号" is such a hit, and a later "'i回数" still wins and gives
            // "回数".
            if (loose == std::wstring::npos) loose = after;
        }
        const size_t e = pre.find(L"\r\n", line);
        if (e == std::wstring::npos) break;
        line = e + 2;
    }
    if (loose != std::wstring::npos) return Dg_To_Eol(pre, loose);
    const size_t at = fp.find(fn);
    return at == std::wstring::npos ? std::wstring() : Dg_To_Eol(pre, at + fn.size());
}

}  // namespace

void Prs_Arg_Inf(const std::vector<std::wstring>& lines, const std::wstring& pre, bool function, Arg_Res& res) try {
    res = Arg_Res{};
    std::wstring head;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Joins the continued lines into one head. The "_" is taken off but the blank before it
        // stays, so "Sub A(x As Long, _" leaves a blank between the pieces. The comment is cut
        // first, since an "_" inside it would count as a continuation.
        head += vb::RTrim(Dg_Cut_Cmt(vb::LTrim(lines[i])));
        if (head.empty() || head.back() != L'_') break;
        head.pop_back();
    }
    const size_t open = head.find(L'(');
    const size_t close = open == std::wstring::npos ? std::wstring::npos : Dg_Cls_Brk(head, open);
    if (function) {
        const size_t as = head.rfind(L" As ");
        // An " As " before the closing bracket belongs to an argument, so only one after it gives
        // the return type. Without an argument list the last one found counts.
        if (as != std::wstring::npos && (close == std::wstring::npos || as > close)) res.RetTyp = head.substr(as + 3);
    }
    const long arrow = vb::InStrRev(pre, L"⇒", -1, vb::vbTextCompare);
    // InStrRev counts from 1 and the string from 0, so the same number already points behind the
    // arrow: found at 5, the arrow has index 4 and the text starts at index 5.
    if (arrow > 0) res.RetDsc = Dg_To_Eol(pre, static_cast<size_t>(arrow));
    // Comes after the return type and description are set, so that a member without arguments
    // still delivers them.
    if (close == std::wstring::npos || close == open + 1) return;
    for (const std::wstring& piece : Dg_Spl_Arg(head.substr(open + 1, close - open - 1))) {
        std::wstring p = vb::Trim(piece);
        bool by_val = false, optional = false;
        // Takes the leading words off until something else stands in front: "Optional ByVal n As
        // Long = 5" sets both flags and leaves "n As Long = 5".
        for (;;) {
            const size_t sp = p.find(L' ');
            if (sp == std::wstring::npos) break;
            const std::wstring word = p.substr(0, sp);
            if (word == L"ByVal") by_val = true;
            else if (word == L"Optional") optional = true;
            else if (word != L"ByRef" && word != L"ParamArray") break;
            p = vb::LTrim(p.substr(sp + 1));
        }
        std::wstring def;
        // The default is cut off before the name and type are read: "n As Long = 5" gives "5" and
        // leaves "n As Long".
        if (const size_t eq = p.find(L'='); eq != std::wstring::npos) {
            def = vb::Trim(p.substr(eq + 1));
            p = vb::Trim(p.substr(0, eq));
        }
        const size_t sp = p.find(L' ');
        // With no blank in the piece sp is npos and the whole piece is the name; the type then
        // stays empty.
        const std::wstring name = p.substr(0, sp);
        std::wstring type;
        if (const size_t as = p.find(L" As "); as != std::wstring::npos) {
            const std::wstring rest = vb::LTrim(p.substr(as + 4));
            type = rest.substr(0, rest.find(L' '));
        }
        res.ArgCol.Add(Mod_Service::Srv_Str_Txt(
            {name, type, Dg_Arg_Dsc(pre, name), by_val ? L"値" : L"参照", optional ? L"○" : L"", def}));
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Prs_Arg_Inf");
}

vb::Collection<std::wstring> Prs_Ref_Inf(const std::wstring& text, const std::wstring& module,
                                         const std::wstring& member) try {
    vb::Collection<std::wstring> col;
    if (text.empty()) return col;
    // The "%" in front and the "#" behind close the name in, so the member A does not match an
    // entry of AB. From "%M.A#M.B|%M.A#N.C|" the member A of module M gets M.B and N.C.
    const std::wstring key = L"%" + module + L"." + member + L"#";
    long pos = vb::InStr(text, key, vb::vbTextCompare);
    while (pos > 0) {
        const size_t hash = text.find(L'#', static_cast<size_t>(pos - 1));
        if (hash == std::wstring::npos) break;
        const size_t from = hash + 1;
        const size_t bar = text.find(L'|', from);
        const std::wstring callee = text.substr(from, bar == std::wstring::npos ? std::wstring::npos : bar - from);
        // The callee is its own key, which keeps one called several times down to a single row in
        // the order of first mention.
        if (!callee.empty() && !col.Exists(callee)) col.Add(callee, callee);
        // from counts from 0 and InStr from 1, so adding 1 resumes the search at the first
        // character behind the "#".
        pos = vb::InStr(static_cast<long>(from) + 1, text, key, vb::vbTextCompare);
    }
    return col;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Docgen -> Prs_Ref_Inf");
}

}  // namespace Mod_Docgen
