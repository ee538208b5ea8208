// Builds the default format-definition document "標準書式.doc" through the word processor's document
// model and writes it as a .docx file: the format table of every report kind, and every section each
// kind needs between its markers. Each heading names what a reader of that report needs (the project
// for the module list, the module for its lists, the procedure for its sheet), the common header the
// system and the project, the common footer the page block; a user format holds every keyword.
//   gen_std_fmt <output file>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace {

using namespace office::word;

const wchar_t* const All_Heading_Keys = L"%SN %PC %JN %JX %MT %MN %MX %PT %PS %PN %PX %DN %DS %DT %DX %JP %MP %PP";
const wchar_t* const Project_Keys = L"%JP %JN %JX";
const wchar_t* const Module_Keys = L"%MP %MN %MT %MX";

struct Kind {
    const wchar_t* Id;
    const wchar_t* Name;
};
const Kind Kinds[] = {
    {L"R01", L"モジュール一覧"}, {L"R02", L"変数一覧"}, {L"R03", L"定数一覧"}, {L"R04", L"宣言一覧"},
    {L"R05", L"ユーザー定義型メンバー一覧"}, {L"R11", L"メンバー一覧"}, {L"R21", L"プロシージャ仕様書"},
    {L"R70", L"ユーザー書式"},
};

// A list: the caption of each column, the keyword of its row cell and how many full-width characters
// it holds at most (a half-width character is half of one; 0: the column takes the width left over).
struct Column {
    const wchar_t* Caption;
    const wchar_t* Key;
    double Chars;
};
using Columns = std::vector<Column>;

// The width of the text the default page's body holds, in twips, and that of the procedure sheets'
// landscape page (841.9 points wide, 70.9 each side), which the generation gives the section a
// sheet is written into.
constexpr long Portrait_Body = 8504;
constexpr long Landscape_Body = 14002;
// A character of the document's 10.5-point text is 210 twips wide (a full-width one); a cell adds its
// margins, 108 twips each side.
constexpr long Chr_Twips = 210, Cell_Pad = 216;

// The columns' widths in twips: each as wide as what it holds; the columns of 0 characters (the
// descriptions) share the rest of the body, none narrower than three characters. A table that
// still needs more than the body is narrowed to it, every column alike.
std::vector<long> Widths(const std::vector<double>& chars, long body) {
    std::vector<long> w;
    long used = 0, rest = 0;
    for (double c : chars) {
        w.push_back(c > 0 ? std::lround(c * Chr_Twips) + Cell_Pad : 0);
        used += w.back();
        rest += c > 0 ? 0 : 1;
    }
    long total = 0;
    for (long& x : w) {
        if (x == 0) x = std::max((body - used) / std::max(1L, rest), 3 * Chr_Twips + Cell_Pad);
        total += x;
    }
    if (total > body)
        for (long& x : w) x = x * body / total;
    return w;
}

class Composer {
public:
    explicit Composer(Story& s) : s_(s) {}

