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

// The whole pages of [p, p + bytes) taken, when first written, a small page at a time: for a large
// block written bit by bit while other memory goes back to the system, which large pages would take
// ahead of the writing by up to 2 MB. Pages already taken stay as they are.
void Use_Small_Pages(void* p, size_t bytes);

// Storage taken straight from the system, outside the heap, and given back to it when released: for
// what is held a while and then copied elsewhere, whose pages would otherwise stay with the heap
// (which keeps what is freed) and add to the process's peak. At least one byte; throws
// std::bad_alloc when the system has no room.
class Sys_Blk {
public:
    Sys_Blk() = default;
    explicit Sys_Blk(size_t bytes);
    Sys_Blk(Sys_Blk&& other) noexcept : p_(other.p_), n_(other.n_) { other.p_ = nullptr, other.n_ = 0; }
    Sys_Blk& operator=(Sys_Blk&& other) noexcept {
        if (this != &other) {
            Release();
            p_ = other.p_, n_ = other.n_;
            other.p_ = nullptr, other.n_ = 0;
        }
        return *this;
    }
    Sys_Blk(const Sys_Blk&) = delete;
    Sys_Blk& operator=(const Sys_Blk&) = delete;
    ~Sys_Blk() { Release(); }
    void* Data() const { return p_; }
    size_t Size() const { return n_; }  // in bytes, as asked for
    void Release();

private:
    void* p_ = nullptr;
    size_t n_ = 0;
};

}  // namespace vb
