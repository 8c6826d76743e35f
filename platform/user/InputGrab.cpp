#include "user/InputGrab.h"

#include "user/MessageQueue.h"
#include "user/WindowTable.h"

#include <utility>

namespace morvel {

namespace {

// The system timer id of a grab's wake-up; the hover timer uses 0xFFF1.
constexpr UINT_PTR kGrabTimer = 0xFFF2;

struct Grab {
    HWND hwnd { nullptr };
    std::unique_ptr<InputGrab> handler;
};

// UI thread only, like the rest of the input state.
Grab& Current()
{
    static Grab grab;
    return grab;
}

void StopTimer(HWND hwnd)
{
    if (auto window = WindowTable::Hold(hwnd))
        window->queue->KillTimer(hwnd, kGrabTimer, true);
}

// Takes the running grab out first, so that whatever its end does may start another.
std::unique_ptr<InputGrab> Detach()
{
    Grab grab = std::exchange(Current(), Grab {});
    if (grab.hwnd) {
        StopTimer(grab.hwnd);
        if (GetCapture() == grab.hwnd)
            ReleaseCapture();
    }
    return std::move(grab.handler);
}

} // namespace

void BeginInputGrab(HWND hwnd, std::unique_ptr<InputGrab> grab)
{
    if (auto previous = Detach())
        previous->Cancel();
    if (!IsWindow(hwnd) || !grab)
        return;
    Current() = Grab { hwnd, std::move(grab) };
    SetCapture(hwnd);
}

void EndInputGrab()
{
    // A grab ending itself from Follow or Tick is still on the stack: it goes after the call.
    static std::unique_ptr<InputGrab> ending;
    ending = Detach();
}

bool InputGrabActive() { return Current().handler != nullptr; }

InputGrab* CurrentInputGrab() { return Current().handler.get(); }

void WakeInputGrabAfter(UINT milliseconds)
{
    const Grab& grab = Current();
    if (!grab.handler)
        return;
    if (auto window = WindowTable::Hold(grab.hwnd))
        window->queue->SetTimer(grab.hwnd, kGrabTimer, milliseconds, nullptr, true);
}

namespace input_grab {

bool Route(const InputEvent& raw)
{
    Grab& grab = Current();
    if (!grab.handler)
        return false;
    if (!IsWindow(grab.hwnd)) {
        if (auto handler = Detach())
            handler->Cancel();
        return false;
    }
    if (raw.kind != InputEvent::Kind::Wheel)
        grab.handler->Follow(raw);
    return true;
}

bool RouteKey(const InputEvent& raw)
{
    Grab& grab = Current();
    return grab.handler && IsWindow(grab.hwnd) && grab.handler->FollowKey(raw);
}

bool OnTimer(HWND hwnd, UINT_PTR id)
{
    if (id != kGrabTimer)
        return false;
    Grab& grab = Current();
    if (grab.handler && grab.hwnd == hwnd && IsWindow(hwnd))
        grab.handler->Tick();
    return true;
}

void WindowDestroying(HWND hwnd)
{
    if (Current().hwnd == hwnd)
        if (auto handler = Detach())
            handler->Cancel();
}

void Reset()
{
    Current() = Grab {};
}

} // namespace input_grab

} // namespace morvel
