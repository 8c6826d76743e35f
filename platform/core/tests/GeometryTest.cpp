/*
 * Checks rectangles, points and sizes both through the C++ classes and through the plain functions
 * on RECT, which have to agree. A rectangle includes its left and top edges but not its right and
 * bottom ones, and the rules for hits, emptiness and overlap follow from that. Some tests carry
 * one object through a chain of changes, so an expected value there depends on the steps before
 * it.
 */
#include "core/Geometry.h"

#include <gtest/gtest.h>

namespace {

// Takes references, so a braced list or a temporary can be compared although EqualRect wants
// addresses.
bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b);
}

TEST(Geometry, RectQueries)
{
    const CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    // -3 / 2 is cut toward zero and gives -1; a shift would give -2.
    EXPECT_EQ(CRect(-3, -3, 0, 0).CenterPoint(), CPoint(-1, -1));

    // Left and top edges are inside, right and bottom edges are not.
    struct Case {
        POINT p;
        bool inside;
    };
    const Case cases[] = { { { 10, 20 }, true }, { { 109, 69 }, true }, { { 110, 20 }, false }, { { 10, 70 }, false }, { { 9, 30 }, false } };
    for (const Case& c : cases) {
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
        // A BOOL may be any nonzero value, so it is turned into a bool before comparing.
        EXPECT_EQ(PtInRect(&r, c.p) != FALSE, c.inside);
    }

    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    // A right edge left of the left one counts as empty too, but null means that all four fields
    // are 0.
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 10).IsRectEmpty() && !CRect(5, 5, 4, 10).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(Geometry, IntersectAndUnion)
{
    struct Case {
        RECT a, b;
        RECT intersection;
        BOOL intersects;
        RECT unionRect;
    };
    // Rectangles that only share the edge x = 10 do not intersect. An empty rectangle adds nothing
    // to a union, and two empty ones give all zeros.
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 20, 20 }, { 5, 5, 10, 10 }, TRUE, { 0, 0, 20, 20 } },
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, { 0, 0, 0, 0 }, FALSE, { 0, 0, 20, 10 } },
        { { 0, 0, 10, 10 }, { 2, 2, 2, 8 }, { 0, 0, 0, 0 }, FALSE, { 0, 0, 10, 10 } },
        { { 3, 3, 3, 3 }, { 0, 0, 0, 5 }, { 0, 0, 0, 0 }, FALSE, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        // Starts away from 0, so an all-zero result shows that the call wrote it.
        RECT out { 1, 1, 1, 1 };
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
        EXPECT_TRUE(Same(out, c.intersection));
        UnionRect(&out, &c.a, &c.b);
        EXPECT_TRUE(Same(out, c.unionRect));
        EXPECT_TRUE(Same(CRect(c.a) & c.b, c.intersection));
        EXPECT_TRUE(Same(CRect(c.a) | c.b, c.unionRect));
    }

    CRect r(0, 0, 10, 10);
    // The overlap runs from 5 to 10 across and from 0 to 5 down.
    r &= CRect(5, -5, 15, 5);
    EXPECT_EQ(r, CRect(5, 0, 10, 5));
    r |= CRect(0, 0, 1, 1);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 2, 2), CRect(1, 1, 3, 3)));
    EXPECT_EQ(r, CRect(1, 1, 2, 2));
}

TEST(Geometry, MovingAndResizing)
{
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    // Each edge moves outward, so the width grows by 4 and the height by 6.
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(3, -8, 17, 8));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    // The four amounts are left, top, right and bottom: 5 + 1, -5 + 2, 15 - 3, 5 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(6, -3, 12, 1));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 6, 4));
    EXPECT_EQ(r + CPoint(1, 1), CRect(1, 1, 7, 5));
    EXPECT_EQ(r - CSize(1, 1), CRect(-1, -1, 5, 3));
    r += CPoint(10, 10);
    EXPECT_EQ(r, CRect(10, 10, 16, 14));

    CRect flipped(10, 20, 0, 5);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 5, 10, 20));

    RECT raw;
    SetRect(&raw, 1, 2, 3, 4);
    OffsetRect(&raw, 1, 1);
    InflateRect(&raw, 1, 0);
    // The offset makes it 2, 3, 4, 5; inflating by 1 across only moves the left and right edges.
    EXPECT_TRUE(Same(raw, { 1, 3, 5, 5 }));
    RECT copy;
    CopyRect(&copy, &raw);
    EXPECT_TRUE(EqualRect(&copy, &raw));
    SetRectEmpty(&copy);
    EXPECT_TRUE(IsRectEmpty(&copy));
    EXPECT_EQ(CRect(CPoint(2, 3), CSize(4, 5)), CRect(2, 3, 6, 8));
}

TEST(Geometry, PointsAndSizes)
{
    CPoint p(3, 4);
    p.Offset(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    // The difference of two points is a size, not a point.
    EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
    EXPECT_EQ(p + CSize(1, 1), CPoint(5, 6));
    EXPECT_EQ(-p, CPoint(-4, -5));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
    EXPECT_TRUE(CPoint(1, 1) != CPoint(1, 2));
    // Mouse messages pack signed 16-bit coordinates.
    EXPECT_EQ(CPoint(MAKELPARAM(static_cast<WORD>(-5), 7)), CPoint(-5, 7));
}

} // namespace
