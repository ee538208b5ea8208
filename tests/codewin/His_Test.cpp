// The procedure history and the change-time lists.
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Sta.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Timer.h"
#include "tests/codewin/Cw_Fixture.h"

namespace {

constexpr wchar_t kHis_Code[] =
    LR"(Option Explicit
Sub Main()
    a = 1
    b = 2
    c = 3
End Sub
Sub Other()
    d = 4
End Sub
Property Get Value() As Long
End Property
Property Let Value(ByVal v As Long)
End Property)";

// Every test gets a new fixture and project, but the lists and flags under test are shared state
// in Mod_Main, Mod_SysInf and Mod_Ref, so a test that checks for a change first puts them into a
// known state itself.
class His_Test : public qc::Cw_Fixture {
protected:
    void SetUp() override {
        qc::Cw_Fixture::SetUp();
        Mod_Ref::Int_Anl_Res(true);
        p.Module(L"Module1", kHis_Code).Open();
    }
    // Puts the caret on a line and records it, as the edit recorder does after an edit.
    void Edit_At(long line) {
        Caret(p, L"Module1", line, 3);
        Mod_Sub::Set_Sif_Inf();
    }
    // Copies the entries in list order, so comparing with an expected vector checks the order as
    // well as the content.
    static std::vector<std::wstring> History() {
        std::vector<std::wstring> out;
        for (const std::wstring& s : Mod_Main::Prc_His_Col) out.push_back(s);
        return out;
    }
    using V = std::vector<std::wstring>;
    qa::Prj_Bld p;
};

TEST_F(His_Test, One_Entry_Per_Procedure_Newest_First_With_The_Line_Inside_It) {
    struct Case {
        const char* name;
        std::vector<long> lines;
        V history;
    };
    const Case cases[] = {
        {"the same line three times is one entry", {4, 4, 4}, V{L"00003Module1.Main"}},
        {"a new line replaces the entry", {4, 5}, V{L"00004Module1.Main"}},
        {"two procedures alternately", {4, 8, 3}, V{L"00002Module1.Main", L"00002Module1.Other"}},
        {"a property's Let and Get are two entries",
         {11, 13},
         V{L"00002Module1.Value(Let)", L"00002Module1.Value(Get)"}},
        {"the declarations part records nothing", {1}, V{}},
    };
    for (const Case& c : cases) {
        Mod_Main::Prc_His_Col.Clear();
        Mod_Sub::Rst_Mod_Sta();
        for (long l : c.lines) Edit_At(l);
        EXPECT_EQ(History(), c.history) << c.name;
    }
    // The last case left the list empty, so a key found now must come from this edit.
    Edit_At(11);
    EXPECT_TRUE(Mod_Main::Prc_His_Col.Find(L"Module1.Value(Get)"))
        << "the key joins module and member with a \".\"";
}

TEST_F(His_Test, Recording_Marks_The_Project_File_And_The_History_Window) {
    Mod_SysInf::MSI_UpdFlg = false;
    Mod_Main::MMn_HisChg = false;
    Edit_At(4);
    EXPECT_TRUE(Mod_SysInf::MSI_UpdFlg);
    EXPECT_TRUE(Mod_Main::MMn_HisChg);
    // The flags are lowered again so that the second edit at the same position would show if it
    // raised them.
    Mod_SysInf::MSI_UpdFlg = false;
    Mod_Main::MMn_HisChg = false;
    Edit_At(4);
    EXPECT_FALSE(Mod_SysInf::MSI_UpdFlg) << "a repeat changes nothing";
    EXPECT_FALSE(Mod_Main::MMn_HisChg);
}

// What the transient notice shows while it is up, read by a timer that runs in its modal loop.
std::wstring Ntc_Seen;
// Keeps the first caption it finds. The form must exist and be loaded before its label is read,
// and the timer ends itself after one call, whether or not a caption was found.
void Rd_Ntc(win32::HWND, win32::UINT, win32::UINT_PTR id, win32::DWORD) {
    if (forms::Form* f = forms::Find_Instance(L"Frm_SetHs"); f && f->Loaded() && Ntc_Seen.empty())
        Ntc_Seen = f->Ctl<forms::Label>(L"FLb_SteHs").Caption();
    win32::KillTimer(0, id);
}

TEST_F(His_Test, With_The_Notice_Setting_A_Recorded_Position_Shows_Its_Notice_And_Waits_Until_It_Has_Gone) {
    Mod_SysInf::SysInfA.DspHs = 1;
    Mod_Main::MMn_NtcNo = 3;
    Ntc_Seen.clear();
    Caret(p, L"Module1", 4, 3);
    // The timer has to be started before Add_SIf_His, which returns only once the notice has gone;
    // the notice's own modal loop is what delivers the call.
    win32::SetTimer(0, 0, 100, &Rd_Ntc);
    const uint32_t before = win32::timeGetTime();
    Mod_Sub::Add_SIf_His();
    EXPECT_EQ(Ntc_Seen, L"変更履歴を登録しました");
    EXPECT_GE(win32::timeGetTime() - before, 800u) << "the notice fades for most of a second";
    const forms::Form* f = forms::Find_Instance(L"Frm_SetHs");
    EXPECT_TRUE(!f || !f->Loaded()) << "the notice has closed itself";
    EXPECT_EQ(History(), V{L"00003Module1.Main"});
}

