// Shared set-up of the tool-window tests: default settings, a few keywords and a form that holds a
// rich-text box, an image list with its picture box and a report list.
#pragma once
#include <string>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "tests/support/Test_Env.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace tw {

class Frm_View : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_View";
    Frm_View() : Form(Form_Name) {}
    forms::RichTextBox* FRt_Result = nullptr;
    forms::ImageList* FIm_Menu1 = nullptr;
    forms::PictureBox* FPc_BitMap = nullptr;
    forms::ListView* FLv_Modul = nullptr;

private:
    void Design() override {
        FRt_Result = &Add<forms::RichTextBox>(L"FRt_Result", 0, 0, 6000, 3000);
        FIm_Menu1 = &Add<forms::ImageList>(L"FIm_Menu1");
        FPc_BitMap = &Add<forms::PictureBox>(L"FPc_BitMap", 0, 3000, 600, 600);
        FLv_Modul = &Add<forms::ListView>(L"FLv_Modul", 0, 3300, 6000, 2000);
    }
};

// A form named as the form inspector, which some framework procedures treat apart.
class Frm_Inform : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Inform";
    Frm_Inform() : Form(Form_Name) {}

private:
    void Design() override { Mod_FormS::Add_Fnc_Bar(*this, 4000); }  // every tool window carries the function bar
};

class Tw_Test : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        Mod_SysInf::Int_SysInf(0);
        Mod_SysInf::SysInfA.FntNm2 = L"ＭＳ ゴシック";
        Mod_SysInf::SysInfA.FntSz2 = 10;
        for (const wchar_t* k : {L"Sub", L"End", L"Dim", L"As", L"Long", L"Call", L"If", L"Then"})
            Mod_Main::MMn_KWdDic[1].Add(k, k);
        Mod_Main::MMn_TxtLinHt = 240;
    }
};

}  // namespace tw
