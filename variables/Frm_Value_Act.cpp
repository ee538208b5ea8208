// The variables window's actions: the declaration jump and the return, the usage search handed to the
// search window, the row events of both lists, name insertion and the copies.
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Srq.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/win32/Win_Input.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_His.h"
#include "toolwin/Mod_Form_Obj.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Tol.h"
#include "variables/Frm_Value.h"

using namespace Mod_Main;
using namespace Mod_Ref;
using Mod_SysInf::SysInfA;

namespace Frm_Value_Lst {

// Builds the title from up to two parts. The member comes first unless it is "%Declare", then the
// module (scope 1) or the all-modules phrase (scope 2); any other scope adds nothing. Member
// "Calc", module "Main", scope 1 and kind 2 give "（CalcおよびMain）の定数の定義情報".
std::wstring Val_Cpy_Ttl(const std::wstring& member, const std::wstring& module, long scope, long kind) {
    std::wstring t = member == L"%Declare" ? std::wstring() : member;
    const auto join = [&](const std::wstring& more) { t = t.empty() ? more : t + L"および" + more; };
    if (scope == 1) join(module);
    else if (scope == 2) join(L"すべのモジュール");
    static const wchar_t* const word[] = {L"すべて", L"変数(引数)", L"定数", L"構造体", L"列挙型"};
    // The range test guards the index into the five words; a kind outside 0 to 4 leaves the word
    // out.
    return L"（" + t + L"）の" + (kind >= 0 && kind <= 4 ? word[kind] : L"") + L"の定義情報";
}

std::wstring Dtl_Cpy_Ttl(const std::wstring& type, const std::wstring& text) {
    // Only the exact texts "Type" and "Enum" get their own word; any other column 4 text is titled
    // as a user-defined variable.
    const wchar_t* word = type == L"Type" ? L"構造体" : type == L"Enum" ? L"列挙型" : L"ユーザ定義変数";
    return std::wstring(word) + L"：" + vb::Trim(text) + L"の詳細定義情報";
}

}  // namespace Frm_Value_Lst

namespace {

// The selected definition row opened into the definition fields, or nullptr.
forms::ListItem* Opn_Sel(forms::ListView& lv) {
    forms::ListItem* sel = lv.SelectedItem();
    // Dropping the leading "I" leaves the place in the table: "I00012" opens entry 12. The MRf_
    // fields are shared, so callers read them right after this call.
    if (sel) Frm_Value_Lst::Val_Opn_Ent(vb::CLng(sel->Key().substr(1)));
    return sel;
}

bool Ctrl_I(int KeyCode, int Shift) { return KeyCode == 73 && Shift == forms::vbCtrlMask; }

}  // namespace

bool Frm_Value::Itm_Mem_Row() const {
    const forms::ListItem* it = FLv_Item->SelectedItem();
    // Row 1 is the block's header, so members start at index 2. Only the letters "N" and "T" mark
    // a member list.
    return it && it->Index() >= 2 && (MMn_ValLtr == L"N" || MMn_ValLtr == L"T");
}

// Mode 0 jumps to the selected definition's declaration, mode 1 to the selected row of a member list.
// The jump leaves the return position alone.
void Frm_Value::Mov_Src_Prc(int mode) {
    // Value details keep no row selected, so the detail list needs only rows for the declaration itself.
    if (!FLv_Value->SelectedItem() || FLv_Item->ListItems().Count() == 0) return;
    // Mode 1 reads its target line from the selected detail row further down, so it cannot go on
    // without one.
    if (mode == 1 && !FLv_Item->SelectedItem()) return;
    Mod_Sub::Get_ACp_Inf();
    Opn_Sel(*FLv_Value);
    // A local definition is reached through the procedure Bas_Mem_Nam, any other through its
    // module's "%Declare" part. This also decides whether the line must be made relative to the
    // procedure.
    const bool local = MRf_DefKnd == L"A" || MRf_DefScp == L"4";
    std::wstring mdl, mem;
    long line = MRf_StmLin;
    if (mode == 0) {
        mdl = MRf_MdlNam;
        mem = local ? Bas_Mem_Nam : L"%Declare";
        if (local) {
            // Counted from the procedure the jump goes to, where the list was built, not from the
            // caret's, which may stand in a declarations section after an earlier jump.
            MRf_MdlNam = Bas_Mdl_Nam;
            MRf_MemNam = Bas_Mem_Nam;
            if (!Mod_Sub::Get_CMm_Inf()) return;
            line = line - Mod_Sub::ACp_Inf.Mem_SLn + 1;
        }
    } else {
        // A member list has its own module in Dtl_Mdl, which is used here in place of the selected
        // definition's MRf_MdlNam. The statement's line comes from the Tag of the row's second
        // column and needs no conversion.
        mdl = Dtl_Mdl;
        mem = L"%Declare";
        line = vb::CLng(FLv_Item->SelectedItem()->ListSubItems().Item(1).Tag);
    }
    Mod_Entry::Set_Cmd_Img(this);
    if (!Mod_Sub::Chk_Prc_Exs(mdl + L"." + mem, 0)) return;
    Mod_Sub::Set_Prc_Pos(line, L"");
    Mod_FormS::Set_Obj_Btn(true);
    Ctl_Cmd_Btn();
}

