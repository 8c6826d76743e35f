/*
 * Holds one pending callback per thread and, when it takes a window at WM_NCCREATE, replays that
 * message to the procedure then installed.
 */
#include "controls/CreationHook.h"

namespace morvel {

namespace {
thread_local CreationHook t_hook { nullptr };
}

CreationHook SetCreationHook(CreationHook hook)
{
    CreationHook previous = t_hook;
    t_hook = hook;
    return previous;
}

bool RunCreationHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message != WM_NCCREATE || !t_hook || !lParam)
        return false;
    CreationHook hook = t_hook;
    // Cleared before the call, so a window created inside the hook does not run it again.
    t_hook = nullptr;
    if (!hook(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam)))
        return false;
    auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    result = CallWindowProcW(proc, hwnd, message, wParam, lParam);
    return true;
}

} // namespace morvel
