/*
 * Writes AVI files behind the same file and stream interfaces that the reader uses. The file
 * object owns the AviRiffWriter and the mutex around it, while a stream object is little more than
 * a stream number that forwards its calls to the file. A stream holds a reference to its file, so
 * the file on disk is finished when the last of these objects is released, whichever that is. A
 * caller opens the file, creates a stream, sets its format at position 0, writes samples and
 * releases everything.
 */
#include "vfw/AviFileWriter.h"

#include "vfw/AviRiffWriter.h"
#include "vfw/AviWrite.h"

#include "core/Path.h"
#include "core/Trace.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace morvel::vfw {
namespace {

// Read when a file is opened, so a new limit doesn't affect files already being written.
std::atomic<uint64_t> g_riffLimit { kDefaultRiffLimit };

class AviFileWriter final : public IAVIFile {
public:
    explicit AviFileWriter(std::unique_ptr<AviRiffWriter> riff)
        : m_riff(std::move(riff))
    {
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left) {
            // Finishing must come before the delete, which destroys the writer. Release can return
            // nothing but a count, so a failure here reaches the trace and not the caller. No lock
            // is needed, as no other reference remains.
            if (const HRESULT result = m_riff->Finish(); result != AVIERR_OK)
                TRACE_ERR_AT("AviFileWriter::Release", L"finishing the file failed: 0x%08X\n", unsigned(result));
            delete this;
        }
        return left;
    }

    HRESULT GetStream(IAVIStream** ppStream, DWORD fccType, LONG lParam) override;
    HRESULT CreateStream(IAVIStream** ppStream, AVISTREAMINFOW* psi) override;

    HRESULT SetFormat(int stream, const void* format, LONG bytes)
    {
        // Sizes are signed, and a negative one would turn into a huge size_t in the span below.
        if (!format || bytes <= 0)
            return AVIERR_BADPARAM;
        std::lock_guard lock(m_mutex);
        return m_riff->SetFormat(stream, { static_cast<const uint8_t*>(format), size_t(bytes) });
    }

    HRESULT Write(int stream, LONG start, LONG samples, const void* data, LONG bytes, DWORD flags)
    {
        // An empty sample is allowed, even with a null pointer; bytes without data are not.
        if (bytes < 0 || (bytes > 0 && !data))
            return AVIERR_BADPARAM;
        std::lock_guard lock(m_mutex);
        // Of the flags, the key frame bit alone is passed on.
        return m_riff->WriteSample(stream, start, { static_cast<const uint8_t*>(data), size_t(bytes) }, samples,
            (flags & AVIIF_KEYFRAME) != 0);
    }

    // Takes the mutex, which isn't recursive, so a method that already holds it must not call
    // this. The length is replaced by what has been written so far, capped at LONG_MAX.
    AVISTREAMINFOW Info(int stream)
    {
        std::lock_guard lock(m_mutex);
        AVISTREAMINFOW info = m_riff->Info(stream);
        info.dwLength = DWORD(std::min<int64_t>(m_riff->Length(stream), LONG_MAX));
        return info;
    }

private:
    // Private, so the object can't be deleted past Release, which would leave the file unfinished.
    ~AviFileWriter() override = default;

    std::atomic<ULONG> m_refs { 1 };
    // Serializes the streams of one file, since they all write through the same m_riff.
    std::mutex m_mutex;
    std::unique_ptr<AviRiffWriter> m_riff;
    // One more than the highest stream number handed out; GetStream searches below it.
    int m_streams { 0 };
};

class AviStreamWriter final : public IAVIStream {
public:
    AviStreamWriter(AviFileWriter* file, int stream)
        : m_file(file)
        , m_stream(stream)
    {
        // Keeps the file open while the stream lives, even if the caller releases the file first.
        // Release gives this reference back.
        m_file->AddRef();
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left) {
            // May be the last reference to the file and so finish and delete it; m_file isn't
            // touched afterwards.
            m_file->Release();
            delete this;
        }
        return left;
    }

    HRESULT Info(AVISTREAMINFOW* psi, LONG lSize) override
    {
        if (!psi || lSize < 0)
            return AVIERR_BADPARAM;
        const AVISTREAMINFOW info = m_file->Info(m_stream);
        std::memcpy(psi, &info, std::min(size_t(lSize), sizeof info));
        return AVIERR_OK;
    }

    // Reading back isn't offered. The counts are cleared so that a caller who ignores the result
    // sees no data.
    HRESULT Read(LONG, LONG, LPVOID, LONG, LONG* plBytes, LONG* plSamples) override
    {
        if (plBytes)
            *plBytes = 0;
        if (plSamples)
            *plSamples = 0;
        return AVIERR_UNSUPPORTED;
    }

    HRESULT SetFormat(LONG lPos, LPVOID lpFormat, LONG cbFormat) override
    {
        // A stream has one format from its start; changing it at a later position is refused.
        if (lPos != 0)
            return AVIERR_UNSUPPORTED;
        return m_file->SetFormat(m_stream, lpFormat, cbFormat);
    }

    HRESULT Write(LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, DWORD dwFlags, LONG* plSampWritten,
        LONG* plBytesWritten) override
    {
        const HRESULT result = m_file->Write(m_stream, lStart, lSamples, lpBuffer, cbBuffer, dwFlags);
        // A write counts as a whole or not at all: the counts repeat the request on success and
        // are 0 on failure.
        if (plSampWritten)
            *plSampWritten = result == AVIERR_OK ? lSamples : 0;
        if (plBytesWritten)
            *plBytesWritten = result == AVIERR_OK ? cbBuffer : 0;
        return result;
    }

