// The generation run and the generators: the documents written, read back as data (paragraphs, table
// rows as cell texts, section breaks with their page setup, pictures by their pixels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Tol.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/Range_Control.h"
#include "platform/win32/Win_Clip.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/forms/Globals.h"
#include "tests/docgen/Rpt_Env.h"
#include "tests/office/Word_Builder.h"
#include "tests/support/Rx.h"
#include "toolwin/Mod_FormS_Frm.h"

namespace {

namespace w = office::word;
using V = std::vector<std::wstring>;
using namespace Mod_Main;

// The options of the kind, set in the window after it was chosen.
struct Opt {
    long rows = 0;  // rows per page, 0: no paging
    long head = 1, foot = 1;
    long pos = 0;  // 0 at the caret, 1 at the end of the document
    const wchar_t* sys = L"SYS";  // the system name
};

class Gen : public dg::Rpt_Env {
protected:
    // Chooses the kind, sets the options and runs the generation, answering the target question with
    // `answer` when given.
    static void Run(Frm_Report& f, long kind, const Opt& o = {}, int answer = win32::IDNO) {
        Pick(f, kind);
        Box(f, L"FCk_CPage", o.rows > 0 ? 1 : 0);
        if (o.rows > 0) f.Ctl<forms::TextBox>(L"FTx_CPage").Text(std::to_wstring(o.rows));
        Box(f, L"FCk_CmHed", o.head);
        Box(f, L"FCk_CmFot", o.foot);
        f.Ctl<forms::OptionButton>(L"FOp_Posit", o.pos).Value(true);
        f.Ctl<forms::TextBox>(L"FTx_SysNm").Text(o.sys);
        if (answer) win32::sim::Answer_Message_Box(answer);
        f.FBt_Report_Click();
    }
    static void Box(Frm_Report& f, const wchar_t* name, long v) { f.Ctl<forms::CheckBox>(name).Value(v); }
    static w::Document Target() { return MMn_WrdApp.ActiveDocument(); }
    static V Snap(const w::Document& d) { return w::sim::Snapshot(d); }
    static std::string Show(const V& v) {
        std::string s;
        for (const auto& l : v) s += vb::To_Utf8(l) + "\n";
        return s;
    }
    // The table rows of a snapshot that are no header rows (those are bold).
    static V Rows(const V& snap) {
        const qt::Rx pic(LR"(\[picture [^\]]*\])");
        V out;
        for (const auto& l : snap)
            if (l.rfind(L"row |", 0) == 0 && l.find(L"{b:") == std::wstring::npos)
                out.push_back(pic.Replace(l, L"[pic]"));
        return out;
    }
    // The heading blocks in order: "C" for a common header (the project's icon, its name and the
    // system name), "H" for a heading (the report's title), "F1" for a common footer naming page block
    // 1, "S" for a section break.
    static V Blocks(const V& snap) {
        V out;
        static const qt::Rx common(LR"(^¶ \[picture [^\]]*\] Book1 SYS )"), title(LR"(^¶ \{b( \d+pt)?:[^}]*\}$)"),
            footer(LR"(^¶ Book1 - (\d+) -$)");
        for (const auto& l : snap) {
            if (l.rfind(L"=== section", 0) == 0) out.push_back(L"S");
            else if (common.Test(l)) out.push_back(L"C");
            else if (title.Test(l)) out.push_back(L"H");
            else if (auto m = footer.First(l)) out.push_back(L"F" + (*m)[1]);
        }
        if (!out.empty()) out.pop_back();  // the document's own last section
        return out;
    }
    // The pictures of the document, in order, by their pixels.
    static std::vector<forms::Bitmap> Pics(const w::Document& d) {
        std::vector<forms::Bitmap> out;
        for (const w::Pos& p : w::sim::Body(d).Chars)
            if (p.Ch == w::Chr_Pict && p.Mk && p.Mk->Pict) out.push_back(p.Mk->Pict->Pixels);
        return out;
    }
    // The icon of the window's image list as a report shows it: yellow drawn white.
    static forms::Bitmap Icon(Frm_Report& f, const std::wstring& key) {
        forms::Bitmap b = *f.Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1).ListImages().Item(key).Pic;
        for (auto& c : b.Pixels)
            if (c == 0x00FFFF) c = 0xFFFFFF;
        return b;
    }
    static V Lines_With(const V& v, const std::wstring& text) {
        V out;
        for (const auto& l : v)
            if (l.find(text) != std::wstring::npos) out.push_back(l);
        return out;
    }
    static void Ok() { win32::sim::Answer_Message_Box(win32::IDOK); }
    // The messages shown that hold the text.
    static size_t Box_Count(const std::wstring& text) {
        size_t n = 0;
        for (const auto& b : Boxes()) n += b.find(text) != std::wstring::npos;
        return n;
    }
    // Closes the target unsaved, so that the next run asks again.
    static void Drop_Target() { Target().Close(w::wdDoNotSaveChanges); }
};

