/*
 * Reads AVI files through reference-counted file and stream objects, and provides the flat AVIFile
 * functions over them. AVIFileOpenW either hands a writing mode to the writer or parses the file
 * into an AviIndex, which the file object and its streams then share read-only. A stream object is
 * a position in that index plus a read-ahead buffer of its own. The flat functions check the
 * handle and forward to the interface, so they serve reading and writing objects alike.
 */
#include "vfw/AviFile.h"

#include "vfw/AviIndex.h"
#include "vfw/AviFileWriter.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

using morvel::vfw::AviIndex;
using morvel::vfw::AviStream;

namespace {

LONG ClampToLong(uint64_t value)
{
    return LONG(std::min<uint64_t>(value, LONG_MAX));
}

// COM-style lifetime: the last Release deletes. Streams share the file's index.
class AviStreamReader final : public IAVIStream {
public:
    // The stream number isn't checked here; GetStream passes positions it has just found in the
    // index. The count starts at 1, so the caller owns the new object and must release it.
    AviStreamReader(std::shared_ptr<const AviIndex> index, size_t stream)
        : m_index(std::move(index))
        , m_stream(stream)
    {
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The count is kept in a local because m_refs is gone once the object deletes itself.
        const ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }

    HRESULT Info(AVISTREAMINFOW* psi, LONG lSize) override
    {
        if (!psi || lSize < 0)
            return AVIERR_BADPARAM;
        const AviStream& stream = Stream();
        const auto& h = stream.header;
        AVISTREAMINFOW info { };
        info.fccType = h.fccType;
        info.fccHandler = h.fccHandler;
        info.dwFlags = h.dwFlags;
        info.wPriority = h.wPriority;
        info.wLanguage = h.wLanguage;
        info.dwScale = h.dwScale;
        info.dwRate = h.dwRate;
        info.dwStart = h.dwStart;
        // Taken from the indexed samples and not from the header's own length field, which may be
        // wrong.
        info.dwLength = DWORD(std::min<uint64_t>(stream.Length(), LONG_MAX));
        info.dwInitialFrames = h.dwInitialFrames;
        info.dwSuggestedBufferSize = h.dwSuggestedBufferSize;
        info.dwQuality = h.dwQuality;
        info.dwSampleSize = h.dwSampleSize;
        info.rcFrame = h.rcFrame;
        // Cuts the name to 63 characters; the zeroed structure supplies the terminator.
        const size_t name = std::min(stream.name.size(), std::size(info.szName) - 1);
        std::copy_n(stream.name.begin(), name, info.szName);
        // A caller with a shorter structure gets its leading part, and one that passes a larger
        // size gets no bytes beyond the full structure.
        std::memcpy(psi, &info, std::min(size_t(lSize), sizeof info));
        return AVIERR_OK;
    }

    // Works out how many samples fit, asks the index for their size in bytes, then reads them. The
    // counts are cleared first and filled in only at the end, so a failed read reports 0 for both.
    HRESULT Read(LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, LONG* plBytes, LONG* plSamples) override
    {
        if (plBytes)
            *plBytes = 0;
        if (plSamples)
            *plSamples = 0;
        const AviStream& stream = Stream();
        // Turns a stream position into an index from 0, in 64 bits so that the subtraction can't
        // wrap. With dwStart 10, position 12 is sample 2, and position 9 gives -1 and is refused.
        const int64_t n = int64_t(lStart) - stream.header.dwStart;
        const uint64_t length = stream.Length();
        if (n < 0 || uint64_t(n) >= length)
            return AVIERR_BADPARAM;

        // A stream of whole chunks reads one sample at a time; fixed-size samples run on.
        uint64_t count = 1;
        if (const DWORD sampleSize = stream.header.dwSampleSize) {
            // A count of zero or less is treated as 1, and the request is cut at the end of the
            // stream. With 10 samples left, asking for 50 yields 10; if each has 4 bytes, a
            // 30-byte buffer lowers that to 7.
            count = std::min<uint64_t>(std::max<LONG>(lSamples, 1), length - uint64_t(n));
            // A size query has no buffer to limit it, so it reports the bytes for the whole
            // request.
            if (lpBuffer)
                count = std::min<uint64_t>(count, uint64_t(std::max<LONG>(cbBuffer, 0)) / sampleSize);
            if (!count)
                return AVIERR_BUFFERTOOSMALL;
        }
        uint64_t bytes = 0;
        if (!m_index->SampleSize(m_stream, uint64_t(n), count, bytes))
            return AVIERR_BADPARAM;
        if (lpBuffer) {
            // A chunk can't be split, so for streams without a fixed sample size this is where a
            // short buffer is refused.
            if (bytes > uint64_t(std::max<LONG>(cbBuffer, 0)))
                return AVIERR_BUFFERTOOSMALL;
            const std::span out(static_cast<uint8_t*>(lpBuffer), size_t(bytes));
            bool read = false;
            if (stream.header.dwSampleSize) {
                read = m_index->ReadSamples(m_stream, uint64_t(n), count, out);
            } else {
                // Reads on this object may come from several threads and would otherwise change
                // the read-ahead buffer together. The fixed-size path doesn't use that buffer and
                // takes no lock.
                std::lock_guard lock(m_readAheadLock);
                read = m_index->ReadSampleAhead(m_stream, uint64_t(n), out, m_readAhead);
            }
            if (!read)
                return AVIERR_FILEREAD;
        }
        if (plBytes)
            *plBytes = ClampToLong(bytes);
        if (plSamples)
            *plSamples = ClampToLong(count);
        return AVIERR_OK;
    }

private:
    const AviStream& Stream() const { return m_index->Streams()[m_stream]; }

