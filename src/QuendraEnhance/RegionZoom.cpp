#include "RegionZoom.h"

#include "ZoomKernels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace enhance {

int zoomSquareSide(int zoom)
{
    switch (zoom) {
    case 1: return 100;
    case 2: return 200;
    default: return kOutputSide;
    }
}

namespace {

// Output index i samples the square at i x side / 300: a whole pixel plus a phase in thirds.
struct Sample {
    int pixel { 0 };
    int phase { 0 };
};

Sample samplePosition(int index, int side)
{
    const int thirds = index * side / 100;
    return { thirds / kPhases, thirds % kPhases };
}

// A source row of the square with its neighbours: one pixel before it (the picture's
// edge when there is none) and the square's last pixel twice after it, so every tap of
// every sample reads a slot of its own without bounds tests.
inline constexpr int kPadBefore = 1;
inline constexpr int kPadAfter = 2;
using PaddedRow = std::array<std::uint8_t, (kOutputSide + kPadBefore + kPadAfter) * kBytesPerPixel>;

void padRow(const std::uint8_t* row, int x0, int side, PaddedRow& padded)
{
    const std::uint8_t* square = row + std::size_t(x0) * kBytesPerPixel;
    const std::uint8_t* before = row + std::size_t(std::max(x0 - 1, 0)) * kBytesPerPixel;
    const std::uint8_t* last = square + std::size_t(side - 1) * kBytesPerPixel;
    std::uint8_t* out = padded.data();
    std::memcpy(out, before, kBytesPerPixel);
    std::memcpy(out + kPadBefore * kBytesPerPixel, square, std::size_t(side) * kBytesPerPixel);
    for (int n = 0; n < kPadAfter; ++n)
        std::memcpy(out + (kPadBefore + side + n) * kBytesPerPixel, last, kBytesPerPixel);
}

// Horizontal taps of every output byte: where the first tap sits in the padded row and
// the weight of each tap.
template <class Kernel>
struct ColumnTaps {
    std::array<std::uint16_t, kOutputStride> first {};
    std::array<std::array<std::int16_t, kOutputStride>, Kernel::kTaps> weight {};

    explicit ColumnTaps(int side)
    {
        for (int j = 0; j < kOutputSide; ++j) {
            const Sample s = samplePosition(j, side);
            const int firstPixel = s.pixel + kPadBefore + Kernel::kFirstTap;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                const int k = j * kBytesPerPixel + c;
                first[k] = std::uint16_t(firstPixel * kBytesPerPixel + c);
                for (int n = 0; n < Kernel::kTaps; ++n)
                    weight[n][k] = std::int16_t(Kernel::kWeights[s.phase][n]);
            }
        }
    }
};

// Horizontally interpolated source rows, computed once each as the output rows walk down.
// The rows one output row needs are consecutive, so slot y % taps never holds two of them.
template <class Kernel>
class RowCache {
public:
    using RowValue = typename Kernel::RowValue;
    using Row = std::array<RowValue, kOutputStride>;

    RowCache(const SourceImage& source, int x0, int side)
        : m_source(source)
        , m_x0(x0)
        , m_side(side)
        , m_columns(side)
    {
    }

    const Row& row(int y)
    {
        const int slot = y % Kernel::kTaps;
        if (m_tags[slot] != y) {
            interpolate(y, m_rows[slot]);
            m_tags[slot] = y;
        }
        return m_rows[slot];
    }

private:
    void interpolate(int y, Row& out)
    {
        padRow(m_source.row(y), m_x0, m_side, m_padded);
        for (std::size_t k = 0; k < kOutputStride; ++k) {
            const std::uint8_t* taps = m_padded.data() + m_columns.first[k];
            int sum = 0;
            for (int n = 0; n < Kernel::kTaps; ++n)
                sum += m_columns.weight[n][k] * taps[n * kBytesPerPixel];
            out[k] = RowValue(sum);
        }
    }

    const SourceImage& m_source;
    const int m_x0;
    const int m_side;
    const ColumnTaps<Kernel> m_columns;
    PaddedRow m_padded {};
    std::array<Row, Kernel::kTaps> m_rows {};
    std::array<int, Kernel::kTaps> m_tags = filledTags();

    static constexpr std::array<int, Kernel::kTaps> filledTags()
    {
        std::array<int, Kernel::kTaps> tags {};
        tags.fill(-1);
        return tags;
    }
};

// Combines the rows of one output row and brings the sum back to a byte: clamped to
// [0, 255] and truncated, which for a non-negative integer over the scale is a division.
template <class Kernel>
void blendRows(const std::array<const typename RowCache<Kernel>::Row*, Kernel::kTaps>& rows,
               const std::array<int, Kernel::kTaps>& weights, std::uint8_t* out)
{
    using Sum = typename Kernel::Sum;
    constexpr Sum kScale2 = Kernel::kScale * Kernel::kScale;
    std::array<std::uint8_t, kOutputStride> bytes;
    for (std::size_t k = 0; k < kOutputStride; ++k) {
        Sum sum = 0;
        for (int n = 0; n < Kernel::kTaps; ++n)
            sum += Sum(weights[n] * (*rows[n])[k]);
        sum = std::clamp<Sum>(sum, 0, 255 * kScale2);
        bytes[k] = std::uint8_t(sum / kScale2);
    }
    std::memcpy(out, bytes.data(), bytes.size());
}

template <class Kernel>
void zoomSeparable(const SourceImage& source, std::uint8_t* destination, int x0, int y0, int side)
{
    RowCache<Kernel> cache(source, x0, side);
    const int lastRow = y0 + side - 1;
    for (int i = 0; i < kOutputSide; ++i) {
        const Sample s = samplePosition(i, side);
        std::array<const typename RowCache<Kernel>::Row*, Kernel::kTaps> rows;
        for (int n = 0; n < Kernel::kTaps; ++n) {
            // Rows above clamp to the picture's edge, rows below to the square's last row.
            const int y = std::clamp(y0 + s.pixel + Kernel::kFirstTap + n, 0, lastRow);
            rows[n] = &cache.row(y);
        }
        blendRows<Kernel>(rows, Kernel::kWeights[s.phase], destination + std::size_t(i) * kOutputStride);
    }
}

// Whole-pixel samples: both methods reproduce the square exactly.
void copySquare(const SourceImage& source, std::uint8_t* destination, int x0, int y0)
{
    if (source.width == kOutputSide) {
        std::memcpy(destination, source.row(y0), kOutputStride * kOutputSide);
        return;
    }
    for (int i = 0; i < kOutputSide; ++i)
        std::memcpy(destination + std::size_t(i) * kOutputStride,
                    source.row(y0 + i) + std::size_t(x0) * kBytesPerPixel, kOutputStride);
}

}

void zoomRegion(const SourceImage& source, std::uint8_t* destination, int x0, int y0, int side,
                ZoomMethod method)
{
    if (side == kOutputSide)
        copySquare(source, destination, x0, y0);
    else if (method == ZoomMethod::Bilinear)
        zoomSeparable<BilinearKernel>(source, destination, x0, y0, side);
    else
        zoomSeparable<CubicKernel>(source, destination, x0, y0, side);
}

}
