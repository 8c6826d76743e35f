/*
 * Wraps the device's current render target in a cairo surface that shares its pixels, so drawing
 * lands there without a copy. The constructor takes the device lock before touching the target,
 * and keeps it even when the format is refused and no context is made.
 */
#include "d3d9/CairoTarget.h"

namespace morvel::d3d9 {

CairoTarget::CairoTarget(IDirect3DDevice9* device)
    : m_lock(*static_cast<Device*>(device)->mutex())
{
    auto* owner = static_cast<Device*>(device);
    Surface& target = owner->renderTarget();
    D3DFORMAT format = target.format().format;
    if (format != D3DFMT_X8R8G8B8 && format != D3DFMT_A8R8G8B8)
        return;
    m_surface = cairo_image_surface_create_for_data(target.bits(),
        format == D3DFMT_A8R8G8B8 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, target.width(), target.height(),
        target.pitch());
    m_context = cairo_create(m_surface);
    RECT clip = owner->viewportRect();
    cairo_rectangle(m_context, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(m_context);
}

CairoTarget::~CairoTarget()
{
    // The context goes before the surface it draws on. The lock member is released after this
    // body, so teardown still runs under the device mutex.
    if (m_context)
        cairo_destroy(m_context);
    if (m_surface) {
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }
}

void CairoTarget::setColor(D3DCOLOR color)
{
    // Splits 0xAARRGGBB into fractions: 0x80FF0000 becomes red 1.0 at alpha 128/255, about 0.5.
    // The context must not be null here.
    cairo_set_source_rgba(m_context, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
        (color & 0xFF) / 255.0, (color >> 24) / 255.0);
}

} // namespace morvel::d3d9
