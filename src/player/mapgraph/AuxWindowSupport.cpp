/*
 * Places the auxiliary windows, filters their keys and drags them, keeping no state:
 * BeginCaptionDrag starts a drag, and SnapMovingWindow then corrects each proposed rectangle from
 * the grip its caller has kept.
 */
#include "AuxWindowSupport.h"

#include "CMonitors.h"
#include "WorkAreaSnap.h"

namespace player {

void MoveToPopupAnchor(CWnd& window)
{
    auto* app = dynamic_cast<IPopupAnchor*>(AfxGetApp());
    if (!app)
        return;
    const CRect anchor = app->GetPopupAnchorRect();
    CRect client;
    window.GetClientRect(&client);
    // An anchor right edge of 1000 and a client width of 300 give a left edge of 700.
    window.MoveWindow(anchor.right - client.Width(), anchor.top, client.Width(), client.Height(), TRUE);
}

BOOL FilterAuxWindowKeys(CWnd& window, const MSG& msg)
{
    if (msg.message == WM_KEYDOWN)
        return TRUE;
    // Alt+F4 arrives as a system key, which the test above does not catch.
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4) {
        window.ShowWindow(SW_MINIMIZE);
        return TRUE;
    }
    return FALSE;
}

void BeginCaptionDrag(CWnd& window, CPoint grip) { window.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grip.x, grip.y)); }

void SnapMovingWindow(CWnd& window, CPoint grip, LPRECT proposed)
{
    CRect workArea;
    CMonitors::GetNearestMonitor(&window).GetWorkAreaRect(&workArea);
    CPoint cursor;
    GetCursorPos(&cursor);
    *proposed = SnapMovingRect(*proposed, workArea, cursor, grip);
}

} // namespace player
