// Where a device's Present lands: the client area of a window. The window system provides the
// real target (the window's backing store); tests may install one of their own.
#pragma once

#include <cstdint>
#include <functional>

#include "core/WinTypes.h"

namespace morvel::d3d9 {

class PresentTarget {
public:
    virtual ~PresentTarget() = default;

    // The size of the window's client area; false when there is no such window.
    virtual bool clientSize(HWND window, SIZE& size) = 0;
    // Puts 32-bit X8R8G8B8 pixels at `area` of the window's client area; called from any thread.
    virtual void show(HWND window, const uint32_t* pixels, int stride, const RECT& area) = 0;
    // Has `draw` write opaque X8R8G8B8 pixels straight into `area` of the window, where the window's
    // own pixels can take all of it; false, without calling `draw`, where they cannot (the caller
    // then draws into a buffer and shows it).
    virtual bool drawInPlace(HWND, const RECT&, const std::function<void(uint32_t* pixels, int stride)>&) { return false; }
    // The size of the primary screen, reported as the adapter's display mode.
    virtual SIZE desktopSize() = 0;
};

PresentTarget& CurrentPresentTarget();
// Null restores the window system's target.
void SetPresentTarget(PresentTarget* target);

} // namespace morvel::d3d9
