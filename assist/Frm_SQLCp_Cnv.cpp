// The SQL assistant's reverse direction: SQL lines from the clipboard into statements that build them.
#include "assist/Frm_SQLCp.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "platform/forms/Globals.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Clip.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_Form_RTx.h"

namespace {

// Characters after which a tilde starts an expression.
constexpr std::wstring_view Cnv_Opr = L" '=<>+-*/%()&|^";

// Digits and the underscore fail here, so Cnv_Sql_Cod keeps the tilde of "= ~strId" but drops that
// of "= ~1".
bool Cnv_Nam_Chr(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || vb::Len_Cp932(c) == 2; }

}  // namespace

// Builds statements that append the clipboard's SQL line by line to the variable Cnv_Cap[Index],
// shows them coloured and puts them on the clipboard in place of the SQL.
void Frm_SQLCp::FMn_CnvCd_Click(int Index) try {
    if (Index < 0 || Index > 5) return;
    std::wstring text;
    vb::On_Error_Resume([&] { text = win32::Clipboard::GetText(); });
    forms::Screen::MousePointer(11);
    const std::wstring var = Cnv_Cap[static_cast<size_t>(Index)];
    std::wstring res;
    // Text that already holds "strSQL = strSQL" for an offered variable counts as code. It leaves
    // res empty and ends in the same message as an empty clipboard.
    if (!text.empty() && !Chk_Str_Cod(text))
        for (const std::wstring& line : vb::Split(text, L"\r\n")) {
            const std::wstring r = Cnv_Sql_Cod(line, var);
            if (r.empty()) continue;
            if (!res.empty()) res += L"\r\n";
            res += r;
        }
    if (vb::Trim(res).empty()) {
        Mod_Service::Srv_Dsp_Msg(L"クリップボードに有効なSQL文がありません", 4, 0, 0, this);
        forms::Screen::MousePointer(0);
        return;
    }
    // Only index 0 gets a line that empties its variable first; the other indexes append to what
    // theirs holds.
    if (Index == 0) res = L"\t" + var + L" = \"\"\r\n" + res;
    Mod_Form::Int_RTx_Inf();
    // Get_Sql_Cod also refills SQC_RefSql and SQC_VCsCol, which Set_KWd_SQL looks words up in, so
    // it runs before the colouring.
    SQC_SqlTxt = Get_Sql_Cod(SQC_MdlNm, SQC_MemNm);
    FRt_SQLCd->Visible(false);
    FRt_SQLCd->Text(res + L"\r\n");
    Set_KWd_SQL(*FRt_SQLCd);
    FRt_SQLCd->Visible(true);
    vb::On_Error_Resume([&] { FRt_SQLCd->SetFocus(); });
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        win32::Clipboard::Clear();
        win32::Clipboard::SetText(FRt_SQLCd->Text());
    });
    if (Mod_Main::MMn_LstErr != 0)
        Mod_Service::Srv_Dsp_Msg(L"クリップボードへのコピーに失敗しました。", 4, 0, 0, this);
    forms::Screen::MousePointer(0);
} catch (...) {
    forms::Screen::MousePointer(0);
    Mod_Main::Err_End(L"Frm_SQLCp -> FMn_CnvCd_Click");
}

std::wstring Frm_SQLCp::Cnv_Sql_Cod(const std::wstring& line, const std::wstring& var) try {
    if (vb::Trim(line).empty() || line.compare(0, 2, L"--") == 0) return L"";
    std::wstring s = vb::RTrim(line);
    // Cuts off the note that Rev_VCs_Lin appends, so that its names stay out of the literal.
    const long k = vb::InStrRev(line, L"--> ");
    if (k > 1) s = vb::RTrim(vb::Left(s, k - 1));
    // Takes four columns of indent off: six leading blanks leave two, and a line with fewer than
    // four is padded first so that no SQL is cut.
    const size_t nb = s.find_first_not_of(L' ');
    const size_t n = nb == std::wstring::npos ? s.size() : nb;
    if (n < 4) s = std::wstring(4 - n, L' ') + s;
    s = vb::RTrim(s.substr(4));
    // The SQL goes into a literal: each of its quotes is written twice.
    const bool lead = !s.empty() && s.front() == L' ', trail = !s.empty() && s.back() == L' ';
    std::wstring sta = L"\t" + var + L" = " + var + L" & \"" + (lead ? L"" : L" ") + vb::Replace(s, L"\"", L"\"\"") +
                       (trail ? L"" : L" ") + L"\"";
    // A tilde stays only between a character of Cnv_Opr and a name character. After an erase, i
    // already stands on the next character, so only a kept tilde moves it on.
    for (size_t i = sta.find(L'~'); i != std::wstring::npos; i = sta.find(L'~', i)) {
        const wchar_t b = i > 0 ? sta[i - 1] : L'\0';
        const bool at_end = i + 1 >= sta.size();
        const bool keep = Cnv_Opr.find(b) != std::wstring_view::npos && (at_end || Cnv_Nam_Chr(sta[i + 1]));
        if (keep) ++i;
        else sta.erase(i, 1);
    }
    if (sta.find(L'~') == std::wstring::npos) return sta;
    // Each kept tilde ends the literal: " WHERE A = ~strId AND B = 1 " becomes " WHERE A = " &
    // strId & " AND B = 1 ". The closing quote is left off here because the loop writes its own.
    const std::vector<std::wstring> P = vb::Split(sta.substr(0, sta.size() - 1), L"~");
    std::wstring out = P[0] + L"\" & ";
    for (size_t i = 1; i < P.size(); ++i) {
        const std::wstring& p = P[i];
        const size_t e = p.find_first_of(L"' )");
        const std::wstring rest = e == std::wstring::npos ? L"" : p.substr(e);
        if (vb::Trim(rest).empty()) {
            out += p;
            continue;
        }
        out += p.substr(0, e) + L" & \"" + rest + (i + 1 < P.size() ? L"\" & " : L"\"");
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Frm_SQLCp -> Cnv_Sql_Cod");
}
