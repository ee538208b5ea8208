// The analysis run: change detection, re-analysis of queued modules, removal, cancel, busy guard,
// timing records and the store accessors' edge cases.
#include <functional>
#include <optional>

#include "analysis/Mod_Ref_Int.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Timer.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Run_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        p.emplace();
        p->Module(L"Module1", L"Sub A()\nEnd Sub")
            .Module(L"Module2", L"Sub B()\nEnd Sub")
            .Sheet(L"Sheet1", L"Sales", L"Sub C()\nEnd Sub")
            .Open();
    }
    // Lets a second pass so that the next stamp differs.
    static void Tick() { vb::Clock::Advance(1000); }
    std::optional<qa::Prj_Bld> p;  // built after the fixture has reset the platform
};

TEST_F(Run_Test, First_Run_Analyses_Every_Module_And_A_Second_Finds_Nothing) {
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Table(), (V{L"Module1", L"Module2", L"Sheet1"}));
    EXPECT_TRUE(MRf_AnlFlg);
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);
    EXPECT_FALSE(MRf_BsyFlg);
    EXPECT_EQ(MRf_ChgStm, MRf_AnlStm);

    Tick();
    std::wstring stamp = MRf_AnlStm;
    EXPECT_FALSE(Get_Pgm_Inf(false));
    EXPECT_FALSE(MRf_AnlFlg);
    EXPECT_EQ(MRf_AnlStm, stamp);  // nothing to do: not stamped
    // Passes that take no time leave the measured rate alone.
    EXPECT_EQ(Mod_SysInf::SysInfA.AnlTim, 0);
}

TEST_F(Run_Test, Queued_And_New_Modules_Are_Read_Again_And_Move_To_The_End) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    p->Set_Code(L"Module1", L"Sub A2()\nEnd Sub");
    p->Set_Code(L"Module2", L"Sub B2()\nEnd Sub");
    MRf_ChgMdl.Add(L"Module1", L"Module1");  // what the edit recorder does
    vbe::sim::Add_Named(*p->prj->VBComponents(), vbe::vbext_ct_StdModule, L"Module3");
    Tick();
    std::wstring stamp = MRf_AnlStm;

    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Table(), (V{L"Module2", L"Sheet1", L"Module1", L"Module3"}));
    EXPECT_TRUE(Entry(L"Module1").Mem.Exists(L"A2"));
    EXPECT_FALSE(Entry(L"Module1").Mem.Exists(L"A"));
    // An edit that nobody queued is not seen without a full comparison.
    EXPECT_TRUE(Entry(L"Module2").Mem.Exists(L"B"));
    EXPECT_NE(MRf_AnlStm, stamp);
    EXPECT_EQ(Entry(L"Module3").Mem.Count(), 0);  // a module without code has no members
    EXPECT_EQ(Entry(L"Module3").CCd, L"");

    // The full comparison (after a project change or the Replace window) finds it.
    Int::Cmp_All_Cod();
    EXPECT_EQ(Items(MRf_ChgMdl), V{L"Module2"});
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_TRUE(Entry(L"Module2").Mem.Exists(L"B2"));
}

