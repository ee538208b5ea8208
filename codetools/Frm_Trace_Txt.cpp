// The trace statements and the external command without their windows.
#include "codetools/Frm_Trace_Txt.h"


#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "platform/vbe/Vbe.h"

#include "platform/vbe/Code_Module.h"
#include "runtime/Collection.h"
#include "runtime/Vb_Str.h"

namespace Frm_Trace_Txt {

namespace {

// Is_Tra_Lin cuts 11 characters from the end of a line because this marker has 11; a marker of
// another length needs that number changed with it.
constexpr const wchar_t* Tra_Mrk = L"%%TraceLine";
// Has to end with Tra_Mrk and nothing after it, or lines written by Tra_Lin would not be found
// again for replacing or removal.
constexpr const wchar_t* Tra_Cmt = L"    ' %%TraceLine";

bool Tra_Ends_Cnt(std::wstring_view text) {
    const std::wstring t = vb::RTrim(text);
    return !t.empty() && t.back() == L'_';
}

// A declaration that closes its procedure on the same line ("Sub A(): End Sub").
bool Tra_One_Lin(std::wstring_view text) {
    std::wstring t = vb::LCase(text);
    const size_t q = t.find(L'\'');
    // The comment is cut off only when the line holds no double quote, since an apostrophe may
    // then stand inside a string default such as "'".
    if (q != std::wstring::npos && t.find(L'"') == std::wstring::npos) t.resize(q);
    // The last colon decides, so "Sub A(): x = 1: End Sub" is judged by "end sub" alone.
    const size_t c = t.rfind(L':');
    if (c == std::wstring::npos) return false;
    const std::wstring e = vb::Trim(t.substr(c + 1));
    return e == L"end sub" || e == L"end function" || e == L"end property";
}

}  // namespace

std::wstring Tra_Stm(const std::wstring& typed) { return vb::RTrim(vb::Left(typed, 100)); }

bool Is_Tra_Lin(std::wstring_view text) {
    return vb::LCase(vb::Right(vb::Trim(text), 11)) == vb::LCase(Tra_Mrk);
}

std::wstring Tra_Lin(const std::wstring& stm, const std::wstring& module, const std::wstring& member) {
    // With module Mod_A and member Init, the statement Debug.Print "%MN.%PN" becomes Debug.Print
    // "Mod_A.Init" and the marker comment follows it.
    std::wstring s = vb::Replace(stm, L"%MN", module, 1, -1, vb::vbTextCompare);
    s = vb::Replace(s, L"%PN", member, 1, -1, vb::vbTextCompare);
    return s + Tra_Cmt;
}

long Set_Tra_Prc(vbe::CodeModule& cm, long first, long count, long decl, long mode, const std::wstring& line) {
    const long last = first + count - 1;
    long found = 0, changes = 0;
    // Runs from the bottom up: deleting a line moves only the lines below it, which are already
    // examined, so the remaining numbers stay right. In mode 1 the first hit is therefore the
    // lowest trace line, and any higher ones stay.
    for (long i = last; i >= first; --i) {
        if (!Is_Tra_Lin(cm.Line(i))) continue;
        if (mode == 1) {
            found = i;
            break;
        }
        cm.DeleteLines(i, 1);
        ++changes;
    }
    if (mode != 1) return changes;
    if (found > 0) {
        cm.ReplaceLine(found, line);
        return 1;
    }
    long end = decl;
    while (end < last && Tra_Ends_Cnt(cm.Line(end))) ++end;
    if (end >= last || Tra_One_Lin(cm.Line(end))) return 0;
    cm.InsertLines(end + 1, line);
    return 1;
}

std::vector<std::wstring> Sta_Lines(const std::wstring& text) {
    std::vector<std::wstring> out;
    std::wstring cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            out.push_back(cur);
            cur.clear();
            // CR LF is taken as one line end; without this step each pair would add an empty line.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Collects the figures by key first, then writes one row per member in the order of mems. A member
// without figures still gets its row, with nothing after the last TAB; figures without a member
// are dropped.
std::optional<std::wstring> Cpy_Sta_Txt(const std::vector<std::wstring>& file, const std::vector<Sta_Mem>& mems) {
    static const std::wstring head = L"モジュール名,プロシージャ名,";
    std::wstring out;
    // Names compare as the editor's names do, without regard to case; "." keeps ab,c and a,bc apart.
    vb::Collection<std::wstring> fig;
    for (size_t n = 0; n < file.size(); ++n) {
        const std::wstring& l = file[n];
        if (n == 0) {
            if (l.compare(0, head.size(), head) != 0) return std::nullopt;
            out = vb::Replace(L"モジュール名,プロシージャ名,コメント," + l.substr(head.size()), L",", L"\t") + L"\r\n";
            continue;
        }
        // The limit of 3 keeps all figures together in the last field: "M,P,3,12" gives "M", "P"
        // and "3,12", whose comma becomes a TAB below. Lines with fewer than three fields are
        // passed over.
        const auto f = vb::Split(l, L",", 3);
        if (f.size() < 3) continue;
        const std::wstring key = f[0] + L"." + f[1];
        if (!fig.Exists(key)) fig.Add(vb::Replace(f[2], L",", L"\t"), key);
    }
    for (const Sta_Mem& m : mems) {
        const std::wstring key = m.Mdl + L"." + m.Mem;
        out += m.Mdl + L"\t" + m.Mem + L"\t" + m.Dsc + L"\t" + (fig.Exists(key) ? fig.Item(key) : L"") + L"\r\n";
    }
    return out;
}

Exp_Cmd Spl_Exp_Cmd(const std::wstring& stored) {
    const auto f = vb::Split(stored, L"\t");
    if (f.size() != 3) return {};
    return {vb::Trim(f[0]), vb::Trim(f[1]), vb::Trim(f[2])};
}

// The fields must hold no TAB: a further one would make four fields, which Spl_Exp_Cmd reads back
// as three empty ones.
std::wstring Jon_Exp_Cmd(const Exp_Cmd& c) {
    return vb::Trim(c.Fd1) + L"\t" + vb::Trim(c.Fd2) + L"\t" + vb::Trim(c.Cmd);
}

std::wstring Fil_Exp_Cmd(const std::wstring& cmd, const std::wstring& fd1, const std::wstring& fd2,
                         const std::wstring& file) {
    std::wstring out;
    for (size_t i = 0; i < cmd.size(); ++i) {
        // A "%" at the end or before any other character is copied as it stands, and "%f" in lower
        // case is no placeholder. In "%%1" the first "%" is copied and "%1" is then replaced.
        if (cmd[i] == L'%' && i + 1 < cmd.size()) {
            const wchar_t c = cmd[i + 1];
            const std::wstring* v = c == L'1' ? &fd1 : c == L'2' ? &fd2 : c == L'F' ? &file : nullptr;
            if (v) {
                out += vb::Trim(*v);
                ++i;
                continue;
            }
        }
        out += cmd[i];
    }
    return out;
}

// Tests a value only if its placeholder occurs in the command, so a quote in an unused folder does
// not matter.
bool Has_Quote(const std::wstring& cmd, const std::wstring& fd1, const std::wstring& fd2, const std::wstring& file) {
    const auto q = [](const std::wstring& v) { return v.find(L'"') != std::wstring::npos; };
    return (cmd.find(L"%1") != std::wstring::npos && q(fd1)) || (cmd.find(L"%2") != std::wstring::npos && q(fd2)) ||
           (cmd.find(L"%F") != std::wstring::npos && q(file));
}

}  // namespace Frm_Trace_Txt

namespace Frm_Trace_Run {

namespace {

// The procedures of the store's module i that the run changes; the module stamped and queued once.
long Tra_Mdl(const Tra_Opt& o, const std::wstring& stm, long i) {
    using namespace Mod_Ref;
    if (!Set_Mdl_Fld(i)) return 0;
    const Mdl_Ent& ent = MRf_MdlTbl.Item(i);
    const std::wstring mdl = MRf_MdlNam;
    if (mdl == L"Mod_Trace") return 0;
    if (o.Rng != 2 && vb::LCase(mdl) != vb::LCase(o.Crt_Mdl)) return 0;
    const auto cmp = Mod_Sub::Fnd_Cmp(mdl);
    if (!cmp) return 0;
    const auto cm = cmp->CodeModule();
    // The members are walked from a copy of their records, so the loop does not depend on the
    // store's own list while the module is being changed.
    std::vector<std::wstring> recs;
    for (const std::wstring& r : ent.Mem) recs.push_back(r);
    long changed = 0;
    for (const std::wstring& r : recs) {
        Set_Mem_Inf(r);
        // Set_Mem_Inf works on the shared MRf_ fields, so the module name is put back before
        // Get_CMm_Inf is called.
        MRf_MdlNam = mdl;
        const std::wstring mem = MRf_MemNam, knd = MRf_MemKnd;
        if (mem == L"%Declare" || knd.size() != 1 || knd[0] < L'0' || knd[0] > L'3') continue;
        if (o.Rng == 0 && mem != o.Crt_Mem) continue;
        // Kind "0" needs Evt, "3" needs Prp, "1" and "2" need Std. Mode 2 skips this test, so
        // removal reaches all four kinds whatever is ticked.
        if (o.Mode == 1 && !(knd[0] == L'0' ? o.Evt : knd[0] == L'3' ? o.Prp : o.Std)) continue;
        Mod_Sub::ACp_Inf.Prc_Knd = 0;  // a plain name leaves the kind as it was
        if (!Mod_Sub::Get_CMm_Inf()) continue;
        const auto& a = Mod_Sub::ACp_Inf;
        // The position was read by Get_CMm_Inf just before, for this member alone; numbers read
        // ahead for all members would be off after the first inserted or deleted line.
        if (Frm_Trace_Txt::Set_Tra_Prc(*cm, a.Mem_SLn, a.Mem_Cnt, a.Mem_BLn, o.Mode,
                                       Frm_Trace_Txt::Tra_Lin(stm, mdl, mem)) > 0)
            ++changed;
    }
    if (changed) Mod_Sub::Set_Chg_Mdl(mdl);
    return changed;
}

}  // namespace

long Set_Trace(const Tra_Opt& o) try {
    const std::wstring stm = Frm_Trace_Txt::Tra_Stm(o.Stm);
    long changed = 0;
    const long n = Mod_Ref::MRf_MdlTbl.Count();
    for (long i = 1; i <= n; ++i) {
        changed += Tra_Mdl(o, stm, i);
        // Called for skipped modules too, so the reported position runs through to the store's
        // count.
        if (o.Prg) o.Prg(i);
    }
    return changed;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Trace -> Set_Trace");
}

std::vector<Frm_Trace_Txt::Sta_Mem> Sta_Mems() try {
    using namespace Mod_Ref;
    std::vector<Frm_Trace_Txt::Sta_Mem> out;
    const long n = MRf_MdlTbl.Count();
    for (long i = 1; i <= n; ++i) {
        if (!Set_Mdl_Fld(i)) continue;
        const std::wstring mdl = MRf_MdlNam;
        std::vector<std::wstring> recs;
        for (const std::wstring& r : MRf_MdlTbl.Item(i).Mem) recs.push_back(r);
        for (const std::wstring& r : recs) {
            Set_Mem_Inf(r);
            // A comparison of texts, not numbers: "0" to "3" sort below "4", and so would an empty
            // kind.
            if (MRf_MemKnd < L"4") out.push_back({mdl, MRf_MemNam, MRf_MemDsc});
        }
        MRf_MdlNam = mdl;
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Trace -> Sta_Mems");
}

}  // namespace Frm_Trace_Run
