// The settings image as the file format lays it out: offset, type, element count and default of
// every field, and a way to reach the field in the records. Written from the file format, apart
// from the production field list, so that the two check each other.
#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Mod_Main.h"
#include "core/Mod_SysInf.h"

namespace sysinf_test {

using Mod_SysInf::Sys_Inf_A;
using Mod_SysInf::Sys_Inf_B;

// Distinct values derived from a seed, so that every element of every field is recognisable.
inline uint8_t Byt_Of(uint32_t s) {
    return static_cast<uint8_t>(s * 37 + 11);
}
inline uint32_t Lng_Of(uint32_t s) {
    return s * 2654435761u + 0x80000001u;
}
inline float Sng_Of(uint32_t s) {
    return static_cast<float>(s) * 3.25f + 0.5f;
}
inline char16_t Chr_Of(uint32_t s) {
    return static_cast<char16_t>(0x3041 + s % 80);
}  // hiragana

inline void Fill(uint8_t& v, uint32_t s) {
    v = Byt_Of(s);
}
inline void Fill(int32_t& v, uint32_t s) {
    v = static_cast<int32_t>(Lng_Of(s));
}
inline void Fill(float& v, uint32_t s) {
    v = Sng_Of(s);
}
template <std::size_t N>
void Fill(Mod_SysInf::Fix_Str<N>& v, uint32_t s) {
    std::wstring t;
    for (std::size_t i = 0; i < N; ++i) t += static_cast<wchar_t>(Chr_Of(s + static_cast<uint32_t>(i)));
    v = t;
}
template <class T, std::size_t N>
void Fill(std::array<T, N>& v, uint32_t s) {
    for (std::size_t i = 0; i < N; ++i) Fill(v[i], s + static_cast<uint32_t>(i));
}

struct Fld {
    const char* Name;
    std::size_t Ofs;          // within its record
    char Typ;                 // 'B' byte, 'L' long, 'F' single, 'S' fixed string
    std::size_t Cnt;          // elements; characters for 'S'
    std::vector<double> Dft;  // one per element, or one for all; empty: zero
    std::wstring DftS;        // default of a string; empty: zero characters
    void (*Put)(Sys_Inf_A&, Sys_Inf_B&, uint32_t);
    bool InB = false;

