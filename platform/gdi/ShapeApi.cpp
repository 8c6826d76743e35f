// Pixels, lines and closed figures: rectangles, rounded rectangles, ellipses, polygons.
#include "gdi/DeviceContext.h"
#include "gdi/PrintTarget.h"
#include "gdi/DrawScope.h"
#include "gdi/GdiFunctions.h"
#include "gdi/LinePainter.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

// The brush as cairo source, aligned to the brush origin; false for a null brush.
bool SetBrushSource(gdi::DeviceContext& dc, cairo_t* cr, std::shared_ptr<cairo_surface_t>& hold)
{
    const gdi::Brush& brush = *dc.state().brush;
    if (brush.isNull())
        return false;
    if (brush.style() == BS_PATTERN && brush.pattern()) {
        auto& bitmap = *brush.pattern();
        // The surface wraps the bitmap's own pixels without copying them, at four bytes per pixel,
        // so the bitmap must stay alive and unchanged in size while cr draws from it. The caller's
        // hold keeps the surface referenced meanwhile.
        hold.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels())),
                       CAIRO_FORMAT_RGB24, bitmap.width(), bitmap.height(), bitmap.width() * 4),
            cairo_surface_destroy);
        cairo_set_source_surface(cr, hold.get(), dc.state().brushOrg.x, dc.state().brushOrg.y);
        // Without repeat, cairo would paint a single tile and leave the rest of the shape
        // untouched.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        return true;
    }
    COLORREF c = dc.brushColor();
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    return true;
}

void SetPenSource(gdi::DeviceContext& dc, cairo_t* cr)
{
    COLORREF c = dc.penColor();
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

int PenWidth(const gdi::DeviceContext& dc)
{
    // Only the horizontal scale counts, even if the vertical one differs. The result never drops
    // below one pixel: width 3 at scale 0.5 gives 2, and width 0 gives 1.
    return std::max(1, static_cast<int>(std::lround(dc.state().pen->width() * std::abs(dc.scaleX()))));
}

// Only adds to the current path; the caller fills or strokes it. Radii are cut to half the box, so
// opposite corners can meet but not cross.
void AddRoundedPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry)
{
    rx = std::clamp(rx, 0.0, (r - l) / 2);
    ry = std::clamp(ry, 0.0, (b - t) / 2);
    // Besides giving square corners, this branch avoids scaling by zero below, which would put the
    // cairo context into an error state.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    // Starts afresh so that the first arc is not joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double a0) {
        // A unit circle is stretched into an ellipse. Restoring the matrix before any stroke keeps
        // the pen width from being stretched as well.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
    // With y pointing down, -pi/2 is the top, so the corners run clockwise from the top right.
    // cairo_arc draws a line from the previous arc's end, which supplies three of the straight
    // sides, and closing the path adds the top one.
    corner(r - rx, t + ry, -M_PI / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
}

// A closed figure: interior with the brush, outline with the pen. The outline runs through the
// centres of the bounding rectangle's edge pixels, so a one-pixel pen stays inside it.
BOOL Figure(HDC hdc, int left, int top, int right, int bottom, double cornerW, double cornerH)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    RECT d = dc->toDevice(RECT { left, top, right, bottom });
    // A figure under two device pixels in either direction draws nothing but still reports
    // success.
    if (d.right - d.left < 2 || d.bottom - d.top < 2)
        return TRUE;
    gdi::DrawScope scope(*dc);
    cairo_t* cr = scope.cairo();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    bool nullPen = dc->state().pen->isNull();
    int width = nullPen ? 0 : PenWidth(*dc);
    // For a box starting at 10 with a 4-pixel pen, PS_INSIDEFRAME puts the path at 12 and the
    // stroke covers 10 to 14. Other styles put it at 10.5, so the stroke reaches out to 8.5.
    double inset = (dc->state().pen->style() == PS_INSIDEFRAME) ? width / 2.0 : 0.5;
    double l = d.left + inset, t = d.top + inset, r = d.right - inset, b = d.bottom - inset;
    if (nullPen) {
        // Without a pen GDI fills one pixel less to the right and bottom.
        l = d.left, t = d.top, r = d.right - 1, b = d.bottom - 1;
    }
    // Corner sizes arrive as full logical diameters, hence the scaling and the halving.
    double rx = cornerW * std::abs(dc->scaleX()) / 2;
    double ry = cornerH * std::abs(dc->scaleY()) / 2;
    std::shared_ptr<cairo_surface_t> hold;
    if (SetBrushSource(*dc, cr, hold)) {
        // The interior goes first so that the outline covers its border. cairo_fill consumes the
        // path, which is why it is built again for the stroke.
        AddRoundedPath(cr, l, t, r, b, rx, ry);
        cairo_fill(cr);
    }
    if (!nullPen) {
        SetPenSource(*dc, cr);
        cairo_set_line_width(cr, width);
        AddRoundedPath(cr, l, t, r, b, rx, ry);
        cairo_stroke(cr);
    }
    POINT o = scope.origin();
    // A wide pen reaches past the rectangle by up to half its width, so the touched area grows
    // with it: a 4-pixel pen gives 3. Adding the origin turns device coordinates into canvas ones.
    int grow = width / 2 + 1;
    scope.touch({ d.left + o.x - grow, d.top + o.y - grow, d.right + o.x + grow, d.bottom + o.y + grow });
    return TRUE;
}

