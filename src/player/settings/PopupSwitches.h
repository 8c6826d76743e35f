// Whether the map and the G-sensor windows open by themselves: [Environment] GpsPopup and
// GraphPopup of info.ini. Each is on unless it is there and is not "1", so what the settings
// dialog shows and what the player does agree from the first start.
#pragma once

#include "Win32.h"

BOOL ReadGpsPopup();
BOOL ReadGraphPopup();
