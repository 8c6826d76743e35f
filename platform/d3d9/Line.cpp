/*
 * Strokes polylines into the device's render target through cairo, with the width and antialiasing
 * set beforehand. Begin and End only keep a flag that enforces their pairing; Draw does not
 * consult it and sets up its own target on each call.
 */
#include "d3d9/Line.h"

#include "d3d9/CairoTarget.h"

namespace morvel::d3d9 {

Line::Line(IDirect3DDevice9* device) : m_device(device) { m_device->AddRef(); }

Line::~Line() { m_device->Release(); }

HRESULT Line::Begin()
{
    if (m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = true;
    return D3D_OK;
}

HRESULT Line::End()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = false;
    return D3D_OK;
}

HRESULT Line::SetWidth(float width)
{
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(width > 0))
        return D3DERR_INVALIDCALL;
    m_width = width;
    return D3D_OK;
}

HRESULT Line::SetAntialias(BOOL antialias)
{
    m_antialias = antialias;
    return D3D_OK;
}

HRESULT Line::Draw(const D3DXVECTOR2* points, DWORD count, D3DCOLOR color)
{
    if (!points || count < 2)
        return D3DERR_INVALIDCALL;
    CairoTarget target(m_device);
    cairo_t* cr = target.context();
    if (!cr)
        return D3DERR_INVALIDCALL;
    // Segments are quads of the width centred on the line, with flat ends; corners of an outline are
    // joined so that it closes without notches.
    cairo_set_antialias(cr, m_antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, m_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    target.setColor(color);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (DWORD i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    // An outline repeats its first point exactly at the end: a rectangle comes as five points.
    // Closing the path gives that corner a mitred join instead of two flat ends. Two equal points
    // are left open, as they enclose nothing.
    if (count > 2 && points[0].x == points[count - 1].x && points[0].y == points[count - 1].y)
        cairo_close_path(cr);
    cairo_stroke(cr);
    return D3D_OK;
}

} // namespace morvel::d3d9

HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line)
{
    if (!device || !line)
        return D3DERR_INVALIDCALL;
    *line = new morvel::d3d9::Line(device);
    return D3D_OK;
}
