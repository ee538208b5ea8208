// The document window's word processor: the application, the target documents, the format-definition
// document with its format table and sections, and the choice of another format-definition document.
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "docgen/Frm_Report.h"

#include "core/Mod_ApiDf.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Main_Wrd.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/com/Com_Obj.h"
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Status_Bar.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "runtime/Text_Cmp.h"

namespace w = office::word;
using namespace Mod_Main;

namespace {

// A document's full name as the format-definition document is compared by; "" when unreadable.
bool Rpt_Ful_Nam(const w::Document& d, std::wstring& name) {
    return vb::On_Error_Resume([&] { name = d.Path() + L"\\" + d.Name(); }) == 0;
}

}  // namespace

// ---- The word processor, by late binding ------------------------------------------------------------

bool Frm_Report::Ref_Wrd_App() try {
    const Fcs_Tmr_Grd tmr;
    if (MMn_WrdApp) {
        // The user may have ended Word since the last call, and the reference held does not show
        // it. Counting the documents is the probe: an error drops the reference and a new one is
        // fetched below.
        MMn_LstErr = vb::On_Error_Resume([&] { (void)MMn_WrdApp.Documents().Count(); });
        if (MMn_LstErr == 0) return true;
        MMn_WrdApp = {};
    }
    // A running Word is taken first. Only the two error numbers tested below lead to starting one;
    // another error is told to the user and ends with false.
    MMn_LstErr = vb::On_Error_Resume([&] { MMn_WrdApp = *com::GetObject(L"", L"Word.Application").As<w::Application>(); });
    if (MMn_LstErr != 0) {
        MMn_WrdApp = {};
        if (MMn_LstErr == w::Err_Cannot_Create || MMn_LstErr == w::Err_Server_Gone) {
            vb::Err().Clear();
            Sts_Txt(L"Wordを起動しています");
            MMn_LstErr = vb::On_Error_Resume([&] { MMn_WrdApp = *com::CreateObject(L"Word.Application").As<w::Application>(); });
            Sts_Txt(L"");
            if (MMn_LstErr != 0) {
                MMn_WrdApp = {};
                Mod_Service::Srv_Dsp_Msg(L"Wordを起動できません。|"
                                         L"ドキュメント生成機能の実行には、Microsoft Word 2000以降が必要です。    ",
                                         3, 0, 1, this);
            }
        } else {
            Mod_Service::Srv_Dsp_Msg(L"Wordを参照できません。    ", 3, 0, 1, this);
        }
    }
    return static_cast<bool>(MMn_WrdApp);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Ref_Wrd_App");
}

