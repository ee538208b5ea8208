// The hit records as data, the order of the hidden list, and the line tests the matchers rely on:
// the assignment test, the module pre-test and the statement read from a line.
#include "core/Mod_Main_Srq.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe_Sim.h"
#include "tests/search/Src_Fixture.h"

namespace {

using Srch::Src_Slt_Inf;

// The tests name these lines by number, counted from 1: First starts at 3, Main at 5, the
// continued statement covers 6 to 8, "y = 2" is 9 and the comment 10. A line added or removed here
// shifts the numbers in the calls and in the expected records.
const std::wstring Rec_Code = LR"(Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
Private Total As Long
Sub First()
End Sub
Sub Main()
    x = 1 + _
        2 + _
        3
    y = 2
    '~ note ②
End Sub)";

// Lets a test play the matcher: it fills the form's current statement by hand and then reads which
// records the hidden list got. Other tests of the fixture call the form's line tests directly or
// run a whole search.
class Rec : public qs::Src_Fixture {
protected:
    void SetUp() override {
        Src_Fixture::SetUp();
        p.Module(L"Module1", Rec_Code);
        fp = &Open();
    }
    Frm_Search* fp = nullptr;
    Frm_Search& f() { return *fp; }
    // Reports one statement of Module1 as a matcher would.
    void Report(const std::wstring& member, long line, long mem_line, const std::wstring& text,
                const std::wstring& hits = L"") {
        // Set_Hit_Lst takes no arguments: it works from the fields of Cur, so all six are set anew
        // before the call and nothing of the previous report stays in them.
        f().Cur.Mdl = L"Module1";
        f().Cur.Mem = member;
        f().Cur.StmLin = line;
        f().Cur.MemLin = mem_line;
        f().Cur.LinTxt = text;
        f().Cur.HitWrd = hits;
        f().Set_Hit_Lst();
    }
    // Brings the form to the state of a run that has just begun. The analysis goes first; the
    // empty run then resets the working state. The list and the hit count are cleared after it, so
    // what a test reads comes from its own reports. The origin is set before and again after the
    // run, so the reports find it whatever the run left there.
    void Fresh(bool memds = true) {
        Mod_Ref::Get_Pgm_Inf(false);
        f().Clr_Res_Viw(Src_Slt_Inf.Cur, 1);
        Src_Slt_Inf.Current().OrgMdl = L"Module1";
        Src_Slt_Inf.Current().OrgMem = L"Main";
        Src_Slt_Inf.Current().MemDs = memds ? 1 : 0;
        f().Src_Main();  // an empty run: the working state reset, no hits
        f().FLs_Result(Src_Slt_Inf.Cur).Clear();
        Src_Slt_Inf.Current().HitCnt = 0;
        Src_Slt_Inf.Current().OrgMdl = L"Module1";
        Src_Slt_Inf.Current().OrgMem = L"Main";
    }
};

TEST_F(Rec, A_Statement_Over_Three_Lines_Gives_Three_R_Records_And_Counts_Once) {
    Mod_SysInf::SysInfA.ScOpt = {1, 1, 1, 1, 0, 1, 1, 0};
    Caret(p, L"Module1", 9);
    Src_Slt_Inf.Current().KndCd = 0;
    Fresh();
    Report(L"Main", 6, 5, L"    x = 1 + _\r\n        2 + _\r\n        3", L"x");
    // The fields are parted by TABs. The line key is the statement's line times 100 plus the index
    // of the continuation: 6 * 100 + 2 gives 0000602 for the third line. That line is number 8 of
    // the module and so 4 within Main (8 - 5 + 1). The hit word is repeated on all three lines.
    EXPECT_EQ(Records(), (std::vector<std::wstring>{
                             L"Y\tModule1\t L",
                             L"Y\tModule1\t M",
                             L"Y\tModule1\tY0000\tMain\t P",
                             L"Y\tModule1\tY0000\tMain\t0000600\t    x = 1 + _\t2\tx\t R",
                             L"Y\tModule1\tY0000\tMain\t0000601\t        2 + _\t3\tx\t R",
                             L"Y\tModule1\tY0000\tMain\t0000602\t        3\t4\tx\t R",
                         }));
    EXPECT_EQ(Src_Slt_Inf.Current().HitCnt, 1) << "a statement counts once, however many lines it has";
}

