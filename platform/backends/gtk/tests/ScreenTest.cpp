// The window manager on a real X11 screen: an Xvfb server of the test's own, input from xdotool.

#include "testing/GtkScreenTest.h"

#include "backends/gtk/GtkBackend.h"
#include "controls/ControlDefs.h"
#include "controls/StandardControls.h"
#include "gdi/LayeredWindow.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"
#include "start/PlatformStart.h"
#include "testing/DemoDialog.h"
#include "testing/PaintWindow.h"
#include "user/User.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace morvel::gtk {
namespace {

using morvel::gdi::testing::DemoDialog;
using morvel::gdi::testing::PaintWindow;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPlayId = 1001;
constexpr COLORREF kKey = RGB(255, 0, 255);

class ScreenTest : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartPlatform();
        // The choosers keep their settings in memory, away from the user's session.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        StartScreen(kScreenWidth, kScreenHeight);
    }

    void TearDown() override
    {
        for (HWND hwnd : m_windows)
            DestroyWindow(hwnd);
        PaintWindow::Reset();
        // The next test's windows and screen reads find these gone from the server.
        for (HWND hwnd : m_windows)
            EXPECT_TRUE(PumpUntil([hwnd] { return !s_backend->IsOnScreen(hwnd); }));
    }

    HWND Track(HWND hwnd)
    {
        m_windows.push_back(hwnd);
        return hwnd;
    }

    static bool OnScreen(HWND hwnd)
    {
        return PumpUntil([hwnd] { return s_backend->IsOnScreen(hwnd); });
    }


    static void MoveTo(POINT screen) { Xdotool(GtkScreenTest::MoveTo(screen)); }

private:
    std::vector<HWND> m_windows;
};

// What the test windows saw.
struct Seen {
    std::wstring typed;
    std::vector<int> keys;
    bool clicked { false };
    bool hover { false };
    bool leave { false };
    bool tracking { false };
};
Seen g_seen;

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kPlayId && HIWORD(wParam) == BN_CLICKED)
            g_seen.clicked = true;
        return 0;
    case WM_MOUSEMOVE:
        if (!g_seen.tracking) {
            TRACKMOUSEEVENT track { sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, hwnd, 100 };
            g_seen.tracking = TrackMouseEvent(&track) != FALSE;
        }
        return 0;
    case WM_LBUTTONDOWN:
        // A window without a caption is moved by the system's own loop, started as for a caption.
        if (GetWindowLongPtrW(hwnd, GWLP_USERDATA)) {
            POINT at { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
            ClientToScreen(hwnd, &at);
            PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        }
        return 0;
    case WM_KEYDOWN:
        g_seen.keys.push_back(static_cast<int>(wParam));
        return 0;
    case WM_CHAR:
        g_seen.typed += static_cast<wchar_t>(wParam);
        return 0;
    case WM_MOUSEHOVER:
        g_seen.hover = true;
        return 0;
    case WM_MOUSELEAVE:
        g_seen.leave = true;
        g_seen.tracking = false;
        return 0;
    case WM_PAINT: {
        // The popup's right edge is cut out by its colour key.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        client.left = client.right - 20;
        HBRUSH key = CreateSolidBrush(kKey);
        FillRect(dc, &client, key);
        DeleteObject(key);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void RegisterTestClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = TestWindowProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = L"ScreenTestWindow";
        return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
}

POINT CentreOf(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

TEST_F(ScreenTest, ButtonClickHoverAndLeaveArriveFromTheServer)
{
    RegisterStandardControls();
    RegisterTestClass();
    g_seen = {};
    HWND dialog = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Screen test", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100, 300, 200,
                                        nullptr, nullptr, nullptr, nullptr));
    HWND play = CreateWindowExW(0, L"Button", L"Play", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 120, 30, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kPlayId)), nullptr, nullptr);
    HWND popup = Track(CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ScreenTestWindow", L"Popup",
                                       WS_POPUP | WS_VISIBLE, 500, 100, 160, 80, dialog, nullptr, nullptr, nullptr));
    ASSERT_TRUE(dialog && play && popup);
    SetLayeredWindowAttributes(popup, kKey, 255, LWA_COLORKEY);
    ASSERT_TRUE(OnScreen(dialog));
    ASSERT_TRUE(OnScreen(popup));

    MoveTo(CentreOf(play));
    Xdotool("click 1");
    EXPECT_TRUE(PumpUntil([] { return g_seen.clicked; })) << "no BN_CLICKED from a click on the button";

    // Resting on the popup hovers; going off to the bare desktop leaves.
    RECT popupRect;
    GetWindowRect(popup, &popupRect);
    MoveTo({ popupRect.left + 30, popupRect.top + 30 });
    MoveTo({ popupRect.left + 31, popupRect.top + 31 });
    EXPECT_TRUE(PumpUntil([] { return g_seen.hover; })) << "no WM_MOUSEHOVER over the popup";
    MoveTo({ 800, 600 });
    EXPECT_TRUE(PumpUntil([] { return g_seen.leave; })) << "no WM_MOUSELEAVE after leaving the popup";
}

