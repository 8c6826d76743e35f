// Draws a scroll bar in the system colours: raised arrow buttons with their triangles, the
// track, the thumb; a pressed arrow sinks and a pressed page area darkens while the pointer
// stays over it. Disabled (nothing to scroll) bars draw grey arrows and no thumb.
#pragma once

#include "controls/ScrollBarGeometry.h"
#include "gdi/Gdi.h"

namespace morvel {

void PaintScrollBar(HDC hdc, const ScrollBarLayout& layout, ScrollPart pressed = ScrollPart::None, bool enabled = true);

} // namespace morvel
