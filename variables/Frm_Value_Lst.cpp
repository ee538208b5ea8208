// The variables window's definition list: the table of the definitions visible from the caret (or of
// the whole project for the name filter), the caret word's definition found in it, the choices
// widened for it, one row per definition that passes the filter words and choices, and the order.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Val.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_Form_Pos.h"
#include "variables/Frm_Value.h"

using namespace Mod_Main;
using namespace Mod_Ref;
using Mod_SysInf::SysInfA;
using Frm_Value_Lst::Val_Opn_Ent;

namespace Frm_Value_Lst {

// Every word must match, so an empty list passes. The first character picks the field: "/" the
// module, "." the comment and name together, "," the type, otherwise the name. "/Main cnt" wants
// Main in the module and cnt in the name.
bool Chk_Val_Wrd(const std::vector<std::wstring>& words, const std::wstring& name, const std::wstring& module,
                 const std::wstring& comment, const std::wstring& type) {
    for (const std::wstring& w : words) {
        std::wstring rest = w.empty() ? w : w.substr(1);
        std::wstring target;
        if (!w.empty() && w[0] == L'/') target = module;
        else if (!w.empty() && w[0] == L'.') target = comment + L" " + name;
        else if (!w.empty() && w[0] == L',') target = type;
        else rest = w, target = name;
        if (!Flt_Row::Chk_Flt_Wrd(target, rest)) return false;
    }
    return true;
}

// The settings are given as pointers to members, so the profile holds no copy of their values.
const Flt_Row::Flt_Prf Val_Prf{L"Frm_Value", L"FLv_Value", 2, &Mod_SysInf::Sys_Inf_A::AutSL0,
                               &Mod_SysInf::Sys_Inf_A::ValBC1, L"/. ", false, true, false};

// Choice 1 is whatever is not a constant, Type or Enum, so events and arguments fall under it too.
// An unknown choice lists nothing. Set_Value maps a found kind to these same numbers, so the two
// must change together.
bool Chk_Val_Knd(long choice, const std::wstring& kind) {
    switch (choice) {
        case 0: return true;
        case 1: return kind != L"6" && kind != L"8" && kind != L"N";
        case 2: return kind == L"6";
        case 3: return kind == L"8";
        case 4: return kind == L"N";
        default: return false;
    }
}

// Builds the key from a scope part and a kind letter: scope 2 with kind 6 gives "V_ModulC".
// Arguments have one icon whatever their scope field holds. Scope 3 and unknown scopes give an
// empty key, which means no icon.
std::wstring Val_Icn_Key(const std::wstring& scope, const std::wstring& kind, bool user) {
    if (kind == L"A") return L"V_ArgVl";
    const std::wstring base = scope == L"1" ? L"V_Public" : scope == L"2" ? L"V_Modul" : scope == L"4" ? L"V_Local" : L"";
    if (base.empty()) return base;
    if (kind == L"6") return base + L"C";
    if (kind == L"8") return base + L"T";
    if (kind == L"N") return base + L"N";
    if (kind == L"E" || kind == L"9") return base + L"E";
    return user ? base + L"U" : base;
}

// Reads the kind back from the key's last letter, which works because the bare scope names end in
// small letters: "V_LocalU" is UserType, "V_Local" is Value. An empty key is also Value.
std::wstring Val_Knd_Wrd(const std::wstring& icon) {
    if (icon == L"V_ArgVl") return L"Argument";
    switch (icon.empty() ? L'\0' : icon.back()) {
        case L'C': return L"Const";
        case L'E': return L"Event";
        case L'U': return L"UserType";
        case L'T': return L"Type";
        case L'N': return L"Enum";
        default: return L"Value";
    }
}

// "Long" with value "5" gives "Long=5", and without a type just "5". An event's value is its
// argument list and is left out.
std::wstring Val_Typ_Txt(const std::wstring& type, const std::wstring& value, const std::wstring& kind) {
    if (value.empty() || kind == L"E") return type;
    return type.empty() ? value : type + L"=" + value;
}

// Cuts at the first dot only: "rec.fld" gives rec and fld, "a.b.c" gives a and "b.c". A leading
// dot leaves the qualifier empty, and a trailing one leaves the word empty.
void Sep_Val_Wrd(std::wstring& word, std::wstring& qualifier) {
    qualifier.clear();
    const size_t p = word.find(L'.');
    if (p == std::wstring::npos) return;
    if (p > 0) qualifier = word.substr(0, p);
    word = word.substr(p + 1);
}

}  // namespace Frm_Value_Lst

