// The sample workbook of the examples: every module analysed, with the records its shapes, sheet
// controls and conditional declarations make; its per-project file saved as the disconnection saves
// it; and the next open of the workbook restoring the analysis without reading the modules again.
#include <filesystem>

#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "platform/office/Workbook_Folder.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Sample_Test : public qa::Anl_Fixture {
protected:
    // Opens the sample workbook (or a copy of it) in a fresh editor, as the host program does.
    std::shared_ptr<office::Workbook> Open(const std::string& folder) {
        vbe_ = vbe::VBE::Create();
        app_ = office::Application::Create(vbe_);
        auto wb = office::Open_Workbook_Folder(app_, vb::Win_Path(folder));
        Mod_Main::Bnd_Edt(vbe_);
        return wb;
    }
    std::shared_ptr<vbe::VBE> vbe_;
    std::shared_ptr<office::Application> app_;
};

TEST_F(Sample_Test, Sample_Workbook_Analyses_Every_Module) {
    auto wb = Open(Src_Path("examples/Sample"));
    MRf_HstFil = wb->Name();
    MRf_PrjNam = L"売上管理";

    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_MdlTbl.Count(), vbe_->ActiveVBProject()->VBComponents()->Count());
    EXPECT_EQ(MRf_ChgMdl.Count(), 0);

    // APIs of both conditional branches are recorded once, before the declarations part.
    V members;
    for (const std::wstring& rec : Entry(L"Win32Api").Mem) members.push_back(rec.substr(0, rec.find(L'\t')));
    ASSERT_GE(members.size(), 4u);
    EXPECT_EQ(V(members.begin(), members.begin() + 4), (V{L"GetTickCount", L"FindWindow", L"Sleep", L"%Declare"}));
    EXPECT_EQ(Entry(L"Sheet1").Mdl, L"Sheet1\t72\t売上\t売上");
    // Shape macros and the sheet's ActiveX button make event procedures.
    for (auto [module, member] : {std::pair{L"Main", L"集計実行"}, {L"Main", L"Main"}, {L"Sheet1", L"CmdGo_Click"},
                                  {L"Sheet1", L"Worksheet_Change"}}) {
        ASSERT_TRUE(Set_Mem_Fld(module, member)) << vb::To_Utf8(member);
        EXPECT_EQ(MRf_MemKnd, L"0") << vb::To_Utf8(member);
    }
}

TEST_F(Sample_Test, Sample_Workbook_Is_Analysed_Saved_And_Restored_On_The_Next_Open) {
    namespace fs = std::filesystem;
    const std::string folder = Drive() + "/Sample";
    fs::copy(Src_Path("examples/Sample"), folder, fs::copy_options::recursive);
    Mod_Main::MMn_DatFdr = L"C:\\";

    auto wb = Open(folder);
    ASSERT_TRUE(Get_Pgm_Inf(false));  // the first run takes the project up and reads every module
    const long modules = MRf_MdlTbl.Count();
    EXPECT_GE(modules, 10);
    EXPECT_FALSE(MRf_RefTxt().empty());
    const std::wstring refs = MRf_RefTxt();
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
    EXPECT_EQ(MRf_RefTxt(), refs);
}

}  // namespace
