// The Direct3D object: one adapter, the desktop in X8R8G8B8, software devices for windows.
#pragma once

#include "d3d9/D3D9Interfaces.h"
#include "d3d9/RefCounted.h"

namespace morvel::d3d9 {

// Holds no state of its own: each answer follows from the arguments, the format table and the
// current present target. Deriving from the Ex interface lets one class serve both creation
// functions.
class Direct3D final : public RefCounted<IDirect3D9Ex> {
public:
    // The one adapter is D3DADAPTER_DEFAULT; the methods below that take an adapter reject any
    // other index.
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
        D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceFormatConversion(UINT adapter, D3DDEVTYPE type, D3DFORMAT sourceFormat,
        D3DFORMAT targetFormat) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
        D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;
};

} // namespace morvel::d3d9
