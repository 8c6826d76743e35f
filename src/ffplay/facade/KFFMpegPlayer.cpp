/*
 * Keeps one engine state pointer per channel beside that channel's window, and turns a channel
 * number into the pointer before calling the engine. An unknown or closed channel gives null,
 * which the capture calls answer with -1 and many others simply pass on. CreateWindows has to run
 * before Init, because Init hands the four window handles to the engine; OpenChannel then fills
 * the pointers and Close clears them. Window placements are kept in m_rcWnd, which MoveWindow
 * writes and SetFullScreen reads to put a channel back.
 */
#include "KFFMpegPlayer.h"

#include "ColourTables.h"
#include "EngineGlobals.h"
#include "FFMPControl.h"
#include "FullScreenDialog.h"
#include "MovieWndDlg.h"

#include <string>

namespace {

// A path in the engine's narrow code page, as long as it needs to be.
std::string NarrowPath(const CString& path)
{
    // This call only measures. With -1 as the input length the count includes the terminating
    // null, so an empty path gives 1 and a failure gives 0.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, path.GetString(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string narrow(size_t(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, path.GetString(), -1, narrow.data(), length, nullptr, nullptr);
    // Drops the terminator that the conversion wrote: "abc" is measured as 4 and ends with size 3.
    narrow.resize(size_t(length - 1));
    return narrow;
}

void SetScreenSize(int width, int height)
{
    g_fullscreen_cx = g_screen_cx = width;
    g_fullscreen_cy = g_screen_cy = height;
}

} // namespace

KFFMpegPlayer::KFFMpegPlayer()
{
    build_yuv_tables();
    // The window objects exist from here on, but they have no handle until CreateWindows, so
    // WindowOf gives null before that.
    for (auto& window : m_pMovieWnd)
        window = std::make_unique<MovieWndDlg>();
    m_pFullScreenDlg = std::make_unique<FullScreenDialog>();
}

KFFMpegPlayer::~KFFMpegPlayer()
{
    CloseAll();
    // Skipped when Uninit or a failed Open has already stopped the engine.
    if (m_bInit)
        FFMPUninit();
    m_bInit = 0;
    // A handle may be gone by now, since destroying a parent window destroys its children too.
    for (auto& window : m_pMovieWnd)
        if (window->GetSafeHwnd())
            window->DestroyWindow();
    if (m_pFullScreenDlg->GetSafeHwnd())
        m_pFullScreenDlg->DestroyWindow();
}

void KFFMpegPlayer::CreateWindows(CWnd* parent)
{
    m_pParent = parent;
    // Must come before the Create below, because FullScreenDialog::OnInitDialog reads these
    // globals. This is the primary monitor's size; SetFullScreen replaces it with that of the
    // monitor in use.
    SetScreenSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    m_pFullScreenDlg->Create(parent);
    m_pFullScreenDlg->m_pMainDlg = parent;
    for (int n = 0; n < kChannels; ++n) {
        m_pMovieWnd[n]->Create(parent);
        m_pMovieWnd[n]->Attach(this, parent, n);
    }
}

int KFFMpegPlayer::Init()
{
    // A repeated call leaves the running engine alone. After Uninit or a failed Open the flag is 0
    // and the engine is started again.
    if (m_bInit)
        return 1;
    m_bInit = 1;
    return FFMPInit(WindowOf(0), WindowOf(1), WindowOf(2), WindowOf(3));
}

int KFFMpegPlayer::Uninit()
{
    // Channels close while the engine is still up, and with m_bInit still set CloseAll also
    // redraws.
    CloseAll();
    FFMPUninit();
    m_bInit = 0;
    return 0;
}

VideoState* KFFMpegPlayer::OpenChannel(int n, int audioDisable)
{
    const std::string path = NarrowPath(m_strPath[n]);
    VideoState* is = FFMPOpen(path.c_str(), m_strFolder.GetString(), 0, 0, audioDisable, n);
    // Stored even when null, so a failed open leaves the channel closed instead of keeping an old
    // pointer.
    m_pVideoState[n] = is;
    if (!is)
        return nullptr;
    FFMPSetActive(is, 1);
    // Cleared first, so a failed probe leaves 0 x 0 and not the size of the file opened before.
    m_headerSize[n] = {};
    int width = 0;
    int height = 0;
    if (FFMPProbeVideoSize(path.c_str(), n, &width, &height))
        m_headerSize[n] = { width, height };
    return is;
}

int KFFMpegPlayer::Open(int, int)
{
    // The second file is opened with audioDisable 1, and its result does not count: the front file
    // alone is enough to return 1.
    if (!m_strPath[0].IsEmpty() && OpenChannel(0, 0)) {
        if (!m_strPath[1].IsEmpty())
            OpenChannel(1, 1);
        return 1;
    }
    FFMPUninit();
    m_bInit = 0;
    return 0;
}

int KFFMpegPlayer::CountVideoStreams(const CString& path) const
{
    return FFMPCountVideoStreams(NarrowPath(path).c_str());
}

