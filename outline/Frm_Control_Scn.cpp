// The outline scan of a procedure: its statements read from the code module, classified, and written
// as outline lines into the current view's hidden list, then its rich text built.
#include <algorithm>
#include <cwchar>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "outline/Frm_Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Globals.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Code_Page.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Outline {

namespace {

using Mod_Main::Ctl_Viw_Inf;

// Five digits at least, as Format(n, "00000") writes them.
std::wstring Scn_Fm5(long n) {
    // The sign is put in front after padding: 42 gives "00042", -7 gives "-00007", and 123456
    // stays as it is. Chk_Inst relies on this form to find line numbers in the reference text.
    std::wstring d = std::to_wstring(n < 0 ? -n : n);
    if (d.size() < 5) d.insert(0, 5 - d.size(), L'0');
    return n < 0 ? L"-" + d : d;
}

// A word in a blank-delimited keyword list.
bool Scn_In(const wchar_t* list, const std::wstring& w) {
    // The word is looked up together with its surrounding blanks, so "End" does not match inside a
    // longer word. Letter case counts.
    return !w.empty() && std::wstring_view(list).find(L" " + w + L" ") != std::wstring_view::npos;
}

// Every list must begin and end with a blank, or Scn_In would miss its first or last word.
const wchar_t* const Scn_Opn = L" If Select For Do While With ";
// Words that close a block when they follow End; Scn_Prc below holds those that end or leave a
// procedure.
const wchar_t* const Scn_EndBlk = L" If Select With ";
const wchar_t* const Scn_Lop = L" Next Loop Wend ";
const wchar_t* const Scn_Prc = L" Sub Function Property ";
const wchar_t* const Scn_Brn = L" Else ElseIf Case ";

// 1-based position of `what` in `text` from `from`, 0 when absent (case-sensitive).
long Scn_Pos(const std::wstring& text, const std::wstring& what, long from = 1) {
    // `from` must be at least 1, since a zero would wrap to a huge offset and find nothing.
    const size_t p = text.find(what, static_cast<size_t>(from - 1));
    return p == std::wstring::npos ? 0 : static_cast<long>(p) + 1;
}
// 1-based position of the last `c` before position `before`, 0 when there is none.
long Scn_Bck(const std::wstring& text, wchar_t c, long before) {
    // Nothing lies before position 1, and the subtraction below would go negative. In "a|b|c" with
    // `before` 4, the search starts at "b" and returns 2.
    if (before <= 1) return 0;
    const size_t p = text.rfind(c, static_cast<size_t>(before - 2));
    return p == std::wstring::npos ? 0 : static_cast<long>(p) + 1;
}

// The levels a loop closer closes: one, or one per counter of a "Next j, i".
long Scn_Nxt(const std::wstring& w1, const std::wstring& code) {
    // For "Next j, i" the text after the keyword splits into two non-empty parts, giving 2. A bare
    // Next has none and is raised to 1.
    if (w1 != L"Next") return 1;
    long n = 0;
    for (const std::wstring& part : vb::Split(code.substr(4), L",")) n += vb::Trim(part).empty() ? 0 : 1;
    return std::max(1L, n);
}

}  // namespace

// Meant for views whose controls are loaded. Clr_Res_Viw creates the element and sets Lod, which
// Chg_Res_Viw checks before calling this for each view.
forms::RichTextBox& Frm_Control::Viw_Box(long view) const {
    return Ctl<forms::RichTextBox>(L"FRt_Result", static_cast<int>(view));
}
forms::ListBox& Frm_Control::Viw_Lst(long view) const {
    return Ctl<forms::ListBox>(L"FLs_Result", static_cast<int>(view));
}

