// Storage taken straight from the system: it holds what is written, moves without copying, and is
// given back to the system when released (its pages are then no longer mapped).
#include "runtime/Vb_Heap.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Whether every page of [p, p + bytes) is mapped in the process (msync fails with ENOMEM on a page
// that is not).
bool Mapped(const void* p, size_t bytes) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t lo = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
    const uintptr_t hi = (reinterpret_cast<uintptr_t>(p) + bytes + page - 1) & ~(page - 1);
    errno = 0;
    return msync(reinterpret_cast<void*>(lo), hi - lo, MS_ASYNC) == 0;
}

}  // namespace

TEST(Sys_Blk_Test, A_Block_Holds_What_Is_Written_Moves_Whole_And_Goes_Back_To_The_System_When_Released) {
    struct Case {
        const char* name;
        size_t bytes;
    };
    const Case cases[] = {{"one byte", 1}, {"less than a page", 100}, {"a page and one byte", 4097},
                          {"the reference texts' block", (size_t{1} << 16) * sizeof(wchar_t)}, {"3 MB", 3 << 20}};
    for (const Case& c : cases) {
        vb::Sys_Blk a(c.bytes);
        ASSERT_NE(a.Data(), nullptr) << c.name;
        EXPECT_EQ(a.Size(), c.bytes) << c.name;
        auto* p = static_cast<unsigned char*>(a.Data());
        for (size_t i = 0; i < c.bytes; ++i) p[i] = static_cast<unsigned char>(i * 31 + 7);
        // Moved: the storage changes hands, the one moved from holds nothing.
        vb::Sys_Blk b(std::move(a));
        EXPECT_EQ(a.Data(), nullptr) << c.name;
        EXPECT_EQ(a.Size(), 0u) << c.name;
        ASSERT_EQ(b.Data(), p) << c.name;
        vb::Sys_Blk d;
        d = std::move(b);
        EXPECT_EQ(b.Data(), nullptr) << c.name;
        ASSERT_EQ(d.Data(), p) << c.name;
        size_t wrong = 0;
        for (size_t i = 0; i < c.bytes; ++i) wrong += p[i] != static_cast<unsigned char>(i * 31 + 7);
        EXPECT_EQ(wrong, 0u) << c.name;
        EXPECT_TRUE(Mapped(p, c.bytes)) << c.name;
        d.Release();
        EXPECT_EQ(d.Data(), nullptr) << c.name;
        EXPECT_FALSE(Mapped(p, c.bytes)) << c.name << ": released, its pages are the system's again";
        EXPECT_EQ(errno, ENOMEM) << c.name;
        d.Release();  // again: nothing to give back
    }
    // A block assigned over another gives the other back; one that goes out of scope gives its own.
    std::vector<void*> gone;
    {
        vb::Sys_Blk x(8192), y(8192);
        gone = {x.Data(), y.Data()};
        x = std::move(y);
        EXPECT_FALSE(Mapped(gone[0], 8192)) << "the block assigned over";
        EXPECT_TRUE(Mapped(gone[1], 8192));
    }
    EXPECT_FALSE(Mapped(gone[1], 8192)) << "the block that went out of scope";
}

// Asking for small pages changes how pages not yet written are taken, never what is written: a range
// already written, whole or inside a block and not starting or ending on a page, keeps its bytes and
// those around it, and stays mapped; one written after holds what is written.
TEST(Sys_Blk_Test, Small_Pages_Asked_For_Keep_What_Is_Written_In_And_Around_The_Range) {
    constexpr size_t Size = 3 << 20;
    vb::Sys_Blk a(Size);
    auto* p = static_cast<unsigned char*>(a.Data());
    auto fill = [&](size_t from, size_t bytes) {
        for (size_t i = from; i < from + bytes; ++i) p[i] = static_cast<unsigned char>(i * 13 + 1);
    };
    auto wrong = [&](size_t from, size_t bytes) {
        size_t n = 0;
        for (size_t i = from; i < from + bytes; ++i) n += p[i] != static_cast<unsigned char>(i * 13 + 1);
        return n;
    };
    fill(0, Size / 2);
    const struct {
        size_t from, bytes;
    } ranges[] = {{0, Size / 2}, {1, 100}, {4095, 8193}, {12345, (1 << 20) + 3}, {Size / 2 - 10, Size / 2 + 10}};
    for (const auto& r : ranges) {
        vb::Use_Small_Pages(p + r.from, r.bytes);
        EXPECT_EQ(wrong(0, Size / 2), 0u) << r.from << ": the bytes written before";
        EXPECT_TRUE(Mapped(p, Size)) << r.from;
    }
    fill(Size / 2, Size / 2);
    EXPECT_EQ(wrong(0, Size), 0u) << "the bytes written after";
}
