// Where the channel video windows go: every channel of the recording at once, or one alone;
// one channel full screen on the main window's monitor; and the main window's own full-screen
// mode (maximised).
#include "VeskPlayerDlg2.h"

#include "ChannelGeometry.h"
#include "EngineGlobals.h"
#include "ScreenSize.h"
#include "ResourceIds.h"

namespace {

// Width and height start at zero, so PictureSizeOr still gets defined values if the engine writes
// none.
SIZE PictureSizeOf(const KFFMpegPlayer& player, int channel)
{
    int width = 0;
    int height = 0;
    player.GetVideoSize(channel, &width, &height);
    return player::PictureSizeOr(width, height);
}

void MoveChannel(KFFMpegPlayer& player, int channel, const CRect& rect)
{
    player.MoveWindow(channel, rect.left, rect.top, rect.Width(), rect.Height(), 0);
}

} // namespace

// Shows one channel alone. The choice is kept in m_nSoloChannel, so ApplyChannelView can call this
// again with the same channel after full screen ends.
void CVeskPlayerDlg2::ShowSoloChannel(int channel)
{
    HidePopupLists();
    m_nSoloChannel = channel;
    MovePicChanelPosWnd(channel);
    if (!m_pPlayer)
        return;
    for (int other = 0; other < KFFMpegPlayer::kChannels; ++other) {
        // m_bChannelSizeBad has three entries, for channels 1 to 3, so channel 3 reads entry 2.
        // Channel 0 has no entry, and testing for it first keeps the index from becoming -1. A
        // solo channel marked bad leaves all of them hidden.
        const bool shown = other == channel && (channel == 0 || !m_bChannelSizeBad[channel - 1]);
        m_pPlayer->ShowWindow(other, shown ? SW_SHOW : SW_HIDE);
    }
    CRect client;
    GetClientRect(&client);
    const CRect area = player::VideoArea(client, GetToolboxSpread() != 0);
    MoveChannel(*m_pPlayer, channel, player::SingleChannelRect(area, PictureSizeOf(*m_pPlayer, channel)));
    if (m_pMapDlg && m_pMapDlg->GetSafeHwnd())
        m_pMapDlg->SetFocus();
}

void CVeskPlayerDlg2::OnBnClickedBtnCh1() { ShowSoloChannel(0); }
void CVeskPlayerDlg2::OnBnClickedBtnCh2() { ShowSoloChannel(1); }
void CVeskPlayerDlg2::OnBnClickedBtnCh3() { ShowSoloChannel(2); }
void CVeskPlayerDlg2::OnBnClickedBtnCh4() { ShowSoloChannel(3); }

// Places and shows the channel windows for the current channel count. Windows are moved before
// they are shown, so they appear already in place.
void CVeskPlayerDlg2::LayoutChannelWindows()
{
    if (!m_pPlayer)
        return;
    KFFMpegPlayer& player = *m_pPlayer;
    CRect client;
    GetClientRect(&client);
    const CRect area = player::VideoArea(client, m_bWindowExpanded != FALSE);
    // A solo channel counts as a one-channel recording whatever m_nChannelCount says; -1 means no
    // solo channel is chosen.
    const int mode = m_nSoloChannel != -1 ? 1 : m_nChannelCount;
    // Call this for channels 1 to 3 only, since channel 0 would read entry -1.
    const auto showUnlessBad = [&](int channel) { player.ShowWindow(channel, m_bChannelSizeBad[channel - 1] ? SW_HIDE : SW_SHOW); };

    switch (mode) {
    case 1:
        MoveChannel(player, 0, player::SingleChannelRect(area, PictureSizeOf(player, 0)));
        player.ShowWindow(m_nSoloChannel == -1 ? 0 : m_nSoloChannel, SW_SHOW);
        break;
    case 2: {
        const std::array<CRect, 2> rects = player::TwoChannelRects(area, PictureSizeOf(player, 0));
        MoveChannel(player, 0, rects[0]);
        MoveChannel(player, 1, rects[1]);
        player.InvalidateWindow(0);
        player.InvalidateWindow(1);
        player.ShowWindow(0, SW_SHOW);
        showUnlessBad(1);
        break;
    }
    case 4: {
        const std::array<CRect, 4> rects = player::FourChannelRects(area);
        for (int channel = 0; channel < 4; ++channel)
            MoveChannel(player, channel, rects[channel]);
        player.ShowWindow(0, SW_SHOW);
        for (int channel = 1; channel < 4; ++channel)
            showUnlessBad(channel);
        break;
    }
    // Counts other than 1, 2 and 4 land here, including the initial 0: channel 0 gets the whole
    // video area but stays hidden.
    default:
        MoveChannel(player, 0, area);
        player.ShowWindow(0, SW_HIDE);
        break;
    }
    if (m_pMapDlg && m_pMapDlg->GetSafeHwnd())
        m_pMapDlg->SetFocus();
}

