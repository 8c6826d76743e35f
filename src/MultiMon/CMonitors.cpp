/*
 * Takes a list of the monitors at construction and answers static look-ups from the live system.
 * The list is never refreshed, so an entry can outlive its monitor; the entry's own methods then
 * report it as gone. Look-ups that return a monitor go through MonitorOf and so through
 * CMonitor::SetHandle, which calls back into IsKnownMonitor here to drop a handle that is no
 * longer current.
 */
#include "CMonitors.h"

namespace {

CMonitor MonitorOf(HMONITOR handle)
{
    CMonitor monitor;
    monitor.SetHandle(handle);
    return monitor;
}

HWND HandleOf(const CWnd* window)
{
    return window ? window->GetSafeHwnd() : nullptr;
}

} // namespace

CMonitors::CMonitors()
{
    // The count is taken first because it sets both the reserved space and the limit for the
    // enumeration below.
    const int count = CountMonitors();
    struct Filling {
        std::vector<std::unique_ptr<CMonitor>>* monitors;
        size_t limit;
    } filling { &m_monitors, static_cast<size_t>(std::max(count, 0)) };
    m_monitors.reserve(filling.limit);
    ::EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR handle, HDC, LPRECT, LPARAM data) -> BOOL {
        // A callback for Windows cannot capture, so its state travels as a pointer to a local.
        // That works because EnumDisplayMonitors makes all its calls before it returns.
        auto* f = reinterpret_cast<Filling*>(data);
        // A monitor that appeared after the count was taken is not stored.
        if (f->monitors->size() < f->limit) {
            auto monitor = std::make_unique<CMonitor>();
            // SetHandle runs an enumeration of its own inside this one. A monitor that vanishes in
            // between is still stored, but as an empty entry.
            monitor->SetHandle(handle);
            f->monitors->push_back(std::move(monitor));
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&filling));
}

CMonitor CMonitors::GetMonitorAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return CMonitor();
    return *m_monitors[static_cast<size_t>(index)];
}

CMonitor CMonitors::FindPrimaryMonitor()
{
    // The primary monitor's top-left corner is the origin of screen coordinates, so the point (0,
    // 0) finds it.
    return MonitorOf(::MonitorFromPoint(POINT { 0, 0 }, MONITOR_DEFAULTTOPRIMARY));
}

CMonitor CMonitors::GetNearestMonitor(LPCRECT rect)
{
    return MonitorOf(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST));
}

CMonitor CMonitors::GetNearestMonitor(POINT point)
{
    return MonitorOf(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

CMonitor CMonitors::GetNearestMonitor(const CWnd* window)
{
    return MonitorOf(::MonitorFromWindow(HandleOf(window), MONITOR_DEFAULTTONEAREST));
}

BOOL CMonitors::IsShownOnAnyMonitor(LPCRECT rect)
{
    return ::MonitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL CMonitors::IsShownOnAnyMonitor(POINT point)
{
    return ::MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL CMonitors::IsShownOnAnyMonitor(const CWnd* window)
{
    HWND hwnd = HandleOf(window);
    // IsWindow turns away a null or destroyed window before Windows is asked about its monitor.
    return ::IsWindow(hwnd) && ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL CMonitors::IsKnownMonitor(HMONITOR monitor)
{
    if (!monitor)
        return FALSE;
    struct Search {
        HMONITOR wanted;
        BOOL found;
    } search { monitor, FALSE };
    ::EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR handle, HDC, LPRECT, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // `found` is overwritten on each call, but returning FALSE on a match ends the
        // enumeration, so a later monitor cannot reset it.
        s->found = handle == s->wanted;
        return !s->found;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CMonitors::GetVirtualScreenRect(LPRECT rect)
{
    if (!rect)
        return;
    // Left and top can be negative when a monitor lies left of or above the primary: -1280 with a
    // width of 3200 gives right = 1920.
    rect->left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    rect->top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    rect->right = rect->left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rect->bottom = rect->top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

int CMonitors::CountMonitors()
{
    return ::GetSystemMetrics(SM_CMONITORS);
}

BOOL CMonitors::HaveSameDisplayFormat()
{
    return ::GetSystemMetrics(SM_SAMEDISPLAYFORMAT);
}
