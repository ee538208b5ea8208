// The word processor's files: opening and saving the default format-definition document, a
// replace-all of one keyword over a 20-paragraph work document, and saving and reopening a document
// of 10,000 paragraphs and 2,000 table rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/office/Word.h"
#include "platform/office/Word_Sim.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace {

namespace fs = std::filesystem;
using namespace office::word;

// A fresh stand-in machine with the word processor installed and one instance, removed at the end.
struct Machine {
    // Host path of the temporary directory that stands in for the system drive; the C: paths below
    // are used after it is set.
    std::string drive;
    Application app;
    // The order matters: the reset comes before the drive is set and the word processor installed,
    // and the instance is created last, when both are in place.
    Machine() {
        char tmpl[] = "/tmp/quillet-bench-XXXXXX";
        drive = mkdtemp(tmpl);
        vb::Reset_All_State();
        vb::Set_System_Drive(drive);
        vb::Clock::Reset();
        sim::Install();
        app = Crt_Wrd_App();
    }
    ~Machine() {
        // This body runs before the members are destroyed, so the directory goes while app still
        // exists.
        std::error_code ec;
        fs::remove_all(drive, ec);
    }
};

// Finds the document beside the running executable through /proc/self/exe, so the working
// directory doesn't matter. A Machine must exist first, because the copy is written to its C:
// drive.
void Copy_Std_Fmt() {
    fs::path src = fs::read_symlink("/proc/self/exe").parent_path() / "標準書式.doc";
    std::ifstream in(src, std::ios::binary);
    std::ostringstream os;
    os << in.rdbuf();
    vb::Write_All_Bytes(L"C:\\標準書式.doc", os.str());
}

void BM_Open_Std_Fmt(benchmark::State& state) {
    Machine m;
    Copy_Std_Fmt();
    for (auto _ : state) {
        Document d = m.app.Documents().Open(L"C:\\標準書式.doc");
        benchmark::DoNotOptimize(d.Range().End());
        // Closing without saving leaves the file the same for the next pass.
        d.Close(wdDoNotSaveChanges);
    }
}
BENCHMARK(BM_Open_Std_Fmt)->Unit(benchmark::kMillisecond);

void BM_Save_Std_Fmt(benchmark::State& state) {
    Machine m;
    Copy_Std_Fmt();
    Document d = m.app.Documents().Open(L"C:\\標準書式.doc");
    for (auto _ : state) d.Save();
}
BENCHMARK(BM_Save_Std_Fmt)->Unit(benchmark::kMillisecond);

// Builds the whole content as one list of positions and inserts it in a single call. All
// characters share one property object, while each paragraph, cell and row end gets its own Mark.
void Fill(Document d, int paragraphs, int rows) {
    Story& s = sim::Body(d);
    auto run = std::make_shared<Char_Props>();
    std::vector<Pos> items;
    for (int i = 0; i < paragraphs; ++i) {
        std::wstring t = L"段落" + std::to_wstring(i) + L" モジュール %MN の説明 %MX です。";
        for (wchar_t c : t) items.push_back(Pos{c, run, nullptr});
        auto mk = std::make_shared<Mark>();
        items.push_back(Pos{Chr_Par, run, mk});
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 4; ++c) {
            std::wstring t = L"行" + std::to_wstring(r) + L"列" + std::to_wstring(c);
            for (wchar_t ch : t) items.push_back(Pos{ch, run, nullptr});
            auto mk = std::make_shared<Mark>();
            // The cell marks and the closing row mark carry the same depth, 1, unlike the plain
            // paragraphs, whose marks keep the default. Each row thus adds five marks: four cells
            // and the row.
            mk->Para.Depth = 1;
            items.push_back(Pos{Chr_Cell, run, mk});
        }
        auto mk = std::make_shared<Mark>();
        mk->Para.Depth = 1;
        items.push_back(Pos{Chr_Row, run, mk});
    }
    // Inserting one before the end keeps the story's last position last.
    s.Insert(s.Size() - 1, std::move(items));
}

void BM_Replace_All_In_Work_Document(benchmark::State& state) {
    Machine m;
    Document d = m.app.Documents().Add();
    Fill(d, 20, 0);
    bool back = false;
    for (auto _ : state) {
        Range r = d.Range();
        // The direction flips in each pass, so there is always a keyword to find: %MN becomes %XN
        // in all 20 paragraphs, then goes back. The %MX beside it matches neither word.
        bool found = r.Find().Execute({.FindText = back ? L"%XN" : L"%MN", .MatchCase = true, .Wrap = wdFindStop,
                                       .ReplaceWith = back ? L"%MN" : L"%XN", .Replace = wdReplaceAll});
        if (!found) state.SkipWithError("the keyword was not found");
        back = !back;
    }
}
BENCHMARK(BM_Replace_All_In_Work_Document)->Unit(benchmark::kMicrosecond);

void BM_Save_And_Reopen_Large_Document(benchmark::State& state) {
    Machine m;
    Document d = m.app.Documents().Add();
    Fill(d, 10000, 2000);
    // Saved and closed once before the loop, so the file exists under its path and each pass can
    // open it and save it back there.
    d.SaveAs(L"C:\\large.docx");
    d.Close();
    for (auto _ : state) {
        Document x = m.app.Documents().Open(L"C:\\large.docx");
        x.Save();
        x.Close();
    }
}
BENCHMARK(BM_Save_And_Reopen_Large_Document)->Unit(benchmark::kMillisecond);

}  // namespace
