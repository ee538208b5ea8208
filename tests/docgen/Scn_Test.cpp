// The declaration scan over a module's declarations part and over a procedure's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Service.h"
#include "docgen/Mod_Docgen.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace {

using V = std::vector<std::wstring>;

// Runs the declaration scan over one class module whose text holds the cases that are easy to
// miscount: several names in one statement, a continued line, an Enum, two Types and a numbered
// line. The fixture loads the module and reads the program information, Scan runs Src_Obj_Lop over
// a range of its lines, and Field or Items turn the resulting collections into vectors to compare.
// The tests address lines by number, so a line added to or taken from this text shifts the ranges
// they pass.
constexpr const wchar_t* Cls_Code = LR"(Option Explicit
Public Const A = 1
Dim b As Long, c(1 To 3) As String
Private WithEvents app As Cls
Public Event Done()
Private Enum E
    e1
End Enum
Type T1
    x As Long
End Type
Type T2
    y As String
    ' not a member
    z(3) As Integer
End Type
Dim p As Long, _
    q As Long

Public Sub Work()
10  Dim n As Long
    Const K = 2
End Sub)";

class Scn : public qt::Tol_Fixture {
protected:
    // The class has to be in the builder before Start, and the program information is read once
    // the project is there.
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        p.Class(L"Cls", Cls_Code);
        Start(p);
        Mod_Ref::Get_Pgm_Inf(false);
    }
    Mod_Docgen::Scn_Res Scan(long kind, const std::wstring& type = L"", long first = 1, long last = 18,
                             bool local = false) {
        Mod_Docgen::Scn_Res r;
        Src_Obj_Lop(*p.Code(L"Cls"), L"Cls", first, last, kind, type, local, r);
        return r;
    }
    // Field `f` (0-based) of each record.
    static V Field(const vb::Collection<std::wstring>& c, size_t f) {
        V out;
        std::vector<std::wstring> fields(9);
        for (const std::wstring& s : c) {
            // Emptied for each record, so that a field of the previous one cannot show through.
            fields.assign(9, L"");
            Mod_Service::Srv_Sep_Txt(s, fields);
            out.push_back(fields[f]);
        }
        return out;
    }
    static V Items(const vb::Collection<std::wstring>& c) {
        V out;
        for (const std::wstring& s : c) out.push_back(s);
        return out;
    }
    qa::Prj_Bld p;
};

TEST_F(Scn, Each_Kind_Keeps_Its_Records_And_The_Counts_Are_Per_Statement) {
    const Mod_Docgen::Scn_Res vars = Scan(2);
    EXPECT_EQ(Field(vars.DefCol, 0), (V{L"b", L"c", L"app", L"Done", L"p", L"q"}));
    // Six names come from four statements: b with c, app, the event Done, and p with q.
    EXPECT_EQ(vars.VarCnt, 4) << "Dim b, c and the continued Dim p, q count once each";
    EXPECT_EQ(vars.CnsCnt, 1);
    EXPECT_EQ(vars.TypCnt, 2);
    const Mod_Docgen::Scn_Res cons = Scan(3);
    EXPECT_EQ(Field(cons.DefCol, 0), (V{L"A"}));
    EXPECT_EQ(Field(cons.DefCol, 1), (V{L"1"})) << "the scope code of Public";
    EXPECT_EQ(Field(cons.DefCol, 5), (V{L"1"})) << "the value";
    EXPECT_EQ(Field(Scan(4).DefCol, 0), (V{L"T1", L"T2"})) << "the Enum is in no list";
    EXPECT_TRUE(Scan(11).DefCol.Empty()) << "other kinds keep nothing";
}

TEST_F(Scn, The_Chosen_Type_Gives_Its_Own_Members_Only) {
    // A member record is name, type and bounds, each ended by a tab; the comment line inside T2
    // gives no record.
    EXPECT_EQ(Items(Scan(5, L"T2").TypMbr), (V{L"y\tString\t\t", L"z\tInteger\t(3)\t"}));
    EXPECT_EQ(Items(Scan(5, L"T1").TypMbr), (V{L"x\tLong\t\t"}));
    EXPECT_TRUE(Scan(5, L"").TypMbr.Empty());
}

TEST_F(Scn, A_Procedure_s_Lines_Give_Its_Local_Declarations_A_Line_Label_Ignored) {
    // With local set, the variable and the constant land in the same collection, while their
    // counts stay apart.
    const Mod_Docgen::Scn_Res r = Scan(21, L"", 20, 23, true);
    EXPECT_EQ(Field(r.DefCol, 0), (V{L"n", L"K"}));
    EXPECT_EQ(r.VarCnt, 1);
    EXPECT_EQ(r.CnsCnt, 1);
}

}  // namespace
