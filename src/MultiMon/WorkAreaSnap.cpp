/*
 * Corrects a dragged window's rectangle in two stages: each axis that has drifted too far from the
 * grab point goes back under the cursor, then edges near the work area are pulled onto it. Both
 * stages shift the whole rectangle, so its size never changes.
 */
#include "WorkAreaSnap.h"

CRect SnapMovingRect(CRect rect, const CRect& A, CPoint P, CPoint grab)
{
    const int dx = P.x - rect.left;
    // With grab.x = 100, a cursor 120 px from the left edge leaves the window held; at 121 px it
    // moves by 21.
    if (dx > grab.x + kSnapDistance || dx < grab.x - kSnapDistance)
        rect.OffsetRect(P.x - grab.x - rect.left, 0);
    const int dy = P.y - rect.top;
    if (dy > grab.y + kSnapDistance || dy < grab.y - kSnapDistance)
        rect.OffsetRect(0, P.y - grab.y - rect.top);

    const auto near = [](int edge, int target) { return target - kSnapDistance < edge && edge < target + kSnapDistance; };
    if (near(rect.left, A.left))
        rect.OffsetRect(A.left - rect.left, 0);
    if (near(rect.top, A.top))
        rect.OffsetRect(0, A.top - rect.top);
    if (near(rect.right, A.right))
        rect.OffsetRect(A.right - rect.right, 0);
    if (near(rect.bottom, A.bottom))
        rect.OffsetRect(0, A.bottom - rect.bottom);
    return rect;
}
