// Project analysis, inside: the reference pass's own state and what its source files share (the pass
// and its steps in Mod_Ref_Ref.cpp, the member index in Mod_Ref_Idx.cpp, the scan of a module in
// Mod_Ref_Scn.cpp, the resolution of its words in Mod_Ref_Res.cpp, the marks in Mod_Ref_Mrk.cpp).
#pragma once
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Key.h"
#include "analysis/Mod_Ref_Wrd.h"
#include "runtime/Simd.h"
#include "runtime/Text_Cmp.h"

namespace Mod_Ref {

constexpr wchar_t Nul = L'\0';
// Messages are pumped (for the cancel button) every few modules of the project-wide loops.
constexpr size_t Msg_Pmp = 32;

// One callee of the procedure being scanned, in one part of it. The words that resolved to it (the
// word cache) are kept with the words themselves, in the pass's word memo (Wrd_Mem::RCa).
struct RCa_Ent {
    std::wstring Key;  // callee module "." member
    std::wstring Lin;  // "|" & first line, then " " & each further line
    uint64_t Hsh = 0;  // the hash of Key's two parts (Mod_Ref_Scn.cpp), while the table has slots
    uint32_t Dot = 0;  // where the "." between them stands
};

// Reference table of one part (normal or error handling) of the procedure being scanned. Both
// tables are emptied after every procedure, so a word is never attributed to the callee it had in
// another procedure. The entries past Cnt are kept for their buffers. Every emptying, and every
// forgetting of the words (a further copy of the procedure), starts a new generation: a word's
// cached entries count only while they carry the table's present generation.
struct RCa_Tbl {
    std::vector<RCa_Ent> Ent;
    size_t Cnt = 0;
    unsigned long Gen = 1;
    // Once the table is long (a procedure that calls a member of every class through a generic
    // object), the entries' places by the hash of their keys, each place plus one (0: free); empty
    // while it is short, when it is searched through (Mod_Ref_Scn.cpp).
    std::vector<uint32_t> Slt;
    size_t SltCnt = 0;
    bool Empty() const { return Cnt == 0; }
    RCa_Ent* begin() { return Ent.data(); }
    RCa_Ent* end() { return Ent.data() + Cnt; }
    void Clear() {
        Cnt = 0;
        ++Gen;
        Slt.clear();
        SltCnt = 0;
    }
    RCa_Ent& Push() {
        if (Cnt == Ent.size()) Ent.emplace_back();
        return Ent[Cnt++];
    }
};

// A callee one word of a statement resolved to. The texts are views into what stays put for the
// whole pass: the word memo's keys, the member index and the module's name.
struct Hit {
    Wrd_Mem* Wrd;
    std::wstring_view Mdl, Nam;
};

// A module's reference text as it stood when the marks were last set (Int::Kep_Ref_Old): whole, or
// (Prt) while the table holds the text that replaced it, the records between those both texts begin
// and end with alike, which stand in place of the table's text but its first From and last Cut
// characters.
struct Ref_Old {
    std::wstring Mdl, Txt;
    bool Prt = false;
    size_t From = 0, Cut = 0;
};

// The reference pass's own state, at its load-time values.
struct Ref_State {
    RCa_Tbl MRf_RCaTbl, MRf_RCaErr;
    bool MRf_ErrFlg = false;
    std::wstring MRf_RefMdl, MRf_RefPrc, MRf_ErrLbl;
    bool MRf_ErrPrt = false;  // the statements read are the procedure's error-handling part
    std::vector<Hit> MRf_HitCol;
    std::wstring MRf_WthTxt;
    std::vector<std::wstring> MRf_WthStk;  // saved With objects; unbounded, so deep nesting never stops the pass
    long MRf_WthLvl = 0;

