// Re-indentation: the body of the procedure at the caret is rebuilt by its block structure in one
// buffer and written back with one delete and one insert.
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Ctl.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

// The state of one run. The keyword stack grows with the nesting, so no depth can stop a run
// half-way; index 0 is unused, as the open blocks are counted from 1.
struct Idt_Stk {
    long Depth = 0;
    std::vector<std::wstring> Kwd = std::vector<std::wstring>(1);
    std::wstring BlkKwd;
    std::vector<std::wstring> Cmt;  // comments waiting for the next code statement
    bool DclEnd = false;
    long BasIdt = 0;
    std::wstring Buf;
    bool BufLin = false;  // the buffer holds at least one line (an empty first line counts)
    std::wstring Stm;
    long StmLin = 0;
};

Idt_Stk g_idt;
vb::State_Reset reg_idt(L"Mod_Sub_Idt", [] { g_idt = Idt_Stk{}; });

// A word of a blank-delimited list: " If Select " holds "If" and "Select".
bool In_Lst(std::wstring_view list, const std::wstring& word) {
    if (word.empty()) return false;
    std::wstring key = L" " + word + L" ";
    return list.find(key) != std::wstring_view::npos;
}

constexpr std::wstring_view Opn_Lst = L" If Select For Do While With ";
constexpr std::wstring_view End_Lst = L" If Select With ";
constexpr std::wstring_view Cls_Lst = L" Next Loop Wend ";
constexpr std::wstring_view Mid_Lst = L" Else ElseIf Case Case: ";
constexpr std::wstring_view Dcl_Lst = L" Dim Static Const ";

long Lead_Blk(std::wstring_view s) {
    size_t k = s.find_first_not_of(L' ');
    return static_cast<long>(k == std::wstring_view::npos ? s.size() : k);
}

void Put_Lin(std::wstring_view line) {
    if (g_idt.BufLin) g_idt.Buf += L"\r\n";
    g_idt.Buf += line;
    g_idt.BufLin = true;
}

// The statement goes on on the next line: its text ends in " _", or its last line holds nothing but
// "_". The second form counts too because indenting puts blanks before that "_", which would make a
// line that ended a statement continue it on the next run.
bool Is_Cnt(const std::wstring& stm) {
    const std::wstring t = vb::RTrim(stm);
    if (t.ends_with(L" _")) return true;
    const size_t nl = t.rfind(L'\n');
    return vb::LTrim(nl == std::wstring::npos ? t : t.substr(nl + 1)) == L"_";
}

// Whether one part of a statement line opens a block (1), closes one (-1) or neither (0). A one-line
// If (a statement after "Then") opens none.
long Blk_Stp(const std::vector<std::wstring>& words) {
    const std::wstring w1 = words.empty() ? std::wstring() : words[0];
    const std::wstring w2 = words.size() > 1 ? words[1] : std::wstring();
    if (In_Lst(Opn_Lst, w1)) return w1 == L"If" && words.back() != L"Then" ? 0 : 1;
    if (w1 == L"End" ? In_Lst(End_Lst, w2) : In_Lst(Cls_Lst, w1)) return -1;
    return 0;
}

// Whether the blocks that the statement opens are all closed on its own line: "For i = 1 To n: a(i) =
// 0: Next", "With x: .A = 1: End With". The parts are split at the colons outside quoted text; the
// trailing comment is already off.
bool Cls_In_Lin(const std::wstring& stm) {
    long net = 0;
    bool quoted = false, closed = false;
    size_t from = 0;
    for (size_t i = 0; i <= stm.size(); ++i) {
        if (i < stm.size() && stm[i] == L'"') quoted = !quoted;
        if (i < stm.size() && (quoted || stm[i] != L':')) continue;
        const std::wstring part = vb::Trim(stm.substr(from, i - from));
        from = i + 1;
        const long step = Blk_Stp(vb::Split(part, L" "));
        net += step;
        closed |= step < 0;
    }
    return closed && net <= 0;
}

void Put_Cmt(bool block) {
    std::vector<std::wstring> pending;
    pending.swap(g_idt.Cmt);
    for (const std::wstring& c : pending) Set_Idt_Spc(c, block);
}

}  // namespace

