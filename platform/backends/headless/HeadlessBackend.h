// A backend without a screen: monitors come from a setting, nothing is shown, and any top-level
// window's pixels can be written to a PNG file.
#pragma once

#include "user/Backend.h"

#include <mutex>
#include <string>

namespace morvel {

class HeadlessBackend final : public Backend {
public:
    // MORVEL_MONITORS="WxH+X+Y;..." sets the layout (first = primary); default one 1920x1080
    // monitor whose work area leaves 40 pixels for a task bar at the bottom.
    HeadlessBackend();

    std::vector<MonitorDesc> Monitors() const override;
    void SetMonitors(std::vector<MonitorDesc> monitors);
    void SetCursorShape(const CursorShape& shape) override;
    CursorShape cursorShape() const;

    // Parses the MORVEL_MONITORS form; an unreadable entry leaves the default layout.
    static std::vector<MonitorDesc> ParseMonitors(const std::string& text);
    static std::vector<MonitorDesc> DefaultMonitors();

private:
    mutable std::mutex m_mutex;
    std::vector<MonitorDesc> m_monitors;
    CursorShape m_cursor {};
};

// Writes the window's top-level backing store (frame included) as a PNG; false on failure.
bool SaveWindowPng(HWND hwnd, const std::string& path);

} // namespace morvel
