// The fixture of the tests that show a contract firing (runtime/Contract.h): they skip where the
// build compiles contracts out, and each death runs in a child that starts the test program again
// and runs the test up to it, so that nothing of this process (threads, open windows) reaches it.
#pragma once
#include <gtest/gtest.h>

#include "runtime/Contract.h"
#include "tests/support/Test_Env.h"

namespace qt {

class Contract_Env : public Test_Env {
protected:
    void SetUp() override {
        Test_Env::SetUp();
        if (!vb::k_contracts) GTEST_SKIP() << "contracts are compiled out of this build (QUILLET_CONTRACTS=OFF)";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

}  // namespace qt
