// Node keys that cannot collide: a procedure named like its module (charted, or shown by the no-chart
// display), a module named like the key of a referenced procedure's node; each tree is built whole,
// without the failure report.
#include "core/Mod_Main.h"
#include "tests/chart/Crt_Fixture.h"

namespace {

// Line numbers below are those of the modules as written.
constexpr const wchar_t* kSame_Names = LR"(Sub Main()
    Work
End Sub
Sub Work()
End Sub)";
constexpr const wchar_t* kKey_Like = LR"(Sub Caller()
    Callee
End Sub
Sub Callee()
End Sub)";

class Crt_Key : public ct::Crt_Fixture {
protected:
    void SetUp() override {
        Crt_Fixture::SetUp();
        // "K0000300002" is what the third node of a chart keyed by its number and call line would be.
        p.Module(L"Main", kSame_Names).Module(L"K0000300002", kKey_Like).Module(L"Lone", L"Sub Lone()\r\nEnd Sub");
        Open_Prj();
    }
};

TEST_F(Crt_Key, Names_Like_Another_Nodes_Key_Build_The_Whole_Tree) {
    struct Case {
        const char* name;
        const wchar_t* module;
        long line;
        bool request;  // charted, else the no-chart display
        std::vector<std::string> rows;
    } cases[] = {
        {"nothing to chart: the caret in Sub Lone of module Lone, which calls nothing and nothing calls", L"Lone", 1, false,
         {"1 Lone [ Lone] M 0 - C_Module", "2 Lone.Lone [　Lone ] PLone 1 - C_SubP"}},
        {"Sub Main of module Main charted", L"Main", 2, true,
         {"1 Main [ Main] M 0 - C_Module", "2 Main.Main [　Main ] PMain 1 - C_SubP",
          "3 K00003:00002 [　Work ] RMain 2 - C_SubP"}},
        {"the callers of Callee in a module named like the node of its caller", L"K0000300002", 4, true,
         {"1 K0000300002 [ K0000300002] M 0 - C_Module", "2 K0000300002.Callee [　Callee ] PK0000300002 1 - C_SubP",
          "3 K00003:00002 [　Caller ] RK0000300002 2 - C_SubP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.request)
            Open_At(c.module, c.line);
        else {
            Caret(p, c.module, c.line);
            Mod_Form::Set_Dva_Frm(L"Frm_Chart", false);
        }
        EXPECT_EQ(Rows(), c.rows);
        std::wstring log;
        EXPECT_FALSE(Mod_Main::Srv_Fil_Ctl(1, L"Logfile.txt", log)) << "no failure report: " << vb::To_Utf8(log);
        forms::Unload(Chart());
    }
}

}  // namespace
