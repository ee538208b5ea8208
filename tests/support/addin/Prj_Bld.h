// The analysis tests' workbook builder: the shared in-memory editor builder, plus Open(), which
// attaches the add-in to the built editor the way connection and the project-change check would.
#pragma once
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

}  // namespace qa
