// MFC's whole-window DC: GetWindowDC on construction, ReleaseDC on destruction.
#pragma once

#include "afx/CDC.h"
#include "gdi/WindowPainting.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::GetWindowDC(hwnd)); }
    template <typename Wnd>
    explicit CWindowDC(Wnd* wnd) : CWindowDC(wnd ? wnd->GetSafeHwnd() : nullptr) { }
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }

protected:
    HWND m_hWnd;
};
