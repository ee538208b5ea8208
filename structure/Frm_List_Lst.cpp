// The structure window's lists: the module list, the procedures of one module, every procedure of the
// project; one row per record of the analysis store, sorted by the hidden key columns, the caret's
// rows selected.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Status_Bar.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "structure/Frm_List.h"
#include "toolwin/Lst_Hlp.h"
#include "toolwin/Mod_FormS.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_Acp.h"
#include "toolwin/Mod_Form_Pos.h"
#include "toolwin/Mod_Form_Sbr.h"

namespace {

constexpr forms::Color Lst_White = forms::RGB(255, 255, 255), Lst_Cyan = forms::RGB(224, 255, 255);
const std::wstring Lst_Declare = L"%Declare";

// A count in six characters, right-aligned; 0 is six blanks, more than six digits their last six
// (the format "######" in six characters). The digits are written in place: a list of every
// procedure writes five counts a row.
std::wstring Lst_Num6(long n) {
    if (n < 0) return vb::Right(std::wstring(6, L' ') + vb::Format(n, L"######"), 6);
    std::wstring t(6, L' ');
    for (size_t i = 6; n > 0 && i > 0; n /= 10) t[--i] = static_cast<wchar_t>(L'0' + n % 10);
    return t;
}

// A change entry's stamp "YYMMDDHHMM" as "20YY/MM/DD HH:MM".
std::wstring Lst_Tim(const std::wstring& entry) { return L"20" + vb::Format(vb::Left(entry, 10), L"&&/&&/&& &&:&&"); }

// "★" for an entry stamped at or after the last load of the per-project file, else "☆".
std::wstring Lst_Mrk(const std::wstring& entry) {
    return vb::Left(entry, 12) >= Mod_SysInf::MSI_LodStm ? L"★" : L"☆";
}

// A change entry (list 1 modules, 2 procedures) as Prc_Upd_Inf reads it; a key without an entry is
// answered without the raised error of a missing key, as a list asks for every one of its rows.
bool Lst_Upd(long list, const std::wstring& key, std::wstring& entry) {
    if (!(list == 1 ? Mod_Main::Mdl_Upd_Col : Mod_Main::Prc_Upd_Col).Find(key)) {
        entry.clear();
        return false;
    }
    return Mod_Sub::Prc_Upd_Inf(1, list, key, entry);
}

// The Japanese name of an image key (Set_Icn_NmJ), kept for the next rows: a list's rows show a
// few kinds of member.
const std::wstring& Icn_NmJ_Of(const std::wstring& img) {
    static std::vector<std::pair<std::wstring, std::wstring>> names;
    for (const auto& [key, name] : names)
        if (key == img) return name;
    return names.emplace_back(img, Mod_Ref::Set_Icn_NmJ(img)).second;
}

// The sub-items of a new row: one per column after the first, each in the colour of list items.
void Lst_Subs(forms::ListItem& it, long columns, long mdl_col = 0, const std::wstring& mdl_key = {}) {
    it.Add_Subs(columns - 1, static_cast<forms::Color>(Mod_SysInf::SysInfA.ClrLst), mdl_col, mdl_key);
}

}  // namespace

std::wstring Frm_List::Edt_Count(long n) {
    const std::wstring t = vb::Format(n, L"####");
    return t.size() >= 4 ? t : std::wstring(4 - t.size(), L' ') + t;
}

// The update time of a procedure ("module.member"), or "" when it has no change entry (or another
// project than the analysed one is active).
std::wstring Frm_List::Set_UDt_Inf(const std::wstring& key) try {
    std::wstring entry;
    return Lst_Upd(2, key, entry) ? Lst_Tim(entry) : std::wstring{};
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_UDt_Inf");
}

// ---- The module list ------------------------------------------------------------------------------

