// Window device contexts: painting an update region, and drawing straight into a window.
#pragma once

#include "gdi/GdiTypes.h"

namespace morvel::gdi {

// Makes DefWindowProc paint with this module: WM_PAINT through BeginPaint and EndPaint,
// WM_ERASEBKGND with the class brush, WM_NCPAINT, WM_CTLCOLOR* in the system colours, and
// layered windows' colour key and alpha in what the screen shows. The platform start calls it.
void InstallDefaultPainting();

} // namespace morvel::gdi

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HWND WindowFromDC(HDC hdc);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);

// Scrolling a window's client area.
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect, UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);
