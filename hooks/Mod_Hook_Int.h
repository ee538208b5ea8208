// What only the editor-hook files share: small questions about the add-in's windows and the
// press-and-hold timer's start and stop.
#pragma once
#include <string>

#include "platform/win32/Win_Types.h"

namespace forms {
class Form;
}

namespace Mod_Hook::Int {

// The loaded floating pop-up form (the definition pop-up, the SQL or the snippet assistant), or null.
forms::Form* Pop_Frm();
// Window handle of the active tool window, 0 without one.
long Act_Tol_WHd();
// The editor's main window handle, fetched once.
long VBI_WHd();
// The mouse button is held now.
bool Btn_Dwn(int vk);
// Stops the press-and-hold timer; starts it anew with the hold delay from the cursor's position.
void Stp_PUp_Tmr();
void Str_PUp_Tmr();
// Opens a tool window by name (the cursor is not moved into it).
void Opn_Tol_Frm(const std::wstring& name);
// The component name of the editor's active code pane, "" without one; raises nothing.
std::wstring Act_Pan_Mdl();

}  // namespace Mod_Hook::Int