void Frm_List::Set_Modul() try {
    const auto& s = Mod_SysInf::SysInfA;
    const bool tips = s.TlTip == 1;
    Set_Mdl_Lst();
    forms::ListView& lv = *FLv_Modul;
    lv.Clear_Items();
    lv.Visible(false);
    lv.Sorted(false);
    const long cols = lv.ColumnHeaders().Count();
    for (long pos = 1; pos <= Mod_Ref::MRf_MdlTbl.Count(); ++pos) {
        Mod_Ref::Set_Mdl_Fld(pos);
        if (!Chk_Mdl_DOb()) continue;
        const std::wstring name = Mod_Ref::MRf_MdlNam, img = Mod_Ref::Set_Mdl_Img();
        forms::ListItem& it = lv.Add_Item(0, name, L" " + name, {}, img);
        it.ForeColor = static_cast<forms::Color>(s.ClrMdl);
        it.Bold = s.BldMdl == 1;
        Lst_Subs(it, cols);
        auto sub = [&](long i) -> forms::ListSubItem& { return it.ListSubItems().Item(i); };
        sub(13).Text = name;
        if (tips) it.ToolTipText = name + Mod_Ref::Set_Icn_NmJ(img);
        std::wstring entry;
        if (Lst_Upd(1, name, entry)) {
            sub(1).Text = Lst_Mrk(entry);
            Mod_FormS::Set_TTp_Txt(sub(1));
            sub(1).ForeColor = static_cast<forms::Color>(s.ClrMdl);
            sub(11).Text = Lst_Tim(entry);
            sub(14).Text = vb::Left(entry, 17);
        } else {
            sub(14).Text = L" " + name;
        }
        const Mod_Ref::Mdl_Ent& ent = Mod_Ref::MRf_MdlTbl.Item(pos);
        if (ent.Mem.Count() == 0 && !Chk_Def_Stm(name)) {
            sub(1).Text = L"－";
            Mod_FormS::Set_TTp_Txt(sub(1));
            sub(1).ForeColor = static_cast<forms::Color>(s.ClrMdl);
        }
        sub(2).Text = Mod_Ref::MRf_MdlDsc;
        sub(2).ForeColor = static_cast<forms::Color>(s.ClrCmt);
        sub(2).Bold = s.BldCmt == 1;
        if (tips) sub(2).ToolTipText = Mod_Ref::MRf_MdlDsc;
        long kinds[5] = {}, code = 0, cmt = 0, blank = 0;
        for (long m = 1; m <= ent.Mem.Count(); ++m) {
            Mod_Ref::Set_Mem_Inf(ent.Mem.Item(m));
            if (Mod_Ref::MRf_MemNam != Lst_Declare && Mod_Ref::MRf_MemKnd.size() == 1 &&
                Mod_Ref::MRf_MemKnd[0] >= L'0' && Mod_Ref::MRf_MemKnd[0] <= L'4')
                ++kinds[Mod_Ref::MRf_MemKnd[0] - L'0'];
            code += Mod_Ref::MRf_CodCnt;
            cmt += Mod_Ref::MRf_CmtCnt;
            blank += Mod_Ref::MRf_BlkCnt;
        }
        for (long k = 0; k < 5; ++k) sub(3 + k).Text = Edt_Count(kinds[k]);
        sub(8).Text = Lst_Num6(code);
        sub(9).Text = Lst_Num6(cmt);
        sub(10).Text = Lst_Num6(blank);
    }
    if (lv.ListItems().Count() > 0) Set_Modul_Seq();
    Mod_Form::Set_Lst_Pos(lv);
    lv.Visible(true);
    FCx_Modul->BackColor(FCx_Modul->ListIndex() <= 0 ? Lst_White : Lst_Cyan);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Modul");
}

void Frm_List::Set_Modul_Seq() try {
    forms::ListView& lv = *FLv_Modul;
    if (lv.ListItems().Count() == 0) return;
    Mod_Sub::Get_ACp_Inf();
    lv.Sorted(false);
    const int sq = Mod_SysInf::SysInfA.LstSq0;
    lv.ColumnHeaders().Item(1).Text = sq == 0 ? L"モジュール名 ▲" : sq == 1 ? L"モジュール名 ▼" : L"モジュール名 (変更順)";
    lv.SortKey(sq == 2 ? 14 : 13);
    lv.SortOrder(sq == 0 ? forms::lvwAscending : forms::lvwDescending);
    lv.Sorted(true);
    forms::ListItem* row = lv.ListItems().Find(Mod_Ref::MRf_MdlNam);
    lv.SelectedItem(row);
    lv.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Modul_Seq");
}

