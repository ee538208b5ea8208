// The change history window's editing of the history (entries moved to the front or deleted by the
// list's check boxes, back to the history from a search) and its filter row.
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "platform/forms/Basic_Controls.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_Move.h"

using namespace Mod_Main;

namespace {

// A count in full-width digits.
std::wstring Edt_Wide(long n) {
    // Each ASCII digit moves by its distance from '0' into the full-width block, so 12 becomes １２;
    // any other character stays as it is.
    std::wstring s = std::to_wstring(n);
    for (wchar_t& c : s)
        if (c >= L'0' && c <= L'9') c = static_cast<wchar_t>(L'０' + (c - L'0'));
    return s;
}

// The history entry `key` moved to the front; nothing when there is none.
void Edt_To_Front(const std::wstring& key) {
    const std::wstring* item = Prc_His_Col.Find(key);
    if (!item) return;
    // The text is copied first because item points to what the collection holds, and Remove takes
    // that entry away.
    const std::wstring keep = *item;
    Prc_His_Col.Remove(key);
    // If the moved entry was the only one, the collection is empty now and has no position 1 to
    // insert before.
    if (Prc_His_Col.Count() == 0) Prc_His_Col.Add(keep, key);
    else Prc_His_Col.Add_Before(keep, key, 1L);
}

}  // namespace

void Frm_Move::FMn_MovHs_Click() try {
    forms::ListItem* sel = FLv_Move->SelectedItem();
    if (!sel) return;
    Edt_To_Front(sel->Key());
    Set_MovLs();
    // A refused focus must not count as a failed command, so its error is swallowed here and
    // cleared before it can reach Err_End.
    vb::On_Error_Resume([&] { FLv_Move->SetFocus(); });
    vb::Err().Clear();
} catch (...) {
    Err_End(L"Frm_Move -> FMn_MovHs_Click");
}

void Frm_Move::FMn_AlgHs_Click(int Index) try {
    forms::ListView& lv = *FLv_Move;
    auto& rows = lv.ListItems();
    long checked = 0, last = 0;
    // After the loop last is the lowest checked row, the anchor of the "from here down" and "from
    // here up" commands.
    for (long r = 1; r <= rows.Count(); ++r)
        if (rows.Item(r).Checked()) ++checked, last = r;
    if (MMn_MovMod != L"0" || checked == 0) return;
    if (Index >= 1 && Index <= 4) {
        static const wchar_t* const label[] = {L"", L"チェックした行の履歴 ", L"チェックした行から下の履歴 ",
                                               L"チェックした行から上の履歴 ", L"未チェックの行の履歴 "};
        // With ten rows of which 3 and 5 are checked, the counts are 2 checked, 6 from row 5 down,
        // 5 from row 5 up and 8 unchecked.
        const long count[] = {0, checked, rows.Count() - last + 1, last, rows.Count() - checked};
        const std::wstring text = std::wstring(label[Index]) + Edt_Wide(count[Index]) + L" 件を削除します。    |実行しますか。";
        if (Mod_Service::Srv_Dsp_Msg(text, 2, 4, 0, this) == 7) return;
    }
    Mod_SysInf::MSI_UpdFlg = true;
    lv.Visible(false);
    // Removes the history entry and its row together, so the deleting commands need no rebuild.
    // The key is copied before the row that owns it goes.
    const auto drop = [&](long r) {
        const std::wstring key = rows.Item(r).Key();
        if (Prc_His_Col.Find(key)) Prc_His_Col.Remove(key);
        lv.Remove_Item(r);
    };
    if (Index == 0) {
        // Going from the bottom up keeps the checked rows in their shown order: with 2 and 5
        // checked, 5 goes to the front, then 2 before it. Only the history changes here, so the
        // row numbers hold until the rebuild.
        for (long r = rows.Count(); r >= 1; --r)
            if (rows.Item(r).Checked()) Edt_To_Front(rows.Item(r).Key());
        Set_MovLs();
    } else if (Index == 3) {
        // Each removal brings the next row up to place 1, so dropping row 1 last times deletes
        // rows 1 to last.
        for (long n = 0; n < last && rows.Count() > 0; ++n) drop(1);
    } else {
        // For Index 2 the loop stops at the last checked row: with last 5, lower is 4 and row 5 is
        // the final one dropped. The other commands visit the whole list.
        const long lower = Index == 2 ? last - 1 : 0;
        // Deleting from the end leaves the numbers of the rows still to visit unchanged.
        for (long r = rows.Count(); r > lower; --r) {
            if (r > rows.Count()) continue;
            const bool on = rows.Item(r).Checked();
            if ((Index == 1 && on) || Index == 2 || (Index == 4 && !on)) drop(r);
            else rows.Item(r).Checked(false);
        }
    }
    lv.Visible(true);
    Sel_Fst_Row();
} catch (...) {
    Err_End(L"Frm_Move -> FMn_AlgHs_Click");
}

