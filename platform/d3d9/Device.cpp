/*
 * Implements a Direct3D 9 device in software, with the fixed-function pipeline and one texture
 * stage. State setters only store values; a draw call gathers them, turns vertices into screen
 * positions and passes triangles to DrawTriangle, and Present brings the back buffer to a window
 * through the current PresentTarget. Work is put off where possible: fills and pictures can wait
 * in a surface, so that a video picture passed on by StretchRect is scaled once, at the window's
 * size. Drawing needs BeginScene and a vertex format first, and DrawPrimitive also a stream.
 * Device state is guarded by m_mutex, which surfaces and vertex buffers share, while the
 * cooperation level is atomic and changes without that lock.
 */
#include "d3d9/Device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "d3d9/DeviceLoss.h"
#include "d3d9/PresentTarget.h"

namespace morvel::d3d9 {

namespace {

// Live devices, so that tests can lose them all at once.
std::mutex g_devicesLock;
// The set holds plain pointers and no references: Create adds a device once it is complete and the
// destructor takes it out, so an entry must not outlive its device.
std::set<Device*> g_devices;

// The cast is unchecked, so the pointer has to be one of this implementation's surfaces. Null
// stays null, and callers test for it afterwards.
Surface* SurfaceOf(IDirect3DSurface9* surface) { return static_cast<Surface*>(surface); }

// Drawing works on 32-bit RGB pixels only. draw() puts the same condition on its texture, so YUV
// pictures have to be converted by StretchRect first.
bool IsRenderable(const Surface& surface)
{
    return surface.format().format == D3DFMT_X8R8G8B8 || surface.format().format == D3DFMT_A8R8G8B8;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    // Rectangles that do not meet give an empty result, never an inverted one: 0..10 and 20..30
    // first give left 20 and right 10, and right is then raised to 20. Callers can therefore rely
    // on a width and height of at least zero.
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// Copies a rectangle between two surfaces of one format and size, plane by plane.
void CopyRect(Surface& source, const RECT& from, Surface& target, const RECT& to)
{
    const PixelFormat& format = source.format();
    PlaneSet in = source.readPlanes(from), out = target.overwrite(to);
    int width = from.right - from.left, height = from.bottom - from.top;
    // Rows are copied one by one because the two strides may differ, and because bytes beside the
    // rectangle must stay as they are.
    auto copy = [](const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int bytes, int rows) {
        for (int row = 0; row < rows; ++row)
            std::memcpy(dst + ptrdiff_t(row) * dstStride, src + ptrdiff_t(row) * srcStride, bytes);
    };
    copy(in.data[0], in.stride[0], out.data[0], out.stride[0], width * format.bytesPerPixel, height);
    // Chroma has half the size in both directions, rounded up so that an odd edge keeps its
    // colour: 5 by 3 pixels have 3 by 2 chroma samples. YV12 stores the two chroma planes apart,
    // with 3 bytes a row here; NV12 interleaves them in one plane, with 6.
    int chromaRows = (height + 1) / 2, chromaWidth = (width + 1) / 2;
    if (format.layout == PlaneLayout::YV12)
        for (int plane : { 1, 2 })
            copy(in.data[plane], in.stride[plane], out.data[plane], out.stride[plane], chromaWidth, chromaRows);
    if (format.layout == PlaneLayout::NV12)
        copy(in.data[1], in.stride[1], out.data[1], out.stride[1], chromaWidth * 2, chromaRows);
}

// Pixel pairs of 4:2:2 formats share chroma: a source rectangle starts on a pair.
RECT AlignedSource(const Surface& surface, RECT rect)
{
    // Clearing the lowest bit moves an odd left edge back by one, while the right edge stays: 5..9
    // becomes 4..9. StretchRect compares sizes after this step, so that source counts as 5 pixels
    // wide, not 4.
    if (surface.format().isYuv && surface.format().layout == PlaneLayout::Packed)
        rect.left &= ~1;
    return rect;
}

// A picture still waiting in the back buffer that can go to the window's size in one pass, so
// that the full-size picture is never made: null when the back buffer's pixels must be read instead.
std::shared_ptr<const PendingPicture> WaitingPicture(const Surface& back, const RECT& from, RECT& part)
{
    // area receives the picture's place in the back buffer, and part is the wanted rectangle
    // measured from the picture's own corner. With a picture at (100, 50), the rectangle (100,
    // 50)-(740, 530) becomes (0, 0)-(640, 480). part is written even when the result is null, so
    // it has a meaning only together with a picture.
    RECT area {};
    std::shared_ptr<const PendingPicture> picture = back.pictureCovering(from, area);
    part = { from.left - area.left, from.top - area.top, from.right - area.left, from.bottom - area.top };
    return picture && picture->canScale(part) ? picture : nullptr;
}

// Byte offsets of the components inside one vertex. An offset of -1 means that the vertex has no
// such component, and size is the smallest stride that draw() accepts.
struct VertexLayout {
    bool pretransformed { false };
    int diffuse { -1 };
    int texture { -1 };
    UINT size { 0 };
};

bool LayoutOf(DWORD fvf, VertexLayout& layout)
{
    // Components follow the position in a fixed order: diffuse, specular, texture coordinates.
    // XYZRHW with diffuse and TEX1 puts diffuse at 16 and texture at 20, with a size of 28.
    // Specular only moves what comes after it, as the pipeline does not use it.
    DWORD position = fvf & 0x00E;
    if (position == D3DFVF_XYZ)
        layout.size = 12;
    else if (position == D3DFVF_XYZRHW)
        layout.size = 16, layout.pretransformed = true;
    else
        return false;
    if (fvf & D3DFVF_DIFFUSE)
        layout.diffuse = int(layout.size), layout.size += 4;
    if (fvf & D3DFVF_SPECULAR)
        layout.size += 4;
    if (fvf & D3DFVF_TEX1)
        layout.texture = int(layout.size), layout.size += 8;
    return true;
}

float ReadFloat(const uint8_t* p)
{
    // Copied rather than read through a cast pointer, because a vertex may start at an address
    // that is not aligned for a float.
    float value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Whether a quad drawn as two triangles paints every pixel of the target with opaque texels, so that
// nothing drawn before it can show.
template <typename Screen>
bool CoversOpaquely(D3DPRIMITIVETYPE type, UINT primitiveCount, Screen screen, Surface* texture,
    const PipelineState& state, const RECT& bounds)
{
    // A smaller clip would leave older pixels visible around the quad. The colour stage must also
    // pass the texture's colour on unchanged, and a texture format with alpha is refused because
    // its texels could be transparent.
    bool wholeViewport = state.clip.left == bounds.left && state.clip.top == bounds.top
        && state.clip.right == bounds.right && state.clip.bottom == bounds.bottom;
    if (!wholeViewport || (type != D3DPT_TRIANGLEFAN && type != D3DPT_TRIANGLESTRIP) || primitiveCount != 2 || !texture
        || texture->format().hasAlpha || state.colorOp != D3DTOP_SELECTARG1 || (state.colorArg1 & 0xF) != D3DTA_TEXTURE)
        return false;
    // Two triangles of a fan or strip use exactly four vertices, and draw() has already checked
    // that they are available, so these indices are in range.
    ScreenVertex corners[4] = { screen(0), screen(1), screen(2), screen(3) };
    // With a source alpha of 255 this blend writes the source in full and keeps nothing of the
    // destination, the same as no blending. That is why every corner's diffuse alpha is tested
    // below when blending is on.
    bool opaqueBlend = !state.blend
        || (state.sourceBlend == D3DBLEND_SRCALPHA && state.destinationBlend == D3DBLEND_INVSRCALPHA);
    // A thousandth of a pixel absorbs the rounding of the float matrices and vertex data.
    constexpr double kSlack = 1e-3;
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& corner : corners) {
        if (state.blend && (corner.diffuse >> 24) != 0xFF)
            opaqueBlend = false;
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
    }
    for (const auto& corner : corners) {
        // Every corner has to sit on an extreme of both axes, which makes the quad an upright
        // rectangle. A rotated quad can have the same bounding box but would leave that box's
        // corners unpainted.
        bool onX = std::abs(corner.x - minX) < kSlack || std::abs(corner.x - maxX) < kSlack;
        bool onY = std::abs(corner.y - minY) < kSlack || std::abs(corner.y - maxY) < kSlack;
        if (!onX || !onY)
            return false;
    }
    // Two distinct corners per side, and the fan's or strip's triangles sharing a diagonal.
    auto distinct = [&](int a, int b) { return std::abs(corners[a].x - corners[b].x) > kSlack || std::abs(corners[a].y - corners[b].y) > kSlack; };
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (!distinct(a, b))
                return false;
    // A fan's triangles meet along corners 0 and 2, a strip's along 1 and 2. Those two must differ
    // in both x and y, or the triangles overlap and leave a gap. A fan of (0,0), (8,0), (0,8),
    // (8,8) fails: corners 0 and 2 share x = 0, and the right side stays unpainted.
    bool diagonalShared = type == D3DPT_TRIANGLEFAN
        ? (std::abs(corners[0].x - corners[2].x) > kSlack && std::abs(corners[0].y - corners[2].y) > kSlack)
        : (std::abs(corners[1].x - corners[2].x) > kSlack && std::abs(corners[1].y - corners[2].y) > kSlack);
    // The rectangle may reach beyond the target; it only must not stop short of any side.
    return opaqueBlend && diagonalShared && minX <= bounds.left + kSlack && minY <= bounds.top + kSlack
        && maxX >= bounds.right - kSlack && maxY >= bounds.bottom - kSlack;
}

// Whether each corner of a quad lands on the pixel of its texel, on a target of the texture's size and
// format: the draw is then an exact copy, whatever the filter.
template <typename Screen>
bool MapsTexelsToPixels(Screen screen, Surface& texture, Surface& target)
{
    // Formats are compared by address, so the test passes only when both surfaces refer to the
    // same PixelFormat object.
    if (&texture.format() != &target.format() || texture.width() != target.width()
        || texture.height() != target.height())
        return false;
    constexpr double kSlack = 1e-3;
    for (UINT i = 0; i < 4; ++i) {
        ScreenVertex corner = screen(i);
        // On a texture 640 wide, a corner with u = 1 must have x = 640. Once all four corners
        // agree, each texel in between falls on its own pixel too, since the caller has already
        // established an upright rectangle.
        if (std::abs(corner.u * texture.width() - corner.x) > kSlack
            || std::abs(corner.v * texture.height() - corner.y) > kSlack)
            return false;
    }
    return true;
}

} // namespace

HRESULT Device::Create(HWND focusWindow, DWORD behaviorFlags, const D3DPRESENT_PARAMETERS& parameters,
    IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    // The caller's pointer is null from here on, so a failure further down leaves no dangling
    // device behind.
    if (!focusWindow && !parameters.hDeviceWindow)
        return D3DERR_INVALIDCALL;
    ComPtr<Device> created = ComPtr<Device>::adopt(new Device(focusWindow, parameters));
    if (HRESULT hr = created->createBackBuffer(parameters); FAILED(hr))
        return hr;
    {
        // A device enters the set only after its back buffer exists. One that fails earlier was
        // never added, and the erase in its destructor then does nothing.
        std::lock_guard lock(g_devicesLock);
        g_devices.insert(created.get());
    }
    // The local pointer gives up its reference on return, so the caller needs one of its own.
    created->AddRef();
    *device = created.get();
    return D3D_OK;
}

// The mutex is held by a shared pointer because surfaces and vertex buffers are given it as well
// and may still be referenced after the device is gone.
Device::Device(HWND focusWindow, const D3DPRESENT_PARAMETERS& parameters)
    : m_mutex(std::make_shared<std::recursive_mutex>())
    , m_focusWindow(focusWindow)
    , m_parameters(parameters)
{
    resetStates();
}

Device::~Device()
{
    // Taking the lock makes destruction wait for a LoseAllDevices loop that is under way, so the
    // loop does not touch freed memory.
    std::lock_guard lock(g_devicesLock);
    g_devices.erase(this);
}

HRESULT Device::createBackBuffer(const D3DPRESENT_PARAMETERS& parameters)
{
    // All checks work on a copy, and members change only once the new surface exists. A failed
    // call therefore leaves the previous back buffer, render target, viewport and parameters in
    // place.
    D3DPRESENT_PARAMETERS p = parameters;
    if (p.BackBufferFormat == D3DFMT_UNKNOWN)
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
    if (p.BackBufferFormat != D3DFMT_X8R8G8B8 && p.BackBufferFormat != D3DFMT_A8R8G8B8)
        return D3DERR_INVALIDCALL;
    // A windowed back buffer of no size takes the size of the window's client area.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
        SIZE client {};
        if (!CurrentPresentTarget().clientSize(presentWindow(nullptr), client) || client.cx <= 0 || client.cy <= 0)
            return D3DERR_INVALIDCALL;
        // Only a side given as zero is replaced: a request of 0 by 480 on a client area of 800 by
        // 600 becomes 800 by 480.
        p.BackBufferWidth = p.BackBufferWidth ? p.BackBufferWidth : UINT(client.cx);
        p.BackBufferHeight = p.BackBufferHeight ? p.BackBufferHeight : UINT(client.cy);
    }
    Surface* surface = Surface::Create(m_mutex, p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat,
        D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET);
    if (!surface)
        return D3DERR_OUTOFVIDEOMEMORY;
    surface->deferFill(0xFF000000);
    // The new surface also becomes the render target, and the viewport covers all of it, so a
    // target chosen before a Reset has to be set again. The old back buffer lives on for as long
    // as someone else holds a reference.
    m_backBuffer = ComPtr<Surface>::adopt(surface);
    m_renderTarget = m_backBuffer;
    m_parameters = p;
    m_viewport = { 0, 0, p.BackBufferWidth, p.BackBufferHeight, 0.0f, 1.0f };
    return D3D_OK;
}

void Device::resetStates()
{
    // The constructor runs this before there is a back buffer, so nothing here may touch the
    // surfaces.
    D3DXMatrixIdentity(&m_world);
    D3DXMatrixIdentity(&m_view);
    D3DXMatrixIdentity(&m_projection);
    m_renderStates.fill(0);
    m_renderStates[D3DRS_ZENABLE] = FALSE;
    m_renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    m_renderStates[D3DRS_LIGHTING] = TRUE;
    m_renderStates[D3DRS_ALPHABLENDENABLE] = FALSE;
    m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    // The stage defaults come from a default-constructed PipelineState, so the values stored here
    // cannot drift away from those of the pipeline.
    PipelineState defaults;
    m_stageStates.fill(0);
    m_stageStates[D3DTSS_COLOROP] = defaults.colorOp;
    m_stageStates[D3DTSS_COLORARG1] = defaults.colorArg1;
    m_stageStates[D3DTSS_COLORARG2] = defaults.colorArg2;
    m_stageStates[D3DTSS_ALPHAOP] = defaults.alphaOp;
    m_stageStates[D3DTSS_ALPHAARG1] = defaults.alphaArg1;
    m_stageStates[D3DTSS_ALPHAARG2] = defaults.alphaArg2;
    m_samplerStates.fill(0);
    m_samplerStates[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    m_samplerStates[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    // Letting go of the texture and stream releases the device's references, and a draw after a
    // Reset needs both the stream and the vertex format set again.
    m_texture.reset();
    m_stream.reset();
    m_fvf = 0;
    m_inScene = false;
}

// A window given to a single Present wins over the device window, and the focus window is the last
// resort. Create insists on at least one of the last two.
HWND Device::presentWindow(HWND overrideWindow) const
{
    if (overrideWindow)
        return overrideWindow;
    return m_parameters.hDeviceWindow ? m_parameters.hDeviceWindow : m_focusWindow;
}

// Right and bottom are exclusive: X = 10 with a width of 100 gives 10..110.
RECT Device::viewportRect() const
{
    return { LONG(m_viewport.X), LONG(m_viewport.Y), LONG(m_viewport.X + m_viewport.Width),
        LONG(m_viewport.Y + m_viewport.Height) };
}

void Device::setCooperation(Cooperation from, Cooperation to)
{
    // The level changes only if it still equals from, so a call that comes at the wrong stage has
    // no effect. Levels go from Ok to Lost, on to NotReset, and back to Ok through a successful
    // Reset.
    Cooperation expected = from;
    m_cooperation.compare_exchange_strong(expected, to);
}

HRESULT Device::TestCooperativeLevel()
{
    switch (m_cooperation.load()) {
    case Cooperation::Lost:
        return D3DERR_DEVICELOST;
    case Cooperation::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    std::lock_guard lock(*m_mutex);
    if (!parameters)
        return D3DERR_INVALIDCALL;
    // A lost device cannot be reset yet; EndDeviceLoss has to move it to NotReset first.
    if (m_cooperation.load() == Cooperation::Lost)
        return D3DERR_DEVICELOST;
    // States go back to their defaults before the back buffer is made. If that then fails, the
    // cooperation level keeps its value, but the states have already been reset.
    resetStates();
    if (HRESULT hr = createBackBuffer(*parameters); FAILED(hr))
        return hr;
    m_cooperation.store(Cooperation::Ok);
    return D3D_OK;
}

HRESULT Device::Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void*)
{
    std::lock_guard lock(*m_mutex);
    // Lost and NotReset get the same answer here; TestCooperativeLevel tells them apart.
    if (m_cooperation.load() != Cooperation::Ok)
        return D3DERR_DEVICELOST;
    PresentTarget& target = CurrentPresentTarget();
    HWND window = presentWindow(overrideWindow);
    SIZE client {};
    if (!target.clientSize(window, client) || client.cx <= 0 || client.cy <= 0)
        return D3D_OK; // nothing of the window is visible

    Surface& back = *m_backBuffer.get();
    // Without rectangles the whole back buffer is stretched over the whole client area. A given
    // source must lie inside the back buffer, and a given destination must not be empty.
    RECT from = source ? *source : back.bounds();
    RECT to = destination ? *destination : RECT { 0, 0, client.cx, client.cy };
    if (!IsInside(from, back) || to.right <= to.left || to.bottom <= to.top)
        return D3DERR_INVALIDCALL;

    SIZE size { to.right - to.left, to.bottom - to.top };
    // The size belongs to whichever form of the front image this call leaves behind: finished
    // pixels in m_front, or m_frontPicture with m_frontPart still to be scaled. GetFrontBufferData
    // depends on these members agreeing.
    m_frontSize = size;
    RECT part {};
    if (auto picture = WaitingPicture(back, from, part)) {
        // Nothing of the back buffer is made, and where the window's pixels allow, the picture goes
        // straight into them; the front is drawn again only if someone asks for it.
        auto scale = [&](uint32_t* pixels, int stride) {
            picture->scale(part, reinterpret_cast<uint8_t*>(pixels), stride, int(size.cx), int(size.cy));
        };
        // The lambda uses picture by reference, so the picture may be moved into m_frontPicture
        // only after drawInPlace has returned. When that call returns false, the same lambda fills
        // m_front instead.
        if (target.drawInPlace(window, to, scale)) {
            m_frontPicture = std::move(picture);
            m_frontPart = part;
            return D3D_OK;
        }
        m_front.resize(size_t(size.cx) * size.cy);
        // Without a picture, m_front counts as the front image. One kept from an earlier Present
        // would make GetFrontBufferData draw the old picture over the new pixels.
        m_frontPicture.reset();
        scale(m_front.data(), int(size.cx * 4));
        target.show(window, m_front.data(), int(size.cx * 4), to);
        return D3D_OK;
    }
    m_front.resize(size_t(size.cx) * size.cy);
    m_frontPicture.reset();
    // BGRA is the byte order of a 32-bit ARGB pixel in little-endian memory, so the scaler's
    // output can be used as m_front's pixels directly.
    ImageView view { {}, AV_PIX_FMT_BGRA, int(size.cx), int(size.cy) };
    view.planes.data[0] = reinterpret_cast<uint8_t*>(m_front.data());
    view.planes.stride[0] = int(size.cx * 4);
    // At equal size the rows are copied without the scaler, so no filter can soften them.
    // from.left counts whole pixels, as the row is read as 32-bit values.
    if (size.cx == from.right - from.left && size.cy == from.bottom - from.top) {
        for (int y = 0; y < size.cy; ++y)
            std::memcpy(&m_front[size_t(y) * size.cx], back.readRow32(from.top + y) + from.left, size_t(size.cx) * 4);
    } else if (!m_scaler.scale(SourceView(back, from), view, D3DTEXF_LINEAR)) {
        return D3DERR_INVALIDCALL;
    }
    target.show(window, m_front.data(), int(size.cx * 4), to);
    return D3D_OK;
}

HRESULT Device::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface)
{
    std::lock_guard lock(*m_mutex);
    // There is one swap chain with one back buffer, so only index 0 is accepted for either. The
    // caller receives a reference of its own and has to release it.
    if (!surface || swapChain != 0 || index != 0)
        return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *surface = m_backBuffer.get();
    return D3D_OK;
}

HRESULT Device::GetFrontBufferData(UINT swapChain, IDirect3DSurface9* destination)
{
    std::lock_guard lock(*m_mutex);
    Surface* target = SurfaceOf(destination);
    if (swapChain != 0 || !target || target->format().format != D3DFMT_A8R8G8B8 || target->isLocked())
        return D3DERR_INVALIDCALL;
    // The fill comes first so that whatever the front image does not reach is opaque black. A
    // front of 800 by 600 read into a surface of 1920 by 1080 fills only the top left part.
    target->fill(target->bounds(), 0xFF000000);
    // Present left only the picture, so its pixels are made now. Dropping the picture afterwards
    // lets a second call reuse them.
    if (m_frontPicture) {
        m_front.resize(size_t(m_frontSize.cx) * m_frontSize.cy);
        m_frontPicture->scale(m_frontPart, reinterpret_cast<uint8_t*>(m_front.data()), int(m_frontSize.cx * 4),
            int(m_frontSize.cx), int(m_frontSize.cy));
        m_frontPicture.reset();
    }
    int width = std::min<int>(target->width(), m_frontSize.cx), height = std::min<int>(target->height(), m_frontSize.cy);
    for (int y = 0; y < height; ++y)
        std::memcpy(target->row32(y), &m_front[size_t(y) * m_frontSize.cx], size_t(width) * 4);
    return D3D_OK;
}

HRESULT Device::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    std::lock_guard lock(*m_mutex);
    Surface *source = SurfaceOf(renderTarget), *target = SurfaceOf(destination);
    // CopyRect neither scales nor converts, so size and format have to match exactly.
    if (!source || !target || source == target || target->isLocked() || source->width() != target->width()
        || source->height() != target->height() || source->format().format != target->format().format)
        return D3DERR_INVALIDCALL;
    CopyRect(*source, source->bounds(), *target, target->bounds());
    return D3D_OK;
}

HRESULT Device::GetRenderTarget(DWORD index, IDirect3DSurface9** surface)
{
    std::lock_guard lock(*m_mutex);
    if (!surface || index != 0)
        return D3DERR_INVALIDCALL;
    m_renderTarget->AddRef();
    *surface = m_renderTarget.get();
    return D3D_OK;
}

HRESULT Device::SetRenderTarget(DWORD index, IDirect3DSurface9* surface)
{
    std::lock_guard lock(*m_mutex);
    Surface* target = SurfaceOf(surface);
    if (index != 0 || !target || !(target->usage() & D3DUSAGE_RENDERTARGET) || !IsRenderable(*target))
        return D3DERR_INVALIDCALL;
    // The new target gains its reference before the assignment releases the old one. Setting the
    // current target again therefore cannot destroy it in between.
    target->AddRef();
    m_renderTarget = ComPtr<Surface>::adopt(target);
    // A new target resets the viewport to its full size, so SetViewport has to be called after
    // this, not before.
    m_viewport = { 0, 0, UINT(target->width()), UINT(target->height()), 0.0f, 1.0f };
    return D3D_OK;
}

HRESULT Device::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
    IDirect3DTexture9** texture, HANDLE*)
{
    std::lock_guard lock(*m_mutex);
    if (!texture || levels > 1)
        return D3DERR_INVALIDCALL;
    Surface* level = Surface::Create(m_mutex, width, height, format, pool, usage);
    if (!level)
        return D3DERR_INVALIDCALL;
    // RGB textures start out as zeros, noted as a deferred fill that a whole-surface upload can
    // make unnecessary. YUV textures get no such fill.
    if (!level->format().isYuv)
        level->deferFill(0);
    *texture = new Texture(ComPtr<Surface>::adopt(level));
    return D3D_OK;
}

