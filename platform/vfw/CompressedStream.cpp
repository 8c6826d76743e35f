// AVIMakeCompressedStream: a stream in front of a video stream that compresses each picture
// written to it and writes the packets into the stream behind at the positions given.
#include "vfw/AviWrite.h"
#include "vfw/Vcm.h"
#include "vfw/VideoEncoder.h"

#include "core/Trace.h"

#include <atomic>
#include <cstring>
#include <memory>

namespace {

using morvel::vfw::VideoEncoder;

// An IAVIStream that owns a reference to a video stream and puts an encoder before it. SetFormat
// must come first: it opens the encoder and gives the source the compressed format. Each Write
// then passes one picture to the encoder, whose packets come back through Sink and go to the
// source. The final Release flushes what the encoder still holds. Read is refused, since the
// stream only takes pictures in.
class CompressedStream final : public IAVIStream {
public:
    // The codec is held by reference, so it must outlive the stream; AVIMakeCompressedStream
    // passes an entry of the static codec table. The options are copied, but their lpFormat and
    // lpParms blocks are not followed here, so the caller may free those.
    CompressedStream(PAVISTREAM source, const morvel::vfw::VideoCodec& codec, const AVICOMPRESSOPTIONS& options)
        : m_source(source)
        , m_codec(codec)
        , m_options(options)
    {
        AVIStreamAddRef(m_source);
    }

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (!left) {
            // The flush has to come before the source is released, because the sink still writes
            // into it. A failure can only be traced here: Release returns a count, not an HRESULT.
            if (m_encoder) {
                if (const HRESULT result = m_encoder->Flush(Sink()); result != AVIERR_OK)
                    TRACE_ERR_AT("CompressedStream::Release", L"the last pictures were not written: 0x%08X\n",
                        unsigned(result));
            }
            AVIStreamRelease(m_source);
            delete this;
        }
        return left;
    }

    HRESULT Info(AVISTREAMINFOW* psi, LONG lSize) override
    {
        AVISTREAMINFOW info {};
        if (const HRESULT result = m_source->Info(&info, sizeof info); result != AVIERR_OK)
            return result;
        if (!psi || lSize < 0)
            return AVIERR_BADPARAM;
        // Only the caller's copy changes: the handler becomes the codec's code, while rate, scale
        // and length are the source's own. A smaller lSize gets just the leading bytes of the
        // record.
        info.fccHandler = m_codec.fourcc;
        std::memcpy(psi, &info, std::min(size_t(lSize), sizeof info));
        return AVIERR_OK;
    }

    HRESULT Read(LONG, LONG, LPVOID, LONG, LONG* plBytes, LONG* plSamples) override
    {
        if (plBytes)
            *plBytes = 0;
        if (plSamples)
            *plSamples = 0;
        return AVIERR_UNSUPPORTED;
    }

    // The input format: the pictures that Write will be given.
    HRESULT SetFormat(LONG lPos, LPVOID lpFormat, LONG cbFormat) override
    {
        // A stored encoder means the format is already set, and it can't change after that.
        if (lPos != 0 || m_encoder)
            return AVIERR_UNSUPPORTED;
        if (!lpFormat || cbFormat < LONG(sizeof(BITMAPINFOHEADER)))
            return AVIERR_BADFORMAT;
        BITMAPINFOHEADER input;
        std::memcpy(&input, lpFormat, sizeof input);
        AVISTREAMINFOW info {};
        m_source->Info(&info, sizeof info);
        morvel::vfw::EncoderSettings settings;
        settings.rate = info.dwRate;
        // A zero scale counts as 1. A zero rate is passed on and makes VideoEncoder::Open refuse.
        settings.scale = info.dwScale ? info.dwScale : 1;
        settings.quality = m_options.dwQuality;
        // Without the flag the caller's interval is ignored and the setting keeps its default.
        if (m_options.dwFlags & AVICOMPRESSF_KEYFRAMES)
            settings.keyFrameEvery = m_options.dwKeyFrameEvery;
        std::string error;
        std::unique_ptr<VideoEncoder> encoder = VideoEncoder::Open(m_codec, input, settings, &error);
        if (!encoder) {
            TRACE_ERR_AT("CompressedStream::SetFormat", L"%hs\n", error.c_str());
            // The same test that Open makes first tells a bad picture format apart from an encoder
            // that would not start.
            return morvel::vfw::IsCompressibleInput(input) ? AVIERR_COMPRESSOR : AVIERR_BADFORMAT;
        }
        BITMAPINFOHEADER output = encoder->OutputFormat();
        if (const HRESULT result = m_source->SetFormat(0, &output, sizeof output); result != AVIERR_OK)
            return result;
        // Stored only once the source has taken the output format, so after a failure at either
        // step SetFormat can be called again and Write still refuses.
        m_encoder = std::move(encoder);
        return AVIERR_OK;
    }

