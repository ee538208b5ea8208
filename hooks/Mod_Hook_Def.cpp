// The word at the caret and what it is: a declaration, a form control or module, a called
// procedure, a declared API or the member at the caret itself, with the text the definition pop-up
// shows for it. Results stay in the look-up fields of the hook state, one look-up at a time.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Hook {

namespace {

constexpr size_t npos = std::wstring::npos;
const std::wstring Crlf = L"\r\n";
constexpr std::wstring_view Wrd_Dlm = L" ()[]!.:,'\"";
constexpr std::wstring_view Typ_Chr = L"%&!#$@";

bool Is_Dlm(wchar_t c) { return Wrd_Dlm.find(c) != std::wstring_view::npos; }

// The name a trimmed statement begins with: up to a delimiter, a type character, "=" or a tab.
std::wstring_view Fst_Nam(std::wstring_view t) {
    size_t n = 0;
    while (n < t.size() && !Is_Dlm(t[n]) && Typ_Chr.find(t[n]) == std::wstring_view::npos && t[n] != L'=' && t[n] != L'\t') ++n;
    return t.substr(0, n);
}

// "Me" as a qualifier: the caret's own module.
bool Is_Me(const std::wstring& qualifier) { return vb::Eq_Txt(qualifier, L"Me"); }

std::shared_ptr<vbe::CodeModule> Cod_Of(const std::wstring& module) {
    return Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
}

// A member name without its property suffix ("Value(Get)" is "Value").
std::wstring Bar_Nam(const std::wstring& member) { return member.substr(0, member.find(L'(')); }

// Whether the word names the caret's member: its name, unqualified or qualified by Me (another
// object's member of that name is that object's).
bool Is_Own(const std::wstring& word, const std::wstring& member) {
    return (MPs_SelQua.empty() || Is_Me(MPs_SelQua)) && vb::Eq_Txt(word, Bar_Nam(member));
}

// Fields of a visible-definition entry: origin digit, then name, scope, kind, type, bounds, value,
// comment, module, line.
struct Def_Ent {
    std::wstring Nam, Scp, Knd, Typ, Mdl;
    long Lin = 0;
};
Def_Ent Def_Of(const std::wstring& item) {
    const auto f = vb::Split(std::wstring_view(item).substr(1), L"\t");
    Def_Ent e;
    if (f.size() >= 9) {
        e.Nam = f[0], e.Scp = f[1], e.Knd = f[2], e.Typ = f[3], e.Mdl = f[7];
        e.Lin = static_cast<long>(vb::Val(f[8]));
    }
    return e;
}
// The entry's name alone, without splitting the record.
std::wstring_view Nam_Of(const std::wstring& item) {
    std::wstring_view v(item);
    v.remove_prefix(std::min<size_t>(1, v.size()));
    return v.substr(0, v.find(L'\t'));
}
// The entry's kind alone (its third field).
std::wstring_view Knd_Of(const std::wstring& item) {
    std::wstring_view v(item);
    for (int i = 0; i < 2; ++i) {
        const size_t tab = v.find(L'\t');
        if (tab == npos) return {};
        v.remove_prefix(tab + 1);
    }
    return v.substr(0, v.find(L'\t'));
}
long Scp_Of(const Def_Ent& e) {
    if (e.Knd == L"A" || e.Scp == L"4") return 0;
    return e.Scp == L"1" ? 2 : 1;
}

// Text lines joined by CR LF with a blank after each break, as the pop-up indents them.
std::wstring Ind_Txt(const std::wstring& s) { return vb::Replace(s, Crlf, Crlf + L" "); }

std::wstring Cls_Lin(const std::wstring& lead, const std::wstring& module) {
    return lead + L"└(" + module + L")" + Crlf;
}

// The member's lines as the pop-up shows a procedure; the module and member are current.
std::wstring Prc_Txt(const std::wstring& module) {
    auto cm = Cod_Of(module);
    const auto& acp = Mod_Sub::ACp_Inf;
    std::wstring txt;
    for (long ln = acp.Mem_SLn; ln < acp.Mem_SLn + acp.Mem_Cnt && ln <= cm->CountOfLines(); ++ln) {
        std::wstring line(cm->Line(ln));
        Mod_Sub::Del_Label(line);
        // Every line stands one blank in, the first too when it is not empty (a member whose first
        // line follows the one before it without a blank line).
        if (txt.empty() && !vb::Trim(line).empty()) txt = L" ";
        txt += line + L" " + Crlf + L" ";
    }
    return txt + Cls_Lin(L" ", module);
}

// A property named in a procedure's line, read ("G") or assigned ("L", then the Set accessor): the
// accessor the procedure's reference records name for it.
bool Fnd_Prp_Ref(const std::wstring& module, const std::wstring& member, const std::wstring& mode,
                 std::wstring& tgt_mdl, std::wstring& tgt_mem) {
    using namespace Mod_Ref;
    const auto refs = MRf_RefTbl.Find(module);
    if (!refs) return false;
    for (const wchar_t* acc : mode == L"G" ? std::vector<const wchar_t*>{L"(Get)"} : std::vector<const wchar_t*>{L"(Let)", L"(Set)"}) {
        Ref_Fld cur;
        cur.CalMdl = module, cur.CalPrc = member, cur.CeeMem = MPs_SelWrd + acc;
        if (!Set_Ref_Fld(refs->View(), cur)) continue;
        tgt_mdl = cur.CeeMdl, tgt_mem = cur.CeeMem;
        return true;
    }
    return false;
}

// The comment lines right above a line, each followed by CR LF; a line holding "'''" ends them.
std::wstring Cmt_Abv(vbe::CodeModule& cm, long line) {
    std::wstring cmts;
    for (long i = line - 1; i >= 1; --i) {
        const std::wstring t = vb::Trim(cm.Line(i));
        if (t.empty() || t[0] != L'\'' || t.find(L"'''") != npos) break;
        cmts = std::wstring(cm.Line(i)) + Crlf + cmts;
    }
    return cmts;
}

// An enumeration's or user-defined type's block from its first line to its End line, with the
// comments above it.
std::wstring Blk_Sta(const std::wstring& module, long line) {
    auto cm = Cod_Of(module);
    const long last = cm->CountOfLines();
    if (line < 1 || line > last) return {};
    std::wstring stm;
    for (long i = line; i <= last; ++i) {
        stm += std::wstring(cm->Line(i)) + Crlf;
        if (i > line && vb::Trim(cm->Line(i)).compare(0, 4, L"End ") == 0) break;
    }
    return Cmt_Abv(*cm, line) + stm;
}

// The word's cutting: where the word begins (0-based), word, tail, qualifier and the line without
// label and comment.
struct Cut {
    std::wstring Line;
    size_t Sta = 0;
};

Cut Cut_Wrd(const std::wstring& module, long member_body) {
    auto cm = Cod_Of(module);
    Cut c;
    std::wstring line(cm->Line(MPs_CrtLin));
    std::wstring prev;
    for (long ln = MPs_CrtLin - 1; ln >= 1; --ln) {
        const std::wstring t = vb::Trim(cm->Line(ln));
        if (t.empty() || t.back() != L'_') {
            prev = cm->Line(ln);
            break;
        }
    }
    if (MPs_CrtLin == 1) prev = vb::Trim(line);
    long idx = MPs_CrtCol <= 1 ? 1 : vb::Cnv_Byt_Chr(line, MPs_CrtCol - 1) + 1;
    auto sub_before = [&](const std::wstring& s) {
        const long from = std::min<long>(idx + 4, static_cast<long>(s.size()));
        return from >= 5 && vb::InStrRev(s, L" Sub ", from) > 0 && vb::InStrRev(s, L" Sub ", from) <= idx;
    };
    MPs_SubLin = sub_before(prev) || sub_before(line);
    const size_t before = line.size();
    Mod_Sub::Del_Label(line);
    idx = std::max<long>(1, idx - static_cast<long>(before - line.size()));
    if (!vb::LTrim(line).empty() && vb::LTrim(line)[0] == L'\'') {
        c.Line = line;
        return c;
    }
    Mod_Ref::MRf_StmTxt = line;
    Mod_Ref::Sep_Comment();
    line.resize(line.size() - Mod_Ref::MRf_CmtTxt.size());
    c.Line = line;

    const long len = static_cast<long>(line.size());
    std::wstring left, right;
    long stop = 0;  // position of the delimiter that ended the left part, 0 at the line's start
    for (long i = idx - 1; i >= 1 && i <= len; --i) {
        const wchar_t ch = line[static_cast<size_t>(i - 1)];
        if (Is_Dlm(ch)) {
            stop = i;
            break;
        }
        left.insert(left.begin(), ch);
    }
    if (idx - 1 > len) left.clear();
    bool tail = false;
    for (long i = idx; i <= len; ++i) {
        const wchar_t ch = line[static_cast<size_t>(i - 1)];
        if (ch == L'(') {
            MPs_SelTal = L"(";
            tail = true;
            continue;
        }
        if (Is_Dlm(ch)) {
            if (ch == L')') MPs_SelTal += L")";
            break;
        }
        if (tail) MPs_SelTal += ch;
        else if (Typ_Chr.find(ch) == std::wstring_view::npos) right += ch;
    }
    MPs_SelWrd = right.empty() ? std::wstring() : left + right;
    c.Sta = static_cast<size_t>(stop);

    if (stop > 1 && (line[static_cast<size_t>(stop - 1)] == L'.' || line[static_cast<size_t>(stop - 1)] == L'!')) {
        for (long i = stop - 1; i >= 1; --i) {
            const wchar_t ch = line[static_cast<size_t>(i - 1)];
            if (ch == L' ' || ch == L'(' || ch == L'.') break;
            MPs_SelQua.insert(MPs_SelQua.begin(), ch);
        }
        if (MPs_SelQua.empty()) {
            long depth = 0;
            for (long ln = MPs_CrtLin - 1; ln > member_body; --ln) {
                std::wstring t(cm->Line(ln));
                Mod_Sub::Del_Label(t);
                Mod_Ref::MRf_StmTxt = t;
                Mod_Ref::Sep_Comment();
                t = vb::Trim(Mod_Ref::MRf_StmTxt) + L" ";
                if (t.compare(0, 9, L"End With ") == 0) {
                    ++depth;
                } else if (t.compare(0, 5, L"With ") == 0) {
                    if (depth > 0) {
                        --depth;
                        continue;
                    }
                    std::wstring obj = vb::RTrim(t.substr(5));
                    const size_t dot = obj.rfind(L'.');
                    MPs_SelQua = dot == npos ? obj : obj.substr(dot + 1);
                    break;
                }
            }
        }
        const size_t par = MPs_SelQua.find(L'(');
        if (par != npos && par > 0) MPs_SelQua.resize(par);
    }
    return c;
}

}  // namespace

