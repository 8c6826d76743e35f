// Scroll bar state of windows (SB_HORZ, SB_VERT) and of scroll bar controls (SB_CTL).
#pragma once

#include "controls/ControlDefs.h"

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, LPINT min, LPINT max);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

namespace morvel {

// Draws the window's bars (and the square where they meet) into its frame.
void PaintWindowScrollBars(HWND hwnd);
// Makes DefWindowProc paint window bars with the frame (WM_NCPAINT) and track presses on them
// (WM_NCLBUTTONDOWN on HTVSCROLL or HTHSCROLL). The platform start calls it after the default painting.
void InstallWindowScrollBars();

} // namespace morvel
