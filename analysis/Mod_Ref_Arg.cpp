// Definition queries: the argument records of a member and the definitions visible at it.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Ref {

using namespace std::literals;

namespace {

// The member line fields (start, header line, line count) of the current module and member, as the
// code module reports them; a property's suffix selects its kind. Nothing for a module that is not
// analysable; a failed look-up leaves its error in MMn_LstErr.
std::shared_ptr<vbe::CodeModule> Get_CMm_Inf() {
    std::shared_ptr<vbe::CodeModule> cm;
    if (MRf_VBComp && MRf_VBComp->Name() == MRf_MdlNam) {
        cm = MRf_VBComp->CodeModule();  // the component being read: known to be analysable
    } else {
        if (!Mod_Sub::Chk_Mdl_Typ(MRf_MdlNam)) return nullptr;
        cm = Int::Act_Cmps()->Item(MRf_MdlNam)->CodeModule();
    }
    auto& acp = Mod_Sub::ACp_Inf;
    if (MRf_MemNam == L"%Declare"sv) {
        acp.Mem_SLn = acp.Mem_BLn = 1;
        acp.Mem_Cnt = cm->CountOfDeclarationLines();
        return cm;
    }
    std::wstring_view name = MRf_MemNam;
    vbe::vbext_ProcKind kind = vbe::vbext_pk_Proc;
    for (auto [sfx, k] : {std::pair{L"(Get)"sv, vbe::vbext_pk_Get}, std::pair{L"(Let)"sv, vbe::vbext_pk_Let},
                          std::pair{L"(Set)"sv, vbe::vbext_pk_Set}}) {
        if (name.size() > 5 && name.substr(name.size() - 5) == sfx) {
            name.remove_suffix(5);
            kind = k;
        }
    }
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        acp.Mem_SLn = cm->ProcStartLine(name, kind);
        acp.Mem_BLn = cm->ProcBodyLine(name, kind);
        acp.Mem_Cnt = cm->ProcCountLines(name, kind);
    });
    return cm;
}

std::wstring Without(std::wstring s, std::wstring_view what) {
    for (size_t at; (at = s.find(what)) != npos;) s.erase(at, what.size());
    return s;
}

void Cut_All(std::wstring& s, std::wstring_view what) {
    for (size_t at; (at = s.find(what)) != npos;) s.erase(at, what.size());
}

// The comment block above the header with every blank and every decoration character removed.
std::wstring Hdr_Cmt_Blk(const vbe::CodeModule& cm, long start, long body) {
    std::wstring blk;
    for (long ln = start; ln < body; ++ln) {
        if (ln > start) blk += L"\r\n";
        blk += cm.Line(ln);
    }
    blk = Without(std::move(blk), L" ");
    const std::wstring chars = vb::Left(Int::Cfg_DelCH(), 12);
    for (wchar_t ch : chars) {
        if (ch == L' ' || blk.empty()) break;
        Int::Del_Chr_Txt(blk, ch);
    }
    return blk;
}

// Appends the header that starts on line `body` to `header`, its continuation lines joined, each
// line without the blanks around it.
void Join_Hdr(const vbe::CodeModule& cm, long body, std::wstring& header) {
    const long last = cm.CountOfLines();
    // Each line read into a buffer of its own: a module still packed as loaded is not unpacked for a
    // header's lines.
    static std::wstring text;
    for (long ln = body; ln >= 1 && ln <= last; ++ln) {
        text.clear();
        cm.Line_Into(ln, text);
        std::wstring_view line = text;
        const size_t b = line.find_first_not_of(L' ');
        line = b == npos ? std::wstring_view() : line.substr(b, line.find_last_not_of(L' ') - b + 1);
        header.append(line);
        // A line continues only with " _" at its end: a name may end with "_" too.
        if (line.empty() || line.back() != L'_' || (line.size() > 1 && line[line.size() - 2] != L' ')) break;
        header.pop_back();
    }
}

