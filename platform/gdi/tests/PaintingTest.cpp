/*
 * Checks window painting from messages down to the pixels in the backing store. A test creates
 * windows through PaintWindow, gives them paint and erase handlers, and then either pumps messages
 * until they have painted or draws directly through a DC. The results are read back with PixelAt
 * in client coordinates, or with WindowPixel where the frame counts, and compared with colours
 * converted by Pixel. Handlers meant to see a window's first paint must be installed before the
 * first pump, and tests that want a quiet window pump once before they act.
 */
#include "afx/AfxGdi.h"
#include "testing/PaintWindow.h"
#include "testing/PlatformTest.h"
#include "user/BackingStore.h"

#include <mutex>

namespace {

using morvel::gdi::testing::Fill;
using morvel::gdi::testing::PaintWindow;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Store pixels are 0xAARRGGBB.
constexpr uint32_t Pixel(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class Painting : public morvel::PlatformTest {
protected:
    void TearDown() override
    {
        // Reset comes before the base teardown. Some handlers capture locals of the test body by
        // reference, and those no longer exist at this point.
        PaintWindow::Reset();
        PlatformTest::TearDown();
    }
    // A plain popup has no frame, so its client area is the full w x h and client and window
    // coordinates agree.
    static HWND TopLevel(int w = 100, int h = 60) { return PaintWindow::Create(WS_POPUP | WS_VISIBLE, 10, 10, w, h); }
};

TEST_F(Painting, EraseWithTheClassBrushThenPaintTheUpdateRegion)
{
    HWND top = TopLevel();
    PaintWindow::OnPaint(top, [](HDC hdc, const PAINTSTRUCT& ps) {
        EXPECT_FALSE(ps.fErase); // the default handler erased with the class brush
        Fill(hdc, { 10, 10, 20, 20 }, kRed);
    });
    PumpUntilIdle();
    EXPECT_EQ(PaintWindow::PaintCount(top), 1);
    // This pixel lies outside the handler's red square, so it shows the white of the class brush.
    EXPECT_EQ(PixelAt(top, 0, 0), Pixel(RGB(255, 255, 255)));
    EXPECT_EQ(PixelAt(top, 15, 15), Pixel(kRed));
}

// Repainting a caption strip changes that strip only, whatever the handler draws.
TEST_F(Painting, AnInvalidatedStripRepaintsOnlyThatStrip)
{
    HWND top = TopLevel();
    COLORREF colour = kRed;
    PaintWindow::OnPaint(top, [&](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 100, 60 }, colour); });
    // Answering 1 without drawing claims the background is erased, so pixels outside the strip
    // keep what the first paint left.
    PaintWindow::OnErase(top, [](HDC) -> LRESULT { return 1; });
    PumpUntilIdle();
    // The paint handler holds `colour` by reference, so the next paint fills in blue without a new
    // handler.
    colour = kBlue;
    RECT strip { 0, 0, 100, 30 };
    InvalidateRect(top, &strip, TRUE);
    PumpUntilIdle();
    // The bottom of a rectangle is exclusive: the strip covers rows 0 to 29. The handler fills all
    // 60 rows, so it's the clipping to the update region that keeps row 30 red.
    EXPECT_EQ(PixelAt(top, 50, 29), Pixel(kBlue));
    EXPECT_EQ(PixelAt(top, 50, 30), Pixel(kRed));
    EXPECT_EQ(PixelAt(top, 99, 59), Pixel(kRed));
}

TEST_F(Painting, BeginPaintReportsTheBoundsOfTheUpdateRegionAndAskedErase)
{
    HWND top = TopLevel();
    // Uses up the paint that is due after creation; otherwise the reported bounds would cover the
    // whole window.
    PumpUntilIdle();
    RECT seen {};
    BOOL erase = FALSE;
    PaintWindow::OnPaint(top, [&](HDC, const PAINTSTRUCT& ps) {
        seen = ps.rcPaint;
        erase = ps.fErase;
    });
    PaintWindow::OnErase(top, [](HDC) -> LRESULT { return 0; });
    RECT a { 5, 5, 10, 10 }, b { 30, 20, 40, 25 };
    // One invalidation with TRUE is enough: the later FALSE doesn't take the erase request back.
    InvalidateRect(top, &a, TRUE);
    InvalidateRect(top, &b, FALSE);
    PumpUntilIdle();
    // rcPaint is the box around both rectangles: the smallest left and top (5, 5), the largest
    // right and bottom (40, 25).
    EXPECT_EQ(CRect(seen), CRect(5, 5, 40, 25));
    EXPECT_TRUE(erase); // WM_ERASEBKGND answered 0: the background still needs erasing
}