// ---- Module and member lists ------------------------------------------------------------------------

inline constexpr const wchar_t* ModB_Code = LR"(Option Explicit
Private Declare Function GetTickCount Lib "kernel32" () As Long

Public Function Calc() As Long
End Function

Public Sub Run()
End Sub

Public Property Get Value() As Long
End Property

Public Property Let Value(ByVal v As Long)
End Property)";

inline constexpr const wchar_t* Class1_Code = LR"(Option Explicit
Public Const A = 1
Dim b As Long, c(1 To 3) As String
Private WithEvents app As Application
Public Event Done()
Private Enum E1
    e_a
End Enum
Dim x As Long, _
    y As Long
Private Type T
    m1 As Long
End Type
Private Type T2
    n1 As String ' first
    ' a comment line
    n2(3) As Integer
End Type

Public Sub Go()
End Sub)";

std::wstring Many_Vars() {
    std::wstring s = L"Option Explicit\n";
    for (int i = 1; i <= 25; ++i) s += L"Dim v" + std::to_wstring(100 + i).substr(1) + L" As Long\n";
    return s + L"\nSub Use()\nEnd Sub";
}

class Lists : public Gen {
protected:
    void Build(qa::Prj_Bld& b) override {
        b.Module(L"modB", ModB_Code).Module(L"ModA", Many_Vars()).Class(L"Class1", Class1_Code);
    }
};

TEST_F(Lists, Modules_Come_In_Collation_Order_And_Members_Sorted_By_Kind_Without_The_Api) {
    Frm_Report& f = Open(L"modB", 4);
    Run(f, 1);
    V snap = Snap(Target());
    EXPECT_EQ(Rows(snap), (V{L"row | 1 | Class | Class1 |  | [pic] |", L"row | 2 | Module | ModA |  | [pic] |",
                             L"row | 3 | Module | modB |  | [pic] |"}))
        << Show(snap);
    // Each picture keyword is the icon of its kind, yellow drawn white: the project's in the common
    // header and the heading, the modules' in the rows.
    std::vector<forms::Bitmap> pics = Pics(Target());
    const std::vector<forms::Bitmap> want = {Icon(f, L"C_Prj"), Icon(f, L"C_Prj"), Icon(f, L"C_Class"),
                                             Icon(f, L"C_Module"), Icon(f, L"C_Module")};
    ASSERT_EQ(pics.size(), want.size()) << Show(snap);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(pics[i] == want[i]) << "picture " << i;
    for (const auto& b : pics)
        EXPECT_EQ(std::count(b.Pixels.begin(), b.Pixels.end(), 0x00FFFFu), 0) << "no yellow is left";
    EXPECT_NE(pics[0].Pixels, (*f.Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1).ListImages().Item(L"C_Prj").Pic).Pixels);

    // Members: the declarations part first, then by kind and name; the API is left out. Three rows a
    // page: the second page holds two member rows and one empty row after a section break.
    Drop_Target();
    Run(f, 11, {3, 0, 1});
    snap = Snap(Target());
    EXPECT_EQ(Rows(snap), (V{L"row | 1 |  | Declare |  |  | [pic] |", L"row | 2 | Sub | Run |  | ★ | [pic] |",
                             L"row | 3 | Function | Calc |  | ★ | [pic] |",
                             L"row | 4 | Property(Get) | Value(Get) |  | ★ | [pic] |",
                             L"row | 5 | Property(Let) | Value(Let) |  | ★ | [pic] |", L"row |  |  |  |  |  |  |"}))
        << Show(snap);
    EXPECT_EQ(Blocks(snap), (V{L"H", L"F1", L"S", L"H", L"F2"})) << Show(snap);
    // The members' heading names the module by its icon and name.
    pics = Pics(Target());
    ASSERT_EQ(pics.size(), 7u) << "a heading per page and five rows\n" << Show(snap);
    EXPECT_TRUE(pics[0] == Icon(f, L"C_Module"));
    EXPECT_EQ(Lines_With(snap, L"] modB Module ").size(), 2u) << Show(snap);
}

