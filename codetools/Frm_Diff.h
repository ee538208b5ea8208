// The code comparison window: a snapshot folder of the active project's code (written on demand, one
// file per analysable component), the modules whose snapshot differs from their current code, and the
// line differences of one module or of all of them in a code view, grouped by procedure.
#pragma once
#include <string>
#include <vector>

#include "toolwin/Tol_Frm.h"

namespace forms {
class ComboBox;
class CommandButton;
class Label;
class OptionButton;
class PictureBox;
class RichTextBox;
}  // namespace forms

class Frm_Diff : public Mod_Form::Tol_Frm {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Diff";
    Frm_Diff();

    void FBt_AddBF_Click();
    void FBt_SelCf_Click(int Index);
    void FBt_Diff_Click(int Index);
    void FPc_Base_Resize();
    void Dsp_PUp_Mnu();

    // The difference records of the comparison shown, and the display rows in their order.
    const std::vector<std::wstring>& Records() const { return Dif_Res_Col; }
    const std::vector<std::wstring>& Rows() const { return FLs_Diff; }
    // The rich text of the last display.
    const std::wstring& Rtf() const { return Dif_Rtf_Txt; }

    forms::Label* FLb_ValFl = nullptr;
    forms::Label* FLb_ValMs = nullptr;
    forms::ComboBox* FCx_MdlNm = nullptr;
    forms::RichTextBox* FRt_Code = nullptr;
    forms::PictureBox* FPc_ChgMM = nullptr;
    forms::CommandButton* FBt_AddBF = nullptr;
    forms::CommandButton* FBt_SelCf = nullptr;

private:
    Mod_FormS::Standard_Frame_Options Frame_Options() const override;
    void Design_Own() override;
    void Load_Own() override;
    void Fit_Captions();
    Caret_Read Reads_Caret() const override { return Caret_Read::None; }
    bool Refresh_Own(const vb::Variant& arg) override;
    void Layout_Own() override;
    void Focus_Own(long under) override;
    void Unload_Own() override;

    void Form_KeyUp(int& KeyCode, int Shift);
    // Ctrl or Alt with D, S, U, F or N: the window's buttons.
    bool Own_Key(long key, int shift) const override;
    void FCx_MdlNm_Click();
    void FOp_SrtSq_Click(int Index);
    void FOp_HCDsp_Click(int Index);
    void FRt_Code_Click();
    void FRt_Code_KeyUp(int& KeyCode, int Shift);
    void FRt_Code_MouseDown(int Button, int Shift, float X, float Y);
    void FRt_Code_MouseUp(int Button, int Shift, float X, float Y);
    void FMn_Clip_Click(int Index);

    bool Chk_Inp_Fld(int Index);
    void Sav_Dif_Cod();
    void Set_Dif_Mdl();
    void Dsp_Dif_Cod();
    bool Get_Dif_Cod(const std::wstring& component);
    void Srt_Dif_Inf();
    void Set_Res_Lin();
    void Set_Res_Lop(long k);
    std::wstring Fld_Txt() const;
    void Prg_Bar(long i, long n);

    std::vector<std::wstring> Dif_Res_Col;
    std::vector<std::wstring> FLs_Diff;
    std::wstring Dif_Tim_Stm, New_Fdr_Nam, Sel_Mdl_Nam, Dif_Rtf_Txt;
    bool Cod_Chg_Flg = false;
    size_t Dif_Cod_Sig = 0;  // the code's fingerprint at that time (Frm_Diff_Snp::Cod_Sig)
    bool Fst_Act_Flg = false;
    int Mus_Btn = 0;
};