    // The member index of the last completed pass, kept with what it was built from (each module's
    // name and kind, its members' names and scopes and its object variables, in table order) and its
    // shortest and longest name. A pass whose table gives the same key reuses it in place of building
    // it again: typing inside a procedure changes no member.
    vb::Dictionary<std::wstring> MRf_IdxKep{vb::Key_Fold::Ascii_Case};
    std::vector<std::wstring> MRf_IdxOrd;  // the modules of the kept key, in table order
    bool MRf_IdxOk = false;                // MRf_IdxKep and MRf_IdxOrd belong to a completed pass
    std::wstring MRf_PrtBuf;               // a changed module's part, built before it is compared
    // The modules the definition pass took out of the table and added back at its end since the
    // order was last looked at, in that order (Tbl_Out, Tbl_In): valid while MRf_TblOk, and while no
    // module stands out (MRf_TblOut, taken out and not yet added back).
    std::vector<std::wstring> MRf_TblMov;
    std::wstring MRf_TblOut;
    bool MRf_TblOk = false;
    long MRf_IdxMin = 0, MRf_IdxMax = 0;
    // The key's parts, what the last scan resolved against, each with the hash of its module's name
    // (Prt_Hsh), sorted by it.
    struct Kep_Prt {
        size_t Hsh;
        Cod_Txt Txt;
    };
    std::vector<Kep_Prt> MRf_IdxSet;
    // How many of the index's members have a name of each length (as a word names it, Idx_Nam_Len):
    // the shortest and the longest stay known while members come and go.
    std::vector<long> MRf_LenCnt;
    // The names of the properties the member index holds, with the bits of their accessors (Prp_Get,
    // Prp_Let, Prp_Set): made with the index whenever it is built anew, kept with it.
    vb::Dictionary<unsigned> MRf_PrpNms{vb::Key_Fold::Ascii_Case};
    std::wstring MRf_PrpBuf;  // a property's name and accessor being looked up
    // The looks of the index's long items (Res_Tgt), by item, kept with the index from pass to pass:
    // emptied whenever the index is built anew; an item's look follows an entry of it that moves
    // behind the others (Mov_Look).
    std::unordered_map<const std::wstring*, Idx_Look> MRf_LookKep;
    // Each module's part of the key, kept until the module is read again or the store is replaced.
    // Both kept as compact texts (Cod_Txt), a byte a character for most of them.
    std::unordered_map<std::wstring, Cod_Txt> MRf_IdxPrt;
    bool MRf_PrtOld = false;  // the store was replaced: every module's part is built again
    // The modules without statement text (loaded from the per-project file and not read since) that
    // write a name that changed, which a pass cannot scan: the run reads them (Que_Txt_Les).
    std::vector<std::wstring> MRf_TxtLesMdl;
    // The names that came, went or changed their scope since the last scan, as word hashes (sorted,
    // each once): the modules that write none of them are not scanned again (Mod_Ref_Wds.cpp).
    std::vector<uint32_t> MRf_ChgWrd;
    bool MRf_ChgAll = false;  // nothing was resolved against before: every module is scanned

    // The marks follow the reference texts: the modules whose text changed in this run with the text
    // they had before, and for every callee the number of records that name it (valid when MRf_CntOk).
    std::vector<Ref_Old> MRf_RefOld;
    Key_Idx MRf_RefOldIdx;  // the modules of MRf_RefOld, by their hashes (Wrd_Hsh)
    Cee_Tbl MRf_CeeCnt;
    Mrk_Set MRf_MrkKey;  // the callers and callees the marking meets
    bool MRf_CntOk = true;
    // No mark and no record stood when this run's scan began: the marks it sets are the marks, and
    // it counts the records of each callee as it writes them; the marking then reads no text.
    bool MRf_MrkNew = false;
    std::vector<long> MRf_MrkCnt;  // meanwhile the records of each callee, by its mark's place
    // A callee's place among the marks plus one, by a few of its key's characters (Mrk_Qck), for the
    // pass: the marks only grow while it scans, so a place stays its key's.
    std::vector<uint32_t> MRf_MrkQck;
    bool MRf_RefCut = false;  // a module's text left the table in this run
    std::wstring MRf_RefBuf;  // the reference text of the module being scanned

    // Within one pass the keywords and the member index stay as they are: what a word's look-up in
    // them gave is kept under the word as written, found by its hash, so a word met again is
    // neither copied nor looked up again. Emptied at the start and the end of every pass (its
    // storage stays for the next one).
    Wrd_Tbl MRf_WrdMem;

