/*
 * Stores the corners clockwise from the top left and repeats the first, which draws the left side.
 */
#include "RectangleOverlay.h"

RectangleOverlay::RectangleOverlay(IDirect3DDevice9* device, const RECT& rect, float width, DWORD rgb, BYTE alpha)
    : Overlay(device, rgb, alpha)
    , m_line(CreateLine(width))
{
    float left = float(rect.left), top = float(rect.top), right = float(rect.right), bottom = float(rect.bottom);
    // Right and bottom are taken as given, so the line is centred on those coordinates, not one
    // pixel inside them.
    m_points = { { left, top }, { right, top }, { right, bottom }, { left, bottom }, { left, top } };
}

HRESULT RectangleOverlay::Draw() { return DrawPolyline(m_line.get(), m_points); }
