// The generation run of the document window: the format sections of the kind located, the target
// document chosen, the work document, the generator of the kind, and the hand-back with the caret at
// the start of the report. The user's clipboard is kept through the run and put back at its end, on
// the failure path too; the work document never outlives the run.
#include "core/Mod_Main_Err.h"
#include "docgen/Frm_Report.h"

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Picture_Box.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_SFn.h"

namespace w = office::word;
using namespace Mod_Main;

namespace {

// What a run leaves behind that each exit undoes: the work document closed unsaved, the references of
// the run dropped.
void Rpt_Cls_Run(Frm_Report& f) {
    vb::On_Error_Resume([&] {
        if (f.MRp_WrkDoc) {
            f.MRp_WrkDoc.Saved(true);
            f.MRp_WrkDoc.Close();
        }
    });
    f.MRp_WrkDoc = {};
    f.MRp_TgtDoc = {};
    f.MRp_FmtSec.clear();
    vb::Err().Clear();
}

}  // namespace

// The generation driver. A start while a run is under way (a second key or click let through while
// the run pumps messages) is ignored.
void Frm_Report::FBt_Report_Click() {
    if (MRp_RunFlg) return;
    MRp_RunFlg = true;
    // Paused by hand, not by a guard: after a failure the report in the handler below stops the
    // timer for good, which a guard given back after it would undo.
    const bool tmr = Cal_Set_Tmr(false);
    forms::Screen::MousePointer(11);
    Mod_Form::Clp_Sav clip;
    clip.Save();
    try {
        Run_Rep();
    } catch (...) {
        // What was written stays in the target; the report says so.
        const bool wrote = static_cast<bool>(MRp_WrkDoc);
        Rpt_Cls_Run(*this);
        clip.Restore();
        MRp_RunFlg = false;
        forms::Screen::MousePointer(0);
        Mod_Main::Err_End(wrote ? L"Frm_Report -> FBt_Report_Click 生成途中の内容は対象文書に残っています"
                                : L"Frm_Report -> FBt_Report_Click");
        return;
    }
    Rpt_Cls_Run(*this);
    clip.Restore();
    MRp_RunFlg = false;
    forms::Screen::MousePointer(0);
    Cal_Set_Tmr(tmr);
}

void Frm_Report::Run_Rep() {
    Sav_Opt_Prm();
    Opn_Tpl_Doc(vb::Trim(Tpl_Pth()), true);
    if (MRp_TplRdy == 0) {
        vb::On_Error_Resume([&] { Controls(L"FBt_TplRf").SetFocus(); });
        return;
    }
    if (!Chk_Fmt_Sec()) return;
    if (!Sel_Tgt_Doc()) return;

    MMn_WrdApp.Visible(false);
    MMn_WrdApp.ScreenUpdating(false);
    win32::DoEvents();
    MRp_TgtDoc = MMn_WrdApp.ActiveDocument();
    MMn_WrdApp.Documents().Add();
    MRp_WrkDoc = MMn_WrdApp.ActiveDocument();
    w::Selection sel = MRp_TgtDoc.Windows(1).Selection();
    const size_t slot = static_cast<size_t>(std::clamp<long>(MRp_KndIx, 0, 23));
    if (Mod_SysInf::SysInfA.Posit[slot] == 1) sel.Start(MRp_TgtDoc.Range().End());
    if (MRp_TgtDoc.Range().End() > 1) sel.InsertBreak(w::wdSectionBreakNextPage);
    MRp_PgsPnd = true;
    const long start = sel.Start();
    MRp_BlkCnt = 0;
    if (MRp_KndNo != 21) Set_Pgl_Bar(L"生成中");
    Gen_Rep_Knd();
    Fit_Rep_Tbl(start);
    Controls(Mod_FormS::Frm::FPc_Status).Visible(false);
    MRp_WrkDoc.Saved(true);
    MRp_WrkDoc.Close();
    MRp_WrkDoc = {};

    MRp_TgtDoc.Activate();
    w::Window win = MRp_TgtDoc.Windows(1);
    win.SetFocus();
    win.Selection().Start(start);
    win.Selection().End(start);
    win.ScrollIntoView(win.Selection().Range());
    MMn_WrdApp.ScreenUpdating(true);
    MMn_WrdApp.ActiveWindow().WindowState(w::wdWindowStateNormal);
    MMn_WrdApp.Visible(true);
    Act_Wrd_Win();
}

bool Frm_Report::Own_Fmt_Doc() const {
    bool own = false;
    vb::On_Error_Resume([&] {
        own = vb::Read_All_Bytes(vb::Trim(Tpl_Pth())) == vb::Read_All_Bytes(MMn_PgmFdr + L"\\" + Mod_SysInf::TplFil);
    });
    vb::Err().Clear();
    return own;
}

void Frm_Report::Fit_Rep_Tbl(long start) {
    const long end = MRp_TgtDoc.Windows(1).Selection().Start();
    if (end <= start || !Own_Fmt_Doc()) return;
    const w::Tables tables = MRp_TgtDoc.Range(start, end).Tables();
    // A table the word processor will not fit keeps the widths of its format: ignored.
    for (long i = 1; i <= tables.Count(); ++i)
        vb::On_Error_Resume([&] { tables.Item(i).AutoFitBehavior(w::wdAutoFitContent); });
    vb::Err().Clear();
}