bool Cal_Sel_Wrd() try {
    if (!Mod_Main::MMn_VBE || !Mod_Sub::Get_ACp_Inf()) return false;
    MPs_CrtMdl = Mod_Ref::MRf_MdlNam;
    MPs_CrtPrc = Mod_Ref::MRf_MemNam;
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return false;
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    if (sl != el) return false;
    MPs_CrtLin = sl;
    MPs_CrtCol = sc;
    return Get_Sel_Wrd();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Cal_Sel_Wrd");
}

bool Get_Sel_Wrd() try {
    using namespace Mod_Ref;
    MPs_SelKnd.clear();
    MPs_SelWrd.clear();
    MPs_SelTal.clear();
    MPs_SelQua.clear();
    MPs_DefTxt.clear();
    MPs_DefLin = 0;
    MPs_DefScp = -1;
    MPs_SubLin = false;
    MPs_DefCol = vb::Collection<std::wstring>();
    if (!Mod_Main::MMn_VBE || !Mod_Main::MMn_VBE->ActiveCodePane()) return false;
    const std::wstring sel = Mod_Sub::Get_Sel_Chr(L"C");

    MRf_MdlNam = MPs_CrtMdl;
    MRf_MemNam = MPs_CrtPrc;
    Mod_Sub::Get_CMm_Inf();
    const Cut cut = Cut_Wrd(MPs_CrtMdl, MPs_CrtPrc == L"%Declare" ? 0 : Mod_Sub::ACp_Inf.Mem_BLn);
    const std::wstring word = MPs_SelWrd;
    const bool looked = !word.empty() && (sel.empty() || sel == word);
    if (looked) {
        MRf_MdlNam = MPs_CrtMdl;
        MRf_MemNam = MPs_CrtPrc;
        Mod_Sub::Get_CMm_Inf();
        Set_Def_Tbl(MPs_DefTbl, 1, 0);
        MPs_SelKnd = L"D";
        MPs_DefTxt = Set_DCl_DSt(MPs_CrtMdl, MPs_CrtPrc);
        if (MPs_DefTxt.empty()) {
            MPs_SelKnd = L"C";
            MPs_DefTxt = Set_Ctl_DSt(MPs_CrtMdl, MPs_CrtPrc);
            const long us = vb::InStrRev(word, L"_");
            if (MPs_DefTxt.empty() && us > 1 && MPs_SubLin) {
                MPs_SelWrd = vb::Left(word, us - 1);
                MPs_DefTxt = Set_Ctl_DSt(MPs_CrtMdl, MPs_CrtPrc);
            }
            if (MPs_DefTxt.empty() && MPs_CrtPrc == L"%Declare") MPs_DefTxt = L"*";
        }
        if (MPs_DefTxt.empty()) {
            MPs_SelWrd = word;
            MPs_SelKnd = L"P";
            MPs_DefTxt = Set_Prc_DSt(MPs_CrtMdl, MPs_CrtPrc, L"");
            if (MPs_DefTxt.empty()) MPs_DefTxt = Set_Prc_DSt(MPs_CrtMdl, MPs_CrtPrc, Mod_Sub::Asg_At(cut.Line, cut.Sta) != Mod_Sub::Asg_Kind::None ? L"L" : L"G");
        }
        MPs_DefTbl.Clear();
    }
    if (MPs_DefTxt.empty()) {
        if (!looked || Is_Own(word, MPs_CrtPrc)) {
            MPs_SelWrd = MPs_CrtPrc;
            MPs_SelKnd = L"M";
            MPs_DefTxt = Set_Prc_DSt(MPs_CrtMdl, MPs_CrtPrc, L"");
        } else {
            MPs_SelKnd.clear();
        }
    }
    return !MPs_SelKnd.empty();
} catch (...) {
    MPs_DefTbl.Clear();
    Mod_Main::Err_Pass(L"Mod_Hook -> Get_Sel_Wrd");
}

