#include "runtime/Vb_Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace vb {

size_t Use_Large_Heap_Pages() {
    constexpr size_t Reserve = size_t{1} << 30, Large = size_t{2} << 20;
    // Blocks up to 32 MB come from the heap (not each from its own mapping), and freeing never
    // gives the reserved top back, which would end the marked range.
    if (!mallopt(M_MMAP_THRESHOLD, 32 << 20) || !mallopt(M_TRIM_THRESHOLD, INT32_MAX) ||
        !mallopt(M_TOP_PAD, static_cast<int>(Reserve)))
        return 0;
    // One block larger than the heap's free top makes it grow, by the block and the top pad; the
    // range is marked while the block holds it.
    char* const before = static_cast<char*>(sbrk(0));
    void* volatile block = std::malloc(Large);
    char* const after = static_cast<char*>(sbrk(0));
    const uintptr_t lo = (reinterpret_cast<uintptr_t>(before) + Large - 1) & ~(Large - 1);
    const uintptr_t hi = reinterpret_cast<uintptr_t>(after) & ~(Large - 1);
    const bool marked = before != reinterpret_cast<char*>(-1) && after > before && hi > lo &&
                        madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE) == 0;
    std::free(block);
    mallopt(M_TOP_PAD, 64 << 20);
    return marked ? hi - lo : 0;
}

void Use_Small_Pages(void* p, size_t bytes) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t lo = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
    const uintptr_t hi = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
    if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_NOHUGEPAGE);  // a hint: refused, nothing changes
}

Sys_Blk::Sys_Blk(size_t bytes) : n_(bytes) {
    void* const p = mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    p_ = p;
}

void Sys_Blk::Release() {
    if (p_) munmap(p_, n_ ? n_ : 1);
    p_ = nullptr;
    n_ = 0;
}

}  // namespace vb
