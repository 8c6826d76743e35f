// The skin's drawing toolkit, pixel for pixel.
#include "SkinCanvas.h"
#include "ThemeDraw.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using skin::testing::MakeImage;
using skin::testing::SkinCanvas;

// White is the ground the tests expect wherever a canvas made without a colour stays unpainted.
// Magenta is the key: the helpers that draw with transparency leave such pixels out, so the ground
// shows through, while the tiled image keeps them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One colour per cell of a 3 x 3 grid, so that every nine-grid piece shows where it went.
COLORREF CellColor(int column, int row) { return RGB(40 + column * 80, 40 + row * 80, 200); }

// An image of 3 x 3 cells of cellWidth x cellHeight pixels each.
std::unique_ptr<CBitmap> GridImage(int cellWidth, int cellHeight)
{
    // Integer division turns a pixel into its cell: with cells of 3, x = 5 gives column 1 and x =
    // 6 gives column 2. None of the nine colours is white or magenta, so no cell can be mistaken
    // for the ground or fall to the key.
    return MakeImage(cellWidth * 3, cellHeight * 3, [=](int x, int y) { return CellColor(x / cellWidth, y / cellHeight); });
}

// Which cell a destination pixel shows along one axis: corners of `corner`, the middle between.
int CellAlong(int at, int start, int end, int corner)
{
    // With start 5, end 35 and corner 3, pixels 5 to 7 give 0, 8 to 31 give 1 and 32 to 34 give 2.
    // The low corner is asked first, so it wins where the two corners overlap; a destination
    // narrower than two corners, whose right corner is painted last, can't be judged with this.
    if (at < start + corner)
        return 0;
    if (at >= end - corner)
        return 2;
    return 1;
}

// Adds nothing of its own; it gives the tests their suite name and the base class's set-up.
class DrawHelpers : public morvel::PlatformTest { };

