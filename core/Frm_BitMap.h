// The hidden resource form: never shown. Its label FLb_FntNm is the probe of the UI font check
// (Set_Sys_Fnt), and the line metrics (Set_Drw_Inf) measure with a label they add to it; the
// command-bar builder measures the least tool-window height with the form itself.
#pragma once
#include "core/Mod_Entry.h"
#include "platform/forms/Form.h"

class Frm_BitMap : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_BitMap";
    Frm_BitMap();

private:
    void Design() override;
    void Form_Load();

    Mod_Entry::Wrp_Col FCl_Wrp;
};
