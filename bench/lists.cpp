// The one keyed list under the loads that newest-first histories, search results and the variables
// view put on it: emptying a keyed list from the front, adding at its front against adding at its
// back, filling a sorted list view against an unsorted one, and looking items up by key (which must
// not allocate).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/forms/Form.h"
#include "platform/forms/List_View.h"
#include "runtime/Collection.h"
#include "runtime/Vb_State.h"

namespace {

std::atomic<long> allocations_{0};

}  // namespace

// Counts every allocation of the program, so that a benchmark can report how many it made. The pair
// is kept out of line: inlined where the library's code makes and undoes a `new`, malloc() and free()
// would meet operator delete and operator new and be taken for mismatched pairs.
[[gnu::noinline]] void* operator new(std::size_t n) {
    allocations_.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::vector<std::wstring> Keys(int n) {
    std::vector<std::wstring> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys.push_back(L"Mod_Item_" + std::to_wstring(i));
    return keys;
}

// 20,000 keyed items, then Remove(1) until the list is empty.
void Remove_First_Until_Empty(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto keys = Keys(n);
    for (auto _ : state) {
        state.PauseTiming();
        vb::Collection<long> c;
        for (int i = 0; i < n; ++i) c.Add(i, keys[static_cast<size_t>(i)]);
        state.ResumeTiming();
        while (c.Count()) c.Remove(1);
        benchmark::DoNotOptimize(c.Count());
    }
}
BENCHMARK(Remove_First_Until_Empty)->Arg(20000)->Unit(benchmark::kMillisecond);

// Exists and Item by key in another case and width than it was added with; reports the
// allocations made per look-up.
void Keyed_Look_Up(benchmark::State& state) {
    const int n = 20000;
    const auto keys = Keys(n);
    vb::Collection<long> c;
    for (int i = 0; i < n; ++i) c.Add(i, keys[static_cast<size_t>(i)]);
    std::vector<std::wstring> probes;
    for (int i = 0; i < n; i += 97) probes.push_back(L"ＭＯＤ_ITEM_" + std::to_wstring(i));
    size_t k = 0;
    long sum = 0;
    const long before = allocations_.load();
    for (auto _ : state) {
        const std::wstring& p = probes[k++ % probes.size()];
        if (c.Exists(p)) sum += c.Item(p);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_lookup"] =
        static_cast<double>(allocations_.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(Keyed_Look_Up);

class Frm_Bench : public forms::Form {
public:
    static constexpr const wchar_t* Form_Name = L"Frm_Bench";
    Frm_Bench() : Form(Form_Name) {}
    forms::ListView* FLv_List = nullptr;

private:
    void Design() override { FLv_List = &Add<forms::ListView>(L"FLv_List", 0, 0, 6000, 3000); }
};

// Row texts in a fixed pseudo-random order.
std::vector<std::wstring> Row_Texts(int n) {
    std::vector<std::wstring> texts;
    unsigned seed = 7;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        texts.push_back(L"Proc_" + std::to_wstring((seed >> 8) % 100000));
    }
    return texts;
}

long Minor_Faults() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// Rows in pseudo-random order added to a list view, sorted or not, then the first row read (a
// sorted list is in order when it is read); reports the page faults of that work (memory given
// back to the system between fills and taken again costs more than the sort).
void List_View_Fill(benchmark::State& state, bool sorted) {
    const std::vector<std::wstring> texts = Row_Texts(static_cast<int>(state.range(0)));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vb::Reset_All_State();
        auto& f = forms::Instance<Frm_Bench>();
        forms::Load(f);
        forms::ListView& lv = *f.FLv_List;
        lv.Sorted(sorted);
        const long before = Minor_Faults();
        state.ResumeTiming();
        for (const auto& t : texts) lv.Add_Item(0, {}, t);
        benchmark::DoNotOptimize(lv.ListItems().Item(1).Text.size());
        state.PauseTiming();
        faults += Minor_Faults() - before;
        state.ResumeTiming();
    }
    state.counters["page_faults"] = static_cast<double>(faults) / static_cast<double>(state.iterations());
}
void Sorted_List_View_Add(benchmark::State& state) { List_View_Fill(state, true); }
void Unsorted_List_View_Add(benchmark::State& state) { List_View_Fill(state, false); }
BENCHMARK(Sorted_List_View_Add)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(Unsorted_List_View_Add)->Arg(40000)->Unit(benchmark::kMillisecond);

// The first read of a sorted list view just filled: the part of the fill that waits for the read.
void Sorted_List_View_First_Read(benchmark::State& state) {
    const std::vector<std::wstring> texts = Row_Texts(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        vb::Reset_All_State();
        auto& f = forms::Instance<Frm_Bench>();
        forms::Load(f);
        forms::ListView& lv = *f.FLv_List;
        lv.Sorted(true);
        for (const auto& t : texts) lv.Add_Item(0, {}, t);
        state.ResumeTiming();
        benchmark::DoNotOptimize(lv.ListItems().Item(1).Text.size());
    }
}
BENCHMARK(Sorted_List_View_First_Read)->Arg(40000)->Unit(benchmark::kMillisecond);

// Unkeyed items added to an Item_List at the front (each becomes item 1) or at the back, then the
// first item read.
void Item_List_Fill(benchmark::State& state, bool front) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        vb::Item_List<long> c;
        c.Add(0);
        for (long i = 1; i < n; ++i) {
            if (front) c.Add_Before(i, {}, 1L);
            else c.Add(i);
        }
        benchmark::DoNotOptimize(c.Item(1));
    }
}
void Item_List_Add_Front(benchmark::State& state) { Item_List_Fill(state, true); }
void Item_List_Add_Back(benchmark::State& state) { Item_List_Fill(state, false); }
BENCHMARK(Item_List_Add_Front)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Item_List_Add_Back)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
