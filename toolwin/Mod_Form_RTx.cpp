// The rich-text builder.
#include "toolwin/Mod_Form_RTx.h"

#include <cstdio>

#include "core/Mod_Main.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace Mod_Form {

RTx_Inf_T RTx_Inf;

namespace {

vb::State_Reset reg_(L"Mod_Form_RTx", &Rst_RTx_Sta);

constexpr long Grow = 16384;

const wchar_t* const Hed_Tpl =
    L"{\\rtf1\\ansi\\deff0\r\n"
    L"{\\fonttbl{\\f0\\fnil\\fcharset128 %FontName;}}{\\colortbl ;%ColorTable}\\viewkind4\\uc1\\pard\\cf1"
    L"\\lang1041\\f0\\fs%FontSize ";

const wchar_t* const Pic_Tpl =
    L"{\\pict\\wmetafile8\\picw423\\pich423\\picwgoal240\\pichgoal240\r\n"
    L"010009000003b80100000000a20100000000050000000b0200000000050000000c02a701a701a2\r\n"
    L"010000430f2000cc0000001000100000000000a701a70100000000280000001000000010000000\r\n"
    L"010018000000000000030000c40e0000c40e00000000000000000000";

constexpr int32_t Yellow = 0x00FFFF;  // red 255, green 255, blue 0

void Put(std::wstring_view s) {
    if (s.empty()) return;
    // Written up to its end, the buffer takes the text as it comes, without blanks ahead of it.
    if (RTx_Inf.Pos - 1 == static_cast<long>(RTx_Inf.Buf.size())) {
        RTx_Inf.Buf.append(s);
        RTx_Inf.Pos += static_cast<long>(s.size());
        return;
    }
    Mod_Service::Srv_Set_Txt(RTx_Inf.Buf, s, RTx_Inf.Pos, Grow);
}

// A Single written as plain decimal: 21 for 21, 18.5 for 18.5.
std::wstring Sng_Txt(float v) {
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%.7g", static_cast<double>(v));
    return buf;
}

// A whole number in plain decimal, without the C library's formatting.
std::wstring Dec(long v) {
    wchar_t buf[24];
    wchar_t* e = buf + 24;
    wchar_t* p = e;
    const bool neg = v < 0;
    unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
        *--p = static_cast<wchar_t>(L'0' + u % 10);
        u /= 10;
    } while (u);
    if (neg) *--p = L'-';
    return std::wstring(p, e);
}

long Dst_Clr(int32_t a, int32_t b) {
    long dr = (a & 0xFF) - (b & 0xFF), dg = ((a >> 8) & 0xFF) - ((b >> 8) & 0xFF),
         db = ((a >> 16) & 0xFF) - ((b >> 16) & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// Loads the image of the form's image list "FIm_Menu1" into its picture box "FPc_BitMap".
forms::PictureBox& Lod_Img(forms::Form& frm, const std::wstring& key) {
    auto& il = frm.Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1);
    auto& pb = frm.Ctl<forms::PictureBox>(L"FPc_BitMap");
    pb.Set_Picture(il.ListImages().Item(key).Pic);
    return pb;
}

}  // namespace

int32_t Rev_Sys_Clr(int32_t colour) {
    if (static_cast<uint32_t>(colour) & 0x80000000u)
        return static_cast<int32_t>(win32::GetSysColor(static_cast<int>(colour & 0xFF)));
    return colour;
}

std::wstring Get_RTx_Txt() { return RTx_Inf.Buf.substr(0, static_cast<size_t>(RTx_Inf.Pos - 1)); }