// Reads the header of the current member (continuation lines joined) into `header`; `body` is its
// line and `block` the comment block above it when `comments` is set. False when the module is
// not analysable. The caller has made sure that the member has a header.
bool Rea_Hdr_Txt(bool comments, std::wstring& header, std::wstring& block, long& body) {
    auto cm = Get_CMm_Inf();
    if (!cm) return false;
    const long start = Mod_Sub::ACp_Inf.Mem_SLn;
    body = Mod_Sub::ACp_Inf.Mem_BLn;
    block = comments && body > start ? Hdr_Cmt_Blk(*cm, start, body) : std::wstring();
    Join_Hdr(*cm, body, header);
    return true;
}

// Rea_Hdr_Txt with the current member's fields loaded first. False also when the member has no
// header to read (the declarations part, a declared API).
bool Get_Hdr_Txt(bool comments, std::wstring& header, std::wstring& block, long& body) {
    Set_Mem_Fld(MRf_MdlNam, MRf_MemNam);
    if (MRf_MemNam == L"%Declare"sv || MRf_MemKnd == L"4"sv) return false;
    return Rea_Hdr_Txt(comments, header, block, body);
}

// Whether the current member is one without a header, as Get_Hdr_Txt tells it, read from its
// record's kind in place: the member's fields are not loaded.
bool No_Hdr_Mem() {
    if (MRf_MemNam == L"%Declare"sv) return true;
    const std::wstring* rec = Int::Fnd_Mem_Rec(MRf_MdlNam, MRf_MemNam);
    if (!rec) return false;
    return Int::Fld_At(*rec, 2) == L"4"sv;  // name, module, kind, ...
}

// The characters the reading of a parameter list stops at: quotes, apostrophes, parentheses and
// commas; the others are passed by one look-up.
constexpr auto k_prm_stop = [] {
    std::array<bool, 128> t{};
    for (char c : {'"', '\'', '(', ')', ','}) t[static_cast<size_t>(c)] = true;
    return t;
}();
inline bool Prm_Stop(wchar_t c) { return static_cast<uint32_t>(c) < 128 && k_prm_stop[static_cast<size_t>(c)]; }

// Calls f(parameter) for each parameter text of a header, blanks trimmed. The list is read as the
// language reads it: it runs from the first "(" to the one that closes it, so a return type
// "As Byte()" and a trailing comment stay outside; commas and parentheses inside a string literal or
// inside parentheses of a default value do not cut it.
template <class F>
void For_Prm(std::wstring_view header, F&& f) {
    size_t open = npos;
    bool quoted = false;
    for (size_t i = 0; i < header.size() && open == npos; ++i) {
        const wchar_t c = header[i];
        if (!Prm_Stop(c)) continue;
        if (c == L'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == L'\'') return;  // a comment before any list
        else if (c == L'(') open = i;
    }
    if (open == npos) return;
    auto emit = [&](size_t from, size_t to) {
        std::wstring_view p = header.substr(from, to - from);
        const size_t a = p.find_first_not_of(L' ');
        p = a == npos ? std::wstring_view() : p.substr(a, p.find_last_not_of(L' ') - a + 1);
        f(p);
    };
    size_t from = open + 1, depth = 0, i = from;
    for (; i < header.size(); ++i) {
        const wchar_t c = header[i];
        if (!Prm_Stop(c)) continue;
        if (c == L'"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == L'\'') break;
        else if (c == L'(') ++depth;
        else if (c == L')' && depth > 0) --depth;
        else if (c == L')') break;
        else if (c == L',' && depth == 0) {
            emit(from, i);
            from = i + 1;
        }
    }
    if (from == open + 1 && header.substr(from, i - from).find_first_not_of(L' ') == npos) return;  // "()"
    emit(from, i);
}

constexpr std::wstring_view Passing_Words[] = {L"ByVal ", L"ByRef ", L"Optional ", L"ParamArray "};

