// Helpers of the list windows that show procedures of the whole project in one sorted list (the
// structure window, the history window, the variables window): the module column laid out as runs,
// and the current names kept across a row click.
#pragma once
#include <string>

namespace forms {
class ListView;
}

namespace Lst_Hlp {

// Lays out the module column `col` (sub-item index) of a sorted list: a row whose module (the
// column's Tag) equals the previous row's shows "|" with the image "C_NoDef", not bold; any other row
// shows its module name with the image key kept from character 7 of the sub-item's key on, bold as
// `bold` says.
void Set_Mdl_Run(forms::ListView& lv, long col, bool bold);
// The key of a module column's sub-item: a six-digit prefix from the row's place, then the image key
// from character 7 on, for any number of rows.
std::wstring Mdl_Col_Key(long row, const std::wstring& image);
// The current module and member names put back as they were when the scope ends: a list losing the
// focus while a row click moves the code pane reads the caret in the middle of the move.
struct Cur_Grd {
    Cur_Grd();
    ~Cur_Grd();
    Cur_Grd(const Cur_Grd&) = delete;
    Cur_Grd& operator=(const Cur_Grd&) = delete;
    std::wstring mdl, mem;
};

}  // namespace Lst_Hlp
