// The rich-text builder.
#include "toolwin/Mod_Form_RTx.h"

#include <algorithm>
#include <cstdio>

#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Rich_Text_Box.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace Mod_Form {

RTx_Inf_T RTx_Inf;

namespace {

// A whole number in plain decimal written backwards from e; gives where it starts.
wchar_t* Dec_Back(wchar_t* e, long v) {
    wchar_t* p = e;
    const bool neg = v < 0;
    unsigned long u = neg ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
        *--p = static_cast<wchar_t>(L'0' + u % 10);
        u /= 10;
    } while (u);
    if (neg) *--p = L'-';
    return p;
}

}  // namespace

void Dec_Into(std::wstring& out, long v) {
    wchar_t buf[24];
    out.append(Dec_Back(buf + 24, v), buf + 24);
}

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

constexpr int32_t Yellow_Key = 0x00FFFF;  // red 255, green 255, blue 0

void Put(std::wstring_view s) {
    if (s.empty()) return;
    if (RTx_Inf.PicRef) {
        RTx_Inf.Pos = static_cast<long>(forms::Rtf_Text::Pack_Into(RTx_Inf.Pack, static_cast<size_t>(RTx_Inf.Pos - 1), s)) + 1;
        return;
    }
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

// The text as the box reads it back from what Cnv_RTx_Txt writes: a double-byte character as the
// character its CP932 code reads as, a line end (CR LF) as a paragraph break, a lone CR or LF as
// nothing (the RTF reader passes raw line ends over), every other character as itself.
// The look in effect: the colour index (resolved when the document is handed over) and the marks.
forms::Char_Fmt Doc_Fmt() {
    forms::Char_Fmt f;
    f.Color_ = static_cast<forms::Color>(RTx_Inf.DocCIx);
    f.Underline = RTx_Inf.Und != 0;
    f.Bold = RTx_Inf.Bld != 0;
    f.Italic = RTx_Inf.Itl != 0;
    f.Strike = RTx_Inf.Stk != 0;
    return f;
}

void Doc_Txt(std::wstring_view text, bool wide, bool ends, const std::string* bytes = nullptr) {
    forms::Rich_Doc& d = RTx_Inf.Doc;
    const forms::Char_Fmt f = Doc_Fmt();
    if (!wide && !ends) {
        d.Text += text;
        d.Fmt.Append(text.size(), f);
        return;
    }
    // One conversion there and back for the whole text (there given when the caller made it); a
    // character of one byte or less keeps its place, so the n-th character read back stands for the
    // n-th written.
    const std::wstring back = !wide ? std::wstring() : vb::From_Cp932(bytes ? *bytes : vb::To_Cp932(text));
    const bool aligned = back.size() == text.size();
    size_t run = 0;  // characters written since the last line end, all in the one look
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            d.Text += L"\r\n";
            d.Fmt.Append(run + 2, f);
            run = 0;
            d.Paras.push_back({static_cast<long>(d.Text.size()), RTx_Inf.DocSpc, false});
            ++i;
            continue;
        }
        if (c == L'\r' || c == L'\n') continue;
        d.Text += c >= 0x80 && aligned && back[i] != c && vb::Len_Cp932(c) == 2 ? back[i] : c;
        ++run;
    }
    d.Fmt.Append(run, f);
}

// Text with double-byte characters as the RTF writes it, from its CP932 bytes: \, { and } escaped,
// each double-byte character as its two bytes in hex, and with `par` a line end (CR LF) ending a
// paragraph ("\par CR LF").
void Put_Wide(std::wstring_view text, const std::string& b, std::wstring& out, bool par) {
    static constexpr wchar_t Hex[] = L"0123456789abcdef";
    out.reserve(out.size() + text.size() * 8);
    size_t k = 0;  // the byte of b that the character starts
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) {
            if (c == L'\\' || c == L'{' || c == L'}') out += L'\\';
            if (par && c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                out += L"\\par \r\n";
                ++i;
                k += 2;
                continue;
            }
            out += c;
            ++k;
        } else if (vb::Len_Cp932(c) == 2 && k + 1 < b.size()) {
            const auto b0 = static_cast<unsigned char>(b[k]), b1 = static_cast<unsigned char>(b[k + 1]);
            const wchar_t e[] = {L'\\', L'\'', Hex[b0 >> 4], Hex[b0 & 15], L'\\', L'\'', Hex[b1 >> 4], Hex[b1 & 15]};
            out.append(e, 8);
            k += 2;
        } else {
            out += c;
            ++k;
        }
    }
}

