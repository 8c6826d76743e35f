// The compressors that the video compression manager offers: one FFmpeg encoder per
// four-character code, listed when the encoder is installed.
//
// VfW quality (0 to 10000) becomes the encoder's own setting along straight lines between these
// points; quality above 10000 (ICQUALITY_DEFAULT is -1) counts as 6000.
//
//   code  encoder   setting                          q=0   2000   6000  10000
//   VP80  libvpx    quantizer, qmin = qmax (0-63)     63     40     16      4
//   MJPG  mjpeg     qscale (2-31)                     31     12      5      2
//   XVID  libxvid   qscale (2-31)                     31     12      5      2
//   FMP4  mpeg4     qscale (2-31)                     31     12      5      2
//   H264  libx264   crf (0-51)                        51     32     23     16
//
// Xvid and H.264 take only even widths and heights; the others any size from 1 x 1.
//
// Every encoder runs without B-frames (AVI holds frames in display order) and with its fastest
// real-time settings: libvpx at the real-time deadline, libx264 with the "veryfast" preset tuned
// for zero latency.
#pragma once

#include "core/WinTypes.h"

#include <array>
#include <span>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace morvel::vfw {

enum class QualitySetting { Quantizer, QScale, Crf };

struct VideoCodec {
    DWORD fourcc;
    const char* encoder; // FFmpeg encoder name
    const wchar_t* name;
    const wchar_t* description;
    AVPixelFormat pixelFormat;
    QualitySetting setting;
    std::array<int, 4> points; // the setting at quality 0, 2000, 6000 and 10000
    bool evenSize;             // the encoder takes only even widths and heights
};

std::span<const VideoCodec> VideoCodecTable();
std::vector<const VideoCodec*> InstalledVideoCodecs();
// The installed codec with this code, compared without case; null when none.
const VideoCodec* FindInstalledVideoCodec(DWORD fourcc);
int EncoderSettingForQuality(const VideoCodec& codec, DWORD quality);

} // namespace morvel::vfw