// Runs the scan in stages: reset the state, cut out this procedure's references, find its line
// range, collect the call lines, feed statement after statement to Chk_Inst, then have Set_Res_RTx
// turn the list into rich text. The names and filters must already be in the current view's
// record, as Dsp_Start_Proc arranges.
void Frm_Control::Src_Main() try {
    using namespace Mod_Ref;
    auto& v = Ctl_Viw_Inf.Now();
    const long view = Ctl_Viw_Inf.Cur;
    win32::SetCursor(Mod_Main::MMn_CurWait);
    // The nesting limit is carried over the reset, because Dsp_Start_Proc or Chg_Res_Viw set it
    // for this very scan.
    const long lim = s_.LvlLim;
    s_ = Ctl_Scn_Sta{};
    s_.LvlLim = lim;

    // This procedure's references: all of them are written together in its module's text.
    std::wstring mtx;
    // A module without a reference table, or a failed lookup, leaves the text empty; the outline
    // is then built without call lines.
    vb::On_Error_Resume([&] {
        if (const auto t = MRf_RefTbl.Find(v.Mdl)) mtx = t->View();
    });
    // The closing "#" keeps a name such as Run from matching RunAll.
    const std::wstring key = L"%" + v.Mdl + L"." + v.Mem + L"#";
    const long a = Scn_Pos(mtx, key);
    long b = 0;
    if (a > 0) {
        // From the first to the last record with this key, and on to the "%" that starts the next
        // one. In "%M.A#..%M.A#..%M.B#.." the slice ends just before the third "%"; with no
        // further "%" it runs to the end of the text.
        const size_t last = mtx.rfind(key);
        b = last == std::wstring::npos ? 0 : static_cast<long>(last) + 1;
        if (b > 0) {
            const long nxt = Scn_Pos(mtx, L"%", b + 1);
            b = nxt > 0 ? nxt : static_cast<long>(mtx.size()) + 1;
        }
    }
    if (a > 0 && a < b) s_.PrcRef = mtx.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));

    // The line range. A procedure that no longer exists has none: nothing is written then, rather than
    // the lines of the procedure read before.
    MRf_MdlNam = v.Mdl;
    MRf_MemNam = v.Mem;
    s_.RngOk = Mod_Sub::Get_CMm_Inf();
    if (s_.RngOk) {
        s_.SLn = Mod_Sub::ACp_Inf.Mem_SLn;
        // The declaration section has no heading to skip; with 0 here every one of its statements
        // passes the StmLin > BLn test below.
        s_.BLn = v.Mem == L"%Declare" ? 0 : Mod_Sub::ACp_Inf.Mem_BLn;
        // The last line is inclusive: a start of 10 and a count of 5 give 14.
        s_.ELn = s_.SLn + Mod_Sub::ACp_Inf.Mem_Cnt - 1;
    }

    Ref_Fld rf;
    rf.CalMdl = v.Mdl;
    rf.CalPrc = v.Mem;
    rf.StrPos = 1;
    // Each round reads one reference record of this caller. The callee fields are emptied and
    // StrPos moved on before the next call, otherwise the search would not go forward from the
    // same state.
    while (Set_Ref_Fld(MRf_RefTxt(), rf)) {
        // These numbers count from the procedure's first line, the same base as `rel` in Chk_Inst.
        for (const std::wstring& n : vb::Split(rf.LinLst, L" "))
            if (!n.empty()) s_.CalLin.push_back(std::wcstol(n.c_str(), nullptr, 10));
        s_.Cee.Add(rf.CeeMem + L"\t" + rf.LinLst);
        rf.CeeMdl.clear();
        rf.CeeMem.clear();
        rf.StrPos = rf.NxtPos;
    }

    // One lookup per statement: the call lines sorted once.
    std::sort(s_.CalLin.begin(), s_.CalLin.end());
    forms::ListBox& lst = Viw_Lst(view);
    lst.Clear();
    // Set_Hit_Lst writes through this pointer and so need not look up the control for each line.
    // It is restored on leaving, by an exception as well.
    const vb::Save_Restore scn_lst(scn_lst_, &lst);
    if (s_.RngOk && s_.ELn >= s_.SLn) {
        auto cm = Mod_Main::MMn_VBE->ActiveVBProject()->VBComponents()->Item(v.Mdl)->CodeModule();
        long from = s_.SLn;
        // With the whole procedure in scope, the lines up to the end of its heading are written
        // first, as kind "D". Otherwise `from` stays at the start and the StmLin test below drops
        // the heading.
        if (v.Scp == 0) {
            // The loop stops short of the last line, which is left to the classification below.
            for (long l = s_.SLn; l != s_.ELn; ++l) {
                const std::wstring s(cm->Line(l));
                const std::wstring t = vb::Replace(s, L"'", L"");
                // Apostrophes are removed before measuring, so a line holding nothing but them, or
                // one further character, is not written. Lines starting with "#" are left out too.
                if (vb::Trim(t).size() > 1 && !t.starts_with(L"#")) Set_Hit_Lst(s, l - s_.SLn + 1, L"D");
                from = l + 1;
                // The heading ends at the first line from BLn on that is not continued.
                if (!vb::RTrim(s).ends_with(L"_") && l >= s_.BLn) break;
            }
        }
        // Physical lines ending in " _" are joined into one statement, with line breaks kept
        // inside it. StmLin stays at the first of them, since that is the line the references and
        // the list go by.
        for (long l = from; l <= s_.ELn; ++l) {
            const std::wstring_view line = cm->Line(l);
            if (s_.StmTxt.empty()) {
                s_.StmLin = l;
                s_.StmTxt = line;
            } else {
                s_.StmTxt += L"\r\n";
                s_.StmTxt += line;
            }
            if (!vb::RTrim(s_.StmTxt).ends_with(L" _")) {
                if (s_.StmLin > s_.BLn) {
                    Mod_Sub::Del_Label(s_.StmTxt);
                    Chk_Inst();
                }
                s_.StmTxt.clear();
            }
        }
    }

    forms::RichTextBox& box = Viw_Box(view);
    box.Text(L"");
    // Drawing is held off while the box is filled and switched on again further down; without that
    // second message the box would stay unpainted.
    win32::SendMessageW(box.hWnd(), win32::WM_SETREDRAW, 0, 0);
    box.Refresh();
    Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status).Visible(false);
    Set_Res_RTx(v.Words);

    {
        // Setting the range or value can raise FUd_DLev_Change, which must not take it for the
        // user's choice and start another display inside this one.
        const Mod_Main::Evt_Grd evt;
        auto& ud = Ctl<forms::UpDown>(L"FUd_DLev");
        if (lst.ListCount() == 0) {
            ud.Enabled(false);
        } else {
            ud.Enabled(!Ctl<forms::OptionButton>(L"FOp_State", 2).Value() && s_.DepFnd > 0);
            const long m = s_.DepFnd == 0 ? 1 : s_.DepFnd;
            ud.Min(1);
            ud.Max(m);
            // The spinner shows what the depth allows, but s_.LvlLim keeps its higher value. With
            // a limit of 5 and a depth of 3, the spinner and the view's record get 3.
            if (s_.LvlLim > s_.DepFnd) ud.Value(m);
        }
    }
    // Raised to 1 after the spinner has been set, because the Enabled test above needs to see a
    // depth of 0.
    s_.DepFnd = std::max(1L, s_.DepFnd);
    v.DepFnd = s_.DepFnd;
    v.LvlLim = std::min(s_.LvlLim, s_.DepFnd);

    win32::SendMessageW(box.hWnd(), win32::WM_SETREDRAW, 1, 0);
    vb::On_Error_Resume([&] { box.SetFocus(); });
    s_.CalLin.clear();
    s_.PrcRef.clear();
    s_.Cee.Clear();
    s_.CeeShw.Clear();
    forms::Screen::MousePointer(0);
} catch (...) {
    forms::Screen::MousePointer(0);
    Mod_Main::Err_Pass(L"Frm_Control -> Src_Main");
}

