// Project analysis, as its readers see it: the record store of the active VBA project, the
// current-record block they load one record at a time, the run that keeps the store up to date,
// the reference records with their cursor and marks, and the parsers the tool windows call on a
// single statement. What only the passes share is in Mod_Ref_Int.h.
//
// Records are TAB-separated texts (layouts below); readers never split them themselves but load
// them into the current records through Set_Mdl_Fld, Set_Mem_Fld, Set_Mem_Inf, Set_VCs_Inf and
// Set_Mdl_Inf. Everything runs on the editor's one thread; the current records belong to one
// reader from its load call until it has read the fields.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Contract.h"
#include "runtime/Dictionary.h"
#include "runtime/Vb_Heap.h"

namespace vbe {
class VBComponent;
class Code_Lines;
}

namespace Mod_Ref {

// ---- The module table --------------------------------------------------------------------------
//
// "Mdl"  name, kind code, description, display name
// "Mem"  keyed by member name: name, module, kind, scope, sub-kind, description, start line,
//        code lines, comment lines, blank lines, decision count, maximum nesting
// "InV"  name, module, scope, holder kind, kind letter, class name
// "Def"  name, scope, kind, type, bounds, value, comment, module, line
// "Ctl"  keyed by name: a control (name, type name, Text, Caption, Tag) or a name alone
// "RCd"  per procedure "#" member CR LF, then "00000"-offset & statement CR LF per recorded statement
//        (a procedure written in several branches of an #If has one "#" line per copy, one after the
//        other, and offsets from the start of its first copy)
// "CCd"  the module's code with the line breaks removed, trimmed

// The "CCd" text, kept in a byte a character for the characters below U+0080 (most of any code)
// and in two to four (five past U+10FFFF) for the rest, so that the store holds a module's code in
// about the bytes of its file rather than four bytes a character. It reads back as the same text
// (lone surrogates, the kept bytes of a file, included).
class Cod_Txt {
public:
    Cod_Txt() = default;
    Cod_Txt(const Cod_Txt& other);
    Cod_Txt(Cod_Txt&& other) noexcept { Take(other); }
    Cod_Txt& operator=(const Cod_Txt& other);
    Cod_Txt& operator=(Cod_Txt&& other) noexcept {
        if (this != &other) Take(other);
        return *this;
    }
    Cod_Txt(std::wstring_view text) { Assign(text); }  // NOLINT: a text converts
    Cod_Txt(const wchar_t* text) : Cod_Txt(std::wstring_view(text)) {}  // NOLINT
    Cod_Txt& operator=(std::wstring_view text) {
        Assign(text);
        return *this;
    }
    void Assign(std::wstring_view text) { Assign_Pieces(&text, 1); }
    // The pieces joined, written once into storage of their size.
    void Assign_Pieces(const std::wstring_view* pieces, size_t count);
    // The lines first..last joined, the first from its character `head` on, the last up to its
    // character `tail`: as Assign_Pieces of those pieces. The columns lie in their lines (a contract):
    // the packing reads a line's last block on past its end, into the buffer the lines lie in.
    void Assign_Lines(const vbe::Code_Lines& lines, size_t first, size_t head, size_t last, size_t tail);
    std::wstring Text() const;
    void Text_Into(std::wstring& out) const;  // the text into `out`, its storage reused
    size_t size() const { return chars_; }  // in characters
    bool empty() const { return chars_ == 0; }
    size_t Bytes() const { return cap_; }
    size_t Spare() const { return cap_ - size_; }  // bytes of storage beyond the text's
    bool operator==(std::wstring_view text) const;
    bool Same(const Cod_Txt& other) const;  // the same text (a text has one packing)
    // How many characters this text and `other` have in common at their beginnings and at their
    // ends (the two never overlap in the shorter text); both 0 where either holds a value past
    // U+10FFFF.
    std::pair<size_t, size_t> Same_Ends(const Cod_Txt& other) const;

