// A picture as LoadResPicture and the Picture properties hand it around (shared, immutable).
#pragma once
#include <memory>

#include "platform/forms/Rich_Text.h"

namespace forms {

using Picture = std::shared_ptr<const Bitmap>;

}  // namespace forms