// ---- The procedure lists ----------------------------------------------------------------------------

// One row for the member record in the current fields; `all`: the all-procedures layout, `row` the
// row's place at creation. A list of every procedure makes a row for each of the project's members:
// each text is made once where it stays, the fields are read where they are held, and what every row
// of a module shares comes from `module`.
void Frm_List::Add_Mem_Row(bool all, long row, const Mdl_Row* module) {
    const auto& s = Mod_SysInf::SysInfA;
    const bool tips = s.TlTip == 1;
    // Nothing below changes the current fields.
    const std::wstring &mdl = Mod_Ref::MRf_MdlNam, &mem = Mod_Ref::MRf_MemNam, &knd = Mod_Ref::MRf_MemKnd,
                       &dsc = Mod_Ref::MRf_MemDsc;
    static std::wstring key;  // "module.member", made again for each row in the room of the last
    key.assign(mdl).append(1, L'.').append(mem);
    std::wstring img = Mod_Ref::Set_Mem_Img();
    const std::wstring_view name = mem == Lst_Declare ? std::wstring_view(L"【宣言部】") : std::wstring_view(mem);
    std::wstring text;
    text.reserve(name.size() + 1);
    text.append(1, L' ').append(name);
    forms::ListView& lv = *FLv_Membr;
    forms::ListItem& it = lv.Add_Item(0, key, std::move(text), {}, {});
    it.ForeColor = static_cast<forms::Color>(s.ClrPrc);
    it.Bold = s.BldPrc == 1;
    if (tips) {
        const std::wstring& kind = Icn_NmJ_Of(img);
        it.ToolTipText.reserve(name.size() + kind.size());
        it.ToolTipText.append(name).append(kind);
    }
    it.SmallIcon = std::move(img);
    const std::wstring mdl_img = !all ? std::wstring{} : module ? module->img : Mod_Ref::Set_Mdl_Img();
    Lst_Subs(it, lv.ColumnHeaders().Count(), all ? 3 : 0, all ? Lst_Hlp::Mdl_Col_Key(row, mdl_img) : L"");
    auto sub = [&](long i) -> forms::ListSubItem& { return it.ListSubItems().Item(i); };
    const long o = all ? 1 : 0;  // the all-procedures layout has the module column as sub-item 3
    // Reference mark: a Sub or Function nothing calls is red, unless the editor or the host calls it.
    std::wstring mark =
        mem.empty() ? Mod_Ref::Set_Ref_Mrk(mdl, mem) : Mod_Ref::Set_Ref_Mrk(std::wstring_view(key));
    const bool used = (knd != L"1" && knd != L"2") || mark.find(L'↑') != std::wstring::npos || Mod_FormS::Chk_NRf_Mem(mem);
    if (!used && mark.empty()) mark = L"－";
    forms::ListSubItem& ref = sub(2);
    ref.Text = std::move(mark);
    ref.ForeColor = used ? static_cast<forms::Color>(s.ClrPrc) : forms::RGB(255, 0, 0);
    Mod_FormS::Set_TTp_Txt(ref);
    if (all) {
        // Its text, image and boldness are the module runs' (Lst_Hlp::Set_Mdl_Run, after every sort).
        forms::ListSubItem& m = sub(3);
        m.Tag = mdl;
        m.ForeColor = static_cast<forms::Color>(s.ClrMdl);
        if (tips) m.ToolTipText = module ? module->tip : mdl + Mod_Ref::Set_Icn_NmJ(mdl_img);
        std::wstring& by_mdl = sub(13).Text;
        by_mdl.reserve(mdl.size() + mem.size());
        by_mdl.append(mdl).append(mem);
    }
    forms::ListSubItem& note = sub(3 + o);
    note.Text = dsc;
    note.ForeColor = static_cast<forms::Color>(s.ClrCmt);
    note.Bold = s.BldCmt == 1;
    const long nums[] = {Mod_Ref::MRf_CodCnt, Mod_Ref::MRf_CmtCnt, Mod_Ref::MRf_BlkCnt, Mod_Ref::MRf_DecCnt,
                         Mod_Ref::MRf_MaxNst};
    for (long i = 0; i < 5; ++i) sub(4 + o + i).Text = Lst_Num6(nums[i]);
    std::wstring& by_mem = sub(10 + o).Text;
    if (all) {
        by_mem.reserve(mem.size() + mdl.size());
        by_mem.append(mem).append(mdl);
    } else {
        by_mem = key;
    }
    if (tips) note.ToolTipText = dsc;
    std::wstring entry;
    if (Lst_Upd(2, key, entry)) {
        sub(1).Text = Lst_Mrk(entry);
        Mod_FormS::Set_TTp_Txt(sub(1));
        sub(1).ForeColor = static_cast<forms::Color>(s.ClrPrc);
        sub(9 + o).Text = Lst_Tim(entry);
        sub(11 + o).Text = vb::Left(entry, 17);
        it.Tag = vb::Mid(entry, 13, 5);
    } else {
        std::wstring& by_chg = sub(11 + o).Text;
        by_chg.reserve(key.size() + 1);
        by_chg.append(1, L' ').append(key);
    }
}

