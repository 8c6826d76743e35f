#pragma once

#include "Image.h"
#include "PixelLanes.h"
#include "ZoomKernels.h"

#include <array>

namespace enhance {

// A source row of the square widened to 16-bit lanes, with its neighbours: one pixel
// before it (the picture's edge when there is none) and the square's last pixel twice
// after it, so every tap of every sample has a slot without bounds tests. One spare lane
// lets the last pixel load as a whole word.
inline constexpr int kPadBefore = 1;
inline constexpr int kPadAfter = 2;
using PaddedRow = std::array<std::uint16_t, (kLargestScaledSide + kPadBefore + kPadAfter) * kBytesPerPixel + 1>;

void padRow(const std::uint8_t* row, int x0, int side, PaddedRow& padded);

// Output pixels come in groups of three, which sample the square at thirds 0, 1, 2
// (zoom x3: one source pixel per group) or 0, 2, 4 (zoom x1.5: two source pixels per
// group). With the step fixed, every weight below is a constant.
template <class Kernel, int kStep>
void interpolateRow(const PaddedRow& padded, std::uint16_t* out)
{
    constexpr int kGroupPixels = Kernel::kTaps + (2 * kStep) / kPhases;
    for (int g = 0; g < kOutputSide / 3; ++g) {
        const std::uint16_t* first = padded.data() + (g * kStep + kPadBefore + Kernel::kFirstTap) * kBytesPerPixel;
        std::array<std::uint64_t, kGroupPixels> pixels;
        for (int p = 0; p < kGroupPixels; ++p)
            pixels[p] = loadLanes(first + p * kBytesPerPixel);
        for (int m = 0; m < 3; ++m) {
            const int thirds = m * kStep;
            const auto& weights = Kernel::kWeights[thirds % kPhases];
            std::uint64_t sum = inChannelLanes(Kernel::kRowBias);
            for (int n = 0; n < Kernel::kTaps; ++n)
                sum += laneFactor(weights[n]) * pixels[thirds / kPhases + n];
            storeLanes(out + (3 * g + m) * kBytesPerPixel, sum);
        }
    }
}

// Horizontally interpolated source rows of a square of side 100 x step (three lanes per
// pixel, lifted by the kernel's row bias), computed once each as the output rows walk
// down. The rows one output row needs are consecutive, so slot y % taps never holds two
// of them.
template <class Kernel, int kStep>
class ZoomRowCache {
public:
    using Row = std::array<std::uint16_t, kOutputStride + 1>;

    ZoomRowCache(const SourceImage& source, int x0)
        : m_source(source)
        , m_x0(x0)
    {
        m_tags.fill(-1);
    }

    const Row& row(int y)
    {
        const int slot = y % Kernel::kTaps;
        if (m_tags[slot] != y) {
            padRow(m_source.row(y), m_x0, kStep * 100, m_padded);
            interpolateRow<Kernel, kStep>(m_padded, m_rows[slot].data());
            m_tags[slot] = y;
        }
        return m_rows[slot];
    }

private:
    const SourceImage& m_source;
    const int m_x0;
    PaddedRow m_padded {};
    std::array<Row, Kernel::kTaps> m_rows {};
    std::array<int, Kernel::kTaps> m_tags {};
};

}
