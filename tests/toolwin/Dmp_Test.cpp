// What the host program prints of the tool windows: the open ones in their order, and one of them.
#include <gtest/gtest.h>

#include "core/Hst_Ent.h"
#include "platform/forms/Snapshot.h"
#include "tests/toolwin/Tol_Env.h"

namespace {

// Opens two tool windows, hides the older one and compares the text Dmp_Tol_Frm writes to its out
// parameter, where an empty name asks for the list of open windows and a form name for that
// window's own content.
class Dmp : public tw::Tol_Env {};

TEST_F(Dmp, Open_Windows_Are_Listed_Newest_First_With_Their_State_And_One_Prints_Whole) {
    std::wstring out;
    ASSERT_EQ(Dmp_Tol_Frm(L"", out), 0);
    EXPECT_EQ(out, L"no tool window is open\n");
    Mod_SysInf::SysInfA.WinDs[0] = 1;
    Mod_Form::Set_Dva_Frm(L"Frm_Keep", false);
    Mod_Form::Set_Dva_Frm(L"Frm_Probe", false);
    tw::Probe(L"Frm_Keep").Hide();
    ASSERT_EQ(Dmp_Tol_Frm(L"", out), 0);
    EXPECT_EQ(out, L"* Frm_Probe  shown   Book1 - Zun/Excel [試験Frm_Probe]\n"
                   L"  Frm_Keep  hidden   Book1 - Zun/Excel [試験Frm_Keep]\n");
    ASSERT_EQ(Dmp_Tol_Frm(L"Frm_Probe", out), 0);
    EXPECT_EQ(out, forms::Snapshot(tw::Probe(L"Frm_Probe")));
    EXPECT_NE(out.find(L"Module1.A1"), std::wstring::npos) << "what the window shows";
    // A failing call returns nonzero and still fills the out parameter, so the message is checked
    // too.
    EXPECT_NE(Dmp_Tol_Frm(L"Frm_Chart", out), 0);
    EXPECT_EQ(out, L"no window Frm_Chart of the add-in is shown");
}

}  // namespace
