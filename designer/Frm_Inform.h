// The control information window: bound at load to one user-form module (FVl_MdlNm), it lists the
// controls of that module's designer with a tab-order key, one chosen property and an event mark,
// shows the event procedures of the selected control in a second pane, keeps the list's selection
// and the designer's in step, and hands the selected control to the property dialog, the code search
// and the tab-order correction; its pop-up menu copies the list.
//
// Rows keep what the dialogs and the hooks read of them: the row text is a blank and the control's
// Name, its key the Name; sub-item 1 the Tab text, 2 the chosen property, 3 the tab-order key (the
// TabIndex of each container level, outermost first, "000" each), 5 the sort key, 6 the type name.
#pragma once
#include <memory>
#include <string>

#include "platform/forms/List_View.h"
#include "toolwin/Tol_Frm.h"

class Cls_Split;

namespace vbe {
class Control;
}
namespace forms {
class CheckBox;
class ComboBox;
class ListBox;
class PictureBox;
}  // namespace forms

class Frm_Inform : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Inform";
    Frm_Inform();
    ~Frm_Inform() override;

    // ---- public, also called by name ----
    std::wstring FVl_MdlNm;  // the form module whose controls the window shows
    void FBt_Propr_Click();
    void FBt_Search_Click();
    void FBt_TabOdr_Click();
    void FCx_Cntrl_Click();
    void FCx_ProSb_Click();
    void FLv_Cntrl_ColumnClick(forms::ColumnHeader& ColumnHeader);
    void Set_Lst_Itm(const std::shared_ptr<vbe::Control>& ag_Cntrl, forms::ListItem& ag_LstIt);
    void Set_Tab_Seq(const std::shared_ptr<vbe::Control>& ag_Cntrl, forms::ListItem& ag_LstIt, long ag_TabIx);
    void Set_Ctl_Lst();
    void Dsp_PUp_Mnu(forms::ListView* list);

    // The column 3 text of property kind `kind` (codes 1 to 9) of the control; empty for none.
    std::wstring Get_Pro_Fld(const std::shared_ptr<vbe::Control>& control, long kind);
    // The list copy: mode 0 to the clipboard, any other into the spreadsheet.
    void Cpy_Ctl_Inf(int mode);

    forms::ListView* FLv_Cntrl = nullptr;
    forms::ListView* FLv_Event = nullptr;
    forms::ComboBox* FCx_Cntrl = nullptr;
    forms::ComboBox* FCx_ProSb = nullptr;
    forms::CheckBox* FCk_Event = nullptr;

private:
    // ---- Tol_Frm ----
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    bool Refresh_Own(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Focus_Own(long under) override;
    void Position_Own() override;
    void Unload_Own() override;
    std::vector<std::wstring> Drawn_Lists() const override { return {L"FLv_Cntrl", L"FLv_Event"}; }

    // ---- the window ----
    void Form_KeyUp(int& KeyCode, int Shift);
    void FPc_Base_Resize();
    void FOb_Split_Resize(forms::Control& pane);
    void Sav_Frm_Inf();

    // ---- the control list ----
    void Set_Cntrl(bool force);
    void Set_Pro_CBx();
    void Set_Ctl_CBx();
    long Pro_Cod() const;  // the code of the chosen property kind

    // ---- the event list ----
    void Set_Event();
    bool Chk_Event(const std::wstring& name);
    void FCk_Event_Click();
    void FLv_Event_ItemClick(forms::ListItem& Item);
    void FLv_Event_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Event_MouseUp(int Button, int Shift, float X, float Y);
    void FLv_Event_GotFocus();

    // ---- selection sync ----
    void Set_Sel_Typ();
    void Set_Sel_Lst();
    void FLv_Cntrl_ItemClick(forms::ListItem& Item);
    void FLv_Cntrl_DblClick();
    void FLv_Cntrl_GotFocus();
    void FLv_Cntrl_KeyUp(int& KeyCode, int Shift);
    void FLv_Cntrl_MouseDown(int Button, int Shift, float X, float Y);
    void FLv_Cntrl_MouseUp(int Button, int Shift, float X, float Y);

    // ---- hand-overs ----
    void FMn_PopMn_Click(int Index);

    std::unique_ptr<Cls_Split> FOb_Split;
    forms::PictureBox* FPc_Item1 = nullptr;
    forms::PictureBox* FPc_Item2 = nullptr;
    forms::PictureBox* FPc_ProSb = nullptr;
    forms::ListBox* FLs_Cntrl = nullptr;
    long Inf_Ctl_Cnt = 0;      // designer controls when the list was last built
    long Inf_Key_Len = 0;      // length of the longest tab-order key
    // While the list is built: the names of the form module's event procedures, read once.
    bool evt_held_ = false;
    std::vector<std::wstring> evt_nms_;
    void Hld_Evt_Nms(bool on);
};
