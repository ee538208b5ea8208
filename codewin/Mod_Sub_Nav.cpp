// Code-pane navigation: does a procedure still exist, show a module's window, move the pane to a
// line of a member with fixed scrolling rules and select the target word there.
#include <optional>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

using namespace Int;

namespace {

// Tells the hooks whether the add-in itself just selected the word at the caret.
void Set_Sel_Wrd(bool selected, const std::wstring& word) {
    if (auto set = Mod_Main::MMn_UprLnk.Set_Sel_Wrd) set(selected, word);
}

bool Is_Sep(wchar_t c) {
    switch (c) {
        case L' ':
        case L'(':
        case L')':
        case L'[':
        case L']':
        case L'!':
        case L'.':
        case L':':
        case L',':
        case L'\'':
        case L'"':
            return true;
        default:
            return false;
    }
}

bool Is_Sfx(wchar_t c) {
    return c == L'%' || c == L'&' || c == L'!' || c == L'#' || c == L'$' || c == L'@';
}

bool Is_Comment(std::wstring_view text) {
    std::wstring t = vb::Trim(text);
    return !t.empty() && t.front() == L'\'';
}

}  // namespace

bool Chk_Prc_Exs(const std::wstring& key, long mode) try {
    using namespace Mod_Ref;
    MRf_MdlNam.clear();
    MRf_MemNam.clear();
    std::vector<std::wstring> part = vb::Split(key, L".");
    if (part.size() > 0) MRf_MdlNam = part[0];
    if (part.size() > 1) MRf_MemNam = part[1];
    bool found = Get_CMm_Inf();
    if (found || mode < 1) return found;
    std::wstring text = L"指定されたモジュール(" + MRf_MdlNam + L"）内の|" + L"プロシージャ(" + MRf_MemNam +
                        L"）を参照できません。    |";
    if (mode == 1)
        text += L"一旦フォームを閉じてこの参照関係を再表示してください。    |";
    else if (mode == 2)
        text += L"「表示更新（&U)」を実行してください。    |";
    else if (mode == 3)
        text += L"一旦フォームを閉じて再表示してください。    |";
    if (mode <= 3) text += L"現象が解消されないときは、|";
    text += L"「プロジェクト情報取得処理」を実行してください。    ";
    Dsp_Wrn(text);
    return false;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Prc_Exs");
}

void Set_Window(const std::shared_ptr<vbe::VBComponent>& component, bool bookmark) try {
    win32::SetCursor(Mod_Main::MMn_CurWait);
    auto win = component->CodeModule()->CodePane()->Window();
    win->Set_Visible(true);
    win->SetFocus();
    if (bookmark) Exc_IDE_Cmd(L"Book");
    forms::Screen::MousePointer(0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Window");
}

void Get_Prc_Pnt() try {
    using namespace Mod_Ref;
    ACp_Inf.Mem_SLn = 1;
    ACp_Inf.Prc_Pnt = 1;
    long kind = vbe::vbext_pk_Proc;
    const std::wstring name(Spl_Mem_Knd(MRf_MemNam, kind));
    const auto k = static_cast<vbe::vbext_ProcKind>(kind);
    auto cm = Cur_Cod();
    long start = 0;
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] { start = cm->ProcStartLine(name, k); });
    if (Mod_Main::MMn_LstErr != 0) return;
    vbe::vbext_ProcKind at_kind = vbe::vbext_pk_Proc;
    const bool member = !cm->ProcOfLine(start, at_kind).empty();
    const long last = cm->CountOfLines();
    long from = start, to = last, body = 0;
    if (member) {
        body = cm->ProcBodyLine(name, k);
        to = body - 1;
    } else {
        from = 1;
    }
    ACp_Inf.Mem_SLn = start;
    long first_cmt = 0, line = from, end_line = from;
    for (; line <= to; ++line) {
        end_line = line;
        std::wstring text = vb::Trim(cm->Lines(line, 1));
        while (text.size() >= 2 && text.compare(text.size() - 2, 2, L" _") == 0 && line < last) {
            ++line;
            text = text.substr(0, text.size() - 2) + vb::Trim(cm->Lines(line, 1));
        }
        if (text.empty()) continue;
        if (text.front() == L'\'') {
            if (!vb::Replace(text, L"'", L"").empty() && first_cmt == 0) first_cmt = end_line;
            continue;
        }
        first_cmt = 0;
        if (!member && vb::InStr(text, L"Declare ") > 0 &&
            vb::InStr(L" " + text + L" ", L" " + name + L" ") > 0)
            break;
    }
    if (first_cmt > 0)
        ACp_Inf.Prc_Pnt = first_cmt;
    else if (member)
        ACp_Inf.Prc_Pnt = body;
    else
        ACp_Inf.Prc_Pnt = end_line;
    if (ACp_Inf.Prc_Pnt > last) ACp_Inf.Prc_Pnt = 1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Get_Prc_Pnt");
}

