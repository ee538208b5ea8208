#include "core/Mod_SysInf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/Mod_ApiDf.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Err.h"
#include "core/Mod_Main_Sta.h"
#include "platform/office/Excel.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_State.h"
#include "runtime/Vb_Str.h"

namespace Mod_SysInf {

namespace {

// The module's state at its load-time values; a reset assigns a fresh one.
struct State {
    Sys_Inf_A SysInfA;
    Sys_Inf_B SysInfB;
    vb::Collection<std::wstring> StaCol;
    std::wstring MSI_SysFP, MSI_StaFP;
    // The phrase file is kept as it is: it was not read whole, does not read as its format says, or
    // its folder is not there.
    bool Sta_Part = false;
    std::vector<std::wstring> Sta_Read;  // the list as loaded or last saved: an unchanged list is not written
    bool Sta_New = false;                // no phrase file was there: the save writes one, changed or not
};
State g;

}  // namespace

Sys_Inf_A& SysInfA = g.SysInfA;
Sys_Inf_B& SysInfB = g.SysInfB;
vb::Collection<std::wstring>& StaCol = g.StaCol;
std::wstring& MSI_SysFP = g.MSI_SysFP;
std::wstring& MSI_StaFP = g.MSI_StaFP;

void Rst_Mod_Sta() { g = State{}; }

namespace {

vb::State_Reset reg_(L"Mod_SysInf", &Rst_Mod_Sta);

const wchar_t* const SysFil = L"VQ-Sys.PMR";
const wchar_t* const StaFil = L"VQ-Sta.PMR";

constexpr Long RGB(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}
constexpr Long White = RGB(255, 255, 255);

// ---- The field list: offset and field, in image order. One list serves writing and reading. ----

template <class A, class F>
void For_Fld_A(A& a, F&& f) {
    f(0x000, a.VerMaj), f(0x004, a.VerMin), f(0x008, a.VerRev);
    f(0x00C, a.WinDs), f(0x00E, a.WinSz), f(0x00F, a.LstFcs), f(0x010, a.WScrl), f(0x011, a.ScrBr);
    f(0x012, a.WMove), f(0x013, a.DspGd), f(0x014, a.DTime), f(0x018, a.BokMk), f(0x019, a.SelWd);
    f(0x01B, a.SelCt), f(0x020, a.FTime), f(0x024, a.EndWd), f(0x025, a.DTask), f(0x026, a.OpWin);
    f(0x028, a.AnlTim), f(0x02C, a.AutSL0), f(0x02D, a.AutSL1), f(0x030, a.WinBC), f(0x034, a.DspLN);
    f(0x038, a.JmpHs), f(0x039, a.TlTip), f(0x03A, a.RsvFlg), f(0x03B, a.SepCh);
    f(0x03C, a.ModCC), f(0x0BC, a.MemCC), f(0x13C, a.WrdCD), f(0x13D, a.DelCH), f(0x170, a.CusClr);
    f(0x1B0, a.FntNm0), f(0x1C8, a.FntSz0), f(0x1CC, a.FntNm1), f(0x1E4, a.FntSz1);
    f(0x1E8, a.FntNm2), f(0x200, a.FntSz2);
    f(0x204, a.ClrMdl), f(0x208, a.ClrPrc), f(0x20C, a.ClrRef), f(0x210, a.BakClr), f(0x214, a.BakCle);
    f(0x218, a.BakSel), f(0x21C, a.ClrKwd), f(0x220, a.ClrIf), f(0x224, a.ClrLop), f(0x228, a.ClrWth);
    f(0x22C, a.ClrErr), f(0x230, a.ClrLNo), f(0x234, a.ClrCmt), f(0x238, a.ClrTxt), f(0x23C, a.ClrIdt);
    f(0x240, a.ClrCtl), f(0x244, a.ClrVPr), f(0x248, a.ClrVMd), f(0x24C, a.ClrVGl), f(0x250, a.ClrArg);
    f(0x254, a.ClrSLn), f(0x258, a.ClrLst), f(0x25C, a.ClrEm1), f(0x260, a.ClrEm2);
    f(0x264, a.BldMdl), f(0x265, a.BldPrc), f(0x266, a.BldKwd), f(0x267, a.BldCmt), f(0x268, a.BldIf);
    f(0x269, a.BldLop), f(0x26A, a.BldWth), f(0x26B, a.BldErr), f(0x26C, a.BldLNo), f(0x26D, a.BldRef);
    f(0x26E, a.ItlMdl), f(0x26F, a.ItlPrc), f(0x270, a.ItlKwd), f(0x271, a.ItlCmt), f(0x272, a.ItlIf);
    f(0x273, a.ItlLop), f(0x274, a.ItlWth), f(0x275, a.ItlErr), f(0x276, a.ItlLNo), f(0x277, a.ItlRef);
    f(0x278, a.ItlEm1), f(0x279, a.ItlEm2), f(0x27A, a.UndMdl), f(0x27B, a.UndPrc), f(0x27C, a.UndRef);
    f(0x27D, a.UndEm1), f(0x27E, a.UndEm2), f(0x27F, a.BldCtl);
    f(0x280, a.BldVPr), f(0x281, a.BldVMd), f(0x282, a.BldVGl), f(0x283, a.BldArg);
    f(0x284, a.BldEm1), f(0x285, a.BldEm2), f(0x286, a.WinRS), f(0x287, a.CCpSc), f(0x288, a.CClMs);
    f(0x289, a.SLChr), f(0x28C, a.SLLen);
    f(0x290, a.ChtTop), f(0x294, a.ChtLft), f(0x298, a.ChtWid), f(0x29C, a.ChtHgt), f(0x2A0, a.ChtSpl);
    f(0x2A4, a.ChtMod), f(0x2A5, a.DspEP), f(0x2A8, a.ChtDBC), f(0x2AC, a.ChtDCm);
    f(0x2B0, a.SrcTop), f(0x2B4, a.SrcLft), f(0x2B8, a.SrcWid), f(0x2BC, a.SrcHgt);
    f(0x2C4, a.SCMax), f(0x2C8, a.ScOpt), f(0x2D0, a.SrcBd), f(0x2D4, a.SrcClr), f(0x2D8, a.SrcBC);
    f(0x2DC, a.ViwCn0), f(0x2DD, a.AutVS), f(0x2DE, a.VDsCm), f(0x2DF, a.ParHt), f(0x2E0, a.SrcSN);
    f(0x2E1, a.SrcSE), f(0x2E2, a.AScSc), f(0x2E3, a.DspCm1), f(0x2E4, a.SrcRH);
    f(0x2E8, a.LstTop), f(0x2EC, a.LstLft), f(0x2F0, a.LstWid), f(0x2F4, a.LstHgt), f(0x2F8, a.LstSpl);
    f(0x2FC, a.LstMod), f(0x2FD, a.LstSq0), f(0x2FE, a.LstSq1), f(0x2FF, a.LstSq2);
    f(0x300, a.LstCW0), f(0x30C, a.LstBC0), f(0x310, a.FMGLn), f(0x314, a.LstCW1), f(0x324, a.LstBC1);
    f(0x328, a.LstCW2);
    f(0x33C, a.InsTop), f(0x340, a.InsLft), f(0x344, a.InsWid), f(0x348, a.InsHgt), f(0x34C, a.InsSpl);
    f(0x350, a.InsBC0), f(0x354, a.TGLin), f(0x358, a.InsBC1);
    f(0x35C, a.CtlTop), f(0x360, a.CtlLft), f(0x364, a.CtlWid), f(0x368, a.CtlHgt);
    f(0x36C, a.StOpt), f(0x36F, a.CDOpt), f(0x374, a.IdtCn), f(0x378, a.CtlClr), f(0x37C, a.CtlBd);
    f(0x380, a.RefClr), f(0x384, a.RfCClr), f(0x388, a.RefBd), f(0x38D, a.ViwCn1), f(0x38E, a.RevDS);
    f(0x38F, a.SelOt), f(0x390, a.CtlBC), f(0x394, a.DspSt), f(0x395, a.CtlRH), f(0x396, a.RCmDs);
    f(0x398, a.ExpTop), f(0x39C, a.ExpLft), f(0x3A0, a.ExpWid), f(0x3A4, a.ExpHgt), f(0x3A8, a.ExpSpl);
    f(0x3AC, a.ExpCW), f(0x3BC, a.ExpBC0), f(0x3C0, a.IGLin), f(0x3C4, a.ExpBC1);
    f(0x3C8, a.ValTop), f(0x3CC, a.ValLft), f(0x3D0, a.ValWid), f(0x3D4, a.ValHgt), f(0x3D8, a.ValSpl);
    f(0x3DC, a.ValSq), f(0x3E0, a.ValCW), f(0x3EC, a.ValBC0), f(0x3F0, a.ValBC1), f(0x3F4, a.VGLin);
    f(0x3F8, a.ValCW2), f(0x3FC, a.ValBC2);
    f(0x400, a.DifTop), f(0x404, a.DifLft), f(0x408, a.DifWid), f(0x40C, a.DifHgt), f(0x410, a.DfMax);
    f(0x414, a.DfOpt0), f(0x415, a.DfOpt1), f(0x416, a.DfOpt2), f(0x418, a.DspAD), f(0x41C, a.SLnBd);
    f(0x420, a.SLnClr), f(0x424, a.SMkBd), f(0x428, a.SMkClr), f(0x42C, a.DifBC), f(0x430, a.DspCm2);
    f(0x431, a.DspDT), f(0x432, a.CodIt), f(0x436, a.CodEl), f(0x43A, a.CodUl), f(0x43E, a.SrtSq);
    f(0x43F, a.HCDsp), f(0x440, a.LMOpt), f(0x441, a.TMOpt), f(0x442, a.TPOpt), f(0x445, a.TraSt);
    f(0x510, a.InfTop), f(0x514, a.InfLft), f(0x518, a.InfWid), f(0x51C, a.InfHgt), f(0x520, a.InfSpl);
    f(0x525, a.InfSq), f(0x528, a.InfCW0), f(0x538, a.InfBC0), f(0x53C, a.MGLin), f(0x540, a.InfCW1);
    f(0x54C, a.InfBC1);
    f(0x550, a.MovTop), f(0x554, a.MovLft), f(0x558, a.MovWid), f(0x55C, a.MovHgt), f(0x560, a.MovCW);
    f(0x574, a.MovSq), f(0x578, a.MovBC0), f(0x57C, a.MovBC1), f(0x580, a.HGLin), f(0x581, a.DspHs);
    f(0x584, a.SnpCW), f(0x588, a.SnpCH);
    f(0x594, a.SqlTop), f(0x598, a.SqlLft), f(0x59C, a.SqlWid), f(0x5A0, a.SqlHgt);
    f(0x5A4, a.RepTop), f(0x5A8, a.RepLft), f(0x5AC, a.RepWid), f(0x5B0, a.RepHgt);
    f(0x5B4, a.SysNm), f(0x614, a.RepKb), f(0x615, a.RepFm), f(0x62D, a.CmHed), f(0x645, a.CmFot);
    f(0x65D, a.CPage), f(0x675, a.CPgLn), f(0x68D, a.Posit);
    f(0x6A5, a.ValLs), f(0x6A6, a.CnsLs), f(0x6A7, a.ArgLs), f(0x6A8, a.RtVLs), f(0x6A9, a.RefLs);
    f(0x6C0, a.EvtPx);
}

template <class B, class F>
void For_Fld_B(B& b, F&& f) {
    f(0x510, b.StaFL), f(0x710, b.TplFL), f(0x910, b.OffPt);
}

// Writes fields into a record's bytes, little-endian, strings as UTF-16LE units.
class Fld_Put {
public:
    Fld_Put(unsigned char* rec, std::size_t len) : rec_(rec), len_(len) {}
    void operator()(std::size_t ofs, Byte v) { Put(ofs, v, 1); }
    void operator()(std::size_t ofs, Long v) { Put(ofs, static_cast<uint32_t>(v), 4); }
    void operator()(std::size_t ofs, Single v) { Put(ofs, std::bit_cast<uint32_t>(v), 4); }
    template <std::size_t N>
    void operator()(std::size_t ofs, const Fix_Str<N>& s) {
        for (std::size_t i = 0; i < N; ++i) Put(ofs + 2 * i, s.Unit(i), 2);
    }
    template <class T, std::size_t N>
    void operator()(std::size_t ofs, const std::array<T, N>& arr) {
        for (std::size_t i = 0; i < N; ++i) (*this)(ofs + sizeof(T) * i, arr[i]);
    }

private:
    void Put(std::size_t ofs, uint32_t v, std::size_t n) {
        if (ofs + n > len_) vb::Raise(vb::vbErrInternal, L"settings field outside its record");
        for (std::size_t i = 0; i < n; ++i) rec_[ofs + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    unsigned char* rec_;
    std::size_t len_;
};

// Reads fields from a record's bytes.
class Fld_Get {
public:
    Fld_Get(const unsigned char* rec, std::size_t len) : rec_(rec), len_(len) {}
    void operator()(std::size_t ofs, Byte& v) { v = static_cast<Byte>(Get(ofs, 1)); }
    void operator()(std::size_t ofs, Long& v) { v = static_cast<Long>(Get(ofs, 4)); }
    void operator()(std::size_t ofs, Single& v) { v = std::bit_cast<Single>(Get(ofs, 4)); }
    template <std::size_t N>
    void operator()(std::size_t ofs, Fix_Str<N>& s) {
        for (std::size_t i = 0; i < N; ++i) s.Set_Unit(i, static_cast<char16_t>(Get(ofs + 2 * i, 2)));
    }
    template <class T, std::size_t N>
    void operator()(std::size_t ofs, std::array<T, N>& arr) {
        for (std::size_t i = 0; i < N; ++i) (*this)(ofs + sizeof(T) * i, arr[i]);
    }

private:
    uint32_t Get(std::size_t ofs, std::size_t n) const {
        if (ofs + n > len_) vb::Raise(vb::vbErrInternal, L"settings field outside its record");
        uint32_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(rec_[ofs + i]) << (8 * i);
        return v;
    }
    const unsigned char* rec_;
    std::size_t len_;
};

// What the defaults depend on besides the table.
struct Dft_Env {
    bool FntC = false;  // a "migu-1c-" font is installed
    bool FntM = false;  // a "migu-1m-" font is installed
    double HstVer = 0;  // version of the host application, 0 while it is not known
};

void Put_Geo(Single& top, Single& lft, Single& wid, Single& hgt, Single w, Single h) {
    top = 0, lft = 0, wid = w, hgt = h;
}

// Every default of the field table; the record is expected to be zero.
void Put_Dft_A(Sys_Inf_A& a, const Dft_Env& env) {
    a.VerMaj = Mod_Main::App_Major, a.VerMin = Mod_Main::App_Minor, a.VerRev = Mod_Main::App_Revision;
    a.WinDs = {0, 1};
    a.WinSz = 1, a.LstFcs = 0, a.WScrl = env.HstVer >= 14 ? 0 : 1, a.ScrBr = 1, a.WMove = 5, a.DspGd = 1;
    a.DTime = 600, a.BokMk = 1, a.SelWd = 1, a.SelCt = 1, a.FTime = 3;
    a.EndWd = 1, a.DTask = 1, a.OpWin = 1, a.AnlTim = 0, a.AutSL0 = 2, a.AutSL1 = 2;
    a.WinBC = RGB(247, 244, 234), a.DspLN = 1, a.JmpHs = 0, a.TlTip = 1, a.RsvFlg = 1, a.SepCh = 0;
    a.ModCC = L"概要：|説明：|処理内容：";
    a.MemCC = L"概要：|説明：|処理内容：";
    a.WrdCD = 1, a.DelCH = L"*=-/■";
    a.CusClr.fill(White);
    const wchar_t* lst = env.FntC ? L"MIGU 1C" : env.FntM ? L"MIGU 1M" : L"ＭＳ Ｐゴシック";
    a.FntNm0 = lst, a.FntNm1 = lst;
    a.FntSz0 = a.FntSz1 = env.FntC ? 9 : 10;
    a.FntNm2 = env.FntM ? L"MIGU 1M" : L"ＭＳ ゴシック";
    a.FntSz2 = 10;
    a.ClrMdl = RGB(128, 64, 64), a.ClrPrc = RGB(0, 128, 192), a.ClrRef = RGB(255, 0, 0);
    a.BakClr = RGB(255, 255, 192), a.BakCle = RGB(192, 255, 255), a.BakSel = RGB(224, 255, 224);
    a.ClrKwd = a.ClrIf = a.ClrLop = a.ClrWth = RGB(0, 0, 255);
    a.ClrErr = RGB(255, 0, 0), a.ClrLNo = RGB(64, 128, 128), a.ClrCmt = RGB(0, 128, 0);
    a.ClrTxt = static_cast<Long>(0x80000012u), a.ClrIdt = RGB(255, 128, 0), a.ClrCtl = RGB(0, 128, 128);
    a.ClrVPr = RGB(0, 128, 192), a.ClrVMd = RGB(0, 0, 255), a.ClrVGl = RGB(96, 0, 0);
    a.ClrArg = RGB(255, 0, 0), a.ClrSLn = RGB(128, 64, 64), a.ClrLst = RGB(0, 0, 128);
    a.ClrEm1 = RGB(255, 128, 0), a.ClrEm2 = RGB(0, 128, 192);
    a.ItlMdl = 1, a.ItlPrc = 1, a.ItlIf = 1, a.ItlLop = 1, a.ItlWth = 1, a.ItlErr = 1;
    a.UndRef = 1, a.WinRS = 1, a.CCpSc = 1, a.CClMs = 1, a.SLChr = L"-", a.SLLen = 200;
    Put_Geo(a.ChtTop, a.ChtLft, a.ChtWid, a.ChtHgt, 10695, 11080);
    a.ChtSpl = 70, a.ChtMod = 1, a.DspEP = 0, a.ChtDBC = White, a.ChtDCm = 1;
    Put_Geo(a.SrcTop, a.SrcLft, a.SrcWid, a.SrcHgt, 10695, 11080);
    a.SCMax = 1000, a.ScOpt = {1, 1, 1, 1, 0, 1, 1, 0}, a.SrcBd = {1, 0, 1};
    a.SrcClr = RGB(0, 0, 160), a.SrcBC = White;
    a.ViwCn0 = 10, a.AutVS = 1, a.VDsCm = 1, a.ParHt = 1, a.SrcSN = 0, a.SrcSE = 0, a.AScSc = 0;
    a.DspCm1 = 1, a.SrcRH = 1;
    Put_Geo(a.LstTop, a.LstLft, a.LstWid, a.LstHgt, 10695, 11080);
    a.LstSpl = 30, a.LstMod = 1, a.LstCW0 = {2880, 400, 7777}, a.LstBC0 = White, a.FMGLn = 1;
    a.LstCW1 = {2880, 400, 570, 7777}, a.LstBC1 = White, a.LstCW2 = {2880, 400, 570, 7777, 1880};
    Put_Geo(a.InsTop, a.InsLft, a.InsWid, a.InsHgt, 10695, 11080);
    a.InsBC0 = White, a.TGLin = 1, a.InsBC1 = White;
    Put_Geo(a.CtlTop, a.CtlLft, a.CtlWid, a.CtlHgt, 10695, 11080);
    a.StOpt = {1, 1, 1}, a.CDOpt = 1, a.IdtCn = 4, a.CtlClr = RGB(0, 0, 160), a.CtlBd = {1, 1, 1};
    a.RefClr = RGB(255, 0, 0), a.RfCClr = RGB(0, 128, 192), a.RefBd = {1, 0, 0, 1, 0};
    a.ViwCn1 = 10, a.RevDS = 1, a.SelOt = 0, a.CtlBC = White, a.DspSt = 0, a.CtlRH = 1, a.RCmDs = 0;
    Put_Geo(a.ExpTop, a.ExpLft, a.ExpWid, a.ExpHgt, 10695, 11080);
    a.ExpSpl = 30, a.ExpCW = {1000, 1877, 2200, 2200}, a.ExpBC0 = White, a.IGLin = 1, a.ExpBC1 = White;
    Put_Geo(a.ValTop, a.ValLft, a.ValWid, a.ValHgt, 10695, 11080);
    a.ValSpl = 65, a.ValSq = {1, 0, 1, 0}, a.ValCW = {2880, 1700, 1700};
    a.ValBC0 = White, a.ValBC1 = RGB(255, 255, 208), a.VGLin = 1, a.ValCW2 = 2200, a.ValBC2 = White;
    Put_Geo(a.DifTop, a.DifLft, a.DifWid, a.DifHgt, 13877, 11080);
    a.DfMax = 2000, a.DfOpt0 = 1, a.DfOpt1 = 1, a.DfOpt2 = 1, a.DspAD = 10;
    a.SLnBd = {0, 0, 1}, a.SLnClr = RGB(255, 0, 0), a.SMkBd = {0, 0, 0}, a.SMkClr = RGB(255, 0, 0);
    a.DifBC = White, a.DspCm2 = 1, a.DspDT = 1;
    a.CodIt = {0, 0, 1, 1}, a.CodEl = {0, 0, 0, 1}, a.CodUl = {0, 1, 0, 0};
    Put_Geo(a.InfTop, a.InfLft, a.InfWid, a.InfHgt, 10695, 11080);
    a.InfSpl = 70, a.InfCW0 = {2880, 600, 17000, 17000}, a.InfBC0 = White, a.MGLin = 1;
    a.InfCW1 = {2880, 17000}, a.InfBC1 = White;
    Put_Geo(a.MovTop, a.MovLft, a.MovWid, a.MovHgt, 10695, 11080);
    a.MovCW = {2880, 400, 570, 1880, 7777}, a.MovBC0 = White, a.MovBC1 = RGB(255, 255, 208);
    a.HGLin = 1, a.DspHs = 1, a.SnpCW = 8100, a.SnpCH = 3000;
    Put_Geo(a.SqlTop, a.SqlLft, a.SqlWid, a.SqlHgt, 10695, 7000);
    a.CmHed.fill(1), a.CmFot.fill(1), a.CPage.fill(1), a.CPgLn.fill(16), a.Posit.fill(1);
    a.ValLs = a.CnsLs = a.ArgLs = a.RtVLs = a.RefLs = 1;
    a.EvtPx = L"Evt_";
}

// Fonts installed in the system's fonts folder that change the default fonts, and the host's version.
Dft_Env Get_Dft_Env() {
    Dft_Env env;
    if (Mod_Main::MMn_HstApp) env.HstVer = vb::Val(Mod_Main::MMn_HstApp->Version());
    std::wstring fdr = vb::Environ(L"windir") + L"\\Fonts";
    vb::On_Error_Resume([&] {
        for (const std::wstring& nm : vb::Fso::Files(fdr)) {
            std::wstring lc = vb::LCase(nm);
            if (vb::Like(lc, L"migu-1c-*.ttf")) env.FntC = true;
            if (vb::Like(lc, L"migu-1m-*.ttf")) env.FntM = true;
        }
    });
    return env;
}

std::wstring Trm_Fld(const std::wstring& s) {
    return vb::Trim(s);
}

// Puts a value out of its range back to its default; true when that changed it (a default may lie
// outside the range: a splitter never moved is 0).
template <class T>
bool Fix_Rng(T& v, T lo, T hi, T dft) {
    if (v >= lo && v <= hi) return false;  // a NaN is out of every range
    const bool changed = !(v == dft);
    v = dft;
    return changed;
}

template <class T>
struct Is_Sng_Arr : std::false_type {};
template <std::size_t N>
struct Is_Sng_Arr<std::array<Single, N>> : std::true_type {};

// Calls fn(field of a, same field of d) for every Single of the records, arrays included.
template <class Fn>
void For_Sng(Sys_Inf_A& a, const Sys_Inf_A& d, Fn&& fn) {
    std::vector<const Single*> dft;
    For_Fld_A(d, [&](std::size_t, const auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Single>) dft.push_back(&v);
        else if constexpr (Is_Sng_Arr<T>::value)
            for (const Single& x : v) dft.push_back(&x);
    });
    std::size_t i = 0;
    For_Fld_A(a, [&](std::size_t, auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Single>) fn(v, *dft[i++]);
        else if constexpr (Is_Sng_Arr<T>::value)
            for (Single& x : v) fn(x, *dft[i++]);
    });
}

// The largest font size the host's font dialog offers, in points.
constexpr Single Fnt_Sz_Max = 409;
// Window geometry and column widths are twips: beyond this they are damage, not a screen position.
constexpr Single Geo_Max = 1e6f;

// Values a reader cannot cope with (out of their range) go back to their defaults; `told` gets the
// names of the settings put back, each once, joined by "、".
void Fix_SysInf_Val(Sys_Inf_A& a, std::wstring& told) try {
    Sys_Inf_A d;
    Put_Dft_A(d, Dft_Env{});
    auto tell = [&](bool fixed, const wchar_t* name) {
        if (!fixed || told.find(name) != std::wstring::npos) return;
        told += (told.empty() ? L"" : L"、") + std::wstring(name);
    };
    // Timer intervals: FTime * 100 + 50 ms must stay a positive Long; a 0 delay is no delay.
    tell(Fix_Rng<Long>(a.FTime, 0, (std::numeric_limits<Long>::max() - 50) / 100, d.FTime), L"タイマーの間隔");
    tell(Fix_Rng<Long>(a.DTime, 1, std::numeric_limits<Long>::max(), d.DTime), L"タイマーの間隔");
    // Counts and positions that index fixed sets of views, options and report kinds.
    tell(Fix_Rng<Byte>(a.ViwCn0, 3, 30, d.ViwCn0), L"表示ビュー数");
    tell(Fix_Rng<Byte>(a.ViwCn1, 3, 30, d.ViwCn1), L"表示ビュー数");
    tell(Fix_Rng<Byte>(a.IdtCn, 2, 8, d.IdtCn), L"インデント間隔");
    tell(Fix_Rng<Byte>(a.AutSL0, 1, 8, d.AutSL0), L"リスト選択の開始文字数");
    tell(Fix_Rng<Byte>(a.AutSL1, 1, 8, d.AutSL1), L"リスト選択の開始文字数");
    // RepKb is the number of the last report kind (1 to 77), not a position: a kind the document
    // window does not offer falls back to its first entry there.
    const wchar_t* const mode = L"表示方法の選択";
    tell(Fix_Rng<Byte>(a.ChtMod, 1, 3, d.ChtMod), mode);
    tell(Fix_Rng<Byte>(a.LstMod, 1, 2, d.LstMod), mode);
    tell(Fix_Rng<Byte>(a.ScrBr, 0, 2, d.ScrBr), mode);
    tell(Fix_Rng<Long>(a.DspLN, 0, 2, d.DspLN), mode);
    tell(Fix_Rng<Byte>(a.AScSc, 0, 3, d.AScSc), mode);
    tell(Fix_Rng<Byte>(a.DspSt, 0, 2, d.DspSt), mode);
    tell(Fix_Rng<Byte>(a.LMOpt, 0, 2, d.LMOpt), mode);
    tell(Fix_Rng<Byte>(a.TMOpt, 0, 2, d.TMOpt), mode);
    // Splitter positions are percentages from 10 to 90.
    for (auto [v, dft] : {std::pair{&a.ChtSpl, d.ChtSpl},
                          {&a.LstSpl, d.LstSpl},
                          {&a.InsSpl, d.InsSpl},
                          {&a.ExpSpl, d.ExpSpl},
                          {&a.ValSpl, d.ValSpl},
                          {&a.InfSpl, d.InfSpl}})
        tell(Fix_Rng<Single>(*v, 10, 90, dft), L"ウィンドウの分割位置");
    // Font sizes, then every other Single: a finite number of sensible size.
    tell(Fix_Rng<Single>(a.FntSz0, 1, Fnt_Sz_Max, d.FntSz0), L"フォントサイズ");
    tell(Fix_Rng<Single>(a.FntSz1, 1, Fnt_Sz_Max, d.FntSz1), L"フォントサイズ");
    tell(Fix_Rng<Single>(a.FntSz2, 1, Fnt_Sz_Max, d.FntSz2), L"フォントサイズ");
    For_Sng(a, d, [&](Single& v, Single dft) { tell(Fix_Rng<Single>(v, -Geo_Max, Geo_Max, dft), L"ウィンドウの位置と大きさ"); });
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Fix_SysInf_Val");
}

// Tells the user, as a prepared message that ends there, that the settings file could not be read
// and was kept as `bak` (empty: it could not be kept and stays as it is).
// place: Lod_SysInf, whose last step it is
void Put_Bak_Msg(const std::wstring& bak) {
    try {
        vb::Raise(vb::vbErrUserMessage,
                  L"システム情報ファイルを読み込めないため、オプション項目を規定値にしました。    |" + MSI_SysFP +
                      (bak.empty() ? L"|元のファイルはそのまま残しています。    "
                                   : L"|元のファイルは次の名前で残しています。    |" + bak));
    } catch (...) {
        Mod_Main::Err_End(L"Mod_SysInf -> Lod_SysInf");
    }
}

// A path as the message shows it: control characters as "?", a run of blanks counted
// ("＜空白224文字＞"), so that what follows the blanks stays in view; long ones cut.
std::wstring Shw_Pth(const std::wstring& p) {
    std::wstring out;
    for (size_t i = 0; i < p.size();) {
        size_t j = i;
        while (j < p.size() && p[j] == L' ') ++j;
        if (j - i > 3) {
            out += L"＜空白" + std::to_wstring(j - i) + L"文字＞";
            i = j;
            continue;
        }
        const wchar_t c = p[i++];
        out += c < 0x20 || c == 0x7F ? L'?' : c;
    }
    return out.size() > 120 ? out.substr(0, 120) + L"…" : out;
}

// Why a path from the settings cannot name a file or folder (`folder`: 1 a folder, ending with "\";
// 0 a file; -1 either, as the install folder, which a person may type without the "\"), empty when it
// can: absolute (a drive or a network share), free of the characters no path holds (control
// characters, the reserved ones, any the system's code page cannot hold, which the file functions
// would read as "?"), and no name in it empty, beginning or ending with a blank, or ending with "."
// (the system drops those, so another file would be written). The first fault from the left is told.
std::wstring Pth_Why(const std::wstring& p, int folder) {
    const bool drive = p.size() >= 3 && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':' &&
                       p[2] == L'\\';
    const bool share = p.size() >= 3 && p[0] == L'\\' && p[1] == L'\\';
    if (!drive && !share) return L"ドライブ名かネットワークの共有名で始まっていません";
    for (size_t i = 0; i < p.size(); ++i) {
        const wchar_t c = p[i];
        if (c < 0x20 || c == 0x7F) return std::to_wstring(i + 1) + L"文字目に制御文字があります";
        if (std::wcschr(L"\"*?<>|", c) || (c == L':' && i != 1))
            return std::to_wstring(i + 1) + L"文字目にパスに使えない文字「" + std::wstring(1, c) + L"」があります";
        if (c >= 0x80 && vb::From_Cp932(vb::To_Cp932(std::wstring(1, c))) != std::wstring(1, c))
            return std::to_wstring(i + 1) + L"文字目にANSI（CP932）にない文字「" + std::wstring(1, c) + L"」があります";
    }
    const bool sep = p.back() == L'\\';
    const size_t from = share ? 2 : 3;
    const std::vector<std::wstring> names = vb::Split(p.substr(from, p.size() - from - (sep ? 1 : 0)), L"\\");
    for (const std::wstring& n : names) {
        if (n.empty()) return L"空の名前があります（「\\」が続いています）";
        if (n.front() == L' ' || n.back() == L' ') return L"名前「" + Shw_Pth(n) + L"」の前か後ろに空白があります";
        if (n.back() == L'.') return L"名前「" + Shw_Pth(n) + L"」が「.」で終わっています";
    }
    if (folder == 1 && !sep) return L"フォルダの名前が「\\」で終わっていません";
    if (folder == 0 && sep) return L"ファイルの名前がありません（「\\」で終わっています）";
    return L"";
}

// place: Lod_SysInf, whose step it is
void Put_Pth_Msg(const std::wstring& settings) {
    try {
        vb::Raise(vb::vbErrUserMessage,
                  L"システム情報ファイルの次の設定は使用できないため、規定値にしました。    " + settings);
    } catch (...) {
        Mod_Main::Err_End(L"Mod_SysInf -> Lod_SysInf");
    }
}

}  // namespace

std::string Put_SysInf_Img(const Sys_Inf_A& a, const Sys_Inf_B& b) try {
    std::string img(SysInf_Len, '\0');
    auto* p = reinterpret_cast<unsigned char*>(img.data());
    std::memcpy(p, a.Rsv.data(), SysInfA_Len);
    std::memcpy(p + SysInfB_Ofs, b.Rsv.data(), SysInfB_Len);
    For_Fld_A(a, Fld_Put(p, SysInfA_Len));
    For_Fld_B(b, Fld_Put(p + SysInfB_Ofs, SysInfB_Len));
    return img;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Put_SysInf_Img");
}

void Rea_SysInf_Img(std::string_view img, Sys_Inf_A& a, Sys_Inf_B& b, std::wstring* told) try {
    Get_SysInf_Img(img, a, b);
    std::wstring fixed;
    Fix_SysInf_Val(a, fixed);
    if (told) *told = fixed;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Rea_SysInf_Img");
}

void Get_SysInf_Img(std::string_view img, Sys_Inf_A& a, Sys_Inf_B& b) try {
    if (img.size() != SysInf_Len) vb::Raise(vb::vbErrInvalidCall);
    const auto* p = reinterpret_cast<const unsigned char*>(img.data());
    std::memcpy(a.Rsv.data(), p, SysInfA_Len);
    std::memcpy(b.Rsv.data(), p + SysInfB_Ofs, SysInfB_Len);
    For_Fld_A(a, Fld_Get(p, SysInfA_Len));
    For_Fld_B(b, Fld_Get(p + SysInfB_Ofs, SysInfB_Len));
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Get_SysInf_Img");
}

void Lod_SysInf() try {
    using Mod_Main::MMn_DatFdr;
    MSI_SysFP = MMn_DatFdr + L"\\" + SysFil;
    std::string img;
    bool ok = false;
    const bool had = vb::Fso::FileExists(MSI_SysFP);
    std::wstring fixed;
    // Read with errors ignored: a missing, unreadable or wrongly sized file gives the defaults.
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] {
        if (vb::Fso::FileSize(MSI_SysFP) != static_cast<int64_t>(SysInf_Len)) return;
        img = vb::Read_All_Bytes(MSI_SysFP);
        ok = img.size() == SysInf_Len;
    });
    if (!ok || Mod_Main::MMn_LstErr != 0) {
        // A file that is there but cannot be used is kept beside before the defaults replace it;
        // when it cannot be kept, the defaults are used without replacing it.
        std::wstring bak;
        if (had) {
            bak = MSI_SysFP + L"." + vb::Format_Date(vb::Now(), L"YYMMDDHHMMSS") + L".bak";
            if (vb::On_Error_Resume([&] { vb::Fso::CopyFile(MSI_SysFP, bak, true); }) != 0) bak.clear();
        }
        if (had && bak.empty()) {
            SysInfB = Sys_Inf_B{};
            Int_SysInf(0);
        } else {
            Int_SysInf(1);
        }
        if (had) Put_Bak_Msg(bak);
    } else {
        // Values out of their range (a damaged byte) go back to their defaults; the message below
        // names them with the paths.
        Rea_SysInf_Img(img, SysInfA, SysInfB, &fixed);
    }
    SysInfB.StaFL = Trm_Fld(SysInfB.StaFL);
    SysInfB.TplFL = Trm_Fld(SysInfB.TplFL);
    // A path that cannot name a file (a damaged byte, a relative path) is not used: it goes back to
    // its default, and the message names it.
    std::wstring bad;
    const struct {
        Fix_Str<256>* fld;
        const wchar_t* name;
        int folder;
    } paths[] = {{&SysInfB.StaFL, L"定型文管理フォルダ", 1},
                 {&SysInfB.TplFL, L"書式定義文書", 0},
                 {&SysInfB.OffPt, L"Excel､Wordインストールフォルダ", -1}};
    for (const auto& [fld, name, folder] : paths) {
        const std::wstring path = Trm_Fld(vb::Replace(fld->Str(), std::wstring(1, L'\0'), L" "));
        if (path.empty()) continue;
        // The value whole, with what is wrong with it: a value cut short would read as if the part
        // shown (often the default folder itself) were what cannot be used.
        const std::wstring why = Pth_Why(path, folder);
        if (why.empty()) continue;
        bad += L"|" + std::wstring(name) + L"：" + Shw_Pth(path) + L"|　（" + why + L"）";
        *fld = L"";
    }
    if (!fixed.empty()) bad += L"|オプション項目：" + fixed;
    if (Trm_Fld(SysInfB.StaFL).empty()) SysInfB.StaFL = MMn_DatFdr + L"\\";
    if (Trm_Fld(SysInfB.TplFL).empty()) SysInfB.TplFL = MMn_DatFdr + L"\\" + TplFil;
    if (!bad.empty()) Put_Pth_Msg(bad);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Lod_SysInf");
}