// The first row remembered for the mode, selected and given the focus; the filter box's focus when
// the list is empty.
void Frm_Move::Sel_Fst_Row() {
    forms::ListView& lv = *FLv_Move;
    vb::On_Error_Resume([&] {
        if (lv.ListItems().Count() == 0) {
            Flt.Box().SetFocus();
            return;
        }
        forms::ListItem& first = lv.ListItems().Item(1);
        // Slot 1 belongs to the name search and slot 0 to the history; Set_MovLs compares the same
        // pair of module and text to find the row to select again.
        const size_t mode = MMn_MovMod == L"1" ? 1 : 0;
        MMn_MovKey[mode] = first.ListSubItems().Item(3).Tag;
        MMn_MovTxt[mode] = first.Text;
        lv.SelectedItem(&first);
        lv.SetFocus();
    });
    vb::Err().Clear();
}

void Frm_Move::FMn_ClrCh_Click() try {
    {
        const Evt_Grd evt;
        Flt.Box().Text(L"");
    }
    // The box has to be empty and the mode "0" before the rebuild, since Set_MovLs reads both to
    // decide on the whole history with check boxes.
    MMn_MovMod = L"0";
    Set_MovLs();
    vb::On_Error_Resume([&] {
        if (FLv_Move->ListItems().Count() > 0) FLv_Move->SetFocus();
        else Flt.Box().SetFocus();
    });
    vb::Err().Clear();
    Controls(L"FBt_ClrCh").Enabled(false);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Err_End(L"Frm_Move -> FMn_ClrCh_Click");
}

// ---- The filter row ------------------------------------------------------------------------------------

// The mode follows the text: empty, the whole history; ":" in front, the history filtered; else the
// name search.
void Frm_Move::FTx_SelCh_Change() try {
    if (lod_ || MMn_EvtFlg) return;
    const std::wstring& text = Flt.Box().Text();
    if (vb::Trim(text).empty()) {
        MMn_MovMod = L"0";
        Set_MovLs();
        return;
    }
    // The trimmed text is not empty, so text[0] exists. The untrimmed text is tested: a blank
    // before ":" selects the name search.
    MMn_MovMod = text[0] == L':' ? L"0" : L"1";
    Flt.Chg_Txt();
} catch (...) {
    Err_End(L"Frm_Move -> FTx_SelCh_Change");
}

void Frm_Move::FTx_SelCh_KeyPress(int& KeyAscii) { Flt.Key_Press(KeyAscii); }
void Frm_Move::FTx_SelCh_KeyUp(int& KeyCode, int Shift) { Flt.Key_Up(KeyCode, Shift); }
void Frm_Move::FPc_DDlIx_MouseMove(int, int, float, float) { Flt.DDL_Ix_Move(); }
void Frm_Move::FLv_DDLst_ItemClick(forms::ListItem&) { Flt.DDL_Click(); }
void Frm_Move::FLv_DDLst_KeyUp(int& KeyCode, int Shift) { Flt.DDL_Key_Up(KeyCode, Shift); }
void Frm_Move::FLv_DDLst_MouseUp(int Button, int, float, float) { Flt.DDL_Mouse_Up(Button); }
void Frm_Move::FMn_LstDl_Click() { Flt.Lst_Dl(); }
