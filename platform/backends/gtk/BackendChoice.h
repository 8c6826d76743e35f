// Picks the screen the process runs on, once at start.
#pragma once

namespace morvel {

// Installs the backend that MORVEL_BACKEND names: "headless", or "gtk" (the default when
// DISPLAY is set), with the shell services of the same screen. When no X11 display can be
// opened the process runs headless and says so.
void InstallBackendFromEnvironment();

// Puts the screen away at the end of main: its windows go and its thread stops serving it, so no
// input from the screen reaches the window tables while the process's static objects go.
void RemoveBackend();

} // namespace morvel
