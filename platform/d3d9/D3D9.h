// Direct3D 9 and D3DX on a software device: everything the video renderer includes.
#pragma once

#include "d3d9/ComPtr.h"
#include "d3d9/D3D9Interfaces.h"
#include "d3d9/D3D9Types.h"
#include "d3d9/D3DX9.h"
