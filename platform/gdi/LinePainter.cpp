/*
 * Draws lines on a scope's canvas with colours and width fixed when the painter is built.
 * One-pixel pens step pixel by pixel through plot, which applies clip and raster operation; wider
 * pens go to cairo as one path. Both add the scope's origin when they report the touched area. The
 * dash phase lives in the painter and runs on from one line call to the next.
 */
#include "gdi/LinePainter.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morvel::gdi {

namespace {

// On and off run lengths of the cosmetic pen styles.
const std::vector<int> kDash { 18, 6 };
const std::vector<int> kDot { 3, 3 };
// Even entries are drawn and odd ones are gaps: 9 on, 6 off, 3 on, 6 off, repeating every 24
// pixels.
const std::vector<int> kDashDot { 9, 6, 3, 6 };
const std::vector<int> kDashDotDot { 9, 3, 3, 3, 3, 3 };

const std::vector<int>* DashesOf(int style)
{
    switch (style) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
    }
}

} // namespace

LinePainter::LinePainter(DeviceContext& dc, DrawScope& scope) : m_dc(dc), m_scope(scope)
{
    const auto& state = dc.state();
    const Pen& pen = *state.pen;
    m_null = pen.isNull();
    // Width 3 at scale 0.5 rounds to 2; a result of 0 is raised to 1, so a zero-width pen still
    // draws.
    m_width = std::max(1, static_cast<int>(std::lround(pen.width() * std::abs(dc.scaleX()))));
    m_pen = PixelFromColor(dc.penColor());
    m_back = PixelFromColor(state.bkColor);
    m_fillGaps = state.bkMode == OPAQUE;
    m_rop2 = state.rop2;
    if (m_width == 1)
        m_dashes = DashesOf(pen.style());
    if (dc.isMonochrome()) {
        // On a monochrome target only pure white stays white; any other colour turns black.
        m_pen = (m_pen & 0xFFFFFF) == 0xFFFFFF ? kWhite : kBlack;
        m_back = (m_back & 0xFFFFFF) == 0xFFFFFF ? kWhite : kBlack;
    }
}

void LinePainter::plot(int x, int y, bool on)
{
    if (!on && !m_fillGaps)
        return;
    POINT o = m_scope.origin();
    int cx = x + o.x;
    int cy = y + o.y;
    if (!cairo_region_contains_point(m_scope.clip(), cx, cy))
        return;
    uint32_t& pixel = m_scope.canvas().row(cy)[cx];
    // The raster operation applies to drawn pixels only; gaps take the background colour as it is.
    pixel = on ? Rop2(m_rop2, m_pen, pixel) : m_back;
    m_scope.touch({ cx, cy, cx + 1, cy + 1 });
}

void LinePainter::line(POINT from, POINT to)
{
    if (m_null)
        return;
    if (m_width > 1) {
        strokeWide({ from, to }, false);
        return;
    }
    int dx = std::abs(to.x - from.x);
    int dy = std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1;
    int sy = from.y < to.y ? 1 : -1;
    int steps = std::max(dx, dy);
    int x = from.x;
    int y = from.y;
    // From (0,0) to (4,2) err starts at 2 and the loop plots (0,0), (1,0), (2,1) and (3,1),
    // leaving out the end.
    int err = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        bool on = true;
        if (m_dashes) {
            int period = 0;
            for (int run : *m_dashes)
                period += run;
            // With kDash, phase 20 lies past the 18 drawn pixels, 2 into the gap. The phase also
            // advances over clipped pixels, so the clip doesn't shift the pattern.
            int at = m_phase % period;
            for (size_t k = 0; k < m_dashes->size(); ++k) {
                if (at < (*m_dashes)[k]) {
                    on = (k % 2) == 0;
                    break;
                }
                at -= (*m_dashes)[k];
            }
            ++m_phase;
        }
        plot(x, y, on);
        int e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
}

void LinePainter::polyline(const std::vector<POINT>& points, bool closed)
{
    if (m_null || points.size() < 2)
        return;
    if (m_width > 1) {
        strokeWide(points, closed);
        return;
    }
    // Each segment omits its end and the next starts there, so a joint is plotted once; plotted
    // twice, an XOR pen would erase it.
    for (size_t i = 1; i < points.size(); ++i)
        line(points[i - 1], points[i]);
    if (closed)
        line(points.back(), points.front());
}

void LinePainter::strokeWide(const std::vector<POINT>& points, bool closed)
{
    cairo_t* cr = m_scope.cairo();
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    int style = m_dc.state().pen->fullStyle();
    int cap = style & PS_ENDCAP_MASK;
    int join = style & PS_JOIN_MASK;
    cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT ? CAIRO_LINE_CAP_BUTT : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, m_width);
    uint32_t c = m_pen;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    // Pixel centres, so that odd widths cover whole pixels around the line.
    double offset = (m_width % 2) ? 0.5 : 0.0;
    cairo_move_to(cr, points[0].x + offset, points[0].y + offset);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x + offset, points[i].y + offset);
    if (closed)
        cairo_close_path(cr);
    double x1, y1, x2, y2;
    // The extents must be taken before cairo_stroke, which clears the path.
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    cairo_stroke(cr);
    cairo_restore(cr);
    POINT o = m_scope.origin();
    m_scope.touch({ static_cast<LONG>(std::floor(x1)) + o.x, static_cast<LONG>(std::floor(y1)) + o.y,
        static_cast<LONG>(std::ceil(x2)) + o.x, static_cast<LONG>(std::ceil(y2)) + o.y });
}

} // namespace morvel::gdi
