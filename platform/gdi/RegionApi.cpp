// Regions: rectangles, round rectangles, ellipses and polygons, combined as sets of pixels.
#include "gdi/GdiFunctions.h"
#include "gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

HRGN Register(std::shared_ptr<gdi::Region> region)
{
    return reinterpret_cast<HRGN>(gdi::RegisterObject(std::move(region)));
}

} // namespace

// Corners may come in either order, because addRect sorts them. An empty rectangle still yields a
// region object, one that holds no pixels.
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_shared<gdi::Region>();
    region->addRect(left, top, right, bottom);
    return Register(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    auto region = std::make_shared<gdi::Region>();
    gdi::AddRoundRectRows(region->get(), left, top, right, bottom, width, height);
    return Register(std::move(region));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_shared<gdi::Region>();
    gdi::AddEllipseRows(region->get(), left, top, right, bottom);
    return Register(std::move(region));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// Scanline fill at pixel centres, even-odd or non-zero winding.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Too few points for an area gives an empty region instead of a null handle.
    if (!points || count < 3)
        return CreateRectRgn(0, 0, 0, 0);
    auto region = std::make_shared<gdi::Region>();
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    // The bottom row is exclusive. Vertices have whole-number coordinates and rows are sampled at
    // y + 0.5, so a scanline cannot pass exactly through a vertex.
    for (int y = top; y < bottom; ++y) {
        double cy = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (int i = 0; i < count; ++i) {
            POINT a = points[i];
            POINT b = points[(i + 1) % count];
            // Skips edges with both ends on the same side of the scanline. Horizontal edges fall
            // out here too, which keeps the division below from dividing by zero.
            if ((a.y <= cy) == (b.y <= cy))
                continue;
            // An edge from (0,0) to (10,4) meets row 1, centre 1.5, at x = 1.5 * 10 / 4 = 3.75.
            double x = a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y);
            crossings.emplace_back(x, b.y > a.y ? 1 : -1);
        }
        // Spans are read between neighbouring crossings, so they have to be in order from left to
        // right.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            // Take two nested squares drawn in the same direction. The winding sum runs 1, 2, 1
            // across them and fills the middle, while the even-odd rule accepts spans 0 and 2 and
            // leaves a hole.
            bool inside = fillMode == WINDING ? winding != 0 : (k % 2) == 0;
            if (!inside)
                continue;
            // Picks the first pixel whose centre is at or right of the crossing: 3.75 gives
            // ceil(3.25) = 4. The end uses the same rounding and is exclusive, so adjoining spans
            // neither overlap nor leave a gap.
            int x0 = static_cast<int>(std::ceil(crossings[k].first - 0.5));
            int x1 = static_cast<int>(std::ceil(crossings[k + 1].first - 0.5));
            region->addRect(x0, y, x1, y + 1);
        }
    }
    return Register(std::move(region));
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
    auto region = gdi::Lookup<gdi::Region>(handle);
    if (!region)
        return FALSE;
    // The object behind the handle stays the same and only its contents are replaced, so the
    // handle remains valid.
    region->setRect(RECT { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) });
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    auto d = gdi::Lookup<gdi::Region>(dest);
    auto ra = gdi::Lookup<gdi::Region>(a);
    auto rb = gdi::Lookup<gdi::Region>(b);
    // RGN_COPY reads only the first source, so the second handle may be missing in that mode
    // alone.
    if (!d || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    // Working on a copy lets dest be the same region as either source, and leaves dest unchanged
    // if the operation fails.
    cairo_region_t* result = cairo_region_copy(ra->get());
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (mode) {
    case RGN_COPY: break;
    case RGN_AND: status = cairo_region_intersect(result, rb->get()); break;
    case RGN_OR: status = cairo_region_union(result, rb->get()); break;
    case RGN_XOR: status = cairo_region_xor(result, rb->get()); break;
    case RGN_DIFF: status = cairo_region_subtract(result, rb->get()); break;
    // An unknown mode is turned into a cairo error status, so it shares the cleanup path below.
    default: status = CAIRO_STATUS_INVALID_FORMAT;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_region_destroy(result);
        return ERROR;
    }
    // assign makes its own copy, so the temporary still has to be destroyed here.
    d->assign(result);
    cairo_region_destroy(result);
    return d->complexity();
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    auto region = gdi::Lookup<gdi::Region>(handle);
    if (!region)
        return ERROR;
    cairo_region_translate(region->get(), dx, dy);
    return region->complexity();
}

int GetRgnBox(HRGN handle, LPRECT rect)
{
    auto region = gdi::Lookup<gdi::Region>(handle);
    if (!region || !rect)
        return ERROR;
    cairo_rectangle_int_t e;
    // cairo reports a position and a size, while RECT wants edges, with right and bottom
    // exclusive. An empty region gives a box of zero size.
    cairo_region_get_extents(region->get(), &e);
    *rect = { e.x, e.y, e.x + e.width, e.y + e.height };
    return region->complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    auto region = gdi::Lookup<gdi::Region>(handle);
    return region && cairo_region_contains_point(region->get(), x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect)
{
    auto region = gdi::Lookup<gdi::Region>(handle);
    if (!region || !rect)
        return FALSE;
    cairo_rectangle_int_t r { rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top };
    // Partial overlap counts as a hit; the rectangle need not lie wholly inside.
    return cairo_region_contains_rectangle(region->get(), &r) != CAIRO_REGION_OVERLAP_OUT ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    // Compares the pixels covered, not the handles, so two separate objects can be equal. A handle
    // that does not resolve makes the answer FALSE.
    auto ra = gdi::Lookup<gdi::Region>(a);
    auto rb = gdi::Lookup<gdi::Region>(b);
    return ra && rb && cairo_region_equal(ra->get(), rb->get()) ? TRUE : FALSE;
}
