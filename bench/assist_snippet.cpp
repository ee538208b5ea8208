// The snippet search over a generated index of 5,000 snippets in 200 folders (about 5 MB): read,
// decoded, split and searched as a redisplay does it, nothing cached.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "assist/Frm_Snippet.h"
#include "core/Mod_Main_Sta.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace {

// Each row has six fields parted by |~f~f| and ends in CRLF, while line ends inside the code are
// written |~n~n|, so a snippet stays on one physical line. Taking i modulo 200 spreads 25 snippets
// over each folder: i = 1234 gives f = 34, which lands in 分類1\Folder34.
std::wstring Gen_Index() {
    std::wstring text;
    for (int i = 0; i < 5000; ++i) {
        const int f = i % 200;
        std::wstring fdr = L"Snippets\\分類" + std::to_wstring(f / 20) + L"\\Folder" + std::to_wstring(f);
        std::wstring code;
        while (code.size() < 900)
            code += L"    Dim 値" + std::to_wstring(i) + L" As Long ' 取得|~n~n|    strSQL = \"SELECT * FROM 表 WHERE ID = \" & <@?ID>|~n~n|";
        text += fdr + L"|~f~f|K" + std::to_wstring(i) + L"|~f~f|スニペット " + std::to_wstring(i) + L" の表題|~f~f|説明 " +
                std::to_wstring(i) + L" レコードを読む|~f~f|" + code + L"|~f~f|<@?ID>\r\n";
    }
    return text;
}

void BM_Snippet_Search_5000(benchmark::State& state) {
    vb::Reset_All_State();
    const auto root = std::filesystem::temp_directory_path() / ("quillet-bench-snippet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    vb::Set_System_Drive(root.string());
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    vb::Fso::CreateFolder(Mod_Main::MMn_DatFdr);
    const std::wstring text = Gen_Index();
    vb::Write_Ansi(Mod_Main::MMn_DatFdr + L"\\SnippetInfo.txt", text);
    Frm_Snippet f;
    f.SNP_CurFdr = L"Snippets";
    // The first word is full-width lower case while the code holds half-width SELECT, the second
    // stands in every title, and the third occurs in no generated row.
    f.Set_Src_Wrd(L"ｓｅｌｅｃｔ 表題 nothing");
    for (auto _ : state) {
        f.Src_Snp_INfo();
        benchmark::DoNotOptimize(f.SNP_LstCol.Count());
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    // With an error code the removal does not throw, so a failed clean-up leaves the measurement
    // standing.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_Snippet_Search_5000)->Unit(benchmark::kMillisecond);

}  // namespace
