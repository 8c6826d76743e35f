/*
 * Counts byte 1 of the window's pixels in four tables, one for each position in a group of four
 * pixels, and then adds the tables level by level. The window must lie inside the source, as no
 * bounds are tested here.
 */
#include "WindowHistogram.h"

namespace enhance {

Histogram windowHistogram(const SourceImage& source, int x0, int y0)
{
    // Four partial histograms keep runs of equal values from serialising on one counter.
    static_assert(kOutputSide % 4 == 0);
    std::array<Histogram, 4> partial {};
    for (int y = y0; y < y0 + kOutputSide; ++y) {
        // Starting at byte 1 makes offsets 0, 3, 6 and 9 the same channel of four neighbouring
        // pixels.
        const std::uint8_t* p = source.row(y) + std::size_t(x0) * kBytesPerPixel + 1;
        for (int x = 0; x < kOutputSide; x += 4, p += 4 * kBytesPerPixel) {
            ++partial[0][p[0]];
            ++partial[1][p[3]];
            ++partial[2][p[6]];
            ++partial[3][p[9]];
        }
    }
    Histogram histogram {};
    for (std::size_t level = 0; level < histogram.size(); ++level)
        histogram[level] = partial[0][level] + partial[1][level] + partial[2][level] + partial[3][level];
    return histogram;
}

}
