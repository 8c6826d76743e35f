#include "d3d9/YuvConverter.h"

#include <algorithm>

namespace morvel::d3d9 {

namespace {

// BT.601 studio range in 16.16 fixed point.
constexpr int kLuma = 76309;     // 255 / 219
constexpr int kRedV = 104597;    // 1.402 * 255 / 224
constexpr int kGreenU = 25675;   // 0.344 * 255 / 224
constexpr int kGreenV = 53279;   // 0.714 * 255 / 224
constexpr int kBlueU = 132201;   // 1.772 * 255 / 224
constexpr int kRound = 1 << 15;

inline uint32_t Pixel(int luma, int red, int green, int blue)
{
    auto channel = [](int value) { return uint32_t(std::clamp(value >> 16, 0, 255)); };
    return 0xFF000000 | channel(luma + red) << 16 | channel(luma + green) << 8 | channel(luma + blue);
}

} // namespace

void ConvertYuv420ToBgra(const Yuv420Source& source, int width, int height, uint8_t* out, int outStride)
{
    for (int row = 0; row < height; ++row) {
        const uint8_t* y = source.y + ptrdiff_t(row) * source.yStride;
        const uint8_t* u = source.u + ptrdiff_t(row / 2) * source.chromaStride;
        const uint8_t* v = source.v + ptrdiff_t(row / 2) * source.chromaStride;
        auto* pixels = reinterpret_cast<uint32_t*>(out + ptrdiff_t(row) * outStride);
        for (int x = 0; x < width; x += 2) {
            int cu = u[(x / 2) * source.chromaStep] - 128, cv = v[(x / 2) * source.chromaStep] - 128;
            int red = kRedV * cv + kRound, green = kRound - kGreenU * cu - kGreenV * cv, blue = kBlueU * cu + kRound;
            pixels[x] = Pixel(kLuma * (y[x] - 16), red, green, blue);
            if (x + 1 < width)
                pixels[x + 1] = Pixel(kLuma * (y[x + 1] - 16), red, green, blue);
        }
    }
}

} // namespace morvel::d3d9
