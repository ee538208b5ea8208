// Fuzzing harnesses: one function per reader of outside input. Each takes the bytes of one input,
// runs the reader (and, where there is one, its writer and the reader again) and throws
// qf::Finding when the code breaks a promise; a runtime error the reader may raise for bad input is
// an answer, not a finding. The same functions serve the libFuzzer programs (fuzz/Fuzz_Main.cpp,
// clang build) and the corpus replay test of the ordinary build (tests/fuzz).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// A broken promise: the harness found a fault.
struct Finding : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws a Finding saying `what` unless `ok`.
void Check(bool ok, const std::string& what);
// The text for a finding's message (wide text as UTF-8, cut to a readable length).
std::string Show(std::wstring_view s);

// Calls step(); a runtime error whose number is one of `allowed` is swallowed (and the error chain
// put back), any other is a finding. Returns the number caught, 0 when none.
long Expect_Err(const std::function<void()>& step, std::initializer_list<long> allowed);

// The process-wide stand-in machine of the harnesses: a temporary system drive (made once, in
// memory where the machine offers it) and the error state cleared. Cheap after the first call.
void Fuzz_Env();
// Native path of the temporary system drive.
const std::string& Fuzz_Drive();

// Splits an input into parts at each NUL byte.
std::vector<std::string_view> Split_Nul(std::string_view data, size_t max_parts);

using Harness_Fn = void (*)(std::string_view data);
struct Harness {
    const char* Name;  // also the corpus folder fuzz/corpus/<Name>
    Harness_Fn Fn;
};
// Every harness, for the replay test.
const std::vector<Harness>& Harnesses();

void Fz_RegExp(std::string_view data);
void Fz_SysInf(std::string_view data);
void Fz_Text_Files(std::string_view data);
void Fz_UpdInf(std::string_view data);
void Fz_Rich_Text(std::string_view data);
void Fz_Workbook(std::string_view data);
void Fz_Analysis(std::string_view data);
void Fz_Frx(std::string_view data);
void Fz_Docx(std::string_view data);
void Fz_Indent(std::string_view data);
void Fz_Code_Page(std::string_view data);

}  // namespace qf
