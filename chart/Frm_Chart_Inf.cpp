// The chart's detail pane, its tree events, and the header and button states around the tree.
#include <array>
#include <memory>
#include <string>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Kind.h"
#include "chart/Frm_Chart.h"
#include "chart/Mod_Chart.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Entry.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Msg.h"
#include "runtime/Save_Restore.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Btn.h"
#include "toolwin/Mod_FormS_Frm.h"
#include "toolwin/Mod_Form_RTx.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_TvWndProc.h"

namespace Mod_Chart {

using namespace Mod_Main;
using Mod_SysInf::SysInfA;
using namespace Mod_Form;

namespace {

// Shows how two procedures are tied by a call and keeps the tree, the code editor and the header
// row in step with it. A click on a tree node ends in Nod_Clk, which has Set_Des_Inf fill the pane
// with a caller block and a callee block and then refreshes the header and buttons through
// Ctl_Cmd_Btn. While the blocks are written, Crt_LinCol gets an entry for each pane line, and
// Upd_FRt_Inf later turns a clicked position back into a place in the code through that list. The
// MRf_ globals carry the current module and member between the calls, so several methods copy them
// first and put them back at the end.
constexpr int32_t Inf_Red = 0x0000FF;                  // RGB(255, 0, 0)
constexpr int32_t Inf_Cee = 0x0000D0;                  // RGB(208, 0, 0)
constexpr forms::Color Row_Yellow = forms::RGB(255, 255, 160);
constexpr forms::Color Row_White = forms::RGB(255, 255, 255);

long Inf_Clr(int32_t c) { return Set_RTx_CIx(c); }

std::shared_ptr<vbe::CodeModule> Inf_Cod(const std::wstring& module) {
    return MMn_VBE->ActiveVBProject()->VBComponents()->Item(module)->CodeModule();
}

// Tells the jump entries of Crt_LinCol from its letter entries "R", "P" and "S", which stand for
// title and separator lines and lead nowhere.
bool Inf_Num(const std::wstring& item) { return !item.empty() && vb::IsNumeric(item); }

// The number column of a calling line: absolute or relative number, right-aligned in five, and "|";
// six blanks when the code views show no numbers.
void Inf_LNo(long absolute, long relative) {
    std::wstring col = L"      ";
    // DspLN 0 gives the absolute number, 1 the relative one, and from 2 on the blanks stay.
    if (SysInfA.DspLN < 2) {
        const std::wstring n = std::to_wstring(SysInfA.DspLN == 0 ? absolute : relative);
        // Number 42 becomes "   42|", six characters like the blanks. A number longer than five
        // digits is not cut; the column just grows.
        col = std::wstring(n.size() < 5 ? 5 - n.size() : 0, L' ') + n + L"|";
    }
    Set_RTx_Txt(col, 0, Inf_Clr(SysInfA.ClrLNo), 0, 0, 0, 0);
}

}  // namespace

// ---- the name in a node text ----------------------------------------------------------------------

std::wstring Frm_Chart::Ext_Obj_Nam(const std::wstring& text) try {
    // The first character of a node text is the marker slot (a blank or an arrow), so it is
    // dropped before trimming; "→Calc " gives "Calc". Whatever follows the first space is not part
    // of the name.
    std::wstring s = vb::Trim(text.empty() ? std::wstring() : text.substr(1));
    const size_t b = s.find(L' ');
    return b == std::wstring::npos ? s : s.substr(0, b);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Ext_Obj_Nam");
}

// ---- the detail pane --------------------------------------------------------------------------------

void Frm_Chart::Set_Des_Inf(forms::Node& node) try {
    // Tag[0] is read further down, so a node without a tag leaves the pane as it is.
    if (node.Tag.empty()) return;
    auto& nodes = FTv_Chart->Nodes();
    FTv_Chart->Visible(false);
    // Takes the arrows off the pair shown before. The nodes are remembered by key and not by
    // pointer, because the tree may have been rebuilt or cut since; a lookup that fails is passed
    // over and the key is cleared all the same.
    for (std::wstring* key : {&Crt_CeeKey, &Crt_CalKey}) {
        if (key->empty()) continue;
        vb::On_Error_Resume([&] {
            forms::Node& n = nodes.Item(*key);
            // The marker is replaced in place, so the text keeps its length and Ext_Obj_Nam still
            // drops exactly one character.
            if (!n.Text.empty()) n.Text[0] = L'　';
            if (!n.Tag.empty() && n.Tag[0] == L'P') n.Bold = SysInfA.BldPrc == 1;
        });
        vb::Err().Clear();
        key->clear();
    }
    Crt_CeeMdl.clear(), Crt_CeeMem.clear(), Crt_CalMdl.clear(), Crt_CalMem.clear();
    // Stays false unless a reference node is shown, which makes FRt_Info_Click ignore clicks on a
    // plain message.
    Crt_RefShw = false;
    Crt_LinCol.clear();
    FRt_Info->Text(L"");
    FRt_Info->Visible(false);
    Int_RTx_Inf();
    // The tag's first letter is the node kind: M a module, P the charted procedure, R a reference.
    // For P and R the rest of the tag is the module name.
    const wchar_t kind = node.Tag[0];
    if (kind == L'M' || kind == L'P') {
        Set_RTx_Txt(L"★", 300, Inf_Clr(Inf_Red), 0, 0, 0, 0);
        Set_RTx_Txt(kind == L'M' ? L"モジュールが選択されています。\r\n" : L"表示対象プロシージャが選択されています。\r\n", 0,
                    Inf_Clr(SysInfA.ClrTxt), 0, 0, 0, 0);
    } else if (kind == L'R' && node.Parent()) {
        Crt_RefShw = true;
        // In mode 2 callers hang below their callees, so the clicked node is the caller. If A
        // calls B, mode 1 has B below A and a click on B gives caller A "↓" and callee B "→"; mode
        // 2 has A below B and a click on A gives A "↑" and B "→".
        const bool rev = SysInfA.ChtMod == 2;
        forms::Node& cee = rev ? *node.Parent() : node;
        forms::Node& cal = rev ? node : *node.Parent();
        Crt_CeeKey = cee.Key(), Crt_CeeIdx = cee.Index();
        Crt_CalKey = cal.Key(), Crt_CalIdx = cal.Index();
        Crt_CeeMdl = cee.Tag.substr(1), Crt_CeeMem = Ext_Obj_Nam(cee.Text);
        Crt_CalMdl = cal.Tag.substr(1), Crt_CalMem = Ext_Obj_Nam(cal.Text);
        if (!cal.Text.empty()) cal.Text[0] = rev ? L'↑' : L'↓';
        if (!cee.Text.empty()) cee.Text[0] = L'→';
        // If either procedure is gone, no block is written and Crt_LinCol stays empty, so the jump
        // below finds nothing and the editor is left alone.
        if (Mod_Sub::Chk_Prc_Exs(Crt_CalMdl + L"." + Crt_CalMem, 0) &&
            Mod_Sub::Chk_Prc_Exs(Crt_CeeMdl + L"." + Crt_CeeMem, 0)) {
            long lines = 0;
            // The parent's block comes first in both modes: the caller in mode 1, the callee in
            // mode 2. The "S" entry between them matches the blank separator line; without it each
            // later pane line would be looked up one entry off.
            rev ? Set_DIf_Ref(lines) : Set_DIf_Prc(lines);
            Set_RTx_Txt(L"\r\n", MMn_TxtLinHt, Inf_Clr(SysInfA.ClrCmt), 0, 0, 0, 0);
            Crt_LinCol.push_back(L"S");
            rev ? Set_DIf_Prc(lines) : Set_DIf_Ref(lines);
        }
    }
    RTx_Inf.Buf = Get_RTx_Txt();
    RTx_Inf.Pos = static_cast<long>(RTx_Inf.Buf.size()) + 1;
    Add_RTx_Hed();
    FRt_Info->TextRTF(RTx_Inf.Buf);
    // Kept because FMn_LCopy_Click copies this document when rich text is set.
    Crt_RtfTxt = RTx_Inf.Buf;
    FRt_Info->Visible(true);
    Rls_RTx_Inf();
    // Goes straight to the clicked node's place: the callee's declaration in mode 1, the first
    // calling line in mode 2.
    if (kind == L'R') {
        long pos = 0;
        bool found = false;
        Upd_FRt_Inf(pos, true, found);
        if (found) {
            // Set_Prc_Pos is passed only a line and the callee's name, so the module and member to
            // go to are put in the globals before it.
            Mod_Ref::MRf_MdlNam = Crt_JmpMdl;
            Mod_Ref::MRf_MemNam = Crt_JmpMem;
            if (Mod_Sub::Chk_Prc_Exs(Crt_JmpMdl + L"." + Crt_JmpMem, 0)) Mod_Sub::Set_Prc_Pos(Crt_JmpLin, Crt_CeeMem);
        }
    }
    FTv_Chart->Visible(true);
} catch (...) {
    // The tree was hidden at the start; without this an error would leave it hidden.
    FTv_Chart->Visible(true);
    Err_Pass(L"Frm_Chart -> Set_Des_Inf");
}

// A block's title line: the member's icon, its name and (when comments are shown) its description.
void Frm_Chart::Put_Ttl_Lin(const std::wstring& module, const std::wstring& member, long index) {
    using namespace Mod_Ref;
    // Node 2 is the charted procedure, node 1 being its module, so its title takes the procedure
    // colour and others the reference colour.
    const long ttl = Inf_Clr(index == 2 ? SysInfA.ClrPrc : SysInfA.ClrRef);
    // These two fill the MRf_ fields for this member. The icon and the description below depend on
    // them, and so does the MRf_MemKnd test in Set_DIf_Ref after its title is written.
    Set_Mdl_Fld(module);
    Set_Mem_Fld(module, member);
    Set_RTx_Txt(L"", 300, ttl, 0, 0, 0, 0);
    int32_t back = SysInfA.ChtDBC;
    const std::wstring img = Set_Mem_Img();
    if (!img.empty()) Set_RTx_Img(*this, img, back);
    Set_RTx_Txt(L" ", 0, ttl, 0, 0, 0, 0);
    Set_RTx_Txt(member, 0, ttl, SysInfA.UndRef, SysInfA.BldRef, SysInfA.ItlRef, 0);
    if (!MRf_MemDsc.empty() && SysInfA.ChtDCm == 1)
        Set_RTx_Txt(L" " + MRf_MemDsc + L" ", 0, Inf_Clr(SysInfA.ClrCmt), 0, SysInfA.BldCmt, SysInfA.ItlCmt, 0);
    Set_RTx_Txt(L"\r\n", 0, ttl, 0, 0, 0, 0);
}

// The caller block: its title and each of its lines that call the callee, with their continuations.
void Frm_Chart::Set_DIf_Prc(long& lines) {
    using namespace Mod_Ref;
    const std::wstring marker = SysInfA.ChtMod == 2 ? L" ↑" : L" ↓";
    Put_Ttl_Lin(Crt_CalMdl, Crt_CalMem, Crt_CalIdx);
    Crt_LinCol.push_back(L"R");
    ++lines;
    Ref_Fld cur;
    cur.CalMdl = Crt_CalMdl, cur.CalPrc = Crt_CalMem, cur.CeeMdl = Crt_CeeMdl, cur.CeeMem = Crt_CeeMem;
    // The stored reference record of this pair gives the list of calling lines. With no record the
    // list is empty, no line matches and the block is its title alone.
    const std::wstring list = Set_Ref_Fld(MRf_RefTxt(), cur) ? cur.LinLst : std::wstring();
    // Get_CMm_Inf takes no arguments; the caller has to be in the globals before it fills ACp_Inf.
    MRf_MdlNam = Crt_CalMdl;
    MRf_MemNam = Crt_CalMem;
    if (!Mod_Sub::Get_CMm_Inf() || Mod_Sub::ACp_Inf.Mem_Cnt <= 0) return;
    // Both ends are included: a start at 120 with 10 lines runs to 129.
    const long first = Mod_Sub::ACp_Inf.Mem_SLn, last = first + Mod_Sub::ACp_Inf.Mem_Cnt - 1;
    const auto cm = Inf_Cod(Crt_CalMdl);
    for (long line = first; line <= last; ++line) {
        std::wstring code = cm->Lines(line, 1);
        if (vb::Trim(code).empty()) continue;
        const long rel = line - first + 1;
        if (list.find(vb::Format(rel, L"00000")) == std::wstring::npos) continue;
        const long item = rel * 100000 + line;
        Set_RTx_Txt(marker, MMn_TxtLinHt, Inf_Clr(Inf_Red), 0, 0, 0, 0);
        Inf_LNo(line, rel);
        Set_KWd_Lin(L"Frm_Chart", code, Crt_CeeMem);
        Crt_LinCol.push_back(std::to_wstring(item));
        // A line ending in "_" goes on in the next one. The continuations carry the entry of the
        // first line, so a click on them leads to the start of the statement. Advancing the loop's
        // own counter keeps them from being listed again, and the bound keeps the block inside the
        // procedure.
        while (vb::RTrim(code).size() > 0 && vb::RTrim(code).back() == L'_' && line < last) {
            ++line;
            code = cm->Lines(line, 1);
            Set_RTx_Txt(L" □", MMn_TxtLinHt, Inf_Clr(SysInfA.ClrIdt), 0, 0, 0, 0);
            Inf_LNo(line, line - first + 1);
            Set_KWd_Lin(L"Frm_Chart", code, Crt_CeeMem);
            Crt_LinCol.push_back(std::to_wstring(item));
        }
    }
}

// The callee block: its title and its declaration line (a procedure's header, an API's Declare line).
void Frm_Chart::Set_DIf_Ref(long& lines) {
    using namespace Mod_Ref;
    Put_Ttl_Lin(Crt_CeeMdl, Crt_CeeMem, Crt_CeeIdx);
    Crt_LinCol.push_back(L"P");
    ++lines;
    const auto cm = Inf_Cod(Crt_CeeMdl);
    long at = 0;
    // Kind 4 is searched for in the declarations section by text. The name must have a blank on
    // both sides, so "Foo" doesn't match "FooBar", and comment lines are passed over; the first
    // hit counts.
    if (MRf_MemKnd == L"4") {
        for (long l = 1; l <= cm->CountOfDeclarationLines(); ++l) {
            const std::wstring t = vb::Trim(cm->Lines(l, 1));
            if (!t.empty() && t[0] != L'\'' && cm->Lines(l, 1).find(L" " + Crt_CeeMem + L" ") != std::wstring::npos) {
                at = l;
                break;
            }
        }
    } else {
        MRf_MdlNam = Crt_CeeMdl;
        MRf_MemNam = Crt_CeeMem;
        if (Mod_Sub::Get_CMm_Inf()) at = Mod_Sub::ACp_Inf.Mem_BLn;
    }
    // With no declaration found, the arrow line is still written with empty code, so that it keeps
    // its entry in Crt_LinCol.
    std::wstring code = at > 0 ? cm->Lines(at, 1) : std::wstring();
    Set_RTx_Txt(L" →", MMn_TxtLinHt, Inf_Clr(Inf_Cee), 0, 0, 0, 0);
    Set_RTx_Txt(L"  ", 0, Inf_Clr(SysInfA.ClrTxt), 0, 0, 0, 0);
    Set_KWd_Lin(L"Frm_Chart", code, Crt_CeeMem);
    // "0" is a jump entry with no line number; Upd_FRt_Inf reads it as the callee, while a calling
    // line's entry is above zero.
    Crt_LinCol.push_back(L"0");
    while (at > 0 && !vb::RTrim(code).empty() && vb::RTrim(code).back() == L'_' && at < cm->CountOfLines()) {
        code = cm->Lines(++at, 1);
        Set_RTx_Txt(L" □", MMn_TxtLinHt, Inf_Clr(SysInfA.ClrIdt), 0, 0, 0, 0);
        Set_RTx_Txt(L"  ", 0, Inf_Clr(SysInfA.ClrTxt), 0, 0, 0, 0);
        Set_KWd_Lin(L"Frm_Chart", code, Crt_CeeMem);
        Crt_LinCol.push_back(L"0");
    }
}

void Frm_Chart::FRt_Info_Click() try {
    // With no pair on show there are no jump targets.
    if (!Crt_RefShw) return;
    long pos = FRt_Info->SelStart();
    bool found = false;
    Upd_FRt_Inf(pos, false, found);
    if (found) {
        Mod_Ref::MRf_MdlNam = Crt_JmpMdl;
        Mod_Ref::MRf_MemNam = Crt_JmpMem;
        if (Mod_Sub::Chk_Prc_Exs(Crt_JmpMdl + L"." + Crt_JmpMem, 1)) Mod_Sub::Set_Prc_Pos(Crt_JmpLin, Crt_CeeMem);
    }
    // The jump can change the current procedure, so the header and buttons are worked out again.
    Ctl_Cmd_Btn();
} catch (...) {
    Err_End(L"Frm_Chart -> FRt_Info_Click");
}

void Frm_Chart::FRt_Info_MouseUp(int Button, int, float, float) try {
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(L"L");
} catch (...) {
    Err_End(L"Frm_Chart -> FRt_Info_MouseUp");
}

// Selects the marker of a pane line that leads into the code and gives its place: the first such line
// (first) or the line at the position (a CR LF counts two positions, as in the box).
void Frm_Chart::Upd_FRt_Inf(long& position, bool first, bool& found) {
    found = false;
    const bool rev = SysInfA.ChtMod == 2;
    std::wstring item;
    if (first) {
        Crt_SelPos = {0, 0};
        // Mode 1 looks for the "0" of the callee, mode 2 for a calling line. When nothing fits,
        // the last entry remains: in mode 2 without calling lines the list is P, 0, S, R, and "R"
        // is not a number, so nothing is found.
        for (const std::wstring& i : Crt_LinCol) {
            item = i;
            if (Inf_Num(i) && (rev ? vb::Val(i) > 0 : i == L"0")) break;
        }
    } else {
        const std::wstring& t = FRt_Info->Text();
        size_t line = 1;
        for (size_t p = t.find(L"\r\n"); p != std::wstring::npos && static_cast<long>(p) < position; p = t.find(L"\r\n", p + 2))
            ++line;
        // A position past the listed lines leaves the entry empty, which counts as not found.
        if (line <= Crt_LinCol.size()) item = Crt_LinCol[line - 1];
    }
    if (Inf_Num(item)) {
        // The selection does not scroll the pane: its place is kept (the top after a new document).
        win32::POINT scroll{};
        win32::SendMessageA(FRt_Info->hWnd(), win32::EM_GETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&scroll));
        // A relative line for the caller, 0 for the callee: 700126 gives 7.
        Crt_JmpLin = static_cast<long>(vb::Val(item) / 100000);
        std::wstring marker;
        if (Crt_JmpLin != 0) {
            Crt_JmpMdl = Crt_CalMdl, Crt_JmpMem = Crt_CalMem;
            marker = rev ? L"↑" : L"↓";
        } else {
            Crt_JmpMdl = Crt_CeeMdl, Crt_JmpMem = Crt_CeeMem;
            marker = L"→";
        }
        const std::wstring& t = FRt_Info->Text();
        const size_t from = static_cast<size_t>(std::max(0L, position));
        // Looks back from the position first, so a click in a line's code or in its continuation
        // finds the marker that starts it. From position 0 the search forward takes the first
        // marker in the pane.
        size_t at = t.rfind(marker, from);
        if (at == std::wstring::npos) at = t.find(marker, from);
        if (at == std::wstring::npos) Crt_SelPos = {0, 0};
        else Crt_SelPos = {static_cast<long>(at), 1};
        FRt_Info->SelStart(Crt_SelPos.first);
        FRt_Info->SelLength(Crt_SelPos.second);
        const win32::POINT back{0, first ? 0 : scroll.y};
        win32::SendMessageA(FRt_Info->hWnd(), win32::EM_SETSCROLLPOS, 0, reinterpret_cast<win32::LPARAM>(&back));
        found = true;
    } else {
        // The line leads nowhere, so the last marker is selected again.
        FRt_Info->SelStart(Crt_SelPos.first);
        FRt_Info->SelLength(Crt_SelPos.second);
    }
}

