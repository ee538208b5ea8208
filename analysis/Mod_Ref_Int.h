// Project analysis, inside: the state and the procedures that only the passes share (the run's
// own state, the definition pass, the description rules, the declaration parser's tables, the
// reference pass and its member index, the procedure marks) and the helpers of the source files of
// Mod_Ref. Readers use Mod_Ref.h.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "runtime/Contract.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"

namespace vbe {
class VBComponents;
class CodeModule;
}
namespace forms {
class Form;
}

namespace Mod_Ref {

// No place in a text (std::wstring::find), for every file of the reference pass.
constexpr size_t npos = std::wstring::npos;

// ---- Run state ----------------------------------------------------------------------------------
extern long &MRf_RunTim, &MRf_PhsTim, &MRf_PasTim;  // ms counter at run / phase start; ms in the passes
extern long &MRf_TotLin, &MRf_CodLin;              // lines read in this run (all; code and comment)
extern bool& MRf_DelFlg;                           // change detection removed a module
extern bool& MRf_PrjChg;                           // the active project changed at the start of the run
extern bool& MRf_DelPnd;                           // a removal the next check passes on (MRf_DelFlg)
extern bool& MRf_OrdPrj;                           // a project was taken up: Put_Prj_Ord after its first passes
extern vb::Collection<std::wstring>& MRf_RtyMdl;   // worksheet modules to analyse again next run
extern std::wstring& MRf_MacNms;                   // " " & each shape macro name & " "
extern std::wstring &MRf_MdlKey, &MRf_MemKey;      // description keywords (blanks removed)
extern std::vector<std::wstring> &MRf_MdlKeyLst, &MRf_MemKeyLst;
extern bool& MRf_RepFlg;                           // analysis-error report question pending
extern bool& MRf_RefErr;                           // the project has a broken reference

void Alg_Del_Mdl();

// ---- Definition pass -------------------------------------------------------------------------
// The statement text of the module being read, gathered a statement at a time: room is made at its
// end without being filled each time (Room, then Added). Its storage is a string's, filled only as
// it grows, which stays from module to module or is handed over with the text (Give).
// A view of the text, and the room Room gives, last until the text next changes; a view kept across
// calls is taken with View(), which the checked build checks at each read (runtime/Contract.h), and
// the text added is never a view of this one (its storage may move under it).
class Stm_Buf {
public:
    Stm_Buf() = default;
    Stm_Buf(Stm_Buf&& o) noexcept : s_(std::move(o.s_)), size_(std::exchange(o.size_, 0)) {
        o.s_.clear();
        o.moved_.Move();
    }
    Stm_Buf& operator=(Stm_Buf&& o) noexcept {
        s_ = std::move(o.s_);
        o.s_.clear();
        size_ = std::exchange(o.size_, 0);
        moved_.Move();
        o.moved_.Move();
        return *this;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() {
        size_ = 0;
        moved_.Move();
    }
    operator std::wstring_view() const { return {s_.data(), size_}; }  // NOLINT: read as a text
    vb::Held_View View() const { return {*this, moved_}; }
    void reserve(size_t n) {
        if (n > s_.size()) Grow(n);
    }
    // Room for `n` characters at the end, which Added makes the text's, up to `n`.
    [[gnu::always_inline]] wchar_t* Room(size_t n) {
        if (s_.size() - size_ < n) Grow(size_ + n);
#ifdef QUILLET_CONTRACTS
        room_ = n;
#endif
        return s_.data() + size_;
    }
    void Added(size_t n) {
        VB_CONTRACT(n <= room_, "no more added than the room asked for");
#ifdef QUILLET_CONTRACTS
        room_ = 0;  // the room is used: the next addition asks for its own
#endif
        size_ += n;
    }
    Stm_Buf& append(std::wstring_view t) {
        VB_CONTRACT(!Overlaps(t), "the text appended is no view of this one");
        std::copy(t.begin(), t.end(), Room(t.size()));
        size_ += t.size();
        return *this;
    }
    void insert(size_t at, std::wstring_view t) {
        VB_CONTRACT(!Overlaps(t), "the text inserted is no view of this one");
        VB_CONTRACT(at <= size_, "the text inserted goes inside this one");
        moved_.Move();
        wchar_t* const d = Room(t.size()) - size_;
        std::copy_backward(d + at, d + size_, d + size_ + t.size());
        std::copy(t.begin(), t.end(), d + at);
        size_ += t.size();
    }
    // The text into `out`, whose storage this one takes in exchange; this one is then empty.
    void Give(std::wstring& out) {
        s_.resize(size_);
        std::swap(s_, out);
        size_ = 0;
        moved_.Move();
    }

private:
    // At least `n` characters of storage, half as much again as there was at least.
    [[gnu::noinline]] void Grow(size_t n) {
        s_.resize(std::max(n, s_.size() + s_.size() / 2 + 64));
        moved_.Move();
    }
    bool Overlaps(std::wstring_view t) const {
        return !t.empty() && std::less<>()(t.data(), s_.data() + s_.size()) && std::less<>()(s_.data(), t.data() + t.size());
    }
    std::wstring s_;  // the text, then the room after it
    size_t size_ = 0;
    [[no_unique_address]] vb::Epoch moved_;  // moves when the text or its storage changes
#ifdef QUILLET_CONTRACTS
    size_t room_ = 0;  // what the last Room asked for, until Added
#endif
};

extern vb::Collection<std::wstring> &MRf_CurMem, &MRf_CurInV, &MRf_CurDef, &MRf_CurCtl;
extern Stm_Buf& MRf_RCdBuf;  // statement text of the module being read
extern long& MRf_CurNst;          // block nesting depth

void Get_Mdl_Man(long, long);
void Get_Mdl_Lop();
void Get_Mem_Inf();
void Chk_Dec_Inf();
void Chk_Mem_Inf();
void Chk_Mem_Lin(std::wstring_view statement);
void Chk_Metrics(std::wstring_view statement);

// ---- Descriptions ---------------------------------------------------------------------------------
// Description state: module set, member set, matched keyword (0 module, 1 member).
extern bool &MRf_MDsFix, &MRf_PDsFix;
extern std::wstring &MRf_MDsPnd, &MRf_PDsPnd;
extern std::wstring (&MRf_DscKey)[2];

std::wstring Rev_CTx_Fmt(const std::wstring& text);
// Rev_CTx_Fmt written into t (not text itself), whose storage is kept.
void Rev_CTx_Fmt(const std::wstring& text, std::wstring& t);
// The description state after the comment MRf_StmTxt, or the comment `text` (a whole statement,
// its blanks trimmed, read where it stands).
void Get_Mdl_CTx();
void Get_Mem_CTx();
void Get_Mdl_CTx(std::wstring_view text);
void Get_Mem_CTx(std::wstring_view text);
// For the member's description: while a text is pending, no description is begun, the keywords are
// set and a Dec_Hold is alive, whether each ASCII character, first in a comment after its
// apostrophes and blanks, leaves the state as Get_Mem_CTx would (made by an earlier reading that
// looked at the keywords' first characters); null otherwise. It stands until the next Get_Mem_CTx
// or change of the description state.
const bool* Mem_CTx_Stay();
// Whether the comment `text` leaves the state as it stands by `stay` (Mem_CTx_Stay, not null).
[[gnu::always_inline]] inline bool CTx_Stays(const bool* stay, std::wstring_view text) {
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    // Most comments begin with an apostrophe and a blank or two: read one at a time.
    while (p != end && (*p == L'\'' || *p == L' ')) ++p;
    return p != end && *p >= 0 && *p < 0x80 && stay[static_cast<size_t>(*p)];
}
// While one is alive, Get_Mdl_CTx and Get_Mem_CTx take the decoration characters as the setting stood
// when it was made, without comparing the setting again for every comment: the definition pass holds
// one while it reads a module, when no setting can change (no messages are pumped).
class Dec_Hold {
public:
    Dec_Hold();
    ~Dec_Hold();
    Dec_Hold(const Dec_Hold&) = delete;
    Dec_Hold& operator=(const Dec_Hold&) = delete;

private:
    bool prev_;
};
// The description keywords of the settings read for a run: MRf_MdlKey/MRf_MemKey and their lists
// (kept when a text is empty), with the lists' folded forms.
void Set_Key_Lst();

// ---- Declaration parser ---------------------------------------------------------------------------
extern bool& MRf_MltDef;  // the statement declares further names after the first
struct InV_Ent {
    std::wstring Nam, Mdl, Scp, Hld, Knd;
    std::vector<std::wstring> Cls;  // classes the variable may hold (first one resolves)
    bool Usd = false;               // returned by a look-up: the next class replaces the list
    bool Drt = false;               // a project-level generic entry the next cut puts back (Cut_Loc_InV)
};
extern vb::Collection<std::wstring>& MRf_InVNms; // the project-level names, item "*"
namespace Int {
// The object-variable table: the project-level entries (the module-level object variables of every
// module, MRf_MdlTbl's "InV" records in its order), kept from pass to pass, then the locals of the
// procedure being scanned (Set_CsI_Tbl mode 1). A pass hands every module's records over, in
// MRf_MdlTbl's order, between Bgn_InV_Prj and End_InV_Prj: a module whose records and place stand as
// they stood keeps its entries and their index; End_InV_Prj drops the modules not handed over and
// puts every project-level name in MRf_InVNms (emptied first) unless it holds them as they stand.
void Bgn_InV_Prj();
void Put_InV_Mdl(std::wstring_view module, const vb::Collection<std::wstring>& records);
void End_InV_Prj();
// After Bgn_InV_Prj, when the modules stand as the last pass handed them over (it handed over
// `count`), but for those at the places `left` of that order (ascending), which the definition pass
// read again without changing their records and moved to the table's end: every other module is
// taken as it was handed over, its records unread, and the moved ones are handed over next
// (Put_InV_Mdl, in the table's order), then End_InV_Prj. False, with nothing done, when the last
// pass did not leave `count` modules.
bool Put_InV_Kep(const std::vector<size_t>& left, size_t count);
// The name index: the project-level names and those the locals of the pass added (a name is in
// either at most, letter case ignored); End_InV_Pas, the pass's end, forgets the locals' names.
bool Is_InV_Nam(std::wstring_view name);
long InV_Nam_Cnt();
void End_InV_Pas();
// The locals dropped for a new procedure; the project-level entries of generic objects forget the
// classes they were given.
void Cut_Loc_InV();
// The locals registered since the last cut, in order; valid until the table changes.
std::span<const InV_Ent> Loc_InV();
// Everything forgotten: the next pass reads every module's records anew.
void Clr_InV_Idx();
// The place of the last c in s, npos for none, as s.rfind(c) gives it: four characters a step.
size_t Last_Of(std::wstring_view s, wchar_t c);
}  // namespace Int

void Set_RCk_Inf(std::wstring_view kindLetter);
void Chk_Cls_Inf(std::wstring_view statement, long tableMode, const std::wstring& module);
namespace Int {
// Whether Chk_Cls_Inf registers nothing for the statement whatever the project holds: its last word
// ends with ")" or is a type of the language other than the generic objects' (UserForm, Form, Object).
bool Cls_None(std::wstring_view statement);
// While the definition pass runs (between Typ_Memo_Def(true) and (false)), what a type name can hold
// is asked of the project once for each name, as the reference pass asks it: it reads the project's
// components as they stood at its start.
void Typ_Memo_Def(bool on);
// Whether a type name that is not the language's names a module of the project (Chk_Mdl_Typ), through
// that memo while it is on.
bool Mdl_Typ_Def(std::wstring_view type);
}  // namespace Int
// The object variables of a local "Dim" or "Static" statement into the table, as Chk_Def_Inf(3)
// registers them, without the definition fields: only a declaration whose class could hold an object
// is read further. MRf_StmTxt and MRf_CmtTxt are left as Sep_Comment leaves them. `on_name`, when
// given, is called with the name of every variable declared.
void Chk_Loc_Dcl(std::wstring_view statement, const std::wstring& module,
                 void (*on_name)(std::wstring_view) = nullptr);
bool Set_CsI_Tbl(const std::wstring& name, const std::wstring& module, const std::wstring& holderKind,
                 const std::wstring& className, long tableMode);
InV_Ent Chk_CsI_Tbl(const std::wstring& name, const std::wstring& module);
// Chk_CsI_Tbl without the copy: the entry itself (null for none), valid until the table changes.
const InV_Ent* Chk_CsI_Ent(std::wstring_view name, std::wstring_view module);

// ---- Reference pass ---------------------------------------------------------------------------
extern vb::Dictionary<std::wstring>& MRf_MemIdx;  // member index of the reference pass

void Get_Ref_Man();
// The module of MRf_VBComp scanned into its reference text; `entry` its entry when the caller found
// it under the component's name already (else null: looked up); `hash` the component's name's
// (Ref_Tbl::Key_Hash).
void Get_Ref_Lop(const Mdl_Ent* entry, size_t hash);
void Add_RCa_Tbl(std::wstring_view line);
void Upd_Ref_Inf();
std::wstring Del_Mod_Idx(const std::wstring& text);
// One line of a module's statement text as the reference pass reads it: where it ends (at its
// CR LF, or at the end of the text) and which of the phrases the pass looks for it may hold. A
// phrase's bit is set for every line that holds it (it may be set for a line that does not), so a
// phrase is searched for only in a line whose bit is set: Lin_Quo a quote, Lin_IdxDot ").",
// Lin_AdrOf "AddressOf", Lin_GoTo "GoTo".
enum : unsigned { Lin_Quo = 1, Lin_IdxDot = 2, Lin_AdrOf = 4, Lin_GoTo = 8 };
struct Lin_Scn {
    size_t End;    // index of the line's CR, or the text's length
    unsigned Mrk;  // Lin_* bits
};
// Where the words of a line begin and end, as the line scan finds them in passing: bit i stands for
// the character at pos + i, in Sep for a blank, a parenthesis or a comma, in Quo for a quote, in Dot
// for a dot. Ok when the line is at most 64 characters long (the bits then stop at its end); a longer
// one has none.
struct Lin_Sep {
    uint64_t Sep = 0, Quo = 0, Dot = 0;
    bool Ok = false;
    // A longer line of a mapped text (Lin_Map): the rows of the map's separators and quotes, and
    // where the line begins in them; null elsewhere.
    const uint64_t *SepRow = nullptr, *QuoRow = nullptr;
    size_t At = 0;
};
Lin_Scn Scn_Lin(std::wstring_view text, size_t pos, Lin_Sep* sep = nullptr);
// The lines of a module's statement text with what Scn_Lin gives for each (but for the phrase bits,
// set only for the phrases the line holds), the text classified once as a whole, thirty-two
// characters at a time, into a bit a character for each kind of character looked for: a line then
// reads its bits where they stand. Only where the processor has AVX2 (Ok); the text must stay put.
// The bits lie in storage kept from text to text (Map_Buf): a map is read only while no other was
// built into it since (checked in the checked build). A text whose characters are all below U+0080
// may be classified from its packed bytes (`bytes`, one a character, the same text), which the map
// reads with no narrowing.
struct Map_Buf {
    std::vector<uint64_t> Bits;
    [[no_unique_address]] vb::Epoch Built;  // moves when a map is built into it
};
class Lin_Map {
public:
    static bool Ok();
    Lin_Map(std::wstring_view text, Map_Buf& buf, std::string_view bytes = {});  // `buf` holds the bits
    // The line beginning at `pos` (the text's start, or just past a line's CR LF).
    Lin_Scn Line(size_t pos, Lin_Sep* sep) const;
    // Line, built into the pass's own loop (defined in Mod_Ref_Map.h, which the scan includes).
    inline Lin_Scn Line_In(size_t pos, Lin_Sep* sep) const;

private:
    std::wstring_view txt_;
    const uint64_t* bit_;  // for each 64 characters: their CRs, separators, quotes, dots, phrases
#ifdef QUILLET_CONTRACTS
    const vb::Epoch* built_ = nullptr;
    vb::Epoch::Stamp stamp_;
#endif
};
// The words of a statement (a line with its five digits) that the reference pass looks up: words run
// between blanks, parentheses and commas outside literals, and only those at least `min` characters
// long or beginning with a dot are taken. Cut through the line scan's bits when `sep` holds them for
// the statement's line, through bits the cut classes itself when `sep` holds none (up to 512
// characters, where the processor can), else (`sep` null) character by character.
void Cut_Wrds(std::wstring_view statement, const Lin_Sep* sep, long min, std::vector<std::wstring_view>& out);
bool Chk_Ref_Err();
// The parameters of the current member as the reference pass registers them: each one's name and
// type joined by a blank, into out[0..n) (its strings reused); n is the result. No record is built:
// the member line fields are loaded as Set_Arg_Inf loads them (unless the header is read where the
// definition pass noted it, Int::Bgn_Hdr_Lin), the member's own fields and the definition fields are
// left alone. -1 for a header holding a TAB, whose records split apart
// elsewhere.
long Get_Arg_NmT(std::vector<std::wstring>& out);
// Get_Arg_NmT for the reference pass: each parameter that may be an object variable registered as
// Chk_Cls_Inf(parameter, 1, module) registers it (a list read before answers which, from its memo,
// without its texts being copied or looked at again); `out` is only the storage of a list read now.
// `list`, when given, receives the list of "name type" texts read (null when none was).
long Reg_Arg_NmT(std::vector<std::wstring>& out, const std::wstring& module,
                 const std::vector<std::wstring>** list = nullptr);
// A hash of the current member's header as Get_Arg_NmT reads it (never 0), without its parameters
// being read; 0 when it has none to read or one holding a TAB. Equal headers give equal parameters.
size_t Hdr_Hsh();
// Hdr_Hsh of the header the last Get_Arg_NmT read (0 when it read none).
size_t Hdr_Txt_Hsh();
namespace Int {
// Where the definition pass found the procedures' header lines, for Get_Arg_NmT to read a header
// there rather than ask the editor where the member stands: Bgn_Hdr_Lin starts a module's list anew
// (the module as the pass reads it), Put_Hdr_Lin notes the current member (MRf_MemNam) at
// Mod_Sub::ACp_Inf.Mem_BLn, Clr_Hdr_Lin forgets every module's. A line noted is used only in the same
// module object, and while it has the length it had. Put_Hdr_Txt hands over the header of the member
// Put_Hdr_Lin noted last as the pass joined its lines (each without the blanks around it, a line's
// " _" left as " "), so that Get_Arg_NmT does not read it again; nothing when that noted none.
void Bgn_Hdr_Lin(const std::wstring& module, const std::shared_ptr<vbe::CodeModule>& cm);
void Put_Hdr_Lin();
void Put_Hdr_Txt(std::wstring_view header);
void Clr_Hdr_Lin();
}  // namespace Int

}  // namespace Mod_Ref

namespace Mod_Ref::Int {

// The components of the editor's active project; error 91 when there is no project.
std::shared_ptr<vbe::VBComponents> Act_Cmps();

// The code snapshot of a module into `out` (its storage reused): every line joined, trimmed.
void Get_Cod_Txt(const vbe::CodeModule& cm, std::wstring& out);
void Get_Cod_Txt(const vbe::CodeModule& cm, Cod_Txt& out);  // the same text, kept compactly

// The member record of a module, as Set_Mem_Fld finds it, without loading its fields; null for none.
const std::wstring* Fnd_Mem_Rec(const std::wstring& module, const std::wstring& member);

// True for the names of the language's own data types, which no module of a project can take.
bool Is_Vb_Type(std::wstring_view name);

// The first TAB at or after p, or `end`: four characters a step where the processor can (the fields
// of a module record are short).
[[gnu::always_inline]] inline const wchar_t* Nxt_Tab(const wchar_t* p, const wchar_t* const end) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i tb = _mm_set1_epi32(L'\t');
    for (; end - p >= 4; p += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int m = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, tb)))) return p + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    while (p != end && *p != L'\t') ++p;
    return p;
}

