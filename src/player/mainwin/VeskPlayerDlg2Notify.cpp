// The engine's notices to the main window, posted from its threads and answered here on the
// user-interface thread: frame rates, an unsupported codec, a lost renderer, the end of a stream.
#include "VeskPlayerDlg2.h"

#include "PlaybackRules.h"
#include "ResourceIds.h"

LRESULT CVeskPlayerDlg2::OnUserFps(WPARAM front, LPARAM rear)
{
    if (m_nRatePos == player::kNormalRatePos && m_bShowFps) {
        m_strFps = player::FpsText(static_cast<int>(front), static_cast<int>(rear));
    } else {
        // Off, or not at x1.0: the label is cleared once.
        if (m_strFps.IsEmpty())
            return 0;
        m_strFps.Empty();
    }
    ShowFpsText(m_strFps, TRUE);
    return 0;
}

void CVeskPlayerDlg2::ShowFpsText(const CString& text, BOOL refreshLater)
{
    SetLabelText(IDC_STATIC_FPS, text);
    if (refreshLater)
        SetTimer(IDT_FPS_TEXT, 1000, nullptr);
}

// The engine refused a codec of the playing recording (compressed sound, for one): it cannot be
// played, so the user is told as for a damaged file and the play list goes on with the next
// moment, as at the end of a recording. A notice that comes after a stop only stops.
LRESULT CVeskPlayerDlg2::OnUserFileClose(WPARAM, LPARAM)
{
    TRACE(L"On OnUserFileClose\n");
    if (m_nConvertState != ConvertStopped) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        TRACE(L"OnUserFileClose :: Change the Cursor\n");
    }
    CSingleLock lock(&m_csPlay, TRUE);
    const bool wasPlaying = m_nPlayState != PlayStateStop;
    HidePopupLists();
    MovieStop(TRUE);
    if (!wasPlaying)
        return 0;
    ShowMessageBox(L"DlgMsgBox_Corrupted");
    // Unless something played meanwhile, while the box was open.
    if (m_nPlayState == PlayStateStop && m_PlayList.GetItemCount() > 0)
        OnBnClickedBtnMovieNext();
    return 0;
}

LRESULT CVeskPlayerDlg2::OnResetRenderer(WPARAM, LPARAM)
{
    TRACE(L"---> OnResetRenderer\n");
    if (m_pPlayer)
        m_pPlayer->ResetRenderer();
    return 0;
}

LRESULT CVeskPlayerDlg2::OnPlayNext(WPARAM, LPARAM)
{
    if (m_nConvertState != ConvertStopped) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        TRACE(L"OnPlayNext :: Change the Cursor\n");
    }
    // The recording goes on until every open channel has ended. After a stop the channel count
    // is 0 and the message goes straight on to the next recording.
    if (m_pPlayer)
        for (int channel = 0; channel < m_nChannelCount; ++channel)
            if (!m_pPlayer->IsChannelEnded(channel))
                return 0;
    UpdatePlayPosition();
    CSingleLock lock(&m_csPlay, TRUE);
    if (m_PlayList.GetItemCount() > 0) {
        OnBnClickedBtnMovieNext();
    } else {
        HidePopupLists();
        MovieStop(TRUE);
    }
    return 0;
}
