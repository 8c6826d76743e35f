// What the drawing layer needs from the window manager to implement BeginPaint and window DCs.
#pragma once

#include "user/WinUser.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morvel {

struct UpdateRegion {
    std::vector<RECT> rects; // client coordinates
    bool erase { false };
};

// The window's invalid area and erase flag; TakeUpdateRegion also validates the window.
UpdateRegion PeekUpdateRegion(HWND hwnd);
UpdateRegion TakeUpdateRegion(HWND hwnd);

// Parts of the window's client area not covered by visible children (WS_CLIPCHILDREN) or by
// siblings above it (WS_CLIPSIBLINGS), in client coordinates; the whole client area otherwise.
std::vector<RECT> VisibleClientRects(HWND hwnd, bool clipChildren, bool clipSiblings);

// What DefWindowProc does for WM_PAINT: by default it validates; the drawing layer installs
// a handler that runs BeginPaint/EndPaint so that the background gets erased.
void SetDefaultPaintHandler(std::function<void(HWND)> handler);

// What the screen shows of a top-level window is the drawing layer's to say (a layered window's
// colour key and alpha): it filters a copy of the store's pixels for the backends, and names
// the screen points where the pointer passes through the window.
using PresentFilter = std::function<void(HWND topLevel, uint32_t* pixels, size_t count)>;
using PassThroughTest = std::function<bool(HWND topLevel, POINT screen)>;
void SetPresentFilter(PresentFilter filter);
void ApplyPresentFilter(HWND topLevel, uint32_t* pixels, size_t count);
void SetPassThroughTest(PassThroughTest test);
bool PassesThrough(HWND topLevel, POINT screen);

} // namespace morvel

namespace morvel {

// Lets a higher layer supply DefWindowProc's handling of one message (WM_ERASEBKGND, WM_CTLCOLOR*,
// WM_NCPAINT, WM_PRINTCLIENT...); an empty handler removes it.
using DefaultMessageHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
void SetDefaultMessageHandler(UINT message, DefaultMessageHandler handler);
// DefWindowProc's own handling, without the installed handlers: a handler that takes only some
// cases of its message passes the others on here.
LRESULT BuiltInDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace morvel
