// The themed scroll bar: geometry of thumb and arrows both ways, thumb drags past the arrows,
// arrow repeat in virtual time (press, 500 ms, every 50 ms, release, capture lost), track
// clicks and the posted mouse moves.
#include "FixtureSkin.h"
#include "PositionHost.h"
#include "ThemeButton.h"
#include "ThemeScroll.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using skin::testing::PositionHost;
using skin::testing::PositionNote;

// Also the wParam by which the host recognises this bar's posted mouse moves.
constexpr UINT kScrollId = 1400;

// Gives each test a host window that records the notifications, and a scroll bar that the test
// creates with Make. Mouse input and clock steps take effect through PumpUntilIdle, so the tests
// pump before they look at the result.
class ScrollTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 400 }));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // A test that failed before Make has no bar to destroy. The bar goes before its parent,
        // and both before the platform.
        if (m_scroll.GetSafeHwnd())
            m_scroll.DestroyWindow();
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    // 200 x 20: thumb and arrows 20 x 20, travel 140.
    void Make(CRect rect = { 40, 40, 240, 60 }, DWORD style = 0)
    {
        ASSERT_TRUE(m_scroll.Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, kScrollId));
        PumpUntilIdle();
        // Drops whatever creation sent, so that a test sees only the notes it causes itself.
        m_host.notes.clear();
    }
    // The child's rectangle in its parent's client coordinates, the system in which the expected
    // layouts are written.
    static CRect InParent(CWnd* child)
    {
        CRect rect;
        child->GetWindowRect(&rect);
        child->GetParent()->ScreenToClient(&rect);
        return rect;
    }
    POINT At(int x, int y) { return ClientToScreenPoint(m_scroll.GetSafeHwnd(), x, y); }
    // Holds an arrow down for `ms` of virtual time.
    void Hold(CWnd* arrow, uint64_t ms)
    {
        // The middle of a 20 x 20 arrow. The button stays down on return, so the caller has to
        // release it.
        const POINT on = ClientToScreenPoint(arrow->GetSafeHwnd(), 10, 10);
        MouseMove(on);
        MouseDown(on);
        // Delivers the press before the clock moves, so that the repeat delay counts from 0 ms.
        PumpUntilIdle();
        AdvanceClock(ms);
        PumpUntilIdle();
    }

    PositionHost m_host;
    CThemeScroll m_scroll;
};

TEST_F(ScrollTest, LaysOutThumbAndArrowsBothWays)
{
    Make();
    EXPECT_EQ(m_scroll.GetThumb()->GetDlgCtrlID(), static_cast<int>(IDC_SCROLL_THUMB));
    EXPECT_EQ(m_scroll.GetPrev()->GetCaption(), CString(L" "));
    EXPECT_EQ(m_scroll.GetNext()->GetProperty().crFont[kStatePressed], 0x5D3925u);
    EXPECT_EQ(m_scroll.GetNext()->GetProperty().nFontBold, 1);
    EXPECT_EQ(InParent(m_scroll.GetPrev()), CRect(0, 0, 20, 20));
    EXPECT_EQ(InParent(m_scroll.GetNext()), CRect(180, 0, 200, 20));
    m_scroll.SetPos(50);
    EXPECT_EQ(InParent(m_scroll.GetThumb()), CRect(90, 0, 110, 20)); // centre 20 + 70 + 10
    // Both range and position shift by 10, so the thumb stays: (60 - 10) * 140 / 100 = 70 past the
    // arrow. Back again, (100 - 30) * 100 / 140 + 10 = 60.
    m_scroll.SetRange(10, 110);
    m_scroll.SetPos(60);
    EXPECT_EQ(InParent(m_scroll.GetThumb()), CRect(90, 0, 110, 20));
    EXPECT_EQ(m_scroll.GetPosFromPoint(100, 0), 60);
    m_scroll.SetPos(500); // outside the range: centre at pixel 0
    EXPECT_EQ(InParent(m_scroll.GetThumb()).left, -10);

    CThemeScroll vertical;
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, { 300, 20, 330, 220 }, &m_host, kScrollId + 1));
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_EQ(vertical.GetThumbSize(), CSize(30, 20));
    // The length is 200 here too, so the numbers match the horizontal bar with y in place of x:
    // pixel 65 gives (65 - 30) * 100 / 140 = 25.
    vertical.SetPos(50);
    EXPECT_EQ(InParent(vertical.GetPrev()), CRect(0, 0, 30, 20));
    EXPECT_EQ(InParent(vertical.GetNext()), CRect(0, 180, 30, 200));
    EXPECT_EQ(InParent(vertical.GetThumb()), CRect(0, 90, 30, 110));
    EXPECT_EQ(vertical.GetPosFromPoint(0, 65), 25);
    vertical.DestroyWindow();
    // Neither the position and range setters nor the second bar's creation may notify the host.
    EXPECT_TRUE(m_host.notes.empty());
}

