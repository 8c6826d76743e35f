// The one object through which the main window plays recordings: it owns the four channel windows
// and the full-screen host, starts the engine once, opens the front and rear files and forwards
// every playback request to the engine with the channel's state. Channel arguments are 0 to 3;
// requests for a closed or unknown channel do nothing.
#pragma once

#include "Afx.h"

#include <array>
#include <memory>
#include <mutex>

class FullScreenDialog;
class MovieWndDlg;
struct VideoState;

class KFFMpegPlayer {
public:
    static constexpr int kChannels = 4;

    KFFMpegPlayer();
    // Closes the channels and stops the engine before the windows it draws into go.
    ~KFFMpegPlayer();
    KFFMpegPlayer(const KFFMpegPlayer&) = delete;
    KFFMpegPlayer& operator=(const KFFMpegPlayer&) = delete;

    // `parent` receives the channel windows' mouse messages; when it implements IPlayerMainWindow,
    // its state chooses their cursor and it takes back a full-screen channel.
    void CreateWindows(CWnd* parent);

    int Init();
    int Uninit();
    // Opens m_strPath[0] (with sound) and, when given, m_strPath[1]; 0 when the front file fails,
    // which also stops the engine. The size arguments are not used.
    int Open(int width, int height);
    int CountVideoStreams(const CString& path) const;
    void CloseAll();
    void Close(int n);

    VideoState* GetState(int n) const;
    int GetOpenCount() const;
    int IsChannelEnded(int n) const;

    void Resume(int n);
    void Pause(int n);
    void Step(int n);
    void Seek(int n, double seconds);
    void SetSpeed(int n, double rate);
    void SetVolume(int volume);
    void SetTimeOffset(double seconds);

    double GetDuration(int n) const;
    // Reads the channel's clock only: calling it changes nothing.
    double GetCurrentTime(int n) const;
    double GetPosition(int n) const;
    void GetVideoSize(int n, int* width, int* height) const;
    void GetWindowSize(int n, int* width, int* height) const;

    // 0, or -1 for an unknown or closed channel (the buffer is then untouched).
    int CaptureFrame(int n, BYTE* buffer, int width, int height, int* stride);
    int CaptureRect(int n, BYTE* buffer, int x, int y, int* width, int* height, int* stride);
    int CaptureRGB(int n, BYTE* buffer, int* width, int* height, int* stride);

    void Redisplay(int n);
    // Whether channel n has a picture that Redisplay would present.
    bool HasPicture(int n) const;
    void RedrawAll();
    void ResetRenderer();
    BYTE* CopySeiData(int length, BYTE* destination);

    // Shows channel n over the monitor nearest the main window, or gives it back; 0 for n > 3.
    int SetFullScreen(int n, int on, int keepOthersHidden);
    int GetFullScreenChannel() const;
    void SetShow(int n, int show, int a = 0, int b = 0, int c = 0, int d = 0);
    int IsActive(int n) const;
    VideoState* SetActive(int n, int active);
    void SetZoomRect(int n, int left, int top, int right, int bottom);
    void UpdateChannel(int, int, int) { }

    void MoveWindow(int n, int x, int y, int width, int height, UINT flags);
    void ShowWindow(int n, int showCommand);
    int IsWindowVisible(int n) const;
    void InvalidateWindow(int n);

    std::array<VideoState*, kChannels> m_pVideoState {};
    CString m_strFolder;
    std::array<CString, kChannels> m_strPath;
    // Written by the user-interface thread, read by the magnifier's worker: under m_rcWndLock.
    std::array<RECT, kChannels> m_rcWnd {};
    std::array<std::unique_ptr<MovieWndDlg>, kChannels> m_pMovieWnd;
    std::unique_ptr<FullScreenDialog> m_pFullScreenDlg;
    CWnd* m_pParent { nullptr };
    int m_bInit { 0 };

private:
    mutable std::mutex m_rcWndLock;
    static bool Valid(int n) { return n >= 0 && n < kChannels; }
    VideoState* StateOf(int n) const { return Valid(n) ? m_pVideoState[n] : nullptr; }
    HWND WindowOf(int n) const;
    VideoState* OpenChannel(int n, int audioDisable);

    // Picture sizes read from the files' headers at open, until the decoder reports its own.
    std::array<SIZE, kChannels> m_headerSize {};
};