// The passing word `s` starts with at `at`, empty for none: only the words of its first letter are
// compared.
std::wstring_view Passing_At(std::wstring_view s, size_t at) {
    const std::wstring_view rest = s.substr(at);
    if (rest.empty()) return {};
    for (std::wstring_view w : Passing_Words)
        if (w.front() == rest.front() && rest.starts_with(w)) return w;
    return {};
}

// Whether a passing word may start with `c`: the letters are checked before any word is compared.
inline bool Passing_Head(wchar_t c) { return c == L'B' || c == L'O' || c == L'P'; }

// A parameter text without its passing words, every one of them removed. They usually only lead the
// text: then the result is a view into `p`; otherwise `buf` holds it.
std::wstring_view No_Passing(std::wstring_view p, std::wstring& buf) {
    size_t from = 0;
    for (std::wstring_view w; from < p.size() && Passing_Head(p[from]) && !(w = Passing_At(p, from)).empty();)
        from += w.size();
    const std::wstring_view rest = p.substr(from);
    bool more = false;
    for (size_t i = 0; i < rest.size() && !more; ++i) more = Passing_Head(rest[i]) && !Passing_At(rest, i).empty();
    if (!more) return rest;
    buf.assign(p);
    for (std::wstring_view w : Passing_Words) Cut_All(buf, w);
    return buf;
}

// Where a parameter's parts are copied when they cannot be views into its text.
struct Prm_Buf {
    std::wstring Txt, Nam, Typ;
};
struct Prm_NmT {
    std::wstring_view Nam, Bnd, Typ;
};

// The name, bounds and type of a parameter text, as views into it or into `buf`; a name without a
// type of its own gives the type of its suffix character.
Prm_NmT Prm_Nam_Typ(std::wstring_view text, Prm_Buf& buf) {
    const std::wstring_view p = No_Passing(text, buf.Txt);
    Prm_NmT r;
    // The name runs to the first blank; " As " can only begin there or after it. The few characters
    // are read here rather than searched for.
    size_t blank = 0;
    while (blank < p.size() && p[blank] != L' ') ++blank;
    r.Nam = p.substr(0, blank);
    for (size_t par = 0; par < r.Nam.size(); ++par) {
        if (r.Nam[par] != L'(') continue;
        r.Bnd = r.Nam.substr(par);
        r.Nam = r.Nam.substr(0, par);
        break;
    }
    for (size_t as = blank; as + 4 <= p.size(); ++as) {
        if (p[as] != L' ' || p[as + 1] != L'A' || p[as + 2] != L's' || p[as + 3] != L' ') continue;
        size_t end = as + 4;
        while (end < p.size() && p[end] != L' ') ++end;
        r.Typ = p.substr(as + 4, end - (as + 4));
        break;
    }
    if (r.Typ.empty()) {
        buf.Nam.assign(r.Nam);
        buf.Typ = Rev_Pic_Val(buf.Nam);
        r.Nam = buf.Nam;
        r.Typ = buf.Typ;
    }
    return r;
}

// The argument record of one parameter text.
std::wstring Arg_Rec(std::wstring_view text, const std::wstring& block, long body) {
    std::wstring p(text);
    std::wstring scope;
    scope.reserve(p.size() + 10);
    scope.append(p).append(1, L'\0').append(p.find(L"ByVal ") != npos ? L"値" : L"参照").append(L"渡し");
    if (p.find(L"Optional ") != npos) scope.append(L"（省略可）");
    std::wstring value;
    if (size_t eq = p.find(L'='); eq != npos) value = vb::Trim(vb::Mid(p, static_cast<long>(eq) + 3));
    Prm_Buf buf;
    const auto [name, bounds, type] = Prm_Nam_Typ(p, buf);
    std::wstring comment;
    if (!name.empty() && !block.empty()) {
        long at = vb::InStr(block, name, vb::vbTextCompare);
        if (at > 0) {
            size_t from = static_cast<size_t>(at - 1) + name.size();
            comment = block.substr(from, block.find(L"\r\n", from) - from);
        }
    }
    wchar_t num[24];
    // Declared without a type (nor a suffix), it is a Variant, as any declaration without one.
    const std::wstring_view typ = type.empty() ? L"Variant"sv : type;
    return Int::Str_Txt({name, scope, L"A", typ, bounds, value, comment, MRf_MdlNam, Int::Num_View(num, body)});
}

