// Text comparison "as text": case and character width are ignored (full-width and half-width Latin
// letters, digits and signs, half-width and full-width katakana), as the Japanese editor compares.
// Binary comparison compares characters. One collation orders every sorted list.
#pragma once
#include <string>
#include <string_view>

namespace vb {

std::wstring Fold_Txt(std::wstring_view s);        // key under which two texts compare equal
bool Eq_Txt(std::wstring_view a, std::wstring_view b);
int Cmp_Txt(std::wstring_view a, std::wstring_view b);  // -1, 0, 1 on the folded texts
// The collation of sorted list boxes and list views: compares as text first, then binary, so the
// order is total and stable.
int Collate(std::wstring_view a, std::wstring_view b);
struct Collate_Less {
    bool operator()(std::wstring_view a, std::wstring_view b) const { return Collate(a, b) < 0; }
};

}  // namespace vb