// ---- tree events ------------------------------------------------------------------------------------

void Frm_Chart::FTv_Chart_Expand(forms::Node&) { Crt_ExpClk = true; }
// Opening or closing a branch sets the flag between mouse down and mouse up; FTv_Chart_MouseUp and
// Nod_Clk then don't take the click as a choice of the node.
void Frm_Chart::FTv_Chart_Collapse(forms::Node&) { Crt_ExpClk = true; }

// Starts each click afresh: the flag from an earlier expansion is cleared, and the button is noted
// because the node click event doesn't carry it.
void Frm_Chart::FTv_Chart_MouseDown(int Button, int, float, float) {
    Crt_ExpClk = false;
    Crt_MouBtn = Button;
}

void Frm_Chart::FTv_Chart_MouseUp(int Button, int, float X, float Y) try {
    if (Crt_ExpClk) {
        Crt_ExpClk = false;
        return;
    }
    forms::Node* n = FTv_Chart->HitTest(X, Y);
    // Right of a node's text, on its row: the row is scanned from the left.
    const float step = forms::To_Twips(std::max(1, FTv_Chart->Indentation()));
    // The step is one indentation, at least one pixel, so the scan ends even when the indentation
    // is 0.
    for (float x = 0; !n && x <= 20000; x += step) n = FTv_Chart->HitTest(x, Y);
    if (n) {
        if (Button == forms::vbLeftButton) {
            // MMn_TreFlg lets Nod_Clk past its mouse test; the former value comes back at the end
            // of the block.
            const vb::Save_Restore tre(MMn_TreFlg, true);
            Nod_Clk(*n);
        } else if (Button == forms::vbRightButton) {
            // A right click only selects the node, so the menu acts on it without the editor
            // moving.
            FTv_Chart->SelectedItem(n);
        }
    }
    if (Button == forms::vbRightButton) Dsp_PUp_Mnu(L"C");
} catch (...) {
    Err_End(L"Frm_Chart -> FTv_Chart_MouseUp");
}

