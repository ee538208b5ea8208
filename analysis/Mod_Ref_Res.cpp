// Reference pass: the words of a statement resolved to the callees they name, through the pass's word
// memo and the member index.
#include <string>
#include <string_view>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Kind.h"
#include "analysis/Mod_Ref_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Text_Cmp.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

// The pass's memo entry of a word, its key the word as written; a word met for the first time is
// looked up among the keywords.
[[gnu::noinline]] Wrd_Ent& New_Wrd(Hsh_Wrd w) {
    Wrd_Ent& e = MRf_WrdMem.Add(w);
    e.Mem.Num = Is_Numeric(w.Txt);
    e.Mem.Dot = w.Txt.find(L'.');
    // A keyword names nothing, but where it is also a member's name (a function "Compare").
    e.Mem.Kwd = Mod_Main::MMn_KWdDic[1].Exists(w.Txt) && (e.Mem.Dot != npos || (!Idx_Item(e) && !Prp_Of(e)));
    e.Mem.Nmd = w.Txt.find(L":="sv) != npos;
    return e;
}

}  // namespace

// A word met again soon is found by its quick key; else it is hashed and found in one call, out
// of the statement loop.
Wrd_Ent& Wrd_Mem_Fnd(std::wstring_view w, size_t qk) {
    const Hsh_Wrd h{w, Mem_Hsh(w)};
    Wrd_Ent* e = MRf_WrdMem.Find(h);
    Wrd_Ent& got = e ? *e : New_Wrd(h);
    MRf_WrdMem.Put_Quick(qk, got);
    return got;
}

