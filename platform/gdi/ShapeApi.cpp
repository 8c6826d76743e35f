// Pixels, lines, rectangles, ellipses, polygons, edges, region fills and gradients.
#include "gdi/DeviceContext.h"
#include "gdi/DrawScope.h"
#include "gdi/GdiFunctions.h"
#include "gdi/LinePainter.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

bool IsMonochrome(const gdi::DeviceContext& dc) { return dc.isMemory() && dc.state().bitmap->isMonochrome(); }

// Brushes may also be given as a system colour index plus one, as window classes do.
std::shared_ptr<gdi::Brush> BrushFromHandle(HBRUSH handle)
{
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value > 0 && value <= COLOR_MENUBAR + 1)
        return std::make_shared<gdi::Brush>(BS_SOLID, GetSysColor(static_cast<int>(value - 1)));
    return gdi::Lookup<gdi::Brush>(handle);
}

// Runs fn with the given brush selected for the duration.
template <typename Fn>
bool WithBrush(gdi::DeviceContext& dc, HBRUSH handle, Fn&& fn)
{
    auto brush = BrushFromHandle(handle);
    if (!brush)
        return false;
    auto previous = dc.state().brush;
    dc.state().brush = brush;
    fn();
    dc.state().brush = previous;
    return true;
}

void FillDeviceRect(gdi::DeviceContext& dc, gdi::DrawScope& scope, const RECT& device, uint8_t rop = 0xF0)
{
    gdi::PatternSampler pattern(dc, scope, IsMonochrome(dc));
    gdi::FillPattern(scope, scope.toCanvas(device), pattern, rop);
}

// Points to cairo in device space; the brush as cairo source. False for a null brush.
bool SetBrushSource(gdi::DeviceContext& dc, cairo_t* cr, std::shared_ptr<cairo_surface_t>& hold)
{
    const gdi::Brush& brush = *dc.state().brush;
    if (brush.isNull())
        return false;
    if (brush.style() == BS_PATTERN && brush.pattern()) {
        auto& bitmap = *brush.pattern();
        hold.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels())),
                       CAIRO_FORMAT_RGB24, bitmap.width(), bitmap.height(), bitmap.width() * 4),
            cairo_surface_destroy);
        cairo_set_source_surface(cr, hold.get(), dc.state().brushOrg.x, dc.state().brushOrg.y);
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
    return std::max(1, static_cast<int>(std::lround(dc.state().pen->width() * std::abs(dc.scaleX()))));
}

void AddRoundedPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry)
{
    rx = std::clamp(rx, 0.0, (r - l) / 2);
    ry = std::clamp(ry, 0.0, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    cairo_new_sub_path(cr);
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
        cairo_restore(cr);
    };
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
    if (d.right - d.left < 2 || d.bottom - d.top < 2)
        return TRUE;
    gdi::DrawScope scope(*dc);
    cairo_t* cr = scope.cairo();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    bool nullPen = dc->state().pen->isNull();
    int width = nullPen ? 0 : PenWidth(*dc);
    double inset = (dc->state().pen->style() == PS_INSIDEFRAME) ? width / 2.0 : 0.5;
    double l = d.left + inset, t = d.top + inset, r = d.right - inset, b = d.bottom - inset;
    if (nullPen) {
        // Without a pen GDI fills one pixel less to the right and bottom.
        l = d.left, t = d.top, r = d.right - 1, b = d.bottom - 1;
    }
    double rx = cornerW * std::abs(dc->scaleX()) / 2;
    double ry = cornerH * std::abs(dc->scaleY()) / 2;
    std::shared_ptr<cairo_surface_t> hold;
    if (SetBrushSource(*dc, cr, hold)) {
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
    if (IsMonochrome(*dc))
        pixel = (pixel & 0xFFFFFF) == 0xFFFFFF ? gdi::kWhite : gdi::kBlack;
    scope.canvas().row(cy)[cx] = pixel;
    scope.touch({ cx, cy, cx + 1, cy + 1 });
    return gdi::ColorFromPixel(pixel);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state().current;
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
    gdi::DrawScope scope(*dc);
    gdi::LinePainter(*dc, scope).polyline(ToDevicePoints(*dc, points, count), false);
    return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !points || count == 0)
        return FALSE;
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
    if (SetBrushSource(*dc, cr, hold)) {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, device[0].x, device[0].y);
        for (size_t i = 1; i < device.size(); ++i)
            cairo_line_to(cr, device[i].x, device[i].y);
        cairo_close_path(cr);
        double x1, y1, x2, y2;
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
        cairo_fill(cr);
        cairo_restore(cr);
        scope.touch(scope.toCanvas({ static_cast<LONG>(x1), static_cast<LONG>(y1), static_cast<LONG>(x2) + 1, static_cast<LONG>(y2) + 1 }));
    }
    gdi::LinePainter(*dc, scope).polyline(device, true);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc)
        return FALSE;
    const auto& pen = *dc->state().pen;
    if (pen.isNull() || PenWidth(*dc) > 1 || pen.style() != PS_SOLID)
        return Figure(hdc, left, top, right, bottom, 0, 0);
    // The common case exactly: a one-pixel frame on the rectangle's edge pixels, brush inside.
    RECT d = dc->toDevice(RECT { left, top, right, bottom });
    if (d.right - d.left < 1 || d.bottom - d.top < 1)
        return TRUE;
    gdi::DrawScope scope(*dc);
    FillDeviceRect(*dc, scope, { d.left + 1, d.top + 1, d.right - 1, d.bottom - 1 });
    gdi::PatternSampler penColor(gdi::PixelFromColor(dc->penColor()));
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
    return Figure(hdc, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    return WithBrush(*dc, brush, [&] {
        gdi::DrawScope scope(*dc);
        FillDeviceRect(*dc, scope, dc->toDevice(*rect));
    });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    RECT d = dc->toDevice(*rect);
    if (d.right <= d.left || d.bottom <= d.top)
        return TRUE;
    return WithBrush(*dc, brush, [&] {
        gdi::DrawScope scope(*dc);
        for (RECT edge : { RECT { d.left, d.top, d.right, d.top + 1 }, RECT { d.left, d.bottom - 1, d.right, d.bottom },
                 RECT { d.left, d.top + 1, d.left + 1, d.bottom - 1 }, RECT { d.right - 1, d.top + 1, d.right, d.bottom - 1 } })
            FillDeviceRect(*dc, scope, edge);
    });
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    gdi::DrawScope scope(*dc);
    FillDeviceRect(*dc, scope, dc->toDevice(*rect), 0x55);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    RECT d = dc->toDevice(*rect);
    gdi::DrawScope scope(*dc);
    // Every other pixel of the frame is inverted, so a second call restores the pixels.
    auto invert = [&](int x, int y) {
        POINT o = scope.origin();
        if (cairo_region_contains_point(scope.clip(), x + o.x, y + o.y)) {
            uint32_t& p = scope.canvas().row(y + o.y)[x + o.x];
            p = (~p & 0xFFFFFF) | gdi::kOpaque;
        }
    };
    for (int x = d.left; x < d.right; x += 2) {
        invert(x, d.top);
        if (d.bottom - 1 > d.top)
            invert(x, d.bottom - 1);
    }
    for (int y = d.top + 2; y < d.bottom - 1; y += 2) {
        invert(d.left, y);
        if (d.right - 1 > d.left)
            invert(d.right - 1, y);
    }
    scope.touch(scope.toCanvas(d));
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // Light (top-left) and dark (bottom-right) colours of each of the four borders.
    struct Ring {
        UINT border;
        int light;
        int dark;
    };
    constexpr Ring kOuter[] = { { BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW }, { BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT } };
    constexpr Ring kInner[] = { { BDR_RAISEDINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW }, { BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT } };
    RECT r = dc->toDevice(*rect);
    gdi::DrawScope scope(*dc);
    auto ring = [&](const Ring* rings) {
        for (int i = 0; i < 2; ++i) {
            if (!(edge & rings[i].border))
                continue;
            gdi::PatternSampler light(gdi::PixelFromColor(flags & BF_MONO ? 0 : GetSysColor(rings[i].light)));
            gdi::PatternSampler dark(gdi::PixelFromColor(flags & BF_MONO ? 0 : GetSysColor(rings[i].dark)));
            if (flags & BF_TOP)
                gdi::FillPattern(scope, scope.toCanvas({ r.left, r.top, r.right, r.top + 1 }), light);
            if (flags & BF_LEFT)
                gdi::FillPattern(scope, scope.toCanvas({ r.left, r.top, r.left + 1, r.bottom }), light);
            if (flags & BF_BOTTOM)
                gdi::FillPattern(scope, scope.toCanvas({ r.left, r.bottom - 1, r.right, r.bottom }), dark);
            if (flags & BF_RIGHT)
                gdi::FillPattern(scope, scope.toCanvas({ r.right - 1, r.top, r.right, r.bottom }), dark);
            break;
        }
        // Each drawn side moves in by one pixel for the next ring.
        if (rings[0].border & edge || rings[1].border & edge) {
            if (flags & BF_LEFT) ++r.left;
            if (flags & BF_TOP) ++r.top;
            if (flags & BF_RIGHT) --r.right;
            if (flags & BF_BOTTOM) --r.bottom;
        }
    };
    ring(kOuter);
    ring(kInner);
    if (flags & BF_MIDDLE)
        gdi::FillPattern(scope, scope.toCanvas(r), gdi::PatternSampler(gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE))));
    if (flags & BF_ADJUST)
        *rect = { dc->toLogical(POINT { r.left, r.top }).x, dc->toLogical(POINT { r.left, r.top }).y,
            dc->toLogical(POINT { r.right, r.bottom }).x, dc->toLogical(POINT { r.right, r.bottom }).y };
    return TRUE;
}

