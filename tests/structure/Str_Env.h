// Fixture of the structure window's tests: the shared tool-window fixture on a small workbook (a
// standard module with a declarations part, called and uncalled procedures, a class, a user form with
// form and control events, an empty sheet module), the settings at their defaults, the window opened
// as the menus open it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Snapshot.h"
#include "structure/Frm_List.h"
#include "tests/support/addin/Lst_Rows.h"
#include "tests/support/addin/Tol_Fixture.h"
#include "toolwin/Mod_Form_Tol.h"

namespace st {

inline constexpr const wchar_t* Mod_Main_Code = LR"(
Option Explicit
Private mCount As Long

Public Sub Main()
    Call Helper
End Sub

Private Sub Helper()
    ' counts
    If mCount > 0 Then mCount = 0
End Sub

Public Function Unused() As Long
    Unused = 1
End Function

Private Sub Lonely()
End Sub)";

inline constexpr const wchar_t* Cls_Code = LR"(
Private Sub Class_Initialize()
End Sub

Public Property Get Value() As Long
    Value = Lonely2()
End Property

Private Function Lonely2() As Long
End Function)";

inline constexpr const wchar_t* Frm_Code = LR"(
Private Sub UserForm_Click()
End Sub

Private Sub Form_Load()
End Sub

Private Sub CmdOk_Click()
End Sub

Private Sub CmdOkBig_Click()
End Sub

Private Sub Txt1_Change()
End Sub)";

class Str_Env : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        Mod_SysInf::SysInfA.WinDs[0] = 1;
        p.Module(L"Mod_A", Mod_Main_Code)
            .Class(L"Cls_B", Cls_Code)
            .Form(L"Frm_C", Frm_Code, {{L"CommandButton", L"CmdOk", L"決定"}, {L"CommandButton", L"CmdOkBig", L""},
                                       {L"TextBox", L"Txt1", L""}})
            .Sheet(L"Sheet1", L"売上", L"");
        Start(p);
    }
    // Opens the window with the caret at a module's line, as the menu does.
    Frm_List& Open(const std::wstring& module, long line) {
        Caret(p, module, line);
        Mod_Form::Set_Dva_Frm(L"Frm_List", false);
        return static_cast<Frm_List&>(forms::Instance(L"Frm_List"));
    }
    static std::vector<std::wstring> Rows(const forms::ListView& lv, std::initializer_list<long> subs = {}) {
        return qt::Lst_Rows(lv, subs);
    }
    static std::vector<std::wstring> Entries(const forms::ComboBox& cb) {
        std::vector<std::wstring> out;
        for (long i = 0; i < cb.ListCount(); ++i) out.push_back(cb.List(i));
        return out;
    }
    qa::Prj_Bld p;
};

}  // namespace st
