// Helpers of the project-wide list windows.
#include "toolwin/Lst_Hlp.h"

#include "analysis/Mod_Ref.h"
#include "platform/forms/List_View.h"
#include "runtime/Vb_Num.h"

namespace Lst_Hlp {

std::wstring Mdl_Col_Key(long row, const std::wstring& image) {
    return vb::Format((row * 100 + 3) % 1000000, L"000000") + image;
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
            s.ReportIcon = s.Key().size() > 6 ? s.Key().substr(6) : std::wstring{};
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
