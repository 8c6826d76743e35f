#include "backends/gtk/BackendChoice.h"

#include "backends/gtk/GtkBackend.h"
#include "backends/headless/HeadlessBackend.h"
#include "core/Trace.h"
#include "core/Utf.h"
#include "shell/ShellHost.h"

#include <cstdlib>
#include <string>

namespace morvel {

void InstallBackendFromEnvironment()
{
    const char* choice = std::getenv("MORVEL_BACKEND");
    const std::string wanted = choice && *choice ? choice : (std::getenv("DISPLAY") ? "gtk" : "headless");
    if (wanted == "gtk") {
        if (auto screen = gtk::GtkBackend::Open()) {
            ShellHost::Install(screen->MakeShellHost());
            Backend::Install(std::move(screen));
            return;
        }
        TraceWrite(L"MORVEL_BACKEND: no X11 display could be opened; running headless\n");
    } else if (wanted != "headless") {
        TraceWrite(Utf8ToWide("MORVEL_BACKEND: no \"" + wanted + "\" backend in this build; running headless\n"));
    }
    ShellHost::Install(nullptr);
    Backend::Install(std::make_unique<HeadlessBackend>());
}

void RemoveBackend()
{
    Backend::Install(nullptr);
    ShellHost::Install(nullptr);
}

} // namespace morvel
