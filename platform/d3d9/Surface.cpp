#include "d3d9/Surface.h"

#include "d3d9/SurfacePlanes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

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

// Copies the pixels of a one-plane surface that lie outside `keep`.
void CopyOutside(const uint8_t* from, uint8_t* to, int pitch, int height, int bytesPerPixel, const RECT& keep)
{
    size_t left = size_t(keep.left) * bytesPerPixel, right = size_t(keep.right) * bytesPerPixel;
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = from + ptrdiff_t(y) * pitch;
        uint8_t* target = to + ptrdiff_t(y) * pitch;
        if (y < keep.top || y >= keep.bottom || keep.left >= keep.right) {
            std::memcpy(target, source, size_t(pitch));
            continue;
        }
        std::memcpy(target, source, left);
        std::memcpy(target + right, source + right, size_t(pitch) - right);
    }
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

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
    , m_storage(std::make_shared<Storage>())
    , m_bytes(SurfaceBytes(format, m_pitch, height))
{
    // Reserved, not touched: the pages are only mapped once the pixels are first used.
    m_storage->bytes.reserve(m_bytes);
}

uint8_t* Surface::bytesOf(Storage& storage)
{
    if (storage.bytes.size() != m_bytes)
        storage.bytes.resize(m_bytes);
    return storage.bytes.data();
}

std::shared_ptr<Surface::Storage> Surface::idleStorage()
{
    for (auto it = m_retired.begin(); it != m_retired.end(); ++it) {
        if (it->use_count() == 1) {
            std::shared_ptr<Storage> idle = std::move(*it);
            m_retired.erase(it);
            return idle;
        }
    }
    return std::make_shared<Storage>();
}

std::shared_ptr<const void> Surface::holdPixels()
{
    bytesOf(*m_storage);
    return m_storage;
}

void Surface::deferFill(D3DCOLOR color)
{
    m_deferredFill = true;
    m_deferredColor = color;
    m_picture.reset();
    m_referred = {};
}

void Surface::deferPicture(std::shared_ptr<const PendingPicture> picture, const RECT& area)
{
    // Only one picture waits: one that this one does not hide is converted first.
    if (m_picture && !Contains(area, m_pictureArea))
        writable(kNothing);
    // A picture over the whole surface leaves nothing of a fill that waits.
    if (Contains(area, bounds()))
        m_deferredFill = false;
    m_picture = std::move(picture);
    m_pictureArea = area;
}

std::shared_ptr<const PendingPicture> Surface::pictureCovering(const RECT& rect, RECT& area) const
{
    if (!m_picture || !Contains(m_pictureArea, rect))
        return nullptr;
    area = m_pictureArea;
    return m_picture;
}

bool Surface::shareFrom(Surface& source)
{
    // Only one-plane RGB surfaces of one device share, two at a time, and only where the buffer given
    // up here can serve the first of the two that writes.
    bool alike = &source != this && source.m_mutex == m_mutex && &source.m_format == &m_format
        && source.m_width == m_width && source.m_height == m_height && !m_format.isYuv
        && m_format.layout == PlaneLayout::Packed;
    if (!alike || m_locked || source.m_locked)
        return false;
    if (m_storage != source.m_storage) {
        if (source.m_storage.use_count() > 1 || m_storage.use_count() > 1)
            return false;
        std::shared_ptr<Storage> freed = std::exchange(m_storage, source.m_storage);
        freed->spare.reset();
        m_storage->spare = std::move(freed);
    }
    // A fill still waiting on the source waits here too: each side makes it on its first write, into
    // memory of its own, so a picture waiting over part of it is still presented straight.
    m_deferredFill = source.m_deferredFill;
    m_deferredColor = source.m_deferredColor;
    m_picture = source.m_picture;
    m_pictureArea = source.m_pictureArea;
    return true;
}

bool Surface::referPlanes(const Yuv420Source& planes, const RECT& area, std::shared_ptr<const void> owner)
{
    std::lock_guard lock(*m_mutex);
    if (m_format.layout != PlaneLayout::YV12 || planes.chromaStep != 1 || !owner || m_locked || area.left != 0
        || area.top != 0 || !IsInside(area, *this))
        return false;
    // Only one set of planes is referred to: one that these do not hide is copied in first.
    if (m_referred.owner && !Contains(area, m_referred.area))
        writable(kNothing);
    if (Contains(area, bounds()))
        m_deferredFill = false;
    m_referred = { planes, area, std::move(owner) };
    return true;
}

