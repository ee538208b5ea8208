// The line-difference component: compares an old and a new text line by line and lists what changed.
// It is an object of the platform's registry, created by its class id:
//     auto eng = com::Create_Instance(diff::k_DiffEngine_Clsid).As<diff::DiffEngine>();
//     diff::Str_Grid r = eng->Get_Dif_Lin(old_txt, new_txt, true, 1, 1, 1, L"Dummy", L"Dummy");
// Texts are split at CR LF (a final CR LF ends the last line, it opens no empty one); lines count from
// 1 and are compared exactly. The result R(field 0..4, row 0..n) has one row per changed line from row
// 1 on (row 0 exists and is empty): R(0) the kind "UPD", "DEL" or "ADD", R(1) the old line number,
// R(2) the old line, R(3) the new line number, R(4) the new line; fields a kind does not use are empty.
// Equal lines give no row. Each region of change between two runs of equal lines gives first its
// lines paired in order as "UPD" (the k-th old line with the k-th new line), then the old lines left
// over as "DEL" or the new lines left over as "ADD", each ascending; regions come in text order.
// The matching is the shortest edit script (fewest deleted plus added lines) of a linear-space
// comparison written here. The flag, the three tuning bytes and the two strings are accepted and
// ignored: every value gives this plain comparison.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace diff {

inline constexpr wchar_t k_DiffEngine_Clsid[] = L"{2E8B53B2-B117-4E65-B419-71A5FCC1D0AB}";
inline constexpr wchar_t k_DiffEngine_Iid[] = L"{E425BA55-9B19-4FFF-897D-0F414FF5910A}";
inline constexpr wchar_t k_DiffEngine_ProgId[] = L"LineDiff.DiffEngine";

// A two-dimensional String array with lower bounds 0, as the language gives it: an index outside the
// bounds raises 9 (subscript out of range).
class Str_Grid {
public:
    Str_Grid(long ub1, long ub2);
    long UBound(int dim) const { return dim == 1 ? ub1_ : ub2_; }
    std::wstring& operator()(long i, long j);
    const std::wstring& operator()(long i, long j) const;

private:
    long ub1_, ub2_;
    std::vector<std::wstring> cells_;
};

class DiffEngine {
public:
    Str_Grid Get_Dif_Lin(const std::wstring& old_txt, const std::wstring& new_txt, bool flag, std::uint8_t opt0,
                         std::uint8_t opt1, std::uint8_t opt2, const std::wstring& dummy1,
                         const std::wstring& dummy2);
};

namespace sim {
// Every Get_Dif_Lin call raises `number` from now on (0: compares again); reset with the module state.
void Fail_Call(long number);
}  // namespace sim

}  // namespace diff