// Selects the caret procedure's row; a row missing from an unfiltered list queues its module for the
// next analysis (once) with a new analysis stamp.
void Frm_List::Sel_Crt_Row(forms::ListView& lv, const std::wstring& mdl) {
    const std::wstring key = mdl + L"." + Mod_Ref::MRf_MemNam;
    if (forms::ListItem* row = lv.ListItems().Find(key)) {
        lv.SelectedItem(row);
    } else if (FCx_Membr->ListIndex() <= 0) {
        Mod_Ref::MRf_AnlStm = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
        Mod_Service::Add_Col_Itm(Mod_Ref::MRf_ChgMdl, mdl, mdl);
    }
}

void Frm_List::Set_Membr() try {
    Mod_Sub::Get_ACp_Inf();
    const std::wstring mdl = Mod_Ref::MRf_MdlNam;
    Mod_Ref::Set_Mdl_Fld(mdl);
    Set_Mem_Lst();
    forms::ListView& lv = *FLv_Membr;
    if (Mod_Ref::MRf_MdlTbl.Count() == 0) {
        lv.Visible(true);
        return;
    }
    lv.Clear_Items();
    lv.Visible(false);
    lv.Sorted(false);
    if (const Mod_Ref::Mdl_Ent* ent = Mod_Ref::MRf_MdlTbl.Find(mdl)) {
        for (long m = 1; m <= ent->Mem.Count(); ++m) {
            Mod_Ref::Set_Mem_Inf(ent->Mem.Item(m));
            if (Chk_Mem_DOb()) Add_Mem_Row(false, lv.ListItems().Count() + 1);
        }
    }
    if (lv.ListItems().Count() > 0) Set_Membr_Seq();
    lv.Visible(true);
    FCx_Membr->BackColor(FCx_Membr->ListIndex() <= 0 ? Lst_White : Lst_Cyan);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Membr (" + Mod_Ref::Set_Mem_Img() + L"-" + Mod_Ref::MRf_MemKnd +
                       L"-" + Mod_Ref::MRf_MemNam + L")");
}

