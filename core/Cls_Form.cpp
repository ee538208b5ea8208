// The wrapper of a form: holds it, first in its wrapper collection; no events.
#include "core/Cls_Form.h"

Cls_Form& Cls_Form::ISetup(forms::Form& ctl) {
    my_Form = &ctl;
    return *this;
}
