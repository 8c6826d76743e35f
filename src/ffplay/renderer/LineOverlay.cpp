/*
 * Keeps the two end points as a polyline from construction on, so each draw only replays it.
 */
#include "LineOverlay.h"

LineOverlay::LineOverlay(IDirect3DDevice9* device, int x1, int y1, int x2, int y2, float width, DWORD rgb, BYTE alpha)
    : Overlay(device, rgb, alpha)
    , m_line(CreateLine(width))
    , m_points { { float(x1), float(y1) }, { float(x2), float(y2) } }
{
}

HRESULT LineOverlay::Draw() { return DrawPolyline(m_line.get(), m_points); }
