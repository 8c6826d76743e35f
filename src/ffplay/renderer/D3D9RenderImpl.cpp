/*
 * Puts pictures on the screen through Direct3D 9 and reads them back. An upload fills one of
 * several numbered video surfaces; DisplaySurface stretches that surface into a render target
 * texture, draws the texture and the overlays as a scene, and presents the result. The surface
 * shown last is the current one, and repaints and most captures work from it. Initialize has to
 * come first and CreateVideoSurface before any upload. The public methods take m_lock, except
 * where they only touch the overlay list, and the private helpers expect it to be held.
 */
#include "D3D9RenderImpl.h"

#include <algorithm>
#include <cstring>

#include "BitmapOverlay.h"
#include "LetterboxRect.h"
#include "LineOverlay.h"
#include "PolygonOverlay.h"
#include "QuadVertex.h"
#include "RectangleOverlay.h"
#include "ScreenSize.h"
#include "TextOverlay.h"
#include "core/Clock.h"
#include "core/Trace.h"
#include "user/User.h"

namespace {

constexpr D3DCOLOR kOpaqueBlack = 0xFF000000;
// For reading back only: the flags promise no writing, avoid the system-wide lock and leave the
// surface's dirty region alone.
constexpr DWORD kReadLock = D3DLOCK_READONLY | D3DLOCK_NOSYSLOCK | D3DLOCK_NO_DIRTY_UPDATE;
// With a pause of one millisecond after each failed try, CaptureRect waits some ten milliseconds
// at most.
constexpr int kCaptureTries = 10;

// Bytes per pixel of the packed formats the uploads copy; 0 for the rest.
int PackedBytes(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
        return 2;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    // Planar formats end up here too. Callers that compute a row step from this value raise it to
    // at least 1, the size of a luma sample.
    default:
        return 0;
    }
}

// Copies row by row because source and target usually step differently. Steps are signed and
// widened before multiplying, so bottom-up pictures work and large ones do not overflow. A missing
// plane or an empty row copies nothing, which DrawFrameLocked relies on for its unused plane. The
// caller has to make sure that the rows fit the target.
void CopyRows(const BYTE* source, int sourceStep, BYTE* target, int targetStep, int bytes, int rows)
{
    if (!source || bytes <= 0)
        return;
    for (int row = 0; row < rows; ++row)
        std::memcpy(target + ptrdiff_t(row) * targetStep, source + ptrdiff_t(row) * sourceStep, size_t(bytes));
}

// Captures hand out blue-green-red bytes; the device's surfaces hold blue-green-red-alpha.
void CopyBgraRowsAsBgr(const BYTE* source, int sourceStep, BYTE* target, int targetStep, int columns, int rows)
{
    for (int row = 0; row < rows; ++row) {
        const BYTE* pixel = source + ptrdiff_t(row) * sourceStep;
        BYTE* out = target + ptrdiff_t(row) * targetStep;
        // The fourth byte of each source pixel is skipped, so two pixels shrink from 8 bytes to 6.
        for (int column = 0; column < columns; ++column, pixel += 4, out += 3)
            out[0] = pixel[0], out[1] = pixel[1], out[2] = pixel[2];
    }
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Where a capture of `size` starting at `position` lies inside [low, high): moved, never shrunk, to fit;
// clipped only where the video is smaller than the capture.
void PlaceSpan(int position, int size, LONG low, LONG high, LONG& first, LONG& last)
{
    // With a range of 0 to 1280 and a size of 100, position -20 gives 0 to 100, 1250 gives 1180 to
    // 1280, and 50 stays at 50 to 150. A size of 1300 gives the whole range.
    if (size >= high - low) {
        first = low, last = high;
    } else if (position < low) {
        first = low, last = low + size;
    } else if (position + size >= high) {
        last = high, first = high - size;
    } else {
        first = position, last = position + size;
    }
}

} // namespace

// Takes no lock, so no other thread may still be using the object.
D3D9RenderImpl::~D3D9RenderImpl()
{
    m_d3d9.reset();
    m_d3d9Ex.reset();
    m_device.reset();
    m_singleSurface.reset();
    m_renderTargetSurface.reset();
    m_renderTargetTexture.reset();
    m_quad.reset();
    for (auto& surface : m_videoSurfaces)
        surface.reset();
    m_overlays.RemoveAll();
}

// Finds a Direct3D object, reads the display mode, creates the device and prepares the scene,
// returning the first error met. The order matters: the display mode's format goes into the
// present parameters and into the render target texture.
HRESULT D3D9RenderImpl::Initialize(HWND window, int windowed)
{
    std::lock_guard lock(m_lock);
    D3DCAPS9 caps {};
    // No surface has been displayed yet; -1 makes lookups of the current surface come back empty.
    m_currentIndex = -1;
    m_window = window;

    // The 9Ex entry always exists on this platform; the plain object stays as the fallback.
    IDirect3D9* d3d = nullptr;
    if (SUCCEEDED(Direct3DCreate9Ex(D3D_SDK_VERSION, m_d3d9Ex.put())))
        d3d = m_d3d9Ex.get();
    else if ((m_d3d9 = ComPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION))))
        d3d = m_d3d9.get();
    if (!d3d)
        return E_FAIL;
    if (HRESULT hr = d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &m_displayMode); FAILED(hr))
        return hr;
    if (HRESULT hr = d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps); FAILED(hr))
        return hr;

    FillPresentParameters(windowed, nullptr);
    // The Add methods use the device after they have let go of m_lock, so the device itself must
    // serialise its calls. Vertices are processed in software where the adapter reports no vertex
    // capabilities.
    DWORD behavior = D3DCREATE_MULTITHREADED
        | (caps.VertexProcessingCaps ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    if (HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_window, behavior, &m_presentParameters,
            m_device.put());
        FAILED(hr))
        return hr;

    // Remembered as the target of Present; PresentSurface updates it when the window's size
    // changes.
    GetClientRect(m_window, &m_destinationRect);
    m_deviceLost = 0;
    return SetupScene();
}

