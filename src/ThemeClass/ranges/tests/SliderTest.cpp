// The themed slider: track geometry both ways, drags past both ends, track clicks, silent
// setters, the notifications, the image loaders and the four track paints.
#include "FixtureSkin.h"
#include "PositionHost.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"
#include "ThemeTrackGeometry.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using skin::testing::PositionHost;
using skin::testing::PositionNote;

constexpr UINT kSliderId = 1300;

TEST(TrackGeometry, PositionToPixelAndBack)
{
    struct Row {
        const char* what;
        ThemeTrackAxis axis;
        int min, max;
        int pos, centre; // position -> thumb centre
        int pixel, back; // pixel -> position
    };
    const Row rows[] = {
        { "middle", { 220, 20 }, 0, 100, 50, 110, 60, 25 },
        { "ends", { 220, 20 }, 0, 100, 100, 210, 215, 100 },
        { "left of the travel", { 220, 20 }, 0, 100, 0, 10, 5, 0 },
        { "negative point", { 220, 20 }, 0, 100, 1, 12, -400, 0 },
        { "non-zero minimum", { 220, 20 }, 50, 100, 75, 110, 110, 75 },
        { "negative range", { 220, 20 }, -100, -50, -75, 110, 60, -88 },
        { "position outside", { 220, 20 }, 0, 100, 101, 0, 500, 100 },
        { "position below", { 220, 20 }, 10, 100, 9, 0, 10, 10 },
        { "empty range", { 220, 20 }, 30, 30, 30, 0, 110, 0 },
        { "reversed range", { 220, 20 }, 100, 0, 50, 0, 110, 0 },
        { "track as wide as the thumb", { 20, 20 }, 10, 90, 50, 10, 15, 10 },
        { "track narrower than the thumb", { 12, 20 }, 10, 90, 50, 0, 15, 0 },
        { "whole int range", { 1020, 20 }, INT_MIN, INT_MAX, 0, 510, 1020, INT_MAX },
        // The scroll bar: arrows 20 wide before and after the travel.
        { "scroll middle", { 200, 20, 20, 20 }, 0, 100, 50, 100, 65, 25 },
        { "scroll non-zero minimum", { 200, 20, 20, 20 }, 10, 110, 60, 100, 100, 60 },
        { "scroll beyond the next arrow", { 200, 20, 20, 20 }, 0, 100, 100, 170, 199, 100 },
        { "scroll no longer than arrows and thumb", { 60, 20, 20, 20 }, 5, 9, 7, 30, 40, 5 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ThemeTrackPixelFromPos(row.axis, row.min, row.max, row.pos), row.centre);
        EXPECT_EQ(ThemeTrackPosFromPixel(row.axis, row.min, row.max, row.pixel), row.back);
    }
}

TEST(TrackGeometry, ThumbAtPointAndProgressEnd)
{
    const ThemeTrackAxis slider { 220, 20 };
    EXPECT_EQ(ThemeTrackThumbStartAt(slider, 60), 50);
    EXPECT_EQ(ThemeTrackThumbStartAt(slider, 5), 0);
    EXPECT_EQ(ThemeTrackThumbStartAt(slider, 215), 200);
    EXPECT_EQ(ThemeTrackThumbStartAt(slider, -3000), 0);
    const ThemeTrackAxis scroll { 200, 20, 20, 20 };
    EXPECT_EQ(ThemeTrackThumbStartAt(scroll, 500), 200 - 20 - 20);
    EXPECT_EQ(ThemeTrackThumbStartAt(scroll, 0), 20);
    EXPECT_EQ(ThemeTrackThumbStartAt({ 10, 20 }, 5), 0); // thumb wider than the track

    struct Row {
        int length, min, max, pos, end;
    };
    const Row rows[] = {
        { 200, 0, 100, 50, 100 },
        { 200, 100, 200, 150, 100 }, // the minimum counts
        { 200, 0, 100, 150, 200 },   // above the range: the whole length
        { 200, 0, 100, -20, 0 },
        { 200, 40, 40, 40, 0 }, // empty range
        { 200, 50, 10, 30, 0 }, // reversed
        { 600, INT_MIN, INT_MAX, INT_MAX, 600 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ThemeTrackProgressEnd(row.length, row.min, row.max, row.pos), row.end) << row.min << ".." << row.max << " @" << row.pos;
}

class SliderTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 400 }));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_slider.GetSafeHwnd())
            m_slider.DestroyWindow();
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(CRect rect = { 40, 40, 260, 70 }, DWORD style = 0)
    {
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, kSliderId));
        PumpUntilIdle();
        m_host.notes.clear();
    }
    CRect ThumbInSlider()
    {
        CRect thumb;
        m_slider.GetThumb()->GetWindowRect(&thumb);
        m_slider.ScreenToClient(&thumb);
        return thumb;
    }
    POINT At(int x, int y) { return ClientToScreenPoint(m_slider.GetSafeHwnd(), x, y); }
    COLORREF Pixel(int x, int y)
    {
        PumpUntilIdle();
        const uint32_t argb = PixelAt(m_slider.GetSafeHwnd(), x, y);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

    PositionHost m_host;
    CThemeSlider m_slider;
};