void Frm_Chart::FTv_Chart_NodeClick(forms::Node& node) try {
    Nod_Clk(node);
} catch (...) {
    Err_End(L"Frm_Chart -> FTv_Chart_NodeClick");
}

void Frm_Chart::Nod_Clk(forms::Node& node) {
    using namespace Mod_Ref;
    // Without MMn_TreFlg only a left click that didn't open or close a branch goes on.
    if (!MMn_TreFlg && (Crt_ExpClk || Crt_MouBtn != 1)) return;
    // The charted procedure may have been deleted or renamed since the chart was drawn; the click
    // then does nothing.
    if (node.Index() == 2 && !node.Tag.empty() &&
        !Mod_Sub::Chk_Prc_Exs(node.Tag.substr(1) + L"." + Ext_Obj_Nam(node.Text), 0))
        return;
    forms::Screen::MousePointer(11);
    // The destructor resets the pointer on an exception as well.
    struct Cur {
        ~Cur() { forms::Screen::MousePointer(0); }
    } cur;
    const wchar_t kind = node.Tag.empty() ? L'\0' : node.Tag[0];
    if (kind == L'M') {
        MRf_MdlNam = node.Key();
        Set_Des_Inf(node);
    } else if (kind == L'P') {
        Set_Des_Inf(node);
        // Reads the editor's current place into the MRf_ names, so the editor is moved only when
        // it is in another procedure and the caret otherwise stays put.
        Mod_Sub::Get_ACp_Inf();
        const std::wstring mdl = node.Tag.substr(1), mem = Ext_Obj_Nam(node.Text);
        if (!vb::Eq_Txt(mdl, MRf_MdlNam) || !vb::Eq_Txt(mem, MRf_MemNam)) {
            Set_Mem_Fld(mdl, mem);
            if (Mod_Sub::Chk_Prc_Exs(mdl + L"." + mem, 1)) Mod_Sub::Set_Prc_Pos(0, mem);
        }
    } else if (kind == L'R') {
        // Set before the pane is filled, because Set_Des_Inf replaces them with the jump target
        // when it finds one.
        MRf_MdlNam = node.Tag.substr(1);
        MRf_MemNam = Ext_Obj_Nam(node.Text);
        Set_Des_Inf(node);
    }
    Ctl_Cmd_Btn();
    Mod_FormS::Set_Obj_Btn(true);
}