// The text without the blanks around it: vb::Trim as a view into `s`.
inline std::wstring_view Trim_View(std::wstring_view s) {
    const size_t a = s.find_first_not_of(L' ');
    return a == std::wstring_view::npos ? std::wstring_view() : s.substr(a, s.find_last_not_of(L' ') + 1 - a);
}

// Joins fields with TAB.
std::wstring Str_Txt(std::initializer_list<std::wstring_view> fields);
// t becomes text without its apostrophes: the runs between them are copied whole.
void Cpy_No_Apostrophe(std::wstring_view text, std::wstring& t);

// Writes n in decimal so that it ends just before `end`; returns where it begins. 21 characters
// before `end` are enough for any long.
inline wchar_t* Put_Num(wchar_t* end, long n) {
    unsigned long u = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        *--end = static_cast<wchar_t>(L'0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0) *--end = L'-';
    return end;
}
// Appends a number in decimal, as std::to_wstring writes it.
void App_Num(std::wstring& out, long n);
// A number in decimal, as std::to_wstring writes it, in the caller's buffer (a field of a record
// that is made at its size at once).
inline std::wstring_view Num_View(wchar_t (&buf)[24], long n) {
    wchar_t* const end = buf + 24;
    const wchar_t* const from = Put_Num(end, n);
    return {from, static_cast<size_t>(end - from)};
}

// Removes from `text` every character that equals `ch` as text (case, width and kana type ignored),
// as vb::Replace(text, ch, "", 1, -1, vbTextCompare) does.
void Del_Chr_Txt(std::wstring& text, wchar_t ch);
// The form text comparison gives one character standing alone (what Fold_Txt makes of it).
inline wchar_t Fold_Chr(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    // Ideographs, box drawing and the geometric signs stand for themselves as text.
    if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0x2500 && c <= 0x25FF)) return c;
    return vb::Fold_Txt(std::wstring_view(&c, 1))[0];
}

