// Fills and frames: rectangles with a brush, inversions, focus frames, 3-D edges, regions, gradients.
#include "gdi/DeviceContext.h"
#include "gdi/PrintTarget.h"
#include "gdi/DrawScope.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Raster.h"

#include <algorithm>
#include <vector>

namespace gdi = morvel::gdi;

namespace {

// Brushes may also be given as a system colour index plus one, as window classes do.
std::shared_ptr<gdi::Brush> BrushFromHandle(HBRUSH handle)
{
    // Handles from 1 to COLOR_MENUBAR + 1 are an index plus one, so handle 6 means colour 5. The
    // solid brush made for it takes the colour as it is at this moment. Zero is outside that range
    // and goes on to the lookup.
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value > 0 && value <= COLOR_MENUBAR + 1)
        return std::make_shared<gdi::Brush>(BS_SOLID, GetSysColor(static_cast<int>(value - 1)));
    return gdi::Lookup<gdi::Brush>(handle);
}

// Runs fn with the given brush selected for the duration.
template <typename Fn>
bool WithBrush(gdi::DeviceContext& dc, HBRUSH handle, Fn&& fn)
{
    // The brush is resolved before anything changes, so a handle that stands for no brush leaves
    // the context as it was and fn is not run.
    auto brush = BrushFromHandle(handle);
    if (!brush)
        return false;
    // This reference keeps the selected brush alive while the context's own reference is replaced
    // below.
    auto previous = dc.state().brush;
    dc.state().brush = brush;
    fn();
    dc.state().brush = previous;
    return true;
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // A print target is given one solid colour and the rectangle in the caller's coordinates,
    // while the pixel path below converts it to device coordinates first.
    if (dc->printTarget()) {
        auto solid = BrushFromHandle(brush);
        if (solid && !solid->isNull())
            gdi::PrintFill(*dc, *rect, solid->color());
        return TRUE;
    }
    // The scope lives inside the callback, so it has ended and reported its damage before
    // WithBrush puts the previous brush back.
    return WithBrush(*dc, brush, [&] {
        gdi::DrawScope scope(*dc);
        gdi::FillWithBrush(*dc, scope, dc->toDevice(*rect));
    });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    // The test for emptiness uses device coordinates, and an empty rectangle succeeds without its
    // brush being looked up.
    RECT d = dc->toDevice(*rect);
    if (d.right <= d.left || d.bottom <= d.top)
        return TRUE;
    return WithBrush(*dc, brush, [&] {
        gdi::DrawScope scope(*dc);
        // The side strips leave out the top and bottom rows, which already cover the corners. For
        // {0, 0, 10, 5} the rows are y 0 and 4, and the columns x 0 and 9 run over y 1 to 3.
        for (RECT edge : { RECT { d.left, d.top, d.right, d.top + 1 }, RECT { d.left, d.bottom - 1, d.right, d.bottom },
                 RECT { d.left, d.top + 1, d.left + 1, d.bottom - 1 }, RECT { d.right - 1, d.top + 1, d.right, d.bottom - 1 } })
            gdi::FillWithBrush(*dc, scope, edge);
    });
}

BOOL InvertRect(HDC hdc, const RECT* rect)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || !rect)
        return FALSE;
    gdi::DrawScope scope(*dc);
    // The byte is a ternary raster operation, where the destination alone is 0xAA; its complement
    // 0x55 inverts the pixels whatever brush is selected.
    gdi::FillWithBrush(*dc, scope, dc->toDevice(*rect), 0x55);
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
        // The pixel is written straight to the canvas, so the clip has to be tested here, with the
        // origin added as the clip is in canvas coordinates.
        if (cairo_region_contains_point(scope.clip(), x + o.x, y + o.y)) {
            uint32_t& p = scope.canvas().row(y + o.y)[x + o.x];
            // Only the colour bits flip. The top byte is set to opaque again, as inverting it too
            // would leave the pixel transparent.
            p = (~p & 0xFFFFFF) | gdi::kOpaque;
        }
    };
    // For {0, 0, 5, 4} this inverts x 0, 2 and 4 in rows 0 and 3, and the loop below adds y 2 in
    // columns 0 and 4. The inner tests keep a frame one pixel high or wide from inverting the same
    // pixel twice, which would undo it.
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
    // In each table the raised border comes first, and the loop stops at its first match, so
    // raised wins when an edge asks for both.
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
            // Bottom and right are painted after top and left, so the shared corners at bottom
            // left and top right take the dark colour.
            if (flags & BF_BOTTOM)
                gdi::FillPattern(scope, scope.toCanvas({ r.left, r.bottom - 1, r.right, r.bottom }), dark);
            if (flags & BF_RIGHT)
                gdi::FillPattern(scope, scope.toCanvas({ r.right - 1, r.top, r.right, r.bottom }), dark);
            break;
        }
        // Each drawn side moves in by one pixel for the next ring.
        if (rings[0].border & edge || rings[1].border & edge) {
            // With all four sides and both rings, {0, 0, 20, 10} shrinks to {2, 2, 18, 8}. A side
            // that is not drawn stays put, so the middle fill reaches out to it.
            if (flags & BF_LEFT) ++r.left;
            if (flags & BF_TOP) ++r.top;
            if (flags & BF_RIGHT) --r.right;
            if (flags & BF_BOTTOM) --r.bottom;
        }
    };
    // The outer ring has to go first, since it shrinks r and the inner ring is drawn inside what
    // remains.
    ring(kOuter);
    ring(kInner);
    if (flags & BF_MIDDLE)
        gdi::FillPattern(scope, scope.toCanvas(r), gdi::PatternSampler(gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE))));
    // The caller gets back what is left inside the borders, converted to logical coordinates
    // because r has been in device coordinates since the start.
    if (flags & BF_ADJUST)
        *rect = { dc->toLogical(POINT { r.left, r.top }).x, dc->toLogical(POINT { r.left, r.top }).y,
            dc->toLogical(POINT { r.right, r.bottom }).x, dc->toLogical(POINT { r.right, r.bottom }).y };
    return TRUE;
}

