/*
 * Each object owns exactly one cairo region, allocated in the constructor and freed in the
 * destructor. assign and setRect replace that region rather than edit it, so a pointer taken from
 * get() earlier is dead after either call. Curved shapes are built by the free functions as
 * one-pixel-high rectangles, which cairo merges into the set.
 */
#include "gdi/Region.h"
#include "gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>

namespace morvel::gdi {

Region::Region() : GdiObject(Kind), m_region(cairo_region_create()) { }

Region::Region(const RECT& rect) : Region() { setRect(rect); }

Region::~Region() { cairo_region_destroy(m_region); }

void Region::assign(const cairo_region_t* other)
{
    // Copying before destroying keeps this correct even when other is this object's own region.
    cairo_region_t* copy = cairo_region_copy(other);
    cairo_region_destroy(m_region);
    m_region = copy;
}

void Region::setRect(const RECT& rect)
{
    cairo_region_destroy(m_region);
    m_region = cairo_region_create();
    addRect(rect.left, rect.top, rect.right, rect.bottom);
}

void Region::addRect(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    // A rectangle without area adds nothing, so callers may pass empty spans.
    if (right == left || bottom == top)
        return;
    cairo_rectangle_int_t r { left, top, right - left, bottom - top };
    cairo_region_union_rectangle(m_region, &r);
}

int Region::complexity() const
{
    int n = cairo_region_num_rectangles(m_region);
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void AddRoundRectRows(cairo_region_t* region, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    int width = right - left;
    int height = bottom - top;
    if (width <= 0 || height <= 0)
        return;
    ellipseWidth = std::clamp(ellipseWidth, 0, width);
    ellipseHeight = std::clamp(ellipseHeight, 0, height);
    double rx = ellipseWidth / 2.0;
    double ry = ellipseHeight / 2.0;
    for (int row = 0; row < height; ++row) {
        // Inset of this row from the left and right edges, sampled at the pixel row's centre.
        int inset = 0;
        double y = row + 0.5;
        double dy = 0;
        if (y < ry)
            dy = ry - y;
        else if (y > height - ry)
            dy = y - (height - ry);
        if (dy > 0 && ry > 0) {
            double t = std::max(0.0, 1.0 - (dy * dy) / (ry * ry));
            // For a 10 by 10 ellipse, row 0 has dy = 4.5 and t = 0.19, so the inset is round(5 -
            // 2.18) = 3 and the row covers 4 pixels.
            inset = static_cast<int>(std::lround(rx - rx * std::sqrt(t)));
        }
        cairo_rectangle_int_t r { left + inset, top + row, width - 2 * inset, 1 };
        // In very narrow shapes the two insets can use up the whole row, which is then left out.
        if (r.width > 0)
            cairo_region_union_rectangle(region, &r);
    }
}

void AddEllipseRows(cairo_region_t* region, int left, int top, int right, int bottom)
{
    AddRoundRectRows(region, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

} // namespace morvel::gdi