std::vector<POINT> ToDevicePoints(const gdi::DeviceContext& dc, const POINT* points, int count)
{
    std::vector<POINT> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[i] = dc.toDevice(points[i]);
    return out;
}

} // namespace
COLORREF GetPixel(HDC hdc, int x, int y)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    POINT d = dc->toDevice(POINT { x, y });
    gdi::DrawScope scope(*dc);
    int cx = d.x + scope.origin().x;
    int cy = d.y + scope.origin().y;
    // The clip test has to come before the row access, since it keeps outside points from being
    // used as an index.
    if (!cairo_region_contains_point(scope.clip(), cx, cy))
        return CLR_INVALID;
    return gdi::ColorFromPixel(scope.canvas().row(cy)[cx]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    POINT d = dc->toDevice(POINT { x, y });
    gdi::DrawScope scope(*dc);
    int cx = d.x + scope.origin().x;
    int cy = d.y + scope.origin().y;
    if (!cairo_region_contains_point(scope.clip(), cx, cy))
        return CLR_INVALID;
    uint32_t pixel = gdi::PixelFromColor(color);
    // A monochrome target keeps pure white as white and turns every other colour black, even
    // 0xFEFEFE.
    if (dc->isMonochrome())
        pixel = (pixel & 0xFFFFFF) == 0xFFFFFF ? gdi::kWhite : gdi::kBlack;
    scope.canvas().row(cy)[cx] = pixel;
    scope.touch({ cx, cy, cx + 1, cy + 1 });
    // Returns the colour actually stored, which on a monochrome context may differ from the one
    // requested.
    return gdi::ColorFromPixel(pixel);
}

// A point outside the clip counts as failure here, just as in SetPixel.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state().current;
    // The position is stored in logical units and converted only when a line is drawn, so a later
    // mapping change affects where that line starts.
    dc->state().current = { x, y };
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !position)
        return FALSE;
    *position = dc->state().current;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    // Printing takes logical points and needs no DrawScope, but it must advance the current
    // position just as the screen path does.
    if (dc->printTarget()) {
        gdi::PrintLine(*dc, dc->state().current, POINT { x, y });
        dc->state().current = { x, y };
        return TRUE;
    }
    POINT from = dc->toDevice(dc->state().current);
    POINT to = dc->toDevice(POINT { x, y });
    {
        gdi::DrawScope scope(*dc);
        gdi::LinePainter(*dc, scope).line(from, to);
    }
    dc->state().current = { x, y };
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    // Unlike PolylineTo, this neither reads nor moves the current position.
    gdi::DrawScope scope(*dc);
    gdi::LinePainter(*dc, scope).polyline(ToDevicePoints(*dc, points, count), false);
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points || count == 0)
        return FALSE;
    // The current position becomes the first vertex, so a single point is enough to draw a
    // segment.
    std::vector<POINT> all { dc->state().current };
    all.insert(all.end(), points, points + count);
    gdi::DrawScope scope(*dc);
    gdi::LinePainter(*dc, scope).polyline(ToDevicePoints(*dc, all.data(), static_cast<int>(all.size())), false);
    dc->state().current = points[count - 1];
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points || count < 2)
        return FALSE;
    auto device = ToDevicePoints(*dc, points, count);
    gdi::DrawScope scope(*dc);
    cairo_t* cr = scope.cairo();
    std::shared_ptr<cairo_surface_t> hold;
    // A null brush skips the interior only; the outline below is still drawn.
    if (SetBrushSource(*dc, cr, hold)) {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, dc->state().polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, device[0].x, device[0].y);
        for (size_t i = 1; i < device.size(); ++i)
            cairo_line_to(cr, device[i].x, device[i].y);
        cairo_close_path(cr);
        double x1, y1, x2, y2;
        // The extents must be read before cairo_fill, which clears the path.
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_fill(cr);
        cairo_restore(cr);
        // The casts drop fractions, so one is added on the right and bottom to cover a partly
        // reached pixel.
        scope.touch(scope.toCanvas({ static_cast<LONG>(x1), static_cast<LONG>(y1), static_cast<LONG>(x2) + 1, static_cast<LONG>(y2) + 1 }));
    }
    // Passing true closes the outline back to the first point, and drawing it after the fill keeps
    // the pen on top.
    gdi::LinePainter(*dc, scope).polyline(device, true);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (dc->printTarget()) {
        gdi::PrintRectangle(*dc, RECT { left, top, right, bottom });
        return TRUE;
    }
    const auto& pen = *dc->state().pen;
    // Wide, styled and null pens need the general path code; square corners are requested with
    // zero corner sizes.
    if (pen.isNull() || PenWidth(*dc) > 1 || pen.style() != PS_SOLID)
        return Figure(hdc, left, top, right, bottom, 0, 0);
    // The common case exactly: a one-pixel frame on the rectangle's edge pixels, brush inside.
    RECT d = dc->toDevice(RECT { left, top, right, bottom });
    if (d.right - d.left < 1 || d.bottom - d.top < 1)
        return TRUE;
    gdi::DrawScope scope(*dc);
    // For device edges 10 to 20 the brush covers 11 to 19, exclusive, and the frame takes pixels
    // 10 and 19.
    gdi::FillWithBrush(*dc, scope, { d.left + 1, d.top + 1, d.right - 1, d.bottom - 1 });
    gdi::PatternSampler penColor(gdi::PixelFromColor(dc->penColor()));
    // Corner pixels belong to two strips and are painted twice, which does no harm because the
    // default operation simply copies the pen colour.
    for (RECT edge : { RECT { d.left, d.top, d.right, d.top + 1 }, RECT { d.left, d.bottom - 1, d.right, d.bottom },
             RECT { d.left, d.top, d.left + 1, d.bottom }, RECT { d.right - 1, d.top, d.right, d.bottom } })
        gdi::FillPattern(scope, scope.toCanvas(edge), penColor);
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    return Figure(hdc, left, top, right, bottom, width, height);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    // Corners as large as the whole box are clamped to half the path's size, so the four arcs meet
    // and form an ellipse. The absolute values allow for swapped corners.
    return Figure(hdc, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}
