/*
 * A straight line between two points, holding its D3DX line object and its end points from one
 * draw to the next.
 */
#pragma once

#include "Overlay.h"

class LineOverlay : public Overlay {
public:
    LineOverlay(IDirect3DDevice9* device, int x1, int y1, int x2, int y2, float width, DWORD rgb, BYTE alpha);
    HRESULT Draw() override;

private:
    morvel::d3d9::ComPtr<ID3DXLine> m_line;
    std::vector<D3DXVECTOR2> m_points;
};
