// The window procedure shared by the standard controls: it keeps one C++ object per window
// in the window's extra bytes, from WM_NCCREATE to WM_NCDESTROY, and hands it every message.
//
// A control class C provides C(HWND, const CREATESTRUCTW&) and LRESULT Handle(UINT, WPARAM, LPARAM).
#pragma once

#include "user/WinUser.h"

namespace morvel {

inline constexpr int kControlWindowExtra = static_cast<int>(sizeof(void*));
inline constexpr const wchar_t* kControlFontProperty = L"MorvelControlFont";

template <typename Control>
Control* ControlOf(HWND hwnd)
{
    return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, 0));
}

template <typename Control>
LRESULT CALLBACK ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE && !ControlOf<Control>(hwnd)) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(new Control(hwnd, *create)));
    }
    Control* control = ControlOf<Control>(hwnd);
    if (!control)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        delete control;
        RemovePropW(hwnd, kControlFontProperty);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Every control keeps the font it is given; the ones that draw text also act on it.
    if (message == WM_GETFONT)
        return reinterpret_cast<LRESULT>(GetPropW(hwnd, kControlFontProperty));
    if (message == WM_SETFONT) {
        SetPropW(hwnd, kControlFontProperty, reinterpret_cast<HANDLE>(wParam));
        if (lParam)
            InvalidateRect(hwnd, nullptr, TRUE);
    }
    return control->Handle(message, wParam, lParam);
}

// Sends a control notification to the parent as WM_COMMAND.
inline void NotifyParent(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (parent)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

} // namespace morvel
