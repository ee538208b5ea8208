// records: the analysis records of one module, as the add-in's record store holds them.
#include <dlfcn.h>

#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// The add-in library's entry that analyses the project and writes a module's records as text.
using Dmp_Mdl_Rec_Fn = long (*)(const std::shared_ptr<vbe::VBE>&, const std::wstring&, std::wstring&);

void Print_Records(Session& s, const Args& a) {
    auto dump = reinterpret_cast<Dmp_Mdl_Rec_Fn>(dlsym(RTLD_DEFAULT, "Dmp_Mdl_Rec"));
    if (!dump) throw Usage_Error{L"the add-in library is not loaded"};
    std::wstring text;
    if (dump(s.vbe, a[0], text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(vb::Replace(line, L"\t", L" | "));
}

}  // namespace

void Add_Analysis_Commands(Command_Table& t) {
    t.Add({L"records", L"records <module>",
           L"analyse the project and print the module's records (Mdl, Mem, InV, Def, Ctl, RCd, CCd)", 1, 1,
           Print_Records});
}

}  // namespace host
