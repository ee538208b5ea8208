// Editing through a code pane as a person does it: the selection is replaced by typed or pasted
// text, keys move the caret. The built-in commands and the host program share these.
#pragma once
#include <string>
#include <string_view>

#include "platform/vbe/Code_Module.h"

namespace vbe {

// The selected text, lines joined with CR LF ("" for an empty selection).
std::wstring Selected_Text(CodePane& pane);
// Replaces the selection with the text (CR LF, CR or LF start new lines); the caret ends behind it.
// The edit is one step for Undo.
void Replace_Selection(CodePane& pane, std::wstring_view text);
// The same for characters typed: those typed one after another on a line are one step for Undo.
void Type_Text(CodePane& pane, std::wstring_view text);

// The editor's Undo and Redo (元に戻す, Ctrl+Z; やり直し) of the edits made through the pane, up to
// Edit_History::Levels deep: Undo puts back what the last edit took and selects it as it was
// selected, Redo makes the edit again; a new edit forgets what Redo could make. Edits through the
// object model are none of them: one forgets every step of the module's pane, so that no step is
// replayed on code it was not made on. With nothing to take back or make again nothing changes, the
// selection included, and the result is false.
bool Undo_Edit(CodePane& pane);
bool Redo_Edit(CodePane& pane);

// Ctrl+Y: deletes the caret's line (the last line: its text and the line break above it), one step
// for Undo; the caret stands at the start of the line that took its place.
void Delete_Line(CodePane& pane);

// Copy, Cut and Paste through the desktop clipboard that every program shares, as the editor's
// commands and its keys Ctrl+C, Ctrl+X and Ctrl+V do. While another program holds the clipboard
// nothing happens: a Cut keeps its text. A pasted character the module's code page cannot hold
// becomes "?" with a warning in the editor's messages.
enum class Clip_Edit { Copy, Cut, Paste };
void Edit_Clipboard(CodePane& pane, Clip_Edit what);

// Word_Back and Word_Delete (Ctrl+Backspace, Ctrl+Delete) take a word before or after the caret.
enum class Edit_Key { Enter, Back, Delete, Left, Right, Up, Down, Home, End, Tab, Page_Up, Page_Down, Doc_Home, Doc_End,
                      Word_Back, Word_Delete };
// Key names as the host program's scripts write them ("Enter", "Backspace", "Left", "Ctrl+Home" ...).
bool Parse_Edit_Key(std::wstring_view name, Edit_Key& key, bool& shift);
// Enter keeps the indentation of the line; Tab inserts blanks to the next multiple of 4.
// Shift extends the selection.
void Press_Key(CodePane& pane, Edit_Key key, bool shift = false);

// Makes the text what the module's code page holds, as the editor does with what is typed or pasted
// into a module it keeps in CP932: each character CP932 cannot hold becomes "?". Returns the first
// character changed (0: none).
wchar_t Fit_Code_Page(const CodeModule& cm, std::wstring& text);
// The warning for a character Fit_Code_Page changed, naming the module and the line:
// Module1(3): "〜" is no character of CP932 and became "?"
std::wstring Unheld_Warning(const CodeModule& cm, long line, wchar_t ch);

// The identifier under the caret ("" when the caret is not on one).
std::wstring Word_At_Caret(CodePane& pane);

}  // namespace vbe
