// The change history window's list: the history or the name search rebuilt for the filter words,
// one row per procedure with its marks, module, comment and update time, then sorted with its
// module runs laid out.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Mov.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_Move.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_Form_Pos.h"

using namespace Mod_Main;
using namespace Mod_Ref;
using Mod_SysInf::SysInfA;

namespace Frm_Move_Lst {

std::vector<His_Ent> Get_His_Ent() {
    std::vector<His_Ent> out;
    for (long i = 1; i <= Prc_His_Col.Count(); ++i) {
        const std::wstring item = Prc_His_Col.Item(i);
        // An item is five digits of line followed by module and procedure, so 00012Module1.Main
        // splits into 00012, Module1 and Main. The size test keeps substr from throwing on an item
        // shorter than five characters.
        const std::wstring rest = item.size() > 5 ? item.substr(5) : std::wstring();
        const size_t dot = rest.find(L'.');
        // The first "." separates the names. Without one, dot is npos and the substr below takes
        // the whole rest as the module.
        out.push_back({item.substr(0, std::min<size_t>(5, item.size())), rest.substr(0, dot),
                       dot == std::wstring::npos ? std::wstring() : rest.substr(dot + 1)});
    }
    return out;
}

bool Chk_Mov_Wrd(const std::vector<std::wstring>& words, const std::wstring& module, const std::wstring& member,
                 const std::wstring& comment) {
    // For module Frm_Main and member Form_Load the words "/frm" and "load" both match; one failing
    // word rejects the row, and an empty word list accepts it.
    for (const std::wstring& w : words) {
        std::wstring rest = w;
        std::wstring target = member;
        if (!w.empty() && w[0] == L'/') {
            rest = w.substr(1);
            target = module;
        } else if (!w.empty() && w[0] == L'.') {
            rest = w.substr(1);
            // The blank keeps the end of the comment and the start of the member from forming a
            // match together: "ab" and "cd" do not contain "bc".
            target = comment + L" " + member;
        }
        if (!Flt_Row::Chk_Flt_Wrd(target, rest)) return false;
    }
    return true;
}

const Flt_Row::Flt_Prf Mov_Prf{L"Frm_Move", L"FLv_Move", 1, &Mod_SysInf::Sys_Inf_A::AutSL1,
                               &Mod_SysInf::Sys_Inf_A::MovBC1, L":/. ", true, false, true};

}  // namespace Frm_Move_Lst

namespace {

// The member name that stands for a module's declaration section; Set_Mov_Lin shows a label in its
// place.
const std::wstring Mov_Declare = L"%Declare";

// The current fields for a history entry: its record, or its names with empty texts when the
// analysis has none.
void Mov_Ld_Mem(const std::wstring& mdl, const std::wstring& mem) {
    // On failure the names are set by hand and the other fields cleared, because they are shared
    // and could still hold the values of the entry before.
    if (Set_Mem_Fld(mdl, mem)) return;
    MRf_MdlNam = mdl;
    MRf_MemNam = mem;
    MRf_MemKnd.clear();
    MRf_MemScp.clear();
    MRf_MemSub.clear();
    MRf_MemDsc.clear();
}

bool Mov_Any_Mem() {
    // Without a single analysed member Set_MovLs leaves the list empty, even when the history has
    // entries.
    for (const Mdl_Ent& e : MRf_MdlTbl)
        if (e.Mem.Count() > 0) return true;
    return false;
}

}  // namespace

