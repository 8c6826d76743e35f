// Calling a window's procedure on the current thread, with no lock of the window manager held.
#pragma once

#include "user/WinUser.h"

namespace morvel {

// 0 for a stale handle.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace morvel
