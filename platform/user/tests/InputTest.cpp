/*
 * Feeds simulated mouse and keyboard input to real window records and checks which window hears
 * which message, in what order and with what coordinates. Most tests create windows, queue some
 * input, call PumpUntilIdle to have it retrieved and dispatched, and then read the shared message
 * log. Handlers installed with SetHandler let a window react in the middle of a sequence, for
 * example by taking the capture or moving the focus. Double-click and hover timing is driven by
 * AdvanceClock, so no test has to sleep. Clearing the log between steps keeps earlier messages out
 * of the next check.
 */
#include "LoggingWindowTest.h"

namespace morvel {
namespace {

class InputTest : public LoggingWindowTest {
protected:
    // Returns the logged messages in the WM_MOUSEFIRST to WM_MOUSELAST range, in log order and
    // without their windows. Moves are included, so callers filter them out; WM_MOUSEHOVER and
    // WM_MOUSELEAVE lie outside the range and are read through LoggingWindow::Of.
    std::vector<UINT> MouseMessages()
    {
        std::vector<UINT> messages;
        for (const LoggedMessage& m : LoggingWindow::Log())
            if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
                messages.push_back(m.message);
        return messages;
    }
};

// The second press turns into WM_LBUTTONDBLCLK only if the class asks for it and the press is both
// soon enough and near enough. Each case but the accepted ones breaks exactly one of these
// conditions.
TEST_F(InputTest, DoubleClickSynthesis)
{
    struct Case {
        const char* name;
        const wchar_t* className;
        // Time between the two clicks: 100 ms still makes a double click, 501 ms does not.
        int secondPressAfterMs;
        // Horizontal distance in pixels between the two presses: 2 passes as jitter, 3 is too far.
        int secondPressOffset;
        std::vector<UINT> expected;
    };
    const std::vector<UINT> doubled { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP };
    const std::vector<UINT> plain { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP };
    const Case cases[] = {
        { "quick second press", LoggingWindow::kClass, 100, 0, doubled },
        { "class without CS_DBLCLKS", LoggingWindow::kClassNoDoubleClicks, 100, 0, plain },
        { "too slow", LoggingWindow::kClass, 501, 0, plain },
        { "too far", LoggingWindow::kClass, 100, 3, plain },
        { "small jitter", LoggingWindow::kClass, 100, 2, doubled },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop does not advance the clock between cases, yet the first press of each must be a
        // plain down. It lands on a new window, so it must not pair with the last press on the
        // previous one.
        HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, 0, c.className);
        PumpUntilIdle();
        LoggingWindow::Log().clear();
        const POINT p = ClientToScreenPoint(w, 20, 20);
        Click(p);
        PumpUntilIdle();
        AdvanceClock(static_cast<uint64_t>(c.secondPressAfterMs));
        const POINT q { p.x + c.secondPressOffset, p.y };
        Click(q);
        PumpUntilIdle();
        std::vector<UINT> buttons;
        // Moves may accompany the clicks and say nothing about double clicks, so only button
        // messages are compared.
        for (UINT m : MouseMessages())
            if (m != WM_MOUSEMOVE)
                buttons.push_back(m);
        EXPECT_EQ(buttons, c.expected);
        DestroyWindow(w);
    }
}

// A double click uses up both of its presses, so the third starts a new sequence instead of
// pairing with the second. Three quick clicks give down, double click, down.
TEST_F(InputTest, ThirdQuickPressIsAPlainDown)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    const POINT p = ClientToScreenPoint(w, 20, 20);
    Click(p);
    Click(p);
    Click(p);
    PumpUntilIdle();
    std::vector<UINT> downs;
    for (UINT m : MouseMessages())
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK)
            downs.push_back(m);
    EXPECT_EQ(downs, (std::vector<UINT> { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN }));
}

