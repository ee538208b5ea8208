#include "tests/support/Test_Env.h"

#include <cstdlib>
#include <filesystem>

#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace qt {

Test_Env::Test_Env() {
    vb::Reset_All_State();
    fresh_ = true;
}

void Test_Env::SetUp() {
    namespace fs = std::filesystem;
    // A test that sets its fixture up again for each case of a table gets a fresh drive each time.
    Remove_Drive();
    // A death test runs the test again in a process of its own, which dies before its TearDown: that
    // process makes its drive inside the one of the test that started it, whose TearDown removes both.
    const char* outer = !GTEST_FLAG_GET(internal_run_death_test).empty() ? std::getenv("QUILLET_TEST_DRIVE") : nullptr;
    std::string tmpl = ((outer ? fs::path(outer) : fs::temp_directory_path()) / "quillet-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) FAIL() << "cannot create a temporary drive";
    drive_ = tmpl;
    if (!outer) setenv("QUILLET_TEST_DRIVE", drive_.c_str(), 1);
    if (!fresh_) vb::Reset_All_State();
    fresh_ = false;
    vb::Set_System_Drive(drive_);
    vb::Clock::Reset();
    vb::Err().Clear();
    // A box or dialog nobody answered is a fault of the test: fail it instead of aborting the run.
    win32::sim::Set_Unanswered_Handler(
        [](const std::wstring& what) { ADD_FAILURE() << "unanswered: " << vb::To_Utf8(what); });
}

void Test_Env::TearDown() { Remove_Drive(); }

void Test_Env::Remove_Drive() {
    if (drive_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(drive_, ec);
    drive_.clear();
}

std::string Test_Env::Src_Path(const std::string& rel) {
    const char* src = std::getenv("QUILLET_SRC");
    return std::string(src ? src : ".") + "/" + rel;
}

std::string Fixture_Forms() {
    const char* src = std::getenv("QUILLET_SRC");
    return std::string(src ? src : ".") + "/tests/fixtures/forms";
}

std::string Test_Env::Bin_Path(const std::string& rel) {
    const char* bin = std::getenv("QUILLET_BIN");
    return std::string(bin ? bin : ".") + (rel.empty() ? "" : "/" + rel);
}

}  // namespace qt
