// Labels, group boxes, the progress bar and the bitmap button.
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "SkinCanvas.h"
#include "ThemeGroup.h"
#include "ThemeProgress.h"
#include "ThemeStatic.h"
#include "VeskImgButton.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using skin::testing::ControlHost;
using skin::testing::HostMessage;

// Gives each test a fresh host window as the parent of its controls. The host records the messages
// it receives, which the tests read back with Of and reset with Clear.
class LabelProgressTest : public morvel::PlatformTest {
protected:
    // The base sets up first because creating and pumping windows relies on it. A failed creation
    // ends the setup here.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 400 }));
        PumpUntilIdle();
    }
    // Reverse order of SetUp: the host goes while the base's platform is still up.
    void TearDown() override
    {
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Pumps first, so that a pending repaint is done before the pixel is read. PixelAt gives red
    // in bits 16-23, while a COLORREF keeps red in the lowest byte, hence the rebuild: 0xFF55BD42
    // becomes RGB(85, 189, 66).
    COLORREF Pixel(CWnd& control, int x, int y)
    {
        PumpUntilIdle();
        const uint32_t argb = PixelAt(control.GetSafeHwnd(), x, y);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

    ControlHost m_host;
};

TEST_F(LabelProgressTest, LabelAndGroupDefaults)
{
    CThemeStatic label;
    // A reference, so the checks further down see what the setters changed since.
    const auto& l = label.GetProperty();
    EXPECT_EQ(l.nBackDrawType, 0);
    EXPECT_EQ(l.crFont, RGB(8, 3, 69));
    EXPECT_EQ(l.nAlignFormat, static_cast<UINT>(DT_VCENTER));
    EXPECT_EQ(l.rcCaptionArea, CRect(0, 0, 0, 0));
    CThemeGroup group;
    const auto& g = group.GetProperty();
    EXPECT_EQ(g.nBackDrawType, 1);
    EXPECT_EQ(g.crBack, RGB(214, 225, 227));
    EXPECT_EQ(g.crOutlineLT, RGB(168, 179, 197));
    EXPECT_EQ(g.nEdgeRoundValue, 5);
    EXPECT_EQ(g.rcCaptionArea, CRect(5, 0, 170, 20));

    ASSERT_TRUE(label.Create(WS_CHILD | WS_VISIBLE, { 100, 50, 200, 80 }, &m_host, 1601));
    ASSERT_TRUE(group.Create(WS_CHILD | WS_VISIBLE, { 10, 100, 210, 200 }, &m_host, 1602));
    // An all-zero caption area means the whole client area, here 200 - 100 by 80 - 50.
    EXPECT_EQ(l.CaptionRect(&label), CRect(0, 0, 100, 30));
    // The area works as offsets from the client's edges: left 0 + 5 = 5, right 100 - 5 = 95, and
    // the zeros leave top and bottom alone.
    label.SetCaptionArea(5, 0, -5, 0);
    EXPECT_EQ(l.CaptionRect(&label), CRect(5, 0, 95, 30));
    EXPECT_EQ(Pixel(group, 100, 50), RGB(214, 225, 227));
    // Background mode 3 or more: nothing under the caption.
    CThemeGroup bare;
    bare.SetBackDrawType(3);
    ASSERT_TRUE(bare.Create(WS_CHILD | WS_VISIBLE, { 220, 100, 320, 200 }, &m_host, 1605));
    EXPECT_NE(Pixel(bare, 50, 50), RGB(214, 225, 227));
    bare.DestroyWindow();
    // A missing back image turns the background off.
    skin::testing::FixtureSkin skin;
    label.SetBackColor(RGB(1, 2, 3));
    EXPECT_FALSE(label.SetBackImage(skin.Folder() + L"none.bmp"));
    EXPECT_EQ(l.nBackDrawType, 0);
    label.SetText(L"Speed");
    EXPECT_EQ(label.GetCaption(), CString(L"Speed"));
    label.DestroyWindow();
    group.DestroyWindow();
}

TEST_F(LabelProgressTest, LabelRelaysPressesInTheParentsCoordinates)
{
    CThemeStatic label;
    ASSERT_TRUE(label.Create(WS_CHILD | WS_VISIBLE, { 100, 50, 200, 80 }, &m_host, 1603));
    PumpUntilIdle();
    // The label sits at (100, 50) in the host, so its point (3, 4) must arrive there as (103, 54).
    label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-7, 4)); // beside it: signed
    PumpUntilIdle();
    const auto downs = m_host.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], (HostMessage { WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(103, 54) }));
    const auto ups = m_host.Of(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    // -7 + 100 = 93 and 4 + 50 = 54.
    EXPECT_EQ(ups[0].lParam, MAKELPARAM(93, 54));
    // A group box does not pass presses on.
    CThemeGroup group;
    ASSERT_TRUE(group.Create(WS_CHILD | WS_VISIBLE, { 10, 100, 210, 200 }, &m_host, 1604));
    // Drops the label's presses, so that the empty result below speaks for the group box alone.
    m_host.Clear();
    group.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    PumpUntilIdle();
    EXPECT_TRUE(m_host.Of(WM_LBUTTONDOWN).empty());
    label.DestroyWindow();
    group.DestroyWindow();
}