void Upd_SysInf() try {
    std::string img = Put_SysInf_Img(SysInfA, SysInfB);
    // Written whole to a temporary file that then replaces the old one: a failed write keeps the
    // old settings. Errors are ignored; the number is left in MMn_LstErr for the disconnection.
    if (long err = vb::On_Error_Resume([&] { vb::Write_All_Bytes(MSI_SysFP, img); })) Mod_Main::MMn_LstErr = err;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Upd_SysInf");
}

void Int_SysInf(short mode) try {
    Dft_Env env = Get_Dft_Env();
    SysInfA = Sys_Inf_A{};
    Put_Dft_A(SysInfA, env);
    Mod_Main::Set_Scr_TPP();
    if (mode == 1) {
        SysInfB = Sys_Inf_B{};
        SysInfB.StaFL = L"";
        SysInfB.TplFL = L"";
        // Fresh settings name the install folder of the spreadsheet and the word processor where this
        // machine has them, as the options page shows it and the paste would find it.
        // None found: the field stays zero characters.
        if (const std::wstring off = Mod_ApiDf::Sch_Off_Fdr(L"EXCEL.EXE"); !off.empty()) SysInfB.OffPt = off;
        Upd_SysInf();
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Int_SysInf");
}

namespace {

// Tells why the phrase file is kept as it is, as a message of its own; the load goes on.
void Sta_Msg(const std::wstring& text) {  // place: Lod_State
    try {
        vb::Raise(vb::vbErrUserMessage, text);
    } catch (...) {
        Mod_Main::Err_End(L"Mod_SysInf -> Lod_State");
    }
}

// Whether the phrase file's bytes read as its format says: CP932 text, lines ended by CR LF. A file
// saved in UTF-8 (as a text editor may leave it), a stray byte, a CR or LF alone would not come back
// as they are when the list is written.
bool Sta_Fmt_Ok(std::string_view bytes) {
    if (!vb::Is_Valid_Cp932(bytes)) return false;
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && vb::Is_Valid_Utf8(bytes)) return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

void Lod_State() try {
    StaCol = vb::Collection<std::wstring>{};
    g.Sta_Read.clear();
    g.Sta_New = false;
    SysInfB.StaFL = Trm_Fld(SysInfB.StaFL);
    MSI_StaFP = Trm_Fld(SysInfB.StaFL) + StaFil;
    // Until the whole file is read, a save would lose what the list does not hold. A missing file
    // holds nothing to lose.
    g.Sta_Part = true;
    // A phrase folder that is not there (a network drive not mounted, a folder renamed): the list
    // stays empty, nothing is written anywhere, and the setting stays for when the folder is back.
    const std::wstring folder = vb::Left(MSI_StaFP, vb::InStrRev(MSI_StaFP, L"\\"));
    if (folder.empty() || !Chk_Folder(folder)) {
        Sta_Msg(L"定型文管理フォルダが見つかりません。    |定型文を読み込まず、定型文の変更も保存しません。    |" + folder);
        return;
    }
    long long_line = 0;
    // Nothing at the file's place: the file is gone from a folder that is there (deleted, moved
    // away). The list starts empty, as a fresh one does, and the save puts the file back. A question
    // that fails leaves it to the read, whose error passes on.
    vb::On_Error_Resume([] { g.Sta_New = !vb::Fso::FileExists(MSI_StaFP) && !vb::Fso::FolderExists(MSI_StaFP); });
    if (g.Sta_New) {
        g.Sta_Part = false;
        Sta_Msg(L"定型文管理ファイルが見つかりません。    |定型文のない状態で始め、終了時にこのファイルを作成します。    |" +
                MSI_StaFP);
        return;
    }
    std::vector<std::wstring> lines;
    try {
        lines = Mod_Main::Get_Fil_Lin(MSI_StaFP, StaCol_Max + 1, Sta_Max_Len, &long_line);
    } catch (const vb::Vb_Error& e) {
        g.Sta_Part = e.Number != vb::vbErrFileNotFound;
        throw;
    }
    const bool more = static_cast<long>(lines.size()) > StaCol_Max;
    if (more) lines.pop_back();
    g.Sta_Read = lines;
    for (std::wstring& ln : lines) StaCol.Add(std::move(ln));
    g.Sta_Part = more || long_line != 0;
    if (g.Sta_Part) {
        Sta_Msg(L"定型文ファイルの定型文が上限（" + std::to_wstring(StaCol_Max) + L"個、1個" + std::to_wstring(Sta_Max_Len) +
                L"文字）を超えているため、読み込まなかった定型文があります（" +
                (long_line != 0 ? std::to_wstring(long_line) + L"行目" : std::to_wstring(StaCol_Max + 1) + L"個目以降") +
                L"）。    |読み込まなかった定型文を残すため、定型文の変更はこのファイルに保存しません。    |" + MSI_StaFP);
        return;
    }
    // Read whole: the bytes must also read as the format says, or a save would change them.
    if (!Sta_Fmt_Ok(vb::Read_All_Bytes(MSI_StaFP))) {
        g.Sta_Part = true;
        Sta_Msg(L"定型文ファイルが定型文ファイルの形式（ANSI（CP932）のテキスト、改行はCR LF）で読めません。    |"
                L"ファイルを変えないため、定型文の変更はこのファイルに保存しません。    |" +
                MSI_StaFP);
    }
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Lod_State");
}

void Upd_State() try {
    if (g.Sta_Part) return;  // the file is kept as it is
    // A list the session did not change leaves the file as it is.
    bool same = static_cast<size_t>(StaCol.Count()) == g.Sta_Read.size();
    size_t i = 0;
    for (const std::wstring& ln : StaCol) same = same && ln == g.Sta_Read[i++];
    if (same && !g.Sta_New) return;
    // The file's bytes are built a line at a time: no second copy of the list in characters.
    std::string bytes;
    for (const std::wstring& ln : StaCol) bytes += vb::To_Cp932(vb::RTrim(ln)) + "\r\n";
    vb::Write_All_Bytes(MSI_StaFP, bytes);
    g.Sta_New = false;
    g.Sta_Read.clear();
    for (const std::wstring& ln : StaCol) g.Sta_Read.push_back(ln);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Upd_State Path=" + MSI_StaFP);
}

bool Chk_Folder(const std::wstring& path) try {
    bool res = false;
    vb::On_Error_Resume([&] { res = vb::Fso::FolderExists(path); });  // an error means "no"
    return res;
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Chk_Folder");
}

bool Add_Folder(const std::wstring& path) try {
    Mod_Main::MMn_LstErr = vb::On_Error_Resume([&] { vb::Fso::CreateFolder(path); });  // ignored
    return Chk_Folder(path);
} catch (...) {
    Mod_Main::Err_Pass(L"Mod_SysInf -> Add_Folder");
}

}  // namespace Mod_SysInf
