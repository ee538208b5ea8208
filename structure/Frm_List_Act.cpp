// What the user does on the structure window's lists: row clicks (guarded against modifier keys,
// arrow keys and the right button), Enter, a click beside a row, the pop-up menu, header sorts,
// filter choices, the copies, and the maintenance menu with its step-count report.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "hooks/Mod_Hook.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/List_Box.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_List.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_Fcs.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_Form_Pos.h"

using namespace Mod_Main;
using Mod_SysInf::SysInfA;

namespace {

// Null when there is no VBE object; Get_Stp_Cnt tests for that and then reports zero in every
// total.
std::shared_ptr<vbe::VBProject> Act_Prj() { return MMn_VBE ? MMn_VBE->ActiveVBProject() : nullptr; }

// The component of that name; a name the project no longer has is an error.
std::shared_ptr<vbe::VBComponent> Act_Cmp(const std::wstring& name) {
    auto c = Mod_Sub::Fnd_Cmp(name);
    // Raising here lets the callers chain on the result without a null test of their own.
    if (!c) vb::Raise(vb::vbErrInvalidCall);
    return c;
}

// The plain header cycle: 0, 1, 2 and back to 0.
int Act_Cyc(int sort) { return sort < 2 ? sort + 1 : 0; }

}  // namespace

// One number holds the whole sort state: values below 7 are the orders of column 1, and adding 7
// turns on the order of column 4. From 1, a click on column 4 gives 8 and a second click gives 1
// again. A click on column 1 at 8 also goes back to 1, without advancing the cycle; only the next
// one gives 2.
int Frm_List::Nxt_MAl_Sq(int sort, long col) {
    if (col == 4) return sort < 7 ? sort + 7 : sort - 7;
    return sort >= 7 ? sort - 7 : Act_Cyc(sort);
}

namespace {

// The click guard of a list's row click: false while Ctrl, Shift or Alt is held, after an arrow, Home
// or End key, and after a right press on a wrapped list (whose remembered row, if any, is selected
// again).
bool Chk_Clk_Grd(forms::ListView& lv) {
    if (Mod_Sub::Chk_CSA_Key() != 0) return false;
    const long key = Mod_Hook::MPs_KeyCod;
    // Virtual key codes: 40 is Down and 38 is Up. These return before the right-press branch, so
    // no row is reselected after them.
    if (key == 40 || key == 38) return false;
    if (MPs_LstRBt) {
        // Rows count from 1, so 0 means that no row was remembered. The row may be gone after a
        // rebuild of the list, hence the tolerated error.
        if (MPs_LstRIx > 0)
            vb::On_Error_Resume([&] { lv.SelectedItem(&lv.ListItems().Item(MPs_LstRIx)); });
        return false;
    }
    // 36 is Home and 35 is End. They are tested last, so a right press still gets its row selected
    // again when one of them was the latest key.
    return key != 36 && key != 35;
}

}  // namespace

void Frm_List::FLv_Modul_ItemClick(forms::ListItem&) try {
    Mdl_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_ItemClick");
}

void Frm_List::FLv_Membr_ItemClick(forms::ListItem&) try {
    Mem_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_ItemClick");
}

void Frm_List::Mdl_Itm_Clk() {
    if (!Chk_Clk_Grd(*FLv_Modul)) return;
    forms::ListItem* sel = FLv_Modul->SelectedItem();
    if (!sel) return;
    Mod_Sub::Get_ACp_Inf();
    const std::wstring key = sel->Key();
    // A click on the module that is already current ends here: no window change and no new
    // procedure list.
    if (key == Mod_Ref::MRf_MdlNam) return;
    std::wstring entry;
    // Only in module sort 2 does the click also move the caret. The line number is the five
    // characters from position 13 of the entry that Prc_Upd_Inf fills in.
    if (SysInfA.LstSq0 == 2 && Mod_Sub::Prc_Upd_Inf(1, 1, key, entry)) {
        // The caret jump is optional: if the line cannot be read or set, the error is dropped and
        // cleared, and the module window is still opened below.
        vb::On_Error_Resume([&] {
            const long line = vb::CLng(vb::Mid(entry, 13, 5));
            Act_Cmp(key)->CodeModule()->CodePane()->SetSelection(line, 1, line, 1);
        });
        vb::Err().Clear();
    }
    {
        // The guard's block covers just the window switch and the relisting; it ends before the
        // focus is moved further down.
        const Mod_Main::Fcs_Tmr_Grd tmr;
        Mod_Sub::Set_Window(Act_Cmp(key), true);
        Set_Membr();
    }
    if (Lst_Siz() == L"▲▲") FBt_LSize_Click(0);
    Mod_Form::Set_Acp_Inf(false);
    Mod_Sub::Exc_IDE_Cmd(L"Book");
    Mod_FormS::Set_Obj_Btn(true);
    // A refused focus is ignored, so that Set_Lst_Pos still runs for the procedure list.
    vb::On_Error_Resume([&] { FLv_Membr->SetFocus(); });
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
}

