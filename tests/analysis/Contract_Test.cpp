// The contracts of the analysis's buffers in the checked build: the statement buffer's views and
// room, and the code-text packing's reads past a line's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Int.h"
#include "platform/vbe/Code_Lines.h"
#include "runtime/Contract.h"
#include "tests/support/Contract_Env.h"

namespace {

class Anl_Contract : public qt::Contract_Env {};

// A view taken with View() reads while the text stands (added to within its storage) and stops the
// program once the text moved, was cut or handed over; a view of the buffer's own text added to it,
// or more added than the room made, stops it at once.
TEST_F(Anl_Contract, Statement_Buffer_Views_Expire_With_Their_Text) {
    using Mod_Ref::Stm_Buf;
    Stm_Buf kept;
    kept.reserve(64);
    kept.append(L"00001Dim a\r\n");
    const vb::Held_View v = kept.View();
    kept.append(L"00002a = 1\r\n");  // within the storage reserved: the text before it stays
    EXPECT_EQ(v, L"00001Dim a\r\n");

    struct Case {
        const char* name;
        std::function<void(Stm_Buf&)> change;
    };
    const Case moves[] = {
        {"the storage grown", [](Stm_Buf& b) { b.append(std::wstring(500, L'x')); }},
        {"the text cleared", [](Stm_Buf& b) { b.clear(); }},
        {"a text inserted before it", [](Stm_Buf& b) { b.insert(0, L"#M\r\n"); }},
        {"the text handed over",
         [](Stm_Buf& b) {
             std::wstring out;
             b.Give(out);
         }},
        {"the text moved to another buffer", [](Stm_Buf& b) { Stm_Buf other = std::move(b); }},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.name);
        Stm_Buf b;
        b.reserve(64);
        b.append(L"00001Dim a\r\n");
        const vb::Held_View view = b.View();
        c.change(b);
        EXPECT_DEATH(static_cast<void>(view.View()), "contract failed: .*a view read after its text changed");
    }

    const Case misuses[] = {
        {"its own text appended", [](Stm_Buf& b) { b.append(b); }},
        {"part of its own text inserted", [](Stm_Buf& b) { b.insert(2, std::wstring_view(b).substr(3, 4)); }},
        {"a text inserted past its end", [](Stm_Buf& b) { b.insert(b.size() + 1, L"x"); }},
        {"more added than the room made",
         [](Stm_Buf& b) {
             wchar_t* room = b.Room(4);
             std::fill(room, room + 4, L'y');
             b.Added(b.size() + 10000);
         }},
    };
    const char* texts[] = {"the text appended is no view of this one", "the text inserted is no view of this one",
                           "the text inserted goes inside this one", "no more added than the room made"};
    for (size_t i = 0; i < std::size(misuses); ++i) {
        SCOPED_TRACE(misuses[i].name);
        Stm_Buf b;
        b.append(L"00001Dim a\r\n");
        EXPECT_DEATH(misuses[i].change(b), std::string("contract failed: .*Mod_Ref_Int\\.h:[0-9]+: ") + texts[i]);
    }
}

// The packing reads a line's last characters a block at a time, on past the line's end into the
// buffer the lines lie in, up to its end: columns outside their lines would make it read past what
// the buffer holds (the last line ends the buffer here) and count characters it never wrote.
TEST_F(Anl_Contract, Code_Text_Packing_Stops_On_Columns_Outside_Their_Lines) {
    const vbe::Code_Lines lines(std::vector<std::wstring>{L"Sub A()", L"    x = 1", L"End Sub"});
    Mod_Ref::Cod_Txt t;
    t.Assign_Lines(lines, 0, 4, 2, 7);
    EXPECT_EQ(t.Text(), L"A()    x = 1End Sub") << "columns inside their lines pack as their text";
    struct Case {
        const char* name;
        size_t first, head, last, tail;
    };
    const Case cases[] = {
        {"the last column past the last line's end", 0, 0, 2, 9},
        {"the first column past the first line's end", 1, 12, 2, 3},
        {"one line, its start after its end", 1, 6, 1, 3},
        {"a last line past the module's", 0, 0, 3, 0},
        {"the lines in reverse order", 2, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(t.Assign_Lines(lines, c.first, c.head, c.last, c.tail),
                     "contract failed: .*Mod_Ref_Cod\\.cpp:[0-9]+: the columns packed lie in their lines");
    }
}

}  // namespace
