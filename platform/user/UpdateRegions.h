// Update regions and the choice of the next window to paint.
#pragma once

#include "user/Window.h"

namespace morvel {

class UpdateRegions {
public:
    // The first window of the thread, parents before children and top of the z-order first,
    // whose update region is not empty; null when none.
    static HWND WindowNeedingPaint(DWORD threadId, HWND filter);

    // Rectangles in the window's client coordinates; null means the whole client area.
    static void Invalidate(Window& window, const RECT* rect, bool erase);
    static void Validate(Window& window, const RECT* rect);
    // Invalidates a screen area of the window and of those descendants that it reaches.
    static void InvalidateScreenArea(Window& window, const RECT& screen, bool children);
    static RECT Bounds(const Window& window);
    // WM_NCPAINT for a window whose frame was uncovered or changed, once, before its WM_PAINT.
    static void SendPendingFramePaint(HWND hwnd);
    // DefWindowProc's WM_PAINT.
    static void RunDefault(HWND hwnd);
};

} // namespace morvel
