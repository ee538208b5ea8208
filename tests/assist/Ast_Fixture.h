// Fixture of the assistants' tests: a workbook in the stand-in editor whose modules the real analysis
// reads, and the SQL assistant's single instance.
#pragma once
#include <memory>
#include <string>

#include "assist/Frm_SQLCp.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace qs {

// The worked example: a procedure that builds a SELECT with a condition on its two arguments.
inline constexpr wchar_t kMakeSql[] = LR"(Option Explicit
Private strSQL As String

Sub MakeSQL(lngA As Long, strB As String)
    strSQL = "SELECT * FROM T "
    If lngA > 0 Then
        strSQL = strSQL & "WHERE A = " & lngA & " AND B = '" & strB & "'"
    End If
End Sub)";

class Ast_Fixture : public qt::Tol_Fixture {
protected:
    void SetUp() override { qt::Tol_Fixture::SetUp(); }
    // Builds the workbook with one module and analyses it.
    void Open(const std::wstring& code, const std::wstring& module = L"Module1") {
        // Made after the state reset, so that the editor's windows live on the fresh desktop.
        bk = std::make_unique<qa::Prj_Bld>();
        bk->Module(module, code);
        Start(*bk);
        Mod_Ref::Get_Pgm_Inf(false);
    }
    // The SQL text of a member in a view mode, from the assistant's instance (not shown).
    static std::wstring Sql(const std::wstring& member, long mode = 0, const std::wstring& module = L"Module1") {
        Frm_SQLCp& f = forms::Instance<Frm_SQLCp>();
        f.SQC_VNmFlg = mode;
        return f.Get_Sql_Cod(module, member);
    }
    std::unique_ptr<qa::Prj_Bld> bk;
};

}  // namespace qs