TEST_F(Lists, Declaration_Lists_Hold_Their_Kinds_Only_And_The_Type_List_The_Chosen_Type) {
    Frm_Report& f = Open(L"Class1", 3);
    struct Case {
        long kind;
        V rows;
    };
    const Case cases[] = {
        {2, {L"row | 1 | b |  | Long |  |  |  |", L"row | 2 | c |  | String | (1 To 3) |  |  |", L"row | 3 | app |  | Application |  |  |  |",
             L"row | 4 | Done | ★ | Event |  | () |  |", L"row | 5 | x |  | Long |  |  |  |", L"row | 6 | y |  | Long |  |  |  |"}},
        {3, {L"row | 1 | A | ★ |  |  | 1 |  |"}},
        {4, {L"row | 1 | T |  | Type |  |  |  |", L"row | 2 | T2 |  | Type |  |  |  |"}},
    };
    for (const Case& c : cases) {
        Run(f, c.kind);
        const V snap = Snap(Target());
        EXPECT_EQ(Rows(snap), c.rows) << c.kind << "\n" << Show(snap);
        Drop_Target();
    }
    Pick(f, 5);
    f.FCx_TypNm->ListIndex(1);
    Box(f, L"FCk_CPage", 0);
    win32::sim::Answer_Message_Box(win32::IDNO);
    f.FBt_Report_Click();
    const V snap = Snap(Target());
    EXPECT_EQ(Rows(snap), (V{L"row | 1 | n1 | String |  | first |", L"row | 2 | n2 | Integer | (3) |  |"})) << Show(snap);
    EXPECT_FALSE(Lines_With(snap, L"T2 ").empty()) << "the headings show the chosen type\n" << Show(snap);
}

// The columns of a generated list take what their cells hold within the page: the names and values
// of a module of window constants whole on one line each (a long comment beside them wraps rather than
// breaking a name), the column of stars as narrow as its heading, the comments the room that is left.
// A person's own format document keeps the widths its tables have.
class Fit : public Gen {
protected:
    void Build(qa::Prj_Bld& b) override {
        b.Module(L"modWin", LR"(Option Explicit
Public Const WM_SYSCOMMAND As Long = &H112  ' ウィンドウメニューのコマンドを送るときのメッセージ番号（システムメニューから選ばれた項目）
Private Const SC_CLOSE As Long = &HF060&  ' 閉じる
Public Const SC_MAXIMIZE As Long = &HF030&

Public Sub Go()
End Sub)");
        b.Module(L"modGdi", LR"(Option Explicit
Public Const VTBL_GET_SETTINGS As Long = 6  ' 設定を取り出すメソッドの仮想関数表での位置（インターフェイスの定義の順に数えたもの）
Private Const CLSID_PNG As String = "{557CF406-1A04-11D3-9A73-0000F81EF32E}"  ' GdipSaveImage に渡す PNG 形式のエンコーダー
)");
    }
    // The grid of the table row that holds `text`.
    static std::vector<long> Grid_At(const w::Document& doc, const std::wstring& text) {
        const office::word::Story& s = office::word::sim::Body(doc);
        const std::wstring all = s.Text(0, s.Size());
        const size_t at = all.find(text);
        if (at == std::wstring::npos) return {};
        long row = static_cast<long>(at);
        while (s.Chars[static_cast<size_t>(row)].Ch != office::word::Chr_Row) ++row;
        const std::wstring& extra = s.Chars[static_cast<size_t>(row)].Mk->Row.Table_Extra;
        std::vector<long> grid;
        for (size_t g = extra.find(L"<w:gridCol w:w=\""); g != std::wstring::npos; g = extra.find(L"<w:gridCol w:w=\"", g + 1))
            grid.push_back(std::stol(extra.substr(g + 16)));
        return grid;
    }
    // What a text takes on one line at 10.5 points as the word processor measures the document's fonts
    // at most (W and M one em, other capitals and "&" four fifths, the rest two thirds), with the cell's
    // margins (108 twips a side).
    static long One_Line(std::wstring_view text) {
        long twips = 216;
        for (wchar_t c : text) {
            const double em = c == L'W' || c == L'M' ? 1.0 : (c >= L'A' && c <= L'Z') || c == L'&' ? 0.8 : 0.66;
            twips += std::lround(em * 10.5 * 20);
        }
        return twips;
    }
};

TEST_F(Fit, A_Lists_Columns_Fit_Their_Longest_Cells_Within_The_Page) {
    Frm_Report& f = Open(L"modWin", 3);
    Run(f, 3);
    const std::vector<long> grid = Grid_At(Target(), L"WM_SYSCOMMAND");
    ASSERT_EQ(grid.size(), 7u) << "No 名前 公開 型 配列 値 説明";
    long total = 0;
    for (long w : grid) total += w;
    const long body = 8504;  // A4 portrait, the default margins
    EXPECT_EQ(total, body) << "a comment longer than the room wraps in the whole width left";
    EXPECT_GE(grid[1], One_Line(L"WM_SYSCOMMAND")) << "the longest name whole on one line";
    EXPECT_GE(grid[5], One_Line(L"&HF060&")) << "the longest value whole on one line";
    EXPECT_LE(grid[2], 3 * 210 + 216) << "公開 holds a star: as wide as its heading, no more";
    EXPECT_LE(grid[0], 2 * 210 + 216) << "No holds one digit";
    EXPECT_GE(grid[6], 4 * 210 + 216) << "the comments wrap in the room left, a few characters a line at least";
}

