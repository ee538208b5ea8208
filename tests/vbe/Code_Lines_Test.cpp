// A module's lines held in one buffer: edits against a plain list of lines, and what loading keeps.
#include <gtest/gtest.h>

#include <random>

#include "platform/vbe/Code_Lines.h"
#include "platform/vbe/Module_Text.h"

namespace {

// The lines of a text as the editor cuts them: CR LF, CR or LF; "" is one empty line.
std::vector<std::wstring> Cut(std::wstring_view text) {
    std::vector<std::wstring> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

TEST(Code_Lines, Edits_Agree_With_A_List_Of_Lines_Through_Compaction_And_Views_Of_Its_Own_Text) {
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    const std::wstring words[] = {L"", L"x", L"Dim a As Long", L"    If a Then b = 1 ' 日本語", L"End Sub\r\nSub B()",
                                  L"a\rb\nc\r\n", L"\r\n", L"        Call Something_Much_Longer(1, 2, 3)"};
    vbe::Code_Lines lines(std::vector<std::wstring>{L"Sub A()", L"End Sub"});
    std::vector<std::wstring> model{L"Sub A()", L"End Sub"};
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(rng() % 5);
        std::wstring text = words[pick(std::size(words))];
        if (op == 4 && !model.empty()) text = std::wstring(lines[pick(lines.size())]).substr(0, 20);
        if (op == 0 || model.empty()) {  // insert
            const size_t at = pick(model.size() + 1);
            const auto add = Cut(text);
            EXPECT_EQ(lines.Splice(at, 0, text), add.size());
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
        } else if (op == 1) {  // delete
            const size_t at = pick(model.size()), count = 1 + pick(std::min<size_t>(3, model.size() - at));
            lines.Erase(at, count);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at), model.begin() + static_cast<std::ptrdiff_t>(at + count));
        } else {  // replace one line, also with a view of a line of the same buffer
            const size_t at = pick(model.size());
            const std::wstring_view put = op == 3 ? lines[pick(lines.size())] : std::wstring_view(text);
            const auto add = Cut(put);
            EXPECT_EQ(lines.Splice(at, 1, put), add.size());
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
        }
        ASSERT_EQ(lines, model) << "step " << step;
        // Text no line uses is given back when text is added.
        if (op == 0) { ASSERT_LE(lines.Held(), 2 * lines.Live() + 1024 + 64) << "step " << step; }
    }
}

TEST(Code_Lines, A_Line_Rewritten_In_Place_Leaves_Its_Neighbours) {
    vbe::Code_Lines lines{L"end if", L"x", L"dim y"};
    auto c = lines.Chars(0);
    c[0] = L'E', c[4] = L'I';
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"End If", L"x", L"dim y"}));
    EXPECT_EQ(lines.Splice(1, 1, L""), 1u);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"End If", L"", L"dim y"}));
}

// Loading keeps the file's text as the buffer: the code lines are spans of it, the header and hidden
// lines taken out, and each line's end kept for saving.
TEST(Code_Lines, A_Parsed_Module_Keeps_Its_Code_Lines_As_Spans_Of_The_File_Text) {
    const std::wstring text =
        L"VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"C\"\r\n"
        L"Option Explicit\r\nPublic Property Get Item()\nAttribute Item.VB_UserMemId = 0\r\nEnd Property\rlast";
    vbe::Module_Text m;
    vbe::Text_Error err;
    ASSERT_TRUE(vbe::Parse_Module_Text(text, m, err));
    EXPECT_EQ(m.code, (std::vector<std::wstring>{L"Option Explicit", L"Public Property Get Item()", L"End Property", L"last"}));
    ASSERT_EQ(m.hidden.size(), 1u);
    EXPECT_EQ(m.hidden[0].after, 2);
    EXPECT_EQ(m.head.size(), 5u);
    EXPECT_FALSE(m.final_newline);
    EXPECT_EQ(m.code.Held(), text.size());  // no copy of the text
    // The mixed ends come back as the file had them.
    std::vector<vbe::Line_Part> parts;
    const auto lines = vbe::Compose_Module_Lines(m.head, m.code, m.hidden, L"C", &parts);
    EXPECT_EQ(vbe::Join_Lines(lines, parts, m.ends, m.final_newline), text);
}