TEST_F(SliderTest, CreatesItsThumbAndSizesItWithTheTrack)
{
    Make();
    ASSERT_NE(m_slider.GetThumb(), nullptr);
    EXPECT_EQ(m_slider.GetThumb()->GetDlgCtrlID(), static_cast<int>(IDC_SLIDER_THUMB));
    EXPECT_EQ(m_slider.GetThumb()->GetProperty().crBack[kStateHover], 0xFBD3C1u);
    // WM_SIZE: 13 x H horizontally, W x 14 vertically.
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(13, 30));
    EXPECT_EQ(ThumbInSlider(), CRect(0, 0, 13, 30)); // position 0: centre 6
    m_slider.SetPos(50);
    EXPECT_EQ(ThumbInSlider(), CRect(103, 0, 116, 30)); // centre (207 * 50 / 100) + 6 = 109
    CThemeSlider vertical;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | TBS_VERT, { 300, 20, 330, 220 }, &m_host, kSliderId + 1));
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_EQ(vertical.GetThumbSize(), CSize(30, 14));
    vertical.SetRange(50, 100);
    vertical.SetPos(75);
    CRect thumb;
    vertical.GetThumb()->GetWindowRect(&thumb);
    vertical.ScreenToClient(&thumb);
    EXPECT_EQ(thumb, CRect(0, 93, 30, 107)); // centre 186 / 2 + 7 = 100, the middle of the travel
    EXPECT_EQ(vertical.GetPosFromPoint(999, 100), 75);
    vertical.DestroyWindow();
    EXPECT_TRUE(m_host.notes.empty());
}

TEST_F(SliderTest, DragPastBothEndsFollowsTheMouseAndReleasesOnce)
{
    Make({ 40, 40, 260, 70 });
    m_slider.SetPos(50);
    EXPECT_TRUE(m_host.notes.empty()) << "SetPos is silent";
    const CRect start = ThumbInSlider(); // 103 to 116; a press at 109 gives 49
    MouseMove(At(start.CenterPoint().x, 15));
    MouseDown(At(start.CenterPoint().x, 15));
    PumpUntilIdle();
    EXPECT_TRUE(m_slider.IsDragging());
    // Far left of the control: the thumb reports negative points, which must not wrap.
    MouseMove(At(-150, 15));
    PumpUntilIdle();
    EXPECT_EQ(m_slider.GetPos(), 0);
    EXPECT_EQ(ThumbInSlider().left, 0);
    MouseMove(At(60, 15));
    PumpUntilIdle();
    EXPECT_EQ(m_slider.GetPos(), 26); // (60 - 6) * 100 / 207
    MouseMove(At(400, 200));
    PumpUntilIdle();
    EXPECT_EQ(m_slider.GetPos(), 100);
    EXPECT_EQ(ThumbInSlider().right, 220);
    MouseUp(At(400, 200));
    PumpUntilIdle();
    EXPECT_FALSE(m_slider.IsDragging());
    EXPECT_EQ(m_host.Moves(), (std::vector<int> { 49, 0, 26, 100 }));
    ASSERT_EQ(m_host.Releases(), 1);
    EXPECT_EQ(m_host.notes.back(), (PositionNote { NM_RELEASEDCAPTURE, 100 }));
}