struct Arg_View_Hash {
    using is_transparent = void;
    size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
};

// Where the definition pass found each procedure's header line in a module, in the order it met
// them: the member's name (in Nms), the line and that line's length, and the header as the pass
// joined its lines (in Arg_State::Txt; Txt null when it gave none). Lists of earlier runs keep their
// storage; a list counts only under the current generation.
struct Hdr_Lin {
    size_t Nam, Len;  // the name's place and length in Nms
    long Lin;
    size_t LinLen;
    const wchar_t* Txt = nullptr;
    size_t TxtLen = 0;
};
struct Mdl_Hdr {
    std::weak_ptr<const vbe::CodeModule> Cm;  // the module as the definition pass read it
    std::wstring Nms;
    std::vector<Hdr_Lin> Prc;
    uint64_t Gen = 0;
};

// Parameter lists and what Get_Arg_NmT made of them. A list has one slot, chosen by its hash; a list
// that takes the slot of another puts it out.
struct Prm_Memo {
    struct Slot {
        std::wstring Lst;
        std::vector<std::wstring> Out;
        uint64_t None = 0;  // bit i: Out[i] is no object variable whatever the project holds (Int::Cls_None)
        bool Set = false;
    };
    static constexpr size_t Slots = 1024;
    std::array<Slot, Slots> Ans;
};
// Two characters a step, four a turn of the loop.
size_t Lst_Hsh(std::wstring_view list) {
    static_assert(sizeof(wchar_t) == 4);
    uint64_t h = 14695981039346656037ull ^ list.size();
    size_t i = 0;
    for (uint64_t two[2]; i + 4 <= list.size(); i += 4) {
        std::memcpy(two, list.data() + i, sizeof two);
        h = (h ^ two[0]) * 1099511628211ull;
        h = (h ^ two[1]) * 1099511628211ull;
    }
    for (uint64_t two; i + 2 <= list.size(); i += 2) {
        std::memcpy(&two, list.data() + i, sizeof two);
        h = (h ^ two) * 1099511628211ull;
    }
    if (i < list.size()) h = (h ^ static_cast<uint32_t>(list[i])) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

// Where a header's parameter list begins: its first "(" when nothing before it is quoted or
// commented; npos otherwise (the list, if any, is not told apart). The first of the three
// characters decides: the header is read once, eight characters a step where the processor can.
size_t Lst_Opn(std::wstring_view header) {
    const wchar_t* const p = header.data();
    const size_t n = header.size();
    size_t i = 0;
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i open = _mm_set1_epi32(L'('), quote = _mm_set1_epi32(L'"'), apo = _mm_set1_epi32(L'\'');
    const auto any = [&](__m128i c) {
        return _mm_or_si128(_mm_cmpeq_epi32(c, open), _mm_or_si128(_mm_cmpeq_epi32(c, quote), _mm_cmpeq_epi32(c, apo)));
    };
    for (; i + 8 <= n; i += 8) {
        const __m128i a = any(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        const __m128i b = any(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4)));
        const int hit = _mm_movemask_epi8(_mm_packs_epi32(a, b));  // two bits a character
        if (hit != 0) {
            i += static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hit))) / 2;
            return p[i] == L'(' ? i : npos;
        }
    }
#endif
    for (; i < n; ++i) {
        const wchar_t c = p[i];
        if (c == L'(') return i;
        if (c == L'"' || c == L'\'') return npos;
    }
    return npos;
}

