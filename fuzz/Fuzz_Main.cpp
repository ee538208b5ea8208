// The libFuzzer entry of one harness; QF_HARNESS names it (fuzz/CMakeLists.txt builds one program
// per harness). A finding, or an exception the harness did not expect, stops the fuzzer with the
// input saved (qf::Fuzz_One).
#include "fuzz/Fuzz_One.h"

namespace qf {
void QF_HARNESS(std::string_view data);  // declared with the others in fuzz/Fuzz.h
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return qf::Fuzz_One(&qf::QF_HARNESS, data, size);
}
