// The forms tests' shared window and fixture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/forms/Snapshot.h"
#include "platform/forms/Tree_View.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Clock.h"
#include "tests/support/Test_Env.h"

namespace tf {

using namespace forms;

// A small window written the way the add-in writes its forms.
class Frm_Test : public Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Test";
    Frm_Test() : Form(Form_Name) {
        On(L"Form_Load", &Frm_Test::Form_Load);
        On(L"Form_Activate", &Frm_Test::Form_Activate);
        On(L"Form_Resize", &Frm_Test::Form_Resize);
        On(L"Form_QueryUnload", &Frm_Test::Form_QueryUnload);
        On(L"Form_Unload", &Frm_Test::Form_Unload);
        On(L"Form_KeyPress", &Frm_Test::Form_KeyPress);
        On(L"FLs_List_Click", &Frm_Test::FLs_List_Click);
        On(L"FCx_Kind_Click", &Frm_Test::FCx_Kind_Click);
        On(L"FVS_Code_Change", &Frm_Test::FVS_Code_Change);
        On(L"FTm_Tick_Timer", &Frm_Test::FTm_Tick_Timer);
        On(L"FLb_Info_Click", &Frm_Test::FLb_Info_Click);
        On(L"FLv_List_ItemClick", &Frm_Test::FLv_List_ItemClick);
        Def(L"FBt_Diff_Click", &Frm_Test::FBt_Diff_Click);
        Def(L"Get_Inform", &Frm_Test::Get_Inform);
        Def(L"Sum_Two", &Frm_Test::Sum_Two);
        Var(L"Bas_Mdl_Nam", mdl_nam);
        Prop(L"Row_Count", &Frm_Test::Row_Count);
        Prop(L"Row_Text", &Frm_Test::Row_Text, &Frm_Test::Let_Row_Text);
    }

    std::vector<std::wstring> log;
    float min_height = 0;   // Resize raises the height to this when it is lower
    int cancel_query = 0;   // the answer of QueryUnload
    int last_unload_mode = -1;
    int stop_after_ticks = 0;
    int ticks = 0;
    bool swallow_digits = false;
    std::wstring mdl_nam = L"Module1";  // a public variable

    CommandButton* FBt_Start = nullptr;
    PictureBox* FPc_Base = nullptr;
    Label* FLb_Info = nullptr;
    ListBox* FLs_List = nullptr;
    ComboBox* FCx_Kind = nullptr;
    FlatScrollBar* FVS_Code = nullptr;
    Timer* FTm_Tick = nullptr;
    ListView* FLv_List = nullptr;
    TextBox* FTx_Find = nullptr;

private:
    void Design() override {
        Caption(L"テスト");
        Move(0, 0, 6000, 4500);
        FBt_Start = &Add<CommandButton>(L"FBt_Start", 120, 120, 1200, 360);
        FBt_Start->Caption(L"開始(&S)");
        FBt_Start->Default(true);
        for (int i = 0; i < 2; ++i)
            Add_Element<CommandButton>(L"FBt_Diff", i, 1440 + i * 1300.f, 120, 1200, 360).Caption(L"差分" + std::to_wstring(i));
        FPc_Base = &Add<PictureBox>(L"FPc_Base", 120, 600, 3000, 1500);
        FLb_Info = &Add<Label>(L"FLb_Info", 150, 150, 1200, 300, FPc_Base);
        FLb_Info->Caption(L"情報");
        FLs_List = &Add<ListBox>(L"FLs_List", 3300, 600, 1500, 1500);
        FLs_List->Sorted(true);
        FCx_Kind = &Add<ComboBox>(L"FCx_Kind", 3300, 2200, 1500, 315);
        FVS_Code = &Add<FlatScrollBar>(L"FVS_Code", 5000, 600, 285, 1500);
        FTm_Tick = &Add<Timer>(L"FTm_Tick");
        FTm_Tick->Enabled(false);
        FLv_List = &Add<ListView>(L"FLv_List", 120, 2200, 3000, 1200);
        FTx_Find = &Add<TextBox>(L"FTx_Find", 3300, 2700, 1500, 315);
        auto& sb = Add<StatusBar>(L"FSb_Info", 0, 3800, 5800, 300);
        sb.Add_Panel(0, L"", L"準備完了").AutoSize(sbrSpring);
        sb.Add_Panel(0, L"", L"1 行").AutoSize(sbrContents);
    }

    void Form_Load() { log.push_back(L"Load"); }
    void Form_Activate() { log.push_back(L"Activate"); }
    void Form_Resize() {
        log.push_back(L"Resize " + std::to_wstring(static_cast<long>(Height())));
        if (Height() < min_height) Height(min_height);
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) {
        last_unload_mode = UnloadMode;
        log.push_back(L"QueryUnload");
        Cancel = cancel_query;
    }
    void Form_Unload(int&) { log.push_back(L"Unload"); }
    void Form_KeyPress(int& KeyAscii) {
        if (swallow_digits && KeyAscii >= L'0' && KeyAscii <= L'9') KeyAscii = 0;
    }
    void FLs_List_Click() { log.push_back(L"List " + std::to_wstring(FLs_List->ListIndex())); }
    void FCx_Kind_Click() { log.push_back(L"Combo " + FCx_Kind->Text()); }
    void FVS_Code_Change() { log.push_back(L"Change " + std::to_wstring(FVS_Code->Value())); }
    void FTm_Tick_Timer() {
        ++ticks;
        if (ticks == stop_after_ticks) Unload(*this);
    }
    void FLb_Info_Click() { log.push_back(L"Label"); }
    void FLv_List_ItemClick(ListItem& Item) { log.push_back(L"Item " + Item.Text); }

public:
    void FBt_Diff_Click(int Index) { log.push_back(L"Diff " + std::to_wstring(Index)); }
    void Get_Inform(bool full) { log.push_back(full ? L"Inform full" : L"Inform"); }
    long Sum_Two(long a, long b) { return a + b; }
    long Row_Count() { return FLs_List->ListCount(); }  // a property without a let
    std::wstring Row_Text() { return row_text; }
    void Let_Row_Text(std::wstring t) { row_text = L"[" + t + L"]"; }
    std::wstring row_text;
};

// The fixture of the forms tests: the test window, shown once and with its log cleared.
class Form_Kit : public qt::Test_Env {
protected:
    Frm_Test& F() { return Instance<Frm_Test>(); }
    Frm_Test& Shown() {
        F().Show();
        F().log.clear();
        return F();
    }
};

}  // namespace tf
