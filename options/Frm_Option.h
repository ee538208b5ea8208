// The options dialog: every setting of the add-in on sixteen pages chosen from a page list, checked,
// stored into the settings records and saved by 設定, refilled with the defaults by 規定値. The pages
// are built, filled, stored and printed from one table of rows (Frm_Option_Tbl.h).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Mod_Entry.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_Option : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Option";
    Frm_Option();

    forms::ListBox* FLx_Menu = nullptr;      // the page list: entry k shows page k + 1
    forms::PictureBox* FPc_CmdBt = nullptr;  // the button panel
    forms::PictureBox* FPc_Look = nullptr;   // the picture under the page list, hidden after loading
    forms::CommandButton* FBt_Update = nullptr;
    forms::CommandButton* FBt_Cancel = nullptr;
    forms::CommandButton* FBt_Default = nullptr;

    forms::Frame& FFr_Option(int page);  // 1 .. 16

    // Public: the image buttons and the keys reach them by name.
    void FBt_Update_Click();
    void FBt_Cancel_Click();
    void FBt_Default_Click();
    void FBt_Font_Click(int Index);
    void FBt_StaDf_Click();
    void FBt_StaRf_Click(int Index);

    // Fills every control from the settings: mode 0 also the phrase folder (remembered in
    // OPT_StaFdr), any other mode leaves that box as it is.
    void Set_Opt_Val(long mode);
    // One page as text, a line per control: its name, what it is for and what it shows.
    std::wstring Prt_Opt_Pag(int page);

    // The phrase folder as shown when the dialog opened.
    const std::wstring& Sta_Fdr() const { return OPT_StaFdr; }

private:
    Mod_Entry::Wrp_Col OPT_CtlCol;  // the control wrappers, kept while the dialog is loaded
    std::wstring OPT_StaFdr;
    // SysInfA as it was when the dialog opened: a dialog closed without 設定 puts it back (but for the
    // custom colours, which the colour dialog keeps at once).
    Mod_SysInf::Sys_Inf_A OPT_OrgInf;
    // The custom colours as the colour dialog last left them (規定値 resets them in the settings).
    std::array<Mod_SysInf::Long, 16> OPT_CusClr{};
    bool OPT_Applied = false;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Unload(int& Cancel);
    void FLx_Menu_Click();

    void FLb_Font_Click(int Index);
    void FLb_FntCl_Click(int Index);
    void FLb_FBClr_Click(int Index);
    void FLb_FntCl_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void FLb_FBClr_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void FCk_WinBC_Click();
    void FCk_DspGd_Click();
    void FCk_WScrl_Click();

    // The typing check of the twelve number boxes, one change handler each.
    void FTx_SLlen_Change();
    void FTx_SCMax_Change();
    void FTx_ViwCn0_Change();
    void FTx_IdtCn_Change();
    void FTx_ViwCn1_Change();
    void FTx_AutSL0_Change();
    void FTx_AutSL1_Change();
    void FTx_DfMax_Change();
    void FTx_DfOpt0_Change();
    void FTx_DfOpt1_Change();
    void FTx_DfOpt2_Change();
    void FTx_DspAD_Change();

    void Chk_UPB_Txt(forms::UpDown& upDown, const std::wstring& name);
    bool Chk_UPB_Val(forms::UpDown& upDown, long page, const std::wstring& name);
    bool Chk_Fnc_Opt();
    void Put_Opt_Val();
    bool Chk_Cmt_Chg();
    void Shw_Opt_Pag(long index);

    // The up-down controls write their value into their buddy box (the arrows move it).
    std::vector<forms::Sink_Conn> OPT_UpdCnn;
    void Set_Upd_Bdy(forms::UpDown& upDown);
    void Set_Fnt_Cap(int index);
};