TEST_F(Rec, Flags_Numbers_And_Comment_Markers_Follow_The_Settings) {
    struct Case {
        const char* name;
        std::array<uint8_t, 8> opt;  // ScOpt: [2] name order, [5] caret first, [7] request first
        bool memds;
        std::vector<std::wstring> records;
    };
    // X marks the request's origin, Y the caret's and Z the rest; since X < Y < Z, a sorted list
    // shows them in that order. So Main precedes First in the first two cases although its name
    // sorts later. In the third case [2] is 0 and the ordinal takes the place of 0000: First is 3
    // and Main 4, which puts First ahead. That case also has memds off and expects no P records.
    const Case cases[] = {
        {"request_first_wins_over_caret_first", {1, 1, 1, 1, 0, 1, 1, 1}, true,
         {L"X\tModule1\t L", L"X\tModule1\t M", L"X\tModule1\tX0000\tMain\t P",
          L"X\tModule1\tX0000\tMain\t0000900\t    y = 2\t5\t\t R",
          L"X\tModule1\tX0000\tMain\t0001000\t    '~ note ②'~~~2\t6\t\t R",
          L"X\tModule1\tZ0000\tFirst\t P", L"X\tModule1\tZ0000\tFirst\t0000300\tSub First()\t1\t\t R"}},
        {"caret_first", {1, 1, 1, 1, 0, 1, 1, 0}, true,
         {L"Y\tModule1\t L", L"Y\tModule1\t M", L"Y\tModule1\tY0000\tMain\t P",
          L"Y\tModule1\tY0000\tMain\t0000900\t    y = 2\t5\t\t R",
          L"Y\tModule1\tY0000\tMain\t0001000\t    '~ note ②'~~~2\t6\t\t R",
          L"Y\tModule1\tZ0000\tFirst\t P", L"Y\tModule1\tZ0000\tFirst\t0000300\tSub First()\t1\t\t R"}},
        {"neither_and_ordinals_counting_the_api_first", {1, 1, 0, 1, 0, 0, 1, 0}, false,
         {L"Z\tModule1\t L", L"Z\tModule1\t M",
          L"Z\tModule1\tZ0003\tFirst\t0000300\tSub First()\t1\t\t R",
          L"Z\tModule1\tZ0004\tMain\t0000900\t    y = 2\t5\t\t R",
          L"Z\tModule1\tZ0004\tMain\t0001000\t    '~ note ②'~~~2\t6\t\t R"}},
    };
    for (const Case& c : cases) {
        // The options, the origin and the caret are set before Fresh, because its empty run and
        // the reports after it work under them.
        Mod_SysInf::SysInfA.ScOpt = c.opt;
        Mod_Main::ASR_Cnd.OrgMdl = L"Module1";
        Mod_Main::ASR_Cnd.OrgMem = L"Main";
        Caret(p, L"Module1", 9);
        Fresh(c.memds);
        Report(L"Main", 9, 5, L"    y = 2");
        Report(L"Main", 10, 5, L"    '~ note ②");
        Report(L"First", 3, 3, L"Sub First()");
        EXPECT_EQ(Records(), c.records) << c.name;
        // Three reports give three hits in each case, though the records number seven, seven and
        // five: the L, M and P records are not counted.
        EXPECT_EQ(Src_Slt_Inf.Current().HitCnt, 3) << c.name;
    }
}

TEST_F(Rec, The_Records_Of_Module1_And_Module10_Never_Interleave) {
    auto& list = f().FLs_Result(Src_Slt_Inf.Cur);
    list.Clear();
    for (const wchar_t* m : {L"Module10", L"Module1"}) {
        list.AddItem(std::wstring(L"Z\t") + m + L"\t L");
        list.AddItem(std::wstring(L"Z\t") + m + L"\t M");
        list.AddItem(std::wstring(L"Z\t") + m + L"\tZ0000\tA\t0000100\tx\t1\t\t R");
        // Added last on purpose. After the member's TAB the P record goes on with a blank (32) and
        // the R record with the digit 0 (48), so the sorted list puts P first.
        list.AddItem(std::wstring(L"Z\t") + m + L"\tZ0000\tA\t P");
    }
    EXPECT_EQ(Records(), (std::vector<std::wstring>{
                             L"Z\tModule1\t L", L"Z\tModule1\t M", L"Z\tModule1\tZ0000\tA\t P",
                             L"Z\tModule1\tZ0000\tA\t0000100\tx\t1\t\t R", L"Z\tModule10\t L", L"Z\tModule10\t M",
                             L"Z\tModule10\tZ0000\tA\t P", L"Z\tModule10\tZ0000\tA\t0000100\tx\t1\t\t R"}))
        << "a TAB sorts below a digit, so a name's records stay together and a P record leads its R records";
}

