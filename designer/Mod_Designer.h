// The form designer inspector's state that outlives the window: the chosen property kind, the event
// pane switch, the control last handed to the code search.
#pragma once
#include <string>

namespace Mod_Designer {

extern long& MMn_ProSel;          // list index of the chosen property kind of the control list (0)
extern long& MMn_EvtViw;          // 1 while the event pane is shown (1)
extern std::wstring& MMn_SrcCtl;  // the control last handed to the code search, consumed once

void Rst_Dsg_Sta();

}  // namespace Mod_Designer