// A picture group's bitmap, as the box decodes it from the group's hex digits.
forms::Bitmap Doc_Pic(const std::wstring& pic) {
    std::string hex;
    hex.reserve(pic.size());
    for (size_t i = pic.find(L"\r\n"); i < pic.size(); ++i) {
        const wchar_t c = pic[i];
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f')) hex += static_cast<char>(c);
    }
    return forms::Decode_Wmf_Hex(hex);
}

void Doc_Img(const std::wstring& key) {
    const auto it = RTx_Inf.DocImg.find(key);
    if (it == RTx_Inf.DocImg.end() || it->second.Get().Empty()) return;
    forms::Rich_Doc& d = RTx_Inf.Doc;
    const forms::Char_Fmt f = Doc_Fmt();
    d.Pictures.emplace_hint(d.Pictures.end(), static_cast<long>(d.Text.size()), it->second);  // placed after the others
    d.Text += forms::Picture_Char;
    d.Fmt.push_back(f);
}

}  // namespace

int32_t Rev_Sys_Clr(int32_t colour) {
    if (static_cast<uint32_t>(colour) & 0x80000000u)
        return static_cast<int32_t>(win32::GetSysColor(static_cast<int>(colour & 0xFF)));
    return colour;
}

std::wstring Get_RTx_Txt() {
    if (RTx_Inf.PicRef) return forms::Rtf_Text::Unpack(std::string_view(RTx_Inf.Pack).substr(0, static_cast<size_t>(RTx_Inf.Pos - 1)));
    return RTx_Inf.Buf.substr(0, static_cast<size_t>(RTx_Inf.Pos - 1));
}

void Clr_RTx_Inf(size_t reserve, bool apart) {
    RTx_Inf.Buf.clear();
    RTx_Inf.Pack.clear();
    if (apart) RTx_Inf.Pack.resize(reserve);  // room: Pos gives the end of what is written
    else RTx_Inf.Buf.reserve(reserve);
    RTx_Inf.Pos = 1;
    RTx_Inf.Img = vb::Collection<std::wstring>{};
    RTx_Inf.Clr.fill(0);
    RTx_Inf.Clr[1] = Rev_Sys_Clr(Mod_SysInf::SysInfA.ClrTxt);
    RTx_Inf.Cnt = 1;
    RTx_Inf.CIx = 0;
    RTx_Inf.Und = RTx_Inf.Bld = RTx_Inf.Itl = RTx_Inf.Stk = 0;
    RTx_Inf.Chr = 0;
    RTx_Inf.Doc = forms::Rich_Doc{};
    RTx_Inf.Doc.Paras.push_back(forms::Rich_Para{});
    RTx_Inf.DocCIx = 1;
    RTx_Inf.DocSpc = 0;
    RTx_Inf.DocImg.clear();
    RTx_Inf.HedLen = 0;
    RTx_Inf.PicRef = apart;
    RTx_Inf.PicKey.clear();
    RTx_Inf.PicGrp.clear();
    RTx_Inf.PicAt.clear();
}

