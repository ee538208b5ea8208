// The disabled-code store: the entries of ExpCol as data, and the window's operations that export code
// into it, import it back, remove markers and show an entry or a selection.
#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "codetools/Frm_Export.h"
#include "codewin/Mod_Sub.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/List_View.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_Chk.h"
#include "toolwin/Mod_Form_KWd.h"
#include "toolwin/Mod_Form_RTx.h"

namespace Frm_Export_Sto {

namespace {

// The first and last index of the entry's items (header first); false when no header has the number.
bool Fnd_Ent(const std::wstring& no, long& first, long& last) {
    // Items count from 1, so a first that stays 0 means that no header matched.
    first = last = 0;
    const long n = Mod_Main::ExpCol.Count();
    for (long i = 1; i <= n; ++i) {
        const std::wstring& item = Mod_Main::ExpCol.Item(i);
        if (Is_Hed(item)) {
            // The next header ends the entry, which leaves last on the item before it, or on the
            // store's last item when no header follows. If two headers carry the same number, the
            // earlier one is used.
            if (first) break;
            // "%%EH " takes five characters, so the number is characters 6 to 10: "C0012" in "%%EH
            // C0012|...".
            if (vb::Mid(item, 6, 5) == no) first = i;
        }
        if (first) last = i;
    }
    return first != 0;
}

// The entry's lines, each followed by CR LF: all of them, or the ones the editor shows.
std::wstring Ent_Txt(const std::wstring& no, bool attributes) {
    long first = 0, last = 0;
    if (!Fnd_Ent(no, first, last)) return {};
    std::wstring out;
    // Starts behind the header, so an entry without code items gives "", the same result as an
    // unknown number.
    for (long i = first + 1; i <= last; ++i)
        if (const std::wstring& l = Mod_Main::ExpCol.Item(i); attributes || !Is_Atr_Lin(l))
            out += l + L"\r\n";
    return out;
}

// Exactly five characters: "C012", "c0001" and "C00123" all fail.
bool Is_Exp_No(const std::wstring& no) {
    return no.size() == 5 && no[0] == L'C' &&
           std::all_of(no.begin() + 1, no.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

bool Is_Hed(const std::wstring& item) { return item.starts_with(L"%%EH"); }

bool Is_Atr_Lin(std::wstring_view item) {
    // "Attribute <member>.<name> = <value>": code cannot hold such a line, the editor takes it for a
    // member's attribute.
    constexpr std::wstring_view head = L"Attribute ";
    if (item.size() <= head.size() || vb::LCase(std::wstring(item.substr(0, head.size()))) != L"attribute ") return false;
    const std::wstring_view rest = item.substr(head.size());
    const size_t dot = rest.find(L'.'), eq = rest.find(L'=');
    // The dot has to come before the "=" and before any blank. In "Attribute Item.VB_UserMemId =
    // 0" the rest has its dot at 4, its first blank at 17 and its "=" at 18, so it passes;
    // "Attribute VB_Name = ..." has a blank before any dot and fails.
    return dot != std::wstring_view::npos && dot > 0 && eq != std::wstring_view::npos && dot < eq &&
           rest.find_first_of(L" \t") >= dot;
}

Exp_Hed Get_Hed(const std::wstring& item) {
    const std::vector<std::wstring> f = vb::Split(vb::Mid(item, 6), L"|");
    const auto at = [&](size_t i) { return i < f.size() ? f[i] : std::wstring(); };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

std::wstring Nxt_Exp_No(const std::vector<std::wstring>& numbers) {
    for (const std::wstring& no : numbers) {
        if (!Is_Exp_No(no)) continue;
        // "C0041" gives 41 + 1 and so "C0042"; "C9999" gives 10000 and so "". The scan stops at
        // the first well-formed number, so a caller that passes the numbers in another order can
        // get one that is already taken.
        const long next = static_cast<long>(vb::Val(no.substr(1))) + 1;
        return next > 9999 ? std::wstring() : L"C" + vb::Format(next, L"0000");
    }
    return L"C0001";
}

std::wstring Get_Code(const std::wstring& no) { return Ent_Txt(no, true); }

std::wstring Get_Shw_Cod(const std::wstring& no) { return Ent_Txt(no, false); }

void Del_Code(const std::wstring& no) {
    long first = 0, last = 0;
    if (!Fnd_Ent(no, first, last)) return;
    // Runs from the last item back to the header, because each removal moves the later items down
    // by one and would shift the indexes still to come.
    for (long i = last; i >= first; --i) Mod_Main::ExpCol.Remove(i);
}

std::wstring Mrk_Lin(long indent, const std::wstring& no) {
    // A negative indent counts as 0, since the cast to size_t would turn it into a huge length.
    return std::wstring(static_cast<size_t>(std::max(0L, indent)), L' ') + Mrk_Txt + no + Mrk_End;
}

std::wstring Fnd_Mrk_No(const std::wstring& text) {
    const size_t p = text.find(Mrk_Txt);
    if (p == std::wstring::npos) return {};
    // Takes the five characters after the marker text without checking their form; a text that
    // ends earlier gives fewer.
    return text.substr(p + std::wcslen(Mrk_Txt), 5);
}

std::wstring Dsp_Idt_Txt(const std::wstring& text) {
    const std::vector<std::wstring> lines = vb::Split(text, L"\r\n");
    // The smallest indent over the non-empty lines; a line of blanks only counts with its full
    // length. Indents of 8 and 12 give 8, and the lines are shown at 4 and 8; indents of 4 and 6
    // stay as they are.
    size_t common = 9999;
    for (const std::wstring& l : lines)
        if (!l.empty()) common = std::min(common, std::min(l.find_first_not_of(L' '), l.size()));
    std::wstring out;
    for (const std::wstring& l : lines) {
        if (common > 4) out += L"    " + (l.size() > common ? l.substr(common) : std::wstring());
        else out += l;
        out += L"\r\n";
    }
    return out;
}

}  // namespace Frm_Export_Sto

namespace {

// Looks in the active project only and gives null without an editor object, an active project or a
// component of that name, so callers test the result.
std::shared_ptr<vbe::VBComponent> Exs_Cmp(const std::wstring& name) {
    auto prj = Mod_Main::MMn_VBE ? Mod_Main::MMn_VBE->ActiveVBProject() : nullptr;
    return prj ? prj->VBComponents()->Find(name) : nullptr;
}

// Counts blanks, not tabs; a line of blanks only gives its whole length.
long Exs_Idt(std::wstring_view line) {
    const size_t p = line.find_first_not_of(L' ');
    return static_cast<long>(p == std::wstring_view::npos ? line.size() : p);
}

}  // namespace

// Moves the selected lines into the store and leaves a marker in the module. Every check that can
// end the export comes before the first change, and the store is filled before the module is cut,
// so a failure while storing leaves the user's lines in place.
void Frm_Export::Exp_Code() try {
    using namespace Mod_Ref;
    if (!Mod_Sub::Get_ACp_Inf()) return;
    const std::wstring member = MRf_MemNam;
    std::vector<std::wstring> numbers;
    for (const forms::ListItem& it : FLv_Title->ListItems()) numbers.push_back(it.Key());
    const std::wstring no = Frm_Export_Sto::Nxt_Exp_No(numbers);
    // The number is written into the user's code: a fifth digit would break every later look-up.
    if (no.empty()) {
        Mod_Service::Srv_Dsp_Msg(L"管理Noが上限(C9999)に達したため、これ以上エクスポートできません。    ", 3, 0, 0, nullptr);
        return;
    }
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    auto cm = pane->CodeModule();
    const std::wstring module = cm->Name();
    const std::wstring text = Mod_Sub::Get_Sel_Chr(L"L");
    const long start = Mod_Sub::ACp_Inf.Sel_SLn, count = Mod_Sub::ACp_Inf.Sel_Cnt;
    if (start < 1 || count < 1) return;
    const vb::Date_T now = vb::Now();
    Mod_Main::ExpCol.Add(L"%%EH " + no + L"|" + vb::Format_Date(now, L"YYYY/MM/DD") + L"|" +
                         vb::Format_Date(now, L"HH:NN:SS") + L"|" + module + L"|" + member + L"|" +
                         MRf_PrjNam);
    // A member's attribute lines, which the editor keeps out of sight, are stored below the line they
    // stand under, as a module's file holds them: the member leaves the module with them.
    long line = start;
    for (const std::wstring& l : vb::Split(text, L"\r\n")) {
        Mod_Main::ExpCol.Add(l);
        // The text can split into more pieces than there are selected lines, for instance with a
        // line break at its end. The bound keeps the attributes of the line after the selection
        // out of the entry.
        if (line < start + count)
            for (const std::wstring& a : cm->Member_Attributes(line)) Mod_Main::ExpCol.Add(a);
        ++line;
    }
    cm->ReplaceLine(start, Frm_Export_Sto::Mrk_Lin(Exs_Idt(cm->Line(start)), no));
    if (count > 1) cm->DeleteLines(start + 1, count - 1);
    Mod_Sub::Set_Chg_Mdl(module);
    Mod_Sub::Sel_Acp_AcL(start, L"");
    Get_Inform({});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Exp_Code");
}

// The code goes in at the caret as it stands when the import starts, in the active pane.
void Frm_Export::Imp_Code(const std::wstring& no) try {
    std::wstring code = Frm_Export_Sto::Get_Code(no);
    // Without this the split below would yield an empty last piece, and the import would add a
    // blank line.
    if (code.ends_with(L"\r\n")) code.resize(code.size() - 2);
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    long sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    auto cm = pane->CodeModule();
    const std::wstring at = sl >= 1 && sl <= cm->CountOfLines() ? std::wstring(cm->Line(sl)) : std::wstring();
    const bool marker = at.find(Frm_Export_Sto::Mrk_Txt) != std::wstring::npos;
    // With a marker on the caret line the question is skipped; otherwise any answer but 6 ends the
    // import with nothing changed.
    if (!marker && Mod_Service::Srv_Dsp_Msg(L"現在のキャレット(カーソル)位置はエクスポート前の位置と異なっています。    |"
                                            L"この位置にインポートしますか。",
                                            2, 4, 1, nullptr) != 6)
        return;
    // The stored attribute lines go back below the lines they stood under; an entry of visible lines
    // only goes in as it is.
    std::wstring shown;
    std::vector<std::pair<long, std::wstring>> attributes;  // (lines of the entry above it, text)
    long lines = 0;
    for (const std::wstring& l : vb::Split(code, L"\r\n")) {
        if (Frm_Export_Sto::Is_Atr_Lin(l)) {
            attributes.emplace_back(lines, l);
            continue;
        }
        // The counter serves two ends: it puts line breaks between lines only, and it tells each
        // attribute how many visible lines stand above it.
        if (lines++) shown += L"\r\n";
        shown += l;
    }
    const long at_line = std::max(1L, sl);
    cm->InsertLines(at_line, shown);
    for (const auto& [above, text] : attributes) cm->Add_Member_Attribute(at_line - 1 + above, text);
    Mod_Sub::Set_Chg_Mdl(cm->Name());
    Mod_Form::Can_Sel_Chr(pane);
    // The marker goes if the entry is deleted or if the caret stood on one; an import elsewhere
    // that keeps the entry leaves the marker too. Del_Exp_Hed works from the selected row, so it
    // has to run before the refresh below.
    if (Mod_Service::Srv_Dsp_Msg(L"インポートしたコードを管理情報から削除しますか。    ", 2, 4, 1, nullptr) == 6) {
        Frm_Export_Sto::Del_Code(no);
        Del_Exp_Hed();
    } else if (marker) {
        Del_Exp_Hed();
    }
    Get_Inform({});
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Imp_Code");
}

void Frm_Export::Del_Exp_Hed() try {
    const forms::ListItem* row = FLv_Title->SelectedItem();
    if (!row) return;
    const std::wstring no = row->Key(), module = row->SubItems(3);
    if (!Mod_Sub::Chk_Mdl_Typ(module)) return;
    auto comp = Exs_Cmp(module);
    if (!comp) return;
    auto cm = comp->CodeModule();
    // The number is part of the search text, so markers of other entries do not match. The text
    // after the number is left out and may have been changed by the user.
    const std::wstring mark = std::wstring(Frm_Export_Sto::Mrk_Txt) + no;
    for (long i = 1; i <= cm->CountOfLines(); ++i)
        if (cm->Line(i).find(mark) != std::wstring::npos) {
            cm->DeleteLines(i, 1);
            Mod_Sub::Set_Chg_Mdl(module);
            // Leaves at once: only the first match is deleted, and the line numbers have shifted.
            return;
        }
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Del_Exp_Hed");
}

// Brings the code window to the entry's marker if there is one and then fills the code view. A row
// whose module is refused or absent returns early and leaves the view as it was.
void Frm_Export::Set_Code(const std::wstring& no) try {
    using namespace Mod_Ref;
    const forms::ListItem* row = FLv_Title->SelectedItem();
    if (!row) return;
    const std::wstring module = row->SubItems(3);
    if (!Mod_Sub::Chk_Mdl_Typ(module)) return;
    auto comp = Exs_Cmp(module);
    if (!comp) return;
    Mod_Sub::Get_ACp_Inf();
    if (MRf_MdlNam != module) Mod_Sub::Set_Window(comp, true);
    auto cm = comp->CodeModule();
    const std::wstring mark = std::wstring(Frm_Export_Sto::Mrk_Txt) + no;
    long found = 0;
    for (long i = 1; i <= cm->CountOfLines() && !found; ++i)
        if (cm->Line(i).find(mark) != std::wstring::npos) found = i;
    if (found) {
        MRf_MdlNam = module;
        MRf_StmLin = found;
        Mod_Sub::Get_CML_Inf(*cm);
        Mod_Sub::Set_Prc_Pos(found - Mod_Sub::ACp_Inf.Mem_SLn + 1, L"");
    } else {
        Mod_Sub::Get_ACp_Inf();
        if (MRf_MdlNam != module) Mod_Sub::Set_Window(comp, true);
    }
    Fil_Code(L"次のコードがエクスポートされています。",
             Frm_Export_Sto::Dsp_Idt_Txt(Frm_Export_Sto::Get_Shw_Cod(no)));
    // Reported after the view is filled, so the stored code is shown even when its marker is gone.
    if (!found)
        Mod_Service::Srv_Dsp_Msg(L"エクスポートされたコードの位置を検出できません。|"
                                 L"   位置情報を含むエクスポートコメントが削除または変更されたか、|"
                                 L"   エクスポート処理後の対象モジュールの保存がキャンセルされたものと思われます。    ",
                                 3, 0, 0, nullptr);
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Set_Code");
}

void Frm_Export::Set_Exp_Cod(const std::wstring& text) try {
    Fil_Code(L"次のコードが選択されています。", Frm_Export_Sto::Dsp_Idt_Txt(text));
    // The view now shows a selection and no entry, so no row may stay selected; the buttons are
    // set after that.
    if (forms::ListItem* it = FLv_Title->SelectedItem()) it->Selected(false);
    FLv_Title->SelectedItem(nullptr);
    Set_Cmd_Btn();
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_Export -> Set_Exp_Cod");
}

// The order matters: the text state is reset, the two heading pieces are set, and the code goes in
// before the keyword colouring runs over the box. Errors are left to the callers' handlers, and
// shw_ is set only once everything has succeeded.
void Frm_Export::Fil_Code(const std::wstring& heading, const std::wstring& display) {
    forms::RichTextBox& box = *FRt_Code;
    box.Text(L"");
    box.Visible(false);
    Mod_Form::Int_RTx_Inf();
    int32_t red = 0x0000FF, navy = 0x800000;  // RGB(255,0,0), RGB(0,0,128)
    Mod_Form::Set_RTx_Txt(L"★", 0, Mod_Form::Set_RTx_CIx(red), 0, 0, 0, 0);
    Mod_Form::Set_RTx_Txt(heading + L"\r\n\r\n", 0, Mod_Form::Set_RTx_CIx(navy), 0, 0, 0, 0);
    box.Text(display);
    Mod_Form::Set_KWd_Txt(box, nullptr, L"");
    box.Visible(true);
    shw_ = true;
}
