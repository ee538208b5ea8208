// The variables and constants window: the definitions visible from the procedure at the caret, from
// its module or from the whole project (FLv_Value), and the selected one's details (FLv_Item). A row's
// key is "I" and the five-digit place of its definition in MRf_ValTbl, its tag the definition's name;
// the module column keeps the module in its Tag and shows it only where a run of its rows starts. The
// filter row (Flt_Row) switches the list into a name filter over the whole project.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/List_View.h"
#include "toolwin/Flt_Row.h"
#include "toolwin/Tol_Frm.h"

class Cls_Split;

namespace Frm_Value_Lst {
// The word test of a row: every word must match. "/x" tests x against the module, ".x" against the
// comment, a blank and the name, ",x" against the type, any other word against the name; an empty
// remainder adds no condition; a remainder with "*" must match the whole target as a Like pattern
// (both upper-cased), any other must occur in it in any case.
bool Chk_Val_Wrd(const std::vector<std::wstring>& words, const std::wstring& name, const std::wstring& module,
                 const std::wstring& comment, const std::wstring& type);
// Whether a definition of kind code `kind` passes the kind choice.
bool Chk_Val_Knd(long choice, const std::wstring& kind);
// The small-icon key of a definition: by scope code and kind code; `user` its type is a known Type.
std::wstring Val_Icn_Key(const std::wstring& scope, const std::wstring& kind, bool user);
// The kind word of a small-icon key ("Argument" for V_ArgVl, by its last character otherwise).
std::wstring Val_Knd_Wrd(const std::wstring& icon);
// Column 4: the type, "=" and the value (the value alone without type); an event keeps its type.
std::wstring Val_Typ_Txt(const std::wstring& type, const std::wstring& value, const std::wstring& kind);
// The caret word cut into qualifier and word at its first ".".
void Sep_Val_Wrd(std::wstring& word, std::wstring& qualifier);
// The table entry at `pos` opened into the definition fields; its level (0 procedure, 1 module, 2 other).
long Val_Opn_Ent(long pos);
// The detail row "スコープ" from the row's scope mark.
std::wstring Val_Scp_Txt(const std::wstring& mark);
// The detail row "定義文" from a code line: leading blanks gone, doubled blanks collapsed, the trailing
// comment cut off (into MRf_CmtTxt).
std::wstring Val_Dcl_Txt(const std::wstring& line);
// An argument's scope field: the argument as written (before its NUL), or the passing information after it.
std::wstring Val_Arg_Prt(const std::wstring& scope, bool passing);
// The copy titles: of the definition list by its base member and module, scope choice and kind choice;
// of the detail list by the selected row's column 4 and text.
std::wstring Val_Cpy_Ttl(const std::wstring& member, const std::wstring& module, long scope, long kind);
std::wstring Dtl_Cpy_Ttl(const std::wstring& type, const std::wstring& text);

// One row of a member list: the block's header (its statement's comment), then its members.
struct Mem_Row {
    std::wstring name, bounds, type, comment;
    long value = 0;  // an Enum member's value
    long line = 0;   // the statement's first line
};
// The Type (enm false) or Enum `name` read from lines 1..count of a module (line(l) gives line l):
// continued lines joined, a leading line label dropped, the header found by the declaration parser,
// the members by the member parsers until the block's end; a "#" line inside the block is no
// member. Empty when the header is not found.
std::vector<Mem_Row> Scn_Mem_Blk(long count, const std::function<std::wstring(long)>& line, bool enm,
                                 const std::wstring& name);
// How the window's filter row differs: ":" is refused, Down and Enter act with any modifier.
extern const Flt_Row::Flt_Prf Val_Prf;
}  // namespace Frm_Value_Lst

class Frm_Value : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Value";
    Frm_Value();
    ~Frm_Value() override;

    // ---- called by name ----
    void FBt_Decla_Click();
    void FBt_Back_Click();
    void FBt_Code_Click();
    void FBt_ClrCh_Click();
    void FBt_Update_Click();
    void FPc_Base_Resize();
    void Ctl_Cmd_Btn();
    void Dsp_PUp_Mnu(forms::ListView* list);

    // ---- the list (public for the tests and the benchmarks) ----
    void Set_Value(bool force, bool focusList);
    void Set_Value_Seq();

    std::wstring Bas_Mdl_Nam, Bas_Mem_Nam;
    std::wstring Sel_Wrd, Sel_Qlf, Lst_Wrd, Bld_Stm, Dtl_Mdl;
    bool LodFlg = false, ActFlg = false, AllFlg = false;
    std::vector<std::wstring> Wrd_Ary;

    forms::ListView* FLv_Value = nullptr;
    forms::ListView* FLv_Item = nullptr;
    Flt_Row::Flt_Box Flt;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    bool Refresh_Own(const vb::Variant& arg) override;
    void After_Tail(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Position_Own() override;
    void Focus_First(long under) override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Item", L"FLv_Value", L"FLv_DDLst"}; }

    // ---- the window ----
    void Fcs_Lst();
    void Form_KeyUp(int& KeyCode, int Shift);
    // Ctrl or Alt with L, C, R, D, E, S or U, and Ctrl+Delete: the filter box and the buttons.
    bool Own_Key(long key, int shift) const override;
    void Sav_Frm_Inf();
    void FOb_Split_Resize(forms::Control& pane);
    void FCk_Item_Click();
    void FOp_DspOb_Click(int Index);
    void FOp_Scope_Click(int Index);
    void Opt_Clk(forms::Control& opt, long& choice, int Index);
    void FMn_ClrCh_Click();

    // ---- the actions (Frm_Value_Act.cpp) ----
    void Mov_Src_Prc(int mode);
    void FLv_Value_ItemClick(forms::ListItem& Item);
    void FLv_Value_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Value_DblClick();
    void FLv_Value_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void FLv_Value_KeyPress(int& KeyAscii);
    void FLv_Value_KeyUp(int& KeyCode, int Shift);
    void FLv_Value_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Value_GotFocus();
    void FLv_Value_LostFocus();
    void FLv_Item_ItemClick(forms::ListItem& Item);
    void FLv_Item_DblClick();
    void FLv_Item_KeyUp(int& KeyCode, int Shift);
    void FLv_Item_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Item_GotFocus();
    void FLv_Item_LostFocus();
    void FMn_VCopy_Click(int Index);
    bool Itm_Mem_Row() const;  // a member row (not the header) of a member list is selected

    // ---- the filter row ----
    void FTx_SelCh_Change();
    void FTx_SelCh_KeyPress(int& KeyAscii);
    void FTx_SelCh_KeyUp(int& KeyCode, int Shift);
    void FPc_DDlIx_MouseMove(int Button, int Shift, float X, float Y);
    void FLv_DDLst_ItemClick(forms::ListItem& Item);
    void FLv_DDLst_KeyUp(int& KeyCode, int Shift);
    void FLv_DDLst_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_LstDl_Click();

    // ---- the lists ----
    void Set_Val_Lin(long& pos);
    // ---- the detail list (Frm_Value_Dtl.cpp) ----
    // The selected row's record loaded; with rebuild the detail list made anew by its kind; in a member
    // list the wanted member selected.
    void Set_Item(bool rebuild);
    void Set_Item_Val();
    void Set_Item_Typ();
    void Set_Item_Enm();
    void Set_Item_Mem(const std::wstring& name, bool enm);
    void Sel_Val_Row(const std::wstring& tag);

    std::unique_ptr<Cls_Split> FOb_Split;
    bool rsz_ = false;
};
