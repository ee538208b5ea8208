// Re-analysis after edits gives the records a full analysis of the same code gives, each module's
// reference text as a full analysis with the modules in an order the store held since that module was
// last scanned: a module that is not scanned again keeps its text while other modules' entries only
// move behind, and every module is scanned again when a name comes or goes. The reference pass keeps
// its member index between passes, and a body edit, a new member, an added, a removed and a renamed
// module must each be seen by the next pass. The reference texts' table and the callees' lists of
// modules the passes keep are tested here too.
#include <algorithm>
#include <map>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "analysis/Mod_Ref_Key.h"
#include "analysis/Mod_Ref_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

// Module name -> code.
using Code_Set = std::map<std::wstring, std::wstring>;

const Code_Set Start = {
    {L"Lib", L"Public Sub Fetch()\nEnd Sub\nPublic Function Count() As Long\nEnd Function\n"
             L"Public Sub Save(ByVal v As Long)\nEnd Sub"},
    {L"A", L"Public Sub RunA()\n    Fetch\n    Lib.Save 1\nEnd Sub"},
    {L"B", L"Public Sub RunB()\n    RunA\nEnd Sub"},
    {L"C", L"Public Sub RunC()\n    Fetch\nEnd Sub"},
    // A function returning a class, called as Make.Run where the class has no Run: Make is called
    // whatever the lengths of the member names (the shortest, Go, is renamed below).
    {L"Cls", L"Public Sub Start()\nEnd Sub"},
    {L"F", L"Public Function Make() As Cls\nEnd Function\nPublic Sub Go()\nEnd Sub"},
    {L"G", L"Public Sub UseIt()\n    Make.Run\nEnd Sub"},
};

class Inc_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        Keywords();
    }
    static void Keywords() {
        for (const wchar_t* kw : {L"Call", L"Dim", L"As", L"Long", L"Sub", L"Function", L"End", L"ByVal"})
            Mod_Main::MMn_KWdDic[1].Add(kw, L"+");
    }
    // Every module's state back to its start, as for a new session, on the same drive.
    void Fresh() {
        vb::Reset_All_State();
        vb::Set_System_Drive(Drive());
        vb::Clock::Reset();
        Mod_SysInf::Int_SysInf(0);
        Int_Anl_Res(true);
        Keywords();
    }
    static void Build(qa::Prj_Bld& p, const Code_Set& code) {
        for (const auto& [name, text] : code) name == L"Cls" ? p.Class(name, text) : p.Module(name, text);
        p.Open();
    }
    static std::map<std::wstring, std::wstring> Records() { return qa::Anl_Records(); }
    static void Expect_Same(const std::map<std::wstring, std::wstring>& inc,
                            const std::map<std::wstring, std::wstring>& full, const char* step) {
        for (const auto& [k, v] : full) {
            auto it = inc.find(k);
            if (it == inc.end()) ADD_FAILURE() << step << ": missing after re-analysis: " << vb::To_Utf8(k);
            else EXPECT_EQ(vb::To_Utf8(it->second), vb::To_Utf8(v)) << step << ": " << vb::To_Utf8(k);
        }
        for (const auto& [k, v] : inc)
            if (!full.count(k)) ADD_FAILURE() << step << ": only after re-analysis: " << vb::To_Utf8(k);
    }
    using Mdl_Code = std::vector<std::pair<std::wstring, std::wstring>>;  // modules and their code
    struct Edit_Step {
        const char* name;
        Mdl_Code edits;  // read again in this order
    };
    // Plays steps of edits (each step's `edits`, modules read again in that order, its `name`) in one
    // session from `start` (a module whose name begins with `cls` is a class), `after(i)` running once
    // step i is analysed, and returns each step's records; each is compared with full analyses of the
    // step's code, in fresh sessions (qa::Order_Log::Expected).
    template <class Steps, class After>
    std::vector<std::map<std::wstring, std::wstring>> Play(const Mdl_Code& start, const Steps& steps, After&& after,
                                                           const wchar_t* cls = L"Cls") {
        auto build = [cls](qa::Prj_Bld& p, const Mdl_Code& code) {
            for (const auto& [name, text] : code) name.starts_with(cls) ? p.Class(name, text) : p.Module(name, text);
            p.Open();
        };
        // The edited session first, keeping each step's records, code and the store's order.
        std::vector<std::map<std::wstring, std::wstring>> inc;
        qa::Order_Log log;
        std::vector<std::map<std::wstring, std::wstring>> codes;
        {
            Fresh();
            qa::Prj_Bld p;
            build(p, start);
            EXPECT_TRUE(Get_Pgm_Inf(false));
            log.Ran({});
            std::map<std::wstring, std::wstring> code(start.begin(), start.end());
            for (const auto& s : steps) {
                std::vector<std::wstring> read;
                for (const auto& [m, text] : s.edits) {
                    p.Set_Code(m, text);
                    code[m] = text;
                    MRf_ChgMdl.Add(m, m);
                    read.push_back(m);
                }
                EXPECT_TRUE(Get_Pgm_Inf(false)) << s.name;
                after(inc.size());
                inc.push_back(Records());
                codes.push_back(code);
                log.Ran(read);
            }
        }
        size_t i = 0;
        for (const auto& s : steps) {
            const qa::Anl_Expect want = log.Expected(inc[i], i + 1, [&](const std::vector<std::wstring>& order) {
                Fresh();
                qa::Prj_Bld f;
                build(f, In_Order(order, codes[i]));
                EXPECT_TRUE(Get_Pgm_Inf(false)) << s.name;
                return Records();
            });
            EXPECT_EQ(want.Fault, "") << s.name;
            Expect_Same(inc[i], want.Records, s.name);
            ++i;
        }
        return inc;
    }
    // The modules of `code` in `order`, those it lacks behind.
    static Mdl_Code In_Order(const std::vector<std::wstring>& order, const std::map<std::wstring, std::wstring>& code) {
        Mdl_Code out;
        for (const std::wstring& m : order)
            if (const auto it = code.find(m); it != code.end()) out.emplace_back(m, it->second);
        for (const auto& [m, text] : code)
            if (std::find(order.begin(), order.end(), m) == order.end()) out.emplace_back(m, text);
        return out;
    }
    // The modules that the records of procedure `caller` ("Module.Procedure") in the reference text
    // `refs` name for `member` (in any spelling), in the text's order, joined by blanks: the order of
    // a generic run, or the one module an unqualified call went to.
    static std::wstring Callees(std::wstring_view refs, std::wstring_view caller, std::wstring_view member) {
        constexpr size_t none = std::wstring_view::npos;
        std::wstring out;
        for (size_t at = refs.find(L'%'); at != none;) {
            const size_t next = refs.find(L'%', at + 1);
            const std::wstring_view rec = refs.substr(at + 1, next == none ? none : next - at - 1);
            at = next;
            const size_t hash = rec.find(L'#'), bar = rec.find(L'|');
            const size_t dot = hash == none ? none : rec.find(L'.', hash);
            if (bar == none || dot == none || dot > bar || rec.substr(0, hash) != caller) continue;
            if (!vb::Eq_Txt(rec.substr(dot + 1, bar - dot - 1), member)) continue;
            if (!out.empty()) out += L' ';
            out += rec.substr(hash + 1, dot - hash - 1);
        }
        return out;
    }
};

// One step of editing: what it does to the open project, and the code the project then holds.
struct Step {
    const char* name;
    void (*apply)(qa::Prj_Bld& p);
    Code_Set code;
};

TEST_F(Inc_Test, Re_Analysis_After_Each_Edit_Gives_The_Records_Of_A_Full_Analysis) {
    Code_Set c1 = Start;
    c1[L"A"] = L"Public Sub RunA()\n    Fetch\n    Count\nEnd Sub";  // a body edit: no member changes
    Code_Set c2 = c1;
    c2[L"B"] = L"Public Sub RunB()\n    Extra\n    Count\nEnd Sub\nPublic Sub Extra()\nEnd Sub";  // a new member
    Code_Set c3 = c2;
    c3.erase(L"C");
    c3[L"D"] = L"Public Sub RunD()\n    Extra\n    RunA\nEnd Sub";
    Code_Set c4 = c3;
    c4.erase(L"D");
    c4[L"E"] = c3[L"D"];
    Code_Set c5 = c4;
    c5[L"F"] = L"Public Function Make() As Cls\nEnd Function\nPublic Sub GoFar()\nEnd Sub";  // "Go" renamed
    Code_Set c6 = c5;
    c6[L"Lib"] = L"Public Sub Fetch()\nEnd Sub\nPublic Sub Save(ByVal v As Long)\nEnd Sub";  // Count removed
    Code_Set c7 = c6;
    c7.erase(L"E");
    const Step steps[] = {
        {"body edit", [](qa::Prj_Bld& p) {
             p.Set_Code(L"A", L"Public Sub RunA()\n    Fetch\n    Count\nEnd Sub");
             MRf_ChgMdl.Add(L"A", L"A");
         }, c1},
        {"new member", [](qa::Prj_Bld& p) {
             p.Set_Code(L"B", L"Public Sub RunB()\n    Extra\n    Count\nEnd Sub\nPublic Sub Extra()\nEnd Sub");
             MRf_ChgMdl.Add(L"B", L"B");
         }, c2},
        {"module added and module removed", [](qa::Prj_Bld& p) {
             auto comps = p.prj->VBComponents();
             comps->Remove(comps->Item(L"C"));
             auto d = vbe::sim::Add_Named(*comps, vbe::vbext_ct_StdModule, L"D");
             vbe::sim::Load_Code(*d->CodeModule(), qa::Code_Lines(L"Public Sub RunD()\n    Extra\n    RunA\nEnd Sub"), {});
         }, c3},
        {"module renamed", [](qa::Prj_Bld& p) { p.prj->VBComponents()->Item(L"D")->Set_Name(L"E"); }, c4},
        {"the shortest member renamed", [](qa::Prj_Bld& p) {
             p.Set_Code(L"F", L"Public Function Make() As Cls\nEnd Function\nPublic Sub GoFar()\nEnd Sub");
             MRf_ChgMdl.Add(L"F", L"F");
         }, c5},
        {"a called member removed from another module", [](qa::Prj_Bld& p) {
             p.Set_Code(L"Lib", L"Public Sub Fetch()\nEnd Sub\nPublic Sub Save(ByVal v As Long)\nEnd Sub");
             MRf_ChgMdl.Add(L"Lib", L"Lib");
         }, c6},
        {"a calling module removed without another change", [](qa::Prj_Bld& p) {
             auto comps = p.prj->VBComponents();
             comps->Remove(comps->Item(L"E"));
         }, c7},
    };

    // The full analysis of each step's code, each in a fresh session.
    std::vector<std::map<std::wstring, std::wstring>> full;
    for (const Step& s : steps) {
        Fresh();
        qa::Prj_Bld p;
        Build(p, s.code);
        ASSERT_TRUE(Get_Pgm_Inf(false)) << s.name;
        full.push_back(Records());
    }

    Fresh();
    qa::Prj_Bld p;
    Build(p, Start);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].apply(p);
        ASSERT_TRUE(Get_Pgm_Inf(false) || MRf_DelFlg) << steps[i].name;
        Expect_Same(Records(), full[i], steps[i].name);
        // The joined reference text, kept up to date module by module, is every module's text in
        // the table's order, as joining them all gives.
        std::wstring joined;
        for (std::wstring_view t : MRf_RefTbl) joined += t;
        EXPECT_EQ(vb::To_Utf8(MRf_RefTxt()), vb::To_Utf8(joined)) << steps[i].name;
    }
    // The records the cases rest on.
    auto has = [&](size_t step, const wchar_t* rec) { return full[step].at(L"text").find(rec) != std::wstring::npos; };
    EXPECT_TRUE(has(3, L"%E.RunD#B.Extra|"));
    EXPECT_TRUE(has(3, L"%B.RunB#B.Extra|"));
    EXPECT_TRUE(has(3, L"%A.RunA#Lib.Count|"));
    EXPECT_TRUE(has(3, L"%G.UseIt#F.Make|"));  // "Run" is as long as a member name may be
    EXPECT_TRUE(has(4, L"%G.UseIt#F.Make|"));  // and no longer once "Go" is gone: Make is still called
    EXPECT_FALSE(has(5, L"#Lib.Count|"));
    EXPECT_FALSE(has(6, L"%E."));
    EXPECT_EQ(full[6].at(L"marks B.Extra"), L"B.Extra-1");
    EXPECT_EQ(full[6].count(L"marks E.RunD"), 0u);
    EXPECT_EQ(MRf_RefTxt().find(L"%C."), std::wstring::npos) << vb::To_Utf8(MRf_RefTxt());
}

