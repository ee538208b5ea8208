// Shorthand rewriting: a short form typed on a line becomes the full statement when the user leaves
// the line with Enter or Down. The recorded line text is rewritten, never the editor's current line.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Hook {

namespace {

// Takes the recorded line MPs_EdtLin apart into indent, statement, gap and comment, then tries the
// short forms in a fixed order: trace, constant, declaration, exit or return value. The first form
// that yields a result is written and ends the work. When none does, Rev_Ope expands doubled
// operators in the statement and the line is rebuilt with its indent and comment. The caret must
// stand one line below the recorded line, because the write goes to the line above the caret.
constexpr long Key_Enter = 13;
const wchar_t* const Trc_Sep = L" & \"|\" & ";

// Runs of blanks become one blank and the ends are trimmed; blanks inside string literals stay as
// typed.
std::wstring Cmp_Blk(const std::wstring& s) {
    std::wstring out;
    bool in_lit = false;
    for (wchar_t c : s) {
        // A doubled quote inside a literal flips the flag twice, so the literal still counts as
        // open after it.
        if (c == L'"') in_lit = !in_lit;
        if (c == L' ' && !in_lit && (out.empty() || out.back() == L' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == L' ' && !in_lit) out.pop_back();
    return out;
}

// Every blank outside string literals replaced by the trace separator.
std::wstring Trc_Itm(const std::wstring& s) {
    std::wstring out;
    bool in_lit = false;
    for (wchar_t c : s) {
        if (c == L'"') in_lit = !in_lit;
        if (c == L' ' && !in_lit) out += Trc_Sep;
        else out += c;
    }
    return out;
}

// The text filled with blanks to `width` characters, at least one blank.
std::wstring Pad_To(const std::wstring& s, size_t width) {
    return s + std::wstring(s.size() < width ? width - s.size() : 1, L' ');
}

// The position of the letter picks the type: l stands at 2 and gives Long. A word that is not
// found, such as Form, is kept as typed.
std::wstring Dcl_Typ(const std::wstring& word) {
    static constexpr const wchar_t* types[] = {L"Integer", L"Long",   L"String",   L"Boolean", L"Date",   L"Byte",
                                               L"Single",  L"Double", L"Currency", L"Variant", L"Object", L"Collection"};
    const long at = vb::InStr(L"ilsbdbSDcvoc", word);
    return at > 0 ? types[at - 1] : word;
}

// A substring search in one list of names; a type missing from it makes the caller treat the
// return value as an object.
bool Is_Val_Typ(const std::wstring& type) {
    return !type.empty() &&
           vb::InStr(L"Integer Long Byte String Date Boolean Single Double Currency Variant", type) > 0;
}

// The operator passes; false when a pass is refused.
bool Rev_Ope(std::wstring& S) {
    // Each pass expands one operator and searches the new text again: x++ : y-- takes two passes,
    // y-- first, and becomes x = x + 1 : y = y - 1.
    for (;;) {
        const wchar_t* op = nullptr;
        long p = 0;
        for (const wchar_t* o : {L"--", L"&&", L"++"}) {
            const long at = vb::InStr(S, o);
            if (at >= 2) {
                op = o;
                p = at;
                break;
            }
        }
        if (!op) return true;
        // With a quote ahead of it the operator may be text inside a literal, so the line is
        // refused.
        if (vb::InStr(vb::Left(S, p), L"\"") > 0) return false;
        const wchar_t oc = op[0];
        const long len = static_cast<long>(S.size());
        std::wstring A;
        long q = p + 2;
        for (; q <= len; ++q) {
            const wchar_t c = S[static_cast<size_t>(q - 1)];
            if (A.empty() && (c == L' ' || c == oc)) continue;
            if (c == L':') break;
            if (!A.empty() && (c == L' ' || c == oc)) break;
            A += c;
        }
        std::wstring one;
        // Without an operand ++ and -- step by 1, and the blank after the 1 keeps it apart from a
        // following colon or Else. && has no default operand.
        if ((A.empty() || A == L":" || vb::Eq_Txt(A, L"Else")) && oc != L'&') one = L"1 ";
        std::wstring V;
        for (long i = p - 1; i >= 1; --i) {
            const wchar_t c = S[static_cast<size_t>(i - 1)];
            if (V.empty() && c == L' ') continue;
            if (c == L':' || c == L' ') break;
            V.insert(V.begin(), c);
        }
        if (V.empty() || V.back() == L'"') return false;
        // The operand scan stops at the first blank, so the literal "a b" arrives here as "a and
        // is refused instead of being split.
        if (!A.empty() && A.front() == L'"' && (A.size() < 2 || A.back() != L'"')) return false;
        std::wstring next = vb::RTrim(vb::Left(S, p - 1)) + L" = " + V + L" " + oc + L" " + one + A;
        if (q < len) next += S.substr(static_cast<size_t>(q - 1));
        S = std::move(next);
    }
}

}  // namespace

bool Rev_Inc_Sta() try {
    const long key = MPs_KeyCod;
    using namespace Mod_Ref;
    if (vb::Trim(MPs_EdtLin).empty()) return false;
    auto pane = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveCodePane() : nullptr;
    if (!pane) vb::Raise(vb::vbErrObjectMissing);
    auto cm = pane->CodeModule();
    if (!vb::LTrim(MPs_EdtLin).empty() && vb::LTrim(MPs_EdtLin)[0] == L'\'') return false;
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    if (vb::Val(MPs_EdtNo) + 1 != static_cast<double>(sl)) return false;
    // Enter inside a line moves its tail down to the caret's line. That tail is cut from the
    // recorded text, or it would be written twice: x++ y split before y leaves x++ here.
    if (key == Key_Enter && !vb::Trim(cm->Line(sl)).empty()) {
        const long at = vb::InStrRev(MPs_EdtLin, vb::LTrim(cm->Line(sl)));
        if (at > 1) MPs_EdtLin = vb::Left(MPs_EdtLin, at - 1);
    }
    Mod_Sub::Del_Label(MPs_EdtLin);
    const std::wstring line = MPs_EdtLin;

    MRf_StmTxt = line;
    Sep_Comment();
    const std::wstring S0 = vb::Trim(MRf_StmTxt);
    const std::wstring C = MRf_CmtTxt;
    const long s_at = S0.empty() ? 1 : vb::InStr(line, S0);
    long G = 0;
    // A three-character statement at column 5 with its comment at column 10 gives G = 10 - (5 + 3)
    // = 2 and, below, an indent N of 4.
    if (!C.empty()) G = vb::InStr(line, vb::Trim(C)) - (s_at + static_cast<long>(S0.size()));
    if (G < 0) G = 0;
    const long N = s_at - 1;
    if (S0.empty() || S0[0] == L'\'') return false;
    const size_t blank = S0.find(L' ');
    const std::wstring W = blank != std::wstring::npos && blank >= 1 ? S0.substr(0, blank) : S0;
    // A line starting with a listed keyword is left alone. Case and If pass because a statement
    // may follow on the same line, as in If a Then n++.
    if (!vb::Eq_Txt(W, L"Case") && !vb::Eq_Txt(W, L"If") && Mod_Main::MMn_KWdDic[0].Exists(W)) return false;

    Mod_Sub::Get_ACp_Inf();
    const bool decl = MRf_MemNam == L"%Declare";
    const std::wstring T = Cmp_Blk(S0);
    std::wstring R;
    if (!T.empty() && T[0] == L'/') {
        // /a b becomes Srv_Log_Out "|" & a & "|" & b; Cmp_Blk has already reduced each gap to one
        // blank, so it yields one separator.
        R = L"Srv_Log_Out \"|\" & " + Trc_Itm(T.substr(1));
    } else if (vb::Eq_Txt(vb::Left(T, 11), L"Srv_Log_Out") && vb::InStrRev(T, L"//") >= 2) {
        const long at = vb::InStrRev(T, L"//");
        R = vb::Left(T, at - 1) + Trc_Sep + Trc_Itm(vb::Mid(T, at + 2));
    }
    if (R.empty() && !T.empty() && T[0] == L':') {
        const bool pub = vb::Left(T, 2) == L"::";
        const auto w = vb::Split(T.substr(pub ? 2 : 1), L" ");
        if (w.size() == 2 || w.size() == 3) {
            const std::wstring value = vb::IsNumeric(w[1]) ? w[1] : L"\"" + w[1] + L"\"";
            // In a procedure :Max 10 gives Const Max = 10, while a value that is not numeric is
            // put in quotes. Any other word count leaves R empty for the later steps.
            R = (pub ? L"Public " : decl ? L"Private " : L"    ") + std::wstring(L"Const ") + w[0] + L" = " + value;
            if (w.size() == 3) R = Pad_To(R, 36) + L"' " + w[2];
        }
    }
    if (R.empty() && !T.empty() && (T[0] == L'@' || T[0] == L'[')) {
        const bool mem = T[0] == L'[', pub = vb::Left(T, 2) == L"@@";
        const auto w = vb::Split(T.substr(pub ? 2 : 1), L" ");
        if (w.size() == 2 || w.size() == 3) {
            const bool wide = !mem && (pub || decl);
            R = (mem ? L"    " : pub ? L"Public " : decl ? L"Private " : L"    Dim ") + w[0];
            // @n l in a procedure gives Dim n, filled to 23 characters, then As Long.
            R = Pad_To(R, wide ? 27 : 23) + L"As " + Dcl_Typ(w[1]);
            if (w.size() == 3) R = Pad_To(R, 48) + L"' " + w[2];
        }
    }
    if (R.empty() && !decl) {
        const std::wstring H(cm->Line(Mod_Sub::ACp_Inf.Mem_BLn));
        std::wstring kind;
        for (const wchar_t* k : {L"Sub", L"Function", L"Property"}) {
            if (vb::Left(H, static_cast<long>(wcslen(k)) + 1) == std::wstring(k) + L" " ||
                vb::InStr(H, std::wstring(L" ") + k + L" ") > 0) {
                kind = k;
                break;
            }
        }
        if (!kind.empty() && T == L"-") {
            R = vb::Space(N) + L"Exit " + kind;
        } else if (kind != L"Sub" && !kind.empty() && vb::Left(T, 2) == L"==") {
            // The member name may carry its parameter list, which cannot stand on the left of an
            // assignment, so == 5 in Function Foo becomes Foo = 5.
            std::wstring name = MRf_MemNam;
            if (const size_t par = name.find(L'('); par != std::wstring::npos) name.resize(par);
            // A Property Get of an object type returns its value with Set.
            std::wstring prefix;
            if (kind == L"Property" && vb::InStr(H, L" Get ") > 0) {
                const long as = vb::InStrRev(H, L" As ");
                if (as > 0 && !Is_Val_Typ(vb::Trim(vb::Mid(H, as + 4)))) prefix = L"Set ";
            }
            R = vb::Space(N) + prefix + name + L" " + T.substr(1) + vb::Space(G) + C;
        }
    }
    if (!R.empty()) {
        cm->ReplaceLine(sl - 1, R);
        return true;
    }

    std::wstring S = S0;
    bool wrote = false;
    if (Rev_Ope(S)) {
        std::wstring out = vb::RTrim(vb::Space(N) + S);
        if (G > 0) out += vb::Space(G) + C;
        else if (!C.empty()) out += C;
        if (out != line) {
            cm->ReplaceLine(sl - 1, out);
            wrote = true;
        }
    } else {
        return false;  // a refused pass writes nothing and keeps the recorded line
    }
    MPs_EdtLin.clear();
    return wrote;
} catch (...) {
    // With the record emptied the next call returns at its first test, so a line that failed is
    // not tried again.
    MPs_EdtLin.clear();
    Mod_Main::Err_Pass(L"Mod_Hook -> Rev_Inc_Sta");
}

}  // namespace Mod_Hook
