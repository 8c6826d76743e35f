// The wait cursor: nesting, the cursor it gives back, and windows keeping it while it shows.
#include "Afx.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class WaitCursorTest : public morvel::PlatformTest { };

TEST_F(WaitCursorTest, NestedCallsShowTheHourglassUntilTheLastEnd)
{
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);
    ::SetCursor(arrow);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    window.BeginWaitCursor();
    window.BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    window.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    // A window asked for its cursor keeps the hourglass.
    ::SetCursor(arrow);
    window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), wait);
    window.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    // An unmatched End changes nothing.
    window.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    window.DestroyWindow();
}

} // namespace