// Plain keys keep their virtual keys and TranslateMessage makes their characters; text the
// input method commits (here a Hangul syllable) arrives as characters after VK_PROCESSKEY.
TEST_F(ScreenTest, TypedTextReachesTheFocusedWindow)
{
    RegisterTestClass();
    g_seen = {};
    HWND window = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Typing", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                        nullptr, nullptr));
    ASSERT_TRUE(OnScreen(window));
    SetFocus(window);
    // Without a window manager the keyboard follows the pointer.
    MoveTo(CentreOf(window));
    Xdotool("type --delay 20 'aB1'");
    Xdotool("key Return");
    EXPECT_TRUE(PumpUntil([] { return g_seen.typed == L"aB1\r"; })) << "typed so far: " << g_seen.typed.size() << " characters";
    EXPECT_NE(std::find(g_seen.keys.begin(), g_seen.keys.end(), 'A'), g_seen.keys.end());
    EXPECT_NE(std::find(g_seen.keys.begin(), g_seen.keys.end(), VK_RETURN), g_seen.keys.end());

    g_seen.typed.clear();
    g_seen.keys.clear();
    // A character outside the keyboard's map is typed on a key xdotool binds for it and unbinds
    // once its delay has passed; the key must be translated before that, which a busy machine
    // can miss at 20 ms.
    Xdotool("type --delay 1000 '한'");
    EXPECT_TRUE(PumpUntil([] { return g_seen.typed == L"한"; })) << "typed so far: " << g_seen.typed.size() << " characters";
    EXPECT_NE(std::find(g_seen.keys.begin(), g_seen.keys.end(), 0xE5), g_seen.keys.end());
}

TEST_F(ScreenTest, WindowWithoutCaptionIsDraggedByTheSystemLoop)
{
    RegisterTestClass();
    HWND window = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Drag", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, nullptr, nullptr,
                                        nullptr, nullptr));
    SetWindowLongPtrW(window, GWLP_USERDATA, 1);
    ASSERT_TRUE(OnScreen(window));
    MoveTo({ 150, 150 });
    Xdotool("mousedown 1");
    // The loop takes the mouse once the press is served; moves before that would not drag.
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == window; })) << "the press started no move loop";
    RECT rect {};
    bool following = true;
    for (int step = 1; following && step <= 5; ++step) {
        MoveTo({ 150 + step * 40, 150 + step * 20 });
        following = PumpUntil([&] {
            GetWindowRect(window, &rect);
            return rect.left == 100 + step * 40 && rect.top == 100 + step * 20;
        });
        EXPECT_TRUE(following) << "step " << step << ": the window is at " << rect.left << "," << rect.top;
    }
    Xdotool("mouseup 1");
    EXPECT_TRUE(PumpUntil([] { return GetCapture() == nullptr; })) << "the move loop kept the mouse after the release";
    GetWindowRect(window, &rect);
    EXPECT_TRUE(rect.left == 300 && rect.top == 200) << "the window is at " << rect.left << "," << rect.top;
    // The screen follows: the window's grey where it went, the black root where it was.
    std::vector<uint32_t> moved;
    std::vector<uint32_t> left;
    EXPECT_TRUE(PumpUntil([&] {
        moved = s_backend->CaptureScreen({ 310, 210, 311, 211 });
        left = s_backend->CaptureScreen({ 110, 110, 111, 111 });
        return moved.size() == 1 && left.size() == 1 && moved[0] == 0xFFC0C0C0u && left[0] == 0xFF000000u;
    }));
}