// Repeats the click on the selected node without a mouse, as after a rebuild of the tree.
void Frm_Chart::Clk_Sel_Nod() {
    forms::Node* sel = FTv_Chart->SelectedItem();
    if (!sel) return;
    const vb::Save_Restore tre(MMn_TreFlg, true);
    Nod_Clk(*sel);
}

// Saves positions and not keys, so they fit only a tree rebuilt in the same order.
// FMn_Select_Click has to call this before it removes nodes, as removal shifts the positions.
void Frm_Chart::Sav_Nod_Exp() {
    vb::On_Error_Resume([&] {
        if (forms::Node* s = FTv_Chart->SelectedItem()) MMn_CrtSel = s->Index();
    });
    vb::Err().Clear();
    std::vector<long> exp;
    auto& nodes = FTv_Chart->Nodes();
    for (long i = 1; i <= nodes.Count(); ++i)
        if (nodes.Item(i).Expanded()) exp.push_back(i);
    MMn_CrtExp = std::move(exp);
}

// Only opens nodes; it closes none, so it is meant for a freshly built tree. Positions beyond the
// present count are passed over.
void Frm_Chart::Set_Nod_Exp() {
    if (!MMn_CrtExp) return;
    auto& nodes = FTv_Chart->Nodes();
    FTv_Chart->Visible(false);
    for (long i : *MMn_CrtExp)
        if (i >= 1 && i <= nodes.Count()) nodes.Item(i).Expanded(true);
    // The saved state serves once. FMn_Expand_Click tests for it to know whether it must save the
    // expansion itself.
    MMn_CrtExp.reset();
    if (MMn_CrtSel >= 1 && MMn_CrtSel <= nodes.Count()) FTv_Chart->SelectedItem(&nodes.Item(MMn_CrtSel));
    FTv_Chart->Visible(true);
}

