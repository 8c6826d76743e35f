// One drawing operation's hold on a context's pixels: takes the target's lock, exposes the
// canvas and its clip (canvas coordinates), and reports what was touched when it ends.
#pragma once

#include "gdi/DeviceContext.h"

#include <cairo.h>

#include <mutex>

namespace morvel::gdi {

class DrawScope {
public:
    explicit DrawScope(DeviceContext& dc);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

    const Canvas& canvas() const { return m_canvas; }
    const cairo_region_t* clip() const { return m_clip; }
    POINT origin() const { return m_origin; }
    // Device coordinates -> canvas coordinates.
    RECT toCanvas(const RECT& device) const;
    void touch(const RECT& canvasRect);

    // A cairo context on the canvas, clipped, device coordinates already translated to canvas.
    cairo_t* cairo();

    // Calls fn(x0, x1, y) for every clipped row span of the canvas rectangle.
    template <typename Fn>
    void forEachSpan(const RECT& canvasRect, Fn&& fn) const;

private:
    DeviceContext& m_dc;
    std::unique_lock<std::mutex> m_lock;
    Canvas m_canvas;
    POINT m_origin;
    const cairo_region_t* m_clip;
    RECT m_touched { 0, 0, 0, 0 };
    cairo_surface_t* m_surface { nullptr };
    cairo_t* m_cairo { nullptr };
};

template <typename Fn>
void DrawScope::forEachSpan(const RECT& r, Fn&& fn) const
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    int n = cairo_region_num_rectangles(m_clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(m_clip, i, &c);
        int x0 = std::max<int>(r.left, c.x);
        int x1 = std::min<int>(r.right, c.x + c.width);
        int y0 = std::max<int>(r.top, c.y);
        int y1 = std::min<int>(r.bottom, c.y + c.height);
        if (x0 >= x1)
            continue;
        for (int y = y0; y < y1; ++y)
            fn(x0, x1, y);
    }
}

} // namespace morvel::gdi
