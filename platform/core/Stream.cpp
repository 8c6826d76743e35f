/*
 * Implements IStream over a global memory block, together with the functions that create such a
 * stream and get its block back. The stream holds only the handle, a position and an ownership
 * flag; it asks GlobalSize for the length when needed, so a resize made elsewhere is noticed. Read
 * and Write lock the block just for the copy and then advance the position, which Seek sets
 * freely. The last Release destroys the object and, if it owns the block, frees that too.
 */
#include "core/Stream.h"

#include "core/GlobalMemory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

// The stream's position may lie past the block's end: reads there give nothing, a write there
// grows the block first. A stream is used by one thread at a time, as COM's are; its reference
// count may be moved by any.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL memory, bool owns) : m_memory(memory), m_owns(owns) { }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // One pointer serves these three interfaces because they form a single inheritance chain.
        // The added reference belongs to the caller.
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            AddRef();
            *object = static_cast<IStream*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        // The count is kept in a local because the member is gone after the delete.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Read(void* buffer, ULONG bytes, ULONG* read) override
    {
        // Cleared first, so a failed read reports 0 bytes.
        if (read)
            *read = 0;
        if (!buffer && bytes)
            return STG_E_INVALIDPOINTER;
        const SIZE_T size = GlobalSize(m_memory);
        // The position is compared first because size - m_position would wrap around when it lies
        // past the end. With size 10 and position 8, a request for 5 bytes gives 2 and S_FALSE.
        const ULONG count = m_position >= size ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(bytes, size - m_position));
        if (count) {
            const auto* data = static_cast<const unsigned char*>(GlobalLock(m_memory));
            if (!data)
                return E_FAIL;
            std::memcpy(buffer, data + m_position, count);
            GlobalUnlock(m_memory);
            m_position += count;
        }
        if (read)
            *read = count;
        return count == bytes ? S_OK : S_FALSE;
    }

    HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!buffer && bytes)
            return STG_E_INVALIDPOINTER;
        // An empty write returns before the growth step, so it does not extend the block even when
        // the position is past its end.
        if (bytes == 0)
            return S_OK;
        // Seek keeps the position within the signed 64-bit range, so this unsigned sum does not
        // wrap. With size 4 and position 6, writing 3 bytes needs a block of 9.
        const ULONGLONG end = m_position + bytes;
        // Growing comes before locking because a movable block may change address when
        // reallocated.
        if (end > GlobalSize(m_memory) && !Grow(end))
            return STG_E_MEDIUMFULL;
        auto* data = static_cast<unsigned char*>(GlobalLock(m_memory));
        if (!data)
            return E_FAIL;
        std::memcpy(data + m_position, buffer, bytes);
        GlobalUnlock(m_memory);
        m_position = end;
        if (written)
            *written = bytes;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override
    {
        long long base = 0;
        switch (origin) {
        case STREAM_SEEK_SET: base = 0; break;
        case STREAM_SEEK_CUR: base = static_cast<long long>(m_position); break;
        case STREAM_SEEK_END: base = static_cast<long long>(GlobalSize(m_memory)); break;
        default: return STG_E_INVALIDFUNCTION;
        }
        long long target = 0;
        // A target before the start or beyond the signed range is refused with the position
        // unchanged. From the end of a 10-byte block, -3 gives 7 and -11 fails.
        if (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0)
            return STG_E_INVALIDFUNCTION;
        m_position = static_cast<ULONGLONG>(target);
        if (position)
            position->QuadPart = m_position;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override
    {
        // Checked before the cast, which could otherwise cut a large 64-bit size down to a small
        // one where SIZE_T is narrower.
        if (size.QuadPart > std::numeric_limits<SIZE_T>::max() / 2)
            return STG_E_MEDIUMFULL;
        return GlobalReAlloc(m_memory, static_cast<SIZE_T>(size.QuadPart), 0) ? S_OK : STG_E_MEDIUMFULL;
    }

    HRESULT Stat(STATSTG* stat, DWORD) override
    {
        if (!stat)
            return STG_E_INVALIDPOINTER;
        *stat = STATSTG {};
        // The other fields stay zero whatever the flags say, so pwcsName is null and the caller
        // has no name to free.
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = GlobalSize(m_memory);
        return S_OK;
    }

    HGLOBAL Memory() const { return m_memory; }

private:
    // Private, so code outside the class cannot delete an HGlobalStream directly or put one on the
    // stack; its life ends through Release.
    ~HGlobalStream() override
    {
        if (m_owns)
            GlobalFree(m_memory);
    }

    bool Grow(ULONGLONG size)
    {
        if (size > std::numeric_limits<SIZE_T>::max() / 2)
            return false;
        // Without GMEM_MOVEABLE a fixed block does not move, so the handle stays valid.
        return GlobalReAlloc(m_memory, static_cast<SIZE_T>(size), 0) != nullptr;
    }

    // Starts at 1 for the reference that CreateStreamOnHGlobal hands to its caller.
    std::atomic<ULONG> m_references { 1 };
    HGLOBAL m_memory;
    bool m_owns;
    ULONGLONG m_position { 0 };
};

} // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    if (!memory) {
        // If deleteOnRelease is false, this new block becomes the caller's to free, with the
        // handle obtained through GetHGlobalFromStream.
        memory = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!memory)
            return E_OUTOFMEMORY;
    } else if (GlobalLock(memory)) {
        // The lock was only a test that the handle is usable, so it is undone at once.
        GlobalUnlock(memory);
    } else {
        return E_INVALIDARG;
    }
    *stream = new HGlobalStream(memory, deleteOnRelease);
    return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory)
{
    if (!stream || !memory)
        return E_INVALIDARG;
    // Another implementation of IStream has no such block and is refused, leaving the output
    // untouched.
    auto* own = dynamic_cast<HGlobalStream*>(stream);
    if (!own)
        return E_INVALIDARG;
    *memory = own->Memory();
    return S_OK;
}
