// The variables window's detail list: the selected definition's record, shown as caption and value
// rows, or for a Type, a variable of a user-defined Type and an Enum as the members read afresh from
// the code of the declaring module (row 1 the definition itself, the member rows after it).
#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "variables/Frm_Value.h"

using namespace Mod_Main;
using namespace Mod_Ref;
using Mod_SysInf::SysInfA;

namespace Frm_Value_Lst {

// Splits a table entry: the first character is a digit returned as the level ("2..." gives 2), and
// the rest goes to Set_VCs_Inf. Callers then read the entry from the shared MRf_ fields, so the
// next call replaces them and anything needed longer must be copied.
long Val_Opn_Ent(long pos) {
    const std::wstring& item = MRf_ValTbl.Item(pos);
    Set_VCs_Inf(item.substr(1));
    return item.empty() ? 0 : item[0] - L'0';
}

// Takes the mark Set_Val_Lin put in column 2. Scope 4 has an empty mark there, so it falls through
// to Local.
std::wstring Val_Scp_Txt(const std::wstring& mark) {
    if (mark == L"◎") return L"Global ◎";
    if (mark == L"○") return L"Module ○";
    if (mark == L"●") return L"Friend ●";
    return L"Local";
}

// The text passes through the global MRf_StmTxt because Sep_Comment takes no argument, so whatever
// statement was held there is lost.
std::wstring Val_Dcl_Txt(const std::wstring& line) {
    std::wstring s = vb::LTrim(line);
    // Doubled blanks collapse everywhere, string literals included: the row shows the statement's shape.
    std::wstring out;
    out.reserve(s.size());
    // A blank is kept only when the character before it is not one, so "Dim   a" becomes "Dim a".
    for (wchar_t c : s)
        if (c != L' ' || out.empty() || out.back() != L' ') out += c;
    MRf_StmTxt = out;
    Sep_Comment();
    return vb::Trim(MRf_StmTxt);
}

// An argument's scope field can hold two texts split by a NUL: the statement before it, the
// passing information after it. "abc\0de" gives "de" with passing set and "abc" without. With no
// NUL the whole field is the statement and the passing part is empty.
std::wstring Val_Arg_Prt(const std::wstring& scope, bool passing) {
    const size_t nul = scope.find(L'\0');
    if (nul == std::wstring::npos) return passing ? std::wstring() : scope;
    return passing ? scope.substr(nul + 1) : scope.substr(0, nul);
}

// Runs in two phases told apart by whether rows is empty: first it looks for the header with the
// wanted kind and name, then it collects members until the end statement. The parsers read
// MRf_StmTxt and answer in other MRf_ globals, so the current entry's fields do not survive a
// call. An empty result means that the header was not found.
std::vector<Mem_Row> Scn_Mem_Blk(long count, const std::function<std::wstring(long)>& line, bool enm,
                                 const std::wstring& name) {
    std::vector<Mem_Row> rows;
    const wchar_t* const kind = enm ? L"N" : L"8";
    const wchar_t* const end = enm ? L"End Enum" : L"End Type";
    // The counter is global and keeps its value between scans, so it is set back before each Enum;
    // a VBA Enum starts at 0 unless told otherwise.
    if (enm) MRf_EnmCnt = -1;
    std::wstring stm;
    std::vector<std::pair<size_t, size_t>> parts;
    long first = 0;
    for (long l = 1; l <= count; ++l) {
        if (first > 0) {
            // A continuation's indent would stand between the words, where the member parsers read
            // one blank (" As " and the type after it).
            stm += L' ';
            stm += vb::LTrim(line(l));
        } else {
            first = l;
            stm = line(l);
        }
        // Blanks after the underscore are ignored, but one before it is required, so a name ending
        // in "_" does not continue the line. "a As _" followed by "    Long" is cut to "a As" and
        // joined as "a As Long".
        const std::wstring trimmed = vb::RTrim(stm);
        if (trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, L" _") == 0) {
            stm = trimmed.substr(0, trimmed.size() - 2);
            continue;
        }
        // Without a colon, find returns npos, the largest size_t, so the test fails as it does for
        // a colon at index 32 or later. Del_Label edits stm in place.
        if (stm.find(L':') < 32) Mod_Sub::Del_Label(stm);
        const std::wstring whole = vb::Trim(stm);
        // Saved before the reset below, so each row cut from a joined statement carries the line
        // where that statement starts.
        const long at = first;
        stm.clear();
        first = 0;
        // A line may hold several statements of the block: "Private Type P: x As Long: End Type".
        Spl_Stm_Prt(whole, parts);
        // The header is read from the whole line, whose comment is the block's.
        for (const auto& [from, len] : parts) {
            // In the example above, the first part gives the header row P, the second the member x
            // and the third ends the scan; both rows carry the same line.
            MRf_StmTxt = vb::Trim(rows.empty() ? whole : whole.substr(from, len));
            if (MRf_StmTxt.empty()) continue;
            if (rows.empty()) {
                // The identification reads no caret: a declaration without a scope word is taken as it stands.
                MRf_StmLin = 0;
                Chk_Def_Inf(9, L"");
                // Kind and name must both agree, so other blocks ahead of the wanted one, and
                // their members, are passed over.
                if (MRf_DefKnd == kind && MRf_DefNam == name) rows.push_back({name, {}, {}, MRf_DefCmt, 0, at});
                continue;
            }
            // Both end statements are eight characters long, so one prefix length serves both, and
            // text after them does not matter.
            if (MRf_StmTxt.compare(0, 8, end) == 0) return rows;
            // Conditional compilation inside the block declares no member and moves no Enum value.
            if (MRf_StmTxt[0] == L'#') continue;
            if (enm) {
                Chk_Enm_Inf();
                // The parser signals "no member here" with an empty name.
                if (!MRf_EnmNam.empty()) rows.push_back({MRf_EnmNam, {}, {}, MRf_EnmCmt, MRf_EnmVal, at});
            } else {
                Chk_Typ_Inf();
                if (!MRf_TypNam.empty()) rows.push_back({MRf_TypNam, MRf_TypBnd, MRf_TypTyp, MRf_TypCmt, 0, at});
            }
        }
    }
    // Reached when the lines run out before an end statement; the rows gathered so far are still
    // returned.
    return rows;
}

}  // namespace Frm_Value_Lst

