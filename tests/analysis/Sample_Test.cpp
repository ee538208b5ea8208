// The sample workbook of examples/ analyses without error.
#include "core/Mod_Main.h"
#include "platform/office/Workbook_Folder.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

using namespace Mod_Ref;
using V = std::vector<std::wstring>;

class Sample_Test : public qa::Anl_Fixture {};

TEST_F(Sample_Test, Sample_workbook_analyses_every_module) {
    auto editor = vbe::VBE::Create();
    auto app = office::Application::Create(editor);
    auto wb = office::Open_Workbook_Folder(app, vb::Win_Path(Src_Path("examples/Sample")));
    Mod_Main::MMn_VBE = editor;
    Mod_Main::MMn_HstNm = L"Excel";
    MRf_HstFil = wb->Name();
    MRf_PrjNam = L"売上管理";

    ASSERT_TRUE(Get_Pgm_Inf(false));
    EXPECT_EQ(MRf_MdlTbl.Count(), editor->ActiveVBProject()->VBComponents()->Count());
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

}  // namespace
