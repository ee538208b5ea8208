// Replace and undo: the hit lines of the current slot rewritten with the dialog's pairs, each old
// line kept for one undo, and the search repeated for the new words.
#include "analysis/Mod_Ref.h"
#include "analysis/Mod_SysInf_Upd.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Save_Restore.h"
#include "runtime/Text_Cmp.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "search/Frm_Replace.h"
#include "search/Frm_Search.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_SFn.h"
#include "toolwin/Mod_Form_Sbr.h"

using namespace Srch;

namespace {

// After an edit: the analysis stamp, the module queued for re-analysis, the per-project file changed.
void Rep_Chg_Mdl(const std::wstring& module) {
    Mod_Ref::MRf_AnlStm = vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS");
    Mod_Service::Add_Col_Itm(Mod_Ref::MRf_ChgMdl, module, module);
    Mod_SysInf::MSI_UpdFlg = true;
}

std::shared_ptr<vbe::CodeModule> Rep_Cod(const std::wstring& module) {
    return Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
}

// The search text of words: "|" joins them when one holds a blank, else a blank; empty words left out.
// A bar inside a word is written "%|", which the search's start reads back as part of the word.
std::wstring Rep_Src_Txt(const std::vector<std::wstring>& words) {
    bool blank = false;
    for (const std::wstring& w : words) blank = blank || w.find(L' ') != std::wstring::npos;
    std::wstring out;
    for (const std::wstring& w : words)
        if (!w.empty()) out += vb::Replace(w, L"|", L"%|") + (blank ? L"|" : L" ");
    return vb::RTrim(out);
}

// The next occurrence of the target from `from` (0-based) under the compare mode, and its length.
size_t Rep_Find(const std::wstring& line, const std::wstring& target, const std::wstring& folded, size_t from,
                bool text, size_t& len) {
    if (!text) {
        len = target.size();
        return line.find(target, from);
    }
    for (size_t i = from; i < line.size(); ++i) {
        const size_t n = vb::Match_Txt_At(line, i, folded);
        if (n != std::wstring::npos && n > 0) {
            len = n;
            return i;
        }
    }
    return std::wstring::npos;
}

// A hit line's text as the code holds it: the record writer marks each line of a comment statement
// with "'~~~" and one digit at its end; a code line keeps whatever its own comment holds.
std::wstring Rep_Lin_Txt(const std::wstring& text, bool comment) {
    const size_t n = text.size();
    if (comment && n >= 5 && text.compare(n - 5, 4, L"'~~~") == 0 && text[n - 1] >= L'0' && text[n - 1] <= L'9')
        return text.substr(0, n - 5);
    return text;
}

// Lines left alone because they no longer held the text they were known to hold.
void Rep_Skp_Msg(long skipped, forms::Form* owner) {
    if (skipped == 0) return;
    Mod_Service::Srv_Dsp_Msg(L"変更されていた " + std::to_wstring(skipped) + L" 行は書き換えませんでした。    ", 3, 0, 0,
                             owner);
}

}  // namespace

void Frm_Search::FBt_Replace_Click() try {
    if (!Src_Slt_Inf.Current().RepAlw) return;
    if (MMn_RepWrd.size() > 20) {
        Dsp_Src_Msg(L"置換対象文字列数が上限（２０）を超えているため実行できません。    ", 3, 0, 0);
        return;
    }
    MMn_RepAcc = false;
    Mod_Form::Exc_SFn_Frm(Frm_Replace::Form_Name, this);
    if (!MMn_RepAcc) return;
    Rep_Word();
    Rep_Rpt_Src(true);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_Replace_Click");
}

void Frm_Search::FBt_Redo_Click() try {
    Rdo_Word();
    Rep_Rpt_Src(false);
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> FBt_Redo_Click");
}

