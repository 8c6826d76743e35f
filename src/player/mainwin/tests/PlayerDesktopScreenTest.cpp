// What a desktop does to the player's window: minimised and given back, resized from outside.
// Built twice: on a bare X server (MORVEL_MANAGED_DESKTOP 0) and on one that openbox manages (1).
// Skips when Xvfb, xdotool or openbox is missing.
#include "PlayerOnScreen.h"

namespace {

constexpr bool kManaged = MORVEL_MANAGED_DESKTOP != 0;
// The first start's window, which is also its least size.
constexpr CSize kFirstSize(1170, 800);
const std::string kLarger = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_1500x950.png";
const std::string kResizedBack = std::string(MORVEL_SNAPSHOT_DIR) + "/main_window_resized_back.png";

class PlayerOnDesktop : public PlayerOnScreen {
protected:
    static void SetUpTestSuite() { StartScreen(1920, 1080, kManaged ? Desktop::Managed : Desktop::Bare); }

    // The player's window shows on the screen (a window manager has not taken it away).
    static bool Visible() { return !Output("xdotool search --onlyvisible --name '^MORVEL Player$' 2>/dev/null").empty(); }
    // The window shows as the headless picture does, with the pointer off it.
    bool Shows(const std::string& picture)
    {
        Xdotool(MoveTo(CPoint(1915, 1075)));
        int difference = -1;
        const bool same = WaitUntil([&] { return (difference = DifferenceFromSnapshot(picture)) == 0; });
        if (!same) {
            const Geometry at = WindowGeometry();
            ADD_FAILURE() << difference << " pixels differ from " << picture << "; the window stands at " << at.x << "," << at.y << " "
                          << at.width << "x" << at.height;
        }
        return same;
    }
};

TEST_F(PlayerOnDesktop, MinimisedAndGivenBackItIsWholeAndWorks)
{
    const pid_t player = Start();
    ASSERT_TRUE(WaitForWindow()) << "the window never appeared";
    ASSERT_TRUE(Shows(kFirstStart));
    HWND running = FindWindowW(nullptr, L"MORVEL Player");
    ASSERT_NE(running, nullptr);
    const CPoint minimise = ControlPlace(IDC_BTN_MIN, kFirstSize).CenterPoint();

    if (kManaged) {
        // Given back by the desktop, as from a task bar, then by a second start. The second press
        // on BtnMin lands a few pixels from the first, so that the two make no double click.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "given back by the desktop" : "given back by a second start");
            ClickAt(minimise + CPoint(round * 4, 0));
            ASSERT_TRUE(WaitUntil([] { return !Visible(); })) << "BtnMin did not iconify the window";
            EXPECT_TRUE(WaitUntil([&] { return IsIconic(running) != FALSE; }));
            if (round == 0)
                Xdotool("windowactivate " + m_window);
            else
                EXPECT_EQ(WaitForExit(Start()), 0);
            EXPECT_TRUE(WaitUntil([&] { return Visible() && !IsIconic(running); })) << "the window did not come back";
            EXPECT_TRUE(Shows(kFirstStart)) << "the window came back unpainted";
        }
    } else {
        // Nothing takes the window away nor gives it back: it stays, and works.
        ClickAt(minimise);
        EXPECT_TRUE(Visible());
    }

    // The close button ends it successfully.
    EXPECT_EQ(ClickUntilEnded(player, ControlPlace(IDC_BTN_EXIT, kFirstSize).CenterPoint()), 0) << "the window takes no clicks";
}

// A size given from outside (a window manager, a tiling desktop, a tool) lays the window out as
// its own grip does, larger and back; below its least size it keeps that size.
TEST_F(PlayerOnDesktop, ASizeGivenFromOutsideLaysItOutAsTheGripDoes)
{
    const pid_t player = Start();
    ASSERT_TRUE(WaitForWindow()) << "the window never appeared";
    ASSERT_TRUE(Shows(kFirstStart));

    Xdotool("windowsize " + m_window + " 1500 950");
    EXPECT_TRUE(Shows(kLarger));
    Xdotool("windowsize " + m_window + " 1170 800");
    EXPECT_TRUE(Shows(kResizedBack));
    Xdotool("windowsize " + m_window + " 900 600");
    EXPECT_TRUE(Shows(kResizedBack));

    EXPECT_EQ(ClickUntilEnded(player, ControlPlace(IDC_BTN_EXIT, kFirstSize).CenterPoint()), 0);
}

} // namespace