TEST_F(His_Test, An_Analysis_Run_Marks_The_History_Window_And_Clearing_The_Results_Unmarks_It) {
    Mod_Main::MMn_HisChg = false;
    ASSERT_TRUE(Mod_Ref::Get_Pgm_Inf(false));
    EXPECT_TRUE(Mod_Main::MMn_HisChg);
    Mod_Ref::Int_Anl_Res(true);
    EXPECT_FALSE(Mod_Main::MMn_HisChg);
}

TEST_F(His_Test, Caller_Keeps_Its_Current_Records) {
    Mod_Ref::MRf_MdlNam = L"Module1";
    Mod_Ref::MRf_MemNam = L"Other";
    Mod_Ref::MRf_StmLin = 8;
    Edit_At(4);
    EXPECT_EQ(History(), V{L"00003Module1.Main"});
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Module1");
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Other");
    EXPECT_EQ(Mod_Ref::MRf_StmLin, 8);
}

TEST_F(His_Test, Another_Active_Project_Changes_No_List_And_Keeps_The_Current_Records) {
    // The current project name is set to one that is not open, so the edit in Book's module counts
    // as foreign.
    Mod_Ref::MRf_PrjNam = L"Elsewhere";
    Mod_Ref::MRf_MdlNam = L"Kept";
    Mod_Ref::MRf_MemNam = L"Member";
    Edit_At(4);
    EXPECT_EQ(History(), V{});
    EXPECT_EQ(Mod_Ref::MRf_MdlNam, L"Kept");
    EXPECT_EQ(Mod_Ref::MRf_MemNam, L"Member");
    std::wstring entry = L"26010100000000001Module1";
    EXPECT_FALSE(Mod_Sub::Prc_Upd_Inf(2, 1, L"Module1", entry));
    EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Count(), 0);
    // A refused read leaves the text alone, unlike a read of an unknown key, which empties it.
    entry = L"x";
    EXPECT_FALSE(Mod_Sub::Prc_Upd_Inf(1, 1, L"Module1", entry));
    EXPECT_EQ(entry, L"x") << "nothing is read either";
}

TEST_F(His_Test, First_Position_In_Another_Project_Is_Recorded_Even_When_It_Equals_The_Last) {
    Edit_At(4);
    ASSERT_EQ(History(), V{L"00003Module1.Main"});
    // The user switches to another workbook with a module of the same name; its histories are loaded.
    qa::Prj_Bld q(L"Book2.xlsm");
    q.Module(L"Module1", kHis_Code).Open();
    // Module name and line are the same as in the first project, so a comparison that ignored the
    // project would skip this position and leave the list empty.
    Mod_Main::Prc_His_Col.Clear();
    Caret(q, L"Module1", 4, 3);
    Mod_Sub::Set_Sif_Inf();
    EXPECT_EQ(History(), V{L"00003Module1.Main"});
}

TEST_F(His_Test, Change_Entries_Are_Read_And_Replaced_At_The_End) {
    std::wstring entry = L"26010100000000003Module1.Main";
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(2, 2, L"Module1.Main", entry));
    entry = L"26010100000000008Module1.Other";
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(2, 2, L"Module1.Other", entry));
    // Main's older entry is taken out and the new one appended, so Other moves up to first place.
    // This order is the reverse of the history, where the newest entry stands in front.
    entry = L"26010200000000004Module1.Main";
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(2, 2, L"Module1.Main", entry));
    V items;
    for (const std::wstring& s : Mod_Main::Prc_Upd_Col) items.push_back(s);
    EXPECT_EQ(items, (V{L"26010100000000008Module1.Other", L"26010200000000004Module1.Main"}));
    EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Count(), 0) << "list 2 is the procedure list";

    std::wstring got = L"stale";
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(1, 2, L"Module1.Main", got));
    EXPECT_EQ(got, L"26010200000000004Module1.Main");
    EXPECT_FALSE(Mod_Sub::Prc_Upd_Inf(1, 2, L"Module1.Gone", got));
    EXPECT_EQ(got, L"");
    entry = L"26010100000000012Module1";
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(9, 1, L"Module1", entry));
    EXPECT_TRUE(Mod_Sub::Prc_Upd_Inf(1, 1, L"Module1", got));
    EXPECT_EQ(got, entry);
}

}  // namespace

namespace {

// Module "A" with "BC" and module "AB" with "C" join to one text without the ".": both must keep
// their entries, and recording one again moves only its own entry to the front.
TEST_F(His_Test, Procedures_Whose_Joined_Names_Agree_Keep_Their_Own_Entries) {
    qa::Prj_Bld q(L"Book3.xlsm");
    q.Module(L"A", L"Public Sub BC()\n    x = 1\nEnd Sub").Module(L"AB", L"Public Sub C()\n    x = 1\nEnd Sub").Open();
    Mod_Main::Prc_His_Col.Clear();
    Caret(q, L"A", 2, 3);
    Mod_Sub::Set_Sif_Inf();
    Caret(q, L"AB", 2, 3);
    Mod_Sub::Set_Sif_Inf();
    EXPECT_EQ(History(), (V{L"00002AB.C", L"00002A.BC"})) << "the second is not taken for the first";
    Caret(q, L"A", 3, 3);
    Mod_Sub::Set_Sif_Inf();
    EXPECT_EQ(History(), (V{L"00003A.BC", L"00002AB.C"}));
}

}  // namespace