TEST_F(Run_Test, A_Module_No_Longer_As_Read_Is_Queued_Alone_Where_No_Run_Would_Read_It) {
    struct Case {
        const char* name;
        std::function<void(qa::Prj_Bld&)> change;
        const wchar_t* module;  // asked about
        bool queued;
    };
    const Case cases[] = {
        {"nothing changed", [](qa::Prj_Bld&) {}, L"Module1", false},
        {"a line typed", [](qa::Prj_Bld& b) { b.Code(L"Module1")->InsertLines(2, L"    x = 1"); }, L"Module1", true},
        {"a character changed in place", [](qa::Prj_Bld& b) { b.Code(L"Module1")->ReplaceLine(1, L"Sub Z()"); },
         L"Module1", true},
        {"a blank line added: the snapshot stays, the count of lines does not",
         [](qa::Prj_Bld& b) { b.Code(L"Module1")->InsertLines(2, L""); }, L"Module1", true},
        {"another module changed", [](qa::Prj_Bld& b) { b.Code(L"Module2")->InsertLines(2, L"    x = 1"); },
         L"Module1", false},
        {"queued already: the run reads it",
         [](qa::Prj_Bld& b) {
             b.Code(L"Module1")->InsertLines(2, L"    x = 1");
             MRf_ChgMdl.Add(L"Module1", L"Module1");
         },
         L"Module1", false},
        {"a module the store does not hold: the run reads it as new",
         [](qa::Prj_Bld& b) {
             vbe::sim::Add_Named(*b.prj->VBComponents(), vbe::vbext_ct_StdModule, L"Module3");
             b.Code(L"Module3")->InsertLines(1, L"Sub D()");
         },
         L"Module3", false},
        {"no such module", [](qa::Prj_Bld&) {}, L"Nowhere", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        c.change(*p);
        const V before = Items(MRf_ChgMdl);
        Tick();
        const std::wstring stamp = MRf_AnlStm;
        EXPECT_EQ(Que_Cod_Chg(c.module), c.queued);
        V after = before;
        if (c.queued) after.push_back(c.module);
        EXPECT_EQ(Items(MRf_ChgMdl), after);
        EXPECT_EQ(MRf_AnlStm != stamp, c.queued) << "stamped when queued";
        EXPECT_EQ(Mod_Main::MMn_ErrInf.Number, 0);
    }

    // While a run goes on, its own reading of the code stands.
    TearDown();
    SetUp();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    p->Code(L"Module1")->InsertLines(2, L"    x = 1");
    MRf_BsyFlg = true;
    EXPECT_FALSE(Que_Cod_Chg(L"Module1"));
    MRf_BsyFlg = false;

    // The full comparison of change detection asks the same of every module.
    p->Code(L"Module2")->InsertLines(2, L"");
    Int::Cmp_All_Cod();
    EXPECT_EQ(Items(MRf_ChgMdl), (V{L"Module1", L"Module2"}));
}

// A removed module's names went: the modules that called them are scanned again, though none is read.
TEST_F(Run_Test, Removed_Module_Leaves_The_Store_And_Its_Callers_Lose_Their_Calls) {
    p->Set_Code(L"Module1", L"Sub A()\n    B\nEnd Sub");
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_TRUE(MRf_RefTbl.Exists(L"Module2"));  // the reference pass wrote its text
    ASSERT_EQ(MRf_RefTbl.Item(L"Module1"), L"%Module1.A#Module2.B|00002N");
    MRf_ChgMdl.Add(L"Module2", L"Module2");
    p->prj->VBComponents()->Remove(p->prj->VBComponents()->Item(L"Module2"));
    Tick();
    std::wstring stamp = MRf_AnlStm;

    EXPECT_FALSE(Get_Pgm_Inf(false));  // nothing queued
    EXPECT_EQ(Table(), (V{L"Module1", L"Sheet1"}));
    EXPECT_FALSE(MRf_RefTbl.Exists(L"Module2"));
    EXPECT_EQ(MRf_RefTbl.Item(L"Module1"), L"") << "no call of what is gone";
    EXPECT_FALSE(MRf_RIfDic.Exists(L"Module1.A")) << "A calls nothing now";
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);
    EXPECT_TRUE(MRf_AnlFlg);
    EXPECT_NE(MRf_AnlStm, stamp);
}

TEST_F(Run_Test, Module_Replaced_Under_The_Same_Name_Is_Read_From_The_New_Component) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    auto comps = p->prj->VBComponents();
    auto old = comps->Item(L"Module2");  // still alive, no longer in the project
    comps->Remove(old);
    vbe::sim::Load_Code(*vbe::sim::Add_Named(*comps, vbe::vbext_ct_StdModule, L"Module2")->CodeModule(), {L"", L"Sub B3()", L"End Sub"}, {});
    MRf_ChgMdl.Add(L"Module2", L"Module2");

    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Items(Entry(L"Module2").Mem), (V{L"%Declare\tModule2\t\t\t\t\t1\t0\t0\t0\t0\t0",
                                            L"B3\tModule2\t1\t1\t\t\t1\t2\t0\t1\t0\t0"}));
}

TEST_F(Run_Test, Renamed_Sheet_Tab_Queues_Its_Module) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Entry(L"Sheet1").Mdl, L"Sheet1\t72\tSales\tSales");
    p->wb->Sheets()->Item(L"Sales")->Set_Name(L"Costs");

    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Table(), (V{L"Module1", L"Module2", L"Sheet1"}));
    EXPECT_EQ(Entry(L"Sheet1").Mdl, L"Sheet1\t72\tCosts\tCosts");
}

