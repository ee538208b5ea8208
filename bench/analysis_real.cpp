// Analysis run on the realistic generated project of 250,000 lines (bench/Gen_Real.h): a full
// analysis (both passes) and the re-analysis after an edit inside its largest standard module, both
// warm (the second and later runs of one process); and what a person meets, each in a fresh process
// (the program runs itself with "--cold <folder>"): opening the project's workbook folder from disk
// and its first analysis, with the CPU time of each, the analysis of the same process run again, the
// process's peak resident size and the heap the store takes per byte of module files. "--write
// <folder> [lines [large module lines]]" writes the project's workbook folder.
// Targets, per 100,000 lines (instructions, tools/instr; about 5 G make a second): the first analysis
// <= 156 M (30 ms), opening <= 78 M beyond a small workbook; the re-analysis after a one-line edit
// <= 5 M in any module up to 5,000 lines, whatever the project's size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/Gen_Prj.h"
#include "runtime/Vb_Heap.h"

extern char** environ;

namespace {

constexpr long Real_Lines = 250000;
constexpr bool Real_Shapes = true;  // the generated project has the shapes of real projects

long Max_Rss_Kb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

void BM_Full_Analysis_Real(benchmark::State& state) {
    const auto mdls = qb::Real_Gen(1, Real_Shapes).Project(Real_Lines);
    qb::Project prj(&mdls);
    // Memory of the store: the heap in use after the first analysis less the heap in use before it
    // (the project's own text is there before), and how far the first analysis raised the process's
    // peak resident size.
    Mod_Ref::Int_Anl_Res(true);
    const size_t heap0 = mallinfo2().uordblks;
    const long rss0 = Max_Rss_Kb();
    Mod_Ref::MRf_FulChk = true;
    Mod_Ref::Get_Pgm_Inf(false);
    state.counters["store_MB"] = static_cast<double>(mallinfo2().uordblks - heap0) / 1048576.0;
    state.counters["peak_rss_rise_MB"] = static_cast<double>(Max_Rss_Kb() - rss0) / 1024.0;
    for (auto _ : state) {
        Mod_Ref::MRf_FulChk = true;
        if (!Mod_Ref::Get_Pgm_Inf(false)) state.SkipWithError("nothing analysed");
    }
    state.counters["modules"] = Mod_Ref::MRf_MdlTbl.Count();
    state.counters["lines"] = static_cast<double>(prj.Total());
    state.counters["ref_chars"] = static_cast<double>(Mod_Ref::MRf_RefTxt().size());
}
BENCHMARK(BM_Full_Analysis_Real)->Unit(benchmark::kMillisecond);

void BM_Reanalysis_After_Edit_Real(benchmark::State& state) {
    const auto mdls = qb::Real_Gen(1, Real_Shapes).Project(Real_Lines);
    qb::Project prj(&mdls);
    Mod_Ref::Get_Pgm_Inf(false);
    auto cm = prj.Big();
    long line = 1;
    while (line < cm->CountOfLines() && cm->Lines(line, 1).rfind(L"    Dim i As Long", 0) != 0) ++line;
    long n = 0;
    for (auto _ : state) {
        // Typing in a procedure of the module: the edit recorder queues it.
        cm->ReplaceLine(line, L"    Dim i As Long, msg As String, k" + std::to_wstring(++n) + L" As Long");
        Mod_Ref::MRf_ChgMdl.Add(prj.Big_Name(), prj.Big_Name());
        if (!Mod_Ref::Get_Pgm_Inf(false)) state.SkipWithError("nothing analysed");
    }
    state.counters["lines"] = cm->CountOfLines();
}
BENCHMARK(BM_Reanalysis_After_Edit_Real)->Unit(benchmark::kMillisecond);

// --- Fresh processes -----------------------------------------------------------------------------

// The peak resident size of this process's memory, in MB. Not ru_maxrss: a process started by
// posix_spawn inherits its parent's figure there.
double Peak_Rss_Mb() {
    std::ifstream st("/proc/self/status");
    for (std::string line; std::getline(st, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double Cpu_Ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double Wall_Ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
size_t Heap_Bytes() {
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What one fresh process measured, in the order the child prints it.
struct Cold_Figures {
    double open_cpu = 0, open_wall = 0, open_rss_mb = 0, open_heap = 0;
    double first_cpu = 0, first_wall = 0, store = 0, rss_mb = 0, second_cpu = 0, faults = 0;
    double code = 0, stmts = 0, records = 0, refs = 0;  // bytes of the store's parts
};

// The child: opens the folder, analyses once, then again, and prints the figures on one line.
int Cold_Child(const char* folder) {
    Cold_Figures f;
    double c = Cpu_Ms(), w = Wall_Ms();
    qb::Project prj{std::filesystem::absolute(folder)};
    f.open_cpu = Cpu_Ms() - c, f.open_wall = Wall_Ms() - w;
    f.open_rss_mb = Peak_Rss_Mb();
    f.open_heap = static_cast<double>(Heap_Bytes());
    const size_t heap0 = Heap_Bytes();
    c = Cpu_Ms(), w = Wall_Ms();
    Mod_Ref::MRf_FulChk = true;
    if (!Mod_Ref::Get_Pgm_Inf(false)) return 2;
    f.first_cpu = Cpu_Ms() - c, f.first_wall = Wall_Ms() - w;
    f.store = static_cast<double>(Heap_Bytes() - heap0);
    f.rss_mb = Peak_Rss_Mb();
    // What the parts of the store take: the texts kept compactly, the records (with their strings'
    // headers), and the reference texts (held once, joined).
    for (const Mod_Ref::Mdl_Ent& e : Mod_Ref::MRf_MdlTbl) {
        f.code += static_cast<double>(e.CCd.Bytes());
        if (e.RCd) f.stmts += static_cast<double>(e.RCd->Bytes());
        for (const auto* c : {&e.Mem, &e.InV, &e.Def, &e.Ctl})
            for (const std::wstring& r : *c) f.records += static_cast<double>(r.capacity() * sizeof(wchar_t) + sizeof r);
        f.records += static_cast<double>(e.Mdl.capacity() * sizeof(wchar_t));
    }
    f.refs += static_cast<double>(Mod_Ref::MRf_RefTxt().capacity() * sizeof(wchar_t));
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    f.faults = static_cast<double>(ru.ru_minflt);
    c = Cpu_Ms();
    Mod_Ref::MRf_FulChk = true;
    if (!Mod_Ref::Get_Pgm_Inf(false)) return 2;
    f.second_cpu = Cpu_Ms() - c;
    std::printf("%f %f %f %f %f %f %f %f %f %f %f %f %f %f\n", f.open_cpu, f.open_wall, f.open_rss_mb, f.open_heap, f.first_cpu,
                f.first_wall, f.store, f.rss_mb, f.second_cpu, f.faults, f.code, f.stmts, f.records, f.refs);
    return 0;
}

// The project's workbook folder, written once for the program's fresh processes.
struct Real_Folder {
    std::filesystem::path dir;
    long long bytes = 0;
    Real_Folder() {
        char tmpl[] = "/tmp/quillet-bench-real-XXXXXX";
        dir = std::filesystem::path(mkdtemp(tmpl)) / "Real";
        bytes = qb::Write_Real_Folder(dir, qb::Real_Gen(1, Real_Shapes).Project(Real_Lines));
    }
    ~Real_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir.parent_path(), ec);
    }
};
const Real_Folder& Folder() {
    static const Real_Folder f;
    return f;
}

bool Run_Cold(Cold_Figures& f) {
    const std::string folder = Folder().dir.string();
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char self[] = "/proc/self/exe", flag[] = "--cold";
    char* argv[] = {self, flag, const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    return std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &f.open_cpu, &f.open_wall,
                       &f.open_rss_mb, &f.open_heap, &f.first_cpu, &f.first_wall, &f.store, &f.rss_mb, &f.second_cpu, &f.faults,
                       &f.code, &f.stmts, &f.records, &f.refs) == 14;
}

// Opening the folder in a fresh process: the time is CPU time; the peak resident size is the
// process's after opening (the program and its libraries included).
void BM_Open_Real_Cold(benchmark::State& state) {
    Cold_Figures f;
    for (auto _ : state) {
        if (!Run_Cold(f)) return state.SkipWithError("the fresh process failed");
        state.SetIterationTime(f.open_cpu / 1e3);
    }
    state.counters["wall_ms"] = f.open_wall;
    state.counters["peak_rss_MB"] = f.open_rss_mb;
    state.counters["heap_per_src_byte"] = f.open_heap / static_cast<double>(Folder().bytes);
    state.counters["src_MB"] = static_cast<double>(Folder().bytes) / 1048576.0;
}
BENCHMARK(BM_Open_Real_Cold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The first analysis of the project just opened, in a fresh process (CPU time), beside the second
// analysis of that process (warm_ms) and their ratio; the peak resident size of the process that
// opened and analysed; the heap the first analysis added per byte of module files.
void BM_First_Analysis_Real_Cold(benchmark::State& state) {
    Cold_Figures f;
    for (auto _ : state) {
        if (!Run_Cold(f)) return state.SkipWithError("the fresh process failed");
        state.SetIterationTime(f.first_cpu / 1e3);
    }
    state.counters["wall_ms"] = f.first_wall;
    state.counters["warm_ms"] = f.second_cpu;
    state.counters["cold_per_warm"] = f.first_cpu / f.second_cpu;
    state.counters["peak_rss_MB"] = f.rss_mb;
    state.counters["store_per_src_byte"] = f.store / static_cast<double>(Folder().bytes);
    state.counters["page_faults"] = f.faults;  // of the opening and the first analysis
    state.counters["code_MB"] = f.code / 1048576.0;
    state.counters["stmts_MB"] = f.stmts / 1048576.0;
    state.counters["records_MB"] = f.records / 1048576.0;
    state.counters["refs_MB"] = f.refs / 1048576.0;
}
BENCHMARK(BM_First_Analysis_Real_Cold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    vb::Use_Large_Heap_Pages();  // as quillet does
    if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) return Cold_Child(argv[2]);
    // The project as a workbook folder, to open with quillet (tools/instr): "--write <folder> [lines
    // [lines of a large module]]".
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "--write") == 0) {
        const long lines = argc > 3 ? std::atol(argv[3]) : Real_Lines, big = argc > 4 ? std::atol(argv[4]) : 0;
        if (lines < 1000 || big < 0) return std::fprintf(stderr, "--write <folder> [lines >= 1000 [large module lines]]\n"), 2;
        return qb::Write_Real_Folder(argv[2], qb::Real_Gen(1, Real_Shapes).Project(lines, big)) > 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
