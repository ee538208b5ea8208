// Reference pass: the words each module writes, and the names that changed between two parts of a
// module's key. A word of a statement resolves only through the member index's item of its own name
// (a module's name, a member's, a project-level object variable's), so when names come, go or change
// their scope, the modules whose answers can change are those that write one of them: the others are
// not scanned again. The words are kept as hashes (letter case ignored): two words of one hash make a
// module scanned that need not be, never one left out.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Ref.h"
#include "platform/vbe/Vbe.h"

namespace Mod_Ref {

namespace {

// The characters of a word: letters, digits, "_" and every character past U+007F (a Japanese name's);
// the others end it (a type character such as "$" too, so "Left$" writes "Left").
constexpr bool Is_Wrd_Chr(wchar_t c) {
    const auto u = static_cast<uint32_t>(c);
    return u >= 0x80 || (u >= L'a' && u <= L'z') || (u >= L'A' && u <= L'Z') || (u >= L'0' && u <= L'9') || u == L'_';
}

// Calls f(hash) for each word of `text`, digits at its front left out (a number's, or the offset a
// statement text puts before each statement): the hash of its characters with their 0x20 bit set,
// which makes a capital its small letter (and joins a few other characters, which only makes two words
// share a hash). Never 0, a free slot.
template <class F>
void For_Wrd(std::wstring_view text, F&& f) {
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p != end) {
        if (!Is_Wrd_Chr(*p)) {
            ++p;
            continue;
        }
        if (*p >= L'0' && *p <= L'9') {
            ++p;
            continue;
        }
        uint32_t h = 2166136261u;
        for (; p != end && Is_Wrd_Chr(*p); ++p) h = (h ^ (static_cast<uint32_t>(*p) | 0x20u)) * 16777619u;
        f(h ? h : 1u);
    }
}

// Adds a hash to the set, which grows to keep at most half its slots taken.
void Put_Wrd(Wrd_Set& s, size_t& used, uint32_t h) {
    size_t mask = s.Slt.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (s.Slt[i] == h) return;
        if (s.Slt[i] == 0) {
            s.Slt[i] = h;
            break;
        }
    }
    if (++used * 2 <= s.Slt.size()) return;
    std::vector<uint32_t> old(s.Slt.size() * 2, 0);
    old.swap(s.Slt);
    mask = s.Slt.size() - 1;
    for (const uint32_t v : old) {
        if (!v) continue;
        size_t i = v & mask;
        while (s.Slt[i]) i = (i + 1) & mask;
        s.Slt[i] = v;
    }
}

bool Has_Wrd(const Wrd_Set& s, uint32_t h) {
    const size_t mask = s.Slt.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (s.Slt[i] == h) return true;
        if (s.Slt[i] == 0) return false;
    }
}

// A set sized for a text of `chars` characters, which has about a distinct word in forty.
void Bgn_Set(Wrd_Set& s, size_t chars) {
    size_t size = 64;
    while (size * 32 < chars) size *= 2;
    s.Slt.assign(size, 0);
    s.Ok = true;
}

// A part of the key (Bld_Prt's layout: "name TAB kind LF", then CR and a member's "name TAB scope" for
// each member, then VT and a record for each object variable) read into its head and its items.
struct Prt_Rd {
    std::wstring_view Hdr, Nam;
    std::vector<std::wstring_view> Mem, InV;
    explicit Prt_Rd(std::wstring_view p) {
        const size_t lf = p.find(L'\n');
        Hdr = p.substr(0, lf);
        Nam = Hdr.substr(0, Hdr.find(L'\t'));
        if (lf == std::wstring_view::npos) return;
        size_t at = lf + 1;
        while (at < p.size()) {
            const wchar_t mark = p[at];
            const size_t next = p.find_first_of(L"\r\v", at + 1);
            const std::wstring_view item = p.substr(at + 1, (next == std::wstring_view::npos ? p.size() : next) - at - 1);
            (mark == L'\r' ? Mem : InV).push_back(item);
            at = next == std::wstring_view::npos ? p.size() : next;
        }
    }
};

