// The system's own move and size tracking, started by a press on a caption or sizing border
// (or by WM_NCLBUTTONDOWN posted with such a hit code). It follows the pointer until the left
// button comes up; it does not block in a nested loop, the next messages drive it.
#pragma once

#include "user/InputEvent.h"
#include "user/WinUser.h"

namespace morvel {

class SystemDrag {
public:
    static void Begin(HWND hwnd, LRESULT hit);
    static void Cancel(HWND hwnd);
    static bool Active();
    // Consumes the event while a drag runs.
    static void Follow(const InputEvent& raw);
};

} // namespace morvel