// The records of a run are handed to the list already in the order one-by-one adds would give
// them (so each is added at the end), however the modules, members and lines came: the members of
// a module out of name order, a member's lines backwards, and a member reported again after another
// (its records then join the earlier ones). An unsorted list shows the order they are handed in.
TEST_F(Rec, Records_Gathered_In_Any_Order_Are_Handed_Over_In_The_Lists_Order) {
    Mod_SysInf::SysInfA.ScOpt = {1, 1, 1, 1, 0, 1, 1, 0};
    Caret(p, L"Module1", 9);
    Src_Slt_Inf.Current().KndCd = 0;
    struct Rep {
        const wchar_t *mdl, *mem;
        long line;
        const wchar_t* text;
    };
    const std::vector<Rep> apart = {
        {L"Module10", L"Main", 9, L"y = 2"},    {L"Module1", L"Main", 9, L"y = 2"},
        {L"Module1", L"Main", 6, L"x = 1 + _\r\n 2"}, {L"Module1", L"First", 4, L"' ｶﾞ ②"},
        {L"Module1", L"%Declare", 2, L"Private Total As Long"}};
    // The extra reports go back to Main of Module1 after First and %Declare, and to Module10 after
    // Module1, each with a line lower than those already reported.
    std::vector<Rep> again = apart;
    again.push_back({L"Module1", L"Main", 3, L"w"});
    again.push_back({L"Module10", L"Main", 1, L"v"});
    for (const auto& reps : {apart, again}) {
        auto report = [&](const Rep& r) {
            f().Cur.Mdl = r.mdl;
            f().Cur.Mem = r.mem;
            f().Cur.StmLin = r.line;
            f().Cur.MemLin = 1;
            f().Cur.LinTxt = r.text;
            f().Cur.HitWrd = L"x";
            f().Set_Hit_Lst();
        };
        Fresh();
        // The reference order: reading the records after each report makes the form hand over that
        // statement's records alone, and the sorted list finds their places.
        for (const Rep& r : reps) {
            report(r);
            Records();  // each statement's records added alone
        }
        const std::vector<std::wstring> one_by_one = Records();
        Fresh();
        auto& list = f().FLs_Result(Src_Slt_Inf.Cur);
        // Sorting is switched off after Fresh and before the reports, so the list can't mend a
        // wrong order: what is read back is the order in which the form handed the records over.
        list.Sorted(false);
        for (const Rep& r : reps) report(r);
        EXPECT_EQ(Records(), one_by_one) << reps.size() << " statements";
        // Switched on again because the next round's one-by-one adds depend on a sorted list.
        list.Sorted(true);
        // The first set gives 6 R records and 8 headings: L, M and P for each of the two modules,
        // and a P each for First and %Declare. The second set adds 2 R records and repeats
        // headings on each return, a P for Main of Module1 and L, M and P for Module10: 14 + 2 + 4
        // = 20.
        EXPECT_EQ(one_by_one.size(), reps.size() == apart.size() ? 14u : 20u);
    }
}

TEST_F(Rec, The_Assignment_Test_Takes_The_Word_At_Its_Position) {
    struct Case {
        const wchar_t* stm;
        long kind;
        bool assigned;
    };
    // Kinds 1 and 19 part on the same statements: "For x = 1 To 10" and a Set of x count under 1
    // but not under 19, while a plain or Let assignment counts under both. In "b = x = 1" the
    // second equals sign compares, and in "Foo(x) = 1" the x is an argument, so neither assigns x.
    const Case cases[] = {
        {L"x = 1", 1, true},          {L"Set x = New Collection", 1, true}, {L"For x = 1 To 10", 1, true},
        {L"If a Then x = 1", 1, true}, {L"y = 2: x = 1", 1, true},           {L"10: x = 1", 1, true},
        {L"Else x = 1", 1, true},     {L"Me.x = 1", 1, true},               {L"Let x = 1", 1, true},
        {L"y = x", 1, false},         {L"x.Count", 1, false},               {L"b = x = 1", 1, false},
        {L"If x = 1 Then y = 2", 1, false}, {L"Foo(x) = 1", 1, false},      {L"Call Foo(x = 1)", 1, false},
        {L"Debug.Print x = 1", 1, false},   {L"For x = 1 To 10", 19, false}, {L"Set x = y", 19, false},
        {L"x = 1", 19, true},         {L"Let x = 1", 19, true},
        // A member assigned after Set or Let, and a statement before an If on its line.
        {L"Set Me.x = y", 1, true},   {L"Let Me.x = 1", 1, true},           {L"Set Me.x = y", 19, false},
        {L"x = 1: If a Then y = 2", 1, true}, {L"If a Then Me.x = 1", 1, true},
    };
    for (const Case& c : cases) {
        Src_Slt_Inf.Current().KndCd = c.kind;
        const std::wstring s = c.stm;
        long p = 0;
        // Finds the first x that does not follow a letter and stores its position counted from 1,
        // leaving 0 for not found: "Set x = y" gives 5. This local p hides the fixture's project p
        // inside the loop.
        for (size_t i = 0; i < s.size() && p == 0; ++i)
            if (s[i] == L'x' && (i == 0 || !iswalpha(s[i - 1]))) p = static_cast<long>(i) + 1;
        EXPECT_EQ(f().Chk_Let_Sta(s, p), c.assigned) << std::string(s.begin(), s.end()) << " kind " << c.kind;
    }
}

