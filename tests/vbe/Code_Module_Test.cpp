// Procedure boundaries, edits, Find and selections of the editor's code modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/vbe/Code_Scan.h"
#include "platform/vbe/Module_Text.h"
#include "platform/vbe/Pane_Edit.h"
#include "platform/win32/Win_Hook.h"
#include "platform/win32/Win_Input.h"
#include "platform/win32/Win_Wnd.h"
#include "platform/win32/Win_Msg.h"
#include "platform/win32/Win_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "tests/support/Test_Env.h"
#include "tests/support/Editor_Bld.h"

namespace {

using namespace vbe;

class Code_Module : public qt::Test_Env {};

struct Proc_Case {
    const wchar_t* name;
    long start, body, count;
    vbe::vbext_ProcKind kind = vbext_pk_Proc;
};
struct Module_Case {
    const char* what;
    const wchar_t* code;
    long lines, decl;
    std::vector<Proc_Case> procs;
};

long Raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Vb_Error& e) {
        return e.Number;
    }
    return 0;
}

TEST_F(Code_Module, Procedure_Boundaries_Follow_The_Editor) {
    const Module_Case cases[] = {
        {"comments and blank lines above headers belong to the procedure below",
         L"Option Explicit\nDim x As Long\n\n' about A\nSub A()\nEnd Sub\n\n' about B\n'\nFunction B() As Long\nEnd Function",
         11, 2, {{L"A", 3, 5, 4}, {L"B", 7, 10, 5}}},
        {"property Get, Let and Set of one name",
         L"Private m As Object\nProperty Get V() As Object\nEnd Property\nProperty Let V(x As Object)\nEnd Property\n"
         L"Public Property Set V(x As Object)\nEnd Property",
         7, 1, {{L"V", 2, 2, 2, vbext_pk_Get}, {L"V", 4, 4, 2, vbext_pk_Let}, {L"V", 6, 6, 2, vbext_pk_Set}}},
        {"Declare lines are declarations, a continued one too",
         L"Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long\n"
         L"Public Declare Sub Sleep Lib \"kernel32\" _\n    (ByVal ms As Long)\nSub Main()\nEnd Sub",
         5, 3, {{L"Main", 4, 4, 2}}},
        {"the last procedure takes the blank lines below it",
         L"Sub A()\nEnd Sub\n\n\n\n", 5, 0, {{L"A", 1, 1, 5}}},
        {"an empty module", L"", 0, 0, {}},
        {"declarations only: up to the last line that is not blank",
         L"Option Explicit\n' note\nPublic Const C = 1\n\n\n", 5, 3, {}},
        {"continued header, Static and Friend, End with a comment",
         L"Public Static Function F( _\n    a As Long) As Long\nEnd Function ' done\nFriend Sub G()\nEnd Sub",
         5, 0, {{L"F", 1, 1, 3}, {L"G", 4, 4, 2}}},
        {"Japanese names, a label and Exit Sub inside",
         L"Sub 集計()\n  If 1 Then Exit Sub\n終了:\nEnd Sub\nPrivate Function 合計$()\nEnd Function",
         6, 0, {{L"集計", 1, 1, 4}, {L"合計", 5, 5, 2}}},
        {"keywords in any case, tabs between words, Set, Select and End Select inside",
         L"Sub A()\n  Set x = y\n  Select Case x\n  End Select\nEND\tSUB\nprivate  sub b()\nend sub", 7, 0,
         {{L"A", 1, 1, 5}, {L"b", 6, 6, 2}}},
        {"blanks after headers and End lines, a name ending in _, Rem in any case",
         L"Rem note\nDim a_\nREM x\n\nSub A()  \n  x = a_\nEnd Sub\t\n' c\nrem z\nFunction B() \nEnd Function", 11, 2,
         {{L"A", 3, 5, 5}, {L"B", 8, 10, 4}}},
        {"a procedure without End ends above the next header",
         L"Sub A()\n  x = 1\nSub B()\nEnd Sub", 4, 0, {{L"A", 1, 1, 2}, {L"B", 3, 3, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qt::Editor_Bld ed;
        ed.Module(L"M", c.code);
        auto cm = ed.Code(L"M");
        ASSERT_EQ(cm->CountOfLines(), c.lines);
        EXPECT_EQ(cm->CountOfDeclarationLines(), c.decl);
        for (const auto& p : c.procs) {
            EXPECT_EQ(cm->ProcStartLine(p.name, p.kind), p.start) << "start of " << vb::To_Utf8(p.name);
            EXPECT_EQ(cm->ProcBodyLine(p.name, p.kind), p.body) << "body of " << vb::To_Utf8(p.name);
            EXPECT_EQ(cm->ProcCountLines(p.name, p.kind), p.count) << "count of " << vb::To_Utf8(p.name);
            // The three at once, as the analysis asks for them.
            const vbe::CodeModule::Proc_Lines_Of all = cm->Proc_Lines(p.name, p.kind);
            EXPECT_EQ(std::tuple(all.start, all.body, all.count), std::tuple(p.start, p.body, p.count)) << vb::To_Utf8(p.name);
        }
        // Every line belongs to the declarations or to exactly the procedure whose range holds it,
        // so a walk over the procedures always advances and ends at the module's end.
        long line = c.decl + 1, walked = 0;
        while (line <= cm->CountOfLines() && !c.procs.empty()) {
            vbe::vbext_ProcKind k;
            std::wstring name(cm->ProcOfLine(line, k).View());
            ASSERT_FALSE(name.empty()) << "line " << line;
            ASSERT_EQ(cm->ProcStartLine(name, k), line);
            for (long l = line; l < line + cm->ProcCountLines(name, k); ++l) {
                vbe::vbext_ProcKind k2;
                EXPECT_EQ(cm->ProcOfLine(l, k2), name) << "line " << l;
                EXPECT_EQ(k2, k);
            }
            line += cm->ProcCountLines(name, k);
            ++walked;
        }
        EXPECT_EQ(walked, static_cast<long>(c.procs.size()));
        for (long l = 1; l <= c.decl; ++l) {
            vbe::vbext_ProcKind k;
            EXPECT_EQ(cm->ProcOfLine(l, k), L"") << "declaration line " << l;
        }
    }
}

// The scan of `lines` packed and lent out wide, as the procedure table reads a module a reading holds
// (below the first header its packed characters settle most lines): it is the scan of the wide lines.
void Expect_Same_Scan_Lent(Code_Lines lines, const Scan_Result& wide) {
    lines.Pack();
    std::wstring room;
    lines.Lend(room);
    const Scan_Result s = Scan_Procs(lines);
    lines.Take_Back(room);
    EXPECT_EQ(s.decl_lines, wide.decl_lines) << "lent";
    ASSERT_EQ(s.procs.size(), wide.procs.size()) << "lent";
    for (size_t i = 0; i < s.procs.size(); ++i) {
        EXPECT_EQ(s.Name(s.procs[i]), wide.Name(wide.procs[i])) << "lent, procedure " << i;
        EXPECT_EQ(s.procs[i].kind, wide.procs[i].kind) << "lent, procedure " << i;
        EXPECT_EQ(s.procs[i].start, wide.procs[i].start) << "lent, procedure " << i;
        EXPECT_EQ(s.procs[i].body, wide.procs[i].body) << "lent, procedure " << i;
        EXPECT_EQ(s.procs[i].count, wide.procs[i].count) << "lent, procedure " << i;
    }
}

// The procedure scan settles most lines by their first letters and reads a header's words eight
// characters at a time, on past the line's end into the lines after it: each row is a line as it
// stands between a header and a plain line, and what it is to the editor.
TEST_F(Code_Module, Header_And_End_Lines_Are_Told_By_Their_Words_Wherever_They_Stand) {
    enum Is { Plain, Head, End };
    const struct {
        const wchar_t* line;
        Is is;
        const wchar_t* name = L"";
        vbext_ProcKind kind = vbext_pk_Proc;
        const wchar_t* next = L"Y()";  // the line below it
    } rows[] = {
        {L"Sub A()", Head, L"A"},
        {L"    pUBLIC\tsub  b_1 ' note", Head, L"b_1"},
        {L"Private Static Function F$(x)", Head, L"F"},
        {L"Friend Property Let P(v)", Head, L"P", vbext_pk_Let},
        {L"Static Property Set 集計(v)", Head, L"集計", vbext_pk_Set},
        {L"Public Function Load_278(ByVal n As Long) As Long", Head, L"Load_278"},
        {L"Sub LongerNameThanEight()", Head, L"LongerNameThanEight"},
        {L"Function", Plain},               // no name: the next line's text is not read as one
        {L"Sub", Plain},
        {L"Public", Plain},
        {L"Property Get", Plain},
        {L"Sta", Plain, L"", vbext_pk_Proc, L"tic Sub Y()"},  // nor its words as this line's
        {L"Public Fun", Plain, L"", vbext_pk_Proc, L"ction Y()"},
        {L"Property", Plain, L"", vbext_pk_Proc, L" Get Y()"},
        {L"Sub(", Plain},
        {L"Sub A-", Plain},
        {L"Subs A()", Plain},
        {L"Functions A()", Plain},          // eight letters of a keyword, then more
        {L"FunctionX A()", Plain},
        {L"Property Gets A()", Plain},
        {L"PropertyGet A()", Plain},
        {L"Public Declare Function F Lib \"k\" ()", Plain},
        {L"Public Event Changed()", Plain},
        {L"Private Type T", Plain},
        {L"Set x = Nothing", Plain},
        {L"Static x As Long", Plain},
        {L"Print \"Sub A()\"", Plain},
        {L"Ｓｕｂ A()", Plain},              // full-width letters are no keyword
        {L"S\u0175b A()", Plain},           // nor a letter beyond ASCII whose low byte is one
        {L"Fun\u0163tion A()", Plain},
        {L"End Sub", End},
        {L"End Function", End},
        {L"end PROPERTY", End},
        {L"End Sux", Plain},
        {L"End Functiom", Plain},
        {L"End\tProperty", End},
        {L"  end   function: x = 1", End},
        {L"END PROPERTY' c", End},
        {L"End Sub  ", End},
        {L"End Subs", Plain},
        {L"End Functions", Plain},
        {L"End Propertyx", Plain},
        {L"End Function x", Plain},
        {L"End If", Plain},
        {L"EndSub", Plain},
        {L"End", Plain},
        {L"End\u8a2d Sub", Plain},         // a character from U+8000 on where a blank would make it one
        {L"End \u8a2dSub", Plain},
        {L"Exit Sub", Plain},
        {L"Rem Sub A()", Plain},
        {L"' Sub A()", Plain},
        {L"10 Sub A()", Plain},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(vb::To_Utf8(r.line));
        std::wstring name;
        vbext_ProcKind kind = vbext_pk_Proc;
        EXPECT_EQ(Parse_Header(r.line, name, kind), r.is == Head);
        if (r.is == Head) {
            EXPECT_EQ(name, r.name);
            EXPECT_EQ(kind, r.kind);
        }
        EXPECT_EQ(Is_Proc_End(r.line), r.is == End);
        EXPECT_EQ(Is_Plain_Line(r.line), r.is == Plain);
        // In a module, with a line after it that would make a header of its words: Z ends above a
        // header, at an End line, or above W.
        const Code_Lines lines{L"Sub Z()", r.line, r.next, L"Function W()"};
        const Scan_Result s = Scan_Procs(lines);
        Expect_Same_Scan_Lent(lines, s);
        // Indented beyond a step of the packed scan, in a byte a character and (with Japanese) in two.
        for (const std::wstring indent : {L"                    ", L"\t\t\t \t\t\t\t\t\t\t\t\t\t\t\t\t\t"}) {
            for (const std::wstring note : {L"' note", L"' \u5024"}) {
                const Code_Lines deep{L"Sub Z()", indent + r.line, note, r.next, L"Function W()"};
                Expect_Same_Scan_Lent(deep, Scan_Procs(deep));
            }
        }
        ASSERT_EQ(s.procs.size(), r.is == Head ? 3u : 2u);
        EXPECT_EQ(s.Name(s.procs[0]), L"Z");
        EXPECT_EQ(s.procs[0].count, r.is == Head ? 1 : r.is == End ? 2 : 3);
        if (r.is == Head) {
            EXPECT_EQ(s.Name(s.procs[1]), r.name);
            EXPECT_EQ(s.procs[1].kind, r.kind);
            EXPECT_EQ(s.procs[1].body, 2);
        }
        EXPECT_EQ(s.Name(s.procs.back()), L"W");
        EXPECT_EQ(s.procs.back().start, r.is == End ? 3 : 4);
    }
}

// A statement continued with " _" is one line to the scan: its later lines begin nothing and end
// nothing, however short.
TEST_F(Code_Module, Continued_Statements_Hide_Headers_And_End_Lines_On_Their_Later_Lines) {
    const struct {
        const char* what;
        std::vector<std::wstring> lines;
        long decl, z_count;  // the declarations part; the lines of Z: to its End line, or to the "x"
                             // above W when that is hidden (0 when there is no Z)
    } cases[] = {
        {"a continued declaration", {L"Dim a _", L"  , b _", L"Sub Z()", L"End Sub"}, 5, 0},
        {"a continued comment", {L"' a _", L"Sub Z()", L"x"}, 4, 0},
        {"the End line joined to a statement", {L"Sub Z()", L"  x = 1 _", L"End Sub"}, 0, 4},
        {"blanks after the \"_\"", {L"Sub Z()", L"  x = 1 _ \t ", L"End Sub"}, 0, 4},
        {"a line of a lone \"_\" continues the statement above", {L"Sub Z()", L"  x = a _", L"_", L"End Sub"}, 0, 5},
        {"blanks and a lone \"_\"", {L"Sub Z()", L"  x = a _", L"   _   ", L"End Sub"}, 0, 5},
        {"an empty line after a line ending in \" _ _\"", {L"Sub Z()", L"  x = a _ _", L"", L"End Sub"}, 0, 5},
        {"an empty line ends it", {L"Sub Z()", L"  x = a _", L"", L"End Sub"}, 0, 4},
        {"a line of blanks and \" _\" joins nothing to the next", {L"Sub Z()", L"   _", L"Sub Y()"}, 0, 1},
        {"a line too short to continue ends it", {L"Sub Z()", L"  x = a _", L"_x", L"End Sub"}, 0, 4},
        {"a header over three lines", {L"Option Explicit", L"Public _", L"  Function _", L"  Z()", L"End Function"}, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> text = c.lines;
        text.insert(text.end(), {L"x", L"Sub W()"});
        const Code_Lines lines(text);
        const Scan_Result s = Scan_Procs(lines);
        Expect_Same_Scan_Lent(lines, s);
        EXPECT_EQ(s.decl_lines, c.decl);
        const auto z = std::find_if(s.procs.begin(), s.procs.end(), [&](const Scan_Proc& p) { return s.Name(p) == L"Z"; });
        EXPECT_EQ(z == s.procs.end() ? 0 : z->count, c.z_count);
    }
}

TEST_F(Code_Module, Raises_As_The_Editor_Does) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Property Get V()\nEnd Property");
    auto cm = ed.Code(L"M");
    vbe::vbext_ProcKind k;
    EXPECT_EQ(Raised([&] { cm->ProcStartLine(L"Nope", vbext_pk_Proc); }), 35);
    EXPECT_EQ(Raised([&] { cm->ProcCountLines(L"V", vbext_pk_Let); }), 35);  // the name with another kind
    EXPECT_EQ(Raised([&] { cm->Proc_Lines(L"V", vbext_pk_Let); }), 35);
    EXPECT_EQ(cm->ProcBodyLine(L"v", vbext_pk_Get), 1);                    // names ignore case
    EXPECT_EQ(Raised([&] { cm->ProcOfLine(3, k); }), 9);
    EXPECT_EQ(Raised([&] { cm->Lines(0, 1); }), 9);
    EXPECT_EQ(Raised([&] { cm->Line(0); }), 9);
    EXPECT_EQ(Raised([&] { cm->Line(3); }), 9);
    EXPECT_EQ(Raised([&] { cm->DeleteLines(2, 2); }), 9);
    EXPECT_EQ(Raised([&] { cm->InsertLines(4, L"x"); }), 9);
    vbe::sim::Set_Protection(*ed.prj, vbext_pp_locked);
    EXPECT_EQ(Raised([&] { cm->ReplaceLine(1, L"x"); }), vbeErrProjectLocked);
    EXPECT_EQ(Raised([&] { ed.prj->VBComponents(); }), vbeErrProjectLocked);
    EXPECT_EQ(cm->Line(1), L"Property Get V()");
}

TEST_F(Code_Module, A_Module_Without_Lines_Reads_As_One_Empty_Line_Outside_Any_Procedure) {
    // An empty document module is common: the pane shows one empty line with the caret on it, and
    // asking for that line is no error.
    qt::Editor_Bld ed;
    ed.Sheet(L"Sheet3", L"レポート", L"");
    auto cm = ed.Code(L"Sheet3");
    ASSERT_EQ(cm->CountOfLines(), 0);
    vbe::vbext_ProcKind k = vbext_pk_Get;
    EXPECT_EQ(cm->Lines(1, 1), L"");
    EXPECT_EQ(cm->Lines(1, 3), L"");
    EXPECT_EQ(cm->Line(1), L"");
    EXPECT_EQ(cm->ProcOfLine(1, k), L"");
    EXPECT_EQ(k, vbext_pk_Proc);
    EXPECT_EQ(Raised([&] { cm->Lines(2, 1); }), 9) << "only the line the pane shows";
    EXPECT_EQ(Raised([&] { cm->Lines(0, 1); }), 9);
    EXPECT_EQ(Raised([&] { cm->Line(2); }), 9);
    EXPECT_EQ(Raised([&] { cm->ProcOfLine(2, k); }), 9);
    EXPECT_EQ(Raised([&] { cm->DeleteLines(1, 1); }), 9) << "there is nothing to delete";
}

TEST_F(Code_Module, Procedure_Asked_Again_Follows_Its_Kind_Other_Spellings_And_Edits) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Sub A()\nEnd Sub\nSub B()\nEnd Sub\nProperty Get B()\nEnd Property");
    auto cm = ed.Code(L"M");
    EXPECT_EQ(cm->ProcStartLine(L"B", vbext_pk_Proc), 3);
    EXPECT_EQ(cm->ProcBodyLine(L"b", vbext_pk_Proc), 3);
    EXPECT_EQ(Raised([&] { cm->ProcCountLines(L"B", vbext_pk_Let); }), 35);
    EXPECT_EQ(cm->ProcBodyLine(L"B", vbext_pk_Get), 5);
    cm->InsertLines(1, L"Sub B()\nEnd Sub");  // a second B, first in code order
    vbe::vbext_ProcKind k;
    EXPECT_EQ(cm->ProcOfLine(5, k), L"B");  // the later B, found by its line
    EXPECT_EQ(cm->ProcBodyLine(L"B", vbext_pk_Proc), 1);
    EXPECT_EQ(cm->ProcBodyLine(L"A", vbext_pk_Proc), 3);
    EXPECT_EQ(cm->ProcBodyLine(L"B", vbext_pk_Proc), 1);  // the later B follows A in code order
    cm->ReplaceLine(1, L"Sub C()");
    EXPECT_EQ(cm->ProcBodyLine(L"B", vbext_pk_Proc), 5);
    cm->DeleteLines(5, 2);
    EXPECT_EQ(Raised([&] { cm->ProcBodyLine(L"B", vbext_pk_Proc); }), 35);
    EXPECT_EQ(cm->ProcBodyLine(L"B", vbext_pk_Get), 5);
}

// After replacing one line the procedures read as they do in a module loaded with the new text.
TEST_F(Code_Module, Replaced_Line_Gives_The_Procedures_Of_The_New_Text) {
    const std::wstring code = L"Option Explicit\nSub A()\n  x = 1\nEnd Sub\n\n' note\nSub B()\n  y = 2 _\n    + 3\nEnd Sub";
    const struct {
        const char* what;
        long line;
        const wchar_t* text;
    } cases[] = {
        {"a plain line inside a body", 3, L"  x = 2"},
        {"a plain line becomes a header", 3, L"Sub C()"},
        {"a plain line becomes an End line", 3, L"End Sub"},
        {"a plain line continues onto the End line", 3, L"  x = 1 _"},
        {"an End line becomes plain", 4, L"  z = 1"},
        {"a line between procedures becomes a header", 5, L"Function F()"},
        {"the continued line stops continuing", 8, L"  y = 2"},
        {"the line joined to the one above", 9, L"End Sub"},
        {"a declaration becomes code", 1, L"Dim q"},
        {"a header is renamed", 7, L"Sub Renamed()"},
        {"the last line becomes a comment", 10, L"' gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qt::Editor_Bld ed;
        ed.Module(L"M", code.c_str()).Module(L"Fresh", L"");
        auto cm = ed.Code(L"M");
        ASSERT_EQ(cm->ProcCountLines(L"B", vbext_pk_Proc), 6);  // the table is read before the edit
        cm->ReplaceLine(c.line, c.text);
        auto fresh = ed.Code(L"Fresh");
        vbe::sim::Load_Code(*fresh, cm->All_Lines(), {});
        EXPECT_EQ(cm->CountOfDeclarationLines(), fresh->CountOfDeclarationLines());
        for (long l = 1; l <= fresh->CountOfLines(); ++l) {
            vbe::vbext_ProcKind k1, k2;
            const std::wstring name(fresh->ProcOfLine(l, k2).View());
            ASSERT_EQ(cm->ProcOfLine(l, k1), name) << "line " << l;
            ASSERT_EQ(k1, k2) << "line " << l;
            if (name.empty()) continue;
            EXPECT_EQ(cm->ProcStartLine(name, k1), fresh->ProcStartLine(name, k2)) << "line " << l;
            EXPECT_EQ(cm->ProcBodyLine(name, k1), fresh->ProcBodyLine(name, k2)) << "line " << l;
            EXPECT_EQ(cm->ProcCountLines(name, k1), fresh->ProcCountLines(name, k2)) << "line " << l;
        }
    }
}

TEST_F(Code_Module, Edits_Split_Lines_And_Keep_Hidden_Attributes_With_Their_Lines) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"");
    auto cm = ed.Code(L"M");
    vbe::sim::Load_Code(*cm, {L"Option Explicit", L"Public Property Get Item()", L"End Property"},
                  {{2, L"Attribute Item.VB_UserMemId = 0"}});
    cm->InsertLines(2, L"Dim a\r\nDim b\nDim c");
    EXPECT_EQ(cm->CountOfLines(), 6);
    EXPECT_EQ(cm->Lines(2, 3), L"Dim a\r\nDim b\r\nDim c");
    ASSERT_EQ(vbe::sim::Hidden_Lines(*cm).size(), 1u);
    EXPECT_EQ(vbe::sim::Hidden_Lines(*cm)[0].after, 5);  // still below the Property Get line
    EXPECT_EQ(cm->ProcBodyLine(L"Item", vbext_pk_Get), 5);
    cm->ReplaceLine(1, L"Option Explicit\r\n' two");
    EXPECT_EQ(cm->CountOfLines(), 7);
    EXPECT_EQ(cm->CountOfDeclarationLines(), 5);
    cm->DeleteLines(6, 2);  // the property goes, and its attribute with it
    EXPECT_TRUE(vbe::sim::Hidden_Lines(*cm).empty());
    EXPECT_TRUE(vbe::sim::Dirty(*cm));
    cm->AddFromString(L"Dim d");
    EXPECT_EQ(cm->Line(6), L"Dim d");
}

// A line split by Enter (or a paste of several lines over it) keeps the hidden lines that followed it
// below the piece that ends as the line ended: they followed its end in the file.
TEST_F(Code_Module, A_Split_Line_Keeps_Its_Hidden_Lines_Below_The_Piece_That_Ends_As_It_Ended) {
    const struct {
        const char* name;
        long col;               // where Enter is typed on line 1, "\tabc"
        const wchar_t* paste;   // else this replaces the whole line
        long after;             // the line the hidden line follows then
    } cases[] = {
        {"Enter inside the line: the rest goes down with it", 3, nullptr, 2},
        {"Enter at the start: the whole line goes down", 1, nullptr, 2},
        {"Enter at the end: a new line below, the hidden one stays", 5, nullptr, 1},
        {"a paste ending in other text", 0, L"x\r\ny", 1},
        {"a paste ending as the line did", 0, L"' new\r\n\tabc", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qt::Editor_Bld ed;
        ed.Class(L"C", L"");
        auto cm = ed.Code(L"C");
        vbe::sim::Load_Code(*cm, {L"\tabc", L"Option Explicit"}, {{1, L"Attribute VB_Exposed = True"}});
        if (c.paste) {
            cm->ReplaceLine(1, c.paste);
        } else {
            cm->CodePane()->Set_Char_Selection(CodePane::Sel{1, c.col, 1, c.col});
            Press_Key(*cm->CodePane(), Edit_Key::Enter);
        }
        ASSERT_EQ(vbe::sim::Hidden_Lines(*cm).size(), 1u);
        EXPECT_EQ(vbe::sim::Hidden_Lines(*cm)[0].after, c.after);
        EXPECT_EQ(cm->CountOfLines(), 3);
    }
}

// A class whose members carry hidden attributes, as the editor exports it.
const wchar_t* const Items_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Items"
Option Explicit
Private mItems As Collection
Public Title As String
Attribute Title.VB_VarDescription = "What the list holds"

Public Property Get Item(ByVal Index As Variant) As Variant
Attribute Item.VB_UserMemId = 0
    Item = mItems(Index)
End Property

Public Function NewEnum() As IUnknown
Attribute NewEnum.VB_UserMemId = -4
Attribute NewEnum.VB_MemberFlags = "40"
    Set NewEnum = mItems.[_NewEnum]
End Function

Public Function Count() As Long
Attribute Count.VB_Description = "How many items"
    Count = mItems.Count
End Function
)";

// A class as the editor loads it from its file.
std::shared_ptr<VBComponent> Load_Class(qt::Editor_Bld& ed, const wchar_t* name, std::wstring_view file) {
    vbe::Module_Text source;
    Text_Error err;
    EXPECT_TRUE(Parse_Module_Text(std::wstring(file), source, err));
    ed.Class(name, L"");
    auto comp = ed.prj->VBComponents()->Item(name);
    sim::Source(*comp).head = source.head;
    sim::Load_Code(*comp->CodeModule(), source.code, source.hidden);
    return comp;
}

// The class Items_Cls as the editor loads its file.
auto Load_Items(qt::Editor_Bld& ed) { return Load_Class(ed, L"Items", Items_Cls); }

TEST_F(Code_Module, Every_Edit_Of_A_Declaration_Line_Keeps_The_Members_Hidden_Attributes) {
    // Visible lines: 3 Public Title, 5 Property Get Item, 9 Function NewEnum, 12 blank, 13 Function Count, 15 End.
    struct Case {
        const char* name;
        std::function<void(CodePane&, CodeModule&, VBE&)> edit;
        std::vector<std::wstring> gone{};  // members whose attributes go with them
    };
    auto caret = [](CodePane& p, long line, long col) { p.Set_Char_Selection(CodePane::Sel{line, col, line, col}); };
    auto end_of = [](CodeModule& cm, long line) { return static_cast<long>(cm.Line(line).size()) + 1; };
    const Case cases[] = {
        {"typing at the end of a Property Get line",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             caret(p, 5, end_of(cm, 5));
             Replace_Selection(p, L" ' default");
         }},
        {"Enter at the end of a Function line",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             caret(p, 9, end_of(cm, 9));
             Press_Key(p, Edit_Key::Enter);
         }},
        {"Enter at the start of a header: the header moves down",
         [&](CodePane& p, CodeModule&, VBE&) {
             caret(p, 13, 1);
             Press_Key(p, Edit_Key::Enter);
         }},
        {"Backspace at the start of a header joins it to the blank line above",
         [&](CodePane& p, CodeModule&, VBE&) {
             caret(p, 9, 1);
             Press_Key(p, Edit_Key::Back);
         }},
        {"Delete at the end of the line above joins the header to it",
         [&](CodePane& p, CodeModule&, VBE&) {
             caret(p, 12, 1);
             Press_Key(p, Edit_Key::Delete);
         }},
        {"a paste over a whole header line",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             p.Set_Char_Selection(CodePane::Sel{13, 1, 13, end_of(cm, 13)});
             Replace_Selection(p, L"Public Function Count() As Long ' of items");
         }},
        {"a paste of two lines over a header: the attributes follow the header, not the comment",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             p.Set_Char_Selection(CodePane::Sel{5, 1, 5, end_of(cm, 5)});
             Replace_Selection(p, L"' the default member\r\nPublic Property Get Item(ByVal Index As Variant) As Variant");
         }},
        {"typing on a public variable's line",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             caret(p, 3, end_of(cm, 3));
             Replace_Selection(p, L" ' shown");
         }},
        {"a block commented and uncommented again",
         [&](CodePane& p, CodeModule&, VBE& v) {
             p.Set_Char_Selection(CodePane::Sel{9, 1, 11, 4});
             p.Show();
             v.Run_Command(L"CommentBlock");
             v.Run_Command(L"UncommentBlock");
         }},
        {"a header deleted and inserted again, as a command rewrites it",
         [&](CodePane&, CodeModule& cm, VBE&) {
             const std::wstring header(cm.Line(13));
             cm.DeleteLines(13, 1);
             cm.InsertLines(13, header);
         }},
        {"a procedure cut and pasted above another",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             p.Set_Char_Selection(CodePane::Sel{12, 1, 15, end_of(cm, 15)});
             const std::wstring text = Selected_Text(p);
             Replace_Selection(p, L"");
             caret(p, 4, 1);
             Replace_Selection(p, text.substr(2) + L"\r\n\r\n");
         }},
        {"a procedure deleted takes its attributes along, and only its own",
         [&](CodePane& p, CodeModule& cm, VBE&) {
             p.Set_Char_Selection(CodePane::Sel{11, end_of(cm, 11), 15, end_of(cm, 15)});
             Replace_Selection(p, L"");
         },
         {L"Count"}},
    };
    const std::pair<const wchar_t*, const wchar_t*> members[] = {{L"Title", L"Public Title As String"},
                                                                 {L"Item", L"Public Property Get Item("},
                                                                 {L"NewEnum", L"Public Function NewEnum("},
                                                                 {L"Count", L"Public Function Count("}};
    for (const Case& c : cases) {
        qt::Editor_Bld ed;
        auto comp = Load_Items(ed);
        auto cm = comp->CodeModule();
        c.edit(*cm->CodePane(), *cm, *ed.vbe);
        const auto out = qt::Code_Lines(sim::Export_Text(*comp));
        for (const auto& [member, header] : members) {
            const std::wstring attr = L"Attribute " + std::wstring(member) + L".";
            const bool gone = std::find(c.gone.begin(), c.gone.end(), member) != c.gone.end();
            long seen = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                if (!out[i].starts_with(attr)) continue;
                ++seen;
                size_t above = i;
                while (above > 0 && out[above - 1].starts_with(L"Attribute ")) --above;
                EXPECT_TRUE(above > 0 && out[above - 1].starts_with(header))
                    << c.name << ": " << vb::To_Utf8(out[i]) << " stands below "
                    << (above > 0 ? vb::To_Utf8(out[above - 1]) : std::string("nothing"));
            }
            const long expected = gone ? 0 : std::wstring(member) == L"NewEnum" ? 2 : 1;
            EXPECT_EQ(seen, expected) << c.name << ": attributes of " << vb::To_Utf8(member);
        }
    }
}

