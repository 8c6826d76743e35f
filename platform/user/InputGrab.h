// A tracking loop of the system's own that follows the pointer after a press in a window's
// non-client area (a scroll bar's arrow, page area or thumb). While a grab runs it gets every
// mouse event before routing, and may ask to be woken after a delay (an arrow's repeat). Like
// SystemDrag it never blocks in a nested loop: the next events drive it.
#pragma once

#include "user/InputEvent.h"
#include "user/WinUser.h"

#include <memory>

namespace morvel {

class InputGrab {
public:
    virtual ~InputGrab() = default;
    // A mouse event (moves, buttons, the wheel is dropped) while the grab runs.
    virtual void Follow(const InputEvent& raw) = 0;
    // A key going down or up while the grab runs (the key state already holds it); true
    // consumes it, so that no window hears it.
    virtual bool FollowKey(const InputEvent&) { return false; }
    // The wake-up asked for with WakeAfter has come.
    virtual void Tick() = 0;
    // The grab ends without a release: the window went or another grab took over.
    virtual void Cancel() { }
};

// Starts a grab for the window, ending one that runs. The window gets the capture.
void BeginInputGrab(HWND hwnd, std::unique_ptr<InputGrab> grab);
// Ends the running grab (from inside its own Follow or Tick too) and releases the capture.
void EndInputGrab();
bool InputGrabActive();
// The running grab, or null.
InputGrab* CurrentInputGrab();
// One Tick after this many milliseconds of the window's queue clock; a new call replaces it.
void WakeInputGrabAfter(UINT milliseconds);

namespace input_grab {
// For the input router: hands an event to the running grab; false when none runs.
bool Route(const InputEvent& raw);
// For the input router: hands a key to the running grab; false when none runs or it lets the key pass.
bool RouteKey(const InputEvent& raw);
// For the input router's system timers: true when the timer was the grab's.
bool OnTimer(HWND hwnd, UINT_PTR id);
void WindowDestroying(HWND hwnd);
void Reset();
} // namespace input_grab

} // namespace morvel
