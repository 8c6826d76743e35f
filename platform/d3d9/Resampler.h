// Bilinear scaling of 32-bit pixels: how Present stretches the back buffer over a window. libswscale
// takes several times as long for four-channel pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "d3d9/YuvConverter.h"

namespace morvel::d3d9 {

void ScaleBgraBilinear(const uint8_t* source, int sourceStride, int sourceWidth, int sourceHeight, uint8_t* target,
    int targetStride, int targetWidth, int targetHeight);

// A 4:2:0 picture scaled and converted in one pass, row by row: the pixels of converting it first and
// scaling the result, up to rounding, without ever making the picture at its full size. The source
// starts on a chroma sample.
void ScaleYuv420ToBgraBilinear(const Yuv420Source& source, int sourceWidth, int sourceHeight, uint8_t* target,
    int targetStride, int targetWidth, int targetHeight);

} // namespace morvel::d3d9
