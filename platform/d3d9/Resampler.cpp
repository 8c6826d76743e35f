#include "d3d9/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "d3d9/VectorClones.h"

namespace morvel::d3d9 {

namespace {

// Where a target pixel's centre falls between two source pixels: the first one and the weight of the
// second in 1/256.
struct Tap {
    int index;
    uint32_t weight;
};

std::vector<Tap> TapsFor(int sourceSize, int targetSize)
{
    std::vector<Tap> taps(static_cast<size_t>(targetSize));
    double scale = double(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        double position = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(sourceSize - 1));
        int index = std::min(int(position), sourceSize - 1);
        taps[size_t(i)] = { index, uint32_t(std::lround((position - index) * 256)) };
        if (taps[size_t(i)].weight == 256)
            taps[size_t(i)] = { std::min(index + 1, sourceSize - 1), 0 };
    }
    return taps;
}

MORVEL_VECTOR_CLONES
void BlendRows(const uint8_t* first, const uint8_t* second, uint32_t weight, uint8_t* out, size_t bytes)
{
    // 255 * 256 + 128 still fits 16 bits, so the loop runs in 16-bit lanes.
    uint16_t take = uint16_t(weight), keep = uint16_t(256 - weight);
    for (size_t i = 0; i < bytes; ++i)
        out[i] = uint8_t(uint16_t(uint16_t(first[i] * keep) + uint16_t(second[i] * take) + 128) >> 8);
}

#if defined(__SSE2__)
// The weights of each target pixel's pair of source pixels as 16-bit lanes, four of the first and
// four of the second, made once per scale rather than once per pixel.
struct alignas(16) PairWeights {
    int16_t lanes[8];
};

std::vector<PairWeights> WeightsFor(const std::vector<Tap>& taps)
{
    std::vector<PairWeights> weights(taps.size());
    for (size_t i = 0; i < taps.size(); ++i)
        for (int lane = 0; lane < 4; ++lane) {
            weights[i].lanes[lane] = int16_t(256 - taps[i].weight);
            weights[i].lanes[lane + 4] = int16_t(taps[i].weight);
        }
    return weights;
}

#if defined(__x86_64__)
#define MORVEL_AVX2 __attribute__((target("avx2"), always_inline)) inline

MORVEL_AVX2 __m256i BothHalves(__m128i low, __m128i high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

// Target pixels x to x + 3 as 16-bit channels, in the order x, x + 1 | x + 2, x + 3.
MORVEL_AVX2 __m256i BlendFour(const uint32_t* row, const Tap* taps, const PairWeights* weights, int x)
{
    auto pair = [&](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + taps[i].index)); };
    auto weight = [&](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(weights[i].lanes)); };
    const __m256i zero = _mm256_setzero_si256();
    __m256i pairs = BothHalves(_mm_unpacklo_epi64(pair(x), pair(x + 1)), _mm_unpacklo_epi64(pair(x + 2), pair(x + 3)));
    __m256i a = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero), BothHalves(weight(x), weight(x + 2)));
    __m256i b = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero), BothHalves(weight(x + 1), weight(x + 3)));
    __m256i sums = _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
    return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_set1_epi16(128)), 8);
}

// The loop below eight target pixels a step in 256-bit lanes: the same products and sums, so the
// same pixels. Returns how many pixels it blended.
__attribute__((target("avx2"))) int BlendColumnsAvx2(
    const uint32_t* row, const Tap* taps, const PairWeights* weights, int width, uint32_t* out)
{
    int x = 0;
    for (; x + 7 < width; x += 8) {
        // Packing interleaves the two halves' lanes; the permute puts the pixels back in order.
        __m256i packed = _mm256_packus_epi16(BlendFour(row, taps, weights, x), BlendFour(row, taps, weights, x + 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute4x64_epi64(packed, 0xD8));
    }
    return x;
}
#undef MORVEL_AVX2
#endif

// Two target pixels per step: each one's pair of source pixels widened to 16-bit channels, weighted,
// and the pair's halves added.
void BlendColumns(const uint32_t* row, const Tap* taps, const PairWeights* weights, int width, uint32_t* out)
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        // Taps index the whole row, so only the target side moves on.
        const int done = BlendColumnsAvx2(row, taps, weights, width, out);
        taps += done;
        weights += done;
        width -= done;
        out += done;
    }
