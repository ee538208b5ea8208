// The form designer inspector's place in the add-in: its state that outlives the window (the chosen
// property kind, the event pane switch, the control last handed to the code search) and the link
// function the start-up calls (Addin::Lnk_Lyr), which registers the window and its two dialogs.
#pragma once
#include <string>

namespace Mod_Designer {

extern long& MMn_ProSel;          // list index of the chosen property kind of the control list (0)
extern long& MMn_EvtViw;          // 1 while the event pane is shown (1)
extern std::wstring& MMn_SrcCtl;  // the control last handed to the code search, consumed once

void Rst_Dsg_Sta();
void Lnk_Dsg_Svc();

}  // namespace Mod_Designer