// The X window that has the keyboard, as xdotool names it.
std::string KeyboardFocus()
{
    std::string focus;
    if (FILE* pipe = popen("xdotool getwindowfocus 2>/dev/null", "r")) {
        char line[64] {};
        if (fgets(line, sizeof line, pipe))
            focus = line;
        pclose(pipe);
    }
    return focus;
}

// A popup that never takes activation (a tooltip) appears on the screen while the keyboard
// stays with the window it belongs to.
TEST_F(ScreenTest, NeverActivatedPopupLeavesTheKeyboardWithItsOwner)
{
    RegisterTestClass();
    g_seen = {};
    HWND owner = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                       nullptr, nullptr));
    ASSERT_TRUE(OnScreen(owner));
    SetFocus(owner);
    MoveTo(CentreOf(owner));
    // The keyboard as it stands once all the program asked of the server so far has reached it.
    ASSERT_TRUE(OnScreen(owner));
    const std::string before = KeyboardFocus();

    HWND popup = Track(CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ScreenTestWindow", L"Tip", WS_POPUP, 150, 320,
                                       120, 40, owner, nullptr, nullptr, nullptr));
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(OnScreen(popup));
    // The popup's grey body is on the screen where it was placed.
    std::vector<uint32_t> shown;
    EXPECT_TRUE(PumpUntil([&] {
        shown = s_backend->CaptureScreen({ 160, 330, 161, 331 });
        return shown.size() == 1 && shown[0] == 0xFFC0C0C0u;
    }));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(KeyboardFocus(), before);
    Xdotool("type --delay 20 'ok'");
    EXPECT_TRUE(PumpUntil([] { return g_seen.typed == L"ok"; })) << "typed so far: " << g_seen.typed.size() << " characters";
}

TEST_F(ScreenTest, ClipboardTextRoundTripsThroughTheServer)
{
    auto host = s_backend->MakeShellHost();
    ASSERT_TRUE(host->SetClipboardText(L"좌표 37.5665\t126.9780"));
    EXPECT_EQ(host->ClipboardText(), L"좌표 37.5665\t126.9780");
}

// SetCursorPos has moved the server's pointer by the time it returns: a person's next move (here
// xdotool's) is never overtaken by the warp.
TEST_F(ScreenTest, SetCursorPosHasMovedThePointerWhenItReturns)
{
    for (POINT point : { POINT { 10, 20 }, POINT { 517, 333 }, POINT { 1000, 700 }, POINT { 0, 0 } }) {
        ASSERT_TRUE(SetCursorPos(point.x, point.y));
        const std::string expected = "x:" + std::to_string(point.x) + " y:" + std::to_string(point.y) + " ";
        EXPECT_EQ(Output("xdotool getmouselocation").rfind(expected, 0), 0u) << expected;
        Output("xdotool mousemove 300 300");
    }
}

