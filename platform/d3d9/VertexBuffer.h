// Vertices in plain memory, described by a flexible vertex format.
#pragma once

#include <vector>

#include "d3d9/Surface.h"

namespace morvel::d3d9 {

class VertexBuffer final : public RefCounted<IDirect3DVertexBuffer9> {
public:
    VertexBuffer(DeviceMutex mutex, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    // Takes neither the mutex nor the lock flag into account; the caller holds the device mutex
    // while reading.
    const uint8_t* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    bool isLocked() const { return m_locked; }

private:
    // Shared with the device and recursive, so a thread already holding it can still call Lock.
    DeviceMutex m_mutex;
    DWORD m_usage { 0 };
    DWORD m_fvf { 0 };
    D3DPOOL m_pool { D3DPOOL_DEFAULT };
    bool m_locked { false };
    // Zero-filled and never resized, so pointers from Lock stay valid while the buffer lives.
    std::vector<uint8_t> m_bytes;
};

} // namespace morvel::d3d9