void Int_RTx_Inf(bool apart) try {
    Clr_RTx_Inf(0, apart);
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

namespace {

// The RTF of the pieces being written: Buf[0, Len) in use, its room kept from call to call.
struct Pce_Out {
    std::wstring Buf;
    size_t Len = 0;
    [[gnu::always_inline]] wchar_t* Room(size_t more) {
        if (Buf.size() - Len < more) [[unlikely]]
            Grow(more);
        return Buf.data() + Len;
    }
    [[gnu::noinline]] void Grow(size_t more) { Buf.resize(std::max(Buf.size() * 2, Len + more + 256)); }
    // Control words and a run's text are short: copied in place, not through a call.
    [[gnu::always_inline]] void Add(std::wstring_view s) {
        wchar_t* w = Room(s.size());
        for (wchar_t c : s) *w++ = c;
        Len += s.size();
    }
    // A whole number in plain decimal, as Dec_Into writes it; the usual one digit at once.
    void Num(long v) {
        if (v >= 0 && v <= 9) {
            *Room(1) = static_cast<wchar_t>(L'0' + v);
            ++Len;
            return;
        }
        wchar_t buf[24];
        const wchar_t* p = Dec_Back(buf + 24, v);
        Add(std::wstring_view(p, static_cast<size_t>(buf + 24 - p)));
    }
};

// The text the pieces add to the document: a piece that stands in memory right after the last one
// joins it, so that a line's runs are appended at once.
struct Doc_Out {
    const wchar_t* At = nullptr;
    size_t Len = 0;
    void Add(std::wstring_view s) {
        if (Len != 0 && At + Len == s.data()) {
            Len += s.size();
            return;
        }
        Flush();
        At = s.data();
        Len = s.size();
    }
    void Flush() {
        if (Len != 0) RTx_Inf.Doc.Text.append(At, Len);
        Len = 0;
    }
    size_t Size() const { return RTx_Inf.Doc.Text.size() + Len; }
};

// What each character below 0x80 asks of the RTF: 1 an escape, 2 a line end.
constexpr std::array<uint8_t, 128> Asc_Cls = [] {
    std::array<uint8_t, 128> t{};
    t['\\'] = t['{'] = t['}'] = 1;
    t['\r'] = t['\n'] = 2;
    return t;
}();

// Double-byte text written from each character's CP932 code, as Put_Wide and Doc_Txt write it from
// the text's bytes: false (nothing written) when a code's bytes would not read back as the one
// character on their own, for the caller to take the text's bytes.
bool Wide_Into(Pce_Out& o, std::wstring_view text) {
    // Each character's code and what it reads back as.
    static std::vector<std::pair<uint16_t, wchar_t>> codes;
    codes.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) continue;
        const uint16_t code = vb::Cp932_Code_Of(c);
        const wchar_t back = code >= 0x80 ? vb::Cp932_Char_Of(code) : c;
        if (back == 0) return false;
        codes[i] = {code, back};
    }
    static constexpr wchar_t Hex[] = L"0123456789abcdef";
    forms::Rich_Doc& d = RTx_Inf.Doc;
    const forms::Char_Fmt f = Doc_Fmt();
    size_t run = 0;  // characters written since the last line end, all in the one look
    wchar_t* w = o.Room(text.size() * 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x80) {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                for (wchar_t k : std::wstring_view(L"\\par \r\n")) *w++ = k;
                ++i;
                d.Text += L"\r\n";
                d.Fmt.Append(run + 2, f);
                run = 0;
                d.Paras.push_back({static_cast<long>(d.Text.size()), RTx_Inf.DocSpc, false});
                continue;
            }
            if (Asc_Cls[c] == 1) *w++ = L'\\';
            *w++ = c;
            if (c == L'\r' || c == L'\n') continue;  // read back as nothing
            d.Text += c;
            ++run;
            continue;
        }
        const auto [code, back] = codes[i];
        if (code >= 0x100) {
            const unsigned b0 = code >> 8, b1 = code & 0xFF;
            *w++ = L'\\';
            *w++ = L'\'';
            *w++ = Hex[b0 >> 4];
            *w++ = Hex[b0 & 15];
            *w++ = L'\\';
            *w++ = L'\'';
            *w++ = Hex[b1 >> 4];
            *w++ = Hex[b1 & 15];
            d.Text += back;
        } else {
            *w++ = c;
            d.Text += c;
        }
        ++run;
    }
    d.Fmt.Append(run, f);
    o.Len = static_cast<size_t>(w - o.Buf.data());
    return true;
}

