// The ways out of the main window, and the settings dialog's hold on the toolbar. Every way
// out stops the magnifier worker before the facade and the buffers it reads go, and destroys
// each owned window before deleting its object.
#include "VeskPlayerDlg2.h"

#include "ResourceIds.h"

#include <opencv2/core/mat.hpp>

namespace {

// Destroys the window, then deletes its object.
template <typename Window>
void DestroyAndDelete(Window*& window)
{
    if (!window)
        return;
    if (window->GetSafeHwnd())
        window->DestroyWindow();
    delete window;
    window = nullptr;
}

} // namespace

const std::array<int, 23> CVeskPlayerDlg2::kToolbarIds {
    IDC_BTN_CH_LAYOUT, IDC_BTN_CH1, IDC_BTN_CH2, IDC_BTN_CH3, IDC_BTN_CH4, IDC_BTN_MUTE, IDC_BTN_FILE_OPEN, IDC_BTN_MOVIE_PREV,
    IDC_BTN_MOVIE_PLAY, IDC_BTN_MOVIE_STOP, IDC_BTN_MOVIE_NEXT, IDC_BTN_CAPTURE, IDC_BTN_SETTINGS, IDC_BTN_RATE, IDC_BTN_DEL,
    IDC_BTN_DEL_ALL, IDC_PLAY_LIST, IDC_BTN_EXPAND, IDC_BTN_ON_OFF, IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_MIN,
    IDC_BTN_FULL_SCREEN,
};

void CVeskPlayerDlg2::HidePopupLists()
{
    if (m_pPopupList && m_pPopupList->GetSafeHwnd())
        m_pPopupList->ShowWindow(SW_HIDE);
    if (m_pFilterList && m_pFilterList->GetSafeHwnd())
        m_pFilterList->ShowWindow(SW_HIDE);
}

void CVeskPlayerDlg2::OnBnClickedBtnMin()
{
    HidePopupLists();
    if (m_nPlayState == PlayStatePlay)
        MoviePause();
    ShowWindow(SW_MINIMIZE);
}

void CVeskPlayerDlg2::OnBnClickedBtnExit()
{
    StopConverter();
    KillTimer(IDT_PLAY_TICK);
    DestroyAndDelete(m_pMapDlg);
    ReleaseChildWindows();
    ReleaseFixedChildWindows();
    DestroyAndDelete(m_pGraphDlg);
    if (m_pPlayer)
        m_pPlayer->CloseAll();
    CThemeDialog::OnCancel();
}

void CVeskPlayerDlg2::OnDestroy()
{
    KillTimer(IDT_PLAY_TICK);
    DestroyAndDelete(m_pSettingDlg);
    DestroyAndDelete(m_pMapDlg);
    DestroyAndDelete(m_pGraphDlg);
    StopConverter();
    // The engine stops while the channel windows it draws into still exist; they go with this
    // window, and the facade that owns their objects after them (PostNcDestroy).
    if (m_pPlayer) {
        m_pPlayer->CloseAll();
        if (m_pPlayer->m_bInit)
            m_pPlayer->Uninit();
    }
    DestroyAndDelete(m_pFilterList);
    DestroyAndDelete(m_pPopupList);
    if (g_main_hwnd == m_hWnd)
        g_main_hwnd = nullptr;
    CThemeDialog::OnDestroy();
}

void CVeskPlayerDlg2::PostNcDestroy()
{
    delete m_pPlayer;
    m_pPlayer = nullptr;
    CThemeDialog::PostNcDestroy();
}

void CVeskPlayerDlg2::FreeMagnifierBuffers()
{
    m_pMagnifierImage.reset();
    m_pCaptureBuf.reset();
    m_pZoomBuf.reset();
    m_pEnhanceBuf.reset();
}

// Nothing in the program fills the child window arrays; the calls only take the lock.
void CVeskPlayerDlg2::ReleaseChildWindows() { }

void CVeskPlayerDlg2::ReleaseFixedChildWindows()
{
    CSingleLock lock(&m_csChildWnds, TRUE);
}

void CVeskPlayerDlg2::DisableToolbar()
{
    for (int id : kToolbarIds) {
        CWnd* control = GetSkinCtrl(id);
        if (control && control->IsWindowEnabled()) {
            m_arrDisabledCtrls.Add(static_cast<DWORD>(id));
            control->EnableWindow(FALSE);
        }
    }
}

void CVeskPlayerDlg2::EnableToolbar()
{
    for (INT_PTR i = 0; i < m_arrDisabledCtrls.GetSize(); ++i)
        if (CWnd* control = GetSkinCtrl(static_cast<int>(m_arrDisabledCtrls[i])); control && !control->IsWindowEnabled())
            control->EnableWindow(TRUE);
    m_arrDisabledCtrls.RemoveAll();
}

LRESULT CVeskPlayerDlg2::OnSettingDlgClosed(WPARAM, LPARAM)
{
    TRACE(L"Setting Dialog Closed\n");
    if (m_pSettingDlg) {
        EnableToolbar();
        DestroyAndDelete(m_pSettingDlg);
    }
    return 0;
}
