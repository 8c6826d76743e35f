// CWnd's message routing: the message map, commands and notifications, reflection of a child's
// notifications back to the child, and the PreTranslateMessage walk.
#include "afx/CWnd.h"

#include "afx/AfxDDX.h"
#include "afx/AfxState.h"

using morvel::afx::LastMessage;

namespace {

// The WM_CTLCOLOR family runs without a gap from WM_CTLCOLORMSGBOX (0x0132) to WM_CTLCOLORSTATIC
// (0x0138), so a range test covers it. Callers use this to fold the family into the single map key
// WM_CTLCOLOR.
bool IsControlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The child a parent-side notification came from, for those that name one.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsControlColor(message))
        return reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return lParam ? reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_COMPAREITEM:
        return lParam ? reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // MEASUREITEMSTRUCT has no window handle, so the control is looked up by the id in wParam.
        // An id of 0 means a menu, which has no child to find.
        return wParam ? ::GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is null when the window's own scroll bar moved, so nothing is reflected then.
        return reinterpret_cast<HWND>(lParam);
    default:
        return nullptr;
    }
}

} // namespace

// Returns TRUE only if a handler took the message, and writes *pResult only then; FALSE leaves it
// to the caller. Commands and notifications go through their own virtuals and never reach the map
// lookup below by message number.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // OnNotify reads the header without testing it, so the null checks have to come first.
        if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
        if (pResult)
            *pResult = result;
        return TRUE;
    }

    // The lookup uses the folded key, but the handler still gets the original message and can tell
    // a static from an edit. A handler that returns false counts as none, and the message goes on
    // to reflection.
    UINT key = IsControlColor(message) ? WM_CTLCOLOR : message;
    if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(key, 0, 0); entry && entry->pfn(this, message, wParam, lParam, result)) {
        if (pResult)
            *pResult = result;
        return TRUE;
    }

    // No handler: a child's notification still goes back to the child, as CWnd's own would do.
    if (HWND child = NotifyingChild(m_hWnd, message, wParam, lParam); child && ReflectLastMsg(child, &result)) {
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A wParam of 0x0300012C splits into id 300 and code 0x0300 (EN_CHANGE).
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // The control gets the first chance at its own notification; the parent's map is asked only if
    // it declines. Menus and accelerators carry no control handle and go straight to OnCmdMsg.
    if (control && ReflectLastMsg(control))
        return TRUE;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(header->hwndFrom, pResult))
        return TRUE;
    // OnCmdMsg has a single pointer for extra data, so the result slot and the header travel
    // together. The pair lives on the stack and is good only for this call.
    AFX_NOTIFY notify { pResult, header };
    return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(header->code), &notify, nullptr);
}

// Only a child with a permanent wrapper can have a message map of its own. For the rest this
// answers FALSE, which callers take as "not handled".
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

// Replays the message recorded by LastMessage instead of taking it as arguments, so it must be
// called while the parent's notification is still the current one.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const morvel::afx::CurrentMessage& current = LastMessage();
    return OnChildNotify(current.message, current.wParam, current.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Adding WM_REFLECT_BASE keeps a control's reflected handlers apart from those for messages
    // sent to it directly. WM_CTLCOLORSTATIC, for example, is looked up as WM_REFLECT_BASE +
    // WM_CTLCOLOR.
    UINT key = WM_REFLECT_BASE + (IsControlColor(message) ? WM_CTLCOLOR : message);
    // Only commands and notifications have a code to match; other messages are looked up with 0.
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = lParam ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(key, code, 0);
    LRESULT result = 0;
    if (!entry || !entry->pfn(this, message, wParam, lParam, result))
        return FALSE;
    if (pResult)
        *pResult = result;
    return TRUE;
}

// A brush from the child wins; without one, Default supplies it.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT result = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    if (!item || !ReflectLastMsg(item->hwndItem))
        Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT)
{
    HWND control = nIDCtl ? ::GetDlgItem(m_hWnd, nIDCtl) : nullptr;
    if (!control || !ReflectLastMsg(control))
        Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // The cast keeps the address as it is, so it relies on CWnd sitting at the start of
    // CScrollBar. A null bar means the window's own scroll bar, which goes to Default.
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    if (!bar || !ReflectLastMsg(bar->m_hWnd))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    auto* bar = reinterpret_cast<CWnd*>(pScrollBar);
    if (!bar || !ReflectLastMsg(bar->m_hWnd))
        Default();
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::PreTranslateInput(MSG* pMsg)
{
    // Other messages are kept from IsDialogMessage and reported as not consumed.
    bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    return (key || mouse) ? IsDialogMessage(pMsg) : FALSE;
}

// Asks each permanently wrapped window from the target upwards, and the first TRUE ends the walk.
// hWndStop is itself asked before the walk stops. GetParent gives a popup's owner, so without a
// stop on the way the walk passes from a dialog to its owner.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hwnd == hWndStop)
            break;
    }
    return FALSE;
}

// TRUE copies from the controls into the members, FALSE the other way. The answer is FALSE if the
// exchange was marked as failed.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.m_bFailed;
}
