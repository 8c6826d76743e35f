// The player program: the screen, the program's resources and the hand-over between copies are
// set up here, then the application object runs.
#include "VeskPlayerApp.h"

#include "ProgramResources.h"
#include "backends/gtk/BackendChoice.h"
#include "shell/WindowHandOver.h"
#include "start/PlatformStart.h"
#include "web/WebKitView.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (const std::string problem = morvel::InstallBackendFromEnvironment(); !problem.empty()) {
        std::fprintf(stderr, "MorvelPlayer: %s\n", problem.c_str());
        return 1;
    }
    morvel::StartPlatform();
    morvel::web::UseWebKitOnScreen();
    morvel::RegisterProgramResources();
    const auto handOver = morvel::WindowHandOver::Start();
    CVeskPlayerApp app;
    const int code = AfxWinMain(argc, argv);
    morvel::RemoveBackend();
    return code;
}