TEST(Code_Lines, A_Line_Of_A_Designer_Block_Is_No_Attribute_Of_The_Module) {
    // A form whose designer block holds a line that reads as the name attribute: the module's name
    // and attributes come from the lines after the block, and the text is written back as it was,
    // under its name or a new one.
    const std::wstring text =
        L"VERSION 5.00\r\nBegin {C62A69F0-16DC-11CE-9E98-00AA00574A4F} F \r\n   Caption = \"F\"\r\n"
        L"Attribute VB_Name = \"Other\"\r\nAttribute VB_PredeclaredId = False\r\nEnd\r\n"
        L"Attribute VB_Name = \"F\"\r\nAttribute VB_PredeclaredId = True\r\nSub A()\r\nEnd Sub\r\n";
    vbe::Module_Text m;
    vbe::Text_Error err;
    ASSERT_TRUE(vbe::Parse_Module_Text(text, m, err));
    EXPECT_EQ(m.name, L"F");
    EXPECT_TRUE(m.predeclared);
    EXPECT_EQ(vbe::Compose_Module_Text(m.head, m.code, m.hidden, m.final_newline, L"F"), text);
    const std::wstring renamed = vbe::Compose_Module_Text(m.head, m.code, m.hidden, m.final_newline, L"G");
    EXPECT_NE(renamed.find(L"Attribute VB_Name = \"Other\"\r\n"), std::wstring::npos) << "the block's line stays";
    EXPECT_NE(renamed.find(L"End\r\nAttribute VB_Name = \"G\"\r\n"), std::wstring::npos);
}

// Lines packed in each width read back as they were: by line, copied out, lent and unpacked, with
// lines of every length around the 8- and 32-character steps of the packing, the odd character at
// every place in them.
TEST(Code_Lines, Packed_Lines_Read_Back_As_They_Were_In_Every_Width) {
    const struct {
        const char* what;
        std::wstring odd;  // a character put into the lines, or none
        unsigned width;    // bytes a character packed; 0: the lines stay as they are
    } cases[] = {
        {"code in ASCII", L"", 1},
        {"Latin-1 accents", L"\u00e9", 1},
        {"a Japanese comment, as a CP932 file reads", L"\u65e5\u672c\u8a9e", 2},
        {"half-width katakana, a lone surrogate, U+FFFF", std::wstring{L'\uff71', wchar_t(0xDC80), wchar_t(0xFFFF)}, 2},
        {"the first character beyond the BMP", std::wstring{wchar_t(0x10000)}, 0},
        {"a value past U+10FFFF, as a file's kept bytes read", std::wstring{wchar_t(0x110000)}, 0},
    };
    const std::wstring base = L"    If Cells(i, 2).Value = \"x\" Then Call Something_Longer(1, 2) ' note ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::wstring> model;
        for (size_t len = 0; len <= 70; ++len) {
            std::wstring l = base.substr(0, len);
            if (len > 0 && !c.odd.empty()) l[len % l.size()] = c.odd[len % c.odd.size()];
            model.push_back(l);
        }
        vbe::Code_Lines lines(model);
        const size_t held = lines.Held(), live = lines.Live();
        lines.Pack();
        ASSERT_EQ(lines.Packed(), c.width != 0);
        EXPECT_EQ(lines.Packed_Bytes(), held * c.width);
        EXPECT_EQ(lines.size(), model.size());
        EXPECT_EQ(lines.Held(), held);
        for (size_t i = 0; i < model.size(); ++i) {
            std::wstring out = L"<";
            lines.Append_Line(i, out);
            ASSERT_EQ(out, L"<" + model[i]) << "line " << i;
            ASSERT_EQ(lines.Length(i), model[i].size());
        }
        // A copy into lines that held more keeps their storage; the copied lines read as the model.
        vbe::Code_Lines copy(std::vector<std::wstring>(3, std::wstring(2 * held, L'#')));
        lines.Unpack_Into(copy);
        EXPECT_EQ(copy, model);
        EXPECT_EQ(copy.Live(), live);
        EXPECT_EQ(lines.Packed(), c.width != 0);  // the copy leaves them packed
        // Lent storage: read as wide characters, given back, packed again.
        std::wstring room(2 * held, L'#');
        lines.Lend(room);
        EXPECT_FALSE(lines.Packed());
        EXPECT_EQ(lines, model);
        EXPECT_EQ(lines.Live(), live);  // the room's storage past the lines is no line's
        lines.Take_Back(room);
        EXPECT_EQ(lines.Packed(), c.width != 0);
        EXPECT_EQ(room.size(), 2 * held);
        EXPECT_EQ(lines.Live(), live) << "the room's storage is no longer counted";
        lines.Unpack();
        EXPECT_FALSE(lines.Packed());
        EXPECT_EQ(lines, model);
        EXPECT_EQ(lines.Held(), held);
        EXPECT_EQ(lines.Live(), live);
        // Unpacked lines take edits of any width again.
        lines.Splice(1, 1, L"x = \"\U0001F600\" ' \u65e5");
        model[1] = L"x = \"\U0001F600\" ' \u65e5";
        EXPECT_EQ(lines, model);
    }
}

