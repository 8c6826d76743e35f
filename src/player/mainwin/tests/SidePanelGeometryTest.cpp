// Where the main window goes when its side panel folds or spreads, on one and two monitors,
// and the full-screen bottom controls.
#include "SidePanelGeometry.h"

#include <gtest/gtest.h>

namespace {

using player::PanelPlacement;

// Feeds window rectangles on one or two 1920-pixel monitors to the placement functions and
// compares the position, width and flags they return. Folding takes 308 pixels off the client
// width and spreading adds them. The rest of the result depends on which monitor holds more of the
// window and whether the new width fits there. The full-screen controls are checked as plain
// offsets from the screen's right and bottom edges.
constexpr int kS = 1920;      // primary monitor
constexpr int kOne = 1920;    // virtual screen of one monitor
constexpr int kTwo = 3840;    // two monitors side by side
constexpr UINT kMove = SWP_NOZORDER;
// With this flag set only the width changes. With kMove the returned X and Y apply too.
constexpr UINT kSize = SWP_NOMOVE | SWP_NOZORDER;

struct Case {
    const char* what;
    // Left, top, right and bottom on the virtual screen, so a left below 0 hangs off the primary
    // and one from 1920 on lies on the second monitor.
    RECT window;
    int clientWidth;
    int virtualWidth;
    PanelPlacement expected;
};

void Check(const Case& c, PanelPlacement got)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got.Width, c.expected.Width);
    EXPECT_EQ(got.Flags, c.expected.Flags);
    // X and Y mean nothing when the window stays in place, so the zeros in those rows are not
    // compared.
    if (!(got.Flags & SWP_NOMOVE)) {
        EXPECT_EQ(got.X, c.expected.X);
        EXPECT_EQ(got.Y, c.expected.Y);
    }
}

TEST(SidePanelGeometry, Fold)
{
    // 1280 - 308 = 972, and a window from 1000 to 2280 has 920 pixels on the primary against 360
    // beyond it, so it ends at the edge: 1920 - 972 = 948. On the right-hand monitor 2240 - 308 =
    // 1932 does not fit, so the width is cut to 1919. On the primary the cut is to the full 1920.
    const Case cases[] = {
        { "wholly on the primary: 308 narrower, in place", { 100, 50, 1380, 770 }, 1280, kOne, { 0, 0, 972, kSize } },
        { "hanging off the primary's left edge", { -200, 50, 1080, 770 }, 1280, kOne, { 0, 50, 972, kMove } },
        { "straddling, mostly on the primary: ends at its edge", { 1000, 50, 2280, 770 }, 1280, kTwo, { 948, 50, 972, kMove } },
        { "straddling, mostly on the right-hand monitor: starts there", { 1700, 50, 2980, 770 }, 1280, kTwo, { kS, 50, 972, kMove } },
        { "too wide for the right-hand monitor", { 1600, 50, 3840, 770 }, 2240, kTwo, { kS, 50, kTwo - kS - 1, kMove } },
        { "wider than the primary after folding", { 0, 0, 2400, 700 }, 2400, kTwo, { 0, 0, kS, kMove } },
        { "on the right-hand monitor only", { 2000, 50, 3280, 770 }, 1280, kTwo, { 0, 0, 972, kSize } },
    };
    for (const Case& c : cases)
        Check(c, player::FoldPlacement(c.window, c.clientWidth, kS, c.virtualWidth));
}

TEST(SidePanelGeometry, Spread)
{
    // In the second row 1080 + 308 = 1388 no longer fits from x 740, so x becomes 1920 - 1388 =
    // 532. Near the far right edge the same rule gives 3840 - 1288 = 2552. A width too large for
    // either monitor is cut to 1919, one less than folding allows on the primary.
    const Case cases[] = {
        { "room left of the primary's edge: 308 wider, in place", { 100, 50, 1080, 770 }, 980, kOne, { 0, 0, 1288, kSize } },
        { "100 pixels short of the edge: moved left to end at it", { 740, 50, 1820, 770 }, 1080, kOne, { 532, 50, 1388, kMove } },
        { "wider than the primary: x 0, width S - 1", { 100, 50, 1800, 770 }, 1700, kOne, { 0, 50, kS - 1, kMove } },
        { "across the edge, mostly on the primary", { 1200, 50, 2180, 770 }, 980, kTwo, { 632, 50, 1288, kMove } },
        { "mostly on the right-hand monitor", { 1800, 50, 2780, 770 }, 980, kTwo, { kS, 50, 1288, kMove } },
        { "on the right-hand monitor near its right edge", { 2700, 50, 3680, 770 }, 980, kTwo, { kTwo - 980 - 308, 50, 1288, kMove } },
        { "too wide for the right-hand monitor", { 2000, 50, 3800, 770 }, 1800, kTwo, { kS, 50, kTwo - kS - 1, kMove } },
    };
    for (const Case& c : cases)
        Check(c, player::SpreadPlacement(c.window, c.clientWidth, kS, c.virtualWidth));
}

TEST(SidePanelGeometry, FullScreenBottomControls)
{
    const auto spread = player::FullScreenBottomPlacement(1920, 1080, true, 45);
    const auto folded = player::FullScreenBottomPlacement(1920, 1080, false, 45);
    EXPECT_EQ(spread.ExpandX, 1920 - 314);
    EXPECT_EQ(folded.ExpandX, 1920 - 6);
    // The last argument is taken off the height before halving: (1080 - 115 - 45) / 2 = 460, the
    // same formula whether spread or folded.
    EXPECT_EQ(spread.ExpandY, (1080 - 115 - 45) / 2);
    EXPECT_EQ(folded.MuteX, 1920 - 143) << "312 pixels right of the spread place, not 308";
    EXPECT_EQ(spread.MuteX, 1920 - 455);
    // The seek width also differs by 312, 1615 against 1303, while the expand and version places
    // differ by 308.
    EXPECT_EQ(folded.SeekWidth, 1920 - 305);
    EXPECT_EQ(spread.SeekWidth, 1920 - 617);
    EXPECT_EQ(folded.VersionX - spread.VersionX, 308);
    EXPECT_EQ(spread.SeekY, 1080 - 68);
}

} // namespace
