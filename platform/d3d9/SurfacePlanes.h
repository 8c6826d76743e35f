// An addition of our own to the surfaces: a 'YV12' video surface may show a decoder's planes where
// they lie instead of a copy of them, so that a picture is converted and scaled straight from them.
#pragma once

#include <memory>

#include "d3d9/D3D9Interfaces.h"
#include "d3d9/YuvConverter.h"

namespace morvel::d3d9 {

// `area` of the surface, from its top-left corner, shows `planes` (4:2:0, U and V apart) until the
// surface's own pixels are next read or written, which copies them in; a write that replaces the
// whole area never copies them. `owner` keeps the planes alive and unchanged until the surface lets
// go of it. D3DERR_INVALIDCALL, with nothing changed, for other formats or areas and for a locked
// surface: the caller copies instead.
HRESULT ReferSurfacePlanes(
    IDirect3DSurface9* surface, const Yuv420Source& planes, const RECT& area, std::shared_ptr<const void> owner);

} // namespace morvel::d3d9
