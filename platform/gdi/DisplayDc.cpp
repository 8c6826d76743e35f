// Display contexts by device name. Nothing draws on the desktop here, so a monitor's context
// draws into a surface of the monitor's size; what callers read back from it (its size, its
// colour depth, what they drew) is what a screen context would answer.
#include "gdi/DeviceContext.h"
#include "gdi/GdiFunctions.h"
#include "user/Monitors.h"

#include "core/TextCase.h"

#include <optional>

namespace gdi = morvel::gdi;

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW*)
{
    std::optional<RECT> area;
    if (device && *device) {
        for (const morvel::MonitorDesc& monitor : morvel::CurrentMonitors()) {
            if (morvel::EqualsNoCase(monitor.name, device))
                area = monitor.rect;
        }
    } else if (driver && morvel::EqualsNoCase(driver, L"DISPLAY")) {
        area = morvel::VirtualScreenRect();
    }
    if (!area)
        return nullptr;
    const int width = area->right - area->left;
    const int height = area->bottom - area->top;
    if (!gdi::Bitmap::IsSupportedSize(width, height))
        return nullptr;
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->state().bitmap = std::make_shared<gdi::Bitmap>(width, height, 32);
    return gdi::RegisterDC(std::move(dc));
}
