// The variables window's test fixture: the add-in started on the workbook the test folder builds, the
// window opened as its menu entry opens it with the caret at a place.
#pragma once
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

namespace qt {

class Val_Fixture : public Tol_Fixture {
protected:
    Frm_Value& Open(const std::wstring& module, long line, long col = 1) {
        Caret(p, module, line, col);
        Mod_Form::Set_Dva_Frm(L"Frm_Value", false);
        return static_cast<Frm_Value&>(forms::Instance(L"Frm_Value"));
    }
    // A list's rows: the caption cell and the others joined by "|".
    static std::vector<std::wstring> Rows(const forms::ListView& lv) {
        std::vector<std::wstring> out;
        for (const forms::ListItem& it : lv.ListItems()) {
            std::wstring r = it.Text;
            for (const forms::ListSubItem& s : it.ListSubItems()) r += L"|" + s.Text;
            out.push_back(r);
        }
        return out;
    }
    // The tag of the list's selected row, "-" when none.
    static std::wstring Sel(const forms::ListView& lv) { return lv.SelectedItem() ? lv.SelectedItem()->Tag : L"-"; }
    qa::Prj_Bld p;
};

}  // namespace qt
