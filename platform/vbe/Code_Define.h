// Where the editor's "Definition" command goes: the declaration of a name, found from a line of a
// module by the language's scope rules.
//
// - Inside a procedure: its parameters and the names it declares (Dim, Static, Const), wherever in
//   the procedure they stand.
// - Then the module: its declarations part (variables, constants, Type, Enum and each Enum's members,
//   Declare, Event) and its procedures, Private ones too.
// - Then the other modules of the project, in their order, for what they make public: of a standard
//   module every member not declared Private (a module-level Dim and a Const without Public are
//   private); of a class, form or document module only its public Enums and their members.
// Procedures are those of the module's text: a procedure written twice (under #If ... #Else) is two
// procedures, and a line belongs to the copy whose header stands above it.
#pragma once
#include <memory>
#include <string_view>

#include "platform/vbe/Code_Module.h"

namespace vbe {

struct Def_Place {
    std::shared_ptr<CodeModule> module;
    long line = 0;  // where the name stands in its declaration
    long col = 0;   // character column, 1-based
    long len = 0;   // characters
};

// Finds the declaration of `word` as seen from `line` of `here` (a module of `project`). False when
// the project declares no such name there.
bool Find_Definition(const VBProject& project, const std::shared_ptr<CodeModule>& here, long line, std::wstring_view word,
                     Def_Place& at);

}  // namespace vbe
