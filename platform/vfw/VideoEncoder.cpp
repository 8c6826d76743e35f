/*
 * Turns DIB or planar YUV pictures into compressed packets through FFmpeg. Open checks the input,
 * configures the codec and prepares a converter to its pixel format. Encode copies each picture
 * into a padded buffer, converts it into the one reused frame and sends that, then Drain hands
 * every packet that is ready to the caller's sink. Flush ends the stream and drains the rest,
 * after which Encode refuses. The position given to Encode travels as the timestamp and comes back
 * with the packet.
 */
#include "vfw/VideoEncoder.h"

#include "vfw/AviFile.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace morvel::vfw {
namespace {

constexpr int kMaxSide = 16384;

bool IsPlanarYuv(DWORD compression)
{
    return compression == mmioFOURCC('Y', 'V', '1', '2') || compression == mmioFOURCC('I', '4', '2', '0')
        || compression == mmioFOURCC('I', 'Y', 'U', 'V');
}

// YV12 shares the format of I420 and IYUV because Encode swaps the chroma planes itself. The
// fourth byte of 32-bit pixels is ignored, not taken as alpha.
AVPixelFormat InputPixelFormat(const BITMAPINFOHEADER& input)
{
    if (input.biCompression == BI_RGB && input.biBitCount == 24)
        return AV_PIX_FMT_BGR24;
    if (input.biCompression == BI_RGB && input.biBitCount == 32)
        return AV_PIX_FMT_BGR0;
    if (IsPlanarYuv(input.biCompression) && input.biBitCount == 12)
        return AV_PIX_FMT_YUV420P;
    return AV_PIX_FMT_NONE;
}

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int EncoderThreads()
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

} // namespace

// Negative heights mean top-down rows and are fine for RGB, but planar input with one is refused,
// as Encode reads planes top-down without looking at the sign. The side limit also keeps the int
// stride arithmetic in range: 16384 * 32 bits is 524288.
bool IsCompressibleInput(const BITMAPINFOHEADER& input)
{
    const LONG height = input.biHeight < 0 ? -input.biHeight : input.biHeight;
    return input.biSize >= 40 && input.biWidth > 0 && height > 0 && input.biWidth <= kMaxSide && height <= kMaxSide
        && input.biPlanes == 1 && InputPixelFormat(input) != AV_PIX_FMT_NONE
        && !(IsPlanarYuv(input.biCompression) && input.biHeight < 0);
}

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const VideoCodec& codec, const BITMAPINFOHEADER& input,
    const EncoderSettings& settings, std::string* error)
{
    const auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return nullptr;
    };
    if (!IsCompressibleInput(input))
        return fail("input format not taken");
    const AVCodec* encoder = avcodec_find_encoder_by_name(codec.encoder);
    if (!encoder)
        return fail(std::string("encoder not installed: ") + codec.encoder);
    if (!settings.rate || !settings.scale)
        return fail("no frame rate");
    // Refused before the encoder is opened: some leak what they set up when they refuse.
    if (codec.evenSize && (input.biWidth % 2 || input.biHeight % 2))
        return fail(std::string(codec.encoder) + " takes only even picture sizes");

    // From here on self owns whatever has been set up, so each failing return frees it through the
    // destructor.
    std::unique_ptr<VideoEncoder> self(new VideoEncoder);
    self->m_codec = &codec;
    self->m_input = input;
    self->m_width = input.biWidth;
    self->m_height = std::abs(input.biHeight);
    const int w = self->m_width, h = self->m_height;
    const AVPixelFormat from = InputPixelFormat(input);
    // The least that Encode accepts for a picture. At 5 x 3, planar input needs 15 + 2 * 3 * 2 =
    // 27 bytes, chroma sides being rounded up; a 24-bit DIB needs rows of 15 bytes padded to 16,
    // so 48.
    if (from == AV_PIX_FMT_YUV420P)
        self->m_inputBytes = size_t(w) * size_t(h) + 2 * size_t((w + 1) / 2) * size_t((h + 1) / 2);
    else
        self->m_inputBytes = size_t((w * input.biBitCount + 31) / 32 * 4) * size_t(h);

    AVCodecContext* c = self->m_context = avcodec_alloc_context3(encoder);
    if (!c)
        return fail("out of memory");
    c->width = w;
    c->height = h;
    c->pix_fmt = codec.pixelFormat;
    // One tick lasts one frame, so picture positions serve directly as timestamps. A rate of 30000
    // over a scale of 1001 gives a time base of 1001/30000.
    c->time_base = AVRational { int(settings.scale), int(settings.rate) };
    c->framerate = AVRational { int(settings.rate), int(settings.scale) };
    // Zero means no interval was asked for and gives 250. The cap is applied before the conversion
    // to int, which a large DWORD would not fit.
    c->gop_size = settings.keyFrameEvery ? int(std::min<DWORD>(settings.keyFrameEvery, 100000)) : 250;
    c->max_b_frames = 0;
    c->thread_count = EncoderThreads();
    const int setting = EncoderSettingForQuality(codec, settings.quality);
    switch (codec.setting) {
    case QualitySetting::QScale:
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // FFmpeg takes a fixed qscale in lambda units: a setting of 5 becomes 5 * 118 = 590.
        // Encode repeats the value on each frame.
        c->global_quality = setting * FF_QP2LAMBDA;
        break;
    case QualitySetting::Quantizer:
        // Equal bounds leave the rate control no choice of quantizer.
        c->qmin = c->qmax = setting;
        // A generous target so that the pinned quantizer, not the rate control, decides.
        c->bit_rate = int64_t(w) * h * settings.rate / settings.scale * 2;
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(c->priv_data, "cpu-used", 8, 0);
        av_opt_set_int(c->priv_data, "lag-in-frames", 0, 0);
        c->slices = 4; // token partitions, which the encoder's threads work on
        break;
    case QualitySetting::Crf:
        av_opt_set_int(c->priv_data, "crf", setting, 0);
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        break;
    }
    // This pixel format uses the full 0 to 255 range. The frame is given the same range below so
    // that it agrees with the context.
    if (codec.pixelFormat == AV_PIX_FMT_YUVJ420P)
        c->color_range = AVCOL_RANGE_JPEG;
    if (const int result = avcodec_open2(c, encoder, nullptr); result < 0)
        return fail(std::string("can't open ") + codec.encoder + ": " + AvError(result));

    // Both sides have the same size, so this converts the pixel format and does not resize the
    // picture.
    self->m_scaler = sws_getContext(w, h, from, w, h, codec.pixelFormat, SWS_BICUBIC, nullptr, nullptr, nullptr);
    self->m_frame = av_frame_alloc();
    self->m_packet = av_packet_alloc();
    if (!self->m_scaler || !self->m_frame || !self->m_packet)
        return fail("out of memory");
    // Only the description is set here; the first Encode allocates the pixel buffer from it.
    self->m_frame->format = codec.pixelFormat;
    self->m_frame->width = w;
    self->m_frame->height = h;
    self->m_frame->color_range = c->color_range;
    return self;
}

