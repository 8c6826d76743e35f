// The channel windows on the headless screen without the engine: what they post to the main window,
// which cursor they show, how they paint a closed channel, and the full-screen window's keys.
#include "FakeMainWindow.h"
#include "FullScreenDialog.h"
#include "MovieWndDlg.h"

#include "EngineGlobals.h"
#include "ProgramResources.h"
#include "testing/PlatformTest.h"

#include <optional>

namespace morvel::testing {
namespace {

constexpr int kChannel = 1;
constexpr CursorShape kArrow { 32512, 0 };
// 132 is the cursor resource that MovieWndDlg::OnInitDialog loads.
constexpr CursorShape kMagnifier { 0, 132 };

// Gives each test a main window and a player with its four channel windows, of which only channel
// 1 is placed and shown. No test here calls Init or Open, so the channels stay closed throughout.
class ChannelWindowTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Comes before CreateWindows, whose dialogs are built from templates 159 and 160 and load
        // cursor 132.
        RegisterProgramResources();
        ASSERT_TRUE(m_main.Create({ 0, 0, 1280, 720 }));
        m_main.player = &m_player;
        m_player.CreateWindows(&m_main);
        // The screen points and pixel positions expected in the tests follow from this placement.
        m_player.MoveWindow(kChannel, 300, 200, 320, 180, 0);
        m_player.ShowWindow(kChannel, SW_SHOW);
        PumpUntilIdle();
        // Messages caused by the set-up are forgotten, so each test counts only what it causes
        // itself.
        m_main.posted.clear();
    }
    void TearDown() override
    {
        // The Alt+F4 case has already destroyed the main window by the time it gets here.
        if (m_main.GetSafeHwnd())
            m_main.DestroyWindow();
        PlatformTest::TearDown();
    }

    HWND Channel() const { return m_player.m_pMovieWnd[kChannel]->GetSafeHwnd(); }

    // Declared before the player and so destroyed after it, because the player and its windows
    // keep pointers to it.
    FakeMainWindow m_main;
    KFFMpegPlayer m_player;
};

// One state of the main window, and what a mouse move over the channel must lead to in that state.
struct MouseCase {
    const char* name;
    int playState;
    int convertState;
    int magnifierHold;
    int fullScreen;
    int expanded;
    std::optional<int> posted; // wParam of the mouse move, or none posted
    CursorShape cursor;
};

// Play states 0 and 1 report the channel as long as the converter state is 0; otherwise -1 is
// posted. The magnifier cursor further needs an expanded window and no full-screen channel.
const MouseCase kMouseCases[] = {
    { "stopped", 2, 0, 0, 0, 1, -1, kArrow },
    { "converter suspended", 0, 1, 0, 0, 1, -1, kArrow },
    { "converter stopped while paused", 1, 2, 0, 0, 1, -1, kArrow },
    { "playing and expanded", 0, 0, 0, 0, 1, kChannel, kMagnifier },
    { "paused and expanded", 1, 0, 0, 0, 1, kChannel, kMagnifier },
    { "a channel full screen", 0, 0, 0, 1, 1, kChannel, kArrow },
    { "not expanded", 0, 0, 0, 0, 0, kChannel, kArrow },
    // Left alone: the window class's arrow, set as the pointer enters.
    { "magnifier held", 0, 0, 1, 0, 1, std::nullopt, kArrow },
};

TEST_F(ChannelWindowTest, MouseMovesReportTheChannelAndPickTheCursorFromTheMainWindowState)
{
    for (const MouseCase& c : kMouseCases) {
        SCOPED_TRACE(c.name);
        m_main.playState = c.playState;
        m_main.convertState = c.convertState;
        m_main.magnifierHold = c.magnifierHold;
        m_main.channelFullScreen = c.fullScreen;
        m_main.windowExpanded = c.expanded;
        m_main.posted.clear();
        // This first move brings the pointer into the window under the new state, and its message
        // is dropped. Only the second move, to a different point, is checked.
        MouseMove(ClientToScreenPoint(Channel(), 5, 5));
        PumpUntilIdle();
        m_main.posted.clear();

        MouseMove(ClientToScreenPoint(Channel(), 10, 20));
        PumpUntilIdle();
        const auto moves = m_main.Posted(WM_MOVIEWND_MOUSEMOVE);
        if (c.posted) {
            // Has to stop the test on a mismatch, since moves[0] is read next.
            ASSERT_EQ(moves.size(), 1u);
            // Cast back to int because -1 travels as an unsigned WPARAM.
            EXPECT_EQ(int(moves[0].wParam), *c.posted);
            EXPECT_EQ(moves[0].lParam, MAKELPARAM(10, 20));
        } else {
            EXPECT_TRUE(moves.empty());
        }
        EXPECT_EQ(backend().cursorShape(), c.cursor);
    }
}