    // Buffers reused from statement to statement: the statement without its line number, a word
    // with its With object in front.
    std::wstring MRf_StmBuf, MRf_WrdBuf;
    size_t MRf_WrdPfx = npos;  // the With objects' text at MRf_WrdBuf's front, npos once they changed
    std::wstring MRf_WthBuf;  // the object of a With statement being read
    std::wstring MRf_WthObj;  // a With statement, read for its calls before its object is in force
    std::wstring MRf_CalBuf;  // the caller "module.procedure" of the records being written
    std::wstring MRf_IdxBuf;  // an index and its name being moved behind each other
    std::vector<std::wstring> MRf_ArgNmT;  // the procedure's parameters: name and type
    std::wstring MRf_RCdTxt;  // the statement text of the module being scanned, read out of the store
    Map_Buf MRf_MapBuf;  // its Lin_Map

    // What the last scan of each module gave per procedure, so that a module read again by the
    // definition pass takes the records of every procedure whose statements and parameters stand as
    // they stood, while what its words resolve against is the same: the member index's generation
    // (MRf_IdxGen, moved on whenever the index is built or its entries move) is the one the scan
    // used, or the one before a move of the module's own entries alone, which changes the callee of
    // no word but one resolved through the generic fallback (Prc_Mem::Gen).
    struct Prc_Mem {
        size_t ArgHsh;      // of the procedure's header (Hdr_Hsh; 0: none to compare)
        uint32_t Off, Len;  // its records in the module's reference text
        bool Flush;         // its records were written (the caller is marked even without any)
        bool Gen;           // a word of it resolved through the generic fallback
    };
    struct Mdl_Mem {
        unsigned long Gen = 0;
        size_t Val = 0;  // Own_Val_Hsh of the scan
        bool Fresh = true;  // the statement text scanned is still the store's
        std::vector<Prc_Mem> Prc;  // in the order of the procedures in that text
    };
    // A module's name with its hash in the module tables (Ref_Tbl::Key_Hash), which the scan has from
    // the queue: the module is found in MRf_PrcMem without its name being hashed again.
    struct Mdl_Key {
        std::wstring_view Nam;
        size_t Hsh;
    };
    // MRf_PrcMem hashes a name as the module tables do (their hash ignores letter case; the names
    // still compare as written). Not noexcept, so that the map keeps each name's hash with it: a
    // rehash or an erase hashes no name again.
    struct Mdl_Hsh {
        using is_transparent = void;
        size_t operator()(std::wstring_view name) const { return MRf_RefTbl.Key_Hash(name); }
        size_t operator()(const Mdl_Key& k) const { return k.Hsh; }
    };
    struct Mdl_Equ {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return a == b; }
        bool operator()(const Mdl_Key& a, std::wstring_view b) const noexcept { return a.Nam == b; }
        bool operator()(std::wstring_view a, const Mdl_Key& b) const noexcept { return a == b.Nam; }
    };
    std::unordered_map<std::wstring, Mdl_Mem, Mdl_Hsh, Mdl_Equ> MRf_PrcMem;
    std::unordered_map<std::wstring, Cod_Txt> MRf_RCdOld;  // Kep_RCd_Old's texts, for this run
    struct Prc_Sam {
        std::vector<long> Old;  // Kep_Prc_Sam's procedures taken over
        std::vector<size_t> At;  // where the procedures begin in the new text, and its size
        size_t Count = 0;
    };
    std::unordered_map<std::wstring, Prc_Sam> MRf_PrcSam;  // for this run
    unsigned long MRf_IdxGen = 1, MRf_GenPrv = 0;
    // The generations the member index went through by names that came, went or changed their scope
    // while the modules holding them stood last (no other entry moved), each with those names (word
    // hashes): a procedure scanned under an earlier one of them that writes none of its names since
    // resolves as it did (Chn_Wrd). The last few.
    struct Wrd_Gen {
        unsigned long Bfr, Aft;
        std::vector<uint32_t> Wrd;
    };
    std::vector<Wrd_Gen> MRf_WrdLog;
    std::unordered_map<unsigned long, std::vector<uint32_t>> MRf_ChnWrd;  // Chn_Wrd's answers, for a pass
    std::wstring MRf_MovMdl;  // the module whose entries alone moved to MRf_IdxGen from MRf_GenPrv
    long MRf_MrkLft = 0;  // the marks the last marking left: fewer now, and some were taken away
    std::vector<Prc_Mem> MRf_PrcNew;  // the module being scanned
    size_t MRf_ArgHsh = 0;    // Hdr_Hsh of the procedure being scanned
    uint64_t MRf_MdlStm = 0;  // moves on with every module the scan loads (Wrd_Mem::ResStm)
    unsigned long MRf_LocGen = 1;  // moves on with every procedure scanned (Wrd_Mem::LocGen)
    bool MRf_PrcGen = false;  // a word of the procedure being scanned took the generic fallback
    // The values the module being scanned declares in its declarations section, read when first
    // asked while MRf_ValStm is MRf_MdlStm (Mod_Ref_Res.cpp).
    uint64_t MRf_ValStm = 0;
    std::vector<std::wstring_view> MRf_ValNms;
    std::wstring MRf_EnmNms;  // the members of its Enums, each followed by a line end, which MRf_ValNms views
    std::wstring MRf_EnmLin;  // the line of the module being read for them
    std::wstring MRf_OldTxt;  // the old statement text being compared
};
// Defined in Mod_Ref_Ref.cpp, with the reset that gives it back its load-time values; hidden, so that
// every source file of the pass reaches it directly.
[[gnu::visibility("hidden")]] extern Ref_State rs;