// A class file as the editor loads it (its encoding, header, hidden lines and line ends), edited, and
// the bytes saving writes into it: a line the edits left alone keeps its bytes and its line end, an
// edited line takes the file's usual end, and the file reads back as the code shown.
TEST_F(Code_Module, A_Saved_File_Of_Mixed_Line_Ends_Changes_Only_Its_Edited_Lines) {
    struct Case {
        const char* name;
        vb::Text_Enc enc;
        std::string file;
        std::function<void(CodePane&, CodeModule&)> edit;
        std::string saved;
    };
    const std::string head = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"C\"\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"a line deleted below a comment: the attribute lines that followed it come loose and stand below their "
         "header again, past the comment, which keeps its lone CR",
         vb::Text_Enc::Cp932,
         head + "Public Function Count() As Long\r\n    ' how many\r    ' the count\r\n"
                "Attribute Count.VB_Description = \"How many\"\r\nAttribute Count.VB_HelpID = 7\r\n    Count = 1\nEnd Function\r\n",
         [](CodePane& p, CodeModule&) {
             p.Set_Char_Selection(CodePane::Sel{3, 1, 4, 1});
             Press_Key(p, Edit_Key::Delete);
         },
         head + "Public Function Count() As Long\r\nAttribute Count.VB_Description = \"How many\"\r\n"
                "Attribute Count.VB_HelpID = 7\r\n    ' how many\r    Count = 1\nEnd Function\r\n"},
        {"a line emptied below a line ending in a lone CR: LF, the file's usual end, would join the two breaks "
         "into one CR LF and lose the line",
         vb::Text_Enc::Cp932,
         "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nSub A()\n    x = 1\r\t\nEnd Sub\n",
         [](CodePane& p, CodeModule&) {
             p.Set_Char_Selection(CodePane::Sel{3, 2, 3, 2});
             Press_Key(p, Edit_Key::Back);
         },
         "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nSub A()\n    x = 1\r\r\nEnd Sub\n"},
        {"the same in a file with a byte order mark: the mark stays the file's, in front of its first line",
         vb::Text_Enc::Utf8_Bom,
         bom + "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nSub A()\n"
               "    x = 1 ' \xE6\x95\xB0\r\t\nEnd Sub\n",
         [](CodePane& p, CodeModule&) {
             p.Set_Char_Selection(CodePane::Sel{3, 2, 3, 2});
             Press_Key(p, Edit_Key::Back);
         },
         bom + "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nSub A()\n"
               "    x = 1 ' \xE6\x95\xB0\r\r\nEnd Sub\n"},
        {"a line deleted between an attribute line ending in a lone CR and an empty line the edit left alone: "
         "the empty line cannot keep its LF, which would join the two breaks, and ends in CR LF; the attribute "
         "line keeps its CR",
         vb::Text_Enc::Cp932,
         "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nPublic Value As Long\n"
         "Attribute Value.VB_VarDescription = \"One\"\r\tDim y\n\nSub A()\nEnd Sub\n",
         [](CodePane& p, CodeModule&) {
             p.Set_Char_Selection(CodePane::Sel{2, 1, 3, 1});
             Press_Key(p, Edit_Key::Delete);
         },
         "VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"C\"\nPublic Value As Long\n"
         "Attribute Value.VB_VarDescription = \"One\"\r\r\nSub A()\nEnd Sub\n"},
    };
    for (const Case& c : cases) {
        qt::Editor_Bld ed;
        vbe::Module_Text source;
        Text_Error err;
        ASSERT_TRUE(Parse_Module_Text(vb::Decode_Enc(c.file, c.enc), source, err)) << c.name;
        ed.Class(L"C", L"");
        auto comp = ed.prj->VBComponents()->Item(L"C");
        Source_File& src = sim::Source(*comp);
        src.head = source.head;
        src.ends = source.ends;
        src.final_newline = source.final_newline;
        sim::Load_Code(*comp->CodeModule(), source.code, source.hidden);
        auto cm = comp->CodeModule();
        c.edit(*cm->CodePane(), *cm);
        const std::string saved = vb::Encode_Enc(sim::Saved_Text(*comp), c.enc);
        EXPECT_EQ(saved, c.saved) << c.name;
        // Read again, the file gives the code the editor showed.
        vbe::Module_Text back;
        ASSERT_TRUE(Parse_Module_Text(vb::Decode_Enc(saved, c.enc), back, err)) << c.name;
        EXPECT_EQ(back.code.To_Vector(), cm->All_Lines().To_Vector()) << c.name;
    }
}

