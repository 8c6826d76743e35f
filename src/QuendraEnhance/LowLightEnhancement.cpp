#include "LowLightEnhancement.h"

#include <cstring>

namespace enhance {

namespace {

constexpr int kWindowPixels = kOutputSide * kOutputSide;
// The dark point is where the darkest fifth of the window ends.
constexpr int kDarkShare = kWindowPixels / 5;
// The bright point is the brightest level holding more than 2% of the window.
constexpr int kBrightCount = kWindowPixels / 50;

int darkPoint(const Histogram& histogram)
{
    int sum = 0;
    for (int level = 0; level < 255; ++level) {
        sum += histogram[level];
        if (sum > kDarkShare)
            return level;
    }
    return -1;
}

int brightPoint(const Histogram& histogram)
{
    for (int level = 255; level >= 0; --level) {
        if (histogram[level] > kBrightCount)
            return level;
    }
    return 0;
}

}

LevelTable lowLightLevels(const Histogram& histogram)
{
    // Each point is pulled a quarter of the way towards 16 or 240 and then brought to an
    // eighth of itself above a fixed floor: the stretch stays gentle whatever the picture,
    // from a dark end between 13 and 38 to a bright end between 217 and 241.
    int dark = darkPoint(histogram);
    if (dark > 16)
        dark = (3 * dark + 16) >> 2;
    const int low = (dark + 112) >> 3;

    int bright = brightPoint(histogram);
    if (bright < 240)
        bright = (3 * bright + 240) >> 2;
    const int high = (bright + 1680) >> 3;

    // Below the dark end levels climb to 16, between the ends to 240; above the bright
    // end they all take the level after the last one below it.
    LevelTable levels {};
    for (int j = 0; j < low; ++j)
        levels[j] = std::uint8_t(16 * j / low);
    for (int j = low; j < high; ++j)
        levels[j] = std::uint8_t(16 + 224 * (j - low) / (high - low));
    for (int j = high; j < 256; ++j)
        levels[j] = std::uint8_t(levels[high - 1] + 1);
    return levels;
}

void applyLevels(const SourceImage& source, int x0, int y0, const LevelTable& levels,
                 std::uint8_t* destination)
{
    // Two pixels at a time: one 64-bit load brings their six bytes, four look-ups bring
    // the mapped bytes already in place, one 64-bit store writes them. The store's last
    // two bytes belong to the next pair, which rewrites them. The last pair of a row goes
    // byte by byte, so that neither its load nor its store reaches past the row.
    std::array<std::array<std::uint64_t, 256>, 4> placed {};
    for (std::size_t v = 0; v < levels.size(); ++v) {
        const std::uint64_t level = levels[v];
        placed[0][v] = level;                        // first pixel, byte 0
        placed[1][v] = level * 0x0101u << 8;         // first pixel, bytes 1 and 2
        placed[2][v] = level << 24;                  // second pixel, byte 0
        placed[3][v] = level * 0x0101u << 32;        // second pixel, bytes 1 and 2
    }
    static_assert(kOutputSide % 2 == 0);
    for (int y = 0; y < kOutputSide; ++y) {
        const std::uint8_t* in = source.row(y0 + y) + std::size_t(x0) * kBytesPerPixel;
        std::uint8_t* out = destination + std::size_t(y) * kOutputStride;
        for (int x = 0; x < kOutputSide - 2; x += 2, in += 2 * kBytesPerPixel, out += 2 * kBytesPerPixel) {
            std::uint64_t pair;
            std::memcpy(&pair, in, sizeof pair);
            const std::uint64_t mapped = placed[0][pair & 0xFF] | placed[1][(pair >> 8) & 0xFF]
                | placed[2][(pair >> 24) & 0xFF] | placed[3][(pair >> 32) & 0xFF];
            std::memcpy(out, &mapped, sizeof mapped);
        }
        for (int n = 0; n < 2; ++n, in += kBytesPerPixel, out += kBytesPerPixel) {
            out[0] = levels[in[0]];
            out[1] = levels[in[1]];
            out[2] = levels[in[1]];
        }
    }
}

}
