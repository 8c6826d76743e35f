#pragma once

#include <array>
#include <cstdint>

namespace enhance {

// The square's side is 100, 200 or 300 and the output side 300, so every sample
// position falls on a whole third of a source pixel. Weights are therefore exact
// integers over a fixed scale per axis, and the result of both passes, truncated,
// is the interpolated value truncated without any rounding error.
inline constexpr int kPhases = 3;

// Linear interpolation between the sample's pixel and the next, in thirds.
struct BilinearKernel {
    static constexpr int kTaps = 2;
    static constexpr int kFirstTap = 0; // relative to the sample's whole pixel
    static constexpr int kScale = 3;
    static constexpr std::array<std::array<int, kTaps>, kPhases> kWeights { {
        { 3, 0 }, { 2, 1 }, { 1, 2 } } };

    // One pass stays within 3 x 255, both passes within 9 x 255: no clamping needed.
    using RowValue = std::uint16_t;
    using Sum = std::uint16_t;
};

// The cubic ((k3 t + k2) t + k1) t + k0 through p0..p3, passing through p1 at t = 0 and
// p2 at t = 1, written as weights of p0..p3 at t = phase / 3, scaled by 27.
constexpr std::array<int, 4> cubicWeights(int phase)
{
    std::array<int, 4> weights {};
    for (int n = 0; n < 4; ++n) {
        std::array<int, 4> p {};
        p[n] = 1;
        const int k3 = p[3] - p[2] - p[0] + p[1];
        const int k2 = 2 * (p[0] - p[1]) + p[2] - p[3];
        const int k1 = p[2] - p[0];
        const int k0 = p[1];
        weights[n] = ((k3 * phase + 3 * k2) * phase + 9 * k1) * phase + 27 * k0;
    }
    return weights;
}

struct CubicKernel {
    static constexpr int kTaps = 4;
    static constexpr int kFirstTap = -1;
    static constexpr int kScale = 27;
    static constexpr std::array<std::array<int, kTaps>, kPhases> kWeights {
        cubicWeights(0), cubicWeights(1), cubicWeights(2) };

    // One pass lies within [-6 x 255, 33 x 255]; the cubic overshoots, so the sum of
    // both passes needs 32 bits and clamping.
    using RowValue = std::int16_t;
    using Sum = std::int32_t;
};

static_assert(CubicKernel::kWeights[1] == std::array { -4, 22, 11, -2 });
static_assert(CubicKernel::kWeights[2] == std::array { -2, 11, 22, -4 });

}
