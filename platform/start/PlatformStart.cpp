/*
 * Runs the modules' setup calls in one fixed order behind a once flag, so a concurrent caller
 * waits until the first run has finished.
 */
#include "start/PlatformStart.h"

#include "controls/ScrollBars.h"
#include "controls/StandardControls.h"
#include "gdi/WindowPainting.h"
#include "web/BrowserWindow.h"

#include <mutex>

namespace morvel {

void StartPlatform()
{
    static std::once_flag started;
    std::call_once(started, [] {
        gdi::InstallDefaultPainting();
        InstallWindowScrollBars();
        RegisterStandardControls();
        web::RegisterBrowserClass();
    });
}

} // namespace morvel