    // Parts of a text read where they stand, for one built partly of them (Assign_Parts); a byte
    // place is where a character begins, and none of these is for a text holding a value past
    // U+10FFFF (Has_Wide).
    bool Has_Wide() const;
    // The bytes of a text whose characters are all below U+0080 (one byte each); else empty.
    std::string_view Ascii() const { return size_ == chars_ ? std::string_view(data_.get(), size_) : std::string_view(); }
    // The packed bytes themselves (a character below U+0080 its byte, the others their patterns).
    std::string_view Packed() const { return {data_.get(), size_}; }
    size_t Bytes_Of(size_t at, size_t chars) const;  // the bytes of `chars` characters from byte `at`
    // The `chars` characters from byte `from` on written at `out`, which has room for sixteen
    // characters more (the text holds them); returns the byte after them.
    size_t Put_Chars(size_t from, size_t chars, wchar_t* out) const;
    // A part of a text to be: characters, or the bytes [From, To) of another text (`Chars` characters).
    struct Part {
        std::wstring_view Txt;
        const Cod_Txt* Src = nullptr;
        size_t From = 0, To = 0, Chars = 0;
    };
    // The parts joined, as Assign_Pieces would give their characters.
    void Assign_Parts(const Part* parts, size_t count);
    friend std::wstring operator+(std::wstring left, const Cod_Txt& c) { return left.append(c.Text()); }
    friend std::wstring operator+(const wchar_t* left, const Cod_Txt& c) { return std::wstring(left) + c; }

private:
    struct Free {
        void operator()(char* p) const;
    };
    void Take(Cod_Txt& other) noexcept;
    // `chars` characters written by put(storage), which gives the end of their bytes.
    template <class Put>
    void Pack(size_t chars, Put&& put);
    // The bytes, in storage of `cap_` bytes that is not filled before it is written.
    std::unique_ptr<char, Free> data_;
    size_t size_ = 0, cap_ = 0;
    size_t chars_ = 0;
};

// How a module record's display-name field (its fourth) stands: missing (the record has fewer
// fields), empty, or holding a name.
enum class Dsp_Fld : unsigned char { Missing, Empty, Named };
Dsp_Fld Dsp_Fld_Of(std::wstring_view record);

// The words a module's code writes, as a set of hashes of their spellings with letter case ignored
// (Mod_Ref_Wds.cpp): what tells the reference pass which modules a name that came, went or changed
// its scope can reach. Made when first asked of the entry as it stands; an entry made again by a read
// of the module starts without it. The slots lie in storage of their own, or in one block that the
// sets a pass made together share (their copies too).
class Wrd_Set {
public:
    bool Ok() const { return slt_ != nullptr; }
    // Open addressing: a power of two of slots, 0 for a free one; the first element holds their
    // number less one.
    size_t Mask() const { return slt_.get()[0]; }
    uint32_t* Slots() const { return slt_.get() + 1; }
    void Make(size_t slots) {
        slt_ = std::shared_ptr<uint32_t>(new uint32_t[slots + 1](), std::default_delete<uint32_t[]>());
        slt_.get()[0] = static_cast<uint32_t>(slots - 1);
    }
    // Slots that lie in a shared block (their count less one first).
    void Share(std::shared_ptr<uint32_t> slots) { slt_ = std::move(slots); }
    void Clear() { slt_.reset(); }

private:
    std::shared_ptr<uint32_t> slt_;
};

struct Mdl_Ent {
    std::wstring Mdl;  // written with Set_Mdl_Rec, which keeps Dsp
    vb::Collection<std::wstring> Mem;
    vb::Collection<std::wstring> InV;
    vb::Collection<std::wstring> Def;
    vb::Collection<std::wstring> Ctl;
    std::optional<Cod_Txt> RCd;  // absent in an entry rebuilt from the per-project file
    Cod_Txt CCd;
    // The module's lines when it was read; -1 (not known) in an entry rebuilt from the per-project
    // file. A line broken or two joined leave CCd as it was, not the count.
    long Lns = -1;
    // How the display-name field of Mdl stands (Dsp_Fld_Of), kept as the record is written, so that
    // change detection finds the records it reads without reading every one at each run. An entry
    // whose record was never written holds none: missing, as an empty record's.
    Dsp_Fld Dsp = Dsp_Fld::Missing;
    mutable Wrd_Set Wrd;  // the words it writes, made when the reference pass first asks
};

// Writes a module's record into its entry, with how its display-name field stands.
void Set_Mdl_Rec(Mdl_Ent& e, std::wstring record);

// Key = module name (letter case ignored); order = order of the latest analysis of each module.
extern vb::Collection<Mdl_Ent>& MRf_MdlTbl;

// ---- Current records ----------------------------------------------------------------------------
extern std::shared_ptr<vbe::VBComponent>& MRf_VBComp;
extern std::wstring &MRf_MdlNam, &MRf_MdlKnd, &MRf_MdlDsc, &MRf_DspNam;
extern std::wstring &MRf_MemNam, &MRf_MemKnd, &MRf_MemScp, &MRf_MemSub, &MRf_MemDsc;
extern long &MRf_MemLin, &MRf_CodCnt, &MRf_CmtCnt, &MRf_BlkCnt, &MRf_DecCnt, &MRf_MaxNst;
extern std::wstring &MRf_DefNam, &MRf_DefScp, &MRf_DefKnd, &MRf_DefTyp, &MRf_DefBnd, &MRf_DefVal, &MRf_DefCmt;
extern long& MRf_StmLin;         // line of the record; during the passes the statement's first line
extern std::wstring& MRf_StmTxt; // the statement being handled
extern std::wstring& MRf_CmtTxt; // its trailing comment, cut by Sep_Comment
// Type and Enum members (Chk_Typ_Inf, Chk_Enm_Inf).
extern std::wstring &MRf_TypNam, &MRf_TypTyp, &MRf_TypBnd, &MRf_TypCmt;
extern std::wstring &MRf_EnmNam, &MRf_EnmCmt;
extern long &MRf_EnmVal, &MRf_EnmCnt;

// ---- Analysis state read by several subsystems -----------------------------------------------
extern bool& MRf_BsyFlg;                         // a run is under way
extern bool& MRf_CanFlg;                         // the current run was cancelled
extern long &MRf_MemMinLen, &MRf_MemMaxLen;      // shortest and longest member name of the reference index
extern bool& MRf_FulChk;                         // full re-analysis requested for the next run
extern vb::Collection<std::wstring>& MRf_ChgMdl; // re-analysis queue: key = item = module name
extern vb::Collection<std::wstring>& MRf_MdlNms; // analysable modules of the project, item "*"
extern std::wstring& MRf_AnlStm;                 // "YYMMDDHHMMSS" of the latest change to the analysis
extern std::wstring& MRf_ChgStm;                 // "YYMMDDHHMMSS" of the latest detection that queued
extern bool& MRf_AnlFlg;                         // the latest run analysed something
extern std::wstring& MRf_PrjNam;                 // project whose analysis is held
extern std::wstring& MRf_HstFil;                 // file name of the workbook holding the project
extern std::wstring &MRf_EdtMdl, &MRf_EdtMem;    // the edit recorder's last module and member
extern long& MRf_EdtLin;                         // and caret line

// ---- Store accessors ---------------------------------------------------------------------------
bool Set_Mdl_Fld(long position);
bool Set_Mdl_Fld(const std::wstring& module);
bool Set_Mem_Fld(const std::wstring& module, const std::wstring& member);
void Set_Mem_Inf(const std::wstring& record);
// The first fields of a member record (empty past its last), read where they stand and leaving the current fields as they
// are: for a walk over every member that looks at these alone.
struct Mem_Head {
    std::wstring_view name, module, kind, scope;
};
Mem_Head Mem_Head_Of(const std::wstring& record);
Mem_Head Mem_Head_Of(std::wstring&& record) = delete;  // the views would outlive the text
void Set_VCs_Inf(const std::wstring& record);
void Set_Mdl_Inf(const std::wstring& record);

// ---- The run --------------------------------------------------------------------------------------
bool Get_Pgm_Inf(bool keepHook);
bool Chk_Pgm_Inf();
std::wstring Get_Mdl_Cod(const std::wstring& module);
// A module of the active project whose code no longer stands as the analysis last read it, though
// nothing queued it (an edit the edit recorder did not see), is queued with the analysis stamp set,
// as change detection queues one after the Replace window: true then. Nothing for a module queued
// already, one the store does not hold (the next run reads it as new) or while a run goes on. One
// module's code compared with its entry (Mdl_Ent's CCd and Lns); errors are ignored (false).
bool Que_Cod_Chg(const std::wstring& module);
void Int_Anl_Res(bool create);
// Int_Anl_Res(false) at the editor's shutdown: the store is emptied as there, but its records are
// set aside whole, to be freed with the process (or by the next shutdown, or a reset of the state)
// rather than one by one.
void Rel_Anl_Res();

// ---- Single statements ----------------------------------------------------------------------------
// Cuts the trailing comment of MRf_StmTxt into MRf_CmtTxt.
bool Sep_Comment();
// True when the statement (its label removed) is a procedure header: an optional scope word, an
// optional "Static", then "Sub", "Function" or "Property".
bool Is_Prc_Hdr(const std::wstring& s);
// Parses the declaration in MRf_StmTxt into the definition fields (mode 9: the first name only,
// nothing recorded; the passes use modes 1 to 3).
void Chk_Def_Inf(long mode, const std::wstring& module);
// The declarations of one statement as the code search reads them: a "Def" record per declared name
// into `defs` (the definition fields then describe the last name); a declaration without a scope word
// is local ("4") when `local`, else module-private. `multiple`: more than one name is declared.
void Get_Def_Lst(const std::wstring& statement, const std::wstring& module, bool local,
                 std::vector<std::wstring>& defs, bool& multiple);
// A Type or Enum member line in MRf_StmTxt (MRf_EnmCnt = -1 before the first of a block).
void Chk_Typ_Inf();
void Chk_Enm_Inf();
// The statements of a line that holds several ("Private Type P: x As Long: End Type"), each as its place
// and length in `s`: parted by ": " outside double-quoted text and before the line's comment, which
// stays with the last one. A line of one statement is one part.
void Spl_Stm_Prt(std::wstring_view s, std::vector<std::pair<size_t, size_t>>& parts);
// Whether a statement of the line ends a Type or Enum block ("End Type", "End Enum").
bool Has_Blk_End(std::wstring_view s);

// ---- Definition queries ---------------------------------------------------------------------------
std::wstring Rev_Pic_Val(std::wstring& name);
void Rev_Cst_Val(std::wstring& text);
// The same, for a text whose first quote stands at `open`.
void Rev_Cst_Val(std::wstring& text, size_t open);
extern vb::Collection<std::wstring>& MRf_ArgTbl;  // argument records of the current member
extern vb::Collection<std::wstring>& MRf_DefTbl;  // user-defined types visible: key = type, item = module
// The variables window's definitions: a level digit (0 procedure, 1 module, 2 other module) and a record.
extern vb::Collection<std::wstring>& MRf_ValTbl;
// `comments` false: the argument records without their comments (the comment block is not read).
void Set_Arg_Inf(bool comments = true);
void Set_Def_Tbl(vb::Collection<std::wstring>& list, long otherModules, short moduleLevel);

// ---- Reference records ------------------------------------------------------------------------
//
// Reference record: "%" caller module "." procedure "#" callee module "." member "|" the five-digit
// lines of the calls (separated by one blank) and "N" (normal part) or "Y" (error-handling part).
// The modules' reference texts, held once: joined in table order in one text (MRf_RefTxt), each
// module's text a span of it. A module's text is added at the end; a removed one leaves a gap where
// it stood, and a replaced one is written where it stood when it is no longer (the module still goes
// to the end of the table), so that replacing a module's text does not move the texts behind it.
// The joined text is put back in table order, without gaps, when it is read (Text). While a pass
// that replaces most texts runs (Defer), an added text is kept apart, until Compact joins them all
// once, in storage of their size: the joined text is not copied again each time it outgrows its
// storage. Outside such a pass a text that does not fit the joined text's storage is kept apart too,
// until those kept apart come to a quarter of the joined text: then all are joined once, with room
// of a quarter beyond, so that no edit copies the whole text for its own few. The texts kept apart
// stand one after another in blocks taken from the system, each given back as soon as its texts
// are joined, so that the texts are not held twice, nor their storage kept by the heap.
class Ref_Tbl {
    struct Spn {
        size_t Off = 0, Len = 0;  // in the joined text, or with Pnd the block and place of a text kept apart
        size_t Mov = 0;           // its place among the texts replaced in place, plus one, until they move
    };
    static constexpr size_t Pnd = size_t{1} << (sizeof(size_t) * 8 - 1);
    static constexpr int Blk_Sft = 40;                     // Off with Pnd: block << Blk_Sft | place in it
    static constexpr size_t Blk_Pos = (size_t{1} << Blk_Sft) - 1;  // the place in the block
    static constexpr size_t Blk_Chr = size_t{1} << 16;    // characters of a block (more for a longer text)
    struct Pnd_Blk {
        vb::Sys_Blk Mem;
        size_t Cap = 0, Used = 0;  // in characters
        wchar_t* Data() const { return static_cast<wchar_t*>(Mem.Data()); }
    };
    static size_t Blk_Of(size_t off) { return (off & ~Pnd) >> Blk_Sft; }
    using Spn_Lst = vb::Collection<Spn>;

public:
    class Iter {
    public:
        Iter(Spn_Lst::const_iterator it, const Ref_Tbl* tbl) : it_(it), tbl_(tbl) {}
        std::wstring_view operator*() const { return tbl_->View(*it_); }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iter& o) const { return it_ != o.it_; }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

