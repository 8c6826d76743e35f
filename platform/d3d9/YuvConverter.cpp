#include "d3d9/YuvConverter.h"

#include <algorithm>
#include <vector>

#include "d3d9/VectorClones.h"

namespace morvel::d3d9 {

namespace {

// BT.601 studio range in 16.16 fixed point.
constexpr int kLuma = 76309;     // 255 / 219
constexpr int kRedV = 104597;    // 1.402 * 255 / 224
constexpr int kGreenU = 25675;   // 0.344 * 255 / 224
constexpr int kGreenV = 53279;   // 0.714 * 255 / 224
constexpr int kBlueU = 132201;   // 1.772 * 255 / 224
constexpr int kRound = 1 << 15;

// What chroma adds to each colour channel, with the rounding of the final shift.
constexpr int RedTerm(int cv) { return kRedV * cv + kRound; }
constexpr int GreenTerm(int cu, int cv) { return kRound - kGreenU * cu - kGreenV * cv; }
constexpr int BlueTerm(int cu) { return kBlueU * cu + kRound; }

// The chroma terms of one row, widened to one entry per pixel, so that the last loop works on
// whole pixels side by side and the compiler can keep it in vector registers.
struct ChromaRow {
    std::vector<int> red, green, blue;
    void resize(int width) { red.resize(size_t(width) + 1), green.resize(size_t(width) + 1), blue.resize(size_t(width) + 1); }
};

template <int Step>
inline __attribute__((always_inline)) void WidenChroma(const uint8_t* u, const uint8_t* v, int width, ChromaRow& row)
{
    int* red = row.red.data();
    int* green = row.green.data();
    int* blue = row.blue.data();
    for (int x = 0; x < (width + 1) / 2; ++x) {
        int cu = u[x * Step] - 128, cv = v[x * Step] - 128;
        int r = RedTerm(cv), g = GreenTerm(cu, cv), b = BlueTerm(cu);
        red[2 * x] = red[2 * x + 1] = r;
        green[2 * x] = green[2 * x + 1] = g;
        blue[2 * x] = blue[2 * x + 1] = b;
    }
}

// One copy per chroma layout: a step the compiler knows lets it load whole vectors.
MORVEL_VECTOR_CLONES
void WidenPlanarChroma(const uint8_t* u, const uint8_t* v, int width, ChromaRow& row) { WidenChroma<1>(u, v, width, row); }

MORVEL_VECTOR_CLONES
void WidenInterleavedChroma(const uint8_t* u, const uint8_t* v, int width, ChromaRow& row) { WidenChroma<2>(u, v, width, row); }

// One pixel from its luma and the rounded chroma terms of its colour channels.
inline __attribute__((always_inline)) uint32_t Bgra(int y, int red, int green, int blue)
{
    int luma = kLuma * (y - 16);
    uint32_t r = uint32_t(std::clamp((luma + red) >> 16, 0, 255));
    uint32_t g = uint32_t(std::clamp((luma + green) >> 16, 0, 255));
    uint32_t b = uint32_t(std::clamp((luma + blue) >> 16, 0, 255));
    return 0xFF000000 | r << 16 | g << 8 | b;
}

MORVEL_VECTOR_CLONES
void CombineRow(const uint8_t* y, const ChromaRow& row, int width, uint32_t* out)
{
    const int* red = row.red.data();
    const int* green = row.green.data();
    const int* blue = row.blue.data();
    for (int x = 0; x < width; ++x)
        out[x] = Bgra(y[x], red[x], green[x], blue[x]);
}

} // namespace

MORVEL_VECTOR_CLONES
void ConvertYuvxRow(const uint32_t* yuvx, int width, uint32_t* out)
{
    for (int x = 0; x < width; ++x) {
        uint32_t pixel = yuvx[x];
        int cu = int(pixel >> 8 & 0xFF) - 128, cv = int(pixel >> 16 & 0xFF) - 128;
        out[x] = Bgra(int(pixel & 0xFF), RedTerm(cv), GreenTerm(cu, cv), BlueTerm(cu));
    }
}

void ConvertYuv420ToBgra(const Yuv420Source& source, int width, int height, uint8_t* out, int outStride)
{
    ChromaRow chroma;
    chroma.resize(width);
    for (int row = 0; row < height; ++row) {
        if (row % 2 == 0) {
            const uint8_t* u = source.u + ptrdiff_t(row / 2) * source.chromaStride;
            const uint8_t* v = source.v + ptrdiff_t(row / 2) * source.chromaStride;
            if (source.chromaStep == 2)
                WidenInterleavedChroma(u, v, width, chroma);
            else
                WidenPlanarChroma(u, v, width, chroma);
        }
        CombineRow(source.y + ptrdiff_t(row) * source.yStride, chroma, width,
            reinterpret_cast<uint32_t*>(out + ptrdiff_t(row) * outStride));
    }
}

} // namespace morvel::d3d9