TEST_F(Code_Module, A_Member_Renamed_On_Its_Header_Keeps_Its_Attributes_Under_The_New_Name) {
    // Visible lines: 5 Property Get Item, 9 Function NewEnum, 13 Function Count.
    struct Case {
        const char* name;
        long line;
        std::wstring_view from, to;  // the text typed over on that line, and what is typed
        std::vector<std::wstring> expected;  // the attribute lines, and the header each stands below
    };
    const Case cases[] = {
        {"a Japanese character typed behind the name", 5, L"Item", L"Itemあ",
         {L"Public Property Get Itemあ(", L"Attribute Itemあ.VB_UserMemId = 0"}},
        {"a letter typed behind the name", 5, L"Item", L"Itemx",
         {L"Public Property Get Itemx(", L"Attribute Itemx.VB_UserMemId = 0"}},
        {"a name written in another case is the same name: the attribute stays as read", 5, L"Item", L"ITEM",
         {L"Public Property Get ITEM(", L"Attribute Item.VB_UserMemId = 0"}},
        {"both attribute lines of a member go along, in their order", 9, L"NewEnum", L"Walk",
         {L"Public Function Walk(", L"Attribute Walk.VB_UserMemId = -4", L"Attribute Walk.VB_MemberFlags = \"40\""}},
        {"the header pasted over with a comment above it", 13, L"Public Function Count() As Long",
         L"' how many\r\nPublic Function Size() As Long",
         {L"Public Function Size(", L"Attribute Size.VB_Description = \"How many items\""}},
    };
    for (const Case& c : cases) {
        qt::Editor_Bld ed;
        auto comp = Load_Items(ed);
        auto cm = comp->CodeModule();
        const std::wstring line(cm->Line(c.line));
        const long at = static_cast<long>(line.find(c.from));
        ASSERT_GE(at, 0) << c.name;
        cm->CodePane()->Set_Char_Selection(CodePane::Sel{c.line, at + 1, c.line, at + 1 + static_cast<long>(c.from.size())});
        Replace_Selection(*cm->CodePane(), c.to);
        const auto out = qt::Code_Lines(sim::Export_Text(*comp));
        const auto head = std::find_if(out.begin(), out.end(), [&](const std::wstring& l) { return l.starts_with(c.expected[0]); });
        ASSERT_NE(head, out.end()) << c.name << ": the renamed header is exported";
        for (size_t i = 1; i < c.expected.size(); ++i) {
            const auto k = static_cast<size_t>(head - out.begin()) + i;
            EXPECT_TRUE(k < out.size() && out[k] == c.expected[i])
                << c.name << ": expected " << vb::To_Utf8(c.expected[i]) << " below the header, found "
                << (k < out.size() ? vb::To_Utf8(out[k]) : std::string("the end"));
        }
        const auto members = std::count_if(out.begin(), out.end(), [](const std::wstring& l) {
            return l.starts_with(L"Attribute ") && l.find(L'.') < l.find(L'=');
        });
        EXPECT_EQ(members, 5) << c.name << ": no member's attribute line is lost or doubled";
    }
    // A Property Get renamed beside a Let of the old name: its attribute goes with it, the Let had none.
    qt::Editor_Bld ed;
    ed.Class(L"C", L"");
    auto comp = ed.prj->VBComponents()->Item(L"C");
    sim::Load_Code(*comp->CodeModule(),
                   {L"Public Property Get Item() As Long", L"End Property", L"Public Property Let Item(ByVal v As Long)", L"End Property"},
                   {{1, L"Attribute Item.VB_UserMemId = 0"}});
    comp->CodeModule()->ReplaceLine(1, L"Public Property Get Items() As Long");
    const auto out = qt::Code_Lines(sim::Export_Text(*comp));
    EXPECT_EQ(std::count(out.begin(), out.end(), L"Attribute Items.VB_UserMemId = 0"), 1) << "the Get's own, under its new name";
    EXPECT_EQ(std::count(out.begin(), out.end(), L"Attribute Item.VB_UserMemId = 0"), 0) << "not left to the Let";
    // An attribute of the member read away from its header (below a declaration) is the member's too: it
    // takes the new name where it stands, and one of another member stays as it was.
    qt::Editor_Bld ed2;
    ed2.Class(L"C", L"");
    auto comp2 = ed2.prj->VBComponents()->Item(L"C");
    sim::Load_Code(*comp2->CodeModule(),
                   {L"Private Total As Long", L"Public Property Get Item() As Long", L"End Property"},
                   {{1, L"Attribute Item.VB_Description = \"The item\""}, {1, L"Attribute Total.VB_VarDescription = \"Sum\""},
                    {2, L"Attribute Item.VB_UserMemId = 0"}});
    comp2->CodeModule()->ReplaceLine(2, L"Public Property Get あItem() As Long");
    const auto out2 = qt::Code_Lines(sim::Export_Text(*comp2));
    for (const wchar_t* line : {L"Attribute あItem.VB_Description = \"The item\"", L"Attribute あItem.VB_UserMemId = 0",
                                L"Attribute Total.VB_VarDescription = \"Sum\""})
        EXPECT_EQ(std::count(out2.begin(), out2.end(), std::wstring(line)), 1) << vb::To_Utf8(line);
    EXPECT_EQ(std::count_if(out2.begin(), out2.end(), [](const std::wstring& l) { return l.starts_with(L"Attribute Item."); }), 0)
        << "no attribute is left under the old name";
    // The same with no attribute line below the header at all.
    qt::Editor_Bld ed3;
    ed3.Class(L"C", L"");
    auto comp3 = ed3.prj->VBComponents()->Item(L"C");
    sim::Load_Code(*comp3->CodeModule(), {L"Private Total As Long", L"Public Property Get Item() As Long", L"End Property"},
                   {{1, L"Attribute Item.VB_Description = \"The item\""}});
    comp3->CodeModule()->ReplaceLine(2, L"Public Property Get あItem() As Long");
    const auto out3 = qt::Code_Lines(sim::Export_Text(*comp3));
    EXPECT_EQ(std::count(out3.begin(), out3.end(), L"Attribute あItem.VB_Description = \"The item\""), 1)
        << "renamed with no attribute below the header";
}