    HRESULT Write(LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, DWORD, LONG* plSampWritten,
        LONG* plBytesWritten) override
    {
        if (plSampWritten)
            *plSampWritten = 0;
        if (plBytesWritten)
            *plBytesWritten = 0;
        if (!m_encoder)
            return AVIERR_BADFORMAT;
        if (lSamples != 1 || !lpBuffer || cbBuffer < 0)
            return AVIERR_BADPARAM;
        // A negative start appends. With m_next at 5, a start of -1 gives position 5; a start of 8
        // is taken as it is and moves m_next to 9, leaving 5 to 7 for the source to deal with; a
        // start of 4 is refused.
        const int64_t index = lStart < 0 ? m_next : lStart;
        if (index < m_next)
            return AVIERR_UNSUPPORTED;
        // The sink adds to this count, so it has to start at zero for each Write. The result
        // covers the packets that came out during this call, whichever picture they belong to.
        m_bytes = 0;
        const HRESULT result = m_encoder->Encode({ static_cast<const uint8_t*>(lpBuffer), size_t(cbBuffer) }, index, Sink());
        if (result != AVIERR_OK)
            return result;
        m_next = index + 1;
        if (plSampWritten)
            *plSampWritten = 1;
        if (plBytesWritten)
            *plBytesWritten = m_bytes;
        return AVIERR_OK;
    }

private:
    // Private, so that the stream can be destroyed only through Release.
    ~CompressedStream() override = default;

    // The sink captures this and is run inside Encode or Flush, so it must not be kept beyond the
    // stream. Its index is the position that Encode was given with the picture, and its result
    // stops the encoder's drain when a write fails.
    VideoEncoder::PacketSink Sink()
    {
        return [this](int64_t index, std::span<const uint8_t> data, bool key) {
            LONG written = 0;
            const HRESULT result = m_source->Write(LONG(index), 1, const_cast<uint8_t*>(data.data()), LONG(data.size()),
                key ? AVIIF_KEYFRAME : 0, nullptr, &written);
            m_bytes += written;
            return result;
        };
    }

    std::atomic<ULONG> m_refs { 1 };
    PAVISTREAM m_source;
    const morvel::vfw::VideoCodec& m_codec;
    AVICOMPRESSOPTIONS m_options;
    // Null until SetFormat succeeds; SetFormat and Write both use that to tell which state the
    // stream is in.
    std::unique_ptr<VideoEncoder> m_encoder;
    // The lowest position that Write still accepts, one past the last picture encoded.
    int64_t m_next { 0 };
    LONG m_bytes { 0 };
};

} // namespace

HRESULT AVIMakeCompressedStream(PAVISTREAM* ppsCompressed, PAVISTREAM psSource, AVICOMPRESSOPTIONS* lpOptions, CLSID*)
{
    if (!ppsCompressed)
        return AVIERR_BADPARAM;
    *ppsCompressed = nullptr;
    if (!psSource || !lpOptions)
        return AVIERR_BADPARAM;
    AVISTREAMINFOW info {};
    if (const HRESULT result = psSource->Info(&info, sizeof info); result != AVIERR_OK)
        return result;
    if (info.fccType != streamtypeVIDEO || (lpOptions->fccType && lpOptions->fccType != streamtypeVIDEO))
        return AVIERR_UNSUPPORTED;
    // No compressor: the pictures go into the file as they are.
    if (!lpOptions->fccHandler || lpOptions->fccHandler == mmioFOURCC('D', 'I', 'B', ' ')) {
        // The caller gets the source itself with one more reference, so it releases the result in
        // the same way whether or not a compressor was chosen.
        AVIStreamAddRef(psSource);
        *ppsCompressed = psSource;
        return AVIERR_OK;
    }
    HIC hic = ICOpen(ICTYPE_VIDEO, lpOptions->fccHandler, ICMODE_COMPRESS);
    if (!hic)
        return AVIERR_NOCOMPRESSOR;
    // The handle serves only to turn the requested code, in whatever case, into the one in the
    // codec table; the stream keeps the table entry and not the handle.
    ICINFO details {};
    ICGetInfo(hic, &details, sizeof details);
    ICClose(hic);
    const morvel::vfw::VideoCodec* codec = morvel::vfw::FindInstalledVideoCodec(details.fccHandler);
    if (!codec)
        return AVIERR_NOCOMPRESSOR;
    *ppsCompressed = new CompressedStream(psSource, *codec, *lpOptions);
    return AVIERR_OK;
}
