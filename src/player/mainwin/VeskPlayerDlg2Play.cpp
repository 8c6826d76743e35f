// Playback control of the main window: opening the channel files of one moment in the engine,
// play, pause, resume, stop, the four timers, the position and time display and the notice.
#include "VeskPlayerDlg2.h"

#include "KGPSData.h"
#include "MapDlg.h"
#include "MsgBoxDlg.h"
#include "PlaybackRules.h"
#include "ResourceIds.h"
#include "ThemeSlider.h"
#include "ThemeStatic.h"
#include "net/ConnectedState.h"

namespace {

// Bounds the loops that hide, pause and resume channels: they run over all of the engine's
// channels, not just the m_nChannelCount ones the current recording uses.
constexpr int kChannelsShown = KFFMpegPlayer::kChannels;

// The file name after the last separator of either kind.
CString FileNameOf(const CString& path)
{
    // ReverseFind gives -1 for a separator that does not occur, so max picks the later of the two.
    // With neither present the + 1 gives 0 and a bare name comes back whole.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}

// The folder of a path with its trailing separator.
CString FolderOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    // The + 1 keeps the separator itself; a bare file name gives an empty folder.
    return path.Left(slash + 1);
}

bool Connected()
{
    wchar_t name[520] = {};
    DWORD flags = 0;
    return InternetGetConnectedStateExW(&flags, name, 520, 0) != FALSE;
}

constexpr int kPlayControls[] = { IDC_BTN_MOVIE_STOP, IDC_BTN_MOVIE_NEXT, IDC_BTN_MOVIE_PREV, IDC_BTN_FILE_OPEN, IDC_BTN_MOVIE_PLAY,
    IDC_BTN_RESIZE, IDC_BTN_LOW_RESIZE, IDC_BTN_CAPTURE, IDC_BTN_DEL, IDC_BTN_DEL_ALL, IDC_BTN_FULL_SCREEN, IDC_BTN_EXIT, IDC_BTN_MIN,
    IDC_BTN_MUTE, IDC_BTN_RATE, IDC_SLIDER_SEEK_TIME, IDC_SLIDER_VOLUME, IDC_SLIDER_RATE, IDC_BTN_SETTINGS, IDC_BTN_EXPAND };

} // namespace

CMapDlg* CVeskPlayerDlg2::MapWindow() const
{
    // Null both when there is no map window and when the object is not a CMapDlg, so callers test
    // the result.
    return dynamic_cast<CMapDlg*>(m_pMapDlg);
}

void CVeskPlayerDlg2::ShowMessageBox(const CString& key)
{
    CMsgBoxDlg box(this);
    box.m_strMsgKey = key;
    // DoModal runs its own message loop, so timers of the main window still fire while the caller
    // waits for the box to close.
    box.DoModal();
}

void CVeskPlayerDlg2::WaitAfterPlay()
{
    // Blocks this thread: no tick or click is handled for 200 ms.
    Sleep(200);
}

void CVeskPlayerDlg2::EnablePlayControls(BOOL enable)
{
    for (int id : kPlayControls) {
        CWnd* control = GetSkinCtrl(id);
        if (!control || !control->GetSafeHwnd())
            continue;
        // A button whose work does not exist yet stays disabled.
        const bool button = id != IDC_SLIDER_SEEK_TIME && id != IDC_SLIDER_VOLUME && id != IDC_SLIDER_RATE;
        control->EnableWindow(enable && (!button || IsReadyButton(id)));
    }
}

void CVeskPlayerDlg2::ShowNotice(const CString& text, BOOL resetLater)
{
    // OnTimer puts m_strFileName back after 1500 ms. A second notice within that time restarts the
    // same timer and so stays for its full time too; with resetLater FALSE a reset already pending
    // still runs.
    SetLabelText(IDC_STATIC_NOTICE, text);
    if (resetLater)
        SetTimer(IDT_NOTICE_RESET, 1500, nullptr);
}

