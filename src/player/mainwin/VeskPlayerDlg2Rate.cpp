// The three playback sliders of the main window: the rate in seven bands, the front channel's
// volume with its mute button, and the seek bar, which seeks when its thumb is released.
#include "VeskPlayerDlg2.h"

#include "MapDlg.h"
#include "PlaybackRules.h"
#include "ResourceIds.h"
#include "ThemeButton.h"
#include "ThemeSlider.h"

#include <algorithm>

namespace {

// The main window whose seek slider is subclassed, and the slider's own procedure.
CVeskPlayerDlg2* g_pSeekSliderDlg = nullptr;
// CallWindowProcW needs this to pass messages on. One pair of globals means one subclassed seek
// slider at a time.
WNDPROC g_pfnSeekSliderProc = nullptr;

constexpr int kMaxVolume = 128;

CThemeSlider* SliderOf(const CVeskPlayerDlg2& window, int id)
{
    return dynamic_cast<CThemeSlider*>(window.GetSkinCtrl(id));
}

} // namespace

// Works only while playing; in other states the callers leave the position in m_nRatePos and it is
// applied later. The thumb jumps to the snapped position of its band, and all channels get the
// same rate so that they stay together.
void CVeskPlayerDlg2::SetPlayRate(int position)
{
    if (m_nPlayState != PlayStatePlay)
        return;
    const player::RateBand band = player::RateForPosition(position);
    if (CThemeSlider* rate = SliderOf(*this, IDC_SLIDER_RATE))
        rate->SetPos(band.snapped);
    m_strNotice = band.notice;
    for (int channel = 0; channel < KFFMpegPlayer::kChannels; ++channel)
        if (m_pPlayer)
            m_pPlayer->SetSpeed(channel, band.rate);
    ShowNotice(m_strNotice, TRUE);
}

void CVeskPlayerDlg2::OnBnClickedBtnRate()
{
    HidePopupLists();
    // The position and the thumb are set here as well, because SetPlayRate does nothing while
    // paused or stopped.
    m_nRatePos = player::kNormalRatePos;
    if (CThemeSlider* rate = SliderOf(*this, IDC_SLIDER_RATE))
        rate->SetPos(player::kNormalRatePos);
    SetPlayRate(player::kNormalRatePos);
}

void CVeskPlayerDlg2::OnNMCustomdrawSliderRate(NMHDR*, LRESULT* pResult)
{
    HidePopupLists();
    if (CThemeSlider* rate = SliderOf(*this, IDC_SLIDER_RATE))
        m_nRatePos = std::clamp(rate->GetPos(), 0, 60);
    // While paused or stopped the position waits in m_nRatePos for the next play or resume.
    SetPlayRate(m_nRatePos);
    if (pResult)
        *pResult = 0;
}

// Muting overrides the level without touching m_nVolume, so the level is still there when the
// sound comes back. Otherwise the level is held within 0 to 128.
void CVeskPlayerDlg2::ApplyVolume(int level)
{
    if (m_pPlayer)
        m_pPlayer->SetVolume(m_nVolumeState == VolumeMute ? 0 : std::clamp(level, 0, kMaxVolume));
}

void CVeskPlayerDlg2::ShowVolumeText(int level)
{
    m_strNotice.Format(L"Volume : %d", player::VolumePercent(std::clamp(level, 0, kMaxVolume), m_nVolumeState == VolumeMute));
    ShowNotice(m_strNotice, TRUE);
}

void CVeskPlayerDlg2::OnNMCustomdrawSliderVolume(NMHDR*, LRESULT* pResult)
{
    // Moving the slider unmutes.
    if (m_nVolumeState == VolumeMute) {
        SetButtonImage(IDC_BTN_MUTE, L"IDB_BTN_VOLUME.bmp");
        // Has to change before ApplyVolume, which would still send 0 in the muted state.
        m_nVolumeState = VolumeOn;
    }
    if (CThemeSlider* volume = SliderOf(*this, IDC_SLIDER_VOLUME))
        m_nVolume = std::clamp(volume->GetPos(), 0, kMaxVolume);
    ApplyVolume(m_nVolume);
    ShowVolumeText(m_nVolume);
    if (pResult)
        *pResult = 0;
}

void CVeskPlayerDlg2::OnBnClickedBtnMute()
{
    HidePopupLists();
    CThemeSlider* volume = SliderOf(*this, IDC_SLIDER_VOLUME);
    if (m_nVolumeState == VolumeOn) {
        SetButtonImage(IDC_BTN_MUTE, L"IDB_BTN_VOLUME_MUTE.bmp");
        m_nVolumeState = VolumeMute;
        // The level is saved before the thumb drops to 0. With the thumb at 64, muting stores 64
        // and shows 0; the next click sends 64 to the player and puts the thumb back at 64.
        if (volume)
            m_nVolume = std::clamp(volume->GetPos(), 0, kMaxVolume);
        if (m_pPlayer)
            m_pPlayer->SetVolume(0);
        ShowVolumeText(m_nVolume);
        if (volume)
            volume->SetPos(0);
        return;
    }
    SetButtonImage(IDC_BTN_MUTE, L"IDB_BTN_VOLUME.bmp");
    m_nVolumeState = VolumeOn;
    if (m_pPlayer)
        m_pPlayer->SetVolume(m_nVolume);
    ShowVolumeText(m_nVolume);
    if (volume)
        volume->SetPos(m_nVolume);
}