TEST_F(SliderTest, TrackClicksStepByThePageOrJump)
{
    Make({ 40, 40, 260, 70 });
    struct Row {
        int page, from, clickX, to;
    };
    const Row rows[] = {
        { 10, 40, 200, 50 }, // right of the thumb
        { 10, 40, 20, 30 },  // left of it
        { 10, 95, 216, 100 }, // limited to the maximum
        { 10, 5, 2, 0 },      // and to the minimum
        { 10, 40, 89, 50 },   // the position under the click equals the position: up
        { 0, 40, 60, 26 },    // no page: the thumb jumps to the click
        { -5, 40, 216, 100 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clickX);
        m_slider.SetPageUnit(row.page);
        m_slider.SetPos(row.from);
        m_host.notes.clear();
        m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.clickX, 3));
        m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(row.clickX, 3));
        EXPECT_EQ(m_slider.GetPos(), row.to);
        EXPECT_EQ(m_host.notes, (std::vector<PositionNote> { { NM_CUSTOMDRAW, row.to }, { NM_RELEASEDCAPTURE, row.to } }));
    }
    EXPECT_EQ(::GetCapture(), nullptr) << "a track click takes no capture";
}

TEST_F(SliderTest, OutsidePositionsAndSettersAreSilent)
{
    Make({ 40, 40, 260, 70 });
    m_slider.SetRange(10, 20);
    m_slider.SetPos(500); // stored as given
    EXPECT_EQ(m_slider.GetPos(), 500);
    EXPECT_EQ(ThumbInSlider().left, -6); // centre at pixel 0
    m_slider.SetRangeMax(1000);
    EXPECT_EQ(ThumbInSlider().left, 228 * 0 + (490 * 207 / 990));
    int min = 0, max = 0;
    m_slider.GetRange(&min, &max);
    EXPECT_EQ(min, 10);
    EXPECT_EQ(max, 1000);
    m_slider.SetRangeMin(1000); // empty range: centre 0
    EXPECT_EQ(ThumbInSlider().left, -6);
    // A thumb move message without a press, and the messages of other ids, are ignored.
    m_slider.SendMessage(WM_USER_BUTTON_MOUSEMOVE, IDC_SLIDER_THUMB, MAKELPARAM(5, 5));
    m_slider.SendMessage(WM_USER_BUTTON_LBUTTONDOWN, IDC_SLIDER_THUMB + 1, MAKELPARAM(5, 5));
    PumpUntilIdle();
    EXPECT_TRUE(m_host.notes.empty());
    EXPECT_EQ(m_slider.GetPos(), 500);
}

TEST_F(SliderTest, DoubleClickOnTheThumbReleasesTwice)
{
    Make({ 40, 40, 260, 70 });
    const POINT on = At(6, 15);
    for (int click = 0; click < 2; ++click) {
        MouseDown(on);
        MouseUp(on);
    }
    PumpUntilIdle();
    EXPECT_EQ(m_host.Releases(), 2);
}

TEST_F(SliderTest, ImageLoadersKeepTheThreePieceOrder)
{
    skin::testing::FixtureSkin skin;
    const CString left = skin.SolidBmp(L"l.bmp", 4, 30, RGB(10, 0, 0));
    Make();
    // The skin's order: back, progress, back left, progress left, back right, progress right.
    EXPECT_TRUE(m_slider.SetBackImage(skin.SolidBmp(L"m.bmp", 8, 30, RGB(20, 0, 0))));
    EXPECT_EQ(m_slider.GetProperty().nBackDrawType, 2);
    EXPECT_TRUE(m_slider.SetBackProgImage(skin.SolidBmp(L"pm.bmp", 8, 30, RGB(30, 0, 0))));
    EXPECT_EQ(m_slider.GetProperty().nBackDrawType, 3);
    EXPECT_TRUE(m_slider.SetBackLeftImage(left));
    EXPECT_TRUE(m_slider.SetBackProgLeftImage(skin.SolidBmp(L"pl.bmp", 4, 30, RGB(40, 0, 0))));
    EXPECT_TRUE(m_slider.SetBackRightImage(skin.SolidBmp(L"r.bmp", 4, 30, RGB(50, 0, 0))));
    EXPECT_TRUE(m_slider.SetBackProgRightImage(skin.SolidBmp(L"pr.bmp", 4, 30, RGB(60, 0, 0))));
    const auto& p = m_slider.GetProperty();
    EXPECT_EQ(p.nBackDrawType, 4);
    for (const CBitmap* image : { &p.bmpBack, &p.bmpProg, &p.bmpBackLeft, &p.bmpProgLeft, &p.bmpBackRight, &p.bmpProgRight })
        EXPECT_NE(image->GetSafeHandle(), nullptr);
    // A failed load falls back to the colour.
    EXPECT_FALSE(m_slider.SetBackRightImage(skin.Folder() + L"missing.bmp"));
    EXPECT_EQ(p.nBackDrawType, 1);
    // The back image loaded again after a type-2 load replaces it.
    EXPECT_TRUE(m_slider.SetBackImage(left));
    EXPECT_FALSE(m_slider.SetBackImage(skin.Folder() + L"missing.bmp"));
    EXPECT_EQ(p.bmpBack.GetSafeHandle(), nullptr);
    EXPECT_EQ(p.nBackDrawType, 1);
}

