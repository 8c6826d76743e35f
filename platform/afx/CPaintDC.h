// MFC's paint DC: BeginPaint on construction, EndPaint on destruction.
#pragma once

#include "afx/CDC.h"
#include "gdi/WindowPainting.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::BeginPaint(hwnd, &m_ps)); }
    // Any window class with GetSafeHwnd (CWnd and its kin).
    template <typename Wnd>
    explicit CPaintDC(Wnd* wnd) : CPaintDC(wnd->GetSafeHwnd()) { }
    ~CPaintDC() override
    {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    }

    PAINTSTRUCT m_ps {};

protected:
    HWND m_hWnd;
};