int CVeskPlayerDlg2::LoadGpsData()
{
    // Only channel 0's file is read, and GetState(0) must be non-zero, so MoviePlay calls this
    // after Open has succeeded.
    if (!m_pPlayer || !m_pPlayer->GetState(0) || !m_pGpsData)
        return -1;
    return m_pGpsData->Load(m_pPlayer->m_strPath[0]);
}

// Opens the recording of a list row and starts it. The controls are disabled first and enabled
// again on every way out. False means that nothing plays: the failure has been logged or shown,
// m_nPlayState is PlayStateStop, and the callers here clean up with MovieStop(FALSE).
bool CVeskPlayerDlg2::MoviePlay(int row)
{
    EnablePlayControls(FALSE);
    // FALSE keeps the magnifier: a running converter is only suspended, and the first tick of the
    // new recording resumes it.
    if (m_nPlayState != PlayStateStop)
        MovieStop(FALSE);
    m_bMapEnabled = TRUE;

    ST_FILE_DATA* record = RecordOfRow(row);
    if (!record || !m_pPlayer) {
        TRACE_ERR_AT("CVeskPlayerDlg2::MoviePlay", L"row %d carries no recording\n", row);
        EnablePlayControls(TRUE);
        return false;
    }
    SetPlayListCurrentRow(row);

    std::array<CString, 4> paths = m_FileManage.GetChannelFiles(record->strGroupKey, record->strPath, record->strCategory, m_nChannelCount);
    if (m_nChannelCount == 1) {
        // One file: as many channels as it holds video streams, each playing that file.
        m_nChannelCount = m_pPlayer->CountVideoStreams(paths[0]);
        // A file with two streams gets paths[1] as a copy of paths[0]; min keeps the loop within
        // the engine's channels if the file holds more streams than that.
        for (int channel = 1; channel < std::min(m_nChannelCount, kChannelsShown); ++channel)
            paths[channel] = paths[0];
    }
    if (m_nChannelCount < 1) {
        // A file that cannot even be read is not called corrupt.
        CFile probe;
        const bool readable = !paths[0].IsEmpty() && probe.Open(paths[0], CFile::modeRead | CFile::shareDenyNone);
        ShowMessageBox(readable ? L"DlgMsgBox_Corrupted" : L"DlgMsgBox_CheckFile");
        EnablePlayControls(TRUE);
        return false;
    }

    m_strPlayFile.Format(L"%s", record->strPath.GetString());
    m_strPlayPath = record->strPath;
    m_strFileName = FileNameOf(record->strPath);

    for (int channel = 0; channel < kChannelsShown; ++channel) {
        // A count of 2 uses channels 0 and 1, a count of 4 uses them all, and any other count only
        // channel 0. The rest are emptied so that no path of the previous recording stays behind.
        const bool used = m_nChannelCount == 4 || (m_nChannelCount == 2 && channel < 2) || channel == 0;
        m_pPlayer->m_strPath[channel] = used ? paths[channel] : CString();
    }

    // The solo channel carries over to the next recording only while the channel count is the
    // same: channel 3 picked out of four does not exist among two.
    if (m_nChannelCount != m_nPrevChannelCount) {
        m_nSoloChannel = -1;
        m_nPrevChannelCount = m_nChannelCount;
    }
    MovePicChanelPosWnd(m_nSoloChannel);
    ShowChannelControls(m_nChannelCount);
    m_PlayList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    // The shared way out for failures reported as a corrupted recording. The channels are closed
    // before Uninit, and the false it returns becomes MoviePlay's own result.
    const auto failCorrupted = [this] {
        for (int channel = 0; channel < kChannelsShown; ++channel)
            m_pPlayer->ShowWindow(channel, SW_HIDE);
        m_pPlayer->CloseAll();
        m_pPlayer->Uninit();
        ShowMessageBox(L"DlgMsgBox_Corrupted");
        EnablePlayControls(TRUE);
        return false;
    };

    m_pPlayer->CloseAll();
    if (!m_pPlayer->Init())
        return failCorrupted();

    {
        CFile file;
        // Tells a file that cannot be opened apart from one the engine rejects: the first gets the
        // check-file message, the second the corrupted one. The block closes the file again before
        // the engine opens it.
        if (!file.Open(m_pPlayer->m_strPath[0], CFile::modeRead | CFile::shareDenyNone)) {
            m_pPlayer->Uninit();
            for (int channel = 0; channel < kChannelsShown; ++channel)
                m_pPlayer->ShowWindow(channel, SW_HIDE);
            ShowMessageBox(L"DlgMsgBox_CheckFile");
            EnablePlayControls(TRUE);
            return false;
        }
        m_pPlayer->m_strFolder = FolderOf(m_pPlayer->m_strPath[0]);
    }

    if (!m_pPlayer->Open(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)))
        return failCorrupted();
    // Duration and picture size can be judged only after Open. Channel 0 alone decides whether the
    // recording plays.
    if (!player::DurationPlayable(m_pPlayer->GetDuration(0)))
        return failCorrupted();
    m_pPlayer->GetVideoSize(0, &m_nVideoWidth, &m_nVideoHeight);
    TRACE(L"file='%s'%dx%d\n", m_pPlayer->m_strPath[0].GetString(), m_nVideoWidth, m_nVideoHeight);
    if (!player::FrontSizePlayable(m_nVideoWidth, m_nVideoHeight))
        return failCorrupted();

    // Slot channel - 1 belongs to channel 1 and up, since channel 0 is judged above. A bad size
    // here only marks the channel and does not stop playback; the fill drops the marks of the last
    // recording.
    m_bChannelSizeBad.fill(0);
    if (m_nChannelCount == 2 || m_nChannelCount == 4) {
        for (int channel = 1; channel < m_nChannelCount; ++channel) {
            int width = 0;
            int height = 0;
            m_pPlayer->GetVideoSize(channel, &width, &height);
            m_bChannelSizeBad[channel - 1] = player::ChannelSizeBad(m_nChannelCount, width, height);
        }
    }
    LayoutChannelWindows();

    m_nGpsSource = LoadGpsData();
    InitGraphData(m_nGpsSource);
    m_pPlayer->SetTimeOffset(0.0);
    m_bMovieFileChanged = TRUE;

    // Must come before SetPlayRate below, which returns at once in any other state.
    m_nPlayState = PlayStatePlay;
    SetTimer(IDT_PLAY_TICK, 1000, nullptr);
    if (CMapDlg* map = MapWindow(); map && map->m_bMapOnline)
        map->EnableCheckTimer(TRUE);
    SetButtonImage(IDC_BTN_MOVIE_PLAY, L"IDB_BTN_MOVIE_PAUSE.bmp");
    m_fPlayTime = m_pPlayer->GetDuration(0);
    TRACE(L"m_fPlayTime=%f\n", m_fPlayTime);
    ApplyVolume(m_nVolume);
    if (auto* seek = dynamic_cast<CThemeSlider*>(GetSkinCtrl(IDC_SLIDER_SEEK_TIME))) {
        // The seek bar counts whole seconds: a length of 90.7 gives the range 0 to 90.
        seek->SetRange(0, static_cast<int>(m_fPlayTime));
        seek->SetPos(0);
    }
    m_bMagnifierHold = FALSE;
    m_PlayList.Invalidate();
    ShowNotice(m_strFileName, FALSE);
    SetFocusPlayList();
    EnablePlayControls(TRUE);
    // When this timer runs out after four seconds, OnTimer closes the map window. A pause before
    // that kills it and notes so in m_bNoGpsTimerPaused.
    m_nNoGpsTimer = SetTimer(IDT_NO_GPS_CHECK, 4000, nullptr);
    m_bNoGpsTimerPaused = FALSE;
    if (CWnd* version = GetSkinCtrl(IDC_STATIC_PROGRAM_VER))
        version->ShowWindow(SW_HIDE);
    for (int channel = 0; channel < kChannelsShown; ++channel)
        m_pPlayer->Resume(channel);
    // At the normal position nothing is sent, so the rate notice does not replace the file name
    // just shown.
    if (m_nRatePos != player::kNormalRatePos) {
        TRACE(L"SetRate(%d) on movie play\n", m_nRatePos);
        SetPlayRate(m_nRatePos);
    }
    return true;
}