private:
    ~AviStreamWriter() override = default;

    std::atomic<ULONG> m_refs { 1 };
    AviFileWriter* m_file;
    int m_stream;
};

// Defined after AviStreamWriter because it constructs one, as GetStream does.
HRESULT AviFileWriter::CreateStream(IAVIStream** ppStream, AVISTREAMINFOW* psi)
{
    if (!ppStream || !psi)
        return AVIERR_BADPARAM;
    *ppStream = nullptr;
    int stream;
    {
        // The lock covers adding the stream and noting its number. A negative number means the
        // writer refused the stream, and *ppStream then stays null.
        std::lock_guard lock(m_mutex);
        stream = m_riff->AddStream(*psi);
        if (stream >= 0)
            m_streams = stream + 1;
    }
    if (stream < 0)
        return AVIERR_UNSUPPORTED;
    *ppStream = new AviStreamWriter(this, stream);
    return AVIERR_OK;
}

// Returns a new object for an existing stream, so several handles can write to the same one. A
// negative lParam matches nothing and ends as AVIERR_NODATA.
HRESULT AviFileWriter::GetStream(IAVIStream** ppStream, DWORD fccType, LONG lParam)
{
    if (!ppStream)
        return AVIERR_BADPARAM;
    *ppStream = nullptr;
    LONG seen = 0;
    for (int stream = 0; stream < m_streams; ++stream) {
        if (fccType && Info(stream).fccType != fccType)
            continue;
        if (seen++ == lParam) {
            *ppStream = new AviStreamWriter(this, stream);
            return AVIERR_OK;
        }
    }
    return AVIERR_NODATA;
}

} // namespace

// Values outside the range are moved to its nearest end: 1000 becomes 4096, and 5 GiB becomes 2
// GiB.
void SetRiffSizeLimit(uint64_t bytes)
{
    // Standard index offsets are 32-bit, so one part stays well below 4 GiB.
    g_riffLimit = std::clamp<uint64_t>(bytes, 4096, uint64_t(2) << 30);
}

uint64_t RiffSizeLimit()
{
    return g_riffLimit;
}

// Both pointers must be non-null, which AVIFileOpenW has checked; an empty name is refused here.
// The mode is ignored, so OF_WRITE, OF_READWRITE and OF_CREATE act alike.
HRESULT OpenAviForWriting(PAVIFILE* ppfile, LPCWSTR szFile, UINT)
{
    if (!*szFile)
        return AVIERR_BADPARAM;
    std::unique_ptr<AviRiffWriter> riff = AviRiffWriter::Create(NativePath(szFile), g_riffLimit);
    if (!riff) {
        TRACE_ERR_AT("AVIFileOpenW", L"can't create %s: %hs\n", szFile, std::strerror(errno));
        return AVIERR_FILEOPEN;
    }
    *ppfile = new AviFileWriter(std::move(riff));
    return AVIERR_OK;
}

} // namespace morvel::vfw

// A file opened for reading keeps the interface's default and answers AVIERR_READONLY.
HRESULT AVIFileCreateStreamW(PAVIFILE pfile, PAVISTREAM* ppavi, AVISTREAMINFOW* psi)
{
    if (!pfile)
        return AVIERR_BADHANDLE;
    return pfile->CreateStream(ppavi, psi);
}

HRESULT AVIStreamSetFormat(PAVISTREAM pavi, LONG lPos, LPVOID lpFormat, LONG cbFormat)
{
    if (!pavi)
        return AVIERR_BADHANDLE;
    return pavi->SetFormat(lPos, lpFormat, cbFormat);
}

// On a stream opened for reading the result is AVIERR_READONLY, and the two counts are left
// untouched.
HRESULT AVIStreamWrite(PAVISTREAM pavi, LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, DWORD dwFlags,
    LONG* plSampWritten, LONG* plBytesWritten)
{
    if (!pavi)
        return AVIERR_BADHANDLE;
    return pavi->Write(lStart, lSamples, lpBuffer, cbBuffer, dwFlags, plSampWritten, plBytesWritten);
}

// Frees the buffers inside the option structures, not the structures themselves, which stay with
// the caller. The buffers must come from malloc. Null entries are skipped.
LONG AVISaveOptionsFree(int nStreams, AVICOMPRESSOPTIONS** plpOptions)
{
    if (!plpOptions)
        return AVIERR_OK;
    for (int i = 0; i < nStreams; ++i) {
        AVICOMPRESSOPTIONS* options = plpOptions[i];
        if (!options)
            continue;
        std::free(options->lpFormat);
        std::free(options->lpParms);
        // Cleared so that a second call on the same options frees null, which does nothing.
        options->lpFormat = options->lpParms = nullptr;
        options->cbFormat = options->cbParms = 0;
    }
    return AVIERR_OK;
}

DWORD VideoForWindowsVersion()
{
    return 0x010A0000;
}
