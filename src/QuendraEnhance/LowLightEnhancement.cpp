#include "LowLightEnhancement.h"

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
    // Both points are pulled a quarter of the way towards 16 and 240 before scaling,
    // so a picture that is already spread is not stretched much further.
    int dark = darkPoint(histogram);
    if (dark > 16)
        dark = (3 * dark + 16) >> 2;
    const int low = (dark + 112) >> 3;

    int bright = brightPoint(histogram);
    if (bright < 240)
        bright = (3 * bright + 240) >> 2;
    const int high = (bright + 1680) >> 3;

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
    for (int y = 0; y < kOutputSide; ++y) {
        const std::uint8_t* in = source.row(y0 + y) + std::size_t(x0) * kBytesPerPixel;
        std::uint8_t* out = destination + std::size_t(y) * kOutputStride;
        for (int x = 0; x < kOutputSide; ++x, in += kBytesPerPixel, out += kBytesPerPixel) {
            const std::uint8_t level1 = levels[in[1]];
            out[0] = levels[in[0]];
            out[1] = level1;
            out[2] = level1;
        }
    }
}

}