void Int_RTx_Inf() try {
    RTx_Inf.Buf.clear();
    RTx_Inf.Pos = 1;
    RTx_Inf.Img = vb::Collection<std::wstring>{};
    RTx_Inf.Clr.fill(0);
    RTx_Inf.Clr[1] = Rev_Sys_Clr(Mod_SysInf::SysInfA.ClrTxt);
    RTx_Inf.Cnt = 1;
    RTx_Inf.CIx = 0;
    RTx_Inf.Und = RTx_Inf.Bld = RTx_Inf.Itl = RTx_Inf.Stk = 0;
    RTx_Inf.Chr = 0;
    Set_RTx_Txt(L"", Mod_Main::MMn_TxtLinHt, 0, 0, 0, 0, 0);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Int_RTx_Inf");
}

// place: Set_RTx_CIx, whose body it is
long Set_RTx_CIx_Lim(int32_t colour, long limit) try {
    const int32_t c = Rev_Sys_Clr(colour) & 0xFFFFFF;
    for (long i = 1; i <= RTx_Inf.Cnt; ++i)
        if ((RTx_Inf.Clr[static_cast<size_t>(i)] & 0xFFFFFF) == c) return i;
    if (RTx_Inf.Cnt < limit) {
        ++RTx_Inf.Cnt;
        RTx_Inf.Clr[static_cast<size_t>(RTx_Inf.Cnt)] = c;
        return RTx_Inf.Cnt;
    }
    // The table is full: the nearest colour in it stands in.
    long best = 1;
    for (long i = 2; i <= limit && i <= RTx_Inf.Cnt; ++i)
        if (Dst_Clr(RTx_Inf.Clr[static_cast<size_t>(i)], c) < Dst_Clr(RTx_Inf.Clr[static_cast<size_t>(best)], c))
            best = i;
    return best;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_RTx_CIx");
}

long Set_RTx_CIx(int32_t& colour) { return Set_RTx_CIx_Lim(colour, RTx_Max_Clr); }

void Set_RTx_Txt(const std::wstring& text, long spacing, long colour, long underline, long bold, long italic,
                 long strike) try {
    std::wstring s = Cnv_RTx_Txt(text);
    RTx_Inf.Chr += static_cast<long>(text.size());
    if (s.find(L"\r\n") != std::wstring::npos) s = vb::Replace(s, L"\r\n", L"\\par \r\n");
    std::wstring w;
    if (spacing > 0) w += L"\\pard\\sl-" + Dec(spacing) + L"\\slmult0";
    if (colour != RTx_Inf.CIx) {
        w += L"\\cf" + Dec(colour);
        RTx_Inf.CIx = colour;
    }
    auto flag = [&w](long v, long& last, const wchar_t* on, const wchar_t* off) {
        if (v == last) return;
        w += v ? on : off;
        last = v;
    };
    flag(underline, RTx_Inf.Und, L"\\ul", L"\\ulnone");
    flag(bold, RTx_Inf.Bld, L"\\b", L"\\b0");
    flag(italic, RTx_Inf.Itl, L"\\i", L"\\i0");
    flag(strike, RTx_Inf.Stk, L"\\strike", L"\\strike0");
    if (!w.empty()) {
        Put(w);
        Put(L" ");
    }
    Put(s);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_RTx_Txt");
}

std::wstring Cnv_RTx_Txt(const std::wstring& text) try {
    bool plain = true;
    bool special = false;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'{' || c == L'}') special = true;
        if (c >= 0x80 && vb::Len_Cp932(c) != 1) plain = false;
    }
    std::wstring s;
    if (special) {
        s.reserve(text.size() + 8);
        for (wchar_t c : text) {
            if (c == L'\\' || c == L'{' || c == L'}') s += L'\\';
            s += c;
        }
    } else {
        s = text;
    }
    if (plain) return s;
    // One conversion for the whole text; each character then takes its one or two bytes.
    const std::string b = vb::To_Cp932(s);
    static constexpr wchar_t Hex[] = L"0123456789abcdef";
    std::wstring out;
    out.reserve(s.size() * 4);
    size_t k = 0;
    for (wchar_t c : s) {
        if (c >= 0x80 && vb::Len_Cp932(c) == 2 && k + 1 < b.size()) {
            const auto b0 = static_cast<unsigned char>(b[k]), b1 = static_cast<unsigned char>(b[k + 1]);
            const wchar_t e[] = {L'\\', L'\'', Hex[b0 >> 4], Hex[b0 & 15], L'\\', L'\'', Hex[b1 >> 4], Hex[b1 & 15]};
            out.append(e, 8);
            k += 2;
        } else {
            out += c;
            ++k;
        }
    }
    return out;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Cnv_RTx_Txt");
}

