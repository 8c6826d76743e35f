// Per-thread state of the MFC layer: the message being handled (for CWnd::Default) and the
// window being created (bound to its C++ object before its first message).
#pragma once

#include "user/WinUser.h"

class CWnd;

// The creation hook's body (see user/CreationHook.h).
void AfxAdoptCreatingWindow(HWND hwnd, const CREATESTRUCTW& create);
// The class of windows created without a class name.
LPCWSTR AfxDefaultWindowClass();

namespace morvel::afx {

struct CurrentMessage {
    HWND hwnd { nullptr };
    UINT message { 0 };
    WPARAM wParam { 0 };
    LPARAM lParam { 0 };
};

CurrentMessage& LastMessage();

// Arms the creation hook: the next window the thread creates is bound to pWnd.
void HookWindowCreate(CWnd* pWnd);
// Disarms it (after a creation that failed before the hook ran).
void UnhookWindowCreate();

// Frees the calling thread's temporary wrappers: windows, DCs, GDI objects and menus.
void DeleteTempMaps();

} // namespace morvel::afx
