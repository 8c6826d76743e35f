// Paints a text or rectangle static control: the background the parent chooses through
// WM_CTLCOLORSTATIC (the button face when it does not), then the text in the control's font.
#pragma once

#include "core/WinTypes.h"

namespace morvel {

// False for the kinds it does not draw (icons, bitmaps, frames, owner-drawn).
bool PaintStatic(HWND control);

} // namespace morvel
