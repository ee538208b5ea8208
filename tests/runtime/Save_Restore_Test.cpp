// A value set for a scope comes back on every way out, nested guards of one variable included.
#include "runtime/Save_Restore.h"

#include <stdexcept>
#include <string>

#include "tests/support/Test_Env.h"

namespace {

TEST(Save_Restore, Puts_The_Old_Value_Back_On_Return_And_On_Error) {
    bool busy = false;
    std::wstring mdl = L"Main";
    {
        vb::Save_Restore b(busy, true);
        vb::Save_Restore m(mdl);
        EXPECT_TRUE(busy);
        mdl = L"Other";
        EXPECT_EQ(m.Old(), L"Main");
    }
    EXPECT_FALSE(busy);
    EXPECT_EQ(mdl, L"Main");

    EXPECT_THROW(
        {
            vb::Save_Restore b(busy, true);
            throw std::runtime_error("x");
        },
        std::runtime_error);
    EXPECT_FALSE(busy);
}

TEST(Save_Restore, A_Nested_Guard_Gives_Back_What_The_Outer_Scope_Had) {
    long depth = 0;
    {
        vb::Save_Restore outer(depth, 1L);
        {
            vb::Save_Restore inner(depth, 2L);
            EXPECT_EQ(depth, 2);
        }
        EXPECT_EQ(depth, 1);
    }
    EXPECT_EQ(depth, 0);
}

}  // namespace
