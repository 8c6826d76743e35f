// The program on a real X11 screen: an Xvfb server of the test's own, a person's clicks, drags
// and keys through xdotool. The program runs in a session of its own (runtime and settings
// folders); the test reaches its window's state through the hand-over between copies, as a
// second start does. Skips when Xvfb or xdotool is missing.
#include "ProgramResources.h"
#include "VeskPlayerDlg2.h"
#include "ResourceIds.h"
#include "backends/gtk/GtkBackend.h"
#include "shell/WindowHandOver.h"
#include "testing/TempFile.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include "Afx.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

const std::string kFirstStart = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_first_start.png";

class MainWindowScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(1920, 1080); }

    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        std::filesystem::permissions(m_session.folder(), std::filesystem::perms::owner_all);
        for (const char* name : { "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME" })
            setenv(name, m_session.folder().c_str(), 1);
        setenv("MORVEL_BACKEND", "gtk", 1);
        morvel::InstallForeignWindowLink();
    }
    void TearDown() override
    {
        for (pid_t pid : m_running) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        setenv("MORVEL_BACKEND", "headless", 1);
    }

    pid_t Start()
    {
        std::string program = MORVEL_PLAYER;
        char* argv[] = { program.data(), nullptr };
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        m_running.push_back(pid);
        return pid;
    }
    int WaitForExit(pid_t pid)
    {
        int code = -1;
        WaitUntil([&] {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) != pid)
                return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        });
        if (code >= 0)
            std::erase(m_running, pid);
        return code;
    }

    // Waits for the player's window on the screen and keeps its X id.
    bool WaitForWindow()
    {
        return WaitUntil([&] {
            m_window = Output("xdotool search --onlyvisible --name '^MORVEL Player$' 2>/dev/null | head -n 1");
            while (!m_window.empty() && m_window.back() == '\n')
                m_window.pop_back();
            return !m_window.empty();
        });
    }

    // The X window of the player and its place on the screen.
    struct Geometry {
        int x { 0 }, y { 0 }, width { 0 }, height { 0 };
        CRect Rect() const { return CRect(x, y, x + width, y + height); }
    };
    Geometry WindowGeometry() const
    {
        std::istringstream lines(Output("xdotool getwindowgeometry --shell " + m_window + " 2>/dev/null"));
        Geometry geometry;
        for (std::string line; std::getline(lines, line);) {
            const auto value = [&](const char* key) { return line.rfind(key, 0) == 0 ? std::stoi(line.substr(std::strlen(key))) : -1; };
            if (int v = value("X="); v >= 0) geometry.x = v;
            if (int v = value("Y="); v >= 0) geometry.y = v;
            if (int v = value("WIDTH="); v >= 0) geometry.width = v;
            if (int v = value("HEIGHT="); v >= 0) geometry.height = v;
        }
        return geometry;
    }
    // Presses at a point of the window, drags by (dx, dy) in steps as a hand does, lets go and
    // waits until the window stands where the drag puts it, `expected`. Each press lands apart
    // from the one before, so that none makes a double click however quickly they follow.
    void Drag(CPoint inWindow, int dx, int dy, const CRect& expected)
    {
        const Geometry at = WindowGeometry();
        const CPoint press(at.x + inWindow.x, at.y + inWindow.y);
        if (m_lastPress && std::abs(press.x - m_lastPress->x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
            && std::abs(press.y - m_lastPress->y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2)
            ADD_FAILURE() << "a press at " << press.x << "," << press.y << " makes a double click with the one before";
        m_lastPress = press;
        Xdotool(MoveTo(press) + " mousedown 1");
        for (int step = 1; step <= 5; ++step)
            Xdotool(MoveTo(CPoint(press.x + dx * step / 5, press.y + dy * step / 5)));
        Xdotool("mouseup 1");
        // The caller's checks say where it stands when it never gets there.
        WaitUntil([&] { return WindowGeometry().Rect() == expected; });
    }
    void ClickAt(CPoint inWindow)
    {
        const Geometry at = WindowGeometry();
        Xdotool(MoveTo(CPoint(at.x + inWindow.x, at.y + inWindow.y)) + " click 1");
    }
    // Where a control of the main window lies in a window of this size: the same window laid
    // out here, screenless, against the same skin. The main window shows itself once made: on
    // the screen it would lie over the player's window, and take the click meant for the player,
    // until the screen got round to removing it.
    static CRect ControlPlace(int id, CSize windowSize)
    {
        auto screen = morvel::Backend::Install(nullptr);
        morvel::RegisterProgramResources();
        CVeskPlayerDlg2 window;
        window.Create(CVeskPlayerDlg2::IDD);
        window.SetWindowPos(nullptr, 0, 0, windowSize.cx, windowSize.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect rect;
        window.GetSkinCtrl(id)->GetWindowRect(&rect);
        window.ScreenToClient(&rect);
        window.DestroyWindow();
        morvel::Backend::Install(std::move(screen));
        return rect;
    }
    // The screen's pixels of the window against the committed headless picture; 0 when equal.
    int DifferenceFromSnapshot()
    {
        const auto expected = morvel::testing::LoadPng(kFirstStart);
        const Geometry at = WindowGeometry();
        if (!expected || at.width != expected->width || at.height != expected->height)
            return -1;
        const std::vector<uint32_t> shown = s_backend->CaptureScreen(at.Rect());
        if (shown.size() != expected->pixels.size())
            return -1;
        int different = 0;
        // Pixels the colour key cuts out show whatever lies behind the window.
        for (size_t i = 0; i < shown.size(); ++i)
            different += (expected->pixels[i] >> 24) != 0 && expected->pixels[i] != shown[i];
        return different;
    }

    morvel::testing::TempFile m_session { "unused" };
    std::vector<pid_t> m_running;
    std::string m_window;
    std::optional<CPoint> m_lastPress;
};

TEST_F(MainWindowScreen, APersonMovesResizesMinimisesAndEndsThePlayer)
{
    const pid_t player = Start();
    ASSERT_TRUE(WaitForWindow()) << "the window never appeared";

    // The first start looks on the screen as the headless snapshot does.
    int difference = -1;
    EXPECT_TRUE(WaitUntil([&] { return (difference = DifferenceFromSnapshot()) == 0; }))
        << difference << " pixels differ from " << kFirstStart;

    // The window carries the program's icon for the window manager.
    if (morvel::XvfbServer::ToolInstalled("xprop")) {
        EXPECT_NE(Output("xprop -id " + m_window + " _NET_WM_ICON").find("32 x 32"), std::string::npos);
    }

    // A press on an empty spot of the client area drags the window.
    const Geometry start = WindowGeometry();
    Drag(CPoint(300, 150), 60, 40, CRect(CPoint(start.x + 60, start.y + 40), CSize(start.width, start.height)));
    Geometry moved = WindowGeometry();
    EXPECT_EQ(moved.x, start.x + 60);
    EXPECT_EQ(moved.y, start.y + 40);

    // Brought within 19 pixels of the screen's left edge, it snaps to it.
    Drag(CPoint(300, 150), -(moved.x - 19), 0, CRect(CPoint(0, moved.y), CSize(moved.width, moved.height)));
    EXPECT_EQ(WindowGeometry().x, 0);

    // The grip resizes, never below the minimum. The window already has its minimum size, so
    // this drag changes nothing there is to wait for; the next drag, pressed on the grip of a
    // window of the minimum size, misses it unless the window kept that size.
    Geometry before = WindowGeometry();
    Drag(CPoint(before.width - 4, before.height - 4), -300, -300, CRect(CPoint(before.x, before.y), CSize(1170, 800)));
    Geometry resized = WindowGeometry();
    EXPECT_EQ(resized.width, 1170);
    EXPECT_EQ(resized.height, 800);
    Drag(CPoint(resized.width - 10, resized.height - 10), 50, 40, CRect(CPoint(resized.x, resized.y), CSize(1220, 840)));
    EXPECT_EQ(WindowGeometry().width, 1220);
    EXPECT_EQ(WindowGeometry().height, 840);

    // Enter and Esc do not close it: once the player has served the click on BtnMin and the
    // second start's request that follow them, it still runs.
    Xdotool(MoveTo(CPoint(WindowGeometry().x + 300, WindowGeometry().y + 150)));
    Xdotool("key --clearmodifiers Return Escape");

    // BtnMin minimises it; a second start restores it and ends.
    HWND running = FindWindowW(nullptr, L"MORVEL Player");
    ASSERT_NE(running, nullptr);
    const CSize size(WindowGeometry().width, WindowGeometry().height);
    ClickAt(ControlPlace(IDC_BTN_MIN, size).CenterPoint());
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(running) != FALSE; })) << "BtnMin did not minimise";
    EXPECT_EQ(WaitForExit(Start()), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(running); })) << "the second start did not restore the first";
    EXPECT_EQ(waitpid(player, nullptr, WNOHANG), 0) << "Enter or Esc ended the player";

    // BtnExit ends the program successfully.
    ClickAt(ControlPlace(IDC_BTN_EXIT, size).CenterPoint());
    EXPECT_EQ(WaitForExit(player), 0);
}

// Alt+F4 is the same request as the close button (and as the window manager's close, which
// asks the window through the same system command): the program ends successfully.
TEST_F(MainWindowScreen, AltF4EndsThePlayerSuccessfully)
{
    const pid_t player = Start();
    ASSERT_TRUE(WaitForWindow()) << "the window never appeared";
    const Geometry at = WindowGeometry();
    // No window manager: the keyboard goes to the window under the pointer.
    Xdotool(MoveTo(CPoint(at.x + 300, at.y + 150)));
    Xdotool("key --clearmodifiers alt+F4");
    EXPECT_EQ(WaitForExit(player), 0);
}

} // namespace