std::wstring Set_Prc_DSt(const std::wstring& module, const std::wstring& member, const std::wstring& mode) try {
    using namespace Mod_Ref;
    std::wstring tgt_mdl, tgt_mem;
    const bool own = Is_Own(MPs_SelWrd, member);
    if (own && MPs_SrcCal) {
        tgt_mdl = module, tgt_mem = member;
    } else if (MPs_SelKnd == L"P" && own) {
        Set_Mem_Fld(module, member);
        MPs_DefScp = 0;
        return {};
    } else if (MPs_SelKnd == L"M") {
        tgt_mdl = module, tgt_mem = member;
    } else {
        Ref_Fld cur;
        cur.CalMdl = module, cur.CalPrc = member, cur.CeeMem = MPs_SelWrd;
        const auto refs = MRf_RefTbl.Find(module);
        if (refs && Set_Ref_Fld(refs->View(), cur)) {
            tgt_mdl = cur.CeeMdl, tgt_mem = cur.CeeMem;
        } else if (!mode.empty()) {
            // The class whose property it is: the caret's own for Me, else the object variable's type.
            std::wstring cls = Is_Me(MPs_SelQua) ? module : std::wstring();
            for (const std::wstring& item : MPs_DefTbl) {
                if (MPs_SelQua.empty() || !cls.empty()) break;
                if (!vb::Eq_Txt(Nam_Of(item), MPs_SelQua)) continue;
                cls = Def_Of(item).Typ;
                break;
            }
            std::vector<std::wstring> names;
            if (mode == L"G") names = {MPs_SelWrd + L"(Get)"};
            else names = {MPs_SelWrd + L"(Let)", MPs_SelWrd + L"(Set)"};
            for (const auto& n : names) {
                if (!cls.empty() && MRf_MdlTbl.Exists(cls) && MRf_MdlTbl.Item(cls).Mem.Exists(n)) {
                    tgt_mdl = cls, tgt_mem = n;
                    break;
                }
            }
            if (tgt_mdl.empty()) Fnd_Prp_Ref(module, member, mode, tgt_mdl, tgt_mem);
        }
    }
    if (tgt_mdl.empty()) return {};
    MPs_DefMdl = tgt_mdl;
    MPs_DefPrc = tgt_mem;
    MPs_DefCol = vb::Collection<std::wstring>();
    Set_Mem_Fld(tgt_mdl, tgt_mem);
    MPs_DefLin = MRf_MemLin;
    MPs_DefScp = MRf_MemScp == L"2" ? 1 : 2;
    MRf_MdlNam = tgt_mdl;
    MRf_MemNam = tgt_mem;
    Mod_Sub::Get_CMm_Inf();
    if (MRf_MemKnd == L"4") {
        MPs_SelKnd = L"A";
        long el = 0;
        return L" " + Ind_Txt(Get_Dec_Sta(tgt_mdl, MPs_DefLin, L"", el)) + Cls_Lin(L" ", tgt_mdl);
    }
    std::wstring txt = Prc_Txt(tgt_mdl);
    if (const auto refs = MRf_RefTbl.Find(tgt_mdl)) {
        Ref_Fld cur;
        cur.CalMdl = tgt_mdl, cur.CalPrc = tgt_mem;
        while (Set_Ref_Fld(refs->View(), cur)) {
            MPs_DefCol.Add(cur.CeeMem + L"\t" + cur.LinLst);
            cur.StrPos = cur.NxtPos;
            cur.CeeMdl.clear(), cur.CeeMem.clear();
        }
    }
    return txt;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Set_Prc_DSt");
}

