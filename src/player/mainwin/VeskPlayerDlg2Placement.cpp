// Placement of the main window: its first position, moving by a press anywhere in the client
// area, resizing by the grip in the bottom-right corner, snapping to the work area's edges, the
// minimum size, and the layout after every move and size change.
#include "VeskPlayerDlg2.h"

#include "CMonitors.h"
#include "MainWindowGeometry.h"
#include "WorkAreaSnap.h"

void CVeskPlayerDlg2::SetDefaultWindowPos()
{
    CRect client;
    GetClientRect(&client);
    CRect workArea;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const player::DefaultPlacement placement =
        player::PlaceByDefault(workArea, client.Size(), CSize(m_nMinTrackWidth, m_nMinTrackHeight));
    m_nMinTrackWidth = placement.minTrack.cx;
    m_nMinTrackHeight = placement.minTrack.cy;
    if (placement.resized) {
        SetWindowPos(nullptr, placement.window.left, placement.window.top, placement.window.Width(), placement.window.Height(),
            SWP_NOZORDER);
        return;
    }
    TRACE(L"Default position x=%d y=%d\n", placement.window.left, placement.window.top);
    SetWindowPos(nullptr, placement.window.left, placement.window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CVeskPlayerDlg2::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pSettingDlg) {
        CThemeDialog::OnLButtonDown(nFlags, point);
        return;
    }
    HidePopupLists();
    if (m_bDlgFullScreenMode)
        return;
    CRect client;
    GetClientRect(&client);
    const bool grip = player::InGrip(client, point);
    // The resize shows only an outline; WM_SIZE puts the setting back.
    if (grip)
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    CThemeDialog::OnLButtonDown(nFlags, point);
    m_ptLButtonDown = point;
    PostMessage(WM_NCLBUTTONDOWN, grip ? HTBOTTOMRIGHT : HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CVeskPlayerDlg2::OnMouseMove(UINT nFlags, CPoint point)
{
    CThemeDialog::OnMouseMove(nFlags, point);
}

void CVeskPlayerDlg2::OnLButtonUp(UINT nFlags, CPoint point)
{
    CThemeDialog::OnLButtonUp(nFlags, point);
}

void CVeskPlayerDlg2::OnMoving(UINT fwSide, LPRECT pRect)
{
    CDialog::OnMoving(fwSide, pRect);
    HidePopupLists();
    CRect workArea;
    CMonitors::GetNearestMonitor(this).GetWorkAreaRect(&workArea);
    CPoint cursor;
    GetCursorPos(&cursor);
    *pRect = SnapMovingRect(*pRect, workArea, cursor, m_ptLButtonDown);
}

void CVeskPlayerDlg2::OnMove(int x, int y)
{
    CThemeDialog::OnMove(x, y);
    if (m_bInitDone)
        LayoutChannelWindows();
    SetFocus();
}

void CVeskPlayerDlg2::OnSize(UINT nType, int cx, int cy)
{
    CThemeDialog::OnSize(nType, cx, cy);
    if (m_bInitDone && nType != SIZE_MINIMIZED) {
        // The controls move without being drawn half-way; the window is drawn once at the end.
        SetRedraw(FALSE);
        LayoutControls();
        ApplyChannelView();
        SetRedraw(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        SetFocus();
        CalcHeaderZones();
    }
    BOOL dragFullWindows = m_bDragFullWindows;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &dragFullWindows, 0);
    if (dragFullWindows != m_bDragFullWindows)
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, m_bDragFullWindows, nullptr, 0);
}

void CVeskPlayerDlg2::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    const CSize minimum = player::MinTrackSize(CSize(m_nMinTrackWidth, m_nMinTrackHeight), m_bWindowExpanded != FALSE);
    lpMMI->ptMinTrackSize.x = minimum.cx;
    lpMMI->ptMinTrackSize.y = minimum.cy;
    CDialog::OnGetMinMaxInfo(lpMMI);
}