// One piece: its control words where its look differs from the last, then its text, written to the
// end of o; the document as the box reads it back grows by the piece.
void Pce_Into(Pce_Out& o, Doc_Out& dt, const RTx_Pce& p) {
    std::wstring_view text = p.Text;
    RTx_Inf.Chr += static_cast<long>(text.size()) + (p.Brk ? 2 : 0);
    using namespace std::string_view_literals;  // the control words' lengths known, not counted
    const size_t mark = o.Len;
    if (p.Spacing > 0) {
        o.Add(L"\\pard\\sl-"sv);
        o.Num(p.Spacing);
        o.Add(L"\\slmult0"sv);
        RTx_Inf.DocSpc = -p.Spacing;
        if (RTx_Inf.Doc.Paras.empty()) RTx_Inf.Doc.Paras.push_back(forms::Rich_Para{});
        RTx_Inf.Doc.Paras.back().Space = -p.Spacing;
        RTx_Inf.Doc.Paras.back().Mult = false;
    }
    if (p.Colour != RTx_Inf.CIx) {
        o.Add(L"\\cf"sv);
        o.Num(p.Colour);
        RTx_Inf.CIx = p.Colour;
        RTx_Inf.DocCIx = p.Colour;
    }
    auto flag = [&o](long v, long& last, std::wstring_view on, std::wstring_view off) {
        if (v == last) return;
        o.Add(v ? on : off);
        last = v;
    };
    flag(p.Und, RTx_Inf.Und, L"\\ul"sv, L"\\ulnone"sv);
    flag(p.Bld, RTx_Inf.Bld, L"\\b"sv, L"\\b0"sv);
    flag(p.Itl, RTx_Inf.Itl, L"\\i"sv, L"\\i0"sv);
    flag(p.Stk, RTx_Inf.Stk, L"\\strike"sv, L"\\strike0"sv);
    if (o.Len != mark) o.Add(L" "sv);
    // One look at the text tells whether it goes as it is: no escapes, no CP932 codes, no line ends
    // (or one, at its end: a row of a view).
    const bool row = p.Brk || (text.size() >= 2 && text[text.size() - 2] == L'\r' && text.back() == L'\n');
    const std::wstring_view body = row && !p.Brk ? text.substr(0, text.size() - 2) : text;
    uint8_t cls = 0;
    bool wide = false;
    for (wchar_t c : body) {
        if (c < 0x80) cls |= Asc_Cls[static_cast<size_t>(c)];
        else if (!wide && vb::Len_Cp932(c) != 1) wide = true;
    }
    const bool special = cls & 1, ends = cls & 2;
    if (!wide && !special && !ends) {
        o.Add(body);
        forms::Rich_Doc& d = RTx_Inf.Doc;
        const forms::Char_Fmt f = Doc_Fmt();
        dt.Add(body);
        if (!row) {
            d.Fmt.Append(body.size(), f);
            return;
        }
        o.Add(L"\\par \r\n"sv);
        if (p.Brk) {
            dt.Flush();
            d.Text += L"\r\n"sv;
        } else {
            dt.Add(text.substr(body.size()));
        }
        d.Fmt.Append(body.size() + 2, f);
        d.Paras.push_back({static_cast<long>(dt.Size()), RTx_Inf.DocSpc, false});
        return;
    }
    dt.Flush();
    // The rest as it ends: a piece followed by its line break written with it.
    std::wstring whole;
    if (p.Brk) {
        whole.reserve(text.size() + 2);
        whole += text;
        whole += L"\r\n"sv;
        text = whole;
    }
    static std::wstring w;
    w.clear();
    if (wide) {
        if (Wide_Into(o, text)) return;
        // One conversion to CP932 serves the RTF's escapes and the text the box reads back.
        const std::string b = vb::To_Cp932(text);
        Put_Wide(text, b, w, true);
        o.Add(w);
        Doc_Txt(text, true, ends || row, &b);
        return;
    }
    w = Cnv_RTx_Txt(std::wstring(text));
    if (w.find(L"\r\n") != std::wstring::npos) w = vb::Replace(w, L"\r\n", L"\\par \r\n");
    o.Add(w);
    Doc_Txt(text, false, ends || row);
}

}  // namespace