    std::size_t Size() const { return Cnt * (Typ == 'B' ? 1 : Typ == 'S' ? 2 : 4); }
};

// Little-endian encoding of one field's elements, from seeded values or from its default.
inline void Put_Le(std::string& img, std::size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) img[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Enc_Seed(const Fld& f, std::string& img, std::size_t base, uint32_t s) {
    for (std::size_t i = 0; i < f.Cnt; ++i) {
        uint32_t e = s + static_cast<uint32_t>(i);
        std::size_t at = base + f.Ofs;
        switch (f.Typ) {
            case 'B':
                Put_Le(img, at + i, Byt_Of(e), 1);
                break;
            case 'L':
                Put_Le(img, at + 4 * i, Lng_Of(e), 4);
                break;
            case 'F':
                Put_Le(img, at + 4 * i, std::bit_cast<uint32_t>(Sng_Of(e)), 4);
                break;
            case 'S':
                Put_Le(img, at + 2 * i, Chr_Of(e), 2);
                break;
        }
    }
}
inline void Enc_Dft(const Fld& f, std::string& img, std::size_t base) {
    std::size_t at = base + f.Ofs;
    if (f.Typ == 'S') {
        if (f.DftS.empty()) return;
        for (std::size_t i = 0; i < f.Cnt; ++i)
            Put_Le(img, at + 2 * i, i < f.DftS.size() ? static_cast<uint32_t>(f.DftS[i]) : 0x20u, 2);
        return;
    }
    for (std::size_t i = 0; i < f.Cnt && !f.Dft.empty(); ++i) {
        double d = f.Dft.size() == 1 ? f.Dft[0] : f.Dft[i];
        if (f.Typ == 'B') Put_Le(img, at + i, static_cast<uint32_t>(d), 1);
        if (f.Typ == 'L') Put_Le(img, at + 4 * i, static_cast<uint32_t>(static_cast<int64_t>(d)), 4);
        if (f.Typ == 'F') Put_Le(img, at + 4 * i, std::bit_cast<uint32_t>(static_cast<float>(d)), 4);
    }
}

constexpr double Rgb(int r, int g, int b) {
    return r + 256.0 * g + 65536.0 * b;
}
constexpr double W = Rgb(255, 255, 255);

#define A_(name) [](Sys_Inf_A& a, Sys_Inf_B&, uint32_t s) { Fill(a.name, s); }
#define B1(ofs, name, ...)                                \
    Fld {                                                 \
#name, ofs, 'B', 1, {__VA_ARGS__ }, L"", A_(name) \
    }
#define BN(ofs, n, name, ...)                             \
    Fld {                                                 \
#name, ofs, 'B', n, {__VA_ARGS__ }, L"", A_(name) \
    }
#define L1(ofs, name, ...)                                \
    Fld {                                                 \
#name, ofs, 'L', 1, {__VA_ARGS__ }, L"", A_(name) \
    }
#define LN(ofs, n, name, ...)                             \
    Fld {                                                 \
#name, ofs, 'L', n, {__VA_ARGS__ }, L"", A_(name) \
    }
#define F1(ofs, name, ...)                                \
    Fld {                                                 \
#name, ofs, 'F', 1, {__VA_ARGS__ }, L"", A_(name) \
    }
#define FN(ofs, n, name, ...)                             \
    Fld {                                                 \
#name, ofs, 'F', n, {__VA_ARGS__ }, L"", A_(name) \
    }
#define S1(ofs, n, name, dft)                 \
    Fld {                                     \
#name, ofs, 'S', n, {}, dft, A_(name) \
    }
#define SB(ofs, n, name)                                                                                  \
    Fld {                                                                                                 \
#name, ofs, 'S', n, {}, L"", [](Sys_Inf_A&, Sys_Inf_B & b, uint32_t s) { Fill(b.name, s); }, true \
    }
#define GEO(ofs, p, w, h) \
    F1(ofs, p##Top), F1(ofs + 4, p##Lft), F1(ofs + 8, p##Wid, w), F1(ofs + 12, p##Hgt, h)

// Defaults are those with the host not known and none of the optional fonts installed.
inline const std::vector<Fld> Fld_Tbl = {
    L1(0x000, VerMaj, Mod_Main::App_Major),
    L1(0x004, VerMin, Mod_Main::App_Minor),
    L1(0x008, VerRev, Mod_Main::App_Revision),
    BN(0x00C, 2, WinDs, 0, 1),
    B1(0x00E, WinSz, 1),
    B1(0x00F, LstFcs),
    B1(0x010, WScrl, 1),
    B1(0x011, ScrBr, 1),
    B1(0x012, WMove, 5),
    B1(0x013, DspGd, 1),
    L1(0x014, DTime, 600),
    B1(0x018, BokMk, 1),
    B1(0x019, SelWd, 1),
    B1(0x01B, SelCt, 1),
    L1(0x020, FTime, 3),
    B1(0x024, EndWd, 1),
    B1(0x025, DTask, 1),
    B1(0x026, OpWin, 1),
    L1(0x028, AnlTim),
    B1(0x02C, AutSL0, 2),
    B1(0x02D, AutSL1, 2),
    L1(0x030, WinBC, Rgb(247, 244, 234)),
    L1(0x034, DspLN, 1),
    B1(0x038, JmpHs),
    B1(0x039, TlTip, 1),
    B1(0x03A, RsvFlg, 1),
    B1(0x03B, SepCh),
    S1(0x03C, 64, ModCC, L"概要：|説明：|処理内容："),
    S1(0x0BC, 64, MemCC, L"概要：|説明：|処理内容："),
    B1(0x13C, WrdCD, 1),
    S1(0x13D, 24, DelCH, L"*=-/■"),
    LN(0x170, 16, CusClr, W),
    S1(0x1B0, 12, FntNm0, L"ＭＳ Ｐゴシック"),
    F1(0x1C8, FntSz0, 10),
    S1(0x1CC, 12, FntNm1, L"ＭＳ Ｐゴシック"),
    F1(0x1E4, FntSz1, 10),
    S1(0x1E8, 12, FntNm2, L"ＭＳ ゴシック"),
    F1(0x200, FntSz2, 10),
    L1(0x204, ClrMdl, Rgb(128, 64, 64)),
    L1(0x208, ClrPrc, Rgb(0, 128, 192)),
    L1(0x20C, ClrRef, Rgb(255, 0, 0)),
    L1(0x210, BakClr, Rgb(255, 255, 192)),
    L1(0x214, BakCle, Rgb(192, 255, 255)),
    L1(0x218, BakSel, Rgb(224, 255, 224)),
    L1(0x21C, ClrKwd, Rgb(0, 0, 255)),
    L1(0x220, ClrIf, Rgb(0, 0, 255)),
    L1(0x224, ClrLop, Rgb(0, 0, 255)),
    L1(0x228, ClrWth, Rgb(0, 0, 255)),
    L1(0x22C, ClrErr, Rgb(255, 0, 0)),
    L1(0x230, ClrLNo, Rgb(64, 128, 128)),
    L1(0x234, ClrCmt, Rgb(0, 128, 0)),
    L1(0x238, ClrTxt, 0x80000012u),
    L1(0x23C, ClrIdt, Rgb(255, 128, 0)),
    L1(0x240, ClrCtl, Rgb(0, 128, 128)),
    L1(0x244, ClrVPr, Rgb(0, 128, 192)),
    L1(0x248, ClrVMd, Rgb(0, 0, 255)),
    L1(0x24C, ClrVGl, Rgb(96, 0, 0)),
    L1(0x250, ClrArg, Rgb(255, 0, 0)),
    L1(0x254, ClrSLn, Rgb(128, 64, 64)),
    L1(0x258, ClrLst, Rgb(0, 0, 128)),
    L1(0x25C, ClrEm1, Rgb(255, 128, 0)),
    L1(0x260, ClrEm2, Rgb(0, 128, 192)),
    B1(0x264, BldMdl),
    B1(0x265, BldPrc),
    B1(0x266, BldKwd),
    B1(0x267, BldCmt),
    B1(0x268, BldIf),
    B1(0x269, BldLop),
    B1(0x26A, BldWth),
    B1(0x26B, BldErr),
    B1(0x26C, BldLNo),
    B1(0x26D, BldRef),
    B1(0x26E, ItlMdl, 1),
    B1(0x26F, ItlPrc, 1),
    B1(0x270, ItlKwd),
    B1(0x271, ItlCmt),
    B1(0x272, ItlIf, 1),
    B1(0x273, ItlLop, 1),
    B1(0x274, ItlWth, 1),
    B1(0x275, ItlErr, 1),
    B1(0x276, ItlLNo),
    B1(0x277, ItlRef),
    B1(0x278, ItlEm1),
    B1(0x279, ItlEm2),
    B1(0x27A, UndMdl),
    B1(0x27B, UndPrc),
    B1(0x27C, UndRef, 1),
    B1(0x27D, UndEm1),
    B1(0x27E, UndEm2),
    B1(0x27F, BldCtl),
    B1(0x280, BldVPr),
    B1(0x281, BldVMd),
    B1(0x282, BldVGl),
    B1(0x283, BldArg),
    B1(0x284, BldEm1),
    B1(0x285, BldEm2),
    B1(0x286, WinRS, 1),
    B1(0x287, CCpSc, 1),
    B1(0x288, CClMs, 1),
    S1(0x289, 1, SLChr, L"-"),
    L1(0x28C, SLLen, 200),
    GEO(0x290, Cht, 10695, 11080),
    F1(0x2A0, ChtSpl, 70),
    B1(0x2A4, ChtMod, 1),
    B1(0x2A5, DspEP),
    L1(0x2A8, ChtDBC, W),
    B1(0x2AC, ChtDCm, 1),
    GEO(0x2B0, Src, 10695, 11080),
    L1(0x2C4, SCMax, 1000),
    BN(0x2C8, 8, ScOpt, 1, 1, 1, 1, 0, 1, 1, 0),
    BN(0x2D0, 3, SrcBd, 1, 0, 1),
    L1(0x2D4, SrcClr, Rgb(0, 0, 160)),
    L1(0x2D8, SrcBC, W),
    B1(0x2DC, ViwCn0, 10),
    B1(0x2DD, AutVS, 1),
    B1(0x2DE, VDsCm, 1),
    B1(0x2DF, ParHt, 1),
    B1(0x2E0, SrcSN),
    B1(0x2E1, SrcSE),
    B1(0x2E2, AScSc),
    B1(0x2E3, DspCm1, 1),
    B1(0x2E4, SrcRH, 1),
    GEO(0x2E8, Lst, 10695, 11080),
    F1(0x2F8, LstSpl, 30),
    B1(0x2FC, LstMod, 1),
    B1(0x2FD, LstSq0),
    B1(0x2FE, LstSq1),
    B1(0x2FF, LstSq2),
    FN(0x300, 3, LstCW0, 2880, 400, 7777),
    L1(0x30C, LstBC0, W),
    B1(0x310, FMGLn, 1),
    FN(0x314, 4, LstCW1, 2880, 400, 570, 7777),
    L1(0x324, LstBC1, W),
    FN(0x328, 5, LstCW2, 2880, 400, 570, 7777, 1880),
    GEO(0x33C, Ins, 10695, 11080),
    F1(0x34C, InsSpl),
    L1(0x350, InsBC0, W),
    B1(0x354, TGLin, 1),
    L1(0x358, InsBC1, W),
    GEO(0x35C, Ctl, 10695, 11080),
    BN(0x36C, 3, StOpt, 1),
    B1(0x36F, CDOpt, 1),
    B1(0x374, IdtCn, 4),
    L1(0x378, CtlClr, Rgb(0, 0, 160)),
    BN(0x37C, 3, CtlBd, 1),
    L1(0x380, RefClr, Rgb(255, 0, 0)),
    L1(0x384, RfCClr, Rgb(0, 128, 192)),
    BN(0x388, 5, RefBd, 1, 0, 0, 1, 0),
    B1(0x38D, ViwCn1, 10),
    B1(0x38E, RevDS, 1),
    B1(0x38F, SelOt),
    L1(0x390, CtlBC, W),
    B1(0x394, DspSt),
    B1(0x395, CtlRH, 1),
    B1(0x396, RCmDs),
    GEO(0x398, Exp, 10695, 11080),
    F1(0x3A8, ExpSpl, 30),
    FN(0x3AC, 4, ExpCW, 1000, 1877, 2200, 2200),
    L1(0x3BC, ExpBC0, W),
    B1(0x3C0, IGLin, 1),
    L1(0x3C4, ExpBC1, W),
    GEO(0x3C8, Val, 10695, 11080),
    F1(0x3D8, ValSpl, 65),
    BN(0x3DC, 4, ValSq, 1, 0, 1, 0),
    FN(0x3E0, 3, ValCW, 2880, 1700, 1700),
    L1(0x3EC, ValBC0, W),
    L1(0x3F0, ValBC1, Rgb(255, 255, 208)),
    B1(0x3F4, VGLin, 1),
    F1(0x3F8, ValCW2, 2200),
    L1(0x3FC, ValBC2, W),
    GEO(0x400, Dif, 13877, 11080),
    L1(0x410, DfMax, 2000),
    B1(0x414, DfOpt0, 1),
    B1(0x415, DfOpt1, 1),
    B1(0x416, DfOpt2, 1),
    L1(0x418, DspAD, 10),
    BN(0x41C, 3, SLnBd, 0, 0, 1),
    L1(0x420, SLnClr, Rgb(255, 0, 0)),
    BN(0x424, 3, SMkBd),
    L1(0x428, SMkClr, Rgb(255, 0, 0)),
    L1(0x42C, DifBC, W),
    B1(0x430, DspCm2, 1),
    B1(0x431, DspDT, 1),
    BN(0x432, 4, CodIt, 0, 0, 1, 1),
    BN(0x436, 4, CodEl, 0, 0, 0, 1),
    BN(0x43A, 4, CodUl, 0, 1, 0, 0),
    B1(0x43E, SrtSq),
    B1(0x43F, HCDsp),
    B1(0x440, LMOpt),
    B1(0x441, TMOpt),
    BN(0x442, 3, TPOpt),
    S1(0x445, 100, TraSt, L""),
    GEO(0x510, Inf, 10695, 11080),
    F1(0x520, InfSpl, 70),
    B1(0x525, InfSq),
    FN(0x528, 4, InfCW0, 2880, 600, 17000, 17000),
    L1(0x538, InfBC0, W),
    B1(0x53C, MGLin, 1),
    FN(0x540, 2, InfCW1, 2880, 17000),
    L1(0x54C, InfBC1, W),
    GEO(0x550, Mov, 10695, 11080),
    FN(0x560, 5, MovCW, 2880, 400, 570, 1880, 7777),
    B1(0x574, MovSq),
    L1(0x578, MovBC0, W),
    L1(0x57C, MovBC1, Rgb(255, 255, 208)),
    B1(0x580, HGLin, 1),
    B1(0x581, DspHs, 1),
    F1(0x584, SnpCW, 8100),
    F1(0x588, SnpCH, 3000),
    GEO(0x594, Sql, 10695, 7000),
    GEO(0x5A4, Rep, 0, 0),
    S1(0x5B4, 48, SysNm, L""),
    B1(0x614, RepKb),
    BN(0x615, 24, RepFm),
    BN(0x62D, 24, CmHed, 1),
    BN(0x645, 24, CmFot, 1),
    BN(0x65D, 24, CPage, 1),
    BN(0x675, 24, CPgLn, 16),
    BN(0x68D, 24, Posit, 1),
    B1(0x6A5, ValLs, 1),
    B1(0x6A6, CnsLs, 1),
    B1(0x6A7, ArgLs, 1),
    B1(0x6A8, RtVLs, 1),
    B1(0x6A9, RefLs, 1),
    S1(0x6C0, 10, EvtPx, L"Evt_"),
    SB(0x510, 256, StaFL),
    SB(0x710, 256, TplFL),
    SB(0x910, 256, OffPt),
};

#undef A_
#undef B1
#undef BN
#undef L1
#undef LN
#undef F1
#undef FN
#undef S1
#undef SB
#undef GEO

}  // namespace sysinf_test
