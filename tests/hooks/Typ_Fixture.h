// Fixture of the typing aids' tests: a workbook in the stand-in editor, a caret placed where a user
// would put it, and typing that ends in the calls the key-up dispatch makes for the keys released.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook_Typ.h"
#include "platform/vbe/Pane_Edit.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_Num.h"
#include "tests/support/addin/Tol_Fixture.h"

namespace qh {

class Typ_Fixture : public qt::Tol_Fixture {
protected:
    void SetUp() override {
        qt::Tol_Fixture::SetUp();
        for (const wchar_t* kw : {L"Dim", L"Exit", L"Case", L"If", L"End", L"Const"})
            for (auto& dic : Mod_Main::MMn_KWdDic) Mod_Service::Add_Dic_Itm(dic, kw, std::wstring(L"+"));
    }

    // Opens the workbook and the module's code window with the caret at a character column.
    std::shared_ptr<vbe::CodePane> Caret(const std::wstring& module, long line, long col = 1) {
        if (!opened) Start(p);
        opened = true;
        pane = Tol_Fixture::Caret(p, module, line, col);
        return pane;
    }
    // Types text at the caret, as key releases the dispatch records for the shorthand.
    void Type(const std::wstring& text) {
        vbe::Replace_Selection(*pane, text);
        Record();
    }
    // The key-up step of the typing aids for Enter: block-end completion first, then the shorthand.
    bool Enter() {
        vbe::Press_Key(*pane, vbe::Edit_Key::Enter);
        Mod_Sub::Get_ACp_Inf();
        if (Mod_SysInf::SysInfA.EndWd != 1) return false;
        if (Mod_Ref::MRf_MemNam != L"%Declare" && Mod_Hook::Add_End_Wrd()) return true;
        Mod_Hook::MPs_KeyCod = 13;
        return Mod_Hook::Rev_Inc_Sta();
    }
    // The same for Down: the shorthand, then the new line recorded.
    bool Down() {
        vbe::Press_Key(*pane, vbe::Edit_Key::Down);
        Mod_Hook::MPs_KeyCod = 40;
        const bool r = Mod_Hook::Rev_Inc_Sta();
        Record();
        return r;
    }
    void Record() {
        long l = 0, c = 0;
        pane->Caret(l, c);
        Mod_Hook::MPs_EdtLin = p.Code(pane->CodeModule()->Name())->Line(l);
        Mod_Hook::MPs_EdtNo = std::to_wstring(l);
    }
    std::vector<std::wstring> Code(const std::wstring& module = L"Module1") const {
        return p.Code(module)->All_Lines();
    }

    qa::Prj_Bld p;
    bool opened = false;
    std::shared_ptr<vbe::CodePane> pane;
};

}  // namespace qh
