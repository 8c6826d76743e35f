// A window's part of its top-level backing store as a DC target: the client area (GetDC,
// BeginPaint) or the whole window (GetWindowDC), clipped to what of it is visible inside its
// ancestors and, for painting, to the update region.
#pragma once

#include "gdi/DeviceContext.h"

#include <optional>
#include <vector>

namespace morvel {
class BackingStore;
}

namespace morvel::gdi {

class WindowDcSurface final : public WindowSurface {
public:
    // `limit`: client rectangles the context may touch (the update region); none: no limit.
    WindowDcSurface(HWND hwnd, bool wholeWindow, std::optional<std::vector<RECT>> limit = std::nullopt);
    ~WindowDcSurface() override;

    void refresh() override;
    Canvas canvas() const override { return m_canvas; }
    std::mutex* mutex() const override;
    POINT origin() const override { return m_origin; }
    cairo_region_t* visibleRegion() const override { return cairo_region_copy(m_visible); }
    void damageLocked(const RECT& storeRect) override;
    HWND window() const override { return m_hwnd; }

private:
    HWND m_hwnd;
    bool m_wholeWindow;
    BackingStore* m_store { nullptr };
    Canvas m_canvas;
    POINT m_origin { 0, 0 };
    cairo_region_t* m_visible;
};

} // namespace morvel::gdi
