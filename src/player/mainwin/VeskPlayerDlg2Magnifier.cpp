// The magnifier: a click in a channel window shows the 300 x 300 square of video pixels under
// the pointer in the side panel's view, zoomed 1.5 or 3 times by BtnResize's click cycle and
// brightened by BtnLowResize. A worker draws the view; it is woken and joined when it stops,
// and reads the point, channel, zoom and low light from atomics this thread writes.
#include "VeskPlayerDlg2.h"

#include "CvvImage.h"
#include "MagnifierGeometry.h"
#include "MorvelDll.h"
#include "MovieWndDlg.h"
#include "ResourceIds.h"
#include "ThemeButton.h"

#include <opencv2/core/mat.hpp>

#include <cstring>

namespace {

// Runs the magnifier through three states: stopped, suspended and playing. BtnOnOff starts the
// worker suspended; a click in a channel window or on the zoom or low light button then calls
// StartConverter, which resumes it. While it plays, each ConvertRound captures a square, zooms it,
// brightens it if asked and draws it. m_nConvertState is the window's own record of the worker's
// state, so each change of the worker here goes with a change of that field.
constexpr size_t kMagnifierBytes = 300 * 300 * 3;
// Where the point stays while playback is stopped.
constexpr CPoint kStoppedPoint { 465, 305 };

CPoint PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a low word of 0xFFFB gives -5, where the plain word would
    // give 65531.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

} // namespace

BOOL CVeskPlayerDlg2::PossibleToConvert() const
{
    return m_bWindowExpanded && (m_nPlayState == PlayStatePlay || m_nPlayState == PlayStatePause);
}

void CVeskPlayerDlg2::StartConverter(bool startSuspended)
{
    // A suspended worker already exists, so it is resumed and not started a second time.
    // startSuspended has no say on this path, and ResumeConverter may still refuse.
    if (m_nConvertState == ConvertSuspended) {
        TRACE(L"ResumeConverter()\n");
        ResumeConverter();
        return;
    }
    // The caller's wish is overruled when the panel is folded or playback is stopped: the worker
    // then starts suspended and the view is not shown.
    const bool suspended = startSuspended || !m_bWindowExpanded || m_nPlayState == PlayStateStop;
    if (suspended) {
        m_nConvertState = ConvertSuspended;
        TRACE(L"Converter starting with ConvertSuspended\n");
    } else {
        m_MagnifierView.ShowWindow(SW_SHOW);
        m_nConvertState = ConvertPlay;
        TRACE(L"Converter starting with ConvertPlay\n");
    }
    // A negative channel means none has been chosen yet. OnMovieWndLButtonDown sets the channel
    // before it starts the converter, so its choice is kept.
    if (m_nConvertCH < 0) {
        m_nConvertCH = 0;
        TRACE(L"Set default m_nConvertCH=0\n");
    }
    // The handle and the rectangle are read here and captured by value, so the worker draws with
    // the view size of this moment; a later resize shows only after a new Start.
    const HWND view = m_MagnifierView.GetSafeHwnd();
    CRect viewRect;
    m_MagnifierView.GetClientRect(&viewRect);
    // The callback shares ownership of the image, so one image lives as long as the callback and
    // is reused from round to round.
    auto image = std::make_shared<CvvImage>();
    m_Converter.Start(
        [this, view, viewRect, image] {
            // The device context is taken and given back within one round, since ReleaseDC must be
            // called on the thread that called GetDC.
            HDC dc = ::GetDC(view);
            if (!dc)
                return;
            ConvertRound(*image, dc, viewRect);
            ::ReleaseDC(view, dc);
        },
        suspended);
}