// Looks for the view's words as whole words, with letter case counting. The list is tab-separated
// with tabs at both ends, so a lone tab means no words.
bool Frm_Control::Chk_Sel_Wrd(const std::wstring& text) const try {
    const std::wstring& words = Ctl_Viw_Inf.Viw[static_cast<size_t>(Ctl_Viw_Inf.Cur)].Words;
    if (words == L"\t") return false;
    // A type character may follow a word but, "!" apart, not precede it: Cnt is found in "Cnt% =
    // 1" but not in "MyCnt = 1".
    const std::wstring_view dlm = L" ()[]!.:,'\"", typ = L"%&!#$@";
    for (const std::wstring& w : vb::Split(words, L"\t")) {
        if (w.empty()) continue;
        for (size_t p = text.find(w); p != std::wstring::npos; p = text.find(w, p + w.size())) {
            const bool bfr = p == 0 || dlm.find(text[p - 1]) != std::wstring_view::npos;
            const size_t e = p + w.size();
            const bool aft = e >= text.size() || dlm.find(text[e]) != std::wstring_view::npos ||
                             typ.find(text[e]) != std::wstring_view::npos;
            if (aft && bfr) return true;
        }
    }
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Chk_Sel_Wrd");
}

// Decides about one complete statement. Blank lines and comments are dealt with first and return
// early; code is classified, checked against words and calls, and written if the view's class and
// nesting limit let it through. Src_Main must call it in line order, as depth, held comment and
// last callee carry over from one statement to the next.
void Frm_Control::Chk_Inst() try {
    using namespace Mod_Ref;
    const auto& A = Mod_SysInf::SysInfA;
    auto& v = Ctl_Viw_Inf.Now();
    const long rel = s_.StmLin - s_.SLn + 1;
    const std::wstring& stm = s_.StmTxt;
    if (v.Scp == 1) {
        // The statement's last line counts, not its first. One that starts at 20 and has two
        // breaks ends at 22, so with the cursor on 22 it is already part of the output.
        long breaks = 0;
        for (size_t p = stm.find(L"\r\n"); p != std::wstring::npos; p = stm.find(L"\r\n", p + 2)) ++breaks;
        s_.BfrCrt = s_.StmLin + breaks < v.CrtLin;
    }
    std::wstring t = vb::Trim(stm);
    if (t.empty()) {
        // In the other two classes a held comment survives the blank line and can still go with
        // the next statement.
        if (v.Cls == 0 || v.Cls == 3) {
            Set_Hit_Lst(stm, rel, L"");
            s_.PndCmt.clear();
        }
        return;
    }
    // Setting ComFnd lets Dsp_Start_Proc enable the ComOS box even if these lines are not shown.
    // When they are wanted, they fall through and are treated as comments below.
    if (t.starts_with(L"'''")) {
        v.ComFnd = 1;
        if (!(v.ComOS != 0 && v.Cls == 3)) {
            s_.PndCmt.clear();
            return;
        }
    }
    if (t.starts_with(L"'")) {
        // The slot in DCom and DFnd: 2 and 3 for comments ending in the two marks, 1 for the rest.
        // Slot 0 is given later, to a comment directly above a statement that is shown.
        const long k = t.ends_with(L"①") ? 2 : t.ends_with(L"②") ? 3 : 1;
        if (k > 1) {
            // DFnd notes that such a comment exists whether or not it is written, since
            // Dsp_Start_Proc enables the boxes from it.
            v.DFnd[static_cast<size_t>(k)] = 1;
            if (v.DCom[static_cast<size_t>(k)] == 1) Set_Hit_Lst(stm, rel, L"");
        } else if (v.DCom[1] == 1) {
            v.DFnd[1] = 1;
            Set_Hit_Lst(stm, rel, L"");
        } else {
            // Held back until the next statement shows which slot it belongs to. There is room for
            // one comment, so a later one replaces it.
            s_.PndCmt = stm;
            s_.PndLin = rel;
        }
        return;
    }

    // Sep_Comment works on the shared MRf_StmTxt, hence the copy in and out. The untouched
    // statement stays in `stm` for the output.
    MRf_StmTxt = t;
    Sep_Comment();
    t = MRf_StmTxt;
    std::vector<std::wstring> ws = vb::Split(t, L" ");
    const std::wstring w1 = ws.empty() ? L"" : ws[0], w2 = ws.size() > 1 ? ws[1] : L"",
                       last = ws.empty() ? L"" : ws.back();

    bool ctl = false, opn = false, cls = false;
    if (Scn_In(Scn_Opn, w1)) {
        ctl = true;
        // A block If ends in Then and opens a level; "If a Then b = 1" is complete on its own line
        // and opens none.
        opn = !(w1 == L"If" && last != L"Then");
    } else if ((w1 == L"End" && Scn_In(Scn_EndBlk, w2)) || Scn_In(Scn_Lop, w1)) {
        ctl = cls = true;
    } else if ((w1 == L"Exit" || w1 == L"End") && Scn_In(Scn_Prc, w2)) {
        ctl = true;
    } else if (Scn_In(Scn_Brn, w1)) {
        ctl = true;
        // Just the first Case opens a level, since it replaces "Select" in LstOpn. "Select Case x"
        // makes the depth 1, the first Case makes it 2, the second leaves it there, and End Select
        // takes off both.
        opn = w1 == L"Case" && s_.LstOpn == L"Select";
    } else if (((w1 == L"On" || w1 == L"GoTo") && A.StOpt[0] == 1) || (w1.starts_with(L"#") && A.StOpt[1] == 1)) {
        // On and GoTo count as control statements by StOpt[0], lines starting with "#" by
        // StOpt[1].
        ctl = true;
    } else if (w1.ends_with(L":") && (v.Cls == 0 || v.Cls == 3)) {
        ctl = true;
    } else if (v.Cls == 3) {
        ctl = true;
    }

    const bool none = v.Words == L"\t";
    const bool word = !none && Chk_Sel_Wrd(t);
    // RefSt off makes this false for every statement, which also switches off the callee's comment
    // below.
    const bool call = v.RefSt == 1 && std::binary_search(s_.CalLin.begin(), s_.CalLin.end(), rel);

    std::wstring r;
    if (v.RefCm == 1 && call) {
        const std::wstring f = Scn_Fm5(rel);
        long p = Scn_Pos(s_.PrcRef, L"|" + f);
        if (p == 0) {
            p = Scn_Pos(s_.PrcRef, L" " + f);
            if (p > 0) p = Scn_Bck(s_.PrcRef, L'|', p);
        }
        std::wstring ceeMdl, ceeMem;
        if (p > 0) {
            const long q = Scn_Bck(s_.PrcRef, L'#', p) + 1;
            if (q > 1 && q < p) {
                const std::wstring k = s_.PrcRef.substr(static_cast<size_t>(q - 1), static_cast<size_t>(p - q));
                if (const size_t dot = k.find(L'.'); dot != std::wstring::npos) {
                    ceeMdl = k.substr(0, dot);
                    ceeMem = k.substr(dot + 1);
                }
            }
        }
        if (!ceeMem.empty()) {
            // A call to the same member on the same or the following line counts as a repeat and
            // gets no second comment.
            const bool again = ceeMem == s_.LstCee && rel <= s_.LstCeeLin + 1;
            const std::wstring cee_key = ceeMdl + L"." + ceeMem;  // "." keeps ab,c and a,bc apart
            const bool shown = A.RCmDs == 1 && s_.CeeShw.Exists(cee_key);
            if (!again && !shown) {
                Set_Mem_Fld(ceeMdl, ceeMem);
                if (!MRf_MemDsc.empty()) {
                    const long pos = Scn_Pos(stm, ceeMem);
                    if (pos > 1) {
                        // The comment is lined up under the callee's name, measured from the start
                        // of the physical line it stands on. Width is counted in code page 932
                        // bytes, as a full-width character takes two columns. In "  x = Foo" six
                        // blanks go before the mark.
                        const size_t brk = stm.rfind(L"\r\n", static_cast<size_t>(pos - 1));
                        const size_t bol = brk == std::wstring::npos ? 0 : brk + 2;
                        const long bytes = vb::Len_Cp932(std::wstring_view(stm).substr(bol, static_cast<size_t>(pos - 1) - bol));
                        r = std::wstring(static_cast<size_t>(bytes), L' ') + L"'→" + MRf_MemDsc;
                    }
                    if (A.RCmDs == 1 && !s_.CeeShw.Exists(cee_key)) s_.CeeShw.Add(cee_key, cee_key);
                }
            }
            // Remembered even when no comment was made, so a run of calls on successive lines is
            // still seen as one run.
            s_.LstCee = ceeMem;
            s_.LstCeeLin = rel;
        }
    }

    // The level goes up before the test below and comes down after it, so an opener and its closer
    // are judged at the same depth. With a limit of 1 the outer If and its End If are shown, and
    // an If inside it is not.
    if (opn) {
        ++s_.Dep;
        s_.LstOpn = w1;
    }
    bool show = false;
    switch (v.Cls) {
        case 0:
        // A selected word brings a statement in by itself; control statements and calls need
        // either no selection or SelOt.
        case 3: show = ((none || v.SelOt == 1) && (ctl || call)) || word; break;
        case 1: show = call || word; break;
        case 2: show = word; break;
        default: break;
    }
    if (show && s_.Dep <= s_.LvlLim) {
        // The held comment has to be written before its statement to keep the list in source
        // order.
        if (!s_.PndCmt.empty()) {
            v.DFnd[0] = 1;
            if (v.DCom[0] == 1) Set_Hit_Lst(s_.PndCmt, s_.PndLin, L"");
        }
        Set_Hit_Lst(stm, rel, L"");
        if (!r.empty()) Set_Hit_Lst(r, rel, L"R");
    } else if (!s_.PndCmt.empty()) {
        // The statement below is not shown, so the comment counts as one of the others, slot 1.
        v.DFnd[1] = 1;
    }
    if (cls) {
        // A "Next j, i" closes both loops.
        s_.Dep -= w2 == L"Select" ? 2 : Scn_Nxt(w1, t);
        // With scope 1 the output ends once the block around the starting line is closed. The
        // closer has been written by now; BlkEnd makes Set_Hit_Lst refuse everything after it.
        if (v.Scp == 1 && !s_.BfrCrt && s_.Dep < s_.StrDep) s_.BlkEnd = true;
    }
    if (s_.Dep < 0) s_.Dep = 0;
    if (s_.Dep > s_.DepFnd) s_.DepFnd = s_.Dep;
    // Zero doubles as "not yet set", so this takes the first nonzero depth reached from the
    // cursor's statement on.
    if (s_.StrDep == 0 && !s_.BfrCrt) s_.StrDep = s_.Dep;
    s_.PndCmt.clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Chk_Inst");
}

