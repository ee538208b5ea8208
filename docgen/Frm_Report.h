// The document generation window "ドキュメント生成": the object the next report is about (project,
// module and member at the caret), the format-definition document in use, the report kinds that
// document defines and that fit the object, and the options of the chosen kind, kept per kind in the
// settings' 24 slots. It holds the document generation's word processor (Mod_Main_Wrd.h): it attaches
// to it or starts it at every refresh, opens the format-definition document, and when it closes it
// closes that document and ends the word processor if no document is left.
//
// Units: Frm_Report.cpp (controls, layout, life cycle, refresh, kinds and options), Frm_Report_Wrd.cpp
// (the word processor, target documents, the format-definition document), Frm_Report_Src.cpp (the
// declaration scan and the procedure sheet's argument and callee rows), Frm_Report_Run.cpp (the
// generation run: target choice, work document, hand-back), Frm_Report_Gen.cpp (emitting sections with
// their keywords, headings, row paging and the generator of each kind). What reads outside input alone
// is in Mod_Docgen.h.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "docgen/Mod_Docgen.h"
#include "toolwin/Tol_Frm.h"

namespace forms {
class ComboBox;
class ListView;
class StatusBar;
}  // namespace forms

class Frm_Report : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Report";
    Frm_Report();

    // ---- The protocol ----

    // ---- The word processor and the documents (the generation driver uses them too) ----
    // Reuses the word processor held, attaches to a running one or starts one; false, after telling
    // the user, when none can be had.
    bool Ref_Wrd_App();
    // The word processor visible, and the window of MRp_TgtDoc (else its first) in front.
    void Act_Wrd_Win();
    // A new visible target document, active. False when it could not be added (the user is told).
    bool Opn_New_Doc();
    // A document the user chooses, opened and active; false when cancelled or when it could not be
    // opened (the user is told).
    bool Opn_Ext_doc();
    // Makes the file the format-definition document (MMn_TplDoc, MRp_TplRdy); `report`: tell the user
    // when it cannot be opened.
    void Opn_Tpl_Doc(const std::wstring& path, bool report);
    // Reads the format table into MMn_FmtCol and the common sections, when the document changed.
    void Get_Fmt_Nam();
    // The section `id` of the format-definition document, or none; `report` 1: tell the user when missing.
    office::word::Range Ext_Fmt_Rng(const std::wstring& id, long report);

    // ---- The object, the kinds and the options ----
    void Set_Prj_Inf();
    void Set_Rep_Cmb(long kind);
    void Sav_Opt_Prm();
    void Set_Pgl_Bar(const std::wstring& caption);
    void FCx_RepKb_Click();
    // The buttons (also reached by name).
    void FBt_TplRf_Click();
    void FBt_OpenDc_Click(int Index);
    void FBt_Report_Click();

    // ---- The generation (Frm_Report_Gen.cpp) ----
    // A keyword of a section with its value: text, or with `pic` the image key of an icon.
    struct Key_Val {
        const wchar_t* key;
        std::wstring val;
        bool pic = false;
    };
    // Replaces every occurrence of the keyword in the work document by the value as written (cut to
    // 240 characters; its "%" held as Mod_Docgen::Pct_Mrk until the section is filled); nothing when
    // the document does not hold it.
    void Rep_Key_Wrd(const std::wstring& keyword, const std::wstring& value);
    // Replaces the first occurrence of the keyword by the icon of `image` (yellow drawn white).
    void Set_Img_Pic(const std::wstring& keyword, const std::wstring& image);
    // While MRp_PgsPnd: the section's page setup to the target's current section, once.
    void Set_Pag_Fmt(const office::word::Range& section);
    // Fills the section in the work document and writes it at the target's caret.
    // Pastes the section filled with the keys at the target's selection; with `page`, the target's
    // section first takes the section's page setup when it still waits for one.
    void Emt_Sec(const office::word::Range& section, const std::vector<Key_Val>& keys, bool page = true);
    // One heading block: part "C", "H", "F", or "E" with its `section`.
    void Gen_Rep_Hed(const std::wstring& part, const office::word::Range& section = {});
    void Gen_Mdl_Rep();
    void Gen_Mem_Rep();
    void Gen_Def_Rep();
    void Gen_Typ_Rep();
    void Gen_Prc_Rep();
    void Gen_Usr_Rep();

    // ---- The declaration scan and the procedure sheet's rows ----
    // Mode 1: the declarations part of MRp_MdlNm; any other: the lines of member MRp_MemNm.
    void Src_Object(long mode);
    void Get_Arg_Inf();
    void Get_Ref_Inf();

    // ---- Window state ----
    std::wstring MRp_MdlNm, MRp_MemNm;  // module and member shown ("%Declare": declarations part)
    long MRp_KndNo = 0;                 // kind of the chosen entry, 0 before the first choice
    std::wstring MRp_KndNm;             // its format name
    long MRp_KndIx = 0;                 // its settings slot 0 to 23
    long MRp_TplRdy = 0;                // 1 while a valid format-definition document is open
    bool MRp_MsgFlg = false;            // the request to choose a document was shown this opening
    long MRp_TypIdx = 0;                // chosen user-defined type of kind 5
    // The scan's results: definition records, members of the chosen type and the counts.
    vb::Collection<std::wstring> MRp_DefCol, MRp_TypMbr;
    long MRp_VarCnt = 0, MRp_CnsCnt = 0, MRp_TypCnt = 0;
    // The procedure sheet's rows: arguments (Arg_Row), return type and description, callees.
    vb::Collection<std::wstring> MRp_ArgCol, MRp_RefCol;
    std::wstring MRp_RetTyp, MRp_RetCmt;
    std::wstring ArgNam, ArgTyp, ArgDsc, ArgPas, ArgOpt, ArgDef;  // the last argument's fields
    office::word::Document MRp_TgtDoc;  // the target document while it is being used
    // The run: work document, located sections by part letter, page setup pending, page blocks, row.
    office::word::Document MRp_WrkDoc;
    std::map<wchar_t, office::word::Range> MRp_FmtSec;
    bool MRp_PgsPnd = false;
    long MRp_BlkCnt = 0;
    long MRp_RowNo = 0;
    bool MRp_RunFlg = false;  // a run is under way: a second start is ignored
    bool MRp_PctFlg = false;  // a value of the section being filled brought a "%"

    forms::ListView* FLv_Object = nullptr;
    forms::ComboBox* FCx_RepKb = nullptr;
    forms::ComboBox* FCx_TypNm = nullptr;
    forms::StatusBar* FSb_Info = nullptr;

