// Window scroll bars: geometry, showing by range, painting, and what presses on arrows, page
// areas and the thumb report.
#include "controls/Controls.h"
#include "controls/ScrollBarGeometry.h"
#include "controls/ScrollBarTracking.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

std::vector<std::string>* g_log = nullptr;

// Scrolls itself as an application does: each report moves the position, and writes it down
// as "v <code> <pos>" (or "h ..."); WM_SIZE as "size <w> <h>".
LRESULT CALLBACK ScrollingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && g_log) {
        g_log->push_back("size " + std::to_string(LOWORD(lParam)) + " " + std::to_string(HIWORD(lParam)));
        return 0;
    }
    if ((message == WM_VSCROLL || message == WM_HSCROLL) && g_log) {
        const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
        GetScrollInfo(hwnd, bar, &info);
        int pos = info.nPos;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --pos; break;
        case SB_LINEDOWN: ++pos; break;
        case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: pos = HIWORD(wParam); break;
        default: break;
        }
        SetScrollPos(hwnd, bar, pos, TRUE);
        g_log->push_back(std::string(bar == SB_VERT ? "v " : "h ") + std::to_string(LOWORD(wParam)) + " " + std::to_string(GetScrollPos(hwnd, bar)));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ScrollBarsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_log = &m_log;
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ScrollingProc;
        wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
        wc.lpszClassName = L"ScrollBarsTestWindow";
        RegisterClassExW(&wc);
        m_host = CreateWindowExW(0, L"ScrollBarsTestWindow", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
    }
    void TearDown() override
    {
        PlatformTest::TearDown();
        g_log = nullptr;
    }

    // A 200 x 150 child at (10, 10) of the host.
    HWND Scrolled(DWORD style)
    {
        HWND child = CreateWindowExW(0, L"ScrollBarsTestWindow", L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 150, m_host, nullptr, nullptr, nullptr);
        PumpUntilIdle();
        m_log.clear();
        return child;
    }
    static void SetBar(HWND hwnd, int bar, int min, int max, UINT page, int pos)
    {
        SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, min, max, page, pos, 0 };
        SetScrollInfo(hwnd, bar, &info, TRUE);
    }
    // A screen point at (x, y) of the child's window rectangle.
    static POINT WindowPoint(HWND hwnd, int x, int y)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return { r.left + x, r.top + y };
    }

    HWND m_host { nullptr };
    std::vector<std::string> m_log;
};

TEST(ScrollBarGeometryTest, ThumbSizeAndPlaceFollowPageAndPosition)
{
    struct Case {
        int min, max;
        UINT page;
        int pos;
        bool thumb;
        int thumbStart, thumbLength; // along the track, which starts at 17 and is 100 long
    };
    const Case cases[] = {
        { 0, 99, 10, 0, true, 17, 10 },     // a tenth of the range: a tenth of the track
        { 0, 99, 10, 90, true, 107, 10 },   // the last position puts the thumb at the end
        { 0, 99, 10, 45, true, 62, 10 },    // half way
        { 0, 999, 1, 0, true, 17, kMinScrollThumb },
        { 0, 99, 0, 99, true, 100, 17 },    // no page: a square thumb
        { 0, 9, 10, 0, false, 0, 0 },       // everything fits: nothing to scroll
        { 5, 5, 0, 5, false, 0, 0 },
    };
    for (const Case& c : cases) {
        ScrollModel model;
        model.SetInfo({ sizeof(SCROLLINFO), SIF_ALL, c.min, c.max, c.page, c.pos, 0 });
        ScrollBarLayout layout = LayOutScrollBar({ 0, 0, 17, 134 }, true, model);
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " pos " << c.pos);
        EXPECT_EQ(layout.TrackStart(), 17);
        EXPECT_EQ(layout.TrackLength(), 100);
        ASSERT_EQ(layout.HasThumb(), c.thumb);
        if (!c.thumb)
            continue;
        EXPECT_EQ(layout.ThumbStart(), c.thumbStart);
        EXPECT_EQ(layout.ThumbLength(), c.thumbLength);
        // Dropping the thumb where it stands gives its position back.
        EXPECT_EQ(layout.PositionForThumb(layout.ThumbStart() - layout.TrackStart()), c.pos);
    }
}

