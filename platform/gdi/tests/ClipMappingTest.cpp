/*
 * Draws through a clip region or a coordinate mapping and checks which pixels change, or how
 * points convert. FillAll paints the full area, so what stays blank shows the clip, and Picture
 * turns the canvas into rows with '#' for ink. Tests that draw through a mapping put the default
 * one back before they read pixels. The SaveDC test covers attributes by nesting level.
 */
#include "MemoryCanvas.h"

#include <gtest/gtest.h>

using morvel::gdi::testing::MemoryCanvas;

namespace {

constexpr COLORREF kInk = RGB(0, 0, 200);

// The brush goes to FillRect without being selected, so it can be deleted straight away.
void FillAll(HDC dc, int w, int h, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT r { 0, 0, w, h };
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

TEST(Clipping, IntersectClipRectLimitsDrawingAndRestoreDCLiftsIt)
{
    MemoryCanvas canvas(6, 3);
    int saved = SaveDC(canvas.dc());
    // Right and bottom edges are exclusive: columns 1 to 3 and rows 0 and 1 stay open.
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 1, 0, 4, 2), SIMPLEREGION);
    FillAll(canvas.dc(), 6, 3, kInk);
    EXPECT_EQ(canvas.Picture(kInk), (std::vector<std::string> { ".###..", ".###..", "......" }));
    RECT box {};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 4);
    // Brings back the unclipped state, so the second fill reaches row 2.
    ASSERT_TRUE(RestoreDC(canvas.dc(), saved));
    FillAll(canvas.dc(), 6, 3, kInk);
    EXPECT_EQ(canvas.Picture(kInk)[2], "######");
}

TEST(Clipping, SelectClipRgnWithARegionMadeOfTwoPieces)
{
    MemoryCanvas canvas(6, 1);
    HRGN left = CreateRectRgn(0, 0, 2, 1);
    HRGN right = CreateRectRgn(4, 0, 6, 1);
    // The union replaces the first region. The gap at columns 2 and 3 keeps it from being one
    // rectangle, hence COMPLEXREGION.
    CombineRgn(left, left, right, RGN_OR);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), left), COMPLEXREGION);
    FillAll(canvas.dc(), 6, 1, kInk);
    EXPECT_EQ(canvas.Picture(kInk)[0], "##..##");
    // A null region removes the clip, and the result is again a single rectangle.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    DeleteObject(left);
    DeleteObject(right);
}

TEST(Clipping, ExcludeClipRectCutsAHole)
{
    MemoryCanvas canvas(5, 1);
    ExcludeClipRect(canvas.dc(), 1, 0, 3, 1);
    FillAll(canvas.dc(), 5, 1, kInk);
    EXPECT_EQ(canvas.Picture(kInk)[0], "#..##");
}

// The graph window's setup: origin at the centre of the client area, y growing upwards.
TEST(Mapping, AnisotropicWithCentredOriginAndYUp)
{
    MemoryCanvas canvas(40, 20);
    HDC dc = canvas.dc();
    // Comes first, because the default mode ignores extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 40, 20, nullptr);
    SetViewportExtEx(dc, 40, -20, nullptr);
    SetViewportOrgEx(dc, 20, 10, nullptr);
    POINT p[3] = { { 0, 0 }, { 5, 3 }, { -20, -10 } };
    // Device y is 3 * -20 / 20 + 10 = 7 for the second point. The third lands on 20, one past the
    // last row, 19.
    LPtoDP(dc, p, 3);
    EXPECT_EQ(p[0].x, 20);
    EXPECT_EQ(p[0].y, 10);
    EXPECT_EQ(p[1].x, 25);
    EXPECT_EQ(p[1].y, 7);
    EXPECT_EQ(p[2].x, 0);
    EXPECT_EQ(p[2].y, 20);

    EXPECT_EQ(SetPixel(dc, 5, 3, kInk), kInk);
    // GetPixel takes logical coordinates too; with the default mapping they are device pixels, so
    // the dot is looked up where LPtoDP placed it.
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    EXPECT_EQ(GetPixel(dc, 25, 7), kInk);
}

