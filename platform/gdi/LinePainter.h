// Lines with GDI's rules: one-pixel pens step with Bresenham and leave out the end point,
// styled pens (dots, dashes) keep their phase along a polyline and fill gaps in OPAQUE mode;
// wider pens are stroked by cairo with round caps and joins, aliased.
#pragma once

#include "gdi/DrawScope.h"

#include <vector>

namespace morvel::gdi {

class LinePainter {
public:
    LinePainter(DeviceContext& dc, DrawScope& scope);

    bool isNull() const { return m_null; }
    // Device coordinates.
    void line(POINT from, POINT to);
    void polyline(const std::vector<POINT>& points, bool closed);

private:
    void plot(int x, int y, bool on);
    void strokeWide(const std::vector<POINT>& points, bool closed);

    DeviceContext& m_dc;
    DrawScope& m_scope;
    bool m_null { false };
    int m_width { 1 };
    uint32_t m_pen { 0 };
    uint32_t m_back { 0 };
    bool m_fillGaps { false };
    int m_rop2 { R2_COPYPEN };
    const std::vector<int>* m_dashes { nullptr };
    int m_phase { 0 };
};

} // namespace morvel::gdi
