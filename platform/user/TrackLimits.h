// The sizes sizing may give a window: the system's defaults, then the window's own answer to
// WM_GETMINMAXINFO. The maximum track size is never below the minimum.
#pragma once

#include "user/UserStructs.h"
#include "user/WinUser.h"

namespace morvel {

// Sends WM_GETMINMAXINFO: the window's thread, or a thread that may wait for it.
MINMAXINFO AskTrackLimits(HWND hwnd);

} // namespace morvel
