/*
 * Rectangle arithmetic on structures the caller owns. The right and bottom edges lie outside the
 * rectangle, so one whose right is not beyond its left, or whose bottom is not beyond its top, is
 * empty. IsRectEmpty holds that rule, and the intersection, union and difference rely on it for
 * their special cases and results. Functions that write a rectangle return FALSE and leave it
 * untouched when a pointer is null.
 */
#include "core/Geometry.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = { left, top, right, bottom };
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = { rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy };
    return TRUE;
}

// Each edge moves, so the width changes by twice dx and the height by twice dy; negative amounts
// shrink.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = { rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy };
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    // Null counts as empty, and so do inverted edges.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (!a || !b)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// An empty intersection leaves the destination all zero.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Built in a local, so dst may be the same rectangle as a or b.
    RECT r { std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom) };
    if (IsRectEmpty(&r)) {
        *dst = {};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// Empty rectangles take no part in a union.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    bool aEmpty = IsRectEmpty(a), bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        *dst = {};
        return FALSE;
    }
    // Without this an empty rectangle at 0,0 would stretch the union to the origin.
    if (aEmpty || bEmpty) {
        *dst = aEmpty ? *b : *a;
        return TRUE;
    }
    *dst = { std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom) };
    return TRUE;
}

// The difference is only a rectangle when b covers a whole side of a; otherwise a is returned.
BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Starts as all of a; when b misses it, or cuts only a corner or the middle, it stays so.
    RECT r = *a;
    RECT overlap;
    if (IntersectRect(&overlap, a, b)) {
        bool fullWidth = overlap.left == a->left && overlap.right == a->right;
        bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
        if (fullWidth && fullHeight) {
            r = {};
        } else if (fullWidth && overlap.top == a->top) {
            // Taking {0,0,100,20} from {0,0,100,50} leaves {0,20,100,50}.
            r.top = overlap.bottom;
        } else if (fullWidth && overlap.bottom == a->bottom) {
            r.bottom = overlap.top;
        } else if (fullHeight && overlap.left == a->left) {
            r.left = overlap.right;
        } else if (fullHeight && overlap.right == a->right) {
            r.right = overlap.left;
        }
    }
    *dst = r;
    return !IsRectEmpty(&r);
}
