// The driver of the editor stand-in: what the workbook loader, the host program and tests do to the
// editor that its object model does not offer (the editor does these itself: loading code, keeping
// the edited mark, bookmarks, opening projects, starting the registered add-ins). The add-in's own
// code uses only the object model, plus CodeModule::All_Lines, the one documented extension.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbe/Code_Module.h"
#include "platform/vbe/Vb_Project.h"
#include "runtime/Item_List.h"

namespace vbe::sim {

// Replaces the whole code without marking it edited (loading): the module takes the buffer of its
// lines (a list of separate lines converts).
void Load_Code(CodeModule& cm, Code_Lines lines, std::vector<CodeModule::Hidden_Line> hidden = {});
// Every edit adds 1 to the count; a module never edited since it was loaded or saved is not dirty.
unsigned long Edit_Count(const CodeModule& cm);
// Reads of the code since the module was made (Lines, Line, All_Lines: one each call) and Find calls.
unsigned long Read_Count(const CodeModule& cm);
unsigned long Find_Count(const CodeModule& cm);
// Whether the module's text is held packed, as loading leaves it until a line is read (the tests' look).
bool Lines_Packed(const CodeModule& cm);
bool Dirty(const CodeModule& cm);
void Set_Dirty(CodeModule& cm, bool dirty);
// The hidden lines as export writes them: loose ones below their member, none of a member gone.
const std::vector<CodeModule::Hidden_Line>& Hidden_Lines(const CodeModule& cm);
// Bookmarked lines (the editor's bookmark commands).
std::set<long>& Bookmarks(CodeModule& cm);
// Failure on demand: after `edits` more line edits (insert, delete, replace) succeed, the next one
// raises Edit_Failure_Number, once; -1 switches it off. Every module counts towards the same number.
inline constexpr long Edit_Failure_Number = 40198;
void Fail_Edit_After(long edits);
bool Take_Edit_Failure();  // the stand-in asks this before each edit
// The log of line replacements (CodeModule::ReplaceLine) over every module, in order: the module,
// the line, its text before and the text written. Kept only while switched on; switching on or off
// empties it.
struct Edit_Rec {
    std::wstring module;
    long line = 0;
    std::wstring old_text, new_text;
};
void Log_Edits(bool on);
const std::vector<Edit_Rec>& Edit_Log();
void Record_Edit(const CodeModule& cm, long line, std::wstring_view old_text, std::wstring_view new_text);
// The procedure table, in code order.
const std::vector<CodeModule::Proc_Range>& Procs(const CodeModule& cm);
// The lines export writes: those of a module not edited since it was loaded as they were read (the
// keyword case the editor shows is not written back on its own), else the lines as they are.
std::vector<std::wstring> Lines_To_Save(const CodeModule& cm);

// Projects as the editor opens them: the host document's path ("" while never saved), the
// protection, the mode (the captions follow), and the components even while the project is locked.
void Set_FileName(VBProject& p, std::wstring_view path);
const std::wstring& Stored_FileName(const VBProject& p);
void Set_Protection(VBProject& p, vbext_ProjectProtection protection);
void Set_Mode(VBProject& p, vbext_VBAMode mode);
std::shared_ptr<VBComponents> Components(const VBProject& p);
// Adds a component with the given name, as loading a module file does (raises 32813 when it exists).
std::shared_ptr<VBComponent> Add_Named(VBComponents& components, vbext_ComponentType type, std::wstring_view name);
// Where a component was loaded from, and its text as Export writes it (lines joined with CR LF).
Source_File& Source(VBComponent& c);
std::wstring Export_Text(const VBComponent& c);
// Its text as saving writes it into its file: the lines joined with the ends the file had
// (`Join_Lines`), CR LF for a module without a file.
std::wstring Saved_Text(const VBComponent& c);

// A bar's controls, in order.
vb::Item_List<std::shared_ptr<CommandBarControl>>& Items(CommandBar& bar);
const vb::Item_List<std::shared_ptr<CommandBarControl>>& Items(const CommandBar& bar);
// The editor's start: reads the registered add-ins (Addins::Update), then connects every one whose
// LoadBehavior has bit 1, with ext_cm_Startup.
void Load_Registered(Addins& addins);

// A click (only that control selected afterwards) or a Ctrl-click (its selection toggled) on a
// control of a form's designer: the designer window is shown and takes the focus, the button goes
// down and up in it, so the message hook sees the release. Raises 9 for a control it lacks.
void Pick_Control(VBComponent& form, std::wstring_view name, bool ctrl);

// The code pane a code window of the desktop shows (nullptr for any other window), and the code
// windows' fixed font: one character column 8 pixels wide, one line 16 pixels high.
std::shared_ptr<CodePane> Pane_Of_Window(long hwnd);
inline constexpr int Code_Chr_Px = 8, Code_Lin_Px = 16;

}  // namespace vbe::sim
