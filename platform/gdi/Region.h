// A region: a set of pixels kept as y-x banded rectangles (cairo's region type).
#pragma once

#include "gdi/GdiObject.h"

#include <cairo.h>

namespace morvel::gdi {

class Region : public GdiObject {
public:
    static constexpr ObjectKind Kind = ObjectKind::Region;
    Region();
    explicit Region(const RECT& rect);
    ~Region() override;

    cairo_region_t* get() const { return m_region; }
    void assign(const cairo_region_t* other);
    void setRect(const RECT& rect);
    void addRect(int left, int top, int right, int bottom);
    // The kind of region GDI reports: NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;

private:
    cairo_region_t* m_region;
};

// Pixel rows of an ellipse inscribed in the rectangle, as regions and round corners need them.
void AddEllipseRows(cairo_region_t* region, int left, int top, int right, int bottom);
void AddRoundRectRows(cairo_region_t* region, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

} // namespace morvel::gdi
