// The views of the control-statement outline, as shared data: the outline window (outline/) keeps its
// up to 30 outlines here, one record per view, and the re-indenter reads which procedure the current
// view shows. Defined once, reset by assignment.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Mod_Main {

inline constexpr long Ctl_Viw_Max = 30;  // views at most
inline constexpr long Ctl_Lvl_All = 77;  // a level limit that limits nothing

// One view, with the values a view reset gives it (the statement class, blank lines and statements
// without the word take their reset values from the settings, Clr_Res_Viw).
struct Ctl_Viw_Rec {
    std::wstring Mdl, Mem;          // the procedure shown ("(Get)", "(Let)", "(Set)" on properties)
    std::wstring DspTim;            // "YYMMDDHHMMSS" of the last display run; empty: the view holds nothing
    std::wstring Org;               // module TAB member TAB line within it, where the last new run began
    std::wstring Words = L"\t";     // highlight words: TAB w1 TAB w2 TAB; a single TAB for none
    uint8_t Cls = 0;                // statement class: 0 control, 1 call, 2 comment, 3 all
    uint8_t Scp = 0;                // 0 the whole procedure, 1 from the caret line on
    std::array<uint8_t, 4> DCom{1, 1, 1, 1};  // comment kinds shown: above a statement, other, ①, ②
    std::array<int, 4> DFnd{};      // comment kinds present in the procedure
    uint8_t RefSt = 1;              // call statements count
    uint8_t RefCm = 1;              // callee comments under calls
    uint8_t ComOS = 1;              // commented-out statements shown
    uint8_t ComFnd = 0;             // commented-out statements present
    uint8_t SLnOS = 1;              // blank statements shown
    uint8_t SelOt = 0;              // statements without a highlight word still shown
    long DepFnd = 0;                // deepest nesting found
    long LvlLim = Ctl_Lvl_All;      // nesting levels shown
    long CrtLin = 0;                // the caret line when the last run started
    std::wstring RTx;               // the view's rich text as last built
    bool Lod = false;               // its rich-text box and line list exist
    std::wstring CeeMdl, CeeMem;    // the callee of the word last clicked
};

struct Ctl_Viw_Inf_T {
    std::array<Ctl_Viw_Rec, Ctl_Viw_Max + 1> Viw;  // index 0 unused
    long Cur = 1;                                  // the view in front
    long Cnt = 0;                                  // views of the window (its load sets it)
    Ctl_Viw_Rec& Now() { return Viw[static_cast<size_t>(Cur)]; }
};
extern Ctl_Viw_Inf_T& Ctl_Viw_Inf;

void Rst_Ctl_Sta();

}  // namespace Mod_Main
