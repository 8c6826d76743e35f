#include "ThemeToolTip.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CThemeToolTip, CToolTipCtrl)

namespace {

// The style the tip window is created with; passed to the control as it stands.
constexpr DWORD kTipStyle = 8;
constexpr int kTipMargin = 2;

} // namespace

CThemeToolTip::~CThemeToolTip() = default;

void CThemeToolTip::SetTipText(CWnd* owner, UINT_PTR id, CString text)
{
    if (!owner || !owner->GetSafeHwnd())
        return;
    if (GetSafeHwnd()) {
        // Already registered: the tool moves to the new owner and id.
        if (m_pOwner)
            DelTool(m_pOwner, m_nToolId);
    } else if (!Create(owner, kTipStyle)) {
        return;
    }
    CRect client;
    owner->GetClientRect(&client);
    m_pOwner = owner;
    m_nToolId = id;
    AddMultiLineTool(owner, client, id, text);
}

void CThemeToolTip::ReplaceTipText(CString text)
{
    if (!m_pOwner || !GetSafeHwnd() || !m_pOwner->GetSafeHwnd())
        return;
    CRect client;
    m_pOwner->GetClientRect(&client);
    DelTool(m_pOwner, m_nToolId);
    AddMultiLineTool(m_pOwner, client, m_nToolId, text);
}

void CThemeToolTip::AddMultiLineTool(CWnd* owner, CRect rect, UINT_PTR id, CString text)
{
    m_strText = text;
    CString lines = text;
    while (lines.Find(L"\\n") >= 0)
        lines.Replace(L"\\n", L"\n");
    const int width = WidestLine(lines);
    AddTool(owner, lines, &rect, id);
    CRect margin(kTipMargin, kTipMargin, kTipMargin, kTipMargin);
    SetMargin(&margin);
    SetMaxTipWidth(width);
}

void CThemeToolTip::RelayOwnerMessage(CWnd* owner, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An owner that is hidden or stops taking input is no longer under the pointer: its tip
    // goes at once and nothing of it waits to show.
    const bool hidden = (message == WM_SHOWWINDOW && !wParam)
        || (message == WM_WINDOWPOSCHANGED && lParam && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW));
    if (hidden || (message == WM_ENABLE && !wParam)) {
        Withdraw();
        return;
    }
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        break;
    default:
        return;
    }
    if (!owner)
        return;
    // Every move is noted, with a tip or without, so that the next window knows where the
    // pointer was.
    if (message == WM_MOUSEMOVE && !PointerMoved(owner->GetSafeHwnd(), lParam))
        return;
    if (!GetSafeHwnd())
        return;
    MSG msg {};
    msg.hwnd = owner->GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    RelayEvent(&msg);
}

namespace {

// Where the last mouse move of the thread's windows put the pointer, on the screen.
thread_local POINT t_lastPointer { INT_MIN, INT_MIN };

} // namespace

void CThemeToolTip::ForgetPointer() { t_lastPointer = { INT_MIN, INT_MIN }; }

bool CThemeToolTip::PointerMoved(HWND owner, LPARAM lParam)
{
    // One pointer for every tip of the thread: a window that comes or goes under a resting
    // pointer hears a move at the same place, which is no reason to offer its tip.
    POINT& last = t_lastPointer;
    POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    ::ClientToScreen(owner, &at);
    if (at.x == last.x && at.y == last.y)
        return false;
    last = at;
    return true;
}

void CThemeToolTip::Withdraw()
{
    if (!GetSafeHwnd())
        return;
    // Switching the tip off and on again forgets the tool the pointer was on.
    Activate(FALSE);
    Activate(TRUE);
}

void CThemeToolTip::OnOwnerSize(int cx, int cy, int minimum)
{
    if (cx >= minimum && cy >= minimum && GetSafeHwnd())
        ReplaceTipText(GetTipText());
}

void CThemeToolTip::OnOwnerDestroy()
{
    if (GetSafeHwnd() && m_pOwner)
        DelTool(m_pOwner, m_nToolId);
}

int CThemeToolTip::WidestLine(const CString& lines)
{
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return 0;
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    int widest = 0;
    int start = 0;
    while (start <= lines.GetLength()) {
        int end = lines.Find(L'\n', start);
        if (end < 0)
            end = lines.GetLength();
        SIZE extent {};
        if (end > start && ::GetTextExtentPoint32W(dc, lines.GetString() + start, end - start, &extent))
            widest = std::max<int>(widest, extent.cx);
        start = end + 1;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    return widest;
}
