// The assistants' link into the layers below: their windows registered.
#pragma once

namespace Assist {

// Registers Frm_SQLCp, Frm_SniOpt and Frm_Snippet (called from the add-in's start-up).
void Lnk_Ast_Svc();

}  // namespace Assist