void Set_Prc_Pos(long line, const std::wstring& word) try {
    using namespace Mod_Ref;
    if (!Get_CMm_Inf()) return;
    if (line < -1) line = 0;
    if (line > ACp_Inf.Mem_Cnt) line = -1;
    auto comp = Fnd_Cmp(MRf_MdlNam);
    Set_Window(comp, false);
    auto cm = comp->CodeModule();
    if (cm->CountOfLines() == 0) return;
    std::optional<Mod_Main::Fcs_Tmr_Grd> tmr;  // the focus timer pauses (not while busy) until any way out
    if (!Mod_Main::MMn_BsyFlg) tmr.emplace();
    auto pane = cm->CodePane();
    const std::wstring target_mem = MRf_MemNam;
    MRf_StmLin = pane->TopLine();
    Get_CML_Inf();
    const std::wstring top_mem = MRf_MemNam;
    MRf_MemNam = target_mem;
    Get_CMm_Inf();
    Get_Prc_Pnt();
    const long visible = pane->CountOfVisibleLines(), half = visible / 2;
    long target = 0;
    if (line == 0) {
        pane->Set_TopLine(ACp_Inf.Prc_Pnt);
        target = ACp_Inf.Prc_Pnt;
        for (long l = ACp_Inf.Prc_Pnt; l <= cm->CountOfLines(); ++l) {
            const std::wstring_view text = cm->Line(l);
            if (!vb::Trim(text).empty() && !Is_Comment(text)) {
                target = l;
                break;
            }
        }
    } else if (line == -1) {
        target = ACp_Inf.Mem_SLn + ACp_Inf.Mem_Cnt - 1;
        pane->Set_TopLine(target > visible ? target - visible : 1);
    } else {
        target = ACp_Inf.Mem_SLn + line - 1;
        const long cur = pane->TopLine();
        long top = cur;
        const long bottom = top + visible - 1;
        if (target < top)
            top = target;
        else if (target > bottom)
            top = target - bottom + top;
        if (top != cur) {
            if (target_mem == top_mem)
                pane->Set_TopLine(top);
            else
                pane->Set_TopLine(target > half ? target - half : 1);
        }
    }
    // The editor comes to the front; its code window keeps the keyboard.
    win32::SetForegroundWindow(Mod_Main::MMn_VBE->MainWindow()->HWnd());
    Sel_Acp_AcL(target, word);
    Exc_IDE_Cmd(L"Book");
    if (line == -1) {
        if (target - ACp_Inf.Prc_Pnt + 1 > visible) {
            if (target - visible + 1 > 0) pane->Set_TopLine(target - visible + 1);
        } else {
            pane->Set_TopLine(ACp_Inf.Prc_Pnt);
        }
    }
    // With a tool window active, its status bars show the new caret.
    if (Mod_Main::MMn_ActTol && Mod_Main::MMn_UprLnk.Set_Acp_Inf) Mod_Main::MMn_UprLnk.Set_Acp_Inf(false);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Prc_Pos");
}