// A header's hash (never 0) from the text before its list and the list's hash (Lst_Hsh; 0 for none).
size_t Hdr_Hsh_Of(std::wstring_view head, size_t list) {
    return (Lst_Hsh(head) * 1099511628211ull ^ list) | 1;
}

// Buffers of Get_Arg_NmT, reused from member to member, the lists it read, and the header lines
// the definition pass noted: the module being noted, and the module and the place last looked up.
struct Arg_State {
    std::wstring Hdr;
    size_t HdrHsh = 0;  // of Hdr (Hsh_Of), kept as it is read
    Prm_Buf Prm;
    Prm_Memo Memo;
    std::unordered_map<std::wstring, Mdl_Hdr, Arg_View_Hash, std::equal_to<>> Lin;
    uint64_t Gen = 1;
    Mdl_Hdr* Put = nullptr;
    // The module's notes are gathered here, where the storage stays from module to module, and
    // copied to its list before they are read (Put_New: some are not copied yet).
    Mdl_Hdr New;
    bool Put_New = false;
    size_t PutAt = std::wstring_view::npos;  // the place in New of the member Put_Hdr_Lin noted last
    // The headers the definition pass handed over, of every module it noted in this generation, one
    // after another in blocks that stay where they are (a text that grew would be copied at each
    // step); the blocks are reused by the next generation.
    struct Hdr_Txt {
        static constexpr size_t Size = size_t{1} << 15;
        std::vector<std::unique_ptr<wchar_t[]>> Blk;
        size_t Cur = 0, Use = 0;  // the block being filled and its characters used
    } Txt;
    const std::wstring* GetMdl = nullptr;
    Mdl_Hdr* Get = nullptr;
    size_t GetAt = 0;
    // The component last asked for its module while GetMdl stood, that module, and whether it is
    // the one the definition pass read: asked once a module, not once a procedure.
    const vbe::VBComponent* GetCmp = nullptr;
    std::shared_ptr<vbe::CodeModule> GetCm;
    bool GetSam = false;
    // The module Bgn_Hdr_Lin began, while the definition pass reads it (it holds the module).
    const vbe::CodeModule* PutCm = nullptr;
};
Arg_State as_;
void Rst_Arg_Sta() { as_ = Arg_State{}; }
vb::State_Reset reg_arg(L"Mod_Ref_Arg", &Rst_Arg_Sta);

}  // namespace

void Set_Arg_Inf(bool comments) {
    std::wstring header;  // the header read so far, for the error trail
    try {
        std::wstring block;
        long body = 0;
        if (!Get_Hdr_Txt(comments, header, block, body)) return;
        For_Prm(header, [&](std::wstring_view p) { MRf_ArgTbl.Add(Arg_Rec(p, block, body)); });
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_Ref -> Set_Arg_Inf Sentence=(" + header + L")");
    }
}

namespace {
// The notes gathered copied to the module's list.
void Hdr_Lin_Put() {
    if (!as_.Put_New) return;
    as_.Put->Nms = as_.New.Nms;
    as_.Put->Prc = as_.New.Prc;
    as_.Put_New = false;
}
}  // namespace

void Int::Bgn_Hdr_Lin(const std::wstring& module, const std::shared_ptr<vbe::CodeModule>& cm) {
    Hdr_Lin_Put();
    as_.New.Nms.clear();
    as_.New.Prc.clear();
    as_.PutAt = std::wstring_view::npos;
    auto it = as_.Lin.find(module);
    if (it == as_.Lin.end()) it = as_.Lin.emplace(module, Mdl_Hdr{}).first;
    Mdl_Hdr& m = it->second;
    m.Cm = cm;
    m.Nms.clear();
    m.Prc.clear();
    m.Gen = as_.Gen;
    as_.Put = &m;
    as_.PutCm = cm.get();
}

