// Themed dialogs for tests: a window class of their own and creation as a visible popup at a
// screen rectangle.
#pragma once

#include "ThemeDialog.h"

namespace skin::testing {

// Registered on every call: the harness starts each test with a fresh window manager.
inline const wchar_t* ThemeDialogTestClass()
{
    WNDCLASSEXW wc {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.lpszClassName = L"ThemeDialogTestClass";
    RegisterClassExW(&wc);
    return wc.lpszClassName;
}

inline bool CreateTestDialog(CDialog& dialog, CRect screen, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr)
{
    return dialog.CreateEx(0, ThemeDialogTestClass(), L"Dialog", style, screen.left, screen.top, screen.Width(), screen.Height(), parent, nullptr);
}

inline CRect WindowRectOf(const CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

} // namespace skin::testing