void Set_Idt_Spc(const std::wstring& statement, bool block) try {
    if (statement.empty()) {
        // An empty line stays empty, the first one of the body too.
        Put_Lin(L"");
        return;
    }
    const bool keep = vb::LTrim(statement).starts_with(L"'''");
    const bool indent = !keep && (g_idt.Depth > 0 || g_idt.DclEnd);
    if (!indent) {
        // A statement that is not re-indented keeps its lines exactly: taking the base indentation
        // off would walk it further left on every run.
        for (const std::wstring& l : vb::Split(statement, L"\r\n")) Put_Lin(l);
        return;
    }
    std::vector<std::wstring> lines = vb::Split(statement, L"\r\n");
    for (std::wstring& l : lines) l.erase(0, std::min(Lead_Blk(l), g_idt.BasIdt));

    long level = 0;
    const long upto = block ? g_idt.Depth - 1 : g_idt.Depth;
    for (long i = 1; i <= upto; ++i) level += g_idt.Kwd[i] == L"Select" ? 2 : 1;
    if (block && g_idt.BlkKwd.starts_with(L"Case")) ++level;

    const long width = Mod_SysInf::SysInfA.IdtCn;
    const long first = Lead_Blk(lines[0]);
    for (size_t i = 0; i < lines.size(); ++i) {
        long extra = 0;
        if (i > 0) extra = std::max(0L, Lead_Blk(lines[i]) - first);
        lines[i] = std::wstring(static_cast<size_t>((level + 1) * width + g_idt.BasIdt + extra), L' ') +
                   vb::Trim(lines[i]);
        Put_Lin(lines[i]);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Idt_Spc");
}

void Rev_Idt_Lop() try {
    const std::wstring& s = g_idt.Stm;
    std::wstring t = vb::Trim(s);
    const size_t p = t.find(L':');
    const bool label =
        p != std::wstring::npos && t.find_first_of(L"' ") >= p;  // nothing but a name before the ":"
    if (t.empty() || label) {
        Put_Cmt(false);
        Set_Idt_Spc(s, false);
        return;
    }
    if (t.front() == L'\'') {
        g_idt.Cmt.push_back(s);
        return;
    }
    Mod_Ref::MRf_StmTxt = t;
    Mod_Ref::Sep_Comment();
    t = Mod_Ref::MRf_StmTxt;
    // The line breaks of a continued statement part words as blanks do: "If x _" / "Then" ends in
    // "Then" whether or not indenting has put blanks before it.
    const std::wstring flat = vb::Replace(t, L"\r\n", L" ");
    std::vector<std::wstring> words = vb::Split(flat, L" ");
    const std::wstring w1 = words.empty() ? std::wstring() : words[0];
    const std::wstring w2 = words.size() > 1 ? words[1] : std::wstring();

    bool block = In_Lst(Opn_Lst, w1);
    bool push = false;
    if (block) {
        // A block opened and closed on one line leaves the level as it is.
        push = Blk_Stp(words) > 0 && !Cls_In_Lin(flat);
        block = push;
    }
    bool closing = false;
    if (!block) {
        block = w1 == L"End" ? In_Lst(End_Lst, w2) : In_Lst(Cls_Lst, w1);
        closing = block;
    }
    if (!block) block = In_Lst(Mid_Lst, w1);
    if (!g_idt.DclEnd) g_idt.DclEnd = !In_Lst(Dcl_Lst, w1) || Mod_SysInf::SysInfA.RevDS != 0;
    if (push) {
        ++g_idt.Depth;
        if (static_cast<size_t>(g_idt.Depth) >= g_idt.Kwd.size()) g_idt.Kwd.resize(g_idt.Depth + 1);
        g_idt.Kwd[g_idt.Depth] = w1;
    }
    if (block) g_idt.BlkKwd = w1;
    Put_Cmt(block);
    Set_Idt_Spc(s, block);
    if (closing && --g_idt.Depth < 0) g_idt.Depth = 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Idt_Lop Line=(" + std::to_wstring(g_idt.StmLin) + L")");
}

std::wstring Rev_Idt_Txt(const std::vector<std::wstring>& body, long base) try {
    g_idt = Idt_Stk{};
    g_idt.BasIdt = base;
    g_idt.Buf.reserve(body.size() * 40);
    for (size_t i = 0; i < body.size(); ++i) {
        if (g_idt.StmLin == 0) {
            g_idt.Stm = body[i];
            g_idt.StmLin = static_cast<long>(i) + 1;
        } else {
            g_idt.Stm += L"\r\n";
            g_idt.Stm += body[i];
        }
        if (!Is_Cnt(g_idt.Stm)) {
            Rev_Idt_Lop();
            g_idt.StmLin = 0;
        }
    }
    // A continued statement cut off by the end of the body is kept like any other.
    if (g_idt.StmLin != 0) Rev_Idt_Lop();
    Put_Cmt(false);
    std::wstring out;
    out.swap(g_idt.Buf);
    g_idt = Idt_Stk{};
    return out;
} catch (...) {
    g_idt = Idt_Stk{};
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Idt_Txt");
}

void Rev_Indent() try {
    using namespace Mod_Ref;
    if (!Chk_Run_Fnc()) return;
    if (!Get_ACp_Inf() || MRf_MemNam == L"%Declare") return;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    // Paused by hand, not by a guard: the timer runs again only while a tool window is active.
    const bool tmr = Mod_Main::Cal_Set_Tmr(false);
    long mode = 2;
    Set_LNo_Key(mode);
    Get_ACp_Inf();
    win32::SetCursor(Mod_Main::MMn_CurWait);
    forms::Screen::MousePointer(11);
    Get_ACp_Inf();
    const long top = ACp_Inf.Top_Lin, crt = ACp_Inf.Crt_Lin;
    auto cm = Int::Cur_Cod();

    const long first = ACp_Inf.Mem_SLn, last = ACp_Inf.Mem_SLn + ACp_Inf.Mem_Cnt - 1;
    long base = 0, body = last + 1;
    for (long l = first; l <= last; ++l) {
        const std::wstring_view line = cm->Line(l);
        if (l == ACp_Inf.Mem_BLn) base = Lead_Blk(line);
        if (l >= ACp_Inf.Mem_BLn && !vb::RTrim(line).ends_with(L"_")) {
            body = l + 1;
            break;
        }
    }
    // Twin headers under "#If … #Else … #End If": a body that begins with the directives closing the
    // headers' "#If", which stands above it, keeps them (and a header between them) as they are, as
    // it keeps the "#If" and "#Else" above.
    for (bool in_hdr = false; body < last; ++body) {
        const std::wstring t = vb::LTrim(cm->Line(body));
        if (t.starts_with(L"#End If")) {
            ++body;
            break;
        }
        if (t.starts_with(L"#Else")) in_hdr = true;
        else if (!in_hdr) break;
    }
    std::vector<std::wstring> lines;
    for (long l = body; l < last; ++l) {
        const std::wstring t = vb::LTrim(cm->Line(l));
        if (t.starts_with(L"End Sub") || t.starts_with(L"End Function") || t.starts_with(L"End Property"))
            break;
        lines.emplace_back(cm->Line(l));
    }
    if (!lines.empty()) {
        const std::wstring text = Rev_Idt_Txt(lines, base);
        cm->DeleteLines(body, static_cast<long>(lines.size()));
        cm->InsertLines(body, text);
        win32::DoEvents();
    }
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (pane) {
        pane->Set_TopLine(top);
        pane->SetSelection(crt, 1, crt, 1);
    }
    Exc_IDE_Cmd(L"Book");
    if (forms::Form* tol = Mod_Main::MMn_ActTol) {
        // The outline window showing this procedure draws its outline again.
        const auto& V = Mod_Main::Ctl_Viw_Inf;
        const auto& now = V.Viw[static_cast<size_t>(V.Cur)];
        if (tol->Name() == L"Frm_Control" && now.Mdl == mdl && now.Mem == mem)
            forms::CallByName(*tol, L"Dsp_Start_Proc", forms::VbMethod, {forms::Arg(0L)});
        Mod_Main::Cal_Set_Tmr(tmr);
    }
    forms::Screen::MousePointer(0);
} catch (...) {
    forms::Screen::MousePointer(0);
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Indent");
}

}  // namespace Mod_Sub
