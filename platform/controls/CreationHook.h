// Lets the MFC layer adopt a window before the window handles its first message, so that a
// C++ class sees WM_NCCREATE and WM_CREATE of the windows it creates. Every window procedure
// of this layer passes WM_NCCREATE through RunCreationHook first.
#pragma once

#include "user/WinUser.h"

namespace morvel {

// Returns true when it took the window (it has replaced the window procedure).
using CreationHook = bool (*)(HWND hwnd, const CREATESTRUCTW& create);

// Per thread; the hook is cleared as soon as it runs once. Returns the previous hook.
CreationHook SetCreationHook(CreationHook hook);

// For WM_NCCREATE: runs a pending hook and, when it took the window, hands the message to
// the new window procedure. Returns true with the result when the message was handled so.
bool RunCreationHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace morvel