TEST(Mapping, IsotropicKeepsUnitsSquareByShrinkingTheLargerExtent)
{
    MemoryCanvas canvas(10, 10);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ISOTROPIC);
    // In this mode the window extent must be set before the viewport extent, which is fitted to
    // it.
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 200, -50, nullptr);
    SIZE viewport {};
    GetViewportExtEx(dc, &viewport);
    // 200 / 100 and 50 / 100 give 2 and 0.5 pixels a unit; the smaller wins, so the width shrinks
    // to 50 and the height keeps its sign. The point 10 then maps to 10 * 50 / 100 = 5.
    EXPECT_EQ(viewport.cx, 50);
    EXPECT_EQ(viewport.cy, -50);
    POINT p { 10, 10 };
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, -5);
}

TEST(Mapping, ExtentsAreIgnoredOutsideTheScalableModes)
{
    MemoryCanvas canvas(4, 4);
    SetWindowExtEx(canvas.dc(), 2, 2, nullptr);
    POINT p { 3, 3 };
    LPtoDP(canvas.dc(), &p, 1);
    EXPECT_EQ(p.x, 3);
}

TEST(Mapping, WindowOriginShiftsDrawing)
{
    MemoryCanvas canvas(4, 1);
    // Logical x = 2 becomes device column 0, where the one-pixel rectangle lands.
    SetWindowOrgEx(canvas.dc(), 2, 0, nullptr);
    RECT r { 2, 0, 3, 1 };
    HBRUSH brush = CreateSolidBrush(kInk);
    FillRect(canvas.dc(), &r, brush);
    DeleteObject(brush);
    SetWindowOrgEx(canvas.dc(), 0, 0, nullptr);
    EXPECT_EQ(canvas.Picture(kInk)[0], "#...");
}

TEST(SaveDC, RestoresAttributesAndObjectsByLevel)
{
    MemoryCanvas canvas(1, 1);
    HDC dc = canvas.dc();
    SetTextColor(dc, RGB(1, 2, 3));
    int first = SaveDC(dc);
    SetTextColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    SaveDC(dc);
    SetTextColor(dc, RGB(7, 8, 9));
    // -1 undoes the latest save only; passing first below goes back to that level, which also
    // restores the background mode.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // That level was used up by the previous call, so it cannot be restored again.
    EXPECT_FALSE(RestoreDC(dc, first));
}

} // namespace

namespace {

// The graph's curves: two-pixel pens drawn through a centred, y-up mapping.
TEST(Mapping, WidePenLinesFollowTheMappingAndKeepTheirWidth)
{
    MemoryCanvas canvas(40, 20);
    HDC dc = canvas.dc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 40, 20, nullptr);
    SetViewportExtEx(dc, 40, -20, nullptr);
    SetViewportOrgEx(dc, 20, 10, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, kInk);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, -10, 5, nullptr);
    LineTo(dc, 10, 5);
    SelectObject(dc, old);
    DeleteObject(pen);
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    RECT ink = canvas.InkBox(RGB(255, 255, 255));
    EXPECT_EQ(ink.bottom - ink.top, 2);
    EXPECT_EQ(ink.top, 4); // logical y 5 is device row 5; the pen covers rows 4 and 5
    // The line runs from device column 10 to 30, and the two-pixel pen's ends add one column on
    // each side; the right edge is exclusive.
    EXPECT_EQ(ink.left, 9);
    EXPECT_EQ(ink.right, 31);
}

} // namespace

namespace {

TEST(Clipping, ExcludingARegionWithoutAClipStartsFromTheWholeBitmap)
{
    MemoryCanvas canvas(4, 1);
    HRGN middle = CreateRectRgn(1, 0, 3, 1);
    // RGN_DIFF needs something to subtract from: columns 0 to 3 less 1 and 2 leave two pieces.
    EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), middle, RGN_DIFF), COMPLEXREGION);
    FillAll(canvas.dc(), 4, 1, kInk);
    EXPECT_EQ(canvas.Picture(kInk)[0], "#..#");
    DeleteObject(middle);
}

} // namespace