void Frm_Move::Set_MovLs() try {
    forms::Screen::MousePointer(11);
    // The destructor resets the pointer on every way out, including an exception on its way to the
    // catch block.
    struct Ptr {
        ~Ptr() { forms::Screen::MousePointer(0); }
    } ptr;
    Mod_Sub::Get_ACp_Inf();
    // The loops below load each row's names into these same shared fields, so the current module
    // and member are kept here and put back before the sort.
    const std::wstring crt_mdl = MRf_MdlNam, crt_mem = MRf_MemNam;
    forms::TextBox& box = Flt.Box();
    // Every ":" goes, not just the leading one, so ":abc /Mod" gives the words "abc" and "/Mod".
    MMn_MovWrd = vb::Replace(vb::Trim(box.Text()), L":", L"");
    wrd_ = MMn_MovWrd.empty() ? std::vector<std::wstring>{} : vb::Split(MMn_MovWrd, L" ");
    const bool search = MMn_MovMod == L"1";
    img_.clear();
    // Words count only in the name search or with a ":" in the box. With no words tst_ stays false
    // and Set_Mov_Lin takes each member untested.
    tst_ = (search || box.Text().find(L':') != std::wstring::npos) && !wrd_.empty();
    Controls(L"FBt_ClrCh").Enabled(search || !box.Text().empty());
    Mod_Entry::Set_Cmd_Img(this);
    forms::ListView& lv = *FLv_Move;
    lv.Visible(false);
    lv.Clear_Items();
    lv.ColumnHeaders().Item(1).Text = search ? L"対象プロシージャ名" : L"プロシージャ名 (登録順)";
    // Only the complete history gets check boxes. The text is not trimmed here, so blanks alone
    // already turn them off.
    const bool all = !search && box.Text().empty();
    lv.Checkboxes(all);
    lv.BackColor(static_cast<forms::Color>(all ? SysInfA.MovBC0 : SysInfA.MovBC1));
    lv.Refresh();
    if (Mov_Any_Mem()) {
        // Rows are added unsorted (in history mode each row's place is its history order) and sorted
        // once at the end.
        lv.Sorted(false);
        if (!search) {
            for (const Frm_Move_Lst::His_Ent& e : Frm_Move_Lst::Get_His_Ent()) {
                Mov_Ld_Mem(e.Mdl, e.Mem);
                // The place is the row count plus one, so an entry that the filter rejects uses up
                // no number.
                Set_Mov_Lin(lv.ListItems().Count() + 1);
            }
        } else {
            const bool api = Ctl<forms::CheckBox>(L"FCk_ScApi").Value() == 1;
            for (long pos = 1; pos <= MRf_MdlTbl.Count(); ++pos) {
                Set_Mdl_Fld(pos);
                const Mdl_Ent& ent = MRf_MdlTbl.Item(pos);
                for (long m = 1; m <= ent.Mem.Count(); ++m) {
                    Set_Mem_Inf(ent.Mem.Item(m));
                    // The kind is a text and compared as one; members whose kind does not sort
                    // before "4" enter only with the check box set.
                    if (api || MRf_MemKnd < L"4") Set_Mov_Lin(lv.ListItems().Count() + 1);
                }
            }
        }
        if (lv.ListItems().Count() > 0) {
            const size_t mode = search ? 1 : 0;
            // The first row is the fallback when the remembered one is gone. Module and text are
            // both compared, since several modules may have a procedure of the same name.
            forms::ListItem* sel = &lv.ListItems().Item(1);
            for (forms::ListItem& it : lv.ListItems())
                if (it.ListSubItems().Item(3).Tag == MMn_MovKey[mode] && it.Text == MMn_MovTxt[mode]) {
                    sel = &it;
                    break;
                }
            lv.SelectedItem(sel);
        }
        MRf_MdlNam = crt_mdl;
        MRf_MemNam = crt_mem;
        Set_Mov_Seq();
        Rev_Control();
    }
    lv.Visible(true);
    if (lv.ListItems().Count() > 0) Mod_Form::Set_Lst_Pos(lv);
} catch (...) {
    Err_Pass(L"Frm_Move -> Set_MovLs");
}

