// Bilinear scaling of 32-bit pixels: how Present stretches the back buffer over a window. libswscale
// takes several times as long for four-channel pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvel::d3d9 {

void ScaleBgraBilinear(const uint8_t* source, int sourceStride, int sourceWidth, int sourceHeight, uint8_t* target,
    int targetStride, int targetWidth, int targetHeight);

} // namespace morvel::d3d9