TEST_F(Rec, The_Pre_Test_Finds_Words_All_Or_Any_And_Skips_A_Missing_Module) {
    p.Module(L"Both", L"Sub A()\r\n    Foo Bar\r\nEnd Sub");
    p.Module(L"OnlyFoo", L"Sub B()\r\n    ' With the Foo\r\nEnd Sub");
    auto& s = Src_Slt_Inf.Current();
    // Sets the slot's kind and condition and the search words, then asks for the module. With cond
    // 0 the module must hold every word, with cond 1 one of them is enough.
    auto test = [&](long kind, uint8_t cond, std::vector<std::wstring> words, const wchar_t* module) {
        s.KndCd = kind;
        s.Cond = cond;
        Srch::MMn_SrcWrd = std::move(words);
        return f().Tes_CMd_Fnd(module);
    };
    EXPECT_TRUE(test(0, 0, {L"foo", L"BAR"}, L"Both")) << "case-insensitive, every word";
    EXPECT_FALSE(test(1, 0, {L"Foo", L"Bar"}, L"OnlyFoo"));
    EXPECT_TRUE(test(1, 1, {L"Foo", L"Bar"}, L"OnlyFoo"));
    EXPECT_TRUE(test(0, 0, {L"", L""}, L"Both")) << "no word to miss";
    EXPECT_FALSE(test(0, 1, {L"", L""}, L"Both")) << "no word to find";
    EXPECT_TRUE(test(2, 0, {}, L"OnlyFoo")) << "With in a comment counts";
    EXPECT_FALSE(test(2, 0, {}, L"Both"));
    EXPECT_FALSE(test(0, 0, {L"Foo"}, L"Missing"));
    // Taken just before the two calls that follow, so an unchanged count shows that they answered
    // without looking into the code. The "(" would not even be a valid pattern, yet kind -1
    // passes.
    const auto finds = vbe::sim::Find_Count(*p.Code(L"Both"));
    EXPECT_TRUE(test(-1, 0, {L"("}, L"Both"));
    EXPECT_TRUE(test(7, 0, {}, L"Both"));
    EXPECT_EQ(vbe::sim::Find_Count(*p.Code(L"Both")), finds) << "the other kinds pass without a find";
}

TEST_F(Rec, A_Module_That_Fails_The_Pre_Test_Is_Never_Read) {
    p.Module(L"Has", L"Sub A()\r\n    Foo = 1\r\nEnd Sub");
    p.Module(L"Hasnt", L"Sub B()\r\n    Bar = 1\r\nEnd Sub");
    Caret(p, L"Has", 2);
    // Run before the counts are taken; otherwise the analysis's own reading of Hasnt would look
    // like a read by the search.
    Mod_Ref::Get_Pgm_Inf(false);  // the analysis reads every module
    const auto before = vbe::sim::Read_Count(*p.Code(L"Hasnt"));
    const auto before_has = vbe::sim::Read_Count(*p.Code(L"Has"));
    Run(L"Has", 2, 0, 0, 2, L"Foo");
    EXPECT_EQ(Hits(), std::vector<std::wstring>{L"Has:2"});
    EXPECT_EQ(vbe::sim::Read_Count(*p.Code(L"Hasnt")), before);
    // The counterpart that gives the check above its meaning: the search did read code, and the
    // counter does move.
    EXPECT_GT(vbe::sim::Read_Count(*p.Code(L"Has")), before_has);
}

