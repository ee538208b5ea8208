// The code search window. A search runs into one of up to 30 result slots: the request that made it,
// where the caret stood, its hit records in the slot's hidden sorted list and the rich text built
// from them. The engine (Src_Main with its module walk and the matchers of the statement kinds)
// works on the current slot; the slot table and the words of the current search are program-wide,
// since the line colourer and the caret placement of the code window read them.
//
// Files: Frm_Search.cpp (controls, slots), Frm_Search_Hit.cpp (hit records), Frm_Search_Drv.cpp (the
// driver over the scope), Frm_Search_Chk.cpp (the matchers), Frm_Search_Tst.cpp (the module pre-test
// and the line tests), Frm_Search_Res.cpp (the result view and the no-hit message),
// Mod_Search_Lnk.cpp (the links and the host's entry), Frm_Search_Srt.cpp (the start).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Mod_Main_Tol.h"
#include "platform/forms/Rich_Text.h"
#include "runtime/Collection.h"
#include "runtime/Vb_Str.h"
#include "search/Src_Def_Idx.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Tol_Frm.h"

namespace vb {
class RegExp;
}
namespace vbe {
class CodeModule;
}
namespace forms {
class Control;
class ListBox;
class RichTextBox;
class ListItem;
}  // namespace forms

namespace Srch {

inline constexpr long Slt_Max = 30;  // slots 1 .. 30; index 0 is never used

// One search slot (the fields of the slot table, one set per slot).
struct Slt_Rec {
    std::wstring SrcWd;          // the typed text (for procedure references the procedure name)
    long KndIx = 0;              // position of the kind in the kind list
    long KndCd = 0;              // statement kind; 0 becomes 1 when the option is not 0
    uint8_t SrcOp = 0;           // 0 partial, 1 whole word, 2 assignment
    uint8_t Scope = 0;           // 0 procedure, 1 module, 2 project
    uint8_t Cond = 0;            // 0 every word, 1 any word
    uint8_t CCmp = 1;            // 0 binary, 1 text comparison
    uint8_t MemDs = 1;           // "P" records are written
    uint8_t ComSc = 1;           // comment lines searched, trailing comments take part
    uint8_t ComOc = 1;           // lines beginning with "'''" searched
    uint8_t CnsDs = 1;           // whole word (kind 1): the double quote bounds a word
    std::wstring OrgMdl, OrgMem; // the caret's module and member when the search ran
    std::wstring ScpMdl, ScpMem; // what the scope restricts the search to
    std::wstring RefMdl, RefMem, RefScp;  // procedure-reference target and its scope code
    std::wstring RetPos;         // caret context: module TAB member TAB line within the member
    long HitCnt = 0;             // statements reported by the last run
    vb::Collection<std::wstring> HitCol;  // the hit texts the colourer marks
    bool Stale = false, RepAlw = false, RdoAlw = false, InUse = false;
    std::wstring Time;           // "YYMMDDHHMMSS" of the run's end
    forms::Rtf_Text ResTxt;      // the result view's rich text, shared with the view
    Mod_Form::Src_Hit_Inf Hit;   // what the line colourer reads while the view is built
};

struct Slt_Tbl {
    long Cur = 1;  // the current slot
    long Cnt = 10; // slots in use (the setting of result views)
    std::array<Slt_Rec, Slt_Max + 1> Slt;
    // The slot `i`; 0 or 31 and above are no slot (error 9).
    Slt_Rec& operator[](long i);
    Slt_Rec& Current() { return (*this)[Cur]; }
};
extern Slt_Tbl& Src_Slt_Inf;

// The words of the current search, shared by every slot.
extern std::vector<std::wstring>& MMn_SrcWrd;  // split words; the pattern text for a pattern search
extern std::vector<uint8_t>& MMn_RepFlg;       // found flag per word (replace dialog)
extern std::vector<std::wstring>& MMn_RepWrd;  // replacement words
extern std::vector<std::wstring>& MMn_RepTrg;  // replace targets
extern std::vector<std::wstring>& MMn_HltWrd;  // highlight words
extern vb::Collection<std::wstring>& MMn_MchCol;  // texts the pattern matched
extern std::wstring& MMn_WrdSep;               // word delimiters of the run
// The word delimiters of a whole-word run: blanks, brackets, "!", ".", ":", ",", the apostrophe and "="
// (the value of a named argument follows "name:="), and the double quote where quotes bound words.
std::wstring Src_Wrd_Sep(bool quote);
extern std::wstring& MMn_CalNms;               // callee names of a procedure-call search

// The search's regular-expression object (made through the object registry; null when it cannot be).
vb::RegExp* Src_RegExp();

// The words of a text, text or whole-word search: split at "|" when there is one, else at blanks;
// "%|" is a literal "|"; non-empty words first, in their order.
std::vector<std::wstring> Spl_Src_Wrd(const std::wstring& text);

void Rst_Src_Sta();

// A list column widened after filling: by the margin up to 4440, else 4140.
float Wdn_Col(float c, float margin);

// The event flag held while code sets the option controls (the kit's one guard of it).
using Mod_Main::Evt_Grd;

}  // namespace Srch

