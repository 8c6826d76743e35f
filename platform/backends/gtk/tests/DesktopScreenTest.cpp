// What a desktop does to a window on its own reaches the window tree: a window manager's iconify
// and restore, a resize or move from outside, the window's least size. Built twice: on a bare X
// server (MORVEL_MANAGED_DESKTOP 0) and on one that openbox manages (1).

#include "testing/GtkScreenTest.h"

#include "start/PlatformStart.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel::gtk {
namespace {

constexpr bool kManaged = MORVEL_MANAGED_DESKTOP != 0;
constexpr wchar_t kTitle[] = L"Desktop test";
constexpr SIZE kLeast { 250, 150 };

// What the test window heard.
struct Heard {
    std::vector<std::pair<WPARAM, SIZE>> sizes;  // WM_SIZE: kind, client size
    std::vector<WPARAM> commands;                // WM_SYSCOMMAND
    int presses { 0 };
};
Heard g_heard;

LRESULT CALLBACK DesktopTestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        g_heard.sizes.push_back({ wParam, { LOWORD(lParam), HIWORD(lParam) } });
        break;
    case WM_SYSCOMMAND:
        g_heard.commands.push_back(wParam & 0xFFF0);
        break;
    case WM_LBUTTONDOWN:
        ++g_heard.presses;
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = { kLeast.cx, kLeast.cy };
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class DesktopScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        StartPlatform();
        StartScreen(1024, 768, kManaged ? Desktop::Managed : Desktop::Bare);
    }

    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (IsSkipped())
            return;
        static const bool registered = [] {
            WNDCLASSEXW wc {};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DesktopTestProc;
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
            wc.lpszClassName = L"DesktopTestWindow";
            return RegisterClassExW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        g_heard = {};
        m_window = CreateWindowExW(0, L"DesktopTestWindow", kTitle, WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(m_window); })) << "the window never showed";
        ASSERT_TRUE(PumpUntil([&] { return !(m_id = XWindowOf(m_window)).empty(); }));
        // A window manager may place a new window itself; the tree follows it there.
        ASSERT_TRUE(PumpUntil([&] {
            const RECT tree = Rect();
            const RECT screen = XGeometry(m_id);
            return EqualRect(&tree, &screen) != FALSE;
        })) << Describe(Rect()) << " against the screen's " << Describe(XGeometry(m_id));
    }

    void TearDown() override
    {
        if (!m_window)
            return;
        DestroyWindow(m_window);
        EXPECT_TRUE(PumpUntil([&] { return !s_backend->IsOnScreen(m_window); }));
    }

    RECT Rect() const
    {
        RECT rect {};
        GetWindowRect(m_window, &rect);
        return rect;
    }
    static std::string Describe(const RECT& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    }
    bool Visible() const { return !Output("xdotool search --onlyvisible --name '^Desktop test$' 2>/dev/null").empty(); }
    // The last WM_SIZE the window heard was a restored one of this size.
    static bool LastSizeIs(SIZE size)
    {
        return !g_heard.sizes.empty() && g_heard.sizes.back().first == SIZE_RESTORED && g_heard.sizes.back().second.cx == size.cx
            && g_heard.sizes.back().second.cy == size.cy;
    }
    // The window and the screen agree on its place and the screen shows its picture.
    bool Settled(const RECT& expected)
    {
        return PumpUntil([&] {
            const RECT tree = Rect();
            const RECT screen = XGeometry(m_id);
            return EqualRect(&expected, &tree) && EqualRect(&expected, &screen) && ShowsWhatItPainted(m_window);
        });
    }

    HWND m_window { nullptr };
    std::string m_id;
};

TEST_F(DesktopScreen, AMinimisedWindowComesBackWholeAndWorking)
{
    const RECT normal = Rect();
    ShowWindow(m_window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(m_window));
    if (kManaged) {
        // The window manager takes it away, and gives it back when a person picks it.
        ASSERT_TRUE(PumpUntil([&] { return !Visible(); })) << "the window stayed on the screen";
        Xdotool("windowactivate " + m_id);
        EXPECT_TRUE(PumpUntil([&] { return !IsIconic(m_window); })) << "the restore never reached the window";
    } else {
        // Nothing would take it away nor give it back: it stays, restored.
        EXPECT_TRUE(PumpUntil([&] { return !IsIconic(m_window); })) << "the window stays minimised on the screen";
    }
    EXPECT_TRUE(LastSizeIs({ normal.right - normal.left, normal.bottom - normal.top }));
    EXPECT_TRUE(Settled(normal)) << Describe(Rect()) << " against the screen's " << Describe(XGeometry(m_id));

    Xdotool(MoveTo({ normal.left + 150, normal.top + 100 }) + " click 1");
    EXPECT_TRUE(PumpUntil([] { return g_heard.presses == 1; })) << "a click on the restored window did not reach it";
}

TEST_F(DesktopScreen, ASizeOrPlaceGivenFromOutsideReachesTheWindow)
{
    const RECT start = Rect();
    Xdotool("windowsize " + m_id + " 420 260");
    EXPECT_TRUE(PumpUntil([] { return LastSizeIs({ 420, 260 }); })) << "no WM_SIZE for the new size";
    EXPECT_TRUE(Settled({ start.left, start.top, start.left + 420, start.top + 260 })) << Describe(Rect());

    Xdotool("windowmove " + m_id + " 160 120");
    EXPECT_TRUE(Settled({ 160, 120, 580, 380 })) << Describe(Rect()) << " against the screen's " << Describe(XGeometry(m_id));

    // Below the window's least size, the window keeps that size and the screen follows it.
    Xdotool("windowsize " + m_id + " 100 80");
    EXPECT_TRUE(Settled({ 160, 120, 160 + kLeast.cx, 120 + kLeast.cy })) << Describe(Rect()) << " against the screen's " << Describe(XGeometry(m_id));
    EXPECT_TRUE(LastSizeIs(kLeast));
}

TEST_F(DesktopScreen, TheWindowsOwnMovesAreNotTakenForTheDesktops)
{
    // A burst of the program's own places, faster than the screen answers them: the screen's
    // answers to the earlier ones must not pull the window back; it ends where it was put last.
    for (int step = 1; step <= 20; ++step)
        SetWindowPos(m_window, nullptr, 100 + step * 10, 100 + step * 5, 300 + step * 4, 200 + step * 2, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Settled({ 300, 200, 300 + 380, 200 + 240 })) << Describe(Rect()) << " against the screen's " << Describe(XGeometry(m_id));
}

TEST_F(DesktopScreen, TheWindowManagerKnowsTheLeastSize)
{
    if (!kManaged)
        GTEST_SKIP() << "a bare screen has no window manager to tell";
    const std::string hints = Output("xprop -id " + m_id + " WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 250 by 150"), std::string::npos) << hints;
}

} // namespace
} // namespace morvel::gtk
