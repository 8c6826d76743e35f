// Window scroll bars on a real X11 screen: a list box's and a list view's bars pressed and
// dragged by xdotool on an Xvfb server of the test's own, as a person would.
#include "controls/Controls.h"
#include "controls/ScrollBarTracking.h"
#include "controls/StandardControls.h"
#include "testing/GtkScreenTest.h"
#include "user/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morvel {
namespace {

constexpr int kListId = 501;
constexpr int kViewId = 502;
constexpr int kRows = 400;

class ScrollBarScreen : public testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }

    void TearDown() override
    {
        if (m_host) {
            DestroyWindow(m_host);
            // The next test's window finds this one gone from the server.
            EXPECT_TRUE(PumpUntil([this] { return !s_backend->IsOnScreen(m_host); }));
        }
    }

    // A grey top-level window at (100, 100), 600 x 420, holding the controls.
    HWND Host()
    {
        RegisterStandardControls();
        m_host = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 600, 420, nullptr, nullptr, nullptr, nullptr);
        return m_host;
    }

    // A point of the bar's layout (window coordinates) on the screen.
    static POINT OnScreen(HWND hwnd, POINT inWindow)
    {
        RECT window {};
        GetWindowRect(hwnd, &window);
        return { window.left + inWindow.x, window.top + inWindow.y };
    }
    static POINT Centre(const RECT& r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }

    // Presses the thumb, moves it down (right) in steps with the button held, each step once the
    // thumb has followed the last, and releases; returns once the bar has let go of the mouse.
    static void DragThumb(HWND hwnd, int bar, int distance)
    {
        const ScrollBarRef ref { hwnd, bar };
        auto layout = LayOutScrollBarOf(ref);
        ASSERT_TRUE(layout && layout->HasThumb());
        const POINT from = OnScreen(hwnd, Centre(layout->thumb));
        const int room = layout->TrackLength() - layout->ThumbLength();
        Xdotool(MoveTo(from) + " mousedown 1");
        // Moves follow the thumb only once the press has taken hold of it.
        bool holding = PumpUntil([&] { return PressedScrollPart(ref) == ScrollPart::Thumb; });
        EXPECT_TRUE(holding) << "the press did not take the thumb";
        for (int step = 1; holding && step <= 4; ++step) {
            const int along = distance * step / 4;
            Xdotool(MoveTo(bar == SB_VERT ? POINT { from.x, from.y + along } : POINT { from.x + along, from.y }));
            // The thumb keeps its place under the pointer, as far as the track goes.
            const int expected = layout->TrackStart() + std::clamp(layout->ThumbStart() - layout->TrackStart() + along, 0, room);
            holding = PumpUntil([&] {
                auto now = LayOutScrollBarOf(ref);
                return now && now->ThumbStart() == expected;
            });
            EXPECT_TRUE(holding) << "step " << step << ": the thumb did not reach " << expected;
        }
        Xdotool("mouseup 1");
        EXPECT_TRUE(PumpUntil([] { return GetCapture() == nullptr; })) << "the bar kept the mouse after the release";
    }

    HWND m_host { nullptr };
};

// What a list view's window procedure saw of its bars.
std::vector<UINT> g_codes;
WNDPROC g_viewProc = nullptr;

LRESULT CALLBACK RecordingViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL || message == WM_HSCROLL)
        g_codes.push_back(LOWORD(wParam));
    return CallWindowProcW(g_viewProc, hwnd, message, wParam, lParam);
}

TEST_F(ScrollBarScreen, ListBoxBarScrollsByThumbAndArrows)
{
    HWND host = Host();
    ASSERT_TRUE(host);
    HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 20, 20, 260, 300, host,
        reinterpret_cast<HMENU>(static_cast<intptr_t>(kListId)), nullptr, nullptr);
    ASSERT_TRUE(list);
    for (int i = 0; i < kRows; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"Row " + std::to_wstring(i)).c_str()));
    // A press lands on the list once the server shows it.
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host); }));
    auto top = [&] { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); };

    // The thumb dragged half the track down shows a page near the middle.
    DragThumb(list, SB_VERT, 120);
    EXPECT_TRUE(PumpUntil([&] { return top() > kRows / 4; })) << "top row " << top();
    const int dragged = top();

    // The down arrow scrolls a row, the up arrow one back.
    auto layout = LayOutScrollBarOf({ list, SB_VERT });
    ASSERT_TRUE(layout);
    Xdotool(MoveTo(OnScreen(list, Centre(layout->lineDown))) + " click 1");
    EXPECT_TRUE(PumpUntil([&] { return top() == dragged + 1; })) << "top row " << top() << " after " << dragged;
    Xdotool(MoveTo(OnScreen(list, Centre(layout->lineUp))) + " click 1");
    EXPECT_TRUE(PumpUntil([&] { return top() == dragged; })) << "top row " << top() << " after " << dragged;
}

TEST_F(ScrollBarScreen, ListViewBarsSendTheirCodes)
{
    HWND host = Host();
    ASSERT_TRUE(host);
    HWND view = CreateWindowExW(0, WC_LISTVIEW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LVS_REPORT, 20, 20, 400,
        300, host, reinterpret_cast<HMENU>(static_cast<intptr_t>(kViewId)), nullptr, nullptr);
    ASSERT_TRUE(view);
    for (int col = 0; col < 4; ++col) {
        LVCOLUMNW column { LVCF_TEXT | LVCF_WIDTH, 0, 200, const_cast<LPWSTR>(L"Column"), 0, 0, 0, 0 };
        SendMessageW(view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < kRows; ++i) {
        std::wstring text = L"Recording " + std::to_wstring(i);
        LVITEMW item {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    g_codes.clear();
    g_viewProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingViewProc)));
    // A press lands on the view once the server shows it.
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host); }));
    auto top = [&] { return static_cast<int>(SendMessageW(view, LVM_GETTOPINDEX, 0, 0)); };
    auto origin = [&] {
        POINT p {};
        SendMessageW(view, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&p));
        return p.x;
    };

    DragThumb(view, SB_VERT, 100);
    EXPECT_TRUE(PumpUntil([&] { return top() > kRows / 4; })) << "top row " << top();
    EXPECT_NE(std::find(g_codes.begin(), g_codes.end(), static_cast<UINT>(SB_THUMBTRACK)), g_codes.end());
    EXPECT_NE(std::find(g_codes.begin(), g_codes.end(), static_cast<UINT>(SB_THUMBPOSITION)), g_codes.end());
    ASSERT_FALSE(g_codes.empty());
    EXPECT_EQ(g_codes.back(), static_cast<UINT>(SB_ENDSCROLL));

    // The horizontal bar: its thumb dragged right moves the origin; the left arrow brings it back a step.
    DragThumb(view, SB_HORZ, 120);
    EXPECT_TRUE(PumpUntil([&] { return origin() > 0; })) << "origin " << origin();
    const int moved = origin();
    auto layout = LayOutScrollBarOf({ view, SB_HORZ });
    ASSERT_TRUE(layout);
    Xdotool(MoveTo(OnScreen(view, Centre(layout->lineUp))) + " click 1");
    EXPECT_TRUE(PumpUntil([&] { return origin() < moved; })) << "origin " << origin() << " after " << moved;
    SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_viewProc));
}

} // namespace
} // namespace morvel