namespace {

void Add_Hit(Wrd_Mem& word, std::wstring_view module, std::wstring_view name) {
    MRf_HitCol.push_back(Hit{&word, module, name});
}

// The look-up of a long member-index item, asked for at the word's first call of the pass: the one
// kept with the index, else read from the item once; null for a short item, which is read where it
// is asked.
const Idx_Look* Look_Of(Wrd_Mem& m, const std::wstring& item) {
    constexpr size_t k_long = 100;  // about four entries
    if (m.LookOk) return m.Look;
    m.LookOk = true;
    m.Look = nullptr;
    if (item.size() < k_long) return nullptr;
    const auto [at, added] = rs.MRf_LookKep.try_emplace(&item);
    Idx_Look& look = at->second;
    m.Look = &look;
    if (!added) {
        VB_CONTRACT(look.Itm.data() == item.data() && look.Itm.size() == item.size(), "a kept look is its item's");
        return &look;
    }
    look.Itm = item;
    For_Idx(item, [&](const Idx_Ent& e) {
        look.Mdl.insert(e.Mdl);
        if (e.Scp == L"1"sv) look.Pub.push_back(e.Mdl);
        if (e.Scp == L"1"sv && e.Std()) look.Std.push_back(e.Mdl);
        look.Mix |= !e.Nam.empty();
        return false;
    });
    return &look;
}

// The members of the Enum whose statement begins on line `ln` of the module being scanned, from
// the module's lines (the definition records hold the Enum alone), read one by one, which leaves a
// packed module packed: each line's first word up to "End Enum", a bracketed name without its
// brackets; blanks, comments and directives name none. Each name goes into `out` followed by a
// line end.
void Add_Enm_Mbr(long ln, std::wstring& out) {
    const auto cm = MRf_VBComp->CodeModule();
    std::wstring& text = rs.MRf_EnmLin;
    for (long i = ln, count = ln > 0 ? cm->CountOfLines() : 0; i <= count; ++i) {
        text.clear();
        cm->Line_Into(i, text);
        // The parts of the line between ": " (one written on one line: "Enum E: A: B: End Enum"), up
        // to a comment.
        std::wstring_view line = text;
        for (bool first = true; !line.empty(); first = false) {
            size_t end = 0;
            while (end < line.size() && line[end] != L'\'' && !(line[end] == L':' && end + 1 < line.size() && line[end + 1] == L' '))
                ++end;
            const std::wstring_view part = Int::Trim_View(line.substr(0, end));
            line = end < line.size() && line[end] == L':' ? line.substr(end + 2) : std::wstring_view();
            if (i == ln && first) continue;  // the Enum statement
            if (part.starts_with(L"End Enum"sv)) return;
            if (part.empty() || part[0] == L'#') break;
            size_t len = 0;
            while (len < part.size() && part[len] != L' ' && part[len] != L'=' && part[len] != L'\t') ++len;
            std::wstring_view name = part.substr(0, len);
            if (name.size() > 2 && name[0] == L'[') name = name.substr(1, name.find(L']') - 1);
            if (!name.empty()) out.append(name).push_back(L'\n');
        }
    }
}

// The values the module being scanned declares in its declarations section (variables, constants,
// WithEvents variables, the members of its Enums, Private or Public): such a name is no call of
// another module's procedure. Read from its definition records when first asked in the module
// (views into the records, which stay put for the pass, and into the Enum members read out).
const std::vector<std::wstring_view>& Own_Vals() {
    std::vector<std::wstring_view>& nms = rs.MRf_ValNms;
    if (rs.MRf_ValStm == rs.MRf_MdlStm) return nms;
    rs.MRf_ValStm = rs.MRf_MdlStm;
    nms.clear();
    std::wstring& enm = rs.MRf_EnmNms;
    enm.clear();
    if (const Mdl_Ent* e = MRf_MdlTbl.Find(MRf_RefMdl))
        for (const std::wstring& rec : e->Def) {
            const std::wstring_view knd = Int::Fld_At(rec, 2);
            if (knd == VCs_Typ_Enum) Add_Enm_Mbr(Int::Fld_Num(Int::Fld_At(rec, 8)), enm);
            if (knd == VCs_Typ_Type || knd == VCs_Typ_Enum || knd == VCs_Typ_Event) continue;
            nms.push_back(Int::Fld_At(rec, 0));
        }
    // The text is whole: its names stay put.
    for (size_t at = 0, end; at < enm.size(); at = end + 1) {
        end = enm.find(L'\n', at);
        nms.emplace_back(enm.data() + at, end - at);
    }
    return nms;
}

// Whether the module declares a value of the name (a property's accessor by the property's name).
bool Is_Own_Val(std::wstring_view name) {
    name = Prp_Bas(name);
    for (const std::wstring_view n : Own_Vals())
        if (n.size() == name.size() && vb::Eq_Idn(n, name)) return true;
    return false;
}

// Resolves one target (name, qualifier) through the name's member-index item into hits of the word,
// each naming the name as its module spells it (the index's, which stays put for the pass).
// An unqualified target's one hit is the same in every procedure of a module: it is kept with the
// target's memo entry for the module (Wrd_Mem::ResStm) and given again from there.
void Res_Tgt(Wrd_Mem& word, Wrd_Ent& target, std::wstring_view qualifier, bool generic) {
    const std::wstring* const item = Idx_Item(target);
    if (target.Txt.empty() || !item) return;
    const std::wstring_view name = target.Mem.IdxKey;
    Wrd_Mem& tm = target.Mem;
    const bool plain = qualifier.empty();
    if (plain && tm.ResStm == rs.MRf_MdlStm) {
        if (tm.ResHit) return Add_Hit(word, tm.ResOwn ? std::wstring_view(MRf_RefMdl) : tm.ResMdl, tm.ResNam);
        if (!generic) return;
    }
    // The one hit of an unqualified target, kept for the module.
    auto keep = [&](bool hit, bool own, std::wstring_view module, std::wstring_view nam) {
        tm.ResStm = rs.MRf_MdlStm;
        tm.ResHit = hit, tm.ResOwn = own, tm.ResMdl = module, tm.ResNam = nam;
    };
    bool chosen = false;
    if (const Idx_Look* look = Look_Of(target.Mem, *item); look && !look->Mix) {
        if (!plain) {
            if (const auto it = look->Mdl.find(qualifier); it != look->Mdl.end()) {
                Add_Hit(word, *it, name);
                chosen = true;
            }
        } else if (look->Mdl.contains(MRf_RefMdl)) {
            Add_Hit(word, MRf_RefMdl, name);
            keep(chosen = true, true, {}, name);
        } else if (!look->Std.empty() && !Is_Own_Val(name)) {
            Add_Hit(word, look->Std.front(), name);
            keep(chosen = true, false, look->Std.front(), name);
        } else {
            keep(false, false, {}, {});
        }
        if (chosen || !generic) return;
        rs.MRf_PrcGen = true;
        for (const std::wstring_view module : look->Pub) Add_Hit(word, module, name);
        return;
    }
    if (!qualifier.empty()) {
        For_Idx(*item, [&](const Idx_Ent& e) {
            if (e.Mdl != qualifier) return false;
            Add_Hit(word, e.Mdl, Ent_Nam(e, name));
            return chosen = true;
        });
    } else {
        // The member of the scanned module itself, else the first Public one of a standard module (a
        // class's, a form's or a document's is reached through an object alone), in one reading; not
        // where the module declares a value of that name.
        bool own = false, pub = false;
        std::wstring_view pubMdl, ownNam, pubNam;
        For_Idx(*item, [&](const Idx_Ent& e) {
            if (e.Mdl == MRf_RefMdl) {
                ownNam = Ent_Nam(e, name);
                return own = true;
            }
            if (!pub && e.Scp == L"1"sv && e.Std()) {
                pubMdl = e.Mdl, pubNam = Ent_Nam(e, name);
                pub = true;
            }
            return false;
        });
        if (!own && pub && Is_Own_Val(name)) pub = false;
        if (own) Add_Hit(word, MRf_RefMdl, ownNam);
        else if (pub) Add_Hit(word, pubMdl, pubNam);
        chosen = own || pub;
        keep(chosen, own, own ? std::wstring_view() : pubMdl, own ? ownNam : pubNam);
    }
    if (chosen || !generic) return;
    rs.MRf_PrcGen = true;
    For_Idx(*item, [&](const Idx_Ent& e) {
        if (e.Scp == L"1"sv) Add_Hit(word, e.Mdl, Ent_Nam(e, name));
        return false;
    });
}

}  // namespace

