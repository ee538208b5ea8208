// The whole store of known projects, the sample workbook, the generated benchmark project and a
// small project of the realistic generator, compared with the digest kept below. A change that is not meant to change a record must leave
// both digests as they are; a change that is meant to, updates them and says why in its commit.
#include <filesystem>
#include <fstream>

#include "bench/Gen_Prj.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "platform/office/Workbook_Folder.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

// The digests of the stores as the analysis gives them today.
constexpr const wchar_t* Sample_Digest = L"fe2862c36379a12b";
constexpr const wchar_t* Generated_Digest = L"6d95d2975ded39ca";
constexpr const wchar_t* Realistic_Digest = L"3263b1da29abdf97";
constexpr const wchar_t* Shapes_Digest = L"b1288ce8bf81df76";

class Dig_Test : public qa::Anl_Fixture {
protected:
    void SetUp() override {
        qa::Anl_Fixture::SetUp();
        // The keyword list the add-in copies into its data folder.
        Mod_Main::MMn_DatFdr = vb::Win_Path(Src_Path("resources"));
        Mod_Main::Main_Init();
        ASSERT_GT(Mod_Main::MMn_KWdDic[1].Count(), 50);
    }
    // Compares the store's digest with the kept one; on a difference the whole store goes to a file
    // beside the test's drive, so that two runs can be compared line by line.
    void Expect_Digest(const wchar_t* kept, const std::string& what) {
        const std::wstring digest = Get_Sto_Dig();
        if (digest == kept) return;
        const std::string path = std::filesystem::temp_directory_path() / ("quillet-store-" + what + ".txt");
        std::ofstream(path, std::ios::binary) << vb::To_Utf8(Dmp_Sto_Txt());
        ADD_FAILURE() << what << ": the store's digest is " << vb::To_Utf8(digest) << ", kept " << vb::To_Utf8(kept)
                      << "; the store is written to " << path;
    }
};

TEST_F(Dig_Test, Sample_Workbook_Gives_The_Kept_Store) {
    auto editor = vbe::VBE::Create();
    auto app = office::Application::Create(editor);
    auto wb = office::Open_Workbook_Folder(app, vb::Win_Path(Src_Path("examples/Sample")));
    Mod_Main::Bnd_Edt(editor);
    MRf_HstFil = wb->Name();
    MRf_PrjNam = L"売上管理";
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_EQ(MRf_MdlTbl.Count(), editor->ActiveVBProject()->VBComponents()->Count());
    ASSERT_FALSE(MRf_RefTxt().empty());
    Expect_Digest(Sample_Digest, "sample");
}

TEST_F(Dig_Test, Generated_Benchmark_Project_Gives_The_Kept_Store) {
    qa::Prj_Bld p(L"Bench.xlsm");
    const int rest = qb::Tot_Lines - qb::Big_Lines, each = rest / (qb::Mdl_Cnt - 1), extra = rest % (qb::Mdl_Cnt - 1);
    for (int m = 1; m <= qb::Mdl_Cnt; ++m) {
        const int lines = m == qb::Mdl_Cnt ? qb::Big_Lines : each + (m <= extra ? 1 : 0);
        std::wstring code;
        for (const std::wstring& l : qb::Gen_Module(m, lines)) code.append(l).append(1, L'\n');
        p.Module(L"Module" + std::to_wstring(m), code);
    }
    p.Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_EQ(MRf_MdlTbl.Count(), qb::Mdl_Cnt);
    ASSERT_FALSE(MRf_RefTxt().empty());
    Expect_Digest(Generated_Digest, "generated");
}

TEST_F(Dig_Test, Realistic_Generated_Project_Gives_The_Kept_Store) {
    qa::Prj_Bld p(L"Real.xlsm");
    const long lines = qb::Load_Real(p.prj, qb::Real_Gen().Project(20000));
    ASSERT_GT(lines, 15000);
    p.Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_FALSE(MRf_RefTxt().empty());
    Expect_Digest(Realistic_Digest, "realistic");
}

// With the shapes of real projects: a Public Create in every class, modules in English, twin headers
// under #If VBA7, named arguments, long comment blocks.
TEST_F(Dig_Test, Realistic_Generated_Project_With_Real_Shapes_Gives_The_Kept_Store) {
    qa::Prj_Bld p(L"Real.xlsm");
    const long lines = qb::Load_Real(p.prj, qb::Real_Gen(1, true).Project(20000));
    ASSERT_GT(lines, 15000);
    p.Open();
    ASSERT_TRUE(Get_Pgm_Inf(false));
    ASSERT_FALSE(MRf_RefTxt().empty());
    Expect_Digest(Shapes_Digest, "shapes");
}

}  // namespace