TEST_F(SliderTest, BarImageSizesTheThumbAndOddBlockCountsAreIgnored)
{
    skin::testing::FixtureSkin skin;
    const CString strip = skin.StripBmp(L"bar.bmp", 9, 24, { RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3) });
    Make();
    m_slider.SetBackImage(skin.SolidBmp(L"back.bmp", 8, 8, RGB(9, 9, 9))); // type 2 keeps the thumb size on resize
    m_slider.SetBarImageBlockCount(3);
    EXPECT_TRUE(m_slider.SetBarImage(strip));
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(9, 24));
    EXPECT_EQ(m_slider.GetThumb()->GetCaption(), CString());
    for (int count : { 0, -1, 5 }) {
        m_slider.SetBarImageBlockCount(count);
        EXPECT_EQ(m_slider.GetThumbSize(), CSize(9, 24)) << count;
    }
    m_slider.SetBarImageBlockCount(1);
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(27, 24));
    EXPECT_FALSE(m_slider.SetBarImage(skin.Folder() + L"missing.bmp"));
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(27, 24));
    m_slider.MoveWindow(40, 40, 300, 40);
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(27, 24));
    // ResetSkin brings the defaults back; the next resize sizes the thumb to the track again.
    m_slider.ResetSkin();
    EXPECT_EQ(m_slider.GetThumbSize(), CSize(20, 30));
    EXPECT_EQ(m_slider.GetProperty().nBackDrawType, 1);
}

// Dragging the thumb forward and back leaves the track as a fresh paint at that position
// shows it: no progress stays drawn beyond the thumb, whatever the track is made of.
TEST_F(SliderTest, DraggedForwardAndBackTheTrackShowsExactlyThePosition)
{
    skin::testing::FixtureSkin skin;
    Make({ 40, 40, 240, 60 }); // 200 x 20, thumb 13 x 20
    const auto track = [&] {
        std::vector<COLORREF> row;
        for (int x = 0; x < 200; ++x)
            row.push_back(Pixel(x, 10));
        return row;
    };
    for (int type : { 3, 4 }) {
        SCOPED_TRACE(type);
        m_slider.SetBackImage(skin.SolidBmp(L"track.bmp", 8, 8, RGB(0, 0, 200)));
        m_slider.SetBackProgImage(skin.SolidBmp(L"prog.bmp", 8, 8, RGB(250, 120, 0)));
        if (type == 4) {
            m_slider.SetBackLeftImage(skin.SolidBmp(L"bl.bmp", 5, 20, RGB(10, 10, 10)));
            m_slider.SetBackRightImage(skin.SolidBmp(L"br.bmp", 5, 20, RGB(30, 30, 30)));
            m_slider.SetBackProgLeftImage(skin.SolidBmp(L"pl.bmp", 5, 20, RGB(110, 10, 10)));
            m_slider.SetBackProgRightImage(skin.SolidBmp(L"pr.bmp", 5, 20, RGB(130, 30, 30)));
            m_slider.SetBackDrawType(4);
        }
        m_slider.SetPos(20);
        const int from = ThumbInSlider().CenterPoint().x;
        MouseMove(At(from, 10));
        MouseDown(At(from, 10));
        PumpUntilIdle();
        for (int x : { 60, 120, 180, 150, 90, 40 }) {
            MouseMove(At(x, 10));
            PumpUntilIdle();
        }
        MouseUp(At(40, 10));
        PumpUntilIdle();
        const std::vector<COLORREF> dragged = track();
        m_slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(dragged, track());
        EXPECT_EQ(dragged[150], RGB(0, 0, 200)) << "the track, not the progress, beyond the thumb";
    }
}