// place: Set_RTx_Txt, whose body it is
void Set_RTx_Pcs(const RTx_Pce* pieces, size_t count) try {
    static Pce_Out o;
    o.Len = 0;
    Doc_Out dt;
    for (size_t i = 0; i < count; ++i) Pce_Into(o, dt, pieces[i]);
    dt.Flush();
    Put(std::wstring_view(o.Buf.data(), o.Len));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_RTx_Txt");
}

void Set_RTx_Txt(std::wstring_view text, long spacing, long colour, long underline, long bold, long italic,
                 long strike) {
    const RTx_Pce p{text, spacing, colour, underline, bold, italic, strike};
    Set_RTx_Pcs(&p, 1);
}

std::wstring Cnv_RTx_Txt(const std::wstring& text) try {
    bool plain = true;
    bool special = false;
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'{' || c == L'}') special = true;
        if (c >= 0x80 && vb::Len_Cp932(c) != 1) plain = false;
    }
    if (!plain) {
        // One conversion for the whole text; each character then takes its one or two bytes.
        std::wstring out;
        Put_Wide(text, vb::To_Cp932(text), out, false);
        return out;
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
    return s;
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
    if (RTx_Inf.PicRef) {
        std::string p;
        p.resize(forms::Rtf_Text::Pack_Into(p, 0, h));
        RTx_Inf.Pack.resize(static_cast<size_t>(RTx_Inf.Pos - 1));
        RTx_Inf.Pack.insert(0, p);
        RTx_Inf.HedLen = p.size();
        for (auto& at : RTx_Inf.PicAt) at.first += p.size();
        RTx_Inf.Pack += '}';
        RTx_Inf.Pos = static_cast<long>(RTx_Inf.Pack.size()) + 1;
        return;
    }
    RTx_Inf.Buf.insert(0, h);  // in place: the body may be megabytes long
    RTx_Inf.HedLen = h.size();
    for (auto& at : RTx_Inf.PicAt) at.first += h.size();
    RTx_Inf.Buf += L"}";
    RTx_Inf.Pos = static_cast<long>(RTx_Inf.Buf.size()) + 1;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Add_RTx_Hed");
}

forms::Rtf_Text Put_RTx_Doc(forms::RichTextBox& box) try {
    const forms::Color automatic = box.Auto_Color();
    // What the header gives (the font, its size, the text colour) is read from the header alone.
    const bool packed = RTx_Inf.PicRef;
    const std::wstring hed = packed ? forms::Rtf_Text::Unpack(std::string_view(RTx_Inf.Pack).substr(0, RTx_Inf.HedLen))
                                    : RTx_Inf.Buf.substr(0, RTx_Inf.HedLen);
    forms::Rich_Doc head = forms::Read_Rtf(hed + L"}", automatic);
    if (packed) RTx_Inf.Pack.resize(static_cast<size_t>(RTx_Inf.Pos - 1));
    forms::Rtf_Text rtf = packed ? forms::Rtf_Text::Packed(std::move(RTx_Inf.Pack), std::move(RTx_Inf.PicGrp), std::move(RTx_Inf.PicAt))
                                 : forms::Rtf_Text(std::move(RTx_Inf.Buf), std::move(RTx_Inf.PicGrp), std::move(RTx_Inf.PicAt));
    RTx_Inf.Buf.clear();
    RTx_Inf.Pack.clear();
    if (packed) {  // the next document is written into Buf unless its builder says otherwise
        RTx_Inf.PicRef = false;
        RTx_Inf.Pos = 1;
    }
    RTx_Inf.PicKey.clear();
    RTx_Inf.PicGrp.clear();
    RTx_Inf.PicAt.clear();
    forms::Rich_Doc& d = RTx_Inf.Doc;
    if (RTx_Inf.HedLen == 0 || d.Paras.empty() || !head.Text.empty() || head.Paras.size() != 1 || d.Text.size() != d.Fmt.size()) {
        box.TextRTF(rtf.Str());  // a header the runs cannot stand beside: read as it is written
        return rtf;
    }
    std::array<forms::Color, 17> colours{};
    colours[0] = automatic;
    for (long i = 1; i <= RTx_Inf.Cnt; ++i)
        colours[static_cast<size_t>(i)] = static_cast<forms::Color>(Rev_Sys_Clr(RTx_Inf.Clr[static_cast<size_t>(i)])) & 0xFFFFFF;
    d.Fmt.Change_All([&](forms::Char_Fmt& f) { f.Color_ = f.Color_ <= static_cast<forms::Color>(RTx_Inf.Cnt) ? colours[f.Color_] : automatic; });
    d.Font_Name = std::move(head.Font_Name);
    d.Font_Size = head.Font_Size;
    d.Default_Color = automatic;
    d.Base_Color = head.Base_Color;
    box.Load(std::move(d), rtf);
    RTx_Inf.Doc = forms::Rich_Doc{};
    RTx_Inf.Doc.Paras.push_back(forms::Rich_Para{});
    return rtf;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Put_RTx_Doc");
}

