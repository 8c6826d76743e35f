// Something drawn over the picture of a renderer, after it, in back-buffer pixels.
#pragma once

#include <vector>

#include "d3d9/D3D9.h"

class Overlay {
public:
    Overlay(IDirect3DDevice9* device, DWORD rgb, BYTE alpha);
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Called just before the overlay is deleted.
    virtual void Dispose() { }
    virtual HRESULT Draw() = 0;

    D3DCOLOR color() const { return m_color; }

protected:
    // A D3DX line of the width, truncated to whole pixels; null when it cannot be made.
    morvel::d3d9::ComPtr<ID3DXLine> CreateLine(float width);
    // Begin, the polyline, End; nothing without a line.
    HRESULT DrawPolyline(ID3DXLine* line, const std::vector<D3DXVECTOR2>& points);

    IDirect3DDevice9* m_device { nullptr }; // the renderer's, not owned
    D3DCOLOR m_color { 0 };
    BYTE m_alpha { 0 };
};
