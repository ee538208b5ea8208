// where: the caret position and the member at the caret, as the add-in's code-window services read
// them (byte columns, the member's lines, the declared API in the declarations part).
#include "core/Hst_Ent.h"
#include "host/Session.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

void Print_Where(Session& s, const Args&) {
    auto dump = Entry<decltype(Dmp_Acp_Inf)>("Dmp_Acp_Inf");
    std::wstring text;
    if (dump(s.vbe, text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(line);
}

}  // namespace

void Add_Caret_Commands(Command_Table& t) {
    t.Add({L"where", L"where",
           L"the current module, the member at the caret and the caret as the add-in reads them", 0, 0,
           Print_Where});
}

}  // namespace host
