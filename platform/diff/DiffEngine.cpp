#include "platform/diff/DiffEngine.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/com/Com_Obj.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_State.h"

namespace diff {
namespace {

constexpr long k_Subscript = 9;

struct State {
    long fail_call = 0;  // error number every call raises, 0: none
};
State g;
void Reset_State() { g = State{}; }
vb::State_Reset reg_state_(L"DiffEngine", &Reset_State);

com::Object New_Engine() { return com::Object(std::make_shared<DiffEngine>()); }
com::Class_Reg reg_class_{{k_DiffEngine_ProgId, k_DiffEngine_Clsid, &New_Engine, {}, {}}};

// The lines of a text split at CR LF; a final CR LF ends the last line.
std::vector<std::wstring_view> Dif_Split(std::wstring_view s) {
    std::vector<std::wstring_view> out;
    std::size_t from = 0;
    while (from < s.size()) {
        std::size_t at = s.find(L"\r\n", from);
        if (at == std::wstring_view::npos) {
            out.push_back(s.substr(from));
            break;
        }
        out.push_back(s.substr(from, at - from));
        from = at + 2;
    }
    return out;
}

// The shortest edit script between two sequences of line ids, by the linear-space form of the
// O(ND) comparison: the middle snake splits the problem in two until one side is empty. Lines left
// unmatched are marked in del (old side) and add (new side); the unmarked lines pair up in order.
class Dif_Script {
public:
    // Ids are small numbers from 0 (one per distinct line).
    Dif_Script(const std::vector<int>& a, const std::vector<int>& b)
        : a_(a), b_(b), del(a.size(), false), add(b.size(), false) {
        for (int id : b) {
            if (static_cast<size_t>(id) >= in_b_.size()) in_b_.resize(static_cast<size_t>(id) + 1, false);
            in_b_[static_cast<size_t>(id)] = true;
        }
        Compare(0, static_cast<long>(a.size()), 0, static_cast<long>(b.size()));
    }
    const std::vector<int>& a_;
    const std::vector<int>& b_;
    std::vector<bool> del, add;

private:
    std::vector<bool> in_b_;  // by id: the line is somewhere on the new side

    // No line of a[ao, ao + n) is anywhere on the new side.
    bool None_In_B(long ao, long n) const {
        for (long i = 0; i < n; ++i) {
            const auto id = static_cast<size_t>(a_[ao + i]);
            if (id < in_b_.size() && in_b_[id]) return false;
        }
        return true;
    }

    void Compare(long ao, long n, long bo, long m) {
        while (n > 0 && m > 0 && a_[ao] == b_[bo]) ++ao, ++bo, --n, --m;
        while (n > 0 && m > 0 && a_[ao + n - 1] == b_[bo + m - 1]) --n, --m;
        // Sides with no line in common leave every line unmatched, whichever path the search would
        // take through them: two wholly different texts cost no search.
        if (n == 0 || m == 0 || None_In_B(ao, n)) {
            for (long i = 0; i < n; ++i) del[ao + i] = true;
            for (long j = 0; j < m; ++j) add[bo + j] = true;
            return;
        }
        long x = 0, y = 0;
        Middle(ao, n, bo, m, x, y);
        Compare(ao, x, bo, y);
        Compare(ao + x, n - x, bo + y, m - y);
    }