std::shared_ptr<const PendingPicture> Surface::referredPicture(const RECT& rect) const
{
    if (!m_referred.owner || !Contains(m_referred.area, rect) || rect.left % 2 || rect.top % 2)
        return nullptr;
    return std::make_shared<PendingPicture>(PlanesFrom(m_referred.planes, rect.left, rect.top),
        rect.right - rect.left, rect.bottom - rect.top, m_referred.owner);
}

void Surface::copyReferredPlanes(uint8_t* bytes)
{
    const ReferredPlanes referred = std::exchange(m_referred, {});
    const PlaneSet out = PlanesOf(m_format, bytes, m_pitch, m_height, referred.area);
    const int width = referred.area.right, height = referred.area.bottom;
    // Chroma covers odd edges, rounded up, as far as the surface's own chroma reaches.
    const int chromaWidth = std::min((width + 1) / 2, m_width / 2), chromaHeight = std::min((height + 1) / 2, m_height / 2);
    auto copy = [](const uint8_t* from, int fromStride, uint8_t* to, int toStride, int bytes, int rows) {
        for (int row = 0; row < rows; ++row)
            std::memcpy(to + ptrdiff_t(row) * toStride, from + ptrdiff_t(row) * fromStride, size_t(bytes));
    };
    copy(referred.planes.y, referred.planes.yStride, out.data[0], out.stride[0], width, height);
    copy(referred.planes.u, referred.planes.chromaStride, out.data[1], out.stride[1], chromaWidth, chromaHeight);
    copy(referred.planes.v, referred.planes.chromaStride, out.data[2], out.stride[2], chromaWidth, chromaHeight);
}

const uint8_t* Surface::readable()
{
    return hasDeferredWork() ? writable(kNothing) : bytesOf(*m_storage);
}

uint8_t* Surface::writable(const RECT& overwritten)
{
    if (m_picture && Contains(overwritten, m_pictureArea))
        m_picture.reset();
    if (m_referred.owner && Contains(overwritten, m_referred.area))
        m_referred = {};
    if (m_storage.use_count() > 1) {
        // Two surfaces share the pixels (see shareFrom), and the spare is this one's; or pictures
        // hold them, and the surface moves to memory of its own.
        std::shared_ptr<Storage> own;
        if (m_storage->spare) {
            own = std::move(m_storage->spare);
        } else {
            own = idleStorage();
            if (m_retired.size() == kRetiredKept)
                m_retired.erase(m_retired.begin());
            m_retired.push_back(m_storage);
        }
        const uint8_t* from = bytesOf(*m_storage);
        uint8_t* to = bytesOf(*own);
        if (m_deferredFill || Contains(overwritten, bounds())) {
            // nothing of the old pixels stays
        } else if (m_format.layout == PlaneLayout::Packed) {
            CopyOutside(from, to, m_pitch, m_height, m_format.bytesPerPixel, overwritten);
        } else {
            std::memcpy(to, from, m_bytes);
        }
        m_storage = std::move(own);
    } else if (m_storage->spare) {
        m_storage->spare.reset(); // the other surface has let go
    }
    uint8_t* bytes = bytesOf(*m_storage);
    if (m_deferredFill) {
        m_deferredFill = false;
        FillRect(m_format, bytes, m_pitch, m_height, bounds(), m_deferredColor);
    }
    if (m_picture) {
        auto picture = std::move(m_picture);
        picture->convert(PlanesOf(m_format, bytes, m_pitch, m_height, m_pictureArea).data[0], m_pitch);
    }
    if (m_referred.owner)
        copyReferredPlanes(bytes);
    return bytes;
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
    // A read-only lock leaves shared pixels shared; a discarding one promises to replace the area.
    uint8_t* base = flags & D3DLOCK_READONLY ? const_cast<uint8_t*>(readable())
        : flags & D3DLOCK_DISCARD          ? writable(area)
                                           : writable(kNothing);
    locked->pBits = PlanesOf(m_format, base, m_pitch, m_height, area).data[0];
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

HRESULT ReferSurfacePlanes(
    IDirect3DSurface9* surface, const Yuv420Source& planes, const RECT& area, std::shared_ptr<const void> owner)
{
    if (!surface || !planes.y || !planes.u || !planes.v)
        return D3DERR_INVALIDCALL;
    return static_cast<Surface*>(surface)->referPlanes(planes, area, std::move(owner)) ? D3D_OK : D3DERR_INVALIDCALL;
}

bool IsInside(const RECT& rect, const Surface& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom
        && rect.right <= surface.width() && rect.bottom <= surface.height();
}

} // namespace morvel::d3d9
