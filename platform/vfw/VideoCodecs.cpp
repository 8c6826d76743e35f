/*
 * Holds the fixed table of codecs and finds entries in it by code or by availability. Each lookup
 * asks FFmpeg again whether the named encoder exists, so nothing is cached. The pointers handed
 * out lead into static storage and stay valid for the whole run. Quality conversion reads only the
 * entry's points and works for codecs that are not installed.
 */
#include "vfw/VideoCodecs.h"

#include "vfw/AviFile.h"

#include <algorithm>
#include <cctype>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace morvel::vfw {
namespace {

// The order here is the order in which compressors are enumerated. Codes must be in upper case,
// because lookups raise only the code they are given.
constexpr VideoCodec kCodecs[] = {
    { mmioFOURCC('V', 'P', '8', '0'), "libvpx", L"VP8", L"VP8 video (libvpx)", AV_PIX_FMT_YUV420P,
        QualitySetting::Quantizer, { 63, 40, 16, 4 }, false },
    { mmioFOURCC('M', 'J', 'P', 'G'), "mjpeg", L"MJPEG", L"Motion JPEG", AV_PIX_FMT_YUVJ420P, QualitySetting::QScale,
        { 31, 12, 5, 2 }, false },
    { mmioFOURCC('X', 'V', 'I', 'D'), "libxvid", L"Xvid", L"MPEG-4 Part 2 video (libxvid)", AV_PIX_FMT_YUV420P,
        QualitySetting::QScale, { 31, 12, 5, 2 }, true },
    { mmioFOURCC('F', 'M', 'P', '4'), "mpeg4", L"MPEG-4", L"MPEG-4 Part 2 video", AV_PIX_FMT_YUV420P,
        QualitySetting::QScale, { 31, 12, 5, 2 }, false },
    { mmioFOURCC('H', '2', '6', '4'), "libx264", L"H.264", L"H.264 video (libx264)", AV_PIX_FMT_YUV420P,
        QualitySetting::Crf, { 51, 32, 23, 16 }, true },
};

// Pairs one to one with the points array of each codec; the two must keep the same length and
// order.
constexpr int kQualityPoints[] = { 0, 2000, 6000, 10000 };

DWORD UpperFourCC(DWORD code)
{
    DWORD upper = 0;
    for (int shift = 0; shift < 32; shift += 8)
        upper |= DWORD(std::toupper(int(code >> shift & 0xFF))) << shift;
    return upper;
}

} // namespace

std::span<const VideoCodec> VideoCodecTable()
{
    return kCodecs;
}

std::vector<const VideoCodec*> InstalledVideoCodecs()
{
    std::vector<const VideoCodec*> installed;
    for (const VideoCodec& codec : kCodecs)
        if (avcodec_find_encoder_by_name(codec.encoder))
            installed.push_back(&codec);
    return installed;
}

const VideoCodec* FindInstalledVideoCodec(DWORD fourcc)
{
    // The first entry with the code decides: when its encoder is absent the answer is null, and no
    // later entry is tried.
    for (const VideoCodec& codec : kCodecs)
        if (codec.fourcc == UpperFourCC(fourcc))
            return avcodec_find_encoder_by_name(codec.encoder) ? &codec : nullptr;
    return nullptr;
}

int EncoderSettingForQuality(const VideoCodec& codec, DWORD quality)
{
    const int q = quality > 10000 ? 6000 : int(quality);
    for (size_t i = 1; i < std::size(kQualityPoints); ++i) {
        if (q > kQualityPoints[i])
            continue;
        const int q0 = kQualityPoints[i - 1], q1 = kQualityPoints[i];
        const int s0 = codec.points[i - 1], s1 = codec.points[i];
        // Rounded to the nearest setting, halves away from the lower quality.
        const int span = q1 - q0;
        // For MJPG at quality 3000 the points are 12 and 5: (-7 * 1000 * 2 - 4000) / 8000
        // truncates to -2, giving 10 for an exact 10.25. At quality 1000 the exact 21.5 becomes
        // 21. Half the span is added with the slope's sign because integer division truncates
        // toward zero.
        return s0 + ((s1 - s0) * (q - q0) * 2 + (s1 > s0 ? span : -span)) / (2 * span);
    }
    return codec.points.back();
}

} // namespace morvel::vfw