// ---- The member index (Mod_Ref_Idx.cpp) ---------------------------------------------------------
// Each module's part of the index's key in table order: where it stands in Idx_Bld::All and its
// kept compact text.
struct Idx_Prt {
    size_t Off, Len;
    const Cod_Txt* Txt;
};
// What the pass's steps over the member index find: whether the kept index serves, as it is or with
// the entries of the modules read again moved, or the index is built anew.
struct Idx_Bld {
    size_t Count = 0;          // the modules of the table
    bool KeptOk = false;       // the kept index and its order belong to a completed pass
    bool Same = false;         // the key is the kept one's: the kept index serves as it is
    size_t First = 0;          // the modules before it stand where the kept key has them
    size_t Tail = 0;           // where the moved modules begin in the table, when they alone moved
    std::vector<size_t> Left;  // where the modules read again stood in the kept order
    std::vector<Idx_Prt> Parts;
    std::wstring All;          // the parts of Parts, joined
    // Where the parts built here from every module's records, in table order (Mdls), hold each
    // module's name and kind and each member's name and scope (Mems, the members of module m ending
    // at Mdls[m].End): places in All, for the index to be built from them without reading the
    // records again. Empty unless every part was built here.
    struct Txt_At {
        uint32_t Off, Len;
    };
    struct Idx_Mdl {
        Txt_At Nam, Knd;
        size_t End;
    };
    struct Idx_Mem {
        Txt_At Nam, Scp;
    };
    std::vector<Idx_Mdl> Mdls;
    std::vector<Idx_Mem> Mems;
    // The modules read again whose part is not the one they had, each with the part it had (none for
    // a module that had none).
    struct Old_Prt {
        std::wstring Nam;
        Cod_Txt Txt;
        bool Had = false;
    };
    std::vector<Old_Prt> Old;
    bool Changed = false;      // a module's part is not the one it had
    bool Moved = false;        // the kept index serves with the moved modules' entries moved
    bool Wide = false;         // what any module's words may resolve to changed
};
// The steps, in this order. Where the modules stand against the kept key's order (false when the
// pass is cancelled meanwhile).
bool Chk_Idx_Ord(Idx_Bld& b);
// The parts of the modules read again (or of every module once the store was replaced) built anew.
void Upd_Idx_Prt(Idx_Bld& b);
// Only moved, with no part changed: the kept index, each moved module's entries at its items' ends.
void Mov_Kep_Idx(Idx_Bld& b);
// Neither the same nor moved: whether the parts, as a set, differ from those the last scan resolved
// against (Wide), and the kept order renewed.
void Chk_Idx_Wid(Idx_Bld& b);
// MRf_MemIdx, kept or built, and the lengths of the shortest and the longest member name.
void Set_Mem_Idx(const Idx_Bld& b);