// A nine-grid shows every destination pixel from the cell its place calls for.
void ExpectNineGrid(const SkinCanvas& canvas, CRect destination, int cornerWidth, int cornerHeight)
{
    // Wrong pixels are counted and reported once, because a misplaced piece on a 240 x 240 canvas
    // could otherwise print thousands of failures.
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // PtInRect leaves out the right and bottom edges. For (5, 5, 35, 35) the pixel (34,
            // 34) must show the last corner, while (35, 35) must still be white, so painting too
            // far fails as surely as painting too little.
            COLORREF expected = kWhite;
            if (destination.PtInRect({ x, y }))
                expected = CellColor(CellAlong(x, destination.left, destination.right, cornerWidth),
                    CellAlong(y, destination.top, destination.bottom, cornerHeight));
            wrong += canvas.At(x, y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(DrawHelpers, NineGridKeepsCornersAndStretchesEdgesAndCentre)
{
    // The source is 9 x 9 and the destination 30 x 30, so the corners stay at 3 pixels and the
    // middle cell grows from 3 to 24 along each axis.
    auto image = GridImage(3, 3);
    SkinCanvas canvas(40, 40);
    gf_DrawImageNineGrid(canvas.dc(), image.get(), 5, 5, 35, 35);
    ExpectNineGrid(canvas, CRect(5, 5, 35, 35), 3, 3);
}

TEST_F(DrawHelpers, NineGridOfABlockUsesOnlyTheDestinationsSize)
{
    // Block 1 of a two-block strip; the destination's corner is ignored: the grid starts at (0, 0).
    auto strip = MakeImage(18, 9, [](int x, int y) { return x < 9 ? kMagenta : CellColor((x - 9) / 3, y / 3); });
    SkinCanvas canvas(40, 40);
    // Only the 30 x 30 size of the last rectangle counts. Block 0 is all magenta, so reading the
    // wrong block would leave white pixels that the check counts.
    gf_DrawBlockNineGrid(canvas.dc(), strip.get(), CRect(9, 0, 18, 9), CRect(7, 7, 37, 37));
    ExpectNineGrid(canvas, CRect(0, 0, 30, 30), 3, 3);
}

TEST_F(DrawHelpers, CappedNineGridUsesFiftyPixelCornersOnLargeSources)
{
    struct Case {
        int cell;   // a third of the source
        int corner; // the corner the grid must use
    };
    // 150 wide: corners of 50. 102 wide: not above 102, corners of a third (34).
    for (Case c : { Case { 50, 50 }, Case { 34, 34 } }) {
        // The source is three cells wide, so both cases have their cell borders exactly at the
        // expected corners. On the 220-pixel destination the middle is then 120 wide for corners
        // of 50 and 152 for corners of 34.
        auto image = GridImage(c.cell, c.cell);
        SkinCanvas canvas(240, 240);
        gf_DrawNineGrid(canvas.dc(), image.get(), CRect(0, 0, c.cell * 3, c.cell * 3), CRect(10, 10, 230, 230));
        ExpectNineGrid(canvas, CRect(10, 10, 230, 230), c.corner, c.corner);
    }
    // 210 wide: capped at 50 although a third is 70; the cells then show 50-pixel strips.
    auto wide = MakeImage(210, 210, [](int x, int y) { return CellColor(x < 50 ? 0 : x >= 160 ? 2 : 1, y < 50 ? 0 : y >= 160 ? 2 : 1); });
    SkinCanvas canvas(240, 240);
    // The picture's colours change at 50 and 160, which is 210 - 50. Corners of 70 would carry 20
    // pixels of the middle colour with them and be counted as wrong.
    gf_DrawNineGrid(canvas.dc(), wide.get(), CRect(0, 0, 210, 210), CRect(10, 10, 230, 230));
    ExpectNineGrid(canvas, CRect(10, 10, 230, 230), 50, 50);
}

// Two corners of 3 need 6 pixels but the destination is 4 wide: the left pieces cover x = 0 to 2,
// the right ones x = 1 to 3, and no room is left for a middle. The height of 12 is enough, so the
// rows keep all three parts.
TEST_F(DrawHelpers, NarrowDestinationSkipsTheMiddleAndOverlapsTheCorners)
{
    auto image = GridImage(3, 3);
    SkinCanvas canvas(10, 12);
    gf_DrawImageNineGrid(canvas.dc(), image.get(), 0, 0, 4, 12);
    // The right corners come after the left ones and cover x = 1 to 3.
    for (int y : { 0, 5, 11 }) {
        // CellAlong serves only the rows here: y = 0, 5 and 11 give rows 0, 1 and 2. Along x it
        // would name the left corner for the overlap, so the columns are written out instead.
        const int row = CellAlong(y, 0, 12, 3);
        EXPECT_EQ(canvas.At(0, y), CellColor(0, row)) << y;
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(canvas.At(x, y), CellColor(2, row)) << x << "," << y;
        // The first column past the destination must stay untouched.
        EXPECT_EQ(canvas.At(4, y), kWhite);
    }
}

TEST_F(DrawHelpers, StretchScalesTheImageAndKeysAfterStretching)
{
    auto quarters = MakeImage(2, 2, [](int x, int y) { return y == 0 ? (x == 0 ? kRed : kBlue) : (x == 0 ? kGreen : kMagenta); });
    SkinCanvas canvas(12, 8);
    // The destination is 10 x 6, so each of the four source pixels becomes a patch of 5 x 3; the
    // colours therefore change at x = 6 and y = 4. All patches must keep exact colours, since a
    // blended edge would match neither its neighbours nor the key.
    gf_DrawImageStretch(canvas.dc(), quarters.get(), 1, 1, 11, 7);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            COLORREF expected = kWhite;
            if (x >= 1 && x < 11 && y >= 1 && y < 7)
                expected = y < 4 ? (x < 6 ? kRed : kBlue) : (x < 6 ? kGreen : kWhite); // the magenta quarter stays white
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, MagentaOnlyImagesLeaveTheDestinationUnchanged)
{
    auto magenta = MakeImage(12, 9, [](int, int) { return kMagenta; });
    const CRect all(0, 0, 12, 9);
    // Each entry pairs a label for the failure message with one helper call. The lambdas hold the
    // image and rectangle by reference, so both must outlive the loop below.
    const std::pair<const char*, std::function<void(CDC*)>> draws[] = {
        { "stretch", [&](CDC* dc) { gf_DrawTransparentStretch(dc, magenta.get(), all, CRect(0, 0, 30, 20)); } },
        { "block", [&](CDC* dc) { gf_DrawTransparentBlock(magenta.get(), all, CRect(2, 2, 10, 8), dc); } },
        { "block stretch", [&](CDC* dc) { gf_DrawTransparentBlockStretch(magenta.get(), all, CRect(0, 0, 30, 20), dc); } },
        { "image stretch", [&](CDC* dc) { gf_DrawImageStretch(dc, magenta.get(), 0, 0, 30, 20); } },
        { "image nine-grid", [&](CDC* dc) { gf_DrawImageNineGrid(dc, magenta.get(), 0, 0, 30, 20); } },
        { "image aligned", [&](CDC* dc) { gf_DrawImageAligned(dc, magenta.get(), 0, 0, 30, 20, DT_CENTER | DT_VCENTER); } },
        { "block nine-grid", [&](CDC* dc) { gf_DrawBlockNineGrid(dc, magenta.get(), CRect(0, 0, 6, 9), CRect(0, 0, 30, 20)); } },
        { "block tiled", [&](CDC* dc) { gf_DrawBlockTiled(dc, magenta.get(), CRect(6, 0, 12, 9), CRect(0, 0, 30, 20)); } },
        { "block aligned", [&](CDC* dc) { gf_DrawBlockAligned(dc, magenta.get(), CRect(0, 0, 6, 9), CRect(0, 0, 30, 20), DT_RIGHT); } },
        { "capped nine-grid", [&](CDC* dc) { gf_DrawNineGrid(dc, magenta.get(), all, CRect(0, 0, 30, 20)); } },
    };
    for (const auto& [name, draw] : draws) {
        // Each helper gets a fresh canvas, so a stray mark is blamed on the right one. An empty
        // box from Painted means that no pixel differs from the green ground.
        SkinCanvas canvas(30, 20, kGreen);
        draw(canvas.dc());
        EXPECT_EQ(canvas.Painted(kGreen), CRect(0, 0, 0, 0)) << name;
    }
}

// Each pixel of a 10 x 10 block tells where it came from; one is magenta.
COLORREF BlockPixel(int x, int y) { return x == 4 && y == 4 ? kMagenta : RGB(x * 20, y * 20, 90); }

TEST_F(DrawHelpers, TiledBlockRepeatsFromTheDestinationsCornerWithClippedEdges)
{
    // Block 1 of a strip: 10 x 10 from x = 10. Tiles at x = 3, 13, 23 (the last 5 wide) and y = 4, 14 (the second 5 high).
    auto strip = MakeImage(20, 10, [](int x, int y) { return x < 10 ? kBlack : BlockPixel(x - 10, y); });
    // Block 0 is black, a colour BlockPixel can't return because its blue part is at least 90, so
    // a tile read from the wrong block shows up at once.
    SkinCanvas canvas(32, 24);
    gf_DrawBlockTiled(canvas.dc(), strip.get(), CRect(10, 0, 20, 10), CRect(3, 4, 28, 19));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            COLORREF expected = kWhite;
            if (x >= 3 && x < 28 && y >= 4 && y < 19) {
                // Taking off the destination's corner before the modulo starts the pattern there.
                // Pixel (27, 18) is 24 and 14 from the corner, which gives block pixel (4, 4), the
                // magenta one, so white is expected even inside a cut tile.
                const COLORREF source = BlockPixel((x - 3) % 10, (y - 4) % 10);
                expected = source == kMagenta ? kWhite : source;
            }
            // ASSERT ends the test at the first wrong pixel; a pattern shifted by one would
            // otherwise report nearly every pixel.
            ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, TiledBlockKeepsItsPlacesUnderAClipRegion)
{
    auto block = MakeImage(10, 10, BlockPixel);
    SkinCanvas whole(40, 30);
    SkinCanvas clipped(40, 30);
    // Tiles start at x = 2, 12, 22 and y = 1, 11, 21, so this clip begins 5 columns and 2 rows
    // into a tile. A helper that started its pattern at the clip's edge would differ from the
    // unclipped canvas.
    IntersectClipRect(clipped.dc()->GetSafeHdc(), 17, 13, 33, 26);
    gf_DrawBlockTiled(whole.dc(), block.get(), CRect(0, 0, 10, 10), CRect(2, 1, 38, 29));
    gf_DrawBlockTiled(clipped.dc(), block.get(), CRect(0, 0, 10, 10), CRect(2, 1, 38, 29));
    // A null region removes the clip, so it has no hold on what is done with the canvas after the
    // drawing.
    SelectClipRgn(clipped.dc()->GetSafeHdc(), nullptr);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 17 && x < 33 && y >= 13 && y < 26;
            // The unclipped drawing is the reference: inside the clip both must agree, and outside
            // it nothing may be painted.
            ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : kWhite) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, TallTiledAreasHaveNoSeamsBetweenTheirStrips)
{
    // 7 x 9 tiles over 200 rows, seen through a clip that starts inside a tile.
    auto block = MakeImage(7, 9, BlockPixel);
    SkinCanvas canvas(110, 210);
    IntersectClipRect(canvas.dc()->GetSafeHdc(), 10, 20, 90, 190);
    // The area is 100 x 200, which is no multiple of 7 or 9, so the last column of tiles is 2 wide
    // and the last row 2 high.
    gf_DrawBlockTiled(canvas.dc(), block.get(), CRect(0, 0, 7, 9), CRect(3, 5, 103, 205));
    SelectClipRgn(canvas.dc()->GetSafeHdc(), nullptr);
    for (int y = 0; y < 210; ++y) {
        for (int x = 0; x < 110; ++x) {
            COLORREF expected = kWhite;
            if (x >= 10 && x < 90 && y >= 20 && y < 190) {
                // The pattern is counted from the destination's corner and not from the clip: the
                // first visible pixel (10, 20) is 7 and 15 away from it, which gives block pixel
                // (0, 6). A strip starting at the wrong row would break this from its first line
                // on.
                const COLORREF source = BlockPixel((x - 3) % 7, (y - 5) % 9);
                expected = source == kMagenta ? kWhite : source;
            }
            ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, TiledImageFillsWithAPatternFromTheBrushOriginWithoutAKey)
{
    auto pattern = MakeImage(2, 2, [](int x, int y) { return (x + y) % 2 ? kMagenta : kRed; });
    SkinCanvas canvas(8, 8);
    gf_DrawTiledImage(canvas.dc(), pattern.get(), 1, 1, 7, 7);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 7;
            // Magenta is expected as an ordinary colour here. Pixel (1, 2) has the odd sum 3 and
            // must be magenta, where a keyed helper would leave it white.
            EXPECT_EQ(canvas.At(x, y), inside ? ((x + y) % 2 ? kMagenta : kRed) : kWhite) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, AlignedImagesSitAtTheirOwnSize)
{
    auto image = MakeImage(33, 10, [](int, int) { return kRed; });
    struct Case {
        // Flags may be combined: the cases expect right to win over centre and bottom over
        // vertical centre. An axis without a flag puts the image at 0 on that axis.
        UINT align;
        CRect expected;
    };
    // The destination is (10, 20, 110, 80); with no flag the image sits at 0, not at the destination's corner.
    const Case cases[] = {
        { DT_CENTER, CRect(44, 0, 77, 10) },
        { 0, CRect(0, 0, 33, 10) },
        { DT_RIGHT | DT_CENTER, CRect(77, 0, 110, 10) },
        { DT_VCENTER, CRect(0, 45, 33, 55) },
        { DT_BOTTOM | DT_VCENTER | DT_CENTER, CRect(44, 70, 77, 80) },
    };
    for (const Case& c : cases) {
        SkinCanvas canvas(120, 90);
        gf_DrawImageAligned(canvas.dc(), image.get(), 10, 20, 110, 80, c.align);
        // The image is plain red, so the painted box is its exact place. On the centred axis the
        // two halves are rounded apart: (10 + 110) / 2 - 33 / 2 = 60 - 16 = 44.
        EXPECT_EQ(canvas.Painted(kWhite), c.expected) << c.align;
    }
    // The case the skin's own numbers name: 33 pixels centred in 100 occupy 34 to 67.
    SkinCanvas canvas(100, 10);
    // Here 100 / 2 - 33 / 2 = 50 - 16 = 34. Halving the difference in one step, (100 - 33) / 2,
    // would give 33 and move the image one pixel to the left.
    gf_DrawImageAligned(canvas.dc(), image.get(), 0, 0, 100, 10, DT_CENTER);
    EXPECT_EQ(canvas.Painted(kWhite), CRect(34, 0, 67, 10));
}

TEST_F(DrawHelpers, AlignedBlockCopiesOnlyItsBlock)
{
    auto strip = MakeImage(20, 6, [](int x, int) { return x < 10 ? kRed : kBlue; });
    SkinCanvas canvas(50, 20);
    // The block's own 10 x 6 size sets the place: 50 - 10 = 40 and 20 - 6 = 14.
    gf_DrawBlockAligned(canvas.dc(), strip.get(), CRect(10, 0, 20, 6), CRect(0, 0, 50, 20), DT_RIGHT | DT_BOTTOM);
    EXPECT_EQ(canvas.Painted(kWhite), CRect(40, 14, 50, 20));
    // Both blocks have the same size, so the box alone couldn't tell them apart; the colour shows
    // that the blue one was copied.
    EXPECT_EQ(canvas.At(40, 14), kBlue);
}

TEST_F(DrawHelpers, OutlineDrawsTheClosedBorderOneColourAnEdge)
{
    SkinCanvas canvas(10, 10);
    // The right and bottom coordinates are drawn on, unlike those of a filled rectangle: column 7
    // and row 6 belong to the border.
    gf_DrawRectOutline(2, 2, 7, 6, kRed, kGreen, kBlue, kBlack, canvas.dc());
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            COLORREF expected = kWhite;
            // The path runs up the left edge, along the top, down the right and back along the
            // bottom. LineTo leaves out its end point, so each corner has the colour of the line
            // that starts there: (2, 2) top, (7, 2) right, (7, 6) bottom and (2, 6) left.
            if (y == 2 && x >= 2 && x < 7)
                expected = kGreen; // top, from its left corner
            else if (x == 7 && y >= 2 && y < 6)
                expected = kBlue; // right, from its top corner
            else if (y == 6 && x > 2 && x <= 7)
                expected = kBlack; // bottom, from its right corner
            else if (x == 2 && y > 2 && y <= 6)
                expected = kRed; // left, from its bottom corner
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DrawHelpers, LineLeavesOutItsEndPoint)
{
    SkinCanvas canvas(10, 3);
    gf_DrawLine(1, 1, 8, 1, kRed, 1, canvas.dc());
    // Pixels 1 to 7 are painted and x = 8 isn't. The box also excludes its right and bottom edges,
    // so its right side reads 8.
    EXPECT_EQ(canvas.Painted(kWhite), CRect(1, 1, 8, 2));
}

TEST_F(DrawHelpers, BevelFillsThenDrawsNestedRings)
{
    SkinCanvas canvas(12, 12);
    gf_DrawFilledRect(canvas.dc(), kGreen, kRed, kBlue, 2, CRect(0, 0, 10, 10));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            COLORREF expected = kGreen;
            // The rectangle's right and bottom edges aren't part of it, so row and column 10 stay
            // white and the outer ring runs from 0 to 9.
            if (x >= 10 || y >= 10) {
                expected = kWhite;
            } else {
                // A pixel lies on one ring at most, so the order of the rings doesn't matter.
                // Pixel (1, 8) is on the left edge of ring 1, which spans 1 to 8, and turns red;
                // ring 0 then leaves it alone because it touches none of that ring's edges.
                for (int ring = 1; ring >= 0; --ring) {
                    const int lo = ring;
                    const int hi = 9 - ring;
                    if (x < lo || x > hi || y < lo || y > hi)
                        continue;
                    // Left edge up from the bottom corner and the top edge: left-top colour;
                    // right edge down from the top-right corner and the bottom edge: right-bottom.
                    if ((x == lo && y > lo) || (y == lo && x < hi) || (x == lo && y == lo))
                        expected = kRed;
                    else if (x == hi || y == hi)
                        expected = kBlue;
                }
            }
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
    // A thickness beyond the rectangle ends when the rings meet; none draws only the fill.
    SkinCanvas thick(12, 12);
    // On 10 x 10 pixels five rings fit, the last one spanning 4 to 5. The next would start at 5
    // and end at 4, so the drawing has to stop there and not run on to the requested count.
    gf_DrawFilledRect(thick.dc(), kGreen, kRed, kBlue, INT_MAX, CRect(0, 0, 10, 10));
    EXPECT_EQ(thick.Painted(kWhite), CRect(0, 0, 10, 10));
    SkinCanvas flat(12, 12);
    gf_DrawFilledRect(flat.dc(), kGreen, kRed, kBlue, 0, CRect(1, 1, 9, 9));
    // A ring would have coloured these two corners red and blue, so green proves that only the
    // fill was drawn.
    EXPECT_EQ(flat.At(1, 1), kGreen);
    EXPECT_EQ(flat.At(8, 8), kGreen);
}

TEST_F(DrawHelpers, WidePensStayInsideTheRoundRectangleAndTheEllipse)
{
    for (int penWidth : { 1, 2, 3, 4, 5 }) {
        SkinCanvas canvas(40, 40);
        gf_DrawRoundRect(canvas.dc(), kGreen, kRed, penWidth, 8, CRect(5, 5, 35, 30));
        const CRect painted = canvas.Painted(kWhite);
        // The union with the allowed rectangle equals that rectangle only if nothing was painted
        // beyond it. Nothing painted would pass as well, which is why two pixels are checked next.
        EXPECT_TRUE(CRect(5, 5, 35, 30).EqualRect(painted | CRect(5, 5, 35, 30))) << "pen " << penWidth << " spills";
        EXPECT_EQ(canvas.At(20, 17), kGreen);
        // The outline moves in by half the pen, so its centre line at the top lies in row 5 +
        // penWidth / 2: row 5 for a pen of 1, row 7 for pens of 4 and 5.
        EXPECT_EQ(canvas.At(20, 5 + penWidth / 2), kRed) << "pen " << penWidth;
    }
    SkinCanvas canvas(40, 40);
    gf_DrawEllipse(5, 5, 35, 25, kBlue, 1, kGreen, canvas.dc());
    EXPECT_TRUE(CRect(5, 5, 35, 25).EqualRect(canvas.Painted(kWhite) | CRect(5, 5, 35, 25)));
    EXPECT_EQ(canvas.At(20, 15), kGreen);
    // The ellipse reaches its leftmost column, 5, at mid height, (5 + 25) / 2 = 15.
    EXPECT_EQ(canvas.At(5, 15), kBlue);
}

TEST_F(DrawHelpers, EmptyAndNegativeRectanglesDrawNothing)
{
    auto image = GridImage(3, 3);
    // One rectangle has a height but no width; the other is reversed on both axes, so a test for
    // zero width alone wouldn't catch it.
    const CRect empty(10, 10, 10, 20);
    const CRect negative(10, 10, 5, 5);
    for (const CRect& r : { empty, negative }) {
        // The table is built anew for each rectangle because its lambdas refer to r. Helpers that
        // take a source block get the bad rectangle there as well as in the destination.
        const std::pair<const char*, std::function<void(CDC*)>> draws[] = {
            { "stretch", [&](CDC* dc) { gf_DrawTransparentStretch(dc, image.get(), CRect(0, 0, 9, 9), r); } },
            { "stretch source", [&](CDC* dc) { gf_DrawTransparentStretch(dc, image.get(), r, CRect(0, 0, 9, 9)); } },
            { "block", [&](CDC* dc) { gf_DrawTransparentBlock(image.get(), CRect(0, 0, 9, 9), r, dc); } },
            { "nine-grid", [&](CDC* dc) { gf_DrawImageNineGrid(dc, image.get(), r.left, r.top, r.right, r.bottom); } },
            { "tiled", [&](CDC* dc) { gf_DrawTiledImage(dc, image.get(), r.left, r.top, r.right, r.bottom); } },
            { "block nine-grid", [&](CDC* dc) { gf_DrawBlockNineGrid(dc, image.get(), r, CRect(0, 0, 20, 20)); } },
            { "block tiled", [&](CDC* dc) { gf_DrawBlockTiled(dc, image.get(), r, CRect(0, 0, 20, 20)); } },
            { "tiled into nothing", [&](CDC* dc) { gf_DrawBlockTiled(dc, image.get(), CRect(0, 0, 3, 3), r); } },
            { "capped nine-grid", [&](CDC* dc) { gf_DrawNineGrid(dc, image.get(), CRect(0, 0, 9, 9), r); } },
            { "bevel", [&](CDC* dc) { gf_DrawFilledRect(dc, kRed, kRed, kRed, 3, r); } },
            { "round", [&](CDC* dc) { gf_DrawRoundRect(dc, kRed, kRed, 3, 4, r); } },
            { "ellipse", [&](CDC* dc) { gf_DrawEllipse(r.left, r.top, r.right, r.bottom, kRed, 1, kRed, dc); } },
            { "text", [&](CDC* dc) { gf_DrawMultiLineText(dc, L"Play\\nStop", 12, kRed, r, DT_CENTER, FALSE); } },
        };
        for (const auto& [name, draw] : draws) {
            SkinCanvas canvas(30, 30);
            draw(canvas.dc());
            EXPECT_EQ(canvas.Painted(kWhite), CRect(0, 0, 0, 0)) << name;
        }
    }
    SkinCanvas canvas(30, 30);
    // The outline stands outside the table because it treats equal sides as a valid border one
    // pixel wide; only reversed sides make it return early. The call after it passes no image,
    // which must also draw nothing.
    gf_DrawRectOutline(10, 10, 5, 5, kRed, kRed, kRed, kRed, canvas.dc());
    gf_DrawImageStretch(canvas.dc(), nullptr, 0, 0, 30, 30);
    EXPECT_EQ(canvas.Painted(kWhite), CRect(0, 0, 0, 0));
}

// Draws each line into its own band as the text helper should, for comparison.
void DrawBands(SkinCanvas& canvas, const std::vector<std::wstring>& lines, CRect rect, int lineHeight, int firstTop, UINT format)
{
    // Font, size, weight and colour are fixed to what the text tests ask of the helper, so a test
    // using other values can't be compared with this. Band height and first top come from the
    // caller as worked-out numbers, which keeps the helper's own arithmetic out of the
    // expectation.
    HDC dc = canvas.dc()->GetSafeHdc();
    HFONT font = CreateFontW(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kRed);
    for (size_t i = 0; i < lines.size(); ++i) {
        RECT band { rect.left, firstTop + static_cast<int>(i) * lineHeight, rect.right, firstTop + static_cast<int>(i + 1) * lineHeight };
        DrawTextW(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &band, format | DT_SINGLELINE);
    }
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(DrawHelpers, TextLinesSitOnBandsOfEqualHeight)
{
    // A, backslash, n, B in 31 pixels: two bands of 15, the spare pixel halved to 0 above.
    SkinCanvas drawn(60, 40);
    // The literal holds a backslash and the letter n, not a line feed; the helper has to turn the
    // pair into a break. With 31 / 2 = 15 and a spare pixel of 1 / 2 = 0, the first band starts at
    // the rectangle's top, 3.
    gf_DrawMultiLineText(drawn.dc(), L"A\\nB", 12, kRed, CRect(4, 3, 56, 34), DT_CENTER | DT_VCENTER, TRUE);
    SkinCanvas expected(60, 40);
    DrawBands(expected, { L"A", L"B" }, CRect(4, 3, 56, 34), 15, 3, DT_CENTER | DT_VCENTER);
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    // Two blank canvases would be equal too, so something must have been painted.
    EXPECT_NE(drawn.Painted(kWhite), CRect(0, 0, 0, 0));
    // Real line feeds break as well; the text colour stays set and the mode transparent.
    EXPECT_EQ(GetTextColor(drawn.dc()->GetSafeHdc()), kRed);
    EXPECT_EQ(GetBkMode(drawn.dc()->GetSafeHdc()), TRANSPARENT);
}

TEST_F(DrawHelpers, TextBeyondFiftyLinesIsCutAfterTheFiftieth)
{
    std::wstring text;
    std::vector<std::wstring> first50;
    for (int i = 0; i < 70; ++i) {
        // Each line is a single digit followed by the two-character break, so the text also ends
        // in a break and would split into 71 pieces without a limit.
        text += std::to_wstring(i % 10) + L"\\n";
        if (i < 50)
            first50.push_back(std::to_wstring(i % 10));
    }
    SkinCanvas drawn(20, 520);
    gf_DrawMultiLineText(drawn.dc(), text.c_str(), 12, kRed, CRect(0, 0, 20, 510), DT_LEFT | DT_TOP, TRUE);
    SkinCanvas expected(20, 520);
    // 50 lines in 510 pixels give bands of 10 with 10 pixels left over, so the first starts at 5.
    // If the extra lines were counted before the cut, the bands would be only 510 / 71 = 7 high
    // and the pixels would differ.
    DrawBands(expected, first50, CRect(0, 0, 20, 510), 10, 5, DT_LEFT | DT_TOP);
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
}

} // namespace