// A null window means the renderer's own. The display format must already be known. SetupScene
// later replaces the requested back buffer size by the real one.
void D3D9RenderImpl::FillPresentParameters(int windowed, HWND window)
{
    m_presentParameters = {};
    // In windowed mode a size of 0 lets Direct3D take the window's client size, so a screen size
    // that is unset or negative is passed as 0.
    m_presentParameters.BackBufferWidth = UINT(std::max(g_screen_cx, 0));
    m_presentParameters.BackBufferHeight = UINT(std::max(g_screen_cy, 0));
    m_presentParameters.BackBufferFormat = m_displayMode.Format;
    m_presentParameters.BackBufferCount = 1;
    m_presentParameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    m_presentParameters.MultiSampleQuality = 0;
    // PresentSurface presents one rectangle of the back buffer into another of the window.
    // Direct3D 9 allows that with the copy swap effect only, and this effect in turn requires a
    // single back buffer.
    m_presentParameters.SwapEffect = D3DSWAPEFFECT_COPY;
    m_presentParameters.hDeviceWindow = window ? window : m_window;
    m_presentParameters.Windowed = windowed;
    m_presentParameters.EnableAutoDepthStencil = FALSE;
    m_presentParameters.Flags = D3DPRESENTFLAG_VIDEO;
    m_presentParameters.FullScreen_RefreshRateInHz = 0;
    m_presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
}

HRESULT D3D9RenderImpl::SetupScene()
{
    // Mirroring reverses the order in which a triangle's corners run, so with culling on, a
    // mirrored picture could vanish.
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    // Each pixel becomes source x alpha + background x (1 - alpha). The picture's quad is opaque
    // and covers what lies below; overlays may let the picture shine through.
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // The picture's colour is the texture's alone; its alpha is the texture's times the vertex colour's.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // Has no effect on the colour, since the operation above selects the first argument alone.
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_SPECULAR);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);

    // The back buffer may have taken the window's size when no screen size was set.
    ComPtr<IDirect3DSurface9> back;
    D3DSURFACE_DESC desc {};
    if (HRESULT hr = m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()); FAILED(hr))
        return hr;
    // The real size is stored because SetMirror computes its shift from the back buffer's width.
    back->GetDesc(&desc);
    m_presentParameters.BackBufferWidth = desc.Width;
    m_presentParameters.BackBufferHeight = desc.Height;
    if (HRESULT hr = CreateSceneResources(int(desc.Width), int(desc.Height)); FAILED(hr))
        return hr;
    SetupMatrices(int(desc.Width), int(desc.Height));
    return S_OK;
}

// Makes the texture the scene is drawn from, and the quad that shows it. Both get the size of the
// back buffer, so a texel covers one pixel.
HRESULT D3D9RenderImpl::CreateSceneResources(int width, int height)
{
    if (HRESULT hr = m_device->CreateTexture(UINT(width), UINT(height), 1, D3DUSAGE_RENDERTARGET, m_displayMode.Format,
            D3DPOOL_DEFAULT, m_renderTargetTexture.put(), nullptr);
        FAILED(hr))
        return hr;
    if (HRESULT hr = m_renderTargetTexture->GetSurfaceLevel(0, m_renderTargetSurface.put()); FAILED(hr))
        return hr;
    // Until the first picture arrives the scene shows black, not whatever the texture held.
    if (HRESULT hr = m_device->ColorFill(m_renderTargetSurface.get(), nullptr, kOpaqueBlack); FAILED(hr))
        return hr;
    if (HRESULT hr = m_device->CreateVertexBuffer(sizeof(QuadVertex) * 4, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
            kQuadFvf, D3DPOOL_DEFAULT, m_quad.put(), nullptr);
        FAILED(hr))
        return hr;
    void* data = nullptr;
    if (HRESULT hr = m_quad->Lock(0, 0, &data, D3DLOCK_DISCARD); FAILED(hr))
        return hr;
    float w = float(width), h = float(height);
    // The corners run clockwise from the top left, as the triangle fan needs, with texture
    // coordinates from 0 to 1. The vertex colour is opaque white, so multiplying by its alpha
    // leaves the texture's alpha as it is.
    const QuadVertex quad[4] = { { 0, 0, 0, 0xFFFFFFFF, 0, 0 }, { w, 0, 0, 0xFFFFFFFF, 1, 0 },
        { w, h, 0, 0xFFFFFFFF, 1, 1 }, { 0, h, 0, 0xFFFFFFFF, 0, 1 } };
    std::memcpy(data, quad, sizeof quad);
    return m_quad->Unlock();
}

void D3D9RenderImpl::SetupMatrices(int width, int height)
{
    // Scene coordinates are back-buffer pixels from the top left; the view stays free for the mirror.
    D3DXMATRIX world, identity;
    // The projection sits in the world slot, so a view matrix acts on coordinates that already run
    // from -1 to 1. On a 1920 pixel wide buffer, x = 0 becomes -1, 480 becomes -0.5 and 1920
    // becomes 1. SetMirror depends on this arrangement.
    D3DXMatrixOrthoOffCenterLH(&world, 0, float(width), float(height), 0, 0, 1);
    D3DXMatrixIdentity(&identity);
    m_device->SetTransform(D3DTS_WORLD, &world);
    m_device->SetTransform(D3DTS_PROJECTION, &identity);
    m_device->SetTransform(D3DTS_VIEW, &identity);
}

// Asks two questions: whether surfaces of this format can be made at all, and whether the device
// can convert them to the display's format, which the stretch into the render target needs. Fails
// before Initialize.
HRESULT D3D9RenderImpl::CheckFormatConversion(D3DFORMAT format)
{
    std::lock_guard lock(m_lock);
    // Initialize fills one of the two pointers, so whichever is set is used.
    IDirect3D9* d3d = m_d3d9Ex ? static_cast<IDirect3D9*>(m_d3d9Ex.get()) : m_d3d9.get();
    if (!d3d)
        return E_FAIL;
    HRESULT hr = d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_displayMode.Format, 0, D3DRTYPE_SURFACE,
        format);
    if (FAILED(hr))
        return hr;
    return d3d->CheckDeviceFormatConversion(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, format, m_displayMode.Format);
}

