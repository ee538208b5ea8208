// Ranges and the selection: start and end clamped and taken along, the selection kept before the
// final paragraph mark, MoveUntil both ways, MoveStart by line out of a table cell, and the tables a
// selection touches with their cells.
#include <gtest/gtest.h>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace office::word;

class Word_Range : public qt::Word_Env {
protected:
    Selection Sel() { return doc_.Windows(1).Selection(); }
};

TEST_F(Word_Range, Start_And_End_Are_Clamped_To_The_Story_And_Take_Each_Other_Along) {
    struct Case {
        const char* name;
        long start, end;
        bool set_start;
        long value;
        long want_start, want_end;
    };
    // "abcdef" CR: seven positions.
    const Case cases[] = {
        {"start inside", 1, 4, true, 2, 2, 4},
        {"start past the end takes the end along", 1, 4, true, 5, 5, 5},
        {"start past the story", 1, 4, true, 999, 7, 7},
        {"negative start", 1, 4, true, -3, 0, 4},
        {"end before the start takes the start along", 3, 5, false, 1, 1, 1},
        {"end past the story", 3, 5, false, 999999, 3, 7},
    };
    doc_.Range().Text(L"abcdef");
    for (const Case& c : cases) {
        Range r = doc_.Range(c.start, c.end);
        if (c.set_start) {
            r.Start(c.value);
        } else {
            r.End(c.value);
        }
        EXPECT_EQ(r.Start(), c.want_start) << c.name;
        EXPECT_EQ(r.End(), c.want_end) << c.name;
    }
}

TEST_F(Word_Range, A_Collapsed_Selection_Stands_Before_The_Final_Paragraph_Mark_At_The_Latest) {
    doc_.Range().Text(L"abc");
    Selection s = Sel();
    s.End(999999);
    EXPECT_EQ(s.End(), 4) << "a selection that is not collapsed may hold the final mark";
    s.Start(999999);
    EXPECT_EQ(s.Start(), 3);
    EXPECT_EQ(s.End(), 3);
    doc_.Range(1, 2).Select();
    EXPECT_EQ(s.Text(), L"b");
    EXPECT_EQ(app_.Selection().Range().Text(), L"b");
}

TEST_F(Word_Range, MoveUntil_Collapses_And_Moves_To_The_Next_Or_Previous_Character_Of_The_Set) {
    struct Case {
        const char* name;
        long start, end, count;
        const wchar_t* cset;
        long moved, at;
    };
    // "ab" CR "cd" CR "ef" CR, final CR
    const Case cases[] = {
        {"forward from a caret", 4, 4, wdForward, L"\r", 1, 5},
        {"forward from a range collapses to its end", 0, 4, wdForward, L"\r", 1, 5},
        {"forward standing before the character moves nothing", 2, 2, wdForward, L"\r", 0, 2},
        {"forward limited by the count", 3, 3, 1, L"\r", 1, 4},
        {"forward with no character of the set goes to the story's end", 0, 0, wdForward, L"x", 10, 10},
        {"backward to just after the previous one", 4, 7, wdBackward, L"\r", -1, 3},
        {"backward with none goes to the start", 4, 4, wdBackward, L"x", -4, 0},
        {"any character of the set", 7, 7, wdBackward, L"zc", -3, 4},
    };
    doc_.Range().Text(L"ab\rcd\ref\r");
    for (const Case& c : cases) {
        Range r = doc_.Range(c.start, c.end);
        EXPECT_EQ(r.MoveUntil(c.cset, c.count), c.moved) << c.name;
        EXPECT_EQ(r.Start(), c.at) << c.name;
        EXPECT_EQ(r.End(), c.at) << c.name;
    }
}

