// The main window's geometry: the rate bar's limit, the controls' places, the first position,
// the grip, the header zones and the minimum size.
#include "MainWindowGeometry.h"

#include <gtest/gtest.h>

namespace player {
namespace {

TEST(MainWindowGeometry, RateBarNeedsItsWidthAndThePanelsWhenSpread)
{
    const struct {
        int width;
        bool spread;
        bool shown;
    } cases[] = {
        { 731, false, false }, { 732, false, true }, { 1039, true, false }, { 1040, true, true }, { 1039, false, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateBarShown(c.width, c.spread), c.shown) << c.width << (c.spread ? " spread" : " folded");
}

TEST(MainWindowGeometry, ControlsFollowTheWindowsRightAndBottomEdges)
{
    const CSize own(40, 20);
    const struct {
        LaidOut control;
        bool spread;
        CRect expected;
    } cases[] = {
        { LaidOut::StaticProgramVer, true, { 1170 - 482, 800 - 105, 1170 - 482 + 40, 800 - 105 + 20 } },
        { LaidOut::StaticProgramVer, false, { 1170 - 174, 695, 1170 - 174 + 40, 715 } },
        { LaidOut::BtnOnOff, false, { 863, 38, 903, 58 } },
        { LaidOut::PlayList, true, { 864, 375, 864 + 305, 375 + 377 } },
        { LaidOut::SliderSeekTime, true, { 150, 732, 150 + 553, 752 } },
        { LaidOut::SliderSeekTime, false, { 150, 732, 150 + 853, 752 } },
        { LaidOut::BtnMute, false, { 1023, 726, 1063, 746 } },
        { LaidOut::SliderRate, true, { 636, 764, 676, 784 } },
        { LaidOut::BtnDelAll, true, { 1014, 760, 1054, 780 } },
        { LaidOut::MagnifierView, false, { 864, 72, 904, 92 } },
    };
    for (const auto& c : cases) {
        const Placement placement = PlaceControl(c.control, 1170, 800, c.spread, own);
        EXPECT_EQ(placement.rect, c.expected) << static_cast<int>(c.control) << (c.spread ? " spread" : " folded");
    }
    EXPECT_TRUE(PlaceControl(LaidOut::PlayList, 1170, 800, true, own).repainted);
    EXPECT_FALSE(PlaceControl(LaidOut::BtnDel, 1170, 800, true, own).repainted);
}

TEST(MainWindowGeometry, ExpandButtonIsCentredAboveTheBottomBar)
{
    EXPECT_EQ(PlaceControl(LaidOut::BtnExpand, 1000, 600, true, CSize(12, 47)).rect, CRect(688, 219, 700, 266));
    EXPECT_EQ(PlaceControl(LaidOut::BtnExpand, 1000, 600, false, CSize(12, 47)).rect.left, 994);
    // A window lower than the bar and the button: truncated toward zero, not floored.
    EXPECT_EQ(PlaceControl(LaidOut::BtnExpand, 1000, 101, true, CSize(12, 47)).rect.top, -30);
}

TEST(MainWindowGeometry, DefaultPlacementOnTheWorkArea)
{
    const CSize client(1170, 800);
    const CSize minimum(1170, 800);
    // A work area large enough: an eighth of the spare width in, a third of the spare height down.
    DefaultPlacement roomy = PlaceByDefault(CRect(0, 0, 1920, 1040), client, minimum);
    EXPECT_FALSE(roomy.resized);
    EXPECT_EQ(roomy.window.TopLeft(), CPoint(93, 80));
    EXPECT_EQ(roomy.minTrack, minimum);
    // A monitor left of the primary one: offsets from its own corner.
    EXPECT_EQ(PlaceByDefault(CRect(-1920, 40, 0, 1080), client, minimum).window.TopLeft(), CPoint(-1920 + 93, 40 + 80));
    // As high as the client area: at the top.
    EXPECT_EQ(PlaceByDefault(CRect(0, 0, 1920, 800), client, minimum).window.TopLeft(), CPoint(93, 0));

    // Too small: the whole work area, and that becomes the minimum size; never below 800 x 600.
    DefaultPlacement small = PlaceByDefault(CRect(0, 0, 1024, 700), client, minimum);
    EXPECT_TRUE(small.resized);
    EXPECT_EQ(small.window, CRect(0, 0, 1024, 700));
    EXPECT_EQ(small.minTrack, CSize(1024, 700));
    DefaultPlacement tiny = PlaceByDefault(CRect(10, 20, 710, 520), client, minimum);
    EXPECT_EQ(tiny.window, CRect(10, 20, 810, 620));
    EXPECT_EQ(tiny.minTrack, CSize(800, 600));
}

TEST(MainWindowGeometry, GripIsTheBottomRightThirteenPixels)
{
    const CRect client(0, 0, 1170, 800);
    EXPECT_TRUE(InGrip(client, CPoint(1170 - 13, 800 - 13)));
    EXPECT_TRUE(InGrip(client, CPoint(1169, 799)));
    EXPECT_FALSE(InGrip(client, CPoint(1170 - 14, 800 - 1)));
    EXPECT_FALSE(InGrip(client, CPoint(1169, 800 - 14)));
}

TEST(MainWindowGeometry, HeaderZonesLieOverThePlayListsColumns)
{
    const HeaderZones zones = CalcHeaderZones(CRect(0, 0, 1170, 800));
    EXPECT_EQ(zones.all, CRect(863, 377, 944, 400));
    EXPECT_EQ(zones.date, CRect(944, 377, 1025, 400));
    EXPECT_EQ(zones.name, CRect(1027, 377, 1163, 400));
}

TEST(MainWindowGeometry, MinimumSizeLosesThePanelWhenFolded)
{
    EXPECT_EQ(MinTrackSize(CSize(1170, 800), true), CSize(1170, 800));
    EXPECT_EQ(MinTrackSize(CSize(1170, 800), false), CSize(862, 800));
}

} // namespace
} // namespace player
