/*
 * Builds the lookup tables for colour adjustment and for YUV conversion, and converts planes with
 * the latter. alloc_lut_buffers must set the chroma row pointers before those tables can be filled
 * or read. build_yuv_tables must run before yuv420_to_bgr24, because g_yuv_tables starts as all
 * zeros. The conversion reads only g_yuv_tables, so the adjustment tables do not affect it.
 */
#include "ColourTables.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

ColourAdjustment g_colour_adjustment;
uint8_t g_luma_lut[256];
uint8_t* g_chroma_lut_a[256];
uint8_t* g_chroma_lut_b[256];
YuvTables g_yuv_tables;

namespace {

// Two tables of 256 x 256 bytes: 2 x 65536 = 131072.
constexpr size_t kChromaTableBytes = 0x20000;
std::unique_ptr<uint8_t[]> g_chroma_buffer;

uint8_t clamp_byte(double value) { return uint8_t(std::clamp(std::lround(value), 0L, 255L)); }
// The shift drops the 13 fraction bits, rounding down: luma 235 with neutral chroma gives 9535 *
// 219 = 2088165, which becomes 254. Values beyond a byte are clamped, not wrapped.
uint8_t clamp_fixed(int32_t value) { return uint8_t(std::clamp(value >> 13, 0, 255)); }

} // namespace

void alloc_lut_buffers()
{
    // A repeated call reuses the buffer but puts the adjustment back to neutral.
    g_colour_adjustment = {};
    if (!g_chroma_buffer)
        g_chroma_buffer = std::make_unique<uint8_t[]>(kChromaTableBytes);
    for (int row = 0; row < 256; ++row) {
        g_chroma_lut_a[row] = g_chroma_buffer.get() + row * 256;
        g_chroma_lut_b[row] = g_chroma_buffer.get() + kChromaTableBytes / 2 + row * 256;
    }
    const ColourAdjustment& c = g_colour_adjustment;
    build_color_luts(c.brightness, c.contrast, c.saturation, c.hue);
}

void free_lut_buffers()
{
    g_chroma_buffer.reset();
    // The row pointers would dangle otherwise; chroma_a and chroma_b must not be used until the
    // next allocation.
    std::fill(std::begin(g_chroma_lut_a), std::end(g_chroma_lut_a), nullptr);
    std::fill(std::begin(g_chroma_lut_b), std::end(g_chroma_lut_b), nullptr);
}

void build_color_luts(double brightness, double contrast, double saturation, double hue)
{
    for (int y = 0; y < 256; ++y)
        g_luma_lut[y] = clamp_byte((y - 16) * contrast + brightness * 255 + 16);
    // The luma table is a plain array and is filled regardless; the chroma rows point nowhere
    // without the buffer.
    if (!g_chroma_buffer)
        return;
    const double h = hue * std::numbers::pi;
    const double s = std::sin(h), c = std::cos(h);
    for (int i = -128; i < 128; ++i)
        for (int j = -128; j < 128; ++j) {
            // At hue 0 and saturation 1 this is i + 128 and the other table j + 128, so both leave
            // chroma unchanged.
            g_chroma_lut_a[i + 128][j + 128] = clamp_byte(saturation * (j * s + i * c) + 128);
            g_chroma_lut_b[i + 128][j + 128] = clamp_byte(saturation * (j * c - i * s) + 128);
        }
}

void build_yuv_tables()
{
    for (int k = 0; k < 256; ++k) {
        g_yuv_tables.luma[k] = 9535 * (k - 16);
        g_yuv_tables.u_to_blue[k] = 16531 * (k - 128);
        g_yuv_tables.u_to_green[k] = 3203 * (k - 128);
        g_yuv_tables.v_to_green[k] = 6660 * (k - 128);
        g_yuv_tables.v_to_red[k] = 13074 * (k - 128);
    }
}

void yuv420_to_bgr24(uint8_t* destination, int destinationStride, const uint8_t* y, const uint8_t* u,
    const uint8_t* v, int yStride, int chromaStride, int width, int height)
{
    const YuvTables& t = g_yuv_tables;
    for (int row = 0; row < height; ++row) {
        const uint8_t* luma = y + ptrdiff_t(row) * yStride;
        // Two rows share a chroma row, counted from the pointers passed in, so a caller converting
        // in bands must start each on an even row.
        const uint8_t* cb = u + ptrdiff_t(row / 2) * chromaStride;
        const uint8_t* cr = v + ptrdiff_t(row / 2) * chromaStride;
        uint8_t* out = destination + ptrdiff_t(row) * destinationStride;
        for (int x = 0; x < width; ++x) {
            const int32_t blue = t.u_to_blue[cb[x / 2]];
            const int32_t green = t.u_to_green[cb[x / 2]] + t.v_to_green[cr[x / 2]];
            const int32_t red = t.v_to_red[cr[x / 2]];
            const int32_t l = t.luma[luma[x]];
            *out++ = clamp_fixed(l + blue);
            *out++ = clamp_fixed(l - green);
            *out++ = clamp_fixed(l + red);
        }
    }
}