void Frm_List::Set_Membr_Seq() try {
    Mod_Sub::Get_ACp_Inf();
    const std::wstring mdl = Mod_Ref::MRf_MdlNam;
    const Mod_Ref::Mdl_Ent* ent = Mod_Ref::MRf_MdlTbl.Find(mdl);
    if (!ent || ent->Mem.Count() == 0) return;
    forms::ListView& lv = *FLv_Membr;
    lv.Sorted(false);
    const int sq = Mod_SysInf::SysInfA.LstSq1;
    lv.ColumnHeaders().Item(1).Text =
        sq == 0 ? L"プロシージャ名 ▲" : sq == 1 ? L"プロシージャ名 ▼" : L"プロシージャ名 (変更順)";
    lv.SortKey(sq == 2 ? 11 : 10);
    lv.SortOrder(sq == 0 ? forms::lvwAscending : forms::lvwDescending);
    lv.Sorted(true);
    Sel_Crt_Row(lv, mdl);
    lv.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_Membr_Seq");
}

void Frm_List::Set_MemAl() try {
    Set_MAl_Lst();
    Mod_Form::Set_Sts_Bar(*this, L"リストを設定しています", forms::RGB(0, 255, 0));
    forms::ListView& lv = *FLv_Membr;
    lv.Clear_Items();
    lv.Refresh();
    lv.Visible(false);
    lv.Sorted(false);
    auto& prog = Controls(Mod_FormS::Frm::FLb_Prog);
    const auto& frame = Controls(Mod_FormS::Frm::FPc_Prog);
    auto& bar = Controls(Mod_FormS::Frm::FSb_Info);
    const long count = Mod_Ref::MRf_MdlTbl.Count();
    for (long pos = 1; pos <= count; ++pos) {
        Mod_Ref::Set_Mdl_Fld(pos);
        const Mod_Ref::Mdl_Ent& ent = Mod_Ref::MRf_MdlTbl.Item(pos);
        Mdl_Row shared;  // the module's, once
        if (ent.Mem.Count() > 0) {
            shared.img = Mod_Ref::Set_Mdl_Img();
            if (Mod_SysInf::SysInfA.TlTip == 1)
                shared.tip = Mod_Ref::MRf_MdlNam + Mod_Ref::Set_Icn_NmJ(shared.img);
        }
        for (long m = 1; m <= ent.Mem.Count(); ++m) {
            Mod_Ref::Set_Mem_Inf(ent.Mem.Item(m));
            if (Chk_Mem_DOb()) Add_Mem_Row(true, lv.ListItems().Count() + 1, &shared);
        }
        prog.Width(frame.Width() * static_cast<float>(pos) / static_cast<float>(count));
        bar.Refresh();
    }
    if (lv.ListItems().Count() > 0) Set_MemAl_Seq();
    lv.Visible(true);
    FCx_Membr->BackColor(FCx_Membr->ListIndex() <= 0 ? Lst_White : Lst_Cyan);
    Controls(Mod_FormS::Frm::FPc_Status).Visible(false);
    Mod_Form::Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_MemAl");
}

void Frm_List::Set_MemAl_Seq() try {
    Mod_Sub::Get_ACp_Inf();
    const std::wstring mdl = Mod_Ref::MRf_MdlNam;
    forms::ListView& lv = *FLv_Membr;
    lv.Sorted(false);
    const int sq = Mod_SysInf::SysInfA.LstSq2;
    const bool by_mdl = sq != 0 && sq != 1 && sq != 2;
    lv.ColumnHeaders().Item(1).Text = sq == 1 ? L"プロシージャ名 ▼" : sq == 2 ? L"プロシージャ名 (変更順)" : L"プロシージャ名 ▲";
    lv.ColumnHeaders().Item(4).Text = by_mdl ? L"モジュール名 ▲" : L"モジュール名";
    lv.SortKey(by_mdl ? 13 : sq == 2 ? 12 : 11);
    lv.SortOrder(sq == 1 || sq == 2 ? forms::lvwDescending : forms::lvwAscending);
    lv.Sorted(true);
    Lst_Hlp::Set_Mdl_Run(lv, 3, Mod_SysInf::SysInfA.BldMdl == 1);
    Sel_Crt_Row(lv, mdl);
    lv.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_List -> Set_MemAl_Seq");
}