TEST_F(LabelProgressTest, ProgressShareAndColourSet)
{
    CThemeProgress progress;
    // 103 x 20 pixels; the one-pixel outline on each side leaves 101 x 18 for the bar.
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 113, 30 }, &m_host, 1610));
    EXPECT_EQ(progress.GetInnerRect(), CRect(1, 1, 102, 19)); // inner width 101
    struct Row {
        int min, max, pos;
        int barRight;
        int set;
    };
    // The bar's right edge is the inner left edge 1 plus the truncated share of 101: position 70
    // gives 70.7, so 71. Positions outside the range stop at the inner edges 1 and 102.
    // GetColorSet counts from 0, so "set 1" in the remarks is 0 here.
    const Row rows[] = {
        { 0, 100, 70, 1 + 70, 0 },
        { 0, 100, 90, 1 + 90, 0 }, // equality keeps set 1
        { 0, 100, 95, 1 + 95, 1 },
        { 0, 100, -5, 1, 0 },
        { 0, 100, 150, 102, 1 },
        { 0, 100, 50, 1 + 50, 0 }, // 101 * 0.5 truncated
        { 10, 10, 10, 1, 0 },      // empty range: an empty bar
        { 100, 0, 50, 1, 0 },      // reversed range
    };
    for (const Row& row : rows) {
        progress.SetRange(row.min, row.max);
        progress.SetPos(row.pos);
        EXPECT_EQ(progress.GetBarRight(), row.barRight) << row.min << ".." << row.max << " @" << row.pos;
        EXPECT_EQ(progress.GetColorSet(), row.set) << row.pos;
    }
    progress.SetRange(0, 100);
    // The bar now ends at x = 71: x = 30 lies in it and x = 90 beyond it. Rows 4 and 15 fall in
    // the upper and lower half of the 20-pixel height, which have their own colours.
    progress.SetPos(70);
    EXPECT_EQ(Pixel(progress, 30, 4), RGB(85, 189, 66));   // set 1 up
    EXPECT_EQ(Pixel(progress, 30, 15), RGB(42, 173, 19));  // set 1 down
    EXPECT_EQ(Pixel(progress, 90, 10), RGB(127, 127, 127)); // the empty part
    EXPECT_EQ(Pixel(progress, 0, 0), RGB(0, 0, 0));          // the outline
    // 95 takes the second colour set, so the same pixel changes colour.
    progress.SetPos(95);
    EXPECT_EQ(Pixel(progress, 30, 4), RGB(222, 183, 54));
    // Three pixels off each side of 103 x 20 give right 100 and bottom 17.
    progress.SetOutlineThick(3);
    EXPECT_EQ(progress.GetInnerRect(), CRect(3, 3, 100, 17));
    progress.DestroyWindow();
}