TEST_F(ChannelWindowTest, ButtonsPostTheChannelAndThePoint)
{
    // The main window starts at 0, 0 and the channel at 300, 200, so client point 10, 20 is 310,
    // 220 on the screen.
    const POINT at = ClientToScreenPoint(Channel(), 10, 20);
    EXPECT_EQ(at.x, 310);
    EXPECT_EQ(at.y, 220);
    Click(at);
    PumpUntilIdle();
    // One click gives one press and one release, both with the channel number and the client
    // point.
    for (UINT message : { WM_MOVIEWND_LBUTTONDOWN, WM_MOVIEWND_LBUTTONUP }) {
        const auto found = m_main.Posted(message);
        ASSERT_EQ(found.size(), 1u) << std::hex << message;
        EXPECT_EQ(int(found[0].wParam), kChannel);
        EXPECT_EQ(found[0].lParam, MAKELPARAM(10, 20));
    }

    Click(at, MouseButton::Right);
    PumpUntilIdle();
    const auto popup = m_main.Posted(WM_USER_POPUP_LISTBOX);
    ASSERT_EQ(popup.size(), 1u);
    // The context menu message differs from the others: it carries screen coordinates, one in each
    // parameter, and no channel.
    EXPECT_EQ(popup[0].wParam, 310u);
    EXPECT_EQ(popup[0].lParam, 220);
}

TEST_F(ChannelWindowTest, AClosedChannelPaintsBlack)
{
    ::InvalidateRect(Channel(), nullptr, FALSE);
    PumpUntilIdle();
    // Two opposite corners and the middle of the 320 x 180 client area, so a fill that covers only
    // part of it is noticed.
    for (POINT p : { POINT { 0, 0 }, POINT { 160, 90 }, POINT { 319, 179 } })
        EXPECT_EQ(PixelAt(Channel(), p.x, p.y), 0xFF000000u);
}

TEST_F(ChannelWindowTest, WindowsComeFromTheirTemplatesHiddenAndTellTheirChannels)
{
    for (int n = 0; n < KFFMpegPlayer::kChannels; ++n) {
        const MovieWndDlg& window = *m_player.m_pMovieWnd[n];
        ASSERT_NE(window.GetSafeHwnd(), nullptr);
        EXPECT_EQ(window.m_nChannel, n);
        EXPECT_EQ(window.m_pPlayer, &m_player);
        EXPECT_EQ(::GetParent(window.GetSafeHwnd()), m_main.GetSafeHwnd());
        const LONG style = ::GetWindowLongW(window.GetSafeHwnd(), GWL_STYLE);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & WS_BORDER);
        // SetUp showed only channel 1; the others remain hidden as they were created.
        EXPECT_EQ(bool(::IsWindowVisible(window.GetSafeHwnd())), n == kChannel);
        EXPECT_NE(window.m_hCursor, nullptr);
    }
    HWND fullScreen = m_player.m_pFullScreenDlg->GetSafeHwnd();
    ASSERT_NE(fullScreen, nullptr);
    // A popup is positioned in screen coordinates, which SetFullScreen relies on when it moves the
    // host to a monitor's origin.
    EXPECT_TRUE(::GetWindowLongW(fullScreen, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(::IsWindowVisible(fullScreen));
    EXPECT_EQ(m_player.m_pFullScreenDlg->m_pMainDlg, &m_main);
}

TEST_F(ChannelWindowTest, FullScreenOfAClosedChannelOnlyTakesTheNearestMonitorsSize)
{
    // The second monitor lies below the first and is 2104 - 1080 = 1024 high. The main window,
    // moved to 100, 1200 with 800 x 600, lies wholly on it.
    SetMonitors({ { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 }, L"\\\\.\\DISPLAY1" },
        { { 0, 1080, 1280, 2104 }, { 0, 1080, 1280, 2064 }, L"\\\\.\\DISPLAY2" } });
    m_main.SetWindowPos(nullptr, 100, 1200, 800, 600, SWP_NOZORDER);
    // SetFullScreen finds the monitor through this global, so it is set before the call and put
    // back to null at the end, leaving no stale handle behind.
    g_main_hwnd = m_main.GetSafeHwnd();

    EXPECT_EQ(m_player.SetFullScreen(kChannel, 1, 0), 1);
    EXPECT_EQ(g_screen_cx, 1280);
    EXPECT_EQ(g_screen_cy, 1024);
    EXPECT_EQ(g_fullscreen_cx, 1280);
    EXPECT_EQ(g_fullscreen_cy, 1024);
    // With no state for the channel the call ends after storing the size, so the host stays hidden
    // and the channel keeps its parent.
    EXPECT_FALSE(::IsWindowVisible(m_player.m_pFullScreenDlg->GetSafeHwnd()));
    EXPECT_EQ(::GetParent(Channel()), m_main.GetSafeHwnd());
    // Channel 4 is out of range and is refused before the monitor is looked up.
    EXPECT_EQ(m_player.SetFullScreen(4, 1, 0), 0);
    g_main_hwnd = nullptr;
}