// After a replacement or its undo: the current slot searched again without the size question, undo
// offered or withdrawn, the result view given the focus.
void Frm_Search::Rep_Rpt_Src(bool undo) {
    const long cur = Src_Slt_Inf.Cur;
    Clr_Res_Viw(cur, 0);
    {
        const vb::Save_Restore rerun(Rerun_Flg, true);
        Src_Start_Proc(0);
    }
    Src_Slt_Inf[cur].RdoAlw = undo;
    FPc_Base_Resize();
    vb::On_Error_Resume([&] { FRt_Result(cur).SetFocus(); });
}

// Ctrl or Alt with H replaces (only while the slot allows it, as its button), with R undoes.
void Frm_Search::Form_KeyUp(int& KeyCode, int Shift) try {
    if (Shift != 2 && Shift != 4) return;
    auto& hst = Controls(L"FLv_Hstry");
    auto& ddl = Controls(L"FLv_DDLst");
    switch (KeyCode) {
    case 80:
        if (Controls(L"FPc_Hstry").Visible() && !hst.Visible()) {
            ddl.Visible(false);
            hst.Tag(L"Key");
            Dsp_Hst_Viw();
        } else {
            hst.Visible(false);
        }
        break;
    case 76:
        if (!ddl.Visible()) {
            hst.Visible(false);
            ddl.Tag(L"Key");
            Dsp_DDL_Viw();
        } else {
            ddl.Visible(false);
        }
        break;
    case 70: FBt_Start_Click(); break;
    case 72: FBt_Replace_Click(); break;
    case 82: FBt_Redo_Click(); break;
    case 69: FBt_SLine_Click(); break;
    case 85: FBt_Update_Click(); break;
    default: break;
    }
} catch (...) {
    Mod_Main::Err_End(L"Frm_Search -> Form_KeyUp");
}

void Frm_Search::Rep_Word() try {
    const long cur = Src_Slt_Inf.Cur;
    Slt_Rec& s = Src_Slt_Inf[cur];
    Mod_Form::Can_Sel_Chr(nullptr);
    auto& bar = Ctl<forms::StatusBar>(L"FSb_Info");
    Mod_Form::Set_SBr_Fmt(bar, 1);
    bar.Panels().Item(1).Text(L"置換処理を実行しています");
    Refresh();
    forms::Screen::MousePointer(11);
    FRt_Result(cur).MousePointer(11);
    Rdo_Wrd = MMn_SrcWrd;
    Rdo_Lst = std::vector<std::wstring>{};
    Rdo_New.clear();
    long skipped = 0;
    const bool text = s.CCmp == 1;
    const bool whole = s.KndCd == 1;
    const std::wstring after = MMn_WrdSep + L"%&!#$@";
    std::vector<std::wstring> folded;
    for (const std::wstring& t : MMn_RepTrg) folded.push_back(vb::Fold_Txt(t));
    const forms::ListBox& list = FLs_Result(cur);
    bool comment = false;  // whether the statement of the record at hand is a comment
    for (long i = 1; i < list.ListCount(); ++i) {
        const std::wstring item = list.List(i);
        if (item.empty() || item.back() != L'R') continue;
        const std::vector<std::wstring> f = vb::Split(item, L"\t");
        if (f.size() < 6) continue;
        const std::wstring& module = f[1];
        if (vb::CLng(f[4]) % 100 == 0) comment = vb::LTrim(f[5]).rfind(L"'", 0) == 0;
        const std::wstring old = Rep_Lin_Txt(f[5], comment);
        std::wstring line = old;
        bool changed = false;
        for (size_t k = 0; k < MMn_RepTrg.size() && k < MMn_RepWrd.size(); ++k) {
            const std::wstring& target = MMn_RepTrg[k];
            const std::wstring& repl = MMn_RepWrd[k];
            if (target.empty() || target == repl) continue;
            size_t pos = 0, len = 0;
            while (pos < line.size()) {
                const size_t p = Rep_Find(line, target, folded[k], pos, text, len);
                if (p == std::wstring::npos) break;
                bool ok = true;
                if (whole) {
                    const wchar_t before = p == 0 ? L' ' : line[p - 1];
                    const wchar_t next = p + len >= line.size() ? L' ' : line[p + len];
                    ok = MMn_WrdSep.find(before) != std::wstring::npos && after.find(next) != std::wstring::npos;
                }
                if (ok) {
                    line = line.substr(0, p) + repl + line.substr(p + len);
                    changed = true;
                    pos = p + repl.size();
                } else {
                    pos = p + len;
                }
            }
        }
        if (!changed) continue;
        const long key = vb::CLng(f[4]);
        const long number = key / 100 + key % 100;
        auto cm = Rep_Cod(module);
        // A line label the record left out stays in front of the rewritten line and in its undo.
        // A line that no longer holds the recorded text was edited since the search: left alone.
        std::wstring was = old;
        const std::wstring code(cm->Line(number));
        if (code != old) {
            const size_t lbl = code.size() > old.size() ? code.size() - old.size() : 0;
            if (lbl == 0 || code.compare(lbl, old.size(), old) != 0) {
                ++skipped;
                continue;
            }
            line = code.substr(0, lbl) + line;
            was = code;
        }
        cm->ReplaceLine(number, line);
        Rdo_Lst->push_back(module + L"\t" + std::to_wstring(number) + L"\t" + was);
        Rdo_New.push_back(line);
        Rep_Chg_Mdl(module);
    }
    {
        const Evt_Grd evt;
        Ctl<forms::TextBox>(L"FTx_SrcWd").Text(Rep_Src_Txt(MMn_RepWrd));
        if (s.KndCd == -1) {
            s.KndCd = 0;
            Ctl<forms::ComboBox>(L"FCx_Object").ListIndex(0);
            Ctl<forms::OptionButton>(L"FOp_Cond", MMn_RepWrd.size() < 2 ? 0 : 1).Value(true);
        }
    }
    FRt_Result(cur).MousePointer(1);
    forms::Screen::MousePointer(0);
    s.RepAlw = true;
    FPc_Base_Resize();
    bar.Panels().Item(1).Text(L"");
    Refresh();
    Rep_Skp_Msg(skipped, this);
} catch (...) {
    // Nothing stays half replaced: the lines written so far go back before the error goes on, and
    // with them the undo data.
    try {
        Rdo_Lines();
    } catch (...) {
    }
    Rdo_Lst.reset();
    Rdo_New.clear();
    Mod_Main::Err_Pass(L"Frm_Search -> Rep_Word");
}