// FFmpeg's free functions accept null, so an encoder that failed partway through Open can be
// destroyed as well.
VideoEncoder::~VideoEncoder()
{
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    sws_freeContext(m_scaler);
    avcodec_free_context(&m_context);
}

BITMAPINFOHEADER VideoEncoder::OutputFormat() const
{
    BITMAPINFOHEADER format {};
    format.biSize = sizeof format;
    format.biWidth = m_width;
    // Positive even for top-down input: the sign describes row order in raw pictures, and Encode
    // has already resolved it.
    format.biHeight = m_height;
    format.biPlanes = 1;
    format.biBitCount = 24;
    format.biCompression = m_codec->fourcc;
    format.biSizeImage = DWORD(size_t(m_width) * size_t(m_height) * 3);
    return format;
}

// A picture longer than needed is accepted and the excess ignored. Packets reach the sink before
// this returns, and the sink's error becomes the result.
HRESULT VideoEncoder::Encode(std::span<const uint8_t> picture, int64_t index, const PacketSink& sink)
{
    if (m_flushed)
        return AVIERR_UNSUPPORTED;
    if (picture.size() < m_inputBytes)
        return AVIERR_BADSIZE;
    // The encoder may still hold the previous picture's buffer: write into a fresh one.
    if (!m_frame->buf[0] ? av_frame_get_buffer(m_frame, 0) < 0 : av_frame_make_writable(m_frame) < 0)
        return AVIERR_MEMORY;

    // The picture is copied behind the caller's buffer, which may end at a page boundary: the
    // converter's vector loads run a few bytes past the last row it reads.
    const uint8_t* planes[4] = {};
    int strides[4] = {};
    const int w = m_width, h = m_height;
    if (IsPlanarYuv(m_input.biCompression)) {
        m_padded.resize(m_inputBytes + AV_INPUT_BUFFER_PADDING_SIZE);
        std::copy_n(picture.data(), m_inputBytes, m_padded.data());
        // Rounded up so that an odd last column or row keeps its chroma. At 5 x 3 each chroma
        // plane is 3 x 2, and the planes start at bytes 0, 15 and 21.
        const int cw = (w + 1) / 2, ch = (h + 1) / 2;
        const uint8_t* y = m_padded.data();
        const uint8_t* first = y + size_t(w) * h;
        const uint8_t* second = first + size_t(cw) * ch;
        const bool yv12 = m_input.biCompression == mmioFOURCC('Y', 'V', '1', '2');
        planes[0] = y;
        planes[1] = yv12 ? second : first; // YV12 stores V before U
        planes[2] = yv12 ? first : second;
        strides[0] = w;
        strides[1] = strides[2] = cw;
    } else {
        // At an odd width the converter takes the last colour sample from the last pixel and
        // the one after it: each row gets a copy of its last pixel behind it, never the DIB's
        // padding or the next row.
        const size_t pixel = size_t(m_input.biBitCount) / 8;
        const size_t row = size_t(w) * pixel;
        const size_t stride = size_t((w * m_input.biBitCount + 31) / 32 * 4);
        // Room for the row and one extra pixel, rounded up to 64 bytes. A 24-bit row 5 pixels wide
        // has 15 bytes, is read at a stride of 16 and is stored at 64; a 32-bit row of 16 pixels
        // already fills 64 bytes and so takes 128.
        const size_t padded = (row + pixel + 63) / 64 * 64;
        m_padded.resize(padded * size_t(h) + AV_INPUT_BUFFER_PADDING_SIZE);
        for (size_t y = 0; y < size_t(h); ++y) {
            const uint8_t* from = picture.data() + y * stride;
            uint8_t* to = m_padded.data() + y * padded;
            std::copy_n(from, row, to);
            std::copy_n(from + row - pixel, pixel, to + row);
        }
        // Positive heights are bottom-up DIBs: start at the last row and walk up.
        const bool bottomUp = m_input.biHeight > 0;
        // With 3 rows stored 64 bytes apart, a bottom-up picture starts at byte 128 and the
        // negative stride visits 128, 64 and 0.
        planes[0] = bottomUp ? m_padded.data() + padded * size_t(h - 1) : m_padded.data();
        strides[0] = bottomUp ? -int(padded) : int(padded);
    }
    sws_scale(m_scaler, planes, strides, 0, h, m_frame->data, m_frame->linesize);
    m_frame->pts = index;
    m_frame->quality = m_context->global_quality;
    // The frame is reused, so the type is reset to leave the choice of key frames to the encoder.
    m_frame->pict_type = AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(m_context, m_frame) < 0)
        return AVIERR_COMPRESSOR;
    // Taking out all ready packets after each picture keeps the encoder able to accept the next
    // one.
    return Drain(sink);
}