// Calls f(index, field) for each TAB-separated field of a record, index from 0.
template <class F>
void Sep_Txt(std::wstring_view record, F&& f) {
    size_t i = 0, start = 0;
    for (;;) {
        size_t tab = record.find(L'\t', start);
        if (tab == std::wstring_view::npos) {
            f(i, record.substr(start));
            return;
        }
        f(i++, record.substr(start, tab - start));
        start = tab + 1;
    }
}

// Field `n` (from 0) of a record; empty when the record has fewer fields. The fields after it are
// not read.
inline std::wstring_view Fld_At(std::wstring_view rec, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t tab = rec.find(L'\t', start);
        if (tab == std::wstring_view::npos) return {};
        start = tab + 1;
    }
    const size_t end = rec.find(L'\t', start);
    return rec.substr(start, (end == std::wstring_view::npos ? rec.size() : end) - start);
}

// A record field converted as a number.
long Fld_Num(std::wstring_view field);

using Mod_Ref::Now_Stm;

// Queues a module for re-analysis (an existing entry stays).
void Add_Chg_Mdl(const std::wstring& module);

// Compares every analysable module that is not queued with its snapshot and queues those that
// differ (the full comparison of change detection).
void Cmp_All_Cod();
// Whether the module's code stands as its entry read it: the snapshot, and the count of lines where
// the entry knows it.
bool Cod_As_Rd(const Mdl_Ent& e, const vbe::CodeModule& cm);

