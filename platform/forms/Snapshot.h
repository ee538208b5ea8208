// Text snapshots of forms and controls, for tests and for the host's "print a window" command.
//
//   Form Frm_Test "Caption" 320x240 px [visible active]
//     CommandButton FBt_Start "開始" @8,8 80x24
//     CheckBox FCk_Opt [x] "option"
//     ListView FLv_List
//       # Name | Kind
//       > [x] Mod1 | Module
//     RichTextBox FRt_Result
//       | Sub {#0000FF b|Main}()
//
// A control shows its kind, name (and index), caption or text, position and size in pixels and its
// flags (hidden, disabled, default, cancel); containers list their controls indented beneath them.
// Lists print one row per line ("> " marks the selection), trees indent their nodes ("+" collapsed
// with children, "-" expanded, "*" selected), status bars their panels, tool bars their buttons, and
// rich text prints each paragraph with runs that differ from the plain look (the document's text
// colour, no marks) in braces: {#RRGGBB b i u s|text}, and pictures as [pic].
#pragma once
#include <string>

namespace forms {
class Form;
class Control;
class RichTextBox;

std::wstring Snapshot(const Form& f);
std::wstring Snapshot(const Control& c);
// The rich text alone, one line per paragraph, with the mark-up above.
std::wstring Rich_Markup(const RichTextBox& r);

}  // namespace forms
