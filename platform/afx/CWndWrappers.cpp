// CWnd's wrappers of the Win32 calls that take more than one line.
#include "afx/CWnd.h"

#include "afx/CDC.h"
#include "gdi/WindowPainting.h"

// These stand for places in the Z order, not for windows: 0, 1, -1 and -2 are HWND_TOP,
// HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST. They are meant as pWndInsertAfter for
// SetWindowPos.
const CWnd wndTop(reinterpret_cast<HWND>(0));
const CWnd wndBottom(reinterpret_cast<HWND>(1));
const CWnd wndTopMost(reinterpret_cast<HWND>(-1));
const CWnd wndNoTopMost(reinterpret_cast<HWND>(-2));

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

namespace {

// FALSE means that the style already had the wanted bits and nothing was touched, not even the
// position flags.
BOOL ModifyStyleWord(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    auto style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd, index));
    // Removal comes before adding, so a bit named in both ends up set.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(hwnd, index, static_cast<LONG_PTR>(changed));
    // Some styles show only after the frame is recalculated, which a caller asks for with
    // SWP_FRAMECHANGED. The fixed flags keep size, place, Z order and activation as they are; with
    // flags of 0 the call is left out.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // The answer is the previous id.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    for (;;) {
        // A child climbs to its parent, any other window to its owner. From a button in an owned
        // dialog the steps are button, dialog, owner, and the loop ends at a window with neither.
        HWND next = (::GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) ? ::GetParent(top) : ::GetWindow(top, GW_OWNER);
        if (!next)
            break;
        top = next;
    }
    return FromHandle(top);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = ::GetWindowTextLengthW(m_hWnd);
    // The length leaves out the terminator, while GetWindowTextW counts it, hence the + 1.
    // ReleaseBuffer then measures the text again, since the reported length may be larger than
    // what was copied.
    wchar_t* buffer = rString.GetBuffer(length);
    ::GetWindowTextW(m_hWnd, buffer, length + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so that a missing control yields an empty string and 0 instead of the
    // caller's old text.
    rString.Empty();
    if (HWND item = ::GetDlgItem(m_hWnd, nID))
        FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter has the same effect as wndTop, unless SWP_NOZORDER is given.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

// Picks the area to centre in: the parent's client area for a child, else the window of the
// alternate or real owner, else the work area of the nearest monitor. A child's position is
// relative to its parent, so its area must be in client coordinates and not in screen ones.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT area {};
    HWND over = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised owner is passed over, as its rectangle says nothing useful about where
    // the user is looking.
    if ((GetStyle() & WS_CHILD) && ::GetParent(m_hWnd)) {
        ::GetClientRect(::GetParent(m_hWnd), &area);
    } else if (over && ::IsWindowVisible(over) && !::IsIconic(over)) {
        ::GetWindowRect(over, &area);
    } else {
        // GetMonitorInfoW needs cbSize filled in beforehand.
        MONITORINFO monitor { sizeof(MONITORINFO), {}, {}, 0 };
        ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
        area = monitor.rcWork;
    }
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    // Half of the space left over goes before the window: 300 wide in an area from 100 to 1100
    // gives a left edge of 100 + 700 / 2 = 450.
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    ::SetWindowPos(m_hWnd, nullptr, area.left + (area.right - area.left - width) / 2,
        area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rectangle is converted in place as two points. A count of 2 also lets MapWindowPoints keep
// left and right in order for a mirrored window.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    // Each child gets the message before its own children do; without bDeep only the direct
    // children get it.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        if (bDeep)
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // Size and mask are set here, so the caller need not prepare the structure.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    HRGN region = prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr;
    return ::RedrawWindow(m_hWnd, lpRectUpdate, region, flags);
}

// The wrapper does not own the DC, so each GetDC needs a ReleaseDC on the same window.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0;
}

// A null font selects the system font. The window does not take ownership, so the font must
// outlive its use there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
