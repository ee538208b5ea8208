// The wrapper of a tree view: holds it; no events.
#include "core/Cls_TreVw.h"

Cls_TreVw& Cls_TreVw::ISetup(forms::TreeView& ctl) {
    my_TreeView = &ctl;
    return *this;
}
