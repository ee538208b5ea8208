// Fixture of the inspector's tests: the shared tool-window fixture on a workbook with one user form
// whose designer holds a frame with a text box, a multi-page with two pages and a button on the
// second page, labels with and without an accelerator, and buttons with and without tab stop; the
// form's code has form events and events of some controls. The window opens as the menus open it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Mod_SysInf.h"
#include "designer/Frm_Inform.h"
#include "designer/Mod_Designer.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "tests/support/addin/Lst_Rows.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace dg {

inline constexpr const wchar_t* Frm_Code = LR"(
Private Sub UserForm_Initialize()
End Sub

Private Sub CmdOk_Click()
End Sub

Private Sub Text10_Change()
End Sub

Private Sub cmdok_MouseDown(ByVal Button As Integer, ByVal Shift As Integer, ByVal X As Single, ByVal Y As Single)
End Sub

Private Sub UserForm_Click()
End Sub)";

// A designer control: type, name, caption, container, TabIndex, TabStop.
struct Ctl_Row {
    const wchar_t* type;
    const wchar_t* name;
    const wchar_t* caption;
    const wchar_t* parent;
    long tab;
    bool stop;
};
inline const std::vector<Ctl_Row> Ctl_Rows = {
    {L"Frame", L"Fra1", L"枠", L"", 0, true},
    {L"TextBox", L"Txt1", nullptr, L"Fra1", 0, false},
    {L"TextBox", L"Text10", nullptr, L"", 1, true},
    {L"Label", L"Lbl1", L"名前(&N)", L"", 2, false},
    {L"Label", L"Lbl2", L"説明", L"", 3, false},
    {L"CommandButton", L"CmdOk", L"OK", L"", 4, false},
    {L"MultiPage", L"Mp1", nullptr, L"", 5, true},
    {L"Page", L"Pg1", L"一", L"Mp1", -1, true},
    {L"Page", L"Pg2", L"二", L"Mp1", -1, true},
    {L"CommandButton", L"CmdIn", L"中", L"Pg2", 0, true},
};

class Dsg_Env : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Module(L"Mod_A", L"Public Sub Main()\nEnd Sub").Form(L"Frm_A", Frm_Code);
        Start(p);
        for (const Ctl_Row& r : Ctl_Rows) {
            auto c = Des().Add(r.type, r.name);
            if (r.caption) c->Set_Property(L"Caption", std::wstring(r.caption));
            if (r.tab >= 0) c->Set_Property(L"TabIndex", vb::Variant(r.tab));
            if (r.type != std::wstring(L"Page") && r.type != std::wstring(L"Label")) c->Set_Property(L"TabStop", r.stop);
            if (*r.parent) c->Set_Parent(Des().Item(r.parent));
            c->Set_Property(L"Left", 12.0);
            if (c->Has(L"Font.Name")) {  // as a form's file gives them
                c->Set_Property(L"Font.Name", std::wstring(L"MS UI Gothic"));
                c->Set_Property(L"Font.Size", 9.0);
            }
        }
    }
    vbe::Designer& Des() { return *p.vbe->ActiveVBProject()->VBComponents()->Item(L"Frm_A")->Designer(); }
    std::shared_ptr<vbe::Control> Ctl(const wchar_t* name) { return Des().Item(name); }
    // Opens the window with the caret in the form's code, as the menu does.
    Frm_Inform& Open(long line = 2) {
        Caret(p, L"Frm_A", line);
        Mod_Form::Set_Dva_Frm(L"Frm_Inform", false);
        return static_cast<Frm_Inform&>(forms::Instance(L"Frm_Inform"));
    }
    static std::vector<std::wstring> Rows(const forms::ListView& lv, std::initializer_list<long> subs = {}) {
        return qt::Lst_Rows(lv, subs);
    }
    // The names of the designer's selected controls.
    std::vector<std::wstring> Selected() {
        std::vector<std::wstring> out;
        for (const auto& c : Des().Controls())
            if (c->InSelection()) out.push_back(c->Name());
        return out;
    }
    qa::Prj_Bld p;
};

}  // namespace dg
