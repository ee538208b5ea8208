// The played sessions of the harnesses run one after another in one process: each starts from the
// state a new process has, whatever the session before it left.
#include <string>
#include <vector>

#include "fuzz/Fuzz.h"
#include "tests/support/Test_Env.h"

namespace {

class Fuzz_Play : public qt::Test_Env {};

// What a session with the add-in connected prints for `then` after running `first`.
std::string Played(const std::vector<std::wstring>& first, const std::vector<std::wstring>& then) {
    qf::Play p(qf::Sample_Book(), true);
    p.Run(L"wait 600");
    for (const auto& l : first) p.Run(l);
    const size_t from = p.out.str().size();
    for (const auto& l : then) p.Run(l);
    p.Check_Clean("the session");
    return p.out.str().substr(from);
}

TEST_F(Fuzz_Play, A_Session_Sees_Nothing_Of_The_One_Before) {
    // A copies a line to the desktop's clipboard and edits the module; B pastes and shows the module.
    const std::vector<std::wstring> a = {L"goto Main 14 1", L"select 14 1 15 1", L"click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/ｺﾋﾟｰ(&C)\"",
                                         L"goto Main 20 1", L"type Dim a_left_this"};
    const std::vector<std::wstring> b = {L"goto Main 18 1", L"click \"ﾒﾆｭｰ ﾊﾞｰ/編集(&E)/貼り付け(&P)\"", L"show Main 14 22",
                                         L"windows"};
    const std::string alone = Played({}, b);
    // Within one session B sees what A did: the case shows a leftover if there is one.
    ASSERT_NE(Played(a, b), alone);
    (void)Played(a, {});
    EXPECT_EQ(Played({}, b), alone);
}

}  // namespace
