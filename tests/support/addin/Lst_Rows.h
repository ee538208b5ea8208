// The rows of a list view as text, for the tests of the list windows.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/forms/List_View.h"
#include "runtime/Vb_Str.h"

namespace qt {

// Each row's text trimmed, then the sub-items given, joined by "|".
inline std::vector<std::wstring> Lst_Rows(const forms::ListView& lv, std::initializer_list<long> subs = {}) {
    std::vector<std::wstring> out;
    for (const forms::ListItem& it : lv.ListItems()) {
        std::wstring r = vb::Trim(it.Text);
        for (long s : subs) r += L"|" + it.ListSubItems().Item(s).Text;
        out.push_back(r);
    }
    return out;
}

}  // namespace qt