    private:
        Spn_Lst::const_iterator it_;
        const Ref_Tbl* tbl_;
    };
    Iter begin() const {
        Set_Ord();
        return Iter(std::as_const(spn_).begin(), this);
    }
    Iter end() const {
        Set_Ord();
        return Iter(std::as_const(spn_).end(), this);
    }

    long Count() const { return spn_.Count(); }
    bool Exists(std::wstring_view module) const { return spn_.Exists(module); }
    const std::wstring& Key(long index) const {
        Set_Ord();
        return spn_.Key(index);
    }
    // The views Item and Find give hold until the table next changes (checked at each read in the
    // checked build: runtime/Contract.h); a std::wstring_view taken from one is the holder's to keep.
    vb::Held_View Item(long index) const {
        Set_Ord();
        return {View(spn_.Item(index)), chg_};
    }
    vb::Held_View Item(std::wstring_view module) const {
        const Spn* s = spn_.Find(module);
        return {View(s ? *s : spn_.Item(module)), chg_};  // a missing module raises the key error
    }
    // The hash under which the table indexes a module's name (the module tables' own, MRf_MdlTbl's
    // too): a module looked up several times in a run is hashed once, and the hash given to the forms
    // below that take one.
    size_t Key_Hash(std::wstring_view module) const { return spn_.Key_Hash(module); }
    // A module's text, or nothing.
    std::optional<vb::Held_View> Find(std::wstring_view module) const { return Find(module, Key_Hash(module)); }
    std::optional<vb::Held_View> Find(std::wstring_view module, size_t hash) const {
        const Spn* s = spn_.Find(module, hash);
        return s ? std::optional<vb::Held_View>(vb::Held_View(View(*s), chg_)) : std::nullopt;
    }
    // Where a module stands in the table (1-based; the module must be in it).
    long Index(std::wstring_view module) const {
        Set_Ord();
        return spn_.Index_Of(*spn_.Find_Node(module));
    }
    // A module's text at the end of the table (the module must not be in it).
    void Add(std::wstring_view text, std::wstring_view module);
    void Remove(std::wstring_view module);
    // Remove and Add: the module's new text at the end of the table (the module must be in it).
    void Replace(std::wstring_view text, std::wstring_view module);
    void Clear();
    // The texts in the order `rank` gives their modules (a stable sort; the joined text follows when
    // next read).
    void Put_Ord(const std::function<size_t(std::wstring_view)>& rank);
    // Additions stay apart until Compact, which also closes the gaps.
    void Defer() { dfr_ = true; }
    void Compact();
    // The end of a deferring pass (Compact); otherwise the gaps, and the texts kept apart because the
    // joined text was full, are left for a reader or a later addition to join.
    void Settle() {
        if (dfr_) Compact();
    }
    // The characters the table has written or moved (texts added or replaced, joined, closed up) since
    // it was made or cleared: what its changes cost in copying.
    size_t Moved() const { return mvd_; }
    // The joined text in table order, its gaps closed (the texts move: a view Find gave no longer
    // holds); while a deferring pass runs, with its gaps and without the texts it added.
    const std::wstring& Text() {
        Set_Ord();
        if ((ded_ || !ord_) && !dfr_) Cls_Gap();
        return txt_;
    }

private:
    std::wstring_view View(const Spn& s) const {
        if (!(s.Off & Pnd)) return std::wstring_view(txt_).substr(s.Off, s.Len);
        return {pnd_[Blk_Of(s.Off)].Data() + (s.Off & Blk_Pos), s.Len};
    }
    void Rsv_Txt(size_t size);
    size_t Put_Txt(std::wstring_view text);
    size_t Put_Rom(size_t len, bool& append);
    void Put_Tal(Spn* at, std::wstring_view module, size_t len);
    void Joi_Txt(size_t room = static_cast<size_t>(-1));
    void Cls_Gap();
    // The texts replaced in place move to the table's end, in the order they were replaced: all at
    // once, when the table's order is next read or changed (a move alone would shift every module
    // behind it in the list each time).
    void Set_Ord() const {
        if (!mov_.empty()) Mov_Ord();
    }
    void Mov_Ord() const;
    // The last text in table order, with those still to move behind the others; null when none.
    const Spn* Tal() const;
    mutable Spn_Lst spn_;
    mutable std::vector<Spn*> mov_;  // the texts replaced in place, still to move to the end
    mutable std::vector<std::wstring> mvk_;  // and their modules, while fewer than Mov_Few wait
    std::wstring txt_;
    std::vector<Pnd_Blk> pnd_;  // the texts a deferring pass added
    size_t ded_ = 0;    // characters of removed texts still in txt_
    size_t mvd_ = 0;    // characters the table has written or moved since it was made or cleared
    bool ord_ = true;   // the spans stand in txt_ in table order
    bool dfr_ = false;  // additions are kept apart
    [[no_unique_address]] vb::Epoch chg_;  // moves when a text is added, removed, written or moved
};
extern Ref_Tbl& MRf_RefTbl;          // key = module, item = its reference text
const std::wstring& MRf_RefTxt();  // all reference texts joined (Ref_Tbl::Text)
extern vb::Dictionary<std::wstring>& MRf_RIfDic;  // "module.procedure" -> key & two mark characters
extern bool& MRf_RefChg;                          // the last pass changed a module's reference text
extern vb::Collection<std::wstring>& MRf_AdrNms;  // names after " AddressOf "
struct Ref_Fld {                                  // the reference cursor
    std::wstring CalMdl, CalPrc;  // caller (the search pattern)
    std::wstring CeeMdl, CeeMem;  // callee (the filter on entry, the record found on return)
    std::wstring LinLst;          // the record's lines without "|" and the part flag
    std::wstring ErrPrt;          // "N" or "Y"
    long StrPos = 0;              // 1-based position of the record in the searched text
    long NxtPos = 0;              // position after it: the start of the next search
};
// "↓" calls others, "　↑" is called, "↓↑" both, "" neither (the procedure's mark).
std::wstring Set_Ref_Mrk(const std::wstring& module, const std::wstring& procedure);
// The same by the record's key, "module.procedure" (a list that has the key already).
std::wstring Set_Ref_Mrk(std::wstring_view key);
bool Set_Ref_Fld(std::wstring_view text, Ref_Fld& cursor);

// ---- The store as text ------------------------------------------------------------------------
// The whole store as text, in a fixed order: every record of every module (table order), the
// reference texts, the marks and the AddressOf names (sorted), the member-name lengths; and a
// 16-hex-digit digest of that text. Two analyses with the same digest hold the same records.
std::wstring Dmp_Sto_Txt();
std::wstring Get_Sto_Dig();

// Now as "YYMMDDHHMMSS", the stamp of the records.
std::wstring Now_Stm();

// Puts every variable of this module back to its load-time values.
void Rst_Mod_Sta();

}  // namespace Mod_Ref