// Edits made as a person makes them in the code pane: the caret placed by the first line that begins
// with `head`, behind (or in front of) the first `word` in it; keys typed one at a time.
struct Typist {
    CodeModule& cm;
    CodePane& pane;
    long Line_Of(std::wstring_view head, int skip = 0) const {
        for (long l = 1; l <= cm.CountOfLines(); ++l)
            if (cm.Line(l).starts_with(head) && skip-- == 0) return l;
        ADD_FAILURE() << "no line begins with " << vb::To_Utf8(head);
        return 1;
    }
    long Col_Of(long line, std::wstring_view word) const { return static_cast<long>(cm.Line(line).find(word)) + 1; }
    void Behind(std::wstring_view head, std::wstring_view word) {
        const long l = Line_Of(head), c = Col_Of(l, word) + static_cast<long>(word.size());
        pane.Set_Char_Selection(CodePane::Sel{l, c, l, c});
    }
    void Before(std::wstring_view head, std::wstring_view word) {
        const long l = Line_Of(head), c = Col_Of(l, word);
        pane.Set_Char_Selection(CodePane::Sel{l, c, l, c});
    }
    void Select(std::wstring_view head, std::wstring_view word, int skip = 0) {
        const long l = Line_Of(head, skip), c = Col_Of(l, word);
        pane.Set_Char_Selection(CodePane::Sel{l, c, l, c + static_cast<long>(word.size())});
    }
    void Type(std::wstring_view text) {
        for (wchar_t ch : text) Replace_Selection(pane, std::wstring(1, ch));
    }
    void Back(int times) {
        while (times-- > 0) Press_Key(pane, Edit_Key::Back);
    }
    void Del(int times) {
        while (times-- > 0) Press_Key(pane, Edit_Key::Delete);
    }
};