TEST_F(ScrollTest, HeldArrowStepsOnPressAfterTheDelayAndEveryRepeat)
{
    Make();
    // 620 lies between the repeats at 600 and 650 ms, so the expected count does not hang on an
    // exact tick.
    Hold(m_scroll.GetNext(), 620);
    EXPECT_EQ(m_host.Moves(), (std::vector<int> { 1, 2, 3, 4 })); // 0, 500, 550 and 600 ms
    MouseUp(ClientToScreenPoint(m_scroll.GetNext()->GetSafeHwnd(), 10, 10));
    PumpUntilIdle();
    // Time for six more repeats, had the release not ended them.
    AdvanceClock(300);
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 4);
    EXPECT_EQ(m_host.Releases(), 0) << "an arrow sends no NM_RELEASEDCAPTURE";

    // Toward the minimum with a line unit of 3: 4, 1, then 0 where it stops sending.
    m_host.notes.clear();
    m_scroll.SetLineUnit(3);
    m_scroll.SetLineUnit(0); // ignored
    Hold(m_scroll.GetPrev(), 700);
    MouseUp(ClientToScreenPoint(m_scroll.GetPrev()->GetSafeHwnd(), 10, 10));
    PumpUntilIdle();
    // The press gives 4 - 3 = 1, and the repeat at 500 ms limits -2 to 0. The later repeats change
    // nothing and so send nothing.
    EXPECT_EQ(m_host.Moves(), (std::vector<int> { 1, 0 }));
}

TEST_F(ScrollTest, RepeatStopsWhenTheArrowLosesTheCapture)
{
    Make();
    Hold(m_scroll.GetNext(), 560); // 1, 2, 3
    ASSERT_EQ(m_scroll.GetPos(), 3);
    // Another window takes the capture; the arrow never hears the release.
    ::SetCapture(m_host.GetSafeHwnd());
    // At 50 ms each this would be ten more steps if the repeat ran on.
    AdvanceClock(500);
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 3);
    ::ReleaseCapture();
    // The simulated button is still down from Hold; the second half below needs it up.
    MouseUp(At(100, 10));
    PumpUntilIdle();

    // A repeat whose button is up by the time its timer fires stops too.
    m_scroll.SetPos(10);
    m_host.notes.clear();
    // Sent straight to the bar, so it sees a press while no button is down. The press itself steps
    // from 10 to 9; the first repeat finds the button up and ends there.
    m_scroll.SendMessage(WM_USER_BUTTON_LBUTTONDOWN, IDC_SCROLL_PREV, MAKELPARAM(5, 5));
    AdvanceClock(1000);
    PumpUntilIdle();
    EXPECT_EQ(m_host.Moves(), (std::vector<int> { 9 }));
}

TEST_F(ScrollTest, AtTheEndsArrowsSendNothing)
{
    Make();
    m_scroll.SetPos(100);
    // Long enough for the press and the repeats at 500, 550 and 600 ms, all of them at the
    // maximum.
    Hold(m_scroll.GetNext(), 600);
    MouseUp(ClientToScreenPoint(m_scroll.GetNext()->GetSafeHwnd(), 10, 10));
    m_scroll.SetPos(0);
    // The result tells whether the handle is that of the previous arrow, not whether the position
    // moved: it is true even at the minimum.
    EXPECT_FALSE(m_scroll.PressPrev(m_scroll.GetNext()->GetSafeHwnd()));
    EXPECT_TRUE(m_scroll.PressPrev(m_scroll.GetPrev()->GetSafeHwnd()));
    PumpUntilIdle();
    EXPECT_TRUE(m_host.notes.empty());
}