std::wstring Set_DCl_DSt(const std::wstring& module, const std::wstring& member) try {
    (void)member;
    long el = 0;
    // A qualified word is a module's: Me names the caret's, and no argument or local is qualified.
    const std::wstring qua = Is_Me(MPs_SelQua) ? module : MPs_SelQua;
    for (const std::wstring& item : MPs_DefTbl) {
        if (!vb::Eq_Txt(Nam_Of(item), MPs_SelWrd)) continue;
        const Def_Ent e = Def_Of(item);
        if (!qua.empty() && (!vb::Eq_Txt(e.Mdl, qua) || Scp_Of(e) == 0)) continue;
        MPs_DefLin = e.Lin;
        MPs_DefScp = Scp_Of(e);
        Mod_Ref::MRf_MdlNam = e.Mdl;
        Mod_Ref::MRf_StmLin = e.Lin;
        Mod_Sub::Get_CML_Inf();
        MPs_DefMdl = e.Mdl;
        MPs_DefPrc = Mod_Ref::MRf_MemNam;
        // An enumeration or a user-defined type named by the word shows its whole block.
        const bool block = e.Knd == L"N" || e.Knd == L"8";
        return L" " + Ind_Txt(block ? Blk_Sta(e.Mdl, e.Lin) : Get_Dec_Sta(e.Mdl, e.Lin, e.Knd, el)) + Cls_Lin(L" ", e.Mdl);
    }
    // An element of the enumeration: its first line and the element's line.
    auto enm_txt = [&](const Def_Ent& e) -> std::wstring {
        const std::wstring s = Get_Dec_Sta(e.Mdl, e.Lin, L"N", el);
        if (s.empty()) return {};
        MPs_DefScp = Scp_Of(e);
        MPs_DefMdl = e.Mdl;
        MPs_DefPrc = L"%Declare";
        MPs_DefLin = el;
        return L" " + Ind_Txt(s) + Cls_Lin(L"    ", e.Mdl);
    };
    if (MPs_SelQua.empty()) {
        // An element written without its enumeration's name: the first visible enumeration that has it.
        for (const std::wstring& item : MPs_DefTbl) {
            if (Knd_Of(item) != L"N") continue;
            if (std::wstring s = enm_txt(Def_Of(item)); !s.empty()) return s;
        }
        return {};
    }
    std::wstring type;
    for (const std::wstring& item : MPs_DefTbl) {
        if (!vb::Eq_Txt(Nam_Of(item), MPs_SelQua)) continue;
        const Def_Ent e = Def_Of(item);
        if (e.Knd == L"N") return enm_txt(e);
        type = e.Typ;
        break;
    }
    // The modules in the order they are searched: the caret's first, then the others in table order.
    std::vector<std::wstring> order{module};
    for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) {
        const std::wstring name = e.Mdl.substr(0, e.Mdl.find(L'\t'));
        if (!vb::Eq_Txt(name, module)) order.push_back(name);
    }
    // A user-defined type: the first of its declarations that has the element, the visible ones first,
    // then any module's whatever its scope (a Type declared without Public is the whole project's).
    auto udt_txt = [&](const std::wstring& type_name) -> std::wstring {
        auto element = [&](const std::wstring& item) -> std::wstring {
            if (!vb::Eq_Txt(Nam_Of(item), type_name)) return {};
            const Def_Ent e = Def_Of(item);
            if (e.Knd != L"8") return {};
            const std::wstring s = Get_Dec_Sta(e.Mdl, e.Lin, e.Knd, el);
            if (s.empty()) return {};
            MPs_DefLin = el;
            MPs_DefScp = Scp_Of(e);
            MPs_DefMdl = e.Mdl;
            MPs_DefPrc = L"%Declare";
            return L" " + Ind_Txt(s) + Cls_Lin(L"    ", e.Mdl);
        };
        for (const std::wstring& item : MPs_DefTbl)
            if (std::wstring s = element(item); !s.empty()) return s;
        for (const std::wstring& m : order)
            if (const Mod_Ref::Mdl_Ent* me = Mod_Ref::MRf_MdlTbl.Find(m))
                for (const std::wstring& rec : me->Def)
                    if (std::wstring s = element(L"2" + rec); !s.empty()) return s;
        return {};
    };
    if (!type.empty()) {
        if (std::wstring s = udt_txt(type); !s.empty()) return s;
    }
    // A member of a type block named like the qualifier gives the type.
    for (const std::wstring& m : order) {
        if (!Mod_Sub::Chk_Mdl_Typ(m)) continue;
        auto cm = Cod_Of(m);
        const long last = cm->CountOfDeclarationLines();
        for (long ln = 1; ln < last; ++ln) {
            Mod_Ref::MRf_StmTxt = cm->Line(ln);
            Mod_Ref::Sep_Comment();
            const auto w = vb::Split(Mod_Ref::MRf_StmTxt, L" ");
            if (w.empty()) continue;
            std::wstring first = w.front();
            if (const size_t par = first.find(L'('); par != npos && par > 0) first.resize(par);
            if (!vb::Eq_Txt(first, MPs_SelQua) || w.size() < 2) continue;
            if (std::wstring s = udt_txt(w.back()); !s.empty()) return s;
        }
    }
    return {};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Set_DCl_DSt");
}

