// Picks the screen the process runs on, once at start.
#pragma once

#include <string>

namespace morvel {

// Installs the backend that MORVEL_BACKEND names, "gtk" (the default) or "headless", with the
// shell services of the same screen. Returns what went wrong, having installed nothing, when the
// X11 display cannot be opened or no such backend exists: the program says so and ends, as
// every X program does. Empty once a backend is installed. The headless screen is only ever
// chosen by name.
std::string InstallBackendFromEnvironment();

// Puts the screen away at the end of main: its windows go and its thread stops serving it, so no
// input from the screen reaches the window tables while the process's static objects go.
void RemoveBackend();

} // namespace morvel
