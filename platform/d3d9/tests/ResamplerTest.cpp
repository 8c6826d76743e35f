#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "d3d9/Resampler.h"

namespace morvel::d3d9::testing {
namespace {

// Bilinear scaling one channel at a time: rows blended first, then columns, in 1/256 steps.
std::vector<uint32_t> Reference(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight, int width,
    int height)
{
    auto tap = [](int i, int sourceSize, int targetSize, int& index, int& weight) {
        double position = std::clamp((i + 0.5) * sourceSize / targetSize - 0.5, 0.0, double(sourceSize - 1));
        index = int(position);
        weight = int(std::lround((position - index) * 256));
        if (weight == 256)
            index = std::min(index + 1, sourceSize - 1), weight = 0;
    };
    auto mix = [](int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; };
    std::vector<uint32_t> out(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        int row, rowWeight;
        tap(y, sourceHeight, height, row, rowWeight);
        int below = std::min(row + 1, sourceHeight - 1);
        for (int x = 0; x < width; ++x) {
            int column, columnWeight;
            tap(x, sourceWidth, width, column, columnWeight);
            int right = std::min(column + 1, sourceWidth - 1);
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto at = [&](int r, int c) { return int(source[size_t(r) * sourceWidth + c] >> shift & 0xFF); };
                int left = mix(at(row, column), at(below, column), rowWeight);
                int rightSide = mix(at(row, right), at(below, right), rowWeight);
                pixel |= uint32_t(mix(left, rightSide, columnWeight)) << shift;
            }
            out[size_t(y) * width + x] = pixel;
        }
    }
    return out;
}

TEST(Resampler, BilinearScalingMatchesTheChannelByChannelFormula)
{
    // Widths around the vector steps of two and four pixels, shrinking and enlarging.
    struct Case {
        int sourceWidth, sourceHeight, width, height;
    };
    const Case cases[] = { { 12, 6, 8, 4 }, { 12, 6, 7, 5 }, { 12, 6, 6, 3 }, { 12, 6, 5, 2 }, { 12, 6, 1, 1 },
        { 5, 3, 9, 7 }, { 5, 3, 11, 2 }, { 1, 1, 3, 3 }, { 30, 18, 20, 12 } };
    for (const Case& c : cases) {
        std::vector<uint32_t> source(size_t(c.sourceWidth) * c.sourceHeight);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint32_t(i * 2654435761u) | 0xFF000000;
        std::vector<uint32_t> scaled(size_t(c.width) * c.height);
        ScaleBgraBilinear(reinterpret_cast<const uint8_t*>(source.data()), c.sourceWidth * 4, c.sourceWidth,
            c.sourceHeight, reinterpret_cast<uint8_t*>(scaled.data()), c.width * 4, c.width, c.height);
        EXPECT_EQ(scaled, Reference(source, c.sourceWidth, c.sourceHeight, c.width, c.height))
            << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace morvel::d3d9::testing
