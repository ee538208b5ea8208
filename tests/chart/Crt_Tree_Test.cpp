// The chart's three trees as data, from small projects: node roles, keys, texts, marks, tags, the
// jump targets and the limits of the walks.
#include "tests/chart/Crt_Fixture.h"

namespace {

using Mod_Chart::MMn_CrtMdl;
using Mod_Chart::MMn_CrtMem;
using Mod_Chart::MMn_CrtRef;

// Line numbers below are those of the module as written (line 1 "Sub Main()").
constexpr const wchar_t* kCalls = LR"(Sub Main()
    Work
End Sub
Sub Work()
    Stepa
    Stepb
    Stepb
End Sub
Sub Stepa()
    Leaf
End Sub
Sub Stepb()
    Leaf
End Sub
Sub Leaf()
End Sub
Sub Self()
    Self
End Sub
Sub PingA()
    PingB
End Sub
Sub PingB()
    PingA
End Sub
Sub Lone()
End Sub
Private Sub Guarded()
    On Error GoTo ErrH
    Exit Sub
ErrH:
    Leaf
End Sub)";

class Crt_Tree : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        p.Module(L"Module1", kCalls);
        Open_Prj();
    }
};

TEST_F(Crt_Tree, Request_In_A_Called_Procedure_Builds_Its_Caller_Tree) {
    Open_At(L"Module1", 5);  // in Work, which Main calls
    EXPECT_EQ(MMn_CrtMdl, L"Module1");
    EXPECT_EQ(MMn_CrtMem, L"Work");
    EXPECT_EQ(Mod_SysInf::SysInfA.ChtMod, 2) << "a called procedure gets its callers";
    const std::vector<std::string> want = {"1 Module1 [ Module1] M 0 - C_Module",
                                           "2 Module1.Work [　Work ] PModule1 1 - C_SubP",
                                           "3 K0000300002 [　Main ] RModule1 2 - C_SubP"};
    EXPECT_EQ(Rows(), want);
    EXPECT_EQ(Chart().Tree().Nodes().Item(1).Text, L" Module1 " + std::wstring(600, L' ')) << "the root's text";
}

}  // namespace
