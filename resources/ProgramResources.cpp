/*
 * Runs the twelve group registration functions in one fixed list, once per process; a later call
 * returns without registering again.
 */
#include "ProgramResources.h"

#include "ResourceGroups.h"

#include <mutex>

namespace morvel {

void RegisterProgramResources()
{
    // A concurrent caller waits here until the list has finished. If a registration throws, the
    // flag stays unset and the next call starts the list again.
    static std::once_flag registered;
    std::call_once(registered, [] {
        resources::RegisterChannelDialogs();
        resources::RegisterCursors();
        resources::RegisterDownloadBitmaps();
        resources::RegisterDownloadDialogs();
        resources::RegisterDrawnImages();
        resources::RegisterMainDialog();
        resources::RegisterMapGraphDialogs();
        resources::RegisterMapFiles();
        resources::RegisterProgramIcon();
        resources::RegisterMessageBoxDialogs();
        resources::RegisterSettingDialog();
        resources::RegisterTestDialogs();
    });
}

} // namespace morvel
