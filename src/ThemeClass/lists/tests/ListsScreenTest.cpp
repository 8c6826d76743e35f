// The themed list box and combo box on a real X11 screen: an Xvfb server of the test's own, the
// pointer moved, clicked, wheeled and dragged by xdotool. Skips when Xvfb or xdotool is missing.
#include "ControlHost.h"
#include "ThemeCombo.h"
#include "ThemeListBox.h"
#include "backends/gtk/GtkBackend.h"
#include "controls/ScrollBarTracking.h"
#include "testing/GtkScreenTest.h"
#include "user/Backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using skin::testing::ControlHost;

class ListsScreen : public morvel::testing::GtkScreenTest {
protected:
    static void SetUpTestSuite() { StartScreen(800, 600); }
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
    // A click before the server shows the window would land on the bare screen.
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));

    // A click takes the focus and selects; the wheel scrolls a row a notch.
    Xdotool(MoveTo(ScreenPoint(list, 60, 30)) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return list.GetCurSel() == 1; }));
    Xdotool("click --repeat 5 --delay 30 5");
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 5; })) << "top " << list.GetTopIndex();
    Xdotool("click --repeat 2 --delay 30 4");
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 3; })) << "top " << list.GetTopIndex();

    // The strip's thumb dragged to the bottom shows the last page; it follows each move, up to
    // the end of its track.
    CListBox* inner = list.GetInnerList();
    const morvel::ScrollBarRef bar { inner->GetSafeHwnd(), SB_VERT };
    CRect strip;
    inner->GetWindowRect(&strip);
    auto layout = morvel::LayOutScrollBarOf(bar);
    ASSERT_TRUE(layout && layout->HasThumb());
    const int thumbTop = strip.top + layout->thumb.top;
    Xdotool(MoveTo({ strip.left + 8, thumbTop + 3 }) + " mousedown 1");
    ASSERT_TRUE(PumpUntil([&] { return morvel::PressedScrollPart(bar) == morvel::ScrollPart::Thumb; }));
    const int room = layout->TrackLength() - layout->ThumbLength();
    const int thumbStart = layout->ThumbStart() - layout->TrackStart();
    const auto draggedTo = [&] {
        auto now = morvel::LayOutScrollBarOf(bar);
        return now ? now->ThumbStart() - now->TrackStart() : -1;
    };
    for (int step = 1; step <= 5; ++step) {
        Xdotool(MoveTo({ strip.left + 8, thumbTop + 3 + step * 60 }));
        const int wanted = std::min(thumbStart + step * 60, room);
        ASSERT_TRUE(PumpUntil([&] { return draggedTo() == wanted; })) << "step " << step << ": thumb at " << draggedTo() << ", not " << wanted;
    }
    Xdotool("mouseup 1");
    const int lastTop = 500 - (260 - 20 - 2) / 20;
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == lastTop; })) << "top " << list.GetTopIndex();
    EXPECT_EQ(list.GetCurSel(), 1) << "scrolling kept the selection";
    list.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(ListsScreen, ComboOpensByItsButtonAndTakesTheClickedChoice)
{
    ControlHost host;
    ASSERT_TRUE(host.CreateAt({ 100, 100, 500, 400 }, RGB(230, 230, 230), L"ComboScreenHost"));
    CThemeCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, { 20, 20, 220, 140 }, &host, 4002));
    combo.SetItemHeight(20);
    for (const wchar_t* name : { L"Black", L"Gray", L"White", L"Blue" })
        combo.AddString(name);
    std::vector<WPARAM> commands;
    host.onCommand = [&](WPARAM wParam) { commands.push_back(wParam); };
    ASSERT_TRUE(PumpUntil([&] { return s_backend->IsOnScreen(host.GetSafeHwnd()); }));

    // A click on the drop button opens the list below the box.
    CRect button;
    combo.GetButton()->GetWindowRect(&button);
    Xdotool("mousemove --sync " + At(button.CenterPoint()) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return combo.IsDropped() != FALSE; }));
    EXPECT_TRUE(commands.empty());

    // A click on the third row chooses it: the list closes and the owner hears of it once.
    CRect list;
    combo.GetList()->GetWindowRect(&list);
    Xdotool("mousemove --sync " + At({ list.left + 40, list.top + 1 + 20 * 2 + 10 }) + " click 1");
    ASSERT_TRUE(PumpUntil([&] { return combo.IsDropped() == FALSE; }));
    // A while for a second notice to arrive, which must not.
    Pump(100);
    CString text;
    combo.GetText(text);
    EXPECT_EQ(text, L"White");
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(commands, (std::vector<WPARAM> { MAKEWPARAM(4002, CBN_SELCHANGE) }));
    combo.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
