// records: the analysis records of one module, as the add-in's record store holds them.
#include "core/Hst_Ent.h"
#include "host/Session.h"
#include "runtime/Vb_Num.h"
#include "runtime/Vb_Str.h"

namespace host {

namespace {

// Implements two script commands that share one path: Entry finds an add-in function by name, the
// function gets s.vbe and fills a text, and the text is printed line by line without its empty
// lines. A result other than 0 means the text holds the error message, which is thrown as
// Usage_Error.
void Print_Records(Session& s, const Args& a) {
    auto dump = Entry<decltype(Dmp_Mdl_Rec)>("Dmp_Mdl_Rec");
    std::wstring text;
    if (dump(s.vbe, a[0], text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(vb::Replace(line, L"\t", L" | "));
}

// search: a code search run from the caret, its records and its result view.
void Print_Search(Session& s, const Args& a) {
    auto run = Entry<decltype(Run_Src_Cmd)>("Run_Src_Cmd");
    // The numeric tests come first because CLng fails on other text. Only the scope has a range
    // check, so kind -1 passes.
    if (!vb::IsNumeric(a[0]) || !vb::IsNumeric(a[1]) || vb::CLng(a[1]) < 0 || vb::CLng(a[1]) > 2)
        throw Usage_Error{L"usage: search <kind> <scope 0, 1 or 2> [words]"};
    std::wstring words;
    for (size_t i = 2; i < a.Count(); ++i) words += (i > 2 ? L" " : L"") + a[i];
    std::wstring text;
    if (run(s.vbe, vb::CLng(a[0]), vb::CLng(a[1]), words, text) != 0) throw Usage_Error{text};
    for (const std::wstring& line : vb::Split(text, L"\n"))
        if (!line.empty()) s.Print(line);
}

}  // namespace

// The handlers read a[0], and search also a[1], without testing the count, so they depend on the
// argument limits given here.
void Add_Analysis_Commands(Command_Table& t) {
    t.Add({L"records", L"records <module | *>",
           L"analyse the project and print the module's records (Mdl, Mem, InV, Def, Ctl, RCd, CCd); with * the whole "
           L"store: every module's records, the reference texts (Ref, RefTxt) and the marks (RIf)", 1, 1,
           Print_Records});
    t.Add({L"search", L"search <kind> <scope> [words]",
           L"run a code search of a statement kind (0 text, 1 whole word, -1 pattern, 7 unused variables ...) over a "
           L"scope (0 procedure, 1 module, 2 project) from the caret; print the records and the result view",
           2, 64, Print_Search});
}

}  // namespace host