HRESULT Device::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
    HANDLE*)
{
    std::lock_guard lock(*m_mutex);
    if (!buffer || length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new VertexBuffer(m_mutex, length, usage, fvf, pool);
    return D3D_OK;
}

HRESULT Device::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
    IDirect3DSurface9** surface, HANDLE*)
{
    std::lock_guard lock(*m_mutex);
    if (!surface)
        return D3DERR_INVALIDCALL;
    // The usage is 0, so SetRenderTarget refuses such a surface, and StretchRect into it converts
    // at once instead of leaving a picture waiting.
    Surface* created = Surface::Create(m_mutex, width, height, format, pool, 0);
    if (!created)
        return D3DERR_INVALIDCALL;
    *surface = created;
    return D3D_OK;
}

HRESULT Device::StretchRect(IDirect3DSurface9* sourceSurface, const RECT* sourceRect,
    IDirect3DSurface9* destinationSurface, const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter)
{
    std::lock_guard lock(*m_mutex);
    Surface *source = SurfaceOf(sourceSurface), *target = SurfaceOf(destinationSurface);
    if (!source || !target || source == target || source->isLocked() || target->isLocked())
        return D3DERR_INVALIDCALL;
    // The cheapest way is tried first: a plain copy for equal size and format, then a picture left
    // waiting in a render target, and scaling or converting at once only when neither applies.
    RECT from = AlignedSource(*source, sourceRect ? *sourceRect : source->bounds());
    RECT to = destinationRect ? *destinationRect : target->bounds();
    if (!IsInside(from, *source) || !IsInside(to, *target))
        return D3DERR_INVALIDCALL;

    bool sameSize = from.right - from.left == to.right - to.left && from.bottom - from.top == to.bottom - to.top;
    if (sameSize && source->format().format == target->format().format) {
        CopyRect(*source, from, *target, to);
        return D3D_OK;
    }
    // A picture bound for a render target waits there unconverted: the scene most likely only passes
    // it on to Present, which converts it at the window's size. Planes the source only refers to are
    // passed on as they are, never copied into it.
    const bool toRenderTarget = sameSize && (target->usage() & D3DUSAGE_RENDERTARGET) && IsRenderable(*target);
    if (toRenderTarget) {
        if (auto picture = source->referredPicture(from)) {
            target->deferPicture(std::move(picture), to);
            return D3D_OK;
        }
    }
    ImageView view = SourceView(*source, from);
    if (toRenderTarget) {
        // Views that yield no 4:2:0 planes go on to the scaler. The waiting picture is used after
        // this call ends, so it takes the result of holdPixels along with the planes that point
        // into the source.
        if (auto planes = Yuv420Planes(view)) {
            target->deferPicture(
                std::make_shared<PendingPicture>(*planes, view.width, view.height, source->holdPixels()), to);
            return D3D_OK;
        }
    }
    return m_scaler.scale(view, TargetView(*target, to), filter) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT Device::ColorFill(IDirect3DSurface9* surface, const RECT* rect, D3DCOLOR color)
{
    std::lock_guard lock(*m_mutex);
    Surface* target = SurfaceOf(surface);
    if (!target || target->isLocked())
        return D3DERR_INVALIDCALL;
    RECT area = rect ? *rect : target->bounds();
    if (!IsInside(area, *target))
        return D3DERR_INVALIDCALL;
    // A whole surface is filled when its pixels are next used, if ever.
    RECT whole = target->bounds();
    if (area.left == 0 && area.top == 0 && area.right == whole.right && area.bottom == whole.bottom)
        target->deferFill(color);
    else
        target->fill(area, color);
    return D3D_OK;
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD)
{
    std::lock_guard lock(*m_mutex);
    // There is no depth or stencil buffer to clear.
    if (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))
        return D3DERR_INVALIDCALL;
    if (!(flags & D3DCLEAR_TARGET))
        return D3D_OK;
    Surface& target = renderTarget();
    // A clear never reaches outside the viewport. It can be deferred only when the viewport spans
    // the whole target, because a deferred fill covers the entire surface.
    RECT viewport = Intersect(viewportRect(), target.bounds());
    if (count == 0 || !rects) {
        RECT whole = target.bounds();
        if (viewport.left == 0 && viewport.top == 0 && viewport.right == whole.right && viewport.bottom == whole.bottom)
            target.deferFill(color);
        else
            target.fill(viewport, color);
        return D3D_OK;
    }
    // Each rectangle is cut to the viewport: with a viewport of 640 by 480, (600, 400)-(700, 500)
    // clears only (600, 400)-(640, 480). One that lies fully outside becomes empty.
    for (DWORD i = 0; i < count; ++i)
        target.fill(Intersect(viewport, RECT { rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2 }), color);
    return D3D_OK;
}