// A name and a value that do not fit side by side: the name, which fits the page with the other
// columns at their least, stays whole and the value breaks in the room left; the headings and the
// type stay whole on one line, and the comments wrap in a few characters a line, a long word of
// theirs (GdipSaveImage) breaking rather than the name.
TEST_F(Fit, A_Name_That_Fits_The_Page_Stays_Whole_Beside_A_Value_Too_Long_To_Fit_With_It) {
    Frm_Report& f = Open(L"modGdi", 3);
    Run(f, 3);
    const std::vector<long> grid = Grid_At(Target(), L"VTBL_GET_SETTINGS");
    ASSERT_EQ(grid.size(), 7u) << "No 名前 公開 型 配列 値 説明";
    long total = 0;
    for (long w : grid) total += w;
    EXPECT_EQ(total, 8504) << "the table spans the body, no more";
    ASSERT_GT(One_Line(L"VTBL_GET_SETTINGS") + One_Line(L"\"{557CF406-1A04-11D3-9A73-0000F81EF32E}\""), 8504)
        << "the name and the value cannot both stay whole";
    EXPECT_GE(grid[1], One_Line(L"VTBL_GET_SETTINGS")) << "the name whole on one line";
    EXPECT_GE(grid[3], One_Line(L"String")) << "the type whole on one line";
    const long heading = 2 * std::lround(1.1 * 210) + 216;  // two bold full-width characters
    for (size_t i : {2u, 4u, 6u}) EXPECT_GE(grid[i], heading) << i << ": a heading of two characters is never split";
    EXPECT_GE(grid[5], 4 * 210 + 216) << "the value breaks in the room left, not a character a line";
}

// A format document of a person's own (here the default one with every table fitted to what it holds,
// which gives its tables widths of their own) is no longer the add-in's: the list's table keeps the
// widths of its format table as they stand.
TEST_F(Fit, A_Persons_Format_Document_Keeps_The_Widths_Of_Its_Tables) {
    std::vector<long> format;
    {
        w::Application app = office::word::Crt_Wrd_App();
        w::Document own = app.Documents().Open(vb::Trim(Mod_SysInf::SysInfB.TplFL.Str()));
        const w::Tables tables = own.Range().Tables();
        for (long i = 1; i <= tables.Count(); ++i) tables.Item(i).AutoFitBehavior(w::wdAutoFitContent);
        format = Grid_At(own, L"%DC");
        own.SaveAs(Win(Drive() + "/own.doc"));
        own.Close();
        app.Quit();
    }
    ASSERT_EQ(format.size(), 7u) << "the constants list's row of the format";
    Mod_SysInf::SysInfB.TplFL = Win(Drive() + "/own.doc");
    Frm_Report& f = Open(L"modWin", 3);
    Run(f, 3);
    const std::vector<long> made = Grid_At(Target(), L"WM_SYSCOMMAND");
    EXPECT_EQ(made, format) << "the widths the person's format table gives";
}

// 25 rows at 10 a page: three page blocks, the last filled with five empty rows; the section breaks
// come before the block's first heading, the heading or the common header.
TEST_F(Lists, Row_Paging_Starts_Page_Blocks_At_The_Heading_Or_The_Common_Header) {
    Frm_Report& f = Open(L"ModA", 2);
    Run(f, 2, {10, 0, 1});
    V snap = Snap(Target());
    V rows = Rows(snap);
    ASSERT_EQ(rows.size(), 30u) << Show(snap);
    EXPECT_EQ(rows[24], L"row | 25 | v25 |  | Long |  |  |  |");
    for (size_t i = 25; i < 30; ++i) EXPECT_EQ(rows[i], L"row |  |  |  |  |  |  |  |") << i;
    EXPECT_EQ(Blocks(snap), (V{L"H", L"F1", L"S", L"H", L"F2", L"S", L"H", L"F3"})) << Show(snap);
    Drop_Target();

    Run(f, 2, {10, 1, 1});
    snap = Snap(Target());
    EXPECT_EQ(Rows(snap).size(), 30u);
    EXPECT_EQ(Blocks(snap), (V{L"C", L"H", L"F1", L"S", L"C", L"H", L"F2", L"S", L"C", L"H", L"F3"})) << Show(snap);
    Drop_Target();

    // Rows per page 0, as older settings may hold: no paging, no empty page blocks.
    Pick(f, 2);
    Mod_SysInf::SysInfA.CPgLn[static_cast<size_t>(f.MRp_KndIx)] = 0;
    Box(f, L"FCk_CPage", 1);
    f.Ctl<forms::TextBox>(L"FTx_CPage").Text(L"0");  // not stored: the 0 stays
    Box(f, L"FCk_CmHed", 0);
    Box(f, L"FCk_CmFot", 0);
    win32::sim::Answer_Message_Box(win32::IDNO);
    f.FBt_Report_Click();
    snap = Snap(Target());
    EXPECT_EQ(Rows(snap).size(), 25u) << Show(snap);
    EXPECT_EQ(Blocks(snap), (V{L"H"})) << Show(snap);
}