void Frm_Value::FBt_Decla_Click() try {
    Mov_Src_Prc(0);
    // Repeated here because Mov_Src_Prc has early returns that skip its own call.
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Value -> FBt_Decla_Click");
}

void Frm_Value::FBt_Back_Click() try {
    Mod_Sub::Bak_SLine(MMn_ValOrg);
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Value -> FBt_Back_Click");
}

void Frm_Value::FBt_Code_Click() try {
    // Besides testing for a selection, this loads the MRf_ fields that fill the request below;
    // without a selected row the search record stays as it was.
    if (!Opn_Sel(*FLv_Value)) return;
    Srq_Rec& r = ASR_Cnd;
    r.Option = 1;
    r.Words = MRf_DefNam;
    // Kind "A" gets scope 0. Otherwise, when the definition is in the base module or MMn_ValMod is
    // 0, scope code "4" gives 0, "2" gives 1 and the rest 2. A definition from another module with
    // MMn_ValMod not 0 always gets 2, even with code "2".
    if (MRf_DefKnd == L"A") r.Scope = 0;
    else if (Bas_Mdl_Nam == MRf_MdlNam || MMn_ValMod == 0) r.Scope = MRf_DefScp == L"4" ? 0 : MRf_DefScp == L"2" ? 1 : 2;
    else r.Scope = 2;
    // A member row searches the member: its name, without the bounds a Type member's row shows.
    if (Itm_Mem_Row()) {
        const std::wstring& member = FLv_Item->SelectedItem()->Tag;
        // Kind "8" searches the member name alone; other kinds put the definition's name before
        // it, so "pt" with member "X" searches "pt X".
        r.Words = MRf_DefKnd == L"8" ? member : MRf_DefNam + L" " + member;
    }
    r.OrgMdl = MRf_MdlNam;
    r.OrgMem = L"%Declare";
    // Comes last, once the request in ASR_Cnd is filled in.
    Mod_Form::Set_Dva_Frm(L"Frm_Search", false);
} catch (...) {
    Err_End(L"Frm_Value -> FBt_Code_Click");
}

// ---- The definition list ----------------------------------------------------------------------------

void Frm_Value::FLv_Value_ItemClick(forms::ListItem& Item) try {
    if (Mod_Sub::Chk_CSA_Key() != 0) return;
    if (Mod_Sub::Get_Sel_Chr(L"C") != vb::Trim(Item.Text)) Mod_Form::Can_Sel_Chr(nullptr);
    // The row is remembered by its name, in slot 1 when MMn_ValMod is 1 and in slot 0 otherwise,
    // so the two list modes keep separate selections.
    MMn_ValRow[MMn_ValMod == 1 ? 1 : 0] = Item.Tag;
    Set_Item(true);
    Ctl_Cmd_Btn();
    const std::wstring words = Flt.Box().Text();
    if (!vb::Trim(words).empty()) Mod_Form::Set_Src_Wrd(words, 2, L"");
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_ItemClick");
}

void Frm_Value::FLv_Value_MouseDown(int Button, int Shift, float X, float Y) try {
    if (Button != forms::vbLeftButton || Shift != 0 || !Mod_Form::Sel_Lst_Hit(*FLv_Value, X, Y)) return;
    if (forms::ListItem* sel = FLv_Value->SelectedItem()) FLv_Value_ItemClick(*sel);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_MouseDown");
}

// Needs no handler of its own, since FBt_Decla_Click catches its own errors.
void Frm_Value::FLv_Value_DblClick() { FBt_Decla_Click(); }

void Frm_Value::FLv_Value_ColumnClick(forms::ColumnHeader& ColumnHeader) try {
    if (ColumnHeader.Index() != 1) return;
    // Taken by reference so that the toggle lands in SysInfA itself. The slots here are 2 and 1,
    // not the 1 and 0 used for MMn_ValRow.
    auto& sq = SysInfA.ValSq[MMn_ValMod == 1 ? 2 : 1];
    sq = sq == 0 ? 1 : 0;
    // Has to follow the toggle, which sets the order to apply.
    Set_Value_Seq();
    Mod_Form::Set_Lst_Pos(*FLv_Value);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_ColumnClick");
}

void Frm_Value::FLv_Value_KeyPress(int& KeyAscii) try {
    Flt.Lst_Key_Press(KeyAscii);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_KeyPress");
}