// Opens or closes every node below the selected one (below node 2 from the root; node 2 stays open).
void Frm_Chart::Rev_Nod_Opn(bool open) {
    forms::Node* sel = FTv_Chart->SelectedItem();
    auto& nodes = FTv_Chart->Nodes();
    if (!sel || nodes.Count() < 2) return;
    forms::Screen::MousePointer(11);
    FTv_Chart->Visible(false);
    forms::Node& start = sel->Index() == 1 ? nodes.Item(2) : *sel;
    start.Expanded(start.Index() == 2 ? true : open);
    // Walks the subtree with a stack of its own: for each level the key of the next node, the
    // number of siblings and how many were visited. Nodes more than 41 levels below the start are
    // left as they are.
    constexpr int depths = 41;
    std::array<std::wstring, depths> key;
    std::array<long, depths> cnt{}, seen{};
    int d = 0;
    if (start.Children() > 0) {
        cnt[0] = start.Children();
        key[0] = start.Child()->Key();
        for (;;) {
            const size_t i = static_cast<size_t>(d);
            // A finished level is cleared and the walk returns to the one above; when level 0 is
            // finished, the walk ends. With children B and C, and D below B, the order is B, D, C.
            if (seen[i] >= cnt[i]) {
                if (d == 0) break;
                cnt[i] = 0, seen[i] = 0, key[i] = L"ZunVB6";
                --d;
                continue;
            }
            ++seen[i];
            forms::Node& n = nodes.Item(key[i]);
            n.Expanded(open);
            // The next sibling is noted before going down, so the walk goes on there when it comes
            // back to this level.
            if (seen[i] < cnt[i] && n.Next()) key[i] = n.Next()->Key();
            if (n.Children() > 0 && d + 1 < depths) {
                ++d;
                cnt[i + 1] = n.Children(), seen[i + 1] = 0, key[i + 1] = n.Child()->Key();
            }
        }
    }
    sel->EnsureVisible();
    FTv_Chart->Visible(true);
    forms::Screen::MousePointer(0);
}