// Sets the size and format that all later uploads are measured against and makes the video
// surfaces, filled with black. An earlier SetVideoRect is lost, as the rectangle goes back to the
// full surface. When a surface cannot be made, the error is returned and the remaining ones stay
// empty.
HRESULT D3D9RenderImpl::CreateVideoSurface(int width, int height, D3DFORMAT format)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return E_FAIL;
    m_surfaceWidth = width;
    m_surfaceHeight = height;
    m_surfaceFormat = format;
    // The uploads find the chroma planes from this rectangle: it must never outlive its surfaces.
    m_videoRect = m_surfaceRect = { 0, 0, width, height };
    // Dropped because it has the old size and format; DrawFrameLocked makes a fitting one when it
    // next needs it.
    m_singleSurface.reset();
    // A second call replaces the surfaces of the first: nothing of them is shown any more.
    for (auto& surface : m_videoSurfaces)
        surface.reset();
    m_currentIndex = -1;
    // The default pool is required, since StretchRect does not read from surfaces in system
    // memory.
    for (auto& surface : m_videoSurfaces)
        if (HRESULT hr = m_device->CreateOffscreenPlainSurface(UINT(width), UINT(height), format, D3DPOOL_DEFAULT,
                surface.put(), nullptr);
            FAILED(hr))
            return hr;
    for (auto& surface : m_videoSurfaces)
        if (HRESULT hr = m_device->ColorFill(surface.get(), nullptr, kOpaqueBlack); FAILED(hr))
            return hr;
    return m_device->ColorFill(m_videoSurfaces[0].get(), nullptr, kOpaqueBlack);
}

// Decides how PresentSingleSurface fits a picture into the window: nonzero stretches it over the
// whole client area, zero keeps its proportions with black bars. DisplaySurface does not look at
// it.
HRESULT D3D9RenderImpl::SetFillWindow(int fill)
{
    std::lock_guard lock(m_lock);
    m_fillWindow = fill;
    return S_OK;
}

int D3D9RenderImpl::GetFillWindow()
{
    std::lock_guard lock(m_lock);
    return m_fillWindow;
}

// Returns null for an index out of range, including the -1 that stands for no current surface, so
// callers need just one check. The pointer is borrowed, and m_lock must stay held while it is
// used.
IDirect3DSurface9* D3D9RenderImpl::VideoSurfaceLocked(int index) const
{
    return index >= 0 && index < kVideoSurfaces ? m_videoSurfaces[index].get() : nullptr;
}

// Without a device the result is 1, which FAILED does not treat as an error. That is why callers
// test for 1 separately before they touch the device.
HRESULT D3D9RenderImpl::CheckDeviceLocked()
{
    if (!m_device) {
        m_deviceLost = 1;
        return 1;
    }
    HRESULT hr = m_device->TestCooperativeLevel();
    m_deviceLost = FAILED(hr) ? 1 : 0;
    return hr;
}

HRESULT D3D9RenderImpl::CheckDevice()
{
    std::lock_guard lock(m_lock);
    return CheckDeviceLocked();
}

// Copies planes into a locked surface whose planes lie one behind the other in memory. The third
// plane goes into the first chroma region, so callers put V there, or the interleaved chroma of
// NV12. The last parameter says how the caller's chroma size was rounded for odd pictures.
HRESULT D3D9RenderImpl::UploadLocked(IDirect3DSurface9* surface, const BYTE* const planes[3], int width, int height,
    const int lineSizes[3], bool packedChromaRounding)
{
    // Everything is clipped to the surface: a picture larger than it loses its right and bottom.
    // One that covers it replaces every pixel, so the surface need not keep what it held.
    D3DLOCKED_RECT locked {};
    // Discarding leaves the old contents undefined, so it is asked for only when the picture
    // covers the surface in both directions.
    const DWORD flags = width >= m_surfaceWidth && height >= m_surfaceHeight ? D3DLOCK_DISCARD : 0;
    if (HRESULT hr = surface->LockRect(&locked, nullptr, flags); FAILED(hr))
        return hr;
    auto* bits = static_cast<BYTE*>(locked.pBits);
    int pitch = locked.Pitch, rows = std::min(height, m_surfaceHeight), columns = std::min(width, m_surfaceWidth);
    // Decoded chroma planes cover odd edges (rounded up); packed buffers hold whole halves only.
    int chromaRows = std::min(packedChromaRounding ? height / 2 : (height + 1) / 2, m_surfaceHeight / 2);
    // For a picture 5 wide, decoded chroma has (5 + 1) / 2 = 3 columns and a packed buffer 5 / 2 =
    // 2. Reading a third one from a packed buffer would run into the next row. Half the surface's
    // width is the upper limit.
    int chromaColumns = std::min(packedChromaRounding ? width / 2 : (width + 1) / 2, m_surfaceWidth / 2);
    // The chroma follows directly after the luma rows, and the rectangle's bottom equals the
    // surface's height.
    BYTE* chroma = bits + ptrdiff_t(pitch) * m_surfaceRect.bottom;

    switch (m_surfaceFormat) {
    // YV12 stores V before U, each with half the pitch and half the rows. With a pitch of 1920 and
    // a height of 1080, V starts at 2073600 and U another 1920 x 1080 / 4 = 518400 bytes later.
    case D3DFMT_YV12:
        CopyRows(planes[0], lineSizes[0], bits, pitch, columns, rows);
        CopyRows(planes[2], lineSizes[2], chroma, pitch / 2, chromaColumns, chromaRows);
        CopyRows(planes[1], lineSizes[1], chroma + ptrdiff_t(pitch) * m_surfaceRect.bottom / 4, pitch / 2,
            chromaColumns, chromaRows);
        break;
    // U and V alternate in one plane here, so a row has two bytes per chroma column and uses the
    // full pitch.
    case D3DFMT_NV12:
        CopyRows(planes[0], lineSizes[0], bits, pitch, columns, rows);
        CopyRows(planes[2], lineSizes[2], chroma, pitch, chromaColumns * 2, chromaRows);
        break;
    // Packed formats have a single plane. For a format that PackedBytes does not know, nothing is
    // copied and the surface is just unlocked again.
    default:
        if (int bytes = PackedBytes(m_surfaceFormat))
            CopyRows(planes[0], lineSizes[0], bits, pitch, columns * bytes, rows);
        break;
    }
    return surface->UnlockRect();
}

// Passing no owner forces a copy, so the caller may reuse the planes once this returns.
HRESULT D3D9RenderImpl::UploadYUV(int index, BYTE* y, BYTE* u, BYTE* v, int width, int height, const int* lineSizes)
{
    return UploadYUVShared(index, y, u, v, width, height, lineSizes, nullptr);
}

