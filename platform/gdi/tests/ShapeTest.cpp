/*
 * Draws GDI shapes into small in-memory bitmaps and checks the pixels that come out. A test builds
 * a MemoryCanvas, selects a pen or brush into its DC, calls a drawing function and then reads the
 * canvas back as a character picture, as the bounding box of the ink or pixel by pixel. The
 * expected values pin down which edge pixels belong to a figure, so most coordinates are chosen to
 * make a one-pixel error visible. Objects selected into the DC are swapped back out before the
 * canvas goes away.
 */
#include "MemoryCanvas.h"

#include <gtest/gtest.h>

using morvel::gdi::testing::MemoryCanvas;

namespace {

constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Keeps a new pen selected for the length of a scope. It has to be declared after the canvas it
// draws on, so that it is destroyed first, while the DC still exists.
class PenScope {
public:
    PenScope(HDC dc, int style, int width, COLORREF color) : m_dc(dc), m_pen(CreatePen(style, width, color)), m_old(SelectObject(dc, m_pen)) { }
    ~PenScope()
    {
        // The previous pen goes back in before ours is deleted, so the DC is not left holding a
        // deleted object.
        SelectObject(m_dc, m_old);
        DeleteObject(m_pen);
    }

private:
    HDC m_dc;
    // Must stay declared before m_old: members are initialised in declaration order, and m_old's
    // initialiser selects this pen.
    HPEN m_pen;
    HGDIOBJ m_old;
};

// The picture holds one string per canvas row, so it needs three strings of five characters to
// match the 5 x 3 canvas of the test.
struct LineCase {
    POINT from;
    POINT to;
    std::vector<std::string> picture;
};

class OnePixelLine : public ::testing::TestWithParam<LineCase> { };

TEST_P(OnePixelLine, LeavesOutTheEndPoint)
{
    const auto& c = GetParam();
    MemoryCanvas canvas(5, 3);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kInk);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Picture(kInk), c.picture);
}

// Going right from x = 0 to 4 inks 0 to 3, and going left from 4 to 0 inks 4 to 1, so the missing
// pixel follows the direction. The vertical and diagonal lines end at y = 3, just below the
// canvas, and so fill all three rows. A line to its own start inks nothing.
INSTANTIATE_TEST_SUITE_P(Directions, OnePixelLine,
    ::testing::Values(LineCase { { 0, 1 }, { 4, 1 }, { ".....", "####.", "....." } },
        LineCase { { 4, 1 }, { 0, 1 }, { ".....", ".####", "....." } },
        LineCase { { 2, 0 }, { 2, 3 }, { "..#..", "..#..", "..#.." } },
        LineCase { { 0, 0 }, { 3, 3 }, { "#....", ".#...", "..#.." } },
        LineCase { { 1, 1 }, { 1, 1 }, { ".....", ".....", "....." } }));

TEST(LineTo, MovesTheCurrentPositionToTheEndPoint)
{
    MemoryCanvas canvas(5, 1);
    // A width of 0 also gives a one-pixel pen. The first line inks x = 0 and 1, the second starts
    // at 2 and inks 2 and 3, and pixel 4 stays paper although the position has moved there.
    PenScope pen(canvas.dc(), PS_SOLID, 0, kInk);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 2, 0);
    LineTo(canvas.dc(), 4, 0);
    POINT at {};
    GetCurrentPositionEx(canvas.dc(), &at);
    EXPECT_EQ(at.x, 4);
    EXPECT_EQ(canvas.Picture(kInk)[0], "####.");
}

// The outline of a closed rectangle drawn edge by edge, each LineTo starting where the last ended.
TEST(LineTo, FourEdgesCloseARectangleIncludingRightAndBottom)
{
    MemoryCanvas canvas(5, 4);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kInk);
    // Each edge omits its end pixel, but the next edge starts on it. The last edge ends at (0, 3),
    // which the first one already inked, so no corner is missing.
    MoveToEx(canvas.dc(), 0, 3, nullptr);
    LineTo(canvas.dc(), 0, 0);
    LineTo(canvas.dc(), 4, 0);
    LineTo(canvas.dc(), 4, 3);
    LineTo(canvas.dc(), 0, 3);
    EXPECT_EQ(canvas.Picture(kInk), (std::vector<std::string> { "#####", "#...#", "#...#", "#####" }));
}

TEST(LineTo, WidePensCoverTheirWidthAcrossTheLine)
{
    MemoryCanvas canvas(12, 9);
    PenScope pen(canvas.dc(), PS_SOLID, 3, kInk);
    MoveToEx(canvas.dc(), 2, 4, nullptr);
    LineTo(canvas.dc(), 9, 4);
    // The right and bottom of the box are exclusive. A 3-pixel pen along y = 4 covers rows 3, 4
    // and 5, which gives top 3 and bottom 6; the cap after x = 9 inks column 10, which gives right
    // 11.
    RECT box = canvas.InkBox(kPaper);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.bottom, 6);
    // Round caps reach one pixel past each end.
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 11);
}