// A text search reads only the statements one of whose lines holds a word: what it reports is what
// reading every statement gives, a word with a blank (read statement by statement) alike; a
// statement still going on at the module's end is not read.
TEST_F(Rec, A_Text_Search_Reports_Whole_Statements_Found_On_Any_Of_Their_Lines) {
    p.Module(L"Cont", L"Sub A()\r\n    x = 1 + _\r\n        FOO + _\r\n        2\r\n"
                      L"10: foo = 3\r\n    y = 4 ' foo\r\n    Call Ｆｏｏ(1)\r\nEnd Sub\r\nPrivate z As Foo _");
    struct Case {
        const char* name;
        std::wstring words;
        uint8_t comments;
        std::vector<std::wstring> hits;
    } cases[] = {
        {"continued statement found on its middle line; label cut; width and case folded", L"foo", 0,
         {L"Cont:2", L"Cont:3", L"Cont:4", L"Cont:5", L"Cont:7"}},
        {"a trailing comment counts where comments are searched", L"foo", 1,
         {L"Cont:2", L"Cont:3", L"Cont:4", L"Cont:5", L"Cont:6", L"Cont:7"}},
        {"a word with a blank: every statement read", L"1 + _", 0, {L"Cont:2", L"Cont:3", L"Cont:4"}},
    };
    for (const Case& c : cases) {
        // New options for each case, so the comment setting of one does not carry over to the
        // next.
        qs::Opt o;
        o.ComSc = c.comments;
        o.MemDs = 0;
        Run(L"Cont", 2, 0, 0, 1, c.words, o);
        EXPECT_EQ(Hits(), c.hits) << c.name;
    }
}

TEST_F(Rec, The_Statement_At_A_Line_Joins_Its_Continuations_Without_Its_Label) {
    p.Module(L"Lbl", L"Sub A()\r\n100: Dim a As Long, _\r\n    b As Long, _\r\n    c As Long\r\nEnd Sub");
    // Only "100: " is cut off. The line breaks, the trailing _ and the indents of the continued
    // lines stay as they are in the module.
    EXPECT_EQ(f().Get_Def_Lin(L"Lbl", 2), L"Dim a As Long, _\r\n    b As Long, _\r\n    c As Long");
    p.Module(L"Open", L"Sub A()\r\nEnd Sub\r\nPrivate a As _");
    EXPECT_EQ(f().Get_Def_Lin(L"Open", 3), L"Private a As _") << "a last line ending with _ ends the statement";
}

}  // namespace

namespace {

TEST_F(Rec, A_With_Nesting_Past_Ten_Ends_The_Run_With_Its_Message_And_Tidies_Up) {
    std::wstring code = L"Sub Deep()\r\n";
    for (int i = 0; i < 11; ++i) code += L"With a" + std::to_wstring(i) + L"\r\n";
    code += L".b = 1\r\n";
    for (int i = 0; i < 11; ++i) code += L"End With\r\n";
    code += L"End Sub";
    p.Module(L"Deep", code);
    Caret(p, L"Deep", 2);
    Mod_Ref::Get_Pgm_Inf(false);
    std::wstring why;
    ASSERT_TRUE(f().Set_Src_Req(2, 0, 1, L"b", why)) << why;
    // Caught by hand instead of with a throw macro, because the error's number and text are both
    // checked. A run that returns normally has to be reported as a failure here, or the test would
    // pass silently.
    try {
        f().Src_Main();
        ADD_FAILURE() << "the run went on past the limit";
    } catch (const vb::Vb_Error& e) {
        EXPECT_EQ(e.Number, 9999);
        EXPECT_EQ(e.Description, L"修飾の制限数(10)を超過しました。");
    }
    // Checked after the error has left Src_Main, so the tidying has to happen on the error path as
    // well as at a normal end.
    EXPECT_FALSE(f().Controls(L"FPc_Status").Visible()) << "the progress display is hidden on the way out";
    EXPECT_EQ(forms::Screen::MousePointer(), 0) << "the pointer is back";
}

}  // namespace

namespace {

TEST_F(Rec, An_Event_Procedures_Arguments_Are_Never_Unused) {
    p.Sheet(L"Sheet1", L"売上", L"Private Sub Worksheet_Change(ByVal Target As Range)\r\nEnd Sub\r\nSub Own(ByVal z As Long)\r\nEnd Sub");
    Run(L"Sheet1", 1, 21, 0, 2, L"");
    EXPECT_EQ(Hits(), std::vector<std::wstring>{L"Sheet1:3{z}"});
}

}  // namespace
