// The order of the procedure marks. The per-project file writes the marks in the dictionary's order,
// so the order in which a run enters them must stay as it is: the digests below pin it for the
// realistic generated project through a full analysis, re-analyses that take marks away and bring
// them back, and marks set again from the reference texts alone.
#include <algorithm>
#include <optional>

#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_File.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

class Mrk_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        Mod_Main::MMn_DatFdr = vb::Win_Path(Src_Path("resources"));
        Mod_Main::Main_Init();
        ASSERT_GT(Mod_Main::MMn_KWdDic[1].Count(), 50);
    }
    // The marks as the per-project file writes them: every item in the dictionary's order.
    static std::vector<std::wstring> Marks() {
        std::vector<std::wstring> out;
        MRf_RIfDic.For_Each([&](std::wstring_view, const std::wstring& item) { out.push_back(item); });
        return out;
    }
    static std::wstring Digest(const std::vector<std::wstring>& marks) {
        std::wstring all;
        for (const std::wstring& m : marks) all.append(m).append(1, L'\n');
        wchar_t hex[17];
        swprintf(hex, 17, L"%016zx", vb::Hash_Folded(all));
        return hex;
    }
    static std::vector<std::wstring> Sorted(std::vector<std::wstring> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

struct Mrk_Step {
    const char* name;
    const wchar_t* digest;  // of Marks() after the step
};

TEST_F(Mrk_Test, Marks_Keep_Their_Order_Through_Full_And_Partial_Runs) {
    qa::Prj_Bld p(L"Real.xlsm");
    ASSERT_GT(qb::Load_Real(p.prj, qb::Real_Gen().Project(20000)), 15000);
    p.Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_GT(MRf_RIfDic.Count(), 500);

    // The module with the most reference records: emptying it takes marks away from its callers and
    // from callees that no one else calls.
    std::wstring big;
    for (const std::wstring& name : Table()) {
        const auto t = MRf_RefTbl.Find(name);
        const auto b = big.empty() ? std::nullopt : MRf_RefTbl.Find(big);
        if (t && (!b || t->size() > b->size())) big = name;
    }
    ASSERT_FALSE(big.empty());
    auto cm = p.prj->VBComponents()->Item(big)->CodeModule();
    const std::wstring code = cm->Lines(1, cm->CountOfLines());
    const std::vector<std::wstring> full = Marks();

    const Mrk_Step steps[] = {
        {"full analysis", L"e39e6baa256b5794"},
        {"a module emptied", L"677b1b831b4c8ba8"},
        {"its code back", L"64c6fcd0009007c8"},
        {"every mark set again from the texts", L"4dbcf0935c75f28c"},
    };
    for (const Mrk_Step& s : steps) {
        const std::string step = s.name;
        if (step == "a module emptied") {
            cm->DeleteLines(1, cm->CountOfLines());
            MRf_ChgMdl.Add(big, big);
            ASSERT_TRUE(Get_Pgm_Inf(false));
            EXPECT_LT(MRf_RIfDic.Count(), static_cast<long>(full.size())) << step;
        } else if (step == "its code back") {
            cm->InsertLines(1, code);
            MRf_ChgMdl.Add(big, big);
            ASSERT_TRUE(Get_Pgm_Inf(false));
            EXPECT_EQ(Sorted(Marks()), Sorted(full)) << step;
        } else if (step == "every mark set again from the texts") {
            // Marks missing (as from a per-project file without them) while every module's text is
            // taken as changed: each mark is entered by the marking itself, in the order it meets them.
            MRf_RIfDic.RemoveAll();
            for (const std::wstring& name : Table())
                if (const auto t = MRf_RefTbl.Find(name)) Int::Kep_Ref_Old(name, t->View());
            Int::Upd_Ref_Mrk();
            EXPECT_EQ(Sorted(Marks()), Sorted(full)) << step;
        }
        EXPECT_EQ(vb::To_Utf8(Digest(Marks())), vb::To_Utf8(s.digest)) << step;
    }
}

// The marks of a callee follow how many records name it, over re-analyses of single modules: it
// keeps its mark while any caller is left, loses it with the last one and gets it back with a new one.
struct Cnt_Step {
    const char* name;
    const wchar_t* module;  // the module edited, with its new code
    const wchar_t* code;
    const wchar_t *work, *runA, *runB;  // the marks of Lib.Work, A.RunA and B.RunB after the step
};

TEST_F(Mrk_Test, A_Callee_Keeps_Its_Mark_While_Any_Record_Names_It) {
    qa::Prj_Bld p;
    p.Module(L"Lib", L"Public Sub Work()\nEnd Sub")
        .Module(L"A", L"Public Sub RunA()\n    Work\n    Work\nEnd Sub")
        .Module(L"B", L"Public Sub RunB()\n    Lib.Work\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    const Cnt_Step steps[] = {
        {"one of two callers stops calling", L"A", L"Public Sub RunA()\nEnd Sub", L"\u3000↑", L"", L"↓"},
        {"the last caller stops calling", L"B", L"Public Sub RunB()\nEnd Sub", L"", L"", L""},
        {"a caller calls again", L"A", L"Public Sub RunA()\n    Work\nEnd Sub", L"\u3000↑", L"↓", L""},
        {"a second caller joins", L"B", L"Public Sub RunB()\n    Lib.Work\nEnd Sub", L"\u3000↑", L"↓", L"↓"},
        {"the callee itself calls back", L"Lib", L"Public Sub Work()\n    RunA\nEnd Sub", L"↓↑", L"↓↑", L"↓"},
        {"the first caller's module emptied", L"A", L"", L"\u3000↑", L"", L"↓"},
    };
    for (const Cnt_Step& s : steps) {
        p.Set_Code(s.module, s.code);
        MRf_ChgMdl.Add(s.module, s.module);
        ASSERT_TRUE(Get_Pgm_Inf(false)) << s.name;
        EXPECT_EQ(Set_Ref_Mrk(L"Lib", L"Work"), s.work) << s.name;
        EXPECT_EQ(Set_Ref_Mrk(L"A", L"RunA"), s.runA) << s.name;
        EXPECT_EQ(Set_Ref_Mrk(L"B", L"RunB"), s.runB) << s.name;
    }
}

// Marks new to a run that reads one module of several again go behind the ones that stood, which
// keep their order and items: one new mark, or two (their order among themselves is the one the
// keys met give), or a new caller with its new callee.
TEST_F(Mrk_Test, New_Marks_Follow_The_Marks_That_Stood_In_Their_Order) {
    qa::Prj_Bld p;
    p.Module(L"Lib", L"Public Sub Work()\nEnd Sub\nPublic Sub Idle()\nEnd Sub\nPublic Sub Spare()\nEnd Sub\nPublic Sub Rest()\nEnd Sub")
        .Module(L"A", L"Public Sub RunA()\n    Work\nEnd Sub")
        .Module(L"B", L"Public Sub RunB()\n    Lib.Work\nEnd Sub")
        .Module(L"C", L"Public Sub RunC()\n    RunB\nEnd Sub")
        .Module(L"D", L"Public Sub RunD()\n    RunC\nEnd Sub")
        .Module(L"E", L"Public Sub RunE()\n    RunD\nEnd Sub")
        .Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    struct {
        const char* name;
        const wchar_t* code;  // A's
        std::vector<std::wstring> added;  // the marks behind the ones that stood, sorted
    } steps[] = {
        {"one callee called for the first time", L"Public Sub RunA()\n    Work\n    Idle\nEnd Sub", {L"Lib.Idle-1"}},
        {"two more", L"Public Sub RunA()\n    Work\n    Idle\n    Spare\n    Rest\nEnd Sub", {L"Lib.Rest-1", L"Lib.Spare-1"}},
        {"a new caller of a callee that stood", L"Public Sub RunA()\n    Work\n    Idle\n    Spare\n    Rest\nEnd Sub\nPublic Sub New1()\n    Work\nEnd Sub",
         {L"A.New11-"}},
    };
    for (const auto& s : steps) {
        const std::vector<std::wstring> before = Marks();
        p.Set_Code(L"A", s.code);
        MRf_ChgMdl.Add(L"A", L"A");
        ASSERT_TRUE(Get_Pgm_Inf(false)) << s.name;
        const std::vector<std::wstring> after = Marks();
        ASSERT_EQ(after.size(), before.size() + s.added.size()) << s.name;
        EXPECT_EQ(std::vector<std::wstring>(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size())), before) << s.name;
        EXPECT_EQ(Sorted(std::vector<std::wstring>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end())), s.added) << s.name;
    }
}