std::wstring Set_Ctl_DSt(const std::wstring& module, const std::wstring& member) try {
    using namespace Mod_Ref;
    (void)member;
    const std::wstring form =
        !MPs_SelQua.empty() && MPs_SelQua != L"Me" && Mod_Sub::Chk_Mdl_Typ(MPs_SelQua) ? MPs_SelQua : module;
    std::wstring txt;
    bool first = true;
    if (const Mdl_Ent* ent = MRf_MdlTbl.Find(form)) {
        std::wstring bare = MPs_SelTal;
        if (bare.size() >= 2 && bare.front() == L'(' && bare.back() == L')') bare = bare.substr(1, bare.size() - 2);
        const bool numeric = !MPs_SelTal.empty() && vb::IsNumeric(bare);
        const std::wstring pad = Crlf + std::wstring(10, L' ');
        for (const std::wstring& rec : ent->Ctl) {
            const auto f = vb::Split(rec, L"\t");
            if (f.size() < 5 || f[1].empty()) continue;
            const std::wstring& name = f[0];
            const bool match = (MPs_SelWrd == name && MPs_SelTal.empty()) ||
                               (numeric && MPs_SelWrd + MPs_SelTal == name) ||
                               (!MPs_SelTal.empty() && !numeric && MPs_SelWrd == name.substr(0, name.find(L'(')));
            if (!match) continue;
            txt += L"  " + name;
            if (first) txt += pad + L"Type=" + vb::Replace(f[1], L"VB.", L"");
            first = false;
            if (!f[2].empty()) txt += pad + L"Text=\"" + f[2] + L"\"";
            if (!f[3].empty()) txt += pad + L"Caption=\"" + vb::Replace(vb::Replace(f[3], Crlf, L"|"), L"\n", L"|") + L"\"";
            if (!f[4].empty()) txt += pad + L"Tag=\"" + f[4] + L"\"";
            txt += Crlf;
        }
    }
    if (!txt.empty()) {
        MPs_DefScp = 1;
        return txt + Cls_Lin(L"  ", form);
    }
    if (MPs_SelWrd.empty() || !MRf_MdlTbl.Exists(MPs_SelWrd) || !Mod_Sub::Chk_Mdl_Typ(MPs_SelWrd)) return {};
    Set_Mdl_Fld(MPs_SelWrd);
    MPs_DefScp = 2;
    // The stand-in components offer no Caption or Tag property: those lines are left out, as for a
    // module whose properties cannot be read.
    return L"  " + MRf_MdlNam + Crlf + std::wstring(10, L' ') + L"Type=" + Set_Mdl_Typ(MRf_MdlKnd) + Crlf;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Set_Ctl_DSt");
}

