/*
 * Keeps a file's contents in one global memory block with a cursor, a length and a capacity, the
 * length never exceeding the capacity. Write has Reserve make room before it locks the block, then
 * copies at the cursor and extends the length if needed. Detach and SetHandle pass ownership of
 * the block out and in.
 */
#include "afx/CSharedFile.h"

#include <algorithm>
#include <cstring>

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : m_allocFlags(allocFlags)
    , m_growBytes(std::max(growBytes, 1u))
{
}

CSharedFile::~CSharedFile() { Free(); }

void CSharedFile::Free()
{
    if (m_memory)
        GlobalFree(m_memory);
    m_memory = nullptr;
    m_capacity = m_size = m_position = 0;
}

void CSharedFile::Close() { Free(); }

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL memory = m_memory;
    m_memory = nullptr;
    m_capacity = m_size = m_position = 0;
    return memory;
}

void CSharedFile::SetHandle(HGLOBAL memory, BOOL allowGrow)
{
    Free();
    m_memory = memory;
    // The block's whole size counts as file contents, and Free has put the cursor at 0.
    m_capacity = m_size = memory ? GlobalSize(memory) : 0;
    m_allowGrow = allowGrow != FALSE;
}

bool CSharedFile::Reserve(size_t bytes)
{
    if (bytes <= m_capacity)
        return true;
    if (!m_allowGrow)
        return false;
    // Rounds up to whole steps: with a step of 4096, 5000 bytes take 2 steps, or 8192. If 9000 are
    // needed next, 3 steps make 12288, but doubling gives 16384 and wins.
    const size_t steps = (bytes + m_growBytes - 1) / m_growBytes;
    const size_t wanted = std::max(steps * m_growBytes, m_capacity * 2);
    // The result goes into a local first, because a failed reallocation leaves the old block valid
    // and still owned.
    HGLOBAL grown = m_memory ? GlobalReAlloc(m_memory, wanted, m_allocFlags) : GlobalAlloc(m_allocFlags, wanted);
    if (!grown)
        return false;
    m_memory = grown;
    m_capacity = wanted;
    return true;
}

UINT CSharedFile::Read(void* buffer, UINT count)
{
    if (!m_memory || m_position >= m_size || !buffer)
        return 0;
    const size_t take = std::min<size_t>(count, m_size - m_position);
    const auto* data = static_cast<const char*>(GlobalLock(m_memory));
    if (!data)
        return 0;
    std::memcpy(buffer, data + m_position, take);
    GlobalUnlock(m_memory);
    m_position += take;
    return static_cast<UINT>(take);
}

BOOL CSharedFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return TRUE;
    if (!buffer || !Reserve(m_position + count))
        return FALSE;
    auto* data = static_cast<char*>(GlobalLock(m_memory));
    if (!data)
        return FALSE;
    std::memcpy(data + m_position, buffer, count);
    GlobalUnlock(m_memory);
    m_position += count;
    // Overwriting inside the file must not shorten it.
    m_size = std::max(m_size, m_position);
    return TRUE;
}

ULONGLONG CSharedFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(m_position);
    else if (from == end)
        base = static_cast<LONGLONG>(m_size);
    // Positions before the start become 0: with a length of 100, -120 from the end gives 0.
    // Positions past the end are kept, and Read returns 0 there.
    m_position = static_cast<size_t>(std::max<LONGLONG>(base + offset, 0));
    return m_position;
}