TEST_F(InputTest, HoverAfterTheAskedTimeAndLeaveOnExit)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    // Each move asks anew for a hover after 10 ms and for a leave. Without another move there is
    // no new request, which the once-only check below depends on.
    LoggingWindow::SetHandler([](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track { sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, hwnd, 10 };
            TrackMouseEvent(&track);
        }
        return std::nullopt;
    });
    MouseMove(ClientToScreenPoint(w, 50, 60));
    PumpUntilIdle();
    // One millisecond short of the 10 asked for; the next step of 1 reaches it exactly. No pump
    // follows either step, so the hover has to arrive through AdvanceClock itself.
    AdvanceClock(9);
    EXPECT_TRUE(LoggingWindow::Of(WM_MOUSEHOVER).empty());
    AdvanceClock(1);
    ASSERT_EQ(LoggingWindow::Of(WM_MOUSEHOVER).size(), 1u);
    // The hover carries client coordinates, the same (50, 60) the pointer was moved to, and not
    // the screen point (150, 160).
    EXPECT_EQ(GET_X_LPARAM(LoggingWindow::Of(WM_MOUSEHOVER)[0].lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(LoggingWindow::Of(WM_MOUSEHOVER)[0].lParam), 60);
    AdvanceClock(100);
    EXPECT_EQ(LoggingWindow::Of(WM_MOUSEHOVER).size(), 1u) << "hover is reported once per request";

    // Outside the window, which starts at (100, 100). The leave half of the request must still be
    // in force although the hover half has already been reported.
    MouseMove(POINT { 10, 10 });
    PumpUntilIdle();
    EXPECT_EQ(LoggingWindow::Of(WM_MOUSELEAVE).size(), 1u);
}

TEST_F(InputTest, CaptureReportsMovesOutsideInSignedClientCoordinates)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    LoggingWindow::SetHandler([](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    // The press has to be pumped before the move, because the handler takes the capture only when
    // WM_LBUTTONDOWN is dispatched.
    MouseDown(ClientToScreenPoint(w, 10, 10));
    PumpUntilIdle();
    EXPECT_EQ(GetCapture(), w);
    MouseMove(POINT { 40, 70 });
    PumpUntilIdle();
    const auto moves = LoggingWindow::Of(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    // The window's client area starts at (100, 100), so the screen point (40, 70) becomes (-60,
    // -30). GET_X_LPARAM keeps the sign; reading the low word as unsigned would give 65476.
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), -60);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lParam), -30);
    EXPECT_EQ(moves.back().wParam & MK_LBUTTON, MK_LBUTTON);
    MouseUp(POINT { 40, 70 });
    PumpUntilIdle();
    EXPECT_EQ(LoggingWindow::Of(WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    // The one release in the handler must tell the window exactly once that it lost the capture.
    EXPECT_EQ(LoggingWindow::Of(WM_CAPTURECHANGED).size(), 1u);
}

// As on Windows, letting the capture go moves the pointer where it stands: the window under it
// hears WM_MOUSEMOVE without the button, before any input still waiting (a double click's
// second press), and a pointer over no window moves nothing.
TEST_F(InputTest, ReleasingTheCaptureMovesThePointerOverTheWindowUnderIt)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND v = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 400, 100, 200, 200);
    // The double click has to take the capture too, or the second release below would have none to
    // let go and no second move would follow.
    LoggingWindow::SetHandler([w](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == w && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK))
            SetCapture(hwnd);
        if (hwnd == w && message == WM_LBUTTONUP)
            ReleaseCapture();
        return std::nullopt;
    });
    PumpUntilIdle();

    // Released over another window: that one hears where the pointer is.
    LoggingWindow::Log().clear();
    MouseDown(ClientToScreenPoint(w, 10, 10));
    // Queued together with the press, before any pump. The release still goes to `w`, because by
    // then its handler has taken the capture.
    MouseUp(POINT { 450, 160 });
    PumpUntilIdle();
    const std::vector<std::pair<HWND, UINT>> over { { w, WM_LBUTTONDOWN }, { w, WM_LBUTTONUP }, { v, WM_MOUSEMOVE } };
    EXPECT_EQ(LoggingWindow::Filtered({ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE }), over);
    const auto moves = LoggingWindow::Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    // The move is in the client coordinates of `v`, which starts at (400, 100): 450 - 400 = 50 and
    // 160 - 100 = 60.
    EXPECT_EQ(GET_X_LPARAM(moves.back().lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lParam), 60);
    EXPECT_EQ(moves.back().wParam & MK_LBUTTON, 0u);

    // A double click queued whole: the move comes between the first release and the second press.
    AdvanceClock(1000);
    LoggingWindow::Log().clear();
    // Both clicks are at the same point with no clock step between them, so the second press
    // counts as a double click.
    Click(ClientToScreenPoint(w, 20, 20));
    Click(ClientToScreenPoint(w, 20, 20));
    PumpUntilIdle();
    // The pointer is still over `w`, so `w` itself hears a move after each of the two releases.
    const std::vector<std::pair<HWND, UINT>> doubled { { w, WM_LBUTTONDOWN }, { w, WM_LBUTTONUP }, { w, WM_MOUSEMOVE },
        { w, WM_LBUTTONDBLCLK }, { w, WM_LBUTTONUP }, { w, WM_MOUSEMOVE } };
    EXPECT_EQ(LoggingWindow::Filtered({ WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE }), doubled);

    // Released over no window: nobody hears a move.
    AdvanceClock(1000);
    LoggingWindow::Log().clear();
    MouseDown(ClientToScreenPoint(w, 10, 10));
    // The point (40, 70) lies left of and above both windows, so there is none under the pointer
    // to be told.
    MouseUp(POINT { 40, 70 });
    PumpUntilIdle();
    EXPECT_TRUE(LoggingWindow::Of(WM_MOUSEMOVE).empty());
}

