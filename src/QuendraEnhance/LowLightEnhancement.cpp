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
    // Four pixels, twelve bytes, at a time: two loads bring them, eight look-ups bring
    // the mapped bytes already in their places, two stores write them. The third pixel
    // straddles the two words: its byte 1 lands in both.
    std::array<std::array<std::uint64_t, 256>, 6> low {};
    std::array<std::array<std::uint32_t, 256>, 3> high {};
    for (std::size_t v = 0; v < levels.size(); ++v) {
        const std::uint64_t level = levels[v];
        low[0][v] = level;                    // pixel 0, byte 0
        low[1][v] = level * 0x0101u << 8;     // pixel 0, bytes 1 and 2
        low[2][v] = level << 24;              // pixel 1, byte 0
        low[3][v] = level * 0x0101u << 32;    // pixel 1, bytes 1 and 2
        low[4][v] = level << 48;              // pixel 2, byte 0
        low[5][v] = level << 56;              // pixel 2, byte 1
        high[0][v] = std::uint32_t(level);                  // pixel 2, byte 2
        high[1][v] = std::uint32_t(level) << 8;             // pixel 3, byte 0
        high[2][v] = std::uint32_t(level) * 0x0101u << 16;  // pixel 3, bytes 1 and 2
    }
    static_assert(kOutputSide % 4 == 0);
    for (int y = 0; y < kOutputSide; ++y) {
        const std::uint8_t* in = source.row(y0 + y) + std::size_t(x0) * kBytesPerPixel;
        std::uint8_t* out = destination + std::size_t(y) * kOutputStride;
        for (int x = 0; x < kOutputSide; x += 4, in += 4 * kBytesPerPixel, out += 4 * kBytesPerPixel) {
            std::uint64_t first;
            std::uint32_t second;
            std::memcpy(&first, in, sizeof first);
            std::memcpy(&second, in + sizeof first, sizeof second);
            const std::uint64_t pixel2 = first >> 56;
            const std::uint64_t mappedFirst = low[0][first & 0xFF] | low[1][(first >> 8) & 0xFF]
                | low[2][(first >> 24) & 0xFF] | low[3][(first >> 32) & 0xFF]
                | low[4][(first >> 48) & 0xFF] | low[5][pixel2];
            const std::uint32_t mappedSecond = high[0][pixel2] | high[1][(second >> 8) & 0xFF]
                | high[2][(second >> 16) & 0xFF];
            std::memcpy(out, &mappedFirst, sizeof mappedFirst);
            std::memcpy(out + sizeof mappedFirst, &mappedSecond, sizeof mappedSecond);
        }
    }
}

}