TEST_F(Word_Range, MoveStart_By_Line_Goes_From_Cell_To_Cell_Then_Past_The_Row) {
    qt::Doc_Fill(doc_).Para(L"p").Table({{L"ab", L"cd"}}).Para(L"q");
    // p CR | a b CELL | c d CELL | ROW | q CR | final CR: twelve positions
    struct Case {
        const char* name;
        long start, end, count;
        long moved, want_start, want_end;
    };
    const Case cases[] = {
        {"from a match in the first cell to the next cell", 2, 4, 1, 1, 5, 5},
        {"from the last cell to the row's end", 5, 5, 1, 1, 8, 8},
        {"from the row's end out of the table", 8, 8, 1, 1, 9, 9},
        {"two lines from the body into the table", 0, 0, 2, 2, 5, 5},
        {"back from the middle of a cell to its start", 6, 6, -1, -1, 5, 6},
        {"back from a cell's start to the previous cell", 5, 5, -1, -1, 2, 5},
        {"never past the final paragraph mark", 9, 9, 5, 2, 11, 11},
    };
    for (const Case& c : cases) {
        Selection s = Sel();
        s.Start(0);
        s.End(c.end);
        s.Start(c.start);
        EXPECT_EQ(s.MoveStart(wdLine, c.count), c.moved) << c.name;
        EXPECT_EQ(s.Start(), c.want_start) << c.name;
        EXPECT_EQ(s.End(), c.want_end) << c.name;
    }
}

TEST_F(Word_Range, The_Selection_Counts_The_Outermost_Tables_It_Touches_And_Reads_Their_Cells) {
    qt::Doc_Fill fill(doc_);
    fill.Para(L"top").Table({{L"【書式No】", L"R01", L"名", L"モジュール一覧"}, {L"x", L"y", L"z", L"w"}}).Para(L"mid");
    fill.Table({{L"1", L"2"}, {L"34", L"5"}}).Para(L"end");
    Story& s = fill.Story();
    // The second table's second row: its first cell spans both columns ("34"), so the row has one cell.
    for (long i = 0; i < s.Size(); ++i)
        if (s.Chars[static_cast<size_t>(i)].Ch == L'3') {
            // 3 4 CELL 5 CELL ROW: merge "34" across both columns and drop the "5" cell.
            auto m = std::make_shared<Mark>(*s.Chars[static_cast<size_t>(i + 2)].Mk);
            m->Cell.Span = 2;
            s.Chars[static_cast<size_t>(i + 2)].Mk = m;
            s.Erase(i + 3, i + 5);
            break;
        }
    // A table nested in the first table's first cell is not counted on its own.
    long first_cell_end = 4 + 6;
    s.Insert(first_cell_end, qt::Doc_Fill::Table_Items({{L"n"}}, {}, 2));

    Selection sel = Sel();
    struct Case {
        const char* name;
        long start, end, count;
    };
    const Case cases[] = {
        {"caret before the tables", 0, 0, 0},
        {"caret in a cell", 5, 5, 1},
        {"caret in the nested table", first_cell_end, first_cell_end, 1},
        {"a selection over both tables", 2, s.Size() - 3, 2},
    };
    for (const Case& c : cases) {
        sel.Start(0);
        sel.End(c.end);
        sel.Start(c.start);
        EXPECT_EQ(sel.Tables().Count(), c.count) << c.name;
    }
    sel.Start(5);
    sel.End(5);
    Table t = sel.Tables()(1);
    EXPECT_EQ(t.Cell(1, 2).Range().Text(), L"R01\r\a");
    EXPECT_EQ(t.Cell(1, 4).Range().Text(), L"モジュール一覧\r\a");
    EXPECT_EQ(t.Rows_Count(), 2);
    EXPECT_EQ(qt::Err_Of([&] { t.Cell(1, 5); }), 5941);
    EXPECT_EQ(qt::Err_Of([&] { t.Cell(3, 1); }), 5941);
    EXPECT_EQ(qt::Err_Of([&] { sel.Tables()(2); }), 5941);
    sel.End(s.Size() - 3);
    Table second_table = sel.Tables()(2);
    EXPECT_EQ(second_table.Rows_Count(), 2) << "a row with a merged cell stays in its table";
    EXPECT_EQ(second_table.Cell(2, 1).Range().Text(), L"34\r\a");
    EXPECT_EQ(qt::Err_Of([&] { second_table.Cell(2, 2); }), 5941)
        << "cells are counted as they stand in the row";
}

