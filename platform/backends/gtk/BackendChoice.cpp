/*
 * Chooses the process's screen from one environment variable and installs two globals for it, the
 * shell host before the backend; removal goes in the reverse order. A failure comes back as text,
 * before either global is touched.
 */
#include "backends/gtk/BackendChoice.h"

#include "backends/gtk/GtkBackend.h"
#include "backends/headless/HeadlessBackend.h"
#include "shell/ShellHost.h"

#include <cstdlib>

namespace morvel {

std::string InstallBackendFromEnvironment()
{
    const char* choice = std::getenv("MORVEL_BACKEND");
    // Unset and empty both mean gtk. The match is exact, so "GTK" ends in the error text.
    const std::string wanted = choice && *choice ? choice : "gtk";
    if (wanted == "headless") {
        ShellHost::Install(nullptr);
        Backend::Install(std::make_unique<HeadlessBackend>());
        return {};
    }
    if (wanted != "gtk")
        return "MORVEL_BACKEND names no backend of this build: \"" + wanted + "\" (\"gtk\" or \"headless\")";
    auto screen = gtk::GtkBackend::Open();
    if (!screen) {
        const char* display = std::getenv("DISPLAY");
        return display && *display ? "cannot open display \"" + std::string(display) + "\"" : "cannot open display: DISPLAY is not set";
    }
    // The shell host is made from screen, so this must come before the move empties the pointer.
    ShellHost::Install(screen->MakeShellHost());
    Backend::Install(std::move(screen));
    return {};
}

void RemoveBackend()
{
    Backend::Install(nullptr);
    ShellHost::Install(nullptr);
}

} // namespace morvel
