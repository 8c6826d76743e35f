#include "d3d9/YuvConverter.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

MORVEL_VECTOR_CLONES
void ConvertYuvxPixels(const uint32_t* yuvx, int width, uint32_t* out)
{
    for (int x = 0; x < width; ++x) {
        uint32_t pixel = yuvx[x];
        int cu = int(pixel >> 8 & 0xFF) - 128, cv = int(pixel >> 16 & 0xFF) - 128;
        out[x] = Bgra(int(pixel & 0xFF), RedTerm(cv), GreenTerm(cu, cv), BlueTerm(cu));
    }
}

#if defined(__x86_64__)
// Sixteen pixels a step in 16-bit lanes, twice as many as the 32-bit loop above takes. Every term is
// kept in 1/64 steps: luma through an unsigned high multiply of y * 257, chroma through signed high
// multiplies of (c - 128) * 256, so that each term loses less than 1/64 of a step and the result
// stays within about half a step of the exact conversion. Returns how many pixels it converted.
#define MORVEL_AVX2 __attribute__((target("avx2"), always_inline)) inline

// One byte of each of sixteen packed pixels as 16-bit lanes; packing takes the two halves in turn
// per 128-bit lane, which the unpacking at the end undoes.
MORVEL_AVX2 __m256i ByteOfEach(__m256i first, __m256i second, int shift)
{
    const __m256i low = _mm256_set1_epi32(0xFF);
    return _mm256_packus_epi32(_mm256_and_si256(_mm256_srli_epi32(first, shift), low),
        _mm256_and_si256(_mm256_srli_epi32(second, shift), low));
}

// A channel in 1/64 steps to 0-255.
MORVEL_AVX2 __m256i Clamp(__m256i sixtyFourths)
{
    return _mm256_min_epi16(_mm256_max_epi16(_mm256_srai_epi16(sixtyFourths, 6), _mm256_setzero_si256()),
        _mm256_set1_epi16(255));
}

__attribute__((target("avx2"))) int ConvertYuvxPixelsAvx2(const uint32_t* yuvx, int width, uint32_t* out)
{
    const __m256i luma = _mm256_set1_epi16(19003);        // 255 / 219 * 64 * 65536 / 257
    const __m256i lumaOffset = _mm256_set1_epi16(1160);   // 16 * 255 / 219 * 64, less the rounding of 32
    const __m256i chromaZero = _mm256_set1_epi16(128);
    const __m256i redV = _mm256_set1_epi16(26150);        // 1.402 * 255 / 224 * 64 * 256 / 65536, in 1/65536
    const __m256i greenU = _mm256_set1_epi16(6418);       // 0.344 * 255 / 224, likewise
    const __m256i greenV = _mm256_set1_epi16(13320);      // 0.714 * 255 / 224
    const __m256i blueU = _mm256_set1_epi16(282);         // 1.772 * 255 / 224, less the 2 taken by a shift
    const __m256i alpha = _mm256_set1_epi16(short(0xFF00));
    int x = 0;
    for (; x + 15 < width; x += 16) {
        __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuvx + x));
        __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(yuvx + x + 8));
        __m256i y = ByteOfEach(first, second, 0), u = ByteOfEach(first, second, 8), v = ByteOfEach(first, second, 16);
        __m256i l = _mm256_sub_epi16(_mm256_mulhi_epu16(_mm256_or_si256(_mm256_slli_epi16(y, 8), y), luma), lumaOffset);
        __m256i cu = _mm256_slli_epi16(_mm256_sub_epi16(u, chromaZero), 8);
        __m256i cv = _mm256_slli_epi16(_mm256_sub_epi16(v, chromaZero), 8);
        __m256i r = _mm256_add_epi16(l, _mm256_mulhi_epi16(cv, redV));
        __m256i g = _mm256_sub_epi16(_mm256_sub_epi16(l, _mm256_mulhi_epi16(cu, greenU)), _mm256_mulhi_epi16(cv, greenV));
        // Blue can pass the 16-bit range at full intensity: saturating adds, clamped below anyway.
        __m256i b = _mm256_adds_epi16(_mm256_adds_epi16(l, _mm256_srai_epi16(cu, 1)), _mm256_mulhi_epi16(cu, blueU));
        __m256i blueGreen = _mm256_or_si256(Clamp(b), _mm256_slli_epi16(Clamp(g), 8));
        __m256i redAlpha = _mm256_or_si256(Clamp(r), alpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_unpacklo_epi16(blueGreen, redAlpha));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8), _mm256_unpackhi_epi16(blueGreen, redAlpha));
    }
    return x;
}
#undef MORVEL_AVX2
#endif

} // namespace

void ConvertYuvxRow(const uint32_t* yuvx, int width, uint32_t* out)
{
    int done = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        done = ConvertYuvxPixelsAvx2(yuvx, width, out);
#endif
    ConvertYuvxPixels(yuvx + done, width - done, out + done);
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
