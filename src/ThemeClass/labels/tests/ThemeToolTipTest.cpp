// The themed tooltip on an owner that follows the owner pattern, in virtual time.
#include "ThemeToolTip.h"
#include "TipOwner.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr UINT_PTR kToolId = 4321;

using skin::testing::TipOwner;

class ThemeToolTipTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Each test's pointer starts anew, as a fresh program's does.
        CThemeToolTip::ForgetPointer();
        ASSERT_TRUE(m_owner.CreateAt({ 100, 100, 300, 160 }));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_owner.GetSafeHwnd())
            m_owner.DestroyWindow();
        PlatformTest::TearDown();
    }

    HWND Tip() const { return m_owner.tip.GetSafeHwnd(); }
    bool TipShown() const { return Tip() && IsWindowVisible(Tip()); }
    CRect ToolRect()
    {
        TTTOOLINFOW info {};
        info.hwnd = m_owner.GetSafeHwnd();
        info.uId = kToolId;
        m_owner.tip.SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info));
        return CRect(info.rect);
    }
    int TextWidth(const wchar_t* text)
    {
        HDC dc = GetDC(Tip());
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(m_owner.tip.SendMessage(WM_GETFONT)));
        SIZE size {};
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
        SelectObject(dc, old);
        ReleaseDC(Tip(), dc);
        return size.cx;
    }
    // Rests the pointer on the owner's client point and lets the initial delay pass.
    void RestOn(int x, int y)
    {
        MouseMove(ClientToScreenPoint(m_owner.GetSafeHwnd(), x, y));
        AdvanceClock(m_owner.tip.GetDelayTime(TTDT_INITIAL) + 1);
    }

    TipOwner m_owner;
};

TEST_F(ThemeToolTipTest, TwoLineTipIsAsWideAsItsWiderLine)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Play\\nStopping");
    ASSERT_TRUE(Tip());
    EXPECT_EQ(m_owner.tip.GetToolCount(), 1);
    CString text;
    m_owner.tip.GetText(text, &m_owner, kToolId);
    EXPECT_EQ(text, L"Play\nStopping");
    EXPECT_EQ(m_owner.tip.GetTipText(), L"Play\\nStopping");
    const int widest = std::max(TextWidth(L"Play"), TextWidth(L"Stopping"));
    EXPECT_EQ(m_owner.tip.GetMaxTipWidth(), widest);
    CRect margin;
    m_owner.tip.GetMargin(&margin);
    EXPECT_EQ(margin, CRect(2, 2, 2, 2));

    RestOn(30, 20);
    ASSERT_TRUE(TipShown());
    CRect shown;
    GetWindowRect(Tip(), &shown);
    // A one-pixel frame, the margins, then two lines that wrap nowhere else.
    EXPECT_EQ(shown.Width(), widest + 2 * 2 + 2);
    TEXTMETRICW metrics {};
    HDC dc = GetDC(Tip());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(m_owner.tip.SendMessage(WM_GETFONT)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Tip(), dc);
    EXPECT_EQ(shown.Height(), 2 * metrics.tmHeight + 2 * 2 + 2);
}

TEST_F(ThemeToolTipTest, TrailingLineBreakAddsNoLineToTheMeasurement)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Play\\n");
    EXPECT_EQ(m_owner.tip.GetMaxTipWidth(), TextWidth(L"Play"));
    m_owner.tip.ReplaceTipText(L"");
    EXPECT_EQ(m_owner.tip.GetMaxTipWidth(), 0);
    RestOn(30, 20);
    EXPECT_FALSE(TipShown()) << "an empty text shows no tip";
}

TEST_F(ThemeToolTipTest, SettingTwiceLeavesOneToolWithTheSecondText)
{
    CThemeToolTip unowned;
    unowned.ReplaceTipText(L"nothing yet"); // no owner: nothing happens
    EXPECT_FALSE(unowned.GetSafeHwnd());

    m_owner.tip.SetTipText(&m_owner, kToolId, L"First");
    m_owner.tip.ReplaceTipText(L"Second");
    EXPECT_EQ(m_owner.tip.GetToolCount(), 1);
    CString text;
    m_owner.tip.GetText(text, &m_owner, kToolId);
    EXPECT_EQ(text, L"Second");
    EXPECT_EQ(m_owner.tip.GetTipText(), L"Second");
}

TEST_F(ThemeToolTipTest, ResizeRenewsTheToolOverTheNewClientArea)
{
    m_owner.MoveWindow(100, 100, 50, 20);
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Volume");
    EXPECT_EQ(ToolRect(), CRect(0, 0, 50, 20));
    m_owner.MoveWindow(100, 100, 80, 20);
    EXPECT_EQ(ToolRect(), CRect(0, 0, 80, 20));
    m_owner.MoveWindow(100, 100, 5, 20); // too small: the tool stays as it was
    EXPECT_EQ(ToolRect(), CRect(0, 0, 80, 20));
    EXPECT_EQ(m_owner.tip.GetToolCount(), 1);
    EXPECT_EQ(m_owner.tip.GetTipText(), L"Volume");
}