namespace {

// Fills each rectangle of the region with one raster operation. The region's coordinates are used
// as device coordinates, with only the canvas origin added.
BOOL RegionFill(HDC hdc, HRGN region, const std::shared_ptr<gdi::Brush>& brush, uint8_t rop)
{
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    auto rgn = gdi::Lookup<gdi::Region>(region);
    // A missing brush is an error only for 0xF0, which copies the pattern; InvertRgn passes none
    // because its operation does not use one.
    if (!dc || !rgn || (!brush && rop == 0xF0))
        return FALSE;
    auto previous = dc->state().brush;
    if (brush)
        dc->state().brush = brush;
    {
        gdi::DrawScope scope(*dc);
        // The sampler is built after the brush has been selected, since it is given the context
        // and no brush of its own. One sampler serves all the rectangles.
        gdi::PatternSampler pattern(*dc, scope, dc->isMonochrome());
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
// Passes the context's selected brush, so RegionFill selects the same brush again and restores it.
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
    // For a region 10 by 10 with width 2 and height 1, the horizontal shifts leave x 2 to 8 and
    // the vertical ones y 1 to 9. Subtracting that gives sides 2 pixels wide, and a top and bottom
    // 1 pixel high.
    for (auto [dx, dy] : { std::pair { width, 0 }, { -width, 0 }, { 0, height }, { 0, -height } }) {
        gdi::RegionPtr shifted = gdi::CopyRegion(rgn->get());
        cairo_region_translate(shifted.get(), dx, dy);
        cairo_region_intersect(inner.get(), shifted.get());
    }
    auto frame = std::make_shared<gdi::Region>();
    frame->assign(rgn->get());
    cairo_region_subtract(frame->get(), inner.get());
    // FillRgn finds regions by handle, so the frame is registered for the length of that call and
    // deleted after it.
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
        // Both indexes are checked before the vertices are read. A bad one ends the call with
        // FALSE, and rectangles drawn before it stay drawn.
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        TRIVERTEX a = vertices[rects[i].UpperLeft];
        TRIVERTEX b = vertices[rects[i].LowerRight];
        RECT d = dc->toDevice(RECT { a.x, a.y, b.x, b.y });
        // The vertices may come in either order; colours follow their corners.
        bool horizontal = mode == GRADIENT_FILL_RECT_H;
        POINT pa = dc->toDevice(POINT { a.x, a.y });
        // When a does not land on the left or top edge, the ends are swapped so that k = 0 below
        // belongs to that edge.
        if ((horizontal ? pa.x : pa.y) != (horizontal ? d.left : d.top))
            std::swap(a, b);
        int span = horizontal ? d.right - d.left : d.bottom - d.top;
        if (span <= 0)
            continue;
        // Colours are worked out only for the pixels that get drawn, however large the rectangle.
        auto colourAt = [&](int k) {
            auto mix = [&](COLOR16 from, COLOR16 to) {
                // Only the high byte of each 16-bit channel counts. From 0 to 255 over a span of
                // 4, k = 0 to 3 gives 0, 63, 127 and 191; the end colour itself would fall one
                // pixel past the edge. The signed type lets a channel run downwards.
                long long f = from >> 8, t = to >> 8;
                return static_cast<uint32_t>(f + (t - f) * k / span) & 0xFF;
            };
            return gdi::kOpaque | (mix(a.Red, b.Red) << 16) | (mix(a.Green, b.Green) << 8) | mix(a.Blue, b.Blue);
        };
        RECT c = scope.toCanvas(d);
        scope.forEachSpan(c, [&](int x0, int x1, int y) {
            uint32_t* row = scope.canvas().row(y);
            if (!horizontal) {
                // Steps are counted from the full rectangle's edge and not from the clipped span,
                // so a partial repaint gives each pixel the same colour as a full one.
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