// May be called when nothing plays: the tick, the child windows, the version label and the channel
// controls are reset in any case, the rest only when leaving play or pause. TRUE also shuts the
// magnifier down and resets its switches; FALSE, used between recordings, keeps it for the next
// one.
void CVeskPlayerDlg2::MovieStop(BOOL stopMagnifier)
{
    m_nChannelCount = 0;
    KillTimer(IDT_PLAY_TICK);
    ReleaseChildWindows();
    ReleaseFixedChildWindows();
    if (m_nPlayState != PlayStateStop) {
        // Emptied first, so that a notice reset still pending writes an empty label and not the
        // stopped recording's name.
        m_strFileName.Empty();
        SetLabelText(IDC_STATIC_NOTICE, m_strFileName);
        if (stopMagnifier) {
            m_bConvertPaused = FALSE;
            StopConverter();
            m_bResizeOn = FALSE;
            m_bLowLightOn = FALSE;
            m_nZoomStep = 3;
            m_bMagnifierHold = FALSE;
            UpdateResizeButtonUI();
            UpdateLowLightButtonUI();
        } else if (m_nConvertState == ConvertPlay) {
            // The next position tick resumes the magnifier.
            m_bConvertPaused = TRUE;
            SuspendConverter();
        }
        if (auto* seek = dynamic_cast<CThemeSlider*>(GetSkinCtrl(IDC_SLIDER_SEEK_TIME)))
            seek->SetPos(0);
        SetButtonImage(IDC_BTN_MOVIE_PLAY, L"IDB_BTN_MOVIE_PLAY.bmp");
        m_nPlayState = PlayStateStop;
        SetLabelText(IDC_STATIC_NOW_POSITION, player::FormatPlayTime(0, 0));
        if (auto* label = dynamic_cast<CThemeStatic*>(GetSkinCtrl(IDC_STATIC_NOW_POSITION))) {
            label->SetFontSize(12);
            label->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        if (m_pPlayer) {
            for (int channel = 0; channel < kChannelsShown; ++channel)
                m_pPlayer->ShowWindow(channel, SW_HIDE);
            m_pPlayer->CloseAll();
            // The closed channels' notices of a refused codec are queued by now: they belong to
            // this recording and must not stop the next one.
            MSG stale;
            // The null window covers all windows of this thread. The body is empty because taking
            // the messages out undelivered is the whole purpose.
            while (::PeekMessageW(&stale, nullptr, WM_USER_FILE_CLOSE, WM_USER_FILE_CLOSE, PM_REMOVE)) {
            }
        }
        SetFocus();
    }
    if (CWnd* version = GetSkinCtrl(IDC_STATIC_PROGRAM_VER))
        version->ShowWindow(SW_SHOW);
    ShowChannelControls(0);
}

void CVeskPlayerDlg2::MoviePause()
{
    if (CMapDlg* map = MapWindow())
        map->EnableCheckTimer(FALSE);
    KillTimer(IDT_PLAY_TICK);
    for (int channel = 0; channel < kChannelsShown; ++channel)
        if (m_pPlayer)
            m_pPlayer->Pause(channel);
    m_nPlayState = PlayStatePause;
    SetButtonImage(IDC_BTN_MOVIE_PLAY, L"IDB_BTN_MOVIE_PLAY.bmp");
    // A check that has already run has set m_nNoGpsTimer to 0 and is not started again on resume.
    if (m_nNoGpsTimer != 0) {
        TRACE(L"Pause NO GPS check timer\n");
        KillTimer(IDT_NO_GPS_CHECK);
        m_nNoGpsTimer = 0;
        m_bNoGpsTimerPaused = TRUE;
    }
}

// The state picks the meaning: playing pauses, paused resumes in place, stopped starts a recording
// from its beginning. OnTimer and OnBnClickedBtnCapture call this too and rely on the state they
// have set just before.
void CVeskPlayerDlg2::OnBnClickedBtnMoviePlay()
{
    if (m_PlayList.GetItemCount() == 0)
        return;
    HidePopupLists();
    switch (m_nPlayState) {
    case PlayStatePlay:
        MoviePause();
        break;
    case PlayStatePause:
        if (CMapDlg* map = MapWindow(); map && map->m_bMapOnline)
            map->EnableCheckTimer(TRUE);
        SetTimer(IDT_PLAY_TICK, 1000, nullptr);
        // Set before SetPlayRate, which ignores calls in any other state. A rate chosen during the
        // pause takes effect here.
        m_nPlayState = PlayStatePlay;
        for (int channel = 0; channel < kChannelsShown; ++channel)
            if (m_pPlayer)
                m_pPlayer->Resume(channel);
        SetPlayRate(m_nRatePos);
        ApplyVolume(m_nVolume);
        SetButtonImage(IDC_BTN_MOVIE_PLAY, L"IDB_BTN_MOVIE_PAUSE.bmp");
        if (m_bNoGpsTimerPaused) {
            TRACE(L"Resume NO GPS check timer\n");
            // The resumed wait is a fixed 1200 ms, not the rest of the original 4000.
            m_nNoGpsTimer = SetTimer(IDT_NO_GPS_CHECK, 1200, nullptr);
            m_bNoGpsTimerPaused = FALSE;
        }
        break;
    default: {
        // The selected row wins, then the current row; if that is -1 as well, max gives row 0.
        int row = m_PlayList.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0)
            row = std::max(PlayListCurrentRow(), 0);
        TRACE(L"MoviePlay(%d)\n", row);
        const bool played = MoviePlay(row);
        WaitAfterPlay();
        if (!played)
            MovieStop(FALSE);
        break;
    }
    }
}

