// The settings store and the phrase list.
//
// Every option, colour, font, window position and remembered interface state lives in two records,
// SysInfA and SysInfB, stored together in the 7168-byte image "VQ-Sys.PMR" of the data folder:
// SysInfA (1768 bytes) at offset 0 and SysInfB (2832 bytes) at offset 4096, zero bytes elsewhere,
// little-endian, without header. Every subsystem reads and writes the fields directly by name.
// The image layout is fixed by the field list in Mod_SysInf.cpp, not by the C++ layout of these
// records: the bytes of the reserved gaps are kept in `Rsv` and written back unchanged.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Collection.h"

namespace Mod_SysInf {

// A fixed-length text field of n characters (String * n), stored as UTF-16 units. Assigning a text
// pads it with blanks or cuts it to n characters. A field that was never written holds characters 0;
// reading the field gives those as blanks.
template <std::size_t N>
class Fix_Str {
public:
    static constexpr std::size_t Length = N;

    Fix_Str() = default;
    explicit Fix_Str(std::wstring_view s) { *this = s; }
    Fix_Str& operator=(std::wstring_view s) {
        for (std::size_t i = 0; i < N; ++i) {
            wchar_t c = i < s.size() ? s[i] : L' ';
            u_[i] = c > 0xFFFF ? u'?' : static_cast<char16_t>(c);
        }
        return *this;
    }
    // The text, all N characters, characters 0 read as blanks.
    std::wstring Str() const {
        std::wstring s(N, L' ');
        for (std::size_t i = 0; i < N; ++i)
            if (u_[i] != 0) s[i] = static_cast<wchar_t>(u_[i]);
        return s;
    }
    operator std::wstring() const { return Str(); }

    // The stored units as they lie in the image.
    char16_t Unit(std::size_t i) const { return u_[i]; }
    void Set_Unit(std::size_t i, char16_t u) { u_[i] = u; }

