// Builds the default format-definition document "標準書式.doc" through the word processor's document
// model and writes it as a .docx file: the format table of every report kind, and every section each
// kind needs between its markers. Each heading names what a reader of that report needs (the project
// for the module list, the module for its lists, the procedure for its sheet), the common header the
// system and the project, the common footer the page block; a user format holds every keyword.
//   gen_std_fmt <output file>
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

// A list: the caption of each column and the keyword of its row cell.
struct Column {
    const wchar_t* Caption;
    const wchar_t* Key;
};
using Columns = std::vector<Column>;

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
    // One table of the rows given, each cell one paragraph.
    void Table(const std::vector<std::vector<std::wstring>>& rows, const Char_Props& run = {}) {
        auto r = std::make_shared<Char_Props>(run);
        std::vector<Pos> items;
        for (const auto& row : rows) {
            for (const auto& cell : row) {
                for (wchar_t c : cell) items.push_back(Pos{c, r, nullptr});
                items.push_back(Pos{Chr_Cell, r, Mark_Of(1)});
            }
            items.push_back(Pos{Chr_Row, r, Mark_Of(1)});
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
    void List(const std::wstring& head_id, const std::wstring& row_id, const std::wstring& title, const std::wstring& head_keys,
              const Columns& cols) {
        Char_Props bold;
        bold.Bold = true;
        std::vector<std::wstring> captions, keys;
        for (const Column& c : cols) captions.push_back(c.Caption), keys.push_back(c.Key);
        Section(head_id, [&] {
            Para(title, bold);
            if (!head_keys.empty()) Para(head_keys);
            Table({captions}, bold);
        });
        Section(row_id, [&] { Table({keys}); });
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
    for (const Kind& k : Kinds) {
        c.Table({{L"【書式No】", k.Id, L"書式名", k.Name}});
        c.Para(L"");
    }
    for (int n = 71; n <= 77; ++n) {
        c.Table({{L"【書式No】", L"R" + std::to_wstring(n), L"書式名", L"(書式を指定した場合はここに書式名を指定して下さい)"}});
        c.Para(L"");
    }
    c.Section(L"RCMH", [&] { c.Para(L"%JP %JN %SN %JX"); });
    c.Section(L"RCMF", [&] { c.Para(L"%JN - %PC -"); });

    c.List(L"R01H", L"R01D", L"モジュール一覧", Project_Keys,
           {{L"No", L"%NO"}, {L"種別", L"%MT"}, {L"モジュール名", L"%MN"}, {L"説明", L"%MX"}, {L"", L"%MP"}});
    for (const wchar_t* id : {L"R02", L"R03", L"R04"}) {
        std::wstring t = id == std::wstring(L"R02") ? L"変数一覧" : id == std::wstring(L"R03") ? L"定数一覧" : L"宣言一覧";
        c.List(std::wstring(id) + L"H", std::wstring(id) + L"D", t, Module_Keys,
               {{L"No", L"%NO"}, {L"名前", L"%DN"}, {L"公開", L"%DS"}, {L"型", L"%DT"}, {L"配列", L"%DO"}, {L"値", L"%DC"},
                {L"説明", L"%DX"}});
    }
    c.List(L"R05H", L"R05D", L"ユーザー定義型メンバー一覧", L"%MN.%DN %DX",
           {{L"No", L"%NO"}, {L"メンバー名", L"%TN"}, {L"型", L"%TT"}, {L"配列", L"%TO"}, {L"説明", L"%TX"}});
    c.List(L"R11H", L"R11D", L"メンバー一覧", Module_Keys,
           {{L"No", L"%NO"}, {L"種別", L"%PT"}, {L"メンバー名", L"%PN"}, {L"説明", L"%PX"}, {L"公開", L"%PS"}, {L"", L"%PP"}});

    // The procedure sheets (R21) print landscape, in a section of their own.
    c.Break(Default_Page());
    c.Section(L"R21H", [&] {
        c.Para(L"プロシージャ仕様書", title);
        c.Para(L"%PP %MN.%PN %PT %PS %PX");
    });
    c.List(L"R211", L"R21A", L"引数", L"",
           {{L"No", L"%NO"}, {L"引数名", L"%AN"}, {L"型", L"%AT"}, {L"説明", L"%AX"}, {L"渡し方", L"%AR"}, {L"省略", L"%AO"},
            {L"既定値", L"%AV"}});
    c.Section(L"R21R", [&] { c.Table({{L"戻り値", L"%RT", L"%RX"}}); });
    c.List(L"R212", L"R21V", L"変数", L"",
           {{L"No", L"%NO"}, {L"変数名", L"%DN"}, {L"型", L"%DT"}, {L"配列", L"%DO"}, {L"説明", L"%DX"}});
    c.List(L"R213", L"R21S", L"定数", L"",
           {{L"No", L"%NO"}, {L"定数名", L"%DN"}, {L"公開", L"%DS"}, {L"型", L"%DT"}, {L"配列", L"%DO"}, {L"値", L"%DC"},
            {L"説明", L"%DX"}});
    c.List(L"R214", L"R21P", L"参照プロシージャ", L"",
           {{L"No", L"%NO"}, {L"", L"%MP"}, {L"モジュール名", L"%MN"}, {L"種別", L"%MT"}, {L"説明", L"%MX"}, {L"", L"%PP"},
            {L"プロシージャ名", L"%PN"}, {L"種別", L"%PT"}, {L"説明", L"%PX"}});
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