void Int::Put_Hdr_Lin() {
    as_.PutAt = std::wstring_view::npos;
    if (!as_.Put || MRf_MemNam == L"%Declare"sv) return;
    const vbe::CodeModule* const cm = as_.PutCm;
    const long body = Mod_Sub::ACp_Inf.Mem_BLn;
    if (!cm || body < 1 || body > cm->CountOfLines()) return;
    Mdl_Hdr& m = as_.New;
    m.Prc.push_back(Hdr_Lin{m.Nms.size(), MRf_MemNam.size(), body, static_cast<size_t>(cm->Line_Length(body))});
    m.Nms.append(MRf_MemNam);
    as_.PutAt = m.Prc.size() - 1;
    as_.Put_New = true;
}

void Int::Put_Hdr_Txt(std::wstring_view header) {
    if (as_.PutAt == std::wstring_view::npos) return;
    Hdr_Lin& h = as_.New.Prc[as_.PutAt];
    as_.PutAt = std::wstring_view::npos;
    auto& t = as_.Txt;
    const size_t n = header.size();
    if (n > t.Size) return;  // read again by Get_Arg_NmT
    if (t.Blk.empty() || t.Use + n > t.Size) {
        if (!t.Blk.empty()) ++t.Cur;
        if (t.Cur == t.Blk.size()) t.Blk.push_back(std::make_unique_for_overwrite<wchar_t[]>(t.Size));
        t.Use = 0;
    }
    wchar_t* const at = t.Blk[t.Cur].get() + t.Use;
    std::copy(header.begin(), header.end(), at);
    t.Use += n;
    h.Txt = at;
    h.TxtLen = n;
}

void Int::Clr_Hdr_Lin() {
    Hdr_Lin_Put();
    ++as_.Gen;
    as_.Txt.Cur = as_.Txt.Use = 0;
    as_.Put = as_.Get = nullptr;
    as_.GetMdl = nullptr;
    as_.GetCmp = nullptr;
    as_.GetCm.reset();
    as_.PutCm = nullptr;
    as_.PutAt = std::wstring_view::npos;
}

namespace {
// The header line of the current member as the definition pass noted it, in the component being
// read (MRf_VBComp, of the module MRf_MdlNam); 0 when it noted none there, or the line is no longer
// what it was. The procedures are asked for in the order they were noted: the place after the last
// one found is tried first. (A name noted twice, a procedure's further copy, is noted at the same
// line: the editor finds a member by its name.) `text` is the header as the pass joined it, when it
// noted it (good until the generation ends).
long Kep_Hdr_Lin(const vbe::CodeModule*& cm, std::wstring_view& text) {
    text = std::wstring_view();
    if (!MRf_VBComp) return 0;
    Hdr_Lin_Put();
    if (!as_.GetMdl || *as_.GetMdl != MRf_MdlNam) {
        const auto it = as_.Lin.find(MRf_MdlNam);
        if (it == as_.Lin.end()) return 0;
        as_.GetMdl = &it->first;
        as_.Get = &it->second;
        as_.GetAt = 0;
        as_.GetCmp = nullptr;
    }
    const Mdl_Hdr& m = *as_.Get;
    if (m.Gen != as_.Gen) return 0;
    const std::wstring_view name = MRf_MemNam;
    auto is = [&](size_t i) { return std::wstring_view(m.Nms).substr(m.Prc[i].Nam, m.Prc[i].Len) == name; };
    size_t at = as_.GetAt;
    if (at >= m.Prc.size() || !is(at)) {
        at = 0;
        while (at < m.Prc.size() && !is(at)) ++at;
        if (at == m.Prc.size()) return 0;
    }
    as_.GetAt = at + 1;
    if (MRf_VBComp.get() != as_.GetCmp) {
        as_.GetCmp = MRf_VBComp.get();
        as_.GetCm = MRf_VBComp->CodeModule();
        as_.GetSam = as_.GetCm && m.Cm.lock() == as_.GetCm;
    }
    if (!as_.GetSam) return 0;
    cm = as_.GetCm.get();
    const Hdr_Lin& h = m.Prc[at];
    if (h.Lin > cm->CountOfLines() || static_cast<size_t>(cm->Line_Length(h.Lin)) != h.LinLen) return 0;
    if (h.Txt) text = std::wstring_view(h.Txt, h.TxtLen);
    return h.Lin;
}
}  // namespace