// A row for the member in the current fields, when it passes the filter words; `row` its place.
void Frm_Move::Set_Mov_Lin(long row) try {
    const auto& s = SysInfA;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    if (tst_ && !Frm_Move_Lst::Chk_Mov_Wrd(wrd_, mdl, mem, MRf_MemDsc)) return;
    forms::ListView& lv = *FLv_Move;
    const std::wstring key = mdl + L"." + mem;
    forms::ListItem* added = nullptr;
    // A key met twice (an item the history holds twice) leaves the later row out.
    vb::On_Error_Resume([&] { added = &lv.Add_Item(0, key); });
    vb::Err().Clear();
    if (!added) return;
    forms::ListItem& it = *added;
    const auto etc = static_cast<forms::Color>(s.ClrLst);
    const long cols = lv.ColumnHeaders().Count();
    // The member's fields are loaded; the module's record follows.
    const std::wstring knd = MRf_MemKnd, dsc = MRf_MemDsc, img = Mod_Ref::Set_Mem_Img();
    // The first row of a module creates an empty entry and fills it below; later rows of that
    // module reuse the key without loading the module's record again.
    std::wstring& mdl_img_key = img_[mdl];
    if (mdl_img_key.empty()) {
        Set_Mdl_Fld(mdl);
        mdl_img_key = Mod_Ref::Set_Mdl_Img();
    }
    // One sub-item is made for each column after the first, and sub(7) below needs seven of them,
    // so the list must have at least eight columns.
    it.Add_Subs(cols - 1, etc, 3, Lst_Hlp::Mdl_Col_Key(row, mdl_img_key));
    auto sub = [&](long i) -> forms::ListSubItem& { return it.ListSubItems().Item(i); };
    const bool decl = mem == Mov_Declare;
    // The added blank is part of the text that Sel_Fst_Row remembers and Set_MovLs compares, so
    // both sides must keep it.
    it.Text = (decl ? std::wstring(L"【宣言部】") : mem) + L" ";
    it.ForeColor = static_cast<forms::Color>(decl ? s.ClrLst : s.ClrPrc);
    it.Bold = s.BldPrc == 1;
    // Reference mark: red on a Sub or Function nobody calls.
    const std::wstring mark = Set_Ref_Mrk(mdl, mem);
    sub(2).Text = mark;
    sub(2).ForeColor = (knd == L"1" || knd == L"2") && mark.find(L'↑') == std::wstring::npos
                           ? forms::RGB(255, 0, 0)
                           : static_cast<forms::Color>(s.ClrPrc);
    Mod_FormS::Set_TTp_Txt(sub(2));
    std::wstring stamp;
    if (knd < L"4" && Prc_Upd_Col.Find(key)) {
        std::wstring entry;
        if (Mod_Sub::Prc_Upd_Inf(1, 2, key, entry)) {
            stamp = vb::Trim(vb::Left(entry, 12));
            // The stamp starts with its largest unit, so comparing the texts compares the times;
            // the star marks an update made at or after MSI_LodStm.
            if (stamp >= Mod_SysInf::MSI_LodStm) sub(1).Text = L"★";
            Mod_FormS::Set_TTp_Txt(sub(1));
            sub(1).ForeColor = static_cast<forms::Color>(s.ClrPrc);
        }
    }
    forms::ListSubItem& m = sub(3);
    m.Text = mdl;
    m.Tag = mdl;
    m.ForeColor = static_cast<forms::Color>(s.ClrMdl);
    m.Bold = s.BldMdl == 1;
    m.ReportIcon = mdl_img_key;
    sub(4).Text = dsc;
    sub(4).ForeColor = static_cast<forms::Color>(s.ClrCmt);
    sub(4).Bold = s.BldCmt == 1;
    // The format splits the twelve characters into pairs, and "20" in front completes the
    // two-digit year.
    if (!stamp.empty()) sub(5).Text = L"20" + vb::Format(stamp, L"&&/&&/&& &&:&&:&&");
    // The new row is already counted. Five padded digits make the text sort follow the numbers:
    // 00009 comes before 00010, where 10 would come before 9.
    if (MMn_MovMod != L"1") sub(6).Text = vb::Format(lv.ListItems().Count(), L"00000");
    // In the name search a member without a history entry leaves this Tag unset.
    if (const std::wstring* h = Prc_His_Col.Find(key)) sub(6).Tag = vb::Left(*h, 5);
    // The sort key for ordering by module and then by procedure, used by Set_Mov_Seq for sorts of
    // 7 and above.
    sub(7).Text = mdl + mem;
    it.SmallIcon = img;
    if (s.TlTip == 1) {
        if (!decl) it.ToolTipText = mem + Set_Icn_NmJ(img);
        m.ToolTipText = mdl + Set_Icn_NmJ(mdl_img_key);
        sub(4).ToolTipText = dsc;
    }
} catch (...) {
    Err_Pass(L"Frm_Move -> Set_Mov_Lin");
}

void Frm_Move::Set_Mov_Seq() try {
    Mod_Sub::Get_ACp_Inf();
    forms::ListView& lv = *FLv_Move;
    const int sq = SysInfA.MovSq;
    const bool search = MMn_MovMod == L"1";
    auto& cols = lv.ColumnHeaders();
    // Sorting stays off while the key and order change, so the rows are arranged once, when it is
    // turned on again below.
    lv.Sorted(false);
    if (sq >= 7) {
        cols.Item(1).Text = L"プロシージャ名 ▲";
        cols.Item(4).Text = L"モジュール名 ▲";
        lv.SortKey(7);
    } else if (sq == 0 && !search) {
        cols.Item(1).Text = L"プロシージャ名 (登録順)";
        cols.Item(4).Text = L"モジュール名";
        lv.SortKey(6);
    } else {
        cols.Item(1).Text = L"プロシージャ名 ▲";
        cols.Item(4).Text = L"モジュール名";
        lv.SortKey(0);
    }
    lv.SortOrder(forms::lvwAscending);
    lv.Sorted(true);
    // A run is made of neighbouring rows, so it can be laid out only after the final sort. The
    // module is read from the Tag, which the shown text does not affect.
    Lst_Hlp::Set_Mdl_Run(lv, 3, SysInfA.BldMdl == 1);
} catch (...) {
    Err_Pass(L"Frm_Move -> Set_Mov_Seq");
}