// The reference texts and the procedure marks. A module's text that is replaced or removed is kept
// first (Kep_Ref_Old; Cut_Ref_Txt removes it); at the end of each run Upd_Ref_Mrk sets the marks of
// every caller and callee of the old and the new texts from the texts as they now are. Set_Ref_Txt
// ends a pass that deferred its texts (Ref_Tbl::Settle); the gaps removed texts leave in MRf_RefTxt
// are closed when it is read. New_Ref_Tbl is for a table filled from elsewhere (the per-project
// file); Clr_Ref_Mrk for an emptied one.
// With the text that replaces it (`now`, which the table then holds until the module's text is kept
// again or the marks are set), only the records between those both texts begin and end with alike
// are kept.
void Kep_Ref_Old(const std::wstring& module, std::optional<std::wstring_view> old,
                 std::optional<std::wstring_view> now = std::nullopt);
// The statement text a module had before the definition pass read it again: kept (moved from `old`)
// for the reference pass of this run when its last scan's records are kept per procedure, so that
// the procedures whose statements and parameters stand as they stood take their records without
// being scanned again: the text kept, which stays put for the run; null, with `old` left alone and
// those records forgotten, otherwise.
const Cod_Txt* Kep_RCd_Old(const std::wstring& module, Cod_Txt& old);
// How the module table changed since the reference pass last looked at its order: Tbl_Out when the
// definition pass takes a module out to read it again, Tbl_In when it adds it (back, at the end);
// Tbl_Chg when the table changes in any other way (a module added or removed, the table emptied).
void Tbl_Out(std::wstring_view module);
void Tbl_In(std::wstring_view module);
void Tbl_Chg();
// After Kep_RCd_Old kept a module's text: the definition pass took over the statement text of some
// of its procedures from the text kept, unchanged. For each procedure of the new text in order, the
// one of the kept text (of `count`) it was taken over from, or -1; `chars`, where the new text's
// procedures begin, and its size at the end.
void Kep_Prc_Sam(const std::wstring& module, const std::vector<long>& same, size_t count, std::vector<size_t>&& chars);
// The statement text of the module the definition pass read last into `out` (its storage swapped),
// when that is `module`; false otherwise. Given once.
bool Tak_RCd_Txt(const std::wstring& module, std::wstring& out);
// What the definition pass keeps of each module's last read, forgotten (the store is emptied).
void Clr_Def_Mem();
// The same, handed over whole for the process's end to free (the store is let go: Rel_Anl_Res).
std::shared_ptr<void> Let_Go_Def_Mem();
// How many procedures the definition pass took over, unread, from its last read of the module it
// read last.
size_t Def_Tak_Cnt();
void Cut_Ref_Txt(const std::wstring& module);
// The store and the reference texts put in the project's order (MRf_MdlNms), as a first analysis of
// the project leaves them, so that what lists records in table order (the chart's callers) lists them
// as a first open does: after the first run of a project taken up with its per-project file, whose
// order is the last session's, and whose modules read again went to the end.
void Put_Prj_Ord();
// The same in the order of `names` (the modules it does not name behind the others, as they stood);
// Mdl_Ord gives the store's present order.
void Put_Mdl_Ord(std::span<const std::wstring_view> names);
std::vector<std::wstring> Mdl_Ord();
// After a reference pass that found what words resolve to changed (a name came, went or changed its
// scope) and met modules without statement text, which it could not scan: those modules queued alone
// (MRf_ChgMdl), for the definition pass to read and the reference pass to scan; false when there
// were none.
bool Que_Txt_Les();
// The store filled from the per-project file: the member index's key as the file's reference texts
// were resolved against (each module's part, MRf_IdxSet), so that the next pass scans every module
// again only when a name came, went or changed its scope since; not `whole` when a module's block
// was left out, whose names are not known: then the next check runs a pass that scans them all.
void Set_Idx_Lod(bool whole);
void Upd_Ref_Mrk();
void Set_Ref_Txt();
void New_Ref_Tbl();
// The marks made anew from every reference text, for a table filled from elsewhere whose own marks
// cannot be believed (the per-project file's, when a module's block or the marks were damaged).
void Mak_Mrk_All();
void Clr_Ref_Mrk();

