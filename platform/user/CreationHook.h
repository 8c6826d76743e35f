// A per-thread hook that CreateWindowEx runs once a window exists and before the window gets
// any message, whatever its procedure. The MFC layer binds a C++ object to the window here, so
// that the object's message map sees WM_NCCREATE and WM_CREATE.
#pragma once

#include "user/WinUser.h"

namespace morvel {

using CreationHook = void (*)(HWND hwnd, const CREATESTRUCTW& create);

// Installs the calling thread's hook (nullptr removes it); returns the previous one. The hook
// stays until replaced, and sees every window the thread creates, outermost first.
CreationHook SetCreationHook(CreationHook hook);

// Called by CreateWindowEx before WM_NCCREATE.
void RunCreationHook(HWND hwnd, const CREATESTRUCTW& create);

} // namespace morvel
