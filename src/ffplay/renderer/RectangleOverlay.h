#pragma once

#include "Overlay.h"

// The outline of a rectangle, as one closed line of five points.
class RectangleOverlay : public Overlay {
public:
    RectangleOverlay(IDirect3DDevice9* device, const RECT& rect, float width, DWORD rgb, BYTE alpha);
    HRESULT Draw() override;

private:
    morvel::d3d9::ComPtr<ID3DXLine> m_line;
    std::vector<D3DXVECTOR2> m_points;
};
