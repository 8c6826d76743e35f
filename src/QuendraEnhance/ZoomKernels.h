#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace enhance {

// The square's side is 100, 200 or 300 and the output side 300, so every sample
// position falls on a whole third of a source pixel. Weights are therefore exact
// integers over a fixed scale per axis, and the result of both passes, truncated,
// is the interpolated value truncated without any rounding error.
inline constexpr int kPhases = 3;

// The squares that are scaled rather than copied: zoom x3 and x1.5.
inline constexpr int kLargestScaledSide = 200;

// Output index i samples the square at i x side / 300: a whole pixel plus a phase in thirds.
struct Sample {
    int pixel { 0 };
    int phase { 0 };
};

constexpr Sample samplePosition(int index, int side)
{
    const int thirds = index * side / 100;
    return { thirds / kPhases, thirds % kPhases };
}

// Linear interpolation between the sample's pixel and the next, in thirds.
struct BilinearKernel {
    static constexpr int kTaps = 2;
    static constexpr int kFirstTap = 0; // relative to the sample's whole pixel
    static constexpr int kScale = 3;
    static constexpr std::array<std::array<int, kTaps>, kPhases> kWeights { {
        { 3, 0 }, { 2, 1 }, { 1, 2 } } };

    // One pass stays within 3 x 255 and both within 9 x 255: 16 bits, no bias, no clamping.
    static constexpr int kRowBias = 0;
    using Lane = std::uint16_t;
    using Sum = std::uint16_t;

    static std::uint8_t ToByte(Sum sum) { return std::uint8_t(sum / (kScale * kScale)); }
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

    // One pass lies within [-6 x 255, 33 x 255]; the bias lifts it into 16 unsigned bits.
    // The cubic overshoots, so the sum of both passes needs 32 bits and clamping.
    static constexpr int kRowBias = 2048;
    using Lane = std::int16_t;
    using Sum = std::int32_t;

    static constexpr int kMaxSum = 255 * kScale * kScale;

    // Clamped, then divided in single precision, which vectorises where a 32-bit integer
    // division does not: the added half keeps a whole quotient from landing just below
    // itself, and is too small to lift any fraction to the next whole number.
    static constexpr std::uint8_t ToByte(Sum sum)
    {
        const Sum clamped = std::clamp(sum, 0, kMaxSum);
        return std::uint8_t(int((float(clamped) + 0.5f) * (1.0f / (kScale * kScale))));
    }
};

static_assert(CubicKernel::kWeights[1] == std::array { -4, 22, 11, -2 });
static_assert(CubicKernel::kWeights[2] == std::array { -2, 11, 22, -4 });
// ToByte never decreases as the sum grows, so matching the division at both ends of every
// quotient's run of sums matches it at every sum.
static_assert([] {
    constexpr int divisor = CubicKernel::kScale * CubicKernel::kScale;
    for (int quotient = 0; quotient <= 255; ++quotient) {
        const int first = quotient * divisor;
        const int last = std::min(first + divisor - 1, CubicKernel::kMaxSum);
        if (CubicKernel::ToByte(first) != quotient || CubicKernel::ToByte(last) != quotient)
            return false;
    }
    return true;
}());

}