// A module record that had no display name gets one when the module is read again: from then on
// change detection watches it, and a renamed tab queues the module without an edit.
TEST_F(Run_Test, A_Display_Name_A_Module_Gets_When_Read_Again_Is_Watched_From_Then_On) {
    vbe::sim::Add_Named(*p->prj->VBComponents(), vbe::vbext_ct_Document, L"Sheet9");  // no sheet has it yet
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const std::wstring before = Entry(L"Sheet9").Mdl;
    ASSERT_EQ(before.substr(before.rfind(L'\t')), L"\t") << "no display name";

    auto sheet = std::make_shared<office::Worksheet>(p->wb, L"Plan", L"Sheet9");
    p->wb->Sheets()->Add(sheet);
    Tick();
    EXPECT_FALSE(Get_Pgm_Inf(false)) << "a record without a display name is not watched";
    MRf_ChgMdl.Add(L"Sheet9", L"Sheet9");  // an edit
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_EQ(Entry(L"Sheet9").Mdl, L"Sheet9\t72\tPlan\tPlan");

    sheet->Set_Name(L"Budget");
    Tick();
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Table(), (V{L"Module1", L"Module2", L"Sheet1", L"Sheet9"}));
    EXPECT_EQ(Entry(L"Sheet9").Mdl, L"Sheet9\t72\tBudget\tBudget");
    EXPECT_FALSE(Get_Pgm_Inf(false));
}

TEST_F(Run_Test, Full_Reanalysis_Starts_From_An_Empty_Store) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    MRf_RIfDic.Add(L"Module1.A", L"Module1.A1-");
    MRf_FulChk = true;
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_FALSE(MRf_FulChk);
    EXPECT_EQ(Table(), (V{L"Module1", L"Module2", L"Sheet1"}));
    EXPECT_EQ(MRf_RIfDic.Count(), 0);
}

TEST_F(Run_Test, Busy_Run_Refuses_A_Nested_Call_Untouched) {
    MRf_BsyFlg = true;
    MRf_RunTim = 1234;
    EXPECT_FALSE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_RunTim, 1234);
    EXPECT_EQ(MRf_MdlTbl.Count(), 0);
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);
}

TEST_F(Run_Test, Failed_Run_Passes_Its_Error_On_And_Leaves_The_Next_Run_Possible) {
    vbe::sim::Set_Protection(*p->prj, vbe::vbext_pp_locked);  // its components cannot be read
    EXPECT_THROW(Get_Pgm_Inf(false), vb::Vb_Error);
    EXPECT_FALSE(MRf_BsyFlg);
    EXPECT_NE(Mod_Main::MMn_ErrCol.Count(), 0);
    vbe::sim::Set_Protection(*p->prj, vbe::vbext_pp_none);
    EXPECT_TRUE(Get_Pgm_Inf(false));
}

void Press_Cancel(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    win32::KillTimer(0, id);
    MRf_CanFlg = true;
}

TEST_F(Run_Test, Cancel_During_The_Pass_Discards_Everything) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    MRf_ChgMdl.Add(L"Module1", L"Module1");
    // The user's click arrives at the pass's first message pump.
    win32::SetTimer(0, 0, 10, &Press_Cancel);
    vb::Clock::Advance(20);

    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_MdlTbl.Count(), 0);
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);
    EXPECT_FALSE(MRf_BsyFlg);

    // The next run starts afresh: a stale cancel does not stop it, and every module is new.
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Table(), (V{L"Module1", L"Module2", L"Sheet1"}));
}

