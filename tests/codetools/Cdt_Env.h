// Fixture of the code maintenance tools' tests: the shared tool-window fixture on a small workbook (a
// standard module with a declarations part and two procedures, a second module), the settings at their
// defaults; the windows opened as the menus open them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codetools/Frm_Export.h"
#include "codetools/Frm_Insert.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Snapshot.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace ct {

// Lines 7 to 12 are the two loops; lines 8 and 11 are indented eight blanks.
inline constexpr const wchar_t* Mod_A_Code = LR"(Option Explicit
Private mCount As Long

Public Function Trim2(ByVal v As String) As String
    Dim s As String
    s = Trim$(v)
    Do While Left$(s, 1) = "x"
        s = Mid$(s, 2)
    Loop
    Do While Right$(s, 1) = "x"
        s = Left$(s, Len(s) - 1)
    Loop
    Trim2 = s
End Function

Public Sub Main()
    Call Helper
End Sub)";

inline constexpr const wchar_t* Mod_B_Code = LR"(Option Explicit

Public Sub Helper()
    Debug.Print 1
End Sub)";

class Cdt_Env : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        Mod_Main::ExpCol.Clear();
        Mod_SysInf::StaCol.Clear();
        p.Module(L"Mod_A", Mod_A_Code).Module(L"Mod_B", Mod_B_Code);
        Start(p);
    }
    void TearDown() override {
        Mod_Main::ExpCol.Clear();
        Mod_SysInf::StaCol.Clear();
        qt::Tol_Fixture::TearDown();
    }
    template <class F>
    F& Open() {
        Mod_Form::Set_Dva_Frm(F::Form_Name, false);
        return static_cast<F&>(forms::Instance(F::Form_Name));
    }
    // Selects lines of a module's pane (character columns), its window active.
    void Select(const std::wstring& module, long l1, long c1, long l2, long c2) {
        auto pane = Caret(p, module, l1, c1);
        pane->Set_Char_Selection({l1, c1, l2, c2});
    }
    std::vector<std::wstring> Code(const std::wstring& module) { return p.Code(module)->All_Lines(); }
    static std::vector<std::wstring> Items(const vb::Collection<std::wstring>& c) {
        std::vector<std::wstring> out;
        for (const std::wstring& s : c) out.push_back(s);
        return out;
    }
    static std::vector<std::wstring> Keys(const forms::ListView& lv) {
        std::vector<std::wstring> out;
        for (const forms::ListItem& it : lv.ListItems()) out.push_back(it.Key());
        return out;
    }
    qa::Prj_Bld p;
};

}  // namespace ct