HRESULT VideoEncoder::Flush(const PacketSink& sink)
{
    if (m_flushed)
        return AVIERR_OK;
    // Set before the encoder is told, so a flush that fails is not repeated: a second call returns
    // AVIERR_OK and Encode stays refused.
    m_flushed = true;
    // A null frame tells the encoder that no more pictures follow and makes it give up those it
    // holds.
    if (avcodec_send_frame(m_context, nullptr) < 0)
        return AVIERR_COMPRESSOR;
    return Drain(sink);
}

HRESULT VideoEncoder::Drain(const PacketSink& sink)
{
    for (;;) {
        const int result = avcodec_receive_packet(m_context, m_packet);
        // EAGAIN ends the loop while pictures are still being sent, EOF once a flush has emptied
        // the encoder; neither is an error.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return AVIERR_OK;
        if (result < 0)
            return AVIERR_COMPRESSOR;
        // The packet's bytes are valid only during this call, so the sink must write or copy them
        // before it returns.
        const HRESULT written = sink(m_packet->pts, { m_packet->data, size_t(m_packet->size) },
            (m_packet->flags & AV_PKT_FLAG_KEY) != 0);
        // Released before the result is looked at, so that a failed write does not leave the
        // packet's buffer held.
        av_packet_unref(m_packet);
        if (written != AVIERR_OK)
            return written;
    }
}

} // namespace morvel::vfw