void CVeskPlayerDlg2::OnBnClickedBtnMovieStop()
{
    HidePopupLists();
    MovieStop(TRUE);
}

LRESULT CVeskPlayerDlg2::OnListDbClick(WPARAM wParam, LPARAM)
{
    // wParam carries an address, so the structure has to stay alive until this handler returns. A
    // double click on empty space has iItem -1 and is ignored.
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(wParam);
    if (!activate || activate->iItem < 0 || activate->iItem >= m_PlayList.GetItemCount())
        return 0;
    const int row = activate->iItem;
    HidePopupLists();
    m_PlayList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (CMapDlg* map = MapWindow()) {
        // The map's check timer stays off while the recordings are swapped; MoviePlay turns it on
        // again if the map is online.
        map->EnableCheckTimer(FALSE);
        map->NotifyMovieFileChange();
    }
    if (m_nPlayState != PlayStateStop)
        MovieStop(FALSE);
    TRACE(L"MoviePlay(%d)\n", row);
    const bool played = MoviePlay(row);
    WaitAfterPlay();
    if (played) {
        SetFocusPlayList();
        if (CMapDlg* map = MapWindow())
            map->NotifyPositionJump();
    } else {
        MovieStop(FALSE);
    }
    return 0;
}

void CVeskPlayerDlg2::OnBnClickedBtnCapture()
{
    HidePopupLists();
    if (m_nPlayState != PlayStatePlay && m_nPlayState != PlayStatePause)
        return;
    // Read before MoviePause overwrites the state. A recording that was already paused stays
    // paused after the capture; a playing one is resumed through the play button's handler.
    const bool wasPlaying = m_nPlayState == PlayStatePlay;
    MoviePause();
    BeginWaitCursor();
    // The shown picture settles before it is captured.
    Sleep(500);
    CaptureToJpeg();
    EndWaitCursor();
    if (wasPlaying)
        OnBnClickedBtnMoviePlay();
}

