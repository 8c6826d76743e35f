// MFC's client-area DC: GetDC on construction, ReleaseDC on destruction.
#pragma once

#include "afx/CDC.h"
#include "gdi/WindowPainting.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(HWND hwnd) : m_hWnd(hwnd) { Attach(::GetDC(hwnd)); }
    template <typename Wnd>
    explicit CClientDC(Wnd* wnd) : CClientDC(wnd ? wnd->GetSafeHwnd() : nullptr) { }
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }

protected:
    HWND m_hWnd;
};