HRESULT D3D9RenderImpl::UploadYUVShared(int index, const BYTE* y, const BYTE* u, const BYTE* v, int width, int height,
    const int* lineSizes, std::shared_ptr<const void> owner)
{
    std::lock_guard lock(m_lock);
    // NV12 needs its chroma in v and may leave u null; YV12 needs both. The packed formats use y
    // alone.
    if (!y || (m_surfaceFormat == D3DFMT_NV12 && !v) || (m_surfaceFormat == D3DFMT_YV12 && (!u || !v)) || !lineSizes)
        return E_POINTER;
    // Also returns the 1 that stands for a missing device, so a result that is not a failure does
    // not prove that a picture was stored.
    if (HRESULT hr = CheckDeviceLocked(); FAILED(hr) || hr == 1)
        return hr;
    IDirect3DSurface9* surface = VideoSurfaceLocked(index);
    if (!surface || width < 0 || height < 0)
        return E_INVALIDARG;
    // Planes with an owner stay where they are, clipped to the surface as a copy would be; the
    // surface copies where it cannot refer to them.
    if (owner && m_surfaceFormat == D3DFMT_YV12 && lineSizes[1] == lineSizes[2]) {
        // The source description has a single line size for both chroma planes, which is why U and
        // V must agree on theirs for this path.
        const RECT area { 0, 0, std::min(width, m_surfaceWidth), std::min(height, m_surfaceHeight) };
        const morvel::d3d9::Yuv420Source planes { y, u, v, lineSizes[0], lineSizes[1], 1 };
        if (SUCCEEDED(morvel::d3d9::ReferSurfacePlanes(surface, planes, area, std::move(owner))))
            return S_OK;
    }
    const BYTE* planes[3] = { y, u, v };
    // Each plane steps by its own line size; the interleaved chroma of 'NV12' comes in V's place
    // with the second line size.
    int steps[3] = { lineSizes[0], lineSizes[1], m_surfaceFormat == D3DFMT_NV12 ? lineSizes[1] : lineSizes[2] };
    return UploadLocked(surface, planes, width, height, steps, false);
}

// Takes rows without padding, so the steps follow from the width instead of being passed in.
// Despite the name it also serves the planar formats, with the chroma for NV12 in c.
HRESULT D3D9RenderImpl::UploadRGB(int index, BYTE* a, BYTE* b, BYTE* c, int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!a || (m_surfaceFormat == D3DFMT_NV12 && !c) || (m_surfaceFormat == D3DFMT_YV12 && (!b || !c)))
        return E_POINTER;
    if (HRESULT hr = CheckDeviceLocked(); FAILED(hr) || hr == 1)
        return hr;
    IDirect3DSurface9* surface = VideoSurfaceLocked(index);
    if (!surface || width < 0 || height < 0)
        return E_INVALIDARG;
    const BYTE* planes[3] = { a, b, c };
    // At a width of 1280 the first step is 5120 for a 32-bit format and 1280 for a planar one,
    // where PackedBytes gives 0 and the minimum of 1 applies. The chroma steps are 640, or 1280
    // for the interleaved plane of NV12.
    int steps[3] = { width * std::max(PackedBytes(m_surfaceFormat), 1), width / 2,
        m_surfaceFormat == D3DFMT_NV12 ? width : width / 2 };
    return UploadLocked(surface, planes, width, height, steps, true);
}

// Draws the render target texture over the whole back buffer and then the overlays, so these lie
// on top. Presenting is left to the caller.
HRESULT D3D9RenderImpl::DrawScene()
{
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kOpaqueBlack, 1.0f, 0);
    if (HRESULT hr = m_device->BeginScene(); FAILED(hr))
        return hr;
    HRESULT hr = m_device->SetFVF(kQuadFvf);
    if (SUCCEEDED(hr))
        hr = m_device->SetStreamSource(0, m_quad.get(), 0, sizeof(QuadVertex));
    if (SUCCEEDED(hr))
        hr = m_device->SetTexture(0, m_renderTargetTexture.get());
    if (SUCCEEDED(hr))
        hr = m_device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    // A scene that was begun must be ended on the error path as well, or the next BeginScene would
    // fail.
    if (FAILED(hr)) {
        m_device->EndScene();
        return hr;
    }
    m_overlays.DrawAll();
    return m_device->EndScene();
}

// The picture reaches the render target before the scene is drawn, so that what is presented is
// the picture made current, and a repaint presents the same pixels again.
HRESULT D3D9RenderImpl::PresentSurface(int index)
{
    RECT client {};
    // A minimised window has an empty client area. There is nothing to present then, and the
    // current surface stays what it was.
    GetClientRect(m_window, &client);
    if (client.left == 0 && client.right == 0)
        return S_OK;
    if (!SameRect(client, m_destinationRect))
        m_destinationRect = client;
    // The same rectangle serves as source and target, so the picture keeps its size and place in
    // the render target. The stretch also converts it to the display's colour format.
    if (HRESULT hr = m_device->StretchRect(VideoSurfaceLocked(index), &m_videoRect, m_renderTargetSurface.get(),
            &m_videoRect, D3DTEXF_LINEAR);
        FAILED(hr))
        return hr;
    // Set after the stretch has succeeded, so a failed one leaves the previous surface current. An
    // error in the drawing that follows no longer changes it back.
    m_currentIndex = index;
    if (HRESULT hr = DrawScene(); FAILED(hr))
        return hr;
    // Presents just the part of the back buffer that holds the picture and scales it to the
    // window. With a 1280 x 720 picture on a 1920 x 1080 buffer, the upper left 1280 x 720 pixels
    // fill the client area.
    return m_device->Present(&m_videoRect, &m_destinationRect, nullptr, nullptr);
}

// Makes an uploaded surface the current one by presenting it. The index is checked here, since
// PresentSurface uses the surface without looking.
HRESULT D3D9RenderImpl::DisplaySurface(int index)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return E_FAIL;
    if (!VideoSurfaceLocked(index))
        return E_INVALIDARG;
    return PresentSurface(index);
}

int D3D9RenderImpl::CurrentSurface()
{
    std::lock_guard lock(m_lock);
    return m_currentIndex;
}

// Shows the current picture again, for example after the window was uncovered. Having nothing to
// show counts as success, so it may be called at any time.
HRESULT D3D9RenderImpl::Redisplay()
{
    std::lock_guard lock(m_lock);
    if (!HasPictureLocked() || !m_device)
        return S_OK;
    return PresentSurface(m_currentIndex);
}

