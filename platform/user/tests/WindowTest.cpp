/*
 * Checks the state that windows keep and report: their tree and stacking order, geometry, show
 * states, painting, text and attributes, enabling and focus. Most tests change a window through
 * one call and read the result back through another, and use the message log where the order or
 * the parameters of messages matter. The last two tests query system-wide parameters, so they need
 * no window and do without the logging fixture.
 */
#include "LoggingWindowTest.h"

namespace morvel {
namespace {

using WindowTest = LoggingWindowTest;

TEST_F(WindowTest, TreeOwnerAndZOrder)
{
    HWND top = LoggingWindow::Create(WS_POPUP, 0, 0, 300, 300);
    HWND first = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND second = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, top, 2);
    HWND third = LoggingWindow::Create(WS_CHILD, 0, 0, 10, 10, top, 3);
    // Asks for a child window as owner. An owner must be a top-level window, so `top` is recorded
    // instead, and the pop-up does not join the child list.
    HWND popup = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10, first);

    EXPECT_EQ(GetWindow(top, GW_CHILD), first) << "new children go to the bottom";
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top) << "the owner is the top-level ancestor";
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(GetParent(second), top);
    EXPECT_EQ(GetAncestor(third, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(top, third));
    EXPECT_FALSE(IsChild(top, popup));
    EXPECT_EQ(GetDlgCtrlID(second), 2);

    // The zero position and size are ignored because of the flags. From the top down, the children
    // go from first, second, third to third, first, second; then to first, second, third; and at
    // last to second, third, first.
    SetWindowPos(third, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), third);
    SetWindowPos(third, second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), third);
    SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDLAST), first);

    HWND other = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // HWND_TOP lifts a window only to the top of its own group, so `other` stays below the
    // top-most one.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetTopWindow(nullptr), top) << "a top-most window stays above";
    EXPECT_TRUE(GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowTest, OwnedPopupsStayAboveTheirOwner)
{
    HWND owner = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND popup = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner);
    HWND other = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    EXPECT_EQ(GetTopWindow(nullptr), other);
    // Activation raises the owner over `other`, and its pop-up has to come along and stay directly
    // above it.
    SetActiveWindow(owner);
    EXPECT_EQ(GetTopWindow(nullptr), popup);
    EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);

    ShowWindow(owner, SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(popup)) << "a minimised owner takes its pop-ups along";
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(popup));
    // The last show message is the pop-up's own; this lParam says that it reappears because of its
    // owner and not by a call on itself.
    EXPECT_EQ(LoggingWindow::Of(WM_SHOWWINDOW).back().lParam, SW_PARENTOPENING);
}

TEST_F(WindowTest, GeometryWithAndWithoutFrames)
{
    HWND popup = LoggingWindow::Create(WS_POPUP, 100, 50, 300, 200);
    HWND framed = LoggingWindow::Create(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_BORDER, 20, 30, 40, 50, popup, 1);

    RECT rect {};
    GetClientRect(popup, &rect);
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 200);

    RECT adjusted { 0, 0, 100, 100 };
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
    GetClientRect(framed, &rect);
    // The width that AdjustWindowRectEx adds to a client of 100 is the width of the frame. A frame
    // that adds 16, for example, would leave a client of 284 out of 300.
    EXPECT_EQ(rect.right, 300 - (adjusted.right - adjusted.left - 100));
    EXPECT_EQ(rect.bottom, 200 - (adjusted.bottom - adjusted.top - 100));

    GetWindowRect(child, &rect);
    // Child positions count from the parent's client area: 100 + 20 across and 50 + 30 down. The
    // border then moves the child's own client origin one pixel further, to 121.
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 80);
    POINT p { 0, 0 };
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 121) << "a one-pixel border";
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);
    POINT q { 5, 5 };
    MapWindowPoints(child, popup, &q, 1);
    // The child's client point 5 gains the border of 1 and the child's offset in its parent: 5 + 1
    // + 20 = 26 across and 5 + 1 + 30 = 36 down.
    EXPECT_EQ(q.x, 26);
    EXPECT_EQ(q.y, 36);
}

