// The module-editing harness on sessions written out step by step: what it expects of the attribute
// lines of a member whose line the edits deleted, while another member is declared in its place.
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.h"
#include "tests/support/Test_Env.h"

namespace {

class Fuzz_Module_Edit : public qt::Test_Env {};

// The bytes of the harness's edits, one helper a step. Lines and columns count from 1; a line is read
// modulo the module's lines and one more, so each is written as it is while the module has that many.
struct Edits {
    std::string bytes;
    // The texts the harness types, in its order.
    enum Text : char { X = 0, Space = 1, Paren = 7, Dim = 8 };
    Edits& Goto(int line, int col) { return Put({0, line - 1, col - 1}); }
    Edits& Type(Text t) { return Put({1, t}); }
    Edits& Enter() { return Put({2}); }
    Edits& Backspace() { return Put({3}); }
    Edits& Delete() { return Put({4}); }
    Edits& End() { return Put({5, 1}); }
    // Selects from (line, col) to (line2, col2) and types the text over the selection.
    Edits& Select_Type(int line, int col, int line2, int col2, Text t) {
        return Put({7, line - 1, line2 - 1, col - 1, col2 - 1, t});
    }

private:
    Edits& Put(std::initializer_list<int> b) {
        for (int c : b) bytes += static_cast<char>(c);
        return *this;
    }
};

// A class file of the code given, with the line ends the editor writes.
std::string Cls(std::string_view code) {
    std::string out;
    for (char c : std::string(R"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "M"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
)") + std::string(code))
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// A variable whose line stands below a blank line.
const char* const Value_Code = R"(Option Explicit

Public Value As Long
Attribute Value.VB_VarDescription = "One value"
)";

// A line that declares nothing ("A", not As, after the name) above a variable.
const char* const Valuex_Code = R"(Option Explicit
Public Values A Long
Public Valuex As Variant
Attribute Valuex.VB_VarDescription = "All values"
)";

// Valuex_Code with an attribute line of Value, a name no member bears, below the line that declares nothing.
const char* const Value_Line_Code = R"(Option Explicit
Public Values A Long
Attribute Value.VB_VarDescription = "One value"
Public Valuex As Variant
Attribute Valuex.VB_VarDescription = "All values"
)";

// A member's line deleted by an edit (a selection over it typed over from the line above, or the line
// joined to the one above by Delete) takes the member with it: its attribute line goes, and a variable
// declared later at its place in the member list is a new one, not the member renamed. The harness
// paired the two by their places and reported the attribute line lost under the new name.
TEST_F(Fuzz_Module_Edit, A_Member_Whose_Line_Was_Deleted_Is_Gone_Not_Renamed_By_A_Member_Declared_In_Its_Place) {
    const std::string one = Cls(Value_Code), two = Cls(Valuex_Code);
    struct Case {
        const char* name;
        const std::string& file;
        Edits edits;
    } cases[] = {
        // The blank line above through the whole of Value's line, typed over: "Dim", then " x".
        {"a selection from the line above over the variable's line typed over, then a variable typed there", one,
         Edits().Select_Type(2, 1, 3, 21, Edits::Dim).Type(Edits::Space).Type(Edits::X)},
        // "Public Values A Long" declares nothing; split after "Valu" it declares Valu. Valuex's line is
        // joined to an "x" typed above it and declares nothing more.
        {"Enter splits a line into a declaration of Valu, Delete joins Valuex's line to an x typed above it", two,
         Edits().Goto(2, 12).Enter().Goto(3, 1).End().Enter().Type(Edits::X).Delete()},
        // Valuex's line joined to an x typed above it, the x taken away again: the member of its name where
        // its line stood takes its attribute line back and is renamed with it, so Valuexx is no new member.
        {"Valuex's line joined to an x above it, the x taken away, Valuex renamed", two,
         Edits().Goto(3, 1).Enter().Goto(3, 1).Type(Edits::X).Delete().Backspace().Goto(3, 14).Type(Edits::X)},
        // "Dim Dimx" typed in front of Valuex's line declares nothing there ("DimxPublic", then not As);
        // Enter splits it into two declarations, Dimx's and Valuex's, and Valuex's name is typed over: the
        // harness cannot tell which piece the member went with, and pairs neither.
        {"Enter splits Valuex's line typed on in front into two declarations, then Valuex's name is typed over", two,
         Edits().Goto(3, 1).Type(Edits::Dim).Type(Edits::Space).Type(Edits::Dim).Type(Edits::X).Goto(3, 9).Enter()
             .Select_Type(4, 8, 4, 14, Edits::Paren)},
    };
    for (const Case& c : cases) {
        qf::Fuzz_Env();
        try {
            qf::Fz_Module_Edit(c.file + '\0' + c.edits.bytes);
        } catch (const qf::Finding& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Valuex typed down to Value, the name of an attribute line no member bore: once the edits changed the
// members, the harness counts no line of a name that no member standing where it stood bore, and the
// renamed line bears that name now. It counted that line as expected but not as written.
TEST_F(Fuzz_Module_Edit, A_Member_Renamed_To_The_Name_Of_An_Attribute_Line_Of_No_Member_Has_Its_Lines_Counted_On_Neither_Side) {
    qf::Fuzz_Env();
    try {
        qf::Fz_Module_Edit(Cls(Value_Line_Code) + '\0' + Edits().Goto(3, 14).Backspace().bytes);
    } catch (const qf::Finding& e) {
        ADD_FAILURE() << e.what();
    }
}

}  // namespace
