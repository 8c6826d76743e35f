/*
 * Forwards each texture call to the one surface behind it, so level 0 alone is accepted, and the
 * lock state and mutex are that surface's own.
 */
#include "d3d9/Texture.h"

namespace morvel::d3d9 {

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    return level == 0 ? m_level->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT Texture::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (level != 0 || !surface)
        return D3DERR_INVALIDCALL;
    // The pointer handed out carries its own reference, which the caller must release.
    m_level->AddRef();
    *surface = m_level.get();
    return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    return level == 0 ? m_level->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT Texture::UnlockRect(UINT level)
{
    return level == 0 ? m_level->UnlockRect() : D3DERR_INVALIDCALL;
}

} // namespace morvel::d3d9
