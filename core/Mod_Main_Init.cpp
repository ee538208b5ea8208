// Start-up resources of the core: the program and data folders, the settings with their version
// rule, the default data files, the keyword dictionaries, separators, cursors and help file.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Lnk.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "platform/forms/Form.h"
#include "platform/office/Excel.h"
#include "platform/vbe/Addin.h"
#include "platform/win32/Win_Gdi.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_Main {

namespace {

// The keyword dictionaries, empty: (0) compares as text, (1) binary.
std::array<vb::Dictionary<std::wstring>, 2> New_KWd_Dic() {
    return {vb::Dictionary<std::wstring>(vb::vbTextCompare), vb::Dictionary<std::wstring>(vb::vbBinaryCompare)};
}

// The start-up resources, each at its load-time value; a reset assigns a fresh set.
struct Ini_State {
    std::shared_ptr<office::Application> MMn_HstApp;
    float MMn_TPPX = 15, MMn_TPPY = 15;
    bool MMn_IntFlg = false;
    std::array<vb::Dictionary<std::wstring>, 2> MMn_KWdDic = New_KWd_Dic();
    std::wstring MMn_SepChr, MMn_SepSub;
    long MMn_CurHelp = 0, MMn_CurRst = 0, MMn_CurWait = 0, MMn_CurNo = 0;
    std::wstring MMn_HlpTtl, MMn_HlpFil;
    float MMn_UIFntSz = 0, MMn_UIFntSzF = 0;
    std::wstring MMn_UIFntNm;
    long MMn_UIChrSet = 0;
    short MMn_TxtLinHt = 0, MMn_TxtRowHt = 0, MMn_TreLinHt = 0;
    vb::Collection<forms::Form*> MMn_TolCol;
};
Ini_State gi;

}  // namespace

std::shared_ptr<office::Application>& MMn_HstApp = gi.MMn_HstApp;
float& MMn_TPPX = gi.MMn_TPPX;
float& MMn_TPPY = gi.MMn_TPPY;
bool& MMn_IntFlg = gi.MMn_IntFlg;
std::array<vb::Dictionary<std::wstring>, 2>& MMn_KWdDic = gi.MMn_KWdDic;
std::wstring& MMn_SepChr = gi.MMn_SepChr;
std::wstring& MMn_SepSub = gi.MMn_SepSub;
long& MMn_CurHelp = gi.MMn_CurHelp;
long& MMn_CurRst = gi.MMn_CurRst;
long& MMn_CurWait = gi.MMn_CurWait;
long& MMn_CurNo = gi.MMn_CurNo;
std::wstring& MMn_HlpTtl = gi.MMn_HlpTtl;
std::wstring& MMn_HlpFil = gi.MMn_HlpFil;
float& MMn_UIFntSz = gi.MMn_UIFntSz;
float& MMn_UIFntSzF = gi.MMn_UIFntSzF;
std::wstring& MMn_UIFntNm = gi.MMn_UIFntNm;
long& MMn_UIChrSet = gi.MMn_UIChrSet;
short& MMn_TxtLinHt = gi.MMn_TxtLinHt;
short& MMn_TxtRowHt = gi.MMn_TxtRowHt;
short& MMn_TreLinHt = gi.MMn_TreLinHt;
vb::Collection<forms::Form*>& MMn_TolCol = gi.MMn_TolCol;

void Rst_Ini_Sta() { gi = Ini_State{}; }