private:
    void Add_Frame() override;
    void Design_Own() override;
    void Load_Own() override;
    void Fit_Object_List();
    bool Refresh_Ready() const override;
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    bool Tail_Writes_Caret() const override { return false; }
    void Layout_Own() override;
    void Query_Unload_Own(int& Cancel, int UnloadMode) override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Object"}; }

    void Form_DblClick();
    void Form_KeyUp(int& KeyCode, int Shift);
    void FCk_CPage_Click();
    void FSb_Info_DblClick();
    void FTx_SysNm_Change();
    void FTx_CPage_Change();
    void FUp_CPage_Change();

    // The status bar's first panel, alone, with `text`, repainted at once.
    void Sts_Txt(const std::wstring& text);
    // A target document added or opened by `open` with the status shown meanwhile, then in front;
    // false, after telling the user, when it failed.
    bool Opn_Tgt_Doc(const std::wstring& status, const std::function<void()>& open);
    // The four controls that need a format-definition document, and the panels of the kinds.
    void Set_Tpl_Ctl();
    // The rows per page the box holds: a whole number 1 to 255 (rounded as typed numbers are), else -1.
    long Get_CPg_Num() const;

    bool Kep_Ans = false;  // the user said No to saving the changed format document: not asked again

    // The run's steps after the choice of the target (Frm_Report_Run.cpp).
    void Run_Rep();
    bool Chk_Fmt_Sec();
    bool Sel_Tgt_Doc();
    void Gen_Rep_Knd();
    // Every table the run wrote from `start` to the caret takes the widths its content needs within
    // the page, when the format document is the add-in's own (Own_Fmt_Doc); a person's format
    // document keeps the widths it gives its tables.
    void Fit_Rep_Tbl(long start);
    // Whether the format document is the add-in's own as it comes with it: byte for byte the program
    // folder's default document. One that cannot be read is taken for a person's.
    bool Own_Fmt_Doc() const;
    // The format document's path: the label shows it shortened in the middle to its width, so that the
    // file's name stays whole; its Tag keeps it whole for the steps that open it.
    void Set_Tpl_Pth(const std::wstring& path);
    std::wstring Tpl_Pth() const;
    // The list of `count` rows with the row paging of kind slot MRp_KndIx: `row(n)` gives row n's
    // keywords; `blank` the keywords of the empty rows that fill the last page.
    void Gen_Row_Lst(long count, const std::function<std::vector<Key_Val>(long)>& row,
                     const std::vector<const wchar_t*>& blank);
    // The progress bar at done of total (held at its full width beyond).
    void Set_Prg_Bar(long done, long total);
    // The section's keywords replaced in the work document, its text copied (all but the last mark).
    void Fil_Wrk_Doc(const office::word::Range& section, const std::vector<Key_Val>& keys);
    // The heading keywords with the current records' values.
    std::vector<Key_Val> Hed_Key() const;
    office::word::Range Fmt_Sec(wchar_t part) const;
};
