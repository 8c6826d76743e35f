// Paints the standard look of push buttons, check boxes, radio buttons and group boxes from
// their ButtonModel; owner-drawn buttons are painted by their parent instead.
#pragma once

#include "controls/ButtonModel.h"

namespace morvel {

// False for the kinds it does not draw.
bool PaintButton(HWND button, const ButtonModel& model);

} // namespace morvel
