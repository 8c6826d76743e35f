// The themed list box on a real X11 screen: an Xvfb server of the test's own, the pointer
// moved, clicked, wheeled and dragged by xdotool. Skips when Xvfb or xdotool is missing.
#include "ControlHost.h"
#include "ThemeListBox.h"
#include "backends/gtk/GtkBackend.h"
#include "controls/ScrollBarTracking.h"
#include "start/PlatformStart.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using skin::testing::ControlHost;

class ListsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        morvel::StartPlatform();
        StartScreen(800, 600);
    }
    static void Xdotool(const std::string& arguments)
    {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    static std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    static POINT ScreenPoint(CWnd& window, int x, int y)
    {
        POINT p { x, y };
        window.ClientToScreen(&p);
        return p;
    }
};

TEST_F(ListsScreen, LongListScrollsByWheelAndByItsBar)
{
    ControlHost host;
    ASSERT_TRUE(host.CreateAt({ 100, 100, 500, 450 }, RGB(230, 230, 230), L"ListsScreenHost"));
    CThemeListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, { 20, 20, 260, 260 }, &host, 4001));
    list.SetItemHeight(20);
    for (int i = 0; i < 500; ++i) {
        CString text;
        text.Format(L"Recording %03d", i);
        list.AddString(text);
    }
    ASSERT_TRUE(PumpUntil([&] { return host.IsWindowVisible() != FALSE; }));
    Pump(200);

    // A click takes the focus and selects; the wheel scrolls a row a notch.
    Xdotool("mousemove " + At(ScreenPoint(list, 60, 30)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return list.GetCurSel() == 1; }));
    Xdotool("click --repeat 5 --delay 30 5");
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 5; })) << "top " << list.GetTopIndex();
    Xdotool("click --repeat 2 --delay 30 4");
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 3; })) << "top " << list.GetTopIndex();

    // The strip's thumb dragged to the bottom shows the last page.
    CListBox* inner = list.GetInnerList();
    CRect strip;
    inner->GetWindowRect(&strip);
    auto layout = morvel::LayOutScrollBarOf({ inner->GetSafeHwnd(), SB_VERT });
    ASSERT_TRUE(layout && layout->HasThumb());
    const int thumbTop = strip.top + layout->thumb.top;
    Xdotool("mousemove " + std::to_string(strip.left + 8) + " " + std::to_string(thumbTop + 3) + " mousedown 1");
    Pump(100);
    for (int step = 1; step <= 5; ++step) {
        Xdotool("mousemove " + std::to_string(strip.left + 8) + " " + std::to_string(thumbTop + 3 + step * 60));
        Pump(40);
    }
    Xdotool("mouseup 1");
    const int lastTop = 500 - (260 - 20 - 2) / 20;
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == lastTop; })) << "top " << list.GetTopIndex();
    EXPECT_EQ(list.GetCurSel(), 1) << "scrolling kept the selection";
    list.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
