// Internal to the toolkit: how a window message reaches a control.
#pragma once
#include <cstdint>

#include "runtime/Vb_Err.h"

namespace forms {
class Control;

// Handles one message of a control's window: the control's own handling first, then keys, mouse
// and focus as the runtime turns them into events. `handled` says whether the platform's default
// handling is left out. Nothing is thrown out of it: errors of handlers are kept for
// Unhandled_Errors().
intptr_t Route_Message(Control& c, unsigned msg, uintptr_t wp, intptr_t lp, bool& handled);
void Note_Unhandled(vb::Vb_Error e);

}  // namespace forms