// Lines of a file and what each becomes: another line, or none (left out).
using Line_Edits = std::vector<std::pair<std::wstring, std::optional<std::wstring>>>;

// The file text with whole lines replaced: each pair's first line (the first of that text in the file)
// by its second.
std::wstring With_Lines(std::wstring_view file, const Line_Edits& edits) {
    const std::vector<std::wstring> read = qt::Code_Lines(file);
    std::vector<std::optional<std::wstring>> lines(read.begin(), read.end());
    for (const auto& [from, to] : edits) {
        const auto at = std::find(read.begin(), read.end(), from);
        EXPECT_NE(at, read.end()) << "the fixture has no line " << vb::To_Utf8(from);
        if (at != read.end()) lines[static_cast<size_t>(at - read.begin())] = to;
    }
    std::wstring out;
    for (const auto& l : lines)
        if (l) out += *l + L"\r\n";
    return out;
}

// Typing in a class loaded from `file`, and the lines the file is then written with in their place.
struct Typing_Case {
    const char* what;
    std::function<void(Typist&)> typing;
    Line_Edits lines;
};

// Each case's typing in a fresh load of the class; the file exported as expected.
template <size_t N>
void Expect_Typed(const wchar_t* name, const wchar_t* file, const Typing_Case (&cases)[N]) {
    for (const Typing_Case& c : cases) {
        qt::Editor_Bld ed;
        auto comp = Load_Class(ed, name, file);
        auto cm = comp->CodeModule();
        Typist t{*cm, *cm->CodePane()};
        c.typing(t);
        EXPECT_EQ(vb::To_Utf8(sim::Export_Text(*comp)), vb::To_Utf8(With_Lines(file, c.lines))) << c.what;
    }
}

TEST_F(Code_Module, A_Declaration_Gives_The_Names_Of_The_Members_It_Declares) {
    struct Case {
        const wchar_t* statement;
        std::vector<std::wstring> names;
    };
    const Case cases[] = {
        {L"Public Value As Long", {L"Value"}},
        {L"Private WithEvents ButtonEvents As MSForms.CommandButton", {L"ButtonEvents"}},
        {L"Dim WithEvents App As Application, Other As Long", {L"App", L"Other"}},
        {L"Dim Counts(1 To 3, 2) As Long, Total As Double ' a, b", {L"Counts", L"Total"}},
        {L"Private Name$, [Odd Name] As String: Dim Later As Long", {L"Name", L"Odd Name"}},
        {L"Global Flag", {L"Flag"}},
        {L"Public Event Changed(ByVal Index As Long, ByVal Value As Long)", {L"Changed"}},
        {L"Event Cleared()", {L"Cleared"}},
        // A name typed away leaves its place empty.
        {L"Public  As Long", {L""}},
        {L"Dim Counts() As Long,  As Double", {L"Counts", L""}},
        {L"Public Event (ByVal Index As Long)", {L""}},
        // Statements that declare no variable or event.
        {L"Public Const Limit As Long = 10", {}},
        {L"Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", {}},
        {L"Public Type Point", {}},
        {L"Private Enum Kind", {}},
        {L"Option Explicit", {}},
        {L"Implements IThing", {}},
        {L"' Public Value As Long", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> names;
        for (std::wstring_view n : Declared_Names(c.statement)) names.emplace_back(n);
        EXPECT_EQ(names, c.names) << vb::To_Utf8(c.statement);
    }
}

const wchar_t* const Declared_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Declared"
Option Explicit
Public Value As Long
Attribute Value.VB_VarUserMemId = 0
Attribute Value.VB_VarDescription = "The value"
Private WithEvents ButtonEvents As MSForms.CommandButton
Attribute ButtonEvents.VB_VarHelpID = -1
Dim Counts() As Long, Total As Double
Attribute Total.VB_VarDescription = "The total"
Public Event Changed(ByVal Index As Long, ByVal Value As Long)
Attribute Changed.VB_Description = "Raised after a change"

Public Function Sum() As Double
Attribute Sum.VB_Description = "The sum"
    Sum = Total
End Function
)";

TEST_F(Code_Module, A_Declared_Member_Renamed_By_Typing_Keeps_Its_Attribute_Lines_Under_Its_New_Name) {
    struct Member {
        const wchar_t* head;  // the start of its declaration line
        const wchar_t* name;
    };
    const Member members[] = {
        {L"Public Value", L"Value"},
        {L"Private WithEvents", L"ButtonEvents"},
        {L"Dim Counts", L"Total"},
        {L"Public Event", L"Changed"},
    };
    struct Edit {
        const char* what;
        std::function<void(Typist&, const Member&)> typing;
        std::function<std::wstring(const std::wstring&)> renamed;
    };
    const Edit edits[] = {
        {"a letter typed behind the name", [](Typist& t, const Member& m) { t.Behind(m.head, m.name), t.Type(L"x"); },
         [](const std::wstring& n) { return n + L"x"; }},
        {"a Japanese character typed in front of the name",
         [](Typist& t, const Member& m) { t.Before(m.head, m.name), t.Type(L"あ"); },
         [](const std::wstring& n) { return L"あ" + n; }},
        {"Backspace at the name's end, then two letters typed",
         [](Typist& t, const Member& m) { t.Behind(m.head, m.name), t.Back(1), t.Type(L"Zz"); },
         [](const std::wstring& n) { return n.substr(0, n.size() - 1) + L"Zz"; }},
        {"the name selected and typed over letter by letter",
         [](Typist& t, const Member& m) { t.Select(m.head, m.name), t.Type(L"Other"); },
         [](const std::wstring&) { return std::wstring(L"Other"); }},
        {"the name taken back to nothing and another typed",
         [](Typist& t, const Member& m) { t.Behind(m.head, m.name), t.Back(static_cast<int>(std::wstring_view(m.name).size())), t.Type(L"Anew"); },
         [](const std::wstring&) { return std::wstring(L"Anew"); }},
    };
    for (const Member& m : members)
        for (const Edit& e : edits) {
            qt::Editor_Bld ed;
            auto comp = Load_Class(ed, L"Declared", Declared_Cls);
            auto cm = comp->CodeModule();
            Typist t{*cm, *cm->CodePane()};
            e.typing(t, m);
            // The file as written: the declaration and its attribute lines under the new name, every other
            // line as it was.
            const std::wstring name = m.name, to = e.renamed(name);
            Line_Edits lines;
            for (const std::wstring& l : qt::Code_Lines(Declared_Cls)) {
                const std::wstring attr = L"Attribute " + name + L".";
                if (l.starts_with(attr)) lines.emplace_back(l, L"Attribute " + to + L"." + l.substr(attr.size()));
                if (l.starts_with(m.head)) {
                    std::wstring now = l;
                    now.replace(now.find(name), name.size(), to);
                    lines.emplace_back(l, now);
                }
            }
            EXPECT_EQ(vb::To_Utf8(sim::Export_Text(*comp)), vb::To_Utf8(With_Lines(Declared_Cls, lines)))
                << vb::To_Utf8(m.name) << ": " << e.what;
        }
}

const wchar_t* const Names_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Names"
Option Explicit
Public Value As Long
Attribute Value.VB_VarDescription = "One value"
Public Values As Variant
Attribute Values.VB_VarDescription = "All values"
Public Total As Long
Attribute Total.VB_VarDescription = "The sum"
Attribute Totalx.VB_VarDescription = "Of a member gone"

Public Property Get Item(ByVal Index As Long) As Variant
Attribute Item.VB_UserMemId = 0
End Property

Public Function Items() As Collection
Attribute Items.VB_Description = "All items"
End Function

Public Function FindElement() As Long
Attribute FindElement.VB_Description = "The first"
End Function

Public Function FindElements() As Collection
Attribute FindElements.VB_Description = "Every one"
End Function

' Alphas, from an older version
Attribute Alphas.VB_Description = "Of a member gone"
Public Function Alpha() As Long
Attribute Alpha.VB_Description = "First"
End Function

Public Function Beta() As Long
Attribute Beta.VB_Description = "Second"
End Function

Public Property Get Size() As Long
Attribute Size.VB_Description = "How many"
End Property

Public Property Let Sizes(ByVal Count As Long)
End Property

' Gammas, from an older version
Attribute Gammas.VB_Description = "Of another member gone"
Public Sub Gamma()
End Sub
)";