struct DotCase {
    int bkMode;
    const char* expected; // 'x' pen, 'o' background colour, '.' untouched
};

class DottedPen : public ::testing::TestWithParam<DotCase> { };

TEST_P(DottedPen, GapsTakeTheBackgroundColourOnlyWhenOpaque)
{
    const auto& c = GetParam();
    // The blue paper differs from both the red pen and the green background colour, so a gap that
    // was filled can be told from one that was skipped.
    MemoryCanvas canvas(14, 1, RGB(0, 0, 255));
    SetBkMode(canvas.dc(), c.bkMode);
    SetBkColor(canvas.dc(), RGB(0, 255, 0));
    PenScope pen(canvas.dc(), PS_DOT, 1, kInk);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 13, 0);
    std::string row;
    for (int x = 0; x < 14; ++x) {
        COLORREF p = canvas.At(x, 0);
        row += p == kInk ? 'x' : p == RGB(0, 255, 0) ? 'o' : '.';
    }
    EXPECT_EQ(row, c.expected);
}

// Dots and gaps are three pixels long each: ink at 0 to 2, gap at 3 to 5, ink at 6 to 8, gap at 9
// to 11. Pixel 12 begins the next dot, and 13 is the end point, which stays untouched even in
// OPAQUE mode.
INSTANTIATE_TEST_SUITE_P(BackgroundModes, DottedPen,
    ::testing::Values(DotCase { OPAQUE, "xxxoooxxxooox." }, DotCase { TRANSPARENT, "xxx...xxx...x." }));

TEST(Rectangle, OnePixelFrameOnTheEdgePixelsAndBrushInside)
{
    MemoryCanvas canvas(6, 5);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kInk);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(canvas.dc(), brush);
    // Right and bottom are exclusive, so the figure covers 1 to 4 both ways: the frame lies on 1
    // and 4, the brush fills 2 and 3. The picture shows ink alone, which is why the brush colour
    // is checked separately.
    Rectangle(canvas.dc(), 1, 1, 5, 5);
    SelectObject(canvas.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(kInk), (std::vector<std::string> { "......", ".####.", ".#..#.", ".#..#.", ".####." }));
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 255));
}

TEST(Rectangle, WithoutAPenFillsOnePixelLessRightAndBottom)
{
    MemoryCanvas canvas(6, 6);
    HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // With a pen the same call reaches pixel 4. Without one the fill stops at 3, hence an
    // exclusive edge of 4. Both objects are stock objects, so they are deselected but not deleted.
    Rectangle(canvas.dc(), 1, 1, 5, 5);
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    EXPECT_EQ(canvas.InkBox(kPaper).right, 4);
    EXPECT_EQ(canvas.InkBox(kPaper).bottom, 4);
}

// The bounds serve both as the arguments of the drawing call and as the expected ink box; the name
// labels a failure.
struct FigureCase {
    const char* name;
    bool ellipse;
    RECT bounds;
};

class FigureExtents : public ::testing::TestWithParam<FigureCase> { };

TEST_P(FigureExtents, StayInsideTheBoundingRectangle)
{
    const auto& c = GetParam();
    MemoryCanvas canvas(24, 20);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kInk);
    if (c.ellipse)
        Ellipse(canvas.dc(), c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
    else
        RoundRect(canvas.dc(), c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom, 6, 6);
    // Comparing for equality asks for more than staying inside: the ink must also touch all four
    // sides of the bounds.
    RECT box = canvas.InkBox(kPaper);
    EXPECT_EQ(box.left, c.bounds.left) << c.name;
    EXPECT_EQ(box.top, c.bounds.top) << c.name;
    EXPECT_EQ(box.right, c.bounds.right) << c.name;
    EXPECT_EQ(box.bottom, c.bounds.bottom) << c.name;
    // Corners are cut away.
    EXPECT_EQ(canvas.At(c.bounds.left, c.bounds.top), kPaper) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, FigureExtents,
    ::testing::Values(FigureCase { "ellipse", true, { 2, 3, 12, 11 } }, FigureCase { "circle", true, { 4, 4, 20, 20 } },
        FigureCase { "round rect", false, { 1, 2, 21, 15 } }));

