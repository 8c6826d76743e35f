#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "d3d9/YuvConverter.h"

namespace morvel::d3d9::testing {
namespace {

TEST(YuvConverter, EveryPackedColourConvertsWithinAStep)
{
    // All 2^24 luma and chroma triples, a luma value per row; three more pixels than a power of two
    // leave a tail for the loop that the wide one does not finish.
    constexpr int kWidth = 65536 + 3;
    std::vector<uint32_t> row(kWidth), out(kWidth);
    for (int y = 0; y < 256; ++y) {
        for (int i = 0; i < kWidth; ++i)
            row[size_t(i)] = uint32_t(y) | uint32_t(i % 65536) << 8;
        ConvertYuvxRow(row.data(), kWidth, out.data());
        for (int i = 0; i < kWidth; ++i) {
            const double luma = 1.164383 * (y - 16), u = (i % 256) - 128.0, v = (i % 65536 >> 8) - 128.0;
            const double expected[3] = { luma + 2.017232 * u, luma - 0.391762 * u - 0.812968 * v, luma + 1.596027 * v };
            for (int channel = 0; channel < 3; ++channel) {
                const double error = std::abs(int(out[size_t(i)] >> (channel * 8) & 0xFF)
                    - std::clamp(expected[channel], 0.0, 255.0));
                if (error > 1.0)
                    FAIL() << "Y " << y << " U " << u + 128 << " V " << v + 128 << " channel " << channel << " off by "
                           << error;
            }
            ASSERT_EQ(out[size_t(i)] >> 24, 0xFFu);
        }
    }
}

} // namespace
} // namespace morvel::d3d9::testing
