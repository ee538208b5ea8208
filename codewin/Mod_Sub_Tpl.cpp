// Statement templates: a template of the phrase list written at the caret, its placeholders
// expanded (names, arguments, exit statement, date and time, error-trap kind).
#include <vector>

#include "analysis/Mod_Ref.h"
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Globals.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

namespace {

std::wstring Rpl_Txt(const std::wstring& s, std::wstring_view find, std::wstring_view with) {
    return vb::Replace(s, find, with, 1, -1, vb::vbTextCompare);
}

// "%Date<format>%" or "%Time<format>%": the first such token, formatted from `when`. A token
// whose closing "%" lies beyond the line's end stays.
void Rpl_Stm(std::wstring& s, std::wstring_view mark, vb::Date_T when) {
    const long p = vb::InStr(s, mark, vb::vbTextCompare);
    if (p == 0) return;
    const long q = vb::InStr(p + 6, s, L"%");
    const long r = vb::InStr(p + 6, s, L"\r\n");
    if (q == 0 || (r != 0 && q > r)) return;
    const std::wstring fmt = vb::Mid(s, p + 5, q - p - 5);
    const std::wstring token = vb::Mid(s, p, q - p + 1);
    std::wstring out;
    bool done = false;
    vb::On_Error_Resume([&] {
        out = vb::Format_Date(when, fmt);
        done = true;
    });
    if (done) s = vb::Replace(s, token, out);
}

}  // namespace

void Ins_Line(long counter, const std::wstring& line, const std::wstring& argument) try {
    using namespace Mod_Ref;
    auto cm = Mod_Main::MMn_VBE->ActiveCodePane()->CodeModule();
    const long at = ACp_Inf.Sel_SLn + counter;
    const bool append = !line.empty() && line.back() == L'|';
    std::wstring s = line;
    if (append) {
        const std::wstring code(cm->Line(at));
        const bool gap = (!code.empty() && code.back() == L' ') || (!line.empty() && line.front() == L' ');
        s = code + (gap ? L"" : L" ") + line;
    }
    // The end-of-template mark is no text of the code.
    if (s.ends_with(L"%L")) s.resize(s.size() - 2);
    s = Rpl_Txt(s, L"%MN", MRf_MdlNam);
    s = Rpl_Txt(s, L"%PN", MRf_MemNam);
    s = Rpl_Txt(s, L"%UN", Mod_Main::MMn_UsrNm);
    s = Rpl_Txt(s, L"%CN", Mod_Main::MMn_CmpNm);
    if (vb::InStr(s, L"%ANT", vb::vbTextCompare)) s = Rpl_Txt(s, L"%ANT", argument);
    if (vb::InStr(s, L"%ANS", vb::vbTextCompare)) s = Rpl_Txt(s, L"%ANS", argument);
    s = Rpl_Txt(s, L"%RV", L"");
    if (MRf_MemNam != L"%Declare") {
        if (ACp_Inf.Prc_Knd == 0) {
            const std::wstring_view dcl = cm->Line(ACp_Inf.Mem_BLn);
            if (dcl.starts_with(L"Sub") || dcl.find(L" Sub ") != std::wstring::npos)
                s = Rpl_Txt(s, L"%Exit", L"Exit Sub");
            s = Rpl_Txt(s, L"%Exit", L"Exit Function");
        } else {
            s = Rpl_Txt(s, L"%Exit", L"Exit Property");
        }
    }
    const vb::Date_T now = vb::Now();
    Rpl_Stm(s, L"%Date", vb::Date());
    Rpl_Stm(s, L"%Time", now - vb::Date());
    if (vb::InStr(s, L"%PT", vb::vbTextCompare) && MRf_MdlTbl.Count() > 0) {
        const std::wstring member = MRf_MemNam;
        if (Set_Mem_Fld(MRf_MdlNam, member)) {
            long kind = 0;
            const std::wstring name(Int::Spl_Mem_Knd(member, kind));
            const bool entry = MRf_MemKnd == L"0" || name == L"Main" || MRf_AdrNms.Exists(name);
            s = Rpl_Txt(s, L"%PT", entry ? L"E" : L"S");
        }
        MRf_MemNam = member;
    }
    if (append) {
        s = vb::Replace(vb::Replace(s, L"|", L""), L"\r\n", L"");
        cm->ReplaceLine(at, s);
        const long col = vb::Len_Cp932(s) + 1;
        cm->CodePane()->SetSelection(at, col, at, col);
    } else {
        cm->InsertLines(at, s);
    }
    Int::Set_Chg_Mdl(MRf_MdlNam);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Ins_Line");
}

