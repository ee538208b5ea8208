// The enabled states that follow the editing context: the add-in's toolbar, the tool windows' button
// bars and function menus, and the editor commands the add-in listens to.
#pragma once

namespace Mod_FormS {

// Works the context out afresh (edit mode, module kind, procedure history) and writes every state
// that differs; a tool window whose buttons changed is redrawn. Callers pass True. Once per load it
// also maximises the first code or designer window when the start-up option asks for it.
void Set_Obj_Btn(bool flag);

}  // namespace Mod_FormS