void Frm_List::Mem_Itm_Clk() {
    if (!Chk_Clk_Grd(*FLv_Membr)) return;
    forms::ListItem* sel = FLv_Membr->SelectedItem();
    if (!sel || sel->Text.empty()) return;
    if (Mod_Sub::Chk_Prc_Exs(sel->Key(), 3)) {
        long line = 0;
        // Each list mode has its own sort setting, and 2 is the value that counts in both. The
        // all-procedures list at 9 (2 plus 7 for column 4) does not count, so the row is then
        // opened by name.
        const bool chg = SysInfA.LstMod == 1 ? SysInfA.LstSq1 == 2 : SysInfA.LstSq2 == 2;
        if (chg && vb::IsNumeric(sel->Tag)) line = vb::CLng(sel->Tag);
        Mod_Sub::Set_Prc_Pos(line, line == 0 ? Mod_Ref::MRf_MemNam : L"");
    }
    Mod_FormS::Set_Obj_Btn(true);
}

// Enter acts as a click on the selected row; with no selected row it does nothing.
void Frm_List::FLv_Modul_KeyUp(int& KeyCode, int Shift) try {
    if (KeyCode != 13 || Shift != 0) return;
    // A right press still marked from before would make Chk_Clk_Grd refuse the Enter key.
    MPs_LstRBt = false;
    Mdl_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_KeyUp");
}

void Frm_List::FLv_Membr_KeyUp(int& KeyCode, int Shift) try {
    if (KeyCode != 13 || Shift != 0) return;
    MPs_LstRBt = false;
    // Unlike Enter in the module list, whose errors reach the handler below it, a failure here is
    // dropped silently.
    vb::On_Error_Resume([&] { Mem_Itm_Clk(); });
    vb::Err().Clear();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_KeyUp");
}

void Frm_List::FLv_Modul_MouseDown(int Button, int Shift, float X, float Y) try {
    // Button and Shift are tested first, so a right press or a click with a modifier key never
    // reaches Sel_Lst_Hit.
    if (Button == forms::vbLeftButton && Shift == 0 && Mod_Form::Sel_Lst_Hit(*FLv_Modul, X, Y)) Mdl_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_MouseDown");
}

void Frm_List::FLv_Membr_MouseDown(int Button, int Shift, float X, float Y) try {
    if (Button == forms::vbLeftButton && Shift == 0 && Mod_Form::Sel_Lst_Hit(*FLv_Membr, X, Y)) Mem_Itm_Clk();
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_MouseDown");
}

void Frm_List::FLv_Modul_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(FLv_Modul);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_MouseUp");
}

void Frm_List::FLv_Membr_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(FLv_Membr);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_MouseUp");
}

void Frm_List::FLv_Modul_GotFocus() try {
    // GetKeyState is negative while the key is down, so this branch runs only when the focus
    // arrives with Tab held.
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Modul);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_GotFocus");
}

void Frm_List::FLv_Membr_GotFocus() try {
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_GotFocus");
}

// The focus leaves a list while a row click moves the code pane, in the middle of the move: the
// current module and member the move works on are kept across the caret read of Set_Lst_Pos.
void Frm_List::FLv_Modul_LostFocus() try {
    Lst_Hlp::Cur_Grd cur;
    Mod_Form::Set_Lst_Pos(*FLv_Modul);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_LostFocus");
}

void Frm_List::FLv_Membr_LostFocus() try {
    Lst_Hlp::Cur_Grd cur;
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_LostFocus");
}

void Frm_List::FLv_Modul_ColumnClick(forms::ColumnHeader& ColumnHeader) try {
    // Header indexes count from 1; the other columns of the module list do not sort.
    if (ColumnHeader.Index() != 1) return;
    // The order is kept in the settings, where Mdl_Itm_Clk reads it too: its value 2 makes a row
    // click move the caret.
    SysInfA.LstSq0 = static_cast<Mod_SysInf::Byte>(Act_Cyc(SysInfA.LstSq0));
    Set_Modul_Seq();
    Mod_Form::Set_Lst_Pos(*FLv_Modul);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Modul_ColumnClick");
}

