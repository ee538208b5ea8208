// The custom-button router of the tool-window framework: the face picture "IB_<button>" of a custom
// button shows the pressed face while a mouse button is down and the hover face when it comes up,
// and a click calls the form's public handler "<button>_Click" by name.
#pragma once
#include <string>

#include "platform/forms/Controls.h"

namespace Mod_Form {

// evt: "Down", "Up" or "Click". A picture whose name does not begin with "IB_" is left alone.
void Exc_CBt_Evt(forms::PictureBox& pic, const std::wstring& evt);
// Whether a click on the button of that name (without index) is routed to "<name>_Click".
bool Is_CBt_Rou(const std::wstring& name);

}  // namespace Mod_Form
