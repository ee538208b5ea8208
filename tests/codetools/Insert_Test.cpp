// The statement templates window and its editor: the rows over the phrase list, the preview and its
// reverse, Add, Edit, Delete and Insert through the editor as a user fills it, and the editor's cleaning.
#include "codetools/Frm_State.h"
#include "runtime/Code_Page.h"
#include "tests/codetools/Cdt_Env.h"

namespace {

using V = std::vector<std::wstring>;

class Insert : public ct::Cdt_Env {};

TEST_F(Insert, Opens) {
    Caret(p, L"Mod_A", 17);
    Mod_Form::Set_Dva_Frm(L"Frm_Insert", false);
    for (auto& b : qt::Tol_Fixture::Boxes()) ADD_FAILURE() << vb::To_Utf8(b);
    EXPECT_EQ(vb::To_Utf8(Mod_Main::MMn_ErrInf.Description), "");
}

}  // namespace
