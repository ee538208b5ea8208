// Core state of the document generation's word processor: the application it drives, the open
// format-definition document with its format list and its common header and footer sections, and
// the title word of the document window. The core holds them so that the failure report and the
// disconnection can let the word processor go without knowing the window.
#pragma once
#include <optional>
#include <string>

#include "platform/office/Word.h"
#include "runtime/Collection.h"

namespace Mod_Main {

struct Wrd_Sta {
    office::word::Application MMn_WrdApp;  // the word processor, or none
    office::word::Document MMn_TplDoc;     // the format-definition document, or none
    // The format list: key the format id ("R01"), item its name, in the order of the tables; none
    // until read, and again whenever another document has to be opened.
    std::optional<vb::Collection<std::wstring>> MMn_FmtCol;
    office::word::Range MMn_CmHRng;        // common header section "RCMH" of the document, or none
    office::word::Range MMn_CmFRng;        // common footer section "RCMF", or none
    std::wstring MMn_RepTtl;               // title word of the document window
};
extern Wrd_Sta Wrd;

inline office::word::Application& MMn_WrdApp = Wrd.MMn_WrdApp;
inline office::word::Document& MMn_TplDoc = Wrd.MMn_TplDoc;
inline std::optional<vb::Collection<std::wstring>>& MMn_FmtCol = Wrd.MMn_FmtCol;
inline office::word::Range& MMn_CmHRng = Wrd.MMn_CmHRng;
inline office::word::Range& MMn_CmFRng = Wrd.MMn_CmFRng;
inline std::wstring& MMn_RepTtl = Wrd.MMn_RepTtl;

// The failure report's step: a word processor still held is shown with its screen updating on, then
// released and forgotten with its main window (each call with errors ignored).
void Rel_Wrd_App();
// The disconnection's step: the format-definition document and its sections are released, and the
// word processor with them (the user's documents stay open in it).
void Rel_Wrd_Obj();

void Rst_Wrd_Sta();

}  // namespace Mod_Main