// The chooser appears on the screen while the owner is disabled; Escape cancels it.
TEST_F(ScreenTest, FolderChooserAppearsAndCancels)
{
    RegisterTestClass();
    HWND owner = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                                       nullptr, nullptr));
    ASSERT_TRUE(OnScreen(owner));
    ShellHost::Install(s_backend->MakeShellHost());
    bool ownerDisabled = false;
    bool chooserGone = false;
    std::thread user([&] {
        ownerDisabled = std::system("timeout 30 xdotool search --sync --name '^Select a Folder$' >/dev/null") == 0 && !IsWindowEnabled(owner);
        // Escape goes to the window under the pointer: the chooser, centred on the screen. A
        // chooser just shown may not take keys yet, so the key is pressed again while it stays.
        chooserGone = PressUntilGone("^Select a Folder$", 512, 384, "Escape");
    });
    BROWSEINFOW info;
    info.hwndOwner = owner;
    info.lpszTitle = L"Select a Folder";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    user.join();
    ShellHost::Install(nullptr);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_TRUE(chooserGone) << "Escape did not close the chooser";
    EXPECT_TRUE(ownerDisabled) << "the chooser was not seen, or its owner stayed enabled";
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The screen shows what the headless snapshot shows, pixel for pixel; the colour key's cut-out
// corners show the black root window behind.
TEST_F(ScreenTest, DialogOnScreenMatchesItsHeadlessSnapshot)
{
    DemoDialog demo = DemoDialog::Create(200, 150);
    Track(demo.dialog);
    ASSERT_TRUE(OnScreen(demo.dialog));
    // The snapshot is read once the dialog and its buttons have painted.
    ASSERT_TRUE(PumpUntil([&] {
        return !GetUpdateRect(demo.dialog, nullptr, FALSE) && !GetUpdateRect(demo.play, nullptr, FALSE) && !GetUpdateRect(demo.stop, nullptr, FALSE);
    }));
    const gdi::PresentedImage expected = gdi::PresentedPixels(demo.dialog);
    ASSERT_EQ(expected.width, DemoDialog::kWidth);

    RECT rect;
    GetWindowRect(demo.dialog, &rect);
    std::vector<uint32_t> screen;
    int different = -1;
    PumpUntil([&] {
        screen = s_backend->CaptureScreen(rect);
        if (screen.size() != expected.pixels.size())
            return false;
        different = 0;
        for (size_t i = 0; i < screen.size(); ++i) {
            const uint32_t shown = (expected.pixels[i] >> 24) == 0 ? 0xFF000000u : expected.pixels[i];
            different += screen[i] != shown;
        }
        return different == 0;
    });

    const std::string path = ::testing::TempDir() + "screen_demo_dialog.png";
    if (screen.size() == expected.pixels.size()) {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(screen.data()), CAIRO_FORMAT_ARGB32,
                                                                       expected.width, expected.height, expected.width * 4);
        cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
    }
    EXPECT_EQ(different, 0) << "the screen differs from the snapshot; it was saved as " << path;
}

// A shown window the program moves and resizes reaches its new place on the server some time
// later: the fixture's wait tells when, and no longer finds it where it stood or once hidden.
TEST_F(ScreenTest, TheServerShowsAMovedWindowAtItsNewPlace)
{
    RegisterTestClass();
    HWND window = Track(CreateWindowExW(0, L"ScreenTestWindow", L"Placed", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, nullptr, nullptr,
                                        nullptr, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsAt(window, { 100, 100, 300, 220 }); }));
    SetWindowPos(window, nullptr, 400, 300, 260, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(PumpUntil([&] { return ServerShowsWherePlaced(window); }));
    EXPECT_TRUE(ServerShowsAt(window, { 400, 300, 660, 460 }));
    EXPECT_FALSE(ServerShowsAt(window, { 100, 100, 300, 220 }));
    ShowWindow(window, SW_HIDE);
    EXPECT_TRUE(PumpUntil([&] { return !ServerShowsWherePlaced(window); })) << "a hidden window shows nowhere";
}

} // namespace
} // namespace morvel::gtk