std::wstring Get_Dec_Sta(const std::wstring& module, long line, const std::wstring& kind, long& element_line) try {
    auto cm = Cod_Of(module);
    const long last = cm->CountOfLines();
    if (line < 1 || line > last) return {};
    std::wstring stm = std::wstring(cm->Line(line)) + Crlf;
    long ln = line;
    while (stm.size() >= 3 && stm.compare(stm.size() - 3, 3, L"_\r\n") == 0 && ln < last) (stm += cm->Line(++ln)) += Crlf;
    if (kind == L"N" || kind == L"8") {
        // The element's line is the one that declares it: its first word is the element's name. A
        // name in a comment or in another element's value declares nothing.
        bool found = false;
        for (long i = ln + 1; i <= last && !found; ++i) {
            const std::wstring text(cm->Line(i));
            const std::wstring t = vb::Trim(text);
            if (t.compare(0, 4, L"End ") == 0) break;
            if (t.empty() || t[0] == L'\'') continue;
            if (Fst_Nam(t) != MPs_SelWrd) continue;
            stm += text + Crlf;
            element_line = i;
            found = true;
        }
        if (!found) return {};
    }
    return Cmt_Abv(*cm, line) + stm;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Hook -> Get_Dec_Sta");
}

}  // namespace Mod_Hook