// ---- header and buttons -----------------------------------------------------------------------------

// One header row: icon, name, module and comment of the member.
void Frm_Chart::Set_Hed_Row(int row, const std::wstring& module, const std::wstring& member, forms::Color back) {
    using namespace Mod_Ref;
    const size_t r = static_cast<size_t>(row);
    FPc_SelMM[r]->BackColor(back);
    FPc_CurPX[r]->BackColor(back);
    Set_Mem_Fld(module, member);
    const std::wstring img = Set_Mem_Img();
    if (!img.empty()) {
        int32_t c = static_cast<int32_t>(back);
        // An icon that can't be drawn is no reason to fail: the row keeps its earlier picture and
        // its texts are still set.
        vb::On_Error_Resume([&] {
            Rev_Fil_Clr(*this, img, c);
            FPc_MemIM[r]->Set_Picture(std::make_shared<const forms::Bitmap>(Ctl<forms::PictureBox>(L"FPc_BitMap").Surface()));
        });
        vb::Err().Clear();
    }
    // Ctl_Cmd_Btn compares these to see whether both rows name the same member.
    Row_Mdl[r] = module;
    Row_Mem[r] = member;
    // "%Declare" is the member name that stands for a module's declarations section.
    FLb_MemNm[r]->Caption(member == L"%Declare" ? L"【宣言部】" : member);
    FLb_MdlNm[r]->Caption(L"（" + module + L"）");
    FLb_MemTx[r]->Caption(MRf_MemDsc);
    FLb_MemTx[r]->ToolTipText(MRf_MemDsc);
    forms::PictureBox& icon = *FPc_MemIM[r];
    // Centres the icon: a row of 360 with an icon of 240 puts it at 60. The labels follow from
    // left to right, each placed by the width of the one before, so the captions must be set and
    // the moves kept in this order.
    icon.Top((FPc_SelMM[r]->ScaleHeight() - icon.Height()) / 2);
    FLb_MemNm[r]->Move(icon.Left() + icon.Width() + 120, (FPc_SelMM[r]->ScaleHeight() - FLb_MemNm[r]->Height()) / 2);
    FLb_MdlNm[r]->Move(FLb_MemNm[r]->Left() + FLb_MemNm[r]->Width(), FLb_MemNm[r]->Top());
    FLb_MemTx[r]->Move(FLb_MdlNm[r]->Left() + FLb_MdlNm[r]->Width(), FLb_MemNm[r]->Top());
    icon.Visible(true);
}

