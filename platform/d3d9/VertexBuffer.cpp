/*
 * Hands out pointers into one byte vector sized at construction, while a flag kept under the
 * device mutex allows one lock at a time.
 */
#include "d3d9/VertexBuffer.h"

namespace morvel::d3d9 {

VertexBuffer::VertexBuffer(DeviceMutex mutex, UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : m_mutex(std::move(mutex))
    , m_usage(usage)
    , m_fvf(fvf)
    , m_pool(pool)
    , m_bytes(length)
{
}

HRESULT VertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD flags)
{
    // Size is compared with what remains after offset because a 32-bit offset + size could wrap:
    // of 100 bytes, offset 60 admits size 40 but not 41.
    std::lock_guard lock(*m_mutex);
    // A size of 0 locks from the offset to the end.
    if (!data || m_locked || offset > m_bytes.size() || size > m_bytes.size() - offset)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT VertexBuffer::Unlock()
{
    std::lock_guard lock(*m_mutex);
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

HRESULT VertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = { D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, m_usage, m_pool, UINT(m_bytes.size()), m_fvf };
    return D3D_OK;
}

} // namespace morvel::d3d9
