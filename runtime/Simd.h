// Which of the processor's vector paths the code takes, decided here for every file that has one.
//
// Each fast path keeps its plain version beside it, and the plain one alone builds for any 64-bit
// target:
//
//     #if VB_SIMD(SSE2)
//         ... four or eight characters a step ...
//     #endif
//         ... the plain loop, which also finishes what the fast steps left ...
//
// VB_SIMD(SSE2): the SSE2 paths are compiled (x86-64 has them always). VB_SIMD(AVX2): the AVX2 paths
// are compiled (functions with [[gnu::target("avx2")]]), and they run only where Use_Avx2() says the
// processor has AVX2. Both are 0 where QUILLET_PLAIN is defined: the CMake option QUILLET_PLAIN, which
// ./test.sh and tools/fuzz.sh take from the environment variable of that name, builds the plain paths
// only (CI's g++ test run does, its sanitizer run the fast paths, so that both paths are tested). VB_SIMD is function-like so that a
// file testing it without this header fails to compile instead of quietly taking the plain path.
#pragma once

#if defined(__SSE2__) && !defined(QUILLET_PLAIN)
#define VB_SIMD_SSE2 1
#include <emmintrin.h>
#else
#define VB_SIMD_SSE2 0
#endif

// A file with an AVX2 path includes <immintrin.h> itself, under #if VB_SIMD(AVX2): the header is
// large, and this one is read by most of the code.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(QUILLET_PLAIN)
#define VB_SIMD_AVX2 1
#else
#define VB_SIMD_AVX2 0
#endif

#define VB_SIMD(kind) VB_SIMD_##kind

namespace vb {

#if VB_SIMD(AVX2)
// Whether the AVX2 paths run: the processor has AVX2. The start-up code of the compiler's runtime has
// read the processor's features, so asking is one load, and nothing of ours keeps state.
inline bool Use_Avx2() { return __builtin_cpu_supports("avx2"); }
#else
constexpr bool Use_Avx2() { return false; }
#endif

}  // namespace vb