TEST_F(ScrollTest, ThumbDragStaysBetweenTheArrows)
{
    Make();
    m_scroll.SetPos(50);
    // Pressing the thumb at its centre, pixel 100, gives (100 - 30) * 100 / 140 = 50. The position
    // does not change, yet the press is reported as the first move in the list below.
    MouseMove(At(100, 10));
    MouseDown(At(100, 10));
    PumpUntilIdle();
    MouseMove(At(-300, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 0);
    EXPECT_EQ(InParent(m_scroll.GetThumb()).left, 20);
    // Below the 20 pixel high bar: the drag goes on outside it, and only x counts.
    MouseMove(At(65, 40));
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 25);
    MouseMove(At(900, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 100);
    EXPECT_EQ(InParent(m_scroll.GetThumb()).left, 200 - 20 - 20);
    MouseUp(At(900, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_host.Moves(), (std::vector<int> { 50, 0, 25, 100 }));
    // The release comes last and carries the final position.
    EXPECT_EQ(m_host.notes.back(), (PositionNote { NM_RELEASEDCAPTURE, 100 }));
    EXPECT_EQ(m_host.Releases(), 1);
}

TEST_F(ScrollTest, TrackClicksAndPostedMoves)
{
    Make();
    m_scroll.SetPageUnit(10);
    m_scroll.SetPos(50);
    // Beyond the thumb at 90 to 110. The position under the click is (150 - 30) * 100 / 140 = 85,
    // above 50, so the bar goes up one page to 60.
    Click(At(150, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 60);
    AdvanceClock(1000); // a second click, not a double click
    Click(At(30, 10));
    PumpUntilIdle();
    EXPECT_EQ(m_scroll.GetPos(), 50);
    // Each track click sends the move and then the release, with the same position.
    EXPECT_EQ(m_host.notes, (std::vector<PositionNote> { { NM_CUSTOMDRAW, 60 }, { NM_RELEASEDCAPTURE, 60 }, { NM_CUSTOMDRAW, 50 },
                                { NM_RELEASEDCAPTURE, 50 } }));
    // Without a page unit the thumb jumps to the click: pixel 65 gives position 25, and the thumb
    // starts at 65 - 10 = 55.
    m_scroll.SetPageUnit(0);
    m_scroll.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(65, 3));
    EXPECT_EQ(m_scroll.GetPos(), 25);
    EXPECT_EQ(InParent(m_scroll.GetThumb()).left, 55);

    m_host.Clear();
    // Over the bare track, right of the thumb at 55 to 75. The host gets one message with the
    // bar's id and the point in the bar's client coordinates.
    MouseMove(At(120, 5));
    PumpUntilIdle();
    const auto moves = m_host.Of(WM_USER_SCROLL_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, kScrollId);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(120, 5));
}

TEST_F(ScrollTest, ChildImagesSizeTheChildren)
{
    skin::testing::FixtureSkin skin;
    Make();
    EXPECT_TRUE(m_scroll.SetBackImage(skin.SolidBmp(L"track.bmp", 8, 8, RGB(4, 4, 4))));
    // The strip holds two pictures of 15 x 18 side by side. The count divides its 30 pixels, so it
    // must be 2 for an arrow 15 wide.
    m_scroll.SetPrevImageBlockCount(2);
    EXPECT_TRUE(m_scroll.SetPrevImage(skin.StripBmp(L"prev.bmp", 15, 18, { RGB(1, 0, 0), RGB(2, 0, 0) })));
    EXPECT_EQ(m_scroll.GetPrevSize(), CSize(15, 18));
    // Centred across the 20 pixel high bar: (20 - 18) / 2 = 1.
    EXPECT_EQ(InParent(m_scroll.GetPrev()), CRect(0, 1, 15, 19));
    EXPECT_EQ(m_scroll.GetPrev()->GetCaption(), CString());
    EXPECT_FALSE(m_scroll.SetNextImage(skin.Folder() + L"missing.bmp"));
    EXPECT_EQ(m_scroll.GetNextSize(), CSize(20, 20));
    // Counts that are ignored: the arrow keeps the width from a count of 2.
    for (int count : { 0, -2, 9 })
        m_scroll.SetPrevImageBlockCount(count);
    EXPECT_EQ(m_scroll.GetPrevSize(), CSize(15, 18));
    m_scroll.SetPrevImageBlockCount(1);
    EXPECT_EQ(m_scroll.GetPrevSize(), CSize(30, 18));
    // Travel 200 - 30 - 20 - 20 = 130 now.
    m_scroll.SetPos(100);
    // The centre is 30 + 130 + 10 = 170, so the thumb ends at 180, where the next arrow begins.
    EXPECT_EQ(InParent(m_scroll.GetThumb()), CRect(160, 0, 180, 20));
    // With a back image the children keep their sizes on a resize; a failed load is colour.
    m_scroll.MoveWindow(40, 40, 300, 24);
    EXPECT_EQ(m_scroll.GetPrevSize(), CSize(30, 18));
    EXPECT_FALSE(m_scroll.SetBackImage(skin.Folder() + L"missing.bmp"));
    EXPECT_EQ(m_scroll.GetProperty().nBackDrawType, 1);
    // Back in colour mode a resize sizes the arrow to the bar again: 20 long and as high as the
    // bar, now 26.
    m_scroll.MoveWindow(40, 40, 300, 26);
    EXPECT_EQ(m_scroll.GetPrevSize(), CSize(20, 26));
}

} // namespace
