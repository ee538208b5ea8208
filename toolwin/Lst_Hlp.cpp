// Helpers of the project-wide list windows.
#include "toolwin/Lst_Hlp.h"

#include <algorithm>

#include "analysis/Mod_Ref.h"
#include "platform/forms/List_View.h"
#include "runtime/Vb_Num.h"

namespace Lst_Hlp {

std::wstring Mdl_Col_Key(long row, const std::wstring& image) {
    long n = (row * 100 + 3) % 1000000;
    if (n < 0) return vb::Format(n, L"000000") + image;
    // Written where it stays: a list of every procedure makes one a row.
    std::wstring key(6 + image.size(), L'0');
    for (size_t i = 6; n > 0; n /= 10) key[--i] = static_cast<wchar_t>(L'0' + n % 10);
    std::copy(image.begin(), image.end(), key.begin() + 6);
    return key;
}

void Set_Mdl_Run(forms::ListView& lv, long col, bool bold) {
    std::wstring prev;
    for (forms::ListItem& it : lv.ListItems()) {
        forms::ListSubItem& s = it.ListSubItems().Item(col);
        if (s.Tag == prev) {
            s.ReportIcon = L"C_NoDef";
            s.Text = L"|";
            s.Bold = false;
        } else {
            if (s.Key().size() > 6) s.ReportIcon.assign(s.Key(), 6);
            else s.ReportIcon.clear();
            s.Text = s.Tag;
            s.Bold = bold;
        }
        prev = s.Tag;
    }
}

Cur_Grd::Cur_Grd() : mdl(Mod_Ref::MRf_MdlNam), mem(Mod_Ref::MRf_MemNam) {}
Cur_Grd::~Cur_Grd() {
    Mod_Ref::MRf_MdlNam = mdl;
    Mod_Ref::MRf_MemNam = mem;
}

}  // namespace Lst_Hlp
