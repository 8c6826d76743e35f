/*
 * Describes each supported surface format in one table and does the layout arithmetic that depends
 * on it. PlanesOf finds where a rectangle starts in each plane, and FillRect writes a colour by
 * whole pixels, by 4:2:2 pairs or by separate luma and chroma planes. Rectangles are not clipped
 * here, so they must already lie inside the surface.
 */
#include "d3d9/PixelFormat.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace morvel::d3d9 {

namespace {

// X8R8G8B8 and A8R8G8B8 share a byte order and differ only in whether alpha counts.
constexpr PixelFormat kFormats[] = {
    { D3DFMT_X8R8G8B8, AV_PIX_FMT_BGRA, PlaneLayout::Packed, 4, false, false },
    { D3DFMT_A8R8G8B8, AV_PIX_FMT_BGRA, PlaneLayout::Packed, 4, false, true },
    { D3DFMT_R8G8B8, AV_PIX_FMT_BGR24, PlaneLayout::Packed, 3, false, false },
    { D3DFMT_R5G6B5, AV_PIX_FMT_RGB565LE, PlaneLayout::Packed, 2, false, false },
    { D3DFMT_X1R5G5B5, AV_PIX_FMT_RGB555LE, PlaneLayout::Packed, 2, false, false },
    { D3DFMT_YUY2, AV_PIX_FMT_YUYV422, PlaneLayout::Packed, 2, true, false },
    { D3DFMT_UYVY, AV_PIX_FMT_UYVY422, PlaneLayout::Packed, 2, true, false },
    { D3DFMT_YV12, AV_PIX_FMT_YUV420P, PlaneLayout::YV12, 1, true, false },
    { D3DFMT_NV12, AV_PIX_FMT_NV12, PlaneLayout::NV12, 1, true, false },
};

// Drops the low bits of each channel for 16-bit formats: 0x00FF8040 in R5G6B5 becomes 31, 32 and
// 8, packed as 0xFC08. Formats without their own case keep the colour as it is; for R8G8B8 only
// the low three bytes get written.
uint32_t PackedPixel(D3DFORMAT format, D3DCOLOR color)
{
    uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    switch (format) {
    case D3DFMT_R5G6B5:
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case D3DFMT_X1R5G5B5:
        return 0x8000 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case D3DFMT_X8R8G8B8:
        return color | 0xFF000000;
    default:
        return color;
    }
}

// Hands `write` the start of each row, so the callback adds the horizontal offset itself.
template <typename Write>
void ForEachRow(uint8_t* origin, int pitch, int top, int bottom, Write write)
{
    for (int row = top; row < bottom; ++row)
        write(origin + ptrdiff_t(row) * pitch);
}

} // namespace

const PixelFormat* FindPixelFormat(D3DFORMAT format)
{
    // The result points into the static table: it stays valid for good and is not freed.
    auto it = std::find_if(std::begin(kFormats), std::end(kFormats), [&](auto& f) { return f.format == format; });
    return it == std::end(kFormats) ? nullptr : it;
}

size_t SurfaceBytes(const PixelFormat& format, int pitch, int height)
{
    size_t luma = size_t(pitch) * height;
    // 4:2:0 chroma takes half as many bytes as luma: pitch 64 and height 48 need 3072 + 1536 =
    // 4608.
    return format.layout == PlaneLayout::Packed ? luma : luma + luma / 2;
}

// Uses only the rectangle's left and top; its size is left to the caller.
PlaneSet PlanesOf(const PixelFormat& format, uint8_t* bits, int pitch, int height, const RECT& rect)
{
    PlaneSet planes;
    ptrdiff_t luma = ptrdiff_t(pitch) * height;
    planes.data[0] = bits + ptrdiff_t(rect.top) * pitch + ptrdiff_t(rect.left) * format.bytesPerPixel;
    planes.stride[0] = pitch;
    switch (format.layout) {
    case PlaneLayout::Packed:
        break;
    case PlaneLayout::YV12: {
        // With pitch 64 and height 48, V starts at byte 3072 and U at 3840. A rectangle at left
        // 10, top 4 adds 2 * 32 + 5 = 69 to both.
        ptrdiff_t chromaOffset = ptrdiff_t(rect.top / 2) * (pitch / 2) + rect.left / 2;
        planes.data[1] = bits + luma + luma / 4 + chromaOffset; // U
        planes.data[2] = bits + luma + chromaOffset;            // V
        planes.stride[1] = planes.stride[2] = pitch / 2;
        break;
    }
    case PlaneLayout::NV12:
        // Each U/V pair takes two bytes and serves two columns, so the offset is left rounded down
        // to even: 11 gives 10, the start of its pair.
        planes.data[1] = bits + luma + ptrdiff_t(rect.top / 2) * pitch + (rect.left & ~1);
        planes.stride[1] = pitch;
        break;
    }
    return planes;
}

