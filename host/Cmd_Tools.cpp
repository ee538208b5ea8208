// tools, tool: the add-in's open tool windows, and one shown window of the add-in printed.
#include "core/Hst_Ent.h"
#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

void Print_Tools(Session& s, const Args& a) {
    auto dump = Entry<decltype(Dmp_Tol_Frm)>("Dmp_Tol_Frm");
    std::wstring text;
    if (dump(a.Count() > 0 ? a[0] : std::wstring(), text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(line);
}

}  // namespace

void Add_Tool_Commands(Command_Table& t) {
    t.Add({L"tools", L"tools", L"lists the add-in's open tool windows, the active one marked with *", 0, 0,
           Print_Tools});
    t.Add({L"tool", L"tool <name>", L"prints a shown window of the add-in: a tool window, a pop-up, a dialog (Frm_Chart ...)", 1, 1, Print_Tools});
}

}  // namespace host
