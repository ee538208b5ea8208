// The libFuzzer entry's work (fuzz/Fuzz_Main.cpp), for one input of one harness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qf {

using Harness_Fn = void (*)(std::string_view data);

// Runs `harness` on one input in the stand-in machine (Fuzz_Env). A finding, or an exception the
// harness did not expect, is printed and stops the fuzzer with the input saved. Returns 0.
int Fuzz_One(Harness_Fn harness, const uint8_t* data, size_t size);

}  // namespace qf
