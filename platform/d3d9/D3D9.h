// Direct3D 9 and D3DX on a software device: everything the video renderer includes.
//
// One device per window, its calls serialised by one mutex. Surfaces live in memory in the video
// formats ('YV12', 'NV12', 'YUY2', 'UYVY') and the packed RGB ones; StretchRect converts studio-range
// BT.601 YUV to RGB and scales (point or linear); a fixed-function pipeline draws textured, blended
// triangles through the world, view and projection transforms; D3DX lines and text draw through
// cairo and pango; Present stretches the back buffer into the window's backing store from any thread.
// Tests replace the window with a PresentTarget of their own and lose devices through DeviceLoss.h.
#pragma once

#include "d3d9/ComPtr.h"
#include "d3d9/D3D9Interfaces.h"
#include "d3d9/D3D9Types.h"
#include "d3d9/D3DX9.h"
#include "d3d9/SurfacePlanes.h"