TEST_F(Code_Module, A_Name_Typed_Through_Another_Members_Name_Never_Takes_That_Members_Attributes) {
    const Typing_Case cases[] = {
        {"s2 typed behind Item, through Items", [](Typist& t) { t.Behind(L"Public Property Get Item", L"Item"), t.Type(L"s2"); },
         {{L"Public Property Get Item(ByVal Index As Long) As Variant", L"Public Property Get Items2(ByVal Index As Long) As Variant"},
          {L"Attribute Item.VB_UserMemId = 0", L"Attribute Items2.VB_UserMemId = 0"}}},
        {"Backspace behind FindElements, through the name above, and s typed back: as it was",
         [](Typist& t) { t.Behind(L"Public Function FindElements", L"FindElements"), t.Back(1), t.Type(L"s"); }, {}},
        {"Items typed down to Item and back, through the Property Get",
         [](Typist& t) { t.Behind(L"Public Function Items", L"Items"), t.Back(1), t.Type(L"s"); }, {}},
        {"a swap of two names, each typed over letter by letter",
         [](Typist& t) {
             t.Select(L"Public Function Alpha", L"Alpha"), t.Type(L"Beta");
             t.Select(L"Public Function Beta", L"Beta", 1), t.Type(L"Alpha");  // the second Beta now
         },
         {{L"Public Function Alpha() As Long", L"Public Function Beta() As Long"},
          {L"Attribute Alpha.VB_Description = \"First\"", L"Attribute Beta.VB_Description = \"First\""},
          {L"Public Function Beta() As Long", L"Public Function Alpha() As Long"},
          {L"Attribute Beta.VB_Description = \"Second\"", L"Attribute Alpha.VB_Description = \"Second\""}}},
        {"a name taken back to nothing and another typed",
         [](Typist& t) { t.Behind(L"Public Function Alpha", L"Alpha"), t.Back(5), t.Type(L"Beta2"); },
         {{L"Public Function Alpha() As Long", L"Public Function Beta2() As Long"},
          {L"Attribute Alpha.VB_Description = \"First\"", L"Attribute Beta2.VB_Description = \"First\""}}},
        {"a name selected and deleted at once, and another typed",
         [](Typist& t) { t.Select(L"Public Function Alpha", L"Alpha"), t.Back(1), t.Type(L"Beta2"); },
         {{L"Public Function Alpha() As Long", L"Public Function Beta2() As Long"},
          {L"Attribute Alpha.VB_Description = \"First\"", L"Attribute Beta2.VB_Description = \"First\""}}},
        {"a variable typed through another's name: s2 behind Value",
         [](Typist& t) { t.Behind(L"Public Value ", L"Value"), t.Type(L"s2"); },
         {{L"Public Value As Long", L"Public Values2 As Long"},
          {L"Attribute Value.VB_VarDescription = \"One value\"", L"Attribute Values2.VB_VarDescription = \"One value\""}}},
        {"s2 typed behind a Property Get, through the name of a Let: the attribute stays with the Get",
         [](Typist& t) { t.Behind(L"Public Property Get Size", L"Size"), t.Type(L"s2"); },
         {{L"Public Property Get Size() As Long", L"Public Property Get Sizes2() As Long"},
          {L"Attribute Size.VB_Description = \"How many\"", L"Attribute Sizes2.VB_Description = \"How many\""}}},
        {"s2 typed behind Alpha, through the name of an attribute line whose member is gone: that line stays",
         [](Typist& t) { t.Behind(L"Public Function Alpha", L"Alpha"), t.Type(L"s2"); },
         {{L"Public Function Alpha() As Long", L"Public Function Alphas2() As Long"},
          {L"Attribute Alpha.VB_Description = \"First\"", L"Attribute Alphas2.VB_Description = \"First\""}}},
        {"s2 typed behind a member without attribute lines, through the name of one whose member is gone: that line stays",
         [](Typist& t) { t.Behind(L"Public Sub Gamma", L"Gamma"), t.Type(L"s2"); },
         {{L"Public Sub Gamma()", L"Public Sub Gammas2()"}}},
        {"Values typed down to Value and back", [](Typist& t) { t.Behind(L"Public Values", L"Values"), t.Back(1), t.Type(L"s"); },
         {}},
        // The line below Total that bears Totalx is another's once Total is typed to that name: it keeps
        // that name when the name is typed on past it, and goes as no member of it stands (the line it
        // stood below was typed on).
        {"x typed twice behind a variable, through the name of an attribute line below it whose member is gone: that line keeps its name",
         [](Typist& t) { t.Behind(L"Public Total", L"Total"), t.Type(L"x"), t.Type(L"x"); },
         {{L"Public Total As Long", L"Public Totalxx As Long"},
          {L"Attribute Total.VB_VarDescription = \"The sum\"", L"Attribute Totalxx.VB_VarDescription = \"The sum\""},
          {L"Attribute Totalx.VB_VarDescription = \"Of a member gone\"", std::nullopt}}},
        // The variable typed to Beta on a line of its own finds Beta's attribute line below the function of
        // that name: the function's, which it follows when the function is renamed.
        {"a variable declared with a function's name, then x typed behind the function: its attribute line goes with it",
         [](Typist& t) {
             t.Behind(L"Option Explicit", L"Explicit"), Press_Key(t.pane, Edit_Key::Enter), t.Type(L"Dim Beta As Long");
             t.Behind(L"Public Function Beta", L"Beta"), t.Type(L"x");
         },
         {{L"Option Explicit", L"Option Explicit\r\nDim Beta As Long"},
          {L"Public Function Beta() As Long", L"Public Function Betax() As Long"},
          {L"Attribute Beta.VB_Description = \"Second\"", L"Attribute Betax.VB_Description = \"Second\""}}},
    };
    Expect_Typed(L"Names", Names_Cls, cases);
}

// A class whose members' attribute lines stand below their lines and away from them (two below a
// function's header, of variables declared above), with names one letter apart.
const wchar_t* const Renamed_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Renamed"
Option Explicit
Public Value As Long
Attribute Value.VB_VarDescription = "One value"
Public Valuex As Variant
Attribute Valuex.VB_VarDescription = "All values"
Private Total As Double
Dim Counts() As Long ' summed into Total
Attribute Total.VB_VarHelpID = -1
Public Event Changed(ByVal Index As Long, ByVal Value As Long)
Attribute Changed.VB_Description = "Raised after a change"

Public Function Find() As Long
Attribute Find.VB_Description = "The first"
End Function

Public Function Sum() As Double
Attribute Total.VB_VarDescription = "The total"
Attribute Value.VB_VarUserMemId = 0
    Sum = Total
End Function
)";

// The rule: a member's attribute lines, wherever they stand, follow that member as its name is typed
// over, whatever names it passes through; none is lost, and none of another member's is taken.
TEST_F(Code_Module, A_Members_Attribute_Lines_Follow_It_Wherever_They_Stand_As_Its_Name_Is_Typed_Over) {
    const Typing_Case cases[] = {
        {"x typed twice behind Value, through Valuex: Value's line standing apart goes along, Valuex keeps its own",
         [](Typist& t) { t.Behind(L"Public Value ", L"Value"), t.Type(L"xx"); },
         {{L"Public Value As Long", L"Public Valuexx As Long"},
          {L"Attribute Value.VB_VarDescription = \"One value\"", L"Attribute Valuexx.VB_VarDescription = \"One value\""},
          {L"Attribute Value.VB_VarUserMemId = 0", L"Attribute Valuexx.VB_VarUserMemId = 0"}}},
        {"x typed behind the word Event (no declaration while Changed follows), then Changed deleted: the variable Eventx takes the line",
         [](Typist& t) { t.Behind(L"Public Event", L"Event"), t.Type(L"x"), t.Del(8); },
         {{L"Public Event Changed(ByVal Index As Long, ByVal Value As Long)", L"Public Eventx(ByVal Index As Long, ByVal Value As Long)"},
          {L"Attribute Changed.VB_Description = \"Raised after a change\"", L"Attribute Eventx.VB_Description = \"Raised after a change\""}}},
        {"Backspace inside a variable's name and a Japanese character typed: its lines below a line naming it and below a header follow",
         [](Typist& t) { t.Behind(L"Private Total", L"Tot"), t.Back(1), t.Type(L"あ"); },
         {{L"Private Total As Double", L"Private Toあal As Double"},
          {L"Attribute Total.VB_VarHelpID = -1", L"Attribute Toあal.VB_VarHelpID = -1"},
          {L"Attribute Total.VB_VarDescription = \"The total\"", L"Attribute Toあal.VB_VarDescription = \"The total\""}}},
        {"a header joined to the blank line above by Backspace, then x typed behind its name",
         [](Typist& t) { t.Before(L"Public Function Find", L"Public"), t.Back(1), t.Behind(L"Public Function Find", L"Find"), t.Type(L"x"); },
         {{L"", std::nullopt},
          {L"Public Function Find() As Long", L"Public Function Findx() As Long"},
          {L"Attribute Find.VB_Description = \"The first\"", L"Attribute Findx.VB_Description = \"The first\""}}},
        {"Valuex typed down to Value beside the other Value and on to Valuey: only its own line follows",
         [](Typist& t) { t.Behind(L"Public Valuex", L"Valuex"), t.Back(1), t.Type(L"y"); },
         {{L"Public Valuex As Variant", L"Public Valuey As Variant"},
          {L"Attribute Valuex.VB_VarDescription = \"All values\"", L"Attribute Valuey.VB_VarDescription = \"All values\""}}},
        // The joined line bears both members' lines; split again, each piece is a member's line, and each
        // member's lines go back below its own piece.
        {"Delete at the end of Value's line joins Valuex's to it, Enter splits them again: each keeps its own line",
         [](Typist& t) { t.Behind(L"Public Value ", L"Long"), t.Del(1), Press_Key(t.pane, Edit_Key::Enter); },
         {}},
    };
    Expect_Typed(L"Renamed", Renamed_Cls, cases);
}

// A property's accessors, its attribute lines below the Get as the editor writes them.
const wchar_t* const Get_Attr_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Accessors"
Option Explicit
Private mValue As Variant

Public Property Get Value() As Variant
Attribute Value.VB_Description = "The value"
Attribute Value.VB_UserMemId = 0
    Value = mValue
End Property

Public Property Let Value(ByVal v As Variant)
    mValue = v
End Property

Public Property Set Value(ByVal v As Object)
    Set mValue = v
End Property
)";

// The same with the Let first, holding the attribute lines.
const wchar_t* const Let_Attr_Cls = LR"(VERSION 1.0 CLASS
BEGIN
  MultiUse = -1  'True
END
Attribute VB_Name = "Accessors"
Option Explicit
Private mValue As Variant

Public Property Let Value(ByVal v As Variant)
Attribute Value.VB_Description = "The value"
Attribute Value.VB_UserMemId = 0
    mValue = v
End Property

Public Property Get Value() As Variant
    Value = mValue
End Property
)";

