// A test suite on an X screen of its own: an Xvfb server, the GTK backend on it and xdotool to
// drive it. Every test of the suite skips, saying why, when Xvfb, xdotool or GTK is missing.
//
//     class MyScreen : public morvel::testing::GtkScreenTest {
//     protected:
//         static void SetUpTestSuite() { StartScreen(800, 600); }
//     };
#pragma once

#include "Afx.h"
#include "backends/gtk/GtkBackend.h"
#include "testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvel::testing {

class GtkScreenTest : public ::testing::Test {
protected:
    // Whether a window manager runs on the screen: a bare X server, or one managed by openbox as
    // a person's desktop is, which iconifies, restores, frames and resizes windows.
    enum class Desktop { Bare, Managed };
    // Starts the platform and the server (and its window manager) and installs the backend on it;
    // on failure s_problem says why.
    static void StartScreen(int width, int height, Desktop desktop = Desktop::Bare);
    static void StopScreen();
    static void TearDownTestSuite() { StopScreen(); }
    void SetUp() override;

    // Serves the thread's messages until `done` holds (true) or thirty seconds pass (false).
    static bool PumpUntil(const std::function<bool()>& done);
    // The same as the program's message loop serves them: each message is offered to
    // PreTranslateMessage first (keyboard filters, dialog keys).
    static bool PumpAsProgramUntil(const std::function<bool()>& done);
    // Serves the thread's messages for a while.
    static void Pump(int milliseconds);
    // Any thread, serving no messages: looks at `done` until it holds (true) or thirty seconds
    // pass (false). For a person's thread waiting on what the UI thread or the screen shows.
    static bool WaitUntil(const std::function<bool()>& done);
    // Runs a shell command ("xdotool key Return"), any thread: its exit status, -1 when it did not
    // end by itself. One that does not end within thirty seconds is stopped and fails the test,
    // naming the command.
    static int Run(const std::string& command);
    // Runs xdotool with these arguments ("mousemove --sync 10 20"); a failure fails the test.
    static void Xdotool(const std::string& arguments);
    // What a shell command prints ("xdotool search --name ..."), any thread; stopped as Run's.
    static std::string Output(const std::string& command);
    // xdotool's words for a screen point ("10 20"), and those that move the pointer to it and
    // wait until it is there.
    static std::string At(POINT screen) { return std::to_string(screen.x) + " " + std::to_string(screen.y); }
    static std::string MoveTo(POINT screen);
    // A window's centre on the screen, and a client point of it on the screen.
    static POINT Centre(CWnd& window);
    static POINT ScreenPoint(CWnd& window, int x, int y);
    // A tooltip window of the program that shows, or null.
    static HWND ShownTip();
    // True once the screen shows what a top-level window has painted: at every opaque pixel that
    // no window above it covers, the screen and the window's presented picture agree. For a
    // picture of a window after it has painted; pixels a layered window blends are not compared.
    static bool ShowsWhatItPainted(HWND topLevel);
    // True once the X server has the top-level window mapped at `screen`, where a person's pointer
    // finds it. The program moves, resizes, maximises and restores its windows at once and the
    // server follows some time later: a click in between lands where the window was. The server
    // knows the window by its title. Any thread.
    static bool ServerShowsAt(HWND topLevel, const RECT& screen);
    // The same at the window's rectangle of the moment: wait on it before a click that follows a
    // move, resize, maximise or full screen.
    static bool ServerShowsWherePlaced(HWND topLevel);
    // Saves what the screen shows inside `rect` as a PNG; false when it cannot be read or written.
    static bool SaveScreenPng(const RECT& rect, const std::string& path);
    // As a person answers a dialog by its keys: once a window titled `title` (a regular expression)
    // shows, presses `keys` with the pointer at (x, y), and again while it stays, since a dialog just
    // shown may not take keys yet on a busy machine. False when it never showed or never went.
    // Safe on a thread of its own.
    static bool PressUntilGone(const std::string& title, int x, int y, const std::string& keys);

    // The X window the screen shows `topLevel` in, as xdotool names it ("12582913"); empty while
    // it has none.
    static std::string XWindowOf(HWND topLevel);
    // Where the server shows the X window `id`: its own rectangle on the screen, without a
    // window manager's frame.
    static RECT XGeometry(const std::string& id);

    static inline std::unique_ptr<XvfbServer> s_server;
    static inline pid_t s_windowManager { -1 };
    static inline gtk::GtkBackend* s_backend { nullptr };
    static inline std::string s_problem;
};

// A PNG's pixels (0xAARRGGBB, rows top down), as committed pictures hold them.
struct PngPicture {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
// The picture in the PNG file `path`; nothing when it cannot be read.
std::optional<PngPicture> LoadPng(const std::string& path);

// Saves `width` x `height` screen pixels (0x00RRGGBB, rows top down) as a PNG; false when the
// count does not match or the file cannot be written.
bool SavePixelsPng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path);

} // namespace morvel::testing
