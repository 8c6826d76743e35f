/*
 * Holds a monitor layout and a cursor shape in memory and turns a window's backing store into a
 * PNG. The constructor takes the layout from the environment once, so a later change of the
 * variable has no effect; SetMonitors can replace it at run time. The layout and cursor accessors
 * copy under one mutex, which lets callers keep their result while another thread sets a new one.
 * SaveWindowPng uses none of this state and works from the window alone.
 */
#include "backends/headless/HeadlessBackend.h"

#include "core/Trace.h"
#include "user/BackingStore.h"
#include "user/PaintSupport.h"
#include "user/WinUser.h"

#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace morvel {

namespace {

constexpr int kTaskBarHeight = 40;

} // namespace

HeadlessBackend::HeadlessBackend()
{
    const char* setting = std::getenv("MORVEL_MONITORS");
    m_monitors = setting ? ParseMonitors(setting) : DefaultMonitors();
}

std::vector<MonitorDesc> HeadlessBackend::DefaultMonitors()
{
    MonitorDesc primary;
    primary.rect = { 0, 0, 1920, 1080 };
    primary.work = { 0, 0, 1920, 1080 - kTaskBarHeight };
    return { primary };
}

std::vector<MonitorDesc> HeadlessBackend::ParseMonitors(const std::string& text)
{
    std::vector<MonitorDesc> monitors;
    std::stringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        int width = 0, height = 0, x = 0, y = 0;
        char sx = 0, sy = 0;
        // All six fields must be read, and the signs are taken as characters so that they can be
        // checked: "800x600-800+0" gives sx '-' and x 800, which becomes -800 below. One bad entry
        // drops the whole setting, including monitors already parsed.
        if (std::sscanf(entry.c_str(), "%dx%d%c%d%c%d", &width, &height, &sx, &x, &sy, &y) != 6 || width <= 0 || height <= 0
            || (sx != '+' && sx != '-') || (sy != '+' && sy != '-')) {
            TraceWrite(L"MORVEL_MONITORS: unreadable entry, using the default monitor\n");
            return DefaultMonitors();
        }
        x = sx == '-' ? -x : x;
        y = sy == '-' ? -y : y;
        MonitorDesc monitor;
        monitor.rect = { x, y, x + width, y + height };
        monitor.work = monitor.rect;
        // Only the first monitor carries the task bar, so 1280x1024+0+0 in first place gets a work
        // area 984 high.
        if (monitors.empty())
            monitor.work.bottom -= kTaskBarHeight;
        monitor.name = L"\\\\.\\DISPLAY" + std::to_wstring(monitors.size() + 1);
        monitors.push_back(monitor);
    }
    // An empty setting has no entries and ends here with the default, so the list returned is
    // never empty.
    return monitors.empty() ? DefaultMonitors() : monitors;
}

std::vector<MonitorDesc> HeadlessBackend::Monitors() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_monitors;
}

void HeadlessBackend::SetMonitors(std::vector<MonitorDesc> monitors)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_monitors = monitors.empty() ? DefaultMonitors() : std::move(monitors);
}

void HeadlessBackend::SetCursorShape(const CursorShape& shape)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_cursor = shape;
}

CursorShape HeadlessBackend::cursorShape() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_cursor;
}

bool SaveWindowPng(HWND hwnd, const std::string& path)
{
    BackingStore* store = BackingStoreOf(hwnd);
    if (!store || store->width() == 0 || store->height() == 0)
        return false;
    // What a screen would show: a copy of the pixels through the drawing layer's filter (a
    // layered window's colour key and alpha), taken without holding the store's lock.
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    {
        // Size and pixels are read under the same lock, so that they describe the same picture.
        std::lock_guard<std::mutex> guard(store->mutex());
        pixels.assign(store->pixels(), store->pixels() + static_cast<size_t>(store->width()) * store->height());
        width = store->width();
        height = store->height();
    }
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    ApplyPresentFilter(top ? top : hwnd, pixels.data(), pixels.size());
    // Cairo draws on the vector's memory without copying it, so pixels must outlive the surface.
    // Rows are packed, four bytes a pixel.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    const bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

} // namespace morvel