namespace {

// Fixed width with the largest unit first, so comparing two stamps as text compares their times.
std::wstring Val_Now_Stm() { return vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS"); }

}  // namespace

// Fills the list in one of two modes. Project mode takes the whole project and heeds focusList;
// caret mode works from the caret's context, heeds force and moves the focus to the list.
void Frm_Value::Set_Value(bool force, bool focusList) try {
    Mod_Sub::Get_ACp_Inf();
    // Opening table entries overwrites these globals, so the caret's values are kept here and put
    // back by show.
    const std::wstring crt_mdl = MRf_MdlNam, crt_mem = MRf_MemNam;
    const long crt_lin = Mod_Sub::ACp_Inf.Crt_Lin, crt_sln = Mod_Sub::ACp_Inf.Mem_SLn;
    const long mode = MMn_ValMod == 1 ? 1 : 0;
    forms::ListView& lv = *FLv_Value;
    lv.BackColor(static_cast<forms::Color>(mode == 1 ? SysInfA.ValBC1 : SysInfA.ValBC0));
    Controls(L"FBt_ClrCh").Enabled(mode == 1);
    MMn_ValWrd = vb::Trim(Flt.Box().Text());
    Wrd_Ary = MMn_ValWrd.empty() ? std::vector<std::wstring>{} : vb::Split(MMn_ValWrd, L" ");
    const auto fill = [&] {
        lv.Clear_Items();
        for (long pos = 1; pos <= MRf_ValTbl.Count(); ++pos) Set_Val_Lin(pos);
        // Stamped after the rows are made; caret mode compares it with the analysis stamp to
        // decide on a rebuild.
        Bld_Stm = Val_Now_Stm();
    };
    const auto show = [&](bool focus) {
        MRf_MdlNam = crt_mdl;
        MRf_MemNam = crt_mem;
        lv.Visible(true);
        // Setting the focus may fail; that error is dropped, as the list itself is complete.
        if (focus) vb::On_Error_Resume([&] { lv.SetFocus(); });
        vb::Err().Clear();
    };

    if (mode == 1) {
        // The project table is kept between calls while AllFlg stands, so a changed filter word
        // only refills the rows. Caret mode clears the flag because it puts its own table in the
        // same place.
        if (MRf_ValTbl.Count() == 0 || !AllFlg) {
            AllFlg = true;
            Set_Def_Tbl(MRf_ValTbl, 1, 1);
        }
        lv.Visible(false);
        fill();
        if (lv.ListItems().Count() > 0) {
            Set_Value_Seq();
            Sel_Val_Row(MMn_ValRow[1]);
            // Stores the row really selected, which is row 1 when the remembered name was filtered
            // out.
            MMn_ValRow[1] = lv.SelectedItem()->Tag;
            Set_Item(true);
        }
        show(focusList);
        return;
    }

    // The build context: the caret's, or in a declarations section the procedure the list was
    // made for while it still exists.
    std::wstring mdl = crt_mdl, mem = crt_mem;
    bool replaced = false;
    if (crt_mem == L"%Declare" && !Bas_Mem_Nam.empty() && Bas_Mem_Nam != L"%Declare") {
        if (Mod_Sub::Chk_Prc_Exs(Bas_Mdl_Nam + L"." + Bas_Mem_Nam, 0)) {
            mdl = Bas_Mdl_Nam;
            mem = Bas_Mem_Nam;
            MRf_MdlNam = mdl;
            MRf_MemNam = mem;
            // Takes no argument, so the module and procedure must already be in the globals.
            Mod_Sub::Get_CMm_Inf();
            replaced = true;
        } else {
            MRf_MdlNam = crt_mdl;
            MRf_MemNam = crt_mem;
        }
    }
    // The return position; with the context replaced the caret lies outside that procedure, and
    // the position recorded before stays.
    if (!replaced) MMn_ValOrg = mdl + L"\t" + mem + L"\t" + std::to_wstring(crt_lin - crt_sln + 1);
    AllFlg = false;
    Set_Def_Tbl(MRf_ValTbl, 1, 0);
    lv.Visible(false);

    // The caret word: its type character dropped, cut into qualifier and word.
    Sel_Qlf.clear();
    if (!Sel_Wrd.empty()) {
        const size_t len = Sel_Wrd.size();
        Rev_Pic_Val(Sel_Wrd);
        // A changed length shows that a type character was dropped from the word.
        if (Sel_Wrd.size() != len) Mod_Sub::Sel_Acp_AcL(crt_lin, Sel_Wrd);
        Frm_Value_Lst::Sep_Val_Wrd(Sel_Wrd, Sel_Qlf);
    }
    // Its definition: the nearest one of that name, else the one in the qualifying module, else the
    // qualifier itself (a variable of a user-defined type).
    std::wstring fnd_nam, fnd_knd;
    long fnd_lvl = -1;
    // Each pass goes through the whole table before the next begins, so a later kind of match
    // never beats an earlier one. For "rec.fld", pass 1 wants fld at level 0 or 1, pass 2 fld in
    // module rec, pass 3 rec itself. With neither word nor qualifier the search is skipped and
    // fnd_lvl stays -1.
    for (int pass = 1; pass <= 3 && fnd_lvl < 0 && !(Sel_Wrd.empty() && Sel_Qlf.empty()); ++pass) {
        for (long pos = 1; pos <= MRf_ValTbl.Count(); ++pos) {
            const long lvl = Val_Opn_Ent(pos);
            bool hit = false;
            if (pass == 1) hit = MRf_DefNam == Sel_Wrd && (lvl <= 1 || (Sel_Qlf.empty() && MRf_DefScp == L"1"));
            else if (pass == 2) hit = MRf_DefNam == Sel_Wrd && MRf_MdlNam == Sel_Qlf;
            else hit = !Sel_Qlf.empty() && MRf_DefNam == Sel_Qlf && (lvl <= 1 || MRf_DefScp == L"1");
            if (hit) {
                // Copied at once, since opening any other entry replaces the fields.
                fnd_nam = MRf_DefNam;
                fnd_knd = MRf_DefKnd;
                fnd_lvl = lvl;
                break;
            }
        }
    }
    // The choices widened so that the definition found is listed.
    const long knd0 = MMn_ValKnd, scp0 = MMn_ValScp;
    {
        const Evt_Grd evt;
        const auto pick = [&](const wchar_t* name, int index) { Ctl<forms::OptionButton>(name, index).Value(true); };
        if (fnd_lvl >= 0) {
            const long want = fnd_knd == L"6" ? 2 : fnd_knd == L"8" ? 3 : fnd_knd == L"N" ? 4 : 1;
            if (MMn_ValKnd != 0 && MMn_ValKnd != want) pick(L"FOp_DspOb", static_cast<int>(want));
            // Set_Val_Lin drops entries whose level is above the scope choice, so the found
            // definition would otherwise be missing.
            if (fnd_lvl > MMn_ValScp) pick(L"FOp_Scope", 2);
        } else if (Bas_Mdl_Nam != mdl || Bas_Mem_Nam != mem) {
            pick(L"FOp_DspOb", 0);
            pick(L"FOp_Scope", 2);
        }
    }
    const bool chg = MMn_ValKnd != knd0 || MMn_ValScp != scp0;

    // An analysis as new as the last build counts as newer: an edit in the same second must not
    // leave the list stale.
    if (lv.ListItems().Count() == 0 || force || Bas_Mdl_Nam != mdl || Bas_Mem_Nam != mem ||
        MRf_AnlStm >= Bld_Stm || chg) {
        // In a declarations section the recorded procedure is kept, so the next call can still use
        // it as context; only a first build records the section itself.
        if (Bas_Mdl_Nam.empty() || mem != L"%Declare") {
            Bas_Mdl_Nam = mdl;
            Bas_Mem_Nam = mem;
        }
        // The old detail belongs to a row about to vanish; it stays empty if no row passes the
        // filters.
        FLv_Item->Clear_Items();
        fill();
    }
    // Runs even without a refill, and before the selection, because Sel_Val_Row takes the first
    // match in display order.
    Set_Value_Seq();
    if (lv.ListItems().Count() > 0) {
        Sel_Val_Row(fnd_nam);
        Set_Item(true);
        MMn_ValRow[0] = lv.SelectedItem()->Tag;
    }
    show(true);
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Value");
}

// The first row in display order whose tag is `tag`, or row 1.
void Frm_Value::Sel_Val_Row(const std::wstring& tag) {
    // Needs at least one row, as Item(1) is taken at once; both calls are made after a count test.
    forms::ListView& lv = *FLv_Value;
    forms::ListItem* sel = &lv.ListItems().Item(1);
    if (!tag.empty())
        for (forms::ListItem& it : lv.ListItems())
            if (it.Tag == tag) {
                sel = &it;
                break;
            }
    lv.SelectedItem(sel);
}

// Adds the row for one table entry, or none if a filter rejects it. Besides the shown cells it
// fills two that hold sort keys: 6 for definition order and 7 for name order. Set_Value_Seq picks
// between them.
void Frm_Value::Set_Val_Lin(long& pos) try {
    const auto& s = SysInfA;
    const long lvl = Val_Opn_Ent(pos);
    // Copied before the module calls below, which work through the same shared fields.
    const std::wstring nam = MRf_DefNam, scp = MRf_DefScp, knd = MRf_DefKnd, typ = MRf_DefTyp, val = MRf_DefVal,
                       cmt = MRf_DefCmt, mdl = MRf_MdlNam;
    if (MMn_ValMod == 1 && !Wrd_Ary.empty() && !Frm_Value_Lst::Chk_Val_Wrd(Wrd_Ary, nam, mdl, cmt, typ)) return;
    if (!Frm_Value_Lst::Chk_Val_Knd(MMn_ValKnd, knd)) return;
    if (lvl > MMn_ValScp) return;
    forms::ListView& lv = *FLv_Value;
    // Padded to five digits so that text order is table order: "I00009" sorts before "I00010".
    // Set_Item reads the position back from this key.
    const std::wstring key = L"I" + vb::Format(pos, L"00000");
    forms::ListItem& it = lv.Add_Item(0, key);
    const long row = lv.ListItems().Count();
    // Set_Mdl_Img takes no argument, so the module has to be set first.
    Set_Mdl_Fld(mdl);
    const std::wstring mdl_img = Set_Mdl_Img();
    const auto etc = static_cast<forms::Color>(s.ClrLst);
    for (long i = 1; i < 8; ++i) it.Add_Sub(i == 4 ? Lst_Hlp::Mdl_Col_Key(row, mdl_img) : L"").ForeColor = etc;
    auto sub = [&](long i) -> forms::ListSubItem& { return it.ListSubItems().Item(i); };
    it.Text = L" " + nam + MRf_DefBnd;
    it.Tag = nam;
    sub(3).Text = Frm_Value_Lst::Val_Typ_Txt(typ, val, knd);
    forms::ListSubItem& m = sub(4);
    m.Text = m.Tag = mdl;
    m.ForeColor = static_cast<forms::Color>(s.ClrMdl);
    m.Bold = s.BldMdl == 1;
    m.ReportIcon = mdl_img;
    sub(5).Text = cmt;
    sub(5).ForeColor = static_cast<forms::Color>(s.ClrCmt);
    sub(5).Bold = s.BldCmt == 1;
    // The list's own module gets a blank, which sorts ahead of letters, so its definitions come
    // first and the rest follow by module name. Within a module the position decides: " I00012"
    // precedes "Mod1I00003".
    sub(6).Text = (mdl == Bas_Mdl_Nam ? std::wstring(L" ") : mdl) + key;
    // An argument's scope field can hold declaration text, so the digit arithmetic below is done
    // only for a scope of exactly "1" to "4".
    const bool num = scp == L"1" || scp == L"2" || scp == L"3" || scp == L"4";
    const auto clr = scp == L"1" ? s.ClrVGl : scp == L"2" ? s.ClrVMd : scp == L"4" ? s.ClrVPr : s.ClrArg;
    const auto bld = scp == L"1" ? s.BldVGl : scp == L"2" ? s.BldVMd : scp == L"4" ? s.BldVPr : s.BldArg;
    it.ForeColor = static_cast<forms::Color>(clr);
    it.Bold = bld == 1;
    bool user = false;
    // Only kinds that can be variables are looked up as a user-defined type; a failed lookup
    // leaves user false.
    if (knd != L"6" && knd != L"8" && knd != L"N" && knd != L"E" && knd != L"9" && knd != L"A")
        vb::On_Error_Resume([&] { user = MRf_DefTbl.Exists(typ); });
    vb::Err().Clear();
    const std::wstring icon = Frm_Value_Lst::Val_Icn_Key(scp, knd, user);
    it.SmallIcon = icon;
    if (!icon.empty() && s.TlTip == 1) {
        it.ToolTipText = vb::Trim(it.Text) + Set_Icn_NmJ(icon);
        sub(3).ToolTipText = sub(3).Text;
        m.ToolTipText = mdl + Set_Icn_NmJ(mdl_img);
        sub(5).ToolTipText = cmt;
    }
    sub(1).Text = Frm_Value_Lst::Val_Knd_Wrd(icon);
    // The leading digit groups the rows before the name sorts them: arguments 0, then scope 4 as
    // 5, 3 as 6, 2 as 7, 1 as 8, others 9. A local cnt gives "5cnt" and a global one "8cnt", so
    // the local is listed first.
    sub(7).Text = (icon == L"V_ArgVl" ? std::wstring(L"0") : num ? std::to_wstring(9 - (scp[0] - L'0')) : L"9") + nam;
    if (num) {
        static const wchar_t* const mark[] = {L"◎", L"○", L"●", L""};
        static const wchar_t* const tip[] = {L"Scope=Global", L"Scope=Modul", L"Scope=Friend", L""};
        // Scopes 1 to 4 become indexes 0 to 3; num has ruled out anything else.
        sub(2).Text = mark[scp[0] - L'1'];
        sub(2).ToolTipText = tip[scp[0] - L'1'];
    }
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Val_Lin");
}

void Frm_Value::Set_Value_Seq() try {
    forms::ListView& lv = *FLv_Value;
    if (lv.ListItems().Count() == 0) return;
    // Sorting is off while the key and order change, and switched on once both are set.
    lv.Sorted(false);
    // Each mode has its own order setting: index 2 for the project, 1 for the caret. A value other
    // than 0 or 1 leaves the caption and key as they were.
    const int sq = SysInfA.ValSq[MMn_ValMod == 1 ? 2 : 1];
    if (sq == 0) {
        lv.ColumnHeaders().Item(1).Text = L"変数・定数名[定義順]";
        lv.SortKey(6);
    } else if (sq == 1) {
        lv.ColumnHeaders().Item(1).Text = L"変数・定数名[名前順]";
        lv.SortKey(7);
    }
    lv.SortOrder(forms::lvwAscending);
    lv.Sorted(true);
    // Done after sorting, when the rows stand in their final order.
    Lst_Hlp::Set_Mdl_Run(lv, 4, SysInfA.BldMdl == 1);
    lv.Refresh();
} catch (...) {
    Err_Pass(L"Frm_Value -> Set_Value_Seq");
}
