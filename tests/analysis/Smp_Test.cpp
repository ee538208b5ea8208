// The sample workbook of the examples: analysed, its per-project file saved as the disconnection
// saves it, and the next open of the workbook restores the analysis without reading the modules again.
#include <filesystem>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main.h"
#include "platform/office/Workbook_Folder.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;

class Smp_Test : public qa::Anl_Fixture {
protected:
    // Opens the copy of the sample workbook in a fresh editor, as the host program does.
    std::shared_ptr<office::Workbook> Open(const std::string& folder) {
        vbe_ = vbe::VBE::Create();
        app_ = office::Application::Create(vbe_);
        auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(folder));
        Mod_Main::MMn_VBE = vbe_;
        Mod_Main::MMn_HstNm = L"Excel";
        return wb;
    }
    std::shared_ptr<vbe::VBE> vbe_;
    std::shared_ptr<office::Application> app_;
};

TEST_F(Smp_Test, Sample_workbook_is_analysed_saved_and_restored_on_the_next_open) {
    namespace fs = std::filesystem;
    const std::string folder = Drive() + "/Sample";
    fs::copy(Src_Path("examples/Sample"), folder, fs::copy_options::recursive);
    Mod_Main::MMn_DatFdr = L"C:\\";

    auto wb = Open(folder);
    ASSERT_TRUE(Get_Pgm_Inf(false));  // the first run takes the project up and reads every module
    const long modules = MRf_MdlTbl.Count();
    EXPECT_GE(modules, 10);
    EXPECT_FALSE(MRf_RefTxt.empty());
    const std::wstring refs = MRf_RefTxt;
    Mod_SysInf::Sav_UpdInf();  // as at disconnection
    const std::wstring pmh = vb::Fso::GetParentFolderName(wb->FullName()) + L"\\" + MRf_PrjNam + L".PMH";
    ASSERT_TRUE(vb::Fso::FileExists(pmh)) << pmh;

    // The editor starts again with the same workbook.
    vb::Reset_All_State();
    vb::Set_System_Drive(Drive());
    Mod_SysInf::Int_SysInf(0);
    Int_Anl_Res(true);
    Open(folder);
    EXPECT_FALSE(Get_Pgm_Inf(false));  // nothing to read again
    EXPECT_EQ(MRf_MdlTbl.Count(), modules);
    for (const Mdl_Ent& e : MRf_MdlTbl) EXPECT_FALSE(e.RCd) << e.Mdl;  // every entry came from the file
    EXPECT_EQ(MRf_RefTxt, refs);
}

}  // namespace
