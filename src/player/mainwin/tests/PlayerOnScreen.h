// The program itself on a real X11 screen: an Xvfb server of the test's own, a person's clicks,
// drags and keys through xdotool. The program runs in a session of its own (runtime and settings
// folders); the test reaches its window's state through the hand-over between copies, as a second
// start does. A suite starts its screen in SetUpTestSuite (GtkScreenTest::StartScreen).
#pragma once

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

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

inline const std::string kFirstStart = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_first_start.png";

class PlayerOnScreen : public morvel::testing::GtkScreenTest {
protected:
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
    // The exit code, or -1 while it still runs when `patience` is up (thirty seconds when none).
    int WaitForExit(pid_t pid, std::optional<std::chrono::milliseconds> patience = std::nullopt)
    {
        int code = -1;
        const auto ended = [&] {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) != pid)
                return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        };
        if (!patience) {
            WaitUntil(ended);
        } else {
            const auto deadline = std::chrono::steady_clock::now() + *patience;
            while (!ended() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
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
        const RECT at = XGeometry(m_window);
        return { at.left, at.top, at.right - at.left, at.bottom - at.top };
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
    // Clicks at a point of the window until the program ends, as a person clicks a close button
    // again that did not answer; its exit code, or -1 when it never ended.
    int ClickUntilEnded(pid_t pid, CPoint inWindow)
    {
        for (int click = 0; click < 15; ++click) {
            ClickAt(inWindow);
            if (const int code = WaitForExit(pid, std::chrono::seconds(2)); code != -1)
                return code;
        }
        return -1;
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
    // The screen's pixels of the window against a committed headless picture (the first start's
    // by default); 0 when equal, -1 when the sizes differ.
    int DifferenceFromSnapshot(const std::string& picture = kFirstStart)
    {
        const auto expected = morvel::testing::LoadPng(picture);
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