size_t Own_Val_Hsh() {
    size_t h = 0;
    for (const std::wstring_view n : Own_Vals()) h = (h ^ vb::Hash_Idn(n)) * 0x100000001b3ULL;
    return h;
}

void Mov_Look(const std::wstring& item, size_t at, size_t len) {
    const auto lk = rs.MRf_LookKep.find(&item);
    if (lk == rs.MRf_LookKep.end()) return;
    Idx_Look& look = lk->second;
    const wchar_t* const base = item.data();
    const size_t size = item.size();
    if (look.Itm.data() != base || look.Itm.size() != size || at + len >= size) {
        rs.MRf_LookKep.erase(lk);  // not the text it was read from: read again when asked
        return;
    }
    // Where a view's characters stand now: those of the entry at the item's end, those behind it
    // moved down over the entry and its "|".
    auto now = [&](std::wstring_view v) {
        const auto o = static_cast<size_t>(v.data() - base);
        if (o < at) return v;
        return std::wstring_view(o < at + len ? base + size - len + (o - at) : base + o - len - 1, v.size());
    };
    // The set's names stay the same texts: each view changed in place keeps its hash and place.
    for (const std::wstring_view& v : look.Mdl) const_cast<std::wstring_view&>(v) = now(v);
    // The moved entry's module goes last in each list that holds it.
    for (std::vector<std::wstring_view>* list : {&look.Pub, &look.Std}) {
        size_t to = 0;
        std::wstring_view last;
        for (const std::wstring_view v : *list) {
            if (const auto o = static_cast<size_t>(v.data() - base); o >= at && o < at + len) last = now(v);
            else (*list)[to++] = now(v);
        }
        if (to < list->size()) (*list)[to++] = last;
    }
}