namespace {

vb::State_Reset reg_ini(L"Mod_Main_Init", &Rst_Ini_Sta);

// A default file of the data folder and the message shown when it cannot be put there.
struct Dft_Fil {
    const wchar_t* Name;
    const wchar_t* ErrMsg;
};
constexpr std::array<Dft_Fil, 4> Dft_Fil_Tbl{{
    {L"VQ-Sta.PMR", L"定型文管理ファイルを作成できません。"},
    {L"VQ-KWd.txt", L"キーワード管理ファイルを作成できません。"},
    {L"VQ-LPt.txt", L"フォント間隔補正値ファイルを作成できません。"},
    {Mod_SysInf::TplFil, L"仕様書テンプレートファイルを作成できません。"},
}};

// The largest line-spacing correction of "VQ-LPt.txt", in pixels either way.
constexpr double Drw_Cor_Max = 999;

// The folder of the library (or program) that holds this code, without a trailing "\".
std::wstring Get_Lib_Fdr() {
    const std::wstring path = vbe::Library_Path_Of(reinterpret_cast<const void*>(&Chk_Ctl_Fdr));
    if (path.empty()) vb::Raise(vb::vbErrPathNotFound);
    return vb::Left(path, vb::InStrRev(path, L"\\") - 1);
}

// The user's application-data folder.
std::wstring Get_App_Fdr() {
    return vb::Environ(L"APPDATA");
}

// Creates the folder when it is missing; false when it cannot be created.
bool Chk_Add_Fdr(const std::wstring& fdr) {
    return Mod_SysInf::Chk_Folder(fdr) || Mod_SysInf::Add_Folder(fdr);
}

// A Single as the system writes it as text: 10 gives "10", 10.5 gives "10.5".
std::wstring Sng_Txt(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::wstring(buf, res.ptr);
}

// The face the system uses for a font: a name that is not installed reads back as its substitute.
std::wstring Get_Use_Fnt(const forms::Std_Font& f) {
    struct Dc_Ref {
        win32::HDC dc = win32::GetDC(0);
        ~Dc_Ref() { win32::ReleaseDC(0, dc); }
    } scr;
    struct Fnt_Ref {
        win32::HFONT fnt;
        ~Fnt_Ref() { win32::DeleteObject(fnt); }
    } fnt{win32::CreateFontA(-12, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, static_cast<win32::DWORD>(f.Charset), 0,
                             0, 0, 0, f.Name)};
    win32::HGDIOBJ old = win32::SelectObject(scr.dc, fnt.fnt);
    std::wstring buf(64, L'\0');
    int n = win32::GetTextFaceA(scr.dc, static_cast<int>(buf.size()), buf);
    win32::SelectObject(scr.dc, old);
    return buf.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

// Height in twips of a one-line label in the font.
float Get_Lbl_Hgt(forms::Label& lbl, const std::wstring& name, float size) {
    lbl.Font().Name = name;
    lbl.Font().Charset = static_cast<int>(MMn_UIChrSet);
    lbl.Font().Size = size;
    lbl.AutoSize(true);
    lbl.Caption(L"Ｈ");
    return lbl.Height();
}

}  // namespace

Drw_Cor Get_Drw_Cor() try {
    using Mod_SysInf::SysInfA;
    Drw_Cor cor;
    std::wstring path = MMn_DatFdr + L"\\VQ-LPt.txt";
    if (!vb::Fso::FileExists(path)) return cor;
    const std::wstring keyT = vb::UCase(vb::Trim(SysInfA.FntNm2.Str()) + Sng_Txt(SysInfA.FntSz2) + L"T");
    const std::wstring keyC = vb::UCase(vb::Trim(SysInfA.FntNm1.Str()) + Sng_Txt(SysInfA.FntSz1) + L"C");
    // The key, one separator character, then the value in pixels; the last matching line wins. A
    // value beyond Drw_Cor_Max pixels is damage: its line is skipped.
    auto val_of = [](const std::wstring& line, const std::wstring& key, long& out) {
        if (vb::UCase(vb::Left(line, vb::Len(key))) != key) return;
        double v = 0;
        // Errors ignored: a number too large even to read (1e400) is damage like any other.
        if (vb::On_Error_Resume([&] { v = vb::Round_Bank(vb::Val(vb::Mid(line, vb::Len(key) + 2))); }) != 0) return;
        if (v >= -Drw_Cor_Max && v <= Drw_Cor_Max) out = static_cast<long>(v);
    };
    for (const std::wstring& line : Get_Fil_Lin(path)) {
        val_of(line, keyT, cor.T);
        val_of(line, keyC, cor.C);
    }
    return cor;
} catch (...) {
    Err_Pass(L"Mod_Main -> Get_Drw_Cor");
}

std::vector<std::wstring> Get_Fil_Lin(const std::wstring& path, long max_lines, long max_chars, long* long_line) try {
    // A CP932 character takes one or two bytes and no trail byte is a CR, so the bytes split into
    // lines before they are converted; a line of more than twice max_chars bytes is too long unread.
    const size_t max_bytes = max_chars < 0 ? std::string::npos : 2 * static_cast<size_t>(max_chars);
    std::vector<std::wstring> lines;
    std::string line;
    bool over = false, after_cr = false;
    long number = 0;
    if (long_line) *long_line = 0;
    const auto full = [&] { return max_lines >= 0 && static_cast<long>(lines.size()) >= max_lines; };
    const auto take = [&] {
        ++number;
        std::wstring text = over ? std::wstring() : vb::From_Cp932(line);
        if (over || (max_chars >= 0 && static_cast<long>(text.size()) > max_chars)) {
            if (long_line && *long_line == 0) *long_line = number;
        } else {
            lines.push_back(std::move(text));
        }
        line.clear();
        over = false;
    };
    vb::Read_Pieces(path, [&](std::string_view piece) {
        for (size_t at = 0; at < piece.size() && !full();) {
            if (after_cr && piece[at] == '\n') ++at;
            after_cr = false;
            const size_t cr = piece.find('\r', at);
            const size_t end = cr == std::string_view::npos ? piece.size() : cr;
            if (!over) {
                // Kept up to one byte past the bound: enough to tell the line too long.
                const size_t room = max_bytes == std::string::npos ? end - at : max_bytes + 1 - std::min(max_bytes + 1, line.size());
                line.append(piece.substr(at, std::min(end - at, room)));
                over = line.size() > max_bytes;
            }
            if (cr == std::string_view::npos) break;
            take();
            after_cr = true;
            at = cr + 1;
        }
        return !full();
    });
    if ((!line.empty() || over) && !full()) take();
    return lines;
} catch (...) {
    Err_Pass(L"Mod_Main -> Get_Fil_Lin");
}

void Set_Scr_TPP() try {
    win32::HDC dc = win32::GetDC(0);
    int dpx = win32::GetDeviceCaps(dc, win32::LOGPIXELSX);
    int dpy = win32::GetDeviceCaps(dc, win32::LOGPIXELSY);
    win32::ReleaseDC(0, dc);
    if (dpx > 0) MMn_TPPX = 1440.0f / static_cast<float>(dpx);
    if (dpy > 0) MMn_TPPY = 1440.0f / static_cast<float>(dpy);
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_Scr_TPP");
}

void Set_Sys_Fnt(forms::Form& frm) try {
    MMn_UIChrSet = 128;
    win32::NONCLIENTMETRICSA ncm;
    ncm.cbSize = 340;
    if (!win32::SystemParametersInfoA(win32::SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0)) {
        MMn_UIFntNm = L"MS UI Gothic";
        MMn_UIFntSz = MMn_UIFntSzF = 10;
        return;
    }
    // The probe: a font that is not installed comes back under another name.
    bool meiryo = false;
    vb::On_Error_Resume([&] {  // errors ignored: no probe means no Meiryo UI
        forms::Control& lbl = frm.Controls(L"FLb_FntNm");
        lbl.Font().Name = L"Meiryo UI";
        meiryo = Get_Use_Fnt(lbl.Font()) == L"Meiryo UI";
    });
    MMn_UIFntNm = meiryo ? L"Meiryo UI" : L"MS UI Gothic";
    float sz = std::fabs(std::floor(static_cast<float>(ncm.lfMenuFont.lfHeight) * 0.75f + 0.25f));
    MMn_UIFntSz = std::clamp(sz, 8.0f, 10.0f);
    MMn_UIFntSzF = 10;
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_Sys_Fnt");
}

void Set_Drw_Inf(forms::Form& frm) try {
    using Mod_SysInf::SysInfA;
    Drw_Cor cor = Get_Drw_Cor();
    auto& lbl = static_cast<forms::Label&>(frm.Controls_Add(L"VB.Label", L"TextHeight"));
    float h1 = Get_Lbl_Hgt(lbl, vb::Trim(SysInfA.FntNm2.Str()), SysInfA.FntSz2);
    MMn_TxtLinHt = static_cast<short>(vb::CInt(h1 + static_cast<double>(cor.T) * MMn_TPPY));
    int row = vb::CInt(25.0 * MMn_TPPY);
    MMn_TxtRowHt = static_cast<short>(row > MMn_TxtLinHt ? row : MMn_TxtLinHt);
    float h2 = Get_Lbl_Hgt(lbl, vb::Trim(SysInfA.FntNm1.Str()), SysInfA.FntSz1);
    MMn_TreLinHt = static_cast<short>(vb::CInt(h2 / MMn_TPPY + static_cast<double>(cor.C)));
} catch (...) {
    Err_Pass(L"Mod_Main -> Set_Drw_Inf");
}

std::wstring Chk_Ctl_Fdr() try {
    using namespace Mod_SysInf;
    MMn_PgmFdr = Get_Lib_Fdr();

    MMn_DatFdr = Get_App_Fdr() + L"\\Quarn";
    if (!Chk_Add_Fdr(MMn_DatFdr)) return L"データ管理用フォルダ（組織）を作成できません。";
    MMn_DatFdr += L"\\" + MMn_PrdId;
    if (!Chk_Add_Fdr(MMn_DatFdr)) return L"データ管理用フォルダ（プログラム）を作成できません。(2)";

    Lod_SysInf();
    MMn_IntFlg = SysInfA.VerMaj != App_Major || SysInfA.VerMin != App_Minor || SysInfA.VerRev != App_Revision;
    if (MMn_IntFlg) {
        Int_SysInf(0);
        Upd_SysInf();
    }

    for (const Dft_Fil& f : Dft_Fil_Tbl) {
        std::wstring dst = MMn_DatFdr + L"\\" + f.Name;
        if (vb::Fso::FileExists(dst)) continue;  // an existing file is never overwritten
        long err = vb::On_Error_Resume([&] { vb::Fso::CopyFile(MMn_PgmFdr + L"\\" + f.Name, dst, false); });
        if (err != 0 || !vb::Fso::FileExists(dst)) return f.ErrMsg;
    }
    return L"";
} catch (...) {
    Err_Pass(L"Mod_Main -> Chk_Ctl_Fdr");
}

void Main_Init() try {
    MMn_KWdDic = New_KWd_Dic();
    // The keyword list is bounded: lines past the bound are not read, and the message says so.
    std::vector<std::wstring> kw_lines = Get_Fil_Lin(MMn_DatFdr + L"\\VQ-KWd.txt", KWd_Max_Lin + 1);
    const bool cut = static_cast<long>(kw_lines.size()) > KWd_Max_Lin;
    if (cut) kw_lines.resize(static_cast<size_t>(KWd_Max_Lin));
    for (const std::wstring& raw : kw_lines) {
        std::wstring kw = vb::Trim(raw);
        if (kw.empty() || kw[0] == L'/') continue;
        for (auto& dic : MMn_KWdDic) Mod_Service::Add_Dic_Itm(dic, kw, std::wstring(L"+"));
    }
    if (cut) {
        try {
            vb::Raise(vb::vbErrUserMessage, L"キーワードファイル(VQ-KWd.txt)の行数が上限(" + std::to_wstring(KWd_Max_Lin) +
                                                L"行)を超えているため、以降の行は読み込みませんでした。    |" + MMn_DatFdr +
                                                L"\\VQ-KWd.txt");
        } catch (...) {
            Err_End(L"Mod_Main -> Main_Init");
        }
    }

    // The remembered choices of the reference chart and the control inspector start here.
    if (MMn_UprLnk.Ini_Crt_Sta) MMn_UprLnk.Ini_Crt_Sta();
    if (MMn_UprLnk.Ini_Dsg_Sta) MMn_UprLnk.Ini_Dsg_Sta();

    MMn_SepChr = Mod_SysInf::SysInfA.SepCh == 0 ? vb::vbTab : L",";
    MMn_SepSub = L" ";

    // System cursors by resource number, without a module.
    MMn_CurHelp = win32::LoadCursorA(0, 32651);
    MMn_CurRst = win32::LoadCursorA(0, 32653);
    MMn_CurWait = win32::LoadCursorA(0, 32514);
    MMn_CurNo = win32::LoadCursorA(0, 32648);

    MMn_HlpTtl = L"Quillet ヘルプ";
    MMn_HlpFil = MMn_PgmFdr + L"\\Zun-Help.chm";
    if (!vb::Fso::FileExists(MMn_HlpFil))
        MMn_HlpFil = vb::Left(MMn_PgmFdr, vb::InStrRev(MMn_PgmFdr, L"\\")) + L"Build" + L"\\Zun-Help.chm";

    MMn_TolCol = vb::Collection<forms::Form*>{};
    if (MMn_UprLnk.Lod_Snp_Opt) MMn_UprLnk.Lod_Snp_Opt();  // the result is not needed here
} catch (...) {
    Err_Pass(L"Mod_Main -> Main_Init");
}

}  // namespace Mod_Main