TEST_F(ThemeToolTipTest, ShowsBelowThePointerAfterTheDelayWithoutTakingActivation)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Play");
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    const POINT at = ClientToScreenPoint(m_owner.GetSafeHwnd(), 30, 20);
    MouseMove(at);
    AdvanceClock(m_owner.tip.GetDelayTime(TTDT_INITIAL) - 10);
    EXPECT_FALSE(TipShown()) << "shown before the initial delay";
    AdvanceClock(20);
    ASSERT_TRUE(TipShown());
    CRect shown;
    GetWindowRect(Tip(), &shown);
    EXPECT_EQ(shown.TopLeft(), CPoint(at.x, at.y + 20));
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_TRUE(GetWindowLongPtrW(Tip(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(std::count(m_owner.notifications.begin(), m_owner.notifications.end(), TTN_SHOW), 1);

    // The auto-pop time hides it, and resting on longer does not bring it back.
    AdvanceClock(m_owner.tip.GetDelayTime(TTDT_AUTOPOP));
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(std::count(m_owner.notifications.begin(), m_owner.notifications.end(), TTN_POP), 1);
    MouseMove({ at.x + 5, at.y });
    AdvanceClock(2000);
    EXPECT_FALSE(TipShown());

    // Leaving the owner and coming back starts again.
    MouseMove({ 600, 600 });
    AdvanceClock(200);
    RestOn(40, 20);
    EXPECT_TRUE(TipShown());
}

TEST_F(ThemeToolTipTest, PressesAndLeavingHideButDoubleClicksAreNotRelayed)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Play");
    RestOn(30, 20);
    ASSERT_TRUE(TipShown());
    // A double click reaches the owner but not the tip.
    SendMessageW(m_owner.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 20));
    EXPECT_TRUE(TipShown());
    SendMessageW(m_owner.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 20));
    EXPECT_FALSE(TipShown());
    AdvanceClock(2000);
    EXPECT_FALSE(TipShown()) << "a press puts the tip off until the pointer leaves";

    // Off the owner the tip goes even though the owner hears of no move.
    MouseMove({ 600, 600 });
    AdvanceClock(200);
    RestOn(34, 20);
    ASSERT_TRUE(TipShown());
    MouseMove({ 5, 5 });
    AdvanceClock(150);
    EXPECT_FALSE(TipShown());
}

// A tip belongs to its owner only while the pointer rests on it: an owner that is hidden (as
// the controls under a full-screen picture are) or disabled takes its tip away at once, shown
// or still waiting, and it does not come back by itself.
TEST_F(ThemeToolTipTest, HiddenOrDisabledOwnersShowNoTip)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Open a folder");
    const struct {
        const char* what;
        void (*away)(CWnd&);
        void (*back)(CWnd&);
    } cases[] = {
        { "hidden", [](CWnd& w) { w.ShowWindow(SW_HIDE); }, [](CWnd& w) { w.ShowWindow(SW_SHOWNA); } },
        { "moved away hidden", [](CWnd& w) { w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); },
            [](CWnd& w) { w.ShowWindow(SW_SHOWNA); } },
        { "disabled", [](CWnd& w) { w.EnableWindow(FALSE); }, [](CWnd& w) { w.EnableWindow(TRUE); } },
    };
    int x = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MouseMove({ 600, 600 });
        AdvanceClock(200);
        RestOn(x += 5, 20);
        ASSERT_TRUE(TipShown());
        c.away(m_owner);
        EXPECT_FALSE(TipShown()) << "a shown tip goes with its owner";
        c.back(m_owner);
        AdvanceClock(2000);
        EXPECT_FALSE(TipShown()) << "nothing brings it back but the pointer";

        // Waiting to show: the owner goes before the delay is up.
        MouseMove({ 600, 600 });
        AdvanceClock(200);
        MouseMove(ClientToScreenPoint(m_owner.GetSafeHwnd(), x += 5, 20));
        AdvanceClock(10);
        c.away(m_owner);
        c.back(m_owner);
        AdvanceClock(2000);
        EXPECT_FALSE(TipShown()) << "a waiting tip is forgotten";
    }
}

// A window that comes under a resting pointer (a pop-up that hides, a window that grows to
// full screen) hears a move where the pointer already was: that offers no tip; moving does.
TEST_F(ThemeToolTipTest, AWindowComingUnderARestingPointerOffersNoTip)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Open a folder or drop recordings here");
    TipOwner cover;
    ASSERT_TRUE(cover.CreateAt({ 100, 100, 300, 160 }));
    PumpUntilIdle();
    MouseMove(ClientToScreenPoint(m_owner.GetSafeHwnd(), 50, 30));
    PumpUntilIdle();
    cover.ShowWindow(SW_HIDE);
    // The platform tells the window now under the pointer with a move at the same place.
    SendMessageW(m_owner.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 30));
    AdvanceClock(2000);
    EXPECT_FALSE(TipShown());
    RestOn(52, 30);
    EXPECT_TRUE(TipShown());
    cover.DestroyWindow();
}

TEST_F(ThemeToolTipTest, StaysInsideTheWorkArea)
{
    // The default screen is 1920 x 1080 with a 40-pixel task bar below.
    m_owner.MoveWindow(1800, 1000, 120, 40);
    m_owner.tip.SetTipText(&m_owner, kToolId, L"A rather long tip text");
    RestOn(110, 30);
    ASSERT_TRUE(TipShown());
    CRect shown;
    GetWindowRect(Tip(), &shown);
    const POINT pointer = ClientToScreenPoint(m_owner.GetSafeHwnd(), 110, 30);
    EXPECT_EQ(shown.right, 1920);
    EXPECT_EQ(shown.bottom, pointer.y) << "no room below: the tip goes above the pointer";
    EXPECT_LE(shown.bottom, 1040);
}

TEST_F(ThemeToolTipTest, TheTipGoesWithItsOwner)
{
    m_owner.tip.SetTipText(&m_owner, kToolId, L"Play");
    HWND tip = Tip();
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    m_owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(tip)) << "the tip goes with the window that owns it";
}

} // namespace
