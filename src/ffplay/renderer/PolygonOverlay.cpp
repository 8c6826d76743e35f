/*
 * Converts the points to floats and closes the outline at construction, so a draw only replays the
 * stored polyline.
 */
#include "PolygonOverlay.h"

PolygonOverlay::PolygonOverlay(IDirect3DDevice9* device, const POINT* points, int count, float width, DWORD rgb,
    BYTE alpha)
    : Overlay(device, rgb, alpha)
    , m_line(CreateLine(width))
{
    // One slot more than count for the closing point: a triangle is stored as four points.
    m_points.reserve(size_t(count) + 1);
    for (int i = 0; i < count; ++i)
        m_points.push_back({ float(points[i].x), float(points[i].y) });
    m_points.push_back(m_points.front());
}

HRESULT PolygonOverlay::Draw() { return DrawPolyline(m_line.get(), m_points); }
