#pragma once

#include "d3d9/D3D9.h"

// One corner of a textured quad in back-buffer pixels.
struct QuadVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
};
static_assert(sizeof(QuadVertex) == 24);

constexpr DWORD kQuadFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
