// The project structure window: the modules of the analysed project with their change marks,
// procedure counts and line totals in the upper pane, the procedures of the selected module below
// (or, in the second list mode, every procedure of the project in one list), two filter combos,
// header sorts, copies and the step-count report of the maintenance menu.
//
// The lists are built one row per record of the analysis store. Rows keep what the other windows
// and the hooks read of them: a procedure row's key is module "." member, its Tag the five-digit line
// of its latest change; the module column of the all-procedures list shows a module only where a run
// of its rows starts ("|" with the image "C_NoDef" on the rows that continue it; toolwin/Lst_Hlp.h);
// the copies go through Mod_FormS::Cpy_Lst_Inf.
#pragma once
#include <memory>
#include <string>

#include "platform/forms/List_View.h"
#include "toolwin/Tol_Frm.h"

class Cls_Split;

namespace vbe {
class VBComponent;
}
namespace forms {
class ComboBox;
class CommandButton;
class Menu;
class PictureBox;
}  // namespace forms

class Frm_List : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_List";
    Frm_List();
    ~Frm_List() override;

    // ---- called by name ----
    void FBt_List_Click();
    void FBt_LSize_Click(int Index);
    void FCx_Membr_Click();
    void FCx_Modul_Click();
    void Set_Membr();
    void Rev_Control();
    void Dsp_PUp_Mnu(forms::ListView* list);

    // ---- the lists (the window's own; public for the tests and the benchmarks) ----
    void Set_Modul();
    void Set_Modul_Seq();
    void Set_Membr_Seq();
    void Set_MemAl();
    void Set_MemAl_Seq();
    void Int_List();
    // The pane-size state: the captions of the two pane-size buttons joined ("▼▲", "▲▲", "▼▼").
    std::wstring Lst_Siz() const;
    // The step-count report of the maintenance menu, line by line as it goes to the trace.
    static std::vector<std::wstring> Get_Stp_Cnt();

    // ---- formatters ----
    static std::wstring Edt_Count(long n);
    static std::wstring Set_UDt_Inf(const std::wstring& key);

    forms::ListView* FLv_Modul = nullptr;
    forms::ListView* FLv_Membr = nullptr;
    forms::ComboBox* FCx_Modul = nullptr;
    forms::ComboBox* FCx_Membr = nullptr;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    bool Before_Analysis(const vb::Variant& arg) override;
    bool Refresh_Own(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Focus_First(long under) override;
    void Position_Own() override;
    void Tick_End() override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Modul", L"FLv_Membr"}; }

    // ---- the window ----
    void Form_KeyUp(int& KeyCode, int Shift);
    void FPc_Base_Resize();
    void FOb_Split_Resize(forms::Control& pane);
    void Sav_Frm_Inf();
    void Set_Lst_Cap(const std::wstring& caption);
    bool Mod_One() const;

    // ---- the lists ----
    // What the rows of one module share: its image (Set_Mdl_Img) and the module column's tip.
    struct Mdl_Row {
        std::wstring img, tip;
    };
    void Add_Mem_Row(bool all, long row, const Mdl_Row* module = nullptr);
    void Sel_Crt_Row(forms::ListView& lv, const std::wstring& key);
    // ---- the filters ----
    void Set_Mdl_Lst();
    void Set_Mem_Lst();
    void Set_MAl_Lst();
    void Fil_Cbo(forms::ComboBox& cbo, std::vector<std::wstring> items, size_t cut, const std::wstring& keep,
                 bool reset);
    bool Chk_Mdl_DOb() const;
    bool Chk_Mem_DOb() const;

public:
    static bool Chk_Def_Stm(const std::wstring& module);

private:
    // ---- the actions ----
    void FLv_Modul_ItemClick(forms::ListItem& Item);
    void FLv_Membr_ItemClick(forms::ListItem& Item);
    void Mdl_Itm_Clk();
    void Mem_Itm_Clk();
    void FLv_Modul_KeyUp(int& KeyCode, int Shift);
    void FLv_Membr_KeyUp(int& KeyCode, int Shift);
    void FLv_Modul_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Membr_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Modul_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Membr_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Modul_GotFocus();
    void FLv_Membr_GotFocus();
    void FLv_Modul_LostFocus();
    void FLv_Membr_LostFocus();
    void FLv_Modul_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void FLv_Membr_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void FMn_CCopy_Click(int Index);
    void FMn_PackF_Click(int Index);

public:
    // The next sort of the all-procedures list after a click on header column `col` (1 or 4).
    static int Nxt_MAl_Sq(int sort, long col);

private:
    std::unique_ptr<Cls_Split> FOb_Split;
    forms::PictureBox* FPc_Item1 = nullptr;
    forms::PictureBox* FPc_Item2 = nullptr;
    forms::PictureBox* FPc_Split = nullptr;
    forms::CommandButton* FBt_List = nullptr;
    bool rst_ = false;      // the settings were reset: the unload stores nothing
};
