// What the desktop does to a top-level window on its own: a window manager's move, resize,
// maximise, iconify or restore, a tiling desktop, a tool. The screen reports it from its own
// thread; the window's thread hears of it as Windows tells a window of the same change, so the
// window tree follows what the screen shows.
#pragma once

#include "user/WinUser.h"

namespace morvel {

// Any thread. The screen iconified the window, or gave it back: the window gets
// WM_SYSCOMMAND with SC_MINIMIZE or SC_RESTORE, as from a task bar.
void ScreenIconified(HWND topLevel, bool iconified);

// Any thread. The screen shows the window at `screenRect`: the window's thread moves and sizes
// it there, within the window's WM_GETMINMAXINFO limits. Reports that come faster than the
// window follows them fold into the latest.
void ScreenPlaced(HWND topLevel, const RECT& screenRect);

// The message that carries ScreenPlaced to the window's thread, and DefWindowProc's answer to it.
UINT ScreenPlacedMessage();
LRESULT OnScreenPlaced(HWND hwnd);

} // namespace morvel
