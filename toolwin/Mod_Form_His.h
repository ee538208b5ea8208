// The search-word histories (Src_Wrd_His of the core state) and the upkeep of the result-view lists.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace forms {
class Control;
class Form;
class ListView;
class PictureBox;
class RichTextBox;
}

namespace Mod_Form {

// Adds the entry as the newest of history `index` (0 to 2). Older entries that are the key (the
// entry itself when key is empty), or the key followed by a TAB and further fields, go.
void Set_Src_Wrd(const std::wstring& entry, long index, const std::wstring& key);

// Removes the entry and every older one from history `index`; nothing when no entry equals it.
void Del_Src_Wrd(long index, const std::wstring& entry);

// Clears the views of the rows chosen by mode (0 checked, 1 unchecked, 2 all) through the window's
// clear_view (its Clr_Res_Viw), then moves the slots in use to the front of the view order.
// A row's tag holds its position in the view order; times[slot] is empty for a free slot.
void Alg_Hst_Vew(long mode, forms::ListView& list, vb::Collection<long>& order, std::vector<std::wstring>& times,
                 const std::function<void(long)>& clear_view);
void Alg_Hst_Idx(vb::Collection<long>& order, const std::vector<std::wstring>& times);

// A drop-down history list's row menu: "FMn_PopLD" with its one item "FMn_LstDl", added to the form;
// shown over a list with a selected row, with MMn_MnuFlg set while it is up.
void Dsg_His_Mnu(forms::Form& form);
void Pop_His_Mnu(forms::Form& form, const forms::ListView& list);
// Places a filled drop-down list, shows it in front and gives it the focus with no row selected
// (the selecting and focusing with errors ignored).
void Shw_His_Lst(forms::ListView& list, float left, float top, float width, float height);
// Drops a filled view list upwards from the view-count strip `strip` of the result area `base`: as
// wide as `width` (its columns and a margin) but at most the area's width beside the strip (at least
// 1000), as high as its rows (at most 10) and the header, its bottom on the strip's top, its left
// under the pointer and kept inside the area. Shown in front and given the focus with no row selected
// (errors ignored).
void Shw_Viw_Lst(forms::ListView& list, const forms::Control& base, const forms::Control& strip, float width);
// Ends a result view's text above the view-count strip `strip` that floats over it while the strip
// shows (the whole box when it is hidden), so that the strip covers no row: scrolled to its end, the
// view shows its last row above the strip. Through the box's formatting rectangle.
void Set_Viw_Rct(forms::RichTextBox& view, const forms::Control& strip);
// Draws the button `button` that drops a history list down from beside a text box as a drop-down
// button: the face colour, no border, a downward arrow in its middle.
void Drw_DDL_Btn(forms::PictureBox& button);
// Removes the entry equal to `entry` and every older one from a history kept newest first; nothing
// when no entry equals it (a list shown earlier may offer an entry the history no longer holds).
void Del_His_Ent(vb::Collection<std::wstring>& history, const std::wstring& entry);

}  // namespace Mod_Form