void CVeskPlayerDlg2::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case IDT_PLAY_TICK: {
        if (m_bConvertPaused) {
            TRACE(L"ResumeConverter() on m_bConvertPaused\n");
            ResumeConverter();
            m_bConvertPaused = FALSE;
        }
        UpdatePlayPosition();
        CMapDlg* map = MapWindow();
        bool replaceMap = false;
        if (Connected() && m_bMapEnabled && map && !map->m_bMapOnline) {
            // The map shows its offline page although the computer is online again.
            replaceMap = true;
        } else if (Connected() && m_bMapEnabled && map) {
            // Read before ShowWindow changes it: a map found hidden is replaced, one already
            // visible is left alone.
            const bool wasHidden = !map->IsWindowVisible();
            map->ShowWindow(SW_SHOW);
            replaceMap = wasHidden;
        }
        if (replaceMap) {
            // The map is deleted and its pointer cleared before the restart, and the local map
            // must not be used after that. MovieStop sets the stopped state, so the play handler
            // starts the recording again from its beginning.
            map->OnBnClickedBtnExit();
            if (map->GetSafeHwnd())
                map->DestroyWindow();
            delete m_pMapDlg;
            m_pMapDlg = nullptr;
            MovieStop(FALSE);
            OnBnClickedBtnMoviePlay();
        }
        break;
    }
    case IDT_NOTICE_RESET:
        SetLabelText(IDC_STATIC_NOTICE, m_strFileName);
        // A window timer repeats until it is killed, so the one-shot timers end themselves here.
        KillTimer(IDT_NOTICE_RESET);
        break;
    case IDT_FPS_TEXT:
        SetLabelText(IDC_STATIC_FPS, m_strFps);
        KillTimer(IDT_FPS_TEXT);
        break;
    case IDT_NO_GPS_CHECK:
        if (CMapDlg* map = MapWindow()) {
            // Kept across the exit handler, so that closing the map here does not change what the
            // tick's test of m_bMapEnabled sees.
            const BOOL mapEnabled = m_bMapEnabled;
            map->OnBnClickedBtnExit();
            m_bMapEnabled = mapEnabled;
        }
        KillTimer(IDT_NO_GPS_CHECK);
        m_nNoGpsTimer = 0;
        break;
    default:
        break;
    }
    CThemeDialog::OnTimer(nIDEvent);
}

