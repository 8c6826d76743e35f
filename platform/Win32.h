// The Win32 subset the player is written against: types, strings, windows, messages, drawing.
#pragma once

#include "core/Core.h"
#include "user/User.h"
#include "gdi/Gdi.h"
#include "controls/Controls.h"
#include "shell/Shell.h"
#include "net/ConnectedState.h"
