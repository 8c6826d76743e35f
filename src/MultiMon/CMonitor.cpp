/*
 * Answers questions about one display monitor and moves rectangles or windows onto it. Nothing is
 * cached but the handle: Info asks Windows afresh on each call, Area picks the full or the work
 * rectangle from it, and the geometry methods build on Area. A monitor that has been unplugged
 * therefore fails at Info, and each caller turns that into its own neutral answer. The window
 * methods fetch the window's rectangle, let the rectangle methods adjust it, and apply only the
 * new position.
 */
#include "CMonitor.h"

#include "CMonitors.h"

bool CMonitor::Info(MONITORINFOEXW& info) const
{
    // GetMonitorInfoW reads cbSize to learn which structure it was given, so the size of the EX
    // form must be set before the call or szDevice would not be filled.
    info = {};
    info.cbSize = sizeof info;
    return m_hMonitor && ::GetMonitorInfoW(m_hMonitor, &info);
}

bool CMonitor::Area(RECT& area, BOOL useWorkArea) const
{
    MONITORINFOEXW info;
    // On failure `area` is left untouched, so the getters can clear the caller's rectangle while
    // the moving methods leave theirs alone.
    if (!Info(info))
        return false;
    area = useWorkArea ? info.rcWork : info.rcMonitor;
    return true;
}

void CMonitor::SetHandle(HMONITOR monitor)
{
    m_hMonitor = CMonitors::IsKnownMonitor(monitor) ? monitor : nullptr;
}

HMONITOR CMonitor::TakeHandle()
{
    HMONITOR monitor = m_hMonitor;
    m_hMonitor = nullptr;
    return monitor;
}

BOOL CMonitor::IsValid() const
{
    // Enumerates the current monitors on each call, so the answer can turn false while the stored
    // handle stays the same.
    return CMonitors::IsKnownMonitor(m_hMonitor);
}

void CMonitor::GetMonitorRect(LPRECT rect) const
{
    if (rect && !Area(*rect, FALSE))
        *rect = {};
}

void CMonitor::GetWorkAreaRect(LPRECT rect) const
{
    if (rect && !Area(*rect, TRUE))
        *rect = {};
}

void CMonitor::GetDeviceName(CString& name) const
{
    MONITORINFOEXW info;
    name = Info(info) ? CString(info.szDevice) : CString();
}

HDC CMonitor::CreateMonitorDC() const
{
    MONITORINFOEXW info;
    if (!Info(info))
        return nullptr;
    // The viewport origin set below maps screen coordinates to the device: with the monitor's left
    // edge at -1280 the origin is 1280, and x = -1275 lands on device column 5.
    HDC dc = ::CreateDCW(info.szDevice, info.szDevice, nullptr, nullptr);
    if (!dc)
        return nullptr;
    // The monitor's own coordinates start at (0, 0).
    const RECT& r = info.rcMonitor;
    ::SetViewportOrgEx(dc, -r.left, -r.top, nullptr);
    ::SetViewportExtEx(dc, r.right - r.left, r.bottom - r.top, nullptr);
    return dc;
}

int CMonitor::GetColorDepth() const
{
    HDC dc = CreateMonitorDC();
    if (!dc)
        return 0;
    const int depth = ::GetDeviceCaps(dc, PLANES) * ::GetDeviceCaps(dc, BITSPIXEL);
    ::DeleteDC(dc);
    return depth;
}

void CMonitor::CenterRect(LPRECT rect, BOOL useWorkArea) const
{
    RECT area;
    if (!rect || !Area(area, useWorkArea))
        return;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    // A rectangle 200 wide on 0..1920 gets left = (1920 - 200) / 2 = 860. One 2000 wide gets -40
    // and sticks out equally on both sides.
    rect->left = area.left + ((area.right - area.left) - width) / 2;
    rect->top = area.top + ((area.bottom - area.top) - height) / 2;
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
}

void CMonitor::CenterWindow(CWnd* window, BOOL useWorkArea) const
{
    if (!window || !::IsWindow(window->GetSafeHwnd()))
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    CenterRect(&rect, useWorkArea);
    // The position is in screen coordinates, which SetWindowPos expects for a top-level window.
    // Size, stacking order and activation stay as they are.
    window->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMonitor::KeepRectInside(LPRECT rect, BOOL useWorkArea) const
{
    RECT area;
    if (!rect || !Area(area, useWorkArea))
        return;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    // The minimum is taken first, so the left edge wins when the rectangle is too wide: 2000 on
    // 0..1920 starting at 100 gives min(100, -80) = -80, then max(0, -80) = 0.
    rect->left = std::max<LONG>(area.left, std::min<LONG>(rect->left, area.right - width));
    rect->top = std::max<LONG>(area.top, std::min<LONG>(rect->top, area.bottom - height));
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
}

void CMonitor::KeepWindowInside(CWnd* window, BOOL useWorkArea) const
{
    if (!window || !::IsWindow(window->GetSafeHwnd()))
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    KeepRectInside(&rect, useWorkArea);
    window->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CMonitor::ContainsPoint(POINT point) const
{
    RECT area;
    // PtInRect leaves out the right and bottom edges, so a point on the border between two
    // monitors belongs to just one of them.
    return Area(area, FALSE) && ::PtInRect(&area, point);
}

BOOL CMonitor::OverlapsRect(LPCRECT rect) const
{
    RECT area, overlap;
    // Rectangles that merely touch do not overlap. `overlap` is there because IntersectRect needs
    // somewhere to write.
    return rect && Area(area, FALSE) && ::IntersectRect(&overlap, &area, rect);
}

BOOL CMonitor::OverlapsWindow(const CWnd* window) const
{
    if (!window || !::IsWindow(window->GetSafeHwnd()))
        return FALSE;
    RECT rect;
    ::GetWindowRect(window->GetSafeHwnd(), &rect);
    return OverlapsRect(&rect);
}

BOOL CMonitor::IsPrimary() const
{
    MONITORINFOEXW info;
    return Info(info) && (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
}