// The name of an item: a member's or an object variable's, its first field.
std::wstring_view Itm_Nam(std::wstring_view item) { return item.substr(0, item.find(L'\t')); }

// The names of the items of one list that the other lacks (each counted as often as it stands).
void Dif_Wrd(std::vector<std::wstring_view>& a, std::vector<std::wstring_view>& b, std::vector<uint32_t>& out) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i] < b[j])) Nam_Wrd(Itm_Nam(a[i++]), out);
        else if (i == a.size() || b[j] < a[i]) Nam_Wrd(Itm_Nam(b[j++]), out);
        else ++i, ++j;
    }
}

void All_Wrd(const Prt_Rd& p, std::vector<uint32_t>& out) {
    Nam_Wrd(p.Nam, out);
    for (const std::wstring_view m : p.Mem) Nam_Wrd(Itm_Nam(m), out);
    for (const std::wstring_view v : p.InV) Nam_Wrd(Itm_Nam(v), out);
}

}  // namespace

void Nam_Wrd(std::wstring_view name, std::vector<uint32_t>& out) {
    For_Wrd(Prp_Bas(name), [&](uint32_t h) { out.push_back(h); });
}

void Prt_Wrd(std::wstring_view old, std::wstring_view now, std::vector<uint32_t>& out) {
    if (old == now) return;
    Prt_Rd a(old), b(now);
    // A module that came or went, or changed its name's spelling or its kind: every name it holds
    // resolves otherwise (a standard module's Public members are reached unqualified, a class's not).
    if (old.empty() || now.empty() || a.Hdr != b.Hdr) {
        if (!old.empty()) All_Wrd(a, out);
        if (!now.empty()) All_Wrd(b, out);
        return;
    }
    Dif_Wrd(a.Mem, b.Mem, out);
    Dif_Wrd(a.InV, b.InV, out);
}

void Set_Txt_Wrd(const Mdl_Ent& e, std::wstring_view text) {
    Bgn_Set(e.Wrd, text.size());
    size_t used = 0;
    For_Wrd(text, [&](uint32_t h) { Put_Wrd(e.Wrd, used, h); });
}

const Wrd_Set& Mdl_Wrd(const Mdl_Ent& e, const std::shared_ptr<vbe::VBComponents>& comps) {
    if (e.Wrd.Ok) return e.Wrd;
    if (e.RCd) {
        e.RCd->Text_Into(rs.MRf_WrdTxt);
        Set_Txt_Wrd(e, rs.MRf_WrdTxt);
        return e.Wrd;
    }
    // A module loaded from the per-project file and not read since: the lines of its code, a superset
    // of the words its statement text would hold (its comments' too).
    const auto comp = comps ? comps->Find(Mdl_Nam_Of(e)) : nullptr;
    const auto cm = comp ? comp->CodeModule() : nullptr;
    if (!cm) {
        // No code to read: the module is taken to write every word.
        e.Wrd.Slt.clear();
        e.Wrd.Ok = false;
        return e.Wrd;
    }
    static std::wstring room;
    const vbe::CodeModule::Reading reading(*cm, room);
    const vbe::Code_Lines& lines = cm->All_Lines();
    size_t chars = 0;
    for (size_t i = 0; i < lines.size(); ++i) chars += lines[i].size();
    Bgn_Set(e.Wrd, chars);
    size_t used = 0;
    for (size_t i = 0; i < lines.size(); ++i) For_Wrd(lines[i], [&](uint32_t h) { Put_Wrd(e.Wrd, used, h); });
    return e.Wrd;
}

bool Wrt_Any(const Wrd_Set& s, const std::vector<uint32_t>& words) {
    if (!s.Ok) return true;
    for (const uint32_t w : words)
        if (Has_Wrd(s, w)) return true;
    return false;
}

}  // namespace Mod_Ref
