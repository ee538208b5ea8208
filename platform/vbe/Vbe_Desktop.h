// Inside the editor stand-in: its windows' desktop side (Vbe_Windows.cpp).
#pragma once

namespace vbe {

void Destroy_Desktop_Window(long hwnd);
// Brings the main window to the front and gives the window the keyboard focus.
void Focus_Desktop_Window(long main_hwnd, long hwnd);
// Puts the system caret where the pane's text caret is while its code window has the focus.
class CodePane;
void Sync_Desktop_Caret(const CodePane& pane);
// Code and designer windows are the children of the main window's MDI frame.
class Window;
bool Is_Mdi_Child(const Window& w);

}  // namespace vbe
