// The monitor layout as the backend reports it.
#pragma once

#include "user/Backend.h"

namespace morvel {

std::vector<MonitorDesc> CurrentMonitors();
RECT VirtualScreenRect();
RECT PrimaryMonitorRect();

} // namespace morvel