TEST_F(InputTest, DisabledWindowsGetNoMouseInput)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 5);
    EnableWindow(child, FALSE);
    Click(ClientToScreenPoint(child, 5, 5));
    PumpUntilIdle();
    ASSERT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN)[0].hwnd, top) << "the parent takes a disabled child's clicks";
    // The click is at (5, 5) in the child, which sits at (10, 10) in its parent, so the parent
    // sees x as 15.
    EXPECT_EQ(GET_X_LPARAM(LoggingWindow::Of(WM_LBUTTONDOWN)[0].lParam), 15);

    LoggingWindow::Log().clear();
    EnableWindow(top, FALSE);
    // Well clear of the child, which covers 10 to 60, so this press concerns only the disabled
    // top-level window and has no parent to fall back to.
    Click(ClientToScreenPoint(top, 150, 150));
    PumpUntilIdle();
    EXPECT_TRUE(LoggingWindow::Of(WM_LBUTTONDOWN).empty());
}

// Only the owner is disabled; `list` itself stays enabled. The hit test must therefore look at the
// ancestors too, or clicks would reach controls behind a modal dialog.
TEST_F(InputTest, AModalDialogsOwnerAndItsChildrenGetNoMouseInput)
{
    HWND owner = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND list = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 200, 200, owner, 1);
    // Placed to the right of the owner, so the dialog does not cover the point clicked on `list`.
    HWND dialog = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 400, 0, 100, 100, owner);
    SetActiveWindow(dialog);
    EnableWindow(owner, FALSE);
    PumpUntilIdle();
    LoggingWindow::Log().clear();

    // Two quick clicks, so that a press leaking through as WM_LBUTTONDBLCLK is caught as well.
    Click(ClientToScreenPoint(list, 20, 20));
    Click(ClientToScreenPoint(list, 20, 20));
    PumpUntilIdle();
    for (UINT message : { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
        EXPECT_TRUE(LoggingWindow::Of(message).empty()) << "message " << message;
    EXPECT_EQ(GetActiveWindow(), dialog) << "a press on the owner leaves its dialog in front";

    EnableWindow(owner, TRUE);
    // Moves past the double-click time, so this press cannot pair with the ignored ones and must
    // arrive as a plain down.
    AdvanceClock(1000);
    Click(ClientToScreenPoint(list, 20, 20));
    PumpUntilIdle();
    ASSERT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN)[0].hwnd, list);
}

TEST_F(InputTest, ClickGoesToTheTopmostSiblingAndActivates)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND lower = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
    HWND upper = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, top, 2);
    // A new child goes to the bottom: `lower` stays above `upper` until raised.
    Click(POINT { 60, 60 });
    PumpUntilIdle();
    ASSERT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN)[0].hwnd, lower);
    // The two flags make the zero position and size count for nothing; only the z-order changes.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Click(POINT { 60, 60 });
    PumpUntilIdle();
    // The second press follows with no clock step at the same point, but on another window, so it
    // must be a plain down and not a double click.
    ASSERT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_EQ(LoggingWindow::Of(WM_LBUTTONDOWN)[1].hwnd, upper);
    // Clicking a child activates its top-level window, not the child.
    EXPECT_EQ(GetActiveWindow(), top);
}