namespace {
// Get_Arg_NmT, its parameters left where they are: in `out`, or in the slot of a list read before
// (`got` says which), with the bits of those that are no object variable whatever the project holds
// (`none`, of the first 64).
long Arg_NmT(std::vector<std::wstring>& out, const std::vector<std::wstring>*& got, uint64_t& none) {
    std::wstring& buf = as_.Hdr;
    buf.clear();
    std::wstring_view header;  // in buf, or where the definition pass left it
    as_.HdrHsh = 0;
    got = &out;
    none = 0;
    try {
        std::wstring block;
        long body = 0;
        const vbe::CodeModule* cm = nullptr;
        if (const long kept = Kep_Hdr_Lin(cm, header)) {
            if (header.data() == nullptr) {
                Join_Hdr(*cm, kept, buf);
                header = buf;
            }
        } else if (No_Hdr_Mem() || !Rea_Hdr_Txt(false, buf, block, body)) {
            buf.clear();  // none read
            return 0;
        } else {
            header = buf;
        }
        if (header.find(L'\t') != npos) return -1;
        // A parameter list read before gives what it gave (procedures often share one); the list
        // is the text from the first "(" when nothing before it is quoted or commented.
        Prm_Memo::Slot* slot = nullptr;
        const size_t open = Lst_Opn(header);
        const std::wstring_view list = open == npos ? std::wstring_view() : header.substr(open);
        const size_t lh = open == npos ? 0 : Lst_Hsh(list);
        as_.HdrHsh = Hdr_Hsh_Of(header.substr(0, open), lh);
        if (open != npos) {
            slot = &as_.Memo.Ans[lh % Prm_Memo::Slots];
            if (slot->Set && slot->Lst == list) {
                got = &slot->Out;
                none = slot->None;
                return static_cast<long>(slot->Out.size());
            }
        }
        size_t n = 0;
        For_Prm(header, [&](std::wstring_view p) {
            const Prm_NmT nt = Prm_Nam_Typ(p, as_.Prm);
            if (n == out.size()) out.emplace_back();
            out[n].assign(nt.Nam).append(1, L' ').append(nt.Typ);
            if (n < 64 && Int::Cls_None(out[n])) none |= uint64_t{1} << n;
            ++n;
        });
        if (slot) {
            slot->Lst.assign(list);
            slot->Out.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
            slot->None = none;
            slot->Set = true;
        }
        return static_cast<long>(n);
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_Ref -> Arg_NmT Sentence=(" + std::wstring(header.data() ? header : buf) + L")");
    }
}
}  // namespace

long Get_Arg_NmT(std::vector<std::wstring>& out) {
    const std::vector<std::wstring>* got = nullptr;
    uint64_t none = 0;
    const long n = Arg_NmT(out, got, none);
    if (got != &out) {
        if (out.size() < got->size()) out.resize(got->size());
        for (size_t k = 0; k < got->size(); ++k) out[k].assign((*got)[k]);
    }
    return n;
}

long Reg_Arg_NmT(std::vector<std::wstring>& out, const std::wstring& module, const std::vector<std::wstring>** list) {
    const std::vector<std::wstring>* got = nullptr;
    uint64_t none = 0;
    const long n = Arg_NmT(out, got, none);
    for (long i = 0; i < n; ++i)
        if (i >= 64 || !(none >> i & 1)) Chk_Cls_Inf((*got)[static_cast<size_t>(i)], 1, module);
    if (list) *list = n >= 0 ? got : nullptr;
    return n;
}