TEST_F(WindowTest, ShowStatesAndSizeCodes)
{
    HWND w = LoggingWindow::Create(WS_OVERLAPPEDWINDOW, 100, 100, 400, 300);
    EXPECT_FALSE(IsWindowVisible(w));
    ShowWindow(w, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);

    // Drops the WM_SIZE of creation, so the check that the log is not empty proves that maximising
    // sent one.
    LoggingWindow::Log().clear();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(w));
    ASSERT_FALSE(LoggingWindow::Of(WM_SIZE).empty());
    EXPECT_EQ(LoggingWindow::Of(WM_SIZE).back().wParam, SIZE_MAXIMIZED);
    RECT client {};
    GetClientRect(w, &client);
    RECT work {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(client.right, work.right - work.left) << "a maximised client spans the work area";

    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    // The minimised state replaces the maximised one in what the queries report; the two are never
    // both true here.
    EXPECT_FALSE(IsZoomed(w));
    EXPECT_EQ(LoggingWindow::Of(WM_SIZE).back().wParam, SIZE_MINIMIZED);

    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(LoggingWindow::Of(WM_SIZE).back().wParam, SIZE_RESTORED);
    RECT rect {};
    GetWindowRect(w, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right - rect.left, 400);

    ShowWindow(w, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_NE(GetActiveWindow(), w);
}

// Each pump must end with a finite number of WM_PAINT messages: the default procedure validates
// the window, and one that stayed invalid would be asked to paint again and again.
TEST_F(WindowTest, PaintGoesParentBeforeChildrenAndStopsOnceValid)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 1);
    PumpUntilIdle();
    // The first paint after creation is already pumped; clearing it leaves the paints of the
    // invalidation below.
    LoggingWindow::Log().clear();
    InvalidateRect(top, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(LoggingWindow::Filtered({ WM_PAINT }), (std::vector<std::pair<HWND, UINT>> { { top, WM_PAINT }, { child, WM_PAINT } }));

    // With WS_CLIPCHILDREN the parent's invalidation stays its own.
    SetWindowLongPtrW(top, GWL_STYLE, GetWindowLongPtrW(top, GWL_STYLE) | WS_CLIPCHILDREN);
    LoggingWindow::Log().clear();
    InvalidateRect(top, nullptr, FALSE);
    PumpUntilIdle();
    EXPECT_EQ(LoggingWindow::Filtered({ WM_PAINT }), (std::vector<std::pair<HWND, UINT>> { { top, WM_PAINT } }));

    const RECT part { 0, 0, 10, 10 };
    InvalidateRect(child, &part, FALSE);
    RECT update {};
    // Reports whether there is anything to paint. The child's update area is the 10 by 10 part
    // alone, and validating the whole window empties it.
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &part));
    ValidateRect(child, nullptr);
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));

    LoggingWindow::Log().clear();
    // RDW_ALLCHILDREN reaches the child although the parent now has WS_CLIPCHILDREN, and
    // RDW_UPDATENOW sends both paints before the call returns.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(LoggingWindow::Of(WM_PAINT).size(), 2u) << "painted at once, without a pump";
}