namespace {

// A stored width of zero or less falls back to 2200.
float Itm_Wid() { return SysInfA.ValCW2 > 0 ? SysInfA.ValCW2 : 2200; }

// The detail list emptied and given its columns.
void Dtl_Lst_Set(forms::ListView& lv, std::initializer_list<std::pair<const wchar_t*, float>> cols) {
    lv.Clear_Items();
    lv.View(forms::lvwReport);
    lv.ColumnHeaders().Clear();
    lv.AllowColumnReorder(false);
    for (const auto& [text, width] : cols) lv.Add_Column(0, {}, text, width);
    lv.Refresh();
}

}  // namespace

// With rebuild the detail rows are made anew for the selected definition; without it only the
// member to highlight is chosen again. The entry must be opened first in either case, since the
// builders work from the MRf_ fields it fills.
void Frm_Value::Set_Item(bool rebuild) try {
    forms::ListItem* sel = FLv_Value->SelectedItem();
    if (!sel) return;
    // The row key is "I" and the table position, as Set_Val_Lin wrote it: "I00012" opens entry 12.
    Frm_Value_Lst::Val_Opn_Ent(vb::CLng(sel->Key().substr(1)));
    if (rebuild) {
        if (MRf_DefKnd == L"8") {
            MMn_ValLtr = L"T";
            Set_Item_Typ();
        } else if (MRf_DefKnd == L"N") {
            MMn_ValLtr = L"N";
            Set_Item_Enm();
        } else {
            // A lookup that raises an error leaves user false, so the definition is shown as a
            // plain value.
            bool user = false;
            vb::On_Error_Resume([&] { user = MRf_DefTbl.Exists(MRf_DefTyp); });
            vb::Err().Clear();
            MMn_ValLtr = user ? L"T" : L"V";
            user ? Set_Item_Typ() : Set_Item_Val();
        }
        FLv_Item->TabStop(MMn_ValLtr != L"V");
    }
    forms::ListView& lv = *FLv_Item;
    // Value details have no members to choose from, and Set_Item_Val leaves that list without a
    // selection.
    if (lv.ListItems().Count() == 0 || (MMn_ValLtr != L"T" && MMn_ValLtr != L"N")) return;
    const size_t mode = MMn_ValMod == 1 ? 1 : 0;
    // In caret mode the word at the caret wins over the remembered member; project mode uses its
    // own remembered member alone.
    std::wstring want = mode == 1 ? MMn_ValItm[1] : !Sel_Wrd.empty() ? Sel_Wrd : MMn_ValItm[0];
    // Member rows are tagged with the bare name, so "rec.fld" is looked up as "fld".
    if (const size_t dot = want.find(L'.'); dot != std::wstring::npos) want = want.substr(dot + 1);
    // Row 1, the definition itself, is the fallback when no member matches. Set_Item_Mem gives it
    // no tag, so no member name is remembered then.
    forms::ListItem* pick = &lv.ListItems().Item(1);
    for (forms::ListItem& it : lv.ListItems())
        if (it.Tag == want) {
            pick = &it;
            break;
        }
    lv.SelectedItem(pick);
    MMn_ValItm[mode] = pick->Tag;
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Item");
}