// Restores whichever view was in force: the solo channel if one is set, otherwise the layout for
// the channel count.
void CVeskPlayerDlg2::ApplyChannelView()
{
    switch (m_nSoloChannel) {
    case 0:
    case 1:
    case 2:
    case 3:
        ShowSoloChannel(m_nSoloChannel);
        break;
    default:
        LayoutChannelWindows();
        break;
    }
}

void CVeskPlayerDlg2::OnBnClickedBtnChLayout()
{
    HidePopupLists();
    // Must be cleared before LayoutChannelWindows, which would otherwise still choose the
    // one-channel mode.
    m_nSoloChannel = -1;
    MovePicChanelPosWnd(-1);
    if (m_nChannelCount == 2) {
        // ComposeTwoChannels compares this value with 20, so still captures follow the choice made
        // here.
        m_nTwoChannelLayout = 10;
        SetButtonImage(IDC_BTN_CH_LAYOUT, L"IDB_BTN_2CH_LENGTH.bmp");
    }
    LayoutChannelWindows();
}

// Records the channel because StopFullScreen refuses any other. The main window stays hidden until
// StopFullScreen shows it again.
int CVeskPlayerDlg2::StartFullScreen(int channel)
{
    TRACE(L"nCH=%d", channel);
    m_nFullScreenChannel = channel;
    if (m_pPlayer)
        m_pPlayer->SetFullScreen(channel, 1, 0);
    m_bChannelFullScreen = TRUE;
    ShowWindow(SW_HIDE);
    return 1;
}

// Returns 0 and changes nothing when the channel is not the recorded one, otherwise 1.
int CVeskPlayerDlg2::StopFullScreen(int channel, int keepOthersHidden)
{
    if (channel != m_nFullScreenChannel)
        return 0;
    CRect window;
    GetWindowRect(&window);
    MONITORINFO info {};
    info.cbSize = sizeof(MONITORINFO);
    if (GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &info)) {
        // Subtracting the left edge matters on a second monitor: one spanning 1920 to 3840 is 1920
        // wide. If the query fails, the globals keep their former values.
        const int width = info.rcMonitor.right - info.rcMonitor.left;
        const int height = info.rcMonitor.bottom - info.rcMonitor.top;
        g_screen_cx = width;
        g_fullscreen_cx = width;
        g_screen_cy = height;
        g_fullscreen_cy = height;
    }
    if (m_pPlayer)
        m_pPlayer->SetFullScreen(channel, 0, keepOthersHidden);
    m_bChannelFullScreen = FALSE;
    // The channels are laid out while the main window is still hidden, so it reappears with them
    // in place.
    ApplyChannelView();
    ShowWindow(SW_SHOW);
    return 1;
}

void CVeskPlayerDlg2::ToggleChannelFullScreen()
{
    if (m_bChannelFullScreen)
        StopFullScreen(m_nFullScreenChannel, 0);
    else
        StartFullScreen(m_nFullScreenChannel);
}

LRESULT CVeskPlayerDlg2::OnMovieWndFullScreen(WPARAM wParam, LPARAM)
{
    HidePopupLists();
    const int channel = static_cast<int>(wParam);
    // The channel comes from a message parameter, so it is checked before it is stored or passed
    // to the engine.
    if (channel < 0 || channel >= KFFMpegPlayer::kChannels)
        return 0;
    m_nFullScreenChannel = channel;
    if (m_bChannelFullScreen)
        StopFullScreen(channel, 0);
    else
        StartFullScreen(channel);
    return 0;
}

void CVeskPlayerDlg2::OnBnClickedBtnFullscreen()
{
    HidePopupLists();
    TRACE(L"m_bDlgFullScreenMode=%d", m_bDlgFullScreenMode);
    if (m_bDlgFullScreenMode) {
        SetButtonImage(IDC_BTN_FULL_SCREEN, L"IDB_BTN_FULLSCREEN.bmp");
        // Flipped before ShowWindow, which sends its size messages before returning, so their
        // handlers already see the new mode.
        m_bDlgFullScreenMode = FALSE;
        // Puts the side panel back as it was before maximising. If it was open then and folded
        // since, SpreadToolboxWnd opens it before the window shrinks.
        if (m_bSpreadBeforeFullScreen != m_bWindowExpanded) {
            TRACE(L"WindowExpanded status changed while max window state");
            m_bSpreadBeforeFullScreen ? SpreadToolboxWnd() : FoldToolboxWnd();
            m_bSpreadBeforeFullScreen = m_bWindowExpanded;
        }
        ShowWindow(SW_RESTORE);
        return;
    }
    SetButtonImage(IDC_BTN_FULL_SCREEN, L"IDB_BTN_RETURNSCREEN.bmp");
    m_bDlgFullScreenMode = TRUE;
    m_bSpreadBeforeFullScreen = m_bWindowExpanded;
    ShowWindow(SW_SHOWMAXIMIZED);
}
