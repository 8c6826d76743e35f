// The Win32 subset the player is written against: types, strings, windows, messages, drawing.
#pragma once

// Each module contributes its aggregate header once it exists.
#if __has_include("core/Core.h")
#include "core/Core.h"
#endif
#if __has_include("user/User.h")
#include "user/User.h"
#endif
#if __has_include("gdi/Gdi.h")
#include "gdi/Gdi.h"
#endif
#if __has_include("controls/Controls.h")
#include "controls/Controls.h"
#endif
#if __has_include("shell/Shell.h")
#include "shell/Shell.h"
#endif
