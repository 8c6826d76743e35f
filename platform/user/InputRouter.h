// Turns raw input into window messages: hit testing, capture, double clicks, hover and leave,
// keyboard focus. Also owns the focus, activation, capture and key-state bookkeeping.
#pragma once

#include "user/InputEvent.h"
#include "user/WinUser.h"

#include <vector>

namespace morvel {

// Hands one raw event from a backend to the UI thread's input queue. Any thread.
void DeliverInput(const InputEvent& event);

class InputRouter {
public:
    // On the UI thread at retrieval: the messages one raw event becomes (none when discarded).
    static std::vector<MSG> Route(const InputEvent& raw);
    // WM_KEYDOWN/WM_SYSKEYDOWN post the character they stand for.
    static bool Translate(const MSG& msg);
    static void OnSystemTimer(HWND hwnd, UINT_PTR id);
    // Focus, activation, capture and tracking leave a window that goes away.
    static void WindowDestroying(HWND hwnd);
    static void WindowHidden(HWND hwnd);
    // Forgets clicks, keys and tracking: the harness starts every test from rest.
    static void Reset();
};

} // namespace morvel
