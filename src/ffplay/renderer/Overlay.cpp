/*
 * Packs the colour and wraps D3DX line drawing for the outline overlays, which create their line
 * once and replay their points through DrawPolyline.
 */
#include "Overlay.h"

#include <cmath>

using morvel::d3d9::ComPtr;

// The mask drops the high byte of rgb, so opacity comes from alpha alone: 0x00FF00 with alpha 0x80
// gives 0x8000FF00.
Overlay::Overlay(IDirect3DDevice9* device, DWORD rgb, BYTE alpha)
    : m_device(device)
    , m_color(D3DCOLOR(alpha) << 24 | (rgb & 0xFFFFFF))
    , m_alpha(alpha)
{
}

ComPtr<ID3DXLine> Overlay::CreateLine(float width)
{
    ComPtr<ID3DXLine> line;
    if (FAILED(D3DXCreateLine(m_device, line.put())))
        return nullptr;
    line->SetWidth(std::trunc(width));
    return line;
}

HRESULT Overlay::DrawPolyline(ID3DXLine* line, const std::vector<D3DXVECTOR2>& points)
{
    if (!line)
        return S_OK;
    line->Begin();
    line->Draw(points.data(), DWORD(points.size()), m_color);
    line->End();
    return S_OK;
}
