// What the editor's Undo and Redo take back and make again: the edits made through a code pane
// (typing, Delete and Backspace, Enter, Tab, cut and paste), kept by the pane. Pane_Edit.h records and
// replays them. An edit made through the object model (an add-in writing lines) is none of them and
// ends them: the module's text is then no longer what the steps were made on.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace vbe {

struct Edit_Step {
    long line = 1, col = 1;  // where the edit began, in characters
    std::wstring removed;    // the text it took away (lines joined with CR LF)
    std::wstring inserted;   // the text it put there
    long sel_start_line = 1, sel_start_col = 1, sel_end_line = 1, sel_end_col = 1;  // the selection before it
    bool typed = false;      // characters typed one after another, taken back as one
};

struct Edit_History {
    // As many edits as the editor takes back; the oldest goes when one more is made.
    static constexpr std::size_t Levels = 20;
    std::deque<Edit_Step> undo, redo;
    bool pane_edit = false;  // the pane is editing: the module's edits now are its own steps
    void Forget() {
        undo.clear();
        redo.clear();
    }
};

}  // namespace vbe