// One timing record of measure mode (three fields) to the execution-statistics report.
void Put_Tim_Rec(const std::wstring& what, const std::wstring& field2, const std::wstring& field3);

// Host workbook: appends the macro names assigned to shapes to MRf_MacNms; adds the ActiveX
// controls of the worksheet MRf_DspNam to MRf_CurCtl and returns the number of the first error
// met there (0 when none).
void Get_Mac_Nms();
long Add_Sht_Ctl();

// A question with Yes and No buttons (default button 1 or 2) over the owner window; True for Yes.
bool Ask_Yes_No(const std::wstring& text, long defaultButton, const forms::Form* owner);

// Settings the analysis reads.
std::wstring Cfg_DelCH();   // comment-decoration characters (the whole field)
wchar_t Cfg_DelCH_At(size_t i);  // character i (< the field's length) of it, without copying the field
bool Cfg_WrdCD();           // remove the matched keyword from a fixed description
std::wstring Cfg_EvtPx();   // event-procedure name prefix or suffix
std::wstring Cfg_ModCC();   // module description keywords
std::wstring Cfg_MemCC();   // member description keywords
long Cfg_AnlTim();          // measured analysis rate, lines per second
void Cfg_Set_AnlTim(long rate);

}  // namespace Mod_Ref::Int
