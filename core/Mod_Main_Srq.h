// The search request: how a typing aid or another window hands a search to the search window before
// opening it. At most one request is pending; empty words mean none.
#pragma once
#include <string>

namespace Mod_Main {

struct Srq_Rec {
    std::wstring Words;   // the word or words; "%%SRef" asks for the references of the caret's procedure
    long Scope = -1;      // 0 procedure, 1 module, 2 project; negative: no scope known
    long Option = 0;      // 0 plain text, 1 whole word
    std::wstring OrgMdl;  // module of the definition the search is about ("" none)
    std::wstring OrgMem;  // its member ("%Declare" for the declarations section; "" none)
};
extern Srq_Rec& ASR_Cnd;
extern bool& MMn_SRfReq;  // a search of the references of the procedure at the caret is requested

// The search window's refresh takes the pending request once: a reference request becomes the
// words "%%SRef" unless the window already shows that search (`showing_ref`). The words are emptied
// and the reference request cleared; scope, option and origin keep their values. The result's
// words are empty when nothing was pending.
Srq_Rec Tak_ASR_Cnd(bool showing_ref);

void Rst_Srq_Sta();

}  // namespace Mod_Main