// Forgets the current picture and blackens the surfaces and the render target. It presents
// nothing, so the window changes with the next picture; until then Redisplay has nothing to show.
HRESULT D3D9RenderImpl::ClearSurfaces()
{
    std::lock_guard lock(m_lock);
    m_currentIndex = -1;
    if (!m_device)
        return S_OK;
    for (auto& surface : m_videoSurfaces)
        if (surface)
            m_device->ColorFill(surface.get(), nullptr, kOpaqueBlack);
    if (m_renderTargetSurface)
        m_device->ColorFill(m_renderTargetSurface.get(), nullptr, kOpaqueBlack);
    return S_OK;
}

void D3D9RenderImpl::SetVideoRect(int x, int y, int width, int height)
{
    std::lock_guard lock(m_lock);
    // Kept inside the surfaces, so that displays and captures never read beyond them.
    RECT rect { x, y, x + width, y + height };
    // The part outside the surface is cut off: on a 640 x 480 surface, x = 600 with a width of 100
    // leaves 600 to 640.
    m_videoRect = { std::max(rect.left, m_surfaceRect.left), std::max(rect.top, m_surfaceRect.top),
        std::min(rect.right, m_surfaceRect.right), std::min(rect.bottom, m_surfaceRect.bottom) };
}

void D3D9RenderImpl::SetMirror(int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return;
    // Reflected about the back buffer's centre line, a picture in the buffer's left `width` pixels lands
    // at its right; the shift, in half-widths of the buffer, brings it back to the left. This holds for
    // every screen and picture size (1280 on a 1920 screen: -0.667).
    float backWidth = float(m_presentParameters.BackBufferWidth);
    // A back buffer width of 0 would divide by zero, so no shift is applied then.
    float shift = backWidth > 0 ? -2.0f * (backWidth - float(width)) / backWidth : 0.0f;
    D3DXPLANE plane { 1, 0, 0, 0 };
    D3DXMATRIX identity, reflect, translate;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixReflect(&reflect, &plane);
    D3DXMatrixTranslation(&translate, shift, 0, 0);
    // Vectors are multiplied from the left, so the reflection acts before the shift. For 1280 on
    // 1920, pixel 0 lies at -1, is reflected to 1 and shifted to 0.333, which is pixel 1280; pixel
    // 1280 goes to 0 in the same way.
    D3DXMATRIX view = identity * reflect * translate;
    m_device->SetTransform(D3DTS_VIEW, &view);
}

// Undoes SetMirror. The reflection about a plane with a zero normal and the shift by zero both
// leave coordinates alone, so the picture's size, which SetMirror needs, plays no part here.
void D3D9RenderImpl::ResetTransform(int, int)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return;
    D3DXPLANE none {};
    D3DXMATRIX reflect, translate;
    D3DXMatrixReflect(&reflect, &none);
    D3DXMatrixTranslation(&translate, 0, 0, 0);
    D3DXMATRIX view = reflect * translate;
    m_device->SetTransform(D3DTS_VIEW, &view);
}

// Makes a surface of the requested format and stretches a part of a video surface into it, letting
// the device do the colour conversion. The part lands at the top left in its own size, so width
// and height must be at least as large as it. The caller has checked that the index is valid.
HRESULT D3D9RenderImpl::CaptureSurfaceLocked(int index, D3DFORMAT format, const RECT& from, int width, int height,
    D3DTEXTUREFILTERTYPE filter, ComPtr<IDirect3DSurface9>& copy)
{
    if (HRESULT hr = m_device->CreateOffscreenPlainSurface(UINT(width), UINT(height), format, D3DPOOL_DEFAULT,
            copy.put(), nullptr);
        FAILED(hr))
        return hr;
    RECT to { 0, 0, from.right - from.left, from.bottom - from.top };
    return m_device->StretchRect(VideoSurfaceLocked(index), &from, copy.get(), &to, filter);
}

// Copies the current picture, centred in a frame of the size the caller passes in width and
// height, with 4 bytes per pixel. The buffer must hold width x 4 x height bytes. Returns 1 while
// there is no picture.
HRESULT D3D9RenderImpl::CaptureVideoFrame(BYTE* buffer, int* width, int* height, int* stride)
{
    std::lock_guard lock(m_lock);
    if (!HasPictureLocked())
        return 1;
    if (!buffer || !width || !height || !stride || *width <= 0 || *height <= 0)
        return E_POINTER;
    int w = *width, h = *height;
    *stride = w * 4;
    int videoWidth = m_videoRect.right - m_videoRect.left, videoHeight = m_videoRect.bottom - m_videoRect.top;
    // Half the spare room on each side, negative when the picture is larger than the frame. A 640
    // x 480 picture in 800 x 600 gives 80 and 60; in 320 x 240 it gives -160 and -120.
    int dx = (w - videoWidth) / 2, dy = (h - videoHeight) / 2;
    TRACE_AT("D3D9RenderImpl::CaptureVideoFrame", "OffsetRect %d, %d\n", dx, dy);

    // The picture centred in w x h; a picture larger than that keeps its centre.
    RECT from = m_videoRect, to { dx, dy, dx + videoWidth, dy + videoHeight };
    // With dx = -160 the source runs from 160 to 480 and fills all 320 target columns, so the
    // picture is cropped on both sides and not scaled.
    if (dx < 0)
        from.left -= dx, from.right = from.left + w, to.left = 0, to.right = w;
    if (dy < 0)
        from.top -= dy, from.bottom = from.top + h, to.top = 0, to.bottom = h;

    ComPtr<IDirect3DSurface9> copy;
    if (HRESULT hr = m_device->CreateOffscreenPlainSurface(UINT(w), UINT(h), m_displayMode.Format, D3DPOOL_DEFAULT,
            copy.put(), nullptr);
        FAILED(hr))
        return hr;
    // Gives the frame its black border, since the stretch below writes only where the picture
    // goes.
    m_device->ColorFill(copy.get(), nullptr, kOpaqueBlack);
    if (HRESULT hr = m_device->StretchRect(VideoSurfaceLocked(m_currentIndex), &from, copy.get(), &to, D3DTEXF_LINEAR);
        FAILED(hr))
        return hr;
    D3DLOCKED_RECT locked {};
    if (HRESULT hr = copy->LockRect(&locked, nullptr, kReadLock); FAILED(hr))
        return hr;
    CopyRows(static_cast<const BYTE*>(locked.pBits), locked.Pitch, buffer, *stride, w * 4, h);
    copy->UnlockRect();
    return S_OK;
}

