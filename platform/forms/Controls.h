// The intrinsic controls and the small common controls, one header per family: labels, buttons, text
// boxes, check and option buttons, frames, shapes and lines; picture boxes and images; timers and
// menus; list and combo boxes; image lists; status bars; tool bars; sliders, up-down controls and flat
// scroll bars; tab strips. List views, tree views and the rich-text box have their own headers.
#pragma once
#include "platform/forms/Basic_Controls.h"
#include "platform/forms/Image_List.h"
#include "platform/forms/List_Box.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Picture_Box.h"
#include "platform/forms/Range_Control.h"
#include "platform/forms/Status_Bar.h"
#include "platform/forms/Tab_Strip.h"
#include "platform/forms/Timer_Menu.h"
#include "platform/forms/Tool_Bar.h"
