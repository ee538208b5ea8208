// What the parts of Mod_Sub share and nobody else needs.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "codewin/Mod_Sub.h"

namespace vbe {
class VBProject;
class VBComponent;
class CodeModule;
class CodePane;
}  // namespace vbe

namespace Mod_Sub::Int {

using Mod_Sub::Act_Prj;
using Mod_Sub::Fnd_Cmp;
// The analysed component types: standard module, class, user form, designer, document module.
bool Is_Anl_Typ(long type);
// The editor's main caption ("" without an editor).
std::wstring Main_Cap();
// The code module of the current module MRf_MdlNam (raises 9 when it is missing).
std::shared_ptr<vbe::CodeModule> Cur_Cod();
// Collapses the pane's selection to its start through the tool-window framework's helper; until
// that is linked, directly.
void Can_Sel(const std::shared_ptr<vbe::CodePane>& pane);
// A warning to the user: exclamation icon, OK button, no owner; "|" breaks the line.
void Dsp_Wrn(const std::wstring& text);
// The member name split into procedure name and kind ("Value(Get)" -> "Value", 3); a suffix that is
// none of the three leaves kind as it was. The name is part of `member`.
std::wstring_view Spl_Mem_Knd(const std::wstring& member, long& kind);

// After an edit of the editing tools (Mod_Sub::Set_Chg_Mdl).
using Mod_Sub::Set_Chg_Mdl;

// Line labels of one member, lines first..last, each numbered by its place from first (1, 2, …). A
// label in the form setting writes ("n: " at the line's start) is the command's own unless a GoTo,
// GoSub, Resume or On … GoTo of the member names it: mode 1 (set) renumbers it, mode 2 (remove)
// takes it off wherever it stands. Any other label or line number is the code's own and stays, and
// its number is written on no other line. True when a line was rewritten.
struct Lbl_Ctx {
    long body = 0;            // the member's declaration line: it and the lines above get no number
    bool skip_const = false;  // Const lines get no number either
};
bool Set_Lbl_Mem(vbe::CodeModule& cm, long first, long last, long mode, const Lbl_Ctx& ctx);

// The position Set_Sif_Inf recorded last, with the project it belongs to.
struct Sif_Pos {
    std::wstring Prj, Mdl, Mem;
    long Lin = 0;
};
extern Sif_Pos& MSb_LstPos;
// The caret-line bookmark the add-in set itself (module and line; 0 for none). Only it is removed
// when the caret line moves on, so the user's own bookmarks stay.
extern Sif_Pos& MSb_BokPos;

}  // namespace Mod_Sub::Int