namespace {
// The hash of a header as Get_Arg_NmT takes it; 0 for none or one holding a TAB.
size_t Hsh_Of(std::wstring_view header) {
    if (header.empty() || header.find(L'\t') != npos) return 0;
    const size_t open = Lst_Opn(header);
    return Hdr_Hsh_Of(header.substr(0, open), open == npos ? 0 : Lst_Hsh(header.substr(open)));
}
}  // namespace

size_t Hdr_Hsh() {
    std::wstring& header = as_.Hdr;
    header.clear();
    try {
        std::wstring block;
        long body = 0;
        if (No_Hdr_Mem() || !Rea_Hdr_Txt(false, header, block, body)) header.clear();
        return as_.HdrHsh = Hsh_Of(header);
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_Ref -> Hdr_Hsh Sentence=(" + header + L")");
    }
}

size_t Hdr_Txt_Hsh() { return as_.HdrHsh; }

void Set_Def_Tbl(vb::Collection<std::wstring>& list, long otherModules, short moduleLevel) try {
    const std::wstring module = MRf_MdlNam;
    list = vb::Collection<std::wstring>();
    MRf_DefTbl.Clear();

    auto add_type = [](const std::wstring& rec) {
        std::wstring_view name, kind;
        Int::Sep_Txt(rec, [&](size_t i, std::wstring_view f) {
            if (i == 0) name = f;
            else if (i == 2) kind = f;
        });
        if (kind == L"8" && !MRf_DefTbl.Exists(name)) MRf_DefTbl.Add(MRf_MdlNam, name);
    };

    if (moduleLevel <= 0 && MRf_MemNam != L"%Declare") {
        MRf_ArgTbl.Clear();
        Set_Arg_Inf();
        for (const std::wstring& rec : MRf_ArgTbl) list.Add(L"0" + rec);
        MRf_ArgTbl.Clear();

        auto cm = Int::Act_Cmps()->Item(module)->CodeModule();
        const long first = Mod_Sub::ACp_Inf.Mem_SLn, count = Mod_Sub::ACp_Inf.Mem_Cnt;
        const long last = std::min(first + count - 1, cm->CountOfLines());
        std::wstring stm;
        long stmLin = 0;
        for (long ln = first; ln <= last; ++ln) {
            if (stm.empty()) stmLin = ln;
            std::wstring line = vb::RTrim(cm->Line(ln));
            if (line.size() >= 2 && line.compare(line.size() - 2, 2, L" _") == 0 && ln < last) {
                line.resize(line.size() - 2);
                stm += line + L" ";
                continue;
            }
            stm += line;
            MRf_StmLin = stmLin;
            MRf_StmTxt = vb::Trim(stm);
            MRf_MdlNam = module;
            MRf_CurDef.Clear();
            Chk_Def_Inf(2, module);
            for (const std::wstring& rec : MRf_CurDef) list.Add(L"0" + rec);
            MRf_CurDef.Clear();
            MRf_StmLin = 0;
            stm.clear();
        }
    }

    MRf_MdlNam = module;
    if (const Mdl_Ent* e = MRf_MdlTbl.Find(module)) {
        for (const std::wstring& rec : e->Def) {
            list.Add(L"1" + rec);
            add_type(rec);
        }
    }
    if (otherModules != 1) return;
    for (long m = 1; m <= MRf_MdlTbl.Count(); ++m) {
        const Mdl_Ent& e = MRf_MdlTbl.Item(m);
        if (vb::Eq_Txt(e.Mdl.substr(0, e.Mdl.find(L'\t')), module)) continue;
        Set_Mdl_Fld(m);
        for (const std::wstring& rec : e.Def) {
            if (moduleLevel <= 0) {
                size_t t1 = rec.find(L'\t');
                if (t1 == npos || rec.compare(t1 + 1, 2, L"1\t") != 0) continue;
            }
            list.Add(L"2" + rec);
            add_type(rec);
        }
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Ref -> Set_Def_Tbl");
}

}  // namespace Mod_Ref
