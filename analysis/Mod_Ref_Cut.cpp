// Reference pass: a line's scan and a statement's words, as the pass cuts them, for their other readers.
#include <string_view>
#include <vector>

#include "analysis/Mod_Ref.h"
#include "analysis/Mod_Ref_Cut.h"
#include "analysis/Mod_Ref_Int.h"

namespace Mod_Ref {

Lin_Scn Scn_Lin(std::wstring_view text, size_t pos, Lin_Sep* sep) {
    return Scn_Lin_In(text, pos, sep);
}

void Cut_Wrds(std::wstring_view statement, const Lin_Sep* sep, long min, std::vector<std::wstring_view>& out) {
    out.clear();
    if (statement.size() < 5) return;
    std::wstring_view w;
    for (Wrd_Cut cut(statement.substr(5), sep, min); cut.Next(w);) out.push_back(w);
}

}  // namespace Mod_Ref