// The reference pass scans again the modules read again, and, once a module's members or object
// variables changed, the other modules that write a name that came, went or changed its scope, in any
// letter case: no other. The measure mode's report names each module the pass scanned.
TEST_F(Inc_Test, Reference_Scan_Reaches_The_Modules_That_Write_A_Name_That_Changed) {
    const std::wstring report = L"C:\\Data\\実行統計レポート.txt";
    struct Case {
        const char* name;
        const wchar_t* module;
        const wchar_t* code;
        std::vector<std::wstring> scanned;
    } cases[] = {
        {"a body edit", L"A", L"Public Sub RunA()\n    Fetch\n    Count\nEnd Sub", {L"A"}},
        {"a new member no module names", L"A", L"Public Sub RunA()\n    Fetch\nEnd Sub\nPublic Sub RunA2()\nEnd Sub", {L"A"}},
        {"a new member another module names", L"Cls", L"Public Sub Start()\nEnd Sub\nPublic Sub Run()\nEnd Sub", {L"Cls", L"G"}},
        {"a member two modules call renamed", L"Lib",
         L"Public Sub FETCH2()\nEnd Sub\nPublic Function Count() As Long\nEnd Function\nPublic Sub Save(ByVal v As Long)\nEnd Sub",
         {L"A", L"C", L"Lib"}},
        {"a member made Private", L"Lib",
         L"Public Sub Fetch()\nEnd Sub\nPublic Function Count() As Long\nEnd Function\nPrivate Sub Save(ByVal v As Long)\nEnd Sub",
         {L"A", L"Lib"}},
        {"a member another module calls taken away", L"F", L"Public Sub Go()\nEnd Sub", {L"F", L"G"}},
        {"a member respelt in capitals", L"Lib",
         L"Public Sub FETCH()\nEnd Sub\nPublic Function Count() As Long\nEnd Function\nPublic Sub Save(ByVal v As Long)\nEnd Sub",
         {L"A", L"C", L"Lib"}},
    };
    for (const Case& c : cases) {
        Fresh();
        qa::Prj_Bld p;
        Build(p, Start);
        ASSERT_TRUE(Get_Pgm_Inf(false)) << c.name;
        Mod_Main::MMn_DatFdr = L"C:\\Data";
        if (!vb::Fso::FolderExists(Mod_Main::MMn_DatFdr)) vb::Fso::CreateFolder(Mod_Main::MMn_DatFdr);
        if (vb::Fso::FileExists(report)) vb::Fso::DeleteFile(report);
        Mod_Main::MMn_MsrFlg = true;
        p.Set_Code(c.module, c.code);
        MRf_ChgMdl.Add(c.module, c.module);
        ASSERT_TRUE(Get_Pgm_Inf(false)) << c.name;
        Fresh();  // closes the report
        const std::wstring text = vb::Read_Ansi(report);
        const std::wstring tag = L"モジュール別参照情報取得\t";
        std::vector<std::wstring> scanned;
        for (size_t at = text.find(tag); at != std::wstring::npos; at = text.find(tag, at)) {
            at += tag.size();
            scanned.push_back(text.substr(at, text.find(L'\t', at) - at));
        }
        std::sort(scanned.begin(), scanned.end());
        EXPECT_EQ(scanned, c.scanned) << c.name;
    }
}

TEST_F(Inc_Test, Modules_Read_Again_At_Their_Old_Length_Or_Another_Match_A_Full_Analysis_Stored_At_Their_Size) {
    // A keeps its length with other text, B grows, C shrinks; then every module is read again as it is.
    Code_Set code = Start;
    code[L"A"] = L"Public Sub RunA()\n    Count\n    Lib.Save 2\nEnd Sub";
    code[L"B"] = L"Public Sub RunB()\n    RunA\n    RunA\nEnd Sub";
    code[L"C"] = L"Public Sub RunC()\nEnd Sub";
    ASSERT_EQ(code[L"A"].size(), Start.at(L"A").size());

    Fresh();
    {
        qa::Prj_Bld p;
        Build(p, code);
        ASSERT_TRUE(Get_Pgm_Inf(false));
    }
    const auto full = Records();

    Fresh();
    qa::Prj_Bld p;
    Build(p, Start);
    ASSERT_TRUE(Get_Pgm_Inf(false));
    for (const wchar_t* m : {L"A", L"B", L"C"}) {
        p.Set_Code(m, code[m]);
        MRf_ChgMdl.Add(m, m);
    }
    auto check = [&](const char* step) {
        Expect_Same(Records(), full, step);
        for (const Mdl_Ent& e : MRf_MdlTbl) {
            ASSERT_TRUE(e.RCd) << step;
            EXPECT_EQ(e.RCd->Spare(), 0u) << step << ": " << vb::To_Utf8(e.Mdl);
        }
    };
    ASSERT_TRUE(Get_Pgm_Inf(false));
    check("three modules edited");
    MRf_FulChk = true;
    ASSERT_TRUE(Get_Pgm_Inf(false));
    check("every module read again");
}

