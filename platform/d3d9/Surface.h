// A surface in plain memory: pixels in one of the formats of PixelFormat, lockable by the caller.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "d3d9/D3D9Interfaces.h"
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

    // The device's own access; callers hold the device mutex.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int pitch() const { return m_pitch; }
    RECT bounds() const { return { 0, 0, m_width, m_height }; }
    const PixelFormat& format() const { return m_format; }
    DWORD usage() const { return m_usage; }
    bool isLocked() const { return m_locked; }
    uint8_t* bits() { return resolved(); }
    uint32_t* row32(int y) { return reinterpret_cast<uint32_t*>(resolved() + ptrdiff_t(y) * m_pitch); }
    PlaneSet planes(const RECT& rect) { return PlanesOf(m_format, resolved(), m_pitch, m_height, rect); }
    void fill(const RECT& rect, D3DCOLOR color) { FillRect(m_format, resolved(), m_pitch, m_height, rect, color); }

    // A fill of the whole surface may wait until the pixels are next read or written, and is dropped
    // when a draw covers every pixel first: a scene's clear before its picture costs nothing then.
    void deferFill(D3DCOLOR color);
    void dropDeferredFill() { m_deferredFill = false; }

private:
    Surface(DeviceMutex mutex, int width, int height, const PixelFormat& format, D3DPOOL pool, DWORD usage);
    uint8_t* resolved();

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
    std::vector<uint8_t> m_bits;
};

// Whether a rectangle lies inside a surface and is not empty.
bool IsInside(const RECT& rect, const Surface& surface);

} // namespace morvel::d3d9
