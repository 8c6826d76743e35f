/*
 * Checks GDI regions by building them from simple shapes and probing single points, bounding boxes
 * and the returned region kind. The combine modes run as one parameterised test over the same two
 * squares, and the other tests cover rounded, elliptic, polygonal and moved regions.
 */
#include "gdi/Gdi.h"

#include <gtest/gtest.h>

namespace {

struct CombineCase {
    int mode;
    int expectedKind;
    POINT inside;
    POINT outside;
};

class Combine : public ::testing::TestWithParam<CombineCase> { };

// Two overlapping squares: a = (0,0)-(4,4), b = (2,2)-(6,6).
TEST_P(Combine, SetOperationsOnTwoSquares)
{
    const auto& c = GetParam();
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 6);
    // CombineRgn writes into an existing region, so the destination starts as an empty one.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.expectedKind);
    EXPECT_TRUE(PtInRegion(out, c.inside.x, c.inside.y));
    EXPECT_FALSE(PtInRegion(out, c.outside.x, c.outside.y));
    for (HRGN r : { a, b, out })
        DeleteObject(r);
}

// AND leaves the single rectangle (2,2)-(4,4), while OR, XOR and DIFF give shapes that need
// several rectangles. COPY ignores the second square, and (4,4) is outside because right and
// bottom edges are exclusive.
INSTANTIATE_TEST_SUITE_P(Modes, Combine,
    ::testing::Values(CombineCase { RGN_AND, SIMPLEREGION, { 3, 3 }, { 1, 1 } },
        CombineCase { RGN_OR, COMPLEXREGION, { 5, 5 }, { 5, 0 } }, CombineCase { RGN_XOR, COMPLEXREGION, { 1, 1 }, { 3, 3 } },
        CombineCase { RGN_DIFF, COMPLEXREGION, { 1, 1 }, { 3, 3 } }, CombineCase { RGN_COPY, SIMPLEREGION, { 0, 0 }, { 4, 4 } }));

TEST(Region, RoundRectangleCutsItsCornersSymmetrically)
{
    HRGN r = CreateRoundRectRgn(0, 0, 20, 10, 8, 8);
    RECT box {};
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    EXPECT_FALSE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, 19, 9));
    EXPECT_TRUE(PtInRegion(r, 10, 0));
    EXPECT_TRUE(PtInRegion(r, 0, 5));
    // Compares each pixel with its counterpart after half a turn, such as (0, 0) with (19, 9).
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(PtInRegion(r, x, y), PtInRegion(r, 19 - x, 9 - y)) << x << "," << y;
    }
    DeleteObject(r);
}

TEST(Region, EllipseAndPolygon)
{
    HRGN e = CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(PtInRegion(e, 5, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    POINT triangle[3] = { { 0, 0 }, { 10, 0 }, { 0, 10 } };
    HRGN t = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // The slanted edge runs along x + y = 10: (1, 1) sums to 2 and is inside, (8, 8) sums to 16
    // and is outside.
    EXPECT_TRUE(PtInRegion(t, 1, 1));
    EXPECT_FALSE(PtInRegion(t, 8, 8));
    DeleteObject(e);
    DeleteObject(t);
}

TEST(Region, OffsetAndEquality)
{
    HRGN a = CreateRectRgn(0, 0, 2, 2);
    HRGN b = CreateRectRgn(3, 1, 5, 3);
    EXPECT_FALSE(EqualRgn(a, b));
    OffsetRgn(a, 3, 1);
    EXPECT_TRUE(EqualRgn(a, b));
    // RGN_AND needs two sources, so a null second one gives ERROR.
    EXPECT_EQ(CombineRgn(a, a, nullptr, RGN_AND), ERROR);
    DeleteObject(a);
    DeleteObject(b);
}

} // namespace
