// The program on a real X11 screen without a window manager: a person moves, resizes and ends
// it; PlayerDesktopScreenTest.cpp has what a desktop does to it. Skips when Xvfb or xdotool is missing.
#include "PlayerOnScreen.h"

namespace {

class MainWindowScreen : public PlayerOnScreen {
protected:
    static void SetUpTestSuite() { StartScreen(1920, 1080); }
};

TEST_F(MainWindowScreen, APersonMovesResizesAndEndsThePlayer)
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

    // Enter and Esc do not close it: once the player has served them and the second start's
    // request that follows, it still runs.
    Xdotool(MoveTo(CPoint(WindowGeometry().x + 300, WindowGeometry().y + 150)));
    Xdotool("key --clearmodifiers Return Escape");
    EXPECT_EQ(WaitForExit(Start()), 0);
    EXPECT_EQ(waitpid(player, nullptr, WNOHANG), 0) << "Enter or Esc ended the player";

    // BtnExit ends the program successfully.
    ClickAt(ControlPlace(IDC_BTN_EXIT, CSize(WindowGeometry().width, WindowGeometry().height)).CenterPoint());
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
