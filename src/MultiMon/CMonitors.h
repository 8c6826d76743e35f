// The display monitors found when the object was made, and look-ups over the current ones.
#pragma once

#include "CMonitor.h"

#include <memory>
#include <vector>

class CMonitors : public CObject {
public:
    CMonitors();
    ~CMonitors() override = default;
    CMonitors(const CMonitors&) = delete;
    CMonitors& operator=(const CMonitors&) = delete;

    int GetCount() const { return static_cast<int>(m_monitors.size()); }
    // A copy of the monitor at `index`; an empty monitor for an index out of range.
    CMonitor GetMonitorAt(int index) const;

    static CMonitor FindPrimaryMonitor();
    // Always a monitor: the nearest one when the place lies on none.
    static CMonitor GetNearestMonitor(LPCRECT rect);
    static CMonitor GetNearestMonitor(POINT point);
    static CMonitor GetNearestMonitor(const CWnd* window);
    static BOOL IsShownOnAnyMonitor(LPCRECT rect);
    static BOOL IsShownOnAnyMonitor(POINT point);
    static BOOL IsShownOnAnyMonitor(const CWnd* window);
    static BOOL IsKnownMonitor(HMONITOR monitor);
    static void GetVirtualScreenRect(LPRECT rect);
    static int CountMonitors();
    static BOOL HaveSameDisplayFormat();

private:
    std::vector<std::unique_ptr<CMonitor>> m_monitors;
};
