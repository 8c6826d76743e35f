// The window manager: classes, windows, messages, timers, painting, input, cursors and monitors.
#pragma once

#include "user/DragDrop.h"
#include "user/Icons.h"
#include "user/WinUser.h"
