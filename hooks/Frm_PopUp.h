// The definition pop-up: a small floating window below the caret that shows the definition found
// for the word at the caret, coloured as code, with links to jump to the definition and back, to
// search the element or show the procedure's control statements. It shows the look-up fields of
// Mod_Hook_Typ.h; only the text gets a blank first line here.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

namespace forms {
class RichTextBox;
class PictureBox;
class Label;
}  // namespace forms

class Frm_PopUp : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_PopUp";
    Frm_PopUp();

    forms::RichTextBox* FRt_Info = nullptr;
    forms::PictureBox* FPc_SLine = nullptr;
    forms::Label* FLb_DspCS = nullptr;
    forms::Label* FLb_SLine = nullptr;
    forms::PictureBox* FPc_LenCp = nullptr;

    void Set_Prc_Lin();  // the code pane to the procedure found ("P", "M", "A")
    void Set_Def_Lin();  // the code pane to the declaration line found ("D")

private:
    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void FRt_Info_Click();
    void FRt_Info_KeyDown(int& KeyCode, int Shift);
    void FRt_Info_MouseMove(int Button, int Shift, float X, float Y);
    void FLb_SLine_Click();
    void FLb_SLine_DblClick();
    void FLb_DspCS_Click();
    void Set_Fcs();

    Mod_Entry::Wrp_Col FCl_Wrp;
    bool rsz_ = false;
};
