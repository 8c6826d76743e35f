#include "d3d9/Surface.h"

#include <new>

namespace morvel::d3d9 {

namespace {

// Rows start on 32-byte boundaries; planar formats keep that for their half-pitch chroma rows.
constexpr int kRowAlignment = 32;

int PitchFor(const PixelFormat& format, int width)
{
    int alignment = format.layout == PlaneLayout::YV12 ? kRowAlignment * 2 : kRowAlignment;
    int bytes = width * format.bytesPerPixel;
    return (bytes + alignment - 1) / alignment * alignment;
}

bool PairsPixels(const PixelFormat& format) { return format.isYuv; }
bool PairsRows(const PixelFormat& format) { return format.layout != PlaneLayout::Packed; }

} // namespace

Surface* Surface::Create(DeviceMutex mutex, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool, DWORD usage)
{
    const PixelFormat* info = FindPixelFormat(format);
    constexpr UINT kLargest = 16384;
    if (!info || width == 0 || height == 0 || width > kLargest || height > kLargest)
        return nullptr;
    if ((PairsPixels(*info) && width % 2) || (PairsRows(*info) && height % 2))
        return nullptr;
    try {
        return new Surface(std::move(mutex), int(width), int(height), *info, pool, usage);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Surface::Surface(DeviceMutex mutex, int width, int height, const PixelFormat& format, D3DPOOL pool, DWORD usage)
    : m_mutex(std::move(mutex))
    , m_width(width)
    , m_height(height)
    , m_pitch(PitchFor(format, width))
    , m_format(format)
    , m_pool(pool)
    , m_usage(usage)
    , m_bits(SurfaceBytes(format, m_pitch, height))
{
}

void Surface::deferFill(D3DCOLOR color)
{
    m_deferredFill = true;
    m_deferredColor = color;
}

uint8_t* Surface::resolved()
{
    if (m_deferredFill) {
        m_deferredFill = false;
        FillRect(m_format, m_bits.data(), m_pitch, m_height, bounds(), m_deferredColor);
    }
    return m_bits.data();
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = { m_format.format, D3DRTYPE_SURFACE, m_usage, m_pool, D3DMULTISAMPLE_NONE, 0, UINT(m_width),
        UINT(m_height) };
    return D3D_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    std::lock_guard lock(*m_mutex);
    RECT area = rect ? *rect : bounds();
    if (!locked || m_locked || !IsInside(area, *this))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    locked->Pitch = m_pitch;
    locked->pBits = planes(area).data[0];
    return D3D_OK;
}

HRESULT Surface::UnlockRect()
{
    std::lock_guard lock(*m_mutex);
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

bool IsInside(const RECT& rect, const Surface& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom
        && rect.right <= surface.width() && rect.bottom <= surface.height();
}

} // namespace morvel::d3d9
