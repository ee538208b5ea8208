// Keys typed while an analysis run has the message hook off reach no receiver; the hook-switch tick
// that puts the hook back finds what they changed and queues it, so that no edit is lost to the
// next analysis.
#include <functional>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main_Sta.h"
#include "platform/vbe/Vb_Project.h"
#include "tests/hooks/Hk_Fixture.h"

namespace {

using V = std::vector<std::wstring>;

class Gap_Test : public qh::Hk_Fixture {
protected:
    // An analysis run that takes the hook off until the next tick, as a tool window's refresh does;
    // the code window in front again afterwards.
    void Run_Off() {
        Mod_Ref::Get_Pgm_Inf(false);
        ASSERT_FALSE(Mod_Hook::MPs_HokFlg);
        pane->Show();
    }
    static V Queued() {
        V out;
        for (const std::wstring& m : Mod_Ref::MRf_ChgMdl) out.push_back(m);
        return out;
    }
    // The procedure change entry of `key` without its stamp ("" none).
    static std::wstring Entry(const std::wstring& key) {
        return Mod_Main::Prc_Upd_Col.Exists(key) ? Mod_Main::Prc_Upd_Col.Item(key).substr(12) : std::wstring();
    }
    // The store holds the module's code as it stands: its snapshot and its count of lines.
    void Expect_Read(const std::wstring& module) {
        const Mod_Ref::Mdl_Ent* e = Mod_Ref::MRf_MdlTbl.Find(module);
        ASSERT_NE(e, nullptr) << vb::To_Utf8(module);
        EXPECT_TRUE(e->CCd == Mod_Ref::Get_Mdl_Cod(module)) << vb::To_Utf8(module) << " read as it stands";
        EXPECT_EQ(e->Lns, bk->Code(module)->CountOfLines()) << vb::To_Utf8(module);
    }
};

TEST_F(Gap_Test, What_Keys_Changed_While_The_Hook_Was_Off_Is_Queued_When_It_Comes_Back) {
    struct Case {
        const char* name;
        std::function<void(Gap_Test&)> keys;  // typed while the hook is off
        V queued;                             // by the tick that puts the hook back
        const wchar_t* key;                   // the procedure change entry recorded there
        const wchar_t* entry;                 // (stamp left out; "" none)
    };
    const Case cases[] = {
        {"a word typed into the module last analysed", [](Gap_Test&) { win32::sim::Type_Text(L"x"); }, {L"Module1"},
         L"Module1.Main", L"00002Module1.Main"},
        {"Enter at a line's start: the snapshot stays, the count of lines does not",
         [](Gap_Test& t) {
             t.pane->Set_Char_Selection({5, 1, 5, 1});
             win32::sim::Press_Chord(L"Enter");
         },
         {L"Module1"}, L"Module1.Main", L"00004Module1.Main"},
        {"typed into another module than the one in front when the hook went",
         [](Gap_Test& t) {
             t.pane = Caret(*t.bk, L"Module2", 1, 12);
             win32::sim::Type_Text(L" 'x");
         },
         {L"Module2"}, L"Module2.Other", L"00001Module2.Other"},
        {"typed into two modules: the one left and the one in front",
         [](Gap_Test& t) {
             win32::sim::Type_Text(L"x");
             t.pane = Caret(*t.bk, L"Module2", 1, 12);
             win32::sim::Type_Text(L" 'x");
         },
         {L"Module1", L"Module2"}, L"Module2.Other", L"00001Module2.Other"},
        {"typed into another module, then back in the one in front when the hook went: its open pane is compared",
         [](Gap_Test& t) {
             t.pane = Caret(*t.bk, L"Module2", 1, 12);
             win32::sim::Type_Text(L" 'x");
             t.pane = Caret(*t.bk, L"Module1", 4, 5);
         },
         {L"Module2"}, L"Module2.Other", L""},
        {"the caret moved, nothing typed", [](Gap_Test&) { win32::sim::Press_Chord(L"Down"); }, {}, L"Module1.Main", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Run_Off();
        Mod_Main::Mdl_Upd_Col.Clear();
        Mod_Main::Prc_Upd_Col.Clear();
        c.keys(*this);
        EXPECT_EQ(Queued(), V{}) << "the keys reached no receiver";
        win32::sim::Wait(500);
        ASSERT_TRUE(Mod_Hook::MPs_HokFlg);
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(Entry(c.key), c.entry) << "recorded where the caret stands, as the keys' release would have";
        if (!c.queued.empty()) {
            EXPECT_FALSE(Mod_Main::MMn_UpdFlg) << "the active tool window refreshes";
        }
        // A module away from the caret is queued without history entries: no caret stands in it.
        const std::wstring at(c.key);
        EXPECT_EQ(Mod_Main::Mdl_Upd_Col.Exists(at.substr(0, at.find(L'.'))), *c.entry != 0) << "the module change entry";
        Mod_Ref::Get_Pgm_Inf(true);
        Expect_Read(L"Module1");
        Expect_Read(L"Module2");
        win32::sim::Wait(1000);
        EXPECT_EQ(Queued(), V{}) << "a tick with the hook on compares nothing again";
    }
}

TEST_F(Gap_Test, A_Tick_During_A_Run_Leaves_The_Comparison_To_The_Next_One) {
    Run_Off();
    win32::sim::Type_Text(L"x");
    Mod_Ref::MRf_BsyFlg = true;  // a run pumping messages: its reading of the code is its own
    win32::sim::Wait(500);
    EXPECT_EQ(Queued(), V{});
    EXPECT_TRUE(Mod_Hook::MPs_OffFlg) << "still to be done";
    Mod_Ref::MRf_BsyFlg = false;
    win32::sim::Wait(500);
    EXPECT_EQ(Queued(), V{L"Module1"});
    EXPECT_FALSE(Mod_Hook::MPs_OffFlg);
}

}  // namespace