// Call this once for a slider. A second call would store SeekSliderWndProc as its own previous
// procedure, and passing a message on would then never end.
void CVeskPlayerDlg2::SubclassSeekSlider()
{
    CWnd* seek = GetSkinCtrl(IDC_SLIDER_SEEK_TIME);
    if (!seek || !seek->GetSafeHwnd())
        return;
    g_pSeekSliderDlg = this;
    g_pfnSeekSliderProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(seek->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CVeskPlayerDlg2::SeekSliderWndProc)));
}

// Watches the slider's mouse messages and then hands each one on to the slider's own procedure.
// Between press and release the play tick is off, so playback does not pull the thumb away from
// the user.
LRESULT CALLBACK CVeskPlayerDlg2::SeekSliderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CVeskPlayerDlg2* window = g_pSeekSliderDlg;
    // A press on the track, or on the thumb, which reports its own presses to the slider and
    // keeps the mouse while it is dragged.
    const bool trackPress = message == WM_LBUTTONDOWN;
    const bool thumbPress = message == WM_USER_BUTTON_LBUTTONDOWN && wParam == IDC_SLIDER_THUMB;
    if (window && (trackPress || thumbPress)) {
        window->m_bSeekReleased = FALSE;
        // Capture brings the release here even if the mouse has left the slider. For a thumb press
        // it is not taken, as the thumb holds the mouse itself.
        if (trackPress)
            ::SetCapture(hwnd);
        if (window->m_nPlayState == PlayStatePlay)
            window->KillTimer(IDT_PLAY_TICK);
    } else if (window && message == WM_LBUTTONUP) {
        // Makes the next UpdatePlayPosition leave the thumb where it was dropped.
        window->m_bSeekReleased = TRUE;
        if (::GetCapture() == hwnd)
            ::ReleaseCapture();
        if (window->m_nPlayState == PlayStatePlay)
            window->SetTimer(IDT_PLAY_TICK, 1000, nullptr);
    }
    // Copied first, because the branch below clears the global while this last message still has
    // to be passed on.
    const WNDPROC previous = g_pfnSeekSliderProc;
    // The procedure is put back only if this one is still the installed one; a later subclass on
    // top of it is not overwritten.
    if (message == WM_NCDESTROY && window && ::GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SeekSliderWndProc)) {
        // The slider goes: its own procedure takes the last message, and nothing points here.
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        g_pSeekSliderDlg = nullptr;
        g_pfnSeekSliderProc = nullptr;
    }
    return previous ? ::CallWindowProcW(previous, hwnd, message, wParam, lParam) : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CVeskPlayerDlg2::OnNMReleasedcaptureSliderSeekTime(NMHDR*, LRESULT* pResult)
{
    CThemeSlider* seek = SliderOf(*this, IDC_SLIDER_SEEK_TIME);
    const int position = seek ? seek->GetPos() : 0;
    bool ended = false;
    // One ended channel is enough to block the seek for all of them.
    for (int channel = 0; channel < m_nChannelCount && m_pPlayer; ++channel)
        ended = ended || m_pPlayer->IsChannelEnded(channel);
    double t = position;
    if (!ended) {
        // An ended recording is not sought.
        t = position + 1;
        {
            CSingleLock lock(&m_csPlay, TRUE);
            // All channels are sought under one hold of m_csPlay. The inner block releases the
            // lock before the map is told of the jump.
            for (int channel = 0; channel < KFFMpegPlayer::kChannels; ++channel)
                if (m_pPlayer)
                    m_pPlayer->Seek(channel, t);
        }
        if (CMapDlg* map = MapWindow())
            map->NotifyPositionJump();
    }
    if (pResult)
        *pResult = 0;
    // A target past the end is not stored: with a length of 60.4 and the thumb at 60, t is 61 and
    // m_fNowTime keeps its old value.
    if (t <= m_fPlayTime)
        m_fNowTime = t;
    MarkSeiSamplesAfterSeek(t);
}

void CVeskPlayerDlg2::OnArrowKey(MSG* pMsg)
{
    if (m_nPlayState != PlayStatePlay || !pMsg)
        return;
    CThemeSlider* seek = SliderOf(*this, IDC_SLIDER_SEEK_TIME);
    CThemeSlider* volume = SliderOf(*this, IDC_SLIDER_VOLUME);
    switch (pMsg->wParam) {
    case VK_RIGHT:
    case VK_LEFT: {
        const int now = seek ? seek->GetPos() : 0;
        int t = 0;
        if (pMsg->wParam == VK_RIGHT) {
            t = now + 5;
            m_strNotice = L"5 Second Forward";
        } else {
            // A result below 5 goes to the very start: from 12 the target is 7, from 9 it would be
            // 4 and becomes 0.
            t = now - 5 < 5 ? 0 : now - 5;
            m_strNotice = L"5 Second Backward";
        }
        ShowNotice(m_strNotice, TRUE);
        if (m_nPlayState == PlayStatePlay)
            for (int channel = 0; channel < KFFMpegPlayer::kChannels; ++channel)
                if (m_pPlayer)
                    m_pPlayer->Seek(channel, t);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const int now = volume ? volume->GetPos() : m_nVolume;
        // Steps of 5 stop at the ends of the range: 126 goes up to 128, 3 goes down to 0.
        m_nVolume = pMsg->wParam == VK_UP ? std::min(now + 5, kMaxVolume) : std::max(now - 5, 0);
        ShowNotice(m_strNotice, TRUE);
        ApplyVolume(m_nVolume);
        if (volume)
            volume->SetPos(m_nVolume);
        break;
    }
    default:
        break;
    }
}