namespace {

BOOL RegionFill(HDC hdc, HRGN region, const std::shared_ptr<gdi::Brush>& brush, uint8_t rop)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    auto rgn = gdi::Lookup<gdi::Region>(region);
    if (!dc || !rgn || (!brush && rop == 0xF0))
        return FALSE;
    auto previous = dc->state().brush;
    if (brush)
        dc->state().brush = brush;
    {
        gdi::DrawScope scope(*dc);
        gdi::PatternSampler pattern(*dc, scope, IsMonochrome(*dc));
        int n = cairo_region_num_rectangles(rgn->get());
        for (int i = 0; i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(rgn->get(), i, &r);
            gdi::FillPattern(scope, scope.toCanvas({ r.x, r.y, r.x + r.width, r.y + r.height }), pattern, rop);
        }
    }
    dc->state().brush = previous;
    return TRUE;
}

} // namespace

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) { return RegionFill(hdc, region, BrushFromHandle(brush), 0xF0); }
BOOL PaintRgn(HDC hdc, HRGN region)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc ? RegionFill(hdc, region, dc->state().brush, 0xF0) : FALSE;
}
BOOL InvertRgn(HDC hdc, HRGN region) { return RegionFill(hdc, region, nullptr, 0x55); }

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height)
{
    auto rgn = gdi::Lookup<gdi::Region>(region);
    if (!rgn)
        return FALSE;
    // The frame is the region less the region shrunk by (width, height): four shifted copies intersected.
    gdi::RegionPtr inner = gdi::CopyRegion(rgn->get());
    for (auto [dx, dy] : { std::pair { width, 0 }, { -width, 0 }, { 0, height }, { 0, -height } }) {
        gdi::RegionPtr shifted = gdi::CopyRegion(rgn->get());
        cairo_region_translate(shifted.get(), dx, dy);
        cairo_region_intersect(inner.get(), shifted.get());
    }
    auto frame = std::make_shared<gdi::Region>();
    frame->assign(rgn->get());
    cairo_region_subtract(frame->get(), inner.get());
    HRGN temp = reinterpret_cast<HRGN>(gdi::RegisterObject(frame));
    BOOL ok = FillRgn(hdc, temp, brush);
    DeleteObject(temp);
    return ok;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    gdi::DrawScope scope(*dc);
    for (ULONG i = 0; i < meshCount; ++i) {
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        TRIVERTEX a = vertices[rects[i].UpperLeft];
        TRIVERTEX b = vertices[rects[i].LowerRight];
        RECT d = dc->toDevice(RECT { a.x, a.y, b.x, b.y });
        // The vertices may come in either order; colours follow their corners.
        bool horizontal = mode == GRADIENT_FILL_RECT_H;
        POINT pa = dc->toDevice(POINT { a.x, a.y });
        if ((horizontal ? pa.x : pa.y) != (horizontal ? d.left : d.top))
            std::swap(a, b);
        int span = horizontal ? d.right - d.left : d.bottom - d.top;
        if (span <= 0)
            continue;
        // Colours are worked out only for the pixels that get drawn, however large the rectangle.
        auto colourAt = [&](int k) {
            auto mix = [&](COLOR16 from, COLOR16 to) {
                long long f = from >> 8, t = to >> 8;
                return static_cast<uint32_t>(f + (t - f) * k / span) & 0xFF;
            };
            return gdi::kOpaque | (mix(a.Red, b.Red) << 16) | (mix(a.Green, b.Green) << 8) | mix(a.Blue, b.Blue);
        };
        RECT c = scope.toCanvas(d);
        scope.forEachSpan(c, [&](int x0, int x1, int y) {
            uint32_t* row = scope.canvas().row(y);
            if (!horizontal) {
                std::fill(row + x0, row + x1, colourAt(y - c.top));
                return;
            }
            for (int x = x0; x < x1; ++x)
                row[x] = colourAt(x - c.left);
        });
        scope.touch(c);
    }
    return TRUE;
}