void CVeskPlayerDlg2::ConvertRound(CvvImage& view, HDC dc, const RECT& viewRect)
{
    // Read once, so that the whole round stays with one channel even if the user-interface thread
    // picks another meanwhile.
    const int channel = m_nConvertCH;
    if (!m_pPlayer || !m_pPlayer->GetState(channel)) {
        TRACE_ERR_AT("CVeskPlayerDlg2::ConvertRound", L"Invalid convertCH=%d\n", channel);
        return;
    }
    SIZE video {}, window {};
    m_pPlayer->GetVideoSize(channel, reinterpret_cast<int*>(&video.cx), reinterpret_cast<int*>(&video.cy));
    m_pPlayer->GetWindowSize(channel, reinterpret_cast<int*>(&window.cx), reinterpret_cast<int*>(&window.cy));
    const SIZE screen { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    // A window without size has no square under the pointer: the round is skipped.
    const auto origin = player::MagnifierSquareOrigin(m_ptMagnifier.load(), video, window, screen);
    if (!origin)
        return;
    // Width and height go in as the wanted side and are passed by address, so each round sets them
    // afresh.
    int width = player::kMagnifierSide, height = player::kMagnifierSide, stride = 0;
    if (m_pPlayer->CaptureRect(channel, m_pCaptureBuf.get(), origin->x, origin->y, &width, &height, &stride) != 0)
        return;
    ResizeImg(m_pCaptureBuf.get(), m_pZoomBuf.get(), 300, 300, 150, 150, m_nZoomStep, MORVEL_RESIZE_BILINEAR);
    const BYTE* shown = m_pZoomBuf.get();
    if (m_bLowLightOn) {
        GetEnhancement(m_pZoomBuf.get(), m_pEnhanceBuf.get(), 300, 300, 150, 150);
        shown = m_pEnhanceBuf.get();
    }
    // This is a flat copy of 270,000 bytes, so the image needs 300 rows of 900 bytes with no
    // padding between them.
    std::memcpy(m_pMagnifierImage->data, shown, kMagnifierBytes);
    view.CopyFromIplImage(*m_pMagnifierImage, -1);
    view.DrawScaledToDC(dc, viewRect);
}

void CVeskPlayerDlg2::StopConverter()
{
    // With no worker running, this return leaves the hold, low light, zoom and buttons as they
    // are; OnBnClickedBtnOnOff therefore resets the flags itself.
    if (m_Converter.GetState() == CMagnifierConverter::ConvertStopped) {
        m_nConvertState = ConvertStopped;
        return;
    }
    m_bMagnifierHold = FALSE;
    m_bLowLightOn = FALSE;
    if (m_MagnifierView.GetSafeHwnd())
        m_MagnifierView.ShowWindow(SW_HIDE);
    // Woken and joined: no round reads the buffers or the facade after this.
    m_Converter.Stop();
    m_nConvertState = ConvertStopped;
    // The zoom goes back to its default, but m_bResizeOn is kept, so the button drawn next still
    // shows that choice.
    m_nZoomStep = player::kDefaultZoomStep;
    UpdateResizeButtonUI();
    UpdateLowLightButtonUI();
}

void CVeskPlayerDlg2::SuspendConverter()
{
    // Only a playing converter can be suspended. A stopped one must not become ConvertSuspended,
    // or StartConverter would try to resume a worker that was never started.
    if (m_nConvertState != ConvertPlay) {
        TRACE(L"no 'ConvertPlay' state\n");
        return;
    }
    TRACE(L"ConvertSuspended\n");
    m_nConvertState = ConvertSuspended;
    m_Converter.Suspend();
    m_MagnifierView.ShowWindow(SW_HIDE);
}

void CVeskPlayerDlg2::ResumeConverter()
{
    TRACE(L"m_bWindowExpanded=%d\n", m_bWindowExpanded);
    if (m_nConvertState != ConvertSuspended) {
        TRACE(L"no 'ConvertSuspended' state\n");
        return;
    }
    const BOOL possible = PossibleToConvert();
    TRACE(L"PossibleToConvert=%d\n", possible);
    // A refused resume leaves the state at ConvertSuspended, so a later click can try again.
    if (!possible) {
        TRACE(L"Can't resume converter\n");
        return;
    }
    TRACE(L"ConvertPlay\n");
    m_nConvertState = ConvertPlay;
    m_Converter.Resume();
    m_MagnifierView.ShowWindow(SW_SHOW);
}

LRESULT CVeskPlayerDlg2::OnMovieWndMouseMove(WPARAM wParam, LPARAM lParam)
{
    const int channel = static_cast<int>(wParam);
    if (channel == -1 || m_nConvertState == ConvertStopped)
        return 0;
    // The hold freezes the channel as well as the point against pointer moves. A left click can
    // still change the channel, but it keeps the held point.
    if (m_bMagnifierHold)
        return 0;
    m_nConvertCH = channel;
    m_ptMagnifier = m_nPlayState == PlayStateStop ? kStoppedPoint : PointOf(lParam);
    return 0;
}

LRESULT CVeskPlayerDlg2::OnMovieWndLButtonDown(WPARAM wParam, LPARAM lParam)
{
    HidePopupLists();
    if (!PossibleToConvert() || !m_bMagnifierOn)
        return 0;
    // The zoom moves on before any start below, so the first round already uses the new step.
    if (m_bResizeOn)
        m_nZoomStep = player::NextZoomStep(m_nZoomStep);
    m_nConvertCH = static_cast<int>(wParam);
    // The view starts on the square under the click, not on the last point of another round.
    if (!m_bMagnifierHold)
        m_ptMagnifier = PointOf(lParam);
    if (m_nConvertState != ConvertPlay)
        StartConverter(false);
    return 0;
}

LRESULT CVeskPlayerDlg2::OnMovieWndLButtonUp(WPARAM, LPARAM) { return 0; }

LRESULT CVeskPlayerDlg2::OnMovieWndRButtonHold(WPARAM, LPARAM)
{
    HidePopupLists();
    if (m_nPlayState != PlayStatePlay && m_nPlayState != PlayStatePause)
        return 0;
    m_bMagnifierHold = !m_bMagnifierHold;
    // Switching the hold on takes the pointer's place at this moment; switching it off keeps the
    // point until the next move or click.
    if (m_bMagnifierHold) {
        m_strNotice = L"Right Mouse HOLD ON";
        CPoint cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        m_ptMagnifier = cursor;
    } else {
        m_strNotice = L"Right Mouse HOLD OFF";
    }
    ShowNotice(m_strNotice, TRUE);
    return 0;
}

void CVeskPlayerDlg2::OnBnClickedBtnOnOff()
{
    HidePopupLists();
    if (m_bMagnifierOn) {
        // m_bMagnifierOn is still TRUE here, so the button updates inside StopConverter do not
        // hide the buttons. The updates at the end of this method do, once the flag is FALSE.
        StopConverter();
        m_bResizeOn = FALSE;
        m_bLowLightOn = FALSE;
        m_bMagnifierHold = FALSE;
        m_nZoomStep = player::kDefaultZoomStep;
        m_bMagnifierOn = FALSE;
    } else {
        // The worker waits suspended and the view stays hidden until a click asks for a picture.
        StartConverter(true);
        m_bMagnifierOn = TRUE;
    }
    m_bConvertPaused = FALSE;
    UpdateOnOffButtonUI();
    UpdateResizeButtonUI();
    UpdateLowLightButtonUI();
}

void CVeskPlayerDlg2::OnBnClickedBtnResize()
{
    HidePopupLists();
    if (m_nPlayState != PlayStatePlay && m_nPlayState != PlayStatePause)
        return;
    // The buttons are hidden while the panel is off or folded; a click that still comes does nothing.
    if (!m_bMagnifierOn || !m_bWindowExpanded)
        return;
    m_bResizeOn = !m_bResizeOn;
    // Each switch-on begins the click cycle at the default step, whatever step was left from
    // before.
    if (m_bResizeOn)
        m_nZoomStep = player::kDefaultZoomStep;
    if (!m_bMagnifierHold) {
        POINT centre {};
        GetChannelWndCenter(0, &centre);
        m_ptMagnifier = centre;
        // GetChannelWndCenter works in screen coordinates, as SetCursorPos expects.
        SetCursorPos(centre.x, centre.y);
    }
    UpdateResizeButtonUI();
    if (m_nConvertState != ConvertPlay)
        StartConverter(false);
}

void CVeskPlayerDlg2::OnBnClickedBtnLowResize()
{
    HidePopupLists();
    if (m_nPlayState != PlayStatePlay && m_nPlayState != PlayStatePause)
        return;
    if (!m_bMagnifierOn || !m_bWindowExpanded)
        return;
    m_bLowLightOn = !m_bLowLightOn;
    if (!m_bMagnifierHold) {
        POINT centre {};
        GetChannelWndCenter(0, &centre);
        m_ptMagnifier = centre;
        SetCursorPos(centre.x, centre.y);
    }
    UpdateLowLightButtonUI();
    if (m_nConvertState != ConvertPlay)
        StartConverter(false);
}

// Gives the centre of the channel's window in screen coordinates. The point is zeroed first, so a
// bad channel or a missing window yields 0, 0 and not an undefined value.
void CVeskPlayerDlg2::GetChannelWndCenter(int channel, POINT* out) const
{
    *out = POINT { 0, 0 };
    if (!m_pPlayer || channel < 0 || channel >= KFFMpegPlayer::kChannels || !m_pPlayer->m_pMovieWnd[channel])
        return;
    const CWnd* window = m_pPlayer->m_pMovieWnd[channel].get();
    if (!window->GetSafeHwnd())
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    *out = rect.CenterPoint();
}

void CVeskPlayerDlg2::UpdateOnOffButtonUI()
{
    SetButtonImage(IDC_BTN_ON_OFF, m_bMagnifierOn ? L"IDB_BTN_ON.bmp" : L"IDB_BTN_OFF.bmp");
}

namespace {

// Shown and enabled while the panel is on and spread, hidden and disabled while it is off,
// left alone while it is on but folded.
void ShowMagnifierButton(CWnd* button, BOOL magnifierOn, BOOL expanded)
{
    if (!button || !button->GetSafeHwnd())
        return;
    // Folding has already hidden the button, and showing it now would undo that; spreading the
    // panel shows it again.
    if (magnifierOn && !expanded) {
        TRACE(L"Windows not extened\n");
        return;
    }
    button->ShowWindow(magnifierOn ? SW_SHOW : SW_HIDE);
    // The fold and spread methods change visibility alone, so enabling is left to this function.
    button->EnableWindow(magnifierOn);
}

} // namespace

void CVeskPlayerDlg2::UpdateResizeButtonUI()
{
    SetButtonImage(IDC_BTN_RESIZE, m_bResizeOn ? L"IDB_BTN_RESIZE1.bmp" : L"IDB_BTN_RESIZE.bmp");
    ShowMagnifierButton(GetSkinCtrl(IDC_BTN_RESIZE), m_bMagnifierOn, m_bWindowExpanded);
}

void CVeskPlayerDlg2::UpdateLowLightButtonUI()
{
    SetButtonImage(IDC_BTN_LOW_RESIZE, m_bLowLightOn ? L"IDB_BTN_LOWLIGHT1.bmp" : L"IDB_BTN_LOWLIGHT.bmp");
    ShowMagnifierButton(GetSkinCtrl(IDC_BTN_LOW_RESIZE), m_bMagnifierOn, m_bWindowExpanded);
}

void CVeskPlayerDlg2::MovePicChanelPosWnd(int channel)
{
    const int x = player::PicChanelPosX(channel);
    TRACE(L"nVideoCh=%d iPicChanelPos=%d\n", channel, x);
    CWnd* marker = GetSkinCtrl(IDC_PIC_CH_POS);
    if (!marker || !marker->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // SWP_NOSIZE makes the zero width and height ignored. In a client area 900 pixels high the
    // marker's top lies at 765.
    marker->SetWindowPos(nullptr, x, client.Height() - 135, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