// Locates the sections the kind needs; false (each missing one told) when one is missing.
bool Frm_Report::Chk_Fmt_Sec() {
    w::Document back;
    vb::On_Error_Resume([&] { back = MMn_WrdApp.ActiveDocument(); });
    vb::Err().Clear();
    MMn_TplDoc.Activate();
    Sts_Txt(L"書式を確認しています");
    MMn_WrdApp.Visible(false);
    win32::DoEvents();
    Refresh();

    const std::wstring pfx = L"R" + vb::Format(MRp_KndNo, L"00");
    MRp_FmtSec.clear();
    bool ok = true;
    auto look = [&](wchar_t part, long mode) {
        w::Range r = Ext_Fmt_Rng(pfx + part, mode);
        if (r) MRp_FmtSec[part] = r;
        else if (mode == 1) ok = false;
    };
    if (MRp_KndNo >= 70 && MRp_KndNo <= 77) {
        w::Range r = Ext_Fmt_Rng(pfx + L'U', 1);
        if (r) MRp_FmtSec[L'H'] = r;
        else ok = false;
    } else {
        look(L'H', 1);
        if (MRp_KndNo == 21) {
            auto box = [&](const wchar_t* name) { return static_cast<long>(Ctl<forms::CheckBox>(name).Value()); };
            const long arg = box(L"FCk_ArgLs"), ret = box(L"FCk_RtVLs"), val = box(L"FCk_ValLs"),
                       cns = box(L"FCk_CnsLs"), ref = box(L"FCk_RefLs");
            look(L'1', arg), look(L'A', arg), look(L'R', ret), look(L'2', val), look(L'V', val);
            look(L'3', cns), look(L'S', cns), look(L'4', ref), look(L'P', ref);
        } else {
            look(L'D', 1);
        }
    }

    Sts_Txt(L"");
    w::Window win = MMn_TplDoc.Windows(1);
    win.Selection().End(0);
    win.ScrollIntoView(win.Selection().Range());
    MMn_WrdApp.Visible(true);
    Refresh();
    if (!ok) return false;
    if (back) back.Activate();
    return true;
}

// Makes the target document the active one; false when the run ends here (the user was told).
bool Frm_Report::Sel_Tgt_Doc() {
    auto same_as_tpl = [&](const w::Document& d) {
        std::wstring path;
        vb::On_Error_Resume([&] { path = d.Path(); });
        vb::Err().Clear();
        return path == MMn_TplDoc.Path() && d.Name() == MMn_TplDoc.Name();
    };
    w::Documents docs = MMn_WrdApp.Documents();
    if (docs.Count() < 2) {
        vb::On_Error_Resume([&] { SetFocus(); });
        const long ans = Mod_Service::Srv_Dsp_Msg(
            L"生成対象の文書を選択しますか。    |"
            L"・既存の文書に生成するときは「はい」をクッリクし対象の文書を選択してください。    |"
            L"・新規の文書に生成するときは「いいえ」をクリックしてください。    |"
            L"・中止するときは「キャンセル」をクリックしてください。    |",
            2, 3, 1, this);
        if (ans == 6) {
            if (!Opn_Ext_doc()) return false;
        } else if (ans == 7) {
            if (!Opn_New_Doc()) return false;
        } else {
            return false;
        }
    }
    const long n = docs.Count();
    if (n > 2 && same_as_tpl(MMn_WrdApp.ActiveDocument())) {
        vb::On_Error_Resume([&] { SetFocus(); });
        Mod_Service::Srv_Dsp_Msg(L"作成対象の文書を特定できません。    |対象文書をActiveにしてから再実行してください。    ", 3, 0,
                                 1, this);
        return false;
    }
    if (n == 2) (same_as_tpl(docs.Item(1)) ? docs.Item(2) : docs.Item(1)).Activate();
    if (Ctl<forms::OptionButton>(L"FOp_Posit", 0).Value() &&
        MMn_WrdApp.ActiveDocument().Windows(1).Selection().Tables().Count() > 0) {
        vb::On_Error_Resume([&] { SetFocus(); });
        Mod_Service::Srv_Dsp_Msg(L"表に隣接する位置には生成できません。    |表の最終行の直後に１行以上の空白行が必要です。    |", 3,
                                 0, 1, this);
        return false;
    }
    return true;
}

void Frm_Report::Gen_Rep_Knd() {
    switch (MRp_KndNo) {
        case 1: Gen_Mdl_Rep(); break;
        case 11: Gen_Mem_Rep(); break;
        case 2:
        case 3:
        case 4: Gen_Def_Rep(); break;
        case 5: Gen_Typ_Rep(); break;
        case 21: Gen_Prc_Rep(); break;
        default:
            if (MRp_KndNo >= 70 && MRp_KndNo <= 77) Gen_Usr_Rep();
    }
}