// Appends one list entry per physical line: the display text, its line number and a key line,
// parted by tabs. An empty kind is ordinary code, "D" a heading line and "R" a callee's comment;
// the last two get key 00000.
void Frm_Control::Set_Hit_Lst(std::wstring text, long line, const std::wstring& kind) try {
    if (s_.BfrCrt || s_.BlkEnd) return;
    const auto& A = Mod_SysInf::SysInfA;
    const auto& v = Ctl_Viw_Inf.Now();
    const std::wstring t = vb::Trim(text);
    // Text always passes. A blank line is dropped when SLnOS is 0; when it is 1, it passes only
    // after a line that was not blank, so a run shrinks to one.
    if (!((!t.empty() || v.SLnOS != 1 || !s_.LstTxt.empty()) && (!t.empty() || v.SLnOS != 0))) return;
    s_.LstTxt = t;
    if (t.empty()) text = L" ";
    const long idt = A.IdtCn;
    long base = 0;
    if (A.DspLN == 0 && kind.empty()) {
        // This refills the shared fields of Mod_Ref, which is why Chk_Inst has copied the callee's
        // description into its own string before it writes the statement.
        Mod_Ref::Set_Mem_Fld(v.Mdl, v.Mem);
        base = Mod_Ref::MRf_MemLin;
    }
    forms::ListBox& lst = scn_lst_ ? *scn_lst_ : Viw_Lst(Ctl_Viw_Inf.Cur);
    long i = 0;
    for (std::wstring ln : vb::Split(text, L"\r\n")) {
        if (kind != L"D") {
            // Guide bars replace blanks in the indentation, never code. With an indent of 4 at
            // depth 2, a blank line is widened to 9 columns with bars in 5 and 9; a line indented
            // by 8 gets the bar in 5 alone. The step must be above zero for the loop to advance.
            const long g = idt * s_.Dep + 1;
            if (vb::Trim(ln).empty()) ln = std::wstring(static_cast<size_t>(g), L' ');
            const long lead = static_cast<long>(std::min(ln.find_first_not_of(L' '), ln.size()));
            for (long col = idt + 1; col <= g && col <= lead; col += idt) ln[static_cast<size_t>(col - 1)] = L'|';
        }
        std::wstring num;
        if (A.DspLN < 2) {
            if (kind.empty()) {
                const std::wstring n = L"     " + std::to_wstring(A.DspLN == 0 ? base + line + i - 1 : line + i);
                num = n.substr(n.size() - 5);
            } else {
                num = L"     ";
            }
            num += L"|";
        }
        lst.AddItem(L" " + num + ln + L"\t" + Scn_Fm5(line + i) + L"\t" + Scn_Fm5(kind.empty() ? line : 0));
        ++i;
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Control -> Set_Hit_Lst");
}

// Splits the list entries again: the part before the first tab becomes the box's text, the part
// after the second becomes that line's key, so text lines and keys run in parallel into
// Set_KWd_Txt.
void Frm_Control::Set_Res_RTx(const std::wstring& words) try {
    using namespace Mod_Form;
    auto& v = Ctl_Viw_Inf.Now();
    forms::RichTextBox& box = Viw_Box(Ctl_Viw_Inf.Cur);
    forms::ListBox& lst = Viw_Lst(Ctl_Viw_Inf.Cur);
    box.Visible(false);
    std::wstring txt;
    std::vector<std::wstring> keys;
    keys.reserve(static_cast<size_t>(lst.ListCount()));
    for (long i = 0; i < lst.ListCount(); ++i) {
        const std::wstring& item = lst.List(i);
        const size_t t1 = item.find(L'\t'), t2 = item.find(L'\t', t1 + 1);
        txt.append(item, 0, t1);
        txt += L"\r\n";
        keys.push_back(t2 == std::wstring::npos ? L"" : item.substr(t2 + 1));
    }
    txt += L"\r\n";
    box.Text(txt);
    Int_RTx_Inf();
    Set_KWd_Txt(box, &s_.Cee, words, &keys);
    // The finished rich text moves into the view's record before the shared buffer is emptied for
    // the next use.
    v.RTx = RTx_Inf.Buf;
    RTx_Inf.Buf.clear();
    RTx_Inf.Pos = 1;
    Syn_Dsp_Pos(0);
    box.Visible(true);
    vb::On_Error_Resume([&] { box.SetFocus(); });
    // Deselecting makes sense only while the view has words.
    Set_Btn_Ena(L"FBt_CanBd", words != L"\t");
    Ctl<forms::PictureBox>(Mod_FormS::Frm::FPc_Status).Visible(false);
    Mod_Entry::Set_Cmd_Img(this);
    Rls_RTx_Inf();
} catch (...) {
    // The shared rich text state is released on failure as well, before the error is passed on.
    Mod_Form::Rls_RTx_Inf();
    Mod_Main::Err_Pass(L"Frm_Control -> Set_Res_RTx");
}

}  // namespace Outline
