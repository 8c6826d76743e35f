#include "RegionZoom.h"

#include "VectorClones.h"
#include "ZoomKernels.h"
#include "ZoomRowCache.h"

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

template <class Kernel>
using RowLanes = std::array<const std::uint16_t*, Kernel::kTaps>;

// Combines the rows of one output row, takes off their bias and brings the sum back to
// bytes. The row weights add up to the scale, so the biases add up to bias x scale.
// One instance per phase makes the weights constants, which the compiler turns into
// shifts and adds where it can: vector multiplies are the scarce resource here. The rows
// come by value, so the byte stores cannot alias them.
template <class Kernel, int kPhase>
ENHANCE_VECTOR_CLONES void blendRows(RowLanes<Kernel> rows, std::uint8_t* out)
{
    using Sum = typename Kernel::Sum;
    using Lane = typename Kernel::Lane; // lanes and weights fit 16 bits: products widen in place
    constexpr auto kWeights = Kernel::kWeights[kPhase];
    constexpr Sum kBias = Kernel::kRowBias * Kernel::kScale;
    for (std::size_t k = 0; k < kOutputStride; ++k) {
        Sum sum = 0;
        for (int n = 0; n < Kernel::kTaps; ++n)
            sum += Sum(Lane(kWeights[n]) * Lane(rows[n][k]));
        out[k] = Kernel::ToByte(Sum(sum - kBias));
    }
}

template <class Kernel, int kStep>
void zoomSeparable(const SourceImage& source, std::uint8_t* destination, int x0, int y0)
{
    constexpr int kSide = kStep * 100;
    constexpr std::array kBlendByPhase { &blendRows<Kernel, 0>, &blendRows<Kernel, 1>, &blendRows<Kernel, 2> };
    ZoomRowCache<Kernel, kStep> cache(source, x0);
    const int lastRow = y0 + kSide - 1;
    for (int i = 0; i < kOutputSide; ++i) {
        const Sample s = samplePosition(i, kSide);
        RowLanes<Kernel> rows;
        for (int n = 0; n < Kernel::kTaps; ++n) {
            // Rows above clamp to the picture's edge, rows below to the square's last row.
            const int y = std::clamp(y0 + s.pixel + Kernel::kFirstTap + n, 0, lastRow);
            rows[n] = cache.row(y).data();
        }
        kBlendByPhase[s.phase](rows, destination + std::size_t(i) * kOutputStride);
    }
}

template <class Kernel>
void zoomSeparable(const SourceImage& source, std::uint8_t* destination, int x0, int y0, int side)
{
    if (side == kLargestScaledSide)
        zoomSeparable<Kernel, 2>(source, destination, x0, y0);
    else
        zoomSeparable<Kernel, 1>(source, destination, x0, y0);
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