TEST(GradientFill, HorizontalAndVerticalRampsStartAtTheirFirstVertexColour)
{
    MemoryCanvas canvas(4, 4);
    // Vertex channels are 16 bits wide with the 8-bit value in the high byte, so 0xFF00 is 255.
    // Across four pixels, x = 2 is halfway: red is 255 * 2 / 4, cut to 127, and blue is the
    // remaining 128. At x = 3 red is 191 and blue 64. The second vertex's pure red belongs to x =
    // 4, outside the rectangle.
    TRIVERTEX v[2] = { { 0, 0, 0x0000, 0x0000, 0xFF00, 0 }, { 4, 4, 0xFF00, 0x0000, 0x0000, 0 } };
    GRADIENT_RECT r { 0, 1 };
    ASSERT_TRUE(GradientFill(canvas.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 3), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(2, 1), RGB(127, 0, 128));
    EXPECT_EQ(canvas.At(3, 2), RGB(191, 0, 64));

    // The vertical ramp paints over the whole horizontal one, so the canvas needs no clearing.
    // Colour now depends on y, which makes (3, 0) pure blue.
    ASSERT_TRUE(GradientFill(canvas.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(canvas.At(3, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 2), RGB(127, 0, 128));
}

TEST(GradientFill, RejectsVertexIndicesOutOfRange)
{
    MemoryCanvas canvas(2, 2);
    TRIVERTEX v[2] = {};
    // Index 5 lies outside the array of two vertices, so the call has to fail.
    GRADIENT_RECT r { 0, 5 };
    EXPECT_FALSE(GradientFill(canvas.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
}

TEST(FrameRect, DrawsOnlyTheOutline)
{
    MemoryCanvas canvas(5, 4);
    HBRUSH brush = CreateSolidBrush(kInk);
    RECT r { 0, 0, 5, 4 };
    // The outline comes from the brush, one pixel thick. The brush is passed in and not selected,
    // so it can be deleted straight away.
    FrameRect(canvas.dc(), &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(kInk), (std::vector<std::string> { "#####", "#...#", "#...#", "#####" }));
}

TEST(FillRect, AcceptsASystemColourIndexPlusOneAsBrush)
{
    MemoryCanvas canvas(2, 2);
    RECT r { 0, 0, 2, 2 };
    // The plus one keeps colour index 0 from looking like a null brush handle.
    FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST(DrawEdge, SunkenInnerEdgeUsesDarkTopLeftAndLightBottomRight)
{
    MemoryCanvas canvas(6, 6);
    RECT r { 0, 0, 6, 6 };
    // The samples lie in the middle of each side, away from the corners where two colours meet.
    // BF_ADJUST shrinks r by the one-pixel edge, moving left from 0 to 1 and right from 6 to 5.
    DrawEdge(canvas.dc(), &r, BDR_SUNKENINNER, BF_RECT | BF_ADJUST);
    EXPECT_EQ(canvas.At(0, 3), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(3, 0), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(5, 3), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(3, 5), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 5);
}

TEST(SetPixel, WritesAndReadsBackWithinTheBitmapOnly)
{
    MemoryCanvas canvas(2, 2);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, kInk), kInk);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kInk);
    // Valid coordinates are 0 and 1, so x = 2 is the first column outside.
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.dc(), -1, 0, kInk), CLR_INVALID);
}

TEST(SelectObject, ReturnsThePreviousObjectAndDeletedObjectsLiveOnWhileSelected)
{
    MemoryCanvas canvas(3, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, kInk);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Deleting the pen while it is selected must not stop the DC from drawing with it. The handle
    // value is also still what SelectObject returns when the old pen goes back in.
    DeleteObject(pen);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 3, 0);
    EXPECT_EQ(canvas.At(1, 0), kInk);
    EXPECT_EQ(SelectObject(canvas.dc(), old), static_cast<HGDIOBJ>(pen));
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
}

} // namespace

namespace {

// A five-pointed star drawn in one stroke: its centre is outside under ALTERNATE, inside under WINDING.
TEST(Polygon, FillModeDecidesTheCentreOfAStar)
{
    // The points are listed in stroke order, each edge skipping a corner. The stroke winds twice
    // round the centre: an even count is outside under ALTERNATE, a non-zero one inside under
    // WINDING. The tip at (20, 6) is wound once and is filled in both modes.
    const POINT star[5] = { { 20, 2 }, { 31, 36 }, { 2, 15 }, { 38, 15 }, { 9, 36 } };
    for (int mode : { ALTERNATE, WINDING }) {
        // A new canvas for each mode keeps the first star's pixels out of the second check.
        MemoryCanvas canvas(40, 40);
        HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(canvas.dc(), mode);
        Polygon(canvas.dc(), star, 5);
        SelectObject(canvas.dc(), oldPen);
        SelectObject(canvas.dc(), oldBrush);
        EXPECT_EQ(canvas.At(20, 20) == RGB(0, 0, 0), mode == WINDING) << mode;
        EXPECT_EQ(canvas.At(20, 6), RGB(0, 0, 0)) << mode;
    }
}

} // namespace
