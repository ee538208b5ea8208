// indent: the add-in's code-window edits run from the script, as the code-window menu runs them.
#include "core/Hst_Ent.h"
#include "host/Session.h"

namespace host {

namespace {

void Indent(Session& s, const Args&) {
    auto run = Entry<decltype(Run_Rev_Idt)>("Run_Rev_Idt");
    std::wstring text;
    if (run(s.vbe, text) != 0) throw Usage_Error{text};
    s.Print(text);
}

}  // namespace

void Add_Edit_Commands(Command_Table& t) {
    t.Add({L"indent", L"indent",
           L"re-indents the procedure at the caret by its blocks (the add-in's code formatting)", 0, 0,
           Indent});
}

}  // namespace host
