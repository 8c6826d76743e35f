// What the device knows about each surface format: memory layout and its libswscale equivalent.
#pragma once

#include "d3d9/D3D9Types.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace morvel::d3d9 {

enum class PlaneLayout {
    Packed, // one plane of whole pixels (RGB, or 4:2:2 pairs)
    YV12,   // Y, then V, then U at half width and height; chroma rows at half the pitch
    NV12,   // Y, then interleaved U/V pairs at half height and the full pitch
};

struct PixelFormat {
    D3DFORMAT format;
    AVPixelFormat scalerFormat;
    PlaneLayout layout;
    int bytesPerPixel; // of the first plane
    bool isYuv;
    bool hasAlpha;
};

// Null for formats this device cannot create.
const PixelFormat* FindPixelFormat(D3DFORMAT format);

// Bytes a surface of this format, height and pitch needs, chroma planes included.
size_t SurfaceBytes(const PixelFormat& format, int pitch, int height);

// The planes of a rectangle of a surface in libswscale's order (Y, U, V for planar YUV); libswscale
// reads four entries, the last always empty here.
struct PlaneSet {
    uint8_t* data[4] { nullptr, nullptr, nullptr, nullptr };
    int stride[4] { 0, 0, 0, 0 };
};
PlaneSet PlanesOf(const PixelFormat& format, uint8_t* bits, int pitch, int height, const RECT& rect);

// Fills a rectangle with an ARGB colour converted to the format (studio-range BT.601 for YUV).
void FillRect(const PixelFormat& format, uint8_t* bits, int pitch, int height, const RECT& rect, D3DCOLOR color);

struct Yuv {
    uint8_t y, u, v;
};
Yuv YuvFromRgb(D3DCOLOR color);

} // namespace morvel::d3d9
