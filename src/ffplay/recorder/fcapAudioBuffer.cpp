/*
 * Wraps or allocates one audio block; m_buffer serves both kinds alike, while m_owned is set only
 * for allocated memory and frees it on destruction.
 */
#include "fcapAudioBuffer.h"

#include "core/Trace.h"

#include <cstring>
#include <new>

fcapAudioBuffer::fcapAudioBuffer(uint8_t* buffer, size_t size)
    : m_buffer(buffer)
    , m_size(buffer ? size : 0)
{
}

fcapAudioBuffer::fcapAudioBuffer(size_t size)
    : m_owned(new (std::nothrow) uint8_t[size])
{
    if (!m_owned) {
        TRACE(L"Out of memory for audio buffer!");
        return;
    }
    m_buffer = m_owned.get();
    m_size = size;
}

void fcapAudioBuffer::Zero()
{
    if (m_buffer)
        std::memset(m_buffer, 0, m_size);
}
