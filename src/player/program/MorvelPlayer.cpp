// The player program: the screen, the program's resources and the hand-over between copies are
// set up here, then the application object runs.
#include "VeskPlayerApp.h"

#include "ProgramResources.h"
#include "backends/gtk/BackendChoice.h"
#include "shell/WindowHandOver.h"
#include "start/PlatformStart.h"
#include "web/WebKitView.h"

int main(int argc, char** argv)
{
    morvel::InstallBackendFromEnvironment();
    morvel::StartPlatform();
    morvel::web::UseWebKitOnScreen();
    morvel::RegisterProgramResources();
    const auto handOver = morvel::WindowHandOver::Start();
    CVeskPlayerApp app;
    const int code = AfxWinMain(argc, argv);
    morvel::RemoveBackend();
    return code;
}
