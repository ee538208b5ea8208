// The replace dialog: one row per word of the current search, the word beside the box for its
// replacement. Accepting checks the pairs and leaves them in the search's replace lists with
// MMn_RepAcc set; the dialog changes no code itself.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

namespace Srch {
extern bool& MMn_RepAcc;  // the replace dialog was accepted
}

class Frm_Replace : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Replace";
    static constexpr int Row_Max = 20;
    Frm_Replace();

    // Public: the image buttons reach them by name.
    void FBt_Start_Click();
    void FBt_Cancel_Click();

private:
    Mod_Entry::Wrp_Col FCl_Wrp;

    void Design() override;
    void Form_Load();
    void Form_Activate();
    void Form_KeyPress(int& KeyAscii);
    void Form_KeyUp(int& KeyCode, int Shift);
    void Form_Unload(int& Cancel);
    void FTx_RepWd_GotFocus(int Index);
};