void Frm_Chart::Ctl_Cmd_Btn() try {
    using namespace Mod_Ref;
    Mod_Sub::Get_ACp_Inf();
    Mod_Sub::ACp_Inf.Api_Nam.clear();
    if (MRf_MemNam == L"%Declare") Mod_Sub::Chk_Api_Def();
    // Copied because Set_Hed_Row and Set_Ope_Msg load other members into the same globals; they
    // are put back further down.
    const std::wstring cmdl = MRf_MdlNam, cmem = MRf_MemNam;
    const std::wstring mark = Set_Ref_Mrk(cmdl, cmem);
    // Yellow shows that the caret has left the charted procedure. With nothing charted the row
    // stays white.
    const bool elsewhere = !MMn_CrtMdl.empty() && (!vb::Eq_Txt(cmdl, MMn_CrtMdl) || !vb::Eq_Txt(cmem, MMn_CrtMem));
    Set_Hed_Row(1, cmdl, cmem, elsewhere ? Row_Yellow : Row_White);
    if (!MMn_CrtMem.empty()) {
        Set_Hed_Row(0, MMn_CrtMdl, MMn_CrtMem, Row_White);
        // When both rows would say the same, row 0 shrinks to an arrow. This must follow
        // Set_Hed_Row, which writes the full caption and makes the icon visible.
        const bool same = vb::Eq_Txt(Row_Mdl[0], Row_Mdl[1]) && vb::Eq_Txt(Row_Mem[0], Row_Mem[1]);
        if (same) FLb_MemNm[0]->Caption(L"↑");
        for (forms::Control* c : {static_cast<forms::Control*>(FPc_MemIM[0]), static_cast<forms::Control*>(FLb_MdlNm[0]),
                                  static_cast<forms::Control*>(FLb_MemTx[0])})
            c->Visible(!same);
    }
    for (int i : {0, 1}) {
        FLb_MemNm[i]->ForeColor(static_cast<forms::Color>(SysInfA.ClrPrc));
        FLb_MdlNm[i]->ForeColor(static_cast<forms::Color>(SysInfA.ClrMdl));
        FLb_MemTx[i]->ForeColor(static_cast<forms::Color>(SysInfA.ClrCmt));
    }
    if (MMn_CrtMdl.empty()) Set_Ope_Msg();
    // The notice strip stands while the setting hides the calls from error-handling parts.
    FPc_DspEP->Visible(!MMn_CrtMdl.empty() && SysInfA.DspEP == 1);
    if (FPc_DspEP->Visible()) FLb_DspMs->Caption(L"エラー処理部のプロシージャは非表示に設定されています。");
    Mod_Sub::Get_ACp_Inf();
    MRf_MdlNam = cmdl;
    MRf_MemNam = cmem;
    const bool moved = !vb::Eq_Txt(Crt_SrcMdl, cmdl) || !vb::Eq_Txt(Crt_SrcMem, cmem);
    const long line = Mod_Sub::ACp_Inf.Sel_SLn - Mod_Sub::ACp_Inf.Mem_SLn + 1;
    // A direction is offered when the marks of the current member contain its arrow, unless that
    // very chart is already on show: same source procedure and same mode.
    FBt_Normal->Enabled(mark.find(L'↓') != std::wstring::npos && (moved || SysInfA.ChtMod != 1));
    FBt_Reverce->Enabled(mark.find(L'↑') != std::wstring::npos && (moved || SysInfA.ChtMod != 2));
    const Mdl_Ent* ent = MRf_MdlTbl.Find(cmdl);
    FBt_NoRef->Enabled(ent && ent->Mem.Count() > 0);
    FBt_Node->Enabled(MMn_CrtRef);
    // Available once the caret is on another line or in another procedure than the noted source.
    FBt_SLine->Enabled(moved || Crt_SrcLin != line);
    for (forms::Control* c : {static_cast<forms::Control*>(FCk_CmpDs), static_cast<forms::Control*>(FCx_DspLv),
                              static_cast<forms::Control*>(FLb_DspLv)})
        c->Enabled(MMn_CrtRef);
    FPc_Base_Resize();
    Mod_Entry::Set_Cmd_Img(this);
} catch (...) {
    Err_Pass(L"Frm_Chart -> Ctl_Cmd_Btn");
}

