// A moved window snaps to the work area's edges and follows the cursor again past the snap
// distance.
#include "WorkAreaSnap.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkAreaSnap, MovedWindowSnapsWithinNineteenPixels)
{
    const CRect work(0, 0, 1920, 1040);
    const CPoint grab(100, 10);
    // The cursor stays at the grab point: only the snap moves the window.
    const auto move = [&](CRect proposed) { return SnapMovingRect(proposed, work, proposed.TopLeft() + grab, grab); };
    const struct {
        CRect proposed;
        CRect expected;
    } cases[] = {
        { { 19, 300, 1019, 900 }, { 0, 300, 1000, 900 } },          // left edge 19 px in: snaps
        { { 20, 300, 1020, 900 }, { 20, 300, 1020, 900 } },         // 20 px: does not
        { { -19, 300, 981, 900 }, { 0, 300, 1000, 900 } },          // 19 px out: snaps back
        { { 500, 19, 1500, 619 }, { 500, 0, 1500, 600 } },          // top
        { { 901, 300, 1901, 900 }, { 920, 300, 1920, 900 } },       // right edge 19 px short
        { { 500, 421, 1500, 1021 }, { 500, 440, 1500, 1040 } },     // bottom
        // Both side edges near: the right edge, snapped last, wins.
        { { 5, 300, 1910, 900 }, { 15, 300, 1920, 900 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(move(c.proposed), c.expected) << c.proposed.left << "," << c.proposed.top;
}

TEST(WorkAreaSnap, SnappedWindowFollowsTheCursorAgainPastTwentyPixels)
{
    const CRect work(0, 0, 1920, 1040);
    const CPoint grab(100, 10);
    // Snapped at the left edge, the cursor 15 px right of where it grabbed: still held.
    EXPECT_EQ(SnapMovingRect(CRect(0, 300, 1000, 900), work, CPoint(115, 310), grab).left, 0);
    // 21 px right: the window is placed under the cursor again.
    EXPECT_EQ(SnapMovingRect(CRect(0, 300, 1000, 900), work, CPoint(121, 310), grab).left, 21);
}

} // namespace