    bool operator==(const Fix_Str&) const = default;

private:
    std::array<char16_t, N> u_{};
};

using Byte = uint8_t;  // unsigned byte; flags 1 on, 0 off
using Long = int32_t;  // 32-bit signed; colours as 0x00BBGGRR, 0x800000nn a system colour
using Single = float;  // window geometry and column widths in twips, splitters in percent

inline constexpr std::size_t SysInfA_Len = 1768;
inline constexpr std::size_t SysInfB_Len = 2832;
inline constexpr std::size_t SysInfB_Ofs = 4096;
inline constexpr std::size_t SysInf_Len = 7168;

// Record SysInfA: options, colours, fonts, window geometry and view states.
struct Sys_Inf_A {
    Long VerMaj = 0, VerMin = 0, VerRev = 0;  // version stamp of the program that wrote the image
    std::array<Byte, 2> WinDs{};              // [0] several tool windows at once, [1] their menu bar
    Byte WinSz = 0, LstFcs = 0, WScrl = 0, ScrBr = 0, WMove = 0, DspGd = 0;
    Long DTime = 0;  // press-and-hold delay of the guide, ms
    Byte BokMk = 0, SelWd = 0, SelCt = 0;
    Long FTime = 0;  // focus-timer step: FTime * 100 + 50 ms
    Byte EndWd = 0, DTask = 0, OpWin = 0;
    Long AnlTim = 0;  // measured analysis rate, lines per second
    Byte AutSL0 = 0, AutSL1 = 0;
    Long WinBC = 0, DspLN = 0;
    Byte JmpHs = 0, TlTip = 0, RsvFlg = 0, SepCh = 0;
    Fix_Str<64> ModCC, MemCC;  // description keywords, "|"-separated
    Byte WrdCD = 0;
    Fix_Str<24> DelCH;
    std::array<Long, 16> CusClr{};
    Fix_Str<12> FntNm0;
    Single FntSz0 = 0;
    Fix_Str<12> FntNm1;
    Single FntSz1 = 0;
    Fix_Str<12> FntNm2;
    Single FntSz2 = 0;
    Long ClrMdl = 0, ClrPrc = 0, ClrRef = 0, BakClr = 0, BakCle = 0, BakSel = 0, ClrKwd = 0, ClrIf = 0,
         ClrLop = 0, ClrWth = 0, ClrErr = 0, ClrLNo = 0, ClrCmt = 0, ClrTxt = 0, ClrIdt = 0, ClrCtl = 0,
         ClrVPr = 0, ClrVMd = 0, ClrVGl = 0, ClrArg = 0, ClrSLn = 0, ClrLst = 0, ClrEm1 = 0, ClrEm2 = 0;
    Byte BldMdl = 0, BldPrc = 0, BldKwd = 0, BldCmt = 0, BldIf = 0, BldLop = 0, BldWth = 0, BldErr = 0,
         BldLNo = 0, BldRef = 0;
    Byte ItlMdl = 0, ItlPrc = 0, ItlKwd = 0, ItlCmt = 0, ItlIf = 0, ItlLop = 0, ItlWth = 0, ItlErr = 0,
         ItlLNo = 0, ItlRef = 0, ItlEm1 = 0, ItlEm2 = 0;
    Byte UndMdl = 0, UndPrc = 0, UndRef = 0, UndEm1 = 0, UndEm2 = 0;
    Byte BldCtl = 0, BldVPr = 0, BldVMd = 0, BldVGl = 0, BldArg = 0, BldEm1 = 0, BldEm2 = 0;
    Byte WinRS = 0, CCpSc = 0, CClMs = 0;
    Fix_Str<1> SLChr;
    Long SLLen = 0;
    Single ChtTop = 0, ChtLft = 0, ChtWid = 0, ChtHgt = 0, ChtSpl = 0;
    Byte ChtMod = 0, DspEP = 0;
    Long ChtDBC = 0;
    Byte ChtDCm = 0;
    Single SrcTop = 0, SrcLft = 0, SrcWid = 0, SrcHgt = 0;
    Long SCMax = 0;
    std::array<Byte, 8> ScOpt{};
    std::array<Byte, 3> SrcBd{};
    Long SrcClr = 0, SrcBC = 0;
    Byte ViwCn0 = 0, AutVS = 0, VDsCm = 0, ParHt = 0, SrcSN = 0, SrcSE = 0, AScSc = 0, DspCm1 = 0, SrcRH = 0;
    Single LstTop = 0, LstLft = 0, LstWid = 0, LstHgt = 0, LstSpl = 0;
    Byte LstMod = 0, LstSq0 = 0, LstSq1 = 0, LstSq2 = 0;
    std::array<Single, 3> LstCW0{};
    Long LstBC0 = 0;
    Byte FMGLn = 0;
    std::array<Single, 4> LstCW1{};
    Long LstBC1 = 0;
    std::array<Single, 5> LstCW2{};
    Single InsTop = 0, InsLft = 0, InsWid = 0, InsHgt = 0, InsSpl = 0;
    Long InsBC0 = 0;
    Byte TGLin = 0;
    Long InsBC1 = 0;
    Single CtlTop = 0, CtlLft = 0, CtlWid = 0, CtlHgt = 0;
    std::array<Byte, 3> StOpt{};
    Byte CDOpt = 0, IdtCn = 0;
    Long CtlClr = 0;
    std::array<Byte, 3> CtlBd{};
    Long RefClr = 0, RfCClr = 0;
    std::array<Byte, 5> RefBd{};
    Byte ViwCn1 = 0, RevDS = 0, SelOt = 0;
    Long CtlBC = 0;
    Byte DspSt = 0, CtlRH = 0, RCmDs = 0;
    Single ExpTop = 0, ExpLft = 0, ExpWid = 0, ExpHgt = 0, ExpSpl = 0;
    std::array<Single, 4> ExpCW{};
    Long ExpBC0 = 0;
    Byte IGLin = 0;
    Long ExpBC1 = 0;
    Single ValTop = 0, ValLft = 0, ValWid = 0, ValHgt = 0, ValSpl = 0;
    std::array<Byte, 4> ValSq{};
    std::array<Single, 3> ValCW{};
    Long ValBC0 = 0, ValBC1 = 0;
    Byte VGLin = 0;
    Single ValCW2 = 0;
    Long ValBC2 = 0;
    Single DifTop = 0, DifLft = 0, DifWid = 0, DifHgt = 0;
    Long DfMax = 0;
    Byte DfOpt0 = 0, DfOpt1 = 0, DfOpt2 = 0;
    Long DspAD = 0;
    std::array<Byte, 3> SLnBd{};
    Long SLnClr = 0;
    std::array<Byte, 3> SMkBd{};
    Long SMkClr = 0, DifBC = 0;
    Byte DspCm2 = 0, DspDT = 0;
    std::array<Byte, 4> CodIt{}, CodEl{}, CodUl{};
    Byte SrtSq = 0, HCDsp = 0, LMOpt = 0, TMOpt = 0;
    std::array<Byte, 3> TPOpt{};
    Fix_Str<100> TraSt;
    Single InfTop = 0, InfLft = 0, InfWid = 0, InfHgt = 0, InfSpl = 0;
    Byte InfSq = 0;
    std::array<Single, 4> InfCW0{};
    Long InfBC0 = 0;
    Byte MGLin = 0;
    std::array<Single, 2> InfCW1{};
    Long InfBC1 = 0;
    Single MovTop = 0, MovLft = 0, MovWid = 0, MovHgt = 0;
    std::array<Single, 5> MovCW{};
    Byte MovSq = 0;
    Long MovBC0 = 0, MovBC1 = 0;
    Byte HGLin = 0, DspHs = 0;
    Single SnpCW = 0, SnpCH = 0;
    Single SqlTop = 0, SqlLft = 0, SqlWid = 0, SqlHgt = 0;
    Single RepTop = 0, RepLft = 0, RepWid = 0, RepHgt = 0;
    Fix_Str<48> SysNm;
    Byte RepKb = 0;
    std::array<Byte, 24> RepFm{}, CmHed{}, CmFot{}, CPage{}, CPgLn{}, Posit{};
    Byte ValLs = 0, CnsLs = 0, ArgLs = 0, RtVLs = 0, RefLs = 0;
    Fix_Str<10> EvtPx;

