// Real user forms, their controls read from the .frx: the analysis records each control's event
// procedure as an event, and the other procedures as what they are.
#include <cstdlib>
#include <filesystem>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "platform/office/Workbook_Folder.h"
#include "runtime/Vb_File.h"
#include "tests/analysis/Anl_Fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Mod_Ref;

class Frm_Ctl_Test : public qa::Anl_Fixture {};

// Copies two forms into a folder on the test's drive, opens that folder as a workbook and runs the
// analysis over it, then reads the results back from the store's entries for each form's module.
TEST_F(Frm_Ctl_Test, Event_Procedures_Of_Controls_Read_From_The_Frx_Are_Recorded_As_Events) {
    const std::string fixtures = qt::Fixture_Forms();
    const std::string book = Drive() + "/Demo";
    fs::create_directories(book);
    // Each form needs both files side by side, since its controls are read from the .frx.
    for (const char* ext : {".frm", ".frx"}) {
        fs::copy_file(fixtures + "/mousescroll/DemoForm" + ext, book + "/DemoForm" + ext);
        fs::copy_file(fixtures + "/bouncy/CalculatorEx" + ext, book + "/CalculatorEx" + ext);
    }
    auto vbe = vbe::VBE::Create();
    auto app = office::Application::Create(vbe);
    office::Open_Workbook_Folder(app, vb::Win_Path(book));
    Mod_Main::Bnd_Edt(vbe);
    Mod_Main::MMn_DatFdr = L"C:\\";
    ASSERT_TRUE(Get_Pgm_Inf(false));
    auto kind = [&](const std::wstring& module, const std::wstring& member) {
        const std::wstring& rec = Entry(module).Mem.Item(member);
        // The kind is the third tab-separated field: in "Wx_Start\tOth\t1\t" the tabs stand at 8,
        // 12 and 14, so one character from 13 is taken, "1". Without a third tab the rest of the
        // record is returned.
        size_t a = rec.find(L'\t'), b = rec.find(L'\t', a + 1), c = rec.find(L'\t', b + 1);
        return rec.substr(b + 1, c - b - 1);
    };
    struct Case {
        const wchar_t *module, *member;
        const wchar_t* kind;  // "0" event, "1" Sub
    };
    const Case cases[] = {
        {L"DemoForm", L"CheckBox1_Click", L"0"},       {L"DemoForm", L"btnClose_Click", L"0"},
        {L"DemoForm", L"UserForm_Initialize", L"0"},   {L"CalculatorEx", L"CommandButton15_Click", L"0"},
        {L"CalculatorEx", L"btnInput", L"1"},
    };
    for (const auto& c : cases) EXPECT_EQ(kind(c.module, c.member), c.kind) << vb::To_Utf8(c.member);
    // The controls' records name each control with its type.
    bool frame = false;
    // Searching backwards from position 0 matches only at the record's start, and the closing tab
    // makes the type match as a whole field.
    for (const std::wstring& rec : Entry(L"DemoForm").Ctl) frame = frame || rec.rfind(L"Frame2\tFrame\t", 0) == 0;
    EXPECT_TRUE(frame);
}

}  // namespace