void Frm_List::FLv_Membr_ColumnClick(forms::ColumnHeader& ColumnHeader) try {
    const long col = ColumnHeader.Index();
    if (col == 1 && SysInfA.LstMod == 1) {
        SysInfA.LstSq1 = static_cast<Mod_SysInf::Byte>(Act_Cyc(SysInfA.LstSq1));
        Set_Membr_Seq();
    } else if (col == 1 || (col == 4 && SysInfA.LstMod == 2)) {
        // Column 1 gets here only outside the one-module mode, which the branch above has taken.
        // Column 4 in one-module mode matches neither branch and changes no order.
        SysInfA.LstSq2 = static_cast<Mod_SysInf::Byte>(Nxt_MAl_Sq(SysInfA.LstSq2, col));
        Set_MemAl_Seq();
    }
    Mod_Form::Set_Lst_Pos(*FLv_Membr);
} catch (...) {
    Err_End(L"Frm_List -> FLv_Membr_ColumnClick");
}

void Frm_List::FCx_Membr_Click() try {
    SysInfA.LstMod == 1 ? Set_Membr() : Set_MemAl();
} catch (...) {
    Err_End(L"Frm_List -> FCx_Membr_Click");
}

void Frm_List::FCx_Modul_Click() try {
    Set_Modul();
    if (forms::ListItem* sel = FLv_Modul->SelectedItem()) {
        const Mod_Main::Fcs_Tmr_Grd tmr;
        FLv_Modul->SelectedItem(sel);
        Mod_Sub::Set_Window(Act_Cmp(sel->Key()), true);
        Set_Membr();
    }
    // Sets the procedure filter to its first entry, whether or not a module row is selected.
    Mod_ApiDf::MAp_CbLix_Set(*FCx_Membr, 0);
} catch (...) {
    Err_End(L"Frm_List -> FCx_Modul_Click");
}

void Frm_List::FMn_CCopy_Click(int Index) try {
    const Mod_Main::Fcs_Tmr_Grd tmr;
    const std::wstring& prj = Mod_Ref::MRf_PrjNam;
    // Indexes 0 and 1 copy the module list, the others the procedure list; 1 and 3 pass true as
    // the last argument of the copy.
    if (Index < 2) {
        Mod_FormS::Cpy_Lst_Inf(*FLv_Modul, L"（" + prj + L"）内のモジュール情報", Index == 1);
        return;
    }
    std::wstring title = L"（" + prj + L"）プロシージャ情報";
    if (SysInfA.LstMod == 1) {
        // The title names the module whose procedures are listed: a right press selects another
        // module row without listing that module's procedures. Each row's key is "<module>.<member>".
        std::wstring module;
        if (FLv_Membr->ListItems().Count() > 0) {
            const std::wstring& key = FLv_Membr->ListItems().Item(1).Key();
            // "Mod1.Load" gives "Mod1"; a key without a dot is taken whole.
            module = key.substr(0, key.find(L'.'));
        } else {
            forms::ListItem* sel = FLv_Modul->SelectedItem();
            // With no procedure rows and no selected module there is nothing to name in the title,
            // so nothing is copied.
            if (!sel) return;
            module = vb::Trim(sel->Text);
        }
        title = L"（" + module + L"）内のプロシージャ情報";
    }
    Mod_FormS::Cpy_Lst_Inf(*FLv_Membr, title, Index == 3);
} catch (...) {
    Err_End(L"Frm_List -> FMn_CCopy_Click");
}

// ---- The maintenance menu ------------------------------------------------------------------------

void Frm_List::FMn_PackF_Click(int Index) try {
    if (Index == 0) {
        Mod_SysInf::Int_SysInf(1);
        // The window closes on the reset settings: its unload stores nothing into them.
        auto& s = SysInfA;
        // Taken after the reset, so these are the reset position and size, not the ones the window
        // has now. They are written back after the unload, whatever it did to them.
        const float top = s.LstTop, left = s.LstLft, width = s.LstWid, height = s.LstHgt;
        // Must be set before Unload, because the unload reads it.
        rst_ = true;
        forms::Unload(*this);
        s.LstTop = top, s.LstLft = left, s.LstWid = width, s.LstHgt = height;
        return;
    }
    // The whole report is built before its first line is written, so an error while counting
    // leaves no partial report in the trace.
    for (const std::wstring& line : Get_Stp_Cnt()) Mod_Service::Srv_Put_Trc(line);
    Mod_Service::Srv_Dsp_Msg(L"情報出力終了!!    ", 4, 0, 0, this);
} catch (...) {
    Err_End(L"Frm_List -> FMn_PackF_Click");
}