TEST_F(SliderTest, PaintsColourProgressAndPieces)
{
    skin::testing::FixtureSkin skin;
    Make({ 40, 40, 240, 60 }); // 200 x 20, thumb 13 x 20
    m_slider.SetBackColor(RGB(200, 10, 10));
    m_slider.SetOutlineColor(RGB(1, 2, 3));
    m_slider.SetPos(100);
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(0, 10), RGB(1, 2, 3));
    EXPECT_EQ(Pixel(50, 10), RGB(200, 10, 10));

    // Type 3: the progress image up to the thumb's left edge plus one.
    m_slider.SetBackImage(skin.SolidBmp(L"track.bmp", 8, 8, RGB(0, 0, 200)));
    m_slider.SetBackProgImage(skin.SolidBmp(L"prog.bmp", 8, 8, RGB(0, 200, 0)));
    m_slider.SetRange(100, 200);
    m_slider.SetPos(150); // centre 93 + 6 = 99: thumb 93 to 106, progress to 94
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(99, 10), RGB(0xC1, 0xD3, 0xFB)); // the thumb
    ::ShowWindow(m_slider.GetThumb()->GetSafeHwnd(), SW_HIDE);
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(93, 2), RGB(0, 200, 0));
    EXPECT_EQ(Pixel(94, 2), RGB(0, 0, 200));
    ::ShowWindow(m_slider.GetThumb()->GetSafeHwnd(), SW_SHOW);

    // Type 4 with a non-zero minimum: the progress ends at (pos - min) / (max - min) of W.
    m_slider.SetBackLeftImage(skin.SolidBmp(L"bl.bmp", 5, 20, RGB(10, 10, 10)));
    m_slider.SetBackRightImage(skin.SolidBmp(L"br.bmp", 5, 20, RGB(30, 30, 30)));
    m_slider.SetBackImage(skin.SolidBmp(L"bm.bmp", 2, 8, RGB(20, 20, 20)));
    m_slider.SetBackDrawType(4);
    m_slider.SetBackProgLeftImage(skin.SolidBmp(L"pl.bmp", 5, 20, RGB(110, 10, 10)));
    m_slider.SetBackProgRightImage(skin.SolidBmp(L"pr.bmp", 3, 20, RGB(130, 30, 30))); // narrower than the left
    m_slider.SetBackProgImage(skin.SolidBmp(L"pm.bmp", 2, 8, RGB(120, 20, 20)));
    m_slider.SetBackDrawType(4);
    m_slider.SetPos(125); // progress to 50
    ::ShowWindow(m_slider.GetThumb()->GetSafeHwnd(), SW_HIDE);
    m_slider.RedrawWindow();
    const struct {
        int x;
        COLORREF color;
    } track[] = {
        { 0, RGB(110, 10, 10) }, { 4, RGB(110, 10, 10) }, { 5, RGB(120, 20, 20) }, { 44, RGB(120, 20, 20) },
        { 45, RGB(130, 30, 30) }, { 47, RGB(130, 30, 30) },
        { 48, RGB(20, 20, 20) }, // the right piece has only 3 columns: the track shows through
        { 50, RGB(20, 20, 20) }, { 194, RGB(20, 20, 20) }, { 195, RGB(30, 30, 30) }, { 199, RGB(30, 30, 30) },
    };
    for (const auto& row : track)
        EXPECT_EQ(Pixel(row.x, 19), row.color) << row.x;

    // Progress narrower than two pieces, track narrower than two pieces: no middle at all.
    m_slider.SetPos(103); // progress to 6
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(4, 5), RGB(110, 10, 10));
    EXPECT_EQ(Pixel(5, 5), RGB(20, 20, 20)); // not the progress middle stretched backwards
    m_slider.SetPos(100);
    m_slider.MoveWindow(40, 40, 8, 20);
    PumpUntilIdle(); // the host repaints what the slider uncovered, and the slider with it
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(2, 5), RGB(10, 10, 10));
    EXPECT_EQ(Pixel(4, 5), RGB(30, 30, 30)); // the right piece over the left one
    // An empty range draws no progress, and nothing is divided by it.
    m_slider.MoveWindow(40, 40, 200, 20);
    m_slider.SetRange(100, 100);
    PumpUntilIdle();
    m_slider.RedrawWindow();
    EXPECT_EQ(Pixel(0, 5), RGB(10, 10, 10));
}

} // namespace
