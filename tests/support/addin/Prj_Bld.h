// The analysis tests' workbook builder: the shared in-memory editor builder, plus Open(), which
// attaches the add-in to the built editor the way connection and the project-change check would.
#pragma once
#include <functional>
#include <map>
#include <string>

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
// full analysis of the same code compare equal.
std::map<std::wstring, std::wstring> Anl_Records();

// What a session's records must be after edits, checked against full analyses of the same code. A
// module the reference pass does not read again keeps the text of its last scan, also after another
// module's entries moved to the store's end (which only changes the order of a name's entries): its
// reference text is a full analysis's with the modules in the order the store held at that scan.
// `full(k)`: the records of a full analysis of the code with the modules in the k-th order the store
// held, the newest first (0: its order now); `orders(module)`: how many of those orders count for the
// module (those since it last changed). The result (Records): each module's reference text as the
// first of those analyses that gives `inc`'s (else the newest's), the joined text and the marks as
// those texts give them, everything else as the newest analysis has it. Fault names where the newest
// analysis does not give its own joined text and marks from its texts, the premise of the check.
struct Anl_Expect {
    std::map<std::wstring, std::wstring> Records;
    std::string Fault;
};
Anl_Expect Anl_Expected(const std::map<std::wstring, std::wstring>& inc,
                        const std::function<const std::map<std::wstring, std::wstring>&(size_t)>& full,
                        const std::function<size_t(const std::wstring&)>& orders);

}  // namespace qa
