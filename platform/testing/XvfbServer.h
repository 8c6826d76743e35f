// An Xvfb server of the test's own on a free display number, stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace morvel {

class XvfbServer {
public:
    // Starts Xvfb on a display number it finds free, with a black root window, and waits (bounded)
    // until it accepts clients.
    XvfbServer(int width, int height);
    ~XvfbServer();

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return m_pid > 0; }
    // Why the server is not running, for the skip message.
    const std::string& problem() const { return m_problem; }
    // ":N"
    const std::string& display() const { return m_display; }

    static bool ToolInstalled(const char* name);

private:
    pid_t m_pid { -1 };
    std::string m_display;
    std::string m_problem;
};

} // namespace morvel