TEST_F(InputTest, ForegroundWindowIsBroughtForwardOnTheScreen)
{
    // Stands in for the screen and notes which windows it is asked to raise. It reports one
    // default monitor.
    struct Recorder final : Backend {
        std::vector<MonitorDesc> Monitors() const override { return { MonitorDesc {} }; }
        void BringToForeground(HWND topLevel) override { brought.push_back(topLevel); }
        std::vector<HWND> brought;
    };
    auto owned = std::make_unique<Recorder>();
    // Taken before ownership moves into Install, and usable only until the other backend is put
    // back at the end.
    Recorder& recorder = *owned;
    auto headless = Backend::Install(std::move(owned));
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
    EXPECT_TRUE(SetForegroundWindow(child));
    EXPECT_FALSE(SetForegroundWindow(nullptr));
    // Exactly one entry: the request for the child is turned into its top-level window, and the
    // null request adds nothing.
    EXPECT_EQ(recorder.brought, std::vector<HWND> { top }) << "the screen raises the top-level window";
    EXPECT_EQ(GetForegroundWindow(), top);
    DestroyWindow(top);
    // The window is destroyed first, while the recorder is still installed. The checks above are
    // all EXPECT and not ASSERT, so a failed one still gets here and later tests do not inherit
    // the recorder.
    Backend::Install(std::move(headless));
}

TEST_F(InputTest, WheelGoesToTheFocusAndClimbsWhenUnhandled)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND child = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, 1);
    SetFocus(child);
    // The point is over `top` but outside the child, which ends at 110. Only the focus can explain
    // the child hearing the wheel first.
    Wheel(POINT { 200, 200 }, -1);
    PumpUntilIdle();
    const auto wheels = LoggingWindow::Of(WM_MOUSEWHEEL);
    // The child leaves the message unhandled, so it passes on to the parent, giving two log
    // entries for one notch. A notch of -1 arrives as a delta of -120.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hwnd, child);
    EXPECT_EQ(wheels[1].hwnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
}

TEST_F(InputTest, FocusChangesKillBeforeSetAndTolerateReentry)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND a = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    HWND b = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top, 2);
    HWND c = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 40, 0, 10, 10, top, 3);
    SetFocus(a);
    LoggingWindow::Log().clear();
    // SetFocus returns the window that had the focus. Its messages are sent within the call, so
    // the log can be read without a pump.
    EXPECT_EQ(SetFocus(b), a);
    const auto order = LoggingWindow::Filtered({ WM_KILLFOCUS, WM_SETFOCUS });
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>> { { a, WM_KILLFOCUS }, { b, WM_SETFOCUS } }));
    // WM_SETFOCUS names in wParam the window that lost the focus.
    EXPECT_EQ(LoggingWindow::Of(WM_SETFOCUS)[0].wParam, reinterpret_cast<WPARAM>(a));

    // A window that moves the focus on while losing it wins over the outer call.
    LoggingWindow::SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KILLFOCUS && hwnd == b)
            SetFocus(c);
        return std::nullopt;
    });
    LoggingWindow::Log().clear();
    // Takes the focus from `b`, whose handler calls SetFocus(c) before this call is done. The
    // outer call must then notice that the focus has moved on and not tell `a` that it has it.
    SetFocus(a);
    EXPECT_EQ(GetFocus(), c);
    for (const LoggedMessage& m : LoggingWindow::Of(WM_SETFOCUS))
        EXPECT_NE(m.hwnd, a) << "a stale WM_SETFOCUS went out";
}

TEST_F(InputTest, KeysGoToTheFocusWithCharactersAndSystemKeys)
{
    HWND top = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND edit = LoggingWindow::Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    SetFocus(edit);
    // Shift is held only for the first letter, so the typed text is a capital A and a small b.
    KeyDown(VK_SHIFT);
    PressKey('A');
    KeyUp(VK_SHIFT);
    PressKey('B');
    // VK_MENU is the Alt key. With it held, F4 arrives as WM_SYSKEYDOWN, and default handling
    // turns that into closing the window.
    KeyDown(VK_MENU);
    PressKey(VK_F4);
    KeyUp(VK_MENU);
    PumpUntilIdle();
    std::wstring typed;
    for (const LoggedMessage& m : LoggingWindow::Of(WM_CHAR))
        typed += static_cast<wchar_t>(m.wParam);
    EXPECT_EQ(typed, L"Ab");
    ASSERT_FALSE(LoggingWindow::Of(WM_SYSKEYDOWN).empty());
    // The focus is on the child, yet the close has to reach the top-level window.
    EXPECT_FALSE(IsWindow(top)) << "Alt+F4 closes the top-level window";
}

