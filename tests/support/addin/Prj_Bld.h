// The analysis tests' workbook builder: the shared in-memory editor builder, plus Open(), which
// attaches the add-in to the built editor the way connection and the project-change check would.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Editor_Bld.h"

namespace qa {

using qt::Code_Lines;
using qt::Ctl_Def;

class Prj_Bld : public qt::Editor_Bld_T<Prj_Bld> {
public:
    using Editor_Bld_T::Editor_Bld_T;
    // Makes the editor and the host current for the add-in and returns the builder.
    Prj_Bld& Open();
};

// The records of the analysis (store, reference texts, reference records, procedure marks), each
// keyed so that the order in which modules were last analysed does not count: a re-analysis and a
// full analysis of the same code compare equal. Without `stm`, the statement texts are left out (a
// module loaded from the per-project file has none until it is read again).
std::map<std::wstring, std::wstring> Anl_Records(bool stm = true);

// What a session's records must be after edits, checked against full analyses of the same code. A
// module the reference pass does not read again keeps the text of its last scan, also after another
// module's entries moved to the store's end (which only changes the order of a name's entries): its
// reference text is a full analysis's with the modules in the order the store held at that scan.
// Records: each module's reference text as the first of those analyses, the newest order first, that
// gives the session's (else the newest's), the joined text and the marks as those texts give them,
// everything else as the newest analysis has it. Fault names where the newest analysis does not give
// its own joined text and marks from its texts, the premise of the check.
struct Anl_Expect {
    std::map<std::wstring, std::wstring> Records;
    std::string Fault;
};

// The store's module order after each run of a session (the first: the session's first analysis),
// and after each the run that last read each module again.
struct Order_Log {
    std::vector<std::vector<std::wstring>> Orders;
    std::vector<std::map<std::wstring, size_t>> Last;
    // A run done: the store's order noted; `read`, the modules it was asked to read again.
    void Ran(const std::vector<std::wstring>& read);
    // What the records `inc` after run `run` must be (Anl_Expect): `analyse(order)` gives the records
    // of a full analysis, in a fresh session, of that run's code with the modules in that order;
    // it is asked for the orders a module's text may come from, each once.
    Anl_Expect Expected(const std::map<std::wstring, std::wstring>& inc, size_t run,
                        const std::function<std::map<std::wstring, std::wstring>(const std::vector<std::wstring>&)>& analyse) const;
};

}  // namespace qa