// At the editor's shutdown the records are set aside whole rather than freed: the store is as empty
// as after Int_Anl_Res(false), and the next analysis (a reconnection in the same process) holds
// what the first did, twice over, so that a second shutdown lets the first store go. What the
// definition pass kept of each module's last read goes with them: a line typed after the next
// analysis has the procedures around it taken over from that analysis's read.
TEST_F(Run_Test, A_Store_Let_Go_At_Shutdown_Is_Empty_And_The_Next_Analysis_Holds_The_Same_Records) {
    const std::wstring code = L"Option Explicit\nPublic Sub A()\n    B\nEnd Sub\nPublic Sub C()\nEnd Sub\nPublic Sub D()\nEnd Sub\n"
                              L"Public Sub E()\nEnd Sub";
    p->Set_Code(L"Module1", code);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const std::wstring first = Dmp_Sto_Txt();
    ASSERT_NE(first.find(L"Module2.B"), std::wstring::npos) << "a call recorded";
    for (int round = 0; round < 2; ++round) {
        Rel_Anl_Res();
        EXPECT_EQ(MRf_MdlTbl.Count(), 0);
        EXPECT_EQ(MRf_MdlNms.Count(), 0);
        EXPECT_EQ(MRf_RefTbl.Count(), 0);
        EXPECT_TRUE(MRf_RefTxt().empty());
        EXPECT_EQ(MRf_RIfDic.Count(), 0);
        Int_Anl_Res(true);
        Tick();
        ASSERT_TRUE(Get_Pgm_Inf(false));
        EXPECT_EQ(Dmp_Sto_Txt(), first) << "round " << round;
    }
    p->Set_Code(L"Module1", L"Option Explicit\nPublic Sub A()\n    B\nEnd Sub\nPublic Sub C()\nEnd Sub\nPublic Sub D()\n    B\nEnd Sub\n"
                            L"Public Sub E()\nEnd Sub");
    MRf_ChgMdl.Add(L"Module1", L"Module1");
    Tick();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Int::Def_Tak_Cnt(), 2u) << "A and C taken over; D edited, E holds the last line";
    EXPECT_NE(Dmp_Sto_Txt().find(L"%Module1.D#Module2.B|"), std::wstring::npos);
}

TEST_F(Run_Test, Unreadable_Sheet_Controls_Queue_The_Sheet_Again) {
    MRf_HstFil = L"Other.xlsm";  // not open: the sheet's controls cannot be read
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(Items(MRf_ChgMdl), V{L"Sheet1"});
    MRf_HstFil = L"Book1.xlsm";
    EXPECT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);
}

TEST_F(Run_Test, Measure_Mode_Writes_Timing_Records) {
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    vb::Fso::CreateFolder(L"C:\\Data");
    Mod_Main::MMn_MsrFlg = true;
    ASSERT_TRUE(Get_Pgm_Inf(false));
    std::wstring report = vb::Read_Ansi(L"C:\\Data\\実行統計レポート.txt");
    for (const wchar_t* rec : {L"初期処理・実行判定\t0\tBook1", L"オートシェープ､フォームコントロールのマクロ定義取得\t\t0",
                               L"モジュール別定義情報取得\tModule1\t0", L"モジュール別定義情報取得\tSheet1\t0",
                               L"総合実行時間\t\t0"})
        EXPECT_NE(report.find(rec), std::wstring::npos) << vb::To_Utf8(rec);
}

TEST_F(Run_Test, Diagnostic_Trace_Reports_Runs_That_Analysed) {
    vb::Set_Environ(L"windir", L"C:\\Windows");
    vb::Fso::CreateFolder(L"C:\\Log");
    Mod_Main::MMn_TrcFlg = true;
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_FALSE(Get_Pgm_Inf(false));  // nothing queued, no project change: no report
    std::wstring trace = vb::Read_Ansi(L"C:\\Log\\Trcfile.TXT");
    EXPECT_EQ(vb::Split(trace, L"Analyze Report (Book1)").size(), 2u);
    for (const wchar_t* line : {L"        ModuleCount = 3\r\n", L"        AnalizeTime = 0Ms\r\n",
                                L"        TotalLine   = 6 (6)\r\n", L"        Line／Sec   = 0 (0)\r\n"})
        EXPECT_NE(trace.find(line), std::wstring::npos) << vb::To_Utf8(line);
}

TEST_F(Run_Test, Code_Snapshot_Joins_The_Lines_Without_The_Blanks_Around_The_Whole) {
    struct Case {
        const char* name;
        V lines;
        std::wstring code;
    } cases[] = {
        {"one line", {L"  Sub A()  "}, L"Sub A()"},
        {"one line among blank ones", {L" ", L"  X ", L""}, L"X"},
        {"blank lines around", {L"", L"   ", L"  Sub A()", L"End Sub  ", L"  ", L""}, L"Sub A()End Sub"},
        {"blanks inside kept", {L"Sub A() ", L"   ", L" End Sub"}, L"Sub A()     End Sub"},
        {"blanks only", {L"  ", L"", L" "}, L""},
        {"no lines", {}, L""},
        {"a tab is no blank", {L"\tX\t"}, L"\tX\t"},
    };
    for (const Case& c : cases) {
        vbe::sim::Load_Code(*p->Code(L"Module1"), c.lines);
        EXPECT_EQ(Get_Mdl_Cod(L"Module1"), c.code) << c.name;
    }
}