// The rule: an accessor renamed by typing on its header takes its own attribute lines along, whichever
// accessor of the property is typed on first, and leaves the others' where they are; undoing the typing
// gives the file back as it was read.
TEST_F(Code_Module, An_Accessor_Renamed_By_Typing_Keeps_Its_Own_Attribute_Lines_And_Undo_Gives_The_File_Back) {
    const std::wstring get = L"Public Property Get Value() As Variant", let = L"Public Property Let Value(ByVal v As Variant)",
                       set = L"Public Property Set Value(ByVal v As Object)";
    const std::wstring desc = L"Attribute Value.VB_Description = \"The value\"", id = L"Attribute Value.VB_UserMemId = 0";
    auto zq = [](std::wstring line) { return line.replace(line.find(L"Value"), 5, L"ValueZq"); };
    struct Case {
        const char* what;
        const wchar_t* file;
        std::vector<std::wstring> typed;  // the headers typed on, in order: Zq behind the name
        Line_Edits lines;
    };
    const Case cases[] = {
        {"the Get that holds them, then the Let", Get_Attr_Cls, {get, let},
         {{get, zq(get)}, {desc, zq(desc)}, {id, zq(id)}, {let, zq(let)}}},
        {"the Let, then the Get that holds them", Get_Attr_Cls, {let, get},
         {{get, zq(get)}, {desc, zq(desc)}, {id, zq(id)}, {let, zq(let)}}},
        {"the Get that holds them alone, beside a Let and a Set of the old name", Get_Attr_Cls, {get},
         {{get, zq(get)}, {desc, zq(desc)}, {id, zq(id)}}},
        {"the Set, then the Let: the Get keeps them under the old name", Get_Attr_Cls, {set, let}, {{let, zq(let)}, {set, zq(set)}}},
        {"the Set, the Get, then the Let", Get_Attr_Cls, {set, get, let},
         {{get, zq(get)}, {desc, zq(desc)}, {id, zq(id)}, {let, zq(let)}, {set, zq(set)}}},
        {"the Get, then the Let that holds them", Let_Attr_Cls, {get, let},
         {{let, zq(let)}, {desc, zq(desc)}, {id, zq(id)}, {get, zq(get)}}},
        {"the Let that holds them alone, beside a Get of the old name", Let_Attr_Cls, {let}, {{let, zq(let)}, {desc, zq(desc)}, {id, zq(id)}}},
    };
    for (const Case& c : cases) {
        qt::Editor_Bld ed;
        auto comp = Load_Class(ed, L"Accessors", c.file);
        auto cm = comp->CodeModule();
        Typist t{*cm, *cm->CodePane()};
        for (const std::wstring& header : c.typed) {
            t.Behind(header, L"Value");
            for (wchar_t ch : std::wstring(L"Zq")) Type_Text(t.pane, std::wstring(1, ch));
        }
        EXPECT_EQ(vb::To_Utf8(sim::Export_Text(*comp)), vb::To_Utf8(With_Lines(c.file, c.lines))) << c.what;
        int undone = 0;
        while (undone < 20 && Undo_Edit(t.pane)) ++undone;
        EXPECT_GE(undone, static_cast<int>(c.typed.size())) << c.what;
        EXPECT_EQ(vb::To_Utf8(sim::Export_Text(*comp)), vb::To_Utf8(With_Lines(c.file, {})))
            << c.what << ": every rename undone, the file is the one read";
    }
}

TEST_F(Code_Module, Find_Writes_Back_The_Range_In_Byte_Columns) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Dim 合計 As Long\n' total 合計値\nx = Total + 1");
    auto cm = ed.Code(L"M");
    long sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_TRUE(cm->Find(L"合計", sl, sc, el, ec, true));
    EXPECT_EQ(sl, 1);
    EXPECT_EQ(sc, 5);  // "Dim " is four bytes
    EXPECT_EQ(ec, 9);  // two double-byte characters
    sl = 1, sc = 9, el = -1, ec = -1;
    // Whole word: 合計値 does not count; line 3 has no 合計.
    EXPECT_FALSE(cm->Find(L"合計", sl, sc, el, ec, true));
    EXPECT_EQ(sl, 1);  // unchanged when nothing was found
    sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_TRUE(cm->Find(L"total", sl, sc, el, ec, true, false));
    EXPECT_EQ(sl, 2);
    sl = 1, sc = 1, el = -1, ec = -1;
    EXPECT_FALSE(cm->Find(L"TOTAL", sl, sc, el, ec, true, true));
    sl = 1, sc = 1, el = -1, ec = -1;
    ASSERT_TRUE(cm->Find(L"T?tal", sl, sc, el, ec, false, true, true));
    EXPECT_EQ(sl, 3);
    EXPECT_EQ(sc, 5);
    EXPECT_EQ(ec, 10);
}

// The find within a line passes over characters that cannot start the target: a start in any place
// (the first four, the next four, the last few), in either case, after text beyond ASCII, and never
// one the line's end cuts short.
TEST_F(Code_Module, Find_In_A_Line_Stops_At_A_Start_In_Any_Place) {
    for (long at = 0; at < 12; ++at) {
        for (const wchar_t* m : {L"val", L"VaL", L"Val"}) {
            std::wstring text = L"合計 xxxxxxxxxxxxx";
            text.replace(static_cast<size_t>(at) + 3, 3, m);
            const long to = static_cast<long>(text.size());
            vbe::Find_Hit hit;
            ASSERT_TRUE(vbe::Find_In_Line(text, L"Val", 0, to, false, false, false, hit)) << at;
            EXPECT_EQ(hit.pos, at + 3);
            EXPECT_EQ(hit.len, 3);
            EXPECT_EQ(vbe::Find_In_Line(text, L"Val", 0, to, false, true, false, hit), std::wstring(m) == L"Val")
                << "case kept " << at;
            EXPECT_FALSE(vbe::Find_In_Line(text, L"val", 0, at + 5, false, false, false, hit)) << "cut short " << at;
            EXPECT_FALSE(vbe::Find_In_Line(text, L"val", at + 4, to, false, false, false, hit)) << "past it " << at;
        }
    }
}

TEST_F(Code_Module, Selections_Are_In_Cp932_Byte_Columns) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Dim 名前 As String ' 日本語\nx");
    auto pane = ed.Code(L"M")->CodePane();
    pane->SetSelection(1, 5, 1, 9);
    EXPECT_EQ(vbe::Selected_Text(*pane), L"名前");
    long sl, sc, el, ec;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ((std::vector<long>{sl, sc, el, ec}), (std::vector<long>{1, 5, 1, 9}));
    pane->SetSelection(1, 6, 1, 8);  // second bytes of 名 and 前: the characters they belong to
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sc, 5);
    EXPECT_EQ(ec, 7);
    pane->SetSelection(1, 200, 2, 50);  // past the end: just behind the last character
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sc, vb::Len_Cp932(ed.Code(L"M")->Line(1)) + 1);
    EXPECT_EQ(ec, 2);
    EXPECT_EQ(Raised([&] { pane->SetSelection(3, 1, 3, 1); }), 5);
    EXPECT_EQ(Raised([&] { pane->SetSelection(1, 9, 1, 5); }), 5);
    // Typing over a selection of Japanese text.
    pane->SetSelection(1, 5, 1, 9);
    vbe::Replace_Selection(*pane, L"氏名");
    EXPECT_EQ(ed.Code(L"M")->Line(1), L"Dim 氏名 As String ' 日本語");
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sc, 9);
}

TEST_F(Code_Module, Keys_Edit_As_In_The_Code_Pane) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Sub A()\n    x = 1\nEnd Sub");
    auto pane = ed.Code(L"M")->CodePane();
    pane->SetSelection(2, 11, 2, 11);
    vbe::Press_Key(*pane, vbe::Edit_Key::Enter);
    vbe::Replace_Selection(*pane, L"y = 2");
    EXPECT_EQ(ed.Code(L"M")->Lines(2, 2), L"    x = 1\r\n    y = 2");
    vbe::Press_Key(*pane, vbe::Edit_Key::Home);  // to the text, then to column 1
    vbe::Press_Key(*pane, vbe::Edit_Key::Home);
    vbe::Press_Key(*pane, vbe::Edit_Key::Back);  // joins with the line above
    EXPECT_EQ(ed.Code(L"M")->Line(2), L"    x = 1    y = 2");
    vbe::Edit_Key key;
    bool shift;
    ASSERT_TRUE(vbe::Parse_Edit_Key(L"Shift+End", key, shift));
    EXPECT_TRUE(shift);
    vbe::Press_Key(*pane, key, shift);
    EXPECT_EQ(vbe::Selected_Text(*pane), L"    y = 2");
    EXPECT_FALSE(vbe::Parse_Edit_Key(L"Ctrl+Q", key, shift));
}

TEST_F(Code_Module, Extending_A_Selection_Keeps_The_Caret_In_View) {
    qt::Editor_Bld ed;
    std::wstring code;
    for (int i = 1; i <= 50; ++i) code += L"x = " + std::to_wstring(i) + L"\n";
    ed.Module(L"M", code);
    auto pane = ed.Code(L"M")->CodePane();
    pane->Set_Visible_Lines(10);
    pane->SetSelection(1, 1, 1, 1);
    for (int i = 0; i < 12; ++i) vbe::Press_Key(*pane, vbe::Edit_Key::Down, true);
    long line, col;
    pane->Caret(line, col);
    EXPECT_EQ(line, 13);
    EXPECT_EQ(pane->TopLine(), 4) << "the caret below the view scrolls it down to the caret";
    pane->SetSelection(30, 1, 30, 1);
    for (int i = 0; i < 15; ++i) vbe::Press_Key(*pane, vbe::Edit_Key::Up, true);
    EXPECT_EQ(pane->TopLine(), 15) << "the caret above the view scrolls it up to the caret";
}