TEST_F(Painting, ChildrenPaintOverTheirParent)
{
    HWND top = TopLevel();
    HWND child = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 20, 10, 30, 20, top);
    // The parent fills its whole area, including the child's place at x 20 to 49 and y 10 to 29,
    // and the child's green must still be on top at the end.
    PaintWindow::OnPaint(top, [](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 100, 60 }, kRed); });
    PaintWindow::OnPaint(child, [](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 30, 20 }, kGreen); });
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(top, 19, 15), Pixel(kRed));
    EXPECT_EQ(PixelAt(top, 20, 10), Pixel(kGreen));
    EXPECT_EQ(PixelAt(top, 49, 29), Pixel(kGreen));
    EXPECT_EQ(PixelAt(top, 50, 29), Pixel(kRed));
}

TEST_F(Painting, GetDCDrawsStraightIntoTheStoreClippedToTheWindow)
{
    HWND top = TopLevel();
    HWND child = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 20, 10, 30, 20, top);
    PumpUntilIdle();
    HDC hdc = GetDC(child);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(WindowFromDC(hdc), child);
    // The fill overshoots the child on every side, so only clipping can keep it inside the 30 x 20
    // window.
    Fill(hdc, { -50, -50, 500, 500 }, kBlue);
    EXPECT_EQ(ReleaseDC(child, hdc), 1);
    // No messages are pumped in between: the drawing must already be in the store.
    EXPECT_EQ(PixelAt(top, 20, 10), Pixel(kBlue));
    EXPECT_EQ(PixelAt(top, 49, 29), Pixel(kBlue));
    EXPECT_EQ(PixelAt(top, 19, 10), Pixel(RGB(255, 255, 255)));
    EXPECT_EQ(PixelAt(top, 50, 30), Pixel(RGB(255, 255, 255)));
}

TEST_F(Painting, AChildHalfOutsideItsParentIsCutAtTheParentsEdge)
{
    HWND top = TopLevel();
    HWND panel = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, top);
    // In the top window's coordinates the panel covers 10 to 49 and the child starts at 40 and
    // would reach 69, so only 40 to 49 can show. Pixel (50, 45) lies in the child's rectangle but
    // past the panel's edge.
    HWND child = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 30, 30, 30, 30, panel);
    PumpUntilIdle();
    HDC hdc = GetDC(child);
    Fill(hdc, { 0, 0, 30, 30 }, kBlue);
    ReleaseDC(child, hdc);
    EXPECT_EQ(PixelAt(top, 49, 49), Pixel(kBlue));
    EXPECT_EQ(PixelAt(top, 50, 45), Pixel(RGB(255, 255, 255)));
}

TEST_F(Painting, RedrawWindowWithUpdateNowPaintsBeforeItReturns)
{
    HWND top = TopLevel();
    PumpUntilIdle();
    COLORREF colour = kGreen;
    PaintWindow::OnPaint(top, [&](HDC hdc, const PAINTSTRUCT&) { Fill(hdc, { 0, 0, 100, 60 }, colour); });
    // RDW_UPDATENOW paints before the call returns, so the pixel is read without pumping.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(PixelAt(top, 1, 1), Pixel(kGreen));
}

TEST_F(Painting, PaintDCOutsideWMPaintDrawsNothing)
{
    HWND top = TopLevel();
    PumpUntilIdle();
    {
        // After the pump nothing is invalid, so the paint DC's clip region is empty and the fill
        // has no effect.
        CPaintDC dc(top);
        dc.FillSolidRect(0, 0, 100, 60, kRed);
    }
    EXPECT_EQ(PixelAt(top, 1, 1), Pixel(RGB(255, 255, 255)));
    {
        // The same fill through a client DC does arrive, which shows that the empty update region
        // stopped the first one.
        CClientDC dc(top);
        dc.FillSolidRect(0, 0, 100, 60, kRed);
    }
    EXPECT_EQ(PixelAt(top, 1, 1), Pixel(kRed));
}

