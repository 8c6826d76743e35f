// 4:2:0 pictures to 32-bit RGB without scaling: the conversion every displayed picture goes through.
// libswscale's fast path for it saturates two steps short of white; this one stays within half a step
// of studio-range BT.601 and is as quick.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvel::d3d9 {

struct Yuv420Source {
    const uint8_t* y { nullptr };
    const uint8_t* u { nullptr };
    const uint8_t* v { nullptr };
    int yStride { 0 };
    int chromaStride { 0 };
    int chromaStep { 1 }; // 2 where U and V interleave
};

// The planes from pixel (x, y) on; x and y are even.
inline Yuv420Source PlanesFrom(const Yuv420Source& planes, int x, int y)
{
    const ptrdiff_t chroma = ptrdiff_t(y / 2) * planes.chromaStride + ptrdiff_t(x / 2) * planes.chromaStep;
    return { planes.y + ptrdiff_t(y) * planes.yStride + x, planes.u + chroma, planes.v + chroma, planes.yStride,
        planes.chromaStride, planes.chromaStep };
}

// Writes width x height pixels as B, G, R, 0xFF.
void ConvertYuv420ToBgra(const Yuv420Source& source, int width, int height, uint8_t* out, int outStride);

// One row of pixels packed as Y, U, V and an unused byte, lowest first, to B, G, R, 0xFF: the last
// step of a picture scaled before its conversion.
void ConvertYuvxRow(const uint32_t* yuvx, int width, uint32_t* out);

} // namespace morvel::d3d9