void Sel_Acp_AcL(long line, std::wstring word) try {
    // The active search window's slot words are tried after the given word; a plain text search
    // without the whole-word option (kind 0 or below) takes every occurrence of them.
    std::vector<std::wstring> words;
    long kind = 0, option = 0;
    const bool search = Mod_Main::MMn_UprLnk.Get_Src_Slt && Mod_Main::MMn_UprLnk.Get_Src_Slt(words, kind, option);
    if (!search) words.clear();
    const bool loose = search && kind <= 0 && option == 0;
    Set_Sel_Wrd(false, L"");
    for (const wchar_t* sfx : {L"(Get)", L"(Let)", L"(Set)"}) {
        if (word.size() >= 5 && word.compare(word.size() - 5, 5, sfx) == 0) {
            word.resize(word.size() - 5);
            break;
        }
    }
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    auto cm = pane->CodeModule();
    const std::wstring text = cm->Lines(line, 1);
    const long txt_col = vb::Len_Cp932(text) - vb::Len_Cp932(vb::LTrim(text)) + 1;
    if (Mod_SysInf::SysInfA.SelWd == 0 || (word.empty() && words.empty())) {
        vb::On_Error_Resume([&] { pane->SetSelection(line, txt_col, line, txt_col); });
        return;
    }
    // Selects the first occurrence of w in the line that `counts`, and keeps the selection only when
    // the pane reads the word back.
    auto place = [&](long at_line, const std::wstring& lt, const std::wstring& w, auto counts) {
        if (w.empty()) return false;
        for (size_t at = lt.find(w); at != std::wstring::npos; at = lt.find(w, at + 1)) {
            const size_t after_at = at + w.size();
            const wchar_t before = at == 0 ? L' ' : lt[at - 1];
            const wchar_t after = after_at < lt.size() ? lt[after_at] : L'\0';
            if (!counts(before, after)) continue;
            const long s = vb::Len_Cp932(std::wstring_view(lt).substr(0, at)) + 1;
            const long e = s + vb::Len_Cp932(w);
            pane->SetSelection(at_line, s, at_line, e);
            if (Get_Sel_Chr(L"C") == w) {
                Set_Sel_Wrd(true, w);
            } else {
                Int::Can_Sel(pane);
            }
            return true;
        }
        return false;
    };
    auto given = [](wchar_t b, wchar_t a) { return Is_Sep(b) && (a == L'\0' || Is_Sep(a) || Is_Sfx(a)); };
    auto slot = [&](wchar_t b, wchar_t a) { return loose || (Is_Sep(b) && (a == L'\0' || Is_Sep(a))); };
    if (place(line, text, word, given)) return;
    std::wstring lt = text;
    for (long at_line = line; !words.empty();) {
        for (const std::wstring& w : words)
            if (place(at_line, lt, w, slot)) return;
        if (lt.size() < 2 || lt.compare(lt.size() - 2, 2, L" _") != 0 || at_line >= cm->CountOfLines()) break;
        lt = cm->Lines(++at_line, 1);
    }
    vb::On_Error_Resume([&] { pane->SetSelection(line, txt_col, line, txt_col); });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Sel_Acp_AcL");
}

void Dsp_AMd_Win(const std::wstring& tool) {
    std::wstring act;
    try {
        using Mod_Ref::MRf_MdlNam;
        Set_Mdl_Nam();
        if (MRf_MdlNam.empty() || !Chk_Mdl_Typ(MRf_MdlNam)) return;
        auto& vbe = Mod_Main::MMn_VBE;
        if (auto w = vbe->ActiveWindow()) act = w->Caption();
        auto comp = Fnd_Cmp(MRf_MdlNam);
        std::shared_ptr<vbe::Window> win;
        if (tool == L"Frm_Inform" && !Chk_Edt_Mod() && !Mod_Main::MMn_EdtMod) {
            win = comp->DesignerWindow();
            for (forms::Form* f : forms::Forms())
                if (f->Name() != tool && f->Visible() && f->WindowState() != forms::vbMinimized)
                    f->WindowState(forms::vbMinimized);
        } else {
            win = comp->CodeModule()->CodePane()->Window();
        }
        if (win->Caption() != act) {
            win->Set_Visible(true);
            win->SetFocus();
        }
    } catch (...) {
        Mod_Main::Err_Pass(L"Mod_Sub -> Dsp_AMd_Win Name=" + Mod_Ref::MRf_MdlNam + L"->" + act);
    }
}

bool Chk_SLine(const std::wstring& position) try {
    std::vector<std::wstring> f = vb::Split(position, L"\t");
    Get_ACp_Inf();
    if (position.empty()) return false;
    f.resize(3);
    return f[0] != Mod_Ref::MRf_MdlNam || f[1] != Mod_Ref::MRf_MemNam ||
           static_cast<long>(vb::Val(f[2])) != ACp_Inf.Crt_Lin - ACp_Inf.Mem_SLn + 1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_SLine");
}

void Bak_SLine(const std::wstring& position) try {
    if (position.empty()) return;
    std::vector<std::wstring> f = vb::Split(position, L"\t");
    f.resize(3);
    Mod_Ref::MRf_MdlNam = f[0];
    Mod_Ref::MRf_MemNam = f[1];
    if (Chk_Prc_Exs(f[0] + L"." + f[1], 0)) Set_Prc_Pos(static_cast<long>(vb::Val(f[2])), L"");
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Bak_SLine");
}

}  // namespace Mod_Sub
