// One open compressor: DIB pictures in (24- or 32-bit BI_RGB, bottom-up for a positive height and
// top-down for a negative one, or planar 'YV12'/'I420'/'IYUV'), converted by libswscale and
// encoded by libavcodec; packets out with the sample index they were given. Encoders may hold
// pictures back; Flush drains them.
#pragma once

#include "gdi/GdiTypes.h"
#include "vfw/VideoCodecs.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace morvel::vfw {

struct EncoderSettings {
    DWORD rate { 25 };
    DWORD scale { 1 };
    DWORD quality { 6000 };
    DWORD keyFrameEvery { 0 }; // 0: the encoder's own choice
};

// Whether the compressors take this input picture format.
bool IsCompressibleInput(const BITMAPINFOHEADER& input);

class VideoEncoder {
public:
    using PacketSink = std::function<HRESULT(int64_t index, std::span<const uint8_t> data, bool keyFrame)>;

    // Null, with the reason in `error`, when the input is not taken or the encoder fails to open.
    static std::unique_ptr<VideoEncoder> Open(const VideoCodec& codec, const BITMAPINFOHEADER& input,
        const EncoderSettings& settings, std::string* error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The compressed stream's format: the code, the picture's size, 24 bits.
    BITMAPINFOHEADER OutputFormat() const;
    // Bytes one input picture holds.
    size_t InputBytes() const { return m_inputBytes; }

    HRESULT Encode(std::span<const uint8_t> picture, int64_t index, const PacketSink& sink);
    HRESULT Flush(const PacketSink& sink);

private:
    VideoEncoder() = default;
    HRESULT Drain(const PacketSink& sink);

    const VideoCodec* m_codec { nullptr };
    BITMAPINFOHEADER m_input {};
    size_t m_inputBytes { 0 };
    // The picture as the converter reads it: RGB rows each with a copy of the last pixel behind
    // it, and room behind the picture for the vectors read past its end.
    std::vector<uint8_t> m_padded;
    int m_width { 0 };
    int m_height { 0 };
    AVCodecContext* m_context { nullptr };
    SwsContext* m_scaler { nullptr };
    AVFrame* m_frame { nullptr };
    AVPacket* m_packet { nullptr };
    bool m_flushed { false };
};

} // namespace morvel::vfw
