/*
 * Shows a caller's 32-bit picture as a textured quad over the video. The constructor copies the
 * pixels into a texture and writes four corners into a vertex buffer; Draw binds both and draws
 * two triangles. If either resource could not be made, Draw does nothing.
 */
#include "BitmapOverlay.h"

#include <cstring>

#include "QuadVertex.h"

BitmapOverlay::BitmapOverlay(IDirect3DDevice9* device, int x, int y, int width, int height, const BYTE* pixels,
    BYTE alpha)
    : Overlay(device, 0xFFFFFF, alpha)
{
    if (FAILED(device->CreateTexture(UINT(width), UINT(height), 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
            m_texture.put(), nullptr))) {
        m_texture.reset();
        return;
    }
    D3DLOCKED_RECT locked {};
    if (SUCCEEDED(m_texture->LockRect(0, &locked, nullptr, 0))) {
        // Source rows are packed, while the texture's pitch may be larger, so each row is copied
        // by itself.
        size_t row = size_t(width) * 4;
        for (int line = 0; line < height; ++line)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + ptrdiff_t(line) * locked.Pitch, pixels + line * row, row);
        m_texture->UnlockRect(0);
    }
    if (FAILED(device->CreateVertexBuffer(sizeof(QuadVertex) * 4, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kQuadFvf,
            D3DPOOL_DEFAULT, m_quad.put(), nullptr))) {
        m_quad.reset();
        return;
    }
    float left = float(x), top = float(y), right = float(x + width), bottom = float(y + height);
    // The overall alpha travels in the vertex colour and is multiplied with each pixel's own by
    // the texture stage.
    D3DCOLOR color = D3DCOLOR(alpha) << 24 | 0xFFFFFF;
    const QuadVertex corners[4] = { { left, top, 0, color, 0, 0 }, { right, top, 0, color, 1, 0 },
        { right, bottom, 0, color, 1, 1 }, { left, bottom, 0, color, 0, 1 } };
    void* data = nullptr;
    if (SUCCEEDED(m_quad->Lock(0, 0, &data, D3DLOCK_DISCARD))) {
        std::memcpy(data, corners, sizeof corners);
        m_quad->Unlock();
    }
}

HRESULT BitmapOverlay::Draw()
{
    // Success is returned so that one failed overlay does not count as a drawing error.
    if (!m_texture || !m_quad)
        return S_OK;
    m_device->SetPixelShader(nullptr);
    m_device->SetVertexShader(nullptr);
    m_device->SetTexture(0, m_texture.get());
    m_device->SetStreamSource(0, m_quad.get(), 0, sizeof(QuadVertex));
    m_device->SetFVF(kQuadFvf);
    return m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}