HRESULT Device::BeginScene()
{
    std::lock_guard lock(*m_mutex);
    // Scenes do not nest. draw() refuses to work outside one, and a Reset ends a scene that is
    // still open.
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT Device::EndScene()
{
    std::lock_guard lock(*m_mutex);
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    std::lock_guard lock(*m_mutex);
    if (!matrix)
        return D3DERR_INVALIDCALL;
    // Matrices are only stored here; draw() multiplies them anew for each call, so the order in
    // which they are set does not matter.
    switch (state) {
    case D3DTS_WORLD:
        m_world = *matrix;
        break;
    case D3DTS_VIEW:
        m_view = *matrix;
        break;
    case D3DTS_PROJECTION:
        m_projection = *matrix;
        break;
    default:
        break; // texture transforms have no effect on this pipeline
    }
    return D3D_OK;
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    std::lock_guard lock(*m_mutex);
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD:
        *matrix = m_world;
        return D3D_OK;
    case D3DTS_VIEW:
        *matrix = m_view;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *matrix = m_projection;
        return D3D_OK;
    // SetTransform accepts other states without storing them, so there is no matrix to hand back.
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* viewport)
{
    std::lock_guard lock(*m_mutex);
    // A viewport may end exactly on the target's edge: X = 320 with a width of 320 passes on a
    // target 640 wide.
    if (!viewport || viewport->X + viewport->Width > UINT(renderTarget().width())
        || viewport->Y + viewport->Height > UINT(renderTarget().height()))
        return D3DERR_INVALIDCALL;
    m_viewport = *viewport;
    return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* viewport)
{
    std::lock_guard lock(*m_mutex);
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    std::lock_guard lock(*m_mutex);
    // Any state that fits the table is stored and can be read back, but only those read by
    // pipelineState() and draw() affect the picture.
    if (state >= m_renderStates.size())
        return D3DERR_INVALIDCALL;
    m_renderStates[state] = value;
    return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    std::lock_guard lock(*m_mutex);
    if (!value || state >= m_renderStates.size())
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT Device::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    std::lock_guard lock(*m_mutex);
    // Clearing an unused stage succeeds, so a caller may unbind several stages in a loop.
    if (stage != 0)
        return texture ? D3DERR_INVALIDCALL : D3D_OK; // one texture stage only
    if (texture) {
        texture->AddRef();
        m_texture = ComPtr<Texture>::adopt(static_cast<Texture*>(texture));
    } else {
        m_texture.reset();
    }
    return D3D_OK;
}

HRESULT Device::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    std::lock_guard lock(*m_mutex);
    if (type >= m_stageStates.size())
        return D3DERR_INVALIDCALL;
    // Values for other stages are accepted and dropped, so that setup code written for several
    // stages still succeeds. SetSamplerState treats other samplers the same way.
    if (stage == 0)
        m_stageStates[type] = value;
    return D3D_OK;
}