// Copies a part of the current picture as 3 bytes per pixel. Width and height are read as the
// wanted size and stay unchanged; the stride is handed back. A rectangle that reaches over the
// video's edge is moved inwards by PlaceSpan.
HRESULT D3D9RenderImpl::CaptureRect(BYTE* buffer, int x, int y, int* width, int* height, int* stride)
{
    std::lock_guard lock(m_lock);
    if (!HasPictureLocked())
        return 1;
    if (!buffer || !width || !height || !stride || *width <= 0 || *height <= 0)
        return E_POINTER;
    int w = *width, h = *height;
    *stride = w * 3;
    RECT area {};
    PlaceSpan(x, w, m_videoRect.left, m_videoRect.right, area.left, area.right);
    PlaceSpan(y, h, m_videoRect.top, m_videoRect.bottom, area.top, area.bottom);

    ComPtr<IDirect3DSurface9> copy;
    if (m_device->CreateOffscreenPlainSurface(UINT(m_videoRect.right), UINT(m_videoRect.bottom), D3DFMT_A8R8G8B8,
            D3DPOOL_DEFAULT, copy.put(), nullptr)
        != S_OK)
        return 0;
    // The picture may be locked by an upload for a moment.
    for (int attempt = 0; attempt < kCaptureTries; ++attempt) {
        // The picture keeps its coordinates in the copy, which reaches to the right and bottom of
        // the video rectangle for that reason. The area found above can thus be used directly as
        // an offset.
        if (SUCCEEDED(m_device->StretchRect(VideoSurfaceLocked(m_currentIndex), &m_videoRect, copy.get(), &m_videoRect,
                D3DTEXF_NONE)))
            break;
        Sleep(1);
    }
    D3DLOCKED_RECT locked {};
    if (HRESULT hr = copy->LockRect(&locked, nullptr, kReadLock); FAILED(hr))
        return hr;
    // Where the video is smaller than the request, the rest of the buffer is black.
    int columns = area.right - area.left, rows = area.bottom - area.top;
    // The picture part goes to the top left of the buffer; without clearing, the remaining columns
    // and rows would keep the caller's old bytes.
    if (columns < w || rows < h)
        std::memset(buffer, 0, size_t(w) * 3 * h);
    // On a 640 x 480 video, a request for 100 x 100 at 600, 10 is moved to the columns 540 to 640.
    // Copying then starts 10 rows down and 540 x 4 = 2160 bytes in.
    CopyBgraRowsAsBgr(static_cast<const BYTE*>(locked.pBits) + ptrdiff_t(area.top) * locked.Pitch
            + ptrdiff_t(area.left) * 4,
        locked.Pitch, buffer, *stride, columns, rows);
    copy->UnlockRect();
    return S_OK;
}

// Copies the whole video rectangle as 3 bytes per pixel. The sizes are results here, not wishes,
// so the caller must provide width x 3 x height bytes in advance; nothing checks the buffer's
// length.
HRESULT D3D9RenderImpl::CaptureRGB24(BYTE* buffer, int* width, int* height, int* stride)
{
    std::lock_guard lock(m_lock);
    if (!HasPictureLocked())
        return 1;
    if (!buffer || !width || !height || !stride)
        return E_POINTER;
    int w = m_videoRect.right - m_videoRect.left, h = m_videoRect.bottom - m_videoRect.top;
    *width = w, *height = h, *stride = w * 3;

    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT locked {};
    // A 24-bit surface saves converting by hand, but not every device can make one or stretch into
    // it. Any failure here leads to the 32-bit path below, which drops the fourth byte.
    if (SUCCEEDED(CaptureSurfaceLocked(m_currentIndex, D3DFMT_R8G8B8, m_videoRect, w, h, D3DTEXF_LINEAR, copy))) {
        if (HRESULT hr = copy->LockRect(&locked, nullptr, kReadLock); FAILED(hr))
            return hr;
        // The surface's rows can be padded, whereas the caller's are packed at width x 3.
        CopyRows(static_cast<const BYTE*>(locked.pBits), locked.Pitch, buffer, *stride, w * 3, h);
        copy->UnlockRect();
        return S_OK;
    }
    if (HRESULT hr = CaptureSurfaceLocked(m_currentIndex, D3DFMT_A8R8G8B8, m_videoRect, w, h, D3DTEXF_LINEAR, copy);
        FAILED(hr))
        return hr;
    if (HRESULT hr = copy->LockRect(&locked, nullptr, kReadLock); FAILED(hr))
        return hr;
    CopyBgraRowsAsBgr(static_cast<const BYTE*>(locked.pBits), locked.Pitch, buffer, *stride, w, h);
    copy->UnlockRect();
    return S_OK;
}

// Reads the back buffer with everything drawn on it, overlays and mirroring included, where the
// other captures read the bare video surface. It therefore needs a device but no current picture.
// The size handed back is that of the back buffer.
HRESULT D3D9RenderImpl::CaptureDisplayFrame(BYTE* buffer, int* width, int* height, int* stride)
{
    std::lock_guard lock(m_lock);
    if (!buffer || !width || !height || !stride)
        return E_POINTER;
    if (!m_device)
        return E_FAIL;
    ComPtr<IDirect3DSurface9> target, copy;
    D3DSURFACE_DESC desc {};
    if (HRESULT hr = m_device->GetRenderTarget(0, target.put()); FAILED(hr))
        return hr;
    target->GetDesc(&desc);
    *width = int(desc.Width), *height = int(desc.Height), *stride = *width * 4;
    // GetRenderTargetData accepts only a system memory surface with the size and format of the
    // target.
    if (HRESULT hr = m_device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
            copy.put(), nullptr);
        FAILED(hr))
        return hr;
    if (HRESULT hr = m_device->GetRenderTargetData(target.get(), copy.get()); FAILED(hr))
        return hr;
    D3DLOCKED_RECT locked {};
    if (HRESULT hr = copy->LockRect(&locked, nullptr, kReadLock); FAILED(hr))
        return hr;
    CopyRows(static_cast<const BYTE*>(locked.pBits), locked.Pitch, buffer, *stride, *width * 4, *height);
    return copy->UnlockRect();
}

HRESULT D3D9RenderImpl::DrawFrame(BYTE* a, BYTE* b, BYTE* c)
{
    std::lock_guard lock(m_lock);
    return DrawFrameLocked(a, b, c);
}