TEST_F(Lists, A_User_Format_With_Both_Boxes_Off_Is_Its_Section_Alone) {
    Frm_Report& f = Open(L"ModA", 2);
    Run(f, 70, {0, 0, 0});
    V snap = Snap(Target());
    EXPECT_EQ(Blocks(snap), V{}) << Show(snap);
    EXPECT_EQ(Lines_With(snap, L"ユーザー書式").size(), 1u) << Show(snap);
    Drop_Target();
    Run(f, 70, {0, 1, 1});
    snap = Snap(Target());
    EXPECT_EQ(Blocks(snap), (V{L"C", L"F1"})) << Show(snap);
}

}  // namespace

namespace {

// ---- The procedure sheet ----------------------------------------------------------------

inline constexpr const wchar_t* Sheet_Code = LR"(Option Explicit

Public Sub Empty1()
End Sub

' a:count
' ⇒result
Public Function Calc(ByVal a As Long, Optional b As Integer = 5) As Double
    Dim i As Long, j As Long
    Const K1 = 1
    Static s As String
    Const K2 As Long = 2
    Calc = Twice(a) + K1
    Call Gone
End Function

Public Function Arr() As Long()
End Function

Public Property Get Prop() As Long
End Property

Private Function Twice(ByVal v As Long) As Long
    Twice = v * 2
End Function

Private Sub Gone()
End Sub)";

class Prc_Sheet : public Gen {
protected:
    void Build(qa::Prj_Bld& b) override { b.Module(L"Sheet", Sheet_Code); }
    static void All_Lists(Frm_Report& f) {
        for (const wchar_t* n : {L"FCk_ArgLs", L"FCk_RtVLs", L"FCk_ValLs", L"FCk_CnsLs", L"FCk_RefLs"}) Box(f, n, 1);
    }
    // Runs kind 21 for the procedure at the line with every list switched on, into a new document
    // (the target held when `keep`).
    V Sheet_Of(long line, long head = 1, bool keep = false) {
        Frm_Report& f = Open(L"Sheet", line);
        Refresh(f);
        Pick(f, 21);
        All_Lists(f);
        Box(f, L"FCk_CmHed", head);
        Box(f, L"FCk_CmFot", 1);
        f.Ctl<forms::TextBox>(L"FTx_SysNm").Text(L"SYS");
        if (MMn_WrdApp.Documents().Count() < 2) win32::sim::Answer_Message_Box(win32::IDNO);
        f.FBt_Report_Click();
        V snap = Snap(Target());
        if (!keep) Drop_Target();
        return snap;
    }
};

TEST_F(Prc_Sheet, A_Function_Lists_Arguments_Return_Value_Variables_Constants_And_Callees) {
    const V snap = Sheet_Of(9, 1, true);
    // The sheet's heading names the procedure with its module, kind, scope and icon (a public one's).
    EXPECT_EQ(Lines_With(snap, L"] Sheet.Calc Function ★ ").size(), 1u) << Show(snap);
    const std::vector<forms::Bitmap> pics = Pics(Target());
    ASSERT_GE(pics.size(), 2u) << Show(snap);
    EXPECT_TRUE(pics[1] == Icon(static_cast<Frm_Report&>(forms::Instance(Frm_Report::Form_Name)), L"C_FuncP"));
    Drop_Target();
    EXPECT_EQ(Rows(snap), (V{L"row | 1 | a | Long | :count | 値 |  |  |", L"row | 2 | b | Integer |  | 参照 | ○ | 5 |",
                             L"row | 戻り値 |  Double | result |", L"row | 1 | i | Long |  |  |", L"row | 2 | j | Long |  |  |",
                             L"row | 3 | s | String |  |  |", L"row | 1 | K1 |  |  |  | 1 |  |",
                             L"row | 2 | K2 |  | Long |  | 2 |  |", L"row | 1 | [pic] | Sheet | Module |  | [pic] | Twice | Function |  |",
                             L"row | 2 | [pic] | Sheet | Module |  | [pic] | Gone | Sub |  |"}))
        << Show(snap);
    EXPECT_EQ(snap.back().rfind(L"=== section 1: landscape 841.9x595.3", 0), 0u)
        << "the sheet's own page setup, not the common header's, which every kind shares\n" << Show(snap);
}

