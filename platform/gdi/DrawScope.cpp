/*
 * Takes the target's lock, if it has one, for as long as pixels are being written, and reports the
 * changed area when it ends. The constructor refreshes the context before it takes the canvas,
 * origin and clip; drawing code then writes pixels directly or through cairo(), merging what it
 * changed with touch(). The destructor reports the damage while m_lock is still held.
 */
#include "gdi/DrawScope.h"

#include <algorithm>

namespace morvel::gdi {

DrawScope::DrawScope(DeviceContext& dc) : m_dc(dc)
{
    dc.refresh();
    if (std::mutex* mutex = dc.mutex())
        m_lock = std::unique_lock(*mutex);
    m_canvas = dc.canvas();
    m_origin = dc.canvasOrigin();
    m_clip = dc.canvasClip();
}

DrawScope::~DrawScope()
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface) {
        cairo_surface_flush(m_surface);
        cairo_surface_destroy(m_surface);
    }
    m_dc.damageLocked(m_touched);
}

RECT DrawScope::toCanvas(const RECT& d) const
{
    return { d.left + m_origin.x, d.top + m_origin.y, d.right + m_origin.x, d.bottom + m_origin.y };
}

void DrawScope::touch(const RECT& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (m_touched.right <= m_touched.left) {
        m_touched = r;
        return;
    }
    m_touched = { std::min(m_touched.left, r.left), std::min(m_touched.top, r.top), std::max(m_touched.right, r.right),
        std::max(m_touched.bottom, r.bottom) };
}

cairo_t* DrawScope::cairo()
{
    if (m_cairo)
        return m_cairo;
    m_surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_canvas.pixels),
        CAIRO_FORMAT_ARGB32, m_canvas.width, m_canvas.height, m_canvas.stride * 4);
    m_cairo = cairo_create(m_surface);
    // With an empty clip region no rectangle joins the path, and clipping to an empty path lets
    // nothing through.
    int n = cairo_region_num_rectangles(m_clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t c;
        cairo_region_get_rectangle(m_clip, i, &c);
        cairo_rectangle(m_cairo, c.x, c.y, c.width, c.height);
    }
    cairo_clip(m_cairo);
    // This follows the clip, whose rectangles already include the origin; translating first would
    // shift them twice.
    cairo_translate(m_cairo, m_origin.x, m_origin.y);
    return m_cairo;
}

} // namespace morvel::gdi