long Frm_Search::Rdo_Lines() {
    long skipped = 0;
    if (!Rdo_Lst) return 0;
    for (size_t i = Rdo_Lst->size(); i-- > 0;) {
        const std::wstring& e = (*Rdo_Lst)[i];
        const std::vector<std::wstring> f = vb::Split(e, L"\t");
        const std::wstring text = f.size() > 2 ? e.substr(f[0].size() + f[1].size() + 2) : L"";
        auto cm = Rep_Cod(f[0]);
        const long number = vb::CLng(f[1]);
        // Only a line that still holds what the replacement wrote is put back.
        if (i >= Rdo_New.size() || cm->Line(number) != Rdo_New[i]) {
            ++skipped;
            continue;
        }
        cm->ReplaceLine(number, text);
        Rep_Chg_Mdl(f[0]);
    }
    return skipped;
}

void Frm_Search::Rdo_Word() try {
    const long cur = Src_Slt_Inf.Cur;
    Mod_Form::Can_Sel_Chr(nullptr);
    if (!Rdo_Lst) return;
    forms::Screen::MousePointer(11);
    FRt_Result(cur).MousePointer(11);
    const long skipped = Rdo_Lines();
    Rdo_Lst.reset();
    Rdo_New.clear();
    {
        const Evt_Grd evt;
        Ctl<forms::TextBox>(L"FTx_SrcWd").Text(Rep_Src_Txt(Rdo_Wrd));
    }
    FRt_Result(cur).MousePointer(1);
    forms::Screen::MousePointer(0);
    Mod_Form::Can_Sel_Chr(nullptr);
    Rep_Skp_Msg(skipped, this);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Search -> Rdo_Word");
}