    std::atomic<ULONG> m_refs { 1 };
    std::shared_ptr<const AviIndex> m_index;
    size_t m_stream { 0 };
    std::mutex m_readAheadLock;
    // Belongs to this object, so two readers of the same stream don't disturb each other's
    // read-ahead.
    AviIndex::ReadAhead m_readAhead;
};

class AviFileReader final : public IAVIFile {
public:
    explicit AviFileReader(std::shared_ptr<const AviIndex> index)
        : m_index(std::move(index))
    {
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left)
            delete this;
        return left;
    }

    // Makes a new reader at every call, which the caller must release. It holds the index itself
    // and so outlives this file object.
    HRESULT GetStream(IAVIStream** ppStream, DWORD fccType, LONG lParam) override
    {
        if (!ppStream || lParam < 0)
            return AVIERR_BADPARAM;
        *ppStream = nullptr;
        LONG seen = 0;
        const auto& streams = m_index->Streams();
        for (size_t s = 0; s < streams.size(); ++s) {
            if (fccType && streams[s].header.fccType != fccType)
                continue;
            // Counts matching streams only. In a file with audio, video, audio, type audio and
            // lParam 1 select the third stream.
            if (seen++ == lParam) {
                *ppStream = new AviStreamReader(m_index, s);
                return AVIERR_OK;
            }
        }
        return AVIERR_NODATA;
    }

private:
    std::atomic<ULONG> m_refs { 1 };
    std::shared_ptr<const AviIndex> m_index;
};

} // namespace

// Has nothing to prepare: the functions here keep no global state.
void AVIFileInit()
{
}

void AVIFileExit()
{
}

HRESULT AVIFileOpenW(PAVIFILE* ppfile, LPCWSTR szFile, UINT uMode, const void*)
{
    if (!ppfile || !szFile)
        return AVIERR_BADPARAM;
    *ppfile = nullptr;
    // OF_READ is 0 and can't be tested for, so reading is what remains when no writing flag is
    // set.
    if (uMode & (OF_WRITE | OF_READWRITE | OF_CREATE))
        return morvel::vfw::OpenAviForWriting(ppfile, szFile, uMode);
    std::shared_ptr<const AviIndex> index = AviIndex::Open(szFile);
    if (!index)
        return AVIERR_FILEOPEN;
    *ppfile = new AviFileReader(std::move(index));
    return AVIERR_OK;
}

ULONG AVIFileAddRef(PAVIFILE pfile)
{
    return pfile ? pfile->AddRef() : 0;
}

// Returns the references left. At 0 the object is gone and the handle must not be used again.
ULONG AVIFileRelease(PAVIFILE pfile)
{
    return pfile ? pfile->Release() : 0;
}

HRESULT AVIFileGetStream(PAVIFILE pfile, PAVISTREAM* ppavi, DWORD fccType, LONG lParam)
{
    if (!pfile)
        return AVIERR_BADHANDLE;
    return pfile->GetStream(ppavi, fccType, lParam);
}

ULONG AVIStreamAddRef(PAVISTREAM pavi)
{
    return pavi ? pavi->AddRef() : 0;
}

ULONG AVIStreamRelease(PAVISTREAM pavi)
{
    return pavi ? pavi->Release() : 0;
}

HRESULT AVIStreamInfoW(PAVISTREAM pavi, LPAVISTREAMINFOW psi, LONG lSize)
{
    if (!pavi)
        return AVIERR_BADHANDLE;
    return pavi->Info(psi, lSize);
}

// Gives the first valid position, or -1 for a null handle or a failed query. Valid positions run
// from here up to, but not including, start plus AVIStreamLength.
LONG AVIStreamStart(PAVISTREAM pavi)
{
    AVISTREAMINFOW info { };
    if (AVIStreamInfoW(pavi, &info, sizeof info) != AVIERR_OK)
        return -1;
    return ClampToLong(info.dwStart);
}

// This is a number of samples, not an end position; -1 again means failure.
LONG AVIStreamLength(PAVISTREAM pavi)
{
    AVISTREAMINFOW info { };
    if (AVIStreamInfoW(pavi, &info, sizeof info) != AVIERR_OK)
        return -1;
    return ClampToLong(info.dwLength);
}

HRESULT AVIStreamRead(PAVISTREAM pavi, LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, LONG* plBytes, LONG* plSamples)
{
    if (!pavi)
        return AVIERR_BADHANDLE;
    return pavi->Read(lStart, lSamples, lpBuffer, cbBuffer, plBytes, plSamples);
}
