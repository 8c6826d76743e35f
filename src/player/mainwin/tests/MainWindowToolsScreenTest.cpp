// The magnifier, the side panel, the still capture and the backup on a real X11 screen, by a
// person's clicks through xdotool, while a recording of four coloured quadrants is shown.
// Skips when Xvfb or xdotool is missing.
#include "PlayingMainWindow.h"

#include "ChannelGeometry.h"
#include "MovieWndDlg.h"
#include "ProgramResources.h"
#include "ResourceIds.h"
#include "ThemeListBox.h"
#include "VeskPlayerDlg2.h"
#include "backends/gtk/GtkBackend.h"
#include "shell/ShellHost.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace player::testing {
namespace {

namespace fs = std::filesystem;

class MainWindowToolsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        morvel::RegisterProgramResources();
        StartScreen(1920, 1080);
    }
    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        setenv("HOME", (m_home / "home").c_str(), 1);
        fs::create_directories(m_home / "home");
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        auto shell = std::make_unique<morvel::ScriptedShellHost>();
        m_shell = shell.get();
        morvel::ShellHost::Install(std::move(shell));
    }
    void TearDown() override
    {
        const HWND shown = m_window.GetSafeHwnd();
        if (shown)
            m_window.DestroyWindow();
        EXPECT_TRUE(PumpUntil([&] { return !s_backend->IsOnScreen(shown); }));
        morvel::ShellHost::Install(nullptr);
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
    }

    static void Click(POINT screen, int button = 1) { Xdotool(MoveTo(screen) + " click " + std::to_string(button)); }
    // The colour the screen shows at a client point of a window.
    COLORREF ScreenAt(CWnd& window, POINT client)
    {
        window.ClientToScreen(&client);
        const auto pixels = s_backend->CaptureScreen(RECT { client.x, client.y, client.x + 1, client.y + 1 });
        if (pixels.empty())
            return CLR_INVALID;
        return RGB((pixels[0] >> 16) & 0xFF, (pixels[0] >> 8) & 0xFF, pixels[0] & 0xFF);
    }
    bool ViewShows(POINT at, COLORREF colour)
    {
        return PumpUntil([&] { return Near(ScreenAt(m_window.m_MagnifierView, at), colour); });
    }
    int WindowWidth()
    {
        CRect rect;
        m_window.GetWindowRect(&rect);
        return rect.Width();
    }
    // A row of the right-click list, opened by a right click at `channelPoint`.
    void ChooseFromRightClickList(POINT channelPoint, int row)
    {
        Click(channelPoint, 3);
        ASSERT_TRUE(PumpUntil([&] { return m_window.m_pPopupList && m_window.m_pPopupList->IsWindowVisible(); }));
        ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(m_window.m_pPopupList->GetSafeHwnd()); }));
        CRect list;
        m_window.m_pPopupList->GetWindowRect(&list);
        Click({ list.left + 40, list.top + row * 23 + 11 });
        ASSERT_TRUE(PumpUntil([&] { return !m_window.m_pPopupList->IsWindowVisible(); }));
    }

    morvel::testing::ScratchFolder m_home;
    morvel::ScriptedShellHost* m_shell { nullptr };
    CVeskPlayerDlg2 m_window;
};

TEST_F(MainWindowToolsScreen, MagnifierPanelCaptureAndBackupByHand)
{
    ASSERT_TRUE(m_window.Create(CVeskPlayerDlg2::IDD));
    m_window.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_window.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(m_window.GetSafeHwnd()); }));

    // The front file shown paused in the video area, as playback leaves it.
    KFFMpegPlayer& player = *m_window.m_pPlayer;
    ASSERT_EQ(player.Init(), 1);
    CRect client;
    m_window.GetClientRect(&client);
    const CRect area = SingleChannelRect(VideoArea(client, true), SIZE { 640, 480 });
    player.MoveWindow(0, area.left, area.top, area.Width(), area.Height(), 0);
    player.ShowWindow(0, SW_SHOW);
    player.m_strPath[0] = CString(Recordings().front.c_str());
    ASSERT_NE(player.Open(1920, 1080), 0);
    CWnd* front = player.m_pMovieWnd[0].get();
    ASSERT_TRUE(PumpUntil([&] { return Near(ScreenAt(*front, { area.Width() / 4, area.Height() / 4 }), kRed); }));
    player.Pause(0);
    m_window.m_nPlayState = PlayStatePause;
    m_window.m_nChannelCount = 1;
    m_window.m_strPlayFile = player.m_strPath[0];
    m_window.m_strFileName = CString(Recordings().front.filename().c_str());
    m_window.m_PlayList.InsertItem(0, L"20200101_120000");

    const auto onFront = [&](double videoX, double videoY) {
        POINT p { static_cast<int>(videoX * area.Width() / 640), static_cast<int>(videoY * area.Height() / 480) };
        front->ClientToScreen(&p);
        return p;
    };

    // 1. A click on the front channel's red quadrant shows it in the view.
    Click(onFront(160, 120));
    EXPECT_TRUE(ViewShows({ 150, 150 }, kRed));

    // 2. Zoom on, then clicks 40 video pixels left of the red-green boundary: 1.5 times, 3 times.
    Click(Centre(*m_window.GetSkinCtrl(IDC_BTN_RESIZE)));
    ASSERT_TRUE(PumpUntil([&] { return m_window.m_bResizeOn != FALSE; }));
    Click(onFront(280, 120));
    ASSERT_TRUE(PumpUntil([&] { return m_window.m_nZoomStep == 2; }));
    EXPECT_TRUE(ViewShows({ 200, 150 }, kRed)) << "1.5 times: the boundary 60 pixels right of the centre";
    EXPECT_TRUE(ViewShows({ 250, 150 }, kGreen));
    // Lower in the same quadrant: a second press on the first's place would pair into a double
    // click, which the channel window ignores.
    Click(onFront(280, 140));
    ASSERT_TRUE(PumpUntil([&] { return m_window.m_nZoomStep == 1; }));
    EXPECT_TRUE(ViewShows({ 250, 150 }, kRed)) << "3 times: the boundary 120 pixels right of the centre";

    // 3. The side panel folds and spreads. Each click waits until the server shows the window at
    // its new width.
    const int spread = WindowWidth();
    // The button is narrow and tall and stays about where it was: the second press lands 20
    // pixels below the first, so the two never pair into a double click.
    const POINT expand = Centre(*m_window.GetSkinCtrl(IDC_BTN_EXPAND));
    Click({ expand.x, expand.y - 10 });
    ASSERT_TRUE(PumpUntil([&] { return WindowWidth() == spread - 308; })) << WindowWidth();
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(m_window.GetSafeHwnd()); }));
    const POINT folded = Centre(*m_window.GetSkinCtrl(IDC_BTN_EXPAND));
    Click({ folded.x, folded.y + 10 });
    ASSERT_TRUE(PumpUntil([&] { return WindowWidth() == spread; })) << WindowWidth();
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(m_window.GetSafeHwnd()); }));

    // 4. Right click, Capture, save.
    const fs::path capture = m_home / "capture.jpg";
    m_shell->QueueAnswer(capture.wstring());
    ChooseFromRightClickList(onFront(480, 360), 2);
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(capture) && fs::file_size(capture) > 0; }));

    // 5. Right click, Backup.
    ChooseFromRightClickList(onFront(480, 360), 3);
    EXPECT_TRUE(PumpUntil([&] { return fs::exists(m_home / "home" / "Backup" / Recordings().front.filename()); }));
}

} // namespace
} // namespace player::testing
