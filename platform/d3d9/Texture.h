// A one-level texture: a surface the quad pipeline samples, and may render into.
#pragma once

#include "d3d9/ComPtr.h"
#include "d3d9/Surface.h"

namespace morvel::d3d9 {

class Texture final : public RefCounted<IDirect3DTexture9> {
public:
    explicit Texture(ComPtr<Surface> level) : m_level(std::move(level)) { }

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    DWORD GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    Surface& level() { return *m_level.get(); }

private:
    ComPtr<Surface> m_level;
};

} // namespace morvel::d3d9