// Nothing charted: the caret's module and procedure as a disabled two-node tree, or the guide text
// when the caret is in the declarations section. The procedure's node is keyed module "." procedure,
// as in a chart, so that a procedure named like its module has a key of its own.
void Frm_Chart::Set_Ope_Msg() {
    using namespace Mod_Ref;
    const std::wstring mdl = MRf_MdlNam, mem = MRf_MemNam;
    auto& nodes = FTv_Chart->Nodes();
    // The tree already shows this place, so it isn't built again at each refresh. In the
    // declarations section the tree has only the module node, so the missing second key counts as
    // the module's "%Declare".
    if (nodes.Count() > 0 && vb::Eq_Txt(nodes.Item(1).Key(), mdl) &&
        vb::Eq_Txt(nodes.Count() >= 2 ? nodes.Item(2).Key() : mdl + L".%Declare", mdl + L"." + mem))
        return;
    win32::SendMessageA(FTv_Chart->hWnd(), win32::TVM_SETITEMHEIGHT, static_cast<win32::WPARAM>(Crt_ItmHgt), 0);
    Clr_Tree();
    FTv_Chart->Image_List(&Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1));
    FTv_Chart->Font().Name = vb::Trim(SysInfA.FntNm1.Str());
    FTv_Chart->Font().Charset = static_cast<int>(MMn_UIChrSet);
    Set_Mdl_Fld(mdl);
    // The text starts with a blank because Ext_Obj_Nam takes the first character as the marker
    // slot.
    forms::Node& root = FTv_Chart->Add_Node(nullptr, forms::tvwFirst, mdl, L" " + mdl, Set_Mdl_Img());
    root.Tag = L"M";
    root.Bold = SysInfA.BldMdl == 1;
    root.Expanded(true);
    if (mem != L"%Declare") {
        Set_Mem_Fld(mdl, mem);
        forms::Node& n = FTv_Chart->Add_Node(&root, forms::tvwChild, mdl + L"." + mem, L"　" + mem + L" ", Set_Mem_Img());
        n.Tag = L"P" + mdl;
        n.Bold = SysInfA.BldPrc == 1;
    }
    FRt_Guide->Locked(false);
    FRt_Guide->Text(L"");
    if (mem != L"%Declare") {
        FRt_Guide->Visible(false);
        FPc_Split->Enabled(true);
        FPc_Item2->Enabled(true);
    } else {
        FRt_Guide->Text(L"●キャレット（カーソル）を対象のプロシージャに移動してください。\\n\\n");
        Mod_Sub::Edt_RTx_Msg(*FRt_Guide, L"");
        FRt_Guide->Locked(true);
        FRt_Guide->Visible(true);
        FRt_Guide->ZOrder(0);
        FPc_Split->Enabled(false);
        FPc_Item2->Enabled(false);
    }
    // This tree only shows the place and takes no clicks; clicks in the detail pane are turned off
    // with the flag below.
    FTv_Chart->Enabled(false);
    Crt_RefShw = false;
    // Set_Mdl_Fld and Set_Mem_Fld worked on the globals above, so the caller gets its names back.
    MRf_MdlNam = mdl;
    MRf_MemNam = mem;
}

}  // namespace Mod_Chart
