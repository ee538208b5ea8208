// The change history window: the procedure history of the analysed project, newest first, as a list
// whose rows move the code pane to the remembered line, or, from the filter box, a search of the
// procedure names of the whole project. A row's key is module "." procedure, its text the procedure
// name and a blank; the module column keeps the module in its Tag and shows it only where a run of
// its rows starts (Lst_Hlp); the seventh column's Tag is the five-digit line of the procedure's
// history entry. The check boxes of the whole history and the pop-up menu move entries to the front
// or delete them; the filter row (Flt_Row) switches between the two modes.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/List_View.h"
#include "toolwin/Flt_Row.h"
#include "toolwin/Tol_Frm.h"

namespace Frm_Move_Lst {
// One entry of the procedure history: the remembered line (five digits), module and procedure.
struct His_Ent {
    std::wstring Lin, Mdl, Mem;
    bool operator==(const His_Ent&) const = default;
};
// The procedure history in its order, newest first; an item without "." after its line gives an
// empty procedure.
std::vector<His_Ent> Get_His_Ent();
// The word test of a row: every word must match. A word "/x" tests x against the module, ".x" against
// the comment, a blank and the member, any other word against the member; an empty remainder adds no
// condition; a remainder with "*" must match the whole target as a Like pattern (both upper-cased),
// any other must occur in it in any case. A pattern that Like refuses matches nothing.
bool Chk_Mov_Wrd(const std::vector<std::wstring>& words, const std::wstring& module, const std::wstring& member,
                 const std::wstring& comment);
// The next sort of the list after a click on header `col` (1 or 4) in the mode (`search`: name search).
int Nxt_Mov_Sq(int sort, long col, bool search);
// How the window's filter row differs: ":" may be typed (the history mode), typing ":" keeps the list.
extern const Flt_Row::Flt_Prf Mov_Prf;
}  // namespace Frm_Move_Lst

class Frm_Move : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Move";
    Frm_Move();
    ~Frm_Move() override;

    // ---- called by name ----
    void FBt_ClrCh_Click();
    void Set_MovLs();
    void Rev_Control();
    void Dsp_PUp_Mnu(forms::ListView* list);

    // ---- the list (public for the tests and the benchmarks) ----
    void Set_Mov_Seq();

    forms::ListView* FLv_Move = nullptr;
    Flt_Row::Flt_Box Flt;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    bool Before_Pause(const vb::Variant& arg) override;
    bool Analysis_Due() const override;
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Tick_Refused(long focus) override;
    void Position_Own() override;
    void Focus_First(long under) override;
    void Tick_Refresh(long focus) override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Move", L"FLv_DDLst"}; }

    // ---- the window ----
    void Form_KeyUp(int& KeyCode, int Shift);
    void Sav_Frm_Inf();
    void FLv_Move_ItemClick(forms::ListItem& Item);
    void FLv_Move_KeyUp(int& KeyCode, int Shift);
    void FLv_Move_KeyPress(int& KeyAscii);
    void FLv_Move_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Move_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Move_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void FLv_Move_GotFocus();
    void FLv_Move_LostFocus();
    void FCk_ScApi_Click();
    void FMn_CCopy_Click(int Index);
    void Mov_Itm_Clk();

    // ---- history editing ----
    void FMn_MovHs_Click();
    void FMn_AlgHs_Click(int Index);
    void FMn_ClrCh_Click();
    void Sel_Fst_Row();

    // ---- the filter row ----
    void FTx_SelCh_Change();
    void FTx_SelCh_KeyPress(int& KeyAscii);
    void FTx_SelCh_KeyUp(int& KeyCode, int Shift);
    void FPc_DDlIx_MouseMove(int Button, int Shift, float X, float Y);
    void FLv_DDLst_ItemClick(forms::ListItem& Item);
    void FLv_DDLst_KeyUp(int& KeyCode, int Shift);
    void FLv_DDLst_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_LstDl_Click();

    // ---- the list ----
    void Set_Mov_Lin(long row);

    bool lod_ = false;      // loaded, not yet refreshed: the filter box's changes do nothing
    bool jmp_ = false;      // a row click has just moved the code pane
    bool pop_skp_ = false;  // the coming right release opens no pop-up menu
    std::vector<std::wstring> wrd_;  // the filter words of the last rebuild
    bool tst_ = false;               // the rebuild tests each member against them
    std::unordered_map<std::wstring, std::wstring> img_;  // module image keys met in the rebuild
};
