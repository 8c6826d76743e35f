// Raw input as a backend delivers it: screen points and virtual keys, not yet routed to a window.
#pragma once

#include "core/WinTypes.h"

namespace morvel {

enum class MouseButton { Left, Right, Middle };

struct InputEvent {
    enum class Kind { Move, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Char };
    Kind kind { Kind::Move };
    POINT screen { 0, 0 };
    MouseButton button { MouseButton::Left };
    int wheelDelta { 0 };
    int virtualKey { 0 };
    wchar_t character { 0 };
    DWORD time { 0 };
};

} // namespace morvel
