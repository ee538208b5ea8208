// The hidden resource form.
#include "core/Frm_BitMap.h"

#include "core/Mod_Main_Err.h"

Frm_BitMap::Frm_BitMap() : Form(Form_Name) { On(L"Form_Load", &Frm_BitMap::Form_Load); }

void Frm_BitMap::Design() {
    // A sizable frame with a title bar: asked to be 10 pixels high it keeps the height of a bare
    // title bar, which the command-bar builder takes as the least tool-window height.
    BorderStyle(2);
    Move(0, 0, 3000, 1500);
    auto& fnt = Add<forms::Label>(L"FLb_FntNm", 120, 120);
    fnt.AutoSize(true);
    fnt.Font().Name = L"Meiryo UI";
    fnt.Caption(L"FLb_FntNm");
    auto& lin = Add<forms::Label>(L"FLb_LinHt", 120, 600);
    lin.AutoSize(true);
    lin.Caption(L"FLb_LinHt");
}

void Frm_BitMap::Form_Load() try {
    Mod_Entry::Set_Chk_Col(*this, FCl_Wrp);
} catch (...) {
    Mod_Main::Err_End(L"Frm_BitMap -> Form_Load");
}