HRESULT Device::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    std::lock_guard lock(*m_mutex);
    if (type >= m_samplerStates.size())
        return D3DERR_INVALIDCALL;
    if (sampler == 0)
        m_samplerStates[type] = value;
    return D3D_OK;
}

// Only the fixed-function pipeline exists, so null, which selects it, is the only shader accepted.
HRESULT Device::SetVertexShader(IDirect3DVertexShader9* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT Device::SetPixelShader(IDirect3DPixelShader9* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }

HRESULT Device::SetFVF(DWORD fvf)
{
    std::lock_guard lock(*m_mutex);
    // The format is not checked here; LayoutOf refuses an unsupported one when something is drawn.
    m_fvf = fvf;
    return D3D_OK;
}

HRESULT Device::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    std::lock_guard lock(*m_mutex);
    if (stream != 0)
        return D3DERR_INVALIDCALL;
    if (buffer) {
        buffer->AddRef();
        m_stream = ComPtr<VertexBuffer>::adopt(static_cast<VertexBuffer*>(buffer));
    } else {
        m_stream.reset();
    }
    m_streamOffset = offset;
    m_streamStride = stride;
    return D3D_OK;
}

HRESULT Device::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    std::lock_guard lock(*m_mutex);
    if (!m_stream || m_stream->isLocked())
        return D3DERR_INVALIDCALL;
    size_t start = m_streamOffset + size_t(startVertex) * m_streamStride;
    if (start > m_stream->size())
        return D3DERR_INVALIDCALL;
    // Only whole vertices count: a buffer of 100 bytes with start 20 and stride 24 has 80 / 24 = 3
    // left. A stride of zero would divide by zero, so it counts as none, and draw() then refuses
    // the call.
    UINT available = m_streamStride ? UINT((m_stream->size() - start) / m_streamStride) : 0;
    return draw(type, primitiveCount, m_stream->data() + start, m_streamStride, available);
}

