// The libFuzzer entry of every harness: one program, fuzz_harness, started through one of its links
// fuzz_<name> (fuzz/CMakeLists.txt), runs the harness of that name. A finding, or an exception the
// harness did not expect, stops the fuzzer with the input saved (qf::Fuzz_One).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/Fuzz.h"

namespace {

qf::Harness_Fn harness_ = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* path = *argc > 0 ? (*argv)[0] : "";
    const char* slash = std::strrchr(path, '/');
    std::string_view name = slash ? slash + 1 : path;
    if (name.substr(0, 5) == "fuzz_") name.remove_prefix(5);
    for (const auto& h : qf::Harnesses())
        if (name == h.Name) harness_ = h.Fn;
    if (!harness_) {
        std::fprintf(stderr, "%s: no harness of that name; start it as fuzz_<harness> (tools/fuzz.sh --list)\n", path);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return qf::Fuzz_One(harness_, data, size);
}