// Integer BT.601 weights scaled by 256, where adding 128 rounds before the shift. White gives Y =
// (56100 + 128) / 256 + 16 = 235 with U and V at 128; black gives Y = 16. Alpha is ignored.
Yuv YuvFromRgb(D3DCOLOR color)
{
    int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    return {
        uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16),
        uint8_t(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128),
        uint8_t(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128),
    };
}

void FillRect(const PixelFormat& format, uint8_t* bits, int pitch, int height, const RECT& rect, D3DCOLOR color)
{
    int width = rect.right - rect.left;
    // Empty and inverted rectangles write nothing, which also keeps a negative width away from the
    // fills below.
    if (width <= 0 || rect.bottom <= rect.top)
        return;

    if (!format.isYuv) {
        uint32_t pixel = PackedPixel(format.format, color);
        uint8_t bytes[4];
        // On a little-endian machine the low bytes come first, so copying the first two or three
        // of them writes a whole pixel.
        std::memcpy(bytes, &pixel, sizeof bytes);
        int size = format.bytesPerPixel;
        ForEachRow(bits, pitch, rect.top, rect.bottom, [&](uint8_t* row) {
            uint8_t* p = row + ptrdiff_t(rect.left) * size;
            if (size == 4) {
                std::fill_n(reinterpret_cast<uint32_t*>(p), width, pixel);
                return;
            }
            for (int x = 0; x < width; ++x, p += size)
                std::memcpy(p, bytes, size);
        });
        return;
    }

    Yuv yuv = YuvFromRgb(color);
    if (format.layout == PlaneLayout::Packed) {
        // 4:2:2 pairs share their chroma, so the fill covers whole pairs.
        bool yuy2 = format.format == D3DFMT_YUY2;
        uint8_t pair[4] = { yuv.y, yuv.u, yuv.y, yuv.v };
        if (!yuy2) {
            pair[0] = yuv.u, pair[1] = yuv.y, pair[2] = yuv.v, pair[3] = yuv.y;
        }
        // Rounds outward: columns 3 to 5 (right = 6) give pairs 1 and 2, so column 2 is painted as
        // well.
        int first = rect.left / 2, last = (rect.right + 1) / 2;
        ForEachRow(bits, pitch, rect.top, rect.bottom, [&](uint8_t* row) {
            for (int x = first; x < last; ++x)
                std::memcpy(row + x * 4, pair, 4);
        });
        return;
    }

    // An empty rectangle at the origin yields the plane starts, because the rows below are counted
    // from the top of the surface.
    PlaneSet planes = PlanesOf(format, bits, pitch, height, RECT { 0, 0, 0, 0 });
    ForEachRow(planes.data[0], pitch, rect.top, rect.bottom,
        [&](uint8_t* row) { std::memset(row + rect.left, yuv.y, width); });
    // Chroma also rounds outward: left 5 and right 9 cover samples 2 to 4. Pixels just outside the
    // rectangle that share those samples change hue but keep their luma.
    int chromaLeft = rect.left / 2, chromaRight = (rect.right + 1) / 2;
    int chromaTop = rect.top / 2, chromaBottom = (rect.bottom + 1) / 2;
    if (format.layout == PlaneLayout::YV12) {
        for (int plane : { 1, 2 }) {
            // Follows the plane order of PlanesOf, U before V, although V comes first in memory.
            uint8_t value = plane == 1 ? yuv.u : yuv.v;
            ForEachRow(planes.data[plane], planes.stride[plane], chromaTop, chromaBottom,
                [&](uint8_t* row) { std::memset(row + chromaLeft, value, chromaRight - chromaLeft); });
        }
        return;
    }
    ForEachRow(planes.data[1], pitch, chromaTop, chromaBottom, [&](uint8_t* row) {
        for (int x = chromaLeft; x < chromaRight; ++x) {
            row[x * 2] = yuv.u;
            row[x * 2 + 1] = yuv.v;
        }
    });
}

} // namespace morvel::d3d9
