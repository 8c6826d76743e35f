#pragma once

#include "Overlay.h"

// A closed outline: the first point repeats at the end. Needs at least one point.
class PolygonOverlay : public Overlay {
public:
    PolygonOverlay(IDirect3DDevice9* device, const POINT* points, int count, float width, DWORD rgb, BYTE alpha);
    HRESULT Draw() override;

    size_t PointCount() const { return m_points.size(); }

private:
    morvel::d3d9::ComPtr<ID3DXLine> m_line;
    std::vector<D3DXVECTOR2> m_points;
};