void KFFMpegPlayer::CloseAll()
{
    for (int n = 0; n < kChannels; ++n)
        Close(n);
    // The destructor can get here after Uninit has stopped the engine, and then no redraw is
    // requested.
    if (m_bInit)
        FFMPRedrawAll();
}

void KFFMpegPlayer::Close(int n)
{
    if (VideoState* is = StateOf(n)) {
        FFMPClose(is);
        // Later requests now see a closed channel, and a second Close does nothing.
        m_pVideoState[n] = nullptr;
    }
}

VideoState* KFFMpegPlayer::GetState(int n) const { return StateOf(n); }

int KFFMpegPlayer::GetOpenCount() const
{
    int count = 0;
    // The comparison adds 1 for each non-null pointer, so files open in channels 0 and 1 give 2.
    for (VideoState* is : m_pVideoState)
        count += is != nullptr;
    return count;
}

// Passes the number itself and not the state, so the engine handles an unknown channel here.
int KFFMpegPlayer::IsChannelEnded(int n) const { return FFMPIsChannelEnded(n); }

void KFFMpegPlayer::Resume(int n) { FFMPResume(StateOf(n)); }
void KFFMpegPlayer::Pause(int n) { FFMPPause(StateOf(n)); }
void KFFMpegPlayer::Step(int n) { FFMPStep(StateOf(n)); }

void KFFMpegPlayer::Seek(int n, double seconds)
{
    // Clamped here in one step, so the engine's own whole-second stepping has nothing left to do.
    VideoState* is = StateOf(n);
    // The duration is cut to whole seconds before the clamp sees it: 61.8 becomes 61.
    if (is)
        FFMPSeek(is, ClampSeekTarget(seconds, static_cast<long long>(FFMPGetDuration(is))));
}

void KFFMpegPlayer::SetSpeed(int n, double rate) { FFMPSetSpeed(StateOf(n), rate); }
void KFFMpegPlayer::SetVolume(int volume) { FFMPSetVolume(volume); }
void KFFMpegPlayer::SetTimeOffset(double seconds) { FFMPSetTimeOffset(seconds); }

double KFFMpegPlayer::GetDuration(int n) const { return FFMPGetDuration(StateOf(n)); }
double KFFMpegPlayer::GetCurrentTime(int n) const { return FFMPGetCurrentTime(StateOf(n)); }
double KFFMpegPlayer::GetPosition(int n) const { return FFMPGetPosition(StateOf(n)); }

void KFFMpegPlayer::GetVideoSize(int n, int* width, int* height) const
{
    // An unknown channel is a caller's error here. It asserts in debug builds; in release builds
    // StateOf gives null and the size stays 0 x 0.
    ASSERT(Valid(n));
    *width = 0;
    *height = 0;
    VideoState* is = StateOf(n);
    if (!is)
        return;
    FFMPGetVideoSize(is, width, height);
    // No width from the decoder yet, so the size probed at open stands in; that is 0 x 0 too if
    // the probe failed.
    if (*width == 0) {
        *width = m_headerSize[n].cx;
        *height = m_headerSize[n].cy;
    }
}

void KFFMpegPlayer::GetWindowSize(int n, int* width, int* height) const
{
    *width = 0;
    *height = 0;
    // A closed channel reports 0 x 0 although m_rcWnd still holds its placement.
    if (!StateOf(n))
        return;
    std::lock_guard lock(m_rcWndLock);
    *width = m_rcWnd[n].right - m_rcWnd[n].left;
    *height = m_rcWnd[n].bottom - m_rcWnd[n].top;
}

int KFFMpegPlayer::CaptureFrame(int n, BYTE* buffer, int width, int height, int* stride)
{
    VideoState* is = StateOf(n);
    if (!is)
        return -1;
    // The 0 returned below says only that the channel was open, not that a frame was copied.
    FFMPCaptureFrame(is, buffer, width, height, stride);
    return 0;
}

int KFFMpegPlayer::CaptureRect(int n, BYTE* buffer, int x, int y, int* width, int* height, int* stride)
{
    VideoState* is = StateOf(n);
    if (!is)
        return -1;
    FFMPCaptureRect(is, buffer, x, y, width, height, stride);
    return 0;
}

int KFFMpegPlayer::CaptureRGB(int n, BYTE* buffer, int* width, int* height, int* stride)
{
    VideoState* is = StateOf(n);
    if (!is)
        return -1;
    FFMPCaptureRGB(is, buffer, width, height, stride);
    return 0;
}

void KFFMpegPlayer::Redisplay(int n) { FFMPRedisplay(StateOf(n)); }
bool KFFMpegPlayer::HasPicture(int n) const { return FFMPHasPicture(StateOf(n)); }
void KFFMpegPlayer::RedrawAll() { FFMPRedrawAll(); }
void KFFMpegPlayer::ResetRenderer() { FFMPResetRenderers(); }

BYTE* KFFMpegPlayer::CopySeiData(int length, BYTE* destination)
{
    FFMPCopySeiData(length, destination);
    return destination;
}

