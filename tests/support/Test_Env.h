// The fixture every test uses: module state put back to its load-time values, the virtual clock at
// its start, and a fresh temporary folder as the stand-in system drive "C:\".
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/Vb_Err.h"

namespace qt {

class Test_Env : public ::testing::Test {
protected:
    // The state is put back before a fixture's own members are built, so that an editor made as a
    // member lives on the fresh desktop; the first SetUp then leaves it as it is.
    Test_Env();
    void SetUp() override;
    void TearDown() override;
    // Native path of the stand-in system drive of this test.
    const std::string& Drive() const { return drive_; }
    // Native path of a file in the source tree (tests/data, examples, resources).
    static std::string Src_Path(const std::string& rel);
    // Native folder of the built binaries (the add-in library and its default files).
    static std::string Bin_Path(const std::string& rel = "");

private:
    void Remove_Drive();
    std::string drive_;
    bool fresh_ = false;  // reset by the constructor, not yet set up
};

// Native folder of the real forms exported by the editor that the tests read (tests/fixtures/forms,
// one folder per source with its licence).
std::string Fixture_Forms();

// Number of the runtime error the step raises, 0 when it raises none.
template <class F>
long Err_Of(F&& step) {
    try {
        step();
    } catch (const vb::Vb_Error& e) {
        return e.Number;
    }
    return 0;
}

}  // namespace qt
