// A framed tool window for the frame tests: the shared menus with the function menu's window
// entries, the tool-bar strip with the fifteen-button bar, the command strip, the content area, the
// code scroll bar, the four-panel status bar with its progress overlay and the kind images. Its
// resize handler keeps the status bar at the bottom and lays the frame out, as the tool windows do.
#pragma once
#include <memory>
#include <string>

#include "core/Mod_Entry.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "tests/support/addin/Prj_Bld.h"
#include "tests/support/addin/Ui_Env.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace tf {

// Kind pictures: pure yellow around a square of the picture's own colour.
inline forms::Picture Knd_Pic(forms::Color c) {
    forms::Bitmap b(16, 16, forms::RGB(255, 255, 0));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) b.Set(x, y, c);
    return forms::Make_Picture(std::move(b));
}

class Frm_Twin : public forms::Form {
public:
    explicit Frm_Twin(std::wstring name) : Form(std::move(name)) {
        On(L"Form_Load", &Frm_Twin::Form_Load);
        On(L"Form_Resize", &Frm_Twin::Form_Resize);
    }
    Mod_Entry::Wrp_Col wrappers;

private:
    bool in_resize_ = false;
    void Design() override {
        BorderStyle(2);
        Move(0, 0, 9000, 6000);
        const std::pair<const wchar_t*, forms::Color> kinds[] = {
            {L"C_Module", forms::RGB(0, 128, 0)}, {L"C_Class", forms::RGB(0, 0, 128)},
            {L"C_Form", forms::RGB(128, 0, 0)},   {L"C_Sheet", forms::RGB(0, 128, 128)},
            {L"C_Sub", forms::RGB(10, 20, 30)},   {L"C_SubP", forms::RGB(40, 50, 60)},
            {L"C_Func", forms::RGB(70, 80, 90)},  {L"C_FuncP", forms::RGB(100, 110, 120)},
            {L"C_Def", forms::RGB(130, 140, 150)}};
        Mod_FormS::Add_Std_Frm(*this, {9000, 4000, 5400, true, [&](std::wstring_view key) {
                                           for (const auto& [k, c] : kinds)
                                               if (k == key) return Knd_Pic(c);
                                           return Knd_Pic(forms::RGB(0, 0, 0));
                                       }});
    }
    void Form_Load() { Mod_Entry::Set_Chk_Col(*this, wrappers); }
    void Form_Resize() {
        if (in_resize_) return;
        in_resize_ = true;
        auto& sb = Controls(L"FSb_Info");
        sb.Move(0, ScaleHeight() - sb.Height(), ScaleWidth(), sb.Height());
        Mod_FormS::Dsp_Scr_Bar(*this);
        in_resize_ = false;
    }
};

class Frame_Env : public qt::Ui_Env {
protected:
    void SetUp() override {
        qt::Ui_Env::SetUp();
        for (const wchar_t* n : {L"Frm_List", L"Frm_Report", L"Frm_Chart"})
            forms::Register_Form(n, [n] { return std::make_unique<Frm_Twin>(n); });
    }
    void TearDown() override {
        for (forms::Form* f : forms::Forms()) forms::Unload(*f);
        qt::Ui_Env::TearDown();
    }
    static forms::Form& Open(const wchar_t* name = L"Frm_List") {
        auto& f = forms::Instance(name);
        f.Show();
        return f;
    }
    // The module's code window, shown and active, with the caret at a character column.
    static std::shared_ptr<vbe::CodePane> Caret(qa::Prj_Bld& p, const std::wstring& module, long line, long col = 1) {
        auto pane = p.Code(module)->CodePane();
        pane->Show();
        pane->Set_Char_Selection({line, col, line, col});
        return pane;
    }
};

}  // namespace tf
