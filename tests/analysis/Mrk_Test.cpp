// The order of the procedure marks. The per-project file writes the marks in the dictionary's order,
// so the order in which a run enters them must stay as it is: the digests below pin it for the
// realistic generated project through a full analysis, re-analyses that take marks away and bring
// them back, and marks set again from the reference texts alone.
#include <algorithm>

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
        {"full analysis", L"29874d22a00658af"},
        {"a module emptied", L"c0da719436b0e152"},
        {"its code back", L"05fbe3dcb9aff09d"},
        {"every mark set again from the texts", L"3557714eca28e46d"},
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
                if (const auto t = MRf_RefTbl.Find(name)) Int::Kep_Ref_Old(name, t);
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

}  // namespace