// Lines lent and then edited (unpacked first, as the module does before an edit) keep the lent
// storage and the edit; the room gets none of it back.
TEST(Code_Lines, Lines_Edited_While_Lent_Keep_The_Edit) {
    vbe::Code_Lines lines{L"Sub A()", L"    x = 1", L"End Sub"};
    lines.Pack();
    ASSERT_TRUE(lines.Packed());
    std::wstring room;
    lines.Lend(room);
    lines.Unpack();
    lines.Splice(1, 1, L"    x = \"\u65e5\u672c\"");
    lines.Take_Back(room);
    EXPECT_FALSE(lines.Packed());
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"Sub A()", L"    x = \"\u65e5\u672c\"", L"End Sub"}));
    EXPECT_TRUE(room.empty());
}

TEST(Code_Lines, A_Header_Gives_The_Module_One_Name) {
    // Saving writes the module's name into every name line of the header: two lines of one name are
    // written back as they were (and both take a new name), two names are refused at the second.
    const std::wstring same = L"Attribute VB_Name = \"A\"\r\nAttribute VB_Name =   \"A\"\r\nSub Run()\r\nEnd Sub\r\n";
    vbe::Module_Text m;
    vbe::Text_Error err;
    ASSERT_TRUE(vbe::Parse_Module_Text(same, m, err));
    EXPECT_EQ(m.name, L"A");
    EXPECT_EQ(m.name_line, 1);
    EXPECT_EQ(vbe::Compose_Module_Text(m.head, m.code, m.hidden, m.final_newline, L"A"), same);
    EXPECT_EQ(vbe::Compose_Module_Text(m.head, m.code, m.hidden, m.final_newline, L"B"),
              L"Attribute VB_Name = \"B\"\r\nAttribute VB_Name = \"B\"\r\nSub Run()\r\nEnd Sub\r\n");
    const std::wstring two = L"VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"A\"\r\nAttribute VB_Exposed = False\r\n"
                             L"Attribute VB_Name = \"B\"\r\nSub Run()\r\nEnd Sub\r\n";
    EXPECT_FALSE(vbe::Parse_Module_Text(two, m, err));
    EXPECT_EQ(err.line, 6);
    EXPECT_EQ(err.what, L"a second Attribute VB_Name line: \"B\", after \"A\" on line 4");
}

}  // namespace
