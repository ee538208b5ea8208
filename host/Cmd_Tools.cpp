// tools, tool: the add-in's open tool windows, and one of them printed.
#include <dlfcn.h>

#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// The add-in library's entry that lists the open tool windows or prints one.
using Dmp_Tol_Frm_Fn = long (*)(const std::wstring&, std::wstring&);

void Print_Tools(Session& s, const Args& a) {
    auto dump = reinterpret_cast<Dmp_Tol_Frm_Fn>(dlsym(RTLD_DEFAULT, "Dmp_Tol_Frm"));
    if (!dump) throw Usage_Error{L"the add-in library is not loaded"};
    std::wstring text;
    if (dump(a.Count() > 0 ? a[0] : std::wstring(), text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(line);
}

}  // namespace

void Add_Tool_Commands(Command_Table& t) {
    t.Add({L"tools", L"tools", L"lists the add-in's open tool windows, the active one marked with *", 0, 0,
           Print_Tools});
    t.Add({L"tool", L"tool <name>", L"prints an open tool window of the add-in (Frm_Chart ...)", 1, 1, Print_Tools});
}

}  // namespace host