// Fitting a table to its content: each column as wide as its widest cell, and the widest narrowed
// alike when the table would pass the body of its page (A4 portrait: 8504 twips); the widths stay in
// the file written.
TEST_F(Word_Range, A_Table_Fitted_To_Its_Content_Keeps_Each_Cell_Whole_Within_The_Page) {
    const std::wstring comment = L"ウィンドウメニューのコマンドを送るときのメッセージ番号、システムメニューから選ばれた項目を表す";
    qt::Doc_Fill fill(doc_);
    fill.Para(L"top")
        .Table({{L"No", L"名前", L"公開", L"値", L"説明"},
                {L"1", L"WM_SYSCOMMAND", L"★", L"&HF000&", comment},
                {L"2", L"SC_MOVE", L"", L"&HF010&", L"移動"}})
        .Para(L"end");
    Selection sel = Sel();
    sel.Start(5);
    sel.End(5);
    Table t = sel.Tables()(1);
    t.AutoFitBehavior(wdAutoFitContent);
    EXPECT_EQ(qt::Err_Of([&] { t.AutoFitBehavior(wdAutoFitWindow); }), 5) << "only the content's widths are made";

    // The grid every row carries, and each cell's own width.
    const auto grid = [](const std::wstring& extra) {
        std::vector<long> w;
        for (size_t at = extra.find(L"<w:gridCol w:w=\""); at != std::wstring::npos; at = extra.find(L"<w:gridCol w:w=\"", at + 1))
            w.push_back(std::stol(extra.substr(at + 16)));
        return w;
    };
    Story& s = fill.Story();
    std::vector<long> widths;
    long rows = 0;
    for (long i = 0; i < s.Size(); ++i) {
        const Pos& x = s.Chars[static_cast<size_t>(i)];
        if (x.Ch == Chr_Row) {
            ++rows;
            if (widths.empty()) widths = grid(x.Mk->Row.Table_Extra);
            EXPECT_EQ(grid(x.Mk->Row.Table_Extra), widths) << "every row of the table carries one grid";
            EXPECT_NE(x.Mk->Row.Table_Extra.find(L"<w:tblLayout w:type=\"fixed\"/>"), std::wstring::npos);
        }
        if (x.Ch == Chr_Cell) {
            EXPECT_EQ(x.Mk->Cell.Extra.find(L"<w:tcW w:w=\""), 0u) << "each cell has its width";
        }
    }
    ASSERT_EQ(rows, 3);
    ASSERT_EQ(widths.size(), 5u);
    long total = 0;
    for (long w : widths) total += w;
    EXPECT_LE(total, 8504) << "within the page's body";
    EXPECT_GE(total, 8504 - 5) << "a table that needs more than the body takes all of it";
    // A column of short texts is as wide as its widest (at least three fifths of an em a letter at
    // 10.5 points, a capital three quarters, and the cell's margins).
    EXPECT_GE(widths[1], (13 * 3 / 4) * 210 + 216) << "WM_SYSCOMMAND on one line";
    EXPECT_GE(widths[3], 7 * 126 + 216) << "&HF000& on one line";
    EXPECT_GE(widths[2], 2 * 210 + 216) << "the heading 公開 on one line";
    EXPECT_LT(widths[2], widths[1]) << "a column of one star is narrow";
    EXPECT_LT(widths[0], widths[2]);
    EXPECT_LT(widths[4], static_cast<long>(comment.size()) * 210) << "the long comment wraps";
    EXPECT_GT(widths[4], widths[1]) << "and takes the room the others leave";

    // Written and read again, the widths stay.
    doc_.SaveAs(L"C:\\fitted.docx");
    doc_.Close();
    Document again = app_.Documents().Open(L"C:\\fitted.docx");
    const Story& back = sim::Body(again);
    for (const Pos& x : back.Chars)
        if (x.Ch == Chr_Row) {
            EXPECT_EQ(grid(x.Mk->Row.Table_Extra), widths);
        }
}

}  // namespace
