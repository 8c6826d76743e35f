// Shows the decoded pictures of one channel in its window through Direct3D 9.
//
// A picture is uploaded into one of three screen-sized video surfaces; showing it stretches the
// picture into a render-target texture, draws that texture with the overlays on top into the back
// buffer, and presents the video rectangle of the back buffer onto the window's client area. The
// surface shown stays current (captures and Redisplay read it) until another one is displayed: the
// engine uploads only into the other two meanwhile.
//
// Threads: the channel's decode thread uploads, the engine's event loop displays and sets the
// geometry, the user-interface thread captures, redisplays, clears and edits overlays, the magnifier
// thread captures rectangles. Each operation runs whole under the renderer's lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "IRenderable.h"
#include "OverlayStore.h"

class D3D9RenderImpl : public IRenderable {
public:
    // Two for the pictures waiting to be shown, one for the picture on screen.
    static constexpr int kVideoSurfaces = 3;

    D3D9RenderImpl() = default;
    D3D9RenderImpl(const D3D9RenderImpl&) = delete;
    D3D9RenderImpl& operator=(const D3D9RenderImpl&) = delete;

    HRESULT Initialize(HWND window, int windowed) override;
    HRESULT CheckFormatConversion(D3DFORMAT format) override;
    HRESULT CreateVideoSurface(int width, int height, D3DFORMAT format) override;
    HRESULT DrawFrame(BYTE* a, BYTE* b, BYTE* c) override;
    HRESULT CaptureDisplayFrame(BYTE* buffer, int* width, int* height, int* stride) override;
    HRESULT CaptureVideoFrame(BYTE* buffer, int* width, int* height, int* stride) override;
    HRESULT SetFillWindow(int fill) override;
    int GetFillWindow() override;

    virtual ~D3D9RenderImpl();
    virtual HRESULT DisplaySurface(int index);
    virtual HRESULT UploadRGB(int index, BYTE* a, BYTE* b, BYTE* c, int width, int height);
    virtual HRESULT UploadYUV(int index, BYTE* y, BYTE* u, BYTE* v, int width, int height, const int* lineSizes);
    // UploadYUV without the copy: a 'YV12' surface refers to the planes, which `owner` keeps alive and
    // unchanged until the surface and the pictures made from it let go of it. Other formats, and a
    // null owner, copy.
    HRESULT UploadYUVShared(int index, const BYTE* y, const BYTE* u, const BYTE* v, int width, int height,
        const int* lineSizes, std::shared_ptr<const void> owner);
    virtual HRESULT CaptureRGB24(BYTE* buffer, int* width, int* height, int* stride);
    virtual HRESULT CaptureRect(BYTE* buffer, int x, int y, int* width, int* height, int* stride);
    HRESULT RemoveOverlay(short id) override;

    HRESULT AddLine(short id, int x1, int y1, int x2, int y2, float width, DWORD rgb, BYTE alpha) override;
    HRESULT AddRectangle(short id, const RECT& rect, float width, DWORD rgb, BYTE alpha) override;
    HRESULT AddPolygon(short id, const POINT* points, int count, float width, DWORD rgb, BYTE alpha) override;
    HRESULT AddText(short id, LPCWSTR text, int left, int top, int right, int bottom, int fontHeight, DWORD rgb,
        LPCWSTR faceName, BYTE alpha) override;
    HRESULT AddBitmap(short id, int x, int y, int width, int height, const BYTE* pixels, BYTE alpha) override;
    HRESULT RemoveAllOverlays() override;

    void SetVideoRect(int x, int y, int width, int height);
    void SetMirror(int width, int height);
    void ResetTransform(int width, int height);
    HRESULT ClearSurfaces();
    HRESULT Redisplay();
    // The index of the surface shown; -1 when none.
    int CurrentSurface();
    HRESULT CheckDevice();
    int ResetDevice(HWND window, int fullScreen);
    HRESULT ReadCurrentSurface(BYTE* a, BYTE* b, BYTE* c);
    HRESULT CopyCurrentFrameTo(D3D9RenderImpl* other);
    HRESULT CreateRenderTarget(int width, int height);
    HRESULT ReleaseResources();

    // 1 when the last device check failed or there is no device; the engine's event loop reads it.
    std::atomic<int> m_deviceLost { 0 };

private:
    template <typename T>
    using ComPtr = morvel::d3d9::ComPtr<T>;

    // The scene steps run inside the public operations, with m_lock held.
    void FillPresentParameters(int windowed, HWND window);
    HRESULT SetupScene();
    HRESULT CreateSceneResources(int width, int height);
    void SetupMatrices(int width, int height);
    HRESULT DrawScene();
    HRESULT PresentSurface(int index);
    HRESULT PresentSingleSurface();
    HRESULT CheckDeviceLocked();
    HRESULT DrawFrameLocked(BYTE* a, BYTE* b, BYTE* c);
    HRESULT UploadLocked(IDirect3DSurface9* surface, const BYTE* const planes[3], int width, int height,
        const int lineSizes[3], bool packedChromaRounding);
    HRESULT CaptureSurfaceLocked(int index, D3DFORMAT format, const RECT& from, int width, int height,
        D3DTEXTUREFILTERTYPE filter, ComPtr<IDirect3DSurface9>& copy);
    bool HasPictureLocked() const { return m_currentIndex >= 0 && m_currentIndex < kVideoSurfaces; }
    IDirect3DSurface9* VideoSurfaceLocked(int index) const;
    IDirect3DDevice9* OverlayDevice();

    std::recursive_mutex m_lock;
    int m_currentIndex { -1 };
    ComPtr<IDirect3D9Ex> m_d3d9Ex;
    ComPtr<IDirect3D9> m_d3d9;
    ComPtr<IDirect3DDevice9> m_device;
    ComPtr<IDirect3DSurface9> m_singleSurface;
    ComPtr<IDirect3DSurface9> m_renderTargetSurface;
    ComPtr<IDirect3DTexture9> m_renderTargetTexture;
    ComPtr<IDirect3DVertexBuffer9> m_quad;
    ComPtr<IDirect3DSurface9> m_videoSurfaces[kVideoSurfaces];
    RECT m_videoRect { 0, 0, 0, 0 };
    RECT m_surfaceRect { 0, 0, 0, 0 };
    RECT m_destinationRect { 0, 0, 0, 0 };
    D3DDISPLAYMODE m_displayMode {};
    HWND m_window { nullptr };
    D3DFORMAT m_surfaceFormat { D3DFMT_UNKNOWN };
    OverlayStore m_overlays;
    int m_fillWindow { 0 };
    D3DPRESENT_PARAMETERS m_presentParameters {};
    int m_surfaceWidth { 0 };
    int m_surfaceHeight { 0 };
};
