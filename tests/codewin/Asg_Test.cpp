// Where a statement assigns: the word marked by "|" in each statement, read as the definition
// look-up and the searches read it.
#include <gtest/gtest.h>

#include <string>

#include "codewin/Mod_Sub.h"
#include "runtime/Vb_Str.h"

namespace {

using Mod_Sub::Asg_Kind;

// Each statement carries one bar, which is cut out before the call; the index where it stood is
// then the position of the word's first character. "Let |x = 1" is passed as "Let x = 1" with
// position 4.
TEST(Asg_At, Reads_The_Word_Marked_In_Each_Statement) {
    struct Case {
        // Printed with each failure, since many rows differ by no more than the place of the bar.
        const char* name;
        const wchar_t* stm;  // "|" stands before the word asked about
        // Plain is a target assigned with or without Let; Keyword is a target after Set or the
        // counter of For. None covers whatever is read, compared, called or passed.
        Asg_Kind kind;
    };
    // One-letter names keep the table's last column narrow, so a row reads as statement and
    // answer.
    constexpr Asg_Kind N = Asg_Kind::None, P = Asg_Kind::Plain, K = Asg_Kind::Keyword;
    // Many rows ask about two words of one statement, so an answer drawn from the statement as a
    // whole cannot satisfy both: in "b = x = 1" the word b is Plain, while x is None because the
    // second equal sign compares. Rows with \r\n hold a statement continued by " _", which has to
    // be read as one statement across the break.
    const Case cases[] = {
        {"a plain assignment", L"|x = 1", P},
        {"Let is the assignment's own word", L"Let |x = 1", P},
        {"Set assigns an object", L"Set |x = New Collection", K},
        {"For assigns its counter", L"For |i = 1 To 10", K},
        {"For Each has no equal sign", L"For Each |x In c", N},
        {"the right side reads", L"y = |x", N},
        {"a comparison on the right reads", L"b = |x = 1", N},
        {"the left of that comparison's statement assigns", L"|b = x = 1", P},
        {"Mid$ assigns into its first argument, which is read as an argument", L"Mid$(|x, 1) = \"a\"", N},
        {"Mid$ itself stands in the target", L"|Mid$(x, 1) = \"a\"", P},
        {"an element's member", L"x(1).|y = 2", P},
        {"the object of the assigned member", L"|x(1).y = 2", P},
        {"an index reads", L"x(|i).y = 2", N},
        {"blanks inside the element's brackets", L"x(1, 2).|y = 3", P},
        {"a qualified member after Set", L"Set Me.|x = y", K},
        {"a qualified member after Let", L"Let Me.|x = 1", P},
        {"If compares: the left", L"If |a = b Then", N},
        {"If compares: the right", L"If a = |b Then", N},
        {"after Then a statement assigns", L"If a Then |x = 1", P},
        {"after Then a qualified member is assigned", L"If c Then Me.|x = 1", P},
        {"after Else a statement assigns", L"If a Then x = 1 Else |y = 2", P},
        {"a condition before a statement", L"If |a = 1 Then x = 2", N},
        {"ElseIf compares", L"ElseIf |a = 1 Then", N},
        {"an If after a colon compares", L"x = 1: If |a = 1 Then", N},
        {"a statement before an If on its line assigns", L"|x = 1: If a Then y = 2", P},
        {"Do While compares", L"Do While |x = 3: Loop", N},
        {"Loop Until compares", L"Loop Until |x = 3", N},
        {"Select Case reads", L"Select Case |x", N},
        {"a printed comparison", L"Debug.Print |x = 1", N},
        {"the object of a call is not assigned", L"|Debug.Print x = 1", N},
        {"a comparison as an argument", L"Call Foo(|x = 1)", N},
        {"a comparison as an argument without brackets", L"Foo |x = 1", N},
        {"the procedure of that call", L"|Foo x = 1", N},
        {"a named argument is no statement's start", L"Foo A:=|x = 1", N},
        {"a named argument reads", L"y = Foo(Arg:=|x)", N},
        {"a named argument's name", L"y = Foo(|Arg:=x)", N},
        {"the target of a call with named arguments", L"|y = Foo(Arg:=x)", P},
        {"after a colon a statement assigns", L"y = 2: |x = 1", P},
        {"after a label", L"10: |x = 1", P},
        {"after Else and a colon", L"Else: |x = 1", P},
        {"after Else at the line's start", L"Else |x = 1", P},
        {"a name that begins with Else", L"ElseValue |x = 1", N},
        {"a colon in a string ends nothing", L"s = \"a: |b = c\"", N},
        {"a string before the statement's colon", L"MsgBox \"x\": |y = 1", P},
        {"the target of a string holding an equal sign", L"|s = \"a: b = c\"", P},
        {"a continued right side", L"|x = _\r\n    1", P},
        {"the equal sign on the next line", L"|x _\r\n    = 1", P},
        {"Set with the object on the next line", L"Set |o = _\r\n        New Collection", K},
        {"Then on a continued line", L"If a _\r\n    Then |x = 1", P},
        {"a condition continued", L"If |a _\r\n    = 1 Then", N},
        {"a With member", L".|x = 1", P},
        {"a With member after Set", L"Set .|Item = o", K},
        {"a With member's element member", L".Items(1).|x = 2", P},
        {"a With member's argument", L".Add |x", N},
        {"a bracketed name", L"[|_Last] = 5", P},
        // What follows the word is read first; a bracket or string open at the word is told by what
        // stands before it.
        {"a bracketed name with a blank in it", L"[|a b] = 5", P},
        {"a member after an element whose argument holds a blank", L"x(\"a b\").|y = 1", P},
        {"an equal sign inside the string that holds the word", L"s = \"|x = 1\"", N},
        {"an equal sign inside the brackets that hold the word", L"f(|x = 1)", N},
        {"a type character", L"|x$ = \"a\"", P},
        {"blanks around the statement", L"   |x = 1 ", P},
    };
    for (const Case& c : cases) {
        std::wstring s = c.stm;
        // The first bar found is the mark, so a statement that needs a bar of its own must have it
        // after the mark. A row with no bar would give npos, and the erase below would throw
        // std::out_of_range.
        const size_t at = s.find(L'|');
        // Removing the bar moves the marked word back by one, which is why the bar's old index can
        // be used unchanged as the word's position.
        s.erase(at, 1);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure. The message shows
        // the statement without its bar, so the row's name tells which word was asked about.
        EXPECT_EQ(Mod_Sub::Asg_At(s, at), c.kind) << c.name << ": " << vb::To_Utf8(s);
    }
}

// Position 0 in an empty text is already past its end, so this covers the smallest text as well as
// a position just behind the last character.
TEST(Asg_At, A_Place_Past_The_Text_Or_In_An_Empty_One_Is_No_Assignment) {
    EXPECT_EQ(Mod_Sub::Asg_At(L"", 0), Asg_Kind::None);
    // The text has five characters at positions 0 to 4, so 5 is the first position outside it.
    EXPECT_EQ(Mod_Sub::Asg_At(L"x = 1", 5), Asg_Kind::None);
    // Here the position is valid and an equal sign follows the word; the missing value alone makes
    // the answer None.
    EXPECT_EQ(Mod_Sub::Asg_At(L"x =", 0), Asg_Kind::None) << "an equal sign with nothing after it";
}

}  // namespace
