// ID3DXLine: polylines of a width drawn in render-target pixels, through cairo.
#pragma once

#include "d3d9/D3DX9.h"
#include "d3d9/RefCounted.h"

namespace morvel::d3d9 {

// Keeps a counted reference to its device for its whole life but no surface or other device
// resource, so losing or resetting the device leaves it nothing to free or rebuild.
class Line final : public RefCounted<ID3DXLine> {
public:
    explicit Line(IDirect3DDevice9* device);

    HRESULT Begin() override;
    HRESULT Draw(const D3DXVECTOR2* points, DWORD count, D3DCOLOR color) override;
    HRESULT End() override;
    HRESULT SetWidth(float width) override;
    float GetWidth() override { return m_width; }
    HRESULT SetAntialias(BOOL antialias) override;
    BOOL GetAntialias() override { return m_antialias; }
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

private:
    ~Line() override;

    IDirect3DDevice9* m_device { nullptr };
    float m_width { 1.0f };
    BOOL m_antialias { FALSE };
    // Set between Begin and End; a second Begin or an unmatched End fails and leaves it unchanged.
    bool m_begun { false };
};

} // namespace morvel::d3d9
