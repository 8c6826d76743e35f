#pragma once

#include "Overlay.h"

// A 32-bit picture with per-pixel alpha on a quad that goes through the device transforms, so it
// follows the picture's mirror. The pixels are copied.
class BitmapOverlay : public Overlay {
public:
    BitmapOverlay(IDirect3DDevice9* device, int x, int y, int width, int height, const BYTE* pixels, BYTE alpha);
    HRESULT Draw() override;

private:
    morvel::d3d9::ComPtr<IDirect3DTexture9> m_texture;
    morvel::d3d9::ComPtr<IDirect3DVertexBuffer9> m_quad;
};
