// The caret display: every loaded window's status bar shows the member at the caret with its kind
// picture, its reference mark, the module with its kind picture and the caret's line and column.
#pragma once

namespace Mod_Form {

// Writes the caret into the status bar of every loaded window that has one (not the document
// generator's), then brings the code scroll bars into step. Panels 1 to 3 and the pictures are
// rewritten only when the member or the module changed, or with `force` (after a new layout).
void Set_Acp_Inf(bool force);

}  // namespace Mod_Form