TEST_F(ChannelWindowTest, RequestsForClosedOrUnknownChannelsDoNothing)
{
    // -1 and 4 lie just outside the range; 0 is a valid channel that was not opened.
    for (int n : { -1, 0, 4 }) {
        SCOPED_TRACE(n);
        m_player.Resume(n);
        m_player.Pause(n);
        m_player.Step(n);
        m_player.Seek(n, 10);
        m_player.SetSpeed(n, 2.0);
        m_player.SetShow(n, 0);
        m_player.SetZoomRect(n, 0, 0, 10, 10);
        m_player.Redisplay(n);
        // The window calls depend on the window and not on an open file: they do move and show
        // channel 0, while -1 and 4 have no window to act on.
        m_player.MoveWindow(n, 0, 0, 10, 10, 0);
        m_player.ShowWindow(n, SW_SHOW);
        m_player.InvalidateWindow(n);
        EXPECT_EQ(m_player.GetState(n), nullptr);
        EXPECT_EQ(m_player.SetActive(n, 1), nullptr);
        EXPECT_EQ(m_player.IsActive(n), 0);
        EXPECT_EQ(m_player.GetDuration(n), 0);
        // Without a channel the position is -1, whereas duration and current time are 0.
        EXPECT_EQ(m_player.GetPosition(n), -1);
        EXPECT_EQ(m_player.GetCurrentTime(n), 0);
        EXPECT_EQ(m_player.IsChannelEnded(n), 1);
        // A single byte is enough as the buffer, because the capture calls return -1 before the
        // engine is given it.
        BYTE untouched = 0x5A;
        int width = 4;
        int height = 4;
        int stride = 0;
        EXPECT_EQ(m_player.CaptureRect(n, &untouched, 0, 0, &width, &height, &stride), -1);
        EXPECT_EQ(m_player.CaptureRGB(n, &untouched, &width, &height, &stride), -1);
        EXPECT_EQ(untouched, 0x5A);
    }
    EXPECT_EQ(m_player.GetOpenCount(), 0);
    EXPECT_EQ(m_player.IsWindowVisible(4), 0);
    // Visibility is separate from being open: channel 1 is closed, yet its window is shown.
    EXPECT_EQ(m_player.IsWindowVisible(kChannel), 1);
}

// A key message and its expected effect: stops means a request to end full screen, destroys means
// the main window is destroyed.
struct KeyCase {
    const char* name;
    UINT message;
    WPARAM key;
    bool stops;
    bool destroys;
};

// Windows sends a key pressed with Alt as WM_SYSKEYDOWN, so Alt+F4 has a different message from
// the other keys.
const KeyCase kKeys[] = {
    { "Enter", WM_KEYDOWN, VK_RETURN, true, false },
    { "Esc", WM_KEYDOWN, VK_ESCAPE, true, false },
    { "Alt+F4", WM_SYSKEYDOWN, VK_F4, false, true },
    { "Space", WM_KEYDOWN, VK_SPACE, false, false },
};

TEST_F(ChannelWindowTest, FullScreenKeysGiveTheChannelBackOrCloseTheProgram)
{
    FullScreenDialog& dialog = *m_player.m_pFullScreenDlg;
    // Set by hand in place of SetFullScreen. As 2 is not the default of 0, a matching request
    // proves that the field is used.
    dialog.m_nChannel = 2;
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        m_main.stopRequests.clear();
        // Handed straight to PreTranslateMessage, so the host needs neither focus nor to be
        // visible.
        MSG msg { dialog.GetSafeHwnd(), c.message, c.key, 0, 0, {} };
        EXPECT_EQ(bool(dialog.PreTranslateMessage(&msg)), c.stops || c.destroys);
        EXPECT_EQ(m_main.stopRequests, c.stops ? std::vector<int> { 2 } : std::vector<int> {});
        EXPECT_EQ(m_main.destroyed, c.destroys);
        if (c.destroys)
            break; // the program's main window is gone
    }
}

TEST_F(ChannelWindowTest, DoubleClickInFullScreenGivesTheChannelBack)
{
    FullScreenDialog& dialog = *m_player.m_pFullScreenDlg;
    dialog.m_nChannel = 3;
    dialog.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpUntilIdle();
    ::SendMessageW(dialog.GetSafeHwnd(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    // SendMessageW returns only after the handler has run, so the request can be checked without
    // pumping messages.
    EXPECT_EQ(m_main.stopRequests, std::vector<int> { 3 });
}

} // namespace
} // namespace morvel::testing
