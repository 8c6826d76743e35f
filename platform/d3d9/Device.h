// The software device of one window: surfaces in memory, the textured-quad pipeline, Present into
// the window. Every call holds the device's mutex, so calls from several threads run one at a time.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "d3d9/ComPtr.h"
#include "d3d9/D3DX9.h"
#include "d3d9/Rasterizer.h"
#include "d3d9/PendingPicture.h"
#include "d3d9/Scaler.h"
#include "d3d9/Texture.h"
#include "d3d9/VertexBuffer.h"

namespace morvel::d3d9 {

// Reference counted, with a private constructor and destructor, so a device starts in Create and
// ends when its last reference goes. The drawing state sits in plain members between calls, and
// the D3DX objects reach the same render target through mutex() and renderTarget(), so they have
// to hold that mutex for as long as they touch its pixels.
class Device final : public RefCounted<IDirect3DDevice9> {
public:
    // Direct3D::CreateDevice forwards `device` without looking at it, so a null out pointer
    // arrives here unchanged. Being static and returning an HRESULT, it can report a failed back
    // buffer, which a constructor could not.
    static HRESULT Create(HWND focusWindow, DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& parameters,
        IDirect3DDevice9** device);

    HRESULT TestCooperativeLevel() override;
    // The way back from a loss: once the loss has ended, the device keeps answering
    // D3DERR_DEVICENOTRESET until this is called.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion) override;
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) override;
    HRESULT GetFrontBufferData(UINT swapChain, IDirect3DSurface9* destination) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) override;
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) override;
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) override;

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
        IDirect3DTexture9** texture, HANDLE* shared) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
        HANDLE* shared) override;
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
        IDirect3DSurface9** surface, HANDLE* shared) override;

    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
        const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter) override;
    HRESULT ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;

    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetFVF(DWORD fvf) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) override;

    // For the D3DX objects, which draw straight into the render target under the device's mutex.
    const DeviceMutex& mutex() const { return m_mutex; }
    // Dereferences without a null test, so a target must be set. The reference does not keep the
    // surface alive, and SetRenderTarget may swap it, so use it only while holding mutex().
    Surface& renderTarget() { return *m_renderTarget.get(); }
    RECT viewportRect() const;

    // Device loss, driven by the test hooks.
    enum class Cooperation { Ok, Lost, NotReset };
    // Takes the state to leave as well as the one to enter, because the states have an order: Ok
    // to Lost when a loss starts, Lost to NotReset when it ends.
    void setCooperation(Cooperation from, Cooperation to);

private:
    Device(HWND focusWindow, const D3DPRESENT_PARAMETERS& parameters);
    ~Device() override;

    HRESULT createBackBuffer(const D3DPRESENT_PARAMETERS& parameters);
    void resetStates();
    // The bare pointer with a stride fits both the memory of a vertex buffer and the caller's own
    // array in DrawPrimitiveUP.
    HRESULT draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const uint8_t* vertices, UINT stride, UINT available);
    PipelineState pipelineState() const;
    HWND presentWindow(HWND overrideWindow) const;

    DeviceMutex m_mutex;
    // Atomic, so it can be read or changed without holding m_mutex.
    std::atomic<Cooperation> m_cooperation { Cooperation::Ok };
    HWND m_focusWindow { nullptr };
    D3DPRESENT_PARAMETERS m_parameters {};
    ComPtr<Surface> m_backBuffer;
    // Kept apart from m_backBuffer because SetRenderTarget can aim drawing at another surface
    // while the back buffer lives on.
    ComPtr<Surface> m_renderTarget;
    D3DVIEWPORT9 m_viewport {};
    D3DXMATRIX m_world;
    D3DXMATRIX m_view;
    D3DXMATRIX m_projection;
    // 256 slots cover Direct3D 9's render state numbers, the highest of which is 209. All start at
    // zero, which is not the Direct3D default for many of them.
    std::array<DWORD, 256> m_renderStates {};
    // One row for a single texture stage. The highest stage state, D3DTSS_CONSTANT, is 32, hence
    // 33 slots.
    std::array<DWORD, 33> m_stageStates {};
    // Sampler states are numbered up to 13 (D3DSAMP_DMAPOFFSET), hence 14 slots for a single
    // sampler.
    std::array<DWORD, 14> m_samplerStates {};
    ComPtr<Texture> m_texture;
    DWORD m_fvf { 0 };
    ComPtr<VertexBuffer> m_stream;
    UINT m_streamOffset { 0 };
    UINT m_streamStride { 0 };
    bool m_inScene { false };
    Scaler m_scaler;
    // What the last Present put on the window, for GetFrontBufferData: its pixels, or the picture it
    // drew straight into the window and the part of it shown, to draw the pixels again when asked.
    std::vector<uint32_t> m_front;
    SIZE m_frontSize { 0, 0 };
    // Shared and const: the picture, and through its owner the planes, stay alive and unchanged
    // for as long as this pointer is held.
    std::shared_ptr<const PendingPicture> m_frontPicture;
    // Drawing this part again through PendingPicture::scale works only if its left and top are
    // even.
    RECT m_frontPart { 0, 0, 0, 0 };
};

} // namespace morvel::d3d9