// Without the common header the sheet's own page setup reaches the target: into a new section of a
// document that holds text, once, and the section before keeps its own.
TEST_F(Prc_Sheet, The_Landscape_Sheet_Reaches_The_Targets_New_Section_Once) {
    Frm_Report& f = Open(L"Sheet", 3);
    w::Document letter = MMn_WrdApp.Documents().Add();
    letter.Range().Text(L"a letter\r");
    const V snap = Sheet_Of(3, 0, true);
    const V sections = Lines_With(snap, L"=== section");
    ASSERT_EQ(sections.size(), 2u) << Show(snap);
    EXPECT_EQ(sections[0].rfind(L"=== section 1: portrait", 0), 0u) << Show(snap);
    EXPECT_EQ(sections[1].rfind(L"=== section 2: landscape 841.9x595.3", 0), 0u) << Show(snap);
    EXPECT_EQ(snap.front(), L"¶ a letter") << "the report follows the text, after a section break";
    (void)f;
}

// A callee removed since the analysis is skipped; the rows keep the callees' positions as numbers.
TEST_F(Prc_Sheet, A_Callee_That_No_Longer_Exists_Is_Skipped_And_Leaves_A_Gap) {
    Frm_Report& f = Open(L"Sheet", 9);
    Refresh(f);
    Pick(f, 21);
    All_Lists(f);
    auto cm = MMn_VBE->ActiveVBProject()->VBComponents()->Item(L"Sheet")->CodeModule();
    long at = 1;
    while (at <= cm->CountOfLines() && cm->Line(at).find(L"Function Twice") == std::wstring::npos) ++at;
    ASSERT_LE(at, cm->CountOfLines());
    cm->DeleteLines(at, 3);
    win32::sim::Answer_Message_Box(win32::IDNO);
    f.FBt_Report_Click();
    const V rows = Rows(Snap(Target()));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), L"row | 2 | [pic] | Sheet | Module |  | [pic] | Gone | Sub |  |") << Show(rows);
    EXPECT_EQ(Lines_With(rows, L"Twice").size(), 0u) << Show(rows);
    EXPECT_EQ(Box_Count(L"参照できません"), 0u) << "skipped without a message";
}

TEST_F(Prc_Sheet, Lists_With_Nothing_To_Show_Are_Left_Out_Headings_Included) {
    struct Case {
        long line;
        const char* what;
        size_t rows;
        bool ret;
    };
    for (const Case& c : {Case{3, "a Sub with nothing", 0, false}, Case{17, "an array Function", 1, true},
                          Case{20, "a Property Get", 0, false}}) {
        const V snap = Sheet_Of(c.line);
        EXPECT_EQ(Rows(snap).size(), c.rows) << c.what << "\n" << Show(snap);
        // The common header, the sheet's title and the common footer; no list's title.
        EXPECT_EQ(Blocks(snap), (V{L"C", L"H", L"F1"})) << c.what << "\n" << Show(snap);
        if (c.ret) { EXPECT_EQ(Rows(snap), (V{L"row | 戻り値 |  Long() |  |"})) << c.what << ": the array's type is kept"; }
    }
}

}  // namespace

namespace {

// ---- The run: target choice, refusals, the end state --------------------------------------------

class Drv : public Gen {
protected:
    static w::Document User_Doc(const std::wstring& text) {
        w::Document d = MMn_WrdApp.Documents().Add();
        if (!text.empty()) d.Range().Text(text);
        return d;
    }
    static size_t Report_Rows(const w::Document& d) { return Rows(Snap(d)).size(); }
};

TEST_F(Drv, The_Target_Is_Asked_For_Taken_Or_Refused_By_The_Documents_Open) {
    Frm_Report& f = Open(L"Main", 19);
    // Only the format document: the question; Cancel writes nothing and leaves the word processor shown.
    Run(f, 1, {}, win32::IDCANCEL);
    EXPECT_EQ(Box_Count(L"生成対象の文書を選択しますか。"), 1u);
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 1);
    EXPECT_TRUE(MMn_WrdApp.Visible());
    // One other document: it is the target, though the format document is active; no question.
    w::Document mine = User_Doc(L"");
    MMn_TplDoc.Activate();
    Run(f, 1, {}, 0);
    EXPECT_EQ(Box_Count(L"生成対象の文書を選択しますか。"), 1u);
    EXPECT_EQ(Report_Rows(mine), 2u);
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 2) << "the work document is gone";
    // Three documents: the active one is the target; the format document active is refused.
    w::Document other = User_Doc(L"");
    MMn_TplDoc.Activate();
    Ok();
    Run(f, 1, {}, 0);
    EXPECT_EQ(Box_Count(L"作成対象の文書を特定できません。"), 1u);
    EXPECT_EQ(Report_Rows(other), 0u);
    other.Activate();
    Run(f, 1, {}, 0);
    EXPECT_EQ(Report_Rows(other), 2u);
    EXPECT_EQ(Report_Rows(mine), 2u);
}

