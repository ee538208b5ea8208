// Opening a workbook folder of 300 exported modules and 100,000 lines (CP932, CR LF), then reading
// every module's procedure table as the analysis does on its first run.
// Target, per 100,000 lines: opening <= 78 M instructions beyond a small workbook (16 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"

namespace {

namespace fs = std::filesystem;

constexpr int k_Modules = 300;
constexpr int k_Lines = 100000;

// A generated workbook folder, removed when the benchmark ends.
struct Generated_Book {
    std::string drive, folder;
    // Writes the modules into a Big subfolder of a new temporary directory, which also becomes the
    // system drive.
    Generated_Book() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/quillet-bench-XXXXXX";
        drive = mkdtemp(tmpl);
        folder = drive + "/Big";
        fs::create_directories(folder);
        vb::Set_System_Drive(drive);
        const int per = k_Lines / k_Modules;
        for (int m = 0; m < k_Modules; ++m) {
            // Indexes 0, 5, 10 and so on up to 295 become classes: 60 class modules beside 240
            // standard ones.
            bool cls = m % 5 == 0;
            std::wstring name = (cls ? L"Cls_明細" : L"Mod_集計") + std::to_wstring(m);
            std::wstring t;
            if (cls)
                t += L"VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";
            t += L"Attribute VB_Name = \"" + name + L"\"\r\n";
            // The division's remainder is spread over the first modules: 100000 / 300 is 333 with
            // 100 left, so modules 0 to 99 get 334 lines and the others 333.
            int lines = per + (m < k_Lines % k_Modules ? 1 : 0);
            t += L"Option Explicit\r\nPrivate m合計 As Long\r\n";
            // Counting starts at 2 for Option Explicit and the Private line; the class header and
            // the Attribute line are not counted.
            int n = 2, proc = 0;
            while (n < lines) {
                t += L"\r\n' 手続き " + std::to_wstring(proc) + L" の説明\r\nPublic Function 計算" + std::to_wstring(proc) +
                     L"(ByVal a As Long, _\r\n    ByVal b As Long) As Long\r\n";
                n += 4;
                // Stopping one short leaves room for End Function. A full procedure takes 4 + 12 +
                // 1 = 17 lines, so after 19 of them a 333-line module stands at 325, and the 20th
                // gets 3 body lines to end exactly at 333.
                for (int k = 0; k < 12 && n < lines - 1; ++k, ++n)
                    t += L"    m合計 = m合計 + a * " + std::to_wstring(k) + L" ' 加算\r\n";
                t += L"End Function\r\n";
                ++n;
                ++proc;
            }
            std::string bytes = vb::To_Cp932(t);
            std::ofstream(fs::path(folder) / vb::To_Utf8(name + (cls ? L".cls" : L".bas")), std::ios::binary) << bytes;
        }
    }
    ~Generated_Book() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(drive, ec);
    }
};

void BM_Open_Workbook_Folder(benchmark::State& state) {
    Generated_Book book;
    std::wstring folder = vb::From_Utf8(book.folder);
    long lines = 0;
    for (auto _ : state) {
        // Editor and application are made anew in each pass, so no pass finds the workbook already
        // open.
        auto vbe = vbe::VBE::Create();
        auto app = office::Application::Create(vbe);
        auto wb = office::Open_Workbook_Folder(app, folder);
        lines = 0;
        for (const auto& c : *vbe::sim::Components(*wb->VBProject())) lines += c->CodeModule()->CountOfLines();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["modules"] = k_Modules;
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_Open_Workbook_Folder)->Unit(benchmark::kMillisecond);

void BM_Open_And_Index_Procedures(benchmark::State& state) {
    Generated_Book book;
    std::wstring folder = vb::From_Utf8(book.folder);
    for (auto _ : state) {
        auto vbe = vbe::VBE::Create();
        auto app = office::Application::Create(vbe);
        auto wb = office::Open_Workbook_Folder(app, folder);
        size_t procs = 0;
        // Asking each module for its procedure table is what this benchmark adds to the plain
        // opening above.
        for (const auto& c : *vbe::sim::Components(*wb->VBProject())) procs += vbe::sim::Procs(*c->CodeModule()).size();
        benchmark::DoNotOptimize(procs);
    }
}
BENCHMARK(BM_Open_And_Index_Procedures)->Unit(benchmark::kMillisecond);

}  // namespace