    // A point (x, y) on a shortest path through the n-by-m grid, strictly inside it.
    void Middle(long ao, long n, long bo, long m, long& sx, long& sy) {
        const long max_d = (n + m + 1) / 2;
        const long off = max_d + 1;
        const long len = 2 * max_d + 3;
        std::vector<long> v1(len, -1), v2(len, -1);
        v1[off + 1] = 0;
        v2[off + 1] = 0;
        const long delta = n - m;
        const bool front = (delta % 2) != 0;
        long k1s = 0, k1e = 0, k2s = 0, k2e = 0;
        for (long d = 0; d < max_d; ++d) {
            for (long k1 = -d + k1s; k1 <= d - k1e; k1 += 2) {
                const long i1 = off + k1;
                long x1 = (k1 == -d || (k1 != d && v1[i1 - 1] < v1[i1 + 1])) ? v1[i1 + 1] : v1[i1 - 1] + 1;
                long y1 = x1 - k1;
                while (x1 < n && y1 < m && a_[ao + x1] == b_[bo + y1]) ++x1, ++y1;
                v1[i1] = x1;
                if (x1 > n) {
                    k1e += 2;
                } else if (y1 > m) {
                    k1s += 2;
                } else if (front) {
                    const long i2 = off + delta - k1;
                    if (i2 >= 0 && i2 < len && v2[i2] != -1 && x1 >= n - v2[i2]) {
                        sx = x1, sy = y1;
                        return;
                    }
                }
            }
            for (long k2 = -d + k2s; k2 <= d - k2e; k2 += 2) {
                const long i2 = off + k2;
                long x2 = (k2 == -d || (k2 != d && v2[i2 - 1] < v2[i2 + 1])) ? v2[i2 + 1] : v2[i2 - 1] + 1;
                long y2 = x2 - k2;
                while (x2 < n && y2 < m && a_[ao + n - x2 - 1] == b_[bo + m - y2 - 1]) ++x2, ++y2;
                v2[i2] = x2;
                if (x2 > n) {
                    k2e += 2;
                } else if (y2 > m) {
                    k2s += 2;
                } else if (!front) {
                    const long i1 = off + delta - k2;
                    if (i1 >= 0 && i1 < len && v1[i1] != -1) {
                        const long x1 = v1[i1];
                        if (x1 >= n - x2) {
                            sx = x1, sy = x1 - (i1 - off);
                            return;
                        }
                    }
                }
            }
        }
        // Not reached for texts whose ends differ (a shortest path always meets in the middle); split
        // anyway so that the recursion still ends.
        sx = n / 2 + (n == 1 ? 1 : 0), sy = 0;
    }
};

}  // namespace

Str_Grid::Str_Grid(long ub1, long ub2) : ub1_(ub1), ub2_(ub2), cells_((ub1 + 1) * (ub2 + 1)) {}

std::wstring& Str_Grid::operator()(long i, long j) {
    if (i < 0 || i > ub1_ || j < 0 || j > ub2_) vb::Raise(k_Subscript);
    return cells_[j * (ub1_ + 1) + i];
}

const std::wstring& Str_Grid::operator()(long i, long j) const {
    if (i < 0 || i > ub1_ || j < 0 || j > ub2_) vb::Raise(k_Subscript);
    return cells_[j * (ub1_ + 1) + i];
}

Str_Grid DiffEngine::Get_Dif_Lin(const std::wstring& old_txt, const std::wstring& new_txt, bool /*flag*/,
                                 std::uint8_t /*opt0*/, std::uint8_t /*opt1*/, std::uint8_t /*opt2*/,
                                 const std::wstring& /*dummy1*/, const std::wstring& /*dummy2*/) {
    if (g.fail_call != 0) vb::Raise(g.fail_call);
    const auto old_lin = Dif_Split(old_txt);
    const auto new_lin = Dif_Split(new_txt);
    std::unordered_map<std::wstring_view, int> ids;
    auto to_ids = [&ids](const std::vector<std::wstring_view>& lines) {
        std::vector<int> out;
        out.reserve(lines.size());
        for (auto l : lines) out.push_back(ids.emplace(l, static_cast<int>(ids.size())).first->second);
        return out;
    };
    const std::vector<int> a = to_ids(old_lin), b = to_ids(new_lin);
    const Dif_Script es(a, b);

    struct Row {
        const wchar_t* kind;
        long old_no, new_no;
    };
    std::vector<Row> rows;
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
    long i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && !es.del[i] && !es.add[j]) {
            ++i, ++j;
            continue;
        }
        const long i0 = i, j0 = j;
        while (i < n && es.del[i]) ++i;
        while (j < m && es.add[j]) ++j;
        const long pairs = std::min(i - i0, j - j0);
        for (long k = 0; k < pairs; ++k) rows.push_back({L"UPD", i0 + k, j0 + k});
        for (long k = i0 + pairs; k < i; ++k) rows.push_back({L"DEL", k, -1});
        for (long k = j0 + pairs; k < j; ++k) rows.push_back({L"ADD", -1, k});
    }

    Str_Grid r(4, static_cast<long>(rows.size()));
    for (long k = 0; k < static_cast<long>(rows.size()); ++k) {
        const Row& w = rows[k];
        r(0, k + 1) = w.kind;
        if (w.old_no >= 0) {
            r(1, k + 1) = std::to_wstring(w.old_no + 1);
            r(2, k + 1) = std::wstring(old_lin[w.old_no]);
        }
        if (w.new_no >= 0) {
            r(3, k + 1) = std::to_wstring(w.new_no + 1);
            r(4, k + 1) = std::wstring(new_lin[w.new_no]);
        }
    }
    return r;
}

void sim::Fail_Call(long number) { g.fail_call = number; }

}  // namespace diff