TEST_F(LabelProgressTest, ProgressValueText)
{
    CThemeProgress progress;
    // The text needs no window, and the number is shown as set: -5 stays "-5" although the bar
    // itself would be empty.
    progress.SetPos(42);
    EXPECT_EQ(progress.GetValueText(), CString(L"42"));
    progress.SetTextUnit(L"%");
    EXPECT_EQ(progress.GetValueText(), CString(L"42%"));
    progress.SetPos(-5);
    EXPECT_EQ(progress.GetValueText(), CString(L"-5%"));
    // Drawn over the bar in the font colour.
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 110, 40 }, &m_host, 1611));
    // At position 0 there is no filled bar, so yellow pixels can come only from the text.
    progress.SetPos(0);
    progress.SetTextUnit(L"\\nMB");
    progress.SetDrawText(1);
    progress.SetFontColor(RGB(255, 255, 0));
    progress.Invalidate();
    PumpUntilIdle();
    int yellow = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const COLORREF c = Pixel(progress, x, y);
            // The limits are loose to admit the blended pixels at the edges of the letters.
            yellow += GetRValue(c) > 180 && GetGValue(c) > 180 && GetBValue(c) < 90;
        }
    // A low bound instead of an exact count, since the number of pixels depends on the font.
    EXPECT_GT(yellow, 5);
    progress.DestroyWindow();
}

TEST_F(LabelProgressTest, BitmapButtonQuarters)
{
    // Four blocks of 50 pixels whose red value tells them apart: 0, 60, 120 and 180 for blocks 0
    // to 3.
    auto image = skin::testing::MakeImage(200, 40, [](int x, int) { return RGB(x / 50 * 60, 10, 10); });
    CVeskImgButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, { 10, 10, 60, 50 }, &m_host, 1620));
    // The last four arguments pick the blocks for the normal, hover, pressed and disabled looks. A
    // null bitmap and one without a handle are both refused.
    EXPECT_FALSE(button.SetImage(nullptr, 0, 0, 0, 0, 0, 1, 2, 3));
    CBitmap empty;
    EXPECT_FALSE(button.SetImage(&empty, 0, 0, 0, 0, 0, 1, 2, 3));
    ASSERT_TRUE(button.SetImage(image.get(), 0, 0, 0, 0, 0, 1, 2, 3));
    image.reset(); // the button holds its own copy
    EXPECT_EQ(button.GetBlockWidth(), 50);
    EXPECT_EQ(Pixel(button, 5, 5), RGB(0, 10, 10));
    struct Row {
        bool disabled;
        UINT itemState;
        bool hover;
        int block;
    };
    EXPECT_EQ(button.BlockFor(ODS_SELECTED), 2);
    EXPECT_EQ(button.BlockFor(0), 0);
    // The disabled look wins over the pressed state: block 3, not 2.
    button.SetDisabledLook(1);
    EXPECT_EQ(button.BlockFor(ODS_SELECTED), 3);
    EXPECT_EQ(Pixel(button, 5, 5), RGB(180, 10, 10));
    button.SetDisabledLook(0);
    const POINT on = ClientToScreenPoint(button.GetSafeHwnd(), 5, 5);
    MouseMove(on);
    AdvanceClock(5);
    PumpUntilIdle();
    EXPECT_EQ(Pixel(button, 5, 5), RGB(60, 10, 10));
    // Pressed wins over hover: the pointer is still on the button, yet block 2 with red 120 shows.
    MouseDown(on);
    EXPECT_EQ(Pixel(button, 5, 5), RGB(120, 10, 10));
    MouseUp(on);
    PumpUntilIdle();
    // One press and release on the button reach the parent as exactly one command.
    EXPECT_EQ(m_host.Of(WM_COMMAND).size(), 1u);

    // Blocks outside 0-3 draw nothing; a narrow image gives width div 4.
    auto narrow = skin::testing::MakeImage(130, 10, [](int, int) { return RGB(1, 2, 3); });
    // 130 / 4 truncates to 32. The normal look asks for block 7, which becomes -1.
    ASSERT_TRUE(button.SetImage(narrow.get(), 0, 0, 0, 0, 7, 1, 2, 3));
    EXPECT_EQ(button.GetBlockWidth(), 32);
    // The pointer was left on the button by the click, so the hover block 1 is accepted as well.
    EXPECT_EQ(button.BlockFor(0), button.IsHover() ? 1 : -1);
    button.DestroyWindow();
}

} // namespace