class Frm_Search : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Search";
    Frm_Search();

    // ---- called by name ----
    // Without an argument reads the view-size switch, with one writes it.
    long FVl_LstMd() const { return lst_md_; }
    void FVl_LstMd(long v) { lst_md_ = v; }
    void Alg_Res_Viw();
    // Fills the view list with the slots that hold a result (position 1 always) and opens it upwards
    // from the history strip at the mouse.
    void Dsp_Hst_Viw();
    void Dsp_PUp_Mnu();
    void FBt_Start_Click();
    void FBt_Update_Click();
    void FBt_RevRH_Click();
    void FBt_SLine_Click();
    void FBt_Replace_Click();
    void FBt_Redo_Click();
    // Applies the chosen kind to the option controls; starts a search when the user chose.
    void FCx_Object_Click();
    // The layout of the command area and the result area; also sets the buttons by the slot.
    void FPc_Base_Resize();

    // ---- the start ----
    // Runs the window's request into the current slot and shows its view: 1 the user started it (only
    // then an empty search text is told), 0 a re-run, 2 a request another window handed over. A refused
    // request leaves the slot empty, with the abort notice when its text was not blank.
    void Src_Start_Proc(long mode);

    // ---- slots ----
    // Chooses the slot for a new search from the controls and stores their request into it: the
    // current slot while it is empty, else the slot of the same request, else the least recently
    // chosen one. The chosen slot moves to the front of Slt_Ord_Col.
    void Set_Res_Viw();
    // Writes the current slot's search into the first search-word history (slots with hits only).
    void Edt_Src_Inf();
    // Marks the current slot stale when its code changed after the run, withdrawing replace and undo.
    void Set_Edt_Inf();
    // Resets the slot; mode 1 first creates its view and hidden list, mode 2 removes them.
    void Clr_Res_Viw(long slot, long mode = 0);
    // Shows the current slot: its view in front of the others and its request in the controls (the
    // controls' own events kept quiet); with `focus` the view takes the focus.
    void Chg_Res_Viw(bool focus);
    forms::ListBox& FLs_Result(long slot) const;
    forms::RichTextBox& FRt_Result(long slot) const;

    // Puts a request into the current slot as the search start leaves it before the run: the slot
    // chosen and cleared, its conditions, the words of the kind, the delimiters, the highlight and
    // replace words, the procedure-reference target and the form names. False (with the message in
    // `why`) when the start would refuse it.
    // With `clear` false the slot is taken as it stands (the start chose and filled it).
    bool Set_Src_Req(long kind, long option, long scope, const std::wstring& text, std::wstring& why,
                     bool clear = true);
    // A single one-byte text word is searched as a whole word: asked unless the setting says so, once
    // per word. False when the user cancelled.
    bool Chk_One_Chr(Srch::Slt_Rec& s);
    // The records of the current slot (fields joined by " | ") and the text of its view.
    std::wstring Dmp_Src_Slt();

    // ---- the engine ----
    void Src_Main();
    void Src_Modul(long mode);
    void Src_Modul_Lop(long start, long end, long mode);
    void Set_Hit_Lst();
    // Adds the records Set_Hit_Lst gathered to the slot's hidden list, which places each by its order.
    void Flu_Hit_Lst();
    bool Tes_CMd_Fnd(const std::wstring& module);
    bool Chk_Let_Sta(const std::wstring& statement, long position) const;
    std::wstring Get_Def_Lin(const std::wstring& module, long line) const;
    void Set_Res_Lin();
    void Set_Not_Msg();

    // The statement being matched (the current record fields the matchers and Set_Hit_Lst read).
    struct Cur_Rec {
        std::wstring Mdl, Mem;  // module, member ("%Declare" for the declarations part)
        long StmLin = 0;        // first line of the statement
        std::wstring LinTxt;    // its physical lines joined by CR LF
        long MemLin = 0;        // the member's start line
        std::wstring HitWrd;    // the hit words, TAB-separated
        std::wstring MemKnd;    // the member's kind ("0" event procedure)
        long BdyLin = 0;        // the member's header line
    } Cur;

    // A run's settings and flags the window keeps.
    bool Scp_Dft_Flg = false;  // the scope was a fallback: the driver shows its caption in red
    bool Rerun_Flg = false;    // a replacement's repeated search: no size question
    long Run_Cnt = 0;          // statements reported in this run
    bool Res_Foc_Flg = false;  // a start ended: the next focus tick moves the focus to the result
    long Dir_Dep = 0;          // #If depth of the directive search, kept while the window lives
    std::vector<long> Slt_Ord_Col;  // the slot numbers, the most recently chosen first
    long PRf_Knd_Idx = -1;     // list index of the procedure-reference kind
    bool Msg_Ent_Flg = false;  // a message box of the window was just closed with Enter: its key press is no search
    long Lst_Btn = 0;          // last button released on a view: 1 left or Enter, 2 right
    // The last replacement's undo record: module TAB line TAB old text per changed line (absent: no
    // undo), and the search words it was made for.
    std::optional<std::vector<std::wstring>> Rdo_Lst;
    std::vector<std::wstring> Rdo_New;  // per undo entry, the text the replacement wrote
    long Rdo_Lines();                   // puts the undo entries' lines back; the number left alone
    void Rep_Rpt_Src(bool undo);        // the search repeated after a replacement (undo offered) or its undo
    std::vector<std::wstring> Rdo_Wrd;
    // Rewrites the current slot's hit lines with the replace pairs; puts the old lines back. Each
    // writes a line only while it still holds the text it is known to hold, and tells how many it left.
    void Rep_Word();
    void Rdo_Word();
    std::wstring One_Chr_Wrd;  // the last one-byte word the start asked about

