/*
 * Answers questions about a single adapter and hands device creation to Device::Create. Format
 * answers come from the pixel format table, and the desktop size comes from the current present
 * target, so a target installed by a test also changes the reported display mode. The two global
 * functions check the SDK version before they create the object.
 */
#include "d3d9/Direct3D.h"

#include "d3d9/Device.h"
#include "d3d9/PixelFormat.h"
#include "d3d9/PresentTarget.h"

namespace morvel::d3d9 {

namespace {

// A fixed figure for the display mode, not measured from the screen.
constexpr UINT kRefreshRate = 60;
constexpr DWORD kLargestTexture = 16384;

bool IsRenderFormat(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8; }

} // namespace

HRESULT Direct3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode)
{
    if (adapter != D3DADAPTER_DEFAULT || !mode)
        return D3DERR_INVALIDCALL;
    SIZE desktop = CurrentPresentTarget().desktopSize();
    *mode = { UINT(desktop.cx), UINT(desktop.cy), kRefreshRate, D3DFMT_X8R8G8B8 };
    return D3D_OK;
}

HRESULT Direct3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    if (adapter != D3DADAPTER_DEFAULT || !caps)
        return D3DERR_INVALIDCALL;
    *caps = {};
    // Echoes the type asked for; the other values do not depend on it.
    caps->DeviceType = type;
    caps->MaxTextureWidth = caps->MaxTextureHeight = kLargestTexture;
    caps->VertexProcessingCaps = D3DVTXPCAPS_TEXGEN | D3DVTXPCAPS_DIRECTIONALLIGHTS;
    caps->MaxPrimitiveCount = 0xFFFFF;
    caps->MaxStreams = 1;
    caps->MaxStreamStride = 255;
    return D3D_OK;
}

HRESULT Direct3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage,
    D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat)
{
    if (adapter != D3DADAPTER_DEFAULT || adapterFormat != D3DFMT_X8R8G8B8)
        return D3DERR_INVALIDCALL;
    const PixelFormat* format = FindPixelFormat(checkFormat);
    if (!format)
        return D3DERR_NOTAVAILABLE;
    // Textures and render targets are limited to the two 32-bit formats, while other surfaces may
    // have any format in the table. YV12, for example, passes as a plain surface and fails as a
    // texture.
    if ((usage & D3DUSAGE_RENDERTARGET) || resourceType == D3DRTYPE_TEXTURE)
        return IsRenderFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

HRESULT Direct3D::CheckDeviceFormatConversion(UINT adapter, D3DDEVTYPE, D3DFORMAT sourceFormat, D3DFORMAT targetFormat)
{
    if (adapter != D3DADAPTER_DEFAULT)
        return D3DERR_INVALIDCALL;
    // Any two formats in the table count as convertible, in either direction.
    return FindPixelFormat(sourceFormat) && FindPixelFormat(targetFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT Direct3D::CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD behaviorFlags,
    D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    if (adapter != D3DADAPTER_DEFAULT || !parameters)
        return D3DERR_INVALIDCALL;
    return Device::Create(focusWindow, behaviorFlags, *parameters, device);
}

} // namespace morvel::d3d9

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    return sdkVersion == D3D_SDK_VERSION ? new morvel::d3d9::Direct3D : nullptr;
}

HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** object)
{
    if (!object)
        return D3DERR_INVALIDCALL;
    *object = nullptr;
    // Tested after *object is cleared, so a caller with the wrong version finds null there.
    if (sdkVersion != D3D_SDK_VERSION)
        return D3DERR_NOTAVAILABLE;
    *object = new morvel::d3d9::Direct3D;
    return D3D_OK;
}
