// Keyword colouring of code lines on top of the rich-text builder. Every character of a line gets one
// attribute byte (RTx_Chr_Atr): colour index in the low four bits, 0x10 underline, 0x20 bold,
// 0x40 italic, 0x80 strike; the line is then written as runs of equal bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Collection.h"

namespace vb {
class RegExp;
}
namespace forms {
class RichTextBox;
}

namespace Mod_Form {

struct RTx_Pce;
using RTx_Chr_Atr = uint8_t;

// What the line colourer reads and writes of the search window's current slot. The search window
// points MFm_SrcHit at it while it builds its result view; nullptr colours no search hits.
struct Src_Hit_Inf {
    long Knd = 0;                              // -1 pattern, 0 string, 1 whole word, 2 qualified, 6, 18
    long Cmp = 0;                              // 0 exact, 1 ignoring case and width
    bool CmtInc = false;                       // the search includes comments
    std::wstring Bnd = L" ()[]!.:,'\"";        // word-boundary characters
    std::vector<std::wstring> Wrd;             // the current search's words
    std::vector<uint8_t> Fnd;                  // found flag per word
    std::wstring Ptn;                          // pattern text of a pattern search
    vb::RegExp* Rgx = nullptr;                 // the searches' regular-expression object
    vb::Collection<std::wstring>* HitCol = nullptr;  // the slot's hit texts, keyed by themselves
    vb::Collection<std::wstring>* MchCol = nullptr;  // match texts of the last pattern search
};
extern Src_Hit_Inf* MFm_SrcHit;

// The attribute byte of a control-statement keyword (w at 0-based index n, first word f, next x), or 0.
RTx_Chr_Atr Set_Eff_Cwd(std::wstring_view w, long n, std::wstring_view f, std::wstring_view x);

// Appends the runs of one line and its line break, after `head` when given (written with them).
// `form` is the calling window's name ("Frm_Search", "Frm_Chart" or another); `words` the
// TAB-separated words to mark.
void Set_KWd_Lin(const std::wstring& form, std::wstring_view line, const std::wstring& words,
                 const RTx_Pce* head = nullptr);

// Appends the runs of one line of a code comparison: side 0 or 1, first 1 on a comparison's first
// line, kind 0 changed, 1 before the change, 2 added, 3 deleted. The caller writes the line break.
void Set_KWd_Dif(const std::wstring& line, long side, long first, long kind);
extern std::array<std::wstring, 2> MFm_DifCnt;  // per side: end of the last whole-line comment

// The line as runs of equal attribute bytes (atr[1] .. atr[line length]); strike written when
// with_strike; with_break: the last run ends with the line break.
void Put_RTx_Run(const std::wstring& line, const std::vector<RTx_Chr_Atr>& atr, bool with_strike,
                 bool with_break = false);

// Colours the plain text of a rich-text box in place, line by line, with the window's own marks
// ("Frm_Control" outline, "Frm_Insert" templates, "Frm_PopUp" definition pop-up): called procedures
// (records "name TAB line keys"; nullptr for none), selected words (TAB-separated; a single TAB for
// none). line_keys gives the outline's key of each display line (nullptr: the window has none). The
// caller has started the document; the box keeps its caret position.
void Set_KWd_Txt(forms::RichTextBox& box, const vb::Collection<std::wstring>* called, const std::wstring& words,
                 const std::vector<std::wstring>* line_keys = nullptr);
// The definition pop-up's subject kind ("D", "C", "P" or "M"), set by the pop-up when it shows.
extern std::wstring PUp_Knd;

void Rst_KWd_Sta();

}  // namespace Mod_Form

// The pieces every colourer builds its attribute bytes with (the search, outline and SQL colourers).
namespace Mod_Form::KWd {

// A style from settings: colour index (a table of 15, so that it fits the low four bits) and flags.
RTx_Chr_Atr Sty(int32_t colour, long und, long bld, long itl);
// Positions from..to (1-based, clipped to the line) take the attribute.
void Fil(std::vector<RTx_Chr_Atr>& a, long from, long to, RTx_Chr_Atr v);
// The trailing comment of a statement (apostrophe included) as the analysis finds it; the analysis's
// current statement and comment are left as they were. False when there is none.
bool Get_Cmt(const std::wstring& text, std::wstring& comment);

}  // namespace Mod_Form::KWd
