// Runtime errors, the Err object and the state registry.
#include "runtime/Vb_Err.h"

#include <new>
#include <stdexcept>

#include "runtime/Vb_State.h"
#include "runtime/Vb_Variant.h"  // a failing conversion as the step
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Vb_Err : qt::Test_Env {};

TEST_F(Vb_Err, Raise_Throws_And_Fills_Err_With_The_Standard_Text) {
    try {
        Raise(9);
        FAIL() << "Raise returned";
    } catch (const Vb_Error& e) {
        EXPECT_EQ(e.Number, 9);
        EXPECT_EQ(e.Description, L"Subscript out of range");
        EXPECT_STREQ(e.what(), "Error 9: Subscript out of range");
    }
    EXPECT_EQ(Err().Number, 9);
    EXPECT_EQ(Err().Description, L"Subscript out of range");

    try {
        Raise(9999, L"ファイルがありません", L"Mod_Main");
    } catch (const Vb_Error& e) {
        EXPECT_EQ(e.Description, L"ファイルがありません");
        EXPECT_EQ(e.Source, L"Mod_Main");
        EXPECT_STREQ(e.what(), "Error 9999: ファイルがありません");
    }
    struct Case {
        long number;
        const wchar_t* text;
    };
    const Case texts[] = {{5, L"Invalid procedure call or argument"},
                          {13, L"Type mismatch"},
                          {53, L"File not found"},
                          {457, L"This key is already associated with an element of this collection"},
                          {1234, L"Application-defined or object-defined error"}};
    for (const auto& c : texts) EXPECT_EQ(Err_Text(c.number), c.text) << c.number;
}

TEST_F(Vb_Err, Foreign_Exceptions_Become_Runtime_Errors_And_Resume_Leaves_Them_In_Err) {
    EXPECT_EQ(On_Error_Resume([] { throw std::runtime_error("disk on fire"); }), 51);
    EXPECT_EQ(Err().Description, L"disk on fire");
    EXPECT_EQ(On_Error_Resume([] { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(Err().Description, L"Out of memory");
    EXPECT_EQ(On_Error_Resume([] { Variant(L"x").Dbl(); }), 13);
    EXPECT_EQ(On_Error_Resume([] {}), 0);
    EXPECT_EQ(Err().Number, 13);  // a clean step leaves the last error for the caller to look at
    Reset_All_State();
    EXPECT_EQ(Err().Number, 0);
}

}  // namespace
