/*
 * Gives a window's handle, or null for a null pointer.
 */
#include "afx/CWnd.h"

HWND AfxSafeHwnd(const CWnd* wnd)
{
    return wnd ? wnd->m_hWnd : nullptr;
}