void Frm_Value::Set_Item_Val() try {
    forms::ListItem* sel = FLv_Value->SelectedItem();
    if (!sel) return;
    const auto& s = SysInfA;
    forms::ListView& lv = *FLv_Item;
    Dtl_Lst_Set(lv, {{L"種別", Itm_Wid()}, {L"定義内容", 17777}});
    // Copied because the MRf_ fields are shared with the calls further down.
    const std::wstring nam = MRf_DefNam, scp = MRf_DefScp, knd = MRf_DefKnd, typ = MRf_DefTyp, bnd = MRf_DefBnd,
                       val = MRf_DefVal, cmt = MRf_DefCmt, mdl = MRf_MdlNam;
    const long line = MRf_StmLin;
    const bool tip = s.TlTip == 1;
    // Returns the value cell, so that a caller can change the colour, icon or tooltip of its own
    // row.
    const auto row = [&](const wchar_t* caption, const std::wstring& text) -> forms::ListSubItem& {
        forms::ListItem& it = lv.Add_Item(0, {}, caption);
        it.ForeColor = forms::vbWindowText;
        forms::ListSubItem& v = it.Add_Sub({}, text, L"C_NoDef");
        v.ForeColor = static_cast<forms::Color>(s.ClrLst);
        return v;
    };
    forms::ListSubItem& name = row(L"名称", nam + bnd);
    name.ForeColor = sel->ForeColor;
    name.Bold = sel->Bold;
    name.ReportIcon = sel->SmallIcon;
    if (!typ.empty()) row(L"型", typ);
    // The same field holds an event's arguments, an argument's default or a constant's value, so
    // the caption follows the kind.
    if (!val.empty()) row(knd == L"E" ? L" 引数" : knd == L"A" ? L"規定値" : L"定数", val);
    if (knd != L"A") row(L"スコープ", Frm_Value_Lst::Val_Scp_Txt(sel->ListSubItems().Item(2).Text));
    else row(L"引数情報", Frm_Value_Lst::Val_Arg_Prt(scp, true));
    if (!cmt.empty()) {
        forms::ListSubItem& c = row(L"コメント", cmt);
        c.ForeColor = static_cast<forms::Color>(s.ClrCmt);
        c.Bold = s.BldCmt == 1;
        if (tip) c.ToolTipText = vb::Trim(cmt);
    }
    std::wstring stm;
    if (knd == L"A") {
        stm = Frm_Value_Lst::Val_Arg_Prt(scp, false);
    } else {
        // A local definition is read from the module the list was built for, others from the
        // module in their entry.
        const std::wstring from = scp == L"4" ? Bas_Mdl_Nam : mdl;
        // The code as it is now: an edit since the last analysis may have removed the line.
        const auto cm = MMn_VBE->ActiveVBProject()->VBComponents()->Item(from)->CodeModule();
        if (line >= 1 && line <= cm->CountOfLines()) stm = Frm_Value_Lst::Val_Dcl_Txt(cm->Lines(line, 1));
    }
    forms::ListSubItem& d = row(L"定義文", stm);
    if (tip && knd != L"A") d.ToolTipText = stm;
    const forms::ListSubItem& cell = sel->ListSubItems().Item(4);
    forms::ListSubItem& m = row(L"定義モジュール", cell.Tag);
    m.ForeColor = static_cast<forms::Color>(s.ClrMdl);
    m.Bold = sel->Bold;
    // The icon name starts at the seventh character of the key made by Mdl_Col_Key; a shorter key
    // gives no icon.
    m.ReportIcon = cell.Key().size() > 6 ? cell.Key().substr(6) : std::wstring();
    vb::On_Error_Resume([&] { lv.SelectedItem(nullptr); });
    vb::Err().Clear();
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Item_Val");
}