void Rls_RTx_Inf() try {
    RTx_Inf.Buf.clear();
    RTx_Inf.Pack.clear();
    RTx_Inf.PicRef = false;
    RTx_Inf.Pos = 1;
    RTx_Inf.Img = vb::Collection<std::wstring>{};
    RTx_Inf.Doc = forms::Rich_Doc{};
    RTx_Inf.DocImg.clear();
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rls_RTx_Inf");
}

void Set_RTx_Img(forms::Form& frm, const std::wstring& key, int32_t& colour) try {
    if (RTx_Inf.PicRef) {
        const auto k = std::find(RTx_Inf.PicKey.begin(), RTx_Inf.PicKey.end(), key);
        if (k != RTx_Inf.PicKey.end()) {
            RTx_Inf.PicAt.emplace_back(static_cast<size_t>(RTx_Inf.Pos - 1), static_cast<size_t>(k - RTx_Inf.PicKey.begin()));
            Doc_Img(key);
            return;
        }
    } else if (const std::wstring* cached = RTx_Inf.Img.Find(key)) {
        Put(*cached);
        Doc_Img(key);
        return;
    }
    forms::PictureBox& pb = Lod_Img(frm, key);
    const win32::HDC dc = pb.hDC();
    const int32_t sub = Rev_Sys_Clr(colour);
    static constexpr wchar_t Hex[] = L"0123456789abcdef";
    std::wstring px(1576, L'f');
    size_t p = 1;
    for (int y = 15; y >= 0; --y) {
        for (int x = 0; x < 16; ++x) {
            int32_t c = static_cast<int32_t>(win32::GetPixel(dc, x, y)) & 0xFFFFFF;
            if (c == Yellow_Key) c = sub & 0xFFFFFF;
            for (int byte : {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) {
                if (p >= 23 && (p - 23) % 80 == 0) {
                    px[p - 1] = L'\r';
                    px[p] = L'\n';
                    p += 2;
                }
                px[p - 1] = Hex[byte >> 4];  // two lower-case digits, "ff" as the text stands
                px[p] = Hex[byte & 15];
                p += 2;
            }
        }
    }
    std::wstring pic = Pic_Tpl + px + L"030000000000}\r\n";
    RTx_Inf.DocImg[key] = Doc_Pic(pic);
    if (RTx_Inf.PicRef) {
        RTx_Inf.PicAt.emplace_back(static_cast<size_t>(RTx_Inf.Pos - 1), RTx_Inf.PicGrp.size());
        RTx_Inf.PicKey.push_back(key);
        RTx_Inf.PicGrp.push_back(std::move(pic));
    } else {
        RTx_Inf.Img.Add(pic, key);
        Put(pic);
    }
    Doc_Img(key);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Set_RTx_Img");
}

void Rev_Fil_Clr(forms::Form& frm, const std::wstring& key, int32_t& colour) try {
    forms::PictureBox& pb = Lod_Img(frm, key);
    const win32::HDC dc = pb.hDC();
    const auto sub = static_cast<win32::COLORREF>(Rev_Sys_Clr(colour));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((win32::GetPixel(dc, x, y) & 0xFFFFFF) == static_cast<win32::COLORREF>(Yellow_Key))
                win32::SetPixel(dc, x, y, sub);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_Form -> Rev_Fil_Clr");
}

void Rst_RTx_Sta() { RTx_Inf = RTx_Inf_T{}; }

}  // namespace Mod_Form