// ---- The words each module writes (Mod_Ref_Wds.cpp) ----------------------------------------------
// The hashes of the words of a name (a property's without its accessor), added to `out`.
void Nam_Wrd(std::wstring_view name, std::vector<uint32_t>& out);
// The names that differ between two parts of one module's key (Bld_Prt's layout; empty for a module
// that was not there, or is gone), as word hashes added to `out`.
void Prt_Wrd(std::wstring_view old, std::wstring_view now, std::vector<uint32_t>& out);
// A set of the words of a statement text, packed (Cod_Txt::Packed).
void Set_Txt_Wrd(Wrd_Set& set, std::string_view packed);
// The words of every module with statement text that has none yet, made together at the end of a pass
// that read most modules.
void Set_Blk_Wrd();
// A module's words, taken when first asked: from its statement text, else from its code's lines
// (comps); a module of neither counts as writing every word.
const Wrd_Set& Mdl_Wrd(const Mdl_Ent& e, const std::shared_ptr<vbe::VBComponents>& comps);
// Whether a module writes any of the words (hashes).
bool Wrt_Any(const Wrd_Set& s, const std::vector<uint32_t>& words);
// Whether a statement text writes any of the words (hashes, sorted).
bool Txt_Wrt_Any(std::wstring_view text, const std::vector<uint32_t>& words);
// The names that came, went or changed their scope since the member index's generation `gen`, when
// only such changes (MRf_WrdLog) lead from it to the present one; null when others did.
const std::vector<uint32_t>* Chn_Wrd(unsigned long gen);
// ---- The marks (Mod_Ref_Mrk.cpp) ------------------------------------------------------------------
// Before the scan: with no mark and no record standing (the first analysis), the scan's marks are the
// run's, and it counts the records of each callee as it writes them.
void Bgn_Mrk_New();

// ---- The words (Mod_Ref_Res.cpp) ------------------------------------------------------------------
// The memo entry of a word not found by its quick key: found by its hash, or entered.
[[gnu::noinline]] Wrd_Ent& Wrd_Mem_Fnd(std::wstring_view w, size_t qk);
// The hits of a word of the procedure being scanned that its memo left to be resolved.
// `pfx`: how many of its first characters the With objects in force wrote (0: none), whose calls
// were read at their With statements.
// With `as`, the word's last part is resolved as the property accessor `acc` (Prp_Get, Prp_Let,
// Prp_Set) alone, its hits going to `as` (the memo entry of the word with that accessor).
[[gnu::noinline]] void Res_Wrd(Wrd_Ent& ent, size_t dot1, bool mdlQul, size_t pfx, Wrd_Mem* as = nullptr,
                               unsigned acc = 0);
// A hash of the names of the values the module being scanned declares in its declarations section,
// which hide other modules' procedures from its unqualified words: its procedures' records are taken
// over only while it stays the same.
size_t Own_Val_Hsh();
// The kept look of member-index item `item`, if any, after the item's entry of `len` characters at
// `at` moved behind the others (the item's text moved in place: the entry and its "|" taken out, "|"
// and the entry appended): its views follow the characters they saw, and the entry's module goes last
// among the Public ones. The set's names are the same texts, so it is not hashed again.
void Mov_Look(const std::wstring& item, size_t at, size_t len);

