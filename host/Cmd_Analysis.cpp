// records: the analysis records of one module, as the add-in's record store holds them.
#include "core/Hst_Ent.h"
#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

void Print_Records(Session& s, const Args& a) {
    auto dump = Entry<decltype(Dmp_Mdl_Rec)>("Dmp_Mdl_Rec");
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