private:
    void Design_Own() override;
    void Layout_Own() override;
    void Load_Own() override;
    void Fit_Captions();
    // ---- the refresh (Get_Inform and Run_Focus_Timer come from the tool-window base) ----
    bool Before_Analysis(const vb::Variant& arg) override;
    bool Analysis_Due() const override;
    Caret_Read Reads_Caret() const override { return Caret_Read::With_Declare; }
    bool Refresh_Own(const vb::Variant&) override { return true; }
    void After_Tail(const vb::Variant& arg) override;
    void Tick_Start() override;
    void Tick_Refused(long focus) override;
    void Tick_Refresh(long focus) override;
    std::wstring sel_;  // the characters selected in the code pane when the refresh began
    void Unload_Own() override;

    // ---- matchers ----
    void Chk_Stm();  // the matcher of the slot's kind
    void Chk_RegEx();
    void Chk_Char();
    // A text search whose words hold no blank or line end finds a word within one line, and a
    // statement none of whose lines holds one is no hit (labels and comments are only cut off):
    // Chr_Lin_Tst tells whether the words allow that test, Chr_Wrd_Fnd makes the words ready and
    // Chr_Any_Wrd tells whether a text holds one of them.
    bool Chr_Lin_Tst() const;
    std::vector<vb::Txt_Finder> Chr_Wrd_Fnd() const;
    static bool Chr_Any_Wrd(std::wstring_view text, const std::vector<vb::Txt_Finder>& words);
    void Chk_Call();
    void Chk_With();
    void Chk_Value();
    void Chk_Const();
    void Chk_Type();
    void Chk_Enum();
    void Chk_Comm();
    void Chk_Delec();
    void Chk_Form();
    void Chk_ValCs();
    // A line of the Type or Enum block the definition pass is reading (trimmed; `line` its number):
    // an Enum's member is keyed as its Enum, "End ..." closes the block.
    void Chk_Blk_Mem(std::wstring_view t, long line);
    void Chk_Enm_Mem(std::wstring_view t);
    // Whether a statement may declare a name, read from its first line without its blanks (the
    // definition pass reads no other): only when it begins with a scope or a declaring keyword, or
    // may begin with a line number. A header ("Private Sub") declares none here.
    static bool Chk_Dcl_Lin(std::wstring_view first_line);
    // The usage check of a statement: `text` is Cur.LinTxt, or (`line`) the statement's one line where
    // it lies, which holds no line end and becomes Cur.LinTxt only when the statement is reported;
    // `bare`, when not empty, is that line without the blanks at its ends, as its reader found it.
    void Chk_Refer(std::wstring_view text, bool line = false, std::wstring_view bare = {});
    // One statement as Chk_Refer reads it, and the steps that read its tokens (Frm_Search_Chk.cpp).
    struct Ref_Stm;
    // Makes ready the keys Chk_Refer tries for the member whose lines it reads (Cur's module and member).
    void Chk_Use_Mem();
    void Chk_Word();
    void Chk_RfArg();
    void Chk_EErSt();
    void Chk_Blk(const wchar_t* kind);
    void Chk_Def(bool constant);
    void Psh_Wth(const std::wstring& target);

    // ---- the result view ----
    void Set_Res_Lop(long index);
    void Stp_Viw(const std::wstring& text);
    void Prg_Shw(const std::wstring& text, long color);
    void Prg_Set(long done, long total);
    void Prg_Hid();
    void Fcs_Start();

    // ---- the word list ----
    // Fills the word list from the first search-word history, leaving out searches whose origin is
    // gone, and drops it from its button.
    void Dsp_DDL_Viw();
    // Puts the chosen word-list search back into the controls, the caret where it matters, and
    // searches when the setting asks for it.
    void Set_DDL_Wrd();
    void FPc_Hstry_MouseMove(int Button, int Shift, float X, float Y);
    void FPc_DDlIx_MouseMove(int Button, int Shift, float X, float Y);
    void FLv_Hstry_ItemClick(forms::ListItem& Item);
    void FLv_Hstry_KeyUp(int& KeyCode, int Shift);
    void FLv_Hstry_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_LstAl_Click(int Index);
    void FLv_DDLst_KeyUp(int& KeyCode, int Shift);
    void FLv_DDLst_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_LstDl_Click();

    // ---- options and navigation ----
    void Opt_Click(const wchar_t* group, const wchar_t* twin, int count, int index);
    void Chk_Click(const wchar_t* box, const wchar_t* twin, uint8_t Srch::Slt_Rec::*field);
    void Aut_Src();
    // Shows a message of the window. The Enter that closed it comes to the search box as a key
    // press, which Msg_Ent_Flg keeps from starting a search; a box closed otherwise leaves the flag down.
    long Dsp_Src_Msg(const std::wstring& text, long icon, long buttons, long defaultButton);
    void FOp_SrcOp_Click(int Index);
    void FOp_Scope_Click(int Index);
    void FOp_CCmp_Click(int Index);
    void FOp_Cond_Click(int Index);
    void FMn_SrcOp_Click(int Index);
    void FMn_Scope_Click(int Index);
    void FMn_CCmp_Click(int Index);
    void FMn_Cond_Click(int Index);
    void FCk_MemDs_Click();
    void FCk_ComSc_Click();
    void FCk_ComOc_Click();
    void FCk_CnsDs_Click();
    void FMn_MemDs_Click();
    void FMn_ComSc_Click();
    void FMn_ComOc_Click();
    void FMn_CnsDs_Click();
    void FMn_Start_Click();
    void FMn_Update_Click();
    void FMn_SLine_Click();
    void FMn_Replace_Click();
    void FMn_Redo_Click();
    // Index 0 copies the current slot's result to the clipboard, 1 also pastes it into the word processor.
    void FMn_Clip_Click(int Index);
    void FTx_SrcWd_Change();
    void FTx_SrcWd_KeyPress(int& KeyAscii);
    void FTx_SrcWd_KeyUp(int& KeyCode, int Shift);
    void FTx_SrcWd_GotFocus();
    void FTx_SrcWd_LostFocus();
    void Form_KeyUp(int& KeyCode, int Shift);
    void FRt_Result_Click(int Index);
    void FRt_Result_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void FRt_Result_KeyDown(int Index, int& KeyCode, int Shift);
    void FRt_Result_KeyUp(int Index, int& KeyCode, int Shift);
    void FRt_Result_KeyPress(int Index, int& KeyAscii);

    long lst_md_ = 1;
    // The run's working state (reset at every run; the With stacks per range of lines).
    struct Run_Sta {
        std::wstring LstMdl, LstMem;  // last module and member reported
        std::wstring ModFlg, PrcFlg;
        std::shared_ptr<vbe::CodeModule> Cm;  // the module being read
        std::wstring MdlKnd;                  // its kind code
        std::vector<std::wstring> HitRec;     // records gathered for the hidden list  // their flags as the records carry them ("X", "Y0001" ...)
        // The records' groups, in HitRec's order: where each starts and the length of the head its
        // records share (flags, module and member, up to the TAB before the rest); an "L" or "M"
        // record is a group of its own, its head the whole record (npos).
        struct Hit_Grp {
            size_t At = 0, Hed = 0;
        };
        std::vector<Hit_Grp> HitGrp;
        std::wstring HitHed;  // the head of the member's records
        long MemIx = 0;               // ordinal of the member being searched
        std::wstring MemRef;          // reference records of the member as caller
        std::array<std::wstring, 11> WthTrg, WthPnd;
        long WthDep = 0;
        bool BlkFlg = false;
        // The Enum block the definition pass is reading (the unused-Enums search): its ordinal (0 for
        // none) and the tail of its key, which keys its members too.
        long BlkOrd = 0;
        std::wstring BlkSfx;
        // Where each collected Enum's block lies: a use of a member inside its own block is none.
        struct Enm_Blk {
            std::wstring Mdl;
            long From = 0, To = 0;
        };
        std::unordered_map<long, Enm_Blk> EnmBlk;  // by ordinal
        // The interfaces the module implements ("Implements IShape"), for the unused-arguments search.
        std::vector<std::wstring> ImpNms;
        vb::Collection<std::wstring> ArgNms;  // arguments of the procedure to check
        std::vector<uint8_t> ArgFlg;
        std::wstring ArgAsg;                  // TAB & assigned ByRef arguments each & TAB
        std::unique_ptr<Srch::Src_Def_Idx> DefIdx;  // key -> ordinal
        // The members whose statements declare what the index holds, each kept once.
        struct Def_Mem {
            std::wstring Mdl, Mem;
        };
        std::vector<Def_Mem> DefMem;
        // A statement that declares what the index holds, kept once for all the names it declares.
        struct Def_Stm {
            size_t Mbr = 0;  // its member in DefMem
            long MemLin = 0, StmLin = 0;
            std::wstring Txt;
        };
        std::vector<Def_Stm> DefStm;
        struct Def_Rec {
            size_t Stm = 0;  // its statement in DefStm
            std::wstring Nam;
        };
        std::vector<Def_Rec> DefRec;                   // by ordinal - 1
        // What the definition pass read from a declaring statement, by the statement flattened and
        // a mark of where it lies ("1" in a member, "0" in the declarations part), which is all the
        // reading asks: a statement written again (the same Dim in many procedures) is read once.
        struct Def_Lst {
            struct Nam {
                std::wstring Scp, Nam;
            };
            std::wstring Knd;  // the kind of the statement's declarations
            std::vector<Nam> Nms;
        };
        std::unordered_map<std::wstring, Def_Lst> DefLst;
        std::vector<uint8_t> UseFlg;
        // The lines of each member as the definition pass asked the module for them (its procedure
        // kind, start, body line, line count and the end of its last copy), by module and ordinal, so
        // that the usage pass asks no more. Got is false where the module gave no answer.
        struct Mem_Rng {
            long Knd = 0, SLn = 0, BLn = 0, Cnt = 0, Stop = 0;
            bool Got = false, Stp = false;
        };
        std::unordered_map<std::wstring, std::vector<Mem_Rng>> MemRng;
        bool PubFlg = false;
        long ResMem = 0;              // the "P"/"R" record's member start line, for mode 0
        std::wstring ResMdl, ResMm;   // of the member last met while the view is built
        forms::ListBox* ResLst = nullptr;  // the slot's list while the view is built
        int32_t ResBack = 0;               // and its view's back colour
    } run_;
    long prg_max_ = 0;  // inner width of the progress bar's area
    forms::Control* prg_box_ = nullptr;  // FPc_Status and FLb_Prog, found once per load
    forms::Control* prg_bar_ = nullptr;
};