void Frm_Value::FLv_Value_KeyUp(int& KeyCode, int Shift) try {
    if (Ctrl_I(KeyCode, Shift)) Mod_Form::Ins_Obj_Nam(*FLv_Value, true);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_KeyUp");
}

void Frm_Value::FLv_Value_MouseUp(int Button, int Shift, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(FLv_Value);
    else if (Button == forms::vbLeftButton && Shift == forms::vbCtrlMask) Mod_Form::Ins_Obj_Nam(*FLv_Value, false);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_MouseUp");
}

void Frm_Value::FLv_Value_GotFocus() try {
    // A negative GetKeyState means the key is down, so this runs only when focus arrives while Tab
    // is held.
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Value);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_GotFocus");
}

void Frm_Value::FLv_Value_LostFocus() try {
    // A named guard, so it lasts until Set_Lst_Pos has returned.
    Lst_Hlp::Cur_Grd cur;
    Mod_Form::Set_Lst_Pos(*FLv_Value);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Value_LostFocus");
}

// ---- The detail list -------------------------------------------------------------------------------

void Frm_Value::FLv_Item_ItemClick(forms::ListItem& Item) try {
    if (Mod_Sub::Chk_CSA_Key() != 0) return;
    // Outside the member lists a click leaves no row selected, a state Mov_Src_Prc counts on. An
    // error while deselecting is swallowed and then cleared from Err so that it does not linger.
    if (MMn_ValLtr != L"T" && MMn_ValLtr != L"N") {
        vb::On_Error_Resume([&] { FLv_Item->SelectedItem(nullptr); });
        vb::Err().Clear();
        return;
    }
    MMn_ValItm[MMn_ValMod == 1 ? 1 : 0] = Item.Tag;
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_ItemClick");
}

void Frm_Value::FLv_Item_DblClick() try {
    // The header row of a member list passes too, since Itm_Mem_Row is not asked here; a double
    // click on it jumps to the line in its own Tag.
    if (!FLv_Item->SelectedItem() || MMn_ValLtr == L"V") return;
    Mov_Src_Prc(1);
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_DblClick");
}

void Frm_Value::FLv_Item_KeyUp(int& KeyCode, int Shift) try {
    // Itm_Mem_Row keeps the header and the rows of other detail lists from being inserted as
    // names.
    if (Ctrl_I(KeyCode, Shift) && Itm_Mem_Row()) Mod_Form::Ins_Obj_Nam(*FLv_Item, true);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_KeyUp");
}

void Frm_Value::FLv_Item_MouseUp(int Button, int Shift, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(FLv_Item);
    else if (Button == forms::vbLeftButton && Shift == forms::vbCtrlMask && Itm_Mem_Row())
        Mod_Form::Ins_Obj_Nam(*FLv_Item, false);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_MouseUp");
}

void Frm_Value::FLv_Item_GotFocus() try {
    if (win32::GetKeyState(win32::VK_TAB) < 0) Mod_Form::Set_Cursor(*this);
    Mod_Form::Set_Lst_Pos(*FLv_Item);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_GotFocus");
}

void Frm_Value::FLv_Item_LostFocus() try {
    Lst_Hlp::Cur_Grd cur;
    Mod_Form::Set_Lst_Pos(*FLv_Item);
} catch (...) {
    Err_End(L"Frm_Value -> FLv_Item_LostFocus");
}

// ---- Copies ----------------------------------------------------------------------------------------

void Frm_Value::FMn_VCopy_Click(int Index) try {
    Fcs_Tmr_Grd tmr;
    // Index 0 and 1 copy the definition list, the others the detail list; the odd ones, 1 and 3,
    // pass true as the last argument.
    if (Index < 2) {
        const long scope = Ctl<forms::OptionButton>(L"FOp_Scope", 1).Value()   ? 1
                           : Ctl<forms::OptionButton>(L"FOp_Scope", 2).Value() ? 2
                                                                               : 0;
        Mod_FormS::Cpy_Lst_Inf(*FLv_Value, Frm_Value_Lst::Val_Cpy_Ttl(Bas_Mem_Nam, Bas_Mdl_Nam, scope, MMn_ValKnd),
                               Index == 1);
        return;
    }
    const forms::ListItem* sel = FLv_Value->SelectedItem();
    if (!sel) return;
    // Sub-items are counted after the row's own text, so Item(3) is column 4, whose text picks the
    // title's word.
    Mod_FormS::Cpy_Lst_Inf(*FLv_Item, Frm_Value_Lst::Dtl_Cpy_Ttl(sel->ListSubItems().Item(3).Text, sel->Text), Index == 3);
} catch (...) {
    Err_End(L"Frm_Value -> FMn_VCopy_Click");
}