HRESULT D3D9RenderImpl::DrawFrameLocked(BYTE* a, BYTE* b, BYTE* c)
{
    // The order differs from the upload methods: for NV12 the chroma is expected in b, and c may
    // be null.
    if (!a || (m_surfaceFormat == D3DFMT_NV12 && !b) || (m_surfaceFormat == D3DFMT_YV12 && (!b || !c)))
        return E_POINTER;
    if (HRESULT hr = CheckDeviceLocked(); FAILED(hr) || hr == 1)
        return hr;
    // The single surface is made on first use, in the size and format of the video surfaces.
    if (!m_singleSurface && m_surfaceFormat != D3DFMT_UNKNOWN)
        m_device->CreateOffscreenPlainSurface(UINT(m_surfaceWidth), UINT(m_surfaceHeight), m_surfaceFormat,
            D3DPOOL_DEFAULT, m_singleSurface.put(), nullptr);
    // Reached when no format has been set by CreateVideoSurface or when the surface could not be
    // made.
    if (!m_singleSurface)
        return E_POINTER;
    // Packed rows; on 'YV12' B fills the first chroma region and C the second, on 'NV12' B is the chroma.
    bool nv12 = m_surfaceFormat == D3DFMT_NV12;
    // UploadLocked writes the last entry into the first chroma region, hence b in the last place
    // and c in the middle.
    const BYTE* planes[3] = { a, nv12 ? nullptr : c, b };
    int steps[3] = { m_surfaceWidth * std::max(PackedBytes(m_surfaceFormat), 1), m_surfaceWidth / 2,
        nv12 ? m_surfaceWidth : m_surfaceWidth / 2 };
    if (HRESULT hr = UploadLocked(m_singleSurface.get(), planes, m_surfaceWidth, m_surfaceHeight, steps, true); FAILED(hr))
        return hr;
    if (HRESULT hr = DrawScene(); FAILED(hr))
        return hr;
    return PresentSingleSurface();
}

HRESULT D3D9RenderImpl::PresentSingleSurface()
{
    RECT client {};
    GetClientRect(m_window, &client);
    if (client.left == 0 && client.right == 0)
        return S_OK;
    // Shrinks the rectangle in place to the picture's proportions; without this step the picture
    // is stretched over the whole client area.
    if (!m_fillWindow)
        LetterboxRect(client, m_surfaceWidth, m_surfaceHeight);
    // The bars of a letterboxed picture are black, not what an earlier picture left there.
    m_device->ColorFill(m_renderTargetSurface.get(), nullptr, kOpaqueBlack);
    ComPtr<IDirect3DSurface9> back;
    D3DSURFACE_DESC desc {};
    if (SUCCEEDED(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put())))
        back->GetDesc(&desc);
    // StretchRect rejects a target that reaches beyond the surface, so the rectangle is limited to
    // the back buffer's size.
    RECT inside { std::max<LONG>(client.left, 0), std::max<LONG>(client.top, 0),
        std::min<LONG>(client.right, LONG(desc.Width)), std::min<LONG>(client.bottom, LONG(desc.Height)) };
    if (HRESULT hr = m_device->StretchRect(m_singleSurface.get(), nullptr, m_renderTargetSurface.get(), &inside,
            D3DTEXF_LINEAR);
        FAILED(hr))
        return hr;
    return m_device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Switches the device between full screen on the given window and windowed mode on the renderer's
// own. Returns 1 on success and 0 on failure, not an HRESULT. A plain Direct3D 9 device refuses to
// reset while default pool resources exist, so ReleaseResources belongs before this call.
int D3D9RenderImpl::ResetDevice(HWND window, int fullScreen)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return 0;
    if (fullScreen == 1) {
        FillPresentParameters(FALSE, window);
        if (SUCCEEDED(m_device->Reset(&m_presentParameters)))
            return 1;
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    ShowWindow(window, SW_HIDE);
    FillPresentParameters(TRUE, m_window);
    return SUCCEEDED(m_device->Reset(&m_presentParameters)) ? 1 : 0;
}

// Reads the current surface back into packed planes, the reverse of UploadLocked. For YV12, b
// receives U and c receives V; for NV12, c receives the interleaved chroma and b is left alone,
// though it may not be null. Returns 1 when a pointer is missing or no surface is current.
HRESULT D3D9RenderImpl::ReadCurrentSurface(BYTE* a, BYTE* b, BYTE* c)
{
    std::lock_guard lock(m_lock);
    if (!a || !b || !c)
        return 1;
    IDirect3DSurface9* surface = VideoSurfaceLocked(m_currentIndex);
    if (!surface)
        return 1;
    D3DLOCKED_RECT locked {};
    if (HRESULT hr = surface->LockRect(&locked, nullptr, 0); FAILED(hr))
        return hr;
    const auto* bits = static_cast<const BYTE*>(locked.pBits);
    int pitch = locked.Pitch, w = m_surfaceWidth, h = m_surfaceHeight;
    const BYTE* chroma = bits + ptrdiff_t(pitch) * h;
    switch (m_surfaceFormat) {
    case D3DFMT_YV12:
        // The target step equals the row length, which drops the padding of the surface. The
        // caller's buffers need w x h bytes for luma and w / 2 x h / 2 for each chroma plane.
        CopyRows(bits, pitch, a, w, w, h);
        CopyRows(chroma, pitch / 2, c, w / 2, w / 2, h / 2);
        CopyRows(chroma + ptrdiff_t(pitch) * h / 4, pitch / 2, b, w / 2, w / 2, h / 2);
        break;
    case D3DFMT_NV12:
        CopyRows(bits, pitch, a, w, w, h);
        CopyRows(chroma, pitch, c, w, w, h / 2);
        break;
    default:
        if (int bytes = PackedBytes(m_surfaceFormat))
            CopyRows(bits, pitch, a, w * bytes, w * bytes, h);
        break;
    }
    return surface->UnlockRect();
}

