// The change history window: the procedure history of the analysed project, newest first, as a list
// whose rows move the code pane to the remembered line, or, from the filter box, a search of the
// procedure names of the whole project. A row's key is module "." procedure, its text the procedure
// name and a blank; the module column keeps the module in its Tag and shows it only where a run of
// its rows starts (Frm_List_Run); the seventh column's Tag is the five-digit line of the procedure's
// history entry.
#pragma once
#include <string>
#include <vector>

#include "platform/forms/List_View.h"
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
// any other must occur in it in any case.
bool Chk_Mov_Wrd(const std::vector<std::wstring>& words, const std::wstring& module, const std::wstring& member,
                 const std::wstring& comment);
}  // namespace Frm_Move_Lst

class Frm_Move : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Move";
    Frm_Move();
    ~Frm_Move() override;

    // ---- called by name ----
    void Set_MovLs();
    void Rev_Control();
    void Dsp_PUp_Mnu(forms::ListView* list);

    forms::ListView* FLv_Move = nullptr;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Std_Frm_Opt Frm_Opt() const override;
    void Design_Own() override;
    void Lod_Own() override;
    void Rfr_Own(const vb::Variant& arg) override;
    void Lay_Own() override;
    void Fcs_Own(long under) override;
    void Pos_Own() override;
    std::vector<std::wstring> Drw_Lst() const override { return {L"FLv_Move"}; }

    void FLv_Move_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_CCopy_Click(int Index);
    void Add_Mov_Row(const Frm_Move_Lst::His_Ent& e, long row);
};
