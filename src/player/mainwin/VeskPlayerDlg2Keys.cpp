// The main window's keyboard and header-click filter. While the settings dialog is open every
// message takes the plain dialog's path.
#include "VeskPlayerDlg2.h"

#include "MainWindowGeometry.h"

void CVeskPlayerDlg2::CalcHeaderZones()
{
    CRect client;
    GetClientRect(&client);
    const player::HeaderZones zones = player::CalcHeaderZones(client);
    m_rcHeaderAll = zones.all;
    m_rcHeaderDate = zones.date;
    m_rcHeaderName = zones.name;
}

BOOL CVeskPlayerDlg2::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Esc never close the main window, not even while the settings dialog is open.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    if (m_pSettingDlg)
        return CDialog::PreTranslateMessage(pMsg);

    switch (pMsg->message) {
    case WM_KEYDOWN:
        switch (pMsg->wParam) {
        case VK_TAB:
            m_bShowFps = !m_bShowFps;
            return TRUE;
        case VK_SPACE:
            OnBnClickedBtnMoviePlay();
            return TRUE;
        case 'F':
            // One frame further, paused; while nothing is open there is nothing to step, and
            // the window must not count itself as playing.
            if (m_nPlayState != PlayStateStop) {
                m_nPlayState = PlayStatePlay;
                OnBnClickedBtnMoviePlay();
                for (int channel = 0; channel < KFFMpegPlayer::kChannels; ++channel)
                    if (m_pPlayer)
                        m_pPlayer->Step(channel);
                TRACE(L"step\n");
            }
            return TRUE;
        default:
            break;
        }
        break;
    case WM_KEYUP:
        if (pMsg->wParam == VK_SNAPSHOT) {
            // The key is swallowed in every state; it captures only what plays or is paused.
            if (m_nPlayState == PlayStatePlay || m_nPlayState == PlayStatePause) {
                if (m_nPlayState == PlayStatePlay)
                    MoviePause();
                // After the key is done: the chooser's modal wait must not run inside it.
                PostMessage(WM_USER_CAPTURE_STILL, 0, 0);
            }
            return TRUE;
        }
        if (pMsg->wParam == VK_ESCAPE)
            SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, m_bDragFullWindows, nullptr, 0);
        break;
    case WM_LBUTTONDOWN: {
        CPoint point(pMsg->pt);
        ScreenToClient(&point);
        if (m_rcHeaderAll.PtInRect(point)) {
            ToggleFilterList();
            return TRUE;
        }
        const bool date = m_rcHeaderDate.PtInRect(point) != FALSE;
        const bool name = !date && m_rcHeaderName.PtInRect(point);
        if (date || name) {
            TRACE(date ? L"File List Date Sort...........\n" : L"File List Name Sort...........\n");
            if (m_FileManage.GetCount() > 0 && m_PlayList.IsWindowVisible()) {
                PostMessage(WM_USER_SORT_FILE_LIST, date ? SORT_BY_DATE : SORT_BY_FILE_NAME, 0);
                return TRUE;
            }
        }
        break;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