    void Para(const std::wstring& text, const Char_Props& run = {}) {
        auto r = std::make_shared<Char_Props>(run);
        std::vector<Pos> items;
        for (wchar_t c : text) items.push_back(Pos{c, r, nullptr});
        items.push_back(Pos{Chr_Par, r, Mark_Of(0)});
        Put(std::move(items));
    }
    // One table of the rows given, each cell one paragraph, its columns as wide as `widths` (twips).
    void Table(const std::vector<std::vector<std::wstring>>& rows, const std::vector<long>& widths, const Char_Props& run = {}) {
        auto r = std::make_shared<Char_Props>(run);
        // The table's properties and grid: borders round every cell, the columns fixed at their widths.
        std::wstring table = L"<w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
        for (const wchar_t* side : {L"top", L"left", L"bottom", L"right", L"insideH", L"insideV"})
            table += L"<w:" + std::wstring(side) + L" w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
        table += L"</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
        for (long w : widths) table += L"<w:gridCol w:w=\"" + std::to_wstring(w) + L"\"/>";
        table += L"</w:tblGrid>";
        std::vector<Pos> items;
        for (const auto& row : rows) {
            for (size_t k = 0; k < row.size(); ++k) {
                for (wchar_t c : row[k]) items.push_back(Pos{c, r, nullptr});
                auto cell = Mark_Of(1);
                if (k < widths.size()) cell->Cell.Extra = L"<w:tcW w:w=\"" + std::to_wstring(widths[k]) + L"\" w:type=\"dxa\"/>";
                items.push_back(Pos{Chr_Cell, r, cell});
            }
            auto end = Mark_Of(1);
            end->Row.Table_Extra = table;
            items.push_back(Pos{Chr_Row, r, end});
        }
        Put(std::move(items));
    }
    // Ends the section so far with the page setup given.
    void Break(const Page_Values& page) {
        auto m = std::make_shared<Mark>();
        m->Sect.Page = page;
        Put({Pos{Chr_Sect, std::make_shared<Char_Props>(), m}});
    }
    void Section(const std::wstring& id, const std::function<void()>& body) {
        Para(L"#" + id + L"S%");
        body();
        Para(L"#" + id + L"F%");
    }
    // A heading whose last part is the list's header row, and the list's row as a one-row table of
    // the same columns, so that the rows written below the heading join its table.
    // Both tables have the same columns, each as wide as what it holds, on a body `body` twips wide.
    void List(const std::wstring& head_id, const std::wstring& row_id, const std::wstring& title, const std::wstring& head_keys,
              const Columns& cols, long body) {
        Char_Props bold;
        bold.Bold = true;
        std::vector<std::wstring> captions, keys;
        std::vector<double> chars;
        for (const Column& c : cols) captions.push_back(c.Caption), keys.push_back(c.Key), chars.push_back(c.Chars);
        const std::vector<long> widths = Widths(chars, body);
        Section(head_id, [&] {
            Para(title, bold);
            if (!head_keys.empty()) Para(head_keys);
            Table({captions}, widths, bold);
        });
        Section(row_id, [&] { Table({keys}, widths); });
    }

private:
    static std::shared_ptr<Mark> Mark_Of(int depth) {
        auto m = std::make_shared<Mark>();
        m->Para.Depth = depth;
        return m;
    }
    void Put(std::vector<Pos> items) { s_.Insert(s_.Size() - 1, std::move(items)); }
    Story& s_;
};

