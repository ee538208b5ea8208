// The contracts of the editor's code modules in the checked build: a procedure's name handed out by
// ProcOfLine reads until the module's procedure table is made again, and no later.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Contract.h"
#include "tests/support/Editor_Bld.h"
#include "tests/support/Contract_Env.h"

namespace {

using namespace vbe;

class Vbe_Contract : public qt::Contract_Env {};

// A plain view of a held text is taken only by name (View(), a cast): one taken unnoticed reads on
// unchecked after its text changed.
static_assert(!std::is_convertible_v<const vb::Held_View&, std::wstring_view>, "a held view converts only explicitly");
static_assert(std::is_constructible_v<std::wstring_view, const vb::Held_View&>, "and converts when asked to");

TEST_F(Vbe_Contract, Procedure_Name_Reads_Until_The_Table_Is_Made_Again) {
    struct Case {
        const char* name;
        void (*edit)(CodeModule&);
    };
    const Case cases[] = {
        {"a line inserted above", [](CodeModule& cm) { cm.InsertLines(1, L"' about A"); }},
        {"the header replaced", [](CodeModule& cm) { cm.ReplaceLine(1, L"Sub Renamed()"); }},
        {"a procedure deleted", [](CodeModule& cm) { cm.DeleteLines(4, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt::Editor_Bld ed;
        ed.Module(L"M", L"Sub A()\n    x = 1\nEnd Sub\nSub B()\n    y = 2\nEnd Sub");
        auto cm = ed.Code(L"M");
        vbext_ProcKind k;
        const vb::Held_View name = cm->ProcOfLine(2, k);
        EXPECT_EQ(name, L"A");
        // Asked again, and with a line typed inside a body (the table stays), the name still reads.
        EXPECT_EQ(cm->ProcOfLine(5, k), L"B");
        cm->ReplaceLine(2, L"    x = 10");
        EXPECT_EQ(cm->ProcOfLine(2, k), L"A");
        EXPECT_EQ(name, L"A") << "the table was kept through an edit inside a body";
        c.edit(*cm);
        cm->ProcOfLine(1, k);  // the table is made again
        EXPECT_DEATH(static_cast<void>(std::wstring(name.View())),
                     "contract failed: .*Contract\\.h:[0-9]+: a view read after its text changed");
    }
}

}  // namespace
