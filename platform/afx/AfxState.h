// Per-thread state of the MFC layer: the message being handled (for CWnd::Default) and the
// window being created (adopted by its C++ object at its first message).
#pragma once

#include "user/WinUser.h"

class CWnd;

// The creation hook's body (see CreationHook.h).
bool AfxAdoptCreatingWindow(HWND hwnd, const CREATESTRUCTW& create);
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

// Arms the creation hook for pWnd; the window it adopts must have this parent and menu/id.
void HookWindowCreate(CWnd* pWnd, HWND parent, HMENU menu);
// Disarms it; true when the hook adopted a window in the meantime.
bool UnhookWindowCreate();

// Frees the calling thread's temporary wrappers: windows, DCs and GDI objects.
void DeleteTempMaps();

} // namespace morvel::afx
