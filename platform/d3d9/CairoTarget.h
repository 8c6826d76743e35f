// A cairo context over the device's render target, clipped to the viewport: how the D3DX lines and
// text draw. The device's mutex is held for the context's life.
#pragma once

#include <cairo.h>
#include <mutex>

#include "d3d9/Device.h"

namespace morvel::d3d9 {

class CairoTarget {
public:
    explicit CairoTarget(IDirect3DDevice9* device);
    ~CairoTarget();
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;

    // Null when the render target is not a 32-bit surface.
    cairo_t* context() const { return m_context; }
    void setColor(D3DCOLOR color);

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    cairo_surface_t* m_surface { nullptr };
    cairo_t* m_context { nullptr };
};

} // namespace morvel::d3d9
