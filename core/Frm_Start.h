// The splash window of the start-up. Its first activation runs the folder check (Chk_Ctl_Fdr) and
// leaves its result in MMn_StaErr; it closes itself at once after a failed check, otherwise at the
// first tick of its 200 ms timer that comes at least 1.2 seconds after that activation.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

class Frm_Start : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Start";
    Frm_Start();

private:
    void Design() override;
    void Form_Load();
    void Form_Activate();
    void FTm_Wait_Timer();
    void Form_Unload(int& Cancel);

    forms::Image* FIm_VB6 = nullptr;  // one picture per edition
    forms::Image* FIm_Exl = nullptr;
    forms::Image* FIm_Acs = nullptr;
    forms::Image* FIm_Wrd = nullptr;
    forms::Timer* FTm_Wait = nullptr;
    bool act_flg_ = false;            // the first activation has run
    unsigned long str_tim_ = 0;       // timeGetTime at that activation
    Mod_Entry::Wrp_Col FCl_Wrp;
};