    std::array<Byte, SysInfA_Len> Rsv{};  // the record's bytes as last read: its reserved gaps
};

// Record SysInfB: a reserved part carried unchanged, then three paths.
struct Sys_Inf_B {
    Fix_Str<256> StaFL;  // phrase folder, ending with "\"
    Fix_Str<256> TplFL;  // path of the word-processor format-definition document
    Fix_Str<256> OffPt;  // install folder of the spreadsheet and word processor used for pasting

    std::array<Byte, SysInfB_Len> Rsv{};  // the record's bytes as last read: its reserved part
};

extern Sys_Inf_A& SysInfA;
extern Sys_Inf_B& SysInfB;
extern vb::Collection<std::wstring>& StaCol;  // the phrase list, one StaLine per phrase, at most 99
extern std::wstring& MSI_SysFP;              // full path of the settings file, set by every load
extern std::wstring& MSI_StaFP;              // full path of the phrase file, set by every phrase load

// The default format-definition document: the add-in's own comes with it in the program folder and
// is copied into the data folder, where the settings name it until a person chooses another.
inline constexpr const wchar_t* TplFil = L"標準書式.doc";
inline constexpr long StaCol_Max = 99;
// The longest phrase line, in characters (title, separator and body with its line-break marks): a
// template of hundreds of code lines fits, and what one costs to show stays small.
inline constexpr long Sta_Max_Len = 65535;

// The image: SysInfA and SysInfB laid out field by field, and read back the same way.
std::string Put_SysInf_Img(const Sys_Inf_A& a, const Sys_Inf_B& b);
void Get_SysInf_Img(std::string_view img, Sys_Inf_A& a, Sys_Inf_B& b);
// Reads an image as loading does: every value out of its range goes back to its default; `told`,
// when given, gets the names of the settings put back ("" when none was).
void Rea_SysInf_Img(std::string_view img, Sys_Inf_A& a, Sys_Inf_B& b, std::wstring* told = nullptr);

// Loads the image from the data folder; an unusable file gives the defaults, saved at once. A file
// that is there but unusable (another size, unreadable) is first kept beside as
// "VQ-Sys.PMR.<YYMMDDHHMMSS>.bak", and a prepared message tells the user so.
void Lod_SysInf();
// Writes the image; a failed write leaves the old file as it was and reports nothing.
void Upd_SysInf();
// 0: SysInfA back to its defaults; 1: also SysInfB, and the image is saved.
void Int_SysInf(short mode);

// Loads the phrase list. A file holding more than StaCol_Max phrases, or a phrase longer than
// Sta_Max_Len, is read without them, and a message names the file. A load that did not read the whole
// file (those refused, a read error) leaves the file as it is: Upd_State writes nothing over it.
void Lod_State();
void Upd_State();

bool Chk_Folder(const std::wstring& path);
// Creates the folder: true when it exists afterwards, false when it could not be created (the error
// number of the attempt is left in MMn_LstErr).
bool Add_Folder(const std::wstring& path);

void Rst_Mod_Sta();

}  // namespace Mod_SysInf
