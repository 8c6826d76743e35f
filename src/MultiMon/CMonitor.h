// One display monitor by its handle. It does not own the monitor; copies share the handle.
// An empty monitor, or one that no longer exists, answers empty rectangles and names, false
// tests and no device context, and leaves the rectangles it is asked to move unchanged.
#pragma once

#include "Afx.h"

class CMonitor : public CObject {
public:
    CMonitor() = default;
    CMonitor(const CMonitor& other) = default;
    CMonitor& operator=(const CMonitor& other) = default;
    ~CMonitor() override = default;

    // Keeps the handle only when it names a current monitor; else the object becomes empty.
    void SetHandle(HMONITOR monitor);
    // Returns the handle and empties the object.
    HMONITOR TakeHandle();
    HMONITOR GetHandle() const { return m_hMonitor; }
    operator HMONITOR() const { return m_hMonitor; }
    BOOL IsValid() const;

    void GetMonitorRect(LPRECT rect) const;
    void GetWorkAreaRect(LPRECT rect) const;
    void GetDeviceName(CString& name) const;
    // A context with the monitor's own coordinates starting at (0, 0); the caller deletes it.
    // Null for an empty monitor.
    HDC CreateMonitorDC() const;
    // Planes x bits per pixel; 0 for an empty monitor.
    int GetColorDepth() const;

    void CenterRect(LPRECT rect, BOOL useWorkArea = FALSE) const;
    void CenterWindow(CWnd* window, BOOL useWorkArea = FALSE) const;
    void KeepRectInside(LPRECT rect, BOOL useWorkArea = FALSE) const;
    void KeepWindowInside(CWnd* window, BOOL useWorkArea = FALSE) const;

    BOOL ContainsPoint(POINT point) const;
    BOOL OverlapsRect(LPCRECT rect) const;
    BOOL OverlapsWindow(const CWnd* window) const;
    BOOL IsPrimary() const;

private:
    // The monitor's information, when it still exists.
    bool Info(MONITORINFOEXW& info) const;
    bool Area(RECT& area, BOOL useWorkArea) const;

    HMONITOR m_hMonitor { nullptr };
};
