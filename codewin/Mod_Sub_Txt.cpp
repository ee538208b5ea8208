// Text and picture helpers: the key filter and word length of the name-filter boxes, a module's code
// as one comparable text, export extensions, and dialog pictures blended into their form.
#include "codewin/Mod_Sub.h"
#include "codewin/Mod_Sub_Int.h"
#include "core/Mod_ApiDf.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/vbe/Vbe.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"

namespace Mod_Sub {

int Chk_Src_Chr(int key, const forms::TextBox& box) try {
    wchar_t c = static_cast<wchar_t>(key);
    switch (c) {
        case L'：':
            c = L':';
            break;
        case L'・':
        case L'／':
            c = L'/';
            break;
        case L'。':
        case L'．':
            c = L'.';
            break;
        case L'、':
        case L'，':
            c = L',';
            break;
        case L'＊':
            c = L'*';
            break;
        case L'　':
            c = L' ';
            break;
        default:
            break;
    }
    const std::wstring& text = box.Text();
    const long at = box.SelStart();
    const wchar_t prev =
        at > 0 && at <= static_cast<long>(text.size()) ? text[static_cast<size_t>(at - 1)] : L'\0';
    const bool start = prev == L'\0';
    bool ok = true;
    if (c == L' ')
        ok = !start && prev != L' ';
    else if (c == L'*')
        ok = prev != L'*';
    else if (c == L'/')
        ok = start || prev == L' ' || prev == L'/' || prev == L':';
    else if (c == L'.')
        ok = start || prev == L' ';
    return ok ? static_cast<int>(c) : 0;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Src_Chr");
}

long Chk_Src_Len(const forms::TextBox& box) try {
    std::wstring text = vb::Trim(box.Text());
    for (const wchar_t* mark : {L":", L"/", L".", L",", L"*"}) text = vb::Replace(text, mark, L"");
    long longest = 0;
    for (const std::wstring& word : vb::Split(text, L" ")) longest = std::max(longest, vb::Len_Cp932(word));
    return longest;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Chk_Src_Len");
}

std::wstring Set_Mdl_Cod(const std::wstring& module) try {
    auto cm = Int::Act_Prj()->VBComponents()->Item(module)->CodeModule();
    std::wstring code, line;  // one buffer serves every line that may lose a label
    const long n = cm->CountOfLines();
    size_t size = 0;
    for (long i = 1; i <= n; ++i) size += cm->Line(i).size() + 2;
    code.reserve(size);
    for (long i = 1; i <= n; ++i) {
        const std::wstring_view read = cm->Line(i);
        const size_t lead = read.find_first_not_of(L' ');  // none: a blank line stays empty
        if (lead != std::wstring_view::npos && May_Num_Label(read[lead])) {  // as May_Lose_Label
            line.assign(read);
            Del_Label(line);
            if (line.find_first_not_of(L' ') != std::wstring::npos) code += line;
        } else if (lead != std::wstring_view::npos) {
            code += read;  // most lines: as they stand, without a copy of their own
        }
        code.append(L"\r\n", 2);
    }
    return code;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Set_Mdl_Cod");
}

std::wstring Set_Mdl_PFx(long kind) {
    switch (kind) {
        case 1:
            return L".bas";
        case 3:
        case 5:
            return L".frm";
        case 8:
            return L".ctl";
        case 9:
            return L".dob";
        case 11:
            return L".dsr";
        default:
            return L".cls";
    }
}

void Edt_RTx_Msg(forms::RichTextBox& box, const std::wstring& word) try {
    using Run = Mod_Main::Upr_Lnk::RTx_Run;
    const auto& a = Mod_SysInf::SysInfA;
    box.Visible(false);
    std::wstring text = vb::Replace(box.Text(), L"\\n", L"\r\n");
    box.Text(L"");
    std::vector<Run> runs;
    if (!text.empty() && std::wstring_view(L"★▲▼●").find(text.front()) != std::wstring_view::npos) {
        runs.push_back({text.substr(0, 1), static_cast<long>(win32::RGB(255, 128, 0))});
        text.erase(0, 1);
    }
    const long at = word.empty() ? 0 : vb::InStr(text, word);
    if (at > 1) {
        const auto cut = static_cast<size_t>(at) - 1;
        runs.push_back({text.substr(0, cut), a.ClrTxt});
        runs.push_back({text.substr(cut, word.size()), a.SrcClr, a.SrcBd[0] != 0, a.SrcBd[1] != 0, a.SrcBd[2] != 0});
        runs.push_back({text.substr(cut + word.size()), a.ClrTxt});
    } else {
        runs.push_back({text, a.ClrTxt});
    }
    if (const auto build = Mod_Main::MMn_UprLnk.Bld_RTx_Doc) {
        box.TextRTF(build(300, runs));
    } else {
        std::wstring plain;  // without the rich-text builder the message stands unformatted
        for (const Run& r : runs) plain += r.text;
        box.Text(plain);
    }
    box.SelStart(0);
    box.Visible(true);
    box.Refresh();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Edt_RTx_Msg");
}

void Rev_Picture(forms::PictureBox& box) try {
    const long w = static_cast<long>(box.Width() / Mod_Main::MMn_TPPX);
    const long h = static_cast<long>(box.Height() / Mod_Main::MMn_TPPY);
    long back = static_cast<long>(box.Parent().BackColor());
    // A system colour (0x800000nn) stands for that colour's value.
    if (back & 0x80000000L) back = static_cast<long>(win32::GetSysColor(static_cast<int>(back & 0xFF)));
    // White and yellow become the background.
    Mod_ApiDf::Rpl_Pxl(box.hDC(), static_cast<int>(w), static_cast<int>(h), {0xFFFFFFL, 0x00FFFFL}, back);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Sub -> Rev_Picture");
}

}  // namespace Mod_Sub