void CVeskPlayerDlg2::UpdatePlayPosition()
{
    // Nothing is open after a stop: a late end notice must not write the closed recording's
    // length into the cleared time display.
    if (!m_pPlayer || m_nPlayState == PlayStateStop)
        return;
    double now = std::max(0.0, m_pPlayer->GetCurrentTime(0));
    // With a length of 60.0, a reported 59.85 is only 0.15 away and becomes 60.0, so the display
    // reaches the full time; 59.7 stays as it is.
    if (std::abs(m_fPlayTime - now) < 0.2)
        now = m_fPlayTime;
    if (now == m_fNowTime)
        return;
    m_fNowTime = now;
    // The first update after the thumb is released leaves the slider where the user put it; the
    // next one moves it again.
    if (m_bSeekReleased)
        m_bSeekReleased = FALSE;
    else if (auto* seek = dynamic_cast<CThemeSlider*>(GetSkinCtrl(IDC_SLIDER_SEEK_TIME)))
        seek->SetPos(static_cast<int>(now));
    UpdateTimeDisplay();
}

void CVeskPlayerDlg2::UpdateTimeDisplay()
{
    if (m_pGpsData && m_pGpsData->GetFrameCount() > 0)
        UpdateGpsFromFile();
    SetLabelText(IDC_STATIC_NOW_POSITION, player::FormatPlayTime(m_fNowTime, m_fPlayTime));
    if (auto* label = dynamic_cast<CThemeStatic*>(GetSkinCtrl(IDC_STATIC_NOW_POSITION))) {
        label->SetFontSize(12);
        label->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    UpdateGraphPosition();
}