TEST(ScrollBarGeometryTest, PartsAndShortBars)
{
    ScrollModel model;
    model.SetInfo({ sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 45, 0 });
    ScrollBarLayout layout = LayOutScrollBar({ 0, 0, 134, 17 }, false, model);
    EXPECT_EQ(layout.HitTest({ 5, 8 }), ScrollPart::LineUp);
    EXPECT_EQ(layout.HitTest({ 30, 8 }), ScrollPart::PageUp);
    EXPECT_EQ(layout.HitTest({ 65, 8 }), ScrollPart::Thumb);
    EXPECT_EQ(layout.HitTest({ 100, 8 }), ScrollPart::PageDown);
    EXPECT_EQ(layout.HitTest({ 130, 8 }), ScrollPart::LineDown);
    EXPECT_EQ(layout.HitTest({ 140, 8 }), ScrollPart::None);
    // A bar shorter than two arrows splits between them and has no thumb.
    ScrollBarLayout shortBar = LayOutScrollBar({ 0, 0, 17, 20 }, true, model);
    EXPECT_EQ(shortBar.lineUp.bottom, 10);
    EXPECT_EQ(shortBar.lineDown.top, 10);
    EXPECT_FALSE(shortBar.HasThumb());
}

TEST_F(ScrollBarsTest, RangeBeyondThePageShowsTheBarAndShrinksTheClient)
{
    HWND child = Scrolled(0);
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 200);

    SetBar(child, SB_VERT, 0, 99, 10, 0);
    EXPECT_TRUE(GetWindowLongPtrW(child, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 200 - 17);
    SetBar(child, SB_HORZ, 0, 499, 183, 0);
    GetClientRect(child, &client);
    EXPECT_EQ(client.bottom, 150 - 17);
    EXPECT_EQ(m_log, (std::vector<std::string> { "size 183 150", "size 183 133" }));

    // A page that holds the whole range hides the bar again; a position alone changes nothing.
    m_log.clear();
    SetBar(child, SB_VERT, 0, 9, 10, 0);
    EXPECT_FALSE(GetWindowLongPtrW(child, GWL_STYLE) & WS_VSCROLL);
    SetScrollPos(child, SB_VERT, 3, TRUE);
    EXPECT_FALSE(GetWindowLongPtrW(child, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(m_log, (std::vector<std::string> { "size 200 133" }));
    // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll.
    SCROLLINFO keep { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 5, 10, 0, 0 };
    SetScrollInfo(child, SB_VERT, &keep, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(child, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBarsTest, BarsArePaintedInTheSystemColours)
{
    HWND child = Scrolled(WS_VSCROLL | WS_HSCROLL);
    SetBar(child, SB_VERT, 0, 99, 10, 0);
    SetBar(child, SB_HORZ, 0, 99, 10, 0);
    PumpUntilIdle();
    auto rgb = [&](int x, int y) { return PixelAt(m_host, 10 + x, 10 + y) & 0xFFFFFF; };
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    const uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    const uint32_t track = GetSysColor(COLOR_SCROLLBAR);
    const uint32_t trackRgb = (GetRValue(track) << 16) | (GetGValue(track) << 8) | GetBValue(track);
    EXPECT_EQ(rgb(191, 60), trackRgb);       // the vertical track below the thumb
    EXPECT_EQ(rgb(185, 20), faceRgb);        // inside the thumb at the top
    EXPECT_EQ(rgb(186, 5), faceRgb);         // the up arrow's face beside its glyph
    EXPECT_EQ(rgb(191, 141), faceRgb);       // the corner between the bars
    EXPECT_EQ(rgb(100, 141), trackRgb);      // the horizontal track
}

TEST_F(ScrollBarsTest, ArrowsRepeatWhileHeldAndEndTheScroll)
{
    HWND child = Scrolled(WS_VSCROLL);
    SetBar(child, SB_VERT, 0, 99, 10, 0);
    const POINT down = WindowPoint(child, 191, 150 - 8);
    MouseDown(down);
    PumpUntilIdle();
    EXPECT_EQ(m_log, (std::vector<std::string> { "v 1 1" }));
    AdvanceClock(399);
    PumpUntilIdle();
    EXPECT_EQ(m_log.size(), 1u);
    AdvanceClock(1 + 50 + 50);
    PumpUntilIdle();
    EXPECT_EQ(m_log, (std::vector<std::string> { "v 1 1", "v 1 2", "v 1 3", "v 1 4" }));
    // Off the arrow the repeat pauses; back on it, it goes on.
    MouseMove(WindowPoint(child, 100, 60));
    AdvanceClock(200);
    PumpUntilIdle();
    EXPECT_EQ(m_log.size(), 4u);
    MouseMove(down);
    AdvanceClock(50);
    PumpUntilIdle();
    EXPECT_EQ(m_log.back(), "v 1 5");
    MouseUp(down);
    PumpUntilIdle();
    EXPECT_EQ(m_log.back(), "v 8 5");
    // The client saw none of it.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarsTest, PageClicksStopWhereTheThumbReachesThePointer)
{
    HWND child = Scrolled(WS_VSCROLL);
    SetBar(child, SB_VERT, 0, 99, 10, 0);
    // Track 17..133 (116 pixels); thumb 11 pixels; a press at 60 pages until the thumb covers it.
    const POINT press = WindowPoint(child, 191, 60);
    MouseDown(press);
    AdvanceClock(2000);
    PumpUntilIdle();
    MouseUp(press);
    PumpUntilIdle();
    ASSERT_GE(m_log.size(), 2u);
    EXPECT_EQ(m_log.front(), "v 3 10");
    EXPECT_EQ(m_log.back(), "v 8 " + std::to_string(GetScrollPos(child, SB_VERT)));
    auto layout = LayOutScrollBarOf({ child, SB_VERT });
    ASSERT_TRUE(layout);
    EXPECT_LE(layout->thumb.top, 60 + 11);
    EXPECT_GE(layout->thumb.bottom, 60 - 11);
    EXPECT_LT(GetScrollPos(child, SB_VERT), 90);
}

TEST_F(ScrollBarsTest, ThumbDragReportsTrackPositionsThenTheDrop)
{
    HWND child = Scrolled(WS_VSCROLL);
    SetBar(child, SB_VERT, 0, 99, 10, 0);
    auto layout = LayOutScrollBarOf({ child, SB_VERT });
    ASSERT_TRUE(layout && layout->HasThumb());
    const int grabY = layout->thumb.top + 3;
    MouseDown(WindowPoint(child, 191, grabY));
    PumpUntilIdle();
    MouseMove(WindowPoint(child, 191, grabY + layout->TrackLength() - layout->ThumbLength()));
    PumpUntilIdle();
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
    GetScrollInfo(child, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 90);
    MouseMove(WindowPoint(child, 191, 500)); // past the end holds at the end
    MouseUp(WindowPoint(child, 191, 500));
    PumpUntilIdle();
    EXPECT_EQ(m_log, (std::vector<std::string> { "v 5 90", "v 4 90", "v 8 90" }));
}

TEST_F(ScrollBarsTest, DisabledOrEmptyBarsIgnorePresses)
{
    HWND child = Scrolled(WS_VSCROLL);
    SCROLLINFO keep { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 5, 10, 0, 0 };
    SetScrollInfo(child, SB_VERT, &keep, TRUE);
    Click(WindowPoint(child, 191, 140));
    PumpUntilIdle();
    SetBar(child, SB_VERT, 0, 99, 10, 0);
    EnableWindow(child, FALSE);
    Click(WindowPoint(child, 191, 140));
    PumpUntilIdle();
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ScrollBarsTest, ScrollBarControlReportsToItsParent)
{
    RegisterStandardControls();
    HWND bar = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 10, 200, 200, 17, m_host,
        reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    SetBar(bar, SB_CTL, 0, 9, 0, 0);
    PumpUntilIdle();
    m_log.clear();
    RECT r;
    GetWindowRect(bar, &r);
    Click({ r.right - 5, r.top + 8 });
    PumpUntilIdle();
    // The host moves its own horizontal bar, which it does not show: only the codes count here.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0].substr(0, 4), "h 1 ");
    EXPECT_EQ(m_log[1].substr(0, 4), "h 8 ");
}

} // namespace
} // namespace morvel
