// Textured, blended triangles into a 32-bit render target: the fixed-function subset the device offers.
#pragma once

#include "d3d9/Surface.h"

namespace morvel::d3d9 {

// A vertex after the transforms: render-target pixels, texture coordinates, diffuse colour.
struct ScreenVertex {
    double x { 0 };
    double y { 0 };
    double u { 0 };
    double v { 0 };
    D3DCOLOR diffuse { 0xFFFFFFFF };
};

// Stage 0 and blending as the device's states set them.
struct PipelineState {
    DWORD colorOp { D3DTOP_MODULATE };
    DWORD colorArg1 { D3DTA_TEXTURE };
    DWORD colorArg2 { D3DTA_CURRENT };
    DWORD alphaOp { D3DTOP_SELECTARG1 };
    DWORD alphaArg1 { D3DTA_TEXTURE };
    DWORD alphaArg2 { D3DTA_CURRENT };
    bool blend { false };
    DWORD sourceBlend { D3DBLEND_ONE };
    DWORD destinationBlend { D3DBLEND_ZERO };
    D3DTEXTUREFILTERTYPE filter { D3DTEXF_POINT };
    RECT clip { 0, 0, 0, 0 }; // the viewport
};

// Pixels are covered when their centre (x + 0.5, y + 0.5) is inside, with the top-left rule on edges,
// so a quad from 0 to W maps texel i onto pixel i exactly. Textures must be 32-bit; null samples white.
void DrawTriangle(Surface& target, Surface* texture, const ScreenVertex& a, const ScreenVertex& b,
    const ScreenVertex& c, const PipelineState& state);

} // namespace morvel::d3d9
