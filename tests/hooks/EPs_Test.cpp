// The edit recorder and the way back to the recorded places: one record per move of the edit
// position, change entries per module and per procedure, and the caret taken back to the last
// edited line of each procedure.
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "tests/hooks/Typ_Fixture.h"

namespace {

constexpr wchar_t kMain[] = LR"(Option Explicit
Sub Main()
    a = 1
    b = 2
End Sub
' about Other
Sub Other()
    d = 4
End Sub)";

class EPs_Test : public qh::Typ_Fixture {
protected:
    void SetUp() override {
        qh::Typ_Fixture::SetUp();
        p.Module(L"Module1", kMain).Module(L"Module2", L"Sub Third()\n    e = 5\nEnd Sub");
        Caret(L"Module1", 1);
        Mod_Ref::Int_Anl_Res(true);
        // The recorder writes entries when this name matches the active project; under another
        // name it queues the module and writes none, so the entry checks need this line.
        Mod_Ref::MRf_PrjNam = Mod_Sub::Get_Prj_Nam();
    }
    // One key typed at the start of the line's text, then the recorder as the key-up dispatch calls it.
    bool Key_At(const std::wstring& module, long line) {
        Caret(module, line, 5);
        vbe::Replace_Selection(*pane, L"x");
        Mod_Sub::Get_ACp_Inf();
        return Mod_Hook::Upd_Edt_Inf();
    }
    // An entry is a 12-character stamp, a five-digit line number and the key; the cut leaves, for
    // example, 00002Module1.Main.
    static std::wstring Tail(const vb::Collection<std::wstring>& col, const std::wstring& key) {
        return col.Exists(key) ? col.Item(key).substr(12) : L"(none)";
    }
};

TEST_F(EPs_Test, Keys_On_One_Line_Record_Once_And_Each_Move_Records_Again) {
    EXPECT_TRUE(Key_At(L"Module1", 3));
    EXPECT_FALSE(Key_At(L"Module1", 3)) << "a second key on the same line";
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    EXPECT_EQ(Mod_Ref::MRf_AnlStm.size(), 12u);
    EXPECT_EQ(Tail(Mod_Main::Mdl_Upd_Col, L"Module1"), L"00003Module1");
    EXPECT_EQ(Tail(Mod_Main::Prc_Upd_Col, L"Module1.Main"), L"00002Module1.Main") << "the line counts from the start line";

    EXPECT_TRUE(Key_At(L"Module1", 8));
    EXPECT_EQ(Tail(Mod_Main::Mdl_Upd_Col, L"Module1"), L"00003Module1") << "no module entry within the module";
    EXPECT_EQ(Tail(Mod_Main::Prc_Upd_Col, L"Module1.Other"), L"00003Module1.Other") << "comment above counts";

    EXPECT_TRUE(Key_At(L"Module2", 2));
    EXPECT_EQ(Tail(Mod_Main::Mdl_Upd_Col, L"Module2"), L"00002Module2");
    EXPECT_EQ(Tail(Mod_Main::Prc_Upd_Col, L"Module2.Third"), L"00002Module2.Third");

    EXPECT_TRUE(Key_At(L"Module1", 1));
    EXPECT_EQ(Tail(Mod_Main::Prc_Upd_Col, L"Module1.%Declare"), L"00001Module1.%Declare");

    std::vector<std::wstring> his;
    for (const auto& s : Mod_Main::Prc_His_Col) his.push_back(s);
    EXPECT_EQ(his, (std::vector<std::wstring>{L"00002Module2.Third", L"00003Module1.Other", L"00002Module1.Main"}));
}

TEST_F(EPs_Test, Another_Active_Project_Queues_The_Module_But_Writes_No_Entry) {
    Mod_Ref::MRf_PrjNam = L"OtherBook";
    EXPECT_TRUE(Key_At(L"Module1", 3));
    EXPECT_TRUE(Mod_Ref::MRf_ChgMdl.Exists(L"Module1"));
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Count(), 0);
    EXPECT_EQ(Mod_Main::Prc_Upd_Col.Count(), 0);
}

TEST_F(EPs_Test, The_Caret_Goes_Back_And_Forth_Between_The_Last_Edited_Lines) {
    Key_At(L"Module1", 4);
    Key_At(L"Module1", 8);
    long l = 0, c = 0;
    auto back_to = [&](long from) {
        Caret(L"Module1", from);
        Mod_Sub::Mov_Prc_His(2);
        pane->GetSelection(l, c, l, c);
        return l;
    };
    EXPECT_EQ(back_to(2), 4) << "back in Main to its last edit";
    EXPECT_EQ(back_to(7), 8) << "forth in Other to its last edit";
    Key_At(L"Module1", 3);
    EXPECT_EQ(back_to(5), 3) << "a newer edit in Main replaces the older";
}

}  // namespace