TEST_F(Code_Module, Keywords_Are_Written_In_Their_Case_Outside_Strings_Comments_And_Members) {
    struct Case {
        const char* what;
        const wchar_t* line;
        const wchar_t* shown;
    } cases[] = {
        {"block words", L"    if b then", L"    If b Then"},
        {"any mix of cases, up to the longest words", L"END IF: ELSEif x: Private WITHEVENTS w AS Implements",
         L"End If: ElseIf x: Private WithEvents w As Implements"},
        {"end of a block", L"end if: next i: loop until x", L"End If: Next i: Loop Until x"},
        {"declarations", L"private sub a(byval n as long, optional s as string)", L"Private Sub a(ByVal n As Long, Optional s As String)"},
        {"option words", L"option explicit", L"Option Explicit"},
        {"option compare", L"option compare text", L"Option Compare Text"},
        {"text elsewhere is a name", L"text = compare", L"text = compare"},
        {"declare words", L"private declare ptrsafe function f lib \"k\" alias \"g\" () as long",
         L"Private Declare PtrSafe Function f Lib \"k\" Alias \"g\" () As Long"},
        {"conditional compilation", L"#if vba7 then", L"#If vba7 Then"},
        {"a string keeps its words", L"s = \"if then end\" & x", L"s = \"if then end\" & x"},
        {"a doubled quote stays inside the string", L"s = \"a \"\" if \"\" b\" or c", L"s = \"a \"\" if \"\" b\" Or c"},
        {"a comment keeps its words", L"x = 1 ' if not then", L"x = 1 ' if not then"},
        {"rem is a comment", L"rem if not then", L"Rem if not then"},
        {"members and bang names are the object's", L"ws.select: rs!type = me.string", L"ws.select: rs!type = Me.string"},
        {"named arguments are the procedure's", L"f to:=1, step := 2", L"f to:=1, step := 2"},
        {"bracketed names", L"[if] = not [end]", L"[if] = Not [end]"},
        {"Japanese names and numbers", L"集計 = 10 mod 3", L"集計 = 10 Mod 3"},
    };
    for (const auto& c : cases) {
        std::wstring line = c.line;
        bool comment = false;
        const bool changed = vbe::Keyword_Case(line, comment);
        EXPECT_EQ(line, c.shown) << c.what;
        EXPECT_EQ(changed, line != c.line) << c.what;
        EXPECT_FALSE(comment) << c.what;
    }
    std::vector<std::wstring> lines{L"' a comment that goes on _", L"if this is not code", L"if b then"};
    EXPECT_TRUE(vbe::In_Comment(lines, 2));
    EXPECT_FALSE(vbe::In_Comment(lines, 3));
}

TEST_F(Code_Module, Loading_And_Leaving_A_Typed_Line_Show_Keywords_In_Case_Without_Marking_The_Module_Edited) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"sub a()\n    dim x as long\n    ' for each one _\n    next comment line\nend sub");
    auto cm = ed.Code(L"M");
    EXPECT_EQ(cm->Lines(1, 5), L"Sub a()\r\n    Dim x As Long\r\n    ' for each one _\r\n    next comment line\r\nEnd Sub");
    EXPECT_FALSE(vbe::sim::Dirty(*cm)) << "a module read in counts as unedited";
    auto pane = cm->CodePane();
    pane->Show();
    pane->SetSelection(2, 18, 2, 18);
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"if x then y = 1 else y = 2");
    EXPECT_EQ(cm->Line(3), L"    if x then y = 1 else y = 2") << "the line is as typed while the caret is on it";
    win32::sim::Press_Chord(L"Up");
    EXPECT_EQ(cm->Line(3), L"    If x Then y = 1 Else y = 2") << "the caret left it";
    EXPECT_EQ(cm->Line(2), L"    Dim x As Long");
    win32::sim::Press_Chord(L"End");
    win32::sim::Press_Chord(L"Enter");
    win32::sim::Type_Text(L"do while x");
    win32::sim::Press_Chord(L"Enter");
    EXPECT_EQ(cm->Line(3), L"    Do While x") << "Enter ends the line";
    pane->SetSelection(1, 1, 1, 1);
    win32::sim::Type_Text(L"'");
    win32::sim::Press_Chord(L"Down");
    EXPECT_EQ(cm->Line(1), L"'Sub a()");
}

// A message hook that, at the ";" key, pumps the rest of the queue as a pop-up shown from a hook
// does: Ctrl is let go before the key is translated.
bool g_pumping = false;
win32::LRESULT Pump_At_Semicolon(int code, win32::WPARAM wp, win32::LPARAM lp) {
    const auto* m = reinterpret_cast<const win32::MSG*>(lp);
    if (code == win32::HC_ACTION && !g_pumping && m->message == win32::WM_KEYDOWN && m->wParam == win32::VK_OEM_PLUS) {
        g_pumping = true;
        win32::DoEvents();
        g_pumping = false;
    }
    return win32::CallNextHookEx(0, code, wp, lp);
}


// Keys held with Ctrl do what the editor does with them and edit nothing more: Enter and Tab edit
// nothing (Tab goes to the next window), Backspace and Delete take a word; a character key with Ctrl
// types nothing, even when the key state has moved on by the time the key is translated.
TEST_F(Code_Module, Keys_With_Ctrl_Edit_Only_What_The_Editor_Edits_With_Them) {
    const struct {
        const char* name;
        const wchar_t* chord;
        long col;          // the caret on line 2 before the key
        const wchar_t* line2;
        long lines;
    } cases[] = {
        {"Ctrl+Enter splits nothing", L"Ctrl+Enter", 9, L"    x = alpha + beta", 3},
        {"Ctrl+Tab inserts nothing", L"Ctrl+Tab", 9, L"    x = alpha + beta", 3},
        {"Ctrl+; types nothing", L"Ctrl+;", 9, L"    x = alpha + beta", 3},
        {"Ctrl+Back takes the word before the caret", L"Ctrl+Back", 14, L"    x =  + beta", 3},
        {"Ctrl+Back takes the blanks and the word before them", L"Ctrl+Back", 15, L"    x = + beta", 3},
        {"Ctrl+Delete takes the word after the caret and its blanks", L"Ctrl+Delete", 9, L"    x = + beta", 3},
        {"Ctrl+Delete at the end of the line joins the next", L"Ctrl+Delete", 21, L"    x = alpha + betaEnd Sub", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qt::Editor_Bld ed;
        ed.Module(L"M", L"Sub a()\n    x = alpha + beta\nEnd Sub").Module(L"N", L"Sub b()\nEnd Sub");
        auto other = ed.Code(L"N")->CodePane();
        other->Show();
        auto cm = ed.Code(L"M");
        auto pane = cm->CodePane();
        pane->Show();
        pane->SetSelection(2, c.col, 2, c.col);
        const win32::HHOOK hook = win32::SetWindowsHookExA(win32::WH_GETMESSAGE, Pump_At_Semicolon, 0, win32::GetCurrentThreadId());
        win32::sim::Press_Chord(c.chord);
        win32::UnhookWindowsHookEx(hook);
        EXPECT_EQ(cm->Line(2), std::wstring_view(c.line2));
        EXPECT_EQ(cm->CountOfLines(), c.lines);
        if (std::wstring_view(c.chord) == L"Ctrl+Tab") {
            ASSERT_NE(ed.vbe->ActiveCodePane(), nullptr);
            EXPECT_EQ(ed.vbe->ActiveCodePane()->CodeModule()->Name(), L"N") << "the next window";
        }
    }
}

// A module is held packed from its loading: a Reading reads it unpacked into its room and leaves it
// packed, as do the procedure table, a line's length or text read alone and the lines to save; a
// read through Line or All_Lines, and an edit, unpack it for good. Through all of it the lines read
// as loaded, in a byte a character (ASCII) and in two (Japanese, as a CP932 file reads), and an
// edit that gives a line another width is kept.
TEST_F(Code_Module, A_Packed_Module_Reads_As_Loaded_And_Is_Unpacked_Only_By_A_Read_Or_An_Edit) {
    const struct {
        const char* what;
        std::wstring code;
    } cases[] = {
        {"ASCII", L"Option Explicit\r\nSub A()\r\n    x = 1 ' set x\r\nEnd Sub\r\nFunction B() As Long\r\n    B = 2\r\nEnd Function"},
        {"Japanese", L"Option Explicit\r\n' \u5024\u3092\u8a2d\u5b9a\u3059\u308b\r\nSub A()\r\n    x = \"\uff71\uff72\"\r\nEnd Sub\r\n"
                     L"Function B() As Long\r\n    B = 2\r\nEnd Function"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qt::Editor_Bld ed;
        ed.Module(L"M", c.code).Module(L"N", c.code);
        auto cm = ed.Code(L"M");
        std::vector<std::wstring> model(1);
        for (size_t i = 0; i < c.code.size(); ++i) {
            if (c.code.compare(i, 2, L"\r\n") == 0) model.emplace_back(), ++i;
            else model.back() += c.code[i];
        }
        ASSERT_TRUE(sim::Lines_Packed(*cm));
        const long n = static_cast<long>(model.size());
        ASSERT_EQ(cm->CountOfLines(), n);
        EXPECT_EQ(cm->ProcCountLines(L"B", vbext_pk_Proc), 3);  // the table is made from a copy
        for (long l = 1; l <= n; ++l) {
            std::wstring text;
            cm->Line_Into(l, text);
            EXPECT_EQ(text, model[static_cast<size_t>(l - 1)]);
            EXPECT_EQ(cm->Line_Length(l), static_cast<long>(model[static_cast<size_t>(l - 1)].size()));
        }
        EXPECT_EQ(sim::Lines_To_Save(*cm), model);
        EXPECT_TRUE(sim::Lines_Packed(*cm));
        std::wstring room;
        {
            const CodeModule::Reading reading(*cm, room);
            const std::wstring_view last = cm->Line(n);  // lasts while the reading does
            EXPECT_EQ(cm->All_Lines(), model);
            EXPECT_EQ(cm->Lines(1, n), c.code);
            EXPECT_EQ(last, model.back());
        }
        EXPECT_TRUE(sim::Lines_Packed(*cm)) << "packed again when the reading ends";
        size_t chars = 0;
        for (const auto& l : model) chars += l.size();
        EXPECT_GE(room.size(), chars) << "the room keeps the storage for the next module";
        // An edit inside a reading that gives a line Japanese or ASCII text unpacks the module for good.
        {
            const CodeModule::Reading reading(*cm, room);
            EXPECT_EQ(cm->Line(2), model[1]);
            cm->ReplaceLine(2, L"' \u65e5\u672c and ASCII");
            cm->ReplaceLine(4, L"    x = 3");
        }
        std::vector<std::wstring> edited = model;
        edited[1] = L"' \u65e5\u672c and ASCII";
        edited[3] = L"    x = 3";
        EXPECT_FALSE(sim::Lines_Packed(*cm));
        EXPECT_EQ(cm->All_Lines(), edited);
        // A line read alone outside a reading unpacks the other module for good.
        auto other = ed.Code(L"N");
        ASSERT_TRUE(sim::Lines_Packed(*other));
        EXPECT_EQ(other->Line(3), model[2]);
        EXPECT_FALSE(sim::Lines_Packed(*other));
        EXPECT_EQ(other->All_Lines(), model);
    }
}

// Lines with a character beyond the BMP stay as they are: packing would not keep it in two bytes.
TEST_F(Code_Module, A_Module_With_A_Character_Beyond_The_BMP_Is_Not_Packed) {
    qt::Editor_Bld ed;
    ed.Module(L"M", L"Sub A()\r\n    s = \"\U0001F600\"\r\nEnd Sub");
    auto cm = ed.Code(L"M");
    EXPECT_FALSE(sim::Lines_Packed(*cm));
    EXPECT_EQ(cm->Line(2), L"    s = \"\U0001F600\"");
}

}  // namespace