// The store keeps modules in the order they were last read, and the member index follows it: a
// name that two modules make Public resolves to the first. Each step re-reads the modules it edits
// (moving them to the store's end), and each module's records must be a full analysis's with the
// modules in an order the store held since that module was last read: a module read again resolves
// by the store's order, one that is not keeps its records while entries only move, and every module
// is scanned again when a name comes or goes. The first two steps change no member: the kept index
// is used, its entries moved behind as the modules were, and a procedure whose statements and
// parameters stand as they stood keeps the records of the last scan where its words resolve as they
// did.
TEST_F(Inc_Test, Re_Analysis_Gives_Each_Module_The_Records_Of_A_Full_Analysis_In_The_Store_Order_Of_Its_Last_Scan) {
    const Mdl_Code start = {
        {L"L1", L"Public Sub Dup()\nEnd Sub"},
        {L"L2", L"Public Obj As Cls\nPublic Sub Dup()\nEnd Sub"},
        {L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\nEnd Sub\n"
               L"Public Sub Other(ByVal worker As Cls)\n    worker.Start\nEnd Sub\n"
               L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\nPublic Sub Start()\nEnd Sub"},
        {L"Cls", L"Public Sub Start()\nEnd Sub"},
        {L"Cls2", L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub"},
        {L"Oth", L"Public Sub Helper()\nEnd Sub"},
        {L"J", L"Public Sub 集計()\n    MsgBox \"売上\"\n    Helper\nEnd Sub\nPublic Sub 表示()\n    MsgBox \"件数\"\nEnd Sub\n"
               L"Public Sub 終了()\n    Helper \"終わり\"\nEnd Sub\nPublic Sub Last()\nEnd Sub"},
    };
    // M's procedures after its first one, unchanged.
    const std::wstring rest = L"Public Sub Other(ByVal worker As Cls)\n    worker.Start\nEnd Sub\n"
                              L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\nPublic Sub Start()\nEnd Sub";
    const std::vector<Edit_Step> steps = {
        // Other keeps its records; Gen, whose generic object's call goes to every Public Start in
        // the index's order, cannot: M's own entry moved behind the others.
        {"a body line in one procedure", {{L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\n    Helper\nEnd Sub\n" + rest}}},
        {"body lines in two modules",
         {{L"L1", L"Public Sub Dup()\n    Dim i As Long\nEnd Sub"},
          {L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\n    Helper\n    Helper\nEnd Sub\n" + rest}}},
        {"a procedure renamed", {{L"L2", L"Public Obj As Cls\nPublic Sub Dup2()\nEnd Sub"}}},
        {"a procedure added", {{L"Oth", L"Public Sub Helper()\nEnd Sub\nPublic Sub Dup()\nEnd Sub"}}},
        {"a procedure removed", {{L"Oth", L"Public Sub Dup()\nEnd Sub"}}},
        {"a module-level variable changed", {{L"L2", L"Public Obj As Cls2\nPublic Sub Dup2()\nEnd Sub"}}},
        {"a parameter's class changed, the body not",
         {{L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\n    Helper\n    Helper\nEnd Sub\n"
                 L"Public Sub Other(ByVal worker As Cls2)\n    worker.Start\nEnd Sub\n"
                 L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\nPublic Sub Start()\nEnd Sub"}}},
        // The steps below keep the lines of procedures as they were, where their records must change
        // all the same, or where they move.
        {"two unchanged procedures swapped",
         {{L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\n    Helper\n    Helper\nEnd Sub\n"
                 L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\n"
                 L"Public Sub Other(ByVal worker As Cls2)\n    worker.Start\nEnd Sub\nPublic Sub Start()\nEnd Sub"}}},
        {"a body line changed at its length",
         {{L"M", L"Public Sub Main()\n    Dup\n    Obj.Start\n    Helper\n    Helper\nEnd Sub\n"
                 L"Public Sub Gen()\n    Dim handle As Object\n    Helper: Dup \nEnd Sub\n"
                 L"Public Sub Other(ByVal worker As Cls2)\n    worker.Start\nEnd Sub\nPublic Sub Start()\nEnd Sub"}}},
        {"a procedure added behind the last", {{L"Oth", L"Public Sub Dup()\nEnd Sub\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\nPublic Sub Tail()\nEnd Sub"}}},
        {"a WithEvents variable makes an unchanged procedure an event procedure",
         {{L"Oth", L"Public WithEvents Wx As Cls\nPublic Sub Dup()\nEnd Sub\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\nPublic Sub Tail()\nEnd Sub"}}},
        {"a line typed above unchanged procedures, and the last one's line ending in blanks",
         {{L"Oth", L"Public WithEvents Wx As Cls\nPublic Sub Dup()\n    Tail\nEnd Sub\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\n"
                   L"Public Sub Tail()\nEnd Sub  "}}},
        {"two unchanged procedures swapped, no member changed",
         {{L"Oth", L"Public WithEvents Wx As Cls\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\nPublic Sub Dup()\n    Tail\nEnd Sub\n"
                   L"Public Sub Tail()\nEnd Sub  "}}},
        // Statement texts of characters past U+007F before and after the one procedure read again.
        {"a line typed between procedures whose statements hold Japanese",
         {{L"J", L"Public Sub 集計()\n    MsgBox \"売上\"\n    Helper\nEnd Sub\nPublic Sub 表示()\n    MsgBox \"件数\"\n    Dup\nEnd Sub\n"
                 L"Public Sub 終了()\n    Helper \"終わり\"\nEnd Sub\nPublic Sub Last()\nEnd Sub"}}},
        {"a Japanese line typed, the procedures before and after it kept",
         {{L"J", L"Public Sub 集計()\n    MsgBox \"売上\"\n    Helper\nEnd Sub\nPublic Sub 表示()\n    MsgBox \"件数と合計\"\n    Dup\nEnd Sub\n"
                 L"Public Sub 終了()\n    Helper \"終わり\"\nEnd Sub\nPublic Sub Last()\nEnd Sub"}}},
        // A module read again without a member changed moves behind the others in the index; the
        // modules not read again whose calls went to its entry keep them, until they are read again.
        {"a generic object's call added",
         {{L"J", L"Public Sub 集計()\n    MsgBox \"売上\"\n    Helper\nEnd Sub\nPublic Sub 表示()\n    MsgBox \"件数と合計\"\n    Dup\nEnd Sub\n"
                 L"Public Sub 終了()\n    Helper \"終わり\"\nEnd Sub\nPublic Sub Last()\n    Dim handle As Object\n    handle.Start\nEnd Sub"}}},
        {"a body line in a class whose member a generic call in a module not read again names",
         {{L"Cls", L"Public Sub Start()\n    Dim k As Long\nEnd Sub"}}},
        {"a body line in the module a name made Public twice resolved to, its callers not read again",
         {{L"L1", L"Public Sub Dup()\n    Dim k As Long\nEnd Sub"}}},
        {"a line typed into a caller of both moved entries",
         {{L"J", L"Public Sub 集計()\n    MsgBox \"売上\"\n    Helper\nEnd Sub\nPublic Sub 表示()\n    MsgBox \"件数と合計\"\n    Dup\nEnd Sub\n"
                 L"Public Sub 終了()\n    Helper \"終わり\"\nEnd Sub\nPublic Sub Last()\n    Dim handle As Object\n    handle.Start\n    Dim k As Long\nEnd Sub"}}},
        // A generic object's call typed into a module, and taken away again, with the class it names
        // read again in between: the module not read again keeps its records as they were.
        {"a generic object's call typed into a procedure of a module whose other procedures stay",
         {{L"Oth", L"Public WithEvents Wx As Cls\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\nPublic Sub Dup()\n    Tail\nEnd Sub\n"
                   L"Public Sub Tail()\n    Dim handle As Object\n    handle.Finish\n    handle.Start\nEnd Sub  "}}},
        {"a body line in a class whose member only the call typed since names, in a module not read again",
         {{L"Cls2", L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\n    Dim k As Long\nEnd Sub"}}},
        {"the generic object's call taken away again",
         {{L"Oth", L"Public WithEvents Wx As Cls\nPublic Sub Wx_Start()\n    Dup\nEnd Sub\nPublic Sub Dup()\n    Tail\nEnd Sub\n"
                   L"Public Sub Tail()\nEnd Sub  "}}},
        {"a body line in the class again, the module that named it no longer doing so",
         {{L"Cls2", L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\n    Dim k As Long\n    k = 1\nEnd Sub"}}},
    };
    // The edited session, each step compared with a full analysis.
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {});
    ASSERT_EQ(inc.size(), std::size(steps));
    // The callees of the name made Public twice and of the generic object, in the modules read again,
    // follow the store's order.
    auto has = [&](size_t step, const wchar_t* rec) { return inc[step].at(L"text").find(rec) != std::wstring::npos; };
    auto refs = [&](size_t step, const wchar_t* module) { return inc[step].at(L"refs " + std::wstring(module)); };
    EXPECT_TRUE(has(0, L"%M.Other#Cls.Start|"));
    EXPECT_EQ(Callees(refs(0, L"M"), L"M.Gen", L"Start"), L"Cls Cls2 M") << vb::To_Utf8(refs(0, L"M"));
    EXPECT_TRUE(has(1, L"%M.Main#L2.Dup|"));
    // A name that goes or comes has every module scanned again: M, not read again, leaves the Dup
    // renamed away for L1's, and J and M no longer name the Helper taken away.
    EXPECT_TRUE(has(2, L"%M.Main#L1.Dup|"));
    EXPECT_FALSE(has(2, L"#L2.Dup|"));
    EXPECT_TRUE(has(3, L"%M.Main#Oth.Helper|"));
    EXPECT_TRUE(has(3, L"%J.集計#Oth.Helper|"));
    EXPECT_FALSE(has(4, L"#Oth.Helper|"));
    EXPECT_TRUE(has(5, L"%M.Main#Cls2.Start|"));
    EXPECT_TRUE(has(6, L"%M.Other#Cls2.Start|"));
    EXPECT_TRUE(has(7, L"%M.Gen#Cls.Start|"));
    EXPECT_TRUE(has(8, L"%M.Gen#L1.Dup|00003N"));
    EXPECT_FALSE(has(8, L"%M.Gen#Cls.Start|"));
    EXPECT_NE(inc[9].at(L"store Oth").find(L"Wx_Start\tOth\t1\t"), std::wstring::npos) << vb::To_Utf8(inc[9].at(L"store Oth"));
    EXPECT_NE(inc[10].at(L"store Oth").find(L"Wx_Start\tOth\t0\t"), std::wstring::npos) << vb::To_Utf8(inc[10].at(L"store Oth"));
    EXPECT_TRUE(has(11, L"%Oth.Wx_Start#Oth.Dup|00002N"));
    EXPECT_TRUE(has(11, L"%Oth.Dup#Oth.Tail|00002N"));
    EXPECT_TRUE(has(12, L"%Oth.Wx_Start#Oth.Dup|00002N"));
    EXPECT_EQ(Callees(refs(15, L"J"), L"J.Last", L"Start"), L"Cls Cls2 M") << vb::To_Utf8(refs(15, L"J"));
    // J, not read again, keeps its text when Cls moves behind the other Starts and when L1, the module
    // its Dup went to, moves behind Oth; so does M.
    EXPECT_EQ(vb::To_Utf8(refs(16, L"J")), vb::To_Utf8(refs(15, L"J")));
    EXPECT_EQ(vb::To_Utf8(refs(17, L"J")), vb::To_Utf8(refs(15, L"J")));
    EXPECT_TRUE(has(17, L"%J.表示#L1.Dup|00003N"));
    EXPECT_TRUE(has(17, L"%M.Main#L1.Dup|"));
    // Read again, J resolves by the store's order; M still keeps its text.
    EXPECT_EQ(Callees(refs(18, L"J"), L"J.Last", L"Start"), L"Cls2 M Cls") << vb::To_Utf8(refs(18, L"J"));
    EXPECT_TRUE(has(18, L"%J.表示#Oth.Dup|00003N"));
    EXPECT_TRUE(has(18, L"%M.Main#L1.Dup|"));
    // The generic call typed into Oth takes the store's order; Cls2 read again moves behind the other
    // Starts in the store, not in Oth's records.
    EXPECT_TRUE(has(19, L"%Oth.Tail#Cls2.Finish|00003N"));
    EXPECT_EQ(Callees(refs(19, L"Oth"), L"Oth.Tail", L"Start"), L"Cls2 M Cls") << vb::To_Utf8(refs(19, L"Oth"));
    EXPECT_EQ(vb::To_Utf8(refs(20, L"Oth")), vb::To_Utf8(refs(19, L"Oth")));
    EXPECT_TRUE(has(20, L"%Oth.Wx_Start#Oth.Dup|00002N"));
    EXPECT_FALSE(has(21, L"%Oth.Tail#"));
    EXPECT_FALSE(has(22, L"%Oth.Tail#"));
}

// A class read again moves behind the others in the member index; the modules not read again whose
// generic object's calls, or an unqualified call, named its member keep their records as they were,
// however many classes move: with a callee the procedure named itself before the generic call, two
// generic calls on one line, a generic call in the error-handling part, a Private member of the name
// among the Public ones, and two classes read again in one pass. A caller read again resolves by
// the store's order, as a full analysis in that order does.
TEST_F(Inc_Test, Calls_Of_Classes_Read_Again_Stand_In_Their_Callers_Until_These_Are_Read_Again) {
    using Module = std::pair<std::wstring, std::wstring>;
    const std::vector<Module> start = {
        {L"K1", L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub"},
        {L"K2", L"Public Sub Start()\nEnd Sub\nPublic Property Get Amount() As Long\nEnd Property\n"
                L"Public Property Let Amount(ByVal v As Long)\nEnd Property\nPublic Sub Finish()\nEnd Sub"},
        {L"K3", L"Private Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub"},
        {L"K4", L"Public Sub Start()\nEnd Sub\nPublic Property Get Amount() As Long\nEnd Property"},
        {L"K5", L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub\nPublic Property Get Amount() As Long\nEnd Property"},
        {L"U", L"Public Sub Both()\n    Dim handle As Object\n    K4.Start\n    handle.Start: handle.Finish\n    handle.Amount = 1\nEnd Sub\n"
               L"Public Sub Plain()\n    Start\nEnd Sub\n"
               L"Public Sub Err()\n    Dim handle As Object\n    On Error GoTo Fail\n    handle.Finish\n    Exit Sub\nFail:\n"
               L"    handle.Start\n    K2.Finish\nEnd Sub\n"
               L"Public Sub Twice()\n    Dim handle As Object\n    handle.Finish\n    Both\n    handle.Start\n    handle.Amount = 2\nEnd Sub"},
        {L"V", L"Public Sub Gen()\n    Dim other As Object\n    other.Start\n    x = other.Amount\nEnd Sub\nPublic Sub Own()\n    Gen\nEnd Sub"},
    };
    // A class as it started, with a line typed into its first procedure.
    auto typed = [&](const std::wstring& module, const wchar_t* line) {
        for (const Module& m : start) {
            if (m.first != module) continue;
            const size_t end = m.second.find(L"\nEnd ");
            return Module{module, m.second.substr(0, end) + L"\n    " + line + m.second.substr(end)};
        }
        return Module{};
    };
    const std::vector<Edit_Step> steps = {
        {"a line in a class in the middle of the generic callees", {typed(L"K2", L"Dim a As Long")}},
        {"a line in the class an unqualified call went to", {typed(L"K1", L"Dim a As Long")}},
        {"a line in a class with a Private member of the generic call's name", {typed(L"K3", L"Dim a As Long")}},
        {"a line in the class in the middle again", {typed(L"K2", L"Dim b As Long")}},
        {"a line in the class that stands last already", {typed(L"K2", L"Dim c As Long")}},
        {"a line in the class of the callee named before the generic call", {typed(L"K4", L"Dim a As Long")}},
        {"lines in two classes read again in one pass", {typed(L"K5", L"Dim a As Long"), typed(L"K1", L"Dim b As Long")}},
        {"a line in the first of them alone", {typed(L"K5", L"Dim b As Long")}},
        {"a line typed into one of the callers", {typed(L"U", L"Dim z As Long")}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"K");
    ASSERT_EQ(inc.size(), steps.size());
    const size_t last = steps.size() - 1;
    auto refs = [&](size_t step, const wchar_t* module) { return inc[step].at(L"refs " + std::wstring(module)); };
    // The callers' runs and unqualified call: in the modules' first order until the caller is read
    // again, then in the store's (a Private Start stands in no run; K2.Finish named in the
    // error-handling part is a record of its own).
    struct Call {
        const wchar_t* module;
        const wchar_t* caller;
        const wchar_t* member;
        const wchar_t* first;  // as the first analysis resolved it
        const wchar_t* read;   // after the caller was read again, or nullptr where it was not
    };
    const Call calls[] = {
        {L"U", L"U.Both", L"Start", L"K4 K1 K2 K5", L"K4 K2 K1 K5"},
        {L"U", L"U.Both", L"Finish", L"K1 K2 K3 K5", L"K3 K2 K1 K5"},
        {L"U", L"U.Plain", L"Start", L"", L""},  // a class's member: no unqualified call reaches it
        {L"U", L"U.Err", L"Start", L"K1 K2 K4 K5", L"K2 K4 K1 K5"},
        {L"U", L"U.Err", L"Finish", L"K1 K2 K3 K5 K2", L"K3 K2 K1 K5 K2"},
        {L"U", L"U.Twice", L"Start", L"K1 K2 K4 K5", L"K2 K4 K1 K5"},
        {L"V", L"V.Gen", L"Start", L"K1 K2 K4 K5", nullptr},
    };
    for (const Call& c : calls) {
        for (size_t i = 0; i < last; ++i)
            EXPECT_EQ(Callees(refs(i, c.module), c.caller, c.member), c.first) << steps[i].name << ": " << vb::To_Utf8(c.caller);
        EXPECT_EQ(Callees(refs(last, c.module), c.caller, c.member), c.read ? c.read : c.first) << vb::To_Utf8(c.caller);
    }
    // The modules not read again keep their texts whole.
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(vb::To_Utf8(refs(i, L"V")), vb::To_Utf8(refs(0, L"V"))) << steps[i].name;
        if (i < last) {
            EXPECT_EQ(vb::To_Utf8(refs(i, L"U")), vb::To_Utf8(refs(0, L"U"))) << steps[i].name;
        }
    }
}

// A call through an untyped object adds a record for every module that makes the name Public, in
// the store's order. A line typed into one of those modules moves it to the store's end, but a caller
// not read again keeps its run as it was, wherever the moved module stood in it; once the caller is
// read again, or a name it writes comes or goes (a Public procedure added, one made Private: every
// module that writes it is then scanned again), the run takes the store's order, as a full analysis
// in that order finds it; a name it does not write leaves it as it was.
// Each case's steps are compared with full analyses (Play), and its runs pinned step by step.
TEST_F(Inc_Test, A_Generic_Run_Keeps_Its_Order_Until_Its_Caller_Is_Read_Again_Or_A_Name_It_Writes_Comes_Or_Goes) {
    auto typed = [](const std::wstring& code, const wchar_t* line) {
        const size_t end = code.find(L"\nEnd Sub");
        return code.substr(0, end) + L"\n    " + line + code.substr(end);
    };
    const std::wstring two = L"Public Sub Start()\nEnd Sub\nPublic Sub Other()\nEnd Sub", one = L"Public Sub Start()\nEnd Sub";
    // Seven classes of the same code, and the caller.
    auto seven = [](const std::wstring& cls, const std::wstring& caller) {
        Mdl_Code code;
        for (int i = 1; i <= 7; ++i) code.emplace_back(L"C" + std::to_wstring(i), cls);
        code.emplace_back(L"U", caller);
        return code;
    };
    // A run among a qualified call and an unqualified one, and another run in the procedure called.
    const std::wstring u1 = L"Public Sub Gen()\n    Dim handle As Object\n    C6.Other\n    handle.Start\n    Helper\nEnd Sub\n"
                            L"Public Sub Helper()\n    Dim other As Object\n    other.Other\nEnd Sub";
    // Runs of several shapes: alone, joined by a qualified call named before it, on two lines of one
    // procedure with a longer name, and alone again.
    const std::wstring u2 = L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\n"
                            L"Public Sub Named()\n    Dim handle As Object\n    C2.Start\n    handle.Start\nEnd Sub\n"
                            L"Public Sub Longer_Caller()\n    Dim handle As Object\n    handle.Start\n    handle.Start\nEnd Sub\n"
                            L"Public Sub Again()\n    Dim handle As Object\n    handle.Start\nEnd Sub";
    // A run whose modules spell the name apart, the one spelling it otherwise a standard module.
    const std::wstring u3 = L"Public Sub Main()\n    Dim handle As Object\n    handle.Run\nEnd Sub";
    struct Run {
        const wchar_t* caller;  // "Module.Procedure"
        const wchar_t* member;
        std::vector<std::wstring> after;  // the run's modules after each step
    };
    struct Case {
        const char* name;
        Mdl_Code start;
        std::vector<Edit_Step> steps;
        std::vector<Run> runs;
    };
    const Case cases[] = {
        {"a run of seven classes, one moved from anywhere in it", seven(two, u1),
         {{"a class sixth in the run", {{L"C6", typed(two, L"Dim a As Long")}}},
          {"a class third in it", {{L"C3", typed(two, L"Dim b As Long")}}},
          {"the class loaded first", {{L"C1", typed(two, L"Dim c As Long")}}},
          {"a line typed into the caller", {{L"U", typed(u1, L"Dim d As Long")}}},
          {"the class sixth at first typed into again", {{L"C6", typed(two, L"Dim e As Long")}}},
          {"a Public procedure the caller does not name added to another class", {{L"C2", two + L"\nPublic Sub Extra()\nEnd Sub"}}},
          {"a Public procedure the caller names added to another class", {{L"C4", two + L"\nPublic Sub Helper()\nEnd Sub"}}}},
         {{L"U.Gen", L"Start", {L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7",
                                L"C2 C4 C5 C7 C6 C3 C1", L"C2 C4 C5 C7 C6 C3 C1", L"C2 C4 C5 C7 C6 C3 C1", L"C5 C7 C3 C1 C6 C2 C4"}},
          {L"U.Helper", L"Other", {L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7",
                                   L"C2 C4 C5 C7 C6 C3 C1", L"C2 C4 C5 C7 C6 C3 C1", L"C2 C4 C5 C7 C6 C3 C1", L"C5 C7 C3 C1 C6 C2 C4"}}}},
        {"runs of several shapes", seven(one, u2),
         {{"the class sixth in every run", {{L"C6", typed(one, L"Dim a As Long")}}},
          {"the class third in them", {{L"C3", typed(one, L"Dim b As Long")}}},
          {"a line typed into the caller", {{L"U", typed(u2, L"Dim c As Long")}}},
          {"a class's Start made Private", {{L"C4", L"Private Sub Start()\nEnd Sub"}}}},
         {{L"U.Gen", L"Start", {L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C4 C5 C7 C6 C3", L"C1 C2 C5 C7 C6 C3"}},
          {L"U.Named", L"Start", {L"C2 C1 C3 C4 C5 C6 C7", L"C2 C1 C3 C4 C5 C6 C7", L"C2 C1 C4 C5 C7 C6 C3", L"C2 C1 C5 C7 C6 C3"}},
          {L"U.Longer_Caller", L"Start",
           {L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C4 C5 C7 C6 C3", L"C1 C2 C5 C7 C6 C3"}},
          {L"U.Again", L"Start", {L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C3 C4 C5 C6 C7", L"C1 C2 C4 C5 C7 C6 C3", L"C1 C2 C5 C7 C6 C3"}}}},
        {"a run whose modules spell the name apart",
         {{L"C1", L"Public Sub Run()\nEnd Sub"}, {L"M", L"Public Sub RUN()\nEnd Sub"}, {L"C2", L"Public Sub Run()\nEnd Sub"}, {L"U", u3}},
         {{"a line typed into the module that spells it otherwise", {{L"M", L"Public Sub RUN()\n    Dim a As Long\nEnd Sub"}}},
          {"a line typed into the class loaded first", {{L"C1", L"Public Sub Run()\n    Dim b As Long\nEnd Sub"}}},
          {"a line typed into the caller", {{L"U", typed(u3, L"Dim c As Long")}}}},
         {{L"U.Main", L"Run", {L"C1 M C2", L"C1 M C2", L"C2 M C1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::map<std::wstring, std::wstring>> inc = Play(c.start, c.steps, [](size_t) {}, L"C");
        ASSERT_EQ(inc.size(), c.steps.size());
        for (const Run& r : c.runs) {
            ASSERT_EQ(r.after.size(), c.steps.size());
            for (size_t i = 0; i < inc.size(); ++i)
                EXPECT_EQ(Callees(inc[i].at(L"refs U"), r.caller, r.member), r.after[i])
                    << c.steps[i].name << ": " << vb::To_Utf8(r.caller) << "\n" << vb::To_Utf8(inc[i].at(L"refs U"));
        }
    }
}

// Classes whose Public function Create returns an object: inside each, Create names its own result,
// whatever class a later module's Create returns (a copy of a class keeps the class it returns). So a
// line typed into the class loaded first, which then stands last, changes none of the others'
// records, as a full analysis of the same order finds.
TEST_F(Inc_Test, A_Functions_Own_Name_Is_Its_Result_Whatever_Module_Defines_The_Name_Last) {
    auto cls = [](const wchar_t* returns, const wchar_t* typed) {
        return L"Public Function Create() As " + std::wstring(returns) + L"\n" + typed + L"    Set Create = New " + returns +
               L"\n    Call Create.protInit(1)\n    Call Create.Push(2)\nEnd Function\n"
               L"Public Sub protInit(ByVal n As Long)\nEnd Sub\nPublic Sub Push(ByVal v As Variant)\nEnd Sub";
    };
    const std::wstring k3 = L"Public Function Create() As K3\n    Set Create = New K3\n    Call Create.protInit(1)\nEnd Function\n"
                            L"Public Sub protInit(ByVal n As Long)\nEnd Sub";
    const Mdl_Code start = {{L"K1", cls(L"K1", L"")}, {L"K2", cls(L"K1", L"")}, {L"K3", k3}};
    const std::vector<Edit_Step> steps = {
        {"a line typed into the class loaded first", {{L"K1", cls(L"K1", L"    Dim a As Long\n")}}},
        {"a line typed into the copy", {{L"K2", cls(L"K1", L"    Dim b As Long\n")}}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"K");
    ASSERT_EQ(inc.size(), steps.size());
    for (size_t i = 0; i < inc.size(); ++i) {
        EXPECT_EQ(vb::To_Utf8(inc[i].at(L"refs K3")), "%K3.Create#K3.protInit|00003N") << steps[i].name;
        EXPECT_NE(inc[i].at(L"refs K2").find(L"#K1.Push|"), std::wstring::npos) << vb::To_Utf8(inc[i].at(L"refs K2"));
    }
}

// A name a dozen modules define has a long member-index item, whose reading the passes keep with the
// index: a module read again moves its entries to the item's end, and a member added builds the index
// anew, and every later pass must resolve through the item as it then stands. The modules' names are
// of different lengths, so that the item read as it stood before a move names other modules. A
// calling module resolves through the item when it is read again, or when a name it writes comes or
// goes; between those it keeps its records (a member named like none of its words changes nothing). Each step's records must
// be a full analysis's.
TEST_F(Inc_Test, Names_Many_Modules_Define_Resolve_As_Their_Item_Stands_When_The_Caller_Is_Scanned) {
    const std::vector<std::wstring> names = {L"Hdl",         L"Handler_Main",   L"Handler_Secondary1", L"Hdl_B",
                                             L"Handler_Printing", L"Hd_C",      L"Handler_Of_Reporting", L"Hdl_Dx",
                                             L"Handler_Export", L"Hdl_Queue",   L"Handler_Transfers",  L"Hdl_Net"};
    const std::wstring both = L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub";
    auto typed = [](const std::wstring& code, const wchar_t* line) {
        const size_t end = code.find(L"\nEnd Sub");
        return code.substr(0, end) + L"\n    " + line + code.substr(end);
    };
    Mdl_Code start;
    for (const std::wstring& n : names) start.emplace_back(n, n == L"Hd_C" ? L"Private Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub" : both);
    const std::wstring u = L"Public Sub Plain()\n    Start\nEnd Sub\n"
                           L"Public Sub Qual()\n    Handler_Export.Start\n    Hd_C.Finish\nEnd Sub\n"
                           L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub\n"
                           L"Private Sub Finish()\nEnd Sub\n"
                           L"Public Sub Own()\n    Finish\nEnd Sub";
    start.emplace_back(L"U", u);
    start.emplace_back(L"W", L"Public Sub Other()\n    Start\n    Finish\nEnd Sub");
    const std::vector<Edit_Step> steps = {
        {"a body line in the module the unqualified calls went to", {{L"Hdl", typed(both, L"Dim a As Long")}}},
        {"a line typed in the calling module", {{L"U", typed(u, L"Dim b As Long")}}},
        {"a body line in a module in the middle of the item", {{L"Handler_Printing", typed(both, L"Dim c As Long")}}},
        {"a line typed in the calling module again", {{L"U", typed(u, L"Dim d As Long")}}},
        {"a member added: the index built anew", {{L"Hdl_Net", both + L"\nPublic Sub Start2()\nEnd Sub"}}},
        {"a line typed in the calling module after the index was built", {{L"U", typed(u, L"Dim e As Long")}}},
        {"a body line in the module the unqualified calls go to now", {{L"Handler_Main", typed(both, L"Dim f As Long")}}},
        {"a line typed in the other calling module", {{L"W", L"Public Sub Other()\n    Start\n    Finish\n    Start\nEnd Sub"}}},
        {"the member taken away: the index built anew again", {{L"Hdl_Net", both}}},
        {"a line typed in the calling module once more", {{L"U", typed(u, L"Dim g As Long")}}},
        {"a member added to the calling module", {{L"U", u + L"\nPublic Sub Start3()\nEnd Sub"}}},
        {"a line typed in the other calling module again", {{L"W", L"Public Sub Other()\n    Finish\n    Start\nEnd Sub"}}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {});
    ASSERT_EQ(inc.size(), steps.size());
    auto has = [&](size_t step, const std::wstring& rec) { return inc[step].at(L"text").find(rec) != std::wstring::npos; };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(has(i, L"%U.Qual#Handler_Export.Start|")) << steps[i].name;
        EXPECT_TRUE(has(i, L"%U.Qual#Hd_C.Finish|")) << steps[i].name;
        EXPECT_TRUE(has(i, L"%U.Own#U.Finish|")) << steps[i].name;
        EXPECT_FALSE(has(i, L"%U.Gen#Hd_C.Start|")) << steps[i].name;
    }
    // The module each caller's unqualified Start went to, step by step: Hdl's entries moved behind the
    // others leave U's call and W's with Hdl until each is read again (Start2, added and taken away,
    // is a word of neither); Handler_Main's moved leave U's with Handler_Main until U is read again.
    const std::vector<std::wstring> plain = {
        L"Hdl",          L"Handler_Main", L"Handler_Main", L"Handler_Main",       L"Handler_Main",       L"Handler_Main",
        L"Handler_Main", L"Handler_Main", L"Handler_Main", L"Handler_Secondary1", L"Handler_Secondary1", L"Handler_Secondary1"};
    const std::vector<std::wstring> other = {
        L"Hdl", L"Hdl",                L"Hdl",                L"Hdl",                L"Hdl",                L"Hdl",
        L"Hdl", L"Handler_Secondary1", L"Handler_Secondary1", L"Handler_Secondary1", L"Handler_Secondary1", L"Handler_Secondary1"};
    ASSERT_EQ(plain.size(), steps.size());
    ASSERT_EQ(other.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(Callees(inc[i].at(L"refs U"), L"U.Plain", L"Start"), plain[i]) << steps[i].name;
        EXPECT_EQ(Callees(inc[i].at(L"refs W"), L"W.Other", L"Start"), other[i]) << steps[i].name;
    }
    EXPECT_TRUE(has(7, L"%W.Other#Handler_Secondary1.Finish|"));
    // The generic call's callees follow the item: the modules read again behind the others.
    const std::wstring gen = inc[3].at(L"refs U");
    const size_t hdl = gen.find(L"%U.Gen#Hdl.Start|"), prn = gen.find(L"%U.Gen#Handler_Printing.Start|"),
                 net = gen.find(L"%U.Gen#Hdl_Net.Start|");
    ASSERT_NE(prn, std::wstring::npos) << vb::To_Utf8(gen);
    EXPECT_TRUE(net < hdl && hdl < prn) << vb::To_Utf8(gen);
}

// A long member-index item's reading, kept with the index, follows each entry a move puts at the
// item's end instead of being read again: standard modules (whose Public members unqualified calls
// reach), one of them moving the entries of a property's Get and Let, behind entries of modules whose
// names are longer and shorter than its own.
// The calls through the item read after each move (unqualified, qualified, through an untyped
// variable), in the calling module read again, must give a full analysis's records at every step; the
// caller keeps its records while it is not read again.
TEST_F(Inc_Test, A_Long_Items_Kept_Reading_Follows_Each_Entry_Moved_To_Its_End) {
    const std::vector<std::wstring> names = {L"ClsA",       L"Cls_Property_Holder", L"ClsB2",  L"Cls_Medium_1",
                                             L"Cls_Q",      L"Cls_Longest_Of_Them_All", L"ClsC", L"Cls_Mid_22",
                                             L"Cls_Short",  L"Cls_Another_Long_Name",   L"ClsD"};
    const std::wstring prop = L"Public Property Get Value() As Long\nEnd Property\n"
                              L"Public Property Let Value(ByVal v As Long)\nEnd Property\n"
                              L"Public Sub Reset()\nEnd Sub";
    const std::wstring plain = L"Public Function Value() As Long\nEnd Function\nPublic Sub Reset()\nEnd Sub";
    auto typed = [](const std::wstring& code, const wchar_t* line) {
        const size_t end = code.find(L"\nEnd Sub");
        return code.substr(0, end) + L"\n    " + line + code.substr(end);
    };
    Mdl_Code start;
    for (const std::wstring& n : names) start.emplace_back(n, n == L"ClsA" || n == L"Cls_Q" ? prop : plain);
    const std::wstring u = L"Public Sub Plain()\n    Reset\n    x = Value\nEnd Sub\n"
                           L"Public Sub Qual()\n    Cls_Q.Reset\n    ClsA.Value = 1\nEnd Sub\n"
                           L"Public Sub Gen()\n    Dim handle As Object\n    handle.Reset\n    y = handle.Value\nEnd Sub";
    start.emplace_back(L"U", u);
    const std::vector<Edit_Step> steps = {
        {"a line typed into the class loaded first, both of its property's entries moved", {{L"ClsA", typed(prop, L"Dim a As Long")}}},
        {"a line typed in the calling module: the item read through its kept reading", {{L"U", typed(u, L"Dim b As Long")}}},
        {"a line typed into a class in the middle of the item", {{L"Cls_Q", typed(prop, L"Dim c As Long")}}},
        {"a line typed into the class that now stands first", {{L"Cls_Property_Holder", typed(plain, L"Dim d As Long")}}},
        {"a line typed in the calling module again", {{L"U", typed(u, L"Dim e As Long")}}},
        {"the first class typed into again, from the item's end", {{L"ClsA", typed(prop, L"Dim f As Long")}}},
        {"a line typed in the calling module once more", {{L"U", typed(u, L"Dim g As Long")}}},
    };
    // Standard modules: their Public members are what an unqualified call reaches.
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"#");
    ASSERT_EQ(inc.size(), steps.size());
    // The unqualified calls follow the first Public entry as it stands when the caller is read again.
    const wchar_t* reset[] = {L"ClsA", L"Cls_Property_Holder", L"Cls_Property_Holder", L"Cls_Property_Holder",
                              L"ClsB2", L"ClsB2", L"ClsB2"};
    ASSERT_EQ(std::size(reset), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(Callees(inc[i].at(L"refs U"), L"U.Plain", L"Reset"), reset[i]) << steps[i].name;
    // The run through the untyped variable: ClsA's Reset behind the others once U is read again after
    // ClsA moved.
    EXPECT_TRUE(Callees(inc[0].at(L"refs U"), L"U.Gen", L"Reset").starts_with(L"ClsA ")) << vb::To_Utf8(inc[0].at(L"refs U"));
    EXPECT_TRUE(Callees(inc[1].at(L"refs U"), L"U.Gen", L"Reset").ends_with(L" ClsA")) << vb::To_Utf8(inc[1].at(L"refs U"));
}

// Standard modules that define the same Public names (their names of different lengths), the one
// loaded first typed into: it goes behind the others, and an unqualified call of its member (none of
// the caller's own) goes to the module that stands first then once the caller is read again, or once
// a name it writes comes; until then the caller keeps the module its call
// went to (the language refuses such a call; the analysis names one). The
// callers mix such calls with calls through an untyped variable, qualified calls and typed ones, and
// calls in the error-handling part. Each step's records must be a full analysis's.
TEST_F(Inc_Test, Unqualified_Calls_Of_A_Module_That_Moves_Keep_It_Until_The_Caller_Is_Read_Again) {
    const std::wstring both = L"Public Sub Start()\nEnd Sub\nPublic Sub Finish()\nEnd Sub\n"
                              L"Public Function Total() As Long\nEnd Function";
    auto typed = [](const std::wstring& code, const wchar_t* line) {
        const size_t end = code.find(L"\nEnd Sub");
        return code.substr(0, end) + L"\n    " + line + code.substr(end);
    };
    const std::wstring u =
        L"Public Sub Plain()\n    Start\n    x = Total + 1\n    Start\nEnd Sub\n"
        L"Public Sub Qual()\n    K1.Start\n    Finish\nEnd Sub\n"
        L"Public Sub Gen()\n    Dim h As Object\n    h.Start\n    Finish\nEnd Sub\n"
        L"Public Sub Mixed()\n    Start\n    Dim h As Object\n    h.Start\nEnd Sub\n"
        L"Public Sub Named()\n    K22.Start\n    Start\nEnd Sub\n"
        L"Public Sub Err()\n    On Error GoTo Fail\n    K22.Finish\n    Exit Sub\nFail:\n    Finish\n    Start\nEnd Sub\n"
        L"Public Sub Typed()\n    Dim k As K333\n    k.Start\n    Start\nEnd Sub";
    const std::wstring w = L"Public Sub Other()\n    Finish\n    Start\nEnd Sub\nPrivate Sub Finish()\nEnd Sub";
    // A caller none of whose procedures is read again.
    const std::wstring v = L"Public Sub One()\n    Start\nEnd Sub\n"
                           L"Public Sub Two()\n    Dim handle As Object\n    handle.Finish\n    Total\nEnd Sub\n"
                           L"Public Sub Three()\n    Finish\n    Start\n    K22.Total\nEnd Sub";
    const Mdl_Code start = {{L"K1", both}, {L"K22", both}, {L"K333", both}, {L"K4", L"Public Sub Start()\nEnd Sub"},
                            {L"U", u}, {L"V", v}, {L"W", w}};
    const std::vector<Edit_Step> steps = {
        {"a line typed into the class loaded first", {{L"K1", typed(both, L"Dim a As Long")}}},
        {"a line typed into the class that stands first now", {{L"K22", typed(both, L"Dim b As Long")}}},
        {"a line typed into a caller", {{L"U", typed(u, L"Dim c As Long")}}},
        {"a line typed into the class that stands first again", {{L"K333", typed(both, L"Dim d As Long")}}},
        {"a line typed into the class that stands last", {{L"K333", typed(both, L"Dim e As Long")}}},
        {"the first class and another typed into in one pass", {{L"K1", typed(both, L"Dim f As Long")}, {L"K4", L"Public Sub Start()\n    Dim g As Long\nEnd Sub"}}},
        {"a Public procedure no caller names added to a class", {{L"K4", L"Public Sub Start()\n    Dim g As Long\nEnd Sub\nPublic Sub Extra()\nEnd Sub"}}},
        {"a Public procedure every caller names added to a class",
         {{L"K4", L"Public Sub Start()\n    Dim g As Long\nEnd Sub\nPublic Sub Extra()\nEnd Sub\nPublic Sub Finish()\nEnd Sub"}}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"#");
    ASSERT_EQ(inc.size(), steps.size());
    // The class each unqualified call went to, step by step: K1 until the caller is read again (U at
    // step 2) or a name it writes comes (Finish, the last step), then the class first in the store
    // (K333 once K1 and K22 moved behind it; K22 once K333 and K1 moved behind it).
    struct Call {
        const wchar_t* module;
        const wchar_t* caller;
        const wchar_t* member;
        std::vector<std::wstring> after;
    };
    const std::vector<std::wstring> in_u = {L"K1", L"K1", L"K333", L"K333", L"K333", L"K333", L"K333", L"K22"},
                                    elsewhere = {L"K1", L"K1", L"K1", L"K1", L"K1", L"K1", L"K1", L"K22"};
    const Call calls[] = {
        {L"U", L"U.Plain", L"Start", in_u},     {L"U", L"U.Plain", L"Total", in_u},
        {L"U", L"U.Qual", L"Finish", in_u},     {L"V", L"V.One", L"Start", elsewhere},
        {L"V", L"V.Two", L"Total", elsewhere},  {L"V", L"V.Three", L"Start", elsewhere},
        {L"W", L"W.Other", L"Start", elsewhere},
    };
    for (const Call& c : calls) {
        ASSERT_EQ(c.after.size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(Callees(inc[i].at(L"refs " + std::wstring(c.module)), c.caller, c.member), c.after[i])
                << steps[i].name << ": " << vb::To_Utf8(c.caller) << " " << vb::To_Utf8(c.member);
    }
    // The calls the moves do not touch: qualified calls, and a Private member of the caller's own.
    auto has = [&](size_t step, const wchar_t* rec) { return inc[step].at(L"text").find(rec) != std::wstring::npos; };
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(has(i, L"%U.Qual#K1.Start|")) << steps[i].name;
        EXPECT_TRUE(has(i, L"%U.Err#K22.Finish|")) << steps[i].name;
        EXPECT_TRUE(has(i, L"%W.Other#W.Finish|")) << steps[i].name;
    }
}

// Standard modules that spell one member apart (imported from elsewhere): an unqualified call that
// went to the module loaded first keeps it while lines are typed into that module and the next; once
// the caller is read again it goes to the module that stands first now, recorded as it spells the member,
// as a full analysis finds it, and so do the calls through a generic object, in their new order.
TEST_F(Inc_Test, Calls_Of_A_Member_Modules_Spell_Apart_Take_The_Store_Order_When_Their_Module_Is_Read_Again) {
    auto cls = [](const wchar_t* name, const wchar_t* line) {
        return std::wstring(L"Public Sub ") + name + L"()\n" + line + L"End Sub";
    };
    const std::wstring u = L"Public Sub Plain()\n    START\n    k2.start\nEnd Sub\n"
                           L"Public Sub Gen()\n    Dim handle As Object\n    handle.sTaRt\nEnd Sub";
    const Mdl_Code start = {{L"K1", cls(L"Start", L"")}, {L"K2", cls(L"start", L"")}, {L"K3", cls(L"START", L"")}, {L"U", u}};
    const std::vector<Edit_Step> steps = {
        {"a line typed into the class loaded first", {{L"K1", cls(L"Start", L"    Dim a As Long\n")}}},
        {"a line typed into the class that stands first now", {{L"K2", cls(L"start", L"    Dim b As Long\n")}}},
        {"a line typed into the caller",
         {{L"U", L"Public Sub Plain()\n    START\n    k2.start\n    Dim c As Long\nEnd Sub\n"
                 L"Public Sub Gen()\n    Dim handle As Object\n    handle.sTaRt\nEnd Sub"}}},
        {"a procedure added to the caller", {{L"U", u + L"\nPublic Sub More()\n    Start\nEnd Sub"}}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"#");
    ASSERT_EQ(inc.size(), steps.size());
    auto has = [&](size_t step, const wchar_t* rec) { return inc[step].at(L"text").find(rec) != std::wstring::npos; };
    for (size_t i : {0, 1}) {
        EXPECT_TRUE(has(i, L"%U.Plain#K1.Start|00002N%U.Plain#K2.start|00003N")) << steps[i].name << ": " << vb::To_Utf8(inc[i].at(L"text"));
        EXPECT_EQ(Callees(inc[i].at(L"refs U"), L"U.Gen", L"start"), L"K1 K2 K3") << steps[i].name;
    }
    EXPECT_TRUE(has(2, L"%U.Plain#K3.START|00002N")) << vb::To_Utf8(inc[2].at(L"text"));
    EXPECT_TRUE(has(2, L"%U.Plain#K2.start|00003N"));
    // Through the generic object every class as it spells the member, in the store's order.
    EXPECT_NE(inc[2].at(L"refs U").find(L"%U.Gen#K3.START|00003N%U.Gen#K1.Start|00003N%U.Gen#K2.start|00003N"), std::wstring::npos)
        << vb::To_Utf8(inc[2].at(L"refs U"));
    EXPECT_TRUE(has(3, L"%U.More#K3.START|00002N"));
}

// A class loaded before a standard module, both with a Public Greet, and a third module calling
// Greet unqualified: the standard module's Greet has the caller and the class's none, after the
// first analysis and after lines typed into the class, the standard module and the caller, as a full
// analysis finds it in each step's order. A variable of the caller's declarations section renamed
// Greet then hides the procedure from it (its procedures, which stand as they stood, are scanned
// again); renamed back, the call is back.
TEST_F(Inc_Test, An_Unqualified_Call_Reaches_The_Standard_Module_Whatever_Class_Is_Loaded_Or_Typed_Into) {
    auto typed = [](const std::wstring& code, const wchar_t* line) {
        const size_t end = code.find(L"\nEnd Sub");
        return code.substr(0, end) + L"\n    " + line + code.substr(end);
    };
    const std::wstring cls = L"Public Sub Greet()\nEnd Sub\nPublic Sub Other()\nEnd Sub";
    const std::wstring std_ = L"Public Sub Greet()\nEnd Sub\nPublic Sub More()\nEnd Sub";
    const std::wstring caller = L"Private Other As Long\nPublic Sub First()\nEnd Sub\nPublic Sub Main()\n    Greet\nEnd Sub\n"
                                L"Public Sub Rest()\n    Call Greet\nEnd Sub\nPublic Sub Last()\nEnd Sub";
    std::wstring hidden = caller;
    hidden.replace(hidden.find(L"Other"), 5, L"Greet");  // the procedures stand where they stood
    const Mdl_Code start = {{L"KGreet", cls}, {L"Std", std_}, {L"Caller", caller}};
    const std::vector<Edit_Step> steps = {
        {"a line typed into the class", {{L"KGreet", typed(cls, L"Dim a As Long")}}},
        {"a line typed into the standard module", {{L"Std", typed(std_, L"Dim b As Long")}}},
        {"a line typed into the caller", {{L"Caller", typed(caller, L"Dim c As Long")}}},
        {"a line typed into the class again", {{L"KGreet", typed(cls, L"Dim d As Long")}}},
        {"a variable of the caller's renamed Greet", {{L"Caller", hidden}}},
        {"the variable renamed back", {{L"Caller", caller}}},
    };
    const std::vector<std::map<std::wstring, std::wstring>> inc = Play(start, steps, [](size_t) {}, L"K");
    ASSERT_EQ(inc.size(), steps.size());
    // Whether a procedure's mark says it is called (the chart's and the unreferenced list's answer).
    auto called = [&](size_t step, const wchar_t* key) {
        const auto it = inc[step].find(L"marks " + std::wstring(key));
        return it != inc[step].end() && it->second.ends_with(L'1');
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::wstring want = i == 4 ? L"" : L"Std";
        EXPECT_EQ(Callees(inc[i].at(L"refs Caller"), L"Caller.Main", L"Greet"), want) << steps[i].name;
        EXPECT_EQ(Callees(inc[i].at(L"refs Caller"), L"Caller.Rest", L"Greet"), want) << steps[i].name;
        EXPECT_FALSE(called(i, L"KGreet.Greet")) << steps[i].name;
        EXPECT_EQ(called(i, L"Std.Greet"), i != 4) << steps[i].name;
    }
}

// A class read again moves its entry behind the others; the modules that name its member through a
// generic object (W) or named it once (U, whose call was taken out) are not read again, and keep their
// texts and their places in the table of reference texts. W read again goes behind the others in the
// table, its run in the store's order.
TEST_F(Inc_Test, Modules_Not_Read_Again_Keep_Their_Texts_And_Places_When_A_Callee_Moves) {
    const Mdl_Code start = {
        {L"K1", L"Public Sub Start()\nEnd Sub"},
        {L"K2", L"Public Sub Start()\nEnd Sub"},
        {L"U", L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub"},
        {L"W", L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\nEnd Sub"},
        {L"V", L"Public Sub Other()\nEnd Sub"},
    };
    const std::vector<Edit_Step> steps = {
        {"the generic call taken out of one module", {{L"U", L"Public Sub Gen()\n    Dim handle As Object\nEnd Sub"}}},
        {"a body line in the class its call went to first", {{L"K1", L"Public Sub Start()\n    Dim k As Long\nEnd Sub"}}},
        {"a line typed into the module that names it", {{L"W", L"Public Sub Gen()\n    Dim handle As Object\n    handle.Start\n    Dim k As Long\nEnd Sub"}}},
    };
    std::vector<std::vector<std::wstring>> order;  // the reference texts' modules in table order, each step
    const auto inc = Play(start, steps, [&order](size_t) {
        std::vector<std::wstring>& o = order.emplace_back();
        for (long i = 1; i <= MRf_RefTbl.Count(); ++i) o.push_back(MRf_RefTbl.Key(i));
    }, L"K");
    ASSERT_EQ(order.size(), steps.size());
    auto at = [&](size_t step, const wchar_t* m) {
        return std::find(order[step].begin(), order[step].end(), m) - order[step].begin();
    };
    EXPECT_EQ(vb::To_Utf8(inc[1].at(L"refs W")), vb::To_Utf8(inc[0].at(L"refs W")));
    EXPECT_EQ(vb::To_Utf8(inc[1].at(L"refs W")), "%W.Gen#K1.Start|00003N%W.Gen#K2.Start|00003N");
    EXPECT_EQ(vb::To_Utf8(inc[1].at(L"refs U")), vb::To_Utf8(inc[0].at(L"refs U")));
    EXPECT_LT(at(1, L"W"), at(1, L"V"));
    EXPECT_LT(at(1, L"V"), at(1, L"U"));
    EXPECT_LT(at(1, L"U"), at(1, L"K1")) << "a module not read again was written anew";
    EXPECT_EQ(vb::To_Utf8(inc[2].at(L"refs W")), "%W.Gen#K2.Start|00003N%W.Gen#K1.Start|00003N");
    EXPECT_LT(at(2, L"K1"), at(2, L"W"));
}

// A procedure written in several branches of an #If is read every time; the procedures around it
// whose lines stand as they stood are taken over from the module's last read, unread, and the records
// are a full analysis's. Each step writes one part of module T anew.
TEST_F(Inc_Test, Procedures_Around_One_Written_In_Several_Branches_Are_Taken_Over_And_Read_As_In_A_Full_Analysis) {
    std::vector<std::wstring> parts = {
        L"Option Explicit\nPrivate mN As Long\n",
        L"Public Sub First()\n    mN = 1\n    Helper\nEnd Sub\n",
        L"Public Sub Second()\n    Helper\nEnd Sub\n",
        L"#If VBA7 Then\nPublic Sub Twin(ByVal n As LongPtr)\n#Else\nPublic Sub Twin(ByVal n As Long)\n#End If\n"
        L"    Helper\n    Second\nEnd Sub\n",
        L"Public Sub Third()\n    Twin 1\nEnd Sub\n",
        L"Public Sub Solo()\n    Helper\nEnd Sub\n",
        L"#If VBA7 Then\nPublic Function Pair() As LongPtr\n    Helper\nEnd Function\n"
        L"#Else\nPublic Function Pair() As Long\n    Second\nEnd Function\n#End If\n",
        L"Public Sub Fourth()\n    Pair\nEnd Sub\n",
        L"Public Sub Last()\nEnd Sub",
    };
    auto joined = [&parts] {
        std::wstring t;
        for (const std::wstring& p : parts) t += p;
        return t;
    };
    const Mdl_Code start = {{L"T", joined()}, {L"U", L"Public Sub Helper()\n    Third\n    Pair\nEnd Sub"}};
    struct Step {
        const char* name;
        size_t part;
        std::wstring text;
        // Of First, Second, Third and Solo, those whose lines stand as they stood and hold no
        // further copies. The others are read every time: their texts begin with a line of an #If,
        // or they have copies, or they hold the module's last line.
        size_t taken;
        Mdl_Code edits;
    };
    std::vector<Step> steps = {
        {"a line typed in the first procedure", 1, L"Public Sub First()\n    mN = 1\n    mN = 2\n    Helper\nEnd Sub\n", 3, {}},
        {"a line typed below twin headers", 3,
         L"#If VBA7 Then\nPublic Sub Twin(ByVal n As LongPtr)\n#Else\nPublic Sub Twin(ByVal n As Long)\n#End If\n"
         L"    Helper\n    Third\n    Second\nEnd Sub\n", 4, {}},
        {"a line typed in the second of two whole copies", 6,
         L"#If VBA7 Then\nPublic Function Pair() As LongPtr\n    Helper\nEnd Function\n"
         L"#Else\nPublic Function Pair() As Long\n    Second\n    Fourth\nEnd Function\n#End If\n", 4, {}},
        // Solo's lines stand as they stood: it is taken over, and the copy written below it is read.
        {"a second copy written below a procedure", 5,
         L"Public Sub Solo()\n    Helper\nEnd Sub\n#If VBA7 Then\nPublic Sub Solo()\n    Second\nEnd Sub\n#End If\n", 4, {}},
        {"a line typed in a procedure after the copies", 7, L"Public Sub Fourth()\n    Pair\n    Solo\nEnd Sub\n", 3, {}},
        {"the copy taken away again", 5, L"Public Sub Solo()\n    Helper\nEnd Sub\n", 3, {}},
        // Copies with another procedure between them: the module is read whole the next time.
        {"copies written apart", 2,
         L"#If VBA7 Then\nPublic Sub Second()\n    Helper\nEnd Sub\nPublic Sub Inner()\n    Solo\nEnd Sub\n"
         L"#Else\nPublic Sub Second()\n    First\nEnd Sub\n#End If\n", 3, {}},
        {"a line typed in the last procedure", 8, L"Public Sub Last()\n    First\nEnd Sub", 0, {}},
    };
    for (Step& s : steps) {
        parts[s.part] = s.text;
        s.edits = {{L"T", joined()}};
    }
    std::vector<size_t> taken;
    const auto inc = Play(start, steps, [&taken](size_t) { taken.push_back(Int::Def_Tak_Cnt()); });
    ASSERT_EQ(inc.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(taken[i], steps[i].taken) << steps[i].name;
    // The calls of every copy are T's records.
    const std::wstring& text = inc[3].at(L"text");
    for (const wchar_t* rec : {L"%T.Solo#U.Helper|", L"%T.Solo#T.Second|", L"%T.Pair#U.Helper|", L"%T.Pair#T.Fourth|"})
        EXPECT_NE(text.find(rec), std::wstring::npos) << vb::To_Utf8(rec);
    EXPECT_EQ(inc[5].at(L"text").find(L"%T.Solo#T.Second|"), std::wstring::npos);
    EXPECT_NE(inc[6].at(L"text").find(L"%T.Second#T.First|"), std::wstring::npos);
}

// A procedure's header deleted right below an #If line: the lines left of its first copy, up to its
// End line, are the statements of the procedure above, whose own lines stand as they stood. A full
// analysis records their calls under that procedure; so must a re-analysis, and again once the
// header is written back.
TEST_F(Inc_Test, Statements_Left_Below_An_If_Line_By_A_Deleted_Header_Join_The_Procedure_Above) {
    const std::wstring run =
        L"Public Function Create() As Long\nEnd Function\nPublic Sub Run()\n    Fetch\n    Item\nEnd Sub\n";
    const std::wstring tail =
        L"    Lib.Run\nEnd Sub\n#Else\nPublic Sub Item()\n    Fetch\nEnd Sub\n#End If\n"
        L"Public Sub Last()\nEnd Sub";
    const std::wstring lib = L"Public Sub Fetch()\nEnd Sub\nPublic Sub Run()\n    Fetch\nEnd Sub";
    const std::wstring whole = run + L"#If VBA7 Then\nPublic Sub Item()\n" + tail;
    const std::wstring cut = run + L"#If VBA7 Then\n" + tail;
    // The same with one copy only: nothing of Item is left but its statements.
    const std::wstring one =
        run + L"#If VBA7 Then\nPublic Sub Item()\n    Lib.Run\nEnd Sub\n#End If\nPublic Sub Last()\nEnd Sub";
    const std::wstring one_cut =
        run + L"#If VBA7 Then\n    Lib.Run\nEnd Sub\n#End If\nPublic Sub Last()\nEnd Sub";
    for (const wchar_t* m : {L"Cls1", L"Std1"}) {
        SCOPED_TRACE(vb::To_Utf8(m));
        const std::vector<Edit_Step> steps = {
            {"the first copy's header deleted", {{m, cut}}},
            {"the header written back", {{m, whole}}},
            {"deleted again", {{m, cut}}},
            {"the procedure in one branch only", {{m, one}}},
            {"the only copy's header deleted", {{m, one_cut}}},
            {"written back", {{m, one}}},
        };
        const auto inc = Play({{L"Lib", lib}, {m, whole}}, steps, [](size_t) {});
        ASSERT_EQ(inc.size(), steps.size());
        const std::wstring rec = L"%" + std::wstring(m) + L".Run#Lib.Run|";
        EXPECT_NE(inc[0].at(L"text").find(rec), std::wstring::npos) << "the statement left is Run's";
    }
}

}  // namespace

namespace {

// The table's texts in table order, and its joined text: they must always agree.
std::wstring Joined(const Ref_Tbl& t) {
    std::wstring out;
    for (std::wstring_view s : t) out += s;
    return out;
}

}  // namespace

TEST(Ref_Tbl_Test, Removals_At_Once_Or_Deferred_Leave_Every_Text_And_The_Joined_Text_Agreeing) {
    struct Step {
        const char* name;
        bool defer;                   // the removals wait for Compact
        std::vector<const wchar_t*> remove;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> add;  // module, text
        const wchar_t* joined;        // after Compact
    };
    const Step steps[] = {
        {"the first, a middle and the last text cut at once", false, {L"A", L"C", L"E"}, {}, L"%B%D"},
        {"texts replaced at the end, cut at once", false, {L"B"}, {{L"B", L"%B2"}}, L"%D%B2"},
        {"most texts replaced in one deferred pass", true, {L"D", L"B"}, {{L"D", L"%D3"}, {L"B", L"%B3"}, {L"F", L"%F"}}, L"%D3%B3%F"},
        {"a deferred pass that only removes", true, {L"D", L"F"}, {}, L"%B3"},
    };
    Ref_Tbl t;
    for (const wchar_t* m : {L"A", L"B", L"C", L"D", L"E"}) t.Add(L"%" + std::wstring(m), m);
    for (const Step& s : steps) {
        if (s.defer) t.Defer();
        for (const wchar_t* m : s.remove) t.Remove(m);
        for (const auto& [m, text] : s.add) {
            t.Add(text, m);
            EXPECT_EQ(std::wstring(t.Item(m).View()), text) << s.name;  // readable before the gaps close
        }
        if (!s.defer) { EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(Joined(t))) << s.name; }
        EXPECT_EQ(vb::To_Utf8(Joined(t)), vb::To_Utf8(s.joined)) << s.name;  // every text in table order
        t.Compact();
        EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(s.joined)) << s.name;
        EXPECT_EQ(vb::To_Utf8(Joined(t)), vb::To_Utf8(s.joined)) << s.name;
    }
    EXPECT_FALSE(t.Find(L"A"));
    EXPECT_EQ(std::wstring(t.Find(L"b")->View()), L"%B3") << "module names compare as text";
    // A text added by a deferring pass and replaced within it.
    t.Defer();
    t.Add(L"%H", L"H");
    t.Remove(L"H");
    t.Add(L"%H2", L"H");
    EXPECT_EQ(vb::To_Utf8(Joined(t)), "%B3%H2");
    t.Compact();
    EXPECT_EQ(vb::To_Utf8(t.Text()), "%B3%H2");
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(t.Text().empty());
}

// A replaced text no longer than the old one is written where that stood, its module going to the
// table's end all the same; a longer one is added at the end. Every text reads as it was set, and
// the joined text, read, is every text in table order without the gaps, also after an added text
// outgrew the storage while the texts stood out of order.
TEST(Ref_Tbl_Test, Replaced_Texts_Read_As_Set_And_The_Joined_Text_In_Table_Order) {
    struct Step {
        const char* name;
        const wchar_t* module;
        const wchar_t* text;  // replaces the module's text (added when it has none)
        bool read;            // the joined text is read after the step
    };
    const Step steps[] = {
        {"a middle text replaced by a shorter one", L"B", L"%b", false},
        {"the first replaced by one as long", L"A", L"%A1", true},
        {"the text that went last replaced again", L"A", L"%A2", false},
        {"a text replaced by a longer one", L"C", L"%C-longer", false},
        {"a text replaced by an empty one", L"D", L"", false},
        {"an empty text replaced by one", L"D", L"%D5", true},
        {"a text added that outgrows the storage", L"E", L"%E-a-long-text-that-needs-more-room-than-is-left", false},
        {"a text replaced after that", L"b", L"%B", true},
    };
    Ref_Tbl t;
    for (const wchar_t* m : {L"A", L"B", L"C", L"D"}) t.Add(L"%" + std::wstring(m) + L"0", m);
    std::vector<std::pair<std::wstring, std::wstring>> want = {{L"A", L"%A0"}, {L"B", L"%B0"}, {L"C", L"%C0"}, {L"D", L"%D0"}};
    for (const Step& s : steps) {
        const auto at = std::find_if(want.begin(), want.end(), [&](const auto& w) { return vb::Eq_Txt(w.first, s.module); });
        if (at != want.end()) {
            t.Replace(s.text, s.module);
            want.erase(at);
        } else {
            t.Add(s.text, s.module);
        }
        want.emplace_back(s.module, s.text);
        ASSERT_EQ(t.Count(), static_cast<long>(want.size())) << s.name;
        std::wstring joined;
        for (long i = 1; i <= t.Count(); ++i) {
            EXPECT_TRUE(vb::Eq_Txt(t.Key(i), want[i - 1].first)) << s.name << ": module " << i;
            EXPECT_EQ(vb::To_Utf8(std::wstring(t.Item(i).View())), vb::To_Utf8(want[i - 1].second)) << s.name << ": module " << i;
            EXPECT_EQ(t.Index(want[i - 1].first), i) << s.name;
            joined += want[i - 1].second;
        }
        if (s.read) { EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(joined)) << s.name; }
    }
    std::wstring joined;
    for (const auto& w : want) joined += w.second;
    t.Compact();
    EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(joined));
    // A deferring pass replaces by removing and adding apart.
    t.Defer();
    t.Replace(L"%A3", L"A");
    t.Compact();
    EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(joined.substr(3) + L"%A3"));
}

// A deferring pass keeps its texts apart in blocks of 65,536 characters (a longer text takes a block
// of its own) and joins them at Compact, giving each block back once its texts are joined: texts that
// fill a block to its last character, that do not fit in what is left of one, that are longer than a
// block, empty, removed and added again within the pass, beside texts that stood before it. Every text
// reads as set during the pass and after it, and the joined text is every text in table order.
// Texts replaced one after another, the order read only at the end: each replaced module stands
// behind the others in the order of its last replacement, and the joined text follows that order.
TEST(Ref_Tbl_Test, Texts_Replaced_Before_The_Order_Is_Read_Stand_Behind_The_Others_As_Last_Replaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> steps;  // module, its new text
    };
    const Case cases[] = {
        {"two middle texts", {{L"B", L"%b"}, {L"D", L"%d1"}}},
        {"one replaced twice, another between", {{L"B", L"%b"}, {L"D", L"%d"}, {L"B", L"%bb"}}},
        {"the last one, twice", {{L"D", L"%d"}, {L"D", L"%dd"}}},
        {"every one, first to last", {{L"A", L"%a"}, {L"B", L"%b"}, {L"C", L"%c"}, {L"D", L"%d"}}},
        {"every one, last to first", {{L"D", L"%d"}, {L"C", L"%c"}, {L"B", L"%b"}, {L"A", L"%a"}}},
        {"a longer text between two written in place", {{L"B", L"%b"}, {L"C", L"%C-longer"}, {L"A", L"%a"}}},
        {"the one that went last, then one before it", {{L"C", L"%c"}, {L"C", L"%cc"}, {L"A", L""}}},
        // Seven move one at a time, by their modules, also when one of them is replaced again.
        {"seven texts, the first of them again",
         {{L"B", L"%b"}, {L"D", L"%d"}, {L"F", L"%f"}, {L"H", L"%h"}, {L"J", L"%j"}, {L"L", L"%l"}, {L"A", L"%a"}, {L"B", L"%B"}}},
        // Eight or more move in one sort.
        {"eight texts, then one of the first seven again",
         {{L"B", L"%b"}, {L"D", L"%d"}, {L"F", L"%f"}, {L"H", L"%h"}, {L"J", L"%j"}, {L"L", L"%l"}, {L"A", L"%a"}, {L"C", L"%c"},
          {L"D", L"%D"}}},
        {"nine texts, one of them twice",
         {{L"B", L"%b"}, {L"D", L"%d"}, {L"F", L"%f"}, {L"H", L"%h"}, {L"J", L"%j"}, {L"L", L"%l"}, {L"A", L"%a"},
          {L"D", L"%D"}, {L"C", L"%c"}, {L"E", L"%e"}, {L"K", L"%k"}}},
    };
    for (const Case& c : cases) {
        Ref_Tbl t;
        std::vector<std::pair<std::wstring, std::wstring>> want;
        for (const wchar_t* m : {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L"}) {
            t.Add(L"%" + std::wstring(m) + L"0", m);
            want.emplace_back(m, L"%" + std::wstring(m) + L"0");
        }
        for (const auto& step : c.steps) {
            const auto& [m, text] = step;
            t.Replace(text, m);
            want.erase(std::find_if(want.begin(), want.end(), [&](const auto& w) { return w.first == step.first; }));
            want.emplace_back(m, text);
            EXPECT_EQ(vb::To_Utf8(std::wstring(t.Item(std::wstring_view(m)).View())), vb::To_Utf8(text)) << c.name;
        }
        ASSERT_EQ(t.Count(), static_cast<long>(want.size())) << c.name;
        std::wstring joined;
        for (long i = 1; i <= t.Count(); ++i) {
            EXPECT_EQ(vb::To_Utf8(t.Key(i)), vb::To_Utf8(want[i - 1].first)) << c.name << ": module " << i;
            EXPECT_EQ(vb::To_Utf8(std::wstring(t.Item(i).View())), vb::To_Utf8(want[i - 1].second)) << c.name << ": module " << i;
            joined += want[i - 1].second;
        }
        EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(joined)) << c.name;
        t.Add(L"%M0", L"M");  // behind the moved ones
        EXPECT_EQ(vb::To_Utf8(t.Text()), vb::To_Utf8(joined + L"%M0")) << c.name;
    }
}

TEST(Ref_Tbl_Test, Texts_Kept_Apart_In_Blocks_Read_As_Set_And_Join_In_Table_Order) {
    struct Op {
        const wchar_t* module;
        size_t size;  // the text's length; npos removes the module
    };
    constexpr size_t Gone = std::wstring::npos;
    struct Case {
        const char* name;
        std::vector<Op> earlier;  // an earlier deferring pass
        std::vector<Op> before;   // added outside a deferring pass
        std::vector<Op> pass;     // within it
    };
    const Case cases[] = {
        {"the first pass: every text kept apart, over several blocks",
         {},
         {},
         {{L"A", 30000}, {L"B", 30000}, {L"C", 5536}, {L"D", 1}, {L"E", 70000}, {L"F", 0}, {L"G", 65535}, {L"H", 2},
          {L"I", 40000}, {L"J", 40000}}},
        {"texts removed and added again within the pass",
         {},
         {},
         {{L"A", 60000}, {L"B", 10000}, {L"A", Gone}, {L"C", 65536}, {L"A", 500}, {L"B", Gone}, {L"D", 3}}},
        {"a pass that replaces most texts, texts standing before it",
         {},
         {{L"A", 100}, {L"B", 200}, {L"C", 300}, {L"D", 400}},
         {{L"B", Gone}, {L"B", 64000}, {L"D", Gone}, {L"E", 3000}, {L"D", 90000}, {L"F", 10}}},
        {"a pass that only removes, after one that kept texts apart", {{L"A", 70000}, {L"B", 5}}, {}, {{L"A", Gone}}},
    };
    // A text of its module and length, different at every place, so that a text read from a wrong
    // place or block shows.
    auto text_of = [](const wchar_t* module, size_t size) {
        std::wstring t;
        for (size_t i = 0; i < size; ++i) t += static_cast<wchar_t>(L'0' + (i * 7 + module[0]) % 43);
        if (size) t[0] = module[0];
        return t;
    };
    for (const Case& c : cases) {
        Ref_Tbl t;
        std::vector<std::pair<std::wstring, std::wstring>> want;  // table order
        auto apply = [&](const Op& op) {
            const auto at = std::find_if(want.begin(), want.end(), [&](const auto& w) { return w.first == op.module; });
            if (at != want.end()) want.erase(at);
            if (op.size == Gone) {
                t.Remove(op.module);
                return;
            }
            const std::wstring text = text_of(op.module, op.size);
            t.Add(text, op.module);
            want.emplace_back(op.module, text);
        };
        auto check = [&](const char* when) -> std::wstring {
            std::wstring joined;
            EXPECT_EQ(t.Count(), static_cast<long>(want.size())) << c.name << ", " << when;
            if (t.Count() != static_cast<long>(want.size())) return joined;
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(t.Key(static_cast<long>(i) + 1), want[i].first) << c.name << ", " << when;
                EXPECT_TRUE(t.Item(static_cast<long>(i) + 1) == want[i].second)
                    << c.name << ", " << when << ": module " << vb::To_Utf8(want[i].first);
                joined += want[i].second;
            }
            EXPECT_TRUE(Joined(t) == joined) << c.name << ", " << when;
            return joined;
        };
        if (!c.earlier.empty()) {
            t.Defer();
            for (const Op& op : c.earlier) apply(op);
            t.Compact();
        }
        for (const Op& op : c.before) apply(op);
        t.Defer();
        for (const Op& op : c.pass) {
            apply(op);
            check("within the pass");
        }
        t.Compact();
        const std::wstring joined = check("after the pass");
        EXPECT_TRUE(t.Text() == joined) << c.name;
        // The table goes on outside a pass: a text added and one replaced in place.
        apply({L"Z", 7});
        t.Replace(text_of(L"Z", 5), L"Z");
        want.back().second = text_of(L"Z", 5);
        EXPECT_TRUE(t.Text() == check("after the pass, edited")) << c.name;
    }
}

// Outside a deferring pass, a text that no longer fits the joined text's storage stands apart until
// those apart come to a quarter of the joined text: until then each replace or add writes its own text
// only (the table's count of what it wrote and moved grows by that text), every text reads as set, in
// table order, and the joined text read is every text in table order. Once a quarter is apart, all
// join once.
TEST(Ref_Tbl_Test, Texts_That_Outgrow_The_Joined_Text_Stand_Apart_Until_A_Quarter_Of_It) {
    auto text_of = [](std::wstring_view module, size_t size, wchar_t fill) {
        std::wstring t(size, fill);
        t.replace(0, std::min(size, module.size()), module.substr(0, std::min(size, module.size())));
        return t;
    };
    Ref_Tbl t;
    std::vector<std::pair<std::wstring, std::wstring>> want;  // table order
    auto put = [&](const std::wstring& module, std::wstring text) {
        const auto at = std::find_if(want.begin(), want.end(), [&](const auto& w) { return w.first == module; });
        if (at != want.end()) want.erase(at);
        want.emplace_back(module, std::move(text));
    };
    auto check = [&](const std::string& when) {
        ASSERT_EQ(t.Count(), static_cast<long>(want.size())) << when;
        std::wstring joined;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(t.Key(static_cast<long>(i) + 1), want[i].first) << when;
            EXPECT_TRUE(t.Item(want[i].first) == want[i].second) << when << ": " << vb::To_Utf8(want[i].first);
            joined += want[i].second;
        }
        EXPECT_TRUE(Joined(t) == joined) << when;
    };
    // As a first analysis leaves it: 64 texts of 1,000 characters joined once, with room behind them.
    t.Defer();
    for (int m = 1; m <= 64; ++m) {
        const std::wstring name = L"M" + std::to_wstring(m);
        t.Add(text_of(name, 1000, L'a'), name);
        put(name, text_of(name, 1000, L'a'));
    }
    t.Compact();
    check("after the first pass");
    // Texts at the front grown past their place, one after another: the first few take the room at
    // the joined text's end (a sixteenth of it), the others stand apart, until those apart pass a
    // quarter of the joined text: then all join once, with room for the rest.
    int joins = 0, first_join = 0;
    for (int m = 1; m <= 20; ++m) {
        const std::wstring name = L"M" + std::to_wstring(m);
        const size_t before = t.Moved(), was = t.Item(name).size();
        t.Replace(text_of(name, 1200, L'b'), name);
        put(name, text_of(name, 1200, L'b'));
        size_t all = 0;
        for (const auto& w : want) all += w.second.size();
        const size_t moved = t.Moved() - before;
        if (moved != 1200) {
            // The join copies the texts as they stood, the replaced one's old text among them.
            EXPECT_EQ(moved, all - 1200 + was + 1200) << "replace " << m << ": its own text, or every text joined once";
            ++joins;
            if (!first_join) first_join = m;
        }
        if (m % 4 == 0 || moved != 1200) check("after replace " + std::to_string(m));
        if (m == 8) {  // a text added: its own text only
            const size_t at = t.Moved();
            t.Add(text_of(L"N", 900, L'd'), L"N");
            put(L"N", text_of(L"N", 900, L'd'));
            EXPECT_EQ(t.Moved() - at, 900u);
            check("after an add");
        }
    }
    EXPECT_EQ(joins, 1) << "the texts apart join once, and the rest fit the room that leaves";
    EXPECT_GE(first_join, 11) << "joined before a quarter of the joined text stood apart";
    std::wstring joined;
    for (const auto& w : want) joined += w.second;
    EXPECT_TRUE(t.Text() == joined);
    // Read as a whole before a quarter is apart, the texts apart join too.
    t.Replace(text_of(L"M20", 1400, L'f'), L"M20");
    put(L"M20", text_of(L"M20", 1400, L'f'));
    joined.clear();
    for (const auto& w : want) joined += w.second;
    EXPECT_TRUE(t.Text() == joined);
    check("after the joined text was read");
}

// The keys a marking run met are emptied whole after a run over many, slot by slot after a run over
// few in the table those grew: none is found afterwards, keys whose hashes lead to one slot each found
// in their own entries, and each key comes back as new.
TEST(Mrk_Set_Test, Keys_Emptied_Whole_Or_Slot_By_Slot_Are_Gone_And_Come_Back) {
    Mrk_Set s;
    std::vector<std::wstring> many;
    for (int i = 0; i < 3000; ++i) many.push_back(L"Mod" + std::to_wstring(i % 97) + L".Prc" + std::to_wstring(i));
    auto key = [](const std::wstring& k) {
        Mrk_Key m{k};
        m.Hsh = Wrd_Hsh(k);
        m.MdlHsh = Wrd_Hsh(std::wstring_view(k).substr(0, k.find(L'.')));
        m.MdlLen = static_cast<uint32_t>(k.find(L'.'));
        return m;
    };
    for (const std::wstring& k : many) s.Add(key(k));
    ASSERT_EQ(s.Keys().size(), many.size());
    s.clear();
    // Three keys whose hashes lead to one slot in any table of up to 65,536 slots (their low sixteen
    // bits, with the high half folded in as the table does, are the same) stand one behind the other,
    // and a fourth of another slot.
    std::vector<std::wstring> few;
    {
        std::map<size_t, std::vector<std::wstring>> by_slot;
        for (int i = 0; few.empty(); ++i) {
            std::wstring k = L"A.P" + std::to_wstring(i);
            const size_t h = Wrd_Hsh(k);
            auto& same = by_slot[(h ^ (h >> 32)) & 0xFFFF];
            same.push_back(std::move(k));
            if (same.size() == 3) few = same;
        }
    }
    const std::wstring other = L"D.Four";
    for (int round = 0; round < 2; ++round) {
        for (const std::wstring& k : few) s.Add(key(k)).Stp += 1;
        s.Add(key(other)).Stp += 2;
        s.Add(key(few[1])).Stp += 1;
        ASSERT_EQ(s.Keys().size(), 4u) << round;
        for (const std::wstring& k : few) {
            const Mrk_Key* m = s.Find(k, Wrd_Hsh(k));
            ASSERT_NE(m, nullptr) << round;
            EXPECT_EQ(m->Key, k);
            EXPECT_EQ(m->Stp, k == few[1] ? 2 : 1);
        }
        s.clear();
        EXPECT_TRUE(s.Keys().empty());
        for (const std::wstring& k : few) EXPECT_EQ(s.Find(k, Wrd_Hsh(k)), nullptr) << round;
        EXPECT_EQ(s.Find(other, Wrd_Hsh(other)), nullptr) << round;
        for (const std::wstring& k : many) EXPECT_EQ(s.Find(k, Wrd_Hsh(k)), nullptr) << round;
    }
}

namespace {

TEST_F(Inc_Test, A_Declared_Name_Holding_A_Bar_Removed_And_Written_Back_Leaves_The_Marks_Of_A_Full_Analysis) {
    // "|" separates the member index's entries and ends a reference record's callee: such a name
    // never compiles, but a module being typed may hold it.
    const std::wstring api = L"Declare Function Ab|Cd Lib \"k\" () As Long\n";
    const std::wstring caller = L"Sub S()\nAb|Cd\nEnd Sub";
    const std::vector<Edit_Step> steps = {
        {"the Declare removed", {{L"M1", L""}}},
        {"written back", {{L"M1", api}}},
        {"the call removed", {{L"M2", L"Sub S()\nEnd Sub"}}},
    };
    const auto inc = Play({{L"M1", api}, {L"M2", caller}}, steps, [](size_t) {});
    ASSERT_EQ(inc.size(), steps.size());
    for (const auto& records : inc)
        for (const auto& [k, v] : records) EXPECT_FALSE(k.starts_with(L"marks M1.Ab")) << vb::To_Utf8(k) << ": no member, no mark";
}

}  // namespace