HRESULT Device::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride)
{
    std::lock_guard lock(*m_mutex);
    if (!vertices)
        return D3DERR_INVALIDCALL;
    // The caller's array holds exactly the vertices its primitives need.
    UINT needed = type == D3DPT_TRIANGLELIST ? primitiveCount * 3 : primitiveCount + 2;
    return draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride, needed);
}

PipelineState Device::pipelineState() const
{
    PipelineState state;
    state.colorOp = m_stageStates[D3DTSS_COLOROP];
    state.colorArg1 = m_stageStates[D3DTSS_COLORARG1];
    state.colorArg2 = m_stageStates[D3DTSS_COLORARG2];
    state.alphaOp = m_stageStates[D3DTSS_ALPHAOP];
    state.alphaArg1 = m_stageStates[D3DTSS_ALPHAARG1];
    state.alphaArg2 = m_stageStates[D3DTSS_ALPHAARG2];
    state.blend = m_renderStates[D3DRS_ALPHABLENDENABLE] != FALSE;
    state.sourceBlend = m_renderStates[D3DRS_SRCBLEND];
    state.destinationBlend = m_renderStates[D3DRS_DESTBLEND];
    // The magnification filter alone decides, also when a texture is shrunk, and anything other
    // than linear is treated as point sampling.
    state.filter = m_samplerStates[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    state.clip = viewportRect();
    return state;
}

HRESULT Device::draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const uint8_t* vertices, UINT stride, UINT available)
{
    VertexLayout layout;
    // A stride smaller than the layout would make each vertex read into the next one and the last
    // read past the end of the data.
    if (!m_inScene || !LayoutOf(m_fvf, layout) || stride < layout.size)
        return D3DERR_INVALIDCALL;
    // Two triangles need 6 vertices as a list but only 4 as a strip or fan, where each further
    // triangle adds one.
    UINT needed = 0;
    switch (type) {
    case D3DPT_TRIANGLELIST:
        needed = primitiveCount * 3;
        break;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        needed = primitiveCount + 2;
        break;
    default:
        return D3DERR_INVALIDCALL; // points and lines are not drawn by this device
    }
    if (primitiveCount == 0 || needed > available)
        return D3DERR_INVALIDCALL;
    Surface& target = renderTarget();
    Surface* texture = m_texture ? &m_texture->level() : nullptr;
    if (!IsRenderable(target) || (texture && (!IsRenderable(*texture) || texture->isLocked())))
        return D3DERR_WRONGTEXTUREFORMAT;

    // Row vectors: object space times world, view and projection gives clip space.
    D3DXMATRIX transform = m_world * m_view * m_projection;
    // Turns one vertex into a screen position, reading it afresh on each call. Components missing
    // from the layout keep the defaults of ScreenVertex. An index must be below needed, as nothing
    // is checked here.
    auto screen = [&](UINT index) {
        const uint8_t* v = vertices + size_t(index) * stride;
        ScreenVertex out;
        double x = ReadFloat(v), y = ReadFloat(v + 4), z = ReadFloat(v + 8);
        if (layout.pretransformed) {
            // These positions are already in pixels, so neither the matrices nor the viewport's
            // offset apply.
            out.x = x, out.y = y;
        } else {
            const auto& m = transform.m;
            double cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
            double cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
            double cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
            // Replacing a zero w avoids a division by zero.
            if (cw == 0)
                cw = 1;
            // Maps -1..1 to the viewport and turns y around, as it grows downwards on screen. In a
            // viewport of 640 by 480 at the origin, clip position (0, 1) with w = 1 lands on (320,
            // 0), the middle of the top edge.
            out.x = m_viewport.X + (cx / cw + 1) * m_viewport.Width / 2;
            out.y = m_viewport.Y + (1 - cy / cw) * m_viewport.Height / 2;
        }
        if (layout.diffuse >= 0)
            std::memcpy(&out.diffuse, v + layout.diffuse, 4);
        if (layout.texture >= 0)
            out.u = ReadFloat(v + layout.texture), out.v = ReadFloat(v + layout.texture + 4);
        return out;
    };

    PipelineState state = pipelineState();
    DWORD cull = m_renderStates[D3DRS_CULLMODE];
    auto culled = [&](const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
        // Clockwise on screen has a positive area with y growing downwards.
        double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // The corners (0,0), (8,0), (0,8) have an area of 64, so they survive D3DCULL_CCW and are
        // dropped by D3DCULL_CW. A triangle with no area is not culled here.
        return (cull == D3DCULL_CCW && area < 0) || (cull == D3DCULL_CW && area > 0);
    };
    auto triangle = [&](UINT ia, UINT ib, UINT ic) {
        ScreenVertex a = screen(ia), b = screen(ib), c = screen(ic);
        if (!culled(a, b, c))
            DrawTriangle(target, texture, a, b, c, state);
    };

    // A quad covers the target only if neither of its triangles is culled; the second as the loop forms it.
    UINT second[3] = { 0, 2, 3 };
    // The loop below draws a strip's second triangle as 2, 1, 3, and the culling test has to see
    // the same winding.
    if (type == D3DPT_TRIANGLESTRIP)
        second[0] = 2, second[1] = 1;
    // CoversOpaquely has to come first: it lets only calls with four vertices through, and the
    // tests after it read vertex 3, which a single triangle does not have.
    if (CoversOpaquely(type, primitiveCount, screen, texture, state, target.bounds())
        && !culled(screen(0), screen(1), screen(2))
        && !culled(screen(second[0]), screen(second[1]), screen(second[2]))) {
        // Every pixel is about to be replaced, so a fill still waiting need not be made. If the
        // pixels cannot be shared below, the loop paints the quad in the usual way.
        target.dropDeferredFill();
        // A texture drawn texel for texel over the whole target: the target takes its pixels as they are.
        if (MapsTexelsToPixels(screen, *texture, target) && target.shareFrom(*texture))
            return D3D_OK;
    }
    // Each odd triangle of a strip swaps its first two vertices: vertices 0 to 3 give 0, 1, 2 and
    // then 2, 1, 3. Without the swap, every second triangle would wind the other way and could be
    // culled.
    for (UINT i = 0; i < primitiveCount; ++i) {
        if (type == D3DPT_TRIANGLELIST)
            triangle(i * 3, i * 3 + 1, i * 3 + 2);
        else if (type == D3DPT_TRIANGLEFAN)
            triangle(0, i + 1, i + 2);
        else if (i % 2 == 0)
            triangle(i, i + 1, i + 2);
        else
            triangle(i + 1, i, i + 2);
    }
    return D3D_OK;
}

void LoseDevice(IDirect3DDevice9* device)
{
    // Only a working device can be lost; one that is already waiting for its Reset stays as it is.
    if (device)
        static_cast<Device*>(device)->setCooperation(Device::Cooperation::Ok, Device::Cooperation::Lost);
}

void LoseAllDevices()
{
    // The lock keeps each device in the set from being destroyed during the loop. setCooperation
    // does not take the device's own mutex, so the loop need not wait for a draw or Present
    // running on another thread.
    std::lock_guard lock(g_devicesLock);
    for (Device* device : g_devices)
        device->setCooperation(Device::Cooperation::Ok, Device::Cooperation::Lost);
}

void EndDeviceLoss(IDirect3DDevice9* device)
{
    // Afterwards TestCooperativeLevel reports D3DERR_DEVICENOTRESET and Reset is allowed again. A
    // device that was never lost is left alone.
    if (device)
        static_cast<Device*>(device)->setCooperation(Device::Cooperation::Lost, Device::Cooperation::NotReset);
}

} // namespace morvel::d3d9
