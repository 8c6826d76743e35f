/*
 * Turns a double click, Enter, Esc or Alt+F4 on the full-screen host into a call on the main
 * window, reached through m_pMainDlg, for the channel in m_nChannel.
 */
#include "FullScreenDialog.h"

#include "EngineGlobals.h"

BEGIN_MESSAGE_MAP(FullScreenDialog, CDialog)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL FullScreenDialog::Create(CWnd* parent) { return CDialog::Create(kTemplateId, parent); }

BOOL FullScreenDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A starting size only; KFFMpegPlayer::SetFullScreen places and sizes the window again each
    // time.
    SetWindowPos(nullptr, 0, 0, g_fullscreen_cx, g_fullscreen_cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void FullScreenDialog::ReturnChannel()
{
    if (auto* main = dynamic_cast<IPlayerMainWindow*>(m_pMainDlg))
        main->StopFullScreen(m_nChannel, 0);
}

void FullScreenDialog::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    ReturnChannel();
    CDialog::OnLButtonDblClk(nFlags, point);
}

BOOL FullScreenDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        ReturnChannel();
        // Consumed here, because CDialog would otherwise treat Enter as OK and Esc as Cancel.
        return TRUE;
    }
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4) {
        if (m_pMainDlg && m_pMainDlg->GetSafeHwnd())
            m_pMainDlg->DestroyWindow();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