namespace {

// The fields of the state that the pass's code reads by their own names.
constexpr RCa_Tbl &MRf_RCaTbl = rs.MRf_RCaTbl, &MRf_RCaErr = rs.MRf_RCaErr;
constexpr bool& MRf_ErrFlg = rs.MRf_ErrFlg;
constexpr std::wstring &MRf_RefMdl = rs.MRf_RefMdl, &MRf_RefPrc = rs.MRf_RefPrc, &MRf_ErrLbl = rs.MRf_ErrLbl;
constexpr bool& MRf_ErrPrt = rs.MRf_ErrPrt;
constexpr std::vector<Hit>& MRf_HitCol = rs.MRf_HitCol;
constexpr std::wstring& MRf_WthTxt = rs.MRf_WthTxt;
constexpr std::vector<std::wstring>& MRf_WthStk = rs.MRf_WthStk;
constexpr long& MRf_WthLvl = rs.MRf_WthLvl;
constexpr vb::Dictionary<std::wstring>& MRf_IdxKep = rs.MRf_IdxKep;
constexpr long &MRf_IdxMin = rs.MRf_IdxMin, &MRf_IdxMax = rs.MRf_IdxMax;
constexpr std::vector<Ref_State::Kep_Prt>& MRf_IdxSet = rs.MRf_IdxSet;
constexpr std::unordered_map<std::wstring, Cod_Txt>& MRf_IdxPrt = rs.MRf_IdxPrt;
constexpr std::vector<Ref_Old>& MRf_RefOld = rs.MRf_RefOld;
constexpr auto& MRf_CeeCnt = rs.MRf_CeeCnt;
constexpr bool &MRf_CntOk = rs.MRf_CntOk, &MRf_RefCut = rs.MRf_RefCut;
constexpr auto& MRf_WrdMem = rs.MRf_WrdMem;

// A module's name: the first field of its module record.
inline std::wstring_view Mdl_Nam_Of(const Mdl_Ent& e) {
    const std::wstring_view rec(e.Mdl);
    return rec.substr(0, rec.find(L'\t'));
}

// One entry "module TAB kind TAB scope" of a member-index item: its module, its module's kind and
// its scope (an entry of fewer fields gives its module for each). The index's names compare as
// identifiers: an entry whose module spells the name otherwise than the item's key holds that
// spelling after a fourth TAB (Nam; empty for the key's).
struct Idx_Ent {
    std::wstring_view Mdl, Scp, Nam, Knd;
    // A standard module's entry: the only kind whose Public members an unqualified word reaches from
    // another module.
    bool Std() const { return Knd == L"1"; }
};
// The name an entry's module spells: its own, else the item's key.
inline std::wstring_view Ent_Nam(const Idx_Ent& e, std::wstring_view key) { return e.Nam.empty() ? key : e.Nam; }

// The end of the member-index entry that begins at p (its "|", or `end`), with the first three tabs
// before it put in `tab`: four characters a step where the processor can.
[[gnu::always_inline]] inline const wchar_t* Idx_Ent_End(const wchar_t* p, const wchar_t* const end,
                                                       const wchar_t* (&tab)[3], int& tabs) {
#if VB_SIMD(SSE2)
    static_assert(sizeof(wchar_t) == 4);
    const __m128i bar = _mm_set1_epi32(L'|'), tb = _mm_set1_epi32(L'\t');
    for (; end - p >= 4; p += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto lanes = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(m))); };
        const unsigned b = lanes(_mm_cmpeq_epi32(v, bar));
        unsigned t = lanes(_mm_cmpeq_epi32(v, tb));
        if (b) t &= (1u << __builtin_ctz(b)) - 1;  // the tabs before the bar
        for (; t && tabs < 3; t &= t - 1) tab[tabs++] = p + __builtin_ctz(t);
        if (b) return p + __builtin_ctz(b);
    }
#endif
    for (; p != end && *p != L'|'; ++p)
        if (*p == L'\t' && tabs < 3) tab[tabs++] = p;
    return p;
}

// Calls f(entry) for each "|"-separated entry of a member-index item, in order, until f returns
// true. The item is read once.
template <class F>
void For_Idx(std::wstring_view item, F&& f) {
    const wchar_t* p = item.data();
    const wchar_t* const end = p + item.size();
    for (;;) {
        const wchar_t* const from = p;
        const wchar_t* tab[3] = {};  // the entry's first three tabs
        int tabs = 0;
        p = Idx_Ent_End(p, end, tab, tabs);
        const std::wstring_view mdl(from, static_cast<size_t>((tabs > 0 ? tab[0] : p) - from));
        const std::wstring_view scp =
            tabs < 2 ? mdl : std::wstring_view(tab[1] + 1, static_cast<size_t>((tabs > 2 ? tab[2] : p) - tab[1] - 1));
        const std::wstring_view nam = tabs > 2 ? std::wstring_view(tab[2] + 1, static_cast<size_t>(p - tab[2] - 1)) : std::wstring_view();
        const std::wstring_view knd = tabs < 2 ? mdl : std::wstring_view(tab[0] + 1, static_cast<size_t>(tab[1] - tab[0] - 1));
        if (f(Idx_Ent{mdl, scp, nam, knd}) || p == end) return;
        ++p;
    }
}

// A property's accessors, as bits (Wrd_Mem::Prp, Ref_State::MRf_PrpNms).
constexpr unsigned Prp_Get = 1, Prp_Let = 2, Prp_Set = 4;
// The accessor a member name ends in ("Value(Get)"): its bit, 0 for none.
inline unsigned Prp_Acc(std::wstring_view name) {
    if (name.size() < 6 || name.back() != L')' || name[name.size() - 5] != L'(') return 0;
    const std::wstring_view a = name.substr(name.size() - 4, 3);
    return a == L"Get" ? Prp_Get : a == L"Let" ? Prp_Let : a == L"Set" ? Prp_Set : 0;
}
// A procedure's name without its accessor ("Value(Get)" is "Value").
inline std::wstring_view Prp_Bas(std::wstring_view name) {
    return Prp_Acc(name) ? name.substr(0, name.size() - 5) : name;
}

