/*
 * Stretches the contrast of one window of an image by table look-up. The window's histogram gives
 * the lowest and highest well-filled levels, stretchFor turns them into per-level tables, and the
 * pixel loop only reads those tables. All the divisions thus happen once per level and not once
 * per pixel.
 */
#include "ContrastStretch.h"

#include "WindowHistogram.h"

#include <algorithm>
#include <array>

namespace enhance {

namespace {

// Everything a pixel's output depends on, per source level: the clamped byte 0, and
// for byte 1 its stretched level and the gain that level applies to byte 0.
struct StretchTables {
    std::array<float, 256> clampedByte0 {};
    std::array<float, 256> gain {};
    std::array<std::uint8_t, 256> level {};

    // Identity tables: with a gain of 1 and each level mapped to itself, the pixel loop needs no
    // separate path for an unstretched window.
    static StretchTables PassThrough()
    {
        StretchTables tables;
        for (int v = 0; v < 256; ++v) {
            tables.clampedByte0[v] = float(v);
            tables.gain[v] = 1.0f;
            tables.level[v] = std::uint8_t(v);
        }
        return tables;
    }

    // Needs lo < hi, since hi - lo is a divisor; stretchFor sees to that.
    static StretchTables Stretch(int lo, int hi)
    {
        StretchTables tables;
        for (int v = 0; v < 256; ++v) {
            const int clamped = std::clamp(v, lo, hi);
            // Truncated, not rounded: with lo = 50 and hi = 200, level 125 gives 75 / 150 * 255 =
            // 127.5, stored as 127. Its gain is then 127 / 125 = 1.016.
            const int level = int(double(float(clamped - lo) / float(hi - lo)) * 255.0);
            tables.clampedByte0[v] = float(clamped);
            // At level 0 the gain is 0 whatever the byte: a pixel at the dark end goes
            // black, also when that end is 0 itself.
            tables.gain[v] = level == 0 ? 0.0f : float(level) / float(clamped);
            tables.level[v] = std::uint8_t(level);
        }
        return tables;
    }
};

StretchTables stretchFor(const Histogram& histogram, long long sourcePixels)
{
    // Whole-number division: a source of 300 x 300 gives 90000 / 256 = 351, then 117, so a level
    // needs at least 118 pixels.
    const long long threshold = sourcePixels / 256 / 3;
    const auto wellFilled = [threshold](int count) { return count > threshold; };
    const auto first = std::find_if(histogram.begin(), histogram.end(), wellFilled);
    const auto last = std::find_if(histogram.rbegin(), histogram.rend(), wellFilled);
    // If the search from the front finds nothing, the one from the back cannot either, so one test
    // covers both.
    if (first == histogram.end())
        return StretchTables::PassThrough();
    const int lo = int(first - histogram.begin());
    // The distance from `last` to rend is its level plus one, hence the - 1.
    const int hi = int(histogram.rend() - last) - 1;
    if (lo == hi)
        return StretchTables::PassThrough();
    return StretchTables::Stretch(lo, hi);
}

}

void contrastStretch(const SourceImage& source, int x0, int y0, std::uint8_t* destination)
{
    // The histogram covers only the window, while the threshold comes from the size of the whole
    // source.
    const StretchTables tables = stretchFor(windowHistogram(source, x0, y0),
                                            (long long)source.width * source.height);
    for (int y = 0; y < kOutputSide; ++y) {
        const std::uint8_t* in = source.row(y0 + y) + std::size_t(x0) * kBytesPerPixel;
        std::uint8_t* out = destination + std::size_t(y) * kOutputStride;
        for (int x = 0; x < kOutputSide; ++x, in += kBytesPerPixel, out += kBytesPerPixel) {
            // The gain comes from byte 1 and is applied to byte 0. With lo = 50 and hi = 200,
            // bytes 200 and 100 give 0.85 * 200 = 170. The largest product is 255, when both bytes
            // are at hi or above, so the limit below only absorbs float rounding.
            const float byte0 = tables.gain[in[1]] * tables.clampedByte0[in[0]];
            out[0] = std::uint8_t(std::min(byte0, 255.0f));
            out[1] = tables.level[in[1]];
            out[2] = tables.level[in[1]];
        }
    }
}

}
