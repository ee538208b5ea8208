#include "runtime/Contract.h"

#include <cstdio>
#include <cstdlib>

namespace vb {

void Contract_Failed(const char* file, int line, const char* what) noexcept {
    std::fprintf(stderr, "contract failed: %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vb