inline bool Is_Numeric(std::wstring_view w) {
    size_t i = (!w.empty() && (w[0] == L'-' || w[0] == L'+')) ? 1 : 0;
    if (i < w.size() && w[i] == L'.') ++i;
    return i < w.size() && w[i] >= L'0' && w[i] <= L'9';
}

// A new mark entry: the key, then "-" for calls and "-" for called.
inline std::wstring New_RIf(std::wstring_view key) {
    std::wstring v(key.size() + 2, L'-');
    key.copy(v.data(), key.size());
    return v;
}

// Calls f(caller, callee) for each record of a reference text.
template <class F>
void For_Ref(std::wstring_view text, F&& f) {
    size_t p = text.find(L'%');
    while (p != npos) {
        const size_t hash = text.find(L'#', p + 1), bar = hash == npos ? npos : text.find(L'|', hash + 1);
        if (bar == npos) return;
        f(text.substr(p + 1, hash - p - 1), text.substr(hash + 1, bar - hash - 1));
        p = text.find(L'%', bar + 1);
    }
}

[[gnu::always_inline]] inline Wrd_Ent& Wrd_Mem_Of(std::wstring_view w) {
    const size_t qk = Wrd_Tbl::Quick_Key(w);
    Wrd_Ent* q = MRf_WrdMem.Quick(w, qk);
    return q ? *q : Wrd_Mem_Fnd(w, qk);
}

// Whether `first`, the text before the first dot of a word (or a class's name, a word without one),
// names a module, through the pass's memo: QulMdl then holds the module's name as the project spells
// it, which the member index's entries hold. The modules stay as they are for the pass.
inline bool Mdl_Qul(Wrd_Ent& m, std::wstring_view first) {
    if (m.Mem.MdlQul < 0) {
        const auto* node = MRf_MdlNms.Find_Node(first);
        m.Mem.MdlQul = node ? 1 : 0;
        if (node) m.Mem.QulMdl = node->key;
    }
    return m.Mem.MdlQul == 1;
}

// The accessors of the properties a name names (Prp_Get, Prp_Let, Prp_Set), through the pass's memo.
[[gnu::always_inline]] inline unsigned Prp_Of(Wrd_Ent& m) {
    if (m.Mem.Prp < 0) {
        const unsigned* bits = rs.MRf_PrpNms.Count() == 0 ? nullptr : rs.MRf_PrpNms.Find(m.Txt);
        m.Mem.Prp = static_cast<signed char>(bits ? *bits : 0);
    }
    return static_cast<unsigned>(m.Mem.Prp);
}

// The memo entry of a word with a property's accessor appended ("Value(Let)" for Prp_Let), kept with
// the word's own entry for the pass.
[[gnu::noinline]] inline Wrd_Ent& Acc_New(Wrd_Ent& w, unsigned acc) {
    const int i = acc == Prp_Get ? 0 : acc == Prp_Let ? 1 : 2;
    std::wstring& key = rs.MRf_PrpBuf;
    key.assign(w.Txt).append(i == 0 ? L"(Get)" : i == 1 ? L"(Let)" : L"(Set)");
    return *(w.Mem.Acc[i] = &Wrd_Mem_Of(key));  // entries stay put for the pass
}
[[gnu::always_inline]] inline Wrd_Ent& Acc_Ent(Wrd_Ent& w, unsigned acc) {
    Wrd_Ent* const e = w.Mem.Acc[acc == Prp_Get ? 0 : acc == Prp_Let ? 1 : 2];
    return e ? *e : Acc_New(w, acc);
}

// The member-index item of a name, through the pass's memo; the name as the item's key spells it
// goes to the memo's IdxKey.
[[gnu::always_inline]] inline const std::wstring* Idx_Item(Wrd_Ent& m) {
    if (!m.Mem.IdxOk) {
        m.Mem.Idx = MRf_MemIdx.Find_Stored(m.Txt, m.Mem.IdxKey);
        m.Mem.IdxOk = true;
    }
    return m.Mem.Idx;
}

}  // namespace

}  // namespace Mod_Ref