#endif
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    auto blendTwo = [&](int x) {
        __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + taps[x].index));
        __m128i second = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + taps[x + 1].index));
        auto weight = [&](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(weights[i].lanes)); };
        __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(first, zero), weight(x));
        __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(second, zero), weight(x + 1));
        // Lanes 0-3 of each: the first pixel's share; lanes 4-7: the second's.
        __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        return _mm_srli_epi16(_mm_add_epi16(sums, half), 8);
    };
    int x = 0;
    // Four at a time, so that two independent halves overlap.
    for (; x + 3 < width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(blendTwo(x), blendTwo(x + 2)));
    for (; x + 1 < width; x += 2)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(blendTwo(x), zero));
    for (; x < width; ++x) {
        uint32_t a = row[taps[x].index], b = row[taps[x].index + 1];
        uint32_t weight = taps[x].weight, keep = 256 - weight;
        uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8 & 0xFF00FF;
        uint32_t alphaGreen = (((a >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight + 0x800080) & 0xFF00FF00;
        out[x] = redBlue | alphaGreen;
    }
}
#else
void BlendColumns(const uint32_t* row, const Tap* taps, int width, uint32_t* out)
{
    // Two channels at a time in the 32-bit lanes: red and blue, then alpha and green.
    for (int x = 0; x < width; ++x) {
        uint32_t a = row[taps[x].index], b = row[taps[x].index + 1];
        uint32_t weight = taps[x].weight, keep = 256 - weight;
        uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8 & 0xFF00FF;
        uint32_t alphaGreen = (((a >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight + 0x800080) & 0xFF00FF00;
        out[x] = redBlue | alphaGreen;
    }
}
#endif

// The horizontal half of a bilinear scale: each target column's pair of source pixels, and the
// weights laid out for the vector loop, made once per scale.
class ColumnBlender {
public:
    ColumnBlender(int sourceWidth, int targetWidth)
        : m_taps(TapsFor(sourceWidth, targetWidth))
#if defined(__SSE2__)
        , m_weights(WeightsFor(m_taps))
#endif
    {
    }

    // `row` holds one pixel more than the source width, repeating the last.
    void blend(const uint32_t* row, uint32_t* out) const
    {
#if defined(__SSE2__)
        BlendColumns(row, m_taps.data(), m_weights.data(), int(m_taps.size()), out);
#else
        BlendColumns(row, m_taps.data(), int(m_taps.size()), out);
#endif
    }

private:
    std::vector<Tap> m_taps;
#if defined(__SSE2__)
    std::vector<PairWeights> m_weights;
#endif
};

// The two rows of a plane that one target row blends.
struct PlaneRows {
    const uint8_t* first;
    const uint8_t* second;
};

// Luma with its pair's chroma beside it, four bytes a pixel, so that the column blend treats the
// three planes as one.
template <int Step>
inline __attribute__((always_inline)) void PackYuvx(
    const uint8_t* y, const uint8_t* u, const uint8_t* v, int width, uint32_t* out)
{
    int pairs = width / 2;
    for (int k = 0; k < pairs; ++k) {
        uint32_t chroma = uint32_t(u[k * Step]) << 8 | uint32_t(v[k * Step]) << 16;
        out[2 * k] = y[2 * k] | chroma;
        out[2 * k + 1] = y[2 * k + 1] | chroma;
    }
    if (width % 2)
        out[width - 1] = y[width - 1] | uint32_t(u[pairs * Step]) << 8 | uint32_t(v[pairs * Step]) << 16;
}

MORVEL_VECTOR_CLONES
void PackPlanarYuvx(const uint8_t* y, const uint8_t* u, const uint8_t* v, int width, uint32_t* out)
{
    PackYuvx<1>(y, u, v, width, out);
}

// Two rows of each plane blended and packed in one pass, the planar picture's common case.
MORVEL_VECTOR_CLONES
void BlendPlanarYuvx(const PlaneRows& y, const PlaneRows& u, const PlaneRows& v, uint32_t weight, int width,
    uint32_t* out)
{
    uint16_t take = uint16_t(weight), keep = uint16_t(256 - weight);
    auto mix = [&](const PlaneRows& rows, int x) {
        return uint32_t(uint8_t(uint16_t(uint16_t(rows.first[x] * keep) + uint16_t(rows.second[x] * take) + 128) >> 8));
    };
    int pairs = width / 2;
    for (int k = 0; k < pairs; ++k) {
        uint32_t chroma = mix(u, k) << 8 | mix(v, k) << 16;
        out[2 * k] = mix(y, 2 * k) | chroma;
        out[2 * k + 1] = mix(y, 2 * k + 1) | chroma;
    }
    if (width % 2)
        out[width - 1] = mix(y, width - 1) | mix(u, pairs) << 8 | mix(v, pairs) << 16;
}

MORVEL_VECTOR_CLONES
void PackInterleavedYuvx(const uint8_t* y, const uint8_t* u, const uint8_t* v, int width, uint32_t* out)
{
    PackYuvx<2>(y, u, v, width, out);
}

} // namespace

void ScaleBgraBilinear(const uint8_t* source, int sourceStride, int sourceWidth, int sourceHeight, uint8_t* target,
    int targetStride, int targetWidth, int targetHeight)
{
    ColumnBlender columns(sourceWidth, targetWidth);
    std::vector<Tap> rows = TapsFor(sourceHeight, targetHeight);
    // One spare pixel repeats the last, so the second tap of the last column stays inside.
    std::vector<uint32_t> row(size_t(sourceWidth) + 1);
    size_t bytes = size_t(sourceWidth) * 4;
    for (int y = 0; y < targetHeight; ++y) {
        const Tap& tap = rows[size_t(y)];
        const uint8_t* first = source + ptrdiff_t(tap.index) * sourceStride;
        const uint8_t* second = source + ptrdiff_t(std::min(tap.index + 1, sourceHeight - 1)) * sourceStride;
        if (tap.weight == 0)
            std::memcpy(row.data(), first, bytes);
        else
            BlendRows(first, second, tap.weight, reinterpret_cast<uint8_t*>(row.data()), bytes);
        row[size_t(sourceWidth)] = row[size_t(sourceWidth) - 1];
        columns.blend(row.data(), reinterpret_cast<uint32_t*>(target + ptrdiff_t(y) * targetStride));
    }
}

void ScaleYuv420ToBgraBilinear(const Yuv420Source& source, int sourceWidth, int sourceHeight, uint8_t* target,
    int targetStride, int targetWidth, int targetHeight)
{
    ColumnBlender columns(sourceWidth, targetWidth);
    std::vector<Tap> rows = TapsFor(sourceHeight, targetHeight);
    const bool interleaved = source.chromaStep == 2;
    const size_t chromaBytes = size_t((sourceWidth + 1) / 2) * (interleaved ? 2 : 1);
    std::vector<uint8_t> luma(static_cast<size_t>(sourceWidth)), u(chromaBytes), v(chromaBytes);
    std::vector<uint32_t> packed(static_cast<size_t>(sourceWidth) + 1), scaled(static_cast<size_t>(targetWidth));
    for (int y = 0; y < targetHeight; ++y) {
        const Tap& tap = rows[size_t(y)];
        const int next = std::min(tap.index + 1, sourceHeight - 1);
        // A plane's two rows blended as the converted rows would be; each chroma row serves two
        // luma rows, as in the conversion.
        auto blend = [&](const uint8_t* plane, int stride, int first, int second, size_t bytes,
                         std::vector<uint8_t>& scratch) {
            const uint8_t* row = plane + ptrdiff_t(first) * stride;
            if (tap.weight == 0 || first == second)
                return row;
            BlendRows(row, plane + ptrdiff_t(second) * stride, tap.weight, scratch.data(), bytes);
            return static_cast<const uint8_t*>(scratch.data());
        };
        auto rowsOf = [&](const uint8_t* plane, int stride, int first, int second) {
            return PlaneRows { plane + ptrdiff_t(first) * stride, plane + ptrdiff_t(second) * stride };
        };
        if (interleaved) {
            const uint8_t* lumaRow = blend(source.y, source.yStride, tap.index, next, size_t(sourceWidth), luma);
            const uint8_t* uRow = blend(source.u, source.chromaStride, tap.index / 2, next / 2, chromaBytes, u);
            PackInterleavedYuvx(lumaRow, uRow, uRow + 1, sourceWidth, packed.data());
        } else if (tap.weight == 0) {
            PackPlanarYuvx(rowsOf(source.y, source.yStride, tap.index, next).first,
                rowsOf(source.u, source.chromaStride, tap.index / 2, next / 2).first,
                rowsOf(source.v, source.chromaStride, tap.index / 2, next / 2).first, sourceWidth, packed.data());
        } else {
            BlendPlanarYuvx(rowsOf(source.y, source.yStride, tap.index, next),
                rowsOf(source.u, source.chromaStride, tap.index / 2, next / 2),
                rowsOf(source.v, source.chromaStride, tap.index / 2, next / 2), tap.weight, sourceWidth,
                packed.data());
        }
        packed[size_t(sourceWidth)] = packed[size_t(sourceWidth) - 1];
        columns.blend(packed.data(), scaled.data());
        ConvertYuvxRow(scaled.data(), targetWidth, reinterpret_cast<uint32_t*>(target + ptrdiff_t(y) * targetStride));
    }
}

} // namespace morvel::d3d9
