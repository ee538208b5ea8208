// Line labels on any procedure body. Input: the body's lines (UTF-8, LF or CR LF); a line that names
// a procedure's keyword is left out, so that the body stays one procedure. Setting labels twice gives
// what setting once gives; after setting, no number stands twice in the procedure that did not stand
// twice before; removing after setting gives what removing alone gives.
#include <algorithm>
#include <map>
#include <set>

#include "codewin/Mod_Sub.h"
#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Prj_Bld.h"

namespace qf {

namespace {

// The numbers of the labels and line numbers at the lines' starts that stand more than once.
std::set<std::wstring> Twice(const std::vector<std::wstring>& code) {
    std::map<std::wstring, int> seen;
    std::set<std::wstring> out;
    for (const auto& l : code) {
        size_t d = 0;
        while (d < l.size() && l[d] >= L'0' && l[d] <= L'9') ++d;
        if (d == 0 || (d < l.size() && l[d] != L':' && l[d] != L' ')) continue;
        std::wstring n = l.substr(0, d);
        n.erase(0, std::min(n.find_first_not_of(L'0'), n.size() - 1));
        if (++seen[n] == 2) out.insert(n);
    }
    return out;
}

}  // namespace

void Fz_Labels(std::string_view data) {
    const Fresh_After fresh;
    Mod_SysInf::Int_SysInf(0);
    std::wstring code = L"Sub P()";
    for (std::wstring l : vb::Split(vb::From_Utf8(data), L"\n")) {
        if (!l.empty() && l.back() == L'\r') l.pop_back();
        std::replace(l.begin(), l.end(), L'\r', L' ');
        const std::wstring low = vb::LCase(l);
        if (low.find(L"sub") != std::wstring::npos || low.find(L"function") != std::wstring::npos ||
            low.find(L"property") != std::wstring::npos || low.find(L"end") != std::wstring::npos)
            continue;
        code += L"\n" + l;
    }
    code += L"\nEnd Sub";
    qa::Prj_Bld p;
    p.Module(L"Module1", code).Open();
    auto pane = p.Code(L"Module1")->CodePane();
    pane->Show();
    // The code after the commands of `modes` (1 set, 2 remove) on the procedure, from the code given.
    auto run = [&](std::initializer_list<long> modes) {
        p.Set_Code(L"Module1", code);
        pane->Set_Char_Selection({1, 1, 1, 1});
        for (const long m : modes) Expect_Err([&] { Mod_Sub::Set_LNo_Key(m); }, {});
        return p.Code(L"Module1")->All_Lines();
    };
    const std::vector<std::wstring> set = run({1});
    const std::set<std::wstring> before = Twice(run({})), after = Twice(set);
    for (const std::wstring& n : after)
        Check(before.count(n) > 0, "setting wrote " + Show(n) + " a second time in " + Show(code));
    Check(run({1, 1}) == set, "setting again changed the labels of " + Show(code));
    Check(run({1, 2}) == run({2}), "removing after setting is not removing alone in " + Show(code));
}

}  // namespace qf
