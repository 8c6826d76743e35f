// Rectangles, points and sizes: the Win32 free functions and the MFC value classes.
// A rectangle holds its left/top edges and excludes its right/bottom edges.
#pragma once

#include "core/WinTypes.h"

// Does integer arithmetic on rectangles, points and sizes in two forms that share the same
// structs. CSize, CPoint and CRect derive from SIZE, POINT and RECT and add no fields of their
// own. Overloads that take a point, a size or a margin rectangle unpack it and end in a version on
// plain ints, which does the work. CRect moves and resizes its edges inline, but hands
// intersection, union and subtraction to the free functions with itself as destination. The inline
// resizing does not clamp, so a rectangle can turn inside out and stay so until NormalizeRect is
// called.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);

class CPoint;
class CRect;

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE { 0, 0 } { }
    constexpr CSize(int cx, int cy) : SIZE { cx, cy } { }
    constexpr CSize(SIZE size) : SIZE(size) { }
    // Explicit, so that a position becomes an extent only where the caller spells it out.
    constexpr explicit CSize(POINT point) : SIZE { point.x, point.y } { }

    constexpr bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    // The cast selects the SIZE overload; without it this operator would call itself without end.
    // CPoint and CRect use the same step.
    constexpr bool operator==(const CSize& other) const { return *this == static_cast<const SIZE&>(other); }
    constexpr CSize& operator+=(SIZE other) { cx += other.cx; cy += other.cy; return *this; }
    constexpr CSize& operator-=(SIZE other) { cx -= other.cx; cy -= other.cy; return *this; }
    constexpr CSize operator+(SIZE other) const { return { cx + other.cx, cy + other.cy }; }
    constexpr CSize operator-(SIZE other) const { return { cx - other.cx, cy - other.cy }; }
    constexpr CSize operator-() const { return { -cx, -cy }; }
};

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT { 0, 0 } { }
    constexpr CPoint(int x, int y) : POINT { x, y } { }
    constexpr CPoint(POINT point) : POINT(point) { }
    constexpr explicit CPoint(SIZE size) : POINT { size.cx, size.cy } { }
    // Packed mouse coordinates, as a window message carries them.
    constexpr explicit CPoint(LPARAM packed) : POINT { GET_X_LPARAM(packed), GET_Y_LPARAM(packed) } { }

    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr void Offset(POINT point) { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int newX, int newY) { x = newX; y = newY; }

    constexpr bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    constexpr bool operator==(const CPoint& other) const { return *this == static_cast<const POINT&>(other); }
    constexpr CPoint& operator+=(SIZE size) { Offset(size); return *this; }
    constexpr CPoint& operator-=(SIZE size) { Offset(-size.cx, -size.cy); return *this; }
    constexpr CPoint& operator+=(POINT point) { Offset(point); return *this; }
    constexpr CPoint& operator-=(POINT point) { Offset(-point.x, -point.y); return *this; }
    constexpr CPoint operator+(SIZE size) const { return { x + size.cx, y + size.cy }; }
    constexpr CPoint operator-(SIZE size) const { return { x - size.cx, y - size.cy }; }
    constexpr CPoint operator+(POINT point) const { return { x + point.x, y + point.y }; }
    // The gap between two points is an extent, so this returns a size, while subtracting a size
    // returns a point: (10, 8) - (3, 5) gives a CSize of 7 by 3.
    constexpr CSize operator-(POINT point) const { return { x - point.x, y - point.y }; }
    constexpr CPoint operator-() const { return { -x, -y }; }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT { 0, 0, 0, 0 } { }
    constexpr CRect(int l, int t, int r, int b) : RECT { l, t, r, b } { }
    constexpr CRect(const RECT& rect) : RECT(rect) { }
    // Reads through the pointer at once, so it must not be null.
    CRect(const RECT* rect) : RECT(*rect) { }
    // The far edges are the first coordinates outside: point (10, 20) with size 30 by 40 gives 10,
    // 20, 40, 60. A point as second argument selects the next constructor, which stores it as the
    // corner unchanged.
    constexpr CRect(POINT topLeft, SIZE size) : RECT { topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy } { }
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y } { }

    // Hands out this object itself, not a copy: a function that writes through the pointer changes
    // this rectangle, and the pointer is good only while the object lives.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // No +1, because the right edge is excluded. The result is negative while left is greater than
    // right.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return { Width(), Height() }; }
    constexpr CPoint TopLeft() const { return { left, top }; }
    constexpr CPoint BottomRight() const { return { right, bottom }; }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const { return { (left + right) / 2, (top + bottom) / 2 }; }
    // Inverted edges count as empty too. This is wider than IsRectNull: 5, 5, 5, 9 has no width
    // and is empty, yet it is not null.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With edges 0 and 10, coordinates 0 and 9 are inside and 10 is not, so adjoining rectangles
    // never both claim a point. An inverted rectangle contains no point; normalize it first.
    constexpr bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool EqualRect(const RECT* other) const { return *this == *other; }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(const RECT* src) { *static_cast<RECT*>(this) = *src; }

    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    constexpr void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // The right edge must be set first, since Width() still needs the old left edge. Moving 10..30
    // to 100 sets right to 100 + 20 = 120, then left to 100.
    constexpr void MoveToX(int x) { right = x + Width(); left = x; }
    constexpr void MoveToY(int y) { bottom = y + Height(); top = y; }
    constexpr void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    constexpr void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }

    // Positive amounts push each side outward, hence the opposite signs: 10, 10, 20, 20 inflated
    // by 1, 2, 3, 4 becomes 9, 8, 23, 24.
    constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Applies dx to both the left and right sides, so the width grows by twice dx; height and dy
    // behave alike.
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // The four fields are read as margins for the four sides, not as coordinates.
    constexpr void InflateRect(const RECT* by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    // Shrinking past the middle is not stopped: 0, 0, 10, 10 deflated by 6 on each side becomes 6,
    // 6, 4, 4, which has width -2 and counts as empty.
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
    constexpr void DeflateRect(const RECT* by) { DeflateRect(by->left, by->top, by->right, by->bottom); }
    // Swaps each axis on its own, so 30, 5, 10, 20 becomes 10, 5, 30, 20 with top and bottom left
    // alone.
    constexpr void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // The leading :: is needed here and in the next two methods: inside the class the plain name
    // finds the members, which do not take three arguments.
    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
    BOOL SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b); }

    friend constexpr bool operator==(const CRect& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator==(const CRect& a, const CRect& b) { return a == static_cast<const RECT&>(b); }
    constexpr CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    constexpr CRect& operator+=(SIZE s) { OffsetRect(s); return *this; }
    constexpr CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    constexpr CRect& operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); return *this; }
    // A rectangle pointer resizes by per-side margins, whereas the point and size overloads of the
    // same operator shift the rectangle.
    constexpr CRect& operator+=(const RECT* by) { InflateRect(by); return *this; }
    constexpr CRect& operator-=(const RECT* by) { DeflateRect(by); return *this; }
    // This rectangle is both destination and first source, so the free function has to cope with
    // the two being the same object.
    CRect& operator&=(const RECT& other) { ::IntersectRect(this, this, &other); return *this; }
    CRect& operator|=(const RECT& other) { ::UnionRect(this, this, &other); return *this; }
    constexpr CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    constexpr CRect operator+(SIZE s) const { CRect r(*this); r.OffsetRect(s); return r; }
    constexpr CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    constexpr CRect operator-(SIZE s) const { CRect r(*this); r.OffsetRect(-s.cx, -s.cy); return r; }
    // Works into a fresh rectangle, so both operands keep their edges. The BOOL result is dropped.
    CRect operator&(const RECT& other) const { CRect r; ::IntersectRect(&r, this, &other); return r; }
    CRect operator|(const RECT& other) const { CRect r; ::UnionRect(&r, this, &other); return r; }
};
