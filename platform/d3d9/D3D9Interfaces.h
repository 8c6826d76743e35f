// The Direct3D 9 interfaces as abstract classes: the calls the renderer and its overlays make.
// Every object comes with one reference; Release of the last one destroys it.
#pragma once

#include "d3d9/D3D9Types.h"

namespace morvel::d3d9 {

// The reference-counting half of COM's base interface; nothing here asks for interface queries.
struct Unknown {
    virtual ULONG AddRef() = 0;
    // Balances one AddRef or the reference an object is created with. The pointer must not be used
    // after the caller's last reference is given up.
    virtual ULONG Release() = 0;

protected:
    // Protected, so code holding an interface pointer cannot delete the object and has to go
    // through Release.
    virtual ~Unknown() = default;
};

} // namespace morvel::d3d9

struct IDirect3DDevice9;

struct IDirect3DResource9 : morvel::d3d9::Unknown {
    virtual D3DRESOURCETYPE GetType() = 0;
};

// Pixel access runs through LockRect, which fills in a pointer and a pitch that are meant for use
// only until UnlockRect.
struct IDirect3DSurface9 : IDirect3DResource9 {
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

struct IDirect3DBaseTexture9 : IDirect3DResource9 {
    virtual DWORD GetLevelCount() = 0;
};

struct IDirect3DTexture9 : IDirect3DBaseTexture9 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    // Hands back a surface reference that the caller must release. ComPtr::put() gives a suitable
    // slot.
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
    // The level selects one mip image, and UnlockRect must name the same level.
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

// Vertex memory is written between Lock and Unlock. Offset and size are in bytes, not vertices.
struct IDirect3DVertexBuffer9 : IDirect3DResource9 {
    virtual HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

// Shaders do not exist on this device; the types are here so that "no shader" can be set.
struct IDirect3DVertexShader9;
// Only declared, so no object of this type can be made from here and null is the one useful
// argument for SetPixelShader.
struct IDirect3DPixelShader9;

// The Set calls store state that later draw calls use, so a draw depends on everything set before
// it. CairoTarget casts this interface straight to Device, so another implementation must not be
// passed there.
struct IDirect3DDevice9 : morvel::d3d9::Unknown {
    // In Direct3D's protocol, D3DERR_DEVICELOST means wait and D3DERR_DEVICENOTRESET means Reset
    // may now be tried.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Direct3D expects default-pool resources to be released before this call. The D3DX line and
    // font objects have OnLostDevice and OnResetDevice to call around it.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion) = 0;
    virtual HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) = 0;
    virtual HRESULT GetFrontBufferData(UINT swapChain, IDirect3DSurface9* destination) = 0;
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) = 0;
    // Returns the surface with a reference added, by COM convention, so each successful call needs
    // a matching Release.
    virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
    virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;

    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DTexture9** texture, HANDLE* shared) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
        IDirect3DVertexBuffer9** buffer, HANDLE* shared) = 0;
    virtual HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
        IDirect3DSurface9** surface, HANDLE* shared) = 0;

    // By Direct3D convention a null rectangle stands for the whole surface, and source and
    // destination sizes may differ, which is what makes this a scaling copy.
    virtual HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
        const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter) = 0;
    virtual HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) = 0;
    // The flags choose which buffers are cleared, so color, z and stencil each matter only when
    // their flag is set.
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;

    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    // Offset and stride are in bytes. The stride should match the vertex layout given to SetFVF.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) = 0;
    // The last argument counts primitives, while startVertex counts vertices.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    // Takes vertices straight from caller memory instead of the buffer set by SetStreamSource.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) = 0;
};

struct IDirect3D9 : morvel::d3d9::Unknown {
    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
        D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
    virtual HRESULT CheckDeviceFormatConversion(UINT adapter, D3DDEVTYPE type, D3DFORMAT sourceFormat,
        D3DFORMAT targetFormat) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
        D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) = 0;
};

// Adds no calls of its own, so an Ex object can be used wherever an IDirect3D9 is expected.
struct IDirect3D9Ex : IDirect3D9 {
};

using LPDIRECT3D9 = IDirect3D9*;
using LPDIRECT3D9EX = IDirect3D9Ex*;
using LPDIRECT3DDEVICE9 = IDirect3DDevice9*;
using LPDIRECT3DSURFACE9 = IDirect3DSurface9*;
using LPDIRECT3DTEXTURE9 = IDirect3DTexture9*;
using LPDIRECT3DVERTEXBUFFER9 = IDirect3DVertexBuffer9*;

// Returns the new reference directly, which suits ComPtr::adopt. The Ex variant returns a result
// code and writes the reference through a pointer, which suits ComPtr::put.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
HRESULT Direct3DCreate9Ex(UINT sdkVersion, IDirect3D9Ex** object);