// The marking reads what a module's text had before from a kept part (the records between those the
// old and the new text begin and end with alike) while the table holds the new text, and from the
// whole text once it is replaced again or the module is cut. Either way the marks, in their order,
// are those the whole old texts give.
struct Txt_Op {
    const wchar_t* module;
    const wchar_t* text;  // the module's new reference text, or "-" and the beginning of the record
                          // taken out of its text; null: the module cut out
};
struct Part_Case {
    const char* what;
    std::vector<Txt_Op> ops;  // in order, before the marks are set
};

TEST_F(Mrk_Test, Marks_From_Kept_Parts_Of_Old_Texts_Equal_Those_From_Whole_Ones) {
    // C's records at first: Lib.Work, B.RunB, A.RunA, D.RunD, E.RunE (lines 2 to 6).
    const wchar_t* noA = L"%C.RunC#Lib.Work|00002N%C.RunC#B.RunB|00003N%C.RunC#D.RunD|00005N%C.RunC#E.RunE|00006N";
    const wchar_t* noD = L"%C.RunC#Lib.Work|00002N%C.RunC#B.RunB|00003N%C.RunC#A.RunA|00004N%C.RunC#E.RunE|00006N";
    const wchar_t* noBD = L"%C.RunC#Lib.Work|00002N%C.RunC#A.RunA|00004N%C.RunC#E.RunE|00006N";
    const Part_Case cases[] = {
        {"a record taken from the middle", {{L"C", noA}}},
        {"a record added at the end",
         {{L"C", L"%C.RunC#Lib.Work|00002N%C.RunC#B.RunB|00003N%C.RunC#A.RunA|00004N%C.RunC#D.RunD|00005N"
                 L"%C.RunC#E.RunE|00006N%C.RunC#A.RunA|00007N"}}},
        {"a callee new to the marks", {{L"C", L"%C.RunC#Lib.Work|00002N%C.RunC#B.RunB|00003N%C.RunC#F.RunF|00004N"}}},
        {"a record added at the front", {{L"B", L"%B.RunB#C.RunC|00002N%B.RunB#Lib.Work|00002N"}}},
        {"the same text again", {{L"B", L"%B.RunB#Lib.Work|00002N"}}},
        {"the last record gone", {{L"B", L""}}},
        {"replaced twice before the marks, the second time before the first change", {{L"C", noD}, {L"C", noBD}}},
        {"replaced, then cut out", {{L"C", noD}, {L"C", nullptr}}},
        {"most modules replaced", {{L"A", L""}, {L"B", L"%B.RunB#A.RunA|00002N"}, {L"C", noA}}},
        {"the second of three procedures changed", {{L"G", L"-%G.RunH#D.RunD|"}}},
        {"the first of three procedures changed", {{L"G", L"-%G.RunG#A.RunA|"}}},
        {"the first and the last of three procedures changed", {{L"G", L"-%G.RunG#A.RunA|"}, {L"G", L"-%G.RunK#E.RunE|"}}},
        {"the first and the last of three procedures changed, each keeping a record",
         {{L"G", L"%G.RunG#A.RunA|00003N%G.RunH#B.RunB|00002N%G.RunH#D.RunD|00003N%G.RunK#Lib.Work|00003N"}}},
    };
    auto run = [&](const Part_Case& c, bool parts) {
        vb::Reset_All_State();
        SetUp();
        qa::Prj_Bld p;
        p.Module(L"Lib", L"Public Sub Work()\nEnd Sub")
            .Module(L"A", L"Public Sub RunA()\n    Work\n    Work\nEnd Sub")
            .Module(L"B", L"Public Sub RunB()\n    Lib.Work\nEnd Sub")
            .Module(L"C", L"Public Sub RunC()\n    Work\n    RunB\n    RunA\n    RunD\n    RunE\nEnd Sub")
            .Module(L"D", L"Public Sub RunD()\nEnd Sub")
            .Module(L"E", L"Public Sub RunE()\nEnd Sub")
            .Module(L"G", L"Public Sub RunG()\n    Work\n    RunA\nEnd Sub\nPublic Sub RunH()\n    RunB\n    RunD\nEnd Sub"
                           L"\nPublic Sub RunK()\n    RunE\n    Work\nEnd Sub")
            .Open();
        EXPECT_TRUE(Get_Pgm_Inf(false)) << c.what;
        EXPECT_EQ(MRf_RefTbl.Item(L"C"), L"%C.RunC#Lib.Work|00002N%C.RunC#B.RunB|00003N%C.RunC#A.RunA|00004N"
                                         L"%C.RunC#D.RunD|00005N%C.RunC#E.RunE|00006N")
            << c.what;
        EXPECT_EQ(MRf_RefTbl.Item(L"G"), L"%G.RunG#Lib.Work|00002N%G.RunG#A.RunA|00003N%G.RunH#B.RunB|00002N"
                                         L"%G.RunH#D.RunD|00003N%G.RunK#E.RunE|00002N%G.RunK#Lib.Work|00003N")
            << c.what;
        for (const Txt_Op& op : c.ops) {
            const std::wstring m = op.module;
            if (!op.text) {
                Int::Cut_Ref_Txt(m);
                continue;
            }
            const auto old = MRf_RefTbl.Find(m);
            std::wstring now = op.text;
            if (now[0] == L'-') {  // a record taken out
                now = old ? std::wstring(old->View()) : std::wstring();
                const size_t at = now.find(op.text + 1);
                EXPECT_NE(at, std::wstring::npos) << c.what;
                if (at == std::wstring::npos) continue;
                now.erase(at, std::min(now.find(L'%', at + 1), now.size()) - at);
            }
            Int::Kep_Ref_Old(m, vb::View_Of(old), parts ? std::optional<std::wstring_view>(now) : std::nullopt);
            MRf_RefTbl.Replace(now, m);
        }
        std::vector<std::wstring> out;
        auto mark = [&] {
            Int::Upd_Ref_Mrk();
            for (const std::wstring& m : Marks()) out.push_back(m);
            for (const wchar_t* key : {L"Lib.Work", L"A.RunA", L"B.RunB", L"C.RunC", L"D.RunD", L"E.RunE", L"G.RunG",
                                       L"G.RunH", L"G.RunK"}) {
                // What the texts say: a caller of a record calls, a callee of one is called.
                const std::wstring k = key;
                bool calls = false, called = false;
                for (const std::wstring& m : Table())
                    if (const auto t = MRf_RefTbl.Find(m)) {
                        calls = calls || t->find(L"%" + k + L"#") != std::wstring_view::npos;
                        called = called || t->find(L"#" + k + L"|") != std::wstring_view::npos;
                    }
                const std::wstring want = calls && called ? L"↓↑" : calls ? L"↓" : called ? L"\u3000↑" : L"";
                const size_t dot = k.find(L'.');
                const std::wstring got = Set_Ref_Mrk(k.substr(0, dot), k.substr(dot + 1));
                EXPECT_EQ(got, want) << c.what << (parts ? ", parts kept: " : ", whole texts kept: ") << vb::To_Utf8(k);
                out.push_back(k + L" " + got);
            }
        };
        mark();
        // Then every record goes: a callee whose count the marking left too high keeps its mark.
        for (const std::wstring& m : Table())
            if (const auto old = MRf_RefTbl.Find(m)) {
                Int::Kep_Ref_Old(m, old->View());
                MRf_RefTbl.Replace(L"", m);
            }
        mark();
        return out;
    };
    for (const Part_Case& c : cases) {
        const std::vector<std::wstring> whole = run(c, false);
        EXPECT_EQ(run(c, true), whole) << c.what;
    }
}

}  // namespace