TEST_F(Drv, A_Caret_In_A_Table_Refuses_At_The_Caret_Only_And_Text_Gets_A_Section_Break) {
    Frm_Report& f = Open(L"Main", 19);
    w::Document mine = User_Doc(L"");
    qt::Doc_Fill(mine).Para(L"before").Table({{L"a", L"b"}}).Para(L"after");
    mine.Windows(1).Selection().Start(8);
    mine.Windows(1).Selection().End(8);
    ASSERT_EQ(mine.Windows(1).Selection().Tables().Count(), 1);
    Ok();
    Run(f, 1, {0, 1, 1, 0}, 0);
    EXPECT_EQ(Box_Count(L"表に隣接する位置には生成できません。"), 1u);
    EXPECT_EQ(Report_Rows(mine), 1u) << "only the user's table";
    // At the end of the document the table is no obstacle; the report starts a new section there.
    Run(f, 1, {0, 1, 1, 1}, 0);
    const V snap = Snap(mine);
    EXPECT_EQ(Box_Count(L"表に隣接する位置には生成できません。"), 1u);
    ASSERT_EQ(Lines_With(snap, L"=== section").size(), 2u) << Show(snap);
    EXPECT_EQ(snap[2], L"¶ after") << Show(snap);
    EXPECT_EQ(snap[3].rfind(L"=== section 1", 0), 0u) << Show(snap);
    EXPECT_EQ(Report_Rows(mine), 3u) << Show(snap);
}

TEST_F(Drv, A_Missing_Section_Is_Told_And_Nothing_Is_Written) {
    Frm_Report& f = Open(L"Main", 19);
    w::Range r = MMn_TplDoc.Range();
    ASSERT_TRUE(r.Find().Execute(Mod_Docgen::Fnd_Arg(L"#R01DS%")));
    r.Text(L"#R01D-S%");
    w::Document mine = User_Doc(L"");
    Ok();
    Run(f, 1, {}, 0);
    EXPECT_EQ(Box_Count(L"モジュール一覧の明細書式を取得できません。"), 1u);
    EXPECT_EQ(Snap(mine).size(), 2u) << Show(Snap(mine));
    EXPECT_TRUE(MMn_WrdApp.Visible());
    EXPECT_TRUE(MMn_WrdApp.ActiveDocument() == MMn_TplDoc) << "shown from its start";
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 2);
}

// The hand-back: the caret at the report's first character, the word processor shown in the normal
// state with screen updating on, the focus timer as before, the user's clipboard as it was.
TEST_F(Drv, After_A_Run_The_Caret_Stands_At_The_Report_And_Everything_Is_As_Before) {
    Frm_Report& f = Open(L"Main", 19);
    w::Document mine = User_Doc(L"first\rsecond\r");
    mine.Windows(1).Selection().Start(6);
    mine.Windows(1).Selection().End(6);
    win32::Clipboard::SetText(L"the user's text", win32::Clipboard::vbCFText);
    for (bool timer : {true, false}) {
        Cal_Set_Tmr(timer);
        Run(f, 1, {0, 0, 0, 0}, 0);
        w::Selection sel = mine.Windows(1).Selection();
        EXPECT_EQ(sel.Start(), sel.End());
        EXPECT_EQ(mine.Range(sel.Start(), sel.Start() + 6).Text(), L"モジュール一") << timer;
        EXPECT_TRUE(MMn_WrdApp.Visible());
        EXPECT_TRUE(MMn_WrdApp.ScreenUpdating());
        EXPECT_EQ(MMn_WrdApp.ActiveWindow().WindowState(), w::wdWindowStateNormal);
        EXPECT_TRUE(MMn_WrdApp.ActiveDocument() == mine);
        EXPECT_EQ(Cal_Set_Tmr(false), timer) << "the focus timer as before";
        EXPECT_EQ(win32::sim::Clipboard_Text(), L"the user's text");
        EXPECT_EQ(forms::Screen::MousePointer(), 0);
        EXPECT_EQ(MMn_WrdApp.Documents().Count(), 2);
    }
}

}  // namespace