// The hits of a word of the procedure being scanned that its memo left to be resolved: a name the
// member index holds (no dot), or one qualified by a module or an object variable. Out of the
// statement loop, which most words leave before.
void Res_Wrd(Wrd_Ent& ent, size_t dot1, bool mdlQul, size_t pfx, Wrd_Mem* as, unsigned acc) {
    Wrd_Mem& mem = ent.Mem;
    const std::wstring_view word = ent.Txt;
    const std::wstring_view first(word.data(), dot1 == npos ? word.size() : dot1);
    std::wstring_view name0, qual1;
    const std::wstring_view name1 = dot1 == npos ? word : word.substr(Int::Last_Of(word, L'.') + 1);
    bool generic = false;
    if (dot1 != npos) {
        qual1 = mdlQul ? mem.QulMdl : first;
        if (!mdlQul) {
            // The entry stays put while this word is resolved: nothing below adds to the table.
            const InV_Ent* v = Chk_CsI_Ent(first, MRf_RefMdl);
            if (!v || v->Nam.empty()) {
                // No object variable here (another procedure's parameter or local had the name): the
                // first part is a function or property whose result the word uses, as where no
                // object variable ever had the name; not the procedure's own name or local, nor
                // what a With object wrote.
                Wrd_Ent& f = Wrd_Mem_Of(first);
                if (as || pfx > 0 || f.Mem.LocGen == rs.MRf_LocGen || vb::Eq_Idn(first, Prp_Bas(MRf_RefPrc))) return;
                if (Idx_Item(f)) Res_Tgt(mem, f, {}, false);
                if (Prp_Of(f) & Prp_Get) Res_Tgt(mem, Acc_Ent(f, Prp_Get), {}, false);
                return;
            }
            generic = v->Hld == L"2"sv;
            qual1 = v->Cls.empty() || v->Cls.front().empty() ? L"?"sv : std::wstring_view(v->Cls.front());
            // The class as the project spells its module's name (a declaration may spell it otherwise).
            if (Wrd_Ent& cls = Wrd_Mem_Of(qual1); Mdl_Qul(cls, qual1)) qual1 = cls.Mem.QulMdl;
            // The function that returns the object is called too, but where a With object wrote
            // it (its With statement called it); inside that function its own name is its result,
            // as an unqualified own name always is.
            if (v->Knd == L"F"sv && v->Nam != MRf_RefPrc && pfx == 0) name0 = v->Nam;
        }
    }
    // A last part of a length no member has resolves to nothing; the parts before it still may.
    const long len1 = static_cast<long>(name1.size());
    const bool fits = len1 >= MRf_MemMinLen && len1 <= MRf_MemMaxLen;
    if (!fits && name0.empty() && !mdlQul) return;
    // Its own name is no call of itself, whatever the case of its letters (a property's accessors
    // share the name).
    const std::wstring_view own = Prp_Bas(MRf_RefPrc);
    const bool self = (qual1.empty() || qual1 == MRf_RefMdl) && vb::Eq_Idn(name1, own);
    if (as) {
        if (self || !fits) return;
        // The property's accessor `acc`, its hits the word's as its accessor (`as`).
        return Res_Tgt(*as, Acc_Ent(dot1 == npos ? ent : Wrd_Mem_Of(name1), acc), qual1, generic);
    }

    if (!name0.empty()) {
        Res_Tgt(mem, Wrd_Mem_Of(name0), {}, false);
    } else if (dot1 != npos && pfx <= dot1) {
        // "Module.F(x).Member" (read as "x Module.F.Member"), "obj.F(x).Member" through an object
        // variable: the module's or the object's class's F is called too; not where the With
        // statement in force wrote it, which was read where it stands.
        const std::wstring_view rest = word.substr(dot1 + 1);
        if (const size_t dot2 = rest.find(L'.'); dot2 != npos) {
            const std::wstring_view name2 = rest.substr(0, dot2);
            if (!(qual1 == MRf_RefMdl && vb::Eq_Idn(name2, own))) {
                Wrd_Ent& n2 = Wrd_Mem_Of(name2);
                Res_Tgt(mem, n2, qual1, generic);
                // A property read for the object it gives (Module.Items.Count): its Get.
                if (Prp_Of(n2) & Prp_Get) Res_Tgt(mem, Acc_Ent(n2, Prp_Get), qual1, generic);
            }
        }
    }
    if (fits && !self) Res_Tgt(mem, dot1 == npos ? ent : Wrd_Mem_Of(name1), qual1, generic);
}

}  // namespace Mod_Ref