TEST_F(Run_Test, Accessors_Report_Missing_Records) {
    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_TRUE(Set_Mdl_Fld(3));
    EXPECT_EQ(MRf_MdlNam, L"Sheet1");
    EXPECT_EQ(MRf_DspNam, L"Sales");
    EXPECT_FALSE(Set_Mdl_Fld(4));
    EXPECT_FALSE(Set_Mdl_Fld(L"Nowhere"));

    MRf_CodCnt = 7;
    EXPECT_FALSE(Set_Mem_Fld(L"Nowhere", L"X"));
    EXPECT_EQ(MRf_MdlNam, L"Nowhere");
    EXPECT_EQ(MRf_MemNam, L"X");
    EXPECT_EQ(MRf_MemLin, 1);
    EXPECT_EQ(MRf_MemKnd, L"");
    EXPECT_EQ(MRf_CodCnt, 7);  // counts stay as they were

    // A component that left the project: the record is loaded, the result is False.
    p->prj->VBComponents()->Remove(p->prj->VBComponents()->Item(L"Module2"));
    EXPECT_FALSE(Set_Mdl_Fld(L"Module2"));
    EXPECT_EQ(MRf_MdlNam, L"Module2");
    EXPECT_NE(Mod_Main::MMn_LstErr, 0);
}

}  // namespace

namespace {

TEST_F(Run_Test, Member_Look_Ups_Find_Each_Record_Whatever_Was_Looked_Up_Before) {
    // Member records "name, module, kind, scope, sub, description, line"; the look-ups run in and
    // out of order, across modules, in another letter case and after the table changed.
    auto add = [](const wchar_t* module, std::initializer_list<std::pair<const wchar_t*, long>> members) {
        Mdl_Ent e;
        Set_Mdl_Rec(e, module);
        for (auto [m, ln] : members)
            e.Mem.Add(std::wstring(m) + L"\t" + module + L"\t1\t1\t\t\t" + std::to_wstring(ln), m);
        MRf_MdlTbl.Add(std::move(e), module);
    };
    MRf_MdlTbl.Clear();
    add(L"ModA", {{L"%Declare", 1}, {L"One", 3}, {L"Two", 8}, {L"Three", 12}});
    add(L"ModB", {{L"%Declare", 1}, {L"One", 20}, {L"Four", 30}});
    struct Case {
        const char* what;
        const wchar_t *module, *member;
        long line;  // 0: no record
    };
    auto check = [](const Case& c) {
        const bool found = Set_Mem_Fld(c.module, c.member);
        EXPECT_EQ(found, c.line != 0) << c.what;
        EXPECT_EQ(MRf_MemLin, c.line ? c.line : 1) << c.what;
        if (found) { EXPECT_TRUE(vb::Eq_Txt(MRf_MdlNam, c.module)) << c.what; }
    };
    const Case first[] = {
        {"the first member", L"ModA", L"One", 3},
        {"the next one", L"ModA", L"Two", 8},
        {"back to the one before", L"ModA", L"One", 3},
        {"skipping one", L"ModA", L"Three", 12},
        {"the same name in the next module", L"ModB", L"One", 20},
        {"a member of another module", L"ModA", L"Four", 0},
        {"letter case of the module and member", L"moda", L"ONE", 3},
        {"a module with no record", L"ModZ", L"One", 0},
        {"the last member", L"ModB", L"Four", 30},
    };
    for (const Case& c : first) check(c);

    // The first module leaves: the other moves to its place.
    MRf_MdlTbl.Remove(1);
    const Case second[] = {
        {"the module moved up", L"ModB", L"Four", 30},
        {"the module gone", L"ModA", L"Two", 0},
    };
    for (const Case& c : second) check(c);

    // Filled anew: another module at the same place, with a member at the same place.
    MRf_MdlTbl.Clear();
    add(L"ModC", {{L"%Declare", 1}, {L"One", 40}, {L"Four", 50}});
    const Case third[] = {
        {"the old module at the same place", L"ModB", L"Four", 0},
        {"the new module's member at the old place", L"ModC", L"Four", 50},
    };
    for (const Case& c : third) check(c);
}

}  // namespace
