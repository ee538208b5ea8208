// The process's heap. A program that reads a large project touches a hundred megabytes of fresh
// memory in its first seconds; taken a page of 4 KB at a time, the faults on first touch cost as
// much as the work. Large pages (2 MB) take one fault where small ones take 512.
#pragma once
#include <cstddef>

namespace vb {

// Called once, first thing in main: sets the heap up to grow in large pages where the system gives
// them on request (Linux transparent huge pages in "always" or "madvise" mode). It reserves address
// space for the heap (not memory: a page is taken when first touched), marks it for large pages,
// and keeps blocks up to 32 MB and the freed top of the heap in that range. Returns the bytes
// marked; 0 where the system said no, and the heap then works as before.
size_t Use_Large_Heap_Pages();

}  // namespace vb
