// Window device contexts: painting an update region, and drawing straight into a window.
#pragma once

#include "gdi/GdiTypes.h"

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
HWND WindowFromDC(HDC hdc);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