void Compose(Story& s) {
    Composer c(s);
    Char_Props title;
    title.Bold = true;
    title.Size = 16;
    c.Para(L"標準書式（書式定義ドキュメント）", title);
    c.Para(L"各書式の節は「#節IDS%」と「#節IDF%」の段落で囲みます。%で始まるキーワードは出力時に置き換えられます。");
    // The format table: its label, the number, the label of the name, the name.
    const std::vector<long> format = Widths({5, 2, 3, 0}, Portrait_Body);
    for (const Kind& k : Kinds) {
        c.Table({{L"【書式No】", k.Id, L"書式名", k.Name}}, format);
        c.Para(L"");
    }
    for (int n = 71; n <= 77; ++n) {
        c.Table({{L"【書式No】", L"R" + std::to_wstring(n), L"書式名", L"(書式を指定した場合はここに書式名を指定して下さい)"}}, format);
        c.Para(L"");
    }
    c.Section(L"RCMH", [&] { c.Para(L"%JP %JN %SN %JX"); });
    c.Section(L"RCMF", [&] { c.Para(L"%JN - %PC -"); });

    // What the columns hold: a number of up to four digits, a kind ("Property Get", "クラス"), a
    // module's or procedure's name of up to about twenty letters, a type ("Currency", a class), the
    // scope ("Private"), the bounds of an array, a constant's value, the icon of a module or procedure.
    c.List(L"R01H", L"R01D", L"モジュール一覧", Project_Keys,
           {{L"No", L"%NO", 2}, {L"種別", L"%MT", 6}, {L"モジュール名", L"%MN", 12}, {L"説明", L"%MX", 0}, {L"", L"%MP", 2}},
           Portrait_Body);
    for (const wchar_t* id : {L"R02", L"R03", L"R04"}) {
        std::wstring t = id == std::wstring(L"R02") ? L"変数一覧" : id == std::wstring(L"R03") ? L"定数一覧" : L"宣言一覧";
        c.List(std::wstring(id) + L"H", std::wstring(id) + L"D", t, Module_Keys,
               {{L"No", L"%NO", 2}, {L"名前", L"%DN", 10}, {L"公開", L"%DS", 3.5}, {L"型", L"%DT", 4.5}, {L"配列", L"%DO", 4},
                {L"値", L"%DC", 4.5}, {L"説明", L"%DX", 0}},
               Portrait_Body);
    }
    c.List(L"R05H", L"R05D", L"ユーザー定義型メンバー一覧", L"%MN.%DN %DX",
           {{L"No", L"%NO", 2}, {L"メンバー名", L"%TN", 11}, {L"型", L"%TT", 5}, {L"配列", L"%TO", 4}, {L"説明", L"%TX", 0}},
           Portrait_Body);
    c.List(L"R11H", L"R11D", L"メンバー一覧", Module_Keys,
           {{L"No", L"%NO", 2}, {L"種別", L"%PT", 7.5}, {L"メンバー名", L"%PN", 12}, {L"説明", L"%PX", 0}, {L"公開", L"%PS", 3.5},
            {L"", L"%PP", 2}},
           Portrait_Body);

    // The procedure sheets (R21) print landscape, in a section of their own; their tables are sized
    // for its body.
    c.Break(Default_Page());
    c.Section(L"R21H", [&] {
        c.Para(L"プロシージャ仕様書", title);
        c.Para(L"%PP %MN.%PN %PT %PS %PX");
    });
    c.List(L"R211", L"R21A", L"引数", L"",
           {{L"No", L"%NO", 2}, {L"引数名", L"%AN", 10}, {L"型", L"%AT", 6}, {L"説明", L"%AX", 0}, {L"渡し方", L"%AR", 3.5},
            {L"省略", L"%AO", 3}, {L"既定値", L"%AV", 5}},
           Landscape_Body);
    c.Section(L"R21R", [&] { c.Table({{L"戻り値", L"%RT", L"%RX"}}, Widths({4, 6, 0}, Landscape_Body)); });
    c.List(L"R212", L"R21V", L"変数", L"",
           {{L"No", L"%NO", 2}, {L"変数名", L"%DN", 12}, {L"型", L"%DT", 7}, {L"配列", L"%DO", 5}, {L"説明", L"%DX", 0}},
           Landscape_Body);
    c.List(L"R213", L"R21S", L"定数", L"",
           {{L"No", L"%NO", 2}, {L"定数名", L"%DN", 10}, {L"公開", L"%DS", 3.5}, {L"型", L"%DT", 6}, {L"配列", L"%DO", 4},
            {L"値", L"%DC", 5.5}, {L"説明", L"%DX", 0}},
           Landscape_Body);
    c.List(L"R214", L"R21P", L"参照プロシージャ", L"",
           {{L"No", L"%NO", 2}, {L"", L"%MP", 1.2}, {L"モジュール名", L"%MN", 7}, {L"種別", L"%MT", 4.5}, {L"説明", L"%MX", 0},
            {L"", L"%PP", 1.2}, {L"プロシージャ名", L"%PN", 8}, {L"種別", L"%PT", 5.5}, {L"説明", L"%PX", 0}},
           Landscape_Body);
    Page_Values landscape = Default_Page();
    auto set = [&](Pg p, double v) { landscape[static_cast<size_t>(p)] = v; };
    set(Pg::Orientation, 1), set(Pg::PageWidth, 841.9), set(Pg::PageHeight, 595.3), set(Pg::TopMargin, 70.9);
    set(Pg::BottomMargin, 56.7), set(Pg::LeftMargin, 70.9), set(Pg::RightMargin, 70.9), set(Pg::CharsLine, 60);
    set(Pg::LinesPage, 25);
    c.Break(landscape);
    c.Section(L"R70U", [&] { c.Para(L"ユーザー書式　" + std::wstring(All_Heading_Keys)); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_std_fmt <output file>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "gen-std-fmt-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    int rc = 0;
    try {
        vb::Set_System_Drive(tmpl);
        vb::Clock::Reset();
        sim::Install();
        Application app = Crt_Wrd_App();
        Document doc = app.Documents().Add(false);
        Compose(sim::Body(doc));
        doc.SaveAs(L"C:\\標準書式.doc");
        app.Quit(wdDoNotSaveChanges);
        fs::copy_file(fs::path(tmpl) / "標準書式.doc", argv[1], fs::copy_options::overwrite_existing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_std_fmt: %s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    return rc;
}
