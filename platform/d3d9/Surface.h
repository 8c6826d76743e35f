// A surface in plain memory: pixels in one of the formats of PixelFormat, lockable by the caller.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "d3d9/D3D9Interfaces.h"
#include "d3d9/PendingPicture.h"
#include "d3d9/PixelFormat.h"
#include "d3d9/RefCounted.h"

namespace morvel::d3d9 {

// The lock of one device; every call on the device and on its resources holds it.
using DeviceMutex = std::shared_ptr<std::recursive_mutex>;

class Surface final : public RefCounted<IDirect3DSurface9> {
public:
    // Null when the size or format cannot be made (odd sizes for formats that pair pixels).
    static Surface* Create(DeviceMutex mutex, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool, DWORD usage);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    // The device's own access; callers hold the device mutex. Render targets may share their pixels
    // with a texture (see shareFrom): reads leave the sharing alone, writes end it for this surface.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int pitch() const { return m_pitch; }
    RECT bounds() const { return { 0, 0, m_width, m_height }; }
    const PixelFormat& format() const { return m_format; }
    DWORD usage() const { return m_usage; }
    bool isLocked() const { return m_locked; }

    const uint32_t* readRow32(int y) { return reinterpret_cast<const uint32_t*>(readable() + ptrdiff_t(y) * m_pitch); }
    // libswscale takes mutable plane pointers even for what it only reads.
    PlaneSet readPlanes(const RECT& rect)
    {
        return PlanesOf(m_format, const_cast<uint8_t*>(readable()), m_pitch, m_height, rect);
    }

    uint8_t* bits() { return writable(kNothing); }
    uint32_t* row32(int y) { return reinterpret_cast<uint32_t*>(writable(kNothing) + ptrdiff_t(y) * m_pitch); }
    // For a caller about to replace every pixel of `rect`: what it replaces is never copied.
    PlaneSet overwrite(const RECT& rect) { return PlanesOf(m_format, writable(rect), m_pitch, m_height, rect); }
    void fill(const RECT& rect, D3DCOLOR color) { FillRect(m_format, writable(rect), m_pitch, m_height, rect, color); }

    // A fill of the whole surface may wait until the pixels are next read or written, and is dropped
    // when a draw covers every pixel first: a scene's clear before its picture costs nothing then.
    void deferFill(D3DCOLOR color);
    void dropDeferredFill() { m_deferredFill = false; }

    // A picture converted into `area` when the pixels are next read or written, over whatever the
    // surface holds there until then; a write that replaces all of `area` drops it.
    void deferPicture(std::shared_ptr<const PendingPicture> picture, const RECT& area);
    // The waiting picture when it alone decides every pixel of `rect`, with the area it covers.
    std::shared_ptr<const PendingPicture> pictureCovering(const RECT& rect, RECT& area) const;

    // Takes the pixels of a surface of the same size and format without copying them, as a draw of
    // the whole texture onto the whole target would, its waiting fill and picture included; each surface
    // copies on its next write. False when the two cannot share, and the caller draws instead.
    bool shareFrom(Surface& source);

    // Keeps the present pixels as they are for whoever holds the result (a picture that refers to
    // them instead of copying them): the surface's next write goes to other memory.
    std::shared_ptr<const void> holdPixels();

    // A 'YV12' surface shows `planes` in `area` (from its top-left corner) where they lie: they are
    // copied in only when the surface's own pixels are next read or written, and not at all when a
    // write replaces the area first. `owner` keeps them alive and unchanged. False for other formats
    // and areas, and the caller copies. Takes the device mutex.
    bool referPlanes(const Yuv420Source& planes, const RECT& area, std::shared_ptr<const void> owner);
    // The referred planes as a picture of `rect`, when they alone hold all of it and it starts on a
    // chroma sample; null otherwise.
    std::shared_ptr<const PendingPicture> referredPicture(const RECT& rect) const;

private:
    // Pixels, and while two surfaces share them, the buffer the first of the two to write takes
    // instead (the one the sharing freed), so that a write never allocates. The bytes are only
    // reserved until first used: a surface that is never drawn costs no memory.
    struct Storage {
        std::vector<uint8_t> bytes;
        std::shared_ptr<Storage> spare;
    };
    static constexpr RECT kNothing { 0, 0, 0, 0 };
    static constexpr size_t kRetiredKept = 2;

    Surface(DeviceMutex mutex, int width, int height, const PixelFormat& format, D3DPOOL pool, DWORD usage);
    const uint8_t* readable();
    uint8_t* writable(const RECT& overwritten);
    bool hasDeferredWork() const { return m_deferredFill || m_picture || m_referred.owner; }
    void copyReferredPlanes(uint8_t* bytes);
    uint8_t* bytesOf(Storage& storage);
    std::shared_ptr<Storage> idleStorage();

    DeviceMutex m_mutex;
    int m_width { 0 };
    int m_height { 0 };
    int m_pitch { 0 };
    const PixelFormat& m_format;
    D3DPOOL m_pool { D3DPOOL_DEFAULT };
    DWORD m_usage { 0 };
    bool m_locked { false };
    bool m_deferredFill { false };
    D3DCOLOR m_deferredColor { 0 };
    std::shared_ptr<const PendingPicture> m_picture;
    RECT m_pictureArea { 0, 0, 0, 0 };
    // Planes of another owner standing for `area` (see referPlanes); none while `owner` is null.
    struct ReferredPlanes {
        Yuv420Source planes {};
        RECT area { 0, 0, 0, 0 };
        std::shared_ptr<const void> owner;
    } m_referred;
    std::shared_ptr<Storage> m_storage;
    // Earlier storages that held pixels may still hold; the surface writes into one again once free.
    std::vector<std::shared_ptr<Storage>> m_retired;
    size_t m_bytes { 0 };
};

// Whether a rectangle lies inside a surface and is not empty.
bool IsInside(const RECT& rect, const Surface& surface);

} // namespace morvel::d3d9
