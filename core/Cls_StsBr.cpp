// The wrapper of a status bar: holds it; no events.
#include "core/Cls_StsBr.h"

Cls_StsBr& Cls_StsBr::ISetup(forms::StatusBar& ctl) {
    my_StsBar = &ctl;
    return *this;
}