// Lines, bytes, steps and comments of every analysed component, its kind and its members by kind;
// a component the analysis has not read yet counts its lines and no members.
std::vector<std::wstring> Frm_List::Get_Stp_Cnt() try {
    // First letter: t for all lines, s for steps, c for comments. Second letter: l for the number
    // of lines, b for their bytes.
    long tl = 0, tb = 0, sl = 0, sb = 0, cl = 0, cb = 0;
    long nMdl = 0, nFrm = 0, nCls = 0, nEtc = 0, nEvt = 0, nSub = 0, nFnc = 0, nApi = 0, nEpr = 0;
    std::vector<std::pair<std::wstring, long>> mods;
    auto prj = Act_Prj();
    if (prj) {
        for (const auto& comp : *prj->VBComponents()) {
            const std::wstring name = comp->Name();
            if (!Mod_Sub::Chk_Mdl_Typ(name)) continue;
            auto cm = comp->CodeModule();
            const long n = cm->CountOfLines();
            for (long l = 1; l <= n; ++l) {
                std::wstring line = cm->Lines(l, 1);
                Mod_Sub::Del_Label(line);
                line = vb::LTrim(line);
                // Measured after the label and the indentation are removed, but with trailing
                // blanks still there. A full-width character counts as two bytes in code page 932,
                // so an indented "' 表" counts 4.
                const long bytes = vb::Len_Cp932(line);
                ++tl;
                tb += bytes;
                const std::wstring t = vb::Trim(line);
                // Blank lines count in the total only: 10 lines with 2 blank and 3 comments give
                // Total 10, Step 5, Comment 3.
                if (t.empty()) continue;
                // Only a line that starts with the apostrophe is a comment; code with a comment
                // behind it counts whole as a step.
                if (t[0] == L'\'') ++cl, cb += bytes;
                else ++sl, sb += bytes;
            }
            mods.emplace_back(name, n);
            const bool known = Mod_Ref::Set_Mdl_Fld(name);
            // A component missing from the store gets its kind from Rev_Mdl_Typ instead, so it
            // still counts under one of the four kinds.
            const std::wstring kind = known ? Mod_Ref::MRf_MdlKnd : std::to_wstring(Mod_Sub::Rev_Mdl_Typ(name));
            kind == L"1" ? ++nMdl : kind == L"2" ? ++nCls : kind == L"5" ? ++nFrm : ++nEtc;
            // Stays null for a component not in the store, which ends the member loop before its
            // first pass.
            const Mod_Ref::Mdl_Ent* ent = known ? Mod_Ref::MRf_MdlTbl.Find(name) : nullptr;
            for (long m = 1; ent && m <= ent->Mem.Count(); ++m) {
                // Loads the member into the shared MRf_ fields, from which the kind is read next;
                // the fields keep the last member read when the report is done.
                Mod_Ref::Set_Mem_Fld(name, ent->Mem.Key(m));
                const std::wstring& k = Mod_Ref::MRf_MemKnd;
                // Property procedures (kind 3) and every kind not named here fall into the last
                // counter.
                k == L"0" ? ++nEvt : k == L"1" ? ++nSub : k == L"2" ? ++nFnc : k == L"4" ? ++nApi : ++nEpr;
            }
        }
    }
    const auto line = [](const wchar_t* label, long a, long b) {
        return std::wstring(label) + L"\t" + std::to_wstring(a) + L"\t" + std::to_wstring(b);
    };
    // The kind counts carry a 0 as second figure, so that every summary line has a label and two
    // numbers.
    std::vector<std::wstring> out = {line(L"Total", tl, tb),  line(L"Step", sl, sb),     line(L"Comment", cl, cb),
                                     line(L"Modul", nMdl, 0), line(L"Form", nFrm, 0),    line(L"Class", nCls, 0),
                                     line(L"Etc", nEtc, 0),   line(L"Event", nEvt, 0),   line(L"Sub", nSub, 0),
                                     line(L"Function", nFnc, 0), line(L"Api", nApi, 0), line(L"EPr", nEpr, 0)};
    for (const auto& [name, n] : mods) {
        // Pads names to 77 bytes, not characters, so that full-width names line up as well: an
        // 8-byte name gets 69 blanks. A longer name gets none; a negative pad cast to size_t would
        // ask for a huge string.
        const long pad = 77 - vb::Len_Cp932(name);
        out.push_back(name + std::wstring(static_cast<size_t>(pad > 0 ? pad : 0), L' ') + L"\t" + std::to_wstring(n));
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Get_Stp_Cnt");
}