std::wstring Cnv_RTx_Clr(int32_t colour) try {
    const int32_t c = Rev_Sys_Clr(colour);
    return L"\\red" + std::to_wstring(c & 0xFF) + L"\\green" + std::to_wstring((c >> 8) & 0xFF) + L"\\blue" +
           std::to_wstring((c >> 16) & 0xFF) + L";";
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Cnv_RTx_Clr");
}

void Add_RTx_Hed() try {
    const auto& a = Mod_SysInf::SysInfA;
    std::wstring table;
    for (long i = 1; i <= RTx_Inf.Cnt; ++i) table += Cnv_RTx_Clr(RTx_Inf.Clr[static_cast<size_t>(i)]);
    std::wstring h = Hed_Tpl;
    h = vb::Replace(h, L"%FontName", Cnv_RTx_Txt(vb::Trim(a.FntNm2.Str())));
    h = vb::Replace(h, L"%ColorTable", table);
    h = vb::Replace(h, L"%FontSize", Sng_Txt(a.FntSz2 * 2));
    RTx_Inf.Buf.insert(0, h);  // in place: the body may be megabytes long
    RTx_Inf.Buf += L"}";
    RTx_Inf.Pos = static_cast<long>(RTx_Inf.Buf.size()) + 1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Add_RTx_Hed");
}

void Rls_RTx_Inf() try {
    RTx_Inf.Buf.clear();
    RTx_Inf.Pos = 1;
    RTx_Inf.Img = vb::Collection<std::wstring>{};
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rls_RTx_Inf");
}

void Set_RTx_Img(forms::Form& frm, const std::wstring& key, int32_t& colour) try {
    if (const std::wstring* cached = RTx_Inf.Img.Find(key)) {
        Put(*cached);
        return;
    }
    forms::PictureBox& pb = Lod_Img(frm, key);
    const win32::HDC dc = pb.hDC();
    const int32_t sub = Rev_Sys_Clr(colour);
    std::wstring px(1576, L'f');
    size_t p = 1;
    wchar_t hex[4];
    for (int y = 15; y >= 0; --y) {
        for (int x = 0; x < 16; ++x) {
            int32_t c = static_cast<int32_t>(win32::GetPixel(dc, x, y)) & 0xFFFFFF;
            if (c == Yellow) c = sub & 0xFFFFFF;
            for (int byte : {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) {
                if (p >= 23 && (p - 23) % 80 == 0) {
                    px.replace(p - 1, 2, L"\r\n");
                    p += 2;
                }
                if (byte != 0xFF) {
                    std::swprintf(hex, 4, L"%02x", byte);
                    px.replace(p - 1, 2, hex);
                }
                p += 2;
            }
        }
    }
    std::wstring pic = Pic_Tpl + px + L"030000000000}\r\n";
    RTx_Inf.Img.Add(pic, key);
    Put(pic);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_RTx_Img");
}

void Rev_Fil_Clr(forms::Form& frm, const std::wstring& key, int32_t& colour) try {
    forms::PictureBox& pb = Lod_Img(frm, key);
    const win32::HDC dc = pb.hDC();
    const auto sub = static_cast<win32::COLORREF>(Rev_Sys_Clr(colour));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((win32::GetPixel(dc, x, y) & 0xFFFFFF) == static_cast<win32::COLORREF>(Yellow))
                win32::SetPixel(dc, x, y, sub);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rev_Fil_Clr");
}

void Rst_RTx_Sta() { RTx_Inf = RTx_Inf_T{}; }

}  // namespace Mod_Form
