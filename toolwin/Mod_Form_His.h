// The search-word histories (Src_Wrd_His of the core state) and the upkeep of the result-view lists.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace forms {
class ListView;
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

}  // namespace Mod_Form
