// The tooltip control at the message level: tools, the pointer's walk in virtual time,
// delays, and what the tools' windows hear.
#include "controls/Controls.h"
#include "gdi/Gdi.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

// Drives a tooltip control with relayed mouse messages and a hand-advanced clock, then checks
// visibility, text, delays and notifications. The fixture builds an owner window and a tip for a
// test; PointAt moves the pointer and relays the move, AdvanceClock lets a delay run out, and
// Shown reads the result. Notifications come back to ToolWindowProc, which logs them through this
// global pointer because a window procedure has no link to the fixture. The pointer is valid
// between SetUp and TearDown.
std::vector<std::string>* g_heard = nullptr;

// Turns a notification into text such as "show 1", from its code and the tool's id, so tests can
// compare order as well as content. Returning 0 for TTN_SHOW leaves the tip at its default place.
LRESULT CALLBACK ToolWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && g_heard) {
        const auto* header = reinterpret_cast<NMHDR*>(lParam);
        g_heard->push_back((header->code == TTN_SHOW ? "show " : header->code == TTN_POP ? "pop " : "other ") + std::to_string(header->idFrom));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ToolTipTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        g_heard = &m_heard;
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ToolWindowProc;
        wc.lpszClassName = L"ToolTipTestWindow";
        RegisterClassExW(&wc);
        // A bare popup has no frame, so client coordinates cover 300 by 100, and x = 250 is inside
        // the window yet past a tool ending at 200.
        m_window = CreateWindowExW(0, L"ToolTipTestWindow", L"Tools", WS_POPUP | WS_VISIBLE, 50, 50, 300, 100, nullptr, nullptr, nullptr, nullptr);
        m_tip = CreateWindowExW(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window,
            nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window && m_tip);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so a notification arriving while that runs goes to
        // DefWindowProcW and not into the log.
        g_heard = nullptr;
        PlatformTest::TearDown();
    }

    // Registers a tool keyed by m_window and id, with its rectangle in client coordinates. FALSE
    // means the tip refused it, as it must for a repeated key.
    BOOL AddRectTool(UINT_PTR id, RECT rect, const wchar_t* text)
    {
        TTTOOLINFOW info;
        info.hwnd = m_window;
        info.uId = id;
        info.rect = rect;
        info.lpszText = const_cast<wchar_t*>(text);
        return static_cast<BOOL>(SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    }
    // What an owner does with its mouse messages.
    void Relay(UINT message, int x, int y)
    {
        MSG msg {};
        msg.hwnd = m_window;
        msg.message = message;
        msg.lParam = MAKELPARAM(x, y);
        SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    // Keeps both views of the pointer in step: the system position in screen coordinates, the
    // relayed message in client coordinates.
    void PointAt(int x, int y)
    {
        MouseMove(ClientToScreenPoint(m_window, x, y));
        Relay(WM_MOUSEMOVE, x, y);
    }
    bool Shown() const { return IsWindowVisible(m_tip) != FALSE; }

    std::vector<std::string> m_heard;
    HWND m_window { nullptr };
    HWND m_tip { nullptr };
};

TEST_F(ToolTipTest, EachToolShowsItsOwnTextAfterItsDelay)
{
    ASSERT_TRUE(AddRectTool(1, { 0, 0, 100, 100 }, L"Left"));
    ASSERT_TRUE(AddRectTool(2, { 100, 0, 200, 100 }, L"Right"));
    EXPECT_FALSE(AddRectTool(2, { 0, 0, 10, 10 }, L"Twice")) << "a second tool under one key";
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), 2);

    // One automatic value sets all three delays: 400 gives 400 before the first show, ten times
    // that (4000) until the tip pops by itself, and a fifth (80) between tools.
    SendMessageW(m_tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 400);
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 400);
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 4000);
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 80);

    PointAt(20, 20);
    // 399 and then 1 bracket the delay: hidden one millisecond short of 400, shown exactly on it.
    AdvanceClock(399);
    EXPECT_FALSE(Shown());
    AdvanceClock(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(m_heard, (std::vector<std::string> { "show 1" }));

    // On to the next tool: the old tip goes at once, the new one after the short reshow delay.
    PointAt(150, 20);
    EXPECT_FALSE(Shown());
    AdvanceClock(80);
    EXPECT_TRUE(Shown());
    // The log is cumulative, so this also proves that tool 1 was popped before tool 2 was shown.
    EXPECT_EQ(m_heard, (std::vector<std::string> { "show 1", "pop 1", "show 2" }));
    // Off every tool.
    PointAt(250, 20);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, WholeWindowToolsAndTextUpdates)
{
    HWND child = CreateWindowExW(0, L"ToolTipTestWindow", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, m_window, nullptr, nullptr, nullptr);
    TTTOOLINFOW info;
    // With this flag uId holds a window handle and the whole child is the tool, so no rectangle is
    // given.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = m_window;
    info.uId = reinterpret_cast<UINT_PTR>(child);
    info.lpszText = const_cast<wchar_t*>(L"Child");
    ASSERT_TRUE(SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));

    MouseMove(ClientToScreenPoint(child, 5, 5));
    // Built by hand because Relay names m_window, while this move belongs to the child and carries
    // the child's own client coordinates.
    MSG msg {};
    msg.hwnd = child;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(5, 5);
    SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    // No delay was set here, so the initial one is the default, the double-click time.
    AdvanceClock(GetDoubleClickTime());
    ASSERT_TRUE(Shown());
    RECT before;
    GetWindowRect(m_tip, &before);

    // hwnd and uId still name the same tool; only the text differs.
    info.lpszText = const_cast<wchar_t*>(L"A much longer text for the child");
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    RECT after;
    GetWindowRect(m_tip, &after);
    EXPECT_GT(after.right - after.left, before.right - before.left) << "the shown tip follows its new text";

    wchar_t text[80] {};
    // The field now points at a buffer to be filled, and the 80 passed below is its capacity in
    // characters.
    info.lpszText = text;
    SendMessageW(m_tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(text, L"A much longer text for the child");

    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(ToolTipTest, DeactivatedTipsStayHidden)
{
    ASSERT_TRUE(AddRectTool(1, { 0, 0, 300, 100 }, L"Tip"));
    SendMessageW(m_tip, TTM_ACTIVATE, FALSE, 0);
    PointAt(20, 20);
    AdvanceClock(2000);
    EXPECT_FALSE(Shown());
    SendMessageW(m_tip, TTM_ACTIVATE, TRUE, 0);
    // A fresh move to a different point, relayed after reactivation, starts the delay anew.
    PointAt(30, 20);
    AdvanceClock(GetDoubleClickTime());
    EXPECT_TRUE(Shown());
    SendMessageW(m_tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown());
    // The tip lets the pointer through and never takes activation.
    EXPECT_EQ(SendMessageW(m_tip, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_TRUE(GetWindowLongPtrW(m_tip, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
}

} // namespace
} // namespace morvel
