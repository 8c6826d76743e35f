// The drag that sticks to the edges of a monitor's work area, shared by the main window and the
// map and G-sensor windows.
#pragma once

#include "Afx.h"

// A moved window's edge within this distance of the work area's edge snaps to it.
inline constexpr int kSnapDistance = 20;

// The window rectangle proposed during a move, corrected: it follows the cursor again once the
// cursor is more than the snap distance away from the point where the window was grabbed, then
// snaps to the work area's edges (left, top, right, bottom in that order).
CRect SnapMovingRect(CRect proposed, const CRect& workArea, CPoint cursor, CPoint grab);
