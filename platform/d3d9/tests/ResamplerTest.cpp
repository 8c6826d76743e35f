/*
 * Checks the scaling routines against two yardsticks. The first test compares ScaleBgraBilinear
 * bit for bit with Reference, a plain scalar calculation. The second sends one 4:2:0 picture
 * through ScaleYuv420ToBgraBilinear, and also through ConvertYuv420ToBgra followed by
 * ScaleBgraBilinear, and lets the results differ by a few steps. Pictures are computed from the
 * pixel index, so a failing case repeats exactly.
 */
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
    // Maps the centre of target pixel i into the source. From 12 pixels to 8, i = 1 gives 1.5 * 12
    // / 8 - 0.5 = 1.75, so index 1 and weight 192. The clamp holds edge pixels to the picture:
    // from 5 to 9, i = 0 would land at -0.22.
    auto tap = [](int i, int sourceSize, int targetSize, int& index, int& weight) {
        double position = std::clamp((i + 0.5) * sourceSize / targetSize - 0.5, 0.0, double(sourceSize - 1));
        index = int(position);
        weight = int(std::lround((position - index) * 256));
        // A fraction that rounds up to 256 becomes the next index with weight 0, which keeps
        // weights within 0 to 255.
        if (weight == 256)
            index = std::min(index + 1, sourceSize - 1), weight = 0;
    };
    // The weights sum to 256 and 128 rounds to nearest, so the result stays in a byte: 0 and 255
    // at weight 64 give 16448 >> 8 = 64.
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
                // Each mix rounds, so blending columns before rows could change the last bit, and
                // the test compares exactly.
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
    // Widths around the vector steps of two, four and eight pixels, shrinking and enlarging.
    struct Case {
        int sourceWidth, sourceHeight, width, height;
    };
    // Down to 1 x 1, the 12 x 6 source is sampled at column 5.5 and row 2.5, both with weight 128.
    // From 1 x 1, both taps of each axis fall on the one pixel there is.
    const Case cases[] = { { 12, 6, 8, 4 }, { 12, 6, 7, 5 }, { 12, 6, 6, 3 }, { 12, 6, 5, 2 }, { 12, 6, 1, 1 },
        { 5, 3, 9, 7 }, { 5, 3, 11, 2 }, { 1, 1, 3, 3 }, { 30, 18, 20, 12 }, { 45, 7, 37, 5 }, { 19, 4, 64, 3 } };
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

TEST(Resampler, A420PictureScaledThenConvertedMatchesConvertedThenScaled)
{
    // Luma 70-180 and chroma 98-158 stay inside the RGB cube, so that only rounding tells the two
    // orders apart; odd sizes leave a last chroma sample for one pixel.
    struct Case {
        int sourceWidth, sourceHeight, width, height;
    };
    const Case cases[] = { { 16, 8, 10, 6 }, { 16, 8, 5, 3 }, { 16, 8, 31, 17 }, { 15, 9, 8, 4 }, { 7, 5, 19, 11 },
        { 2, 2, 1, 1 }, { 1, 1, 4, 3 }, { 64, 36, 48, 27 } };
    for (const Case& c : cases)
        for (int step : { 1, 2 }) {
            // Rounded up, so 15 x 9 luma has 8 x 5 chroma samples.
            const int chromaWidth = (c.sourceWidth + 1) / 2, chromaHeight = (c.sourceHeight + 1) / 2;
            std::vector<uint8_t> luma(size_t(c.sourceWidth) * c.sourceHeight);
            std::vector<uint8_t> chroma(size_t(chromaWidth) * chromaHeight * 2);
            for (size_t i = 0; i < luma.size(); ++i)
                luma[i] = uint8_t(70 + i * 2654435761u % 111);
            for (size_t i = 0; i < chroma.size(); ++i)
                chroma[i] = uint8_t(98 + i * 40503u % 61);
            const uint8_t* u = chroma.data();
            // Step 2 interleaves U and V byte by byte. Step 1 puts a row of U in the first half of
            // each buffer row and a row of V in the second, so one stride of chromaWidth * 2 and
            // one buffer size serve both layouts.
            const uint8_t* v = step == 2 ? u + 1 : u + chromaWidth;
            Yuv420Source source { luma.data(), u, v, c.sourceWidth, chromaWidth * 2, step };

            std::vector<uint32_t> converted(size_t(c.sourceWidth) * c.sourceHeight), expected(size_t(c.width) * c.height),
                scaled(expected.size());
            ConvertYuv420ToBgra(source, c.sourceWidth, c.sourceHeight, reinterpret_cast<uint8_t*>(converted.data()),
                c.sourceWidth * 4);
            ScaleBgraBilinear(reinterpret_cast<const uint8_t*>(converted.data()), c.sourceWidth * 4, c.sourceWidth,
                c.sourceHeight, reinterpret_cast<uint8_t*>(expected.data()), c.width * 4, c.width, c.height);
            ScaleYuv420ToBgraBilinear(source, c.sourceWidth, c.sourceHeight, reinterpret_cast<uint8_t*>(scaled.data()),
                c.width * 4, c.width, c.height);
            // Alpha is compared too. The assertion ends the test at the first bad channel, instead
            // of reporting each later pixel as well.
            for (size_t i = 0; i < scaled.size(); ++i)
                for (int shift : { 0, 8, 16, 24 })
                    ASSERT_NEAR(int(scaled[i] >> shift & 0xFF), int(expected[i] >> shift & 0xFF), 3)
                        << c.sourceWidth << "x" << c.sourceHeight << " to " << c.width << "x" << c.height
                        << " chroma step " << step << " pixel " << i << " channel " << shift / 8;
        }
}

} // namespace
} // namespace morvel::d3d9::testing