void Ins_State(long phrase) try {
    using namespace Mod_Ref;
    auto& list = Mod_SysInf::StaCol;
    if (phrase < 1 || phrase > list.Count()) return;
    auto pane = Mod_Main::MMn_VBE->ActiveCodePane();
    if (!pane) return;
    auto cm = pane->CodeModule();
    const std::wstring text = list.Item(phrase);
    const long sep = vb::InStr(text, L"#||||#");
    const std::wstring body = sep ? vb::Mid(text, sep + 6) : std::wstring();
    if (body.empty()) return;
    forms::Screen::MousePointer(11);
    if (vb::InStr(body, L"%PT")) Get_Pgm_Inf(false);
    // Nothing goes above the first line of a module, where "Option Explicit" and the attributes stand.
    if (!Get_ACp_Inf() || ACp_Inf.Sel_SLn == 1) {
        forms::Screen::MousePointer(0);
        return;
    }
    const std::vector<std::wstring> lines = vb::Split(body, L"#vbCrLf#");
    std::wstring header;
    if (MRf_MemNam != L"%Declare") {
        for (long l = ACp_Inf.Mem_BLn; l <= cm->CountOfLines(); ++l) {
            if (!header.empty() && header.back() == L'_') header.pop_back();
            header += vb::LTrim(cm->Line(l));
            if (header.empty() || header.back() != L'_') break;
        }
    }
    // Outside a procedure there are no arguments: an older member's table is not used.
    MRf_ArgTbl = vb::Collection<std::wstring>{};
    if (MRf_MemNam != L"%Declare") Set_Arg_Inf();
    long cnt = ACp_Inf.Sel_ELn - ACp_Inf.Sel_SLn + 1;
    if (cnt > 1) {
        if (ACp_Inf.Sel_ECl == 1) --cnt;
        cm->DeleteLines(ACp_Inf.Sel_SLn, cnt);
    }
    const bool value = header.find(L"Property Get ") != std::wstring::npos ||
                       header.find(L"Function ") != std::wstring::npos;
    long counter = 0;
    for (const std::wstring& line : lines) {
        if (line.find(L"%ANT") != std::wstring::npos) {
            if (MRf_ArgTbl.Count() >= 1) {
                Set_VCs_Inf(MRf_ArgTbl.Item(1));
                Ins_Line(counter++, line, MRf_DefNam);
            }
        } else if (line.find(L"%ANS") != std::wstring::npos) {
            for (long i = 2; i <= MRf_ArgTbl.Count(); ++i) {
                Set_VCs_Inf(MRf_ArgTbl.Item(i));
                Ins_Line(counter++, line, MRf_DefNam);
            }
        } else if (line.find(L"%RV") != std::wstring::npos) {
            if (value) Ins_Line(counter++, line, L"");
        } else {
            Ins_Line(counter, line, L"");
            if (line.ends_with(L"%L")) break;
            ++counter;
        }
    }
    forms::Screen::MousePointer(0);
} catch (...) {
    forms::Screen::MousePointer(0);
    Mod_Main::Err_Pass(L"Mod_Sub -> Ins_State");
}

}  // namespace Mod_Sub
