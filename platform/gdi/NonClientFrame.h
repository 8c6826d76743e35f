// The frame the window manager leaves room for (borders, dialog frames, caption, client
// edges), drawn in the system colours for WM_NCPAINT.
#pragma once

#include "core/WinTypes.h"

namespace morvel::gdi {

void PaintNonClientFrame(HWND hwnd);

} // namespace morvel::gdi
