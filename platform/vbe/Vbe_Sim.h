// The driver of the editor stand-in: what the workbook loader, the host program and tests do to the
// editor that its object model does not offer (the editor does these itself: loading code, keeping
// the edited mark, bookmarks). The add-in's own code uses only the object model, plus
// CodeModule::All_Lines, the one documented extension.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/vbe/Code_Module.h"

namespace vbe::sim {

// Replaces the whole code without marking it edited (loading).
void Load_Code(CodeModule& cm, std::vector<std::wstring> lines, std::vector<CodeModule::Hidden_Line> hidden = {});
// Every edit adds 1 to the count; a module never edited since it was loaded or saved is not dirty.
unsigned long Edit_Count(const CodeModule& cm);
bool Dirty(const CodeModule& cm);
void Set_Dirty(CodeModule& cm, bool dirty);
const std::vector<CodeModule::Hidden_Line>& Hidden_Lines(const CodeModule& cm);
// Bookmarked lines (the editor's bookmark commands).
std::set<long>& Bookmarks(CodeModule& cm);
// Failure on demand: after `edits` more line edits (insert, delete, replace) succeed, the next one
// raises Edit_Failure_Number, once; -1 switches it off. Every module counts towards the same number.
inline constexpr long Edit_Failure_Number = 40198;
void Fail_Edit_After(long edits);
bool Take_Edit_Failure();  // the stand-in asks this before each edit
// The procedure table, in code order.
const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm);

}  // namespace vbe::sim