// Full screen moves the channel's own window: it becomes a child of the host, fills it, and later
// returns to m_pParent at the rectangle kept in m_rcWnd. keepOthersHidden matters only on the way
// back, where it leaves the other channels as they are and hides the restored one as well.
int KFFMpegPlayer::SetFullScreen(int n, int on, int keepOthersHidden)
{
    if (!Valid(n))
        return 0;
    RECT mainRect {};
    ::GetWindowRect(g_main_hwnd.load(), &mainRect);
    MONITORINFO monitor {};
    // GetMonitorInfoW fails unless the structure's size is filled in.
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromRect(&mainRect, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    SetScreenSize(width, height);

    VideoState* is = StateOf(n);
    // A closed channel still updates the screen size above, but its window and the host stay
    // untouched.
    if (!is)
        return 1;
    MovieWndDlg& window = *m_pMovieWnd[n];
    if (on) {
        for (int other = 0; other < kChannels; ++other)
            if (other != n)
                FFMPSetActive(StateOf(other), 0);
        FFMPSetFullScreenChannel(is, window.GetSafeHwnd(), 1);
        m_pFullScreenDlg->m_nChannel = n;
        // At the monitor's own origin: a monitor stacked above or below the primary one does not
        // start at y = 0.
        ::SetWindowPos(m_pFullScreenDlg->GetSafeHwnd(), HWND_TOP, screen.left, screen.top, width, height, 0);
        // Reparented before it is placed, because a child's position is relative to its parent: 0,
        // 0 now means the host's corner.
        window.SetParent(m_pFullScreenDlg.get());
        ::SetWindowPos(window.GetSafeHwnd(), HWND_TOP, 0, 0, width, height, 0);
        m_pFullScreenDlg->ShowWindow(SW_SHOW);
        for (int other = 0; other < kChannels; ++other)
            if (other != n)
                ShowWindow(other, SW_HIDE);
    } else {
        if (!keepOthersHidden)
            for (int other = 0; other < kChannels; ++other)
                if (other != n)
                    FFMPSetActive(StateOf(other), 1);
        FFMPSetFullScreenChannel(is, window.GetSafeHwnd(), 0);
        // Back under the main window first, so that the saved rectangle is read in that window's
        // client coordinates.
        window.SetParent(m_pParent);
        // Copied out so that the lock is free during SetWindowPos, which sends messages at once; a
        // handler that called MoveWindow would lock the same non-recursive mutex again.
        const RECT saved = [&] {
            std::lock_guard lock(m_rcWndLock);
            return m_rcWnd[n];
        }();
        ::SetWindowPos(window.GetSafeHwnd(), HWND_TOP, saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top,
            keepOthersHidden ? SWP_HIDEWINDOW : 0);
        // Going full screen hid every other window, but only those with an open channel are shown
        // again.
        if (!keepOthersHidden)
            for (int other = 0; other < kChannels; ++other)
                if (other != n && StateOf(other))
                    ShowWindow(other, SW_SHOW);
        m_pFullScreenDlg->ShowWindow(SW_HIDE);
    }
    InvalidateWindow(n);
    return 1;
}

int KFFMpegPlayer::GetFullScreenChannel() const { return FFMPGetFullScreenChannel(); }

void KFFMpegPlayer::SetShow(int n, int show, int a, int b, int c, int d) { FFMPSetShow(StateOf(n), show, a, b, c, d); }
int KFFMpegPlayer::IsActive(int n) const { return FFMPIsActive(StateOf(n)); }
VideoState* KFFMpegPlayer::SetActive(int n, int active) { return FFMPSetActive(StateOf(n), active); }

void KFFMpegPlayer::SetZoomRect(int n, int left, int top, int right, int bottom)
{
    FFMPSetZoomRect(StateOf(n), left, top, right, bottom);
}

// Null for an unknown channel and before CreateWindows, so the window methods below test it first.
HWND KFFMpegPlayer::WindowOf(int n) const { return Valid(n) ? m_pMovieWnd[n]->GetSafeHwnd() : nullptr; }

void KFFMpegPlayer::MoveWindow(int n, int x, int y, int width, int height, UINT flags)
{
    if (!Valid(n))
        return;
    {
        std::lock_guard lock(m_rcWndLock);
        // Stored as edges: x 300, y 200, 320 x 180 becomes 300, 200, 620, 380. It is recorded even
        // when the window does not exist yet.
        m_rcWnd[n] = { x, y, x + width, y + height };
    }
    if (HWND window = WindowOf(n))
        ::SetWindowPos(window, HWND_TOP, x, y, width, height, flags);
}

void KFFMpegPlayer::ShowWindow(int n, int showCommand)
{
    if (HWND window = WindowOf(n))
        ::ShowWindow(window, showCommand);
}

int KFFMpegPlayer::IsWindowVisible(int n) const
{
    HWND window = WindowOf(n);
    // Windows also counts the parents, so a shown channel inside a hidden main window gives 0.
    return window && ::IsWindowVisible(window) ? 1 : 0;
}

void KFFMpegPlayer::InvalidateWindow(int n)
{
    if (HWND window = WindowOf(n))
        ::InvalidateRect(window, nullptr, FALSE);
}
