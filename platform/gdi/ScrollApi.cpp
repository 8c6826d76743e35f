// Scrolling a window's pixels: what moves stays, what is uncovered is invalidated.
#include "gdi/GdiFunctions.h"
#include "gdi/Region.h"
#include "gdi/WindowPainting.h"
#include "user/User.h"

#include <algorithm>

namespace gdi = morvel::gdi;

namespace {

RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r {};
    IntersectRect(&r, &a, &b);
    return r;
}

} // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect, UINT flags)
{
    if (!IsWindow(hwnd))
        return ERROR;
    RECT client {};
    GetClientRect(hwnd, &client);
    RECT source = scroll ? Intersect(*scroll, client) : client;
    // Without a clip, a given scroll rectangle also limits where pixels may land and what counts
    // as exposed.
    RECT bounds = clip ? Intersect(*clip, client) : (scroll ? source : client);

    // Pixels of the source that land inside the bounds move; the rest of the bounds is exposed.
    RECT moved = source;
    OffsetRect(&moved, dx, dy);
    // With a 100-pixel-high client and dy = -10, the shifted rectangle spans -10 to 90 and is cut
    // to 0 to 90. The blit then reads rows 10 to 100, and rows 90 to 100 end up exposed.
    moved = Intersect(moved, bounds);
    if (HDC hdc = GetDC(hwnd)) {
        IntersectClipRect(hdc, moved.left, moved.top, moved.right, moved.bottom);
        BitBlt(hdc, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, hdc, moved.left - dx, moved.top - dy, SRCCOPY);
        ReleaseDC(hwnd, hdc);
    }
    gdi::Region exposed(bounds);
    cairo_rectangle_int_t kept { moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top };
    // When nothing lands inside the bounds, the whole of them stays exposed.
    if (kept.width > 0 && kept.height > 0)
        cairo_region_subtract_rectangle(exposed.get(), &kept);

    if (auto target = gdi::Lookup<gdi::Region>(update))
        target->assign(exposed.get());
    if (updateRect) {
        cairo_rectangle_int_t e;
        cairo_region_get_extents(exposed.get(), &e);
        *updateRect = { e.x, e.y, e.x + e.width, e.y + e.height };
    }
    if (flags & SW_INVALIDATE) {
        int n = cairo_region_num_rectangles(exposed.get());
        // Invalidating piece by piece spares the pixels that were moved. A diagonal scroll exposes
        // an L shape, whose bounding box would cover all of the bounds.
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t c;
            cairo_region_get_rectangle(exposed.get(), i, &c);
            RECT r { c.x, c.y, c.x + c.width, c.y + c.height };
            InvalidateRect(hwnd, &r, (flags & SW_ERASE) ? TRUE : FALSE);
        }
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT r {};
            GetWindowRect(child, &r);
            // SetWindowPos places a child in its parent's client coordinates, so the screen
            // rectangle has to be mapped first.
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&r), 2);
            RECT overlap {};
            // A child that merely touches the scrolled area moves as a whole. With no scroll
            // rectangle every child moves.
            if (!scroll || IntersectRect(&overlap, &r, &source))
                SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return exposed.complexity();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    // Children move along only when the entire client area is scrolled.
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
    // NULLREGION differs from ERROR, so a scroll that exposes nothing still succeeds.
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