TEST_F(InputTest, KeyStateFollowsRetrievedInput)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    SetFocus(w);
    KeyDown(VK_CONTROL);
    // GetAsyncKeyState shows the key as soon as it goes down, while GetKeyState changes only once
    // this thread has retrieved the key message. The high bit, 0x8000, means down.
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000) << "not yet retrieved";
    PumpUntilIdle();
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    KeyUp(VK_CONTROL);
    PumpUntilIdle();
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
}

TEST_F(InputTest, ClassCursorIsSetOverTheClientArea)
{
    WNDCLASSW wc {};
    // Default handling is what sets the class cursor when the pointer moves over the client area.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_SIZEWE);
    wc.lpszClassName = L"CursorWindow";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, L"CursorWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    MouseMove(POINT { 50, 50 });
    PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    // The backend must show the same system cursor; 32644 is the resource number of IDC_SIZEWE.
    EXPECT_EQ(backend().cursorShape().systemId, 32644);
    // A cursor asked for from a module must not come back as the system arrow.
    EXPECT_NE(LoadCursorW(reinterpret_cast<HINSTANCE>(1), MAKEINTRESOURCEW(130)), LoadCursorW(nullptr, IDC_ARROW));
    DestroyWindow(w);
}

TEST_F(InputTest, CaptionDragMovesTheWindow)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    // Turns a press in the client area into one on the caption, so the test can start a drag on a
    // window without a title bar. The message is posted, so the drag starts only when the queue is
    // pumped.
    LoggingWindow::SetHandler([](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        return std::nullopt;
    });
    MouseDown(POINT { 110, 110 });
    PumpUntilIdle();
    MouseMove(POINT { 160, 130 });
    PumpUntilIdle();
    MouseUp(POINT { 160, 130 });
    PumpUntilIdle();
    RECT rect {};
    GetWindowRect(w, &rect);
    // The pointer goes from (110, 110) to (160, 130), so the window moves by (50, 20) from (100,
    // 100). The release at the same point adds no second WM_MOVING.
    EXPECT_EQ(rect.left, 150);
    EXPECT_EQ(rect.top, 120);
    EXPECT_EQ(LoggingWindow::Of(WM_MOVING).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, GripDragResizesWithinTheMinimumTrackSize)
{
    HWND w = LoggingWindow::Create(WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
    // Starts a drag of the bottom right corner in the same way, and answers WM_GETMINMAXINFO with
    // a minimum of 350 by 250, which the "clamped" case runs into.
    LoggingWindow::SetHandler([](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, lParam);
        if (message == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = { 350, 250 };
        return std::nullopt;
    });
    struct Case {
        const char* name;
        BOOL fullWindows;
        POINT to;
        SIZE expected;
        // WM_SIZE messages seen before the button is released: one when the contents follow the
        // drag, none when only an outline does.
        size_t sizesDuringDrag;
    };
    const Case cases[] = {
        { "live", TRUE, { 560, 450 }, { 465, 355 }, 1 },
        { "clamped", TRUE, { 300, 300 }, { 350, 250 }, 1 },
        { "outline: applied at release", FALSE, { 560, 450 }, { 465, 355 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same rectangle, since the previous one left the window
        // resized.
        SetWindowPos(w, nullptr, 100, 100, 400, 300, SWP_NOZORDER);
        SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, c.fullWindows, nullptr, 0);
        AdvanceClock(1000); // no double click with the previous case's press
        // Five pixels inside the corner at (500, 400). Dragging to (560, 450) adds 65 and 55,
        // which gives 465 by 355; dragging to (300, 300) would give 205 by 205 and is held at 350
        // by 250.
        MouseDown(POINT { 495, 395 });
        PumpUntilIdle();
        LoggingWindow::Log().clear();
        MouseMove(c.to);
        PumpUntilIdle();
        EXPECT_EQ(LoggingWindow::Of(WM_SIZE).size(), c.sizesDuringDrag);
        MouseUp(c.to);
        PumpUntilIdle();
        RECT rect {};
        GetWindowRect(w, &rect);
        EXPECT_EQ(rect.right - rect.left, c.expected.cx);
        EXPECT_EQ(rect.bottom - rect.top, c.expected.cy);
        // Only the right and bottom edges follow this corner, even when the size is held at the
        // minimum.
        EXPECT_EQ(rect.left, 100);
        EXPECT_EQ(LoggingWindow::Of(WM_EXITSIZEMOVE).size(), 1u);
    }
    // The setting is not tied to this window, so it is put back for the tests that run later.
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
}

} // namespace
} // namespace morvel