void Frm_Report::Act_Wrd_Win() try {
    if (!MMn_WrdApp) return;
    MMn_WrdHWd = win32::FindWindowA(L"OpusApp", nullptr);
    // Without a target document h stays 0 and the method returns before it shows or raises a
    // window. With one, the window is looked for by its title, such as "Report.doc - Microsoft
    // Word", and the window found by class serves when no title matches.
    long h = 0;
    if (MRp_TgtDoc) {
        h = win32::FindWindowA(nullptr, (MRp_TgtDoc.Name() + L" - Microsoft Word").c_str());
        if (h == 0) h = MMn_WrdHWd;
    }
    if (h == 0) return;
    MMn_WrdApp.Visible(true);
    if (MMn_WrdApp.Documents().Count() > 0) {
        Mod_ApiDf::Set_For_Grd(h, static_cast<long>(win32::GetWindowThreadProcessId(hWnd(), nullptr)));
        w::CommandBars bars = MMn_WrdApp.CommandBars();
        const long n = bars.Count();
        // Each bar gets its own Enabled value written back, so its state stays as it was. The
        // error handling sits inside the loop so that a bar refusing the write does not keep the
        // others from their turn.
        for (long i = 1; i <= n; ++i)
            vb::On_Error_Resume([&] {
                w::CommandBar b = bars.Item(i);
                b.Enabled(b.Enabled());
            });
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Act_Wrd_Win");
}

// A target document that cannot be added or opened is told; the run that asked for it then ends.
bool Frm_Report::Opn_Tgt_Doc(const std::wstring& status, const std::function<void()>& open) {
    Sts_Txt(status);
    // The error number is kept in a local because the status text is reset before it is looked at.
    const long err = vb::On_Error_Resume(open);
    Sts_Txt(L"");
    if (err != 0) {
        vb::Err().Clear();
        Mod_Service::Srv_Dsp_Msg(L"文書を開くことができません。    ", 3, 0, 1, this);
        return false;
    }
    // Act_Wrd_Win finds the window through MRp_TgtDoc, so it is set just for that call. Run_Rep
    // later takes its target from the active document.
    MRp_TgtDoc = MMn_WrdApp.ActiveDocument();
    Act_Wrd_Win();
    MRp_TgtDoc = {};
    return true;
}

bool Frm_Report::Opn_New_Doc() try {
    const Fcs_Tmr_Grd tmr;
    return Opn_Tgt_Doc(L"文書を追加しています", [] { MMn_WrdApp.Documents().Add(true); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Opn_New_Doc");
}

bool Frm_Report::Opn_Ext_doc() try {
    const Fcs_Tmr_Grd tmr;
    // The filter is pairs of label and pattern, each ended by a NUL. The NULs are appended as
    // characters because a string built from a literal would stop at the first one.
    const std::wstring filter = std::wstring(L"Word 文書") + L'\0' + L"*.DOC*" + L'\0';
    const std::wstring path = Mod_ApiDf::Dsp_Fil_Dlg(1, this, filter, Mod_ApiDf::Get_Spe_Fdr(5),
                                                     MMn_PrdNm + L" - [対象ドキュメント(Word文書)の選択]", L"");
    // No path means no document: Sel_Tgt_Doc takes the false as the end of the run, without a
    // further message.
    if (path.empty()) return false;
    return Opn_Tgt_Doc(L"文書を開いています", [&] { MMn_WrdApp.Documents().Open(path); });
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Opn_Ext_doc");
}

// ---- The format-definition document --------------------------------------------------------------

void Frm_Report::Opn_Tpl_Doc(const std::wstring& path, bool report) try {
    // A format-definition document the user has closed leaves a dead reference; reading its name
    // finds that out, and the reference is dropped before anything else uses it.
    if (MMn_TplDoc && vb::On_Error_Resume([&] { (void)MMn_TplDoc.Name(); }) != 0) MMn_TplDoc = {};
    if (!MMn_TplDoc && !Ref_Wrd_App()) return;
    w::Document prev;
    if (MMn_TplDoc) {
        std::wstring full;
        const bool read = Rpt_Ful_Nam(MMn_TplDoc, full);
        MMn_LstErr = read ? 0 : vb::Err().Number;
        // Letter case does not count in this comparison. For another path the document held moves
        // to prev, and the end of the method decides whether it is taken back or closed.
        if (!read || !vb::Eq_Txt(path, full)) {
            MRp_TplRdy = 0;
            if (read) prev = MMn_TplDoc;
            MMn_TplDoc = {};
        }
    }
    if (!MMn_TplDoc) {
        w::Documents docs = MMn_WrdApp.Documents();
        const long n = docs.Count();
        // A document already open in Word under this path is adopted as it is, without being
        // opened a second time.
        for (long i = 1; i <= n; ++i) {
            std::wstring full;
            w::Document d = docs.Item(i);
            if (Rpt_Ful_Nam(d, full) && vb::Eq_Txt(path, full)) {
                MMn_TplDoc = d;
                MRp_TplRdy = 1;
                break;
            }
        }
    }
    if (!MMn_TplDoc) {
        // The format names and the kept answer belong to the document held before. Dropping them
        // here makes the next Get_Fmt_Nam read the table afresh.
        MMn_FmtCol.reset();
        Kep_Ans = false;
        // Opening makes the new document the active one; the one active before is remembered so
        // that it can be put in front again, which matters to Sel_Tgt_Doc when it looks at the
        // active document.
        w::Document back;
        vb::On_Error_Resume([&] {
            if (MMn_WrdApp.Documents().Count() > 0) back = MMn_WrdApp.ActiveDocument();
        });
        forms::Screen::MousePointer(11);
        vb::On_Error_Resume([&] { Sts_Txt(L"書式定義ドキュメントを開いています"); });
        const long err = vb::On_Error_Resume([&] { MMn_WrdApp.Documents().Open(path); });
        forms::Screen::MousePointer(0);
        vb::On_Error_Resume([&] { Sts_Txt(L""); });
        if (err != 0) {
            if (report) Mod_Service::Srv_Dsp_Msg(L"書式定義ドキュメントを開くことができません。    ", 3, 0, 1, this);
        } else {
            vb::On_Error_Resume([&] {
                w::Document act = MMn_WrdApp.ActiveDocument();
                // The marker text tells a format-definition document from any other. A document
                // without it is closed again and MRp_TplRdy is not raised.
                if (act.Range().Text().find(Mod_Docgen::Tpl_Mrk) == std::wstring::npos) {
                    Mod_Service::Srv_Dsp_Msg(L"書式定義ドキュメント以外の文書が選択されました。    ", 3, 0, 1, this);
                    act.Close();
                } else {
                    MMn_TplDoc = act;
                    act.Windows(1).WindowState(w::wdWindowStateMinimize);
                    MRp_TplRdy = 1;
                    if (back) back.Activate();
                }
            });
        }
        vb::Err().Clear();
    }
    // When no document was won, the former one is taken back while MRp_TplRdy stays 0;
    // FBt_TplRf_Click and Run_Rep read the failure from that flag, not from MMn_TplDoc.
    if (!MMn_TplDoc) {
        MMn_TplDoc = prev;
    } else if (prev && !(prev == MMn_TplDoc)) {
        vb::On_Error_Resume([&] {
            // A former document whose window has the same caption as the new one is left open.
            // Otherwise its changes are saved before it is closed.
            if (prev.Windows(1).Caption() == MMn_TplDoc.Windows(1).Caption()) return;
            if (!prev.Saved()) prev.Save();
            prev.Close();
        });
        vb::Err().Clear();
    }
    Set_Tpl_Ctl();
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Opn_Tpl_Doc");
}

// Reads the format table when it was not read yet or the document changed. A No to the save question
// leaves the document changed (so closing it lets the word processor ask) and is kept: the question
// does not come again in this window for those changes.
void Frm_Report::Get_Fmt_Nam() try {
    // The table is read again only when none is held, or when the document has unsaved changes for
    // which no No was given yet.
    if (MMn_FmtCol && (MMn_TplDoc.Saved() || Kep_Ans)) return;
    w::Document back;
    vb::On_Error_Resume([&] { back = MMn_WrdApp.ActiveDocument(); });
    MMn_TplDoc.Activate();
    if (!MMn_TplDoc.Saved()) {
        // 6 is the Yes of the message box; anything else counts as a No.
        if (Mod_Service::Srv_Dsp_Msg(L"書式定義ドキュメントが変更されました。    ||保存しますか。", 2, 4, 1, this) == 6) {
            Sts_Txt(L"書式定義ドキュメントを保存しています");
            MMn_TplDoc.Save();
        } else {
            Kep_Ans = true;
        }
    }
    Sts_Txt(L"定義書式を確認しています");
    w::Window win = MMn_TplDoc.Windows(1);
    win.Selection().End(0);
    win.ScrollIntoView(win.Selection().Range());
    // Word is hidden for the reading because Rd_Fmt_Tbl moves the selection through the whole
    // document. Afterwards the caret goes back to the start and Word is shown again.
    MMn_WrdApp.Visible(false);
    win32::DoEvents();
    MMn_FmtCol = Mod_Docgen::Rd_Fmt_Tbl(MMn_TplDoc);
    // Report 0 lets these two sections be absent: the ranges are then empty and no message comes.
    MMn_CmHRng = Ext_Fmt_Rng(L"RCMH", 0);
    MMn_CmFRng = Ext_Fmt_Rng(L"RCMF", 0);
    Sts_Txt(L"");
    win.Selection().Start(0);
    win.Selection().End(0);
    win.ScrollIntoView(win.Selection().Range());
    MMn_WrdApp.Visible(true);
    if (back) back.Activate();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Get_Fmt_Nam");
}

// Returns an empty range when the section is missing, and tells the user only for report 1.
// Chk_Fmt_Sec hands the value of a check box in here, so a section whose box is not ticked may be
// missing silently.
office::word::Range Frm_Report::Ext_Fmt_Rng(const std::wstring& id, long report) try {
    w::Range r = Mod_Docgen::Fnd_Fmt_Rng(MMn_TplDoc, id);
    if (!r && report == 1) {
        vb::On_Error_Resume([&] { SetFocus(); });
        // The last letter of the id picks the word for the message: "R21H" gives 見出, "R02D" gives
        // 明細, other endings leave the word out.
        const wchar_t last = id.empty() ? 0 : id.back();
        const std::wstring part = last == L'H' ? L"見出" : last == L'D' ? L"明細" : L"";
        Mod_Service::Srv_Dsp_Msg(MRp_KndNm + L"の" + part + L"書式を取得できません。    ", 3, 0, 1, this);
    }
    return r;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Report -> Ext_Fmt_Rng " + id);
}

// ---- The buttons ------------------------------------------------------------------------------------

// Another format-definition document. The one held is closed only when another took its place: a
// path naming it in another letter case keeps it.
void Frm_Report::FBt_TplRf_Click() try {
    auto& s = Mod_SysInf::SysInfB;
    // The document and its full name are taken now, because Opn_Tpl_Doc may exchange and close it,
    // after which the name can no longer be read.
    w::Document prev = MMn_TplDoc;
    std::wstring prev_full;
    if (prev) Rpt_Ful_Nam(prev, prev_full);
    const std::wstring cap = Tpl_Pth();
    // The dialog opens where the current document lies: "C:\A\B.DOC" gives the folder "C:\A\" and
    // the file "B.DOC". If the file is gone its name is dropped, and if the folder fails its check
    // too, MMn_DatFdr is used.
    std::wstring folder = MMn_DatFdr, file;
    const size_t bs = cap.rfind(L'\\');
    if (bs != std::wstring::npos && bs > 0) {
        folder = cap.substr(0, bs + 1);
        file = cap.substr(bs + 1);
        if (!vb::Fso::FileExists(cap)) {
            file.clear();
            if (!Mod_Service::Srv_Chk_Fdr(folder)) folder = MMn_DatFdr;
        }
    }
    std::wstring path;
    {
        // The block ends the guard with the dialog, before the document is opened.
        const Fcs_Tmr_Grd tmr;
        const std::wstring filter = std::wstring(L"Word 文書") + L'\0' + L"*.DOC" + L'\0';
        path = Mod_ApiDf::Dsp_Fil_Dlg(1, this, filter, folder, MMn_PrdNm + L" - [書式定義ドキュメント(Word文書)の選択]", file);
    }
    if (path.empty()) return;
    Opn_Tpl_Doc(path, true);
    // The chosen document was not accepted, so the caption and the stored path keep naming the
    // former one.
    if (MRp_TplRdy == 0) return;
    const size_t ps = path.rfind(L'\\');
    Ctl<forms::Label>(L"FLb_TplDn").Caption(
        vb::Replace(ps == std::wstring::npos ? path : path.substr(ps + 1), L".DOC", L"", 1, -1, vb::vbTextCompare));
    Set_Tpl_Pth(path);
    s.TplFL = path;
    if (prev && !prev_full.empty() && !vb::Eq_Txt(prev_full, path) && !(prev == MMn_TplDoc)) {
        // Opn_Tpl_Doc may have closed this document already, so an error here is expected and
        // dropped. Marking it as saved keeps Close from asking.
        vb::On_Error_Resume([&] {
            prev.Saved(true);
            prev.Close();
        });
        vb::Err().Clear();
    }
    Set_Prj_Inf();
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FBt_TplRf_Click");
}

void Frm_Report::FBt_OpenDc_Click(int Index) try {
    if (Index == 0) {
        Opn_Ext_doc();
    } else if (Mod_Service::Srv_Dsp_Msg(L"新規文書を開きますか。    ", 2, 4, 1, this) != 7) {
        Opn_New_Doc();
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Report -> FBt_OpenDc_Click");
}