// Puts this renderer's current picture on surface 0 of another one. The two have separate devices,
// so no stretch can go from one to the other; the rows travel through a locked copy instead.
// Nothing is presented, but the other's next Redisplay shows the picture.
HRESULT D3D9RenderImpl::CopyCurrentFrameTo(D3D9RenderImpl* other)
{
    // Copying to itself has to be refused before locking, because the same mutex would be taken
    // twice.
    if (!other || other == this)
        return E_INVALIDARG;
    // Takes both locks without risk of deadlock, even when two renderers copy to each other at the
    // same moment.
    std::scoped_lock lock(m_lock, other->m_lock);
    IDirect3DSurface9* target = other->VideoSurfaceLocked(0);
    if (!HasPictureLocked() || !target)
        return E_FAIL;
    // Only a picture surface in the display format can take the copied rows.
    if (other->m_surfaceFormat != m_displayMode.Format)
        return D3DERR_INVALIDCALL;
    other->m_currentIndex = 0;
    ComPtr<IDirect3DSurface9> copy;
    // Uses the full surface, not the video rectangle, so cropping set on this renderer does not
    // carry over. The stretch brings the picture into the display format, which the target was
    // checked to have.
    if (HRESULT hr = CaptureSurfaceLocked(m_currentIndex, m_displayMode.Format, m_surfaceRect, m_surfaceWidth,
            m_surfaceHeight, D3DTEXF_LINEAR, copy);
        FAILED(hr))
        return hr;
    D3DLOCKED_RECT from {}, to {};
    if (HRESULT hr = copy->LockRect(&from, nullptr, kReadLock); FAILED(hr))
        return hr;
    // The copy is already locked at this point and has to be released before leaving.
    if (HRESULT hr = target->LockRect(&to, nullptr, 0); FAILED(hr)) {
        copy->UnlockRect();
        return hr;
    }
    int rows = std::min(m_surfaceHeight, other->m_surfaceHeight);
    // Limits the copy to what both sides hold. From a width of 640 to one of 320, 1280 bytes per
    // row are copied, so the picture is cut at the right and bottom instead of scaled.
    int bytes = std::min(std::min(from.Pitch, to.Pitch), std::min(m_surfaceWidth, other->m_surfaceWidth) * 4);
    CopyRows(static_cast<const BYTE*>(from.pBits), from.Pitch, static_cast<BYTE*>(to.pBits), to.Pitch, bytes, rows);
    target->UnlockRect();
    return copy->UnlockRect();
}

// Replaces the scene's texture by a black one of the given size. The quad stays as it is, and its
// texture coordinates from 0 to 1 spread the new texture over the same area.
HRESULT D3D9RenderImpl::CreateRenderTarget(int width, int height)
{
    std::lock_guard lock(m_lock);
    if (!m_device)
        return E_FAIL;
    m_renderTargetSurface.reset();
    m_renderTargetTexture.reset();
    if (FAILED(m_device->CreateTexture(UINT(width), UINT(height), 1, D3DUSAGE_RENDERTARGET, m_displayMode.Format,
            D3DPOOL_DEFAULT, m_renderTargetTexture.put(), nullptr)))
        return S_OK;
    if (SUCCEEDED(m_renderTargetTexture->GetSurfaceLevel(0, m_renderTargetSurface.put())))
        m_device->ColorFill(m_renderTargetSurface.get(), nullptr, kOpaqueBlack);
    return S_OK;
}

// Gives up everything that was made on the device but keeps the device, as a reset demands. The
// overlays go too, since they own textures and vertex buffers. Until CreateVideoSurface has run
// again, DisplaySurface refuses every index.
HRESULT D3D9RenderImpl::ReleaseResources()
{
    std::lock_guard lock(m_lock);
    m_singleSurface.reset();
    m_renderTargetSurface.reset();
    m_renderTargetTexture.reset();
    m_quad.reset();
    for (auto& surface : m_videoSurfaces)
        surface.reset();
    m_currentIndex = -1;
    m_overlays.RemoveAll();
    return S_OK;
}

// Holds m_lock just long enough to read the pointer, which is borrowed. The overlays are built
// after the lock is released, so making one does not hold up uploads and displays.
IDirect3DDevice9* D3D9RenderImpl::OverlayDevice()
{
    std::lock_guard lock(m_lock);
    return m_device.get();
}

// Like the other Add methods, this builds the overlay first and then hands its ownership to the
// list under the caller's id. It becomes visible when the scene is next drawn, not at once.
HRESULT D3D9RenderImpl::AddLine(short id, int x1, int y1, int x2, int y2, float width, DWORD rgb, BYTE alpha)
{
    IDirect3DDevice9* device = OverlayDevice();
    if (!device)
        return E_FAIL;
    m_overlays.Set(std::make_unique<LineOverlay>(device, x1, y1, x2, y2, width, rgb, alpha), id);
    return S_OK;
}

HRESULT D3D9RenderImpl::AddRectangle(short id, const RECT& rect, float width, DWORD rgb, BYTE alpha)
{
    IDirect3DDevice9* device = OverlayDevice();
    if (!device)
        return E_FAIL;
    m_overlays.Set(std::make_unique<RectangleOverlay>(device, rect, width, rgb, alpha), id);
    return S_OK;
}

HRESULT D3D9RenderImpl::AddPolygon(short id, const POINT* points, int count, float width, DWORD rgb, BYTE alpha)
{
    IDirect3DDevice9* device = OverlayDevice();
    // Bad arguments are reported before a missing device, so they show up even without one.
    if (!points || count <= 0)
        return E_INVALIDARG;
    if (!device)
        return E_FAIL;
    m_overlays.Set(std::make_unique<PolygonOverlay>(device, points, count, width, rgb, alpha), id);
    return S_OK;
}

HRESULT D3D9RenderImpl::AddText(short id, LPCWSTR text, int left, int top, int right, int bottom, int fontHeight,
    DWORD rgb, LPCWSTR faceName, BYTE alpha)
{
    IDirect3DDevice9* device = OverlayDevice();
    if (!device)
        return E_FAIL;
    RECT rect { left, top, right, bottom };
    m_overlays.Set(std::make_unique<TextOverlay>(device, text, rect, fontHeight, rgb, faceName, alpha), id);
    return S_OK;
}

// The pixels are packed rows of width x 4 bytes. The overlay copies them while it is being built,
// so the caller may free them when this returns.
HRESULT D3D9RenderImpl::AddBitmap(short id, int x, int y, int width, int height, const BYTE* pixels, BYTE alpha)
{
    IDirect3DDevice9* device = OverlayDevice();
    if (!pixels || width <= 0 || height <= 0)
        return E_INVALIDARG;
    if (!device)
        return E_FAIL;
    m_overlays.Set(std::make_unique<BitmapOverlay>(device, x, y, width, height, pixels, alpha), id);
    return S_OK;
}

// Reports success whatever the list held. The picture on screen changes with the next drawing.
HRESULT D3D9RenderImpl::RemoveOverlay(short id)
{
    m_overlays.Remove(id);
    return S_OK;
}

HRESULT D3D9RenderImpl::RemoveAllOverlays()
{
    m_overlays.RemoveAll();
    return S_OK;
}