namespace {

// ---- Values from the user's code ------------------------------------------------------------------

std::wstring Odd_Code() {
    return L"Option Explicit\n"
           L"Dim v1 As Long ' ^c and ^p, ^x, 50% of %PN and %NO \\1\n"
           L"Dim v2 As Long ' " + std::wstring(300, L'x') + L"\n"
           L"Dim v3 As Long ' " + std::wstring(200, L'^') + L"\n"
           L"\nSub Use()\nEnd Sub";
}

class Vals : public Drv {
protected:
    void Build(qa::Prj_Bld& b) override { b.Module(L"Odd", Odd_Code()); }
};

// Each value is written as it stands, whatever the search settings the user left behind: no "^" code
// is taken as one, no keyword inside a value is replaced, a long value is cut to 240 characters and
// one of "^" so that it fits a replacement.
TEST_F(Vals, Values_Are_Written_As_They_Stand) {
    Frm_Report& f = Open(L"Odd", 2);
    w::Find_Settings& user = w::sim::Search_Settings(MMn_WrdApp);
    user.MatchWildcards = true;
    user.MatchWholeWord = true;
    user.Wrap = w::wdFindContinue;
    user.Format = true;
    user.Bold = -1;
    Run(f, 2, {0, 1, 0, 0, L"^c 100% %JX %PN"});
    const V snap = Snap(Target());
    // The system name is replaced before the project's description that follows it in the common
    // header, and before the member's name.
    EXPECT_EQ(Lines_With(snap, L"] Book1 ^c 100% %JX %PN ").size(), 1u) << Show(snap);
    const V rows = Rows(snap);
    ASSERT_EQ(rows.size(), 3u) << Show(snap);
    EXPECT_EQ(rows[0], L"row | 1 | v1 |  | Long |  |  | ^c and ^p, ^x, 50% of %PN and %NO \\1 |");
    EXPECT_EQ(rows[1], L"row | 2 | v2 |  | Long |  |  | " + std::wstring(240, L'x') + L" |");
    EXPECT_EQ(rows[2], L"row | 3 | v3 |  | Long |  |  | " + std::wstring(127, L'^') + L" |");
    EXPECT_EQ(Box_Count(L"要求された処理を実行することができませんでした"), 0u);
}

// A failure in mid-run: the work document is closed, what was written stays in the target and the
// report says so; the user's clipboard is back.
TEST_F(Vals, A_Failure_In_Mid_Run_Closes_The_Work_Document_And_Gives_The_Clipboard_Back) {
    Frm_Report& f = Open(L"Odd", 2);
    w::Document mine = User_Doc(L"");
    f.Ctl<forms::ImageList>(Mod_FormS::Frm::FIm_Menu1).ListImages().Remove(L"C_Module");
    win32::Clipboard::SetText(L"kept", win32::Clipboard::vbCFText);
    const w::Application app = MMn_WrdApp;  // the failure report lets it go
    Ok();
    Run(f, 2, {0, 0, 1, 0}, 0);
    EXPECT_EQ(Box_Count(L"要求された処理を実行することができませんでした"), 1u);
    // The report closed the window, which closed the format document: the target alone is left.
    ASSERT_EQ(app.Documents().Count(), 1) << "the work document is closed";
    EXPECT_TRUE(app.Documents().Item(1) == mine);
    EXPECT_FALSE(Snap(mine).empty());
    EXPECT_EQ(win32::sim::Clipboard_Text(), L"kept");
    EXPECT_EQ(forms::Screen::MousePointer(), 0);
    std::wstring log;
    ASSERT_TRUE(Mod_Main::Srv_Fil_Ctl(1, L"Logfile.txt", log));
    EXPECT_NE(log.find(L"生成途中の内容は対象文書に残っています"), std::wstring::npos) << vb::To_Utf8(log);
}

// A start while a run is under way (a key let through while the run waits for an answer) is ignored.
TEST_F(Vals, A_Second_Start_During_A_Run_Is_Ignored) {
    Frm_Report& f = Open(L"Odd", 2);
    int asked = 0;
    win32::sim::Set_Answer_Source([&](win32::sim::Dlg, const std::wstring& what) {
        if (what.find(L"生成対象の文書を選択しますか。") == std::wstring::npos) return;
        if (++asked == 1) f.FBt_Report_Click();
        win32::sim::Answer_Message_Box(win32::IDNO);
    });
    Run(f, 2, {0, 0, 0, 0}, 0);
    win32::sim::Set_Answer_Source(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(MMn_WrdApp.Documents().Count(), 2);
    EXPECT_EQ(Report_Rows(Target()), 3u);
}

}  // namespace