TEST_F(WindowTest, FramedWindowsGetTheirFramePaintedFirst)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND framed = LoggingWindow::Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 50, top, 1);
    HWND bare = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, top, 2);
    PumpUntilIdle();
    const auto order = LoggingWindow::Filtered({ WM_NCPAINT, WM_PAINT });
    // Only the bordered child gets WM_NCPAINT, directly before its own WM_PAINT. The parent comes
    // first, then the children from the top of the stacking order down.
    const std::vector<std::pair<HWND, UINT>> expected { { top, WM_PAINT }, { framed, WM_NCPAINT }, { framed, WM_PAINT }, { bare, WM_PAINT } };
    EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, AttributesTextAndLookup)
{
    HWND w = LoggingWindow::Create(WS_POPUP, 0, 0, 10, 10);
    SetWindowTextW(w, L"MORVEL Player");
    EXPECT_EQ(FindWindowW(nullptr, L"MORVEL Player"), w);
    // Titles are matched without regard to case.
    EXPECT_EQ(FindWindowW(nullptr, L"morvel player"), w);
    EXPECT_EQ(FindWindowW(LoggingWindow::kClass, L"MORVEL Player"), w);
    EXPECT_EQ(FindWindowW(L"NoSuchClass", L"MORVEL Player"), nullptr);
    wchar_t text[6] {};
    // The buffer of 6 holds 5 characters and the terminator; the returned count leaves the
    // terminator out. The full length is still 13.
    EXPECT_EQ(GetWindowTextW(w, text, 6), 5);
    EXPECT_STREQ(text, L"MORVE");
    EXPECT_EQ(GetWindowTextLengthW(w), 13);

    SetWindowLongPtrW(w, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 1234);
    // This slot lies in the extra bytes that the window class reserves; an offset beyond them
    // reads as 0.
    SetWindowLongPtrW(w, DWLP_USER, 99);
    EXPECT_EQ(GetWindowLongPtrW(w, DWLP_USER), 99);
    EXPECT_EQ(GetWindowLongPtrW(w, 4096), 0) << "past the extra bytes";
    wchar_t name[64] {};
    GetClassNameW(w, name, 64);
    EXPECT_STREQ(name, LoggingWindow::kClass);

    EXPECT_FALSE(SetLayeredWindowAttributes(w, RGB(255, 0, 255), 0, LWA_COLORKEY)) << "needs WS_EX_LAYERED";
    SetWindowLongPtrW(w, GWL_EXSTYLE, WS_EX_LAYERED);
    // Works once the extended style is set. The flags choose which values count, and here both the
    // colour key and the alpha do.
    ASSERT_TRUE(SetLayeredWindowAttributes(w, RGB(255, 0, 255), 200, LWA_COLORKEY | LWA_ALPHA));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(255, 0, 255));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(flags, LWA_COLORKEY | LWA_ALPHA);
}

TEST_F(WindowTest, EnableWindowSendsWmEnableAndDropsFocus)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    SetFocus(child);
    // The result tells whether the window was disabled before the call, not whether the call
    // succeeded: FALSE when disabling an enabled window, TRUE when enabling it again.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(child, TRUE));
    const auto enables = LoggingWindow::Of(WM_ENABLE);
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

// Focus must not stay on a dead window, so it moves to the parent, whereas the mouse capture is
// simply released.
TEST_F(WindowTest, DestroyingTheFocusedChildHandsFocusToItsParent)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    SetFocus(child);
    SetCapture(child);
    DestroyWindow(child);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
} // namespace morvel

namespace {

// The caller's cbSize selects the layout: 504 bytes include the trailing iPaddedBorderWidth, and
// 500 end just before it.
TEST(SystemParameters, NonClientMetricsAnswerTheTwoDocumentedSizes)
{
    NONCLIENTMETRICSW metrics {};
    for (UINT size : { 504u, 500u }) {
        metrics = NONCLIENTMETRICSW {};
        metrics.cbSize = size;
        // A marker that shows whether the call wrote the field: 504 turns it into 0, while 500
        // must leave 77. The struct is rebuilt in each round so that no earlier result remains.
        metrics.iPaddedBorderWidth = 77;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size, &metrics, 0)) << size;
        EXPECT_EQ(metrics.cbSize, size);
        // A negative height measures the characters themselves, here 12 pixels, without the
        // internal leading.
        EXPECT_EQ(metrics.lfMessageFont.lfHeight, -12);
        EXPECT_NE(metrics.lfMessageFont.lfFaceName[0], L'\0');
        EXPECT_EQ(metrics.lfCaptionFont.lfWeight, 700);
        // The older layout has no padded border: the caller's value stays.
        EXPECT_EQ(metrics.iPaddedBorderWidth, size == 504u ? 0 : 77);
    }
    metrics.cbSize = 440;
    // A size that fits neither layout is refused, and so is a missing buffer with a valid size.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 440, &metrics, 0));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 504, nullptr, 0));
}

TEST(SystemParameters, WheelScrollLinesAreSetAndRead)
{
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    // The setting outlasts this test, so the list ends with 3, the value read at the start.
    // WHEEL_PAGESCROLL is the largest UINT and must come back unchanged, not clamped as a line
    // count.
    for (UINT value : { 7u, WHEEL_PAGESCROLL, 3u }) {
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, value, nullptr, 0));
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        EXPECT_EQ(lines, value);
    }
}

} // namespace
