// The main window with recordings open in its facade, as playback leaves it: generated
// recordings whose pictures are four dim quadrants (red, green / blue, grey), the front channel
// shown in a 320 x 240 window, at half its size. HOME and the settings folder are the test's own.
#pragma once

#include "VeskPlayerDlg2.h"

#include "ProgramResources.h"
#include "gdi/LayeredWindow.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"
#include "testing/ScratchFolder.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace player::testing {

// The recordings, made once per run with the ffmpeg tool.
struct QuadrantRecordings {
    std::filesystem::path front; // 640 x 480, 10 fps, 12 s, "..._F_N.mp4"
    std::filesystem::path rear;  // 160 x 120, the partner "..._R_N.mp4"
};

inline const QuadrantRecordings& Recordings()
{
    static morvel::testing::ScratchFolder folder;
    static const QuadrantRecordings recordings = [] {
        const auto make = [](const std::filesystem::path& file, int width, int height) {
            const int w = width / 2, h = height / 2;
            std::ostringstream command;
            command << "ffmpeg -nostdin -v error -y";
            for (const char* colour : { "0x600000", "0x006000", "0x000060", "0x606060" })
                command << " -f lavfi -i color=c=" << colour << ":s=" << w << "x" << h << ":r=10:d=12";
            command << " -filter_complex '[0][1]hstack[t];[2][3]hstack[b];[t][b]vstack'"
                    << " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p '" << file.string() << "'";
            if (std::system(command.str().c_str()) != 0)
                throw std::runtime_error("fixture failed: " + command.str());
        };
        QuadrantRecordings made { folder / "20200101_120000_F_N.mp4", folder / "20200101_120000_R_N.mp4" };
        make(made.front, 640, 480);
        make(made.rear, 160, 120);
        return made;
    }();
    return recordings;
}

// The window with its protected handlers in reach.
class OpenMainWindow : public CVeskPlayerDlg2 {
public:
    using CVeskPlayerDlg2::OnBnClickedBtnExpand;
    using CVeskPlayerDlg2::OnBnClickedBtnLowResize;
    using CVeskPlayerDlg2::OnBnClickedBtnOnOff;
    using CVeskPlayerDlg2::OnBnClickedBtnResize;
    using CVeskPlayerDlg2::OnLbnSelchangePopupList;
    using CVeskPlayerDlg2::PreTranslateMessage;
};

class PlayingMainWindowTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        for (const char* name : { "HOME", "XDG_CONFIG_HOME" })
            if (const char* value = std::getenv(name))
                m_savedEnv.emplace_back(name, value);
        setenv("HOME", (m_home / "home").c_str(), 1);
        std::filesystem::create_directories(m_home / "home");
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        morvel::RegisterProgramResources();
        auto shell = std::make_unique<morvel::ScriptedShellHost>();
        m_shell = shell.get();
        morvel::ShellHost::Install(std::move(shell));
        m_window = std::make_unique<OpenMainWindow>();
        ASSERT_TRUE(m_window->Create(CVeskPlayerDlg2::IDD));
        m_window->ShowWindow(SW_SHOW);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_window && m_window->GetSafeHwnd())
            m_window->DestroyWindow();
        m_window.reset();
        PumpUntilIdle();
        morvel::ShellHost::Install(nullptr);
        unsetenv("HOME");
        unsetenv("XDG_CONFIG_HOME");
        for (const auto& [name, value] : m_savedEnv)
            setenv(name.c_str(), value.c_str(), 1);
        PlatformTest::TearDown();
    }

    // Opens the front file (and the rear one) in the facade and waits for the front picture,
    // then marks the window as playing or paused.
    void Play(bool withRear, int playState = PlayStatePause)
    {
        KFFMpegPlayer& player = *m_window->m_pPlayer;
        ASSERT_EQ(player.Init(), 1);
        player.MoveWindow(0, 0, 0, 320, 240, 0);
        player.ShowWindow(0, SW_SHOW);
        if (withRear) {
            player.MoveWindow(1, 320, 0, 320, 240, 0);
            player.ShowWindow(1, SW_SHOW);
        }
        player.m_strPath[0] = CString(Recordings().front.c_str());
        player.m_strPath[1] = withRear ? CString(Recordings().rear.c_str()) : CString();
        ASSERT_NE(player.Open(1920, 1080), 0);
        ASSERT_TRUE(WaitFor([&] { return HasPicture(0) && (!withRear || HasPicture(1)); }));
        if (playState == PlayStatePause)
            for (int channel = 0; channel < (withRear ? 2 : 1); ++channel)
                player.Pause(channel);
        m_window->m_nPlayState = playState;
        m_window->m_nChannelCount = withRear ? 2 : 1;
        m_window->m_strPlayFile = player.m_strPath[0];
        m_window->m_strFileName = CString(Recordings().front.filename().c_str());
        m_window->m_fPlayTime = player.GetDuration(0);
    }

    // The channel shows a picture: its centre is not black.
    bool HasPicture(int channel)
    {
        int width = 0, height = 0;
        m_window->m_pPlayer->GetVideoSize(channel, &width, &height);
        if (width <= 0)
            return false;
        std::vector<BYTE> pixels(size_t(width) * height * 4, 0);
        int stride = 0;
        m_window->m_pPlayer->CaptureFrame(channel, pixels.data(), width, height, &stride);
        const BYTE* centre = &pixels[(size_t(height / 2) * width + width / 2) * 4];
        return centre[0] || centre[1] || centre[2];
    }

    bool WaitFor(const std::function<bool()>& done, double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            PumpUntilIdle();
            if (std::chrono::steady_clock::now() > end)
                return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The presented colour at a client point of a child window of the main window.
    COLORREF ShownAt(CWnd& child, POINT client)
    {
        CRect window;
        m_window->GetWindowRect(&window);
        POINT screen = client;
        child.ClientToScreen(&screen);
        const morvel::gdi::PresentedImage image = morvel::gdi::PresentedPixels(m_window->m_hWnd);
        const int x = screen.x - window.left, y = screen.y - window.top;
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return CLR_INVALID;
        const uint32_t pixel = image.pixels[size_t(y) * image.width + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    morvel::testing::ScratchFolder m_home;
    morvel::ScriptedShellHost* m_shell { nullptr };
    std::unique_ptr<OpenMainWindow> m_window;
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
};

// The quadrants' colours.
inline constexpr COLORREF kRed = RGB(0x60, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 0x60, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 0x60);
inline constexpr COLORREF kGrey = RGB(0x60, 0x60, 0x60);

// Colours that are near each other after the video's compression.
inline bool Near(COLORREF actual, COLORREF expected, int tolerance = 24)
{
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance && std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance
        && std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

} // namespace player::testing