void Frm_Value::Set_Item_Typ() try {
    // A Type definition is looked up by its own name, a variable by the name of its type.
    // MRf_DefTbl then gives the declaring module, which may differ from the variable's.
    const std::wstring name = MRf_DefKnd == L"8" ? MRf_DefNam : MRf_DefTyp;
    Dtl_Mdl.clear();
    vb::On_Error_Resume([&] { Dtl_Mdl = MRf_DefTbl.Item(name); });
    vb::Err().Clear();
    if (Dtl_Mdl.empty()) return;
    Set_Item_Mem(name, false);
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Item_Typ");
}

void Frm_Value::Set_Item_Enm() try {
    // An Enum entry already names its declaring module, so no lookup is needed.
    Dtl_Mdl = MRf_MdlNam;
    Set_Item_Mem(MRf_DefNam, true);
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Item_Enm");
}

// The member rows of the Type (enm false) or Enum `name` of Dtl_Mdl: the module is read line by line
// from its first line, continued lines joined, until the block's end statement.
void Frm_Value::Set_Item_Mem(const std::wstring& name, bool enm) {
    const auto& s = SysInfA;
    forms::ListItem* sel = FLv_Value->SelectedItem();
    if (!sel) return;
    forms::ListView& lv = *FLv_Item;
    lv.SmallIcons(dynamic_cast<forms::ImageList*>(Find_Control(Mod_FormS::Frm::FIm_Menu1)));
    Dtl_Lst_Set(lv, {{L"名称", Itm_Wid()}, {enm ? L"定数" : L"型", enm ? 888.f : 1700.f}, {L"コメント", 17777}, {L"", 0}});
    const bool tip = s.TlTip == 1;
    // Makes the three cells the columns need and stores the source line as text in the tag of cell
    // 1.
    const auto add = [&](const std::wstring& text, long first) -> forms::ListItem& {
        forms::ListItem& it = lv.Add_Item(0, {}, text);
        for (int i = 0; i < 3; ++i) it.Add_Sub().ForeColor = static_cast<forms::Color>(s.ClrLst);
        forms::ListSubItem& c = it.ListSubItems().Item(2);
        c.ForeColor = static_cast<forms::Color>(s.ClrCmt);
        c.Bold = s.BldCmt == 1;
        it.ListSubItems().Item(1).Tag = std::to_wstring(first);
        return it;
    };
    const auto cm = MMn_VBE->ActiveVBProject()->VBComponents()->Item(Dtl_Mdl)->CodeModule();
    const std::vector<Frm_Value_Lst::Mem_Row> rows =
        Frm_Value_Lst::Scn_Mem_Blk(cm->CountOfLines(), [&](long l) { return std::wstring(cm->Line(l)); }, enm, name);
    // The list is already cleared and has its columns, so it stays empty, and Set_Item stops at
    // its row count test.
    if (rows.empty()) return;
    forms::ListItem& h = add(sel->Text, rows[0].line);
    h.ForeColor = sel->ForeColor;
    h.Bold = sel->Bold;
    if (!sel->SmallIcon.empty()) h.SmallIcon = sel->SmallIcon;
    if (!enm) h.ListSubItems().Item(1).Text = sel->ListSubItems().Item(1).Text;
    const std::wstring& row_cmt = sel->ListSubItems().Item(5).Text;
    // The selected row's own comment comes first, so a variable keeps its comment and the block's
    // is used only when there is none.
    h.ListSubItems().Item(2).Text = row_cmt.empty() ? rows[0].comment : row_cmt;
    for (size_t i = 1; i < rows.size(); ++i) {
        const Frm_Value_Lst::Mem_Row& m = rows[i];
        forms::ListItem& it = add(L" " + m.name + m.bounds, m.line);
        // The shown text has an indent and bounds, so the bare name is kept here for the match in
        // Set_Item.
        it.Tag = m.name;
        it.ListSubItems().Item(1).Text = enm ? std::to_wstring(m.value) : m.type;
        it.ListSubItems().Item(2).Text = m.comment;
        if (tip) {
            it.ToolTipText = vb::Trim(it.Text);
            it.ListSubItems().Item(2).ToolTipText = vb::Trim(m.comment);
        }
    }
}