TEST_F(Painting, ControlColoursDefaultToTheSystemColours)
{
    HWND top = TopLevel();
    HDC hdc = GetDC(top);
    // The default handling sets the background colour on the DC passed in wParam and returns the
    // brush, so the DC stays held until both are checked.
    LRESULT brush = SendMessageW(top, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), 0);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetBkColor(hdc), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(top, hdc);
}

} // namespace

namespace {

// A pixel of the whole window, frame included.
uint32_t WindowPixel(HWND hwnd, int x, int y)
{
    morvel::BackingStore* store = morvel::BackingStoreOf(hwnd);
    // The rectangle gives the window's place in the store, frame included, so x and y count from
    // the outer corner of the frame.
    RECT r = morvel::WindowRectInStore(hwnd);
    // The lock lasts until the pixel has been read for the return value.
    std::lock_guard lock(store->mutex());
    return store->pixel(r.left + x, r.top + y);
}

TEST_F(Painting, NonClientPaintDrawsBorderAndCaptionAroundAnUntouchedClient)
{
    // The border is one pixel wide: (0, 0) and (59, 39) are its opposite corners and the client
    // starts at (1, 1).
    HWND bordered = PaintWindow::Create(WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 60, 40);
    HWND captioned = PaintWindow::Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 0, 120, 80);
    SetWindowTextW(captioned, L"MORVEL Player");
    PumpUntilIdle();
    for (HWND hwnd : { bordered, captioned })
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);

    EXPECT_EQ(WindowPixel(bordered, 0, 0), Pixel(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(WindowPixel(bordered, 59, 39), Pixel(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(WindowPixel(bordered, 1, 1), Pixel(RGB(255, 255, 255)));

    // The caption bar starts in the (in)active caption colour; the client keeps its white.
    uint32_t bar = WindowPixel(captioned, 4, 12);
    EXPECT_TRUE(bar == Pixel(GetSysColor(COLOR_ACTIVECAPTION)) || bar == Pixel(GetSysColor(COLOR_INACTIVECAPTION)));
    EXPECT_EQ(PixelAt(captioned, 0, 0), Pixel(RGB(255, 255, 255)));
    EXPECT_EQ(WindowPixel(captioned, 0, 40), Pixel(GetSysColor(COLOR_3DLIGHT)));
}

} // namespace

namespace {

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesWhatItUncovers)
{
    HWND top = TopLevel(40, 10);
    // Neither handler draws, so every colour checked below comes from the two fills or from the
    // scroll.
    PaintWindow::OnErase(top, [](HDC) -> LRESULT { return 1; });
    PaintWindow::OnPaint(top, [](HDC, const PAINTSTRUCT&) { });
    PumpUntilIdle();
    HDC hdc = GetDC(top);
    Fill(hdc, { 0, 0, 10, 10 }, kRed);
    Fill(hdc, { 10, 0, 40, 10 }, kGreen);
    ReleaseDC(top, hdc);

    RECT area { 0, 0, 40, 10 };
    // Moving right by 5 puts the red columns 0 to 9 at 5 to 14 and starts the green at 15. Columns
    // 0 to 4 are uncovered and become the update region.
    ScrollWindow(top, 5, 0, &area, &area);
    EXPECT_EQ(PixelAt(top, 5, 5), Pixel(kRed));
    EXPECT_EQ(PixelAt(top, 14, 5), Pixel(kRed));
    EXPECT_EQ(PixelAt(top, 15, 5), Pixel(kGreen));
    RECT update {};
    // Read before any pump, because painting would validate the region. FALSE keeps the query from
    // erasing the background.
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(CRect(update), CRect(0, 0, 5, 10));
}

} // namespace

namespace {

TEST_F(Painting, TheScreenDCMeasuresTextAndMakesColourBitmaps)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    SIZE size {};
    EXPECT_TRUE(GetTextExtentPoint32(screen, L"Play", 4, &size));
    EXPECT_GT(size.cx, 0);
    // The bitmap takes its format from the DC given. A new memory DC would make it monochrome,
    // while the screen DC must give 32 bits.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    BITMAP info {};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

} // namespace
