#pragma once

#include <cstddef>
#include <cstdint>

namespace enhance {

// Every picture the library writes is this many pixels square.
inline constexpr int kOutputSide = 300;
inline constexpr int kBytesPerPixel = 3;
inline constexpr std::size_t kOutputStride = kOutputSide * kBytesPerPixel;

// A read-only 24-bit picture with packed rows.
struct SourceImage {
    const std::uint8_t* pixels { nullptr };
    int width { 0 };
    int height { 0 };

    std::size_t stride() const { return std::size_t(width) * kBytesPerPixel; }
    const std::uint8_t* row(int y) const { return pixels + std::size_t(y) * stride(); }
    bool holds(int side) const { return pixels && width >= side && height >= side; }
};

// First index of a run of `side` pixels centred on `centre`, moved inward so that
// the run stays inside [0, extent). Needs extent >= side.
inline int centredOrigin(long long centre, int side, int extent)
{
    const long long origin = centre - side / 2;
    if (origin < 0)
        return 0;
    if (origin > extent - side)
        return extent - side;
    return int(origin);
}

}
